/*
 * Puts an RKnobModel, which keeps value, pointer and layout in twips of the knob face, into a
 * painted widget. A broad label can reach left of the face, so paints and pointer positions are
 * shifted by Inset to keep the face at model x 0. Setters forward to the model and schedule a
 * repaint; mouse events go through the shared value-control helpers, and the model's Change
 * callback becomes the Change signal.
 */
#include "controls/RKnob.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ValueArt.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

RKnob::RKnob(QWidget* parent) : SkinnedControl(parent), face_(MakeKnobFace(0)) {
  resize(TwipsToPixels(RKnobModel::kWidth), TwipsToPixels(model_.Height()));
  // Delivers moves with no button held, so MouseMove can be raised outside a drag.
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
  // The model turns colours outside 0..4 into 0, so the image always follows Color().
  face_ = MakeKnobFace(model_.Color());
  update();
}

void RKnob::SetLabelWidth(int32_t w) {
  // The knob stays where it is; the control grows round it.
  const QPoint face = FacePos();
  model_.SetLabelWidth(w);
  // For a broad label the left edge moves left by the pixels of 150 twips, and the width grows by
  // twice that.
  setGeometry(face.x() - Inset(), face.y(), TwipsToPixels(RKnobModel::kWidth + 2 * model_.Inset()),
              TwipsToPixels(model_.Height()));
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

void RKnob::MoveFace(int x, int y) { move(x - Inset(), y); }

QPoint RKnob::FacePos() const { return pos() + QPoint(Inset(), 0); }

int RKnob::Inset() const { return TwipsToPixels(model_.Inset()); }

std::vector<QRect> RKnob::DrawnParts() const {
  // Face rows and label rect, shifted right by Inset into widget pixels.
  std::vector<QRect> parts = KnobFaceRows(model_.Color());
  parts.push_back(TwipsToPixelRect(model_.Label()));
  for (QRect& r : parts) r.translate(Inset(), 0);
  return parts;
}

TwipsPoint RKnob::FaceTwipsAt(const QMouseEvent* event) const {
  TwipsPoint at = TwipsAt(event);
  at.x -= model_.Inset();
  return at;
}

void RKnob::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.translate(Inset(), 0);
  p.drawImage(0, 0, face_);
  PaintBlink(p, TwipsToPixelRect(model_.Highlight()), model_.Blink());
  p.setFont(font());
  PaintValueBox(p, valueBox_, TwipsToPixelRect(model_.Box()), Text(), Qt::white, Qt::black,
                !model_.Blink().Transparent(), TwipsToPixelRect(model_.Label()));
  PaintPointerDot(p, TwipsToPixelPoint(model_.Pointer()));
}

void RKnob::mousePressEvent(QMouseEvent* event) {
  PressValueControl(model_, FaceTwipsAt(event), ButtonOf(event->button()));
  update();
}

void RKnob::mouseMoveEvent(QMouseEvent* event) {
  if (MoveOverValueControl(model_, FaceTwipsAt(event), Over(event))) emit MouseMove();
  update();
}

void RKnob::mouseReleaseEvent(QMouseEvent* event) {
  // A non-left release on the value text is a step, so it asks for no help there.
  HelpOnRelease(event, ReleaseOnValueControl(model_, FaceTwipsAt(event), ButtonOf(event->button())));
}

void RKnob::focusOutEvent(QFocusEvent* event) {
  model_.LostFocus();
  SkinnedControl::focusOutEvent(event);
}

}  // namespace tnr
