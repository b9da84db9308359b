/*
 * Answers whether the process may change machine-wide settings, and reads a setting that only an
 * administrator may make from a file, but only after lstat shows that root alone owns and can
 * write both that file and its folder. AdminSettingsText calls OnlyAdminWrites first and opens the
 * INI file only when it passes; the ownership reader is a parameter, so any caller can supply its
 * own.
 */
#include "platform/AdminRights.h"

#include <QFile>
#include <QFileInfo>

#include "platform/QtSettingsStore.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace tnr {

bool HasAdminRights(QSettings::Format format) {
  const QSettings machine(format, QSettings::SystemScope, QStringLiteral("Kelvarin"), QStringLiteral("Sonvault"));
  // Writability of the system scope is the whole test; nothing is written.
  return machine.isWritable();
}

std::optional<PathOwnership> ReadPathOwnership(const QString& path) {
#ifdef Q_OS_UNIX
  struct stat st {};
  // lstat, not stat, reports a symbolic link as a link, which then fails the S_ISREG and S_ISDIR
  // checks.
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return PathOwnership{static_cast<uint32_t>(st.st_uid), static_cast<uint32_t>(st.st_mode)};
#else
  (void)path;
  return std::nullopt;
#endif
}

bool OnlyAdminWrites(const QString& file, const PathOwnershipReader& read) {
#ifdef Q_OS_UNIX
  if (!read || file.isEmpty()) return false;
  const auto onlyRoot = [](const std::optional<PathOwnership>& p, bool folder) {
    // For example, a root-owned mode 0100644 passes, while 0100664 fails on S_IWGRP.
    if (!p || p->owner != 0 || (p->mode & (S_IWGRP | S_IWOTH)) != 0) return false;
    return folder ? S_ISDIR(p->mode) : S_ISREG(p->mode);
  };
  const QFileInfo info(file);
  // A root-owned file in a folder that others can write could still be replaced, so the folder is
  // checked too.
  return onlyRoot(read(info.absoluteFilePath()), false) && onlyRoot(read(info.absolutePath()), true);
#else
  (void)file;
  (void)read;
  return false;
#endif
}

std::optional<std::string> AdminSettingsText(const QString& file, const std::string& section, const std::string& name,
                                             const PathOwnershipReader& read) {
  if (!OnlyAdminWrites(file, read)) return std::nullopt;
  const QtSettingsStore store(file, QSettings::IniFormat);
  return store.GetText(section, name);
}

}  // namespace tnr
