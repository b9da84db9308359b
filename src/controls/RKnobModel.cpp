#include "controls/RKnobModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tnr {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// Where the sweep starts and ends, in degrees from straight down, clockwise on screen.
constexpr double kSweepStart = 30;
constexpr double kSweep = 300;
// A drag point this far down the pointer's circle lies in the gap between the sweep's ends.
constexpr double kGapDepth = 182;
// The dot's centre at the two ends of the sweep, for points in the gap.
constexpr TwipsPoint kMinEnd{270, 557};
constexpr TwipsPoint kMaxEnd{480, 557};
// The dot's top-left corner runs on its circle about this point.
constexpr double kCircleCorner = 300;
constexpr int32_t kHalfDot = 75;

}  // namespace

RKnobModel::RKnobModel() : ValueModel(100, 2) {
  SetLabelWidth(0);
  SetValue(0);
}

TwipsPoint RKnobModel::PointerFor(int32_t m) const {
  double a = kSweepStart;
  if (!EmptyRange())
    a += kSweep * (static_cast<double>(m) - min_) / (static_cast<double>(max_) - min_);
  return {FloorTo32(kCircleCorner - kRadius * std::sin(a * kDegree)),
          FloorTo32(kCircleCorner + kRadius * std::cos(a * kDegree))};
}

void RKnobModel::SetLabelWidth(int32_t w) {
  labelWidth_ = (w == 0 || w == kTallLabel || w == kBroadLabel) ? w : 1;
  box_.left = labelWidth_ == 0 ? 75 : 15;
  box_.width = labelWidth_ == 0 ? 615 : 735;
  highlight_.left = box_.left;
  highlight_.width = box_.width;
  // The room a long value text takes: three lines of its smallest size below the knob, or two
  // lines reaching a little beside it.
  label_ = box_;
  if (labelWidth_ == kTallLabel) label_.height = 480;
  if (labelWidth_ == kBroadLabel) label_ = {-150, box_.top, 1065, 330};
}

void RKnobModel::ValueFromPoint(float x, float y) {
  const double dx = x - kCentre;
  const double dy = y - kCentre;
  const double r = std::sqrt(dx * dx + dy * dy);
  if (r < kDeadSpot) return;
  const double px = kRadius * dx / r;
  const double py = kRadius * dy / r;

  int32_t v = min_;
  double targetX = kMinEnd.x;
  double targetY = kMinEnd.y;
  if (EmptyRange()) {
    // Nothing to choose: the knob keeps to its one value.
  } else if (py > kGapDepth) {
    if (dx >= 0) {
      v = max_;
      targetX = kMaxEnd.x;
      targetY = kMaxEnd.y;
    }
  } else {
    targetX = kCentre + px;
    targetY = kCentre + py;
    const double c = std::clamp(py / kRadius, -1.0, 1.0);
    double a = 180;
    if (c != -1) a = dx < 0 ? std::acos(c) / kDegree : 360 - std::acos(c) / kDegree;
    // The sweep cut into one slice per value, counted from Min.
    const double slices = static_cast<double>(max_) - min_ + 1;
    const double slice = std::trunc((a - kSweepStart) * slices / kSweep);
    if (slice >= slices - 1) v = max_;
    else if (slice > 0) v = static_cast<int32_t>(min_ + static_cast<int64_t>(slice));
  }

  // From one end the pointer must come back over the middle of the range before it counts, so
  // that it cannot jump across the gap to the other end.
  if (int64_t{max_} - min_ > 1) {
    const double middle = (static_cast<double>(min_) + max_) / 2;
    if ((value_ == min_ && v > middle) || (value_ == max_ && v < middle)) return;
  }

  if (!quantize_) {
    pointer_ = EmptyRange() ? PointerFor(min_)
                            : TwipsPoint{FloorTo32(targetX) - kHalfDot, FloorTo32(targetY) - kHalfDot};
  }
  if (v == value_) return;
  if (quantize_) {
    SetValue(v);
  } else {
    value_ = v;
    WriteText();
  }
  if (Change) Change(value_);
}

void RKnobModel::MouseDown(MouseButton button, int32_t x, int32_t y) {
  if (button != MouseButton::Left || !Accepts()) return;
  lastX_ = -1;
  lastY_ = -1;
  dragging_ = true;
  ValueFromPoint(static_cast<float>(x), static_cast<float>(y));
}

bool RKnobModel::MouseMove(int32_t x, int32_t y) {
  if (!dragging_) return true;
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  if (fx != lastX_ || fy != lastY_) {
    lastX_ = fx;
    lastY_ = fy;
    ValueFromPoint(fx, fy);
  }
  return false;
}

}  // namespace tnr
