#pragma once
#include <cstdint>
#include <span>

namespace tnr {

// One run of an assign-target map: numbers first..last map one by one onto to, to + 1, ...
struct TargetRange {
  int16_t first;
  int16_t last;
  int16_t to;
};

constexpr int32_t MapByRanges(std::span<const TargetRange> ranges, int n, int32_t missing) {
  for (const TargetRange& r : ranges)
    if (n >= r.first && n <= r.last) return r.to + (n - r.first);
  return missing;
}

}  // namespace tnr
