// Where a finger's touch lands: on the control it touches, else on the
// nearest one within reach, and on an answer's letter when it touches the
// answer's text.
#include <gtest/gtest.h>

#include "platform/touch_landing.h"

namespace {

// Two small menu items side by side, a check box below, and an answer's
// text standing in for its letter button at (15, 105).
const PL_TouchTarget Screen[] = {
    {10, 0, 50, 12, -1, -1, true, "Info"},    {50, 0, 90, 12, -1, -1, true, "Quit"},
    {20, 40, 80, 52, -1, -1, false, "Sound"}, {10, 100, 20, 110, -1, -1, false, "A"},
    {30, 100, 200, 120, 15, 105, false, "A"},
};
constexpr int ReachX = 12, ReachY = 8;

TEST(TouchLanding, ATouchLandsOnTheControlAFingerMeans) {
  const struct {
    const char* what;
    int x, y;
    int landX, landY;
    bool onTarget;
  } cases[] = {
      {"on a control: where it touched", 30, 5, 30, 5, true},
      {"just below a menu item: inside it", 30, 18, 30, 9, true},
      {"below both items, nearer the second", 52, 16, 52, 9, true},
      {"left of the check box, within reach", 10, 46, 22, 46, true},
      {"beyond reach down", 30, 22, 30, 22, false},
      {"beyond reach across", 95, 46, 95, 46, false},
      {"between two targets, nearer the check box", 50, 34, 50, 42, true},
      {"on an answer's text: on its letter", 150, 115, 15, 105, true},
      {"just beside an answer's text: on its letter", 205, 110, 15, 105, true},
  };
  for (const auto& c : cases) {
    const PL_TouchLanding landing =
        PL_LandTouch(Screen, std::size(Screen), c.x, c.y, ReachX, ReachY);
    EXPECT_EQ(landing.x, c.landX) << c.what;
    EXPECT_EQ(landing.y, c.landY) << c.what;
    EXPECT_EQ(landing.onTarget, c.onTarget) << c.what;
  }
}

TEST(TouchLanding, NoTargetsLeaveTheTouchWhereItIs) {
  const PL_TouchLanding landing = PL_LandTouch(nullptr, 0, 300, 200, ReachX, ReachY);
  EXPECT_EQ(landing.x, 300);
  EXPECT_EQ(landing.y, 200);
  EXPECT_FALSE(landing.onTarget);
}

}  // namespace
