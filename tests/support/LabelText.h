#pragma once
// Where a label draws its text, for the checks that a caption or value box shows its whole text.
#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>

namespace tnr::testing {

// Where a label draws its text, in its parent: the text's width in the label's font, placed by its
// alignment in the label's contents less its indent (a label with a frame, as a style sheet gives
// it, keeps half an "x" from the side it is aligned to), and a line's height centred up and down.
// Not cut to the label: what reaches past it is what the label cuts off.
inline QRectF DrawnTextF(const QLabel* l) {
  const QFontMetricsF m(l->font());
  QRectF c = QRectF(l->contentsRect()).adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
  int indent = l->indent();
  if (indent < 0 && l->frameWidth() > 0) indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
  if (indent > 0) c.adjust(a & Qt::AlignLeft ? indent : 0, 0, a & Qt::AlignRight ? -indent : 0, 0);
  const qreal width = m.horizontalAdvance(l->text());
  const qreal left = a & Qt::AlignRight     ? c.right() - width
                     : a & Qt::AlignHCenter ? c.left() + (c.width() - width) / 2
                                            : c.left();
  return QRectF(left, c.top() + (c.height() - m.height()) / 2, width, m.height()).translated(l->pos());
}
inline QRect DrawnText(const QLabel* l) { return DrawnTextF(l).toAlignedRect(); }

}  // namespace tnr::testing
