#pragma once
#include <cstdint>

#include "controls/ButtonModel.h"
#include "controls/Twips.h"
#include "controls/ValueControl.h"
#include "controls/ValueModel.h"

namespace tnr {

// The rotary knob's rules, in twips of the control: the pointer dot turns over a 300-degree sweep
// from Min (lower left) to Max (lower right) with a gap at the bottom; a drag turns it by the
// angle of the pointer, the value text below steps it by one.
class RKnobModel : public ValueModel {
 public:
  static constexpr int32_t kWidth = 765;
  // The face's centre, about which the dot's centre runs.
  static constexpr int32_t kCentre = 375;
  static constexpr int32_t kRadius = 210;
  // Around the centre a drag does nothing: the angle is not worth much there.
  static constexpr int32_t kDeadSpot = 65;
  static constexpr TwipsRect kDesignHighlight{90, 795, 585, 210};

  RKnobModel();

  using ValueModel::LostFocus;
  using ValueModel::MemLoc;
  using ValueModel::Min;
  using ValueModel::Off;
  using ValueModel::PType;
  using ValueModel::Scroll;
  using ValueModel::SetMemLoc;
  using ValueModel::SetOff;
  using ValueModel::SetPType;

  // Keep Value within the new limit; the pointer stays where it is until the next Value.
  void SetMax(int32_t m) { LimitMax(m); }
  void SetMin(int32_t m) { LimitMin(m); }
  // The text waits for the next value.
  void SetTFormat(int32_t v) { tFormat_ = v; }
  bool Disabled() const { return disabled_; }
  void SetDisabled(bool d) { disabled_ = d; }
  // Knob pictures 0..4; anything else is 0.
  int32_t Color() const { return color_; }
  void SetColor(int32_t c) { color_ = (c >= 0 && c <= 4) ? c : 0; }
  // 0 narrow, anything else wide (reads back 1); a wide box grows into a room below the knob
  // (kTallLabel) or below and beside it (kBroadLabel) where a value text is too long for it.
  static constexpr int32_t kTallLabel = 2;
  static constexpr int32_t kBroadLabel = 3;
  int32_t LabelWidth() const { return labelWidth_; }
  void SetLabelWidth(int32_t w);
  bool Quantize() const { return quantize_; }
  void SetQuantize(bool q) { quantize_ = q; }

  void ToggleColour() { blink_.Toggle(); }
  void RestoreColour() { blink_.Restore(false); }

  // The dot's top-left corner.
  TwipsPoint Pointer() const { return pointer_; }
  // The value box as a short text shows it.
  TwipsRect Box() const { return box_; }
  // Where the value box may grow, the box itself included; a click there is a click on the text.
  TwipsRect Label() const { return label_; }
  // How far the label reaches left of the knob, and how far the control reaches below it.
  int32_t Inset() const { return label_.left < 0 ? -label_.left : 0; }
  int32_t Height() const { return label_.top + label_.height + 30; }
  TwipsRect Highlight() const { return highlight_; }
  const ValueBlink& Blink() const { return blink_; }

  // The dot's top-left corner for value m over Min..Max.
  TwipsPoint PointerFor(int32_t m) const;

  void MouseDown(MouseButton button, int32_t x, int32_t y);
  // True when the move is to be reported as the pointer passing over the knob.
  bool MouseMove(int32_t x, int32_t y);

 private:
  bool Accepts() const override { return !off_ && !disabled_; }
  void Place() override { pointer_ = PointerFor(value_); }
  bool EmptyRange() const { return max_ <= min_; }
  void ValueFromPoint(float x, float y);

  int32_t color_ = 0;
  int32_t labelWidth_ = 0;
  bool disabled_ = false;
  bool quantize_ = false;
  float lastX_ = 0;
  float lastY_ = 0;
  ValueBlink blink_;

  TwipsPoint pointer_;
  TwipsRect box_{75, 780, 615, 240};
  TwipsRect label_ = box_;
  TwipsRect highlight_ = kDesignHighlight;
};

}  // namespace tnr
