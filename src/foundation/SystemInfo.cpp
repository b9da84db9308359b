/*
 * Turns the menu font's facts into the program font, with sizes rounded to whole points and halves
 * going to even.
 */
#include "foundation/SystemInfo.h"

#include <cmath>

namespace tnr {

namespace {

// Halves go to the even neighbour (9.75 -> 10, 10.5 -> 10), as the system rounds font sizes.
float RoundHalfEven(double v) {
  const double r = std::round(v);
  // A half is found from the fraction alone, and then v/2 is rounded and doubled: 11.5 ->
  // round(5.75) = 6 -> 12.
  if (std::fabs(v - std::trunc(v)) == 0.5) return static_cast<float>(2.0 * std::round(v / 2.0));
  return static_cast<float>(r);
}

}  // namespace

float FontSizeFromHeight(int32_t height, int32_t pixelsPerInch) {
  if (pixelsPerInch <= 0) return 0;
  return RoundHalfEven(-static_cast<double>(height) * 72.0 / pixelsPerInch);
}

ProgramFont ProgramFontFrom(const MenuFontFacts& menu) {
  ProgramFont f;
  f.FontFamily = kAnsiCharset;
  f.FontName = menu.name.substr(0, menu.name.find('\0'));
  // A pixel height is negated into the system's negative form: 16 pixels at 120 per inch give 16 *
  // 72 / 120 = 9.6, so 10 points.
  f.FontSize = menu.pointSize > 0 ? RoundHalfEven(menu.pointSize)
                                  : FontSizeFromHeight(-menu.pixelSize, menu.pixelsPerInch);
  f.FontBold = IsBoldWeight(menu.weight);
  f.FontItalic = menu.italic;
  f.FontUnderline = menu.underline;
  f.FontStrikethrough = menu.strikeOut;
  return f;
}

}  // namespace tnr
