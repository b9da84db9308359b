/*
 * Draws the gallery's rows into one image, top to bottom. Each row has a title column of 130
 * pixels, then its pictures scaled by `scale`, each over a chequered ground with its caption
 * beneath. A first pass measures every row and a second paints it at the same sizes. For example,
 * a row with two 20 by 10 pictures at scale 4 takes 130 + 2 × (80 + 12) = 314 pixels across and 40
 * + 16 = 56 down.
 */
#include <QPainter>
#include <algorithm>

#include "ControlsTestSupport.h"

namespace tnr::testing {

QImage Gallery::Compose(int scale) const {
  constexpr int kTitleWidth = 130;
  constexpr int kGap = 12;
  constexpr int kCaption = 16;
  int width = 0;
  int height = kGap;
  for (const GalleryRow& row : rows_) {
    int w = kTitleWidth;
    int h = kCaption;
    for (const Cell& c : row.cells) {
      // Each cell takes at least 60 pixels so its caption has room; the painting pass below steps
      // x by the same amount.
      w += std::max(c.image.width() * scale, 60) + kGap;
      h = std::max(h, c.image.height() * scale + kCaption);
    }
    width = std::max(width, w);
    height += h + kGap;
  }
  // The extra gap adds a right margin; the height already holds a gap above every row and below
  // the last one.
  QImage out(width + kGap, height, QImage::Format_ARGB32);
  out.fill(QColor(250, 250, 250));
  QPainter p(&out);
  int y = kGap;
  for (const GalleryRow& row : rows_) {
    int h = kCaption;
    for (const Cell& c : row.cells) h = std::max(h, c.image.height() * scale + kCaption);
    p.setPen(Qt::black);
    p.drawText(QRect(kGap, y, kTitleWidth - kGap, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, row.title);
    int x = kTitleWidth;
    for (const Cell& c : row.cells) {
      const QRect area(x, y, c.image.width() * scale, c.image.height() * scale);
      // Squares of 6 pixels, clipped to the picture's area where the last one overruns, alternate
      // colour by the parity of their column plus row.
      for (int cy = area.top(); cy <= area.bottom(); cy += 6)
        for (int cx = area.left(); cx <= area.right(); cx += 6)
          p.fillRect(QRect(cx, cy, 6, 6).intersected(area),
                     ((cx - area.left()) / 6 + (cy - area.top()) / 6) % 2 ? QColor(200, 200, 200) : QColor(235, 235, 235));
      p.drawImage(area, c.image);
      p.setPen(QColor(60, 60, 60));
      p.drawText(QRect(x, area.bottom() + 1, std::max(area.width(), 60), kCaption), Qt::AlignLeft | Qt::AlignTop,
                 c.caption);
      x += std::max(area.width(), 60) + kGap;
    }
    y += h + kGap;
  }
  return out;
}

}  // namespace tnr::testing
