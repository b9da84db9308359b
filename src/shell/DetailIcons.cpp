/*
 * Draws each detail-list icon number into a transparent, antialiased pixmap of kDetailIconPixels
 * square and wraps it in a QIcon. DetailIconPicture checks the number against the enum's range,
 * and Paint then picks the picture. Most file pictures start from the folded sheet drawn by Sheet,
 * and Badge or Lines add a coloured label or ruled lines over it. The helpers leave their pen,
 * brush and font set on the painter, so each case sets its own pen before it draws.
 */
#include "shell/DetailIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "shell/DetailList.h"

namespace tnr {

namespace {

// A sheet of paper with a folded corner, the base of the file pictures.
void Sheet(QPainter& p, const QColor& edge, const QColor& fill) {
  // The outline cuts the top-right corner on a diagonal from x 15.5 to 20.5. The half-pixel
  // coordinates put the 1-pixel pen along pixel centres.
  QPainterPath sheet;
  sheet.moveTo(4.5, 1.5);
  sheet.lineTo(15.5, 1.5);
  sheet.lineTo(20.5, 6.5);
  sheet.lineTo(20.5, 22.5);
  sheet.lineTo(4.5, 22.5);
  sheet.closeSubpath();
  p.setPen(QPen(edge, 1));
  p.setBrush(fill);
  p.drawPath(sheet);
  // These two lines trace the fold's inner edges, closing the small triangle of the turned-down
  // corner.
  p.drawLine(QPointF(15.5, 1.5), QPointF(15.5, 6.5));
  p.drawLine(QPointF(15.5, 6.5), QPointF(20.5, 6.5));
}

// Draws a filled 17-by-9 label at (1, 12) that sticks out past the sheet's left edge at x 4.5,
// with bold 8-pixel white text centred in the same rectangle. The changed font stays on the
// painter afterwards.
void Badge(QPainter& p, const QColor& colour, const QString& text) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(1, 12, 17, 9), 2, 2);
  QFont f = p.font();
  f.setPixelSize(8);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(1, 12, 17, 9), Qt::AlignCenter, text);
}

// Draws horizontal rules 3 pixels apart, from row `from` up to and including `to`, each from x 7
// to 18. For the text icon, 9 to 20 gives rows 9, 12, 15 and 18.
void Lines(QPainter& p, const QColor& colour, int from, int to) {
  p.setPen(QPen(colour, 1));
  for (int y = from; y <= to; y += 3) p.drawLine(7, y, 18, y);
}

// Paints in a 24-by-24 space; a number without a case draws nothing and leaves the pixmap
// transparent.
void Paint(QPainter& p, int32_t icon) {
  const QColor edge(90, 100, 120);
  const QColor paper(250, 250, 252);
  switch (icon) {
    case kIconPatch: {
      Sheet(p, edge, paper);
      // Five-pin socket of a MIDI cable.
      p.setPen(QPen(QColor(40, 70, 150), 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(12.5, 14.5), 5, 5);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 70, 150));
      // The five pins sit in an arc above the ring's centre.
      for (QPointF pin : {QPointF(9.5, 14.5), QPointF(15.5, 14.5), QPointF(10.5, 12), QPointF(14.5, 12), QPointF(12.5, 11)})
        p.drawEllipse(pin, 0.9, 0.9);
      break;
    }
    case kIconText:
      Sheet(p, edge, paper);
      Lines(p, QColor(110, 110, 110), 9, 20);
      break;
    case kIconZip:
      Sheet(p, edge, QColor(255, 236, 170));
      p.setPen(QPen(QColor(120, 90, 20), 1));
      // The zipper teeth go on rows 3 to 15, two apart. Rows with y % 4 == 1 (5, 9, 13) span x 11
      // to 12, and the others (3, 7, 11, 15) span 12 to 13, so the teeth alternate sides. The
      // filled square below is the pull.
      for (int y = 3; y <= 15; y += 2) p.drawLine(y % 4 == 1 ? 11 : 12, y, y % 4 == 1 ? 12 : 13, y);
      p.setBrush(QColor(120, 90, 20));
      p.drawRect(10, 16, 5, 5);
      break;
    case kIconWebPage:
      p.setPen(QPen(QColor(30, 90, 170), 1.2));
      p.setBrush(QColor(200, 225, 250));
      p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(12, 12), 4.5, 9.5);
      p.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
      p.drawLine(QPointF(4, 7), QPointF(20, 7));
      p.drawLine(QPointF(4, 17), QPointF(20, 17));
      break;
    case kIconPdf:
      Sheet(p, edge, paper);
      Lines(p, QColor(170, 170, 170), 5, 10);
      Badge(p, QColor(200, 30, 30), QStringLiteral("PDF"));
      break;
    case kIconWord:
      Sheet(p, edge, paper);
      Lines(p, QColor(170, 170, 170), 5, 10);
      Badge(p, QColor(40, 80, 170), QStringLiteral("W"));
      break;
    case kIconOther:
      Sheet(p, edge, paper);
      break;
    case kIconAddIn: {
      p.setPen(QPen(QColor(40, 110, 60), 1));
      p.setBrush(QColor(120, 200, 130));
      QPainterPath piece;
      piece.addRoundedRect(QRectF(3.5, 7.5, 14, 14), 2, 2);
      piece.addEllipse(QPointF(10.5, 6), 3, 3);
      piece.addEllipse(QPointF(19, 14.5), 3, 3);
      // simplified() merges the square and both circles into one outline, so the pen traces only
      // the outer shape of the piece.
      p.drawPath(piece.simplified());
      break;
    }
    case kIconConfiguration:
      p.setPen(QPen(QColor(60, 70, 90), 1));
      // Draws the boxes back to front: k = 2 at (7.5, 3.5), k = 1 at (5.5, 8.5), then k = 0 at
      // (3.5, 13.5). The stronger blue front box is painted last and covers the others.
      for (int k = 2; k >= 0; --k) {
        p.setBrush(k == 0 ? QColor(110, 150, 210) : QColor(180, 195, 220));
        p.drawRoundedRect(QRectF(3.5 + k * 2, 13.5 - k * 5, 15, 8), 2, 2);
      }
      break;
    case kIconRename:
      Sheet(p, edge, paper);
      p.setPen(QPen(QColor(60, 60, 60), 1));
      p.setBrush(QColor(240, 190, 60));
      // save and restore limit the translate and rotate to the pencil.
      p.save();
      p.translate(12, 13);
      p.rotate(-45);
      // In the rotated space the body runs from x -8 to 5 and the tip from 5 to 8, so after the
      // -45 degree turn the point faces up and to the right.
      p.drawRect(QRectF(-8, -2, 13, 4));
      p.setBrush(QColor(60, 60, 60));
      p.drawPolygon(QPolygonF({QPointF(5, -2), QPointF(8, 0), QPointF(5, 2)}));
      p.restore();
      break;
    default:
      break;
  }
}

}  // namespace

QIcon DetailIconPicture(int32_t icon) {
  // Only numbers 1 to 10 get a picture; any other number returns before a pixmap is made.
  if (icon < kIconPatch || icon > kIconRename) return {};
  QPixmap pixmap(kDetailIconPixels, kDetailIconPixels);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  Paint(p, icon);
  // Painting is ended before the pixmap is copied into the icon.
  p.end();
  return QIcon(pixmap);
}

}  // namespace tnr
