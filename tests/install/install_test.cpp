// The installed game: `cmake --install` into a scratch prefix, then `bl`
// run headless from an unrelated folder, on the installed sample and on
// databases in a read-only and in a writable folder. The settings and the
// saved game must land where the README says: beside the database when its
// folder can be written, else in $XDG_DATA_HOME/brainlark/.
//
// Read-only means read-only to the player: as root every folder can be
// written, so there the game runs as the user "nobody".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t Nobody = 65534;

// One player's game stopped during the second question and saved, then
// the game ends and the program quits: the settings file and the saved game
// are both written.
constexpr const char* Script =
    "wait 3\nkey Enter\nwait 3\n"
    "key Alt+U\nwait 3\nkey Alt+M\nwait 6\nkey Enter\nwait 6\n"
    "key Alt+N\nwait 3\nkey Alt+P\nwait 6\nkey Alt+P\nwait 6\nkey Alt+P\nwait 6\n"
    "key BkSp\nkey BkSp\ntype 2\nkey Enter\nwait 6\ntype Ann\nkey Enter\nwait 6\n"
    "key A\nwait 25\nkey Space\nwait 3\n"
    "key Esc\nwait 3\nkey Alt+S\nwait 8\n"
    "key Space\nwait 3\nkey Enter\nwait 6\n"
    "key Esc\nwait 3\nkey Enter\nwait 10\n";

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("bl_install_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* folder : {"prefix", "elsewhere", "xdg", "home", "readonly", "writable"}) {
      fs::create_directories(root_ / folder);
      // The player may be "nobody" (see above): everything but the prefix
      // is theirs to write.
      if (std::string(folder) != "prefix") fs::permissions(root_ / folder, fs::perms::all);
    }
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    const std::string install = "cmake --install \"" BL_BUILD_DIR "\" --prefix \"" +
                                (root_ / "prefix").string() + "\" >\"" +
                                (root_ / "install.log").string() + "\" 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << Slurp((root_ / "install.log").string());
    std::ofstream(root_ / "script.txt") << Script;
  }
  void TearDown() override {
    if (!HasFailure()) {
      fs::permissions(Data(), fs::perms::owner_all, fs::perm_options::add);
      fs::permissions(root_ / "readonly", fs::perms::owner_all, fs::perm_options::add);
      fs::remove_all(root_);
    }
  }

  fs::path Data() const { return root_ / "prefix/share/brainlark"; }
  fs::path UserData() const { return root_ / "xdg/brainlark"; }

  // `bl ARGS` from the unrelated folder, headless, as a player who cannot
  // write the installed files (or, `asOwner`, as whoever installed them);
  // its exit code.
  int Play(const std::vector<std::string>& args, bool asOwner = false) {
    const std::string out = (root_ / "elsewhere/output.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
      if (!asOwner && getuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) _exit(126);
      if (chdir((root_ / "elsewhere").c_str()) != 0) _exit(126);
      clearenv();
      setenv("BL_PLATFORM", "headless", 1);
      setenv("BL_SCRIPT", (root_ / "script.txt").c_str(), 1);
      setenv("BL_SEED", "3", 1);
      setenv("BL_TIME", "2026-05-01 10:00:00", 1);
      setenv("HOME", (root_ / "home").c_str(), 1);
      setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
      if (!freopen(out.c_str(), "w", stdout) || !freopen(out.c_str(), "a", stderr)) _exit(126);
      const std::string program = (root_ / "prefix/bin/bl").string();
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    output_ = Slurp(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fs::path root_;
  std::string output_;
};

TEST_F(InstalledGame, PutsEveryFileInItsPlace) {
  for (const char* file : {"bin/bl", "bin/bldc", "bin/bldump", "share/brainlark/FONT1.EGA",
                           "share/brainlark/ADVELIM.TXT", "share/brainlark/BRAINLRK.BLD",
                           "share/brainlark/BRAINLRK.BLI", "share/brainlark/BRAINLRK.PCX",
                           "share/applications/brainlark.desktop"}) {
    EXPECT_TRUE(fs::is_regular_file(root_ / "prefix" / file)) << file;
  }
  for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
    EXPECT_TRUE(
        fs::is_regular_file(root_ / "prefix/share/icons/hicolor" / size / "apps/brainlark.png"))
        << size;
  }
  // Manual pages compressed, the copyright notice (with the font's licence)
  // where the documents go.
  for (const char* file :
       {"share/man/man6/bl.6.gz", "share/man/man1/bldc.1.gz", "share/man/man1/bldump.1.gz",
        "share/doc/brainlark/copyright", "share/doc/brainlark/changelog.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(root_ / "prefix" / file)) << file;
  }
  // The desktop entry names the window's class, so docks show its icon.
  EXPECT_NE(Slurp((root_ / "prefix/share/applications/brainlark.desktop").string())
                .find("StartupWMClass=brainlark\n"),
            std::string::npos);
}

TEST_F(InstalledGame, WithNoDatabaseAroundPlaysTheInstalledSampleAndKeepsItsFilesInTheUserFolder) {
  fs::permissions(Data(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ASSERT_EQ(Play({}), 0) << output_;
  EXPECT_TRUE(fs::is_regular_file(UserData() / "BRAINLRK.BLC")) << output_;
  EXPECT_TRUE(fs::is_regular_file(UserData() / "BRAINLRK.SAV")) << output_;
  EXPECT_FALSE(fs::exists(Data() / "BRAINLRK.BLC"));
  EXPECT_FALSE(fs::exists(root_ / "elsewhere/BRAINLRK.BLC"));
}

// Whoever installed the game can write its data folder; the game still keeps
// the player's files out of it, so removing the game removes the folder.
TEST_F(InstalledGame, TheInstalledFolderIsNeverWrittenEvenByItsOwner) {
  ASSERT_EQ(Play({}, true), 0) << output_;
  EXPECT_TRUE(fs::is_regular_file(UserData() / "BRAINLRK.BLC")) << output_;
  EXPECT_TRUE(fs::is_regular_file(UserData() / "BRAINLRK.SAV")) << output_;
  for (const auto& entry : fs::directory_iterator(Data())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name != "BRAINLRK.BLC" && name != "BRAINLRK.SAV")
        << name << " written into the installed folder";
  }
}

TEST_F(InstalledGame, ADatabaseInAReadOnlyFolderKeepsItsFilesInTheUserFolder) {
  fs::copy_file(Data() / "BRAINLRK.BLD", root_ / "readonly/QUIZ.BLD");
  fs::permissions(root_ / "readonly",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ASSERT_EQ(Play({(root_ / "readonly/QUIZ").string()}), 0) << output_;
  EXPECT_TRUE(fs::is_regular_file(UserData() / "QUIZ.BLC")) << output_;
  EXPECT_TRUE(fs::is_regular_file(UserData() / "QUIZ.SAV")) << output_;
  EXPECT_FALSE(fs::exists(root_ / "readonly/QUIZ.BLC"));
}

TEST_F(InstalledGame, ADatabaseInAWritableFolderKeepsItsFilesBesideIt) {
  fs::copy_file(Data() / "BRAINLRK.BLD", root_ / "writable/QUIZ.BLD");
  ASSERT_EQ(Play({(root_ / "writable/QUIZ").string()}), 0) << output_;
  EXPECT_TRUE(fs::is_regular_file(root_ / "writable/QUIZ.BLC")) << output_;
  EXPECT_TRUE(fs::is_regular_file(root_ / "writable/QUIZ.SAV")) << output_;
  EXPECT_FALSE(fs::exists(UserData() / "QUIZ.BLC"));
}

}  // namespace
