// Calendar arithmetic (no time zones: times are local wall-clock times).
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/platform.h"

// "YYYY-MM-DD HH:MM:SS" -> seconds since 1970-01-01 00:00:00.
bool PL_ParseDateTime(const char* text, std::int64_t* seconds);
PL_DateTime PL_DateTimeOf(std::int64_t seconds);
// The local wall-clock time of SECONDS since the epoch (as std::time gives
// them), with MILLISECOND added as it stands: the desktop's and the
// browser's clocks.
PL_DateTime PL_LocalDateTime(std::time_t seconds, int millisecond);
// Seconds since 1970-01-01 00:00:00 of a wall-clock time.
std::int64_t PL_SecondsOf(const PL_DateTime& t);
