#pragma once
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "model/Settings.h"

namespace tnr {

// The program's settings in QSettings: organisation "Kelvarin", application "Sonvault", each
// section a group ("Multi\\SysIdTxt" is the group "Multi/SysIdTxt"). The user scope holds the
// user's settings, the system scope the machine-wide defaults; the two never fall back on each
// other. Texts are ANSI bytes in the core and Unicode in QSettings; byte records are stored as
// byte arrays. Every write is flushed at once, and its result tells whether it reached the disk;
// one that did not is also told to `trouble`, with what kept it from the disk.
//
// In an INI file a number and its decimal text look alike: a text that is exactly a 32-bit
// number in decimal reads as that number too.
class QtSettingsStore : public SettingsStore {
 public:
  explicit QtSettingsStore(QSettings::Scope scope, QSettings::Format format = QSettings::NativeFormat);
  // The settings in one named file of that format.
  QtSettingsStore(const QString& fileName, QSettings::Format format);

  bool SectionExists(const std::string& section) const override;
  bool CreateSection(const std::string& section) override;
  std::optional<int32_t> GetNumber(const std::string& section, const std::string& name) const override;
  std::optional<std::string> GetText(const std::string& section, const std::string& name) const override;
  bool SetNumber(const std::string& section, const std::string& name, int32_t value) override;
  bool SetText(const std::string& section, const std::string& name, const std::string& value) override;
  std::optional<std::string> GetBinary(const std::string& section, const std::string& name) const override;
  bool SetBinary(const std::string& section, const std::string& name, const std::string& bytes) override;
  std::optional<std::string> GetPath(const std::string& section, const std::string& name) const override;
  bool SetPath(const std::string& section, const std::string& name, const std::string& path) override;
  bool RemoveValue(const std::string& section, const std::string& name) override;

  // The settings file's path; where the settings are kept in the registry (Windows' native
  // format), the registry key.
  QString FileName() const { return settings_->fileName(); }
  bool InRegistry() const;

 private:
  bool Write(const std::string& section, const std::string& name, const QVariant& value);
  // Flushes to the disk; a flush that fails is told to `trouble`, and so is the write that drops a
  // line the read could not take.
  bool Flush();
  // What keeps a write from the file, as the file system answers now.
  std::pair<SettingsTrouble, QString> WhyNotWritten() const;
  QVariant Read(const std::string& section, const std::string& name) const;

  std::function<std::unique_ptr<QSettings>()> open_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace tnr
