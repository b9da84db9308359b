#pragma once
#include <cmath>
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

// A rectangle as the screen draws it at `pixel` twips a pixel: from the pixel its top-left corner
// falls in, whole pixels wide and high. A fader's cap is taken where it is drawn, not at its exact
// place: its top lies within a pixel, and a press on the row it is drawn from would otherwise step
// the value while the cap, steps of under a pixel apart, seems not to move.
inline TwipsRect OnWholePixels(const TwipsRect& r, int32_t pixel) {
  const auto floorToPixel = [pixel](int32_t v) {
    return static_cast<int32_t>(std::floor(static_cast<double>(v) / pixel)) * pixel;
  };
  return {floorToPixel(r.left), floorToPixel(r.top), r.width / pixel * pixel, r.height / pixel * pixel};
}

struct TwipsPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TwipsPoint&) const = default;
};

}  // namespace tnr
