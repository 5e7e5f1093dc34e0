// The settings loader on arbitrary files. Reading never fails; writing
// gives a whole file of our format, which reads and writes back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/record_io.h"
#include "startup/settings.h"

namespace {

std::string SettingsPath() { return std::string(DatabaseName) + ".BLC"; }

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    static char dir[] = "/tmp/fuzz_blc_XXXXXX";
    if (mkdtemp(dir) == nullptr) std::abort();
    std::snprintf(DatabaseName, sizeof DatabaseName, "%s/QUIZ", dir);
    std::atexit([] {  // leave no scratch directory behind
      std::remove((std::string(DatabaseName) + ".BLC").c_str());
      rmdir(dir);
    });
    return true;
  }();
  (void)ready;

  std::FILE* file = std::fopen(SettingsPath().c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);

  ReadConfiguration();
  WriteConfiguration();
  const std::vector<std::uint8_t> written = ReadAll(SettingsPath());
  if (written.size() != static_cast<std::size_t>(SettingsFileSize)) std::abort();
  if (written[0] != SettingsFormat || written[1] != 0) std::abort();

  // Reading repairs what is out of range (a level, time limit or stake the
  // game would not offer, unsorted scores), so a written file read and
  // written again must come back byte for byte.
  ReadConfiguration();
  WriteConfiguration();
  if (ReadAll(SettingsPath()) != written) std::abort();
  return 0;
}
