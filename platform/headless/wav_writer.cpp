/*
 * Streams the speaker's sound as 8-bit unsigned mono PCM at SampleRate. Start writes a header with
 * length zero, AddTick appends the samples of each timer tick, and Finish rewrites the header with
 * the real count and closes the file. Start and the destructor both call Finish, so an open file
 * is always completed first.
 */
#include "platform/headless/wav_writer.h"

#include "platform/platform.h"

namespace {

void PutLe(std::FILE* f, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

// The RIFF size is the 36 header bytes that follow it plus one byte per sample.
void WriteHeader(std::FILE* f, std::uint32_t samples) {
  std::fputs("RIFF", f);
  PutLe(f, 36 + samples, 4);
  std::fputs("WAVEfmt ", f);
  PutLe(f, 16, 4);
  PutLe(f, 1, 2);  // PCM
  PutLe(f, 1, 2);  // mono
  PutLe(f, HLL_WavWriter::SampleRate, 4);
  PutLe(f, HLL_WavWriter::SampleRate, 4);  // bytes per second
  PutLe(f, 1, 2);                          // block align
  PutLe(f, 8, 2);                          // bits per sample
  std::fputs("data", f);
  PutLe(f, samples, 4);
}

}  // namespace

bool HLL_WavWriter::Start(const std::string& path) {
  Finish();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  samples_ = 0;
  tickPhase_ = 0;
  wavePhase_ = 0;
  WriteHeader(file_, 0);
  return true;
}

void HLL_WavWriter::AddTick(int frequency) {
  if (!file_) return;
  // That is about 1211.08 samples per tick; the fraction carries in tickPhase_, so ticks alternate
  // between 1211 and 1212 samples and the average rate stays exact.
  tickPhase_ += SampleRate / PL_TicksPerSecond;
  const int count = static_cast<int>(tickPhase_);
  tickPhase_ -= count;
  for (int i = 0; i < count; ++i) {
    int sample = 128;
    // Zero, negative or at-or-above-Nyquist (11025 Hz) frequencies give the midpoint 128, which is
    // silence.
    if (frequency > 0 && frequency < SampleRate / 2) {
      wavePhase_ += static_cast<double>(frequency) / SampleRate;
      if (wavePhase_ >= 1) wavePhase_ -= 1;
      sample = wavePhase_ < 0.5 ? 128 + 24 : 128 - 24;  // quiet: the speaker was loud enough
    }
    std::fputc(sample, file_);
  }
  samples_ += static_cast<std::uint32_t>(count);
}

void HLL_WavWriter::Finish() {
  if (!file_) return;
  // Seeking back to the start lets the final header overwrite the placeholder.
  std::fseek(file_, 0, SEEK_SET);
  WriteHeader(file_, samples_);
  std::fclose(file_);
  file_ = nullptr;
}
