#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "controls/ButtonModel.h"
#include "controls/Twips.h"
#include "controls/ValueControl.h"

namespace tnr {

// The rotary knob's rules, in twips of the control: the pointer dot turns over a 300-degree sweep
// from Min (lower left) to Max (lower right) with a gap at the bottom; a drag turns it by the
// angle of the pointer, the value text below steps it by one. Change reports user changes only.
class RKnobModel {
 public:
  static constexpr int32_t kWidth = 765;
  static constexpr int32_t kHeight = 1050;
  // The face, and the dot (its top-left corner runs on a circle of kRadius about (300, 300), so its
  // centre runs about the face's centre).
  static constexpr int32_t kFaceHeight = 720;
  static constexpr int32_t kPointerSize = 165;
  static constexpr int32_t kCentre = 375;
  static constexpr int32_t kRadius = 210;
  // Around the centre a drag does nothing: the angle is not worth much there.
  static constexpr int32_t kDeadSpot = 65;
  static constexpr TwipsRect kDesignHighlight{90, 795, 585, 210};

  // Raised with the new value after a drag, a text click or Scroll changed it.
  std::function<void(int32_t)> Change;

  RKnobModel();

  // The text function, and the text rewritten with it.
  void SetValueText(ValueTextFunction text);

  int32_t Max() const { return max_; }
  // Keeps Value within the new limit; the pointer stays where it is until the next Value.
  void SetMax(int32_t m);
  int32_t Min() const { return min_; }
  void SetMin(int32_t m);
  int32_t TFormat() const { return tFormat_; }
  void SetTFormat(int32_t v) { tFormat_ = v; }
  int32_t MemLoc() const { return memLoc_; }
  void SetMemLoc(int32_t v) { memLoc_ = v; }
  int32_t PType() const { return pType_; }
  void SetPType(int32_t v) { pType_ = v; }
  int32_t Value() const { return value_; }
  // The host's value: turns the pointer and writes the text (also while Off), without limits.
  void SetValue(int32_t m);
  bool Off() const { return off_; }
  void SetOff(bool off);
  bool Disabled() const { return disabled_; }
  void SetDisabled(bool d) { disabled_ = d; }
  // Knob pictures 0..4; anything else is 0.
  int32_t Color() const { return color_; }
  void SetColor(int32_t c) { color_ = (c >= 0 && c <= 4) ? c : 0; }
  // 0 narrow, anything else wide (reads back 1).
  int32_t LabelWidth() const { return labelWidth_; }
  void SetLabelWidth(int32_t w);
  bool Quantize() const { return quantize_; }
  void SetQuantize(bool q) { quantize_ = q; }

  void ToggleColour() { blink_.Toggle(); }
  void RestoreColour() { blink_.Restore(false); }
  // The wheel's steps, within Min..Max.
  void Scroll(int32_t amnt);

  // The text shown (ANSI): the value's, or "off".
  const std::string& Text() const { return text_; }
  // The dot's top-left corner.
  TwipsPoint Pointer() const { return pointer_; }
  TwipsRect Label() const { return label_; }
  TwipsRect Highlight() const { return highlight_; }
  const ValueBlink& Blink() const { return blink_; }
  bool Dragging() const { return dragging_; }

  // The dot's top-left corner for value m over Min..Max.
  TwipsPoint PointerFor(int32_t m) const;

  void MouseDown(MouseButton button, int32_t x, int32_t y);
  // True when the move is to be reported as the pointer passing over the knob.
  bool MouseMove(int32_t x, int32_t y);
  void MouseUp(MouseButton button);
  void LostFocus() { dragging_ = false; }
  void TextClick(MouseButton button);

 private:
  bool Accepts() const { return !off_ && !disabled_; }
  bool EmptyRange() const { return max_ <= min_; }
  void ValueFromPoint(float x, float y);
  void ChangeByUser(int32_t v);
  void WriteText() { text_ = ValueTextOf(valueText_, value_, tFormat_, pType_); }

  int32_t max_ = 100;
  int32_t min_ = 0;
  bool dragging_ = false;
  int32_t tFormat_ = 2;
  int32_t pType_ = 3;
  int32_t color_ = 0;
  int32_t labelWidth_ = 0;
  int32_t value_ = 0;
  bool off_ = false;
  bool disabled_ = false;
  bool quantize_ = false;
  float lastX_ = 0;
  float lastY_ = 0;
  ValueBlink blink_;
  int32_t memLoc_ = 0;

  ValueTextFunction valueText_;
  std::string text_;
  TwipsPoint pointer_;
  TwipsRect label_{75, 780, 615, 240};
  TwipsRect highlight_ = kDesignHighlight;
};

}  // namespace tnr
