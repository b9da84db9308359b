#pragma once
#include <cstdint>

namespace tnr {

// A control's rectangle in twips of its container.
struct TwipsRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  // A point of the rectangle: the left and top edges belong to it, the right and bottom do not.
  bool Contains(int32_t x, int32_t y) const {
    return x >= left && y >= top && int64_t{x} < int64_t{left} + width && int64_t{y} < int64_t{top} + height;
  }
  bool operator==(const TwipsRect&) const = default;
};

struct TwipsPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TwipsPoint&) const = default;
};

}  // namespace tnr
