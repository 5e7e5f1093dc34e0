#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/record_io.h"
#include "game/records.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

int S16At(const Bytes& b, int at) { return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8)); }

TEST(RecordLayoutTest, BuiltInOptionsAsBytes) {
  Bytes bytes(GameOptionsSize);
  WriteGameOptions(bytes.data(), BuiltInOptions);
  EXPECT_EQ(bytes, (Bytes{1, 30, 0, 10, 0, 0, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1}));
}

TEST(RecordLayoutTest, PlayerFieldsAtTheirOffsets) {
  Player p{};
  std::strcpy(p.name, "Ada");
  p.options = BuiltInOptions;
  p.options.timeLimit = 999;
  p.active = 1;
  p.subjectChosen[31] = 1;
  p.subjectThreshold[0] = 10922;
  p.subjectThreshold[31] = 32767;
  p.stats.questionNumber = 4;
  p.stats.score = -5;
  p.stats.seqBonuses = 300;
  p.stats.curBonus = 1;
  p.bonusKind = BONUS_ICON;
  p.iconQuestion[0] = NoQuestion;
  p.iconQuestion[1] = 40000;  // above the signed 16-bit range
  p.iconQuestion[95] = 1234;
  p.playerVars[9] = -2;

  Bytes b(PlayerSize + 1, 0xEE);
  WritePlayer(b.data(), p);
  EXPECT_EQ(b[PlayerSize], 0xEE) << "wrote past the record";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "Ada");
  EXPECT_EQ(S16At(b, 128 + 1), 999);
  EXPECT_EQ(b[144], 1);
  EXPECT_EQ(b[145 + 31], 1);
  EXPECT_EQ(S16At(b, 177), 10922);
  EXPECT_EQ(S16At(b, 177 + 62), 32767);
  EXPECT_EQ(S16At(b, 241 + 5), 4);
  EXPECT_EQ(S16At(b, 241 + 7), -5);
  EXPECT_EQ(S16At(b, 241 + 29), 300);
  EXPECT_EQ(b[241 + 35], 1);
  EXPECT_EQ(b[277], BONUS_ICON);
  EXPECT_EQ(S16At(b, 278), -1);  // "none" keeps the bytes FF FF
  EXPECT_EQ(b[278 + 2] | (b[278 + 3] << 8), 40000);
  EXPECT_EQ(S16At(b, 278 + 190), 1234);
  EXPECT_EQ(S16At(b, 470 + 18), -2);

  Player back{};
  ReadPlayer(b.data(), back);
  Bytes again(PlayerSize);
  WritePlayer(again.data(), back);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), b.begin()));
  EXPECT_EQ(back.iconQuestion[1], 40000);
}

TEST(RecordLayoutTest, StatsAndGameStateAtTheirOffsets) {
  PlayerStats s{};
  s.isNew = 1;
  s.date = {2026, 16, 12};
  s.score = 250;
  s.curCorrect = 1;
  Bytes b(PlayerStatsSize);
  WritePlayerStats(b.data(), s);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(S16At(b, 1), 2026);
  EXPECT_EQ(b[3], 16);
  EXPECT_EQ(b[4], 12);
  EXPECT_EQ(S16At(b, 7), 250);
  EXPECT_EQ(b[31], 1);

  GameStateRecord g{};
  std::uint8_t markers[4] = {};
  g.playerCount = 2;
  g.questionsPerPlayer = 999;
  g.currentPlayer = -1;
  g.currentQuestion = 7;
  g.shareWeighting = 1;
  g.subjectRemaining[0] = 40000;  // a count, kept unsigned
  g.subjectNext[31] = 12;
  g.usedMarkers = markers;
  g.gameVars[9] = -9;
  Bytes gb(GameStateSize + 1, 0xEE);
  WriteGameState(gb.data(), g);
  EXPECT_EQ(gb[GameStateSize], 0xEE);
  EXPECT_EQ(S16At(gb, 0), 2);
  EXPECT_EQ(S16At(gb, 2), 999);
  EXPECT_EQ(S16At(gb, 4), -1);
  EXPECT_EQ(S16At(gb, 6), 7);
  EXPECT_EQ(gb[8], 1);
  EXPECT_EQ(gb[9] | (gb[10] << 8), 40000);
  EXPECT_EQ(S16At(gb, 73 + 62), 12);
  EXPECT_EQ((Bytes{gb[137], gb[138], gb[139], gb[140]}), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(S16At(gb, 141 + 18), -9);

  GameStateRecord back{};
  back.usedMarkers = markers;
  ReadGameState(gb.data(), back);
  EXPECT_EQ(back.usedMarkers, markers);  // the file's four bytes are ignored
  EXPECT_EQ(back.subjectRemaining[0], 40000);
  EXPECT_EQ(back.gameVars[9], -9);
}

TEST(RecordLayoutTest, NameReadBackIsAlwaysTerminated) {
  Bytes b(PlayerSize, 'x');
  Player p{};
  ReadPlayer(b.data(), p);
  EXPECT_EQ(std::strlen(p.name), static_cast<std::size_t>(PlayerNameSize - 1));
}

TEST(RecordDefaultsTest, HighScoreTableStartsBuiltIn) {
  ResetHighScores();
  for (int level = 0; level < LevelCount; ++level) {
    for (int e = 0; e < HighScoreEntries; ++e) {
      EXPECT_STREQ(HighScoreNames[level][e], "Brainlark!");
      EXPECT_EQ(HighScoreStats[level][e].score, 1);
      EXPECT_EQ(HighScoreStats[level][e].correct, 0);
    }
  }
}

}  // namespace
