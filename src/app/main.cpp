// Tonarium: one running program per user. A second start hands its files to the running one and
// ends once they are taken, or tells the user they were not; the first runs the start-up, lives in
// its event loop and ends with the main window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <optional>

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

  // The files to open, as absolute paths: the running program may stand in another folder.
  const std::vector<std::string> paths = tnr::SingleInstance::AbsolutePaths(QApplication::arguments());

  // A start that finds the program running hands its files over and ends; when no program of
  // this user's own can be reached, this start runs the program itself.
  tnr::SingleInstance instance(tnr::SingleInstance::PrivateFolder());
  const tnr::SingleInstance::Role role = instance.Claim();
  if (role == tnr::SingleInstance::Role::kSecond) {
    tnr::QtUserMessages told;
    if (const std::optional<int> code = tnr::HandOverToRunningProgram(instance, paths, told)) return *code;
  }
  if (role != tnr::SingleInstance::Role::kFirst)
    qWarning("Tonarium: no running program of this user's could be reached; this start runs on its own");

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
  // Files handed over while the program starts are kept until its main window is up; a start that
  // ends before then leaves them untaken, which their later starts hear when this one has gone.
  if (const int code = program.Start(paths); code != 0) return code;
  messages.SetOwner(program.MainWindow());
  program.ReceiveHandOvers(instance);
  return QApplication::exec();
}
