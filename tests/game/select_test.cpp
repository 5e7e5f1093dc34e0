/*
 * Tests game setup and question choice. InitGame is checked for each player's subject thresholds
 * over 0..32767, share weighting, the supply warning, resetting game and player variables, and
 * allocating zeroed used markers. SelectQuestion is checked for random and in-order choice,
 * DropEmptySubjects for removing exhausted subjects, and running out for deactivating a player
 * with a note. Notes are read back from ui_recorder. The generator is reseeded to 1 before each
 * test, so random draws repeat from run to run. Markers from InitGame are freed after every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/records.h"
#include "game/select.h"
#include "lib/memory.h"
#include "lib/random.h"
#include "tests/game/game_fixture.h"
#include "tests/game/ui_recorder.h"

namespace {

// The exact note InitGame shows when the chosen subjects may not last. Tests compare it with the
// first recorded message.
const char* const SupplyWarning = "Note: You might run out of questions during the game.";

class SelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_recorder::Reset();
    LB_SeedRandom(1);
  }
  void TearDown() override { FreeUsedMarkers(); }
};

// A seed whose first random number is VALUE.
unsigned SeedGiving(int value) {
  // Tries seeds upward from 0 and returns the first one whose first LB_Random draw equals value.
  // Callers reseed with the result, so that draw comes up again.
  for (unsigned seed = 0;; ++seed) {
    LB_SeedRandom(seed);
    if (LB_Random() == value) return seed;
  }
}

TEST_F(SelectTest, EqualSharesGiveEvenThresholds) {
  FakeDatabase db(std::vector<int>(25, 40));
  SetUpPlayers(1, {{0, 1, 2}});
  InitGame(1, 10);
  // Three equal shares split the range into cumulative upper bounds. 32767 / 3 truncates to 10922,
  // 2 × 32767 / 3 to 21844, and the last bound is exactly 32767. Unused slots stay 0.
  EXPECT_EQ(Players[0].subjectThreshold[0], 10922);
  EXPECT_EQ(Players[0].subjectThreshold[1], 21844);
  EXPECT_EQ(Players[0].subjectThreshold[2], 32767);
  EXPECT_EQ(Players[0].subjectThreshold[3], 0);

  // Single precision makes the 25th threshold end one short of 32,767.
  std::vector<int> all;
  for (int s = 0; s < 25; ++s) all.push_back(s);
  SetUpPlayers(1, {all});
  InitGame(1, 10);
  // 32767 / 25 = 1310.68, truncated to 1310.
  EXPECT_EQ(Players[0].subjectThreshold[0], 1310);
  EXPECT_EQ(Players[0].subjectThreshold[24], 32766);
}

TEST_F(SelectTest, ShareWeightingOnlyForDifferentChoicesOverDemand) {
  FakeDatabase db({10, 100, 100});
  // Same choice, however short: never weighted.
  SetUpPlayers(2, {{0}, {0}});
  // Both players share one subject of 10 questions and each wants 50. Weighting still stays off,
  // because only different choices are weighted.
  InitGame(2, 50);
  EXPECT_EQ(GameState.shareWeighting, 0);

  // Subject 0 wanted by both (2 x 12 > 10): weighted; player 1's only
  // subject takes the whole range; player 0's intervals follow the shares.
  SetUpPlayers(2, {{0, 1}, {0}});
  InitGame(2, 10);
  EXPECT_EQ(GameState.shareWeighting, 1);
  EXPECT_EQ(Players[1].subjectThreshold[0], 32767);
  EXPECT_EQ(Players[0].subjectThreshold[0], 21844);  // share 2 of 3
  EXPECT_EQ(Players[0].subjectThreshold[1], 32767);

  // Enough questions for both: not weighted.
  SetUpPlayers(2, {{1, 2}, {1}});
  // Subject 1 has 100 questions, enough for both players' 10.
  InitGame(2, 10);
  EXPECT_EQ(GameState.shareWeighting, 0);
}

TEST_F(SelectTest, SupplyWarningAtTheBoundary) {
  FakeDatabase db({10, 5, 30});
  struct Case {
    int players;
    std::vector<std::vector<int>> chosen;
    int questions;
    bool warned;
  } cases[] = {
      {1, {{0, 1}}, 13, false},         // needs 15 of 15
      {1, {{0, 1}}, 14, true},          // needs 16
      {2, {{0, 1}, {0, 1}}, 5, false},  // 2 x 6 of 15
      {2, {{0, 1}, {0, 1}}, 7, true},   // 2 x 8 > 15 together
      {2, {{2}, {0}}, 10, true},        // the second player alone is short
  };
  for (const Case& c : cases) {
    ui_recorder::Reset();
    SetUpPlayers(c.players, c.chosen);
    InitGame(c.players, c.questions);
    // Only the first message is checked, so other notes after the warning do not matter.
    const bool warned =
        !ui_recorder::Messages().empty() && ui_recorder::Messages()[0] == SupplyWarning;
    EXPECT_EQ(warned, c.warned) << c.questions << " questions, " << c.players << " players";
  }
}

TEST_F(SelectTest, InitGameStartsAFreshGame) {
  FakeDatabase db({3, 4});
  SetUpPlayers(2, {{0, 1}});
  // Values left by an earlier game that InitGame must clear.
  GameState.gameVars[3] = 7;
  Players[1].playerVars[2] = 9;
  InitGame(2, 5);
  EXPECT_EQ(GameState.playerCount, 2);
  EXPECT_EQ(GameState.questionsPerPlayer, 5);
  EXPECT_EQ(GameState.subjectRemaining[0], 3);
  EXPECT_EQ(GameState.subjectRemaining[1], 4);
  EXPECT_EQ(GameState.gameVars[3], 0);
  EXPECT_EQ(Players[1].playerVars[2], 0);
  EXPECT_EQ(Players[1].active, 1);
  // The last icon slot is checked to show the whole array was filled with NoQuestion.
  EXPECT_EQ(Players[1].iconQuestion[95], NoQuestion);
  ASSERT_NE(GameState.usedMarkers, nullptr);
  // One marker per question of the database, all unused at the start.
  for (int q = 0; q < QuestionCount; ++q) EXPECT_EQ(GameState.usedMarkers[q], 0);
}

TEST_F(SelectTest, InOrderCounterSkipsAsUsedQuestionsDropOut) {
  FakeDatabase db({10});
  GameOptions inOrder = BuiltInOptions;
  inOrder.randomize = 0;
  SetUpPlayers(1, {{0}}, inOrder);
  InitGame(1, 5);
  std::vector<int> got;
  for (int i = 0; i < 7; ++i) {
    const int q = SelectQuestion(0);
    got.push_back(q);
    MarkQuestionUsed(q);
  }
  // The list fits a counter that advances by one per pick and indexes the still-unused questions,
  // wrapping at the number left. The fifth pick wraps over five left to 1, and the sixth picks
  // index 6 mod 4 = 2 of {3, 5, 7, 9}, which is 7.
  EXPECT_EQ(got, (std::vector<int>{0, 2, 4, 6, 8, 1, 7}));
}

TEST_F(SelectTest, InOrderCounterIsSharedByPlayers) {
  FakeDatabase db({10});
  GameOptions inOrder = BuiltInOptions;
  inOrder.randomize = 0;
  SetUpPlayers(2, {{0}, {0}}, inOrder);
  InitGame(2, 3);
  std::vector<int> got;
  for (int i = 0; i < 4; ++i) {
    const int q = SelectQuestion(i % 2);
    got.push_back(q);
    MarkQuestionUsed(q);
  }
  // The players alternate, but the picks continue one sequence, so the counter lives in the game
  // state, not per player.
  EXPECT_EQ(got, (std::vector<int>{0, 2, 4, 6}));
}

TEST_F(SelectTest, EveryQuestionOfABigSubjectCanComeUp) {
  FakeDatabase db({40000});
  SetUpPlayers(1, {{0}});
  InitGame(1, 5);
  int highest = 0;
  // Fifty draws from a 40,000-question subject; at least one must lie above 32,767.
  for (int i = 0; i < 50; ++i) highest = std::max(highest, SelectQuestion(0));
  EXPECT_GT(highest, 32767) << "one random number reaches only the first 32,768";
  Players[0].options.randomize = 0;
  // Points the in-order counter at the last question, so in-order choice must be able to reach it.
  GameState.subjectNext[0] = 39999;
  EXPECT_EQ(SelectQuestion(0), 39999);
}

TEST_F(SelectTest, RandomValueAtAThresholdStillPicksThatSubject) {
  FakeDatabase db({5, 5, 5});
  SetUpPlayers(1, {{0, 1, 2}});
  InitGame(1, 3);
  ASSERT_EQ(Players[0].subjectThreshold[0], 10922);
  ASSERT_EQ(Players[0].subjectThreshold[1], 21844);
  // One less than the random number is compared: a draw equal to a
  // threshold still falls in that threshold's subject.
  const struct {
    int random;
    int subject;
  } cases[] = {{0, 0}, {10922, 0}, {10923, 1}, {21844, 1}, {21845, 2}, {32767, 2}};
  for (const auto& c : cases) {
    // Makes c.random the very draw that SelectQuestion uses.
    LB_SeedRandom(SeedGiving(c.random));
    EXPECT_EQ(QuestionSubject[SelectQuestion(0)], c.subject) << "random " << c.random;
  }
}

TEST_F(SelectTest, EmptySubjectDropsOutAndPlayerRunsOut) {
  FakeDatabase db({1, 2});
  SetUpPlayers(2, {{0, 1}, {0}});
  InitGame(2, 5);
  // Subject 0 held only this question, so it is now empty.
  MarkQuestionUsed(db.Question(0, 0));
  // Drops only the current player's empty subjects; the other player's list waits for his own
  // turn.
  DropEmptySubjects(0);
  EXPECT_EQ(Players[0].subjectChosen[0], 0);
  EXPECT_EQ(Players[0].subjectThreshold[1], 32767);  // subject 1 takes the whole range
  EXPECT_EQ(Players[1].subjectChosen[0], 1);         // dropped in his own turn

  DropEmptySubjects(1);
  ui_recorder::Reset();
  // With no subject left, SelectQuestion returns -1, makes the player inactive and shows one note
  // naming him by 1-based number.
  EXPECT_EQ(SelectQuestion(1), -1);
  EXPECT_EQ(Players[1].active, 0);
  ASSERT_EQ(ui_recorder::Messages().size(), 1u);
  EXPECT_EQ(ui_recorder::Messages()[0], "Player 2 has run out of categories with questions");

  // The other player goes on with what is left.
  const int q = SelectQuestion(0);
  EXPECT_EQ(QuestionSubject[q], 1);
}

TEST_F(SelectTest, RunOutMessageFitsWithALongName) {
  FakeDatabase db({1});
  SetUpPlayers(1, {{0}});
  InitGame(1, 1);
  // The longest name, so the note must be cut to fit 127 characters.
  std::memset(Players[0].name, 'N', PlayerNameSize - 1);
  MarkQuestionUsed(0);
  DropEmptySubjects(0);
  ui_recorder::Reset();
  EXPECT_EQ(SelectQuestion(0), -1);
  EXPECT_LE(ui_recorder::Messages().at(0).size(), 127u);
}

TEST_F(SelectTest, QuestionListedTwiceNeverOverCounts) {
  // Question 0 appears in both subjects and twice in the first: each
  // question counts once, for the subject that owns it.
  std::vector<std::uint16_t> first = {0, 0, 1};
  std::vector<std::uint16_t> second = {0, 2};
  SubjectEntry subjects[] = {{"A", 3, first.data()}, {"B", 2, second.data()}};
  std::uint16_t owner[] = {1, 0, 1};
  QuestionCount = 3;
  SubjectCount = 2;
  Subjects = subjects;
  QuestionSubject = owner;
  SetUpPlayers(1, {{0, 1}});
  InitGame(1, 1);
  // Counted by owner: A owns only question 1, B owns 0 and 2.
  EXPECT_EQ(GameState.subjectRemaining[0], 1);
  EXPECT_EQ(GameState.subjectRemaining[1], 2);
  for (int i = 0; i < 3; ++i) {
    DropEmptySubjects(0);
    const int q = SelectQuestion(0);
    ASSERT_GE(q, 0);
    MarkQuestionUsed(q);
  }
  DropEmptySubjects(0);
  // All three questions are used after three picks, with none picked twice.
  EXPECT_EQ(SelectQuestion(0), -1);
  // Freed here, before the globals that describe the database are cleared.
  FreeUsedMarkers();
  QuestionCount = 0;
  SubjectCount = 0;
  Subjects = nullptr;
  QuestionSubject = nullptr;
}

TEST_F(SelectTest, DisagreeingCountsAreFatal) {
  FakeDatabase db({3});
  SetUpPlayers(1, {{0}});
  InitGame(1, 1);
  // Marks every question used behind the counts' back, so subjectRemaining still says 3 while none
  // is left.
  GameState.usedMarkers[0] = GameState.usedMarkers[1] = GameState.usedMarkers[2] = 1;
  EXPECT_EQ(FatalMessage([] { SelectQuestion(0); }),
            "SelectQuestion: Questions left was incorrect");
}

TEST_F(SelectTest, NoMemoryForMarkersIsFatal) {
  FakeDatabase db({3});
  SetUpPlayers(1, {{0}});
  const long budget = LB_HeapBudget();
  // A budget equal to current use makes the marker allocation fail.
  LB_SetHeapBudget(LB_HeapInUse());
  const std::string message = FatalMessage([] { InitGame(1, 1); });
  // Restored before the check, so a failure here cannot starve later tests.
  LB_SetHeapBudget(budget);
  EXPECT_EQ(message, "InitGame: Not enough memory for question markers");
}

}  // namespace
