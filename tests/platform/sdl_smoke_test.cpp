// The SDL backend on a virtual X display: the window opens, shows a frame,
// and a key typed into it arrives as the right BIOS key. Skipped where Xvfb
// or xdotool is missing; the picture checks also need ImageMagick.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lib/exit.h"
#include "platform/platform.h"
#include "tests/sdl_game/x_session.h"

namespace {

bool Have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An Xvfb server of our test helpers, made the display SDL opens on.
bool StartDisplay(xsession::VirtualDisplay& display) {
  if (!display.Start()) return false;
  setenv("DISPLAY", display.Name().c_str(), 1);
  return true;
}

// Opens the window; false, with the game's message, when it cannot.
bool OpenWindow(std::string* why) {
  try {
    PL_Open();
    return true;
  } catch (const LB_FatalError& error) {
    *why = error.message;
    return false;
  }
}

// Polls the platform until a key arrives or a generous real-time limit
// passes (the limit only guards against a hang; nothing is timed).
bool NextKey(PL_Input* key) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < give_up) {
    PL_Input in;
    while (PL_PollInput(in)) {
      if (in.kind == PL_Input::KEY) {
        *key = in;
        return true;
      }
    }
    PL_Wait(PL_Ticks() + 1);
  }
  return false;
}

TEST(SdlSmoke, WindowOpensShowsAFrameAndDeliversBiosKeys) {
  if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  xsession::VirtualDisplay display("1280x1024x24");
  ASSERT_TRUE(StartDisplay(display));
  const std::string config = ::testing::TempDir() + "bl_sdl_smoke." + std::to_string(getpid());
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("BL_PLATFORM", "sdl", 1);
  // A start that fails is a test failure, not a message box nobody clicks.
  LB_SetExitHandler(LB_ThrowOnExit);

  std::string why;
  ASSERT_TRUE(OpenWindow(&why)) << why;
  ASSERT_TRUE(PL_IsOpen());
  std::vector<std::uint8_t> page(PL_Width * PL_Height, 1);
  const std::uint8_t palette[17] = {0,    1,    2,    3,    4,    5,    0x14, 7, 0x38,
                                    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0};
  PL_Present(page.data(), palette);
  PL_Wait(PL_Ticks() + 1);  // lets the frame reach the window
  for (int i = 0; i < 5; ++i) PL_Wait(PL_Ticks() + 1);
  if (Have("import")) {
    // The middle of the screen lies in the centred window: colour 1, blue.
    const std::string grab =
        ::testing::TempDir() + "bl_sdl_pixel." + std::to_string(getpid()) + ".txt";
    ASSERT_EQ(
        std::system(
            ("import -window root -crop 1x1+640+512 txt:- > " + grab + " 2>/dev/null").c_str()),
        0);
    std::ifstream in(grab);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("srgb(0,0,170)"), std::string::npos) << text.str();
  }

  ASSERT_EQ(
      std::system("xdotool search --sync --name '^Brainlark$' windowfocus --sync >/dev/null 2>&1"),
      0);
  const struct {
    const char* keys;
    std::uint8_t scan, ascii;
  } cases[] = {{"F1", 0x3B, 0},      {"a", 0x1E, 'a'},   {"shift+a", 0x1E, 'A'},
               {"Return", 0x1C, 13}, {"Up", 0x48, 0xE0}, {"alt+s", 0x1F, 0}};
  for (const auto& c : cases) {
    ASSERT_EQ(std::system((std::string("xdotool key ") + c.keys).c_str()), 0);
    PL_Input key{};
    ASSERT_TRUE(NextKey(&key)) << c.keys;
    EXPECT_EQ(key.scan, c.scan) << c.keys;
    EXPECT_EQ(key.ascii, c.ascii) << c.keys;
  }
  EXPECT_FALSE(PL_QuitRequested());
  PL_Close();
  EXPECT_TRUE(std::filesystem::exists(config + "/brainlark/platform.ini"));
  std::filesystem::remove_all(config);
}

// The whole virtual screen as raw RGB bytes (empty when it cannot be read).
std::string GrabScreen() {
  const std::string file =
      ::testing::TempDir() + "bl_sdl_screen." + std::to_string(getpid()) + ".rgb";
  const std::string command = "import -window root -depth 8 rgb:" + file + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove(file);
  return bytes.str();
}

// Shows each page in turn in a freshly opened window, then grabs the screen
// (empty, with the reason in WHY, when the window would not open).
std::string ShowPages(const std::vector<std::vector<std::uint8_t>>& pages, std::string* why) {
  const std::uint8_t palette[17] = {0,    1,    2,    3,    4,    5,    0x14, 7, 0x38,
                                    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0};
  // Take the window's events as the game would, so the frames get shown.
  auto pumpEvents = [](std::uint32_t ticks) {
    for (const std::uint32_t until = PL_Ticks() + ticks; PL_Ticks() < until;) {
      PL_Input in;
      while (PL_PollInput(in)) {
      }
      PL_Wait(PL_Ticks() + 1);
    }
  };
  if (!OpenWindow(why)) return {};
  for (const auto& page : pages) {
    PL_Present(page.data(), palette);
    pumpEvents(8);
  }
  // A loaded machine may show the last frame late: grab until three grabs
  // in a row agree.
  std::string screen, previous;
  int agreeing = 0;
  for (int attempt = 0; attempt < 30 && agreeing < 2; ++attempt) {
    pumpEvents(3);
    screen = GrabScreen();
    agreeing = !screen.empty() && screen == previous ? agreeing + 1 : 0;
    previous = screen;
  }
  PL_Close();
  return screen;
}

// Frames after the first send only what changed; the window must still show
// exactly what a whole frame shows, through either kind of scaling.
TEST(SdlSmoke, AFrameWithSmallChangesLooksLikeAWholeFrame) {
  if (!Have("Xvfb") || !Have("import")) GTEST_SKIP() << "Xvfb or ImageMagick is not installed";
  xsession::VirtualDisplay display("1280x1024x24");
  ASSERT_TRUE(StartDisplay(display));
  const std::string config = ::testing::TempDir() + "bl_sdl_partial." + std::to_string(getpid());
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("BL_PLATFORM", "sdl", 1);
  // A start that fails is a test failure, not a message box nobody clicks.
  LB_SetExitHandler(LB_ThrowOnExit);

  std::vector<std::uint8_t> before(PL_Width * PL_Height);
  for (int y = 0; y < PL_Height; ++y)
    for (int x = 0; x < PL_Width; ++x)
      before[y * PL_Width + x] = static_cast<std::uint8_t>((x / 3 + y / 2 * 5) % 16);
  std::vector<std::uint8_t> after = before;
  for (int y = 57; y < 66; ++y)
    for (int x = 101; x < 106; ++x) after[y * PL_Width + x] = 15;  // a text cursor's worth
  after[PL_Width * PL_Height - 1] = 14;                            // the far corner

  const char* windows[] = {
      "",                                        // 640x480: smooth
      "window_width=1000\nwindow_height=500\n",  // bars, 2x enlargement
      "window_width=1000\nwindow_height=500\nscaling=sharp\n",
  };
  for (const char* prefs : windows) {
    std::filesystem::remove_all(config);
    std::filesystem::create_directories(config + "/brainlark");
    std::ofstream(config + "/brainlark/platform.ini") << prefs;
    std::string why;
    const std::string stepwise = ShowPages({before, after}, &why);
    ASSERT_FALSE(stepwise.empty()) << why;
    const std::string whole = ShowPages({after}, &why);
    ASSERT_FALSE(whole.empty()) << why;
    EXPECT_TRUE(stepwise == whole) << prefs;
    EXPECT_FALSE(ShowPages({before}, &why) == whole) << prefs << why;  // the change shows at all
  }
  std::filesystem::remove_all(config);
}

}  // namespace
