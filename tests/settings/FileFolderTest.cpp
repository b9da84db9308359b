// The folders and files panel as the user works it: options clicked by their captions, folders
// chosen in the folder list, OK and Cancel, over settings in temporary files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <optional>

#include "../support/TempFolder.h"
#include "SettingsRig.h"
#include "controls/CheckGlyph.h"
#include "settings/FileFolderControl.h"

namespace tnr {
namespace {

using testing::kUser;
using testing::PanelHostWindow;
using testing::SettingsRig;
using testing::TempFolder;
using Option = FileFolderSettings::Option;

// The document windows' flags as the program reads them at start-up.
void ReadFlags(SettingsRig& r) {
  // With no stored value both flags read as if every bit were set: 255 & 8 and 255 & 16 are both
  // non-zero, so ZipSingleClick and ClickBit16 start true. After a failed read the assignment puts
  // the default back, whatever the read did with the variable.
  int32_t click = 255;
  if (!r.reg().GetRegValue(kUser, "Lumen\\Settings", "Click", click)) click = 255;
  // Only bits 8 and 16 of the stored number reach the document windows. For a stored 9 (8 + 1),
  // ZipSingleClick is true and ClickBit16 false, and bit 1 is not read here.
  r.documents.ZipSingleClick = (click & 8) != 0;
  r.documents.ClickBit16 = (click & 16) != 0;
  // Unlike the click flags, FileSavePrompts is overwritten only when the read succeeds. Otherwise
  // the rig's own starting value stands and this local 7 goes unused.
  int32_t prompts = 7;
  if (r.reg().GetRegValue(kUser, "Multi", "FileSavePrompts", prompts)) r.documents.FileSavePrompts = prompts;
}

// Waits until the folder list has read a folder's entries.
bool Loaded(FileFolderControl& panel, const std::string& folder, int rows) {
  // True once the model lists exactly `rows` children of the folder. False if that count has not
  // appeared within qWaitFor's default timeout. The model fills folders in the background, so a
  // count taken at once may still be zero.
  QFileSystemModel* model = panel.Folders();
  return QTest::qWaitFor([&] { return model->rowCount(model->index(QString::fromStdString(folder))) == rows; });
}

// The centre of a folder's row, once the rows around it have stopped moving (the list reads and
// sorts the folders behind the scenes); the pointer is there.
QPoint PointAtRow(PanelHostWindow& host, FileFolderControl& panel, const std::string& folder) {
  QTreeView* tree = panel.FolderList();
  const QModelIndex index = panel.Folders()->index(QString::fromStdString(folder));
  QPoint at;
  // The loop makes up to 100 passes 20 ms apart, about two seconds in all. Each pass scrolls the
  // row into view, takes its centre in viewport coordinates, maps it into the host window (where
  // host.Click works) and moves the pointer there. It stops only when the tree's own hit test at
  // that point returns the wanted index. If that never happens, the last point is returned anyway.
  for (int tries = 0; tries < 100; ++tries) {
    QTest::qWait(20);
    tree->scrollTo(index);
    const QPoint inside = tree->visualRect(index).center();
    at = tree->viewport()->mapTo(&host.window, inside);
    QTest::mouseMove(&host.window, at);
    if (tree->indexAt(inside) == index) break;
  }
  return at;
}

TEST(UpFolder, GoesOneLevelUpAndNeverAboveTheRoot) {
  // Each pair is a path and the folder UpFolder gives for it. Roots stay put, whether '/', a drive
  // with its separator or a network share. A trailing separator is dropped ('/a/b/' gives '/a/b').
  // The separator kept after a drive follows the path's own style ('C:/Music' gives 'C:/'). A bare
  // drive, an empty path and relative paths come back unchanged.
  const std::pair<const char*, const char*> rows[] = {
      {"/a/b", "/a"},          {"/a", "/"},
      {"/", "/"},              {"/a/b/", "/a/b"},
      {"C:\\Music\\Patches", "C:\\Music"}, {"C:\\Music", "C:\\"},
      {"C:\\", "C:\\"},        {"C:/Music", "C:/"},
      {"\\\\server\\share\\Patches", "\\\\server\\share\\"}, {"\\\\server\\share", "\\\\server\\share"},
      {"C:", "C:"},            {"", ""},
      {"ab", "ab"},            {"Music\\Patches", "Music\\Patches"},
  };
  for (const auto& [from, to] : rows) EXPECT_EQ(UpFolder(from), to) << from;
}

TEST(FileFolderControl, OkWritesTheChoicesAndTheWindowsFollow) {
  // Each row is a stored state and a set of clicks. Untouched defaults write 25 (16 + 8 + 1).
  // Choosing double-click clears bit 8, giving 17. A stored 9 lacks bit 16, so bit 1 goes with it
  // and only 8 is written. Bits 2 and 4 of a stored 6 are dropped, giving 0. Prompts 1, 2 and 4
  // are the text, zip and list-all ticks, and a caption click toggles its bit: 5 with zip clicked
  // gives 7.
  struct Row {
    const char* what;
    std::optional<int32_t> click;    // "Click" as stored
    std::optional<int32_t> prompts;  // "FileSavePrompts" as stored
    std::vector<std::pair<Option, int>> clicked;  // captions clicked
    int32_t writtenClick;
    int32_t writtenPrompts;
  };
  const Row rows[] = {
      {"nothing stored, nothing changed", {}, {}, {}, 25, 7},
      {"double-click chosen", {}, {}, {{FileFolderSettings::kZipClick, 1}}, 17, 7},
      {"single-click chosen again", 17, {}, {{FileFolderSettings::kZipClick, 0}}, 25, 7},
      {"bit 16 off: bit 1 follows", 9, {}, {}, 8, 7},
      {"bits 2 and 4 are not kept", 6, {}, {}, 0, 7},
      {"the zip prompt ticked", {}, 5, {{FileFolderSettings::kPromptZip, 0}}, 25, 7},
      {"two prompts cleared", {}, 7, {{FileFolderSettings::kPromptTxt, 0}, {FileFolderSettings::kListAll, 0}}, 25, 2},
      {"all ticked from none", {}, 0,
       {{FileFolderSettings::kPromptTxt, 0}, {FileFolderSettings::kPromptZip, 0}, {FileFolderSettings::kListAll, 0}},
       25, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A fresh rig per row, so nothing stored by an earlier row is read by a later one.
    SettingsRig r;
    if (row.click) r.reg().SetRegValue(kUser, "Lumen\\Settings", "Click", *row.click);
    if (row.prompts) r.reg().SetRegValue(kUser, "Multi", "FileSavePrompts", *row.prompts);
    // The panel is built over r.documents, so the stored flags must be read into it before Show
    // for the pictures checked below to reflect them.
    ReadFlags(r);
    // Taken before the panel opens, so the expected ticks come from what was read and not from
    // anything OK later writes back.
    const int32_t prompts = r.documents.FileSavePrompts;
    PanelHostWindow host;
    auto& panel = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
    // The stored choices are shown.
    EXPECT_EQ(panel.Picture(FileFolderSettings::kPromptTxt)->Glyph(), prompts & 1 ? 1 : 0);
    EXPECT_EQ(panel.Picture(FileFolderSettings::kPromptZip)->Glyph(), prompts & 2 ? 1 : 0);
    EXPECT_EQ(panel.Picture(FileFolderSettings::kListAll)->Glyph(), prompts & 4 ? 1 : 0);
    // Choice 0 of kZipClick is single-click and choice 1 double-click; exactly one of the pair
    // shows glyph 1.
    const int zip = r.documents.ZipSingleClick ? 0 : 1;
    EXPECT_EQ(panel.Picture(FileFolderSettings::kZipClick, zip)->Glyph(), 1);
    EXPECT_EQ(panel.Picture(FileFolderSettings::kZipClick, 1 - zip)->Glyph(), 0);

    // Clicks land on captions, not pictures. A caption click toggles a tick or picks that radio
    // choice.
    for (const auto& [option, choice] : row.clicked) host.Click(panel.Caption(option, choice));
    host.Click(panel.OkButton());
    // finished counts panels that have closed. OK must close this one exactly once before its
    // writes are checked.
    ASSERT_EQ(host.finished, 1);
    EXPECT_EQ(r.Number("Lumen\\Settings", "Click"), row.writtenClick);
    EXPECT_EQ(r.Number("Multi", "FileSavePrompts"), row.writtenPrompts);
    // No row ticks keep-on-top, so OK writes it as 0 each time.
    EXPECT_EQ(r.Number("Multi", "CtlPnlOnTop"), 0);
    // The text and zip windows read these: they follow at once.
    EXPECT_EQ(r.documents.FileSavePrompts, row.writtenPrompts);
    // Read back through the same bit tests ReadFlags uses, so a written 17 gives ZipSingleClick
    // false and ClickBit16 true.
    EXPECT_EQ(r.documents.ZipSingleClick, (row.writtenClick & 8) != 0);
    EXPECT_EQ(r.documents.ClickBit16, (row.writtenClick & 16) != 0);
  }
}

TEST(FileFolderControl, AChosenFolderStaysChosenIsStoredAndOpensTheNextFileDialog) {
  SettingsRig r;
  TempFolder start;
  std::filesystem::create_directory(start / "Patches");
  std::filesystem::create_directory(start / "Backups");
  r.reg().SetRegValue(kUser, "Startup", "Directory", start.Str(), false);
  PanelHostWindow host;
  auto& panel = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  // Placed once at the start-up folder, opened.
  EXPECT_EQ(panel.Rules().SelectedFolder(), start.Str());
  EXPECT_EQ(panel.Folders()->filePath(panel.FolderList()->currentIndex()).toStdString(), start.Str());
  // Both subfolders must be listed before a row can be clicked.
  ASSERT_TRUE(Loaded(panel, start.Str(), 2));

  // A left click on the row chooses the folder in the panel's rules as well as in the list's
  // current row.
  host.Click(PointAtRow(host, panel, start / "Patches"));
  EXPECT_EQ(panel.Rules().SelectedFolder(), start / "Patches");
  // Repaints and the folders loading behind the list take nothing back.
  panel.repaint();
  // The short wait lets background loading go on. Neither the repaints nor those loads may move
  // the choice back to the start-up folder.
  QTest::qWait(50);
  panel.repaint();
  EXPECT_EQ(panel.Rules().SelectedFolder(), start / "Patches");
  EXPECT_EQ(panel.Folders()->filePath(panel.FolderList()->currentIndex()).toStdString(), start / "Patches");
  // A right click asks for the list's help and chooses nothing.
  host.Click(PointAtRow(host, panel, start / "Backups"), Qt::RightButton);
  EXPECT_EQ(r.helps, std::vector<int32_t>{1405});
  EXPECT_EQ(panel.Rules().SelectedFolder(), start / "Patches");

  host.Click(panel.OkButton());
  ASSERT_EQ(host.finished, 1);
  // OK writes the chosen folder as the start-up directory and hands it to r.dialogs, so the next
  // file dialog built from them opens there.
  EXPECT_EQ(r.Text("Startup", "Directory"), start / "Patches");
  EXPECT_EQ(r.dialogs.InitialFolder(), start / "Patches");
  const auto dialog = r.dialogs.MakeDialog(false, 1, "", nullptr);
  EXPECT_EQ(dialog->directory().absolutePath().toStdString(), start / "Patches");
}

// Without a start-up folder the list shows the home folder; OK stores a folder only when the user
// chose one, so the folder the program happens to stand in never becomes the dialogs' start.
TEST(FileFolderControl, OkWithNoFolderChosenStoresNoFolder) {
  // Two cases: nothing stored, and a stored folder that does not exist. Both show the home folder
  // and must store back exactly what was there before.
  for (const bool goneFolder : {false, true}) {
    SCOPED_TRACE(goneFolder ? "a start-up folder that has gone" : "no start-up folder");
    SettingsRig r;
    TempFolder gone;
    // For the gone case, a path under a real temporary folder that is never created, so it surely
    // does not exist.
    const std::string stored = goneFolder ? gone / "Gone" : std::string();
    if (goneFolder) r.reg().SetRegValue(kUser, "Startup", "Directory", stored, false);
    r.dialogs.SetDialogFolder();
    PanelHostWindow host;
    auto& panel = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
    EXPECT_EQ(panel.Rules().SelectedFolder(), QDir::homePath().toStdString());
    // A change gives OK something to write. Toggling list-all turns the rig's starting 7 into 3,
    // which is bit 4 cleared.
    host.Click(panel.Caption(FileFolderSettings::kListAll));
    host.Click(panel.OkButton());
    ASSERT_EQ(host.finished, 1);
    // The home folder shown was never chosen, so the stored value and the dialogs' folder are left
    // as they were.
    EXPECT_EQ(r.Text("Startup", "Directory"), stored);
    EXPECT_EQ(r.dialogs.InitialFolder(), stored);
    EXPECT_EQ(r.Number("Multi", "FileSavePrompts"), 3);  // the rest is stored as ever
  }
}

TEST(FileFolderControl, UpClimbsToTheRootAndStopsThere) {
  SettingsRig r;
  TempFolder start;
  std::filesystem::create_directories(start.path() / "Patches" / "Live");
  r.reg().SetRegValue(kUser, "Startup", "Directory", (start.path() / "Patches" / "Live").string(), false);
  PanelHostWindow host;
  auto& panel = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  host.Click(panel.UpButton());
  EXPECT_EQ(panel.Rules().SelectedFolder(), start / "Patches");
  EXPECT_EQ(panel.Folders()->filePath(panel.FolderList()->currentIndex()).toStdString(), start / "Patches");
  // 64 more clicks climb past any depth the temporary folder can have. At the root UpFolder
  // returns '/' unchanged, so the extra clicks change nothing.
  for (int i = 0; i < 64; ++i) panel.UpButton()->click();
  EXPECT_EQ(panel.Rules().SelectedFolder(), "/");
  host.Click(panel.OkButton());
  EXPECT_EQ(r.Text("Startup", "Directory"), "/");
}

TEST(FileFolderControl, AFolderThatCannotBeReadKeepsTheStartupFolder) {
  SettingsRig r;
  TempFolder start;
  r.reg().SetRegValue(kUser, "Startup", "Directory", start.Str(), false);
  PanelHostWindow host;
  auto& panel = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  // A drive with no disc in it, or a folder gone from under the list.
  panel.ChooseFolder(QString::fromStdString(start / "Gone"));
  EXPECT_TRUE(panel.FolderList()->isHidden());
  EXPECT_TRUE(panel.NotReady()->isVisible());
  EXPECT_EQ(panel.NotReady()->toPlainText(), QStringLiteral("Drive not ready"));
  EXPECT_EQ(panel.NotReady()->geometry(), panel.FolderList()->geometry());
  EXPECT_EQ(panel.Rules().SelectedFolder(), start.Str());
  testing::SavePicture(panel, "settings-drive-not-ready.png");

  // Up brings the folders back at the folder that stayed chosen.
  host.Click(panel.UpButton());
  EXPECT_TRUE(panel.FolderList()->isVisible());
  EXPECT_TRUE(panel.NotReady()->isHidden());
  EXPECT_EQ(panel.Rules().SelectedFolder(), start.Str());
  // After failing again, OK stores the last folder that could be read.
  panel.ChooseFolder(QString::fromStdString(start / "Gone"));
  host.Click(panel.OkButton());
  EXPECT_EQ(r.Text("Startup", "Directory"), start.Str());
}

TEST(FileFolderControl, CancelAfterChangingEverythingLeavesEverything) {
  SettingsRig r;
  TempFolder start;
  std::filesystem::create_directory(start / "Patches");
  r.reg().SetRegValue(kUser, "Startup", "Directory", start.Str(), false);
  // Known stored values to compare against after Cancel. No Click value is stored at all.
  r.reg().SetRegValue(kUser, "Multi", "FileSavePrompts", 5);
  r.reg().SetRegValue(kUser, "Multi", "CtlPnlOnTop", 0);
  ReadFlags(r);
  // A copy taken before the panel opens, since the panel works on r.documents itself.
  const DocumentSettings before = r.documents;
  r.dialogs.SetDialogFolder();
  PanelHostWindow host;
  auto& panel = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  ASSERT_TRUE(Loaded(panel, start.Str(), 1));
  host.Click(PointAtRow(host, panel, start / "Patches"));
  // Every tick and the zip choice are flipped and a folder is chosen, so Cancel has something to
  // undo in each stored value.
  for (Option o : {FileFolderSettings::kPromptTxt, FileFolderSettings::kPromptZip, FileFolderSettings::kListAll,
                   FileFolderSettings::kKeepOnTop})
    host.Click(panel.Caption(o));
  host.Click(panel.Caption(FileFolderSettings::kZipClick, 1));
  // Confirms keep-on-top really was ticked before Cancel, so the checks below cannot pass by
  // accident.
  EXPECT_EQ(panel.Rules().OptionObject(FileFolderSettings::kKeepOnTop).Selected(), 1);
  host.Click(panel.CancelButton());
  ASSERT_EQ(host.finished, 1);

  // Rereads the settings files, so anything Cancel wrote would show in the checks that follow.
  r.settings.Reopen();
  EXPECT_EQ(r.Text("Startup", "Directory"), start.Str());
  EXPECT_EQ(r.Number("Multi", "FileSavePrompts"), 5);
  EXPECT_EQ(r.Number("Multi", "CtlPnlOnTop"), 0);
  int32_t click = 0;
  // Cancel must not write the Click value, not even its default.
  EXPECT_FALSE(r.reg().GetRegValue(kUser, "Lumen\\Settings", "Click", click));
  EXPECT_EQ(r.documents.FileSavePrompts, before.FileSavePrompts);
  EXPECT_EQ(r.documents.ZipSingleClick, before.ZipSingleClick);
  EXPECT_EQ(r.documents.ClickBit16, before.ClickBit16);
  EXPECT_EQ(r.dialogs.InitialFolder(), start.Str());
  EXPECT_FALSE(host.window.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(FileFolderControl, KeepOnTopPutsTheMainWindowOnTopAndTakesItOff) {
  SettingsRig r;
  PanelHostWindow host;
  auto& first = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  EXPECT_EQ(first.Picture(FileFolderSettings::kKeepOnTop)->Glyph(), 0);
  host.Click(first.Caption(FileFolderSettings::kKeepOnTop));
  host.Click(first.OkButton());
  // In Qt, changing a shown window's flags hides it, so the window must be shown again after the
  // hint is set.
  EXPECT_TRUE(host.window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(host.window.isVisible());
  // A tick is stored as -1.
  EXPECT_EQ(r.Number("Multi", "CtlPnlOnTop"), -1);

  // A second panel on the same host reads the stored -1 and shows the tick.
  auto& second = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  EXPECT_EQ(second.Picture(FileFolderSettings::kKeepOnTop)->Glyph(), 1);
  // Clicking the picture rather than its caption toggles it too.
  host.Click(second.Picture(FileFolderSettings::kKeepOnTop));
  host.Click(second.OkButton());
  EXPECT_FALSE(host.window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(r.Number("Multi", "CtlPnlOnTop"), 0);
  EXPECT_EQ(host.finished, 2);
}

}  // namespace
}  // namespace tnr
