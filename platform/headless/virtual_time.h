// Calendar arithmetic for the virtual clock (no time zones: the clock shows
// what BL_TIME says, plus the ticks that passed).
#pragma once

#include <cstdint>

#include "platform/platform.h"

// "YYYY-MM-DD HH:MM:SS" -> seconds since 1970-01-01 00:00:00.
bool HLL_ParseDateTime(const char* text, std::int64_t* seconds);
PL_DateTime HLL_DateTimeOf(std::int64_t seconds);
