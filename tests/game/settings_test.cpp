/*
 * Tests how the settings file, named after the database with ".BLC" appended inside a temporary
 * directory, is written and read back. The tests cover defaults on a first run, the exact byte
 * layout, files of another format or cut short, repair of damaged names, options, subjects and
 * tables, and writes that are skipped or fail. The layout the tests rely on uses little-endian
 * 16-bit numbers: the format number 11 at offset 0, options from 2, 32 subject flags from 18,
 * 36-byte high-score entries from 50 and 128-byte names from 374. Entries run by level and then
 * entry, three to a level. Tests edit the bytes with ReadBytes and WriteFileBytes between
 * WriteConfiguration and ReadConfiguration.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "startup/settings.h"
#include "tests/game/file_helpers.h"
#include "tests/support/bld_fixture.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Places the database name, and so the settings file, in this test's own directory.
    std::snprintf(DatabaseName, sizeof DatabaseName, "%s/QUIZ", dir.path().c_str());
    path = std::string(DatabaseName) + ".BLC";
    // Each test starts from the built-in options and reset tables.
    DefaultOptions = BuiltInOptions;
    ResetHighScores();
  }
  bl_test::TempDir dir;
  std::string path;
};

TEST_F(SettingsTest, FirstRunGivesDefaults) {
  // Flags are cleared first, so the check below shows that reading with no file sets every subject
  // chosen.
  std::memset(DefaultSubjects, 0, sizeof DefaultSubjects);
  Players[2].subjectChosen[5] = 0;
  // No file exists yet, so the reset tables and defaults are used.
  ReadConfiguration();
  for (int level = 0; level < LevelCount; ++level) {
    for (int e = 0; e < HighScoreEntries; ++e) {
      EXPECT_STREQ(HighScoreNames[level][e], "Brainlark!");
      EXPECT_EQ(HighScoreStats[level][e].score, 1);
    }
  }
  for (const Player& p : Players) {
    for (int s = 0; s < MaxSubjects; ++s) EXPECT_EQ(p.subjectChosen[s], 1);
  }
}

TEST_F(SettingsTest, FileLayoutByteForByte) {
  DefaultOptions.level = LEVEL_ADVANCED;
  DefaultOptions.timeLimit = 45;
  DefaultSubjects[3] = 0;
  HighScoreStats[2][0].score = 500;  // the table is kept best first
  HighScoreStats[2][1].score = 321;
  HighScoreStats[2][1].isNew = 1;
  HighScoreStats[2][1].date = {2026, 16, 12};
  std::strcpy(HighScoreNames[2][1], "Grace");
  WriteConfiguration();

  const auto b = ReadBytes(path);
  ASSERT_EQ(b.size(), static_cast<std::size_t>(SettingsFileSize));
  EXPECT_EQ(b[0] | (b[1] << 8), 11);
  EXPECT_EQ(b[2], LEVEL_ADVANCED);
  EXPECT_EQ(b[3] | (b[4] << 8), 45);
  EXPECT_EQ(b[18 + 2], 1);
  EXPECT_EQ(b[18 + 3], 0);
  // Level 2, entry 1: 50 + (2 × 3 + 1) × 36 = 302. Within the entry, isNew is at +0, the year at
  // +1 and +2, then the day and month bytes, and the score at +7 and +8.
  const int entry = 50 + (2 * 3 + 1) * 36;
  EXPECT_EQ(b[entry], 1);  // isNew
  EXPECT_EQ(b[entry + 1] | (b[entry + 2] << 8), 2026);
  EXPECT_EQ(b[entry + 3], 16);
  EXPECT_EQ(b[entry + 4], 12);
  EXPECT_EQ(b[entry + 7] | (b[entry + 8] << 8), 321);
  // The name of the same entry lies at 374 + 7 × 128 = 1270.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[374 + (2 * 3 + 1) * 128])), "Grace");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[374])), "Brainlark!");
  EXPECT_EQ(FilesIn(dir.path()), 1);  // no temporary left behind

  // Read back: everything survives, and no entry is new any more.
  DefaultOptions = BuiltInOptions;
  ResetHighScores();
  ReadConfiguration();
  EXPECT_EQ(DefaultOptions.level, LEVEL_ADVANCED);
  EXPECT_EQ(DefaultOptions.timeLimit, 45);
  EXPECT_EQ(Players[3].subjectChosen[3], 0);
  EXPECT_EQ(HighScoreStats[2][1].score, 321);
  // Reading clears isNew, because the marks belong to the game that set them.
  EXPECT_EQ(HighScoreStats[2][1].isNew, 0);
  EXPECT_STREQ(HighScoreNames[2][1], "Grace");
}

TEST_F(SettingsTest, OtherFormatIsIgnoredAndReplaced) {
  DefaultOptions.level = LEVEL_BEGINNER;
  HighScoreStats[0][0].score = 99;
  WriteConfiguration();
  auto b = ReadBytes(path);
  // A different format number makes the reader ignore the whole file.
  b[0] = 10;
  WriteFileBytes(path, b);

  DefaultOptions = BuiltInOptions;
  ReadConfiguration();
  // Built-in options and the reset table come back, instead of the values just written.
  EXPECT_EQ(DefaultOptions.level, LEVEL_INTERMEDIATE);
  EXPECT_EQ(HighScoreStats[0][0].score, 1);
  WriteConfiguration();
  EXPECT_EQ(ReadBytes(path)[0], 11);
}

TEST_F(SettingsTest, ShortFileFillsWhatItHolds) {
  DefaultOptions.level = LEVEL_ADVANCED;
  DefaultSubjects[0] = 0;
  WriteConfiguration();
  auto b = ReadBytes(path);
  // 34 bytes: the options plus subject flags 0 to 15.
  b.resize(18 + 16);  // options and half the subjects
  WriteFileBytes(path, b);

  DefaultOptions = BuiltInOptions;
  ReadConfiguration();
  EXPECT_EQ(DefaultOptions.level, LEVEL_ADVANCED);
  EXPECT_EQ(DefaultSubjects[0], 0);
  // Flag 31 lies beyond the cut and keeps its value of 1.
  EXPECT_EQ(DefaultSubjects[31], 1);
  EXPECT_STREQ(HighScoreNames[0][0], "Brainlark!");
}

TEST_F(SettingsTest, DamagedNamesAreCutAndMadeDrawable) {
  WriteConfiguration();
  auto b = ReadBytes(path);
  // 1152 bytes are all nine 128-byte names, filled with no terminator.
  std::memset(&b[374], 'n', 1152);
  // A control byte and a byte above 127 are both read back as '?'.
  b[374 + 2] = 7;
  b[374 + 3] = 200;
  WriteFileBytes(path, b);
  ReadConfiguration();
  // Each name is cut to 127 characters plus its terminator.
  EXPECT_EQ(std::strlen(HighScoreNames[0][0]), 127u);
  EXPECT_EQ(std::string(HighScoreNames[0][0], 5), "nn??n");
}

TEST_F(SettingsTest, ReadOnlyFileIsLeftAlone) {
  WriteConfiguration();
  const auto before = ReadBytes(path);
  // The write can no longer replace the file, so its contents and the directory must stay as they
  // were.
  chmod(path.c_str(), 0444);
  DefaultOptions.level = LEVEL_BEGINNER;
  WriteConfiguration();
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(FilesIn(dir.path()), 1);
  // Write permission is restored after the check.
  chmod(path.c_str(), 0644);
}

// Settings are stored whenever they may have changed: the same contents
// leave the file as it is (the same file, not a copy of it).
TEST_F(SettingsTest, UnchangedSettingsAreNotWrittenAgain) {
  WriteConfiguration();
  struct stat first {};
  ASSERT_EQ(stat(path.c_str(), &first), 0);
  WriteConfiguration();
  struct stat same {};
  ASSERT_EQ(stat(path.c_str(), &same), 0);
  // The same inode means the file was not replaced.
  EXPECT_EQ(same.st_ino, first.st_ino);

  std::strcpy(HighScoreNames[1][2], "Ada");
  WriteConfiguration();
  struct stat changed {};
  ASSERT_EQ(stat(path.c_str(), &changed), 0);
  // Changed contents give a new inode: the file is replaced by another, not rewritten in place.
  EXPECT_NE(changed.st_ino, first.st_ino);
  EXPECT_EQ(
      std::string(reinterpret_cast<const char*>(ReadBytes(path).data()) + 374 + (3 + 2) * 128),
      "Ada");
}

TEST_F(SettingsTest, FullDiskKeepsTheOldFile) {
  DefaultOptions.timeLimit = 77;
  WriteConfiguration();
  const auto before = ReadBytes(path);
  DefaultOptions.timeLimit = 88;
  {
    // Caps file size at 1000 bytes for this scope. The names alone end at byte 1526, so the new
    // file cannot be completed.
    FileSizeLimit full(1000);
    WriteConfiguration();
  }
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(FilesIn(dir.path()), 1);
}

}  // namespace

// Damaged or hand-edited settings come back in the ranges the game plays
// with; what is in range stays exactly as stored.
TEST_F(SettingsTest, DamagedOptionsAreClampedWhenRead) {
  struct Expect {
    int level, timeLimit, gamblePoints, sound;
  };
  const struct {
    const char* what;
    int offset;  // in the file: options from 2, level, time limit, stake, switches
    std::vector<std::uint8_t> bytes;
    Expect expect;
  } cases[] = {
      {"level 7", 2, {7}, {2, 30, 10, 1}},
      {"level 2 kept", 2, {2}, {2, 30, 10, 1}},
      {"time limit 0", 3, {0, 0}, {1, 5, 10, 1}},
      {"time limit -20", 3, {0xEC, 0xFF}, {1, 5, 10, 1}},
      {"time limit 4", 3, {4, 0}, {1, 5, 10, 1}},
      {"time limit 5 kept", 3, {5, 0}, {1, 5, 10, 1}},
      {"time limit 999 kept", 3, {0xE7, 0x03}, {1, 999, 10, 1}},
      {"time limit 1000", 3, {0xE8, 0x03}, {1, 999, 10, 1}},
      {"stake 0", 5, {0, 0}, {1, 30, 1, 1}},
      {"stake -5", 5, {0xFB, 0xFF}, {1, 30, 1, 1}},
      {"stake 100 kept", 5, {100, 0}, {1, 30, 100, 1}},
      {"stake 101", 5, {101, 0}, {1, 30, 100, 1}},
      {"sound byte 9", 2 + 7, {9}, {1, 30, 10, 1}},
      {"sound byte 0", 2 + 7, {0}, {1, 30, 10, 0}},
  };
  for (const auto& c : cases) {
    DefaultOptions = BuiltInOptions;
    WriteConfiguration();
    auto b = ReadBytes(path);
    std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + c.offset);
    WriteFileBytes(path, b);
    ReadConfiguration();
    EXPECT_EQ(DefaultOptions.level, c.expect.level) << c.what;
    EXPECT_EQ(DefaultOptions.timeLimit, c.expect.timeLimit) << c.what;
    EXPECT_EQ(DefaultOptions.gamblePoints, c.expect.gamblePoints) << c.what;
    EXPECT_EQ(DefaultOptions.sound, c.expect.sound) << c.what;
  }
}

TEST_F(SettingsTest, DamagedSubjectsAndHighScoresAreRepaired) {
  HighScoreStats[1][0].score = 50;
  HighScoreStats[1][2].score = 900;
  std::strcpy(HighScoreNames[1][2], "Best");
  WriteConfiguration();
  auto b = ReadBytes(path);
  // Subject flag 4 is set to 0xFF, which reads back as plain 1.
  b[18 + 4] = 0xFF;
  b[18 + 5] = 0;
  WriteFileBytes(path, b);
  ReadConfiguration();
  EXPECT_EQ(DefaultSubjects[4], 1);
  EXPECT_EQ(DefaultSubjects[5], 0);
  // Best first, each name staying with its score.
  EXPECT_EQ(HighScoreStats[1][0].score, 900);
  EXPECT_STREQ(HighScoreNames[1][0], "Best");
  EXPECT_EQ(HighScoreStats[1][1].score, 50);
  EXPECT_EQ(HighScoreStats[1][2].score, 1);
}

TEST_F(SettingsTest, NoSubjectOfTheDatabaseChosenChoosesThemAll) {
  const std::uint16_t subjects = SubjectCount;
  // Only subjects 0 to 2 belong to the database while this test runs; the old count is restored at
  // the end.
  SubjectCount = 3;
  struct Case {
    std::vector<std::uint8_t> stored;  // subjects 0..3 as the file holds them
    std::vector<std::uint8_t> read;
  } cases[] = {
      {{0, 0, 0, 1}, {1, 1, 1, 1}},  // subject 3 is beyond this database
      {{0, 1, 0, 0}, {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    WriteConfiguration();
    auto b = ReadBytes(path);
    std::copy(c.stored.begin(), c.stored.end(), b.begin() + 18);
    WriteFileBytes(path, b);
    ReadConfiguration();
    EXPECT_EQ(std::vector<std::uint8_t>(DefaultSubjects, DefaultSubjects + 4), c.read);
  }
  SubjectCount = subjects;
}
