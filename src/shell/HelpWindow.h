#pragma once
#include <QPointer>
#include <QString>
#include <QTextBrowser>

namespace tnr {

class UserMessages;

// The program's help: HTML pages in the folder "help" beside the program, "index.html" the
// contents and "<topic>.html" the page of a message's help topic. One window: asked again while it
// is open it comes to the front at the page asked for; closed, it is made anew.
class HelpViewer {
 public:
  HelpViewer(QString helpFolder, UserMessages& messages) : folder_(std::move(helpFolder)), messages_(messages) {}
  ~HelpViewer();

  // The contents (topic 0) or a topic's page; a topic without a page shows the contents.
  void ShowHelp(int topic = 0);
  QTextBrowser* Window() const { return window_; }
  const QString& Folder() const { return folder_; }

 private:
  QString folder_;
  UserMessages& messages_;
  QPointer<QTextBrowser> window_;
};

// The folder "help" beside the program.
QString ProgramHelpFolder();

}  // namespace tnr
