/*
 * Formats numbers for the value display with std::to_string and std::to_chars, neither of which
 * reads the locale. The signed forms take the digits of the magnitude from Digits and write the
 * sign themselves.
 */
#include "model/NumberFormat.h"

#include <charconv>
#include <system_error>

namespace tnr {
namespace {

// Digits of |v| without a sign; safe for INT64_MIN.
std::string Digits(int64_t v) {
  // The negation is done in unsigned arithmetic, where the magnitude of INT64_MIN,
  // 9223372036854775808, still fits.
  uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return std::to_string(u);
}

}  // namespace

std::string FormatNumber(int64_t v) { return std::to_string(v); }

std::string FormatSigned(int64_t v, std::string_view unit) {
  std::string s = v > 0 ? "+" : v < 0 ? "-" : "";
  s += Digits(v);
  s += unit;
  return s;
}

std::string FormatGrouped(int64_t v, std::string_view separator) {
  const std::string d = Digits(v);
  std::string s = v < 0 ? "-" : "";
  for (size_t i = 0; i < d.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits from there to the
    // end: "1200000" becomes 1,200,000.
    if (i > 0 && (d.size() - i) % 3 == 0) s += separator;
    s += d[i];
  }
  return s;
}

std::string FormatTwoDigits(int64_t v) {
  std::string d = Digits(v);
  if (d.size() < 2) d.insert(0, 2 - d.size(), '0');
  return v < 0 ? "-" + d : d;
}

std::string FormatOneDecimal(double v) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  if (r.ec != std::errc()) return "?";
  std::string s(buf, r.ptr);
  // A small negative value such as -0.04 rounds to "-0.0", which is shown as "0.0".
  if (s == "-0.0") s = "0.0";
  return s;
}

}  // namespace tnr
