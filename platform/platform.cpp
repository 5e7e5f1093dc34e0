/*
 * Holds the single active backend and forwards each PL_ call to it. With no backend open, calls do
 * nothing and queries return fixed defaults: tick 0, noon on a fixed date, no input, and a known
 * pointer. It also stores the screen queries the toolkit registers and converts EGA palette values
 * to RGB.
 */
#include <cstdlib>
#include <cstring>

#include "lib/exit.h"
#include "platform/backend.h"

namespace {

std::unique_ptr<PL_Backend> Backend;
PL_ScreenQueries ScreenQueries{};

}  // namespace

void PL_Open() {
  if (Backend) return;
#ifdef __EMSCRIPTEN__
  // In a browser page there is only the page.
  Backend = PLL_OpenWeb();
#else
  const char* name = std::getenv("BL_PLATFORM");
  // An unset or empty BL_PLATFORM chooses sdl.
  if (!name || !*name || std::strcmp(name, "sdl") == 0) {
    Backend = PLL_OpenSdl();
  } else if (std::strcmp(name, "headless") == 0) {
    Backend = PLL_OpenHeadless();
  } else {
    LB_Exit("PL_Open: Unknown platform \"%s\" (use sdl or headless)", name);
  }
#endif
}

void PL_Close() {
  if (!Backend) return;
  // Let go of the backend before closing so that nothing reaches it half-shut.
  std::unique_ptr<PL_Backend> closing = std::move(Backend);
  closing->Close();
}

bool PL_IsOpen() { return Backend != nullptr; }

void PL_Present(const std::uint8_t* pixels, const std::uint8_t palette[17]) {
  if (Backend) Backend->Present(pixels, palette);
}

bool PL_PollInput(PL_Input& input) { return Backend && Backend->PollInput(input); }
bool PL_HasMouse() { return Backend && Backend->HasMouse(); }
std::uint32_t PL_Ticks() { return Backend ? Backend->Ticks() : 0; }

PL_DateTime PL_Now() {
  if (Backend) return Backend->Now();
  // A fixed time lets callers read the clock before PL_Open.
  return {2000, 1, 1, 12, 0, 0, 0};
}

void PL_Wait(std::uint32_t untilTick) {
  if (Backend) Backend->Wait(untilTick);
}

void PL_PlayTones(const PL_TonePair* pairs) {
  if (Backend) Backend->PlayTones(pairs);
}
void PL_StopTones() {
  if (Backend) Backend->StopTones();
}
bool PL_QuitRequested() { return Backend && Backend->QuitRequested(); }
// With no backend the pointer counts as known.
bool PL_PointerKnown() { return !Backend || Backend->PointerKnown(); }
void PL_SetGameInProgress(bool inProgress) {
  if (Backend) Backend->SetGameInProgress(inProgress);
}

void PL_SetScreenQueries(const PL_ScreenQueries& queries) { ScreenQueries = queries; }
const PL_ScreenQueries& PL_GetScreenQueries() { return ScreenQueries; }

void PL_EgaToRgb(std::uint8_t value, std::uint8_t rgb[3]) {
  // Bits 2,1,0 are red, green, blue at 2/3; bits 5,4,3 the same at 1/3.
  for (int c = 0; c < 3; ++c) {
    int high = (value >> (2 - c)) & 1;
    int low = (value >> (5 - c)) & 1;
    // For example, value 0x3F sets both bits of every channel, giving 0xFF each; 0x04 sets only
    // red's 2/3 bit, giving red 0xAA.
    rgb[c] = static_cast<std::uint8_t>(0x55 * (2 * high + low));
  }
}
