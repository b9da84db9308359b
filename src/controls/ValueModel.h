#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "controls/ButtonModel.h"
#include "controls/ValueControl.h"

namespace tnr {

// One value within Min..Max with its text, and the user's steps on it: what the knob, the fader
// and the slider share. Each places its own pointer, cap or knob (Place) and says when it takes
// the user's input (Accepts); each makes public the members it has.
class ValueModel {
 public:
  // Raised with the new value after the user changed it; never for the host's writes.
  std::function<void(int32_t)> Change;

  virtual ~ValueModel() = default;

  // The text function, and the text rewritten with it.
  void SetValueText(ValueTextFunction text);
  int32_t Max() const { return max_; }
  int32_t TFormat() const { return tFormat_; }
  int32_t Value() const { return value_; }
  // The host's value: placed and written (also while off), without limits.
  void SetValue(int32_t v);
  // The text shown (ANSI).
  const std::string& Text() const { return text_; }
  bool Dragging() const { return dragging_; }
  void MouseUp(MouseButton button) {
    if (button == MouseButton::Left) dragging_ = false;
  }
  // A click on the value text: the left button one down, any other one up, within Min..Max.
  void TextClick(MouseButton button);

 protected:
  ValueModel(int32_t max, int32_t tFormat) : max_(max), tFormat_(tFormat) {}
  ValueModel(const ValueModel&) = delete;
  ValueModel& operator=(const ValueModel&) = delete;

  virtual bool Accepts() const = 0;
  virtual void Place() = 0;

  int32_t Min() const { return min_; }
  int32_t PType() const { return pType_; }
  void SetPType(int32_t v) { pType_ = v; }
  int32_t MemLoc() const { return memLoc_; }
  void SetMemLoc(int32_t v) { memLoc_ = v; }
  bool Off() const { return off_; }
  // "off" in place of the value text while set.
  void SetOff(bool off);
  void LostFocus() { dragging_ = false; }
  // The wheel's steps, within Min..Max.
  void Scroll(int32_t amnt);

  // A new limit brings the value within it and rewrites the text; the caller places.
  void LimitMax(int32_t m);
  void LimitMin(int32_t m);
  void ChangeByUser(int32_t v);
  // A user's step of one, down (while above Min) or up (while below Max). A value the host left
  // outside the range steps into it, so that the user never sends one outside.
  void StepDown();
  void StepUp();
  void WriteText() { text_ = ValueTextOf(valueText_, value_, tFormat_, pType_); }

  int32_t min_ = 0;
  int32_t max_;
  int32_t tFormat_;
  int32_t pType_ = 3;
  int32_t value_ = 0;
  int32_t memLoc_ = 0;
  bool off_ = false;
  bool dragging_ = false;

 private:
  ValueTextFunction valueText_;
  std::string text_;
};

}  // namespace tnr
