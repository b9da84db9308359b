/*
 * Places the fader's cap for a value and turns presses and drags back into values; Min, Max and
 * Value changes all end in Place, which sets capTop_ from CapTopFor. A drag keeps dragOffset_, the
 * press's distance below the cap top, so the cap follows the pointer without jumping.
 */
#include "controls/VSliderModel.h"

namespace tnr {

// A twips-per-pixel of zero or less counts as 1; at the default 15 the travel is 52 * 15 = 780
// twips.
VSliderModel::VSliderModel(int32_t t) : ValueModel(100, 2), pixel_(t > 0 ? t : 1), travel_(kTravelPixels * pixel_) {
  SetValue(0);
  SetLabelWidth(-1);
}

void VSliderModel::SetMin(int32_t m) {
  LimitMin(m);
  Place();
}

void VSliderModel::SetMax(int32_t m) {
  LimitMax(m);
  Place();
}

int32_t VSliderModel::CapTopFor(int32_t v) const {
  // A range with no width has only its Min, at the bottom.
  if (max_ <= min_) return travel_;
  const double range = static_cast<double>(max_) - min_;
  // With Min 0, Max 100 and travel 780, v = 50 gives 7.8 * 50 + 0.5 = 390.5, so 390.
  return FloorTo32(travel_ / range * (static_cast<double>(max_) - v) + 0.5);
}

TwipsRect VSliderModel::DrawnCap() const { return OnWholePixels(Cap(), pixel_); }

void VSliderModel::SetLabelWidth(int32_t w) {
  // Every layout is centred on the groove's middle.
  struct Layout {
    int32_t width, left;
  };
  constexpr Layout kLayouts[] = {{300, 495}, {630, 330}, {750, 270}, {870, 210}, {990, 150}, {1290, 0}};
  const int32_t stored = (w >= -1 && w <= 3) || w == kGrowingLabel ? w : 4;
  labelWidth_ = stored;
  // The growing box is the 990 one; its room reaches six pixels further each side.
  const Layout box = kLayouts[stored == kGrowingLabel ? 4 : stored + 1];
  const Layout room = stored == kGrowingLabel ? Layout{1170, 60} : box;
  box_.width = box.width;
  box_.left = box.left;
  label_.width = room.width;
  label_.left = room.left;
  highlight_.width = box_.width;
  highlight_.left = box_.left;
}

void VSliderModel::MouseDown(MouseButton button, int32_t x, int32_t y) {
  if (button != MouseButton::Left || !Accepts()) return;
  const TwipsRect cap = DrawnCap();
  // A press above the drawn cap steps up, since Max is at the top; any other press off the cap
  // steps down.
  if (cap.Contains(x, y)) {
    dragging_ = true;
    // The offset is taken from the cap's unrounded top, not the drawn one.
    dragOffset_ = static_cast<int32_t>(int64_t{y} - capTop_);
  } else if (y < cap.top) {
    StepUp();
  } else {
    StepDown();
  }
}

bool VSliderModel::MouseMove(int32_t, int32_t y) {
  if (!dragging_) return true;
  const int64_t t = int64_t{y} - dragOffset_;
  int32_t v = min_;
  if (max_ <= min_ || t > travel_) v = min_;
  else if (t < 0) v = max_;
  else v = FloorTo32(max_ - static_cast<double>(t) / travel_ * (static_cast<double>(max_) - min_) + 0.5);
  ChangeByUser(v);
  return false;
}

}  // namespace tnr
