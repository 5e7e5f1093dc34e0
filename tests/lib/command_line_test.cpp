/*
 * Checks how bl reads its arguments and which database it picks when none is named.
 * ParseCommandLine and the search functions fill the globals DatabaseName and SwitchFlags, and
 * they end fatal cases through the exit handler, which the fixture sets to throw LB_FatalError so
 * that each refusal comes back as a message. The search tests run inside a fresh folder made
 * current, with XDG_DATA_HOME pointed at it, so only the files a test writes there can be found.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/db.h"
#include "lib/exit.h"
#include "lib/library.h"
#include "startup/command_line.h"

namespace {

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    LB_SetExitHandler(LB_ThrowOnExit);
    // Both are globals that keep whatever an earlier parse left in them, so each case starts from
    // empty.
    DatabaseName[0] = '\0';
    std::memset(SwitchFlags, 0, sizeof SwitchFlags);
  }
  // Removes the throwing handler so it does not outlive the fixture.
  void TearDown() override { LB_SetExitHandler(nullptr); }

  // The fatal message the arguments end with, or "" when they are accepted.
  std::string Parse(std::vector<std::string> arguments) {
    // The program name goes first, in argv[0], as on a real command line.
    arguments.insert(arguments.begin(), "bl");
    std::vector<char*> argv;
    // The pointers point into the strings of arguments, a copy that lives until Parse returns.
    for (auto& a : arguments) argv.push_back(a.data());
    try {
      ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    } catch (const LB_FatalError& error) {
      // A fatal error with no message is the exit after the usage text; Refusals checks that the
      // usage was printed.
      return error.message.empty() ? "<usage>" : error.message;
    }
    return "";
  }
};

TEST_F(CommandLine, SwitchesAndNameInAnyOrder) {
  EXPECT_EQ(Parse({"/GRAPHICS", "OCEAN"}), "");
  EXPECT_EQ(SwitchFlags[SW_GRAPHICS], 1);
  EXPECT_STREQ(DatabaseName, "OCEAN");

  // Calling SetUp again clears the first parse's flags and name within the same test.
  SetUp();
  // Switches may open with -, + or ? as well as /, in any letter case, and a switch given twice
  // still leaves its flag at 1.
  EXPECT_EQ(Parse({"OCEAN", "-graphics", "+NoMouse", "?forcepic", "/heap", "/heap"}), "");
  EXPECT_EQ(SwitchFlags[SW_GRAPHICS], 1);
  EXPECT_EQ(SwitchFlags[SW_NOMOUSE], 1);
  EXPECT_EQ(SwitchFlags[SW_FORCEPIC], 1);
  EXPECT_EQ(SwitchFlags[SW_HEAP], 1);
  EXPECT_STREQ(DatabaseName, "OCEAN");
}

TEST_F(CommandLine, Refusals) {
  struct Case {
    std::vector<std::string> arguments;
    const char* outcome;
  } cases[] = {
      {{"/graph"}, "Error: Unknown command line switch \"graph\""},
      {{"/?"}, "Error: Unknown command line switch \"?\""},
      {{"/graphicsx"}, "Error: Unknown command line switch \"graphicsx\""},
      {{"/"}, "<usage>"},
      {{"?"}, "<usage>"},
      {{"OCEAN", "SPACE"}, "Error: More than one filename specified"},
  };
  // Each case gets its own reset and its own capture of standard output, where the usage text
  // goes.
  for (const Case& c : cases) {
    SetUp();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse(c.arguments), c.outcome) << c.arguments[0];
    std::string printed = testing::internal::GetCapturedStdout();
    if (std::string(c.outcome) == "<usage>") {
      // The usage line follows a newline, so it is not the first thing printed.
      EXPECT_NE(printed.find("\nUsage: bl [switches] [name]\n"), std::string::npos);
    }
  }
}

TEST_F(CommandLine, AbsolutePathIsAName) {
  // A leading slash does not by itself make a switch: the full path is kept as the name beside a
  // real switch.
  EXPECT_EQ(Parse({"/home/quiz/OCEAN", "/nomouse"}), "");
  EXPECT_STREQ(DatabaseName, "/home/quiz/OCEAN");
  EXPECT_EQ(SwitchFlags[SW_NOMOUSE], 1);
}

class DatabaseSearch : public CommandLine {
 protected:
  void SetUp() override {
    CommandLine::SetUp();
    dir = std::filesystem::temp_directory_path() / ("bl_search_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    old = std::filesystem::current_path();
    // The search looks in the current folder, so the test moves into its own.
    std::filesystem::current_path(dir);
    // No installed sample to fall back on: the user's data folder is here.
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    // The old folder becomes current again before this one is removed, so the process is not left
    // in a deleted folder.
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    CommandLine::TearDown();
  }
  void Touch(const char* name) { std::ofstream(dir / name) << "x"; }
  std::filesystem::path dir, old;
};

TEST_F(DatabaseSearch, ProgramNameComesFirstThenTheFirstDatabase) {
  // No OCEAN database exists yet, so the program name finds nothing, and with no .BLD file
  // anywhere the first-database search ends fatally.
  EXPECT_FALSE(FindDatabaseByProgramName("/usr/games/OCEAN"));
  try {
    FindFirstDatabase();
    // Reached only if the search returned instead of throwing.
    FAIL();
  } catch (const LB_FatalError& error) {
    EXPECT_EQ(error.message, "Error: Couldn't find any .BLD files");
  }

  Touch("SPACE.BLD");
  Touch("notes.txt");
  // notes.txt is passed over, and DatabaseName gets SPACE without its extension.
  FindFirstDatabase();
  EXPECT_STREQ(DatabaseName, "SPACE");

  Touch("OCEAN.BLD");
  // The program name loses its folder and .EXE, and OCEAN is chosen by it even though SPACE.BLD
  // was found first.
  EXPECT_TRUE(FindDatabaseByProgramName("/usr/games/OCEAN.EXE"));
  EXPECT_STREQ(DatabaseName, "OCEAN");
}

// bldc -o quiz.bld writes the extension in lower case.
TEST_F(DatabaseSearch, ALowerCaseExtensionIsADatabaseToo) {
  Touch("quiz.bld");
  FindFirstDatabase();
  EXPECT_STREQ(DatabaseName, "quiz");
  EXPECT_TRUE(FindDatabaseByProgramName("/usr/games/quiz"));
  EXPECT_STREQ(DatabaseName, "quiz");
}

TEST_F(DatabaseSearch, WithNoneHereTheInstalledSampleIsPlayed) {
  // With no database in the current folder, BRAINLRK.BLD under XDG_DATA_HOME/brainlark is taken,
  // and the name is its full path less the extension.
  std::filesystem::create_directories(dir / "brainlark");
  std::ofstream(dir / "brainlark" / "BRAINLRK.BLD") << "x";
  FindFirstDatabase();
  EXPECT_EQ(std::string(DatabaseName), (dir / "brainlark" / "BRAINLRK").string());
}

TEST_F(DatabaseSearch, ADirectoryNamedLikeADatabaseIsSkipped) {
  // A folder whose name ends in .BLD is not a database, so the search still finds none.
  std::filesystem::create_directory(dir / "OLD.BLD");
  try {
    FindFirstDatabase();
    FAIL();
  } catch (const LB_FatalError& error) {
    EXPECT_EQ(error.message, "Error: Couldn't find any .BLD files");
  }
}

}  // namespace
