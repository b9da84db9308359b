#pragma once
#include <QColor>
#include <cstdint>

#include "foundation/Themes.h"

class QPainter;
class QPalette;

namespace tnr {

// Positions and sizes of the windows' layouts are in twips: 15 to a logical pixel (Qt scales
// logical pixels for high-resolution screens).
constexpr int32_t kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int32_t twips) { return static_cast<int>(twips / kTwipsPerPixel); }
constexpr int Px(int32_t twips) { return TwipsToPixels(twips); }

inline QColor ToQColor(OleColour c) { return QColor(RedPart(c), GreenPart(c), BluePart(c)); }
inline OleColour ToOleColour(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

// Button faces and window backgrounds as the palette has them.
SystemColours SystemColoursOf(const QPalette& palette);

// Gradient directions: colour1 at the left, right, top or bottom edge.
constexpr int32_t kGradientLeftToRight = 0;
constexpr int32_t kGradientRightToLeft = 1;
constexpr int32_t kGradientTopToBottom = 2;
constexpr int32_t kGradientBottomToTop = 3;

// Fills the rectangle (twips of the painted window, truncated to whole pixels) with a two-colour
// gradient; the first and last pixel rows or columns carry the two colours exactly. Nothing is
// painted without an active painter, for an empty rectangle or for any other direction.
void PaintGradient(QPainter* painter, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   OleColour colour1, OleColour colour2, int32_t direction);

}  // namespace tnr
