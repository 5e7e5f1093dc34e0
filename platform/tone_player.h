// The speaker's note sequencer, stepped once per timer tick: a pair
// (duration, divisor) is taken on one tick and sounds for duration + 1 ticks;
// a pair with duration 0 ends the sequence and silences the speaker.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

class PL_TonePlayer {
 public:
  // Replaces the current sequence; its first pair is taken at the next Tick.
  void Start(const PL_TonePair* pairs);
  void Stop();
  // One tick. Returns true when what the speaker does changed.
  bool Tick();
  std::uint16_t Divisor() const { return divisor_; }  // 0 = silent
  bool Playing() const { return playing_; }

  static int FrequencyOf(std::uint16_t divisor);  // Hz, 0 for divisor 0

 private:
  std::vector<PL_TonePair> pairs_;
  std::size_t next_ = 0;
  std::uint16_t countdown_ = 0;
  std::uint16_t divisor_ = 0;
  bool playing_ = false;
};
