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
    for (const char* folder : {"db", "cwd", "env", "xdg/brainlark"}) fs::create_directories(root_ / folder);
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
  void Put(const std::string& folder, const std::string& name) { std::ofstream(root_ / folder / name) << folder; }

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

}  // namespace
