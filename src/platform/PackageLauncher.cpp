/*
 * Supplies the platform's installer launcher: on Windows it starts the installer as a detached,
 * hidden process; elsewhere it supplies nullptr.
 */
#include "platform/PackageLauncher.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace tnr {

#if defined(Q_OS_WIN)

namespace {

// Decodes with the file-system name coding, so path bytes map back to the system's names.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The installer runs silently, without a window of its own.
class WindowsPackageLauncher : public PackageLauncher {
 public:
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& workingFolder) override {
    QProcess process;
    process.setProgram(FromPath(program));
    QStringList list;
    for (const std::string& a : arguments) list << FromPath(a);
    process.setArguments(list);
    process.setWorkingDirectory(FromPath(workingFolder));
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
      // Without STARTF_USESHOWWINDOW, the SW_HIDE in wShowWindow would be ignored.
      args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
      args->startupInfo->wShowWindow = SW_HIDE;
    });
    // Detached, the installer outlives this local QProcess; the result tells only whether it
    // started.
    return process.startDetached();
  }
};

}  // namespace

std::unique_ptr<PackageLauncher> SystemPackageLauncher() { return std::make_unique<WindowsPackageLauncher>(); }

#else

std::unique_ptr<PackageLauncher> SystemPackageLauncher() { return nullptr; }

#endif

}  // namespace tnr
