#include "shell/DialogsInFront.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace tnr {

namespace {

// True when a shown window of the program other than `except` stays on top.
bool AnyWindowOnTop(const QWidget* except) {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w == except || !w->isVisible()) continue;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::ToolTip || type == Qt::Popup) continue;
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return true;
  }
  return false;
}

}  // namespace

DialogsInFront::DialogsInFront() { qApp->installEventFilter(this); }

DialogsInFront::~DialogsInFront() { qApp->removeEventFilter(this); }

bool DialogsInFront::eventFilter(QObject* watched, QEvent* event) {
  // The show event comes before the window is mapped: the window manager then learns of the
  // state with the window itself.
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog || !dialog->isWindow() || !dialog->isModal()) return false;
  if (dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) || !AnyWindowOnTop(dialog)) return false;
  // Set on the shown window alone: the widget's own flags would hide and recreate it mid-show.
  dialog->overrideWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
  if (QWindow* window = dialog->windowHandle()) window->setFlags(dialog->windowFlags());
  return false;
}

}  // namespace tnr
