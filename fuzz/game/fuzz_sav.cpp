// The saved-game loader on arbitrary files, against a small database. A
// file it accepts must play on without breaking the selection's tables
// and must save back to the same bytes; a file it refuses must change
// nothing.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/record_io.h"
#include "game/records.h"
#include "game/savegame.h"
#include "game/select.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "tests/game/game_fixture.h"
#include "tests/game/ui_recorder.h"

namespace {

std::string SavePath() { return std::string(DatabaseName) + ".SAV"; }

void WriteAll(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
  }
  return bytes;
}

void PlayOn() {
  for (int round = 0; round < QuestionCount + 2; ++round) {
    for (int p = 0; p < GameState.playerCount; ++p) {
      if (!Players[p].active) continue;
      DropEmptySubjects(p);
      const int question = SelectQuestion(p);
      if (question >= 0) MarkQuestionUsed(question);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FakeDatabase* database = [] {
    LB_SetExitHandler(LB_ThrowOnExit);
    LB_SetHeapBudget(1L << 40);  // the fuzzer's own allocations count too
    static char dir[] = "/tmp/fuzz_sav_XXXXXX";
    if (mkdtemp(dir) == nullptr) std::abort();
    std::snprintf(DatabaseName, sizeof DatabaseName, "%s/QUIZ", dir);
    std::atexit([] {  // leave no scratch directory behind
      std::remove((std::string(DatabaseName) + ".SAV").c_str());
      rmdir(dir);
    });
    return new FakeDatabase({6, 4, 5});
  }();
  (void)database;

  WriteAll(SavePath(), data, size);
  FreeUsedMarkers();
  GameState.gameVars[0] = 12345;
  ui_recorder::Reset();
  if (!LoadGame()) {
    if (GameState.gameVars[0] != 12345 || GameState.usedMarkers != nullptr) std::abort();
    return 0;
  }
  // A save is the file as loaded, repaired where it was out of range (a
  // time limit or stake the game would not offer); so saving, loading and
  // saving again must give the very same bytes.
  if (!SaveGame()) std::abort();
  const std::vector<std::uint8_t> saved = ReadAll(SavePath());
  if (saved.size() != size) std::abort();
  FreeUsedMarkers();
  if (!LoadGame() || !SaveGame() || ReadAll(SavePath()) != saved) std::abort();
  try {
    PlayOn();
  } catch (const LB_FatalError& fatal) {
    std::fprintf(stderr, "accepted game broke: %s\n", fatal.message.c_str());
    std::abort();
  }
  FreeUsedMarkers();
  return 0;
}
