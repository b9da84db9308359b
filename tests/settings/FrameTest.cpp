// What both settings panels share: the close paths and their one Finished, hover, press and click
// of the options, help on a right click, and the main window opening them by their commands.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTreeView>

#include "SettingsRig.h"
#include "controls/Button.h"
#include "controls/CheckGlyph.h"
#include "settings/FileFolderControl.h"
#include "settings/UserInfoControl.h"

namespace tnr {
namespace {

using testing::kUser;
using testing::PanelHostWindow;
using testing::SettingsRig;

enum class Kind { kFolders, kCreator };
enum class Path { kOk, kCancel, kAbort };

SettingsPanel& Show(PanelHostWindow& host, SettingsRig& r, Kind kind) {
  if (kind == Kind::kFolders) return host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  return host.Show<UserInfoControl>(r.Services());
}

// What OK writes first of all for each panel.
bool Written(SettingsRig& r, Kind kind) {
  std::string value;
  return kind == Kind::kFolders ? r.reg().GetRegValue(kUser, "Multi", "FileSavePrompts", value)
                                : r.reg().GetRegValue(kUser, "Settings", "UserInfo", value);
}

TEST(SettingsPanelFrame, EveryClosePathFinishesOnceAndLast) {
  for (Kind kind : {Kind::kFolders, Kind::kCreator}) {
    for (Path path : {Path::kOk, Path::kCancel, Path::kAbort}) {
      SCOPED_TRACE(::testing::Message() << "panel " << static_cast<int>(kind) << " path " << static_cast<int>(path));
      SettingsRig r;
      // The host deletes the panel the moment it hears Finished; by then the work is done.
      PanelHostWindow host;
      bool writtenByThen = false;
      host.onFinished = [&] { writtenByThen = Written(r, kind); };
      SettingsPanel& panel = Show(host, r, kind);
      QPointer<SettingsPanel> alive(&panel);
      if (path == Path::kOk) host.Click(panel.OkButton());
      if (path == Path::kCancel) host.Click(panel.CancelButton());
      if (path == Path::kAbort) panel.Abort();
      EXPECT_EQ(host.finished, 1);
      EXPECT_TRUE(alive.isNull());
      EXPECT_EQ(writtenByThen, path == Path::kOk);
      EXPECT_EQ(Written(r, kind), path == Path::kOk);
    }
  }
  // A panel that is kept after Finished finishes no second time, whatever comes next.
  for (Kind kind : {Kind::kFolders, Kind::kCreator}) {
    SettingsRig r;
    PanelHostWindow host;
    SettingsPanel& panel = Show(host, r, kind);
    QObject::disconnect(&panel, &DetailPanel::Finished, nullptr, nullptr);
    QSignalSpy finished(&panel, &DetailPanel::Finished);
    host.Click(panel.CancelButton());
    panel.Abort();
    host.Click(panel.OkButton());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(Written(r, kind));
    delete &panel;
  }
}

TEST(SettingsPanelFrame, AnOptionChangesOnlyByAClickReleasedOverIt) {
  SettingsRig r;
  PanelHostWindow host;
  auto& panel = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  cCheckRadio& prompt = panel.Rules().OptionObject(FileFolderSettings::kPromptTxt);
  CheckGlyph* picture = panel.Picture(FileFolderSettings::kPromptTxt);
  ASSERT_EQ(prompt.Selected(), 1);

  // Over the caption: the picture lights; pressed: it shows pressed.
  const QPoint caption = host.Centre(panel.Caption(FileFolderSettings::kPromptTxt));
  QTest::mouseMove(&host.window, caption);
  EXPECT_EQ(picture->Glyph(), 5);
  QTest::mousePress(&host.window, Qt::LeftButton, {}, caption);
  EXPECT_EQ(picture->Glyph(), 9);
  // Moved off before the release: nothing changes.
  const QPoint away = host.Centre(panel.FolderList()) + QPoint(0, panel.FolderList()->height() / 2 + 20);
  QTest::mouseMove(&host.window, away);
  QTest::mouseRelease(&host.window, Qt::LeftButton, {}, away);
  EXPECT_EQ(prompt.Selected(), 1);
  EXPECT_EQ(picture->Glyph(), 1);
  EXPECT_FALSE(r.hover.Active());

  // A right click on it asks for its help and leaves it.
  host.Click(picture, Qt::RightButton);
  EXPECT_EQ(prompt.Selected(), 1);
  EXPECT_EQ(r.helps, std::vector<int32_t>{1406});
  host.Click(panel.Caption(FileFolderSettings::kZipClick, 1), Qt::RightButton);
  EXPECT_EQ(r.helps, (std::vector<int32_t>{1406, 1400}));
  EXPECT_EQ(panel.Rules().OptionObject(FileFolderSettings::kZipClick).Selected(), 0);

  // A left click toggles it.
  host.Click(picture);
  EXPECT_EQ(prompt.Selected(), 0);
  host.Click(panel.CancelButton());
}

TEST(SettingsPanelFrame, ARightClickOnATextBoxOrItsCaptionShowsItsHelp) {
  SettingsRig r;
  PanelHostWindow host;
  auto& panel = host.Show<UserInfoControl>(r.Services());
  host.Click(panel.NameText(), Qt::RightButton);
  host.Click(panel.InfoText(), Qt::RightButton);
  host.Click(panel.Caption(0), Qt::RightButton);
  host.Click(panel.Caption(1), Qt::RightButton);
  EXPECT_EQ(r.helps, (std::vector<int32_t>{1300, 1301, 1300, 1301}));
  // Other buttons do nothing there.
  host.Click(panel.NameText(), Qt::MiddleButton);
  host.Click(panel.Caption(1));
  EXPECT_EQ(r.helps.size(), 4u);
  panel.Abort();
}

TEST(SettingsPanelFrame, ThePanelsTakeTheProgramFontAndItsSize) {
  SettingsRig r;
  r.font.FontName = "DejaVu Serif";
  r.font.FontSize = 11;
  r.font.FontItalic = true;
  PanelHostWindow host;
  auto& panel = host.Show<FileFolderControl>(r.Services(), r.documents, r.dialogs);
  for (QWidget* w : std::initializer_list<QWidget*>{&panel, panel.Caption(FileFolderSettings::kListAll),
                                                    panel.FolderList(), panel.NotReady(), panel.OkButton()}) {
    SCOPED_TRACE(w->metaObject()->className());
    EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(w->font().pointSizeF(), 11);
    EXPECT_TRUE(w->font().italic());
  }
  // A caption is as wide as its text in that font.
  CheckLabel* caption = panel.Caption(FileFolderSettings::kListAll);
  EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()));
  panel.Abort();
}

}  // namespace
}  // namespace tnr
