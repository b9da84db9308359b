/*
 * Keeps one global hover highlight. BeginHover records the picture, its optional group and its
 * window, builds a window-space rectangle around the picture and its label, lights the picture and
 * captures the mouse. CheckHover then compares pointer moves against that rectangle and calls
 * EndHover once the pointer leaves it. EndHover releases the capture, unlights the picture and
 * clears the state.
 */
#include "controls/HoverCapture.h"

#include <array>

#include "model/ParamRemap.h"

namespace tnr {

void HoverCapture::BeginHover(HoverPicture* img, HoverWindow* hWnd, const CheckRadioLabel* lbl, cCheckRadio* cr,
                              int16_t index) {
  // A null picture leaves any current hover unchanged.
  if (!img) return;
  // An earlier hover is replaced, not ended: the window ends its hover before another starts.
  picture_ = img;
  group_ = cr;
  const TwipsPoint offset = img->FrameOffset();
  const TwipsRect p = img->Bounds();
  Rect r{p.left, p.top, p.left + p.width, p.top + p.height};
  if (lbl) {
    const TwipsRect l = lbl->Bounds();
    const std::array<int32_t, 2> lefts{p.left, l.left}, tops{p.top, l.top};
    const std::array<int32_t, 2> rights{p.left + p.width, l.left + l.width}, bottoms{p.top + p.height, l.top + l.height};
    // The area is the union of the two rectangles: picture {100,100,100,100} and label
    // {320,120,900,255} give left 100, top 100, right 1220 and bottom 375.
    r = {MinOfArray(lefts), MinOfArray(tops), MaxOfArray(rights), MaxOfArray(bottoms)};
  }
  // The frame offset moves the area into window coordinates, the space in which CheckHover
  // receives pointer positions.
  area_ = {r.left + offset.x, r.top + offset.y, r.right + offset.x, r.bottom + offset.y};
  if (cr) cr->SetMouseOver(index);
  else img->ShowHoverPicture(true);
  // The previous window is released only when it differs, so hovering again on the same window
  // keeps its capture.
  if (window_ && window_ != hWnd) window_->ReleaseMouse();
  window_ = hWnd;
  if (window_) window_->CaptureMouse();
}

void HoverCapture::CheckHover(float x, float y) {
  if (!Active()) return;
  // The area's edges are whole pixels: exact as floats.
  const auto edge = [](int32_t v) { return static_cast<float>(v); };
  // The comparisons are strict, so a pointer exactly on an edge keeps the hover.
  if (x < edge(area_.left) || y < edge(area_.top) || x > edge(area_.right) ||
      y > edge(area_.bottom))
    EndHover();
}

void HoverCapture::EndHover() {
  if (window_) window_->ReleaseMouse();
  // Clearing all three pointers makes Active false. A second EndHover therefore finds each null
  // check false and does nothing.
  window_ = nullptr;
  if (group_) group_->SetMouseOver(-1);
  else if (picture_) picture_->ShowHoverPicture(false);
  picture_ = nullptr;
  group_ = nullptr;
}

}  // namespace tnr
