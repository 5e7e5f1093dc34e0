// The pause screen's sand: where it may draw and how it cycles.
#include <algorithm>
#include <cstring>

#include "gfx/video.h"
#include "lib/random.h"
#include "screens/game/pause_sand.h"
#include "tests/e2e/game_screen_fixture.h"

namespace {

using PauseSandTest = GameScreenTest;

constexpr std::uint8_t Untouched = 5;

void ClearVisible() { std::memset(DR_VisiblePage(), Untouched, DR_ScreenWidth * DR_ScreenHeight); }

// The box of every pixel the animation changed; false when none changed.
bool ChangedBox(int& x0, int& y0, int& x1, int& y1) {
  x0 = y0 = 1 << 20;
  x1 = y1 = -1;
  const std::uint8_t* page = DR_VisiblePage();
  for (int y = 0; y < DR_ScreenHeight; ++y)
    for (int x = 0; x < DR_ScreenWidth; ++x)
      if (page[y * DR_ScreenWidth + x] != Untouched) {
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
      }
  return x1 >= 0;
}

TEST_F(PauseSandTest, CoversTheQuestionWindowAndNeverLeavesItsFrame) {
  // The question window's interior: 600 x 170.
  SandState sand;
  SandSetup(sand, 20, 44, 620, 214);
  EXPECT_EQ(sand.columns.size(), 606u);
  EXPECT_EQ(sand.height, 178);
  EXPECT_EQ(sand.stopLevel, 59);
  ClearVisible();
  LB_SeedRandom(1);
  for (int i = 0; i < 4000; ++i) SandStep(sand);
  int x0, y0, x1, y1;
  ASSERT_TRUE(ChangedBox(x0, y0, x1, y1));
  // Inside the window's frame: 10 pixels around the interior.
  EXPECT_GE(x0, 20 - 10);
  EXPECT_LE(x1, 620 + 10);
  EXPECT_GE(y0, 44 - 5);
  EXPECT_LE(y1, 214 + 10);
  // Grains reached the bottom of the well.
  EXPECT_EQ(y1, 44 - 5 + 178);
}

TEST_F(PauseSandTest, PilesStopTheRainThenDrainAwayAndItRainsAgain) {
  SandState sand;
  SandSetup(sand, 100, 100, 110, 112);
  ClearVisible();
  LB_SeedRandom(3);
  bool stopped = false, drained = false, restarted = false;
  for (int i = 0; i < 20000 && !restarted; ++i) {
    SandStep(sand);
    if (!sand.spawning && !sand.draining) stopped = true;
    if (stopped && sand.draining) drained = true;
    if (drained && sand.spawning) restarted = true;
  }
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(drained);
  EXPECT_TRUE(restarted);
  // Drained to the end: every column is empty when the rain restarts, and
  // the well is black (white and grey grains all switched off).
  for (const SandColumn& c : sand.columns) EXPECT_EQ(c.top, sand.height);
  const std::uint8_t* page = DR_VisiblePage();
  for (int y = 0; y < DR_ScreenHeight; ++y)
    for (int x = 0; x < DR_ScreenWidth; ++x) {
      const std::uint8_t p = page[y * DR_ScreenWidth + x];
      ASSERT_TRUE(p == Untouched || p == 0 || p == 8) << x << "," << y << " = " << int(p);
    }
}

}  // namespace
