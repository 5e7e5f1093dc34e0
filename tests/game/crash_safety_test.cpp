// The saved game and the settings file survive the program being killed
// while it writes them: the old file or the new one is found whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "game/savegame.h"
#include "game/select.h"
#include "lib/data_files.h"
#include "startup/settings.h"
#include "tests/game/game_fixture.h"
#include "tests/game/ui_recorder.h"
#include "tests/support/bld_fixture.h"
#include "tests/support/kill_while_writing.h"

namespace {

constexpr int Kills = 25;
constexpr int MaxDelayUs = 20000;

void ExpectOldOrNew(const bl_test::KillResult& result) {
  EXPECT_TRUE(result.faults.empty()) << result.faults.front();
  EXPECT_EQ(result.whole, Kills);
  EXPECT_GT(result.kills, 0);
}

// What the killed writers left beside the file is removed by the next
// start, which finds the file itself and nothing else.
void ExpectLeftoversRemovedAtStart(const std::string& folder, const std::string& file) {
  LB_RemovePlayerFileLeftovers(std::string(DatabaseName));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{file});
}

TEST(CrashSafety, SavedGameIsOldOrNewWhenKilledWhileWriting) {
  bl_test::TempDir dir;
  FakeDatabase db({30, 30});
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s/QUIZ", dir.path().c_str());
  ui_recorder::Reset();
  SetUpPlayers(2, {{0, 1}, {1}});
  InitGame(2, 5);
  const auto write = [](int version) {
    // The versions differ from the first record to the last player's.
    GameState.currentQuestion = static_cast<std::int16_t>(version);
    std::memset(GameState.usedMarkers, version, QuestionCount);
    std::snprintf(Players[1].name, sizeof Players[1].name, "%s", version ? "Grace" : "Ada");
    if (!SaveGame()) std::_Exit(3);
  };
  ExpectOldOrNew(
      bl_test::KillWhileWriting(std::string(DatabaseName) + ".SAV", write, Kills, 12, MaxDelayUs));
  ExpectLeftoversRemovedAtStart(dir.path(), "QUIZ.SAV");
  FreeUsedMarkers();
}

TEST(CrashSafety, SettingsFileIsOldOrNewWhenKilledWhileWriting) {
  bl_test::TempDir dir;
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s/QUIZ", dir.path().c_str());
  DefaultOptions = BuiltInOptions;
  ResetHighScores();
  const auto write = [](int version) {
    DefaultOptions.timeLimit = static_cast<std::int16_t>(30 + version);
    std::snprintf(HighScoreNames[2][2], PlayerNameSize, "%s", version ? "Grace" : "Ada");
    WriteConfiguration();
  };
  ExpectOldOrNew(
      bl_test::KillWhileWriting(std::string(DatabaseName) + ".BLC", write, Kills, 34, MaxDelayUs));
  ExpectLeftoversRemovedAtStart(dir.path(), "QUIZ.BLC");
}

}  // namespace
