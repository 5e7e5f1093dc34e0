// Whole games in-process: turns, the score bonus, stopping and quitting.
#include <string>

#include "game/records.h"
#include "lib/exit.h"
#include "platform/headless/headless.h"
#include "screens/game/run_game.h"
#include "screens/main_loop.h"
#include "screens/menus/menus.h"
#include "tests/e2e/game_screen_fixture.h"
#include "ui/menu.h"
#include "ui/window.h"

namespace {

class RunGameTest : public GameScreenTest {
 protected:
  // Six one-answer questions: "True" is always right at Beginner level.
  void SetUp() override {
    GameScreenTest::SetUp();
    bl_test::BldFixture db;
    for (int i = 0; i < 6; ++i)
      db.AddQuestion("Question " + std::to_string(i) + "?", {"Answer " + std::to_string(i)});
    OpenDatabase(db, LEVEL_BEGINNER);
    ResetHighScores();
    CreateMenus();
    ShowMainMenus();
  }
  // A screen still waiting when the script runs out ends the program, which
  // fails the test: so a script that ends proves no further screen came.
  void Play(int questions) {
    try {
      RunGame(1, questions, false);
    } catch (const LB_FatalError& error) {
      FAIL() << "ended with code " << error.exitCode << ": " << error.message;
    }
  }
};

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

constexpr const char* RightAnswer = "key T\nwait 25\nkey Space\nwait 2\n";
constexpr const char* Acknowledge = "wait 2\nkey Space\nwait 2\n";
constexpr const char* CloseHighScores = "wait 2\nkey Enter\nwait 8\n";

TEST_F(RunGameTest, FiveRightInARowEarnTheScoreBonusAndAHighScore) {
  // Five questions, the bonus message, the bonus question, "Hey, someone got
  // a high score!", the table.
  Script(Repeat(RightAnswer, 5) + Acknowledge + RightAnswer + Acknowledge + CloseHighScores);
  Play(5);
  const PlayerStats& stats = Players[0].stats;
  EXPECT_EQ(stats.correct, 5);
  EXPECT_EQ(stats.bonuses, 1);
  EXPECT_EQ(stats.seqCorrect, 6);
  EXPECT_EQ(stats.score, 70);
  EXPECT_EQ(HighScoreStats[LEVEL_BEGINNER][0].score, 70);
  EXPECT_EQ(HighScoreStats[LEVEL_BEGINNER][0].isNew, 1);
  EXPECT_STREQ(HighScoreNames[LEVEL_BEGINNER][0], "Tester");
  EXPECT_EQ(WN_WindowCount(), 0);
  EXPECT_EQ(GameState.currentPlayer, -1);
  EXPECT_EQ(GameState.usedMarkers, nullptr);
  EXPECT_NE(MN_FindMenu(MI_NEWGAME), nullptr) << "the main menu set is back";
  EXPECT_EQ(MN_FindMenu(MI_STOPGAME), nullptr);
}

TEST_F(RunGameTest, StopDuringTheFirstQuestionEndsTheGameWithItMissed) {
  // Esc is Stop Game's shortcut; Alt+O confirms; "That's all folks...";
  // the table.
  Script(std::string("key Esc\nwait 2\nkey Alt+O\nwait 8\n") + Acknowledge + CloseHighScores);
  Play(5);
  EXPECT_EQ(Players[0].stats.missed, 1);
  EXPECT_EQ(Players[0].stats.correct, 0);
  EXPECT_EQ(GameStopped, 1);
  EXPECT_EQ(QuitChosen, 0);
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(RunGameTest, StopThenCancelGoesOnWithTheQuestion) {
  Script(std::string("key Esc\nwait 2\nkey Esc\nwait 8\n") + RightAnswer + Acknowledge +
         CloseHighScores);
  Play(1);
  EXPECT_EQ(Players[0].stats.correct, 1);
  EXPECT_EQ(GameStopped, 0);
}

TEST_F(RunGameTest, QuitWithoutHighScoreSkipsTheEndMessageAndTheTable) {
  Script("key Alt+Q\nwait 2\nkey Alt+O\nwait 8\n");
  Play(5);
  EXPECT_EQ(QuitChosen, 1);
  EXPECT_EQ(GameStopped, 1);
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(RunGameTest, QuitWithAHighScoreShowsTheEndMessageAndTheTable) {
  // A right answer (10 points beats the table's 1), then Quit during the
  // second question: "Hey, someone got a high score!" and the table come
  // before the program ends.
  Script(std::string(RightAnswer) + "key Alt+Q\nwait 2\nkey Alt+O\nwait 8\n" + Acknowledge +
         CloseHighScores);
  Play(5);
  EXPECT_EQ(QuitChosen, 1);
  EXPECT_EQ(HighScoreStats[LEVEL_BEGINNER][0].score, 10);
  EXPECT_EQ(WN_WindowCount(), 0);
}

// What the store saw each time it was asked to keep the settings.
struct Stored {
  int calls = 0;
  int bestBeginner = 0;
  int humorMode = -1;
  bool tableShownBefore = false;
};
Stored SeenByStore;

bool HighScoreTableOpen() {
  for (int i = 0; i < WN_WindowCount(); ++i) {
    const Window* w = WN_WindowAt(i);
    if (w->title && std::string(w->title) == "High Scores") return true;
  }
  return false;
}

void RecordStore() {
  ++SeenByStore.calls;
  SeenByStore.bestBeginner = HighScoreStats[LEVEL_BEGINNER][0].score;
  SeenByStore.humorMode = DefaultOptions.humorMode;
  SeenByStore.tableShownBefore = HighScoreTableOpen();
}

TEST_F(RunGameTest, ANewHighScoreIsStoredBeforeTheTableIsShown) {
  SeenByStore = {};
  SetConfigurationStore(RecordStore);
  Script(std::string(RightAnswer) + Acknowledge + CloseHighScores);
  Play(1);
  SetConfigurationStore(nullptr);
  EXPECT_EQ(SeenByStore.calls, 1);
  EXPECT_EQ(SeenByStore.bestBeginner, 10);
  EXPECT_FALSE(SeenByStore.tableShownBefore);
}

TEST_F(RunGameTest, AGameWithoutAHighScoreStoresNothing) {
  SeenByStore = {};
  SetConfigurationStore(RecordStore);
  // A wrong answer scores 0, below the table's 1.
  Script(std::string("key F\nwait 25\nkey Space\nwait 2\n") + Acknowledge + CloseHighScores);
  Play(1);
  SetConfigurationStore(nullptr);
  EXPECT_EQ(Players[0].stats.score, 0);
  EXPECT_EQ(SeenByStore.calls, 0);
}

class MainMenuTest : public GameScreenTest {};

TEST_F(MainMenuTest, SetupChangesAreStoredWhenTheDialogCloses) {
  bl_test::BldFixture db;
  db.AddQuestion("Question?", {"Answer"});
  OpenDatabase(db, LEVEL_BEGINNER);
  DefaultOptions = BuiltInOptions;
  ShowStartupWindow = 0;
  SeenByStore = {};
  SetConfigurationStore(RecordStore);
  // Setup, humor mode off, OK; then Quit, where nothing more has changed.
  Script(
      "wait 2\nkey Alt+U\nwait 3\nkey Alt+M\nwait 3\nkey Enter\nwait 6\n"
      "key Esc\nwait 3\nkey Enter\nwait 6\n");
  try {
    RunMainMenu();
  } catch (const LB_FatalError& error) {
    ADD_FAILURE() << error.message;
  }
  SetConfigurationStore(nullptr);
  ShowStartupWindow = 1;
  EXPECT_EQ(QuitChosen, 1);
  EXPECT_EQ(SeenByStore.calls, 1);
  EXPECT_EQ(SeenByStore.humorMode, 0);
}

}  // namespace
