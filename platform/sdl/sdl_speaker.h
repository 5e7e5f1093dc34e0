// The PC speaker through SDL audio: a square wave whose notes last whole
// ticks, timed by the audio stream itself so they are exact to the sample.
#pragma once

#include <SDL.h>

#include "platform/platform.h"
#include "platform/tone_player.h"

class PLL_Speaker {
 public:
  // Remembers the loudness; the audio device is opened by the first note.
  void Open(int volumePercent);
  void Close();
  void Play(const PL_TonePair* pairs);
  void Stop();
  // Pauses the audio stream once a sequence has finished, and after a while
  // of silence closes the device and SDL's audio subsystem with it: a paused
  // device keeps SDL's audio thread waking, and an open subsystem keeps its
  // device watcher looking for new sound cards every second.
  void Idle();
  // Milliseconds until Idle has something to do; -1 when it never will
  // (the device is closed).
  int MsUntilIdle() const;

 private:
  bool Start();
  void Shut();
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
  bool wanted_ = false;        // Open was called: sound may be played
  bool unavailable_ = false;   // no audio to be had: silent from then on
  bool driverByName_ = false;  // started with SDL_AudioInit, not the subsystem
  int volumePercent_ = 0;
  Uint32 silentSince_ = 0;  // SDL ticks when the last sequence ended
};

// Whether ALSA would find a sound card: without one, opening it only prints
// errors. Reads the kernel's card list (`cards`, normally /proc/asound/cards).
bool PLL_AlsaHasCard(const char* cards);
