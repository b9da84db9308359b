/*
 * Draws a fixed 53 × 21 button face, a rounded gradient with a centred white caption, and turns a
 * left-button press and release into `Click`. `pressed_` and `inside_` together choose the face: a
 * press sets both, each move updates `inside_`, and a release clears both and emits only if the
 * pointer was still inside. `enabled_` is checked on press and on release.
 */
#include "plugins/weblinks/Button53x21.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWhatsThis>

namespace tnr::linkboard {

Button53x21::Button53x21(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  setAcceptDrops(false);
}

void Button53x21::SetButtonText(const QString& text) {
  text_ = text;
  update();
}

void Button53x21::PaintFace(QPainter& p, bool pressedFace, const QString& text, const QFont& font) {
  // Black behind the face: what shows through the mask's corners.
  p.fillRect(0, 0, kWidth, kHeight, Qt::black);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel offset puts the one-pixel antialiased outline on pixel centres, so it draws
  // sharp instead of spreading over two pixels.
  const QRectF face(0.5, 0.5, kWidth - 1, kHeight - 1);
  QLinearGradient shade(0, 0, 0, kHeight);
  if (pressedFace) {
    shade.setColorAt(0, QColor(70, 96, 150));
    shade.setColorAt(1, QColor(118, 150, 210));
  } else {
    shade.setColorAt(0, QColor(150, 178, 228));
    shade.setColorAt(0.5, QColor(92, 126, 192));
    shade.setColorAt(1, QColor(58, 86, 146));
  }
  QPainterPath outline;
  outline.addRoundedRect(face, 4, 4);
  p.fillPath(outline, shade);
  p.setPen(QPen(pressedFace ? QColor(40, 56, 96) : QColor(34, 52, 92), 1));
  p.drawPath(outline);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The caption: centred across, 60 twips (4 pixels) down; one pixel further while pressed.
  p.setFont(font);
  p.setPen(Qt::white);
  const QFontMetrics metrics(font);
  // For a caption 33 pixels wide, x = (53 - 33) / 2 = 10, or 11 while pressed; a caption wider
  // than 53 gives a negative x and is clipped at both sides.
  const int x = (kWidth - metrics.horizontalAdvance(text)) / 2 + (pressedFace ? 1 : 0);
  const int y = 4 + (pressedFace ? 1 : 0);
  p.drawText(x, y + metrics.ascent(), text);
}

void Button53x21::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintFace(p, ShowsPressedFace(), text_, font());
}

void Button53x21::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !enabled_) return;
  pressed_ = true;
  inside_ = true;
  update();
}

void Button53x21::mouseMoveEvent(QMouseEvent* event) {
  // Only a press that began on this button is tracked, and only while the left button is still
  // held.
  if (!(event->buttons() & Qt::LeftButton) || !pressed_) return;
  const QPointF at = event->position();
  // The edges count as inside (0..795 twips across, 0..315 down).
  const bool in = at.x() >= 0 && at.x() <= kWidth && at.y() >= 0 && at.y() <= kHeight;
  // A repaint happens only when the pointer crosses the edge, not on every move.
  if (in != inside_) {
    inside_ = in;
    update();
  }
}

void Button53x21::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    // Any other button asks for the control's help, whether or not it is enabled.
    QWhatsThis::showText(event->globalPosition().toPoint(), whatsThis(), this);
    return;
  }
  if (!enabled_) return;
  // The state is cleared and repainted before the signal, so a handler of `Click` already sees the
  // released face.
  const bool click = pressed_ && inside_;
  pressed_ = false;
  inside_ = false;
  update();
  if (click) emit Click();
}

}  // namespace tnr::linkboard
