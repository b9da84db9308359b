/*
 * Puts a VSliderModel, which keeps value, cap and value box in twips, into a painted widget with
 * groove and cap images. The model is built with kTwipsPerPixel, and the cap is painted at
 * DrawnCap, its drawn place. Setters forward to the model and schedule a repaint; mouse events go
 * through the shared value-control helpers, and the model's Change callback becomes the Change
 * signal.
 */
#include "controls/VSlider.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ValueArt.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

VSlider::VSlider(QWidget* parent)
    : SkinnedControl(parent), model_(kTwipsPerPixel), groove_(MakeFaderGroove()), cap_(MakeFaderCap()) {
  resize(TwipsToPixels(VSliderModel::kWidth), TwipsToPixels(VSliderModel::kHeight));
  setMouseTracking(true);
  // Taking the focus on a click lets losing it end a drag.
  setFocusPolicy(Qt::ClickFocus);
  model_.Change = [this](int32_t v) { emit Change(v); };
}

void VSlider::SetValueText(ValueTextFunction text) {
  model_.SetValueText(std::move(text));
  update();
}

void VSlider::SetMin(int32_t m) {
  model_.SetMin(m);
  update();
}

void VSlider::SetMax(int32_t m) {
  model_.SetMax(m);
  update();
}

void VSlider::SetValue(int32_t v) {
  model_.SetValue(v);
  update();
}

void VSlider::SetOff(bool off) {
  model_.SetOff(off);
  update();
}

void VSlider::SetLabelWidth(int32_t w) {
  model_.SetLabelWidth(w);
  update();
}

void VSlider::Scroll(int32_t amnt) {
  model_.Scroll(amnt);
  update();
}

void VSlider::ToggleColour() {
  model_.ToggleColour();
  update();
}

void VSlider::RestoreColour() {
  model_.RestoreColour();
  update();
}

QString VSlider::Text() const { return QString::fromUtf8(AnsiToUtf8(model_.Text())); }

std::vector<QRect> VSlider::DrawnParts() const {
  // The cap runs the groove's length.
  const QRect groove = TwipsToPixelRect(VSliderModel::kGroove);
  const QRect cap = TwipsToPixelRect(model_.DrawnCap());
  // The groove widened to the cap's horizontal extent over the groove's full height covers every
  // place the cap can travel; the label follows as a second rect.
  return {groove.united(QRect(cap.x(), groove.y(), cap.width(), groove.height())), TwipsToPixelRect(model_.Label())};
}

void VSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(TwipsToPixelRect(VSliderModel::kGroove).topLeft(), groove_);
  PaintBlink(p, TwipsToPixelRect(model_.Highlight()), model_.Blink());
  p.setFont(font());
  // Unlike the knob's fixed white on black, the box takes the active palette's base and text
  // colours.
  PaintValueBox(p, valueBox_, TwipsToPixelRect(model_.Box()), Text(),
                palette().color(QPalette::Active, QPalette::Base), palette().color(QPalette::Active, QPalette::Text),
                !model_.Blink().Transparent(), TwipsToPixelRect(model_.Label()));
  // Drawn last, so it lies over the groove, highlight and value box.
  p.drawImage(TwipsToPixelRect(model_.DrawnCap()).topLeft(), cap_);
}

void VSlider::mousePressEvent(QMouseEvent* event) {
  // Unlike the knob, positions reach the model unshifted.
  PressValueControl(model_, TwipsAt(event), ButtonOf(event->button()));
  update();
}

void VSlider::mouseMoveEvent(QMouseEvent* event) {
  if (MoveOverValueControl(model_, TwipsAt(event), Over(event))) emit MouseMove();
  update();
}

void VSlider::mouseReleaseEvent(QMouseEvent* event) {
  HelpOnRelease(event, ReleaseOnValueControl(model_, TwipsAt(event), ButtonOf(event->button())));
}

void VSlider::focusOutEvent(QFocusEvent* event) {
  model_.LostFocus();
  SkinnedControl::focusOutEvent(event);
}

}  // namespace tnr
