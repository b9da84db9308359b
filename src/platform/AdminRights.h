#pragma once
#include <QSettings>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tnr {

// May the user change machine-wide settings: true when the system scope of the program's
// settings (the machine-wide defaults) can be written. Asked before writing machine-wide
// defaults, before placing plug-ins and by the update check.
bool HasAdminRights(QSettings::Format format = QSettings::NativeFormat);

// Where Qt's machine-wide settings follow the user's environment ($XDG_CONFIG_DIRS, which any
// program running as the user can set), a setting that only an administrator may make is read
// from this file alone, and only while nobody but root can have written it.
inline constexpr const char* kAdminSettingsFile = "/etc/xdg/Kelvarin/Sonvault.conf";

// The owner (user id) and mode bits (type and permissions) of a file or folder, as lstat gives
// them: a link is a link, not what it points to.
struct PathOwnership {
  uint32_t owner = 0;
  uint32_t mode = 0;
};
using PathOwnershipReader = std::function<std::optional<PathOwnership>(const QString& path)>;
// Nothing when the path cannot be read, and on systems without owners and mode bits.
std::optional<PathOwnership> ReadPathOwnership(const QString& path);

// True when only root can have written `file`: it is a regular file (no link) owned by root that
// neither its group nor others may write, in a folder (no link) owned by root that neither its
// group nor others may write, so that nobody else can have put it there or swapped it.
bool OnlyAdminWrites(const QString& file, const PathOwnershipReader& read = ReadPathOwnership);

// The text value `name` in section `section` of the settings file `file` (ANSI, as the settings
// store gives texts); nothing when the file is not OnlyAdminWrites or holds no such value.
std::optional<std::string> AdminSettingsText(const QString& file, const std::string& section, const std::string& name,
                                             const PathOwnershipReader& read = ReadPathOwnership);

}  // namespace tnr
