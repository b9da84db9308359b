// Pictures of the two panels and the names dialog in the program font, for a person to look at.
#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>

#include "../support/TempFolder.h"
#include "SettingsRig.h"
#include "settings/FileFolderControl.h"
#include "settings/UserInfoControl.h"

namespace tnr {
namespace {

using testing::kUser;
using testing::PanelHostWindow;
using testing::SettingsRig;

// The stored user name, info and prompt count are what the two pictures show.
TEST(SettingsPictures, BothPanelsInTheProgramFont) {
  SettingsRig r;
  testing::TempFolder start;
  // Four folders give the tree rows to wait for.
  for (const char* name : {"Backups", "Live set", "Patches", "Studio"}) std::filesystem::create_directory(start / name);
  r.reg().SetRegValue(kUser, "Startup", "Directory", start.Str(), false);
  r.reg().SetRegValue(kUser, "Multi", "FileSavePrompts", 5);
  r.reg().SetRegValue(kUser, "Settings", "UserName", std::string("Mara Kowalski"), true);
  r.reg().SetRegValue(kUser, "Settings", "UserInfo",
                      std::string("Fender Stratocaster, bridge pickup\nGT-8 over a USB MIDI interface\nRoland JC-120"),
                      true);
  // The panel reads these document settings, which match the stored FileSavePrompts of 5.
  r.documents.FileSavePrompts = 5;
  r.documents.ZipSingleClick = false;

  PanelHostWindow host;
  auto& folders = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  QFileSystemModel* model = folders.Folders();
  // QFileSystemModel lists a folder in the background, so this waits until all four rows are
  // there, then waits 50 ms more before the picture.
  EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(QString::fromStdString(start.Str()))) == 4; }));
  QTest::qWait(50);
  testing::SavePicture(folders, "settings-folders-and-files.png");
  folders.Abort();

  auto& creator = host.Show<UserInfoControl>(r.Services());
  testing::SavePicture(creator, "settings-patch-creator.png");
  creator.Abort();
}

}  // namespace
}  // namespace tnr
