/*
 * Wraps HSliderModel in a Qt widget that turns mouse events into twips for the model, repaints
 * after every setter or mouse event, and re-emits the model's Change callback as a Qt signal.
 * Colour properties cross between Qt's UTF-8 strings and the model's ANSI texts at this boundary.
 * Painting runs in layers: an optional background, the groove, the five ticks, the knob, then the
 * value box.
 */
#include "controls/HSlider.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ValueArt.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

HSlider::HSlider(QWidget* parent)
    : SkinnedControl(parent), model_(kTwipsPerPixel), groove_(MakeSliderGroove()), knob_(MakeSliderKnob()) {
  // The widget's size comes from the model's design size in twips, so the knob, ticks and label
  // all fit inside it.
  resize(TwipsToPixels(HSliderModel::kWidth), TwipsToPixels(HSliderModel::kHeight));
  // Every change the model reports reaches listeners as Change(v).
  model_.Change = [this](int32_t v) { emit Change(v); };
}

void HSlider::SetValueText(ValueTextFunction text) {
  model_.SetValueText(std::move(text));
  update();
}

void HSlider::SetMax(int32_t m) {
  model_.SetMax(m);
  update();
}

void HSlider::SetTFormat(int32_t v) {
  model_.SetTFormat(v);
  update();
}

void HSlider::SetValue(int32_t v) {
  model_.SetValue(v);
  update();
}

QString HSlider::TickColour() const { return QString::fromStdString(model_.TickColour()); }

void HSlider::SetTickColour(const QString& s) {
  // The model reads only ANSI text, so the Qt string goes through UTF-8 to ANSI before it is
  // parsed.
  model_.SetTickColour(Utf8ToAnsi(s.toUtf8().toStdString()));
  update();
}

QString HSlider::BackColour() const {
  // With no colour written yet, this reports the window palette's colour, so the text read back
  // matches what is shown.
  const OleColour back = model_.Background().value_or(ToOleColour(palette().color(QPalette::Active, QPalette::Window)));
  return QString::fromStdString(ColourText(back));
}

void HSlider::SetBackColour(const QString& s) {
  model_.SetBackColour(Utf8ToAnsi(s.toUtf8().toStdString()));
  update();
}

QString HSlider::Text() const { return QString::fromUtf8(AnsiToUtf8(model_.Text())); }

void HSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // When no background is set, nothing is filled and the widget's own background shows through.
  if (model_.Background()) p.fillRect(rect(), ToQColor(*model_.Background()));
  p.drawImage(TwipsToPixelRect(HSliderModel::kGroove).topLeft(), groove_);
  p.setPen(ToQColor(model_.Ticks()));
  for (int32_t x : HSliderModel::kTickX) {
    const QPoint top = TwipsToPixelPoint({x, HSliderModel::kTickTop});
    // drawLine includes both end points, so the -1 keeps the line off the pixel row at
    // kTickBottom.
    p.drawLine(top.x(), top.y(), top.x(), TwipsToPixelPoint({x, HSliderModel::kTickBottom}).y() - 1);
  }
  // The knob is drawn after the ticks, so it covers any tick it sits on.
  p.drawImage(TwipsToPixelRect(model_.Knob()).topLeft(), knob_);
  p.setFont(font());
  PaintValueBox(p, valueBox_, TwipsToPixelRect(model_.Label()), Text(),
                palette().color(QPalette::Active, QPalette::Base), palette().color(QPalette::Active, QPalette::Text),
                true);
}

void HSlider::mousePressEvent(QMouseEvent* event) {
  PressValueControl(model_, TwipsAt(event), ButtonOf(event->button()));
  // The widget repaints whether or not the press changed anything.
  update();
}

void HSlider::mouseMoveEvent(QMouseEvent* event) {
  // The model ignores moves outside a drag.
  model_.MouseMove(TwipsAt(event).x);
  update();
}

void HSlider::mouseReleaseEvent(QMouseEvent* event) {
  HelpOnRelease(event, ReleaseOnValueControl(model_, TwipsAt(event), ButtonOf(event->button())));
}

}  // namespace tnr
