#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "controls/ButtonModel.h"
#include "controls/Twips.h"
#include "controls/ValueControl.h"

namespace tnr {

// The range fader's rules, in twips of the control: two caps on one groove, the lower end
// (MinValue, left cap) and the upper end (MaxValue, right cap), each from 0 at the bottom to Max at
// the top, with a value text each under the groove. The end on the pointer's side of the groove's
// middle is the active one. Change carries no value: the host reads both ends.
class DblVSliderModel {
 public:
  static constexpr int32_t kWidth = 1800;
  static constexpr int32_t kHeight = 2790;
  static constexpr TwipsRect kGroove{735, 0, 330, 2475};
  static constexpr int32_t kMiddle = 900;
  static constexpr int32_t kCapLeft[2] = {645, 900};
  static constexpr int32_t kCapWidth = 240;
  static constexpr int32_t kCapHeight = 135;
  // Presses outside this band beside the groove do nothing.
  static constexpr int32_t kBandLeft = 660;
  static constexpr int32_t kBandRight = 1125;
  static constexpr int32_t kTravelPixels = 156;

  std::function<void()> Change;

  // t: the screen's twips per pixel.
  explicit DblVSliderModel(int32_t t = 15);

  void SetValueText(ValueTextFunction text);

  int32_t Max() const { return max_; }
  // Brings ends above the new Max down to it (the lower end below it while NonOverlap is set).
  void SetMax(int32_t m);
  int32_t TFormat() const { return tFormat_; }
  // Rewrites both texts.
  void SetTFormat(int32_t v);
  int32_t PType() const { return pType_; }
  void SetPType(int32_t v) { pType_ = v; }
  bool NonOverlap() const { return nonOverlap_; }
  void SetNonOverlap(bool b) { nonOverlap_ = b; }
  int32_t MinValue() const { return ends_[0]; }
  // The host's ends: place the cap and write the text, without limits.
  void SetMinValue(int32_t m) { SetEnd(0, m); }
  int32_t MaxValue() const { return ends_[1]; }
  void SetMaxValue(int32_t m) { SetEnd(1, m); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  // 0 and 1 choose their layout; kGrowingLabel the widest, whose boxes grow outwards and to two
  // lines where a value text is too long for them; anything else the widest (reads back 2).
  static constexpr int32_t kGrowingLabel = 3;
  static constexpr int32_t kGrowth = 225;
  int32_t LabelWidth() const { return labelWidth_; }
  void SetLabelWidth(int32_t w);
  // The marker line's x, -1 while it is hidden; writing -1 hides it.
  int32_t VLine() const { return lineShown_ ? lineX_ : -1; }
  void SetVLine(int32_t p);

  // The wheel's steps for the active end, within 0..Max.
  void Scroll(int32_t amnt);

  int32_t ActiveEnd() const { return activeEnd_; }
  const std::string& Text(int end) const { return texts_[end & 1]; }
  int32_t Travel() const { return travel_; }
  TwipsRect Cap(int end) const { return {kCapLeft[end & 1], capTops_[end & 1], kCapWidth, kCapHeight}; }
  // A cap as the screen shows it: on whole pixels, from the pixel its top falls in.
  TwipsRect DrawnCap(int end) const { return OnWholePixels(Cap(end), pixel_); }
  // An end's value box as a short text shows it.
  TwipsRect Box(int end) const { return boxes_[end & 1]; }
  // Where an end's value box may grow, the box included; a click there is a click on its text.
  TwipsRect Label(int end) const { return labels_[end & 1]; }
  // How far the labels reach left of the fader, and how far the control reaches right and down.
  int32_t Inset() const { return labels_[0].left < 0 ? -labels_[0].left : 0; }
  int32_t Width() const { return std::max(kWidth, labels_[1].left + labels_[1].width); }
  int32_t Height() const { return std::max(kHeight, labels_[0].top + labels_[0].height); }
  bool Dragging() const { return dragging_; }

  // A cap's top for value v: Max at 0, 0 at Travel.
  int32_t CapTopFor(int32_t v) const;

  void MouseDown(MouseButton button, int32_t x, int32_t y);
  // True when the move is to be reported as the pointer passing over the fader.
  bool MouseMove(int32_t x, int32_t y);
  void MouseUp(MouseButton button);
  void LostFocus() { dragging_ = false; }
  void TextClick(int end, MouseButton button);

 private:
  void SetEnd(int end, int32_t v);
  void WriteText(int end) { texts_[end] = ValueTextOf(valueText_, ends_[end], tFormat_, pType_); }
  // A user change of the active end; `pushed` tells that the drag moved the other end too.
  void ChangeByUser(int32_t v, bool pushed = false);
  // One step of the active end, down (while above 0) or up (while below Max); an end the host
  // left outside 0..Max steps into it.
  void Step(int32_t delta);

  int32_t max_ = 127;
  int32_t labelWidth_ = 2;
  bool dragging_ = false;
  int activeEnd_ = 0;
  int32_t dragOffset_ = 0;
  int32_t pixel_;  // twips per pixel
  int32_t travel_;
  int32_t tFormat_ = 2;
  bool nonOverlap_ = false;
  int32_t pType_ = 3;
  std::array<int32_t, 2> ends_{0, 0};
  bool enabled_ = true;

  ValueTextFunction valueText_;
  std::array<std::string, 2> texts_;
  std::array<int32_t, 2> capTops_{0, 0};
  std::array<TwipsRect, 2> boxes_{TwipsRect{0, 2520, 900, 255}, TwipsRect{900, 2520, 900, 255}};
  std::array<TwipsRect, 2> labels_ = boxes_;
  bool lineShown_ = false;
  int32_t lineX_ = 1260;
};

}  // namespace tnr
