/*
 * Gives a value its text and clamps numbers for the controls' position arithmetic.
 */
#include "controls/ValueControl.h"

#include <cmath>
#include <limits>

namespace tnr {

std::string ValueTextOf(const ValueTextFunction& text, int32_t value, int32_t tFormat, int32_t pType) {
  if (text) return text(value, tFormat, pType);
  return std::to_string(value);
}

int32_t FloorTo32(double x) {
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  // NaN has no floor, so it becomes 0; past either end the nearest 32-bit limit is returned.
  if (std::isnan(x)) return 0;
  const double f = std::floor(x);
  if (f <= lo) return std::numeric_limits<int32_t>::min();
  if (f >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(f);
}

// Taking v as 64 bits lets callers pass value plus or minus a step without overflow.
int32_t WithinRange(int64_t v, int32_t min, int32_t max) {
  if (max <= min || v <= min) return min;
  if (v >= max) return max;
  return static_cast<int32_t>(v);
}

}  // namespace tnr
