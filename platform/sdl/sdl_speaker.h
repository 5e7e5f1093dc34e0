// The PC speaker through SDL audio: a square wave whose notes last whole
// ticks, timed by the audio stream itself so they are exact to the sample.
#pragma once

#include <SDL.h>

#include "platform/platform.h"
#include "platform/tone_player.h"

class PLL_Speaker {
 public:
  // False (and silent from then on) when no audio device can be opened.
  bool Open(int volumePercent);
  void Close();
  void Play(const PL_TonePair* pairs);
  void Stop();
  // Pauses the audio stream once a sequence has finished, and closes the
  // device after a while of silence: SDL's audio thread keeps waking for
  // a paused device, which was half of what a waiting game cost.
  void Idle();

 private:
  bool OpenDevice();
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(Sint16* samples, int count);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 48000;
  Sint16 amplitude_ = 0;
  PL_TonePlayer player_;   // touched under the audio device lock
  double toNextTick_ = 0;  // samples left in the current tick
  double phase_ = 0;       // position within the wave, 0..1
  bool paused_ = true;
  bool audio_ = false;       // the audio subsystem runs
  int volumePercent_ = 0;
  Uint32 silentSince_ = 0;   // SDL ticks when the last sequence ended
};
