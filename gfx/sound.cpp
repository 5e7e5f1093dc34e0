// The timer tick and the speaker. The platform supplies an 18.2 Hz tick and
// plays note sequences; this module counts the ticks and holds the program's
// four sounds.
#include "gfx/sound.h"

#include "gfx/input.h"
#include "platform/platform.h"

const SD_TickCounter SD_TickCount{};

const SD_TonePair SD_TimeWarningSound[] = {{1, 1000}, {0, 0}};
const SD_TonePair SD_RightSound[] = {{1, 7000}, {1, 3500}, {1, 1750}, {0, 0}};
const SD_TonePair SD_WrongSound[] = {{22, 12000}, {0, 0}};
const SD_TonePair SD_BonusSound[] = {{1, 3500}, {1, 7000}, {1, 3500}, {1, 1750}, {1, 875}, {0, 0}};

namespace {

bool Started = false;
std::uint32_t StartTick = 0;  // the platform's tick at SD_Startup
std::uint32_t Frozen = 0;     // the count while stopped

}  // namespace

SD_TickCounter::operator std::uint32_t() const { return Started ? PL_Ticks() - StartTick : Frozen; }

void SD_Startup() {
  if (Started) return;
  PL_Open();
  StartTick = PL_Ticks();
  Started = true;
}

void SD_Shutdown() {
  if (!Started) return;
  Frozen = SD_TickCount;
  Started = false;
  // A note still sounding would otherwise outlive the program's screen.
  PL_StopTones();
}

void SD_PlaySound(const SD_TonePair* sequence) {
  if (!Started || !sequence) return;
  PL_PlayTones(sequence);
}

void SD_WaitTicks(std::uint32_t n) {
  // Through the input layer, so keys typed meanwhile are queued, the window
  // stays responsive and the headless script keeps running.
  const std::uint32_t start = SD_TickCount;
  while (SD_TickCount - start < n) {
    IN_WakeBy(start + n);
    IN_GetEvent(0);
  }
}
