/*
 * Pins the byte layout of the saved records. WriteGameOptions, WritePlayer, WritePlayerStats and
 * WriteGameState put each field at a fixed offset with 16-bit values low byte first, and the Read
 * functions take them back. Writes go into buffers one byte longer than the record and pre-filled
 * with 0xEE, so a write past the record shows in the last byte. Round trips prove the reader and
 * writer agree; the offset checks prove where each field lands. ResetHighScores' starting table is
 * checked too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/record_io.h"
#include "game/records.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the two bytes at AT, low byte first, as a signed 16-bit value: FF FF gives -1 and 0x9C40
// gives 40000 - 65536.
int S16At(const Bytes& b, int at) { return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8)); }

TEST(RecordLayoutTest, BuiltInOptionsAsBytes) {
  Bytes bytes(GameOptionsSize);
  WriteGameOptions(bytes.data(), BuiltInOptions);
  // The time limit 30 sits in bytes 1 and 2 and the stake 10 in bytes 3 and 4, each low byte
  // first.
  EXPECT_EQ(bytes, (Bytes{1, 30, 0, 10, 0, 0, 0, 1, 1, 0, 1, 1, 1, 0, 1, 1}));
}

// Offsets shown: name 0, options 128, active 144, subjectChosen 145, subjectThreshold 177 (two
// bytes a subject, so [31] is at 177 + 62), stats 241, bonusKind 277, iconQuestion 278 (two bytes
// each) and playerVars 470.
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
  // Read as unsigned, the bytes give back 40000; S16At would show it negative.
  EXPECT_EQ(b[278 + 2] | (b[278 + 3] << 8), 40000);
  EXPECT_EQ(S16At(b, 278 + 190), 1234);
  EXPECT_EQ(S16At(b, 470 + 18), -2);

  // Writing what was read reproduces every byte, and 40000 survives in the unsigned field.
  Player back{};
  ReadPlayer(b.data(), back);
  Bytes again(PlayerSize);
  WritePlayer(again.data(), back);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), b.begin()));
  EXPECT_EQ(back.iconQuestion[1], 40000);
}

// Statistics: isNew at 0, a 16-bit value at 1, single bytes at 3 and 4, score at 7 and curCorrect
// at 31. Game state: words at 0, 2, 4 and 6, shareWeighting at 8, subjectRemaining from 9,
// subjectNext from 73, four bytes where usedMarkers sits, and gameVars from 141.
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
  // The usedMarkers pointer is written as four zero bytes, not as its value.
  EXPECT_EQ((Bytes{gb[137], gb[138], gb[139], gb[140]}), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(S16At(gb, 141 + 18), -9);

  GameStateRecord back{};
  back.usedMarkers = markers;
  ReadGameState(gb.data(), back);
  EXPECT_EQ(back.usedMarkers, markers);  // the file's four bytes are ignored
  EXPECT_EQ(back.subjectRemaining[0], 40000);
  EXPECT_EQ(back.gameVars[9], -9);
}

// Every statistics field a distinct non-zero value, found at its own offset
// of the file layout and read back into its own field: two fields swapped
// in the writer (and the reader) would still round-trip, but not land here.
TEST(RecordLayoutTest, EveryStatsFieldAtItsOwnOffset) {
  // Words get 100 * 101 = 10100 up to 112 * 101 = 11312, all within 16 bits, and the five bytes
  // get 113 to 117, so no two fields share a value.
  PlayerStats s{};
  s.isNew = 1;
  s.date = {2027, 3, 4};
  const struct {
    std::int16_t PlayerStats::*field;
    int offset;
  } words[] = {{&PlayerStats::questionNumber, 5}, {&PlayerStats::score, 7},
               {&PlayerStats::correct, 9},        {&PlayerStats::seqCorrect, 11},
               {&PlayerStats::prevCorrect, 13},   {&PlayerStats::missed, 15},
               {&PlayerStats::seqMissed, 17},     {&PlayerStats::timeouts, 19},
               {&PlayerStats::seqTimeouts, 21},   {&PlayerStats::hints, 23},
               {&PlayerStats::seqHints, 25},      {&PlayerStats::bonuses, 27},
               {&PlayerStats::seqBonuses, 29}};
  const struct {
    std::uint8_t PlayerStats::*field;
    int offset;
  } bytes[] = {{&PlayerStats::curCorrect, 31},
               {&PlayerStats::curMissed, 32},
               {&PlayerStats::curTimeout, 33},
               {&PlayerStats::curHint, 34},
               {&PlayerStats::curBonus, 35}};
  int value = 100;
  for (const auto& w : words) s.*w.field = static_cast<std::int16_t>(value++ * 101);
  for (const auto& b : bytes) s.*b.field = static_cast<std::uint8_t>(value++);

  Bytes file(PlayerStatsSize);
  WritePlayerStats(file.data(), s);
  EXPECT_EQ(file[0], 1);
  EXPECT_EQ(S16At(file, 1), 2027);
  EXPECT_EQ(file[3], 3);
  EXPECT_EQ(file[4], 4);
  for (const auto& w : words) EXPECT_EQ(S16At(file, w.offset), s.*w.field) << "offset " << w.offset;
  for (const auto& b : bytes) EXPECT_EQ(file[b.offset], s.*b.field) << "offset " << b.offset;

  PlayerStats back{};
  ReadPlayerStats(file.data(), back);
  for (const auto& w : words) EXPECT_EQ(back.*w.field, s.*w.field) << "offset " << w.offset;
  for (const auto& b : bytes) EXPECT_EQ(back.*b.field, s.*b.field) << "offset " << b.offset;
}

// A name field with no terminator in the file is read back as PlayerNameSize - 1 characters plus a
// terminator.
TEST(RecordLayoutTest, NameReadBackIsAlwaysTerminated) {
  Bytes b(PlayerSize, 'x');
  Player p{};
  ReadPlayer(b.data(), p);
  EXPECT_EQ(std::strlen(p.name), static_cast<std::size_t>(PlayerNameSize - 1));
}

// Every level's every entry starts with the same name, score 1 and nothing correct.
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
