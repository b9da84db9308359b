#include "shell/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "files/UserMessages.h"
#include "foundation/ProgramArt.h"

namespace tnr {

HelpViewer::~HelpViewer() {
  if (heldBy_) heldBy_->removeEventFilter(this);
  if (window_) disconnect(window_, nullptr, this, nullptr);
  delete window_.data();
}

void HelpViewer::ShowHelp(int topic) {
  const QDir dir(folder_);
  const QString contents = dir.filePath(QStringLiteral("index.html"));
  if (!QFileInfo::exists(contents)) {
    messages_.ShowMessage("Unable to display Help Contents.", MessageIcon::kInformation, 0);
    return;
  }
  QString page = contents;
  if (topic > 0) {
    const QString topicPage = dir.filePath(QStringLiteral("%1.html").arg(topic));
    if (QFileInfo::exists(topicPage)) page = topicPage;
  }
  if (!window_) {
    window_ = new QTextBrowser;
    // A dialog's kind of window, which the window system keeps in front of the window it belongs
    // to, with the buttons of a window of its own.
    window_->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setWindowTitle(QStringLiteral("Tonarium Help"));
    window_->setWindowIcon(ProgramIcon());
    window_->setSearchPaths({folder_});
    // Links to web pages open in the user's browser, never in the help window.
    window_->setOpenExternalLinks(true);
    window_->resize(560, 480);
    connect(window_, &QObject::destroyed, this, [this] { HelpClosed(); });
  }
  window_->setSource(QUrl::fromLocalFile(page));
  Present(OwnerNow(), true);
}

QWidget* HelpViewer::OwnerNow() const {
  QWidget* waiting = QApplication::activeModalWidget();
  if (!waiting || !waiting->isVisible()) return owner_;
  // A box that the help window itself asked stays in front of the help.
  for (const QWidget* w = waiting; w; w = w->parentWidget())
    if (w == window_) return owner_;
  return waiting;
}

void HelpViewer::Present(QWidget* owner, bool activate) {
  QTextBrowser& w = *window_;
  w.winId();  // the native window, to be told whom it belongs to
  QWindow* native = w.windowHandle();
  QWindow* ownerNative = owner ? owner->window()->windowHandle() : nullptr;
  if (native && native->transientParent() != ownerNative) {
    // The window system learns whom a window belongs to as it is shown: a help window already
    // shown is shown again where it stands.
    if (w.isVisible()) w.hide();
    native->setTransientParent(ownerNative);
  }
  QWidget* waiting = owner != owner_ ? owner : nullptr;
  if (heldBy_ != waiting) {
    if (heldBy_) {
      heldBy_->removeEventFilter(this);
      disconnect(heldBy_, &QObject::destroyed, this, nullptr);
    }
    heldBy_ = waiting;
    if (waiting) {
      waiting->installEventFilter(this);
      connect(waiting, &QObject::destroyed, this, [this] { WaitingWindowGone(); });
    }
  }
  if (w.isMinimized()) w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
  const bool quiet = w.testAttribute(Qt::WA_ShowWithoutActivating);
  if (!activate) w.setAttribute(Qt::WA_ShowWithoutActivating, true);
  w.show();
  w.setAttribute(Qt::WA_ShowWithoutActivating, quiet);
  if (!activate) return;
  w.raise();
  w.activateWindow();
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == heldBy_ && event->type() == QEvent::Hide) WaitingWindowGone();
  return false;
}

void HelpViewer::WaitingWindowGone() {
  // Once the answer is through, the help still open belongs to the window that waits next, or to
  // the main window, and stays where it is without taking the focus from the window answered.
  QTimer::singleShot(0, this, [this] {
    if (window_ && window_->isVisible() && (!heldBy_ || !heldBy_->isVisible())) Present(OwnerNow(), false);
  });
}

void HelpViewer::HelpClosed() {
  // The window that waits for an answer comes back in front.
  QWidget* waiting = heldBy_;
  heldBy_ = nullptr;
  if (!waiting) return;
  waiting->removeEventFilter(this);
  disconnect(waiting, &QObject::destroyed, this, nullptr);
  if (!waiting->isVisible()) return;
  waiting->raise();
  waiting->activateWindow();
}

QString ProgramHelpFolder() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")); }

}  // namespace tnr
