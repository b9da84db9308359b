/*
 * Paints the check box and radio glyphs, and places the glyph and caption widgets in twips for the
 * group that drives them. Positions come in as twips and are turned into pixels; bounds and frame
 * offsets go back as pixels times kTwipsPerPixel. The glyph number alone decides the fill, the rim
 * and whether a tick is drawn, all in one painting pass.
 */
#include "controls/CheckGlyph.h"

#include <QGroupBox>
#include <QPainter>

#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

TwipsRect TwipsBounds(const QWidget& w) {
  const QRect g = w.geometry();
  return {g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel, g.width() * kTwipsPerPixel, g.height() * kTwipsPerPixel};
}

TwipsPoint TwipsFrameOffset(const QWidget& w) {
  const QWidget* parent = w.parentWidget();
  if (!parent || parent->isWindow()) return {};
  // Only a group box, or a widget whose class name is exactly QFrame, counts as a frame; a QFrame
  // subclass or any other container gives 0, 0.
  const bool frame = qobject_cast<const QGroupBox*>(parent) || qstrcmp(parent->metaObject()->className(), "QFrame") == 0;
  if (!frame) return {};
  return {parent->x() * kTwipsPerPixel, parent->y() * kTwipsPerPixel};
}

void PaintCheckGlyph(QPainter& painter, int32_t glyph) {
  // Glyphs 1, 2, 5 and 9 carry the tick; 2 paints it grey and the others blue.
  const bool marked = glyph == 1 || glyph == 2 || glyph == 5 || glyph == 9;
  const bool hovered = glyph == 4 || glyph == 5;
  const bool pressed = glyph == 8 || glyph == 9;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 1, 0, 12);
  if (pressed) {
    fill.setColorAt(0, QColor(176, 186, 204));
    fill.setColorAt(1, QColor(214, 222, 236));
  } else if (hovered) {
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(214, 230, 252));
  } else {
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(226, 228, 234));
  }
  const QColor rim = hovered || pressed ? QColor(48, 110, 224) : QColor(112, 122, 140);
  painter.setPen(QPen(rim, hovered ? 1.6 : 1.0));
  painter.setBrush(fill);
  // The 12 x 12 box starts at 0.5, so with the rim's half width it ends at the 13-pixel edge of
  // the widget.
  painter.drawRoundedRect(QRectF(0.5, 0.5, 12, 12), 3, 3);
  if (marked) {
    QPen tick(glyph == 2 ? QColor(140, 140, 140) : QColor(28, 84, 204), 2, Qt::SolidLine, Qt::RoundCap,
              Qt::RoundJoin);
    painter.setPen(tick);
    const QPointF points[] = {{3.2, 6.6}, {5.4, 9.0}, {9.8, 3.8}};
    painter.drawPolyline(points, 3);
  }
  painter.restore();
}

CheckGlyph::CheckGlyph(QWidget* parent) : SkinnedControl(parent) { resize(kSize, kSize); }

void CheckGlyph::ShowGlyph(int32_t glyph) {
  // An unchanged glyph causes no repaint.
  if (glyph == glyph_) return;
  glyph_ = glyph;
  update();
}

// Only the vertical position changes; x stays as it is, and the twips are turned into pixels.
void CheckGlyph::SetTop(int32_t top) { move(x(), TwipsToPixels(top)); }
void CheckGlyph::SetLeft(int32_t left) { move(TwipsToPixels(left), y()); }
TwipsRect CheckGlyph::Bounds() const { return TwipsBounds(*this); }
TwipsPoint CheckGlyph::FrameOffset() const { return TwipsFrameOffset(*this); }

void CheckGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintCheckGlyph(p, glyph_);
}

CheckLabel::CheckLabel(QWidget* parent) : QLabel(parent) {}

void CheckLabel::SetTop(int32_t top) { move(x(), TwipsToPixels(top)); }
void CheckLabel::SetLeft(int32_t left) { move(TwipsToPixels(left), y()); }
void CheckLabel::SetText(const std::string& ansi) { setText(QString::fromUtf8(AnsiToUtf8(ansi))); }
TwipsRect CheckLabel::Bounds() const { return TwipsBounds(*this); }

}  // namespace tnr
