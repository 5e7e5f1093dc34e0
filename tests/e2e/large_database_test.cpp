// A database of 40,000 questions: numbers above 32,767 are asked, scored,
// marked used, recalled by the icon bonus, saved and loaded, and browsed.
// And the largest databases bldc makes open and play under the default
// memory budget.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "game/savegame.h"
#include "game/select.h"
#include "gfx/draw.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "pictures/pictures.h"
#include "screens/game/question_window.h"
#include "screens/game/run_game.h"
#include "screens/menus/menus.h"
#include "tests/e2e/game_screen_fixture.h"
#include "tools/bldc/compiler.h"
#include "ui/window.h"

namespace {

constexpr int LowCount = 32768;  // questions 0 .. 32,767
constexpr int HighCount = 7232;  // questions 32,768 .. 39,999
constexpr int Total = LowCount + HighCount;

constexpr const char* TypeRight = "type Seine\nkey Enter\n";
constexpr const char* Acknowledge = "wait 25\nkey Space\nwait 2\n";

class LargeDatabaseTest : public GameScreenTest {
 protected:
  void SetUp() override {
    // The database and its tables are far beyond a 640K machine.
    budget_ = LB_HeapBudget();
    LB_SetHeapBudget(256L * 1024 * 1024);
    GameScreenTest::SetUp();

    bl_test::BldFixture db;
    std::vector<std::uint16_t> low, high;
    for (int q = 0; q < Total; ++q) {
      db.AddQuestion("Which river flows through Paris?", {"Seine"});
      (q < LowCount ? low : high).push_back(static_cast<std::uint16_t>(q));
    }
    db.AddSubject("Low", low);
    db.AddSubject("High", high);
    db.AddBrowseWord("river", {LowCount, Total - 1});
    OpenDatabase(db, LEVEL_ADVANCED);
    ASSERT_EQ(QuestionCount, Total);

    // One icon: every question shows it, so it recalls the last one asked.
    Icons[0] = &icon_;
    IconCount = 1;
  }
  void TearDown() override {
    Icons[0] = nullptr;
    IconCount = 0;
    GameScreenTest::TearDown();
    LB_SetHeapBudget(budget_);
  }

  std::uint8_t planes_[4 * 16 * 2] = {};
  DR_Image icon_{16, 16, planes_};
  long budget_ = 0;
};

TEST_F(LargeDatabaseTest, HighQuestionNumbersPlaySaveLoadAndEarnTheIconBonus) {
  Player& player = Players[0];
  player.options.iconBonus = 1;
  std::fill(std::begin(player.subjectChosen), std::end(player.subjectChosen), 0);
  player.subjectChosen[1] = 1;  // only the high numbers
  // As the new-game dialog leaves a player: no thresholds from before.
  std::fill(std::begin(player.subjectThreshold), std::end(player.subjectThreshold), 0);
  InitGame(1, 3);
  const int highSubject = 1;

  const int first = SelectQuestion(0);
  ASSERT_GT(first, 32767);
  Script(std::string(TypeRight) + Acknowledge);
  Ask(first);
  EXPECT_EQ(player.stats.correct, 1);
  EXPECT_EQ(player.stats.score, 10);
  EXPECT_EQ(GameState.usedMarkers[first], 1);
  EXPECT_EQ(GameState.subjectRemaining[highSubject], HighCount - 1);
  EXPECT_EQ(player.iconQuestion[0], first);

  // Saved and read back into a game that has moved on.
  ASSERT_TRUE(SaveGame());
  InitGame(1, 3);
  ASSERT_EQ(player.iconQuestion[0], NoQuestion);
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(player.iconQuestion[0], first);
  EXPECT_EQ(GameState.usedMarkers[first], 1);
  EXPECT_EQ(GameState.subjectRemaining[highSubject], HighCount - 1);

  // The next question offers the first one again as its icon bonus; both
  // are answered right.
  const int second = SelectQuestion(0);
  ASSERT_GT(second, 32767);
  ASSERT_NE(second, first);
  Script(std::string("key Alt+U\nwait 8\n") + TypeRight + Acknowledge + "wait 3\n" + TypeRight +
         Acknowledge);
  Ask(second);
  EXPECT_EQ(player.stats.bonuses, 1);
  EXPECT_EQ(player.stats.correct, 2);
  EXPECT_EQ(player.stats.score, 40);
  EXPECT_EQ(player.bonusKind, BONUS_NONE);
  EXPECT_EQ(GameState.usedMarkers[second], 1);
  EXPECT_EQ(GameState.subjectRemaining[highSubject], HighCount - 2)
      << "the icon bonus question is not used up twice";
  EXPECT_EQ(player.iconQuestion[0], second);
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(LargeDatabaseTest, BrowsingReachesHighQuestionNumbers) {
  DefaultOptions.level = LEVEL_ADVANCED;
  BrowseWordIndex = 0;
  BrowsePosition = 0;
  // Question 32,768, Next, then question 39,999 answered: browsing ends.
  Script(std::string("key Alt+N\nwait 6\n") + TypeRight + Acknowledge);
  try {
    DoQuestion(0, true, nullptr, &DefaultOptions);
  } catch (const LB_FatalError& error) {
    FAIL() << error.message;
  }
  EXPECT_EQ(BrowsePosition, 2);
  EXPECT_EQ(WN_WindowCount(), 0);
}

// A synthetic quiz as big as bldc allows: varied made-up words, so that the
// dictionary fills its 65,000 bytes and the browse index is as large as
// bldc makes it; every right answer is "Paris", so a script can answer.
bl_test::Bytes MakeLargeDatabase(int questions, int subjects, CompileStats& stats) {
  static const char* const Consonants[] = {"b", "d", "f", "g", "k", "l", "m",  "n",
                                           "p", "r", "s", "t", "v", "z", "ch", "th"};
  static const char* const Vowels[] = {"a", "e", "i", "o", "u", "ai", "ou", "ea"};
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const auto word = [&] {
    std::string w;
    for (std::uint32_t syllables = 2 + next(3); syllables > 0; --syllables)
      w += std::string(Consonants[next(16)]) + Vowels[next(8)];
    return w;
  };
  CheckedDatabase db;
  for (int s = 0; s < subjects; ++s) db.subjects.push_back("Subject " + std::to_string(s + 1));
  for (int n = 0; n < questions; ++n) {
    CheckedQuestion q;
    q.subject = n % subjects;
    q.question = "Question " + std::to_string(n) + ": which " + word() + " of the " + word() +
                 " lies near " + word() + "?";
    q.answers = {word(), word(), word(), "Paris"};
    if (n % 7 == 0) {
      q.hasHint = true;
      q.hint = "Think of " + word() + ".";
    }
    db.questions.push_back(std::move(q));
  }
  const std::vector<unsigned char> image = BuildDatabase(db, &stats);
  return bl_test::Bytes(image.begin(), image.end());
}

class DefaultBudgetTest : public GameScreenTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    LB_ResetHeapBudget();  // the default budget, as a user starts the game
    GameScreenTest::SetUp();
  }
  void TearDown() override {
    GameScreenTest::TearDown();
    LB_ResetHeapBudget();
  }
};

TEST_P(DefaultBudgetTest, LargestDatabasesOpenAndPlayAWholeGame) {
  if (std::getenv("BL_HEAP")) GTEST_SKIP() << "BL_HEAP sets a strict budget";
  const int questions = GetParam();
  CompileStats stats;
  const bl_test::Bytes image = MakeLargeDatabase(questions, 31, stats);
  ASSERT_GT(stats.dictionaryBytes, 60000u) << "the dictionary should be near its limit";

  // The test's own memory (the harness, the image) is not the game's: the
  // game starts with the whole default budget, as the program does.
  LB_ResetHeapBudget();
  LB_GrowHeapBudget(LB_HeapInUse());
  const long freeBefore = LB_FreeMemory();
  try {
    OpenDatabase(image, LEVEL_ADVANCED);
  } catch (const LB_FatalError& error) {
    FAIL() << error.message;
  }
  ASSERT_EQ(QuestionCount, questions);
  ASSERT_EQ(SubjectCount, 31);
  // The tables come on top of the 640K budget: what is free for the rest of
  // the program hardly moves (the markers of the game set up are tables too).
  std::printf(
      "%d questions, %zu browse words, %zu dictionary bytes: tables %ld bytes, "
      "free %ldK (before opening %ldK)\n",
      questions, stats.browseWords, stats.dictionaryBytes, LB_TableMemory(), LB_FreeMemory() / 1024,
      freeBefore / 1024);
  EXPECT_GT(LB_TableMemory(), 9L * questions) << "index, subject map, lists and markers";
  EXPECT_GE(LB_FreeMemory(), freeBefore - 16 * 1024);

  ResetHighScores();
  CreateMenus();
  ShowMainMenus();
  std::string script;
  for (int i = 0; i < 3; ++i) script += "type Paris\nkey Enter\nwait 25\nkey Space\nwait 2\n";
  // "Hey, someone got a high score!", then the table.
  script += "wait 2\nkey Space\nwait 2\nwait 2\nkey Enter\nwait 8\n";
  Script(script);
  try {
    RunGame(1, 3, false);
  } catch (const LB_FatalError& error) {
    FAIL() << "ended with code " << error.exitCode << ": " << error.message;
  }
  EXPECT_EQ(Players[0].stats.correct, 3);
  EXPECT_EQ(Players[0].stats.score, 30);
  EXPECT_EQ(WN_WindowCount(), 0);
  if (questions < 65535) return;

  // A strict budget of the same size (BL_HEAP) still refuses the largest.
  DB_CloseDatabase();
  LB_SetHeapBudget(LB_HeapInUse() + freeBefore);
  try {
    OpenDatabase(image, LEVEL_ADVANCED);
    ADD_FAILURE() << "opened within a strict 640K";
  } catch (const LB_FatalError& error) {
    EXPECT_NE(error.message.find("Not enough memory"), std::string::npos) << error.message;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DefaultBudgetTest, ::testing::Values(40000, 65535));

}  // namespace
