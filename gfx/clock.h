// Calendar time for the status-line clock, the question timer and the
// random seed. Comes from the platform: the real local time under SDL, the
// virtual clock (BL_TIME plus elapsed ticks) under headless.
#pragma once

#include <cstdint>

struct SD_DateTime {
  int year, month, day;        // 2026, 1..12, 1..31
  int hour, minute, second;    // 0..23, 0..59, 0..59
};

SD_DateTime SD_CalendarTime();
// Seconds since 1970-01-01 00:00:00 in the same local time as above.
std::int64_t SD_CalendarSeconds();
// The SD_TickCount by which the calendar (SD_CalendarSeconds) reaches
// `second`, for a wait that should end when a shown time changes.
std::uint32_t SD_TickAtCalendarSecond(std::int64_t second);
