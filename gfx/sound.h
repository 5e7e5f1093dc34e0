// The 18.2 Hz timer tick and the PC speaker's tone sequences.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Ticks since SD_Startup at 1,193,182 / 65,536 Hz, worked out from the
// platform's clock whenever it is read (nothing wakes 18 times a second to
// count them), frozen while the module is stopped. Read it as a plain
// number: std::uint32_t now = SD_TickCount;
struct SD_TickCounter {
  operator std::uint32_t() const;
};
extern const SD_TickCounter SD_TickCount;

// One note: sounds for duration + 1 ticks; divisor 0 is a rest, otherwise a
// square wave of 1,193,182 / divisor Hz. A pair with duration 0 ends a
// sequence. The platform's own record, handed to it as it stands.
using SD_TonePair = PL_TonePair;

extern const SD_TonePair SD_TimeWarningSound[];
extern const SD_TonePair SD_RightSound[];
extern const SD_TonePair SD_WrongSound[];
extern const SD_TonePair SD_BonusSound[];

void SD_Startup();
void SD_Shutdown();
// Replaces whatever is playing; the first note starts at the next tick.
void SD_PlaySound(const SD_TonePair* sequence);

// Lets n ticks pass (a short pause): polls the input layer with an empty
// mask, so events stay queued for later and the wait sleeps until the
// pause is over, never spins. Needs SD_Startup (the tick count does not
// move before it).
void SD_WaitTicks(std::uint32_t n);
