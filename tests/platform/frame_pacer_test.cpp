// Frames come at once for a change, and sparingly only while the screen
// changes on almost every tick.
#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

namespace {

constexpr double TickMs = 1000 / 18.2;

TEST(FramePacer, AChangeIsDrawnAtOnceAfterAQuietSpell) {
  PL_FramePacer pacer;
  pacer.Drawn(0);
  pacer.Changed(100);
  EXPECT_EQ(pacer.DelayMs(100 * TickMs, 100), 0);
  pacer.Drawn(100 * TickMs);
  EXPECT_GT(pacer.DelayMs(100 * TickMs + 5, 100), 0) << "no more than one frame every 16 ms";
}

TEST(FramePacer, OnlyAChangeOnAlmostEveryTickIsAnAnimation) {
  const struct {
    const char* what;
    int every;  // a change every N ticks
    bool animating;
  } cases[] = {
      {"falling sand: every tick", 1, true},
      {"the result's flashing: every other tick", 2, false},
      {"a blinking cursor: every sixth tick", 6, false},
  };
  for (const auto& c : cases) {
    PL_FramePacer pacer;
    for (std::uint32_t t = 10; t < 40; t += c.every) pacer.Changed(t);
    const std::uint32_t last = 10 + (29 / c.every) * c.every;
    EXPECT_EQ(pacer.Animating(last), c.animating) << c.what;
  }
}

TEST(FramePacer, AnimationFramesAreSpacedAndEndWhenTheScreenRests) {
  PL_FramePacer pacer;
  for (std::uint32_t t = 0; t < 20; ++t) pacer.Changed(t);
  pacer.Drawn(19 * TickMs);
  EXPECT_TRUE(pacer.Animating(19));
  EXPECT_GT(pacer.DelayMs(20 * TickMs, 20), TickMs) << "the next frame skips a tick or two";
  EXPECT_LE(pacer.DelayMs(20 * TickMs, 20), PL_FramePacer::AnimationMs);
  // Three quiet ticks later the animation is over: its last change is drawn at once.
  pacer.Changed(23);
  EXPECT_FALSE(pacer.Animating(23));
  EXPECT_EQ(pacer.DelayMs(23 * TickMs, 23), 0);
}

}  // namespace
