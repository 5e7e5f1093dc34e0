// The clock's start as the headless and browser backends read it.
#include <gtest/gtest.h>

#include "platform/calendar.h"

namespace {

TEST(Calendar, StartTimesAreReadExactly) {
  const struct {
    const char* text;
    bool read;
    PL_DateTime when;
  } cases[] = {
      {"2026-03-14 09:05:00", true, {2026, 3, 14, 9, 5, 0}},
      {"2026-3-4 9:05:07", true, {2026, 3, 4, 9, 5, 7}},
      {"2024-02-29 23:59:59", true, {2024, 2, 29, 23, 59, 59}},
      {"2026-02-29 12:00:00", false, {}},
      {"2026-03-14 09:05", false, {}},
      {"2026-03-14 09:05:00 ", false, {}},
      {"2026-03-14T09:05:00", false, {}},
      {"2026-13-01 00:00:00", false, {}},
      {"1979-12-31 00:00:00", false, {}},
      {"20260-03-14 09:05:00", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    std::int64_t seconds = 0;
    ASSERT_EQ(PL_ParseDateTime(c.text, &seconds), c.read) << c.text;
    // A refused text leaves no time to compare.
    if (!c.read) continue;
    // Turning the seconds back into fields catches a time that was read off by any amount.
    const PL_DateTime t = PL_DateTimeOf(seconds);
    EXPECT_EQ(t.year, c.when.year) << c.text;
    EXPECT_EQ(t.month, c.when.month) << c.text;
    EXPECT_EQ(t.day, c.when.day) << c.text;
    EXPECT_EQ(t.hour, c.when.hour) << c.text;
    EXPECT_EQ(t.minute, c.when.minute) << c.text;
    EXPECT_EQ(t.second, c.when.second) << c.text;
  }
}

}  // namespace
