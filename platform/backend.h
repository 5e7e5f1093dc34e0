// What each backend implements behind platform.h.
#pragma once

#include <memory>

#include "platform/platform.h"

// Backends implement its pure virtual calls: showing a page with its 17-entry palette, polling
// input, ticks and date, waiting, tones and quit requests. PointerKnown (true) and
// SetGameInProgress (no-op) have defaults. Each PLL_Open function returns one backend.
class PL_Backend {
 public:
  virtual ~PL_Backend() = default;
  virtual void Close() = 0;
  virtual void Present(const std::uint8_t* pixels, const std::uint8_t palette[17]) = 0;
  virtual bool PollInput(PL_Input& input) = 0;
  virtual bool HasMouse() = 0;
  virtual std::uint32_t Ticks() = 0;
  virtual PL_DateTime Now() = 0;
  virtual void Wait(std::uint32_t untilTick) = 0;
  virtual void PlayTones(const PL_TonePair* pairs) = 0;
  virtual void StopTones() = 0;
  virtual bool QuitRequested() = 0;
  virtual bool PointerKnown() { return true; }
  virtual void SetGameInProgress(bool) {}
};

std::unique_ptr<PL_Backend> PLL_OpenSdl();
std::unique_ptr<PL_Backend> PLL_OpenHeadless();
std::unique_ptr<PL_Backend> PLL_OpenWeb();
