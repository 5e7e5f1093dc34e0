// The companion picture (QUIZ.PCX) on arbitrary files. A picture the loader
// takes must draw as the background; one it refuses must leave no background
// and tell the user which file is wrong.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/db.h"
#include "fuzz/support/toolkit_harness.h"
#include "pictures/pictures.h"
#include "ui/window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzToolkitStart();
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s/QUIZ", FuzzScratchDir().c_str());
  FuzzWriteFile(std::string(DatabaseName) + ".PCX", data, size);
  ReadPicture();
  const auto& messages = FuzzToolkitMessages();
  if (WN_BackgroundPicture() != nullptr) {
    if (!messages.empty()) std::abort();
    WN_RedrawAll();
    WN_FreeBackground();
  } else if (messages.size() != 1 || messages[0].find("QUIZ.PCX") == std::string::npos) {
    std::abort();
  }
  FuzzToolkitReset();
  return 0;
}
