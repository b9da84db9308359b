/*
 * Paints the editor window's pictures into new pixmaps, each chosen by a small state number `k`.
 * Switches and chain boxes are rounded boxes with a vertical gradient, while drop markers and
 * scroll arrows are drawn as paths; no state is kept between calls.
 */
#include "editor/EditorArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tnr {

namespace {

// The fill matters because a new QPixmap's pixels are undefined, and every part a picture leaves
// unpainted must show what lies beneath.
QPixmap Blank(int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  return p;
}

}  // namespace

QPixmap BlockSwitchPicture(int k) {
  QPixmap pic = Blank(kBlockSwitchWidth, kBlockSwitchHeight);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the one-pixel antialiased outline on whole pixels, inside the
  // pixmap.
  const QRectF r(0.5, 0.5, kBlockSwitchWidth - 1, kBlockSwitchHeight - 1);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  // Every `k` other than 1 paints the off colours.
  if (k == 1) {
    g.setColorAt(0, QColor(255, 150, 130));
    g.setColorAt(1, QColor(220, 20, 10));
  } else {
    g.setColorAt(0, QColor(110, 70, 70));
    g.setColorAt(1, QColor(50, 25, 25));
  }
  p.setBrush(g);
  p.setPen(QColor(30, 30, 30));
  p.drawRoundedRect(r, 3, 3);
  return pic;
}

QPixmap ChainBoxPicture(int k) {
  QPixmap pic = Blank(kChainBoxWidth, kChainBoxHeight);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0.5, 0.5, kChainBoxWidth - 1, kChainBoxHeight - 1);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  if (k == 1) {
    g.setColorAt(0, QColor(190, 225, 255));
    g.setColorAt(1, QColor(60, 120, 210));
  } else {
    g.setColorAt(0, QColor(200, 200, 200));
    g.setColorAt(1, QColor(110, 110, 110));
  }
  p.setBrush(g);
  p.setPen(QColor(20, 20, 20));
  p.drawRoundedRect(r, 3, 3);
  return pic;
}

QPixmap ChainInsertPicture(int k) {
  QPixmap pic = Blank(kDropMarkerWidth, kDropMarkerHeight);
  // With `k` 0 or out of range, the picture stays wholly see-through.
  if (k < 1 || k > 3) return pic;
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  const int mid = kDropMarkerWidth / 2;
  if (k == 2) {
    // A red cross: the box cannot go there.
    p.setPen(QPen(QColor(220, 30, 30), 2));
    p.drawLine(mid - 5, 12, mid + 5, 22);
    p.drawLine(mid + 5, 12, mid - 5, 22);
    return pic;
  }
  // An arrow down onto a bar where the box would go: green, or grey when nothing would change.
  const QColor c = k == 1 ? QColor(40, 200, 60) : QColor(170, 170, 170);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  QPainterPath arrow;
  arrow.moveTo(mid - 5, 2);
  arrow.lineTo(mid + 5, 2);
  arrow.lineTo(mid, 9);
  arrow.closeSubpath();
  p.drawPath(arrow);
  // The shaft runs from y 10 for `kDropMarkerHeight - 12` pixels, so with a height of 43 it is 31
  // tall and ends at y 41.
  p.drawRect(mid - 1, 10, 3, kDropMarkerHeight - 12);
  return pic;
}

QPixmap ScrollArrowPicture(int k) {
  QPixmap pic = Blank(kScrollArrowSize, kScrollArrowSize);
  QPainter p(&pic);
  p.setRenderHint(QPainter::Antialiasing);
  // For example, `k` 3 gives an active arrow pointing right, and `k` 0 an inactive one pointing
  // left.
  const bool active = k == 2 || k == 3;
  const bool left = k == 0 || k == 2;
  p.setPen(QColor(40, 40, 40));
  p.setBrush(active ? QColor(250, 250, 250) : QColor(120, 120, 120));
  QPainterPath path;
  if (left) {
    path.moveTo(11, 2);
    path.lineTo(11, 14);
    path.lineTo(4, 8);
  } else {
    path.moveTo(5, 2);
    path.lineTo(5, 14);
    path.lineTo(12, 8);
  }
  path.closeSubpath();
  p.drawPath(path);
  return pic;
}

}  // namespace tnr
