#include "platform/frame_pacer.h"

#include <algorithm>
#include <bit>

namespace {

// An animation changes the screen in at least this many of the last eight
// ticks; the result window's flashing (every other tick) is not one.
constexpr int AnimationWindow = 8;
constexpr int AnimationTicks = 6;

}  // namespace

std::uint32_t PL_FramePacer::Recent(std::uint32_t tick) const {
  const std::uint32_t age = tick - lastTick_;
  return age >= 32 ? 0 : changed_ << age;
}

void PL_FramePacer::Changed(std::uint32_t tick) {
  changed_ = Recent(tick) | 1u;
  lastTick_ = tick;
}

bool PL_FramePacer::Animating(std::uint32_t tick) const {
  const std::uint32_t window = Recent(tick) & ((1u << AnimationWindow) - 1);
  return std::popcount(window) >= AnimationTicks;
}

double PL_FramePacer::DelayMs(double nowMs, std::uint32_t tick) const {
  const double interval = Animating(tick) ? AnimationMs : FrameMs;
  return std::max(0.0, drawnMs_ + interval - nowMs);
}
