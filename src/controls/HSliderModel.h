#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "controls/ButtonModel.h"
#include "controls/Twips.h"
#include "controls/ValueModel.h"
#include "foundation/Themes.h"

namespace tnr {

// A colour as its property text: "&H", its last six hexadecimal digits and "&" ("&H00FF00&").
std::string ColourText(OleColour c);
// A property text as a colour: decimal digits (a fraction rounded, halves to even) or "&H" and
// hexadecimal digits with an optional "&"; reading stops at the first character that does not
// fit, and a text without a number is 0. A colour lives in the number's last three bytes, so
// longer numbers keep those.
OleColour ColourFromText(std::string_view s);

// The horizontal slider's rules, in twips of the control: a knob on a groove with five ticks, 0 at
// the left and Max at the right, the value text to the right. The knob is dragged, a click beside
// it steps by one, the text steps down (left button) or up (others).
class HSliderModel : public ValueModel {
 public:
  static constexpr int32_t kWidth = 2565;
  static constexpr int32_t kHeight = 315;
  static constexpr TwipsRect kGroove{0, 0, 1755, 315};
  static constexpr int32_t kKnobTop = 15;
  static constexpr int32_t kKnobWidth = 135;
  static constexpr int32_t kKnobHeight = 240;
  static constexpr TwipsRect kLabel{1920, 15, 615, 255};
  // The ticks under the knob's centre at 0, a quarter, half, three quarters and Max.
  static constexpr std::array<int32_t, 5> kTickX{60, 465, 870, 1275, 1680};
  static constexpr int32_t kTickTop = 255;
  static constexpr int32_t kTickBottom = 315;
  static constexpr int32_t kTravelPixels = 108;
  // The value texts are those of this model's display codes.
  static constexpr int32_t kTextModel = 3;

  // t: the screen's twips per pixel.
  explicit HSliderModel(int32_t t = 15);

  // Keeps Value at or below the new limit and places the knob again.
  void SetMax(int32_t m);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  // Rewrites the text.
  void SetTFormat(int32_t v);
  std::string TickColour() const { return ColourText(tickColour_); }
  void SetTickColour(std::string_view s) { tickColour_ = ColourFromText(s); }
  OleColour Ticks() const { return tickColour_; }
  // The colour written last; none until then, when the control shows its window's background.
  std::optional<OleColour> Background() const { return background_; }
  void SetBackColour(std::string_view s) { background_ = ColourFromText(s); }

  int32_t Travel() const { return travel_; }
  int32_t KnobLeft() const { return knobLeft_; }
  TwipsRect Knob() const { return {knobLeft_, kKnobTop, kKnobWidth, kKnobHeight}; }
  TwipsRect Label() const { return kLabel; }

  // The knob's left for value v: 0 at 0, Travel at Max.
  int32_t KnobLeftFor(int32_t v) const;

  void MouseDown(MouseButton button, int32_t x, int32_t y);
  void MouseMove(int32_t x);

 private:
  bool Accepts() const override { return enabled_; }
  void Place() override { knobLeft_ = KnobLeftFor(value_); }

  int32_t dragOffset_ = 0;
  int32_t travel_;
  bool enabled_ = false;
  OleColour tickColour_ = 0xFFFFFF;
  std::optional<OleColour> background_;

  int32_t knobLeft_ = 0;
};

}  // namespace tnr
