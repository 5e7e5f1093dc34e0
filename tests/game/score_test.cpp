/*
 * Tests the scoring of answers and the high-score tables through the game's shared globals.
 * ScoreTest gives one player subject 0 of a 20-question fake database and starts a 10-question
 * game. Its Score helper sends every answer through ScoreQuestion with that player's own options.
 * The tests then read the player's PlayerStats, the player's bonus kind, and the game state's used
 * markers and remaining counts. HighScoreTest resets the tables and seats three players before
 * each test. Those tests call UpdateHighScores and read HighScoreStats and HighScoreNames, which
 * are indexed by level and then by entry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/records.h"
#include "game/score.h"
#include "game/select.h"
#include "tests/game/game_fixture.h"
#include "tests/game/ui_recorder.h"

namespace {

class ScoreTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so db already holds its 20 questions when InitGame counts
  // them.
  void SetUp() override {
    // One player, whose only chosen subject is subject 0.
    SetUpPlayers(1, {{0}});
    // One player and ten questions per player; InitGame also allocates the used markers that
    // TearDown frees.
    InitGame(1, 10);
    // Points into the global Players array, so the test and ScoreQuestion see the same record.
    player = &Players[0];
  }
  void TearDown() override { FreeUsedMarkers(); }

  // With the defaults this is an ordinary answer. Going by the cases below, a right answer adds p
  // and a miss subtracts l. So the defaults give +10 for right and 0 for wrong.
  void Score(int question, bool right, bool timedOut = false, bool hint = false, int p = 10,
             int l = 0) {
    ScoreQuestion(player, &player->options, question, right, timedOut, hint, p, l);
  }

  // One subject of 20 questions. This is why using two questions leaves 18 remaining.
  FakeDatabase db{{20}};
  Player* player = nullptr;
};

TEST_F(ScoreTest, PointsAndCountersPerOutcome) {
  // One row per outcome: the bonus kind in force and the answer flags go in, and the expected
  // score and counters come out. A hint halves the points in the case shown (10 becomes 5). A
  // right score-bonus answer counts under bonuses, not correct. A missed icon bonus still counts
  // as missed.
  struct Case {
    const char* name;
    std::uint8_t bonusKind;
    bool right, timedOut, hint;
    int p, l;
    int score, correct, missed, timeouts, hints, bonuses;
  } cases[] = {
      {"ordinary right", BONUS_NONE, true, false, false, 10, 0, 10, 1, 0, 0, 0, 0},
      {"ordinary wrong", BONUS_NONE, false, false, false, 10, 0, 0, 0, 1, 0, 0, 0},
      {"stake won", BONUS_NONE, true, false, false, 37, 37, 37, 1, 0, 0, 0, 0},
      {"stake lost", BONUS_NONE, false, false, false, 37, 37, -37, 0, 1, 0, 0, 0},
      {"timed out, stake lost", BONUS_NONE, false, true, false, 25, 25, -25, 0, 1, 1, 0, 0},
      {"hint then right", BONUS_NONE, true, false, true, 10, 0, 5, 1, 0, 0, 1, 0},
      {"score bonus right", BONUS_SCORE, true, false, false, 20, 0, 20, 0, 0, 0, 0, 1},
      {"icon bonus missed", BONUS_ICON, false, false, false, 20, 20, -20, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Stats are cleared for each case, so every expected count describes a single answer.
    player->stats = PlayerStats{};
    player->bonusKind = c.bonusKind;
    Score(3, c.right, c.timedOut, c.hint, c.p, c.l);
    const PlayerStats& s = player->stats;
    EXPECT_EQ(s.score, c.score) << c.name;
    EXPECT_EQ(s.correct, c.correct) << c.name;
    EXPECT_EQ(s.missed, c.missed) << c.name;
    EXPECT_EQ(s.timeouts, c.timeouts) << c.name;
    EXPECT_EQ(s.hints, c.hints) << c.name;
    EXPECT_EQ(s.bonuses, c.bonuses) << c.name;
    // The cur flags describe only the last answer, unlike the running totals above.
    EXPECT_EQ(s.curCorrect, c.right) << c.name;
    EXPECT_EQ(s.curMissed, !c.right) << c.name;
    EXPECT_EQ(s.curTimeout, c.timedOut) << c.name;
    EXPECT_EQ(s.curBonus, c.bonusKind != BONUS_NONE) << c.name;
    // ScoreQuestion uses up the bonus kind: it is back to BONUS_NONE after any outcome.
    EXPECT_EQ(player->bonusKind, BONUS_NONE) << c.name;
  }
}

TEST_F(ScoreTest, RunsBuildAndBreak) {
  // Each call uses a different question number, so no question is scored twice.
  for (int q = 0; q < 5; ++q) Score(q, true);
  EXPECT_EQ(player->stats.seqCorrect, 5);
  player->bonusKind = BONUS_SCORE;
  // A score-bonus question worth 20, answered right. It extends the run of right answers rather
  // than starting a new one.
  Score(5, true, false, false, 20);
  EXPECT_EQ(player->stats.seqCorrect, 6);
  // prevCorrect holds the run as it stood before this answer.
  EXPECT_EQ(player->stats.prevCorrect, 5);
  EXPECT_EQ(player->stats.seqBonuses, 1);

  Score(6, false, true);  // an ordinary miss does not break the bonus run
  EXPECT_EQ(player->stats.seqCorrect, 0);
  EXPECT_EQ(player->stats.seqBonuses, 1);
  EXPECT_EQ(player->stats.seqMissed, 1);
  EXPECT_EQ(player->stats.seqTimeouts, 1);
  // Question 7 is a plain miss: seqMissed grows to 2 while the time-out run drops to 0.
  Score(7, false);  // a miss without time-out ends the time-out run
  EXPECT_EQ(player->stats.seqTimeouts, 0);
  Score(12, false, true);
  Score(13, true);  // so does a right answer
  EXPECT_EQ(player->stats.seqTimeouts, 0);
  EXPECT_EQ(player->stats.seqMissed, 0);
  EXPECT_EQ(player->stats.timeouts, 2);
  Score(14, false);
  Score(15, false);
  EXPECT_EQ(player->stats.seqMissed, 2);
  player->bonusKind = BONUS_SCORE;
  // A missed score bonus ends the bonus run that the earlier timed-out miss left standing.
  Score(8, false);
  EXPECT_EQ(player->stats.seqBonuses, 0);

  // Two hinted right answers in a row build seqHints.
  Score(9, true, false, true);
  Score(10, true, false, true);
  EXPECT_EQ(player->stats.seqHints, 2);
  // A right answer without a hint ends both the hint run and the miss run.
  Score(11, true);
  EXPECT_EQ(player->stats.seqHints, 0);
  EXPECT_EQ(player->stats.seqMissed, 0);
}

TEST_F(ScoreTest, ScoreBonusAfterEveryFifthRightAnswerInARow) {
  const struct {
    int run;
    bool bonus;
  } cases[] = {{0, false}, {1, false}, {4, false}, {5, true},   {6, false},
               {9, false}, {10, true}, {15, true}, {16, false}, {32765, true}};
  for (const auto& c : cases) {
    // seqCorrect is a 16-bit counter, so the run is set directly rather than built up by scoring.
    player->stats.seqCorrect = static_cast<std::int16_t>(c.run);
    EXPECT_EQ(EarnedScoreBonus(*player), c.bonus) << c.run << " in a row";
  }
  // Twelve right in a row: a bonus after the fifth and the tenth.
  player->stats = PlayerStats{};
  std::vector<int> bonusAfter;
  for (int q = 0; q < 12; ++q) {
    Score(q, true);
    // Records the 1-based count of answers after which a bonus is due.
    if (EarnedScoreBonus(*player)) bonusAfter.push_back(q + 1);
  }
  EXPECT_EQ(bonusAfter, (std::vector<int>{5, 10}));
}

TEST_F(ScoreTest, WhichQuestionsAreUsedUp) {
  // Right and wrong answers both use up their question, and each one lowers the subject's
  // remaining count (20 to 18).
  Score(0, true);
  Score(1, false);
  EXPECT_EQ(GameState.usedMarkers[0], 1);
  EXPECT_EQ(GameState.usedMarkers[1], 1);
  EXPECT_EQ(GameState.subjectRemaining[0], 18);

  // With repeatWrong set, a missed question stays unmarked until it is answered right.
  player->options.repeatWrong = 1;
  Score(2, false);  // stays for another try
  EXPECT_EQ(GameState.usedMarkers[2], 0);
  Score(2, true);
  EXPECT_EQ(GameState.usedMarkers[2], 1);

  player->bonusKind = BONUS_ICON;  // asked again from an earlier question
  // An icon bonus repeats question 5 for 20 points.
  Score(5, true, false, false, 20);
  EXPECT_EQ(GameState.usedMarkers[5], 0);
  // The count is 17 from questions 0, 1 and 2 alone; the bonus question lowers nothing.
  EXPECT_EQ(GameState.subjectRemaining[0], 17);
}

TEST_F(ScoreTest, ScoreStopsAtSixteenBits) {
  player->stats.score = 32700;
  // 32700 + 100 stops at the 16-bit maximum 32767 instead of wrapping.
  Score(0, true, false, false, 100);
  EXPECT_EQ(player->stats.score, 32767);
  player->stats.score = -32700;
  // -32700 - 100 stops at the 16-bit minimum -32768.
  Score(1, false, false, false, 100, 100);
  EXPECT_EQ(player->stats.score, -32768);
}

class HighScoreTest : public ::testing::Test {
 protected:
  // The three players' names come from SetUpPlayers as "Player 1" to "Player 3". playerCount is
  // set by hand because InitGame is not run.
  void SetUp() override {
    ResetHighScores();
    SetUpPlayers(3, {{0}, {0}, {0}});
    GameState.playerCount = 3;
  }
  // Stored into every new entry. Its three fields are read back as year, day and month, in that
  // order.
  static constexpr ScoreDate Today{2026, 16, 12};
};

TEST_F(HighScoreTest, EqualScoresKeepTheirOrder) {
  // Two equal scores ahead of a lower one. The correct count (1, 2, 3) tags which player each
  // entry came from.
  const int scores[] = {50, 50, 40};
  for (int p = 0; p < 3; ++p) {
    Players[p].options.level = LEVEL_BEGINNER;
    Players[p].stats.score = static_cast<std::int16_t>(scores[p]);
    Players[p].stats.correct = static_cast<std::int16_t>(p + 1);
  }
  // All three players play at the beginner level, whose table is index 0.
  EXPECT_TRUE(UpdateHighScores(Today));
  const char* names[] = {"Player 1", "Player 2", "Player 3"};
  for (int e = 0; e < 3; ++e) {
    EXPECT_EQ(HighScoreStats[0][e].score, scores[e]);
    EXPECT_EQ(HighScoreStats[0][e].correct, e + 1);
    EXPECT_STREQ(HighScoreNames[0][e], names[e]);
    EXPECT_EQ(HighScoreStats[0][e].isNew, 1);
    EXPECT_EQ(HighScoreStats[0][e].date.year, 2026);
    EXPECT_EQ(HighScoreStats[0][e].date.day, 16);
    EXPECT_EQ(HighScoreStats[0][e].date.month, 12);
  }
  // Reset entries hold a score of 1, so an untouched level still reads 1.
  EXPECT_EQ(HighScoreStats[1][0].score, 1);  // other levels untouched

  // Next game: a score equal to the last entry does not displace it; the
  // marks of the last game are cleared.
  Players[0].stats.score = 40;
  Players[1].stats.score = 45;
  // The third player moves to the advanced table (index 2), where 40 is enough for first place.
  Players[2].options.level = LEVEL_ADVANCED;
  // True because at least one score entered a table.
  EXPECT_TRUE(UpdateHighScores(Today));
  EXPECT_EQ(HighScoreStats[0][2].score, 45);
  EXPECT_STREQ(HighScoreNames[0][2], "Player 2");
  EXPECT_EQ(HighScoreStats[0][0].isNew, 0);
  EXPECT_EQ(HighScoreStats[0][2].isNew, 1);
  EXPECT_EQ(HighScoreStats[2][0].score, 40);
}

TEST_F(HighScoreTest, NothingEntersBelowTheTable) {
  // All players are at the default level (table 1), and 1 only ties the reset entries. A tie does
  // not displace an entry, so nothing enters.
  for (int p = 0; p < 3; ++p) Players[p].stats.score = 1;
  EXPECT_FALSE(UpdateHighScores(Today));
  for (int e = 0; e < 3; ++e) EXPECT_STREQ(HighScoreNames[1][e], "Brainlark!");
}

TEST_F(HighScoreTest, LongNameIsStoredWhole) {
  // Fills the name to its greatest length, leaving room for the terminator.
  std::memset(Players[0].name, 'L', PlayerNameSize - 1);
  Players[0].name[PlayerNameSize - 1] = '\0';
  Players[0].stats.score = 5;
  // Only player 0 is considered, so the long name lands at entry 0 of its level's table.
  GameState.playerCount = 1;
  UpdateHighScores(Today);
  EXPECT_EQ(std::string(HighScoreNames[1][0]), std::string(PlayerNameSize - 1, 'L'));
}

}  // namespace
