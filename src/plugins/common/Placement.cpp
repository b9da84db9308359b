/*
 * Places plug-in windows in the host's coordinates, which are twips at a fixed 15 per pixel.
 * CenterPlacement does the centring arithmetic in twips, and Center converts to and from pixels
 * around it. KeepInFrontOf ties the window to its owner's top-level window.
 */
#include "plugins/common/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tnr::plugins {

namespace {
constexpr int kTwipsPerPixel = 15;
}

QPoint CenterPlacement(QPoint centre, QSize window, QRect screen) {
  int left = centre.x() - window.width() / 2;
  int top = centre.y() - window.height() / 2;
  const int right = screen.x() + screen.width();
  const int bottom = screen.y() + screen.height();
  // Example: a screen (0,0,1000,800), a window 400x300 and centre (900,100) give left 700 and top
  // -50. The right edge then pushes left to 600, and the top check raises top to 0.
  if (left + window.width() > right) left = right - window.width();
  if (top + window.height() > bottom) top = bottom - window.height();
  // Last, so that the title bar of a window larger than the screen stays on it.
  if (left < screen.x()) left = screen.x();
  if (top < screen.y()) top = screen.y();
  return {left, top};
}

void Center(QWidget& window, int x, int y) {
  // Integer division truncates, so the point may be up to 14 twips off when the screen is chosen.
  const QPoint pixel(x / kTwipsPerPixel, y / kTwipsPerPixel);
  QScreen* screen = QGuiApplication::screenAt(pixel);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  const QRect screenTwips(s.x() * kTwipsPerPixel, s.y() * kTwipsPerPixel, s.width() * kTwipsPerPixel,
                          s.height() * kTwipsPerPixel);
  // The frame size, with title bar and borders, is what must stay on the screen.
  const QSize outer = window.frameGeometry().size() * kTwipsPerPixel;
  const QPoint at = CenterPlacement(QPoint(x, y), outer, screenTwips);
  window.move(at.x() / kTwipsPerPixel, at.y() / kTwipsPerPixel);
}

void KeepInFrontOf(QWidget& window, QObject* owner) {
  auto* widget = qobject_cast<QWidget*>(owner);
  if (!widget) return;
  // Forces the native window to exist, since windowHandle() stays null until it does.
  window.winId();  // the native window, to be told whom it belongs to
  if (QWindow* native = window.windowHandle()) native->setTransientParent(widget->window()->windowHandle());
}

}  // namespace tnr::plugins
