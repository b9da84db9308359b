/*
 * Shows the list menu and feeds its pointer, keys and timer into a MenuControlModel, turning the
 * model's callbacks into signals. Pixel positions become twips before they reach the model and go
 * back to pixels when painting. Text extents are measured with the widget's font and stored in the
 * model after each add, text change and font change, so hit tests match what is drawn. After a
 * change, Sync starts or stops the QTimer as the model's TimerOn says and schedules a repaint.
 */
#include "controls/MenuControl.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMetaMethod>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

#include "controls/KeyCodes.h"
#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

constexpr OleColour kMenuBack = Rgb(224, 232, 240);
constexpr OleColour kBarBorder = Rgb(79, 119, 192);
constexpr OleColour kBarTop = Rgb(194, 218, 242);
constexpr OleColour kBarBottom = Rgb(94, 134, 223);
constexpr int kIconPixels = 16;
constexpr int kBarPixels = 18;

// Item texts are kept in ANSI; Qt strings pass through UTF-8 on the way in and out.
QString ToQString(const std::string& ansi) { return QString::fromUtf8(AnsiToUtf8(ansi)); }
std::string ToAnsi(const QString& s) { return Utf8ToAnsi(s.toUtf8().toStdString()); }

// The bar's inner shading, rows 1 to 16 of its 18; the odd icons sit on those same rows.
void PaintBarShading(QPainter& painter, int left, int top, int width) {
  // PaintGradient works in twips, so the pixel rows are scaled; the bar's top and bottom rows are
  // left to the border.
  PaintGradient(&painter, left * kTwipsPerPixel, (top + 1) * kTwipsPerPixel, (left + width) * kTwipsPerPixel,
                (top + kBarPixels - 1) * kTwipsPerPixel, kBarTop, kBarBottom, kGradientTopToBottom);
}

}  // namespace

void PaintMenuBar(QPainter& painter, const QRect& bar) {
  PaintBarShading(painter, bar.left(), bar.top(), bar.width());
  painter.save();
  painter.setPen(ToQColor(kBarBorder));
  painter.setBrush(Qt::NoBrush);
  // Shrunk by one pixel because a 1-pixel outline from drawRect covers one more column and row
  // than the rectangle.
  painter.drawRect(bar.adjusted(0, 0, -1, -1));
  painter.restore();
}

void PaintMenuIcon(QPainter& painter, int x, int y, int32_t k) {
  if (k < 0 || k > 7) return;
  painter.save();
  const bool onBar = k % 2 == 1;
  // Pictures 0 and 1 draw on whatever lies below; the others cover their square first, and 6 and 7
  // draw nothing more. Odd ones start the shading one row up, so its rows 1 to 16 fall on y to y +
  // 15, the icon's own rows.
  if (k >= 2) {
    if (onBar) PaintBarShading(painter, x, y - 1, kIconPixels);
    else painter.fillRect(x, y, kIconPixels, kIconPixels, ToQColor(kMenuBack));
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(x, y);
  if (k <= 1) {
    // A small shaded triangle pointing right.
    QPainterPath triangle;
    triangle.moveTo(5, 3.5);
    triangle.lineTo(12, 8);
    triangle.lineTo(5, 12.5);
    triangle.closeSubpath();
    QLinearGradient shade(5, 3, 5, 13);
    shade.setColorAt(0, onBar ? QColor(90, 140, 255) : QColor(190, 190, 190));
    shade.setColorAt(1, onBar ? QColor(10, 40, 160) : QColor(90, 90, 90));
    painter.setPen(QPen(onBar ? QColor(10, 30, 110) : QColor(70, 70, 70), 0.8));
    painter.setBrush(shade);
    painter.drawPath(triangle);
  } else if (k <= 3) {
    QPen pen(QColor(176, 32, 32), 2, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    painter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
  } else if (k <= 5) {
    QPen pen(QColor(16, 120, 32), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF tick[] = {{3.5, 8.5}, {6.5, 11.5}, {12.5, 4.5}};
    painter.drawPolyline(tick, 3);
  }
  painter.restore();
}

MenuControl::MenuControl(const Themes& themes, QWidget* parent) : SkinnedControl(parent), themes_(themes) {
  setMouseTracking(true);
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  timer_.setInterval(MenuControlModel::kTimerMs);
  connect(&timer_, &QTimer::timeout, this, &MenuControl::Timer1Tick);
  // The model's callbacks become this control's signals.
  model_.MenuClick = [this](int32_t n) { emit MenuClick(n); };
  model_.RemoveMenu = [this] { emit RemoveMenu(); };
  model_.CursorPress = [this](int16_t key, int16_t shift) { emit CursorPress(key, shift); };
  model_.HandleKey = [this](int16_t key, int16_t shift) {
    // The window's own key handler, when it has one.
    QWidget* w = window();
    // indexOfMethod finds only meta-methods, so the window's HandleKey must be a slot or
    // Q_INVOKABLE taking two ints. When it is not, or when this control is its own window, the key
    // is dropped.
    if (w == this || w->metaObject()->indexOfMethod("HandleKey(int,int)") < 0) return;
    QMetaObject::invokeMethod(w, "HandleKey", Q_ARG(int, key), Q_ARG(int, shift));
  };
}

void MenuControl::Sync() {
  if (!model_.TimerOn()) timer_.stop();
  else if (!timer_.isActive()) timer_.start();
  update();
}

void MenuControl::Paint() {
  SetTextColour();
  repaint();
}

void MenuControl::SetTextColour() {
  model_.SetTextColour(themes_.ShadingColourMenuStart, themes_.ShadingColourMenuEnd);
  update();
}

void MenuControl::CheckHotKeys(int16_t& keyCode) { model_.CheckHotKeys(keyCode); }

void MenuControl::ClearMenu(bool exitingApp) {
  model_.ClearMenu(exitingApp);
  Sync();
}

void MenuControl::Measure(int32_t n) {
  if (n < 0 || n > model_.LastItem()) return;
  const QFontMetrics fm(font());
  // TextShowMnemonic leaves each single "&" out of the width and counts "&&" as one character, the
  // same way drawText shows them.
  const QSize size = fm.size(Qt::TextShowMnemonic | Qt::TextSingleLine, ToQString(model_.Items()[n].text));
  model_.SetTextExtent(n, size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel);
}

void MenuControl::AddMenuItem(int32_t lvl, const QString& txt, bool enabled, int32_t menuType, bool checkValue) {
  model_.AddMenuItem(lvl, ToAnsi(txt), enabled, menuType, checkValue);
  // Measured at once, so the new row's text can be hit before any repaint.
  Measure(model_.LastItem());
  Sync();
}

void MenuControl::SetMenuItemText(int32_t n, const QString& txt) {
  model_.SetMenuItemText(n, ToAnsi(txt));
  Measure(n);
  update();
}

void MenuControl::SetMenuItemIcon(int32_t n, int32_t imgIdx) {
  model_.SetMenuItemIcon(n, imgIdx);
  update();
}

void MenuControl::SelectMenu(int32_t direction) {
  model_.SelectMenu(direction);
  Sync();
}

void MenuControl::ActivateMenu() { model_.ActivateMenu(); }

void MenuControl::Timer1Tick() {
  const QPoint p = mapFromGlobal(QCursor::pos());
  // The pointer is read from the screen because no event brings it. Outside the control it gives
  // negative or too-large twips, which the model takes as the pointer leaving.
  model_.TimerTick(std::make_pair(p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel), WidthTwips(), HeightTwips());
  Sync();
}

void MenuControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintGradient(&p, 0, 0, WidthTwips(), HeightTwips(), themes_.ShadingColourMenuStart, themes_.ShadingColourMenuEnd,
                kGradientTopToBottom);
  if (model_.BarVisible())
    PaintMenuBar(p, QRect(1, TwipsToPixels(model_.BarTop()), width() - 2, kBarPixels));
  p.setFont(font());
  for (const MenuItem& item : model_.Items()) {
    // Each icon is drawn before its text; TextDontClip lets a text run past its measured box.
    PaintMenuIcon(p, TwipsToPixels(item.iconLeft), TwipsToPixels(item.iconTop), item.icon);
    p.setPen(ToQColor(item.textColour));
    p.drawText(QRect(TwipsToPixels(item.textLeft), TwipsToPixels(item.textTop), TwipsToPixels(item.textWidth),
                     TwipsToPixels(item.textHeight)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextDontClip,
               ToQString(item.text));
  }
}

void MenuControl::mouseMoveEvent(QMouseEvent* event) {
  model_.MouseMove(ToTwips(event->position().x()), ToTwips(event->position().y()), WidthTwips());
  Sync();
}

void MenuControl::mousePressEvent(QMouseEvent* event) {
  model_.MouseDown(ToTwips(event->position().x()), ToTwips(event->position().y()), WidthTwips());
}

void MenuControl::mouseReleaseEvent(QMouseEvent* event) {
  model_.MouseUp(ToTwips(event->position().x()), ToTwips(event->position().y()), WidthTwips());
}

void MenuControl::keyPressEvent(QKeyEvent* event) {
  const int16_t key = WindowsKeyCode(*event);
  // Keys with no Windows code go to the base class and on to the parent.
  if (key == 0) return SkinnedControl::keyPressEvent(event);
  model_.KeyDown(key, ShiftState(*event));
}

void MenuControl::dragEnterEvent(QDragEnterEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MenuControl::dragMoveEvent(QDragMoveEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MenuControl::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // The data belongs to the drop, so receivers read it while the signal is handled.
  emit DataDropped(event->mimeData());
}

void MenuControl::changeEvent(QEvent* event) {
  SkinnedControl::changeEvent(event);
  // A new font changes every text's size, so all rows are measured again.
  if (event->type() == QEvent::FontChange)
    for (int32_t i = 0; i <= model_.LastItem(); ++i) Measure(i);
}

}  // namespace tnr
