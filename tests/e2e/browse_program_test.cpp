// Browsing in the real program: the word list, a double click that shows
// the word's questions, and the list's place kept between openings.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_run.h"

namespace {

const std::string SkipInfoScreen = "wait 3\nkey Enter\nwait 3\n";
const std::string QuitAtOnce = "key Alt+Esc\nwait 10\n";

// The third row of the browse list (the word "100" of the bundled database),
// and the question window's Cancel button ("&C" would pick answer C).
const std::string ThirdRow = "220 113";
const std::string QuestionCancel = "498 202";

}  // namespace

TEST(BrowseProgramTest, DoubleClickBrowsesAndTheListComesBackWhereItWas) {
  ProgramRun run;
  const ProgramResult result =
      run.Run(SkipInfoScreen + "key Alt+B\nwait 6\nclick " + ThirdRow + "\nclick " + ThirdRow +
              "\nwait 12\n" + "snap browse_question.png\nclick " + QuestionCancel + "\nwait 10\n" +
              "snap browse_back.png\nkey Esc\nwait 8\n" + QuitAtOnce);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(CompareSnapshot(run.File("browse_question.png"), "browse_question"), "");
  EXPECT_EQ(CompareSnapshot(run.File("browse_back.png"), "browse_back"), "");
}

TEST(BrowseProgramTest, TypedLetterJumpsAndReopeningKeepsThePlace) {
  ProgramRun run;
  const ProgramResult result = run.Run(
      SkipInfoScreen + "key Alt+B\nwait 6\ntype m\nwait 4\nkey Down\nwait 4\nkey Esc\nwait 8\n" +
      "key Alt+B\nwait 6\nsnap browse_reopened.png\nkey Esc\nwait 8\n" + QuitAtOnce);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(CompareSnapshot(run.File("browse_reopened.png"), "browse_reopened"), "");
}
