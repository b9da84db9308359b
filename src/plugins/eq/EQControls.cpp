/*
 * Maps control values to pixel places and back, paints the EQ window's slider groups and rotary
 * knob, and turns mouse drags and value-label clicks into values. SliderGroup holds each knob's
 * value, max, display code and label, and handles painting, hit testing, dragging and
 * highlighting; each subclass supplies only its layout through KnobAt, DragValue, DragOrigin and
 * PaintScale. RKnob does the same for one dial, using RKnobPointerAt and RKnobDragStep. SetValue
 * from the window never emits a signal, while UserValue (drags and label clicks) emits Change only
 * when the value actually differs.
 */
#include "plugins/eq/EQControls.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tnr::curvex {

namespace {

// Used as Floor(x + 0.5) throughout, which rounds halves upward, so 79.5 becomes 80.
int Floor(double x) { return static_cast<int>(std::floor(x)); }
// Keeps the geometry divisions finite: a max of 0 or below is treated as 1.
int SafeMax(int max) { return max > 0 ? max : 1; }

const QColor kBandBlue(40, 82, 123);
const QColor kBandGreen(40, 123, 82);
const QColor kBandPurple(123, 40, 82);
// Index 0 is the saturated bar and 1 the pale one; the sliders and the knob share both.
const QColor kHighlight[2] = {QColor(0, 200, 0), QColor(170, 235, 170)};
const QColor kGroove(70, 80, 96);

// save/restore keeps the pen, brush and antialiasing from carrying over to the next knob painted.
void PaintKnob(QPainter& g, QRect r) {
  g.save();
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient face(r.topLeft(), r.bottomRight());
  face.setColorAt(0, QColor(250, 250, 252));
  face.setColorAt(1, QColor(120, 128, 140));
  g.setPen(QColor(50, 56, 64));
  g.setBrush(face);
  g.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  g.setPen(QColor(60, 60, 60));
  const QPointF c = QRectF(r).center();
  g.drawLine(QPointF(c.x() - 3, c.y()), QPointF(c.x() + 3, c.y()));
  g.restore();
}

void PaintGroove(QPainter& g, QPoint a, QPoint b) {
  g.save();
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(kGroove, 3, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(a, b);
  g.setPen(QPen(QColor(255, 255, 255, 160), 1));
  g.drawLine(a + QPoint(0, 2), b + QPoint(0, 2));
  g.restore();
}

constexpr int kSliderTextPixels = 10;
constexpr int kKnobTextPixels = 11;
// The floor for both FitValueText and HostTextPixels.
constexpr int kSmallestTextPixels = 7;

QLabel* MakeLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setAlignment(Qt::AlignCenter);
  l->setAttribute(Qt::WA_TranslucentBackground);
  QFont f = l->font();
  f.setPixelSize(kSliderTextPixels);
  l->setFont(f);
  return l;
}

}  // namespace

void FitValueText(QLabel* label, int pixels, const QStringList& texts) {
  // A value wider than its box ("+10dB" in a wide program font) takes a smaller size rather than
  // lose its last letters, and so does a line higher than the box (a large program font), which
  // would lose the letters' tops and tails; every value of the control takes the same size, so
  // that the text keeps its size while the control moves.
  QFont f = label->font();
  // Starts from the requested size rather than the label's current font, so a label shrunk for
  // longer texts can grow again.
  f.setPixelSize(pixels);
  const QRect room = label->contentsRect();
  const auto fits = [&] {
    const QFontMetrics m(f);
    if (m.height() > room.height()) return false;
    int w = m.horizontalAdvance(label->text());
    for (const QString& t : texts) w = std::max(w, m.horizontalAdvance(t));
    return w <= room.width();
  };
  while (pixels > kSmallestTextPixels && !fits()) f.setPixelSize(--pixels);
  label->setFont(f);
}

// Converts points to pixels at the label's DPI: an 8-point font at 96 dpi gives qRound(8 * 96 /
// 72) = 11. A size of 0 or below keeps the designed size.
int HostTextPixels(const plugins::HostFont& font, const QWidget* label, int designed) {
  if (font.FontSize <= 0) return designed;
  return std::max(kSmallestTextPixels, qRound(font.FontSize * label->logicalDpiY() / 72.0));
}

// ---- geometry ----

int HSliderKnobLeft(int v, int max) { return 26 + Floor(280.0 / SafeMax(max) * v + 0.5); }
// Inverted scale: max sits at top 45 and 0 at 204. With max 40 and v 20: 45 + Floor(20 * 3.975 +
// 0.5) = 125.
int VSliderKnobTop(int v, int max) { return 45 + Floor((max - v) * (159.0 / SafeMax(max)) + 0.5); }
// x is the column's left plus a shift that grows with the step, and y drops 12 pixels per step
// from 10 at v = 5. For knob 1 and v = 3: (48 + 7, 10 + Floor(24.5)) = (55, 34).
QPoint QSliderKnobAt(int knob, int v) {
  const int step = std::clamp(v, 0, 5);
  return {kQKnobLeft[size_t(std::clamp(knob, 0, 1))] + kQKnobShift[size_t(step)], 10 + Floor((5 - v) * (60.0 / 5) + 0.5)};
}
// Knobs 0 and 3 stand on the tabled stops, moved 6 pixels left to about the middle of the 13-pixel
// knob (knob 0, v 2: 133 - 6 = 127). Knobs 1 and 2 run linearly over 378 pixels from 17.
int HSliderGT8KnobLeft(int knob, int v, int max) {
  if (knob == 0) return kLowCutStops[size_t(std::clamp(v, 0, 10))] - 6;
  if (knob == 3) return kHighCutStops[size_t(std::clamp(v, 0, 9))] - 6;
  return 17 + Floor(378.0 / SafeMax(max) * v + 0.5);
}
// Positions before or past the scale clamp to 0 or max. With range 280 and max 20, p = 140 gives
// 10.
int HorizontalDragValue(float p, int range, int max) {
  if (p < 0) return 0;
  if (p > static_cast<float>(range)) return max;
  return Floor(p / static_cast<float>(range) * static_cast<float>(max) + 0.5);
}
// The mirror of the horizontal case: p = 0 (the top) gives max and p = range gives 0.
int VSliderDragValue(float p, int range, int max) {
  if (p > static_cast<float>(range)) return 0;
  if (p < 0) return max;
  return Floor(static_cast<float>(max) - static_cast<float>(max) * p / static_cast<float>(range) + 0.5);
}
// 60 pixels over five steps, 12 per step: p = 30 gives Floor(5 - 2.5 + 0.5) = 3.
int QSliderDragValue(float p) {
  if (p > 60) return 0;
  if (p < 0) return 5;
  return Floor(5 - 5 * p / 60 + 0.5);
}

// The angle runs from 30 degrees at 0 to 330 at max, clockwise from straight down. The 10-pixel
// dot's top-left sits on a 13.5-pixel circle around 21, so its centre circles (26, 26). At v = 0:
// (Floor(21 - 6.75 + 0.5), Floor(21 + 11.69 + 0.5)) = (14, 33), the initial pointer_.
QPoint RKnobPointerAt(int v, int max) {
  const double t = max > 0 ? 30 + 300.0 * v / max : 30;
  const double a = t / 360 * 2 * M_PI;
  return {Floor(21 - 13.5 * std::sin(a) + 0.5), Floor(21 + 13.5 * std::cos(a) + 0.5)};
}

// Presses within 5 pixels of the centre (26, 26) do nothing. Otherwise the point is projected onto
// the 13.5-pixel circle, and uy above 11.67 (13.5 times cos 30) falls in the bottom gap, snapping
// to 0 or max by side.
KnobStep RKnobDragStep(float x, float y, int current, int max) {
  KnobStep step;
  const float dx = x - 26, dy = y - 26;
  const float r = std::sqrt(dx * dx + dy * dy);
  if (r < 5) return step;
  const float ux = 13.5f * dx / r, uy = 13.5f * dy / r;
  if (uy > 11.67f) {
    step.gap = true;
    step.candidate = ux < 0 ? 0 : max;
  } else {
    // q is asin(-s) scaled to -1..1, so the left half yields t = 0..180 and the right half
    // 180..360. A point straight left gives s = 0 and t = 90, and with max 100 trunc(60 * 100 /
    // 300) = 20, matching RKnobPointerAt(20, 100).
    const float s = uy / 13.5f;
    float t = 180;
    if (s != -1) {
      const double q = std::atan(-s / std::sqrt(1 - static_cast<double>(s) * s)) / (M_PI / 2);
      t = static_cast<float>(ux < 0 ? 90 * (q + 1) : 90 * (3 - q));
    }
    step.candidate = static_cast<int>(std::trunc((t - 30) * static_cast<float>(max) / 300));
    step.follow = QPoint(Floor(21 + ux + 0.5), Floor(21 + uy + 0.5));
  }
  // No jump across the gap at the bottom.
  if ((current == 0 && step.candidate > 0.2 * max) || (current == max && step.candidate < 0.8 * max)) return step;
  // Reached only when the jump guard above passes: from 0 with max 100, a candidate of 30 (over
  // 20) is refused.
  step.acts = true;
  return step;
}

// The display code is ignored.
QString PlainValueText(int value, int) { return QString::number(value); }

// ---- sliders ----

SliderGroup::SliderGroup(int knobs, QWidget* parent)
    : QWidget(parent),
      values_(size_t(knobs), 0),
      max_(size_t(knobs), 100),
      format_(size_t(knobs), 2),
      textPixels_(kSliderTextPixels) {
  // Each knob gets its own label, filtered so that presses on it reach eventFilter and step the
  // value.
  for (int i = 0; i < knobs; ++i) {
    QLabel* l = MakeLabel(this);
    l->installEventFilter(this);
    labels_.push_back(l);
  }
  // Click focus lets focusOutEvent end a drag when focus moves elsewhere.
  setFocusPolicy(Qt::ClickFocus);
}

void SliderGroup::PlaceLabel(int index, QRect r, QColor colour) {
  QLabel* l = labels_[size_t(index)];
  l->setGeometry(r);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
}

// -1 for an index outside the knobs.
int SliderGroup::Value(int index) const {
  return index >= 0 && index < KnobCount() ? values_[size_t(index)] : -1;
}

// Without a value-text function, an enabled label keeps whatever text it had.
void SliderGroup::ShowText(int index) {
  QLabel* l = labels_[size_t(index)];
  if (!enabled_)
    l->setText(QStringLiteral("off"));
  else if (valueText_)
    l->setText(valueText_(values_[size_t(index)], TFormat(index)));
  FitText(index);
}

// Measures every value from 0 to Max, so the size stays fixed while the knob moves. When disabled,
// only the label's current text ("off") counts.
void SliderGroup::FitText(int index) {
  QStringList texts;
  if (enabled_ && valueText_)
    for (int v = 0; v <= Max(index); ++v) texts << valueText_(v, TFormat(index));
  FitValueText(labels_[size_t(index)], textPixels_, texts);
}

// Neither clamps nor emits Change; the value may lie outside 0..Max.
void SliderGroup::SetValue(int index, int v) {
  if (index < 0 || index >= KnobCount()) return;
  values_[size_t(index)] = v;
  ShowText(index);
  update();
}

// Unless perKnob_ is set, knob 0's entry stands for every knob. Out-of-range indexes give 0.
int SliderGroup::Max(int index) const {
  if (!perKnob_) return max_[0];
  return index >= 0 && index < KnobCount() ? max_[size_t(index)] : 0;
}

// Knobs above the new max are pulled down to it and their text is redrawn.
void SliderGroup::SetMax(int m) {
  for (int i = 0; i < KnobCount(); ++i) {
    max_[size_t(i)] = m;
    if (values_[size_t(i)] > m) {
      values_[size_t(i)] = m;
      ShowText(i);
    }
  }
  update();
}

int SliderGroup::TFormat(int index) const {
  if (!perKnob_) return format_[0];
  return index >= 0 && index < KnobCount() ? format_[size_t(index)] : 0;
}

void SliderGroup::SetTFormat(int f) { std::fill(format_.begin(), format_.end(), f); }

void SliderGroup::SetEnabled(bool b) {
  enabled_ = b;
  for (int i = 0; i < KnobCount(); ++i) ShowText(i);
}

// Each call swaps saturated and pale, so repeated calls make the bar blink; a call naming another
// knob moves the bar and keeps the alternation.
void SliderGroup::ToggleColour(int index) {
  if (index < 0 || index >= KnobCount()) return;
  highlightIndex_ = 1 - highlightIndex_;
  highlightKnob_ = index;
  highlightShown_ = true;
  update();
}

// The index is ignored. Resetting to 0 makes the next ToggleColour show the pale bar first.
void SliderGroup::RestoreColour(int) {
  highlightShown_ = false;
  highlightIndex_ = 0;
  update();
}

void SliderGroup::SetFont(const plugins::HostFont& font) {
  for (QLabel* l : labels_) {
    QFont f = l->font();
    if (!font.FontName.isEmpty()) f.setFamily(font.FontName);
    f.setItalic(font.FontItalic);
    f.setUnderline(font.FontUnderline);
    f.setStrikeOut(font.FontStrikethrough);
    l->setFont(f);
  }
  // The first label's DPI sets the pixel size for every label.
  if (!labels_.empty()) textPixels_ = HostTextPixels(font, labels_.front(), kSliderTextPixels);
  for (int i = 0; i < KnobCount(); ++i) FitText(i);
}

QRect SliderGroup::KnobRect(int index) const {
  return {KnobAt(index, values_[size_t(index)]), QSize(KnobSize(), KnobSize())};
}

// Repeated drag positions within one value step emit nothing.
void SliderGroup::UserValue(int index, int v) {
  if (index < 0 || index >= KnobCount() || v == values_[size_t(index)]) return;
  SetValue(index, v);
  emit Change(index, v);
}

// Order matters: the scale first, then the bar, which sits behind the labels because child widgets
// draw over this painting; knobs last, so they stay on top.
void SliderGroup::paintEvent(QPaintEvent*) {
  QPainter g(this);
  PaintScale(g);
  if (highlightShown_) {
    const QRect l = labels_[size_t(highlightKnob_)]->geometry();
    g.fillRect(QRect(l.topLeft() - QPoint(1, 1), l.size() + QSize(2, 2)), kHighlight[highlightIndex_]);
  }
  for (int i = 0; i < KnobCount(); ++i) PaintKnob(g, KnobRect(i));
}

void SliderGroup::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !enabled_) return;
  const QPoint at = event->position().toPoint();
  // The knob on top (the last drawn) takes the press.
  for (int i = KnobCount() - 1; i >= 0; --i) {
    const QRect r = KnobRect(i);
    if (!r.contains(at)) continue;
    dragKnob_ = i;
    // The distance from the knob's leading edge to the press point, kept so the knob does not jump
    // under the pointer.
    grabOffset_ = Horizontal() ? at.x() - r.left() : at.y() - r.top();
    return;
  }
}

void SliderGroup::mouseMoveEvent(QMouseEvent* event) {
  if (dragKnob_ < 0) return;
  const QPointF at = event->position();
  // p is where the knob's leading edge would be relative to the scale's start. On an HSlider, a
  // press 10 pixels into the knob and a move to x = 176 give p = 176 - 10 - 26 = 140, which is
  // value 10 of 20.
  const float p = static_cast<float>(Horizontal() ? at.x() : at.y()) - static_cast<float>(grabOffset_) -
                  static_cast<float>(DragOrigin(dragKnob_));
  UserValue(dragKnob_, DragValue(dragKnob_, p));
}

void SliderGroup::mouseReleaseEvent(QMouseEvent*) { dragKnob_ = -1; }
void SliderGroup::focusOutEvent(QFocusEvent*) { dragKnob_ = -1; }

// A left press on a value label steps down one and any other button steps up one while CanStepUp
// allows. Presses on labels are always consumed, even when disabled.
bool SliderGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
  for (int i = 0; i < KnobCount(); ++i) {
    if (watched != labels_[size_t(i)]) continue;
    if (!enabled_) return true;
    const int v = values_[size_t(i)];
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      if (v > 0) UserValue(i, v - 1);
    } else if (CanStepUp(i)) {
      UserValue(i, v + 1);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

HSlider::HSlider(QWidget* parent) : SliderGroup(2, parent) {
  // The value labels stand where the scale ends, a little wider than designed for the longest
  // frequencies.
  setFixedSize(374, 42);
  PlaceLabel(0, QRect(324, 6, 48, 15), kBandGreen);
  PlaceLabel(1, QRect(324, 26, 48, 15), kBandPurple);
  // Both knobs share max 20 and display code 1; the labels at x 324 follow the scale's end.
  max_.assign(2, 20);
  format_.assign(2, 1);
}

QPoint HSlider::KnobAt(int index, int v) const { return {HSliderKnobLeft(v, Max()), index == 0 ? 6 : 27}; }
int HSlider::DragValue(int, float p) const { return HorizontalDragValue(p, 280, Max()); }
void HSlider::PaintScale(QPainter& g) {
  // 32 and 312 are the knob centres at 0 and at max 20 (26 + 6 and 306 + 6).
  for (int y : {12, 33}) PaintGroove(g, QPoint(32, y), QPoint(312, y));
  g.setPen(kGroove);
  for (int v = 0; v <= Max(); ++v) {
    const int x = HSliderKnobLeft(v, Max()) + 6;
    g.drawLine(x, 21, x, 23);
  }
}

VSlider::VSlider(QWidget* parent) : SliderGroup(4, parent) {
  setFixedSize(87, 222);
  PlaceLabel(0, QRect(4, 28, 30, 15), kBandBlue);
  PlaceLabel(1, QRect(14, 8, 30, 15), kBandGreen);
  PlaceLabel(2, QRect(48, 8, 30, 15), kBandPurple);
  PlaceLabel(3, QRect(56, 28, 30, 15), kBandBlue);
  max_.assign(4, 40);
  // Values start at 20, the middle of 0..40, where the dotted line is drawn.
  values_.assign(4, 20);
  format_.assign(4, 1);
}

QPoint VSlider::KnobAt(int index, int v) const {
  constexpr int kX[] = {6, 27, 49, 70};
  return {kX[index], VSliderKnobTop(v, Max())};
}
int VSlider::DragValue(int, float p) const { return VSliderDragValue(p, 159, Max()); }
void VSlider::PaintScale(QPainter& g) {
  constexpr int kX[] = {6, 27, 49, 70};
  // The dotted line passes through the knob centre for Max / 2.
  const int zero = VSliderKnobTop(Max() / 2, Max()) + 6;
  g.setPen(QPen(QColor(150, 150, 160), 1, Qt::DotLine));
  g.drawLine(2, zero, 85, zero);
  // 51 to 210 spans the knob centres from top 45 to top 204.
  for (int x : kX) PaintGroove(g, QPoint(x + 6, 51), QPoint(x + 6, 210));
}

QSlider::QSlider(QWidget* parent) : SliderGroup(2, parent) {
  setFixedSize(90, 90);
  PlaceLabel(0, QRect(10, 4, 19, 15), kBandGreen);
  PlaceLabel(1, QRect(68, 72, 19, 15), kBandPurple);
  max_.assign(2, 5);
  format_.assign(2, 1);
}

QPoint QSlider::KnobAt(int index, int v) const { return QSliderKnobAt(index, v); }
int QSlider::DragValue(int, float p) const { return QSliderDragValue(p); }
void QSlider::PaintScale(QPainter& g) {
  for (int i = 0; i < 2; ++i)
    PaintGroove(g, QSliderKnobAt(i, 0) + QPoint(8, 8), QSliderKnobAt(i, 5) + QPoint(8, 8));
}

HSliderGT8::HSliderGT8(QWidget* parent) : SliderGroup(4, parent) {
  perKnob_ = true;
  setFixedSize(462, 88);
  PlaceLabel(0, QRect(258, 4, 48, 15), kBandBlue);
  PlaceLabel(1, QRect(412, 26, 48, 15), kBandGreen);
  PlaceLabel(2, QRect(412, 48, 48, 15), kBandPurple);
  PlaceLabel(3, QRect(182, 70, 48, 15), kBandBlue);
  // 10 and 9 are the last indexes of the 11 low-cut and 10 high-cut stops.
  max_ = {10, 27, 27, 9};
  format_ = {92, 116, 116, 81};
}

void HSliderGT8::SetMaxOf(int index, int m) {
  if (index < 0 || index > 3) return;
  max_[size_t(index)] = m;
  if (values_[size_t(index)] > m) SetValue(index, m);
  update();
}

void HSliderGT8::SetTFormatOf(int index, int f) {
  if (index >= 0 && index <= 3) format_[size_t(index)] = f;
}

QPoint HSliderGT8::KnobAt(int index, int v) const {
  constexpr int kY[] = {5, 27, 48, 70};
  return {HSliderGT8KnobLeft(index, v, Max(index)), kY[index]};
}

// 69 and 239 are the first stops of the two tables; the ranges 178 and 183 below run to their last
// stops (247 and 422).
int HSliderGT8::DragOrigin(int index) const { return index == 0 ? 69 : index == 3 ? 239 : 17; }

// Stepped knobs take their value from the drag's proportion of the range: knob 0 at p = 89 gives
// 89 / 178 * 10 = 5.
int HSliderGT8::DragValue(int index, float p) const {
  const int range = index == 0 ? 178 : index == 3 ? 183 : 378;
  return HorizontalDragValue(p, range, Max(index));
}

void HSliderGT8::PaintScale(QPainter& g) {
  constexpr int kY[] = {5, 27, 48, 70};
  PaintGroove(g, QPoint(kLowCutStops.front(), kY[0] + 6), QPoint(kLowCutStops.back(), kY[0] + 6));
  PaintGroove(g, QPoint(23, kY[1] + 6), QPoint(401, kY[1] + 6));
  PaintGroove(g, QPoint(23, kY[2] + 6), QPoint(401, kY[2] + 6));
  PaintGroove(g, QPoint(kHighCutStops.front(), kY[3] + 6), QPoint(kHighCutStops.back(), kY[3] + 6));
  g.setPen(kGroove);
  // Stop ticks go below the low-cut groove and above the high-cut groove.
  for (int x : kLowCutStops) g.drawLine(x, kY[0] + 14, x, kY[0] + 16);
  for (int x : kHighCutStops) g.drawLine(x, kY[3] - 3, x, kY[3] - 1);
}

// ---- the rotary knob ----

RKnob::RKnob(QWidget* parent) : QWidget(parent), label_(new QLabel(this)), textPixels_(kKnobTextPixels) {
  // The value box sits right of the dial, white with a frame, showing "-" until a value is shown.
  setFixedSize(95, 50);
  label_->setGeometry(58, 18, 35, 16);
  label_->setAlignment(Qt::AlignCenter);
  label_->setFrameShape(QFrame::Box);
  label_->setAutoFillBackground(true);
  QPalette p = label_->palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  label_->setPalette(p);
  QFont f = label_->font();
  f.setPixelSize(kKnobTextPixels);
  label_->setFont(f);
  label_->setText(QStringLiteral("-"));
  label_->installEventFilter(this);
  setFocusPolicy(Qt::ClickFocus);
}

// From code 262 up the plain number is shown, even without a value-text function.
void RKnob::ShowText() {
  if (off_)
    label_->setText(QStringLiteral("off"));
  else if (format_ >= 262)
    label_->setText(PlainValueText(value_, format_));
  else if (valueText_)
    label_->setText(valueText_(value_, format_));
  FitText();
}

void RKnob::FitText() {
  QStringList texts;
  for (int v = 0; !off_ && v <= max_; ++v)
    if (format_ >= 262)
      texts << PlainValueText(v, format_);
    else if (valueText_)
      texts << valueText_(v, format_);
  FitValueText(label_, textPixels_, texts);
}

void RKnob::SetMax(int m) {
  max_ = m;
  if (value_ > m) {
    value_ = m;
    ShowText();
  }
}

// The pointer uses the max in force at the call, so a new max should be set first.
void RKnob::SetValue(int v) {
  pointer_ = RKnobPointerAt(v, max_);
  value_ = v;
  ShowText();
  update();
}

void RKnob::SetOff(bool b) {
  off_ = b;
  ShowText();
}

// The label's white fill is dropped so the bar painted by paintEvent shows behind the value.
void RKnob::ToggleColour() {
  // The saturated and the pale bar take turns behind the value.
  highlight_ = blink_ ? 0 : 1;
  blink_ = !blink_;
  label_->setAutoFillBackground(false);
  label_->setAttribute(Qt::WA_TranslucentBackground, true);
  update();
}

void RKnob::RestoreColour() {
  highlight_ = -1;
  label_->setAttribute(Qt::WA_TranslucentBackground, false);
  label_->setAutoFillBackground(true);
  update();
}

void RKnob::SetFont(const plugins::HostFont& font) {
  QFont f = label_->font();
  if (!font.FontName.isEmpty()) f.setFamily(font.FontName);
  f.setItalic(font.FontItalic);
  f.setUnderline(font.FontUnderline);
  f.setStrikeOut(font.FontStrikethrough);
  label_->setFont(f);
  textPixels_ = HostTextPixels(font, label_, kKnobTextPixels);
  FitText();
}

void RKnob::UserValue(int v) {
  if (v == value_) return;
  SetValue(v);
  emit Change(value_);
}

void RKnob::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  // The face: a 300-degree scale with its gap at the bottom, and the knob inside it.
  const QPointF c(26, 26);
  g.setPen(QPen(QColor(40, 82, 123), 1.2));
  // Eleven ticks, every 30 degrees from 30 to 330, leaving the bottom 60 degrees as the gap.
  for (int i = 0; i <= 10; ++i) {
    const double a = (30 + 30.0 * i) / 180 * M_PI;
    const QPointF dir(-std::sin(a), std::cos(a));
    g.drawLine(c + dir * 21.5, c + dir * 24.5);
  }
  QRadialGradient face(QPointF(20, 18), 26);
  face.setColorAt(0, QColor(245, 246, 250));
  face.setColorAt(1, QColor(96, 110, 130));
  g.setPen(QColor(40, 44, 52));
  g.setBrush(face);
  g.drawEllipse(c, 19, 19);
  g.setPen(QColor(64, 64, 64));
  g.setBrush(QColor(160, 160, 160));
  g.drawEllipse(QRectF(pointer_, QSizeF(10, 10)).adjusted(0.5, 0.5, -0.5, -0.5));
  if (highlight_ >= 0) g.fillRect(QRect(58, 19, 35, 14), kHighlight[highlight_]);
}

void RKnob::mousePressEvent(QMouseEvent* event) {
  if (off_ || event->button() != Qt::LeftButton) return;
  // Clearing last_ makes the first move always step, and the press itself steps, so a click on the
  // dial moves it at once.
  last_ = QPointF(-1, -1);
  dragging_ = true;
  Step(event->position());
}

void RKnob::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPointF at = event->position();
  if (at == last_) return;
  last_ = at;
  Step(at);
}

void RKnob::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }
void RKnob::focusOutEvent(QFocusEvent*) { dragging_ = false; }

// A gap step snaps through UserValue, which also moves the pointer. Otherwise, without quantizing
// the dot follows the mouse freely while the value is truncated; with quantizing SetValue snaps
// the dot to the value. Change fires only when the candidate differs from the current value.
void RKnob::Step(QPointF at) {
  const KnobStep s = RKnobDragStep(static_cast<float>(at.x()), static_cast<float>(at.y()), value_, max_);
  if (!s.acts) return;
  if (s.gap) {
    UserValue(s.candidate);
    return;
  }
  if (!quantize_) {
    pointer_ = s.follow;
    update();
  }
  if (s.candidate == value_) return;
  if (quantize_) {
    SetValue(s.candidate);
  } else {
    value_ = s.candidate;
    ShowText();
  }
  emit Change(value_);
}

// Mirrors SliderGroup's label clicks: left steps down, other buttons step up to max, and an off
// knob swallows the press.
bool RKnob::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label_ && event->type() == QEvent::MouseButtonPress) {
    if (off_) return true;
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      if (value_ > 0) UserValue(value_ - 1);
    } else if (value_ < max_) {
      UserValue(value_ + 1);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tnr::curvex
