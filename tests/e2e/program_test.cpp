// The real program on the bundled database, driven by headless scripts with
// a fixed seed and clock: whole games at each level, a timed question, a
// hint, an icon bonus, stop-save-load, pausing and the ways out.
//
// The scripts know the questions the seed brings and answer some right and
// some wrong; humor mode is switched off in Setup so that the comments'
// random draws do not depend on the answers. A result flashes for 18 ticks
// and a message drops keys typed before it opened, hence the waits.
//
// When the bundled database, the font, the icons or the picture change, the
// questions a seed brings change too: run once with BL_UPDATE_GOLDEN=1,
// look at the snapshots (a `snap` step before each answer shows every
// question asked), fix the answers and expected scores here, and look at
// the images again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"

namespace {

// ---- script pieces ----

const std::string SkipInfoScreen = "wait 3\nkey Enter\nwait 3\n";

// Setup: Alt+L moves the level on by one (Intermediate first), Alt+M turns
// humor mode off, Alt+T turns timed play on.
std::string ChooseOptions(int levelPresses, const std::string& more = "") {
  std::string s = "key Alt+U\nwait 3\n";
  for (int i = 0; i < levelPresses; ++i) s += "key Alt+L\nwait 6\n";
  return s + "key Alt+M\nwait 6\n" + more + "key Enter\nwait 6\n";
}

// New Game: the player-count group starts on two players; Alt+P moves on.
std::string NewGame(const std::vector<std::string>& names, int questions) {
  std::string s = "key Alt+N\nwait 3\n";
  for (int i = 0; i < (static_cast<int>(names.size()) + 2) % 4; ++i) s += "key Alt+P\nwait 6\n";
  s += "key BkSp\nkey BkSp\ntype " + std::to_string(questions) + "\nkey Enter\nwait 6\n";
  for (const std::string& name : names) s += "type " + name + "\nkey Enter\nwait 6\n";
  return s;
}

// One answer (script lines), the result's flash, then its acknowledgement.
std::string Answer(const std::string& lines, const std::string& snapResult = "") {
  std::string s = lines + "\nwait 25\n";
  if (!snapResult.empty()) s += "snap " + snapResult + "\n";
  return s + "key Space\nwait 3\n";
}

// The end-of-game message, then the high-score table closed with Enter.
std::string EndOfGame(const std::string& snapTable = "") {
  std::string s = "key Space\nwait 3\n";
  if (!snapTable.empty()) s += "snap " + snapTable + "\n";
  return s + "key Enter\nwait 6\n";
}

const std::string QuitWithEscEnter = "key Esc\nwait 3\nkey Enter\nwait 10\n";

// ---- the settings file ----

constexpr std::size_t OptionsOffset = 2;
constexpr std::size_t ScoresOffset = 50;
constexpr std::size_t NamesOffset = 374;

struct Entry {
  std::string name;
  int isNew, year, day, month, score, correct, missed, hints, bonuses;
};

Entry ReadEntry(const std::vector<std::uint8_t>& blc, int level, int place) {
  const std::size_t at = ScoresOffset + (level * 3 + place) * 36;
  Entry e;
  e.name = reinterpret_cast<const char*>(&blc.at(NamesOffset + (level * 3 + place) * 128));
  e.isNew = blc.at(at);
  e.year = Signed16(blc, at + 1);
  e.day = blc.at(at + 3);
  e.month = blc.at(at + 4);
  e.score = Signed16(blc, at + 7);
  e.correct = Signed16(blc, at + 9);
  e.missed = Signed16(blc, at + 15);
  e.hints = Signed16(blc, at + 23);
  e.bonuses = Signed16(blc, at + 27);
  return e;
}

int CountRightSounds(const std::vector<int>& tones) {
  return static_cast<int>(std::count(tones.begin(), tones.end(), 170));
}

void ExpectNormalEnd(const ProgramResult& result) {
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The three start-up lines, then the exit screen.
  EXPECT_GE(std::count(result.out.begin(), result.out.end(), '\n'), 3 + 20) << result.out;
  EXPECT_NE(result.out.find("\xE2\x95\x94"), std::string::npos) << "the exit screen's frame";
}

// ---- whole games at each level ----

struct LevelGame {
  const char* name;
  int levelPresses;
  int level;
  std::vector<std::string> answers;  // Alice, Bob, Alice, ... five each
  int aliceScore, bobScore;
};

void PrintTo(const LevelGame& game, std::ostream* out) { *out << game.name; }

class LevelGames : public ::testing::TestWithParam<LevelGame> {};

TEST_P(LevelGames, TwoPlayersFiveQuestionsEachEndInTheSettingsFile) {
  const LevelGame& game = GetParam();
  const std::string prefix = game.name;
  std::string script =
      SkipInfoScreen + ChooseOptions(game.levelPresses) + NewGame({"Alice", "Bob"}, 5);
  for (std::size_t i = 0; i < game.answers.size(); ++i) {
    if (i == 0 || i == 5) script += "snap " + prefix + "_q" + std::to_string(i) + ".png\n";
    script += Answer(game.answers[i], i == 0 ? prefix + "_r0.png" : "");
  }
  script += EndOfGame(prefix + "_scores.png") + QuitWithEscEnter;

  ProgramRun run;
  const ProgramResult result = run.Run(script);
  ExpectNormalEnd(result);

  const std::vector<std::uint8_t> blc = run.Read("BRAINLRK.BLC");
  ASSERT_EQ(blc.size(), 1526u);
  EXPECT_EQ(Signed16(blc, 0), 11);
  EXPECT_EQ(blc[OptionsOffset + 0], game.level) << "the level chosen in Setup is kept";
  EXPECT_EQ(blc[OptionsOffset + 10], 0) << "humor mode switched off in Setup";

  // Both players entered this level's table (equal scores: Alice, filed
  // first, stays ahead), dated by the clock, marked new.
  const Entry first = ReadEntry(blc, game.level, 0), second = ReadEntry(blc, game.level, 1);
  const Entry alice = first.name == "Alice" ? first : second;
  const Entry bob = first.name == "Bob" ? first : second;
  EXPECT_EQ(alice.name, "Alice");
  EXPECT_EQ(bob.name, "Bob");
  EXPECT_EQ(alice.score, game.aliceScore);
  EXPECT_EQ(bob.score, game.bobScore);
  if (game.aliceScore == game.bobScore) {
    EXPECT_EQ(first.name, "Alice");
  }
  for (const Entry& e : {alice, bob}) {
    EXPECT_EQ(e.correct + e.missed, 5) << e.name;
    EXPECT_EQ(e.score, 10 * e.correct) << e.name;
    EXPECT_EQ(e.isNew, 1);
    EXPECT_EQ(e.year, 2026);
    EXPECT_EQ(e.month, 3);
    EXPECT_EQ(e.day, 14);
  }
  EXPECT_EQ(ReadEntry(blc, game.level, 2).name, "Brainlark!");
  EXPECT_EQ(CountRightSounds(run.Tones()), alice.correct + bob.correct);

  for (const char* shot : {"_q0", "_q5", "_r0", "_scores"}) {
    const std::string name = prefix + shot;
    EXPECT_EQ(CompareSnapshot(run.File(name + ".png"), name), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bundled, LevelGames,
    ::testing::Values(LevelGame{"beginner",
                                2,
                                0,
                                {"key T", "key F", "key T", "key T", "key F", "key F", "key T",
                                 "key T", "key F", "key T"},
                                40,
                                40},
                      LevelGame{"intermediate",
                                0,
                                1,
                                {"key A", "key B", "key C", "key D", "key A", "key B", "key C",
                                 "key D", "key A", "key B"},
                                20,
                                40},
                      LevelGame{"advanced",
                                1,
                                2,
                                {"type rembrant\nkey Enter", "type asteroid belt\nkey Enter",
                                 "type backgammon\nkey Enter", "type lion\nkey Enter",
                                 "type cheese\nkey Enter", "type Jupiter\nkey Enter",
                                 "type Spitz\nkey Enter", "type sri lanka\nkey Enter",
                                 "type poem\nkey Enter", "type the roots\nkey Enter"},
                                40,
                                40}),
    [](const ::testing::TestParamInfo<LevelGame>& info) { return std::string(info.param.name); });

// ---- single features ----

TEST(ProgramTest, TimedQuestionRunsOut) {
  // Timed play with the default 30 seconds (546 ticks); nobody answers.
  const std::string script = SkipInfoScreen + ChooseOptions(0, "key Alt+T\nwait 6\n") +
                             NewGame({"Alice"}, 1) + "wait 500\nsnap timed.png\nwait 60\n" +
                             Answer("") + EndOfGame() + QuitWithEscEnter;
  ProgramRun run;
  const ProgramResult result = run.Run(script);
  ExpectNormalEnd(result);
  // A beep for each of the last five seconds, then the wrong answer's buzz.
  EXPECT_EQ(run.Tones(), (std::vector<int>{1193, 1193, 1193, 1193, 1193, 99}));
  EXPECT_EQ(CompareSnapshot(run.File("timed.png"), "timed"), "");
}

TEST(ProgramTest, HintCostsFivePointsAndPauseHoldsTheGame) {
  const std::string script = SkipInfoScreen + ChooseOptions(0) + NewGame({"Alice"}, 1) +
                             "key Alt+P\nwait 60\nsnap pause.png\nkey Space\nwait 6\n"
                             "key Alt+H\nwait 8\nkey Space\nwait 3\n" +
                             Answer("key C") + EndOfGame() + QuitWithEscEnter;
  ProgramRun run;
  const ProgramResult result = run.Run(script);
  ExpectNormalEnd(result);
  const Entry alice = ReadEntry(run.Read("BRAINLRK.BLC"), 1, 0);
  EXPECT_EQ(alice.name, "Alice");
  EXPECT_EQ(alice.correct, 1);
  EXPECT_EQ(alice.hints, 1);
  EXPECT_EQ(alice.score, 5);
  EXPECT_EQ(CompareSnapshot(run.File("pause.png"), "pause"), "");
}

TEST(ProgramTest, IconSeenAgainOffersTheIconBonus) {
  // One player, nine questions; the ninth shows the first one's icon, so
  // Icon Bonus asks "Who painted The Night Watch?" again, typed.
  std::string script = SkipInfoScreen + NewGame({"Alice"}, 9);
  for (int i = 0; i < 8; ++i) script += Answer("key A");
  script += "key Alt+U\nwait 8\nsnap icon_bonus.png\n" + Answer("type Rembrandt\nkey Enter") +
            Answer("key A") + EndOfGame() + "key Ctrl+Esc\nwait 10\n";
  ProgramRun run;
  const ProgramResult result = run.Run(script);
  ExpectNormalEnd(result);
  const Entry alice = ReadEntry(run.Read("BRAINLRK.BLC"), 1, 0);
  EXPECT_EQ(alice.name, "Alice");
  EXPECT_EQ(alice.bonuses, 1);
  EXPECT_EQ(alice.correct, 0);
  EXPECT_EQ(alice.missed, 9);
  EXPECT_EQ(alice.score, 20);
  EXPECT_EQ(CompareSnapshot(run.File("icon_bonus.png"), "icon_bonus"), "");
}

TEST(ProgramTest, StopWithSaveThenLoadGameResumesTheSamePlayersTurn) {
  // Alice answers; during Bob's question Stop Game (Esc) and Save. Load Game
  // then starts again at Bob's turn with a new question, which he gets right.
  const std::string script = SkipInfoScreen + ChooseOptions(0) + NewGame({"Alice", "Bob"}, 1) +
                             Answer("key A") + "key Esc\nwait 3\nkey Alt+S\nwait 8\n" +
                             EndOfGame() + "key Alt+L\nwait 6\nsnap resumed.png\n" +
                             Answer("key D") + EndOfGame() + QuitWithEscEnter;
  ProgramRun run;
  const ProgramResult result = run.Run(script);
  ExpectNormalEnd(result);

  const std::vector<std::uint8_t> save = run.Read("BRAINLRK.SAV");
  ASSERT_GT(save.size(), 2u + 161u);
  EXPECT_EQ(Signed16(save, 0), 6);
  EXPECT_EQ(Signed16(save, 2 + 4), 1) << "saved during Bob's turn";
  EXPECT_EQ(Signed16(save, 2 + 6), 0) << "of the first question";

  const Entry bob = ReadEntry(run.Read("BRAINLRK.BLC"), 1, 0);
  EXPECT_EQ(bob.name, "Bob");
  EXPECT_EQ(bob.correct, 1);
  EXPECT_EQ(bob.missed, 0) << "the question stopped before the save was not counted";
  EXPECT_EQ(CompareSnapshot(run.File("resumed.png"), "resumed"), "");
}

TEST(ProgramTest, EscThenEnterQuits) {
  ProgramRun run;
  const ProgramResult result = run.Run(
      SkipInfoScreen + "key Esc\nwait 3\nsnap quit.png\nkey Enter\nwait 10\nsnap after.png\n");
  ExpectNormalEnd(result);
  EXPECT_TRUE(run.Exists("quit.png")) << "Esc asks first";
  EXPECT_FALSE(run.Exists("after.png")) << "Enter confirmed";
  EXPECT_TRUE(run.Exists("BRAINLRK.BLC"));
}

TEST(ProgramTest, CtrlEscQuitsAtOnce) {
  ProgramRun run;
  const ProgramResult result = run.Run(SkipInfoScreen + "key Ctrl+Esc\nwait 10\nsnap after.png\n");
  ExpectNormalEnd(result);
  EXPECT_FALSE(run.Exists("after.png"));
  EXPECT_TRUE(run.Exists("BRAINLRK.BLC"));
}

TEST(ProgramTest, ClosingTheWindowInAGameEndsCleanly) {
  // The script ends during a question: like a closed window.
  ProgramRun run;
  const ProgramResult result =
      run.Run(SkipInfoScreen + ChooseOptions(2) + NewGame({"Alice"}, 5) + Answer("key T"));
  ExpectNormalEnd(result);
  const std::vector<std::uint8_t> blc = run.Read("BRAINLRK.BLC");
  ASSERT_EQ(blc.size(), 1526u);
  EXPECT_EQ(blc[OptionsOffset], 0) << "the settings made before are written";
}

}  // namespace
