#pragma once
#include <cstdint>

#include "controls/ButtonModel.h"
#include "controls/Twips.h"
#include "controls/ValueControl.h"
#include "controls/ValueModel.h"

namespace tnr {

// The vertical fader's rules, in twips of the control: a cap on a groove, Max at the top and Min
// at the bottom, the value text below. The cap is dragged, a click above or below it steps by
// one, the text steps down (left button) or up (others).
class VSliderModel : public ValueModel {
 public:
  static constexpr int32_t kWidth = 1290;
  static constexpr int32_t kHeight = 1215;
  static constexpr TwipsRect kGroove{495, 0, 300, 915};
  static constexpr int32_t kCapLeft = 525;
  static constexpr int32_t kCapWidth = 240;
  static constexpr int32_t kCapHeight = 135;
  static constexpr int32_t kTravelPixels = 52;

  // t: the screen's twips per pixel.
  explicit VSliderModel(int32_t t = 15);

  using ValueModel::LostFocus;
  using ValueModel::MemLoc;
  using ValueModel::Min;
  using ValueModel::Off;
  using ValueModel::PType;
  using ValueModel::Scroll;
  using ValueModel::SetMemLoc;
  using ValueModel::SetOff;
  using ValueModel::SetPType;

  // Keep Value within the new limit and place the cap again.
  void SetMin(int32_t m);
  void SetMax(int32_t m);
  // The text waits for the next value.
  void SetTFormat(int32_t v) { tFormat_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  // -1 and 0..3 choose their layout; kGrowingLabel the box of 3, which grows by six pixels each
  // side where a value text is too long for it; anything else the widest (reads back 4).
  static constexpr int32_t kGrowingLabel = 5;
  int32_t LabelWidth() const { return labelWidth_; }
  void SetLabelWidth(int32_t w);

  void ToggleColour() { blink_.Toggle(); }
  // The bars go, but the alternation goes on where it was at the next ToggleColour.
  void RestoreColour() { blink_.Restore(true); }

  int32_t Travel() const { return travel_; }
  int32_t CapTop() const { return capTop_; }
  TwipsRect Cap() const { return {kCapLeft, capTop_, kCapWidth, kCapHeight}; }
  // The value box as a short text shows it.
  TwipsRect Box() const { return box_; }
  // Where the value box may grow, the box itself included; a click there is a click on the text.
  TwipsRect Label() const { return label_; }
  TwipsRect Highlight() const { return highlight_; }
  const ValueBlink& Blink() const { return blink_; }

  // The cap's top for value v over Min..Max: Max at 0, Min at Travel.
  int32_t CapTopFor(int32_t v) const;
  // The cap as the screen shows it: on whole pixels, from the pixel its top falls in.
  TwipsRect DrawnCap() const;

  void MouseDown(MouseButton button, int32_t x, int32_t y);
  // True when the move is to be reported as the pointer passing over the fader.
  bool MouseMove(int32_t x, int32_t y);

 private:
  bool Accepts() const override { return !off_ && enabled_; }
  void Place() override { capTop_ = CapTopFor(value_); }

  int32_t dragOffset_ = 0;
  int32_t pixel_;  // twips per pixel
  int32_t travel_;
  bool enabled_ = false;
  int32_t labelWidth_ = -1;
  ValueBlink blink_;

  int32_t capTop_ = 0;
  TwipsRect box_{495, 960, 300, 240};
  TwipsRect label_ = box_;
  TwipsRect highlight_{360, 975, 585, 210};
};

}  // namespace tnr
