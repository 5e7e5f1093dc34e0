// The timer tick and the speaker. The platform supplies an 18.2 Hz tick and
// plays note sequences; this module counts the ticks and holds the program's
// four sounds.
#include "gfx/sound.h"

#include <vector>

#include "gfx/input.h"
#include "platform/platform.h"

std::atomic<std::uint32_t> SD_TickCount{0};

const SD_TonePair SD_TimeWarningSound[] = {{1, 1000}, {0, 0}};
const SD_TonePair SD_RightSound[] = {{1, 7000}, {1, 3500}, {1, 1750}, {0, 0}};
const SD_TonePair SD_WrongSound[] = {{22, 12000}, {0, 0}};
const SD_TonePair SD_BonusSound[] = {{1, 3500}, {1, 7000}, {1, 3500}, {1, 1750}, {1, 875}, {0, 0}};

namespace {

bool Started = false;

void OnTick() { SD_TickCount.fetch_add(1); }

}  // namespace

void SD_Startup() {
  if (Started) return;
  PL_Open();
  SD_TickCount = 0;
  PL_SetTickHandler(OnTick);
  Started = true;
}

void SD_Shutdown() {
  if (!Started) return;
  PL_SetTickHandler(nullptr);
  // A note still sounding would otherwise outlive the program's screen.
  PL_StopTones();
  Started = false;
}

void SD_PlaySound(const SD_TonePair* sequence) {
  if (!Started || !sequence) return;
  PL_PlayTones(sequence);
}

void SD_WaitTicks(std::uint32_t n) {
  // Through the input layer, so keys typed meanwhile are queued, the window
  // stays responsive and the headless script keeps running.
  const std::uint32_t start = SD_TickCount;
  while (SD_TickCount - start < n) IN_GetEvent(0);
}
