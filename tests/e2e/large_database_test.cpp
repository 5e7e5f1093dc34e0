// A database of 40,000 questions: numbers above 32,767 are asked, scored,
// marked used, recalled by the icon bonus, saved and loaded, and browsed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "game/savegame.h"
#include "screens/game/question_window.h"
#include "game/select.h"
#include "gfx/draw.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "pictures/pictures.h"
#include "tests/e2e/game_screen_fixture.h"
#include "ui/window.h"

namespace {

constexpr int LowCount = 32768;   // questions 0 .. 32,767
constexpr int HighCount = 7232;   // questions 32,768 .. 39,999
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
  BrowseEntry = 0;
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

}  // namespace
