// bldc's command line, read and run in-process: the options, the lint
// switches, what the terminal shows and the report files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/bldc/bldc_test_util.h"
#include "tools/bldc/command_line.h"

namespace {

// Reads in binary mode so line endings are counted as written. A file that cannot be opened reads
// as an empty string, which counts as zero lines.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts newline characters, so these counts match the number of messages only when every message
// ends with '\n'.
std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Everything one in-process run produced. The exit code starts at -1, so a result that was never
// filled in matches neither success (0) nor failure (1).
struct BldcOutput {
  int exitCode = -1;
  std::string out, err;
};

// Runs bldc with string streams in place of the terminal's output and error streams, so the tests
// can search what a user would see on each.
BldcOutput RunIn(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  BldcOutput run;
  run.exitCode = RunBldc(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace

// Each case parses one argument list and checks both the action and that the error holds the given
// fragment.
TEST(BldcCommandLine, ReadsOptionsAndRefusesWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    BldcCommand::Action action;
    const char* error;  // a part of the usage error
  } cases[] = {
      {{"-o", "Q.BLD", "a.csv", "b.blq"}, BldcCommand::Action::Compile, ""},
      {{"--help"}, BldcCommand::Action::Help, ""},
      {{"-o", "Q.BLD", "-h", "a.csv"}, BldcCommand::Action::Help, ""},
      {{"a.csv"}, BldcCommand::Action::UsageError, "no output file"},
      {{"-o", "Q.BLD"}, BldcCommand::Action::UsageError, "no input files"},
      {{"-o"}, BldcCommand::Action::UsageError, "-o needs a value"},
      {{"-o", "Q.BLD", "-z", "a.csv"}, BldcCommand::Action::UsageError, "unknown option -z"},
      {{"-o", "Q.BLD", "-m", "Art", "a.csv"}, BldcCommand::Action::UsageError, "-m needs FROM=TO"},
      {{"-o", "Q.BLD", "--encoding", "ebcdic", "a.csv"},
       BldcCommand::Action::UsageError,
       "--encoding takes"},
      {{"-o", "Q.BLD", "--lint=-too-easy", "a.csv"},
       BldcCommand::Action::UsageError,
       "no lint rule \"too-easy\""},
      {{"-o", "Q.BLD", "--report", "r.txt", "a.csv"}, BldcCommand::Action::UsageError, "give both"},
      {{"-o", "Q.BLD", "--near=n.txt", "a.csv"}, BldcCommand::Action::UsageError, "give both"},
      {{"-o", "Q.BLD", "--list=yes", "a.csv"},
       BldcCommand::Action::UsageError,
       "--list takes no value"},
  };
  // Joins the arguments with spaces so a failure shows which command line caused it.
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    const BldcCommand command = ParseBldcCommandLine(c.args);
    EXPECT_EQ(command.action, c.action) << line;
    // find("") returns 0, never npos, so rows with an empty fragment pass this check whatever the
    // error is. Only their action is really tested.
    EXPECT_NE(command.error.find(c.error), std::string::npos) << line << "-> " << command.error;
  }

  // One command uses every option at once, so each must land in its own field. Report paths work
  // both as a separate value and as "=value", and the bare arguments become the inputs in their
  // given order.
  const BldcCommand full = ParseBldcCommandLine(
      {"-o", "Q.BLD", "--skip-invalid", "--report", "r.txt", "--near=n.txt", "--lint-report",
       "l.txt", "--list", "-m", "Old=New", "--no-icons", "a.csv", "b.json"});
  // ASSERT stops here, so fields of a command that failed to parse are never read.
  ASSERT_EQ(full.action, BldcCommand::Action::Compile) << full.error;
  EXPECT_EQ(full.compile.output, "Q.BLD");
  EXPECT_EQ(full.compile.inputs, (std::vector<std::string>{"a.csv", "b.json"}));
  EXPECT_TRUE(full.compile.skipInvalid);
  EXPECT_EQ(full.compile.icons, IconChoice::None);
  EXPECT_EQ(full.compile.check.subjectMap.at(0),
            (std::pair<std::string, std::string>{"Old", "New"}));
  EXPECT_EQ(full.report.skipped, "r.txt");
  EXPECT_EQ(full.report.near, "n.txt");
  EXPECT_EQ(full.report.lint, "l.txt");
  EXPECT_TRUE(full.report.list);
}

// Each case starts with all five rules on and applies its switches left to right. "-name" turns
// one rule off, while "+name" or a bare name turns it on. "none", "-all" and --no-lint turn every
// rule off, and a comma list applies each item in turn.
TEST(BldcCommandLine, LintRulesTurnOffAndOnByName) {
  struct Case {
    std::vector<std::string> switches;  // applied in order
    std::vector<LintRule> on;
  } cases[] = {
      {{},
       {LintRule::HardToType, LintRule::GivesAway, LintRule::SameAsRight,
        LintRule::AnsweredElsewhere, LintRule::NumberUnit}},
      {{"--lint=-number-unit"},
       {LintRule::HardToType, LintRule::GivesAway, LintRule::SameAsRight,
        LintRule::AnsweredElsewhere}},
      {{"--lint", "-number-unit,-hard-to-type"},
       {LintRule::GivesAway, LintRule::SameAsRight, LintRule::AnsweredElsewhere}},
      {{"--lint=none,gives-away"}, {LintRule::GivesAway}},
      {{"--no-lint", "--lint=+same-as-right"}, {LintRule::SameAsRight}},
      {{"--lint=-all"}, {}},
  };
  for (const Case& c : cases) {
    // The switches go between -o and the input so they are parsed as options, not as input names.
    std::vector<std::string> args = {"-o", "Q.BLD"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    args.push_back("a.csv");
    const BldcCommand command = ParseBldcCommandLine(args);
    ASSERT_EQ(command.action, BldcCommand::Action::Compile) << command.error;
    // Every rule is checked both ways: a listed rule must be on and any other must be off, so a
    // switch that wrongly turns on an extra rule also fails.
    for (std::size_t r = 0; r < kLintRuleCount; ++r) {
      const auto rule = static_cast<LintRule>(r);
      const bool expected = std::find(c.on.begin(), c.on.end(), rule) != c.on.end();
      // args[2] is the case's first switch, or "a.csv" when it has none, and it identifies the
      // case in a failure message.
      EXPECT_EQ(command.compile.lint[rule], expected) << args[2] << " " << LintRuleName(rule);
    }
  }
}

// A set with many warnings of one rule and a few of others, and rows left
// out: the terminal shows a few of each kind and where the rest are; the
// files hold them all; a rule turned off is silent.
TEST(BldcCommandLine, TheTerminalShowsTheOutcomeAndTheFilesHoldTheLists) {
  bl_test::TempDir dir;
  dir.WriteFile("ADVELIM.TXT", bldc_test::AsBytes("the\na\nof\n"));
  std::string csv = "subject,question,answer,wrong1,wrong2\n";
  for (int i = 0; i < 30; ++i)  // thirty hard-to-type answers
    csv += "Art,Who painted picture number " + std::to_string(i) + "?,Painter Smith" +
           std::to_string(i) + ",Painter Jones" + std::to_string(i) + ",Painter Brown" +
           std::to_string(i) + "\n";
  csv += "Sport,How long is a marathon?,42 km,36 km,50 km\n";       // number-unit
  csv += "Sport,How long is a half marathon?,21 km,18 km,30 km\n";  // number-unit
  csv += "Sport,How long is a marathon?,42 km,36 km,50 km\n";       // a duplicate, skipped
  const std::string input = dir.WriteFile("quiz.csv", bldc_test::AsBytes(csv));
  const std::string out = dir.path() + "/Q.BLD";

  // With no report files, the error stream shows three examples of the crowded rule, then a line
  // counting the rest (30 - 3 = 27). It also shows both number-unit warnings, since that kind is
  // not crowded, and the skipped row.
  BldcOutput run = RunIn({"--skip-invalid", "--no-icons", "-o", out, input});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.err), 3u + 1u + 2u + 1u)
      << run.err;  // 3 examples, a "more" line, 2 others, 1 skipped row
  EXPECT_NE(run.err.find("... and 27 more hard-to-type warnings"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("quiz.csv:34: skipped: duplicate question"), std::string::npos) << run.err;
  // The total is 30 + 2 = 32, broken down by rule in the summary on the output stream.
  EXPECT_NE(run.out.find(
                "32 lint warnings (hard-to-type 30, number-unit 2) (--lint-report FILE lists them"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("1 row skipped: 1 duplicate question (--report FILE lists them)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("the row's lint-ok column"), std::string::npos) << run.out;

  const std::string skipped = dir.path() + "/skipped.txt", lint = dir.path() + "/lint.txt";
  // Once both report files are given, they hold the full lists: one lint line per warning (all 32,
  // not just examples), and one skipped line giving the full input path and the line of the
  // earlier copy.
  run = RunIn({"--skip-invalid", "--no-icons", "--report", skipped, "--lint-report", lint, "-o",
               out, input});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(ReadAll(lint)), 32u);
  EXPECT_NE(ReadAll(lint).find("quiz.csv:32: warning: [number-unit]"), std::string::npos);
  EXPECT_EQ(ReadAll(skipped),
            input + ":34: duplicate question: the same question and right answer as at " + input +
                ":32\n");
  // The summary then names where each list went, in place of the hint about the option.
  EXPECT_NE(run.out.find("listed in " + lint), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("listed in " + skipped), std::string::npos) << run.out;

  // --list puts every warning on the error stream: 30 hard-to-type lines plus the skipped row give
  // 31. With number-unit off, neither its warnings nor its name appear.
  run = RunIn({"--skip-invalid", "--no-icons", "--list", "--lint=-number-unit", "-o", out, input});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.err), 30u + 1u) << run.err;
  EXPECT_EQ(run.err.find("number-unit"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("30 lint warnings (hard-to-type 30)"), std::string::npos) << run.out;

  // -q leaves both streams empty on a successful run, skipped rows and warnings included.
  run = RunIn({"--skip-invalid", "--no-icons", "-q", "-o", out, input});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "");

  // A report that cannot be written fails the run before the database is
  // written, and no list is said to be there.
  const std::string fresh = dir.path() + "/FRESH.BLD";
  // Each report option gets a path in a directory that does not exist. The database name is fresh,
  // so a Q.BLD from the earlier runs cannot make the existence check pass.
  for (const char* option : {"--report", "--near", "--lint-report"}) {
    run = RunIn(
        {"--skip-invalid", "--no-icons", option, dir.path() + "/none/r.txt", "-o", fresh, input});
    EXPECT_EQ(run.exitCode, 1) << option;
    EXPECT_NE(run.err.find("none/r.txt: error: cannot create a file in"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("listed in"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << option;
  }
}

// Thirty rows share one question and right answer, so the first stands and 29 are duplicates.
// Without --skip-invalid they are errors and the run exits 1. The error stream shows 3 examples, a
// "26 more" line (29 - 3), the total and the pointer to --skip-invalid: six lines.
TEST(BldcCommandLine, ManyErrorsShowAFewOfEachKindAndTheWayOn) {
  bl_test::TempDir dir;
  std::string csv = "subject,question,answer,wrong1\n";
  for (int i = 0; i < 30; ++i) csv += "Art,Same question?,A,B" + std::to_string(i) + "\n";
  const std::string input = dir.WriteFile("quiz.csv", bldc_test::AsBytes(csv));
  BldcOutput run = RunIn({"--no-icons", "-o", dir.path() + "/Q.BLD", input});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Lines(run.err), 3u + 1u + 2u) << run.err;
  EXPECT_NE(run.err.find("... and 26 more duplicate question errors"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("29 errors (29 duplicate question)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--skip-invalid leaves out the rows"), std::string::npos) << run.err;
}
