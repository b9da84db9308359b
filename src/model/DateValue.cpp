#include "model/DateValue.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace tnr {
namespace {

// Days from 1 March of year 0 (proleptic Gregorian) to y-m-d, and back.
long long DaysFromCivil(long long y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, long long& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = yoe + era * 400;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y += m <= 2;
}

// Day number (days since 1 January 1970) of 30 December 1899.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

}  // namespace

double DateValueNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  const long long days = DaysFromCivil(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday);
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  return static_cast<double>(days - kEpochOffset) + seconds / 86400.0;
}

std::string FormatLongDate(double date) {
  // 1 January 100 .. 31 December 9999, the range such dates are defined for.
  if (!std::isfinite(date) || date < -657434.0 || date >= 2958466.0) return {};
  static constexpr const char* kDays[] = {"Thursday", "Friday", "Saturday", "Sunday",
                                          "Monday",   "Tuesday", "Wednesday"};
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
  // A negative value counts days back but its fraction still runs forward from midnight.
  double whole = std::floor(date);
  double fraction = std::fabs(date - std::trunc(date));
  if (date < 0) whole = std::ceil(date);
  long long seconds = std::llround(fraction * 86400.0);
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += 1;  // the next calendar day, whichever way the day count runs
  }
  const long long day = static_cast<long long>(whole) + kEpochOffset;
  long long y;
  int m, d;
  CivilFromDays(day, y, m, d);
  const long long weekday = ((day % 7) + 7) % 7;  // 1 January 1970 was a Thursday
  char time[32];
  std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return std::string(kDays[weekday]) + " " + std::to_string(d) + " " + kMonths[m - 1] + " " +
         std::to_string(y) + " at " + time;
}

}  // namespace tnr
