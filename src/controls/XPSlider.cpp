/*
 * Builds the pictures of a themed vertical scroll bar in code and paints them from the layout that
 * XPSliderModel keeps in twips. The widget forwards presses, drags and releases to model_, and
 * after each press, release and timer tick Sync brings the QTimer in line with the model's timer
 * state and interval. The model's Change is re-emitted as the widget's signal. Layout is redone
 * only in the constructor and ReDraw, so a resize alone does not move the arrows or grip.
 */
#include "controls/XPSlider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "controls/ControlShading.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

struct SetColours {
  QColor arrows, grip, track;
};
// Indexed by the theme number; MakeScrollBarPieces takes any number outside 0..3 as 3.
const SetColours kSets[] = {
    {{180, 197, 232}, {189, 208, 245}, {247, 247, 242}},  // blue
    {{182, 194, 164}, {166, 180, 139}, {247, 247, 242}},  // olive green
    {{189, 189, 197}, {190, 192, 201}, {242, 243, 247}},  // silver
    {{180, 196, 216}, {177, 195, 216}, {237, 244, 255}},  // pale steel blue
};

constexpr int kWidth = 17;

QImage Blank(int h, const QColor& fill) {
  QImage image(kWidth, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

QImage Arrow(const SetColours& c, bool up) {
  QImage image = Blank(kWidth, c.track);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 1, 0, 16);
  fill.setColorAt(0, Tint(c.arrows, 0.5));
  fill.setColorAt(1, Tint(c.arrows, -0.04));
  p.setPen(QPen(Tint(c.arrows, -0.25), 1));
  p.setBrush(fill);
  // The half-pixel offset puts the one-pixel border on pixel centres, so antialiasing keeps it
  // sharp.
  p.drawRoundedRect(QRectF(0.5, 0.5, 16, 16), 3, 3);
  QPen chevron(Tint(c.arrows, -0.62), 2);
  chevron.setCapStyle(Qt::FlatCap);
  chevron.setJoinStyle(Qt::MiterJoin);
  p.setPen(chevron);
  p.setBrush(Qt::NoBrush);
  const QPointF points[] = {{4.5, up ? 10.5 : 6.5}, {8.5, up ? 6.5 : 10.5}, {12.5, up ? 10.5 : 6.5}};
  p.drawPolyline(points, 3);
  p.end();
  EvenOut(image, c.arrows, c.arrows);
  return image;
}

QImage Track(const SetColours& c) {
  QImage image = Blank(4, c.track);
  for (int y = 0; y < 4; ++y) {
    // The two outer columns each side are shaded a little darker; the four rows are stretched to
    // the bar's height in paintEvent.
    for (int x : {0, kWidth - 1}) image.setPixelColor(x, y, Tint(c.track, -0.04));
    for (int x : {1, kWidth - 2}) image.setPixelColor(x, y, Tint(c.track, -0.02));
  }
  EvenOut(image, c.track, c.track);
  return image;
}

// The grip's columns: a darker edge and a fill that is lighter on the left.
QColor GripColumn(const QColor& grip, int x) {
  if (x == 0 || x == kWidth - 1) return Tint(grip, -0.3);
  // Inner columns 1..15 run from a tint of +0.2 to -0.08; column 8 gives along 0.5 and a tint of
  // 0.06.
  const double along = (x - 1) / 14.0;
  return Tint(grip, 0.2 - 0.28 * along);
}

QImage GripRows(const QColor& grip, int h) {
  QImage image(kWidth, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < kWidth; ++x) image.setPixelColor(x, y, GripColumn(grip, x));
  return image;
}

// The grip's top cap, its corners rounded onto the track; the bottom cap is its mirror.
QImage GripCap(const SetColours& c, const QColor& grip, bool top) {
  QImage image = GripRows(grip, 4);
  const QColor edge = Tint(grip, -0.3);
  const int first = top ? 0 : 3;
  const int second = top ? 1 : 2;
  for (int x = 0; x < kWidth; ++x) image.setPixelColor(x, first, edge);
  // Two pixels at each end of the outer row and one at each end of the next row take the track
  // colour, which rounds the corners.
  for (int x : {0, 1, kWidth - 2, kWidth - 1}) image.setPixelColor(x, first, c.track);
  image.setPixelColor(0, second, c.track);
  image.setPixelColor(kWidth - 1, second, c.track);
  image.setPixelColor(1, second, edge);
  image.setPixelColor(kWidth - 2, second, edge);
  return image;
}

QImage GripCentre(const QColor& grip) {
  QImage image = GripRows(grip, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 5; x <= 11; ++x) image.setPixelColor(x, y, y % 2 == 0 ? Tint(grip, 0.6) : Tint(grip, -0.25));
  return image;
}

}  // namespace

ScrollBarPieces MakeScrollBarPieces(int32_t set) {
  const SetColours& c = kSets[(set >= 0 && set <= 3) ? set : 3];
  ScrollBarPieces pieces;
  pieces.up = Arrow(c, true);
  pieces.down = Arrow(c, false);
  pieces.track = Track(c);
  // The ridged centre averages the grip's colour; the other pieces take the same shading.
  pieces.centre = GripCentre(c.grip);
  // The colour EvenOut returns shades the caps and filler, so that they match the centre.
  const QColor grip = EvenOut(pieces.centre, c.grip, c.grip);
  pieces.top = GripCap(c, grip, true);
  pieces.filler = GripRows(grip, 4);
  pieces.bottom = GripCap(c, grip, false);
  return pieces;
}

XPSlider::XPSlider(QWidget* parent) : SkinnedControl(parent), pieces_(MakeScrollBarPieces(0)) {
  resize(kWidth, 200);
  model_.Change = [this](int32_t value) { emit Change(value); };
  connect(&timer_, &QTimer::timeout, this, &XPSlider::Timer1Tick);
  // Laid out once at the size it is created with; after that only ReDraw lays it out.
  model_.ReDraw(HeightTwips());
}

void XPSlider::SetVisualTheme(int32_t set) {
  model_.SetVisualTheme(set);
  // The pieces come from the theme the model keeps, not from the argument as given.
  pieces_ = MakeScrollBarPieces(model_.VisualTheme());
  update();
}

void XPSlider::SetValue(int32_t value) {
  model_.SetValue(value);
  update();
}

void XPSlider::ReDraw() {
  model_.ReDraw(HeightTwips());
  update();
}

void XPSlider::Sync() {
  if (!model_.TimerOn()) timer_.stop();
  else if (!timer_.isActive() || timer_.interval() != model_.TimerInterval()) timer_.start(model_.TimerInterval());
  update();
}

void XPSlider::Timer1Tick() {
  model_.TimerTick();
  // The tick may have turned the model's timer off or changed its interval.
  Sync();
}

void XPSlider::mousePressEvent(QMouseEvent* event) {
  model_.MouseDown(ButtonOf(event->button()), ToTwips(event->position().y()));
  // Sync afterwards starts the timer where the press left the model's timer on.
  Sync();
}

void XPSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!model_.Dragging()) return;
  model_.MouseMove(ToTwips(event->position().y()));
  update();
}

void XPSlider::mouseReleaseEvent(QMouseEvent*) {
  model_.MouseUp();
  // Any release reaches the model, and Sync then stops the timer once the model's is off.
  Sync();
}

void XPSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The track covers the widget's whole height, even beyond the laid-out height.
  p.drawImage(QRect(0, 0, kWidth, height()), pieces_.track);
  const int layoutHeight = TwipsToPixels(model_.Height());
  p.drawImage(0, 0, pieces_.up);
  // The down arrow sits at the model's laid-out height, not the widget's.
  p.drawImage(0, layoutHeight - TwipsToPixels(XPSliderModel::kArrowHeight), pieces_.down);
  // The grip lies over the arrows when the bar is too short for it.
  const auto& g = model_.Grip();
  int y = TwipsToPixels(g.top);
  const int filler = TwipsToPixels(g.filler);
  p.drawImage(0, y, pieces_.top);
  y += pieces_.top.height();
  // The two fillers, each g.filler tall, stretch the grip around its fixed caps and centre: 4 +
  // filler + 8 + filler + 4 pixels.
  p.drawImage(QRect(0, y, kWidth, filler), pieces_.filler);
  y += filler;
  p.drawImage(0, y, pieces_.centre);
  y += pieces_.centre.height();
  p.drawImage(QRect(0, y, kWidth, filler), pieces_.filler);
  y += filler;
  p.drawImage(0, y, pieces_.bottom);
}

}  // namespace tnr
