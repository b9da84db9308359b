/*
 * Runs the update check behind the panel. After a delay a single-shot timer starts downloading the
 * status file, whose body is copied into the shared file buffer, parsed, and turned into rows and
 * an update offer. Update asks the user first, then downloads the package, checks its SHA-256
 * against the status file, writes it into the program folder and hands it to startUpdate. phase_
 * records which download the single UpdateDownload is running, so its Done and Failed signals
 * reach the right handler. The file buffer is held from the start of a download until the body is
 * used or the download fails. When the status file fails, the panel lists the installed files
 * alone.
 */
#include "settings/FileStatusRules.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <exception>
#include <span>

#include "files/AtomicFile.h"
#include "files/FileBuffer.h"
#include "files/FileHelpers.h"
#include "files/UserMessages.h"
#include "model/Ansi.h"
#include "platform/Registry.h"
#include "foundation/ProgramVersion.h"

namespace tnr {

namespace {

constexpr const char* kBusyText = "System is busy";

// Turns a path held as bytes in the file system's encoding into a QString.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Plug-in libraries are named as on Windows in the status file; here the same library has this
// system's ending.
QString LibraryFileName(const QString& name) {
#if defined(Q_OS_WIN)
  return name;
#else
  // For example, "name.dll" becomes "name.so" on Linux and "name.dylib" on macOS. Names without a
  // ".dll" ending, in any letter case, are left alone.
  if (!name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive)) return name;
#if defined(Q_OS_MACOS)
  return name.chopped(4) + QLatin1String(".dylib");
#else
  return name.chopped(4) + QLatin1String(".so");
#endif
#endif
}

// Gives no date for an empty folder or for a name that is not a regular file. Only the day of the
// local modification time is kept.
std::optional<StatusDate> ModifiedDate(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return std::nullopt;
  const QFileInfo file(QDir(folder).filePath(name));
  if (!file.isFile()) return std::nullopt;
  const QDate d = file.lastModified().date();
  return StatusDate{d.year(), d.month(), d.day()};
}

// Views the bytes in place without copying them, so the result is valid only while the source
// lives.
std::string_view View(const std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const uint8_t> Bytes(const QByteArray& body) {
  return {reinterpret_cast<const uint8_t*>(body.constData()), static_cast<size_t>(body.size())};
}

}  // namespace

FileStatusRules::FileStatusRules(Registry& registry, UpdateCheckServices services)
    : registry_(registry), services_(std::move(services)) {
  // Start only arms this timer; the check runs once kCheckDelayMs has passed.
  timer_.setSingleShot(true);
  timer_.setInterval(kCheckDelayMs);
  connect(&timer_, &QTimer::timeout, this, [this] { CheckForUpdates(); });
  connect(&download_, &UpdateDownload::Status, this, [this](const QString& text) { SetStatus(text); });
  connect(&download_, &UpdateDownload::Done, this, [this](const QByteArray& body) {
    if (Done()) return;
    // phase_ returns to idle before the handler runs, because the handlers may start again:
    // CheckForUpdates and DownloadUpdate both refuse while a phase is active.
    const Phase phase = phase_;
    phase_ = Phase::kIdle;
    if (phase == Phase::kStatusFile) StatusFileArrived(body);
    else if (phase == Phase::kPackage) PackageArrived(body);
  });
  connect(&download_, &UpdateDownload::Failed, this, [this](const QString& text) {
    if (Done()) return;
    const Phase phase = phase_;
    phase_ = Phase::kIdle;
    // A failed status file is not retried: its text stays, and only the installed files are
    // listed.
    if (phase == Phase::kStatusFile) {
      FreeBuffer();
      SetStatus(text);
      ListInstalled();
    } else if (phase == Phase::kPackage) {
      PackageFailed(text);
    }
  });

  // The address is the program's own. Only the machine-wide settings may name another, and only
  // an https one: whoever names it chooses what an administrator's update installs.
  std::string address;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  registry_.GetRegValue(RegRoot::LocalMachine, "Multi", kUpdateAddressValue, address);
#else
  // Qt's machine-wide settings follow $XDG_CONFIG_DIRS here, which any program running as the
  // user can point at a file of its own.
  address = AdminSettingsText(services_.adminSettingsFile, "Multi", kUpdateAddressValue).value_or("");
#endif
  // The machine-wide address is parsed strictly and must pass AddressAllowed with false. Otherwise
  // the default address is used with loopbackHttp_ set, and that flag goes with every download.
  const QUrl machine(QString::fromUtf8(AnsiToUtf8(address)), QUrl::StrictMode);
  if (!address.empty() && UpdateDownload::AddressAllowed(machine, false)) {
    address_ = machine;
  } else {
    address_ = services_.defaultStatusAddress;
    loopbackHttp_ = true;
  }
}

// Aborting here keeps the download from signalling into a destroyed object, and the buffer is
// handed back.
FileStatusRules::~FileStatusRules() {
  timer_.stop();
  download_.Abort();
  FreeBuffer();
}

void FileStatusRules::Start() { timer_.start(); }

void FileStatusRules::Cancel() {
  timer_.stop();
  download_.Abort();
  phase_ = Phase::kIdle;
  FreeBuffer();
  Finish();
}

// holding_ pairs each Acquire with exactly one Release, so HoldBuffer and FreeBuffer may each be
// called more than once.
bool FileStatusRules::HoldBuffer() {
  if (holding_) return true;
  holding_ = services_.buffer.Acquire(FileBuffer::kDownload);
  return holding_;
}

void FileStatusRules::FreeBuffer() {
  if (!holding_) return;
  holding_ = false;
  services_.buffer.Release(FileBuffer::kDownload);
}

void FileStatusRules::SetStatus(const QString& text) {
  statusText_ = text;
  if (statusChanged) statusChanged(text);
}

void FileStatusRules::ShowUpdate(bool shown) {
  updateShown_ = shown;
  if (updateShown) updateShown(shown);
}

void FileStatusRules::CheckForUpdates() {
  timer_.stop();
  if (Done() || phase_ != Phase::kIdle) return;
  // Something else may have taken the buffer since the panel opened: try again shortly.
  if (!HoldBuffer()) return Unexpected(QString::fromLatin1(kBusyText));
  phase_ = Phase::kStatusFile;
  download_.Start(address_, services_.statusLimits, loopbackHttp_);
}

// Each call counts one error. Until the count reaches kMostErrors the timer runs the check again;
// after that the text stays and only the installed files are listed.
void FileStatusRules::Unexpected(const QString& text) {
  FreeBuffer();
  phase_ = Phase::kIdle;
  if (++errors_ >= kMostErrors) {
    SetStatus(text);
    ListInstalled();
    return;
  }
  timer_.start();
}

void FileStatusRules::ListInstalled() {
  if (rowsReady) rowsReady(BuildInstalledRows(Installed()));
}

InstalledFiles FileStatusRules::Installed() const {
  InstalledFiles installed;
  installed.programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
  installed.programVersion = VersionText(CurrentProgramVersion());
  installed.uiVersion = services_.uiVersion;
  installed.sysVersion = services_.sysVersion;
  const QString program = FromPath(services_.programFolder);
  const QString plugIns = services_.plugInsFolder;
  // The folders are captured by value, so the function keeps working after this call returns.
  installed.fileDate = [program, plugIns](StatusFolder folder, const std::string& name) {
    const QString file = QString::fromStdString(name);
    switch (folder) {
      case StatusFolder::kProgram: return ModifiedDate(program, file);
      case StatusFolder::kPlugIns: return ModifiedDate(plugIns, file);
      case StatusFolder::kPlugInLibrary: return ModifiedDate(plugIns, LibraryFileName(file));
    }
    return std::optional<StatusDate>();
  };
  if (services_.plugInVersion) {
    const auto version = services_.plugInVersion;
    installed.plugInVersion = [version](const std::string& name) {
      const std::optional<int32_t> v = version(QString::fromStdString(name));
      // A plug-in whose version is unknown gets an empty version text.
      return v ? PlugInVersionText(*v) : std::string();
    };
  }
  if (services_.plugInNames)
    for (const QString& name : services_.plugInNames()) installed.plugIns.push_back(name.toStdString());
  return installed;
}

// An exception from copying, parsing or building the rows counts as an unexpected error and is
// retried. The status is parsed from the buffer's copy, not from body.
void FileStatusRules::StatusFileArrived(const QByteArray& body) {
  try {
    FileBuffer& buffer = services_.buffer;
    buffer.Assign(FileBuffer::kDownload, Bytes(body));
    status_ = ReadUpdateStatusFile(View(buffer.Bytes()));
    FreeBuffer();

    const std::vector<StatusRow> rows = BuildStatusRows(status_, Installed());
    // The installed package number is read only when the server names a package; otherwise
    // installedPackage_ keeps its earlier value.
    if (status_.newestPackage != 0) {
      int32_t installed = 0;
      registry_.GetRegValue(RegRoot::LocalMachine, "Multi", "pkginfo", installed);
      installedPackage_ = installed;
    }
    // With no admin check given, the user is taken as not an administrator.
    const bool admin = services_.hasAdminRights && services_.hasAdminRights();
    const UpdateOffer offer = DecideUpdateOffer(status_, installedPackage_, admin, bool(services_.startUpdate));
    if (rowsReady) rowsReady(rows);
    ShowUpdate(offer.offerUpdate);
    SetStatus(QString::fromLatin1(offer.statusText.c_str()));
  } catch (const std::exception& e) {
    Unexpected(QString::fromLocal8Bit(e.what()));
  }
}

// The question runs a modal loop, during which the panel may be cancelled or deleted; the QPointer
// and Done() are checked again afterwards. Update is hidden during the download and shown again if
// the buffer is busy.
void FileStatusRules::DownloadUpdate() {
  if (Done() || !updateShown_ || phase_ != Phase::kIdle) return;
  QPointer<FileStatusRules> self(this);
  const bool go = services_.messages.AskOkCancel(
      "This will download and run the update\r\nTonarium will exit during this process", MessageIcon::kInformation, 0);
  if (!self || Done() || !go) return;
  ShowUpdate(false);
  if (!HoldBuffer()) {
    SetStatus(QString::fromLatin1(kBusyText));
    ShowUpdate(true);
    return;
  }
  const QString name = QString::fromStdString(PackageFileName(status_.newestPackage));
  SetStatus(QStringLiteral("Downloading ") + name + QStringLiteral(" from ") + address_.host() +
            QStringLiteral(" ..."));
  phase_ = Phase::kPackage;
  download_.Start(address_.resolved(QUrl(name)), services_.packageLimits, loopbackHttp_);
}

void FileStatusRules::PackageArrived(const QByteArray& body) {
  FileBuffer& buffer = services_.buffer;
  // If the buffer cannot take the body, the user is told the system is busy.
  if (!buffer.Assign(FileBuffer::kDownload, Bytes(body)))
    return PackageFailed(QString::fromLatin1(kBusyText));
  // Nothing is written before the bytes are the ones the status file named.
  const QByteArray hash = QCryptographicHash::hash(QByteArrayView(body), QCryptographicHash::Sha256).toHex();
  // The hash is compared as hex text, byte for byte. A status file with no hash makes every
  // package fail here.
  if (status_.packageHash.empty() || hash != QByteArray::fromStdString(status_.packageHash))
    return PackageFailed(QStringLiteral("The file received is not the update the server lists (its SHA-256 differs)"));

  SetStatus(QStringLiteral("Starting update ..."));
  const std::string& folder = services_.programFolder;
  const std::string path = MakeFilePath(PackageFileName(status_.newestPackage), folder, folder);
  // The buffer is released whether or not the write worked.
  const Outcome written = WriteFileAtomically(path, View(buffer.Bytes()));
  FreeBuffer();
  if (!written)
    return PackageFailed(QStringLiteral("The update could not be saved in the program folder (") +
                         QString::fromLocal8Bit(written.Reason().c_str()) + QStringLiteral(")"));
  HandOver(UpdatePackage{path, PackageArguments(folder), folder});
}

void FileStatusRules::PackageFailed(const QString& text) {
  FreeBuffer();
  SetStatus(text);
  QPointer<FileStatusRules> self(this);
  // The message box is modal, so this object may be gone when it closes; Update comes back only if
  // the panel is still open.
  services_.messages.ShowMessage("Download failed\r\n" + text.toStdString(), MessageIcon::kExclamation, 0);
  if (self && !Done()) ShowUpdate(true);
}

void FileStatusRules::HandOver(const UpdatePackage& package) {
  // From the event loop, not from inside the download's end: the shut-down removes this panel.
  QPointer<FileStatusRules> self(this);
  // startUpdate is copied, and the application is the timer's context, so the call never goes
  // through a deleted panel.
  const std::function<bool(const UpdatePackage&)> start = services_.startUpdate;
  QTimer::singleShot(0, QCoreApplication::instance(), [self, start, package] {
    if (!self || self->Done() || !start) return;
    // When start returns true, nothing more is done here.
    if (start(package)) return;
    // A window refused to close: the program runs on, and the update may be asked for again.
    if (!self || self->Done()) return;
    self->SetStatus(QString::fromLatin1(kNewerVersionText));
    self->ShowUpdate(true);
  });
}

}  // namespace tnr
