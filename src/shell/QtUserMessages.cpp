#include "shell/QtUserMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace tnr {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation: return QMessageBox::Information;
    case MessageIcon::kExclamation: return QMessageBox::Warning;
    case MessageIcon::kQuestion: return QMessageBox::Question;
    case MessageIcon::kCritical: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QWidget* QtUserMessages::Parent() const {
  // A box belongs to the window the user works in, so that it stands over that window and the
  // window manager lifts no other window of the program with it. The start-up window, a splash
  // that stays on top and steps aside while a box is open, never owns one.
  QWidget* active = QApplication::activeWindow();
  if (active && active->isVisible() && active->windowType() != Qt::SplashScreen &&
      !active->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    return active;
  return owner_;
}

int QtUserMessages::Ask(const std::string& text, MessageIcon icon, int helpContext, int buttons, int escape) {
  // The box is the child of the window it stands over, which may go while the box is open (a
  // window that closes itself): it is then gone with it, and the answer is the escape one.
  QPointer<QMessageBox> box = new QMessageBox(IconOf(icon), QStringLiteral("Tonarium"),
                                              QString::fromUtf8(text),
                                              QMessageBox::StandardButtons(buttons), Parent());
  // Texts may carry what a server or a file said: never read as markup.
  box->setTextFormat(Qt::PlainText);
  box->setEscapeButton(QMessageBox::StandardButton(escape));
  // Enter takes the first answer (Yes, OK or Retry), as on the desktop's own message boxes.
  for (const QMessageBox::StandardButton first : {QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Retry})
    if ((buttons & first) != 0) {
      box->setDefaultButton(first);
      break;
    }
  if (helpContext != 0 && showHelp) {
    // Help answers nothing: it shows the topic and the box waits on, so that the help window opens
    // in front of it and can be read meanwhile. The box's own handling of the button, which would
    // close it, gives way.
    QPushButton* help = box->addButton(QMessageBox::Help);
    QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(help, &QAbstractButton::clicked, box, [this, helpContext] { showHelp(helpContext); });
  }
  box->exec();
  if (!box) return escape;
  QAbstractButton* clicked = box->clickedButton();
  const int answer = clicked ? box->standardButton(clicked) : escape;
  delete box;
  return answer;
}

void QtUserMessages::ShowMessage(const std::string& text, MessageIcon icon, int helpContext) {
  Ask(text, icon, helpContext, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtUserMessages::AskRetryCancel(const std::string& text, MessageIcon icon, int helpContext) {
  return Ask(text, icon, helpContext, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel) ==
         QMessageBox::Retry;
}

bool QtUserMessages::AskYesNo(const std::string& text, MessageIcon icon, int helpContext) {
  return Ask(text, icon, helpContext, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool QtUserMessages::AskOkCancel(const std::string& text, MessageIcon icon, int helpContext) {
  return Ask(text, icon, helpContext, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

MessageAnswer QtUserMessages::AskYesNoCancel(const std::string& text, MessageIcon icon, int helpContext) {
  switch (Ask(text, icon, helpContext, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes: return MessageAnswer::kYes;
    case QMessageBox::No: return MessageAnswer::kNo;
    default: return MessageAnswer::kCancel;
  }
}

}  // namespace tnr
