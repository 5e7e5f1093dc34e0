// The window's own behaviour on a virtual X display: screenshots on a
// first run, the default size, full screen with and without a window
// manager, and the window reopening where it was. Skipped where Xvfb or
// xdotool is missing; the window-manager cases also where openbox is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/sdl_game/x_session.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Geometry {
  int x = -1, y = -1, width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << " at " << g.x << "," << g.y;
}

// Where the program's window is on the screen (its inside) and its size.
Geometry WindowGeometry(const std::string& display) {
  std::istringstream lines(xsession::XdotoolOutput(
      display, "search --name '^Brainlark$' getwindowgeometry --shell"));
  std::map<std::string, int> values;
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
  }
  return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xsession::ToolsPresent()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder_);
  }

  // Starts the game and waits until it shows the main screen.
  void Start(xsession::Game& game, const std::string& display, bool fresh = true) {
    ASSERT_TRUE(game.Start(display, 1, fresh));
    ASSERT_TRUE(game.FocusWindow(20s)) << game.Output();
    Key(display, "Return", 1500ms);  // the information screen
  }
  void Key(const std::string& display, const std::string& keys, std::chrono::milliseconds settle = 800ms) {
    ASSERT_TRUE(xsession::Xdotool(display, "key --delay 120 " + keys, settle)) << keys;
  }
  // Ctrl+Esc on the main screen. On a busy machine the key past the
  // information screen may have come too early: then it is sent again.
  void Quit(xsession::Game& game, const std::string& display) {
    int code = -1;
    for (int attempt = 0; attempt < 3 && code == -1; ++attempt) {
      if (attempt > 0) Key(display, "Return", 1500ms);
      Key(display, "ctrl+Escape", 0ms);
      code = game.WaitForExit(10s);
    }
    ASSERT_EQ(code, 0) << game.Output();
  }

  const std::string folder_ = ::testing::TempDir() + "bl_window_test." + std::to_string(getpid());
};

TEST_F(WindowTest, ScreenshotsWorkOnAFirstRunWithEitherKey) {
  xsession::VirtualDisplay display;
  ASSERT_TRUE(display.Start());
  xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
  Start(game, display.Name());
  ASSERT_FALSE(fs::exists(folder_ + "/config/brainlark")) << "nothing written before the first shot";
  Key(display.Name(), "F12");
  Key(display.Name(), "Print");
  int shots = 0;
  for (const auto& entry : fs::directory_iterator(folder_ + "/config/brainlark")) {
    if (entry.path().extension() == ".png" && fs::file_size(entry.path()) > 1000) ++shots;
  }
  EXPECT_EQ(shots, 2) << game.Output();
  Quit(game, display.Name());
}

TEST_F(WindowTest, OpensAtTheLargestWholeMultipleOf640x480ThatFits) {
  xsession::VirtualDisplay display("1280x1024x24");
  ASSERT_TRUE(display.Start());
  xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
  Start(game, display.Name());
  const Geometry g = WindowGeometry(display.Name());
  EXPECT_EQ(g.width, 1280);
  EXPECT_EQ(g.height, 960) << g;
  Quit(game, display.Name());
}

// Without a window manager nobody acts on a request for full screen: the
// window itself must cover the display, and come back after.
TEST_F(WindowTest, FullScreenAndBackWithoutAWindowManager) {
  xsession::VirtualDisplay display;
  ASSERT_TRUE(display.Start());
  xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
  game.SetPrefs("window_x=30\nwindow_y=40\nwindow_width=640\nwindow_height=480\n");
  Start(game, display.Name());
  Key(display.Name(), "alt+Return", 1500ms);
  EXPECT_EQ(WindowGeometry(display.Name()), (Geometry{0, 0, 1024, 768}));
  Key(display.Name(), "alt+Return", 1500ms);
  EXPECT_EQ(WindowGeometry(display.Name()), (Geometry{30, 40, 640, 480}));
  Quit(game, display.Name());
}

// A window manager puts a frame around the window: the window must still
// reopen with its inside exactly where it was, run after run.
TEST_F(WindowTest, ReopensWhereItWasUnderAWindowManager) {
  xsession::VirtualDisplay display;
  ASSERT_TRUE(display.Start());
  xsession::WindowManager manager;
  if (!manager.Start(display.Name())) GTEST_SKIP() << "openbox is not installed";
  xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
  game.SetPrefs("window_x=100\nwindow_y=100\nwindow_width=800\nwindow_height=600\n");
  Start(game, display.Name());
  const Geometry first = WindowGeometry(display.Name());
  EXPECT_EQ(first.width, 800);
  EXPECT_EQ(first.height, 600);
  Key(display.Name(), "alt+Return", 1500ms);
  EXPECT_EQ(WindowGeometry(display.Name()), (Geometry{0, 0, 1024, 768}));
  Key(display.Name(), "alt+Return", 1500ms);
  Quit(game, display.Name());
  const std::string prefs = Slurp(folder_ + "/config/brainlark/platform.ini");
  for (int run = 0; run < 2; ++run) {
    Start(game, display.Name(), false);
    EXPECT_EQ(WindowGeometry(display.Name()), first) << "run " << run;
    Quit(game, display.Name());
    EXPECT_EQ(Slurp(folder_ + "/config/brainlark/platform.ini"), prefs);
  }
}

}  // namespace
