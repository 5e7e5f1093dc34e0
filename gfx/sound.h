// The 18.2 Hz timer tick and the PC speaker's tone sequences.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/platform.h"

// Ticks since SD_Startup at 1,193,182 / 65,536 Hz. Advanced by the platform's
// tick source (a timer thread under SDL, the virtual clock headless); read it
// as a plain number: std::uint32_t now = SD_TickCount;
extern std::atomic<std::uint32_t> SD_TickCount;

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
// mask, so events stay queued for later and the wait sleeps, never spins.
// Needs SD_Startup (the tick count does not move before it).
void SD_WaitTicks(std::uint32_t n);
