#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdminRights.h"
#include "settings/SettingsPanelRules.h"
#include "settings/UpdateDownload.h"
#include "settings/UpdateStatus.h"

namespace tnr {

class FileBuffer;
class Registry;
class UserMessages;

// What the update check works with besides the settings panels' common services.
struct UpdateCheckServices {
  UpdateCheckServices(FileBuffer& fileBuffer, UserMessages& userMessages, std::string program, QString plugIns)
      : buffer(fileBuffer), messages(userMessages), programFolder(std::move(program)), plugInsFolder(std::move(plugIns)) {}

  FileBuffer& buffer;        // held while a download arrives and is read
  UserMessages& messages;    // the question before the update, and "Download failed"
  std::string programFolder; // where the data files and the installer are
  QString plugInsFolder;
  int32_t uiVersion = 0;     // of the loaded data files
  int32_t sysVersion = 0;
  // The version a plug-in library reports ("Curvex.dll"); nothing when none answers.
  std::function<std::optional<int32_t>(const QString& fileName)> plugInVersion;
  // The plug-in libraries in use, named as on Windows; listed when no status file comes.
  std::function<QStringList()> plugInNames;
  std::function<bool()> hasAdminRights;
  // Where the status file is: the program's own address, unless the machine-wide settings (which
  // only an administrator writes) name another https one. Tests put their server's address here;
  // only an address given here may be plain http, and only to this computer's loopback.
  QUrl defaultStatusAddress;
  // Where those machine-wide settings are on systems other than Windows and macOS: this one file,
  // and only while no one but root can have written it (AdminSettingsText). Tests name their own.
  QString adminSettingsFile = QString::fromLatin1(kAdminSettingsFile);
  // Shuts the program down and starts the installer; false when it did not (a window refused).
  // Empty where no installer can run: then no update is offered, only the versions are shown.
  std::function<bool(const UpdatePackage&)> startUpdate;
  UpdateDownload::Limits statusLimits{1 << 20, 30000, 60000};
  UpdateDownload::Limits packageLimits{256 << 20, 30000, 30 * 60000};
};

// The machine-wide settings value ("Multi") that names another https address of the status file
// (the packages lie beside it). The user's own settings never do: the package it leads to is
// installed with the machine's rights.
inline constexpr const char* kUpdateAddressValue = "UpdateStatusAddress";

// The rules of the update check panel, without a window: 520 ms after Start the status file is
// fetched into the file buffer and read, the rows are listed, and a newer package is offered
// where it may be installed. Update fetches the installer, checks its SHA-256 against the status
// file before anything is written, writes it into the program folder and hands it over to be
// started once the program has shut down. Hide (Cancel) stops whatever runs and frees the buffer.
class FileStatusRules : public QObject, public SettingsPanelRules {
  Q_OBJECT

 public:
  static constexpr int kCheckDelayMs = 520;
  // Errors that start the check again; the last of them is shown and the check stops.
  static constexpr int kMostErrors = 10;

  FileStatusRules(Registry& registry, UpdateCheckServices services);
  ~FileStatusRules() override;

  // Arms the check.
  void Start();
  // The Update button: asks, then fetches, checks, writes and hands over the installer.
  void DownloadUpdate();
  // Hide: stops the check or the download, frees the buffer, ends.
  void Cancel() override;

  // The view: the status line, the rows once read, the Update button shown or hidden.
  std::function<void(const QString& text)> statusChanged;
  std::function<void(const std::vector<StatusRow>& rows)> rowsReady;
  std::function<void(bool shown)> updateShown;

  const QString& StatusText() const { return statusText_; }
  bool UpdateOffered() const { return updateShown_; }
  const QUrl& StatusAddress() const { return address_; }
  const UpdateStatusFile& Status() const { return status_; }
  int32_t InstalledPackage() const { return installedPackage_; }
  bool CheckArmed() const { return timer_.isActive(); }
  // The status file or the package is being fetched.
  bool Fetching() const { return phase_ != Phase::kIdle; }

 private:
  enum class Phase { kIdle, kStatusFile, kPackage };

  void CheckForUpdates();
  void StatusFileArrived(const QByteArray& body);
  void Unexpected(const QString& text);
  // No status file came: the installed side is listed all the same.
  void ListInstalled();
  void PackageArrived(const QByteArray& body);
  void PackageFailed(const QString& text);
  void HandOver(const UpdatePackage& package);
  InstalledFiles Installed() const;
  bool HoldBuffer();
  void FreeBuffer();
  void SetStatus(const QString& text);
  void ShowUpdate(bool shown);

  Registry& registry_;
  UpdateCheckServices services_;
  QTimer timer_;
  UpdateDownload download_;
  Phase phase_ = Phase::kIdle;
  QUrl address_;
  bool loopbackHttp_ = false;  // the address is the one the services gave
  UpdateStatusFile status_;
  int32_t installedPackage_ = -1;
  int32_t errors_ = 0;
  bool holding_ = false;
  bool updateShown_ = false;
  QString statusText_ = QStringLiteral("Please wait...");
};

}  // namespace tnr
