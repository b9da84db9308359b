/*
 * Widget for the double vertical slider. The geometry, dragging and value texts live in
 * DblVSliderModel, worked in twips, while the widget converts pixels, paints and forwards mouse
 * and focus events. The model's coordinates start at the fader, so the widget sits Inset() pixels
 * to the left of it, and every event point and drawn rectangle is shifted by that inset. Each
 * setter passes its value to the model and then asks for a repaint.
 */
#include "controls/DblVSlider.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ValueArt.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

DblVSlider::DblVSlider(QWidget* parent)
    : SkinnedControl(parent), model_(kTwipsPerPixel), groove_(MakeRangeGroove()), cap_(MakeFaderCap()) {
  resize(TwipsToPixels(DblVSliderModel::kWidth), TwipsToPixels(DblVSliderModel::kHeight));
  setMouseTracking(true);
  // Taking the focus on a click lets losing it end a drag.
  setFocusPolicy(Qt::ClickFocus);
  // The model raises Change through this callback, and it becomes the widget's signal.
  model_.Change = [this] { emit Change(); };
}

void DblVSlider::SetValueText(ValueTextFunction text) {
  model_.SetValueText(std::move(text));
  update();
}

void DblVSlider::SetMax(int32_t m) {
  model_.SetMax(m);
  update();
}

void DblVSlider::SetTFormat(int32_t v) {
  model_.SetTFormat(v);
  update();
}

void DblVSlider::SetMinValue(int32_t v) {
  model_.SetMinValue(v);
  update();
}

void DblVSlider::SetMaxValue(int32_t v) {
  model_.SetMaxValue(v);
  update();
}

void DblVSlider::SetLabelWidth(int32_t w) {
  // The fader stays where it is; the control grows round it.
  const QPoint fader = FaderPos();
  model_.SetLabelWidth(w);
  setGeometry(fader.x() - Inset(), fader.y(), TwipsToPixels(model_.Width() + model_.Inset()),
              TwipsToPixels(model_.Height()));
  update();
}

void DblVSlider::SetVLine(int32_t p) {
  model_.SetVLine(p);
  update();
}

void DblVSlider::Scroll(int32_t amnt) {
  model_.Scroll(amnt);
  update();
}

QString DblVSlider::Text(int end) const { return QString::fromUtf8(AnsiToUtf8(model_.Text(end))); }

void DblVSlider::MoveFader(int x, int y) { move(x - Inset(), y); }

QPoint DblVSlider::FaderPos() const { return pos() + QPoint(Inset(), 0); }

int DblVSlider::Inset() const { return TwipsToPixels(model_.Inset()); }

TwipsPoint DblVSlider::FaderTwipsAt(const QMouseEvent* event) const {
  TwipsPoint at = TwipsAt(event);
  // Event points arrive in widget twips; taking off the inset turns them into the model's
  // fader-based twips.
  at.x -= model_.Inset();
  return at;
}

int DblVSlider::TextAt(TwipsPoint at) const {
  for (int end : {0, 1})
    if (model_.Label(end).Contains(at.x, at.y)) return end;
  return -1;
}

std::vector<QRect> DblVSlider::DrawnParts() const {
  // The caps run the groove's length.
  QRect groove = TwipsToPixelRect(DblVSliderModel::kGroove);
  for (int end : {0, 1}) {
    const QRect cap = TwipsToPixelRect(model_.DrawnCap(end));
    // Each cap widens the groove's rectangle sideways but keeps the groove's height.
    groove = groove.united(QRect(cap.x(), groove.y(), cap.width(), groove.height()));
  }
  std::vector<QRect> parts{groove, TwipsToPixelRect(model_.Label(0)), TwipsToPixelRect(model_.Label(1))};
  // Adds a vertical line at VLine, one pixel wide and the control's full height, whenever VLine is
  // not -1.
  if (model_.VLine() != -1) parts.emplace_back(TwipsToPixelPoint({model_.VLine(), 0}).x(), 0, 1, height());
  for (QRect& r : parts) r.translate(Inset(), 0);
  return parts;
}

void DblVSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.translate(Inset(), 0);
  p.drawImage(TwipsToPixelRect(DblVSliderModel::kGroove).topLeft(), groove_);
  p.setFont(font());
  for (int end : {0, 1}) {
    PaintValueBox(p, valueBoxes_[static_cast<size_t>(end)], TwipsToPixelRect(model_.Box(end)), Text(end),
                  palette().color(QPalette::Active, QPalette::Base), palette().color(QPalette::Active, QPalette::Text),
                  true, TwipsToPixelRect(model_.Label(end)));
    p.drawImage(TwipsToPixelRect(model_.DrawnCap(end)).topLeft(), cap_);
  }
  if (model_.VLine() != -1) {
    const int x = TwipsToPixelPoint({model_.VLine(), 0}).x();
    p.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    p.drawLine(x, 0, x, height() - 1);
  }
}

void DblVSlider::mousePressEvent(QMouseEvent* event) {
  const TwipsPoint at = FaderTwipsAt(event);
  // During a drag, a press never goes to a label.
  const int text = model_.Dragging() ? -1 : TextAt(at);
  if (text >= 0) model_.TextClick(text, ButtonOf(event->button()));
  else model_.MouseDown(ButtonOf(event->button()), at.x, at.y);
  update();
}

void DblVSlider::mouseMoveEvent(QMouseEvent* event) {
  // Moves outside the control count only while dragging.
  if (!model_.Dragging() && !Over(event)) return;
  const TwipsPoint at = FaderTwipsAt(event);
  if (model_.MouseMove(at.x, at.y)) emit MouseMove();
  update();
}

void DblVSlider::mouseReleaseEvent(QMouseEvent* event) {
  model_.MouseUp(ButtonOf(event->button()));
  // Only an enabled slider passes the release on to HelpOnRelease, along with whether it fell on a
  // value text.
  if (model_.Enabled()) HelpOnRelease(event, TextAt(FaderTwipsAt(event)) >= 0);
}

void DblVSlider::focusOutEvent(QFocusEvent* event) {
  // The model hears of the lost focus before the base class handles the event.
  model_.LostFocus();
  SkinnedControl::focusOutEvent(event);
}

}  // namespace tnr
