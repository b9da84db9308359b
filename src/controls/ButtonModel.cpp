/*
 * Keeps the button's face, artwork size set and mouse capture as plain state, changed only through
 * these calls, each of which reports whether the face must be drawn again. Pointer moves take the
 * capture on entering and drop it on leaving. A release with the capture, or over the control,
 * ends in a click for the left button or a help request for any other.
 */
#include "controls/ButtonModel.h"

namespace tnr {

namespace {

// Edges count as inside: x equal to width is still over the control.
bool Outside(int32_t x, int32_t y, int32_t width, int32_t height) {
  return x < 0 || y < 0 || x > width || y > height;
}

}  // namespace

// Always reports a change, even when the face was already this one.
bool ButtonModel::SetFace(int32_t face) {
  face_ = face;
  return true;
}

bool ButtonModel::SetEnabled(bool enabled) {
  // A disabled button ignores the pointer, so it must not keep the capture: it would never see
  // the pointer leave and would hold on to the mouse.
  if (!enabled) capture_ = false;
  return SetFace(enabled ? kNormal : kDisabled);
}

bool ButtonModel::SetButtonLockedDown(bool down) {
  if (face_ == kDisabled) return false;
  return SetFace(down ? kHeld : kNormal);
}

bool ButtonModel::Resize(int32_t width, int32_t height, int32_t t) {
  const int32_t before = sizeSet_;
  sizeSet_ = 0;
  const int32_t pixelTwips = t > 0 ? t : 1;
  const int32_t w = width / pixelTwips;
  const int32_t h = height / pixelTwips;
  // Tries set 2, then set 1, and keeps set 0 when neither fits. For example, 60 x 22 pixels misses
  // set 2 (65 x 25) but fits set 1 (57 x 21), so set 1 is used.
  for (int32_t n = 2; n >= 1; --n) {
    if (w >= kSizes[n].width && h >= kSizes[n].height) {
      sizeSet_ = n;
      break;
    }
  }
  return sizeSet_ != before;
}

// For example, set 2 at 15 twips per pixel gives (25 * 15 - 225) / 2 = 75 twips.
int32_t ButtonModel::CaptionTop(int32_t t) const { return (kSizes[sizeSet_].height * t - 225) / 2; }

bool ButtonModel::MouseDown(MouseButton button) {
  if (button != MouseButton::Left || face_ == kDisabled) return false;
  return SetFace(kPressed);
}

bool ButtonModel::LoseCapture() {
  capture_ = false;
  if (face_ != kHeld) face_ = kNormal;
  return true;
}

bool ButtonModel::MouseMove(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (face_ == kDisabled) return false;
  const bool outside = Outside(x, y, width, height);
  if (!capture_) {
    // Only the capture lets a move beside the control reach it.
    if (outside) return false;
    capture_ = true;
    if (face_ == kHeld) return false;
    return SetFace(kHover);
  }
  if (!outside) return false;
  return LoseCapture();
}

bool ButtonModel::PointerLeft() {
  if (face_ == kDisabled || !capture_) return false;
  return LoseCapture();
}

ButtonModel::Release ButtonModel::MouseUp(MouseButton button, int32_t x, int32_t y, int32_t width, int32_t height,
                                          bool& redraw) {
  redraw = false;
  if (!capture_ && Outside(x, y, width, height)) return Release::kNothing;
  if (button == MouseButton::Left) {
    if (face_ == kDisabled) return Release::kNothing;
    capture_ = false;
    redraw = SetFace(kNormal);
    return Release::kClick;
  }
  capture_ = false;
  if (face_ == kHover) redraw = SetFace(kNormal);
  return Release::kHelp;
}

}  // namespace tnr
