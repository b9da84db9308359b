#include "shell/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "files/UserMessages.h"
#include "foundation/ProgramArt.h"

namespace tnr {

HelpViewer::~HelpViewer() { delete window_.data(); }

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
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setWindowTitle(QStringLiteral("Tonarium Help"));
    window_->setWindowIcon(ProgramIcon());
    window_->setSearchPaths({folder_});
    // Links to web pages open in the user's browser, never in the help window.
    window_->setOpenExternalLinks(true);
    window_->resize(560, 480);
  }
  window_->setSource(QUrl::fromLocalFile(page));
  if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

QString ProgramHelpFolder() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")); }

}  // namespace tnr
