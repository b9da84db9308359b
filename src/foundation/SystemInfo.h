#pragma once
#include <cstdint>
#include <string>

namespace tnr {

// The program font: the system's menu font, taken once when the start-up status window loads
// and read by every window, panel, skinned control and plug-in afterwards.
struct ProgramFont {
  int32_t FontFamily = 0;  // the character set (plug-ins read it under this name)
  std::string FontName;    // face name, ANSI
  float FontSize = 0;      // points, a whole number
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikethrough = false;
};

// The menu font as the windowing system reports it. The size is known in points, or else as a
// height in pixels at a resolution.
struct MenuFontFacts {
  std::string name;  // ANSI
  double pointSize = 0;  // above 0 when the size is given in points
  int32_t pixelSize = 0;  // else the height in pixels
  int32_t pixelsPerInch = 96;
  int32_t weight = 400;  // 1..1000, 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

// Our texts are Windows-1252 throughout, so the font's character set is the ANSI one.
constexpr int32_t kAnsiCharset = 0;

// A font height as the system gives it (negative: the character height in pixels) in whole
// points at a resolution: -height * 72 / pixelsPerInch, halves to the even neighbour.
float FontSizeFromHeight(int32_t height, int32_t pixelsPerInch);

// A weight of 551 or more counts as bold.
inline bool IsBoldWeight(int32_t weight) { return weight >= 551; }

ProgramFont ProgramFontFrom(const MenuFontFacts& menu);

}  // namespace tnr
