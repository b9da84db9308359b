#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "foundation/Themes.h"

namespace tnr {

// A font as the font dialog takes and gives it: the height in pixels (negative: the character
// height), weight, effects, character set and face name (ANSI, at most 32 characters).
struct LogFont {
  int32_t lfHeight = 0;
  int32_t lfWeight = 400;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  std::string lfFaceName;

  bool operator==(const LogFont&) const = default;
};

// The sizes the font dialog offers, in points.
constexpr int kFontDialogSmallest = 6;
constexpr int kFontDialogLargest = 14;

struct NamedColour {
  const char* name;
  OleColour colour;
};
// The text colours of the font dialog's effects.
const std::array<NamedColour, 16>& FontDialogColours();

// What the font dialog shows and edits.
struct FontChoice {
  std::string face;
  int points = 8;  // kept within the dialog's sizes
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  OleColour colour = 0;

  static FontChoice From(const LogFont& font, OleColour colour, int pixelsPerInch);
  // The chosen font over the one given (its character set stays).
  LogFont ToLogFont(const LogFont& given, int pixelsPerInch) const;
};

}  // namespace tnr
