#include "gfx/clock.h"

#include <cmath>

#include "gfx/sound.h"
#include "platform/calendar.h"
#include "platform/platform.h"

SD_DateTime SD_CalendarTime() { return PL_Now(); }

std::int64_t SD_CalendarSeconds() { return PL_SecondsOf(PL_Now()); }

std::uint32_t SD_TickAtCalendarSecond(std::int64_t second) {
  const PL_DateTime now = PL_Now();
  const double seconds = static_cast<double>(second - PL_SecondsOf(now)) - now.millisecond / 1000.0;
  const std::uint32_t tick = SD_TickCount;
  if (seconds <= 0) return tick;
  // Rounded up: woken on the tick after the second has begun, never before.
  return tick + static_cast<std::uint32_t>(std::ceil(seconds * PL_TicksPerSecond));
}
