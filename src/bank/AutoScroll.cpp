/*
 * Enter starts a run and gives the first offset, Hover retunes step_ from where the pointer is,
 * and Tick applies step_ until the strip's limit is reached: 0 for the upper strip, max for the
 * lower one. running_ and side_ carry over between calls. Clamping to max(max, 0) keeps every
 * offset at 0 or above, even when max is negative.
 */
#include "bank/AutoScroll.h"

#include <algorithm>
#include <cmath>

namespace tnr {
namespace {

int32_t LimitOf(ScrollStripSide side, int32_t max) {
  return side == ScrollStripSide::kUpper ? 0 : max;
}

}  // namespace

std::optional<int32_t> AutoScroll::Enter(ScrollStripSide side, int32_t value, int32_t max) {
  side_ = side;
  step_ = side == ScrollStripSide::kUpper ? -kLine : kLine;
  running_ = false;
  if (value == LimitOf(side, max)) return std::nullopt;
  running_ = true;
  return std::clamp(value + step_, 0, std::max(max, 0));
}

void AutoScroll::Hover(ScrollStripSide side, double y, double h, int32_t value, int32_t max) {
  side_ = side;
  if (value == LimitOf(side, max)) {
    running_ = false;
    return;
  }
  if (h <= 0) return;
  // 0 at the strip's outer edge for the upper strip, at its inner edge for the lower one.
  const double at = 4.0 * std::clamp(y, 0.0, h) / h;
  if (side == ScrollStripSide::kUpper) {
    step_ = static_cast<int32_t>(std::nearbyint((at - 5.0) * kLine));
    // The step is trimmed so that one tick lands exactly on the limit instead of passing it.
    if (value < -step_) step_ = -value;
  } else {
    step_ = static_cast<int32_t>(std::nearbyint((at + 1.0) * kLine));
    if (max - value < step_) step_ = max - value;
  }
}

std::optional<int32_t> AutoScroll::Tick(int32_t value, int32_t max) {
  const int32_t limit = LimitOf(side_, max);
  if (!running_ || value == limit) {
    running_ = false;
    return std::nullopt;
  }
  const int32_t next = std::clamp(value + step_, 0, std::max(max, 0));
  if (next == limit) running_ = false;
  return next;
}

}  // namespace tnr
