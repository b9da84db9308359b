#pragma once
#include <cstdint>
#include <functional>

#include "controls/ButtonModel.h"

namespace tnr {

// The vertical scroll bar's rules, in twips of the control: the grip's size shows the visible
// share of the content, its place the value. Nothing is laid out until the owner calls ReDraw.
// The arrow repeat timer is kept here as state (on, interval); the view runs a real timer from
// it and calls TimerTick.
class XPSliderModel {
 public:
  static constexpr int32_t kArrowHeight = 255;
  static constexpr int32_t kFirstRepeatMs = 500;
  static constexpr int32_t kRepeatMs = 50;

  // Heights of the grip's pieces (twips): caps, ridged centre.
  static constexpr int32_t kCapHeight = 60;
  static constexpr int32_t kCentreHeight = 120;

  // Where the grip's pieces lie, from the top of the grip.
  struct GripLayout {
    int32_t top = 855;  // the grip's top in the control
    int32_t height = 795;
    int32_t filler = 0;  // height of each of the two fillers
  };

  // Raised with the new value by Value, arrow steps and repeats, track clicks and grip drags.
  std::function<void(int32_t)> Change;

  // t: the screen's twips per pixel.
  explicit XPSliderModel(int32_t t = 15) : t_(t > 0 ? t : 1) {}

  int32_t VisualTheme() const { return set_; }
  // 0, 1 and 2 choose their set; anything else the fourth.
  void SetVisualTheme(int32_t set) { set_ = (set >= 0 && set <= 2) ? set : 3; }
  int32_t Extent() const { return extent_; }
  void SetExtent(int32_t extent) { extent_ = extent; }
  int32_t Max() const { return max_; }
  // Keeps the value within the new range, without an event and without moving the grip.
  void SetMax(int32_t max);
  int32_t Value() const { return value_; }
  void SetValue(int32_t value);
  int32_t SmallChange() const { return smallChange_; }
  void SetSmallChange(int32_t v) { smallChange_ = v; }
  int32_t LargeChange() const { return largeChange_; }
  void SetLargeChange(int32_t v) { largeChange_ = v; }

  // Lays out arrows, track and grip for a control of this height (twips).
  void ReDraw(int32_t height);

  int32_t Height() const { return height_; }
  int32_t TrackLength() const { return trackLength_; }
  int32_t Travel() const { return travel_; }
  const GripLayout& Grip() const { return grip_; }
  bool Dragging() const { return dragging_; }

  // Left button presses on the control at y, released by any button.
  void MouseDown(MouseButton button, int32_t y);
  void MouseMove(int32_t y);
  void MouseUp();

  bool TimerOn() const { return timerOn_; }
  int32_t TimerInterval() const { return timerInterval_; }
  void TimerTick();

 private:
  enum class Held { kNone, kUp, kDown };

  void SizeGripper();
  void PlaceGripper();
  void PressArrow(bool up);
  void PageTo(int32_t value);
  void Raise() {
    if (Change) Change(value_);
  }

  int32_t t_;
  int32_t set_ = 0;
  int32_t extent_ = 500;
  int32_t max_ = 100;
  int32_t value_ = 0;
  int32_t smallChange_ = 1;
  int32_t largeChange_ = 25;
  int32_t height_ = 0;
  int32_t trackLength_ = 0;
  int32_t travel_ = 0;
  GripLayout grip_;
  bool dragging_ = false;
  int32_t grabOffset_ = 0;
  Held held_ = Held::kNone;
  bool timerOn_ = false;
  int32_t timerInterval_ = kFirstRepeatMs;
};

}  // namespace tnr
