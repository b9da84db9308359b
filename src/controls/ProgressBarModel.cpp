/*
 * Keeps the progress bar's state in twips: Resize places the track inside a one-pixel border,
 * FilledWidth rounds a percentage to whole pixels, and LayOutPieces splits that width into two
 * ends and a middle. SetValue returns false only when the bar is already visible and the rounded
 * width is unchanged.
 */
#include "controls/ProgressBarModel.h"

#include <cmath>

namespace tnr {

ProgressBarModel::ProgressBarModel() { Resize(3630, 255, 15, 15); }

void ProgressBarModel::Resize(int32_t width, int32_t height, int32_t px, int32_t py) {
  // Zero or negative pixel sizes become 1, so FilledWidth never divides by zero.
  px_ = px > 0 ? px : 1;
  py_ = py > 0 ? py : 1;
  const int32_t inner = height - 2 * py_;
  track_ = {px_, py_, width - 2 * px_, inner, true};
  for (BarPiece& p : pieces_) {
    p.top = py_;
    p.height = inner;
  }
  // The filled part follows the new track at once: a window is laid out when it is first shown,
  // which may be after its bar got a value.
  if (value_ > 0 && value_ < 100) {
    drawnWidth_ = FilledWidth(value_);
    LayOutPieces(drawnWidth_);
  }
}

int32_t ProgressBarModel::FilledWidth(float perCent) const {
  const double w = static_cast<double>(track_.width) * perCent / 100.0;
  // Example: a 3600-twip track at 50.2 percent is 1807.2 twips; at 15 twips a pixel that is 120.48
  // pixels, rounded to 120, giving 1800.
  return static_cast<int32_t>(std::floor(w / px_ + 0.5)) * px_;  // whole pixels, halves up
}

void ProgressBarModel::LayOutPieces(int32_t filled) {
  BarPiece& left = pieces_[0];
  BarPiece& middle = pieces_[1];
  BarPiece& right = pieces_[2];
  left.left = px_;
  if (filled > 2 * kEndWidth) {
    left.width = kEndWidth;
    middle.left = px_ + kEndWidth;
    middle.width = filled - 2 * kEndWidth;
    middle.shown = true;
    right.left = px_ + filled - kEndWidth;
    right.width = kEndWidth;
  } else {
    // Too narrow for two full ends: each takes half, and an odd twip is dropped.
    left.width = filled / 2;
    middle.shown = false;
    right.left = px_ + filled / 2;
    right.width = filled / 2;
  }
  left.shown = true;
  right.shown = true;
}

bool ProgressBarModel::SetValue(float perCent) {
  if (perCent >= 100) {
    visible_ = false;
    value_ = 100;
    caption_.clear();
    return true;
  }
  value_ = perCent;
  const int32_t filled = FilledWidth(perCent);
  const bool shown = !visible_;
  visible_ = true;
  if (perCent == 0) {
    for (BarPiece& p : pieces_) p.shown = false;
    caption_.clear();
    drawnWidth_ = 0;
    return true;
  }
  if (filled == drawnWidth_) return shown;
  drawnWidth_ = filled;
  LayOutPieces(filled);
  return true;
}

}  // namespace tnr
