// The window's own behaviour on a virtual X display: screenshots, the
// default size, full screen with and without a window manager, the window
// reopening where it was (or on the screen when that place is gone), its
// name and icon for the desktop, the end by a signal, and no window without
// a display. Skipped where Xvfb or xdotool is missing; the window-manager
// cases also where openbox is.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
  std::istringstream lines(
      xsession::XdotoolOutput(display, "search --name '^Brainlark$' getwindowgeometry --shell"));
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
  void Key(const std::string& display, const std::string& keys,
           std::chrono::milliseconds settle = 800ms) {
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

// A PNG's width and height, from its header.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const auto at = [&](int i) {
    return (header[i] << 24) | (header[i + 1] << 16) | (header[i + 2] << 8) | header[i + 3];
  };
  return {at(16), at(20)};
}

// F12 and PrtSc save the picture at the 4:3 size the window shows it
// (1280x960 here); with Shift, the 640x350 page. They go to the pictures
// folder, here the home folder, which has no Pictures folder of its own.
TEST_F(WindowTest, ScreenshotsAreTheWindowsPictureOrWithShiftThePage) {
  xsession::VirtualDisplay display("1280x1024x24");
  ASSERT_TRUE(display.Start());
  xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
  Start(game, display.Name());
  Key(display.Name(), "F12");
  Key(display.Name(), "shift+Print");
  std::vector<std::pair<int, int>> sizes;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    if (entry.path().extension() == ".png") sizes.push_back(PngSize(entry.path()));
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{640, 350}, {1280, 960}})) << game.Output();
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

// A place and size saved on a larger or second monitor: the window must
// still open where the player can see it.
TEST_F(WindowTest, ASavedPlaceOffTheScreenIsBroughtBack) {
  xsession::VirtualDisplay display("1280x1024x24");
  ASSERT_TRUE(display.Start());
  const struct {
    const char* prefs;
    Geometry expected;
  } cases[] = {
      {"window_x=2000\nwindow_y=1500\nwindow_width=800\nwindow_height=600\n", {0, 32, 1280, 960}},
      {"window_x=0\nwindow_y=0\nwindow_width=2560\nwindow_height=1920\n", {0, 0, 1280, 1024}},
  };
  for (const auto& c : cases) {
    xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
    game.SetPrefs(c.prefs);
    Start(game, display.Name());
    EXPECT_EQ(WindowGeometry(display.Name()), c.expected) << c.prefs;
    Quit(game, display.Name());
    EXPECT_NE(Slurp(folder_ + "/config/brainlark/platform.ini")
                  .find("window_x=" + std::to_string(c.expected.x)),
              std::string::npos)
        << "the place it had is the place saved";
  }
}

// Under a window manager the frame must fit on the screen as well.
TEST_F(WindowTest, ATooLargeWindowAndItsFrameFitOnTheScreen) {
  xsession::VirtualDisplay display("1280x1024x24");
  ASSERT_TRUE(display.Start());
  xsession::WindowManager manager;
  if (!manager.Start(display.Name())) GTEST_SKIP() << "openbox is not installed";
  xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
  game.SetPrefs("window_x=0\nwindow_y=0\nwindow_width=2560\nwindow_height=1920\n");
  Start(game, display.Name());
  const Geometry g = WindowGeometry(display.Name());
  EXPECT_GT(g.y, 0) << "room for the title bar: " << g;
  EXPECT_LE(g.x + g.width, 1280) << g;
  EXPECT_LT(g.y + g.height, 1024) << "room for the frame's bottom edge: " << g;
  Quit(game, display.Name());
}

// Docks and task bars find the desktop entry and its icon by WM_CLASS; the
// window carries its own icon as well.
TEST_F(WindowTest, TheWindowNamesItselfForTheDesktop) {
  xsession::VirtualDisplay display;
  ASSERT_TRUE(display.Start());
  xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
  Start(game, display.Name());
  const std::string id = xsession::XdotoolOutput(display.Name(), "search --name '^Brainlark$'");
  const std::string window = id.substr(0, id.find('\n'));
  ASSERT_FALSE(window.empty());
  const auto property = [&](const std::string& name) {
    std::string out;
    const std::string command =
        "DISPLAY=" + display.Name() + " xprop -id " + window + " " + name + " 2>/dev/null";
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    return out;
  };
  EXPECT_NE(property("WM_CLASS").find("\"brainlark\", \"brainlark\""), std::string::npos)
      << property("WM_CLASS");
  const std::string icon = property("_NET_WM_ICON");
  EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << icon.substr(0, 200);
  Quit(game, display.Name());
}

// Ctrl+C in the terminal or SIGTERM: the game ends as when its window is
// closed, its settings written.
TEST_F(WindowTest, ASignalEndsTheGameCleanly) {
  xsession::VirtualDisplay display;
  ASSERT_TRUE(display.Start());
  for (const int signal : {SIGTERM, SIGINT}) {
    xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
    Start(game, display.Name());
    ASSERT_TRUE(game.Signal(signal));
    EXPECT_EQ(game.WaitForExit(10s), 0) << "signal " << signal << "\n" << game.Output();
    EXPECT_TRUE(fs::exists(folder_ + "/config/brainlark/platform.ini")) << "signal " << signal;
    EXPECT_TRUE(fs::exists(folder_ + "/BRAINLRK.BLC")) << "signal " << signal;
  }
}

// Over ssh, say: no window to open, so no game, and the player is told why.
TEST_F(WindowTest, WithoutADisplayTheGameSaysSoAndEnds) {
  xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR, folder_);
  ASSERT_TRUE(game.Start("", 1));
  EXPECT_EQ(game.WaitForExit(20s), 1);
  EXPECT_NE(game.Output().find("No display"), std::string::npos) << game.Output();
}

}  // namespace
