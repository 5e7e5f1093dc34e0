// Where data files are found: beside the database first, then the current
// folder, BL_DATA, and the user's data folder; the sample database only in
// the user's or the installed folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lib/data_files.h"

namespace fs = std::filesystem;

namespace {

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("bl_data_files_" + std::to_string(getpid()));
    for (const char* folder : {"db", "cwd", "env", "xdg/brainlark"})
      fs::create_directories(root_ / folder);
    old_ = fs::current_path();
    fs::current_path(root_ / "cwd");
    if (const char* data = std::getenv("BL_DATA")) data_ = data;
    setenv("BL_DATA", (root_ / "env").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    LB_SetDatabaseFolder((root_ / "db").string());
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(root_);
    LB_SetDatabaseFolder("");
    unsetenv("XDG_DATA_HOME");
    if (!data_.empty()) setenv("BL_DATA", data_.c_str(), 1);
  }
  void Put(const std::string& folder, const std::string& name) {
    std::ofstream(root_ / folder / name) << folder;
  }

  fs::path root_, old_;
  std::string data_;
};

TEST_F(DataFiles, EachFolderIsSearchedInTurn) {
  for (const char* folder : {"db", "cwd", "env", "xdg/brainlark"}) Put(folder, "FONT1.EGA");
  const std::string expected[] = {(root_ / "db/FONT1.EGA").string(), "FONT1.EGA",
                                  (root_ / "env/FONT1.EGA").string(),
                                  (root_ / "xdg/brainlark/FONT1.EGA").string()};
  const char* folders[] = {"db", "cwd", "env", "xdg/brainlark"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(LB_FindDataFile("FONT1.EGA"), expected[i]);
    fs::remove(root_ / folders[i] / "FONT1.EGA");
  }
  EXPECT_EQ(LB_FindDataFile("FONT1.EGA"), "FONT1.EGA") << "none: the name itself, for the error";
}

TEST_F(DataFiles, TheSampleComesOnlyFromTheUserOrInstalledFolder) {
  Put("db", "BRAINLRK.BLD");
  Put("env", "BRAINLRK.BLD");
  EXPECT_EQ(LB_FindInstalledFile("BRAINLRK.BLD"), "");
  Put("xdg/brainlark", "BRAINLRK.BLD");
  EXPECT_EQ(LB_FindInstalledFile("BRAINLRK.BLD"), (root_ / "xdg/brainlark/BRAINLRK.BLD").string());
}

TEST_F(DataFiles, PlayerFilesGoBesideADatabaseInAWritableFolder) {
  const std::string db = (root_ / "db/QUIZ").string();
  EXPECT_EQ(LB_PlayerFilePath(db, ".BLC"), db + ".BLC");
  EXPECT_FALSE(fs::exists(root_ / "xdg/brainlark/QUIZ.BLC"));
  // A folder that does not exist cannot be written: the user's folder.
  EXPECT_EQ(LB_PlayerFilePath((root_ / "gone/QUIZ").string(), ".SAV"),
            (root_ / "xdg/brainlark/QUIZ.SAV").string());
}

// bldc writes "quiz.bld" when asked to; the game and bldump open it by
// either name, and find its companions in the case they were written in.
TEST_F(DataFiles, ADatabaseAndItsCompanionsOpenWhateverTheCaseOfTheirExtension) {
  Put("db", "quiz.bld");
  Put("db", "quiz.bli");
  Put("db", "OLD.BLD");
  Put("db", "v1.2.BLD");
  const std::string db = (root_ / "db").string() + "/";
  const struct {
    std::string base, extension, file;
  } companions[] = {
      {db + "quiz", ".BLD", db + "quiz.bld"},
      {db + "quiz", ".BLI", db + "quiz.bli"},
      {db + "quiz", ".BLC", db + "quiz.BLC"},  // none yet: the name to create
      {db + "OLD", ".BLD", db + "OLD.BLD"},
      {db + "Quiz", ".BLD", db + "Quiz.BLD"},  // only the extension
  };
  for (const auto& c : companions)
    EXPECT_EQ(LB_CompanionFile(c.base, c.extension), c.file) << c.base << c.extension;

  const struct {
    std::string given, base;
  } names[] = {
      {db + "quiz", db + "quiz"},           {db + "quiz.bld", db + "quiz"},
      {db + "quiz.BLD", db + "quiz"},       {db + "OLD.BLD", db + "OLD"},
      {db + "v1.2", db + "v1.2"},           {"OCEAN.bld", "OCEAN"},
      {db + "notes.txt", db + "notes.txt"},
  };
  for (const auto& n : names) EXPECT_EQ(LB_DatabaseBaseName(n.given), n.base) << n.given;
  // A database whose own name ends in ".bld" keeps it.
  Put("db", "odd.bld.BLD");
  EXPECT_EQ(LB_DatabaseBaseName(db + "odd.bld"), db + "odd.bld");
}

}  // namespace
