#include "platform/headless/wav_writer.h"

#include <cstdio>
#include <memory>

#include "platform/platform.h"

namespace {

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

void HLL_WavWriter::Clear() {
  samples_.clear();
  tickPhase_ = 0;
  wavePhase_ = 0;
}

void HLL_WavWriter::AddTick(int frequency) {
  tickPhase_ += SampleRate / PL_TicksPerSecond;
  int count = static_cast<int>(tickPhase_);
  tickPhase_ -= count;
  for (int i = 0; i < count; ++i) {
    if (frequency <= 0 || frequency >= SampleRate / 2) {
      samples_.push_back(128);
      continue;
    }
    wavePhase_ += static_cast<double>(frequency) / SampleRate;
    if (wavePhase_ >= 1) wavePhase_ -= 1;
    // A quiet square wave: the speaker was loud enough.
    samples_.push_back(wavePhase_ < 0.5 ? 128 + 24 : 128 - 24);
  }
}

bool HLL_WavWriter::Write(const std::string& path) const {
  std::vector<std::uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  PutLe(out, static_cast<std::uint32_t>(36 + samples_.size()), 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, SampleRate, 4);
  PutLe(out, SampleRate, 4);  // bytes per second
  PutLe(out, 1, 2);           // block align
  PutLe(out, 8, 2);           // bits per sample
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLe(out, static_cast<std::uint32_t>(samples_.size()), 4);
  out.insert(out.end(), samples_.begin(), samples_.end());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}
