// bldump end to end: what it prints for a good database, and the reader's
// own message with exit code 1 for a faulty one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>

#include "db/extras_format.h"
#include "tests/support/bld_fixture.h"

namespace {

// exitCode is -1 when the process did not end through a normal exit, for example when a signal
// killed it.
struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Both output files sit in DIR and are overwritten on each run. ARGS go to the shell unquoted, so
// callers quote typed answers themselves, as the --try cases do. BL_DATA is set empty so the tool
// cannot reach the game's own word list.
ToolRun Bldump(const bl_test::TempDir& dir, const std::string& args) {
  const std::string out = dir.path() + "/out.txt";
  const std::string err = dir.path() + "/err.txt";
  // Run in the directory, where --try looks for its word list, with the
  // data folders pointed away from the game's own list.
  const std::string command = "cd '" + dir.path() + "' && BL_DATA= XDG_DATA_HOME='" + dir.path() +
                              "/xdg' " + std::string(BLDUMP_PATH) + " " + args + " >" + out +
                              " 2>" + err;
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

// Question 0 has two answers and question 1 has one, and both are in the single subject. With
// FORMS, the extras stream in _A00 gives question 0 two accepted forms and marks question 1 as
// referring to its choices.
bl_test::Bytes Quiz(bool forms = false) {
  bl_test::BldFixture db;
  if (forms) {
    const std::vector<unsigned char> stream = DB_EncodeExtras(
        {{0, 0, {"Pacific Ocean", "The Pacific"}}, {1, DB_PlayChoicesReferredTo, {}}});
    db.AddResource("_A00", std::string(stream.begin(), stream.end()));
  }
  db.AddQuestion("Largest ocean?", {"Atlantic", "Pacific"}, "Not the Atlantic", "Atlas");
  db.AddQuestion("Deepest trench?", {"Mariana"});
  db.AddSubject("Oceans", {0, 1});
  db.AddBrowseWord("ocean", {0});
  db.AddBrowseWord("trench", {1});
  db.AddResource("DBNM", "Ocean quiz");
  return db.Build().bytes;
}

}  // namespace

TEST(Bldump, ShowsTheDatabase) {
  bl_test::TempDir dir;
  const std::string name = dir.Write("OCEAN", Quiz());
  // The same file must open whether the name is given with or without its .BLD extension.
  for (const std::string& given : {name, name + ".BLD"}) {
    const ToolRun run = Bldump(dir, given + " -q 0");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* expected : {"Questions     2", "Oceans  (2 questions)", "trench  (1 question)",
                                 "DBNM     10 bytes  Ocean quiz", "Question #0", "Largest ocean?",
                                 "Not the Atlantic", "Pacific"})
      EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    // -q 0 prints only question 0, so the text of question 1 must not appear.
    EXPECT_EQ(run.out.find("Deepest trench?"), std::string::npos);
  }

  // bldc -o ocean.bld writes the extension in lower case: opened all the same.
  const std::string lower = dir.WriteFile("ocean.bld", Quiz());
  // The bare name and the lower-case path both resolve to the lower-case file, and that path is
  // the one the output reports.
  for (const std::string& given : {dir.path() + "/ocean", lower}) {
    const ToolRun run = Bldump(dir, given);
    EXPECT_EQ(run.exitCode, 0) << given << ": " << run.err;
    EXPECT_NE(run.out.find("Database      " + lower), std::string::npos) << run.out;
  }

  // With these options the summary's subject line goes away and every question is printed,
  // including question 1.
  const ToolRun all = Bldump(dir, name + " -q all --questions --cache");
  EXPECT_EQ(all.exitCode, 0) << all.err;
  EXPECT_NE(all.out.find("Deepest trench?"), std::string::npos);
  EXPECT_EQ(all.out.find("Oceans  (2"), std::string::npos);
}

TEST(Bldump, FaultsEndWithTheReadersMessage) {
  bl_test::TempDir dir;
  const std::string name = dir.Write("OCEAN", Quiz());
  // Only questions 0 and 1 exist, so the reader's own fatal message reaches stderr and the exit
  // code is 1.
  const ToolRun badQuestion = Bldump(dir, name + " -q 2");
  EXPECT_EQ(badQuestion.exitCode, 1);
  EXPECT_EQ(badQuestion.err, "\nDB_ReadQuestion: Invalid question #2\n");

  const ToolRun missing = Bldump(dir, dir.path() + "/NOSUCH");
  EXPECT_EQ(missing.exitCode, 1);
  // The reader adds .BLD to the missing name before it reports the failure.
  EXPECT_EQ(missing.err, "\nError: Couldn't open " + dir.path() + "/NOSUCH.BLD for reading\n");

  // No arguments, and a question number that is not a number, are usage errors, which exit with 2.
  EXPECT_EQ(Bldump(dir, "").exitCode, 2);
  EXPECT_EQ(Bldump(dir, name + " -q x").exitCode, 2);
}

TEST(Bldump, TryJudgesWithTheWordListAndSaysWhenItIsMissing) {
  bl_test::TempDir dir;
  const std::string name = dir.Write("OCEAN", Quiz());
  struct Case {
    bool wordList;
    const char* typed;
    int exitCode;
    const char* verdict;
  };
  // 0 accepted, 3 rejected: apart from 1 (faulty database) and 2 (usage).
  const Case cases[] = {
      {false, "pacific", 0, "accepted"},
      {false, "Atlantic", 3, "rejected"},
      {false, "the Pacific", 3, "rejected"},  // without the list "the" counts
      {true, "the Pacific", 0, "accepted"},
  };
  for (const Case& c : cases) {
    // Once written, the list stays in DIR for every later case, so the cases that run without it
    // must come first.
    if (c.wordList) dir.WriteFile("ADVELIM.TXT", {'t', 'h', 'e', '\n'});
    const ToolRun run = Bldump(dir, name + " --try 0 '" + c.typed + "'");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.typed;
    EXPECT_NE(run.out.find(c.verdict), std::string::npos) << run.out;
    // The warning about the missing ADVELIM.TXT is expected exactly when no list has been written
    // yet.
    EXPECT_EQ(run.err.find("no ADVELIM.TXT") != std::string::npos, !c.wordList) << run.err;
  }
  // --try without a typed answer is a usage error.
  EXPECT_EQ(Bldump(dir, name + " --try 0").exitCode, 2);
}

TEST(Bldump, ShowsAndJudgesWithTheAcceptedForms) {
  bl_test::TempDir dir;
  const std::string name = dir.Write("OCEAN", Quiz(true));
  const ToolRun shown = Bldump(dir, name + " -q 0");
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  // The _A00 line is summarized rather than dumped. Question 0's right answer is starred, and its
  // accepted forms are listed under "also".
  for (const char* expected :
       {"_A00     36 bytes  (accepted forms: see the questions)",
        "   9 answer 2  * Pacific\n     also        Pacific Ocean\n                 The Pacific\n"})
    EXPECT_NE(shown.out.find(expected), std::string::npos) << expected << "\n" << shown.out;
  const ToolRun marked = Bldump(dir, name + " -q 1 --questions");
  // Question 1's play mark is printed as text explaining why its choices are shown at every level.
  EXPECT_NE(marked.out.find(
                "plays       with its answers shown at every level: it refers to its choices"),
            std::string::npos)
      << marked.out;
  // An accepted form is judged as right regardless of letter case, while a wrong answer with the
  // same generic word added is still rejected with 3.
  EXPECT_EQ(Bldump(dir, name + " --try 0 'pacific ocean'").exitCode, 0);
  EXPECT_EQ(Bldump(dir, name + " --try 0 'atlantic ocean'").exitCode, 3);
}
