#include "documents/OpeningClick.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tnr {

OpeningClickGuard::OpeningClickGuard(QWidget& window) : QObject(&window), window_(window) {
  window.installEventFilter(this);
}

bool OpeningClickGuard::eventFilter(QObject* watched, QEvent* event) {
  // The presses reach the window's native window first, before any of its widgets: the guard
  // goes there once the window shows.
  if (watched == &window_) {
    if (event->type() == QEvent::Show && fresh_)
      if (QWindow* native = window_.windowHandle()) native->installEventFilter(this);
    return false;
  }
  if (!fresh_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The toolkit marks the press it makes a double click of.
      if (static_cast<QMouseEvent*>(event)->flags() & Qt::MouseEventCreatedDoubleClick) {
        holding_ = true;
        return true;
      }
      fresh_ = false;
      return false;
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return holding_;
    case QEvent::MouseButtonRelease:
      if (!holding_) return false;
      holding_ = false;
      fresh_ = false;
      return true;
    default: return false;
  }
}

}  // namespace tnr
