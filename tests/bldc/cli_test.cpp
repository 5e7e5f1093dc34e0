// The bldc command as an author meets it: exit codes, messages on standard
// error, and the output file only after a clean run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/bld_fixture.h"

namespace {

struct BldcRun {
  int exitCode;
  std::string output;  // standard output and standard error together
};

// Runs BLDC_PATH with ARGUMENTS through the shell, and 2>&1 merges standard error into the
// captured output. exitCode stays -1 when popen fails, and it is also -1 when the program did not
// end through exit.
BldcRun Bldc(const std::string& arguments) {
  std::string command = std::string(BLDC_PATH) + " " + arguments + " 2>&1";
  BldcRun run{-1, ""};
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

// A path counts as existing when it can be opened for reading.
bool Exists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

TEST(BldcCommand, CompilesMergedInputsAndRefusesBrokenOnes) {
  bl_test::TempDir dir;
  std::string good = dir.path() + "/good.tsv";
  std::ofstream(good)
      << "subject\tquestion\tanswer\twrong1\nArt\tWho painted Guernica?\tPicasso\tDali\n";
  std::ofstream(dir.path() + "/more.blq")
      << "subject: Art\nQ: Who painted The Kiss?\n+ Klimt\n- Schiele\n";
  std::string out = dir.path() + "/ART.BLD";
  // A TSV file and a .blq file with the same subject merge into one database, hence "2 questions,
  // 1 subjects".
  BldcRun ok = Bldc("-o " + out + " " + good + " " + dir.path() + "/more.blq");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_NE(ok.output.find("2 questions, 1 subjects"), std::string::npos) << ok.output;
  EXPECT_TRUE(Exists(out));

  std::ofstream(dir.path() + "/bad.blq") << "subject: Art\nQ: No right answer here?\n- one\n";
  std::string badOut = dir.path() + "/BAD.BLD";
  BldcRun bad = Bldc("-o " + badOut + " " + dir.path() + "/bad.blq");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("bad.blq:2: error: the question has no right answer"),
            std::string::npos)
      << bad.output;
  // A failed compile leaves no output file behind.
  EXPECT_FALSE(Exists(badOut));

  // No arguments, or an unknown switch, give exit code 2, which is kept apart from code 1 for
  // input that cannot be compiled.
  EXPECT_EQ(Bldc("").exitCode, 2);
  EXPECT_EQ(Bldc("-o x.BLD -z in.blq").exitCode, 2);
  // An input whose extension names no known format is an input error, code 1.
  BldcRun unknown = Bldc("-o " + dir.path() + "/U.BLD " + dir.path() + "/quiz.txt");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.output.find("unknown input format"), std::string::npos);

  // --font names the font texts are fitted by; a missing one stops bldc.
  BldcRun noFont = Bldc("--font " + dir.path() + "/NONE.EGA -o " + dir.path() + "/F.BLD " + good);
  EXPECT_EQ(noFont.exitCode, 1);
  // The message names the missing font file.
  EXPECT_NE(noFont.output.find("NONE.EGA"), std::string::npos) << noFont.output;
  EXPECT_FALSE(Exists(dir.path() + "/F.BLD"));
}

TEST(BldcCommand, LintWarnsAndCountsUnlessSilenced) {
  bl_test::TempDir dir;
  std::string source = dir.path() + "/art.blq";
  std::ofstream(source) << "subject: Music\nQ: Who was shot outside the Dakota in 1980?\n- Paul "
                           "McCartney\n+ John Lennon\n";
  BldcRun linted = Bldc("--no-derived-forms -o " + dir.path() + "/A.BLD " + source);
  EXPECT_EQ(linted.exitCode, 0) << linted.output;
  EXPECT_NE(linted.output.find("art.blq:4: warning: [hard-to-type]"), std::string::npos)
      << linted.output;
  EXPECT_NE(linted.output.find("1 lint warning (hard-to-type 1)"), std::string::npos)
      << linted.output;

  // --no-lint drops both the warnings and the summary line, and the exit code is still 0.
  BldcRun silenced = Bldc("--no-lint -o " + dir.path() + "/B.BLD " + source);
  EXPECT_EQ(silenced.exitCode, 0);
  EXPECT_EQ(silenced.output.find("warning"), std::string::npos) << silenced.output;
  EXPECT_EQ(silenced.output.find("lint"), std::string::npos) << silenced.output;
}

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(BldcCommand, PutsTheIconSetBesideTheDatabase) {
  bl_test::TempDir dir;
  std::string source = dir.path() + "/q.blq";
  std::ofstream(source) << "subject: Art\nQ: Who painted The Kiss?\n+ Klimt\n- Schiele\n";
  // The bundled icon set is read from BL_DATA_DIR. It must not be empty, or the comparisons below
  // would hold for a missing copy too.
  const std::string bundled = ReadAll(std::string(BL_DATA_DIR) + "/BRAINLRK.BLI");
  ASSERT_FALSE(bundled.empty());

  BldcRun run = Bldc("-o " + dir.path() + "/ART.BLD " + source);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The icon file takes the database's base name, so ART.BLD gets ART.BLI, and it is a
  // byte-for-byte copy of the bundled set.
  EXPECT_EQ(ReadAll(dir.path() + "/ART.BLI"), bundled);
  EXPECT_NE(run.output.find("ART.BLI (the bundled icon set)"), std::string::npos) << run.output;

  // An icon file already there is the author's: kept unless --icons names one.
  std::ofstream(dir.path() + "/ART.BLI") << "own icons";
  ASSERT_EQ(Bldc("-o " + dir.path() + "/ART.BLD " + source).exitCode, 0);
  EXPECT_EQ(ReadAll(dir.path() + "/ART.BLI"), "own icons");
  // Builds a 130-byte file whose first two bytes are 1 and 0, so its copy can be told apart from
  // "own icons".
  std::string other(2 + 128, '\x5A');
  other[0] = 1;
  other[1] = 0;
  std::ofstream(dir.path() + "/other.bli", std::ios::binary) << other;
  ASSERT_EQ(
      Bldc("-o " + dir.path() + "/ART.BLD --icons " + dir.path() + "/other.bli " + source).exitCode,
      0);
  EXPECT_EQ(ReadAll(dir.path() + "/ART.BLI"), other);

  // The icon name follows the case of the output name: quiz.bld gets quiz.bli.
  ASSERT_EQ(Bldc("-o " + dir.path() + "/quiz.bld " + source).exitCode, 0);
  EXPECT_TRUE(Exists(dir.path() + "/quiz.bli"));
  ASSERT_EQ(Bldc("-o " + dir.path() + "/NONE.BLD --no-icons " + source).exitCode, 0);
  EXPECT_FALSE(Exists(dir.path() + "/NONE.BLI"));
  // A named icon file that is missing stops the run with code 1, and the database is not written
  // either.
  BldcRun missing =
      Bldc("-o " + dir.path() + "/M.BLD --icons " + dir.path() + "/nowhere.bli " + source);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_FALSE(Exists(dir.path() + "/M.BLD"));
}

TEST(BldcCommand, SkipInvalidSummarizesAndReportsEachRow) {
  bl_test::TempDir dir;
  std::string source = dir.path() + "/q.csv";
  std::ofstream(source) << "subject,question,answer,wrong1\n"
                           "Art,Who painted it?,Monet,Manet\n"
                           "Art,Who painted it?,Monet,Manet\n"
                           "Art,Short row\n";
  std::string report = dir.path() + "/skipped.txt";
  // Row 3 repeats row 2 and row 4 has only two cells. Both rows are skipped, counted in the
  // summary and listed in the report with their file and line.
  BldcRun run = Bldc("--skip-invalid --report " + report + " --no-icons -o " + dir.path() +
                     "/A.BLD " + source);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("2 rows skipped: 1 broken row, 1 duplicate question"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(ReadAll(report),
            source + ":3: duplicate question: the same question and right answer as at " + source +
                ":2\n" + source +
                ":4: the row has 2 cells where the header has 4 (a separator too few, or a line "
                "break outside quotes)\n");
  // --report without --skip-invalid is a usage error, code 2.
  EXPECT_EQ(Bldc("--report " + report + " -o " + dir.path() + "/A.BLD " + source).exitCode, 2);
}
