// Help in the real program: F1 on the main screen opens the topics, a second
// F1 the first page of the basics, Esc leaves help.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_run.h"

namespace {

const std::string SkipInfoScreen = "wait 3\nkey Enter\nwait 3\n";

}  // namespace

TEST(HelpProgramTest, F1TwiceShowsTheFirstBasicPage) {
  ProgramRun run;
  const ProgramResult result =
      run.Run(SkipInfoScreen +
              "key F1\nwait 6\nsnap help_topics.png\nkey F1\nwait 10\nsnap help_welcome.png\n"
              "key Alt+N\nwait 10\nkey Esc\nwait 10\nsnap help_closed.png\nkey Alt+Esc\nwait 10\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(CompareSnapshot(run.File("help_topics.png"), "help_topics"), "");
  EXPECT_EQ(CompareSnapshot(run.File("help_welcome.png"), "help_welcome"), "");
  EXPECT_EQ(CompareSnapshot(run.File("help_closed.png"), "help_closed"), "");
}
