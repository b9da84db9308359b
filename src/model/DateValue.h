#pragma once
#include <string>

namespace tnr {

// Dates are kept as the program's files store them: days since 30 December 1899, the fraction
// being the time of day, local time.

// Now, as such a date value.
double DateValueNow();

// "Monday 3 March 2008 at 14:05:09": weekday, day without a leading zero, month, four-digit year,
// "at" and the time with seconds. The empty text for a value outside the years 100..9999 or not a
// number.
std::string FormatLongDate(double date);

}  // namespace tnr
