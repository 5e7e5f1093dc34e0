// When a backend draws a changed screen. A change is drawn at once (a key's
// answer must not wait), at most every FrameMs; but while the screen
// changes on almost every timer tick - an animation such as the pause
// screen's falling sand - frames come at most every AnimationMs: a browser
// spends several milliseconds on each frame, whatever it shows.
#pragma once

#include <cstdint>

class PL_FramePacer {
 public:
  static constexpr double FrameMs = 16;       // ~60 frames a second
  static constexpr double AnimationMs = 250;  // 4 frames a second

  // The screen changed during timer tick `tick`.
  void Changed(std::uint32_t tick);
  // Whether the screen changed in most of the last ticks up to `tick`.
  bool Animating(std::uint32_t tick) const;
  // Milliseconds from `nowMs` until a changed screen may be drawn (0: now).
  double DelayMs(double nowMs, std::uint32_t tick) const;
  void Drawn(double nowMs) { drawnMs_ = nowMs; }

 private:
  std::uint32_t Recent(std::uint32_t tick) const;

  std::uint32_t changed_ = 0;  // bit i: a change i ticks before lastTick_
  std::uint32_t lastTick_ = 0;
  double drawnMs_ = -1e9;
};
