#include "foundation/OpeningClick.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>
#include <cmath>

namespace tnr {

namespace {

QWindow* TopLevelOf(QWindow* window) {
  while (QWindow* parent = window->parent()) window = parent;
  return window;
}

// A button set with just one button in it.
bool OneButton(Qt::MouseButtons buttons) {
  const auto bits = buttons.toInt();
  return bits != 0 && (bits & (bits - 1)) == 0;
}

}  // namespace

OpeningClickGuard::OpeningClickGuard(QObject* parent) : QObject(parent) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

OpeningClickGuard::~OpeningClickGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool OpeningClickGuard::eventFilter(QObject* watched, QEvent* event) {
  // The toolkit hands the mouse to a window's native window first, before any of its widgets:
  // the guard judges the presses there, so that a swallowed one reaches no widget at all.
  if (!watched->isWindowType()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<const QMouseEvent*>(event);
      // A press with no other button down: a release went astray (its window went away), and the
      // held press is over.
      if (holding_ && OneButton(mouse->buttons())) holding_ = false;
      if (holding_) return true;
      QWindow* window = TopLevelOf(static_cast<QWindow*>(watched));
      // The toolkit's own tally of double clicks is no help here: closing a popup menu resets it,
      // and a menu entry opens windows too. Time and place tell the second press of a double click.
      const QStyleHints* hints = QGuiApplication::styleHints();
      const QPointF moved = mouse->globalPosition() - last_.at;
      const bool second = last_.button == mouse->button() && mouse->timestamp() >= last_.time &&
                          mouse->timestamp() - last_.time < static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
                          std::abs(moved.x()) <= hints->mouseDoubleClickDistance() &&
                          std::abs(moved.y()) <= hints->mouseDoubleClickDistance();
      if (second && window != last_.window) {
        last_ = {};
        holding_ = true;
        return true;
      }
      last_ = {window, mouse->button(), mouse->timestamp(), mouse->globalPosition()};
      return false;
    }
    case QEvent::MouseButtonDblClick: return holding_;
    case QEvent::MouseMove:
      if (holding_ && static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton) holding_ = false;
      return holding_;
    case QEvent::MouseButtonRelease:
      if (!holding_) return false;
      if (static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton) holding_ = false;
      return true;
    default: return false;
  }
}

}  // namespace tnr
