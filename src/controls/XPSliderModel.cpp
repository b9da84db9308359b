/*
 * Lays out and drives the scroll bar in twips. ReDraw sizes the grip from extent, max and track
 * length, then places it from the value; SetValue, arrow presses, track clicks and drags change
 * the value, move the grip and raise Change. The arrow repeat exists only as state: PressArrow
 * turns the timer on, TimerTick repeats the step at the shorter interval, and MouseUp restores the
 * first delay. Until ReDraw runs, height and track length are 0, so any layout before then is
 * meaningless.
 */
#include "controls/XPSliderModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tnr {

void XPSliderModel::SetMax(int32_t max) {
  max_ = max;
  if (value_ > max_) value_ = max_;
}

void XPSliderModel::SetValue(int32_t value) {
  value_ = value;
  Raise();
  PlaceGripper();
}

void XPSliderModel::ReDraw(int32_t height) {
  height_ = height;
  // Height 3000 leaves a 2490-twip track between the two 255-twip arrows.
  trackLength_ = height - 2 * kArrowHeight;
  SizeGripper();
  PlaceGripper();
}

void XPSliderModel::SizeGripper() {
  // The grip shows the visible share of the content, in whole pairs of pixels.
  double h = kCapHeight;
  if (extent_ != 0) {
    // With extent 500, max 100, track 2490 and t 15, share is 400*2490/500/15/2+0.5 = 66.9, so h =
    // 30*66 = 1980.
    const double share = (static_cast<double>(extent_) - max_) * trackLength_ / extent_ / t_ / 2.0 + 0.5;
    h = 2.0 * t_ * std::floor(share);
  }
  const double fixed = 2 * kCapHeight + kCentreHeight;
  // Never shorter than both caps, the centre and two fillers of 60.
  int32_t filler = 60;
  // Example: 1980-240 = 1740 gives fillers of 870 and a grip of 1980. Below 120, the 60 fillers
  // keep the grip at least 360 twips.
  if (h - fixed >= 120) filler = static_cast<int32_t>(std::nearbyint(h - fixed)) / 2;
  grip_.filler = filler;
  grip_.height = 2 * filler + static_cast<int32_t>(fixed);
  // The range the grip's top can move below the top arrow; the example gives 2490-1980-15 = 495.
  travel_ = trackLength_ - grip_.height - t_;
}

void XPSliderModel::PlaceGripper() {
  if (max_ == 0) {
    grip_.top = kArrowHeight;
    return;
  }
  // The grip moves in whole pixels.
  const double n = std::nearbyint(static_cast<double>(travel_) * value_ / max_ / t_);
  const double top = kArrowHeight + t_ * n;
  const double limit = std::numeric_limits<int32_t>::max();
  // The clamp keeps a huge value-to-max ratio from overflowing the int cast.
  grip_.top = static_cast<int32_t>(std::clamp(top, -limit, limit));
}

void XPSliderModel::PressArrow(bool up) {
  if (up) value_ = std::max(value_ - smallChange_, 0);
  else value_ = std::min(value_ + smallChange_, max_);
  PlaceGripper();
  held_ = up ? Held::kUp : Held::kDown;
  timerOn_ = true;
  Raise();
}

void XPSliderModel::PageTo(int32_t value) {
  value_ = value;
  PlaceGripper();
  Raise();
}

void XPSliderModel::MouseDown(MouseButton button, int32_t y) {
  if (button != MouseButton::Left) return;
  // The tests run in this order: arrows, then above the grip for page up, then the grip including
  // its bottom edge, then page down.
  if (y < kArrowHeight) return PressArrow(true);
  if (y >= height_ - kArrowHeight) return PressArrow(false);
  if (y < grip_.top) return PageTo(std::max(value_ - largeChange_, 0));
  if (y <= grip_.top + grip_.height) {
    dragging_ = true;
    grabOffset_ = y - grip_.top;
    return;
  }
  PageTo(std::min(value_ + largeChange_, max_));
}

void XPSliderModel::MouseMove(int32_t y) {
  // A bar too short for its grip leaves the grip no travel: there is nothing to drag.
  if (!dragging_ || travel_ <= 0) return;
  const int32_t p = y - grabOffset_;
  // This inverts PlaceGripper: p 502 with travel 495 gives 247/495*100+0.5, which floors to 50.
  const double v = std::floor(static_cast<double>(p - kArrowHeight) / travel_ * max_ + 0.5);
  const auto nv = static_cast<int32_t>(std::clamp(v, 0.0, static_cast<double>(std::max(max_, 0))));
  if (nv != value_) SetValue(nv);
}

void XPSliderModel::MouseUp() {
  if (held_ != Held::kNone) {
    held_ = Held::kNone;
    timerOn_ = false;
    // The next press waits the full first delay again.
    timerInterval_ = kFirstRepeatMs;
  }
  dragging_ = false;
}

void XPSliderModel::TimerTick() {
  timerOn_ = false;
  if (held_ == Held::kNone) return;
  PressArrow(held_ == Held::kUp);
  // After the first repeat, steps come every 50 ms.
  timerInterval_ = kRepeatMs;
  timerOn_ = true;
}

}  // namespace tnr
