#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/AdminRights.h"

namespace tnr {
namespace {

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

}  // namespace
}  // namespace tnr
