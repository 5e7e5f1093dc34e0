#include "gfx/clock.h"

#include "platform/calendar.h"
#include "platform/platform.h"

SD_DateTime SD_CalendarTime() { return PL_Now(); }

std::int64_t SD_CalendarSeconds() { return PL_SecondsOf(PL_Now()); }
