#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/AdminRights.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;

TEST(AdminRights, AnswersWhetherTheMachineWideSettingsCanBeWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("system"));
  EXPECT_TRUE(HasAdminRights(QSettings::IniFormat));

  // A folder that can never hold the settings (its parent is a file), whoever runs the test.
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath("blocker/system"));
  EXPECT_FALSE(HasAdminRights(QSettings::IniFormat));
}

#ifdef Q_OS_UNIX
// The administrator's settings file counts only while nobody but root can have written it: a
// regular file of root's, in a folder of root's, neither writable by its group or by others. The
// files are real; the owner a test cannot give them (it runs as root) is put in their stat.
TEST(AdminRights, TheAdministratorsFileCountsOnlyWhileOnlyRootCanWriteIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = fs::path(dir.path().toStdString()) / "Kelvarin";
  fs::create_directory(folder);
  const QString file = QString::fromStdString((folder / "Sonvault.conf").string());
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Multi]\nUpdateStatusAddress=https://mirror.invalid/tnr/status.txt\n");
  }
  const bool root = QFileInfo(file).ownerId() == 0;
  const QString folderPath = QString::fromStdString(folder.string());
  struct Row {
    const char* what;
    int fileMode, folderMode;
    const char* notRoot;  // "file" or "folder": that one's stat names another owner
    bool trusted;
  };
  const Row rows[] = {
      {"root's, 644 in 755", 0644, 0755, nullptr, true},
      {"root's, 600 in 700", 0600, 0700, nullptr, true},
      {"the group may write the file", 0664, 0755, nullptr, false},
      {"others may write the file", 0646, 0755, nullptr, false},
      {"the group may write the folder", 0644, 0775, nullptr, false},
      {"others may write the folder", 0644, 0757, nullptr, false},
      {"the file is a user's", 0644, 0755, "file", false},
      {"the folder is a user's", 0644, 0755, "folder", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fs::permissions(file.toStdString(), static_cast<fs::perms>(row.fileMode));
    fs::permissions(folder, static_cast<fs::perms>(row.folderMode));
    const QString other = !row.notRoot ? QString() : QLatin1String(row.notRoot) == QLatin1String("file") ? file : folderPath;
    const PathOwnershipReader read = [&](const QString& path) {
      std::optional<PathOwnership> p = ReadPathOwnership(path);
      if (p && path == other) p->owner = 1000;
      return p;
    };
    const bool trusted = row.trusted && root;
    EXPECT_EQ(OnlyAdminWrites(file, read), trusted);
    const std::optional<std::string> address = AdminSettingsText(file, "Multi", "UpdateStatusAddress", read);
    EXPECT_EQ(address.value_or("none"), trusted ? "https://mirror.invalid/tnr/status.txt" : "none");
  }

  // No file, or a link in its place (even one to a file that counts), counts for nothing.
  fs::permissions(file.toStdString(), static_cast<fs::perms>(0644));
  fs::permissions(folder, static_cast<fs::perms>(0755));
  const QString link = QString::fromStdString((folder / "Link.conf").string());
  fs::create_symlink(file.toStdString(), link.toStdString());
  EXPECT_EQ(OnlyAdminWrites(file), root);
  EXPECT_FALSE(OnlyAdminWrites(link));
  EXPECT_FALSE(OnlyAdminWrites(QString::fromStdString((folder / "None.conf").string())));
  EXPECT_FALSE(AdminSettingsText(link, "Multi", "UpdateStatusAddress").has_value());
}
#endif

}  // namespace
}  // namespace tnr
