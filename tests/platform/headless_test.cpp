// The headless backend driven through the platform interface, as the
// program drives it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/letterbox.h"
#include "platform/platform.h"
#include "platform/prefs.h"

namespace {

// The backend is chosen through BL_PLATFORM before PL_Open. HL_Reset comes first, so each test
// starts at tick 0 with no script, as the first test checks.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("BL_PLATFORM", "headless", 1);
    HL_Reset();
    PL_Open();
  }
  void TearDown() override { PL_Close(); }

  // What the program would see if it asked for input now, after waiting.
  static std::vector<PL_Input> DrainAfterWait() {
    // Lets one tick pass, then polls until no input is left.
    PL_Wait(PL_Ticks() + 1);
    std::vector<PL_Input> out;
    PL_Input in;
    while (PL_PollInput(in)) out.push_back(in);
    return out;
  }
};

// Loading the script moves no time. The first wait delivers the key. Each of the three "wait"
// ticks delivers nothing. The click comes as a press and then a release on separate waits. The
// wait after the last step raises the quit request.
TEST_F(HeadlessTest, ScriptFeedsOneStepPerWaitAndTimeOnlyOnWait) {
  ASSERT_TRUE(HL_LoadScriptText("key A\nwait 3\nclick 5 6\n", "t"));
  EXPECT_EQ(PL_Ticks(), 0u);
  auto in = DrainAfterWait();
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].kind, PL_Input::KEY);
  // A plain letter key gives the lower-case character.
  EXPECT_EQ(in[0].ascii, 'a');
  for (std::uint32_t t = 1; t <= 3; ++t) {
    EXPECT_TRUE(DrainAfterWait().empty());
    EXPECT_EQ(PL_Ticks(), t);
  }
  in = DrainAfterWait();
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].buttons, 1);
  in = DrainAfterWait();
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].buttons, 0);
  EXPECT_EQ(in[0].x, 5);
  EXPECT_FALSE(PL_QuitRequested());
  DrainAfterWait();
  EXPECT_TRUE(PL_QuitRequested());
}

TEST_F(HeadlessTest, SnapWritesTheLastPresentedPage) {
  std::vector<std::uint8_t> page(PL_Width * PL_Height, 1);
  page[0] = 14;
  const std::uint8_t palette[17] = {0,    1,    2,    3,    4,    5,    0x14, 7, 0x38,
                                    0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0};
  PL_Present(page.data(), palette);
  EXPECT_EQ(HL_VisiblePage()[0], 14);
  // The process id keeps parallel test runs apart. Removing the file first means the exists check
  // can only pass if this run wrote it.
  const std::string file = ::testing::TempDir() + "snap_test." + std::to_string(getpid()) + ".png";
  std::filesystem::remove(file);
  ASSERT_TRUE(HL_LoadScriptText("snap " + file + "\n", "t"));
  DrainAfterWait();
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream png(file, std::ios::binary);
  char magic[8];
  png.read(magic, 8);
  // The first byte of the PNG signature is not a letter, so only bytes 1 to 3 are compared.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// A real wait may end early: without a script each wait lets one tick
// pass toward its deadline, never beyond it, however far off it is.
TEST_F(HeadlessTest, WithoutScriptEachWaitLetsOneTickPass) {
  // From tick 0, a wait for tick 5 lets only tick 1 pass.
  PL_Wait(5);
  EXPECT_EQ(PL_Ticks(), 1u);
  // HL_LastWaitAhead records how far ahead the deadline of the last wait lay.
  PL_Wait(PL_Ticks() + PL_NoDeadline);
  EXPECT_EQ(PL_Ticks(), 2u);
  EXPECT_EQ(HL_LastWaitAhead(), PL_NoDeadline);
  // A deadline already reached lets no tick pass.
  PL_Wait(2);
  EXPECT_EQ(PL_Ticks(), 2u);
}

TEST(HeadlessFiles, ToneLogAndWavRecordTheSpeaker) {
  const std::string log = ::testing::TempDir() + "tones." + std::to_string(getpid()) + ".txt";
  const std::string wav = ::testing::TempDir() + "tones." + std::to_string(getpid()) + ".wav";
  // The recording variables must be set before HL_Reset and PL_Open for this backend to pick them
  // up.
  setenv("BL_PLATFORM", "headless", 1);
  setenv("BL_TONELOG", log.c_str(), 1);
  setenv("BL_WAV", wav.c_str(), 1);
  HL_Reset();
  PL_Open();
  HL_AdvanceTicks(2);
  const PL_TonePair beep[] = {{1, 1000}, {0, 0}};
  PL_PlayTones(beep);
  // Two ticks before the tone plus ten after it make the 12 ticks the WAV size is checked against.
  HL_AdvanceTicks(10);
  PL_Close();
  // Unset so tests later in the same process record nothing.
  unsetenv("BL_TONELOG");
  unsetenv("BL_WAV");
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "3 1193\n5 0\n");
  // 12 ticks at 22,050 samples a second after a 44-byte header.
  EXPECT_NEAR(static_cast<double>(std::filesystem::file_size(wav)), 44 + 12 * 22050 / 18.2065, 2);
}

TEST(HeadlessExit, ProgramStillRunningLongAfterTheScriptEndsIsStopped) {
  // The loop never ends by itself; the backend must stop it with exit code 3 and a message naming
  // the script.
  EXPECT_EXIT(
      {
        setenv("BL_PLATFORM", "headless", 1);
        HL_Reset();
        PL_Open();
        HL_LoadScriptText("wait 1\n", "stuck.txt");
        for (;;) PL_Wait(PL_Ticks() + 1);
      },
      ::testing::ExitedWithCode(3), "still runs 1000 ticks after script stuck.txt ended");
}

// PL_FitPage centres a 4:3 image. For 1920x1080 that is 1440x1080 at x = (1920 - 1440) / 2 = 240,
// and for 800x800 it is 800x600 at y = 100. The mouse is mapped back to page pixels: window y 540
// becomes 540 * 350 / 1080 = 175, and the last window row becomes page row 349.
TEST(Letterbox, PageKeepsFourByThreeAndMapsTheMouse) {
  const struct {
    int w, h;
    PL_Rect want;
  } cases[] = {{640, 480, {0, 0, 640, 480}},
               {1920, 1080, {240, 0, 1440, 1080}},
               {800, 800, {0, 100, 800, 600}}};
  for (const auto& c : cases) {
    const PL_Rect r = PL_FitPage(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
  }
  const PL_Rect r = PL_FitPage(1920, 1080);
  int x = 0, y = 0;
  PL_WindowToPage(r, 240 + 1439, 1079, &x, &y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 349);
  PL_WindowToPage(r, 240 + 720, 540, &x, &y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 175);
  PL_WindowToPage(r, 100, 0, &x, &y);  // on the bar left of the image
  // A point on a side bar maps outside the page, here to a negative x.
  EXPECT_LT(x, 0);
}

TEST(Prefs, RoundTripAndToleranceOfBadLines) {
  PL_Prefs p;
  p.windowX = 12;
  p.windowY = 34;
  p.windowWidth = 1280;
  p.windowHeight = 960;
  p.fullscreen = true;
  p.sharp = true;
  p.volume = 55;
  p.opengl = true;
  const PL_Prefs back = PL_ParsePrefs(PL_FormatPrefs(p));
  EXPECT_EQ(back.windowX, 12);
  EXPECT_EQ(back.windowWidth, 1280);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_TRUE(back.sharp);
  EXPECT_EQ(back.volume, 55);
  EXPECT_TRUE(back.opengl);
  // Each bad line is ignored on its own. A volume of 400 keeps the default, unknown scaling and
  // renderer values leave sharp and opengl false, a window width of 20 is left at 0, and a line
  // without '=' is skipped.
  const PL_Prefs odd =
      PL_ParsePrefs("volume=400\nscaling=blurry\nnonsense\nwindow_width=20\nrenderer=vulkan\n");
  EXPECT_EQ(odd.volume, PL_Prefs{}.volume);
  EXPECT_FALSE(odd.sharp);
  EXPECT_EQ(odd.windowWidth, 0);
  EXPECT_FALSE(odd.opengl);
}

}  // namespace
