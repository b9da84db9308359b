#pragma once
#include <cstdint>

#include "controls/CheckRadio.h"

namespace tnr {

// A picture that lights up under the pointer: a choice of a check box or radio group, or an
// image button that swaps to its hover picture.
class HoverPicture {
 public:
  virtual ~HoverPicture() = default;
  // Its rectangle in its container, and the container's place in the window when the picture
  // sits inside a frame (0, 0 otherwise); twips.
  virtual TwipsRect Bounds() const = 0;
  virtual TwipsPoint FrameOffset() const = 0;
  // Image buttons show their hover picture or their normal one; other pictures ignore it.
  virtual void ShowHoverPicture(bool hovered) = 0;
};

// The window that holds the mouse while a picture on it is hovered.
class HoverWindow {
 public:
  virtual ~HoverWindow() = default;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
};

// The one hover highlight of the program: at most one picture is lit at a time, whatever the
// window. BeginHover lights a picture and takes the mouse to its window; CheckHover, fed with
// the window's pointer moves (twips), ends the hover when the pointer leaves the rectangle of the
// picture and its label (edges inside); EndHover restores the picture's look.
class HoverCapture {
 public:
  struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
  };

  // lbl, cr and hWnd may be null; index is the picture's choice within cr.
  void BeginHover(HoverPicture* img, HoverWindow* hWnd, const CheckRadioLabel* lbl, cCheckRadio* cr, int16_t index);
  void CheckHover(float x, float y);
  void EndHover();

  bool Active() const { return picture_ != nullptr; }
  HoverPicture* HoveredObject() const { return picture_; }
  cCheckRadio* HoveredGroup() const { return group_; }
  HoverWindow* CaptureWindow() const { return window_; }
  const Rect& Area() const { return area_; }

 private:
  HoverPicture* picture_ = nullptr;
  cCheckRadio* group_ = nullptr;
  HoverWindow* window_ = nullptr;
  Rect area_;
};

}  // namespace tnr
