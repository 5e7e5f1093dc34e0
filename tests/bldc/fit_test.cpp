// Texts are accepted exactly when they fit where the game shows them,
// measured with the game's font, not counted in characters.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/bldc/bldc_test_util.h"
#include "tools/bldc/check/fit_checks.h"

namespace {

LB_FontMetrics GameFont() {
  LB_FontMetrics font;
  std::string where, error;
  EXPECT_TRUE(FindGameFont("", "", font, where, error)) << error;
  return font;
}

std::string Repeat(const std::string& piece, std::size_t length) {
  std::string text;
  while (text.size() < length) text += piece;
  return text.substr(0, length);
}

bool Mentions(const std::string& message, const std::vector<std::string>& fragments) {
  for (const std::string& f : fragments)
    if (message.find(f) == std::string::npos) return false;
  return true;
}

TEST(TextFit, QuestionsFitByLinesNotCharacters) {
  const LB_FontMetrics font = GameFont();
  struct Case {
    std::string question;
    std::vector<std::string> fragments;  // empty: it fits
  } cases[] = {
      // 250 capitals take four lines, which fit above the answers; 320 do
      // not, at any level.
      {Repeat("WHICH MOUNTAIN RANGE ", 250), {}},
      {Repeat("WHICH MOUNTAIN RANGE ", 320),
       {"the question takes 5 lines of the question window, where 4 lines fit", "pixels into them",
        "Beginner, Intermediate and Advanced levels"}},
      // Narrow letters: 400 characters fit too.
      {Repeat("ill ", 400), {}},
      {"Which river flows through Paris?", {}},
      // One word wider than the window.
      {Repeat("W", 90), {"has a word", "pixels wide"}},
  };
  for (const Case& c : cases) {
    const std::string problem = QuestionFits(font, c.question);
    if (c.fragments.empty())
      EXPECT_EQ(problem, "") << c.question;
    else
      EXPECT_TRUE(Mentions(problem, c.fragments)) << c.question << "\n-> " << problem;
  }
}

TEST(TextFit, AnswersFitTheBeginnerLineAndTheIntermediateColumns) {
  const LB_FontMetrics font = GameFont();
  // Eight answers of 80 characters run under the Hint and Icon Bonus row.
  const std::vector<std::string> eight(8, Repeat("a rather long answer ", 80));
  const std::vector<std::string> problems = AnswersFit(font, eight);
  ASSERT_EQ(problems.size(), 8u);
  std::string all;
  for (const std::string& p : problems) all += p;
  EXPECT_TRUE(Mentions(all, {"takes 5 lines in the Intermediate level's column (8 answers)",
                             "pixels into", "row of Hint and Icon Bonus buttons"}))
      << all;

  // Two tall answers may share a column: the second tallest is named, the
  // short ones are not.
  std::vector<std::string> mixed = {"one", "two", "three", "four", "five", "six"};
  mixed.push_back(Repeat("a rather long answer ", 45));
  mixed.push_back(Repeat("another long answer ", 45));
  const std::vector<std::string> pair = AnswersFit(font, mixed);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pair[i], "") << i << ": " << pair[i];
  EXPECT_NE(pair[6].empty(), pair[7].empty()) << "one of the two is named";
  EXPECT_TRUE(Mentions(pair[6] + pair[7], {"take 3 and 3 lines", "shown in one column they run"}))
      << pair[6] << pair[7];

  // Four plain answers fit; a long one among two answers fits the wide
  // columns of two answers but not the Beginner line above True/False.
  EXPECT_EQ(AnswersFit(font, {"Sydney", "Melbourne", "Perth", "Canberra"}),
            std::vector<std::string>(4));
  const std::string longer = Repeat("the capital city of a large country ", 240);
  const std::vector<std::string> two = AnswersFit(font, {longer, "Canberra"});
  EXPECT_EQ(two[1], "");
  EXPECT_TRUE(Mentions(two[0], {"at the Beginner level", "True and False buttons", "pixels into"}))
      << two[0];
  EXPECT_EQ(two[0].find("Intermediate"), std::string::npos) << "two answers have a wide column";

  // The right answer (last) must also fit the result line.
  const std::string wide = Repeat("WWWW ", 84);
  const std::vector<std::string> result = AnswersFit(font, {"Paris", wide});
  EXPECT_TRUE(Mentions(result[1], {"result message \"Out of time - ...\""})) << result[1];
  EXPECT_EQ(AnswersFit(font, {wide, "Paris"})[0].find("result message"), std::string::npos)
      << "only the right answer is shown in the result";
}

// Narrow answers are passed without being laid out: the shortcut must say
// what the layouts say, for every count of answers and every width around
// the one where a second line begins.
TEST(TextFit, TheShortcutForNarrowAnswersAgreesWithTheLayout) {
  const LB_FontMetrics font = GameFont();
  std::mt19937 rng(20);
  const std::string letters = "iltfjrIWMmwo .,'";
  int laidOut = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::size_t n = 1 + rng() % 8;
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < n; ++i) {
      std::string answer = "A";
      const std::size_t length = rng() % (n > 4 ? 30 : 60);
      for (std::size_t k = 0; k < length; ++k) answer += letters[rng() % letters.size()];
      answers.push_back(answer);
    }
    const std::vector<std::string> quick = AnswersFit(font, answers);
    const std::vector<std::string> slow = AnswersFitByLayout(font, answers);
    ASSERT_EQ(quick, slow) << answers.size() << " answers, the first \"" << answers[0] << "\"";
    laidOut += quick != std::vector<std::string>(n);
  }
  EXPECT_GT(laidOut, 100);  // the rounds reach the widths that do not fit
}

TEST(TextFit, HintsWrapUntilTheScreenIsFullAndCommentsStayOnOneLine) {
  const LB_FontMetrics font = GameFont();
  EXPECT_EQ(MessageFits(font, Repeat("A hint that goes on. ", 400), "the hint"), "")
      << "a long hint is wrapped in its window";
  EXPECT_TRUE(Mentions(MessageFits(font, Repeat("A hint that goes on. ", 4000), "the hint"),
                       {"the hint takes", "fit on the screen"}));
  EXPECT_TRUE(
      Mentions(MessageFits(font, "https://example.org/" + Repeat("x", 120), "the reference"),
               {"the reference has a word", "its message window"}));

  EXPECT_EQ(CommentFits(font, "Three in a row!", "HOT1"), "");
  EXPECT_TRUE(Mentions(CommentFits(font, Repeat("WIDE ", 120), "HOT1"),
                       {"comment HOT1 is", "pixels wide", "too many"}));
}

// A font beside the output is the one fitted by: its height and widths
// decide, not a built-in 14-row font.
TEST(TextFit, TheFontBesideTheOutputDecides) {
  bl_test::TempDir dir;
  bl_test::Bytes font(6 + 96 + 96 * 15 * 3, 0);
  font[0] = 15;  // height
  font[2] = 3;   // bytes per row
  font[4] = 3;   // descent
  // Narrow letters for the screens' own texts, wide ones for the question's.
  for (int i = 0; i < 96; ++i) font[6 + i] = 6;
  for (char c : std::string("Whyfl?")) font[6 + c - 32] = 17;
  dir.WriteFile("FONT1.EGA", font);

  const std::string source =
      "subject: Geography\n"
      "Q: " +
      Repeat("Why fly? ", 250) +
      "\n"
      "+ The Seine\n- The Loire\n";
  Diagnostics diags;
  EXPECT_FALSE(bldc_test::Compile(dir, {{"quiz.blq", source}}, diags));
  ASSERT_GE(diags.ErrorCount(), 1);
  EXPECT_EQ(diags.All()[0].line, 2);
  EXPECT_NE(diags.All()[0].message.find("the question takes"), std::string::npos);

  bl_test::TempDir elsewhere;
  Diagnostics fine;
  EXPECT_TRUE(bldc_test::Compile(elsewhere, {{"quiz.blq", source}}, fine))
      << "the game's own font takes it in four lines";

  LB_FontMetrics metrics;
  std::string where, error;
  EXPECT_FALSE(FindGameFont(dir.path() + "/NONE.EGA", "", metrics, where, error));
  EXPECT_NE(error.find("cannot open the font " + dir.path() + "/NONE.EGA"), std::string::npos)
      << error;
}

}  // namespace
