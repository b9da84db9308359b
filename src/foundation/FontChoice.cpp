/*
 * Converts between the LogFont a caller keeps and the FontChoice the font dialog edits, and
 * supplies the dialog's sixteen text colours. From turns a pixel height into points, clamped to
 * the dialog's sizes. ToLogFont turns points back into a negative pixel height, written over a
 * copy of the given font.
 */
#include "foundation/FontChoice.h"

#include <algorithm>
#include <cmath>

#include "foundation/SystemInfo.h"

namespace tnr {

namespace {
constexpr size_t kFaceNameLength = 32;
constexpr int32_t kBoldWeight = 700;
constexpr int32_t kNormalWeight = 400;

// The colour box lists the colours in this order.
constexpr std::array<NamedColour, 16> kColours = {{
      {"Black", Rgb(0, 0, 0)},         {"Maroon", Rgb(128, 0, 0)},    {"Green", Rgb(0, 128, 0)},
      {"Olive", Rgb(128, 128, 0)},     {"Navy", Rgb(0, 0, 128)},      {"Purple", Rgb(128, 0, 128)},
      {"Teal", Rgb(0, 128, 128)},      {"Gray", Rgb(128, 128, 128)},  {"Silver", Rgb(192, 192, 192)},
      {"Red", Rgb(255, 0, 0)},         {"Lime", Rgb(0, 255, 0)},      {"Yellow", Rgb(255, 255, 0)},
      {"Blue", Rgb(0, 0, 255)},        {"Fuchsia", Rgb(255, 0, 255)}, {"Aqua", Rgb(0, 255, 255)},
      {"White", Rgb(255, 255, 255)},
}};

}  // namespace

const std::array<NamedColour, 16>& FontDialogColours() { return kColours; }

FontChoice FontChoice::From(const LogFont& font, OleColour colour, int pixelsPerInch) {
  FontChoice c;
  c.face = font.lfFaceName.substr(0, kFaceNameLength);
  const int points = static_cast<int>(FontSizeFromHeight(font.lfHeight, pixelsPerInch));
  // A size of 18 points comes in as 14 and one of 4 as 6, so the size box always has an item for
  // it.
  c.points = std::clamp(points, kFontDialogSmallest, kFontDialogLargest);
  c.bold = IsBoldWeight(font.lfWeight);
  c.italic = font.lfItalic != 0;
  c.underline = font.lfUnderline != 0;
  c.strikeOut = font.lfStrikeOut != 0;
  c.colour = colour;
  return c;
}

LogFont FontChoice::ToLogFont(const LogFont& given, int pixelsPerInch) const {
  LogFont f = given;
  // The value is negative so that it means the character height, and it is rounded: 8 points at 96
  // pixels per inch gives 8 × 96 / 72 = 10.67, so -11.
  f.lfHeight = -static_cast<int32_t>(std::nearbyint(points * static_cast<double>(pixelsPerInch) / 72.0));
  // A weight the user did not change stays as it was (600, say, is bold but not 700).
  if (bold != IsBoldWeight(given.lfWeight)) f.lfWeight = bold ? kBoldWeight : kNormalWeight;
  // From reads any nonzero value as set.
  f.lfItalic = italic ? 255 : 0;
  f.lfUnderline = underline ? 1 : 0;
  f.lfStrikeOut = strikeOut ? 1 : 0;
  f.lfFaceName = face.substr(0, kFaceNameLength);
  return f;
}

}  // namespace tnr
