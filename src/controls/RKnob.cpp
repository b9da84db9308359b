#include "controls/RKnob.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ValueArt.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

RKnob::RKnob(QWidget* parent) : SkinnedControl(parent), face_(MakeKnobFace(0)) {
  resize(TwipsToPixels(RKnobModel::kWidth), TwipsToPixels(RKnobModel::kHeight));
  setMouseTracking(true);
  // Taking the focus on a click lets losing it end a drag.
  setFocusPolicy(Qt::ClickFocus);
  model_.Change = [this](int32_t v) { emit Change(v); };
}

void RKnob::SetValueText(ValueTextFunction text) {
  model_.SetValueText(std::move(text));
  update();
}

void RKnob::SetMax(int32_t m) {
  model_.SetMax(m);
  update();
}

void RKnob::SetMin(int32_t m) {
  model_.SetMin(m);
  update();
}

void RKnob::SetValue(int32_t v) {
  model_.SetValue(v);
  update();
}

void RKnob::SetOff(bool off) {
  model_.SetOff(off);
  update();
}

void RKnob::SetColor(int32_t c) {
  model_.SetColor(c);
  face_ = MakeKnobFace(model_.Color());
  update();
}

void RKnob::SetLabelWidth(int32_t w) {
  model_.SetLabelWidth(w);
  update();
}

void RKnob::ToggleColour() {
  model_.ToggleColour();
  update();
}

void RKnob::RestoreColour() {
  model_.RestoreColour();
  update();
}

void RKnob::Scroll(int32_t amnt) {
  model_.Scroll(amnt);
  update();
}

QString RKnob::Text() const { return QString::fromUtf8(AnsiToUtf8(model_.Text())); }

std::vector<QRect> RKnob::DrawnParts() const {
  std::vector<QRect> parts = KnobFaceRows(model_.Color());
  parts.push_back(TwipsToPixelRect(model_.Label()));
  return parts;
}

void RKnob::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, face_);
  PaintBlink(p, TwipsToPixelRect(model_.Highlight()), model_.Blink());
  p.setFont(font());
  PaintValueBox(p, TwipsToPixelRect(model_.Label()), Text(), Qt::white, Qt::black, !model_.Blink().Transparent());
  PaintPointerDot(p, TwipsToPixelPoint(model_.Pointer()));
}

void RKnob::mousePressEvent(QMouseEvent* event) {
  PressValueControl(model_, TwipsAt(event), ButtonOf(event->button()));
  update();
}

void RKnob::mouseMoveEvent(QMouseEvent* event) {
  if (MoveOverValueControl(model_, TwipsAt(event), Over(event))) emit MouseMove();
  update();
}

void RKnob::mouseReleaseEvent(QMouseEvent* event) {
  HelpOnRelease(event, ReleaseOnValueControl(model_, TwipsAt(event), ButtonOf(event->button())));
}

void RKnob::focusOutEvent(QFocusEvent* event) {
  model_.LostFocus();
  SkinnedControl::focusOutEvent(event);
}

}  // namespace tnr
