#include "editor/EditorShapes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "foundation/ShellPainting.h"

namespace tnr {

LineShape::LineShape(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  Place();
}

void LineShape::SetX1(int32_t v) { SetEnds(v, y1_, x2_, y2_); }
void LineShape::SetY1(int32_t v) { SetEnds(x1_, v, x2_, y2_); }
void LineShape::SetX2(int32_t v) { SetEnds(x1_, y1_, v, y2_); }
void LineShape::SetY2(int32_t v) { SetEnds(x1_, y1_, x2_, v); }

void LineShape::SetEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  Place();
}

// The widget covers the line's bounding box, one pixel wide at least.
void LineShape::Place() {
  const int left = TwipsToPixels(std::min(x1_, x2_)), top = TwipsToPixels(std::min(y1_, y2_));
  const int right = TwipsToPixels(std::max(x1_, x2_)), bottom = TwipsToPixels(std::max(y1_, y2_));
  setGeometry(left, top, right - left + 1, bottom - top + 1);
  update();
}

void LineShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(colour_);
  const QPoint origin = geometry().topLeft();
  p.drawLine(QPoint(TwipsToPixels(x1_), TwipsToPixels(y1_)) - origin,
             QPoint(TwipsToPixels(x2_), TwipsToPixels(y2_)) - origin);
}

BoxShape::BoxShape(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BoxShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(colour_);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->button());
  event->accept();
}

// The second press of a double click is no press of its own and its release no click: a quick
// double click on a block selects it and does not switch it off again.
void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    doubleClicked_ = true;
    emit DblClick();
  }
  event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(event->button());
  const bool second = doubleClicked_ && event->button() == Qt::LeftButton;
  if (event->button() == Qt::LeftButton) doubleClicked_ = false;
  if (!second && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
  event->accept();
}

EditCombo::EditCombo(QWidget* parent) : QComboBox(parent) {}

void EditCombo::showPopup() {
  if (!locked_) QComboBox::showPopup();
}

void EditCombo::keyPressEvent(QKeyEvent* event) {
  if (locked_) {
    event->ignore();
    return;
  }
  QComboBox::keyPressEvent(event);
}

// A list applies only what the user picked with a click or the keys: the wheel over a closed list
// is the window's, which turns the knob or fader under the pointer, if any.
void EditCombo::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace tnr
