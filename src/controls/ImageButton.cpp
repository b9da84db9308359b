/*
 * Draws and drives the small arrow buttons. PaintGoImage picks one of four 16-pixel pictures by
 * number. ImageButton paints Tag, or Tag + 1 after ShowHoverPicture(true), repainting on each
 * change, and a left release inside its rectangle emits Click.
 */
#include "controls/ImageButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "controls/CheckGlyph.h"

namespace tnr {

void PaintGoImage(QPainter& painter, int32_t k) {
  if (k < 0 || k > 3) return;
  // Odd numbers are lit and those below 2 point forward, so 3 is the lit back arrow.
  const bool lit = k % 2 == 1;
  const bool forward = k < 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A round button with a white arrow in it.
  QLinearGradient disc(0, 0, 0, 16);
  disc.setColorAt(0, lit ? QColor(120, 190, 255) : QColor(110, 140, 196));
  disc.setColorAt(1, lit ? QColor(30, 100, 230) : QColor(44, 66, 128));
  painter.setPen(QPen(lit ? QColor(20, 70, 180) : QColor(36, 48, 84), 1));
  painter.setBrush(disc);
  // The half-pixel offset centres the 1-pixel pen, so the 15-pixel disc and its outline fit the 16
  // x 16 square.
  painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  QPainterPath arrow;
  // d mirrors the arrow about x 8: the tip lies at 12.5 going forward and at 3.5 going back.
  const double d = forward ? 1 : -1;
  const double c = 8;
  arrow.moveTo(c - 4 * d, 6.5);
  arrow.lineTo(c, 6.5);
  arrow.lineTo(c, 3.5);
  arrow.lineTo(c + 4.5 * d, 8);
  arrow.lineTo(c, 12.5);
  arrow.lineTo(c, 9.5);
  arrow.lineTo(c - 4 * d, 9.5);
  arrow.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPath(arrow);
  painter.restore();
}

ImageButton::ImageButton(int32_t tag, QWidget* parent) : SkinnedControl(parent), tag_(tag) {
  resize(kSize, kSize);
  setMouseTracking(true);
}

void ImageButton::SetTag(int32_t tag) {
  tag_ = tag;
  update();
}

TwipsRect ImageButton::Bounds() const { return TwipsBounds(*this); }
TwipsPoint ImageButton::FrameOffset() const { return TwipsFrameOffset(*this); }

void ImageButton::ShowHoverPicture(bool hovered) {
  hovered_ = hovered;
  update();
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintGoImage(p, Picture());
}

// Accepting the press keeps it from the parent, so the release comes back here.
void ImageButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
  // A release after dragging off the button clicks nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

}  // namespace tnr
