#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tnr {

// Number texts of the value display. They never depend on the machine's locale: digits, "-" and
// "." only, no grouping.

// Plain decimal: "57", "-3".
std::string FormatNumber(int64_t v);

// "+0;-0;0" with an optional unit behind the digits: +12, -3, 0 (or +6dB, -20dB, 0dB).
std::string FormatSigned(int64_t v, std::string_view unit = {});

// "00": at least two digits ("05", "12", "-04").
std::string FormatTwoDigits(int64_t v);

// "#,##0": digits in groups of three from the right, joined by `separator` (the caller's
// thousands separator, so that a size reads as the user's system writes numbers): 1,200,000.
std::string FormatGrouped(int64_t v, std::string_view separator);

// "0.0": at least one digit before the point and exactly one after it, rounded to the nearest
// tenth ("0.1", "10.0", "-1.5").
std::string FormatOneDecimal(double v);

}  // namespace tnr
