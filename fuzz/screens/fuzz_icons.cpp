// The icon file (QUIZ.BLI) on arbitrary files. Every icon the loader keeps
// must draw; a refused file leaves no icons and names the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/db.h"
#include "fuzz/support/toolkit_harness.h"
#include "gfx/draw.h"
#include "pictures/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzToolkitStart();
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s/QUIZ", FuzzScratchDir().c_str());
  FuzzWriteFile(std::string(DatabaseName) + ".BLI", data, size);
  ReadIcons();
  const auto& messages = FuzzToolkitMessages();
  if (IconCount >= IconTableSize) std::abort();
  if (IconCount == 0) {
    if (messages.empty()) std::abort();
    if (messages[0].find("QUIZ.BLI") == std::string::npos &&
        messages[0].find("icons") == std::string::npos)
      std::abort();
  }
  for (int i = 0; i < IconCount; ++i) {
    if (Icons[i] == nullptr || Icons[i]->width != 16 || Icons[i]->height != 16) std::abort();
    DR_DrawImage(Icons[i], static_cast<std::int16_t>(16 * (i % 40)),
                 static_cast<std::int16_t>(16 * (i / 40)));
  }
  FreeIcons();
  FuzzToolkitReset();
  return 0;
}
