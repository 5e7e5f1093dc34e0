#include "platform/sdl/sdl_speaker.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr Uint32 CloseAfterMs = 3000;  // silence before the device is closed
constexpr int PlayingCheckMs = 100;    // how often the end of a sequence is looked for

}  // namespace

bool PLL_AlsaHasCard(const char* cards) {
  std::ifstream in(cards);
  std::string line;
  if (!std::getline(in, line)) return false;
  return line.find("no soundcards") == std::string::npos;
}

void PLL_Speaker::Open(int volumePercent) {
  wanted_ = true;
  unavailable_ = false;
  volumePercent_ = volumePercent;
}

// SDL's audio, on the first driver that works. Left to itself SDL would try
// ALSA on a machine without a sound card (a server, a virtual display) and
// the library would print its errors on the console; the choice is SDL's
// alone when SDL_AUDIODRIVER names a driver.
bool PLL_Speaker::Start() {
  if (const char* asked = std::getenv("SDL_AUDIODRIVER"); asked && *asked) {
    driverByName_ = false;
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  const bool alsaCard = PLL_AlsaHasCard("/proc/asound/cards");
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* name = SDL_GetAudioDriver(i);
    if (std::strcmp(name, "disk") == 0 || std::strcmp(name, "dummy") == 0) continue;
    if (std::strcmp(name, "alsa") == 0 && !alsaCard) continue;
    if (SDL_AudioInit(name) == 0) {
      driverByName_ = true;
      return true;
    }
  }
  return false;
}

void PLL_Speaker::Shut() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (driverByName_)
    SDL_AudioQuit();
  else if (SDL_WasInit(SDL_INIT_AUDIO))
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  driverByName_ = false;
  paused_ = true;
}

bool PLL_Speaker::OpenDevice() {
  if (!Start()) return false;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // ~11 ms: a tone starts without a noticeable lag
  want.callback = &PLL_Speaker::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Shut();
    return false;
  }
  rate_ = have.freq;
  // A full-scale square wave is harsh in headphones; 100% is a third of it.
  amplitude_ = static_cast<Sint16>(std::clamp(volumePercent_, 0, 100) * 32767 / 300);
  paused_ = true;
  silentSince_ = SDL_GetTicks();
  return true;
}

void PLL_Speaker::Close() {
  Shut();
  wanted_ = false;
}

void PLL_Speaker::Play(const PL_TonePair* pairs) {
  if (device_ == 0) {
    if (!wanted_ || unavailable_) return;
    if (!OpenDevice()) {
      unavailable_ = true;  // asked once; the game runs silently
      return;
    }
  }
  SDL_LockAudioDevice(device_);
  player_.Start(pairs);
  // The first note starts with the next buffer rather than at the next
  // 55 ms tick: notes keep whole-tick lengths, and the sound is not late.
  player_.Tick();
  toNextTick_ = rate_ / PL_TicksPerSecond;
  SDL_UnlockAudioDevice(device_);
  if (paused_) {
    paused_ = false;
    SDL_PauseAudioDevice(device_, 0);
  }
}

void PLL_Speaker::Stop() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  player_.Stop();
  SDL_UnlockAudioDevice(device_);
}

void PLL_Speaker::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<PLL_Speaker*>(self)->Fill(reinterpret_cast<Sint16*>(stream),
                                        bytes / static_cast<int>(sizeof(Sint16)));
}

void PLL_Speaker::Fill(Sint16* samples, int count) {
  const double samplesPerTick = rate_ / PL_TicksPerSecond;
  for (int i = 0; i < count; ++i) {
    if (player_.Playing()) {
      toNextTick_ -= 1;
      if (toNextTick_ <= 0) {
        toNextTick_ += samplesPerTick;
        player_.Tick();
      }
    }
    const int frequency = PL_TonePlayer::FrequencyOf(player_.Divisor());
    if (frequency <= 0 || frequency >= rate_ / 2) {
      samples[i] = 0;
      continue;
    }
    phase_ += static_cast<double>(frequency) / rate_;
    if (phase_ >= 1) phase_ -= 1;
    samples[i] = phase_ < 0.5 ? amplitude_ : static_cast<Sint16>(-amplitude_);
  }
}

void PLL_Speaker::Idle() {
  if (device_ == 0) return;
  if (paused_) {
    if (SDL_GetTicks() - silentSince_ >= CloseAfterMs) Shut();
    return;
  }
  SDL_LockAudioDevice(device_);
  const bool playing = player_.Playing();
  SDL_UnlockAudioDevice(device_);
  if (!playing) {
    paused_ = true;
    SDL_PauseAudioDevice(device_, 1);
    silentSince_ = SDL_GetTicks();
  }
}

int PLL_Speaker::MsUntilIdle() const {
  if (device_ == 0) return -1;
  if (!paused_) return PlayingCheckMs;
  const Uint32 silent = SDL_GetTicks() - silentSince_;
  return silent >= CloseAfterMs ? 0 : static_cast<int>(CloseAfterMs - silent);
}
