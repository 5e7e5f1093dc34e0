#include "gfx/clock.h"

#include "platform/calendar.h"
#include "platform/platform.h"

SD_DateTime SD_CalendarTime() {
  const PL_DateTime t = PL_Now();
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

std::int64_t SD_CalendarSeconds() { return PL_SecondsOf(PL_Now()); }
