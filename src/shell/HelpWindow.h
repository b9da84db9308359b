#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextBrowser>

namespace tnr {

class UserMessages;

// The program's help: HTML pages in the folder "help" beside the program, "index.html" the
// contents and "<topic>.html" the page of a message's help topic. One window: asked again while it
// is open it comes to the front at the page asked for; closed, it is made anew.
//
// The window belongs to the main window, as a dialog does, so that it opens and stays in front of
// it also while the main window is kept on top of the others. Asked while a box or a dialog waits
// for an answer (a message box's Help button), it belongs to that window instead: it is then in
// front of it and takes clicks and keys while it waits, and when the help closes the waiting
// window comes back in front. Once that window has gone, the help belongs to the main window again.
class HelpViewer : public QObject {
 public:
  HelpViewer(QString helpFolder, UserMessages& messages) : folder_(std::move(helpFolder)), messages_(messages) {}
  ~HelpViewer() override;

  // The main window; nullptr for none.
  void SetOwner(QWidget* owner) { owner_ = owner; }
  // The contents (topic 0) or a topic's page; a topic without a page shows the contents.
  void ShowHelp(int topic = 0);
  QTextBrowser* Window() const { return window_; }
  const QString& Folder() const { return folder_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window the help belongs to now: the one waiting for an answer, else the main window.
  QWidget* OwnerNow() const;
  // Makes the shown or hidden help window belong to `owner` and shows it in front.
  void Present(QWidget* owner, bool activate);
  // The waiting window was answered or went.
  void WaitingWindowGone();
  void HelpClosed();

  QString folder_;
  UserMessages& messages_;
  QPointer<QTextBrowser> window_;
  QPointer<QWidget> owner_;
  QPointer<QWidget> heldBy_;  // the waiting window the help belongs to, while it does
};

// The folder "help" beside the program.
QString ProgramHelpFolder();

}  // namespace tnr
