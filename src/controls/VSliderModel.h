#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "controls/ButtonModel.h"
#include "controls/Twips.h"
#include "controls/ValueControl.h"

namespace tnr {

// The vertical fader's rules, in twips of the control: a cap on a groove, Max at the top and Min
// at the bottom, the value text below. The cap is dragged, a click above or below it steps by
// one, the text steps down (left button) or up (others). Change reports user changes only.
class VSliderModel {
 public:
  static constexpr int32_t kWidth = 1290;
  static constexpr int32_t kHeight = 1215;
  static constexpr TwipsRect kGroove{495, 0, 300, 915};
  static constexpr int32_t kCapLeft = 525;
  static constexpr int32_t kCapWidth = 240;
  static constexpr int32_t kCapHeight = 135;
  static constexpr int32_t kTravelPixels = 52;

  std::function<void(int32_t)> Change;

  // t: the screen's twips per pixel.
  explicit VSliderModel(int32_t t = 15);

  void SetValueText(ValueTextFunction text);

  int32_t Min() const { return min_; }
  // Keeps Value at or above the new limit and places the cap again.
  void SetMin(int32_t m);
  int32_t Max() const { return max_; }
  void SetMax(int32_t m);
  int32_t TFormat() const { return tFormat_; }
  void SetTFormat(int32_t v) { tFormat_ = v; }
  int32_t MemLoc() const { return memLoc_; }
  void SetMemLoc(int32_t v) { memLoc_ = v; }
  int32_t PType() const { return pType_; }
  void SetPType(int32_t v) { pType_ = v; }
  int32_t Value() const { return value_; }
  // The host's value: places the cap and writes the text (also while Off), without limits.
  void SetValue(int32_t v);
  bool Off() const { return off_; }
  void SetOff(bool off);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  // -1 and 0..3 choose their layout; anything else the widest (reads back 4).
  int32_t LabelWidth() const { return labelWidth_; }
  void SetLabelWidth(int32_t w);

  void Scroll(int32_t amnt);
  void ToggleColour() { blink_.Toggle(); }
  // The bars go, but the alternation goes on where it was at the next ToggleColour.
  void RestoreColour() { blink_.Restore(true); }

  const std::string& Text() const { return text_; }
  int32_t Travel() const { return travel_; }
  int32_t CapTop() const { return capTop_; }
  TwipsRect Cap() const { return {kCapLeft, capTop_, kCapWidth, kCapHeight}; }
  TwipsRect Label() const { return label_; }
  TwipsRect Highlight() const { return highlight_; }
  const ValueBlink& Blink() const { return blink_; }
  bool Dragging() const { return dragging_; }

  // The cap's top for value v over Min..Max: Max at 0, Min at Travel.
  int32_t CapTopFor(int32_t v) const;

  void MouseDown(MouseButton button, int32_t x, int32_t y);
  // True when the move is to be reported as the pointer passing over the fader.
  bool MouseMove(int32_t x, int32_t y);
  void MouseUp(MouseButton button);
  void LostFocus() { dragging_ = false; }
  void TextClick(MouseButton button);

 private:
  bool Accepts() const { return !off_ && enabled_; }
  void ChangeByUser(int32_t v);
  void WriteText() { text_ = ValueTextOf(valueText_, value_, tFormat_, pType_); }

  int32_t max_ = 100;
  int32_t min_ = 0;
  bool dragging_ = false;
  int32_t dragOffset_ = 0;
  int32_t travel_;
  int32_t tFormat_ = 2;
  int32_t pType_ = 3;
  int32_t value_ = 0;
  bool off_ = false;
  bool enabled_ = false;
  int32_t labelWidth_ = -1;
  int32_t memLoc_ = 0;
  ValueBlink blink_;

  ValueTextFunction valueText_;
  std::string text_;
  int32_t capTop_ = 0;
  TwipsRect label_{495, 960, 300, 240};
  TwipsRect highlight_{360, 975, 585, 210};
};

}  // namespace tnr
