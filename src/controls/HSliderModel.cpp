#include "controls/HSliderModel.h"

#include <cstdio>

namespace tnr {

namespace {

constexpr uint32_t kColourBits = 0xFFFFFF;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ColourText(OleColour c) {
  char s[16];
  std::snprintf(s, sizeof s, "&H%06X&", static_cast<unsigned>(c & kColourBits));
  return s;
}

OleColour ColourFromText(std::string_view s) {
  // Only the last three bytes of the number are kept, so every step is taken modulo 2^24 and no
  // text, however long, overflows.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  uint32_t v = 0;
  if (i + 1 < s.size() && s[i] == '&' && (s[i + 1] == 'H' || s[i + 1] == 'h')) {
    for (i += 2; i < s.size() && HexDigit(s[i]) >= 0; ++i) v = ((v << 4) | static_cast<uint32_t>(HexDigit(s[i]))) & kColourBits;
    return v;
  }
  for (; i < s.size() && IsDigit(s[i]); ++i) v = (v * 10 + static_cast<uint32_t>(s[i] - '0')) & kColourBits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    // The first digit after the point decides, the rest only whether a 5 is exactly a half.
    const int first = i < s.size() && IsDigit(s[i]) ? s[i++] - '0' : 0;
    bool more = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) more = more || s[i] != '0';
    const bool up = first > 5 || (first == 5 && (more || (v & 1) != 0));
    if (up) v = (v + 1) & kColourBits;
  }
  return v;
}

HSliderModel::HSliderModel(int32_t t) : ValueModel(100, 2), travel_(kTravelPixels * (t > 0 ? t : 1)) {
  pType_ = kTextModel;
  SetValue(0);
}

void HSliderModel::SetMax(int32_t m) {
  LimitMax(m);
  Place();
}

void HSliderModel::SetTFormat(int32_t v) {
  tFormat_ = v;
  WriteText();
}

int32_t HSliderModel::KnobLeftFor(int32_t v) const {
  // A range with no width has only 0, at the left.
  if (max_ <= 0) return 0;
  return FloorTo32(static_cast<double>(travel_) / max_ * v + 0.5);
}

void HSliderModel::MouseDown(MouseButton button, int32_t x, int32_t y) {
  if (button != MouseButton::Left || !Accepts()) return;
  if (x >= knobLeft_ && int64_t{x} <= int64_t{knobLeft_} + kKnobWidth && y <= kKnobHeight) {
    dragging_ = true;
    dragOffset_ = static_cast<int32_t>(int64_t{x} - knobLeft_);
  } else if (x < knobLeft_) {
    StepDown();
  } else {
    StepUp();
  }
}

void HSliderModel::MouseMove(int32_t x) {
  if (!dragging_) return;
  const int64_t t = int64_t{x} - dragOffset_;
  int32_t v = 0;
  if (max_ <= 0 || t < 0) v = 0;
  else if (t > travel_) v = max_;
  else v = FloorTo32(static_cast<double>(t) / travel_ * max_ + 0.5);
  ChangeByUser(v);
}

}  // namespace tnr
