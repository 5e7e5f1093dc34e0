// bldc never writes over a file it was given: each of its outputs pointed
// at each of its inputs, by the same path, through a link, through ".."
// or by a name in another case, leaves every input as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/bldc/bldc_test_util.h"
#include "tests/support/bld_fixture.h"
#include "tools/bldc/command_line.h"
#include "tools/bldc/output_guard.h"

namespace fs = std::filesystem;

namespace {

using bldc_test::BldcRun;

BldcRun Bldc(const std::string& folder, const std::string& arguments) {
  return bldc_test::RunBldc(folder, arguments);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && !entry.is_symlink())
      files[entry.path().string()] = ReadAll(entry.path());
  return files;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

using bldc_test::AsBytes;

// The inputs, named so that each output can be pointed at each of them:
// the font and the icon file have the extensions of the database and the
// icon set.
struct Input {
  const char* name;
  const char* argument;  // how it is given, with %s for its path
};
const Input Inputs[] = {
    {"q.csv", "%s"},
    {"font.BLD", "--font %s"},
    {"own.bli", "--icons %s"},
    {"ADVELIM.TXT", ""},  // the word list beside the database, read by the lint
};

enum class Output { Database, Report, Near, LintReport, IconSet };
enum class Way { SamePath, Link, DotDot, OtherCase };

std::string Format(const char* pattern, const std::string& path) {
  std::string text = pattern;
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);
  return text;
}

}  // namespace

TEST(OutputGuard, EveryOutputPointedAtEveryInputLeavesTheInputsAsTheyWere) {
  std::string icons(2 + 128, '\x33');
  icons[0] = 1;
  icons[1] = 0;
  const std::string font = ReadAll(std::string(BL_DATA_DIR) + "/FONT1.EGA");
  const std::map<std::string, std::string> contents = {
      {"q.csv",
       "subject,question,answer,wrong1\nArt,Who painted Guernica?,Picasso,Dali\nArt,Broken\n"},
      {"font.BLD", font},
      {"own.bli", icons},
      {"ADVELIM.TXT", "THE\nA\n"},
  };
  int refused = 0;
  for (const Input& input : Inputs) {
    for (Output output :
         {Output::Database, Output::Report, Output::Near, Output::LintReport, Output::IconSet}) {
      for (Way way : {Way::SamePath, Way::Link, Way::DotDot, Way::OtherCase}) {
        bl_test::TempDir dir;
        fs::create_directory(dir.path() + "/sub");
        for (const auto& [name, bytes] : contents) {
          std::ofstream(dir.path() + "/" + name, std::ios::binary) << bytes;
        }
        // The output's path to the input; the icon set is named by -o.
        const std::string name = input.name;
        const std::string stem = name.substr(0, name.find('.'));
        const std::string extension = name.substr(name.find('.'));
        std::string path;
        switch (way) {
          case Way::SamePath:
            path = name;
            break;
          case Way::DotDot:
            path = "sub/../" + name;
            break;
          case Way::OtherCase:
            path = Upper(stem) + extension;
            break;
          case Way::Link:
            path = "link" + (output == Output::IconSet ? std::string(".bli") : extension);
            fs::create_symlink(name, dir.path() + "/" + path);
            break;
        }
        std::string database = "out.bld", report;
        if (output == Output::Database) database = path;
        if (output == Output::Report) report = " --report " + path;
        if (output == Output::Near) report = " --near " + path;
        if (output == Output::LintReport) report = " --lint-report " + path;
        if (output == Output::IconSet) {
          const std::string base = path.substr(0, path.rfind('.'));
          database = base + ".bld";
          if (name != "own.bli") continue;  // only --icons puts a file there
        }
        std::string arguments = "--skip-invalid -o " + database + report;
        for (const Input& other : Inputs)
          if (*other.argument) arguments += " " + Format(other.argument, other.name);
        if (output == Output::IconSet && way != Way::OtherCase) {
          // The icon file given as the database's own icon set is already in
          // place: it is kept, not copied over itself.
          const BldcRun run = Bldc(dir.path(), arguments);
          EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.output;
          EXPECT_NE(run.output.find("kept as it was"), std::string::npos) << run.output;
          EXPECT_EQ(ReadAll(dir.path() + "/own.bli"), icons);
          continue;
        }
        const std::map<std::string, std::string> before = Snapshot(dir.path());
        const BldcRun run = Bldc(dir.path(), arguments);
        SCOPED_TRACE(arguments + "\n" + run.output);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(Snapshot(dir.path()), before) << "a file was written or changed";
        const bool named =
            run.output.find("does not write over a file it reads") != std::string::npos ||
            run.output.find("must be named NAME.BLD") != std::string::npos;
        EXPECT_TRUE(named);
        ++refused;
      }
    }
  }
  EXPECT_GT(refused, 30);
}

TEST(OutputGuard, OutputsMayNotShareAName) {
  bl_test::TempDir dir;
  std::ofstream(dir.path() + "/q.blq")
      << "subject: Art\nQ: Who painted The Kiss?\n+ Klimt\n- Schiele\n";
  for (const char* arguments : {"-o A.BLD --skip-invalid --report A.BLD q.blq",
                                "-o A.BLD --skip-invalid --report a.bld q.blq",
                                "-o A.BLD --skip-invalid --report A.BLI q.blq"}) {
    const BldcRun run = Bldc(dir.path(), std::string(arguments) + " --no-lint");
    EXPECT_EQ(run.exitCode, 1) << arguments;
    EXPECT_NE(run.output.find("each output needs a name of its own"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(dir.path() + "/A.BLD"));
  }
}

// The bundled humor set is read when the sources have no humor rules: the
// database and the reports may not be written over it either.
TEST(OutputGuard, TheBundledHumorSetIsAnInput) {
  bl_test::TempDir dir;
  const std::string bundled = ReadAll(std::string(BL_DATA_DIR) + "/BRAINLRK.BLD");
  ASSERT_FALSE(bundled.empty());
  dir.WriteFile("BRAINLRK.BLD", AsBytes(bundled));
  dir.WriteFile(
      "q.csv", AsBytes("subject,question,answer,wrong1\nArt,Who painted Guernica?,Picasso,Dali\n"));
  fs::create_directory(dir.path() + "/sub");
  fs::create_symlink("BRAINLRK.BLD", dir.path() + "/link.bld");
  BldcSession session;
  session.humorPlaces = {dir.path() + "/BRAINLRK.BLD"};
  const auto run = [&](std::vector<std::string> args) {
    std::ostringstream out, err;
    const std::vector<std::string> common = {"--no-icons", "--no-lint", "--skip-invalid",
                                             dir.path() + "/q.csv"};
    args.insert(args.end(), common.begin(), common.end());
    const int code = RunBldc(args, out, err, session);
    return std::make_pair(code, out.str() + err.str());
  };
  const auto [code, said] = run({"-o", dir.path() + "/out.bld"});
  ASSERT_EQ(code, 0) << said;
  ASSERT_NE(said.find("humor: the bundled set"), std::string::npos) << said;

  const std::map<std::string, std::string> before = Snapshot(dir.path());
  for (const char* path : {"BRAINLRK.BLD", "link.bld", "sub/../BRAINLRK.BLD", "brainlrk.bld"}) {
    for (const char* option : {"-o", "--report", "--near", "--lint-report"}) {
      std::vector<std::string> args = {option, dir.path() + "/" + path};
      if (std::string(option) != "-o") args.insert(args.end(), {"-o", dir.path() + "/other.bld"});
      const auto [code, said] = run(args);
      SCOPED_TRACE(std::string(option) + " " + path + "\n" + said);
      EXPECT_EQ(code, 1);
      EXPECT_NE(said.find("the bundled humor set"), std::string::npos);
      EXPECT_EQ(Snapshot(dir.path()), before) << "a file was written or changed";
    }
  }

  // Sources with humor rules of their own never read it: the sample
  // database is compiled over the bundled set that way.
  dir.WriteFile("h.blq", AsBytes("humor: VOID @vara 1 + @vara : 1\n"));
  const auto [ownCode, ownSaid] = [&] {
    std::ostringstream out, err;
    const int code = RunBldc({"-o", dir.path() + "/BRAINLRK.BLD", "--no-icons", "--no-lint",
                              "--skip-invalid", dir.path() + "/q.csv", dir.path() + "/h.blq"},
                             out, err, session);
    return std::make_pair(code, out.str() + err.str());
  }();
  EXPECT_EQ(ownCode, 0) << ownSaid;
  EXPECT_NE(ReadAll(dir.path() + "/BRAINLRK.BLD"), bundled);
}

TEST(OutputGuard, DatabaseNameGetsItsExtensionOrIsRefused) {
  const struct {
    const char* given;
    const char* path;  // nullptr: refused
  } cases[] = {
      {"quiz.BLD", "quiz.BLD"},
      {"quiz.bld", "quiz.bld"},
      {"dir/Quiz.Bld", "dir/Quiz.Bld"},
      {"quiz", "quiz.BLD"},
      {"dir/quiz", "dir/quiz.BLD"},
      {"quiz.csv", nullptr},
      {"quiz.bld.txt", nullptr},
      {"dir/", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    std::string path, error;
    const bool ok = DatabaseOutputPath(c.given, path, error);
    EXPECT_EQ(ok, c.path != nullptr) << c.given;
    if (c.path)
      EXPECT_EQ(path, c.path);
    else
      EXPECT_FALSE(error.empty());
  }
}
