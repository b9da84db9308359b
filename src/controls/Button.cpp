#include "controls/Button.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

// Top and bottom of each face's shading, by face state.
struct Shading {
  OleColour top;
  OleColour bottom;
};
constexpr Shading kShading[] = {
    {Rgb(145, 152, 169), Rgb(54, 60, 73)},    // normal
    {Rgb(156, 156, 156), Rgb(102, 102, 102)},  // disabled
    {Rgb(101, 207, 255), Rgb(46, 96, 230)},   // held down
    {Rgb(101, 207, 255), Rgb(46, 96, 230)},   // pressed
    {Rgb(101, 142, 224), Rgb(41, 67, 160)},   // hover
};
const QColor kOutline(24, 28, 38);
// The smallest a caption is written to fit its face.
constexpr double kSmallestCaptionPoints = 6;
constexpr int kSmallestCaptionPixels = 8;

}  // namespace

void PaintButtonFace(QPainter& painter, int32_t faceState, int32_t sizeSet) {
  if (faceState < 0 || faceState > 4 || sizeSet < 0 || sizeSet > 2) return;
  const int w = ButtonModel::kSizes[sizeSet].width;
  const int h = ButtonModel::kSizes[sizeSet].height;
  const Shading& s = kShading[faceState];
  // Rows 1 to h - 2 carry the shading; the outline and the corners go round them.
  PaintGradient(&painter, kTwipsPerPixel, kTwipsPerPixel, (w - 1) * kTwipsPerPixel, (h - 1) * kTwipsPerPixel, s.top,
                s.bottom, kGradientTopToBottom);
  painter.setPen(kOutline);
  painter.drawLine(2, 0, w - 3, 0);
  painter.drawLine(2, h - 1, w - 3, h - 1);
  painter.drawLine(0, 2, 0, h - 3);
  painter.drawLine(w - 1, 2, w - 1, h - 3);
  painter.drawPoint(1, 1);
  painter.drawPoint(w - 2, 1);
  painter.drawPoint(1, h - 2);
  painter.drawPoint(w - 2, h - 2);
}

Button::Button(QWidget* parent) : SkinnedControl(parent) {
  setMouseTracking(true);
  resize(ButtonModel::kSizes[0].width, ButtonModel::kSizes[0].height);
}

void Button::SetButtonText(const QString& text) {
  text_ = text;
  update();
}

void Button::SetEnabled(bool enabled) { Redraw(model_.SetEnabled(enabled)); }

void Button::SetButtonLockedDown(bool down) { Redraw(model_.SetButtonLockedDown(down)); }

void Button::Redraw(bool changed) {
  if (changed) update();
}

void Button::resizeEvent(QResizeEvent* event) {
  SkinnedControl::resizeEvent(event);
  Redraw(model_.Resize(WidthTwips(), HeightTwips(), kTwipsPerPixel));
}

void Button::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintButtonFace(p, model_.FaceState(), model_.SizeSet());
  // The caption label: the control's full width, 255 twips high, centred on the face.
  const QRect caption(0, TwipsToPixels(model_.CaptionTop(kTwipsPerPixel)), width(),
                      TwipsToPixels(ButtonModel::kCaptionHeight));
  constexpr int kFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
  // A caption wider than the face (a program font larger than the window was laid out for) is
  // written smaller rather than cut off at the edges: two pixels of the face stay at each side.
  QFont f = font();
  const auto tooWide = [&] { return QFontMetrics(f).size(kFlags, text_).width() > width() - 4; };
  while (tooWide()) {
    if (f.pointSizeF() > kSmallestCaptionPoints)
      f.setPointSizeF(std::max(kSmallestCaptionPoints, f.pointSizeF() - 0.25));
    else if (f.pointSizeF() <= 0 && f.pixelSize() > kSmallestCaptionPixels)
      f.setPixelSize(f.pixelSize() - 1);
    else
      break;
  }
  p.setPen(Qt::white);
  p.setFont(f);
  p.drawText(caption, kFlags, text_);
}

bool Button::MoveTo(QPointF pos) {
  return model_.MouseMove(ToTwips(pos.x()), ToTwips(pos.y()), WidthTwips(), HeightTwips());
}

void Button::mousePressEvent(QMouseEvent* event) { Redraw(model_.MouseDown(ButtonOf(event->button()))); }

void Button::mouseMoveEvent(QMouseEvent* event) { Redraw(MoveTo(event->position())); }

void Button::enterEvent(QEnterEvent* event) { Redraw(MoveTo(event->position())); }

void Button::leaveEvent(QEvent*) { Redraw(model_.PointerLeft()); }

void Button::mouseReleaseEvent(QMouseEvent* event) {
  bool redraw = false;
  const auto release = model_.MouseUp(ButtonOf(event->button()), ToTwips(event->position().x()),
                                      ToTwips(event->position().y()), WidthTwips(), HeightTwips(), redraw);
  Redraw(redraw);
  if (release == ButtonModel::Release::kClick) emit Click();
  else if (release == ButtonModel::Release::kHelp) RequestHelp();
}

}  // namespace tnr
