#include "shell/DialogsInFront.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace tnr {

namespace {

bool StaysOnTop(const QWindow* w) { return w && w->flags().testFlag(Qt::WindowStaysOnTopHint); }

// A window that stays on top and that a dialog may belong to: shown, and none of the start-up
// window (which steps aside for a dialog), tool tips and menus.
bool OwnerOnTop(const QWidget* w, const QWidget* dialog) {
  if (!w || w == dialog || !w->isVisible() || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::ToolTip && type != Qt::Popup && type != Qt::SplashScreen;
}

// A shown window of the program other than `dialog` that stays on top: the active one when it
// does, else the first found; nullptr for none.
QWidget* WindowOnTop(const QWidget* dialog) {
  if (QWidget* active = QApplication::activeWindow(); OwnerOnTop(active, dialog)) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (OwnerOnTop(w, dialog)) return w;
  return nullptr;
}

}  // namespace

DialogsInFront::DialogsInFront() { qApp->installEventFilter(this); }

DialogsInFront::~DialogsInFront() { qApp->removeEventFilter(this); }

bool DialogsInFront::eventFilter(QObject* watched, QEvent* event) {
  // The show event comes before the window is mapped: the window manager then learns of the
  // state and the owner with the window itself.
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog || !dialog->isWindow() || dialog->windowModality() != Qt::ApplicationModal) return false;
  QWindow* window = dialog->windowHandle();
  QWidget* onTop = WindowOnTop(dialog);
  if (!window || !onTop || !onTop->windowHandle()) return false;
  // Set on the shown window alone: the widget's own flags would hide and recreate it mid-show.
  if (!dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    dialog->overrideWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    window->setFlags(dialog->windowFlags());
  }
  // A dialog that belongs to a window below the band on top would open at the foot of that band,
  // and lifting its own window would not lift it over the window on top. Belonging to the window
  // on top, it opens over it and is lifted with it; it still stands where its own window placed it.
  if (!StaysOnTop(window->transientParent())) window->setTransientParent(onTop->windowHandle());
  return false;
}

}  // namespace tnr
