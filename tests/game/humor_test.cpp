/*
 * Tests the humor rule language from text to comment. HumorCompile splits a rule into a
 * four-character indicator and postfix tokens, and HumorCheck walks their stack use without
 * running them. ScanHumorExpr registers rules that CheckHumor evaluates against a player's
 * statistics and the game and player variables. HumorComment adds a random draw that decides
 * whether the comment named by a true rule is shown. Registered rules are shared state, so the
 * fixtures call FreeHumor before and after each test, and comment texts come from a database
 * opened for the test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "db/db.h"
#include "game/humor.h"
#include "game/records.h"
#include "lib/random.h"
#include "tests/game/game_fixture.h"
#include "tests/support/bld_fixture.h"

namespace {

// Fails the test with the compiler's own message when TEXT is refused; the expression returned
// then is whatever HumorCompile left in it.
HumorExpr Compiled(const char* text) {
  HumorExpr expr;
  HumorError error;
  EXPECT_TRUE(HumorCompile(text, expr, error)) << text << ": " << error.message;
  return expr;
}

// Returns "" when TEXT compiles, so one table can hold inputs that must pass beside inputs that
// must fail.
std::string CompileError(const char* text) {
  HumorExpr expr;
  HumorError error;
  return HumorCompile(text, expr, error) ? "" : error.message;
}

TEST(HumorCompileTest, TokensOfAnExpression) {
  // Tokens keep text order after the indicator. Variable names match regardless of case
  // ("@CurCorrect" resolves to "curcorrect"), and a plain number carries var -1.
  const HumorExpr expr = Compiled("HAP1 3 @seqcorrect > @CurCorrect &");
  EXPECT_STREQ(expr.indicator, "HAP1");
  ASSERT_EQ(expr.tokenCount, 5);
  EXPECT_EQ(expr.tokens[0].kind, HT_VALUE);
  EXPECT_EQ(expr.tokens[0].value, 3);
  EXPECT_EQ(expr.tokens[0].var, -1);
  EXPECT_STREQ(HumorVarNames[expr.tokens[1].var], "seqcorrect");
  EXPECT_EQ(expr.tokens[2].kind, HT_GREATER);
  EXPECT_STREQ(HumorVarNames[expr.tokens[3].var], "curcorrect");
  EXPECT_EQ(expr.tokens[4].kind, HT_AND);

  // A variable name is a prefix: what follows it is the next token.
  const HumorExpr glued = Compiled("TEST @correct5");
  ASSERT_EQ(glued.tokenCount, 2);
  EXPECT_STREQ(HumorVarNames[glued.tokens[0].var], "correct");
  EXPECT_EQ(glued.tokens[1].value, 5);
  // Numbers are kept in 16 bits: 65537 - 65536 = 1.
  EXPECT_EQ(Compiled("TEST 65537").tokens[0].value, 1);  // 16 bits
}

TEST(HumorCompileTest, FaultsCarryTheGamesMessages) {
  // "LONG" followed by 63 values compiles and one more is refused, so 63 tokens is the most an
  // expression holds.
  std::string sixtyThree = "LONG";
  for (int i = 0; i < 63; ++i) sixtyThree += " 1";
  const std::string sixtyFour = sixtyThree + " 1";
  // An indicator is refused when it has five letters, starts with "@" or has two letters. Nothing
  // but spaces after it is an empty expression. An unknown variable's message quotes the text from
  // its name to the end ("foo 2").
  const std::map<std::string, std::string> cases = {
      {"HELLO 1", "ScanHumorExpr: Malformed humor indicator"},
      {"@correct 1", "ScanHumorExpr: Malformed humor indicator"},
      {"AB 1", "ScanHumorExpr: Malformed humor indicator"},
      {"ABCD", "ScanHumorExpr: Empty expression"},
      {"ABCD   ", "ScanHumorExpr: Empty expression"},
      {"ABCD 1 #", "ScanHumorExpr: Unrecognized character"},
      {"ABCD 1 @foo 2", "FindHumorVar: Unrecognized variable in foo 2"},
      {sixtyFour, "ScanHumorExpr: Expression too long"},
      {sixtyThree, ""},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(CompileError(text.c_str()), message) << text;
  // The same faults reached through ScanHumorExpr and FindHumorVar end on the fatal path, which
  // FatalMessage turns into the returned message.
  EXPECT_EQ(FatalMessage([] { ScanHumorExpr("HELLO 1"); }),
            "ScanHumorExpr: Malformed humor indicator");
  EXPECT_EQ(FatalMessage([] { FindHumorVar("bogus"); }),
            "FindHumorVar: Unrecognized variable in bogus");
}

// A rule must leave exactly one value as its result. ":" pops a variable and then the value it
// stores, leaving nothing, so "1 @vara :" alone leaves no result, while "... @pvara : 1" ends with
// 1.
TEST(HumorCompileTest, CheckFindsStackFaultsBeforeTheGameDoes) {
  const std::map<std::string, std::string> cases = {
      {"HAP1 3 @seqcorrect > @curcorrect &", ""},
      {"VOID @pvara 1 + @pvara : 1", ""},
      {"CHO1 5 10 @curcorrect ? 7 >", ""},
      {"VOID 1 @vara :", "PopEval: Empty evaluation stack"},
      {"TEST 1 2 :", "ParseHumorExpr: Can't assign to a non-variable"},
      {"TEST 1 2", "Expression leaves 1 extra value on the evaluation stack"},
      {"TEST &", "PopEval: Empty evaluation stack"},
  };
  for (const auto& [text, message] : cases) {
    HumorError error;
    const bool ok = HumorCheck(Compiled(text.c_str()), error);
    EXPECT_EQ(ok ? "" : error.message, message) << text;
  }
}

// Each test starts from an empty player with built-in options, cleared game state and random seed
// 3, so draws repeat from run to run.
class HumorEvalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeHumor();
    player = Player{};
    player.options = BuiltInOptions;
    GameState = GameStateRecord{};
    LB_SeedRandom(3);
  }
  void TearDown() override { FreeHumor(); }

  // Evaluates TEXT for the player (no comment resources needed: VOID).
  bool Eval(const char* text) {
    FreeHumor();
    // The value of TEXT is stored into vara, which is gameVars[0], and the rule ends with 0 as its
    // result; VOID needs no comment resource.
    const std::string rule = std::string("VOID ") + text + " @vara : 0";
    ScanHumorExpr(rule.c_str());
    CheckHumor(&player);
    return GameState.gameVars[0] != 0;
  }

  Player player;
};

// "random" is (draw * 100) / 32,768: 0 to 99, each about as often.
TEST_F(HumorEvalTest, RandomRunsFrom0To99) {
  // Traced through (draw * 100) / 32768: 327 gives 32700 / 32768 = 0, 328 gives 32800 / 32768 = 1,
  // and 32767 gives 99.
  const struct { int draw, random; } cases[] = {{0, 0}, {327, 0}, {328, 1}, {32767, 99}};
  for (const auto& c : cases) {
    FreeHumor();
    ScanHumorExpr("VOID @random @vara : 1");
    LB_SeedRandom(LB_SeedGiving(c.draw, 1));
    CheckHumor(&player);
    EXPECT_EQ(GameState.gameVars[0], c.random) << c.draw;
  }
}

TEST_F(HumorEvalTest, OperandOrderAndOperators) {
  player.stats.seqCorrect = 7;
  // The value pushed later is the left operand: "3 10 -" is 10 - 3. Arithmetic is 16-bit, so 32767
  // + 1 becomes -32768 and is below 0.
  const std::map<std::string, bool> cases = {
      {"5 @seqcorrect >", true},   // seqcorrect > 5
      {"@seqcorrect 5 >", false},  // 5 > seqcorrect
      {"3 10 -", true},            // 10 - 3
      {"10 3 - 7 =", false},       // 3 - 10 = -7, not 7
      {"10 3 - 0 <", false},
      {"0 10 3 - <", true},  // -7 < 0
      {"0 !", true},
      {"1 0 ^", true},
      {"1 1 ^", false},
      {"( 1 0 | )", true},
      {"3 7 %", true},          // 7 mod 3 = 1
      {"0 7 %", false},         // a zero divisor gives 0
      {"0 32767 1 + <", true},  // wraps to -32768
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Eval(text.c_str()), expected) << text;
}

// "?" pops the condition and keeps the later value (10) when it is non-zero, else the earlier one
// (5); then 7 > 10 is false and 7 > 5 is true.
TEST_F(HumorEvalTest, ChoiceExampleIsTrueOnlyAfterAMiss) {
  player.stats.curCorrect = 1;
  EXPECT_FALSE(Eval("5 10 @curcorrect ? 7 >"));
  player.stats.curCorrect = 0;
  EXPECT_TRUE(Eval("5 10 @curcorrect ? 7 >"));
}

// One rule adds 1 to pvara (playerVars[0]) on each of the two checks, stores 9 into correct, and
// stores correct = 9 into varb (gameVars[1]); varb becoming 1 shows later tokens read the assigned
// value while player.stats.correct stays 4.
TEST_F(HumorEvalTest, AssignmentsSeenAtOnceAndOnlyVarsKept) {
  player.stats.correct = 4;
  ScanHumorExpr("VOID @pvara 1 + @pvara : 9 @correct : @correct 9 = @varb : 1");
  CheckHumor(&player);
  CheckHumor(&player);
  EXPECT_EQ(player.playerVars[0], 2);   // counted every evaluation
  EXPECT_EQ(GameState.gameVars[1], 1);  // saw the assigned value
  EXPECT_EQ(player.stats.correct, 4);   // the statistics are not written back
}

TEST_F(HumorEvalTest, StackFaultsAreFatal) {
  // ParseHumorExpr runs the tokens without HumorCheck, so the faults HumorCheck would report here
  // end fatally instead; FreeHumor clears what each attempt left.
  EXPECT_EQ(FatalMessage([] { ParseHumorExpr(Compiled("VOID 1 @vara :")); }),
            "PopEval: Empty evaluation stack");
  FreeHumor();
  EXPECT_EQ(FatalMessage([] { ParseHumorExpr(Compiled("TEST 1 2 :")); }),
            "ParseHumorExpr: Can't assign to a non-variable");
  FreeHumor();
  // One value is left behind each time: the 64th evaluation overflows.
  const HumorExpr leaky = Compiled("TEST 1 2");
  // The leftover values pile up across evaluations: after 62 the depth is 62, the 63rd leaves 63,
  // and the 64th can no longer push its values.
  for (int i = 1; i <= 62; ++i) ParseHumorExpr(leaky);
  EXPECT_EQ(EvalStackDepth(), 62);
  ParseHumorExpr(leaky);
  EXPECT_EQ(FatalMessage([&] { ParseHumorExpr(leaky); }), "PushEval: Evaluation stack overflow");
}

// Comments come from the database's resources.
class HumorCommentTest : public HumorEvalTest {
 protected:
  // Builds a one-question database holding RESOURCES as tagged texts, writes it into the temporary
  // folder as HUMOR and opens it; the builder itself is only needed until the bytes are written.
  void OpenWith(const std::map<std::string, std::string>& resources) {
    bl_test::BldFixture fixture;
    fixture.AddQuestion("Q?", {"A"});
    for (const auto& [tag, text] : resources) fixture.AddResource(tag, text);
    DB_OpenDatabase(dir.Write("HUMOR", fixture.Build().bytes).c_str());
  }
  // The database is closed before the rules are freed.
  void TearDown() override {
    DB_CloseDatabase();
    HumorEvalTest::TearDown();
  }
  bl_test::TempDir dir;
};

// LoadHumor reads HQ00, HQ01 and so on and stops at the first missing number, so HQ03 behind the
// missing HQ02 is never loaded. HQ00 runs on both checks, raising vara to 2, and a false HAP1 rule
// yields nullptr.
TEST_F(HumorCommentTest, LoadHumorStopsAtTheFirstGap) {
  OpenWith({{"HQ00", "VOID @vara 1 + @vara : 1"},
            {"HQ01", "HAP1 @curcorrect"},
            {"HQ03", "SAD1 @curmissed"},
            {"HAP1", "Well done!"}});
  LoadHumor();
  EXPECT_EQ(HumorExprCount(), 2);
  player.stats.curCorrect = 1;
  EXPECT_STREQ(CheckHumor(&player), "Well done!");
  player.stats.curCorrect = 0;
  EXPECT_EQ(CheckHumor(&player), nullptr);
  EXPECT_EQ(GameState.gameVars[0], 2);
}

TEST_F(HumorCommentTest, StarListPicksEachNameAlike) {
  // A text starting with "*" lists resource names split by spaces, and each check shows the text
  // of one of them; 3000 checks should give about 1000 each, within 120.
  OpenWith({{"HAP1", "*ONE TWO THRE"}, {"ONE", "one"}, {"TWO", "two"}, {"THRE", "three"}});
  ScanHumorExpr("HAP1 1");
  std::map<std::string, int> counts;
  for (int i = 0; i < 3000; ++i) ++counts[CheckHumor(&player)];
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [text, count] : counts) EXPECT_NEAR(count, 1000, 120) << text;
}

TEST_F(HumorCommentTest, MissingCommentsAreFatal) {
  // A rule whose indicator has no resource is fatal, naming SAD9. The double space in HAP1's list
  // yields an empty name, and drawing it gives a message naming HAP1; the loop stops at the first
  // fatal message or after 100 tries.
  OpenWith({{"HAP1", "*ONE  TWO"}, {"ONE", "one"}, {"TWO", "two"}});
  ScanHumorExpr("SAD9 1");
  EXPECT_EQ(FatalMessage([&] { CheckHumor(&player); }), "CheckHumor: Resource SAD9 missing");
  FreeHumor();
  ScanHumorExpr("HAP1 1");
  // The double space makes an empty name; sooner or later it is drawn.
  std::string message;
  for (int i = 0; i < 100 && message.empty(); ++i) {
    message = FatalMessage([&] { CheckHumor(&player); });
  }
  EXPECT_EQ(message, "CheckHumor: Resource HAP1 missing");
}

TEST_F(HumorCommentTest, LongCommentsAreCut) {
  // A 300-character text comes back cut to HumorCommentSize - 1 characters, which leaves room for
  // the terminator.
  OpenWith({{"LONG", std::string(300, 'z')}});
  ScanHumorExpr("LONG 1");
  EXPECT_EQ(std::string(CheckHumor(&player)), std::string(HumorCommentSize - 1, 'z'));
}

// The draw that decides whether a comment is shown: at most 10,922 shows
// it (10,923 of the 32,768 values). CheckHumor draws "random" first.
TEST_F(HumorCommentTest, CommentShownForDrawsUpTo10922) {
  // 10922 and 10923 sit on either side of the cut: 10923 of the 32768 values, about one in three,
  // show the comment.
  OpenWith({{"HAP1", "Ha!"}});
  ScanHumorExpr("HAP1 1");
  const struct {
    int draw;
    bool shown;
  } cases[] = {{0, true}, {10922, true}, {10923, false}, {32767, false}};
  for (const auto& c : cases) {
    LB_SeedRandom(LB_SeedGiving(c.draw, 2));
    EXPECT_EQ(HumorComment(&player) != nullptr, c.shown) << c.draw;
  }
}

// pvarb reaching 3000 shows every rule runs on every call, shown or not, while the share shown
// stays within 0.03 of 10923 / 32768, about 0.333.
TEST_F(HumorCommentTest, CommentShownAboutOneTimeInThreeButRulesRunEveryTime) {
  OpenWith({{"HAP1", "Ha!"}});
  ScanHumorExpr("VOID @pvarb 1 + @pvarb : 1");
  ScanHumorExpr("HAP1 1");
  int shown = 0;
  for (int i = 0; i < 3000; ++i) shown += HumorComment(&player) != nullptr;
  EXPECT_EQ(player.playerVars[1], 3000);
  EXPECT_NEAR(shown / 3000.0, 10923.0 / 32768.0, 0.03);
  FreeHumor();
  EXPECT_EQ(HumorComment(&player), nullptr);  // no list: nothing at all
}

}  // namespace
