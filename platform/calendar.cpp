/*
 * Converts between "YYYY-MM-DD HH:MM:SS" text, PL_DateTime fields and seconds since 1970-01-01
 * 00:00:00, ignoring time zones, and turns std::time seconds into local fields with localtime_r.
 * DaysFromCivil and CivilFromDays map dates to day counts and back through 400-year eras of 146097
 * days. The public functions add or split off the seconds of the day.
 */
#include "platform/calendar.h"

#include <cstdio>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as months 11 and 12 of the previous year, so the leap day ends the
  // year. For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, giving 584388 + 135080 -
  // 719468 = 0.
  y -= m <= 2;
  // Rounds the era down for negative years, where plain division would round toward zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int* year, int* month, int* day) {
  z += 719468;
  // The same downward rounding for day counts before 0000-03-01.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (m <= 2));
  *month = m;
  *day = d;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

bool PL_ParseDateTime(const char* text, std::int64_t* seconds) {
  // "YYYY-MM-DD HH:MM:SS", each field of one digit up to its width (read
  // without scanf, whose floating-point machinery would double the
  // browser build's parsing code).
  int fields[6] = {};
  constexpr int digits[6] = {4, 2, 2, 2, 2, 2};
  constexpr char after[6] = {'-', '-', ' ', ':', ':', '\0'};
  const char* at = text;
  for (int f = 0; f < 6; ++f) {
    int read = 0;
    for (; read < digits[f] && *at >= '0' && *at <= '9'; ++read, ++at)
      fields[f] = fields[f] * 10 + (*at - '0');
    // A field takes one digit up to its width, so "2024-3-5 7:08:09" parses. The last separator is
    // the terminating NUL, so trailing text is rejected.
    if (read == 0 || *at++ != after[f]) return false;
  }
  const int y = fields[0], mo = fields[1], d = fields[2], h = fields[3], mi = fields[4],
            s = fields[5];
  static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Years before 1980 are refused; the month's day limit is checked next.
  if (y < 1980 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h > 23 || h < 0 || mi < 0 || mi > 59 ||
      s < 0 || s > 59)
    return false;
  // February allows 29 days only in leap years: 2000-02-29 passes and 2100-02-29 fails.
  if (d > monthDays[mo - 1] + (mo == 2 && IsLeap(y))) return false;
  *seconds = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
  return true;
}

PL_DateTime PL_DateTimeOf(std::int64_t seconds) {
  // Floor division, so -1 second gives day -1 with rest 86399, which is 1969-12-31 23:59:59.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  std::int64_t rest = seconds - days * 86400;
  PL_DateTime t{};
  CivilFromDays(days, &t.year, &t.month, &t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::int64_t PL_SecondsOf(const PL_DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

PL_DateTime PL_LocalDateTime(std::time_t seconds, int millisecond) {
  std::tm local{};
  // localtime_r is the POSIX reentrant form and applies the host's time zone.
  localtime_r(&seconds, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec,     millisecond};
}
