// Renders the speaker's timeline, tick by tick, into a WAV file as it goes
// (so a long run does not hold its sound in memory).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class HLL_WavWriter {
 public:
  static constexpr int SampleRate = 22050;
  ~HLL_WavWriter() { Finish(); }
  bool Start(const std::string& path);
  // One tick's worth of samples: a square wave at frequency Hz, or silence.
  void AddTick(int frequency);
  // Completes the header and closes the file.
  void Finish();
  bool Active() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::uint32_t samples_ = 0;
  double tickPhase_ = 0;  // fractional samples carried between ticks
  double wavePhase_ = 0;  // position within the square wave, 0..1
};
