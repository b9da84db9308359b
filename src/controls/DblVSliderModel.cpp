#include "controls/DblVSliderModel.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tnr {

DblVSliderModel::DblVSliderModel(int32_t t) : pixel_(t > 0 ? t : 1), travel_(kTravelPixels * pixel_) {
  SetEnd(0, 0);
  SetEnd(1, 0);
  SetLabelWidth(2);
}

void DblVSliderModel::SetValueText(ValueTextFunction text) {
  valueText_ = std::move(text);
  WriteText(0);
  WriteText(1);
}

void DblVSliderModel::SetTFormat(int32_t v) {
  tFormat_ = v;
  WriteText(0);
  WriteText(1);
}

int32_t DblVSliderModel::CapTopFor(int32_t v) const {
  // A range with no width has only 0, at the bottom.
  if (max_ <= 0) return travel_;
  return FloorTo32(static_cast<double>(travel_) / max_ * (static_cast<double>(max_) - v) + 0.5);
}

void DblVSliderModel::SetEnd(int end, int32_t v) {
  ends_[end] = v;
  capTops_[end] = CapTopFor(v);
  WriteText(end);
}

void DblVSliderModel::SetMax(int32_t m) {
  max_ = m;
  if (ends_[0] > m) {
    ends_[0] = nonOverlap_ && m > std::numeric_limits<int32_t>::min() ? m - 1 : m;
    WriteText(0);
  }
  if (ends_[1] > max_) {
    ends_[1] = max_;
    WriteText(1);
  }
  capTops_[0] = CapTopFor(ends_[0]);
  capTops_[1] = CapTopFor(ends_[1]);
}

void DblVSliderModel::SetLabelWidth(int32_t w) {
  // The upper end's text keeps its left at the groove's middle, where the lower one's ends.
  struct Layout {
    int32_t width, left;
  };
  constexpr Layout kLayouts[] = {{660, 240}, {780, 120}, {900, 0}};
  labelWidth_ = (w == 0 || w == 1 || w == kGrowingLabel) ? w : 2;
  const Layout l = kLayouts[labelWidth_ == kGrowingLabel ? 2 : labelWidth_];
  boxes_[0].width = boxes_[1].width = l.width;
  boxes_[0].left = l.left;
  boxes_[1].left = kMiddle;
  labels_ = boxes_;
  // A growing box takes two lines, the lower end's growing to the left, the upper's to the right.
  if (labelWidth_ == kGrowingLabel) {
    labels_[0] = {-kGrowth, boxes_[0].top, boxes_[0].width + kGrowth, 330};
    labels_[1] = {kMiddle, boxes_[1].top, boxes_[1].width + kGrowth, 330};
  }
}

void DblVSliderModel::SetVLine(int32_t p) {
  lineShown_ = p != -1;
  if (lineShown_) lineX_ = p;
}

void DblVSliderModel::ChangeByUser(int32_t v, bool pushed) {
  if (v == ends_[activeEnd_] && !pushed) return;
  SetEnd(activeEnd_, v);
  if (Change) Change();
}

void DblVSliderModel::Step(int32_t delta) {
  const int32_t value = ends_[activeEnd_];
  if (delta < 0 ? value >= 1 : value < max_) ChangeByUser(WithinRange(int64_t{value} + delta, 0, max_));
}

void DblVSliderModel::Scroll(int32_t amnt) {
  if (!enabled_) return;
  ChangeByUser(WithinRange(int64_t{ends_[activeEnd_]} + amnt, 0, max_));
}

void DblVSliderModel::MouseDown(MouseButton button, int32_t x, int32_t y) {
  if (button != MouseButton::Left || !enabled_ || x < kBandLeft || x > kBandRight) return;
  activeEnd_ = x < kMiddle ? 0 : 1;
  // Anywhere across the band on the cap's side, at the rows the cap is drawn on.
  const TwipsRect cap = DrawnCap(activeEnd_);
  if (y >= cap.top && int64_t{y} < int64_t{cap.top} + cap.height) {
    dragging_ = true;
    dragOffset_ = static_cast<int32_t>(int64_t{y} - capTops_[activeEnd_]);
  } else if (y < cap.top) {
    Step(1);
  } else {
    Step(-1);
  }
}

bool DblVSliderModel::MouseMove(int32_t x, int32_t y) {
  // A disabled fader sees no pointer at all.
  if (!enabled_) return false;
  if (!dragging_) {
    activeEnd_ = x < kMiddle ? 0 : 1;
    return true;
  }
  const int64_t t = int64_t{y} - dragOffset_;
  int32_t v = 0;
  if (max_ <= 0 || t > travel_) v = 0;
  else if (t < 0) v = max_;
  else v = FloorTo32(max_ - static_cast<double>(t) / travel_ * max_ + 0.5);

  // Keep the lower end below the upper one by pushing the other end along; a range too narrow
  // for two values cannot be kept apart.
  bool pushed = false;
  if (nonOverlap_ && max_ >= 1) {
    const int other = 1 - activeEnd_;
    int32_t want = ends_[other];
    if (activeEnd_ == 1) {
      if (v == 0) v = 1;
      if (v <= ends_[0]) want = v - 1;
    } else {
      if (v == max_) v = max_ - 1;
      if (v >= ends_[1]) want = v + 1;
    }
    if (want != ends_[other]) {
      SetEnd(other, want);
      pushed = true;
    }
  }
  ChangeByUser(v, pushed);
  return false;
}

void DblVSliderModel::MouseUp(MouseButton button) {
  if (button == MouseButton::Left) dragging_ = false;
}

void DblVSliderModel::TextClick(int end, MouseButton button) {
  if (!enabled_) return;
  activeEnd_ = end & 1;
  Step(button == MouseButton::Left ? -1 : 1);
}

}  // namespace tnr
