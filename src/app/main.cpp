// Tonarium: one running program per user. A second start hands its file to the running one and
// ends; the first runs the start-up, lives in its event loop and ends with the main window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "platform/QtSettingsStore.h"
#include "platform/RtMidiPorts.h"
#include "platform/SingleInstance.h"
#include "shell/Application.h"
#include "shell/HelpWindow.h"
#include "shell/MenuForm.h"
#include "shell/PlugInHost.h"
#include "shell/QtUserMessages.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kelvarin"));
  QApplication::setApplicationName(QStringLiteral("Tonarium"));
  QApplication::setQuitOnLastWindowClosed(false);

  // The file to open, as an absolute path: the running program may stand in another folder.
  const QStringList args = QApplication::arguments();
  const std::string path = tnr::SingleInstance::AbsolutePath(args.size() > 1 ? args.at(1) : QString());

  tnr::SingleInstance instance(tnr::SingleInstance::ServerName());
  if (!instance.Listen()) return instance.HandOver(path) ? 0 : 1;

  tnr::QtSettingsStore user(QSettings::UserScope);
  tnr::QtSettingsStore machine(QSettings::SystemScope);
  tnr::RtMidiSystem midi;
  tnr::QtUserMessages messages;
  tnr::ApplicationFolders folders;
  folders.programFolder = QFile::encodeName(QApplication::applicationDirPath()).toStdString();
  folders.helpFolder = tnr::ProgramHelpFolder();
  folders.plugInsFolder = tnr::ProgramPlugInsFolder();
  tnr::Application program(user, machine, {&midi.Input(), &midi.Output()}, folders, messages);
  messages.showHelp = [&program](int topic) { program.Help().ShowHelp(topic); };
  program.finished = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
  if (const int code = program.Start(path); code != 0) return code;
  messages.SetOwner(program.MainWindow());
  instance.pathHandedOver = [&program](const std::string& handed) { program.TakeHandedOverPath(handed); };
  return QApplication::exec();
}
