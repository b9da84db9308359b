#include "shell/FrameWatch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tnr {

namespace {
constexpr char kWatchName[] = "frame watch";
}

QMargins FrameOf(const QWidget& w, const QWidget* mainWindow) {
  auto margins = [](const QWidget& x) {
    const QRect f = x.frameGeometry(), g = x.geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  };
  const QMargins own = margins(w);
  if (!own.isNull() || !mainWindow) return own;
  return margins(*mainWindow);
}

void MoveFrameTo(QWidget& w, QPoint at) {
  QWindow* native = w.testAttribute(Qt::WA_WState_Created) ? w.windowHandle() : nullptr;
  if (!native || w.frameGeometry() != w.geometry()) {
    w.move(at);
    return;
  }
  // A hidden window is shown at the place its widget holds.
  if (!w.isVisible()) w.move(at);
  native->setFramePosition(at);
}

void PutFrameAt(QWidget& w, const ScreenRect& frame, const QMargins& m) {
  const int height = frame.height - m.top() - m.bottom();
  if (height < w.height()) w.resize(w.width(), std::max(height, w.minimumHeight()));
  MoveFrameTo(w, QPoint(frame.x, frame.y));
}

FrameWatch* FrameWatch::Of(const QWidget& window) {
  for (QObject* child : window.children())
    if (child->objectName() == QLatin1String(kWatchName)) return static_cast<FrameWatch*>(child);
  return nullptr;
}

void FrameWatch::Watch(QWidget& window, const QWidget* mainWindow, QPoint placed) {
  // A stopped watch gives up its name at once, so that at most one watch runs.
  if (FrameWatch* earlier = Of(window)) earlier->Stop();
  new FrameWatch(window, mainWindow, placed);
}

bool FrameWatch::Watching(const QWidget& window) { return Of(window) != nullptr; }

FrameWatch::FrameWatch(QWidget& window, const QWidget* mainWindow, QPoint placed)
    : QObject(&window), window_(window), mainWindow_(mainWindow), placed_(placed) {
  setObjectName(QLatin1String(kWatchName));
  timer_.setInterval(kStepMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
  window.installEventFilter(this);
  if (window.isVisible()) Begin();
}

bool FrameWatch::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Show && !timer_.isActive()) Begin();
  if (event->type() == QEvent::Hide) timer_.stop();
  return false;
}

void FrameWatch::Begin() {
  since_.start();
  timer_.start();
}

void FrameWatch::Check() {
  // A minimised or maximised window is the window manager's to place.
  if (window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
    Stop();
    return;
  }
  // A busy machine may take a long while to show the window; its frame is read only then.
  const QWindow* handle = window_.windowHandle();
  if (!handle || !handle->isExposed()) {
    if (since_.elapsed() >= kShowMs) Stop();
    return;
  }
  if (!shown_.isValid()) shown_.start();
  const bool framed = window_.frameGeometry() != window_.geometry();
  // The window system may show the window somewhere first and move it where it was asked to
  // go only later: judged once it stands there, or after a while where it never does (moved by
  // the user, or put elsewhere by the window manager).
  const bool placed = framed && window_.frameGeometry().topLeft() == placed_;
  if (!placed && shown_.elapsed() < kWatchMs) return;
  if (const QMargins m = FrameOf(window_, mainWindow_); !m.isNull()) {
    const QRect frame = window_.geometry().marginsAdded(m);
    const ScreenRect kept = KeepWhollyOnScreens(RectOf(frame), AvailableScreens());
    if (kept.x != frame.x() || kept.y != frame.y() || kept.height != frame.height()) PutFrameAt(window_, kept, m);
  }
  Stop();
}

void FrameWatch::Stop() {
  timer_.stop();
  window_.removeEventFilter(this);
  setObjectName(QString());
  deleteLater();
}

}  // namespace tnr
