/*
 * Gives the screens' free areas as ScreenRects, and moves a window before it widens so that its
 * wider frame still lies wholly on a screen.
 */
#include "documents/WindowScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tnr {

ScreenRect RectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

std::vector<ScreenRect> AvailableScreens() {
  std::vector<ScreenRect> screens;
  for (const QScreen* s : QGuiApplication::screens()) screens.push_back(RectOf(s->availableGeometry()));
  return screens;
}

void MakeRoomToWiden(QWidget& window, int width) {
  if (width <= window.width() || !window.isVisible() ||
      (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
    return;
  const QRect f = window.frameGeometry();
  // The frame grows by as much as the client area: a window 600 wide going to 800 gets a frame 200
  // wider.
  const ScreenRect frame{f.x(), f.y(), f.width() + width - window.width(), f.height()};
  const ScreenRect kept = KeepWhollyOnScreens(frame, AvailableScreens());
  // Only the position changes here; the widening itself is left to the caller.
  if (kept.x != frame.x || kept.y != frame.y) window.move(kept.x, kept.y);
}

}  // namespace tnr
