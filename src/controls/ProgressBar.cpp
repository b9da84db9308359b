/*
 * Draws the bar from a ProgressBarModel that keeps value, caption and layout in twips. resizeEvent
 * hands the pixel size to the model in twips, and paintEvent converts the model's track and pieces
 * back to pixels. SetValue touches the widget only when the model reports a change, then repaints
 * at once and runs pending events.
 */
#include "controls/ProgressBar.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

const QColor kBorder(178, 178, 178);
const QColor kTrackTop(252, 252, 252);
const QColor kTrackBottom(228, 228, 228);
const QColor kFillTop(126, 200, 112);
const QColor kFillBottom(46, 140, 40);

QRect ToPixels(const BarPiece& p) {
  return QRect(TwipsToPixels(p.left), TwipsToPixels(p.top), TwipsToPixels(p.width), TwipsToPixels(p.height));
}

}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {
  resize(TwipsToPixels(3630), TwipsToPixels(255));
  hide();  // a new bar starts complete, and so hidden
}

void ProgressBar::SetValue(float perCent) {
  if (!model_.SetValue(perCent)) return;
  setVisible(model_.Visible());
  // repaint paints at once, so the fill advances even while the caller's loop keeps the event loop
  // from running.
  repaint();
  QCoreApplication::processEvents();
}

void ProgressBar::SetCaption(const QString& caption) {
  model_.SetCaption(Utf8ToAnsi(caption.toUtf8().toStdString()));
  update();
}

QString ProgressBar::Caption() const { return QString::fromUtf8(AnsiToUtf8(model_.Caption())); }

void ProgressBar::SetFont(const ProgramFont& font) {
  QFont f = this->font();
  f.setFamilies({QString::fromUtf8(AnsiToUtf8(font.FontName))});
  // A size of zero or less keeps the widget's current point size; only the family is replaced.
  if (font.FontSize > 0) f.setPointSizeF(font.FontSize);
  QWidget::setFont(f);
}

void ProgressBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  model_.Resize(width() * kTwipsPerPixel, height() * kTwipsPerPixel, kTwipsPerPixel, kTwipsPerPixel);
}

void ProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect track = ToPixels(model_.Track());
  QLinearGradient trackFill(track.topLeft(), track.bottomLeft());
  trackFill.setColorAt(0, kTrackTop);
  trackFill.setColorAt(1, kTrackBottom);
  p.fillRect(track, trackFill);
  p.setPen(kBorder);
  // Shrinking by one keeps the pen's right and bottom edges inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));

  // The ends are rounded on their outer side only; the middle joins them.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const auto& pieces = model_.Pieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].shown || pieces[i].width <= 0) continue;
    const QRect r = ToPixels(pieces[i]);
    if (r.width() <= 0) continue;
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, kFillTop);
    fill.setColorAt(1, kFillBottom);
    // At most 4 pixels, and less on a bar under 8 pixels high.
    const qreal radius = std::min<qreal>(r.height() / 2.0, 4.0);
    QPainterPath path;
    // The middle piece is square so it joins both ends.
    if (i == 1) {
      path.addRect(r);
    } else {
      // A rounded rectangle twice as wide, cut to the piece: only its outer corners show.
      const QRectF wide = i == 0 ? QRectF(r.left(), r.top(), r.width() + radius * 2, r.height())
                                 : QRectF(r.left() - radius * 2, r.top(), r.width() + radius * 2, r.height());
      // Example: a 32-pixel left end with radius 4 becomes a 40-pixel rounded rect starting at its
      // left edge; the cut drops the two right corners.
      QPainterPath rounded;
      rounded.addRoundedRect(wide, radius, radius);
      QPainterPath cut;
      cut.addRect(r);
      path = rounded.intersected(cut);
    }
    p.fillPath(path, fill);
  }

  // The model clears the caption at 0 and at 100 percent.
  if (!model_.Caption().empty()) {
    p.setPen(Qt::black);
    p.drawText(track, Qt::AlignCenter, Caption());
  }
}

}  // namespace tnr
