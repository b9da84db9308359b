#pragma once
// What the knob, the faders and the slider share: the function that gives a value its text, the
// arithmetic of their positions and the blink that marks the control external editing acts on.
#include <cstdint>
#include <functional>
#include <string>

#include "controls/ButtonModel.h"
#include "controls/Twips.h"
#include "model/ValueFormatter.h"

namespace tnr {

// The display text (ANSI) of a value, given the control's format index and model code. The
// program formats with its ValueFormatter; a plug-in asks its host, which applies the same one.
using ValueTextFunction = std::function<std::string(int32_t value, int32_t tFormat, int32_t pType)>;

// The text of a value; a control that has no function yet shows the plain number.
std::string ValueTextOf(const ValueTextFunction& text, int32_t value, int32_t tFormat, int32_t pType);

// The program's value texts: the format index looks up the patch byte's display code (a number
// outside the model's bytes is the code itself). Inline, so that the widget library does not carry
// the program's formatter and the tables behind it.
inline ValueTextFunction ProgramValueText(const ValueFormatter& formatter) {
  return [&formatter](int32_t value, int32_t tFormat, int32_t pType) {
    int32_t code = 0;
    return formatter.FormatValueText(value, tFormat, pType, code);
  };
}

// floor(x), held within the 32-bit range: a value far outside a control's range must place its
// cap off the groove, not wrap round onto it.
int32_t FloorTo32(double x);

// v within min..max; a range with no width (max <= min) holds only min.
int32_t WithinRange(int64_t v, int32_t min, int32_t max);

// The two green bars behind a value box: successive steps show the deeper one, then the light
// one, with the box see-through so that the bar shows.
class ValueBlink {
 public:
  bool Shown(int i) const { return shown_[i & 1]; }
  bool Transparent() const { return transparent_; }
  bool State() const { return state_; }

  void Toggle() {
    shown_[0] = state_;
    state_ = !state_;
    shown_[1] = state_;
    transparent_ = true;
  }
  // Hides both bars; keepState leaves the alternation where it was for the next Toggle.
  void Restore(bool keepState) {
    transparent_ = false;
    shown_[0] = shown_[1] = false;
    if (!keepState) state_ = false;
  }

 private:
  bool state_ = false;
  bool shown_[2] = {false, false};
  bool transparent_ = false;
};

// A press on a control with one value text: on the text it steps the value, anywhere else it goes
// to the control (a drag keeps every press to itself).
template <class Model>
void PressValueControl(Model& model, TwipsPoint at, MouseButton button) {
  if (!model.Dragging() && model.Label().Contains(at.x, at.y)) model.TextClick(button);
  else model.MouseDown(button, at.x, at.y);
}

// A pointer move, over the control or (while dragging) anywhere; true when it is to be reported as
// the pointer passing over the control.
template <class Model>
bool MoveOverValueControl(Model& model, TwipsPoint at, bool over) {
  if (!model.Dragging() && !over) return false;
  return model.MouseMove(at.x, at.y);
}

// A release ends a drag; true when it was on the value text, whose other buttons step the value
// instead of asking for help.
template <class Model>
bool ReleaseOnValueControl(Model& model, TwipsPoint at, MouseButton button) {
  model.MouseUp(button);
  return model.Label().Contains(at.x, at.y);
}

}  // namespace tnr
