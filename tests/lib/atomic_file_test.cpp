// One way of replacing a file for the game and the tools: whole or not at
// all, through a temporary file of the writer's own, and what a killed
// writer leaves behind is removed by the next start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "lib/atomic_file.h"
#include "tests/support/bld_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// A process id that no process has now.
long GonePid() {
  for (long pid = 4000000; pid > 1000; pid -= 7919)
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return pid;
  return -1;
}

TEST(AtomicFile, ReplacesWholeKeepsTheModeAndLeavesNothingBeside) {
  bl_test::TempDir dir;
  const std::string path = dir.path() + "/QUIZ.BLC";
  std::ofstream(path) << "old";
  chmod(path.c_str(), 0640);
  LB_AtomicFile file;
  ASSERT_TRUE(file.Open(path));
  file.Write("new contents");
  // Until the commit the old file stands; the new one is hidden beside it.
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_EQ(Names(dir.path()).size(), 2u);
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadAll(path), "new contents");
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"QUIZ.BLC"});

  // Abandoned: the temporary file goes, the old file stays.
  {
    LB_AtomicFile abandoned;
    ASSERT_TRUE(abandoned.Open(path));
    abandoned.Write("half");
  }
  EXPECT_EQ(ReadAll(path), "new contents");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"QUIZ.BLC"});

  std::string error;
  EXPECT_FALSE(LB_WriteFileAtomically(dir.path() + "/none/QUIZ.BLC", "x", error));
  EXPECT_NE(error.find("cannot create a file in " + dir.path() + "/none"), std::string::npos)
      << error;
}

TEST(AtomicFile, TwoWritersOfOneFileNeverShareATemporaryFile) {
  bl_test::TempDir dir;
  const std::string path = dir.path() + "/QUIZ.SAV";
  LB_AtomicFile first, second;
  ASSERT_TRUE(first.Open(path));
  ASSERT_TRUE(second.Open(path));
  EXPECT_EQ(Names(dir.path()).size(), 2u);
  first.Write("first");
  second.Write("second");
  ASSERT_TRUE(first.Commit());
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(ReadAll(path), "second");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"QUIZ.SAV"});
}

TEST(AtomicFile, LeftoversOfGoneWritersAreRemovedAndNothingElse) {
  bl_test::TempDir dir;
  const long gone = GonePid();
  ASSERT_GT(gone, 0);
  const std::string mine = std::to_string(getpid());
  const std::string dead = std::to_string(gone);
  const std::set<std::string> kept = {
      "QUIZ.SAV",
      ".QUIZ.SAV.brainlark-" + mine + "-a1B2c3",  // a writer still running
      "QUIZ.SAV.backup",                          // the user's own
      ".QUIZ.SAV.brainlark-" + dead + "-a1B2c",   // not a name we make
      "QUIZ.brainlark-" + dead + "-a1B2c3",       // nor this (no leading dot)
  };
  const std::set<std::string> removed = {
      ".QUIZ.SAV.brainlark-" + dead + "-a1B2c3",
      ".QUIZ.BLC.brainlark-" + dead + "-Zz9Yy8",
      ".write-test.brainlark-" + dead + "-000000",
  };
  for (const auto& names : {kept, removed})
    for (const std::string& name : names) std::ofstream(dir.path() + "/" + name) << "x";
  fs::create_directory(dir.path() + "/.folder.brainlark-" + dead + "-abcdef");  // not a file: kept
  EXPECT_EQ(LB_RemoveLeftovers(dir.path()), static_cast<int>(removed.size()));
  std::set<std::string> left = kept;
  left.insert(".folder.brainlark-" + dead + "-abcdef");
  EXPECT_EQ(Names(dir.path()), left);
}

}  // namespace
