/*
 * Converts between Qt palettes and colours and the program's colour type, and paints two-colour
 * gradients over rectangles given in twips.
 */
#include "foundation/ShellPainting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

namespace tnr {

SystemColours SystemColoursOf(const QPalette& palette) {
  SystemColours s;
  s.buttonFace = ToOleColour(palette.color(QPalette::Active, QPalette::Button));
  s.windowBackground = ToOleColour(palette.color(QPalette::Active, QPalette::Base));
  return s;
}

void PaintGradient(QPainter* painter, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   OleColour colour1, OleColour colour2, int32_t direction) {
  if (!painter || !painter->isActive()) return;
  if (direction < kGradientLeftToRight || direction > kGradientBottomToTop) return;
  const int x0 = TwipsToPixels(left);
  const int y0 = TwipsToPixels(top);
  const int x1 = TwipsToPixels(right);
  const int y1 = TwipsToPixels(bottom);
  // Twips are cut down to whole pixels, so a thin rectangle may vanish: left 16 and right 29 both
  // give pixel 1, and nothing is painted.
  if (x1 <= x0 || y1 <= y0) return;
  // The ends lie on the centres of the outer pixels, so those show the colours unblended.
  const bool horizontal = direction == kGradientLeftToRight || direction == kGradientRightToLeft;
  const QPointF first(x0 + 0.5, y0 + 0.5);
  // A horizontal gradient keeps one y and a vertical one keeps one x, so the colour changes along
  // one axis only. PadSpread holds the end colours beyond the two pixel centres.
  const QPointF last(horizontal ? x1 - 0.5 : x0 + 0.5, horizontal ? y0 + 0.5 : y1 - 0.5);
  const bool colour1First = direction == kGradientLeftToRight || direction == kGradientTopToBottom;
  QLinearGradient g(first, last);
  g.setColorAt(0, ToQColor(colour1First ? colour1 : colour2));
  g.setColorAt(1, ToQColor(colour1First ? colour2 : colour1));
  g.setSpread(QGradient::PadSpread);
  painter->fillRect(QRect(x0, y0, x1 - x0, y1 - y0), g);
}

}  // namespace tnr
