// Calendar time for the status-line clock, the question timer and the date
// of a high score. Comes from the platform: the real local time under SDL and
// in a browser, the virtual clock (BL_TIME plus elapsed ticks) under headless
// and wherever BL_TIME is set.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// year 2026, month 1..12, day 1..31, hour 0..23, minute and second 0..59.
using SD_DateTime = PL_DateTime;

SD_DateTime SD_CalendarTime();
// Seconds since 1970-01-01 00:00:00 in the same local time as above.
std::int64_t SD_CalendarSeconds();
// The SD_TickCount by which the calendar (SD_CalendarSeconds) reaches
// `second`, for a wait that should end when a shown time changes.
std::uint32_t SD_TickAtCalendarSecond(std::int64_t second);
