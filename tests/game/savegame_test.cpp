/*
 * Saves and loads a game through SaveGame and LoadGame, into the file named by DatabaseName plus
 * ".SAV", with ui_recorder capturing messages, windows and dialog answers. The fixture sets up a
 * two-player game in progress over a 10-question database. The layout checked is a version word,
 * the 161-byte game state at 2, one marker byte a question from 163, then four 490-byte player
 * records: 163 + 1960 = 2123 bytes plus the question count. Damaged files are refused with a
 * message and change nothing, out-of-range options are clamped, and a failed write keeps the old
 * file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "db/db.h"
#include "game/records.h"
#include "game/savegame.h"
#include "game/score.h"
#include "game/select.h"
#include "tests/game/file_helpers.h"
#include "tests/game/game_fixture.h"
#include "tests/game/ui_recorder.h"
#include "tests/support/bld_fixture.h"

namespace {

// Shown when the file's leading version word is not the expected 6.
const char* const Foreign = "Sorry, this saved game was from a different version of Brainlark.";

class SaveGameTest : public ::testing::Test {
 protected:
  // Scoring question 1 of subject 0 for player 0 marks it used, gives a score of 10 and leaves 5
  // of subject 0's 6 questions. The recorder is reset afterwards, so setup messages are not
  // counted.
  void SetUp() override {
    std::snprintf(DatabaseName, sizeof DatabaseName, "%s/QUIZ", dir.path().c_str());
    path = std::string(DatabaseName) + ".SAV";
    ui_recorder::Reset();
    SetUpPlayers(2, {{0, 1}, {1}});
    InitGame(2, 5);
    // A game in progress: the second player's turn of question 3.
    ScoreQuestion(&Players[0], &Players[0].options, db.Question(0, 1), true, false, false, 10, 0);
    GameState.currentQuestion = 3;
    GameState.currentPlayer = 1;
    GameState.gameVars[2] = 42;
    Players[1].playerVars[0] = -7;
    Players[1].iconQuestion[4] = static_cast<std::uint16_t>(db.Question(1, 2));
    ui_recorder::Reset();
  }
  // Releases the markers that InitGame or LoadGame allocated.
  void TearDown() override { FreeUsedMarkers(); }

  // Saves the game, then changes the file's bytes with EDIT.
  void SaveAndEdit(const std::function<void(std::vector<std::uint8_t>&)>& edit) {
    // A failed ASSERT here only leaves this helper; the test goes on.
    ASSERT_TRUE(SaveGame());
    auto bytes = ReadBytes(path);
    edit(bytes);
    WriteFileBytes(path, bytes);
    ui_recorder::Reset();
  }

  // Loads and expects a refusal that leaves the game as it was.
  void ExpectRefused(const char* message, const char* what) {
    // gameVars[2] is set to 1, unlike the saved 42, and the markers pointer is kept, so a partly
    // applied load would show as a changed value or a new pointer.
    GameState.gameVars[2] = 1;
    const std::uint8_t* markers = GameState.usedMarkers;
    EXPECT_FALSE(LoadGame()) << what;
    ASSERT_FALSE(ui_recorder::Messages().empty()) << what;
    EXPECT_EQ(ui_recorder::Messages().back(), message) << what;
    EXPECT_EQ(GameState.gameVars[2], 1) << what;
    EXPECT_EQ(GameState.usedMarkers, markers) << what;
    EXPECT_EQ(ui_recorder::OpenWindows(), 0) << what;
    ui_recorder::Reset();
  }

  // Subjects of 6 and 4 questions: 10 in all, numbered 0 to 5 in subject 0 and 6 to 9 in subject
  // 1.
  FakeDatabase db{{6, 4}};
  bl_test::TempDir dir;
  std::string path;
};

int S16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// With no file yet there is no overwrite dialog; one "Saving" window is opened and closed, and the
// file is 2123 + 10 = 2133 bytes.
TEST_F(SaveGameTest, FileLayoutByteForByte) {
  ASSERT_TRUE(SaveGame());
  EXPECT_EQ(ui_recorder::DialogsRun(), 0);  // nothing to overwrite: no question
  EXPECT_EQ(ui_recorder::Messages(), (std::vector<std::string>{"window:Saving"}));
  EXPECT_EQ(ui_recorder::OpenWindows(), 0);

  const auto b = ReadBytes(path);
  ASSERT_EQ(b.size(), 2123u + QuestionCount);
  EXPECT_EQ(S16At(b, 0), 6);
  EXPECT_EQ(S16At(b, 2), 2);                 // playerCount
  EXPECT_EQ(S16At(b, 2 + 6), 3);             // currentQuestion
  EXPECT_EQ(S16At(b, 2 + 9), 5);             // subjectRemaining[0]
  EXPECT_EQ(S16At(b, 2 + 141 + 4), 42);      // gameVars[2]
  EXPECT_EQ(b[163 + db.Question(0, 1)], 1);  // the used question
  EXPECT_EQ(b[163 + db.Question(0, 0)], 0);
  // The second player's record begins one 490-byte record after the first, which follows the
  // markers.
  const std::size_t second = 163 + QuestionCount + 490;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[second])), "Player 2");
  EXPECT_EQ(S16At(b, second + 470), -7);
  EXPECT_EQ(FilesIn(dir.path()), 1);
}

// An existing file brings up the overwrite dialog: answer 2 declines, returning false and leaving
// the file byte for byte, while answer 1 writes the new value 43.
TEST_F(SaveGameTest, OverwriteOnlyWhenConfirmed) {
  ASSERT_TRUE(SaveGame());
  const auto first = ReadBytes(path);
  GameState.gameVars[2] = 43;

  ui_recorder::SetDialogAnswer(2);
  EXPECT_FALSE(SaveGame());
  EXPECT_EQ(ui_recorder::DialogTitles(), (std::vector<std::string>{"Overwrite old saved game?"}));
  EXPECT_EQ(ReadBytes(path), first);

  ui_recorder::SetDialogAnswer(1);
  EXPECT_TRUE(SaveGame());
  EXPECT_EQ(S16At(ReadBytes(path), 2 + 141 + 4), 43);
  EXPECT_EQ(ui_recorder::OpenWindows(), 0);
}

// A one-player game of 9 questions is started over the saved one, so every value checked below
// must come from the file.
TEST_F(SaveGameTest, LoadRestoresTheTurnInProgress) {
  ASSERT_TRUE(SaveGame());
  const int used = db.Question(0, 1);
  // Start another game over it, then load.
  SetUpPlayers(1, {{1}});
  InitGame(1, 9);
  ui_recorder::Reset();
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(ui_recorder::Messages(), (std::vector<std::string>{"window:Loading"}));
  EXPECT_EQ(ui_recorder::OpenWindows(), 0);
  EXPECT_EQ(GameState.playerCount, 2);
  EXPECT_EQ(GameState.questionsPerPlayer, 5);
  EXPECT_EQ(GameState.currentPlayer, 1);
  EXPECT_EQ(GameState.currentQuestion, 3);
  EXPECT_EQ(GameState.gameVars[2], 42);
  EXPECT_EQ(GameState.subjectRemaining[0], 5);
  ASSERT_NE(GameState.usedMarkers, nullptr);
  EXPECT_EQ(GameState.usedMarkers[used], 1);
  EXPECT_STREQ(Players[1].name, "Player 2");
  EXPECT_EQ(Players[1].playerVars[0], -7);
  EXPECT_EQ(Players[0].stats.score, 10);
  // The game plays on from the loaded markers.
  for (int i = 0; i < 9; ++i) {
    const int q = SelectQuestion(0);
    ASSERT_GE(q, 0);
    EXPECT_NE(q, used);
    MarkQuestionUsed(q);
  }
}

// Loading with no file returns false and reports the full path.
TEST_F(SaveGameTest, MissingFileIsReported) {
  EXPECT_FALSE(LoadGame());
  EXPECT_EQ(ui_recorder::Messages(),
            (std::vector<std::string>{"Sorry, but I couldn't find the saved game named \"" + path +
                                      "\"."}));
}

// Each case saves afresh, edits, expects a refusal and removes the file. Player and question
// numbers in messages count from 1. The question count is derived from the file size minus 2123,
// so one byte less reads as 9 questions and one more as 11. Offset 2 + 9 + 2 * 5 is
// subjectRemaining[5], a subject this two-subject database lacks.
TEST_F(SaveGameTest, ForeignOrDamagedFilesAreRefusedSayingWhyAndChangeNothing) {
  const std::string damaged = "Sorry, the saved game QUIZ.SAV is damaged: ";
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> edit;
    std::string message;
  } cases[] = {
      {"older version", [](auto& b) { b[0] = 5; }, Foreign},
      {"empty file", [](auto& b) { b.clear(); }, damaged + "it is empty."},
      {"cut in the records", [](auto& b) { b.resize(100); }, damaged + "it is cut short."},
      {"short file", [](auto& b) { b.resize(b.size() - 1); },
       "Sorry, the saved game QUIZ.SAV is for a database of 9 questions; this one has 10."},
      {"more markers", [](auto& b) { b.insert(b.begin() + 163, 0); },
       "Sorry, the saved game QUIZ.SAV is for a database of 11 questions; this one has 10."},
      {"no players", [](auto& b) { b[2] = 0; }, damaged + "it names 0 players."},
      {"five players", [](auto& b) { b[2] = 5; }, damaged + "it names 5 players."},
      {"player out of range", [](auto& b) { b[2 + 4] = 2; },
       damaged + "it is player 3's turn in a game of 2."},
      {"question out of range", [](auto& b) { b[2 + 6] = 5; },
       damaged + "it is at question 6 of 5."},
      {"count disagrees", [](auto& b) { b[2 + 9] = 6; },
       damaged + "its counts of questions left disagree with its used questions."},
      {"subject beyond database", [](auto& b) { b[2 + 9 + 2 * 5] = 1; },
       damaged + "its counts of questions left disagree with its used questions."},
      {"level out of range", [](auto& b) { b[163 + QuestionCount + 128] = 7; },
       damaged + "player 1's level is 7."},
      {"icon question out of range",
       [](auto& b) {
         // Icon question number 10 in a 10-question database is one past the last, reported as 11
         // of 10.
         b[163 + QuestionCount + 490 + 278] = static_cast<std::uint8_t>(QuestionCount);
         b[163 + QuestionCount + 490 + 279] = 0;
       },
       damaged + "player 2's icon question is number 11 of 10."},
  };
  for (const Case& c : cases) {
    SaveAndEdit(c.edit);
    ExpectRefused(c.message.c_str(), c.what);
    std::remove(path.c_str());
  }
}

// A time limit or stake out of range loads, brought into range: a limit of
// 0 would make every timed question run out at once.
TEST_F(SaveGameTest, DamagedTimeLimitAndStakeAreClampedOnLoad) {
  // Bytes 1-2 of player 0's options hold the time limit, set to 0, and bytes 3-4 the stake, 0x01F4
  // = 500; they load as 5 and 100, and player 1 keeps the built-in limit.
  SaveAndEdit([](auto& b) {
    const std::size_t options = 163 + QuestionCount + 128;  // player 0's options
    b[options + 1] = 0;
    b[options + 2] = 0;  // time limit 0
    b[options + 3] = 0xF4;
    b[options + 4] = 0x01;  // stake 500
  });
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(Players[0].options.timeLimit, 5);
  EXPECT_EQ(Players[0].options.gamblePoints, 100);
  EXPECT_EQ(Players[1].options.timeLimit, BuiltInOptions.timeLimit);
}

// Question numbers above 32,767 are stored as unsigned 16-bit values; only
// 0xFFFF ("none") and numbers the database has are taken back.
TEST(SaveGameLargeDatabaseTest, IconQuestionsAreUnsignedAndCheckedAgainstTheDatabase) {
  // 40,000 questions make numbers above 32,767 real; icon0 is player 0's first icon question at
  // 163 + 40000 + 278.
  FakeDatabase db{{30000, 10000}};  // 40,000 questions
  bl_test::TempDir dir;
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s/BIG", dir.path().c_str());
  const std::string path = std::string(DatabaseName) + ".SAV";
  SetUpPlayers(1, {{0, 1}});
  InitGame(1, 5);
  Players[0].iconQuestion[0] = 39999;
  ui_recorder::Reset();
  ASSERT_TRUE(SaveGame());
  const auto saved = ReadBytes(path);
  const std::size_t icon0 = 163 + QuestionCount + 278;
  ASSERT_EQ(saved.size(), 2123u + QuestionCount);
  EXPECT_EQ(saved[icon0] | (saved[icon0 + 1] << 8), 39999);
  EXPECT_EQ(saved[icon0 + 2] | (saved[icon0 + 3] << 8), 0xFFFF) << "none is written as FF FF";

  struct Case {
    int stored;  // iconQuestion[0] as the file holds it
    bool loads;
  } cases[] = {{32768, true}, {39999, true}, {0xFFFF, true}, {40000, false}, {65534, false}};
  // Each case writes one stored value into a fresh copy; iconQuestion[0] is set to 7 first, so a
  // refused load shows as 7 kept. 40000 and 65534 are past the last question and are reported
  // one-based, as stored + 1 of 40000.
  for (const Case& c : cases) {
    auto bytes = saved;
    bytes[icon0] = static_cast<std::uint8_t>(c.stored & 0xFF);
    bytes[icon0 + 1] = static_cast<std::uint8_t>(c.stored >> 8);
    WriteFileBytes(path, bytes);
    Players[0].iconQuestion[0] = 7;
    ui_recorder::Reset();
    EXPECT_EQ(LoadGame(), c.loads) << c.stored;
    EXPECT_EQ(Players[0].iconQuestion[0], c.loads ? c.stored : 7) << c.stored;
    if (!c.loads) {
      EXPECT_EQ(ui_recorder::Messages().back(),
                "Sorry, the saved game BIG.SAV is damaged: player 1's icon question is number " +
                    std::to_string(c.stored + 1) + " of 40000.")
          << c.stored;
    }
  }
  FreeUsedMarkers();
  // DatabaseName is shared by every test, so it is cleared here where no fixture does it.
  DatabaseName[0] = '\0';
}

TEST_F(SaveGameTest, FullDiskKeepsTheOldSave) {
  ASSERT_TRUE(SaveGame());
  const auto before = ReadBytes(path);
  GameState.gameVars[2] = 43;
  ui_recorder::Reset();
  {
    // Files may not grow past 1000 bytes, fewer than the 2133 the save needs; the block ends the
    // limit before the old file is read back.
    FileSizeLimit full(1000);
    EXPECT_FALSE(SaveGame());
  }
  EXPECT_EQ(ReadBytes(path), before);
  // No partly written file is left beside the old one.
  EXPECT_EQ(FilesIn(dir.path()), 1);
  EXPECT_EQ(ui_recorder::Messages().back(), "Couldn't open \"" + path + "\" to write to it.");
  EXPECT_EQ(ui_recorder::OpenWindows(), 0);
}

TEST_F(SaveGameTest, UnwritablePlaceIsReported) {
  // Neither beside the database (its folder is missing) nor in the user's
  // data folder (a file stands where that folder would be made).
  std::FILE* blocker = std::fopen((dir.path() + "/data").c_str(), "w");
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);
  // XDG_DATA_HOME points at the plain file, so the fallback folder beneath it cannot be made, and
  // the database's own folder is missing as well.
  setenv("XDG_DATA_HOME", (dir.path() + "/data").c_str(), 1);
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s/missing/QUIZ", dir.path().c_str());
  EXPECT_FALSE(SaveGame());
  // Unset before the checks, so a failing check does not leave it set for later tests.
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(ui_recorder::Messages().back(),
            "Couldn't open \"" + dir.path() + "/data/brainlark/QUIZ.SAV\" to write to it.");
}

}  // namespace
