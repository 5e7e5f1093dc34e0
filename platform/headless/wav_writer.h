// Renders the speaker's timeline, tick by tick, into a WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HLL_WavWriter {
 public:
  static constexpr int SampleRate = 22050;
  void Clear();
  // One tick's worth of samples: a square wave at frequency Hz, or silence.
  void AddTick(int frequency);
  bool Write(const std::string& path) const;

 private:
  std::vector<std::uint8_t> samples_;
  double tickPhase_ = 0;   // fractional samples carried between ticks
  double wavePhase_ = 0;   // position within the square wave, 0..1
};
