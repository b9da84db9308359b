// The bank window as a window: its bars and keys, the close prompt, the entries that reopen it,
// the wheel and scroll range, the MIDI lamp, the re-send on activation, and pictures.
#include <QAbstractButton>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "../support/TempFolder.h"
#include "SyxFormTestSupport.h"
#include "controls/XPSlider.h"
#include "shell/PlugInContract.h"

namespace tnr::testing {
namespace {

// The visible entries of a menu as a person sees them: separators where a group starts (never
// first, last or twice), a sub-menu with ">".
std::string Entries(const QMenu& menu) {
  std::vector<std::string> out;
  for (QAction* a : menu.actions()) {
    if (!a->isVisible()) continue;
    if (a->isSeparator()) {
      if (!out.empty() && out.back() != "|") out.push_back("|");
      continue;
    }
    out.push_back(a->text().toStdString() + (a->menu() ? ">" : ""));
  }
  while (!out.empty() && out.back() == "|") out.pop_back();
  std::string s;
  for (const auto& e : out) s += (s.empty() ? "" : ", ") + e;
  return s;
}

const QMenu& MenuOf(SyxForm& f, const char* title) {
  for (QAction* a : f.Bars().MenuBar()->actions())
    if (a->text() == title) return *a->menu();
  ADD_FAILURE() << "no menu " << title;
  static const QMenu none;
  return none;
}

// The toolbar's visible controls, split buttons with their lists in brackets.
std::string ToolbarEntries(SyxForm& f) {
  std::vector<std::string> out;
  for (QAction* a : f.Bars().ToolBar()->actions()) {
    if (!a->isVisible()) continue;
    if (a->isSeparator()) {
      if (!out.empty() && out.back() != "|") out.push_back("|");
      continue;
    }
    QWidget* w = f.Bars().ToolBar()->widgetForAction(a);
    auto* split = qobject_cast<QToolButton*>(w);
    if (split && split->menu())
      out.push_back(split->text().toStdString() + " [" + Entries(*split->menu()) + "]");
    else
      out.push_back(a->text().toStdString());
  }
  std::string s;
  for (const auto& e : out) s += (s.empty() ? "" : ", ") + e;
  return s;
}

std::vector<int> Keys(SyxForm& f) {
  std::vector<int> ids;
  for (const auto& [key, id] : f.Bars().Keys()) {
    EXPECT_EQ(key[0].keyboardModifiers(), Qt::ControlModifier);
    ids.push_back(id);
  }
  return ids;
}

bool Enabled(SyxForm& f, int id) { return f.Bars().MenuItem(id)->isEnabled(); }

TEST(SyxForm, MenusAndToolbarOfAUserWindow) {
  FormRig rig;
  TestForm& f = rig.UserForm(kGT6, {{0, 0}, {0, 1}});
  EXPECT_EQ(Entries(MenuOf(f, "&File")),
            "&Save, Save &As..., &Revert, |, Bulk send to GT-6, &Close");
  EXPECT_EQ(Entries(MenuOf(f, "&Edit")),
            "Cu&t, &Copy, &Paste, |, &Edit, &Delete, &Un-delete, Re&name, |, &Insert patch, "
            "Insert &bank, |, &Load one, &Re-send");
  EXPECT_EQ(Entries(MenuOf(f, "&View")),
            "Show patch map, |, Theme>, |, &Toolbar, |, &Presets");
  EXPECT_EQ(Entries(MenuOf(f, "&Tools")), "&Add-ins, |, Con&vert to text, Convert &file format>");
  EXPECT_EQ(Entries(*f.Bars().MenuItem(kCmdConvertMenu)->menu()),
            "...to GT-&3, ...to GT-&5, ...to GT-&8");
  EXPECT_EQ(Entries(MenuOf(f, "&Help")), "&Help Topics");
  EXPECT_EQ(ToolbarEntries(f),
            "File [Save, Save As..., Revert, |, Close], |, Cut, Copy, Paste, Edit, Delete, "
            "Un-delete, Rename, |, Load one, Send [Send this patch, Send file (bulk)], |, "
            "Show patch map, Hide menus, |, Tools [], Convert to text, "
            "Convert [Convert to GT-3, Convert to GT-5, Convert to GT-8]");
  EXPECT_EQ(Keys(f), (std::vector<int>{kCmdSave, kCmdCut, kCmdPaste, kCmdCopy}));

  // No current patch, no file, an empty clipboard.
  for (int id : std::initializer_list<int>{kCmdSave, kCmdRevert, kCmdCut, kCmdCopy, kCmdPaste, kCmdEdit, kCmdDelete,
                 kCmdUndelete, kCmdRename, kCmdLoadOne, kCmdReSend, kCmdConvertToText})
    EXPECT_FALSE(Enabled(f, id)) << id;
  for (int id : std::initializer_list<int>{kCmdSaveAs, kCmdBulkSend, kCmdShowPatchMap, kCmdInsertPatch, kCmdConvertMenu})
    EXPECT_TRUE(Enabled(f, id)) << id;
  // Without a patch plug-in the toolbar's "Tools" is disabled; its "Convert" stays enabled.
  EXPECT_FALSE(f.Bars().ToolItem(kCmdTools)->isEnabled());
  EXPECT_TRUE(f.Bars().SplitButton(kCmdConvertMenu)->isEnabled());
  // A click on a patch enables the patch commands on both bars.
  f.Commands().ClickPatch(0, 1);
  for (int id : {kCmdCut, kCmdCopy, kCmdEdit, kCmdDelete, kCmdReSend}) {
    EXPECT_TRUE(Enabled(f, id)) << id;
    EXPECT_TRUE(f.Bars().ToolItem(id)->isEnabled()) << id;
  }
  // Icons for the commands that have one.
  EXPECT_FALSE(f.Bars().ToolItem(kCmdCopy)->icon().isNull());
  EXPECT_TRUE(f.Bars().MenuItem(kCmdClose)->icon().isNull());
}

TEST(SyxForm, MenusAndToolbarOfAPresetWindow) {
  FormRig rig;
  TestForm& f = rig.PresetForm(kGT10);
  EXPECT_EQ(Entries(MenuOf(f, "&File")), "&Close");
  EXPECT_EQ(Entries(MenuOf(f, "&Edit")), "&Copy, |, &Edit, &Re-send");
  EXPECT_EQ(Entries(MenuOf(f, "&View")), "Show category..., |, Theme>, |, &Toolbar");
  EXPECT_EQ(Entries(MenuOf(f, "&Tools")), "&Add-ins, |, Con&vert to text");
  EXPECT_EQ(ToolbarEntries(f),
            "File [Close], Copy, Edit, Send [Send this patch], Show category..., Hide menus, |, "
            "Tools [], Convert to text");
  EXPECT_EQ(Keys(f), std::vector<int>{kCmdCopy});
  EXPECT_EQ(f.windowTitle(), "GT-10 Presets (read only)");
}

TEST(SyxForm, PlugInEntriesAndTheBulkSendCaption) {
  FormRig rig;
  rig.plugIns = {{201, "EQ &Curves"}, {202, "Rack data"}};
  TestForm& f = rig.UserForm(kGT10, {{0, 0}});
  EXPECT_EQ(Entries(MenuOf(f, "&Tools")),
            "EQ &Curves, Rack data, |, &Add-ins, |, Con&vert to text, Convert &file format>");
  EXPECT_EQ(Entries(*f.Bars().SplitButton(kCmdTools)->menu()), "EQ &Curves, Rack data");
  EXPECT_TRUE(f.Bars().ToolItem(kCmdTools)->isEnabled());
  // A GT-10 window converts to nothing and shows the category filter.
  EXPECT_EQ(Entries(*f.Bars().MenuItem(kCmdConvertMenu)->menu()), "");
  EXPECT_TRUE(f.Bars().MenuItem(kCmdCategories)->isVisible());
  EXPECT_EQ(f.Bars().MenuItem(kCmdBulkSend)->text(), "Bulk send to GT-10");
  EXPECT_EQ(f.Bars().ToolItem(kCmdBulkSend)->text(), "Send file (bulk)");

  // An entry runs its plug-in; the split button's own part runs nothing.
  f.Bars().MenuItem(202)->trigger();
  f.Bars().ToolItem(kCmdTools)->trigger();
  EXPECT_EQ(rig.log, std::vector<std::string>{"plug-in 2"});
}

TEST(SyxForm, ThemeEntriesAreCheckedByTheMenuTheme) {
  FormRig rig;
  TestForm& f = rig.UserForm(kGT8, {});
  const char* expected[] = {"Office 200&0",     "Office &XP", "Office 200&3",
                            "Windows &Standard", "&Whidbey",   "Office 200&7"};
  const QMenu& themes = *[&] {
    for (QAction* a : MenuOf(f, "&View").actions())
      if (a->menu()) return a->menu();
    return static_cast<QMenu*>(nullptr);
  }();
  for (int32_t t = 0; t <= 5; ++t) {
    rig.themes.CurrentMenuTheme = t;
    f.SetCommandBarOptions();
    std::vector<std::string> checked;
    for (QAction* a : themes.actions())
      if (a->isChecked()) checked.push_back(a->text().toStdString());
    EXPECT_EQ(checked, std::vector<std::string>{expected[t]}) << t;
  }
  // A theme entry re-themes through the main window.
  f.Bars().MenuItem(144)->trigger();
  EXPECT_EQ(rig.log.back(), "theme 4");
}

// A colour scheme chosen while a bank window is open gives its scroll bar the colour set that a
// window opened under that scheme has: Blue, Olive and Silver their own sets, Auto and Media the
// plain one.
TEST(SyxForm, TheScrollBarFollowsTheColourSchemeAsANewWindowWould) {
  FormRig rig;
  Appearance appearance(rig.themes, rig.windows);
  TestForm& open = rig.UserForm(kGT8, {{0, 0}});
  const int32_t expected[] = {3, 0, 1, 2, 3, 3};  // schemes 0 to 5
  for (int32_t scheme = 0; scheme <= 5; ++scheme) {
    SCOPED_TRACE(scheme);
    appearance.ShowMenuTheme(rig.themes.CurrentMenuTheme, scheme);
    EXPECT_EQ(open.ScrollBar().VisualTheme(), expected[scheme]);
    TestForm& fresh = rig.UserForm(kGT8, {});
    EXPECT_EQ(fresh.ScrollBar().VisualTheme(), expected[scheme]);
    fresh.close();
  }
}

// A conversion without warnings opens no report: a short message says what was done.
TEST(SyxForm, AConversionWithoutWarningsSaysWhatItDid) {
  FormRig rig;
  Bytes file;
  AppendPatchFile(file, FixturePatch("gt6/patch-670-1.syx", 0, 0));
  AppendPatchFile(file, FixturePatch("gt6/patch-670-5.syx", 3, 2));
  AppendPatchFile(file, FixturePatch("gt6/patch-670-1.syx", 4, 0));
  TestForm& f = rig.NewForm(0);
  SyxLoadRequest r;
  r.path = "/sets/set.syx";
  r.name = "set.syx";
  r.bytes = file;
  ASSERT_TRUE(f.LoadSyxFile(r));
  f.Document().AllPatches()[2]->SetDeleted(true);  // the dustbin's patch is not counted
  f.show();

  f.Commands().ExecuteCommand(kCmdToGT8);
  ASSERT_EQ(f.Document().PatchFormat(), kGT8);
  EXPECT_EQ(rig.reports.calls, 0);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_EQ(rig.messages.shown[0].text, "2 patches were converted to the GT-8.");
  EXPECT_EQ(rig.messages.shown[0].icon, MessageIcon::kInformation);
  f.Document().SetFileChanged(false);
}

TEST(SyxForm, AWindowOpenedWithTheMenusHidden) {
  FormRig rig;
  rig.themes.Bars.BankMenus = false;
  rig.main.menus = false;
  TestForm& f = rig.UserForm(kGT3, {});
  f.show();
  EXPECT_FALSE(f.Bars().MenuBar()->isVisible());
  QAction* menus = f.Bars().ToolItem(kCmdMenus);
  EXPECT_EQ(menus->text(), "Show menus");
  EXPECT_FALSE(menus->isChecked());
  // The command shows the menus of every bank window; the button's caption stays.
  menus->trigger();
  EXPECT_EQ(rig.log.back(), "menus shown");
  EXPECT_TRUE(menus->isChecked());
  f.SetMenusButtonToolTip("Hide menus");
  EXPECT_EQ(menus->text(), "Show menus");
  EXPECT_EQ(menus->toolTip(), "Hide menus");
}

TEST(SyxForm, KeysOfAUserWindow) {
  FormRig rig;
  TestForm& f = rig.UserForm(kGT8, {{0, 0, false, "ONE"}, {0, 1, true, "GONE"}, {0, 2, false, "THREE"}});
  f.resize(f.width(), 250);
  FakeDetails& details = FormRig::Details(f);
  XPSlider& bar = f.ScrollBar();
  ASSERT_GT(bar.Max(), 4000);

  QTest::keyClick(&f, Qt::Key_PageDown);
  QTest::keyClick(&f, Qt::Key_PageDown);
  EXPECT_EQ(bar.Value(), 3450);
  QTest::keyClick(&f, Qt::Key_PageUp);
  EXPECT_EQ(bar.Value(), 1725);
  QTest::keyClick(&f, Qt::Key_PageUp);
  QTest::keyClick(&f, Qt::Key_PageUp);
  EXPECT_EQ(bar.Value(), 0);

  // Space without a current patch sends nothing; with one it sends it again.
  QTest::keyClick(&f, Qt::Key_Space);
  EXPECT_TRUE(rig.unit.sent.empty());
  f.Commands().ClickPatch(0, 2);
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  QTest::keyClick(&f, Qt::Key_Space);
  ASSERT_EQ(rig.unit.sent.size(), 2u);
  EXPECT_EQ(rig.unit.sent.back().name, "THREE");

  // End steps over the deleted patch and wraps; Shift+End goes back.
  QTest::keyClick(&f, Qt::Key_End);
  EXPECT_EQ(f.Document().currentPatchIndex(), 1);
  EXPECT_EQ(f.Document().CurrentBank(), 0);
  EXPECT_EQ(f.Document().CurrentPatch(), 0);
  EXPECT_EQ(f.Document().SelectedPatch(), 0);
  EXPECT_EQ(rig.unit.sent.back().name, "ONE");
  QTest::keyClick(&f, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(f.Document().currentPatchIndex(), 3);
  EXPECT_EQ(rig.unit.sent.back().name, "THREE");

  for (Qt::Key k : {Qt::Key_I, Qt::Key_G, Qt::Key_H, Qt::Key_A, Qt::Key_E}) QTest::keyClick(&f, k);
  EXPECT_EQ(details.pressed, (std::vector<int>{0, 1, 2, 3, 4}));

  // Another key goes to the main window's shortcuts.
  QTest::keyClick(&f, Qt::Key_F5);
  QTest::keyClick(&f, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(rig.host.keys, (std::vector<std::pair<int, int>>{{116, 0}, {79, 2}}));

  // Delete moves the current patch to the dustbin.
  QTest::keyClick(&f, Qt::Key_Delete);
  EXPECT_TRUE(f.Document().AllPatches()[2]->Deleted());
  EXPECT_EQ(f.Document().patchCount(), 1);
  // With one live patch End has nowhere to go.
  f.Commands().ClickPatch(0, 0);
  QTest::keyClick(&f, Qt::Key_End);
  EXPECT_EQ(f.Document().currentPatchIndex(), 1);

  // Ctrl+Shift+W keeps the window; Ctrl+W closes it.
  QPointer<TestForm> alive(&f);
  rig.messages.answer = MessageAnswer::kNo;  // the deletion changed the set
  QTest::keyClick(&f, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(f.isVisible());
  QTest::keyClick(&f, Qt::Key_W, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(rig.host.keys.size(), 2u);  // W went nowhere else
}

TEST(SyxForm, KeysOfAPresetWindow) {
  FormRig rig;
  TestForm& f = rig.PresetForm(kGT5);
  QTest::keyClick(&f, Qt::Key_Delete);
  EXPECT_TRUE(rig.host.keys.empty());
  EXPECT_EQ(f.Document().currentPatchIndex(), 0);
  // End walks the presets in line order, each shown and sent.
  QTest::keyClick(&f, Qt::Key_End);
  EXPECT_EQ(f.Document().CurrentBank(), 20);
  EXPECT_EQ(f.Document().CurrentPatch(), 0);
  QTest::keyClick(&f, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(f.Document().CurrentBank(), 49);
  EXPECT_EQ(f.Document().CurrentPatch(), 4);
  EXPECT_EQ(rig.unit.sent.size(), 2u);
  // Delete takes nothing from a preset window.
  QTest::keyClick(&f, Qt::Key_Delete);
  EXPECT_EQ(f.Document().currentPatchIndex(), 1);
  EXPECT_TRUE(rig.host.keys.empty());
}

TEST(SyxForm, ShortcutsRunTheirCommands) {
  FormRig rig;
  TestForm& f = rig.UserForm(kGT6, {{2, 1}});
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(rig.host.active, &f);
  f.Commands().ClickPatch(2, 1);
  EXPECT_FALSE(rig.clipboard.HoldsBlock());
  QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(rig.clipboard.HoldsBlock());
  EXPECT_TRUE(f.Bars().MenuItem(kCmdPaste)->isEnabled());
}

TEST(SyxForm, ClosePrompt) {
  FormRig rig;
  TempFolder folder;
  struct Case {
    const char* what;
    MessageAnswer answer;
    bool cancelDialog;
    bool failWrite;
    bool closes;
  } cases[] = {
      {"yes, written", MessageAnswer::kYes, false, false, true},
      {"yes, dialog cancelled", MessageAnswer::kYes, true, false, false},
      {"yes, write failed", MessageAnswer::kYes, false, true, false},
      {"no", MessageAnswer::kNo, false, false, true},
      {"cancel", MessageAnswer::kCancel, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.host.closeCancelled = false;
    rig.messages.asked.clear();
    rig.messages.answer = c.answer;
    rig.context.writeFile = nullptr;
    if (c.failWrite)
      rig.context.writeFile = [](const std::string&, std::string_view) { return Outcome::Failed("disk full"); };
    TestForm& f = rig.UserForm(kGT8, {{0, 0}});
    f.Document().SetFileChanged(true);
    f.dialog.cancel = c.cancelDialog;
    f.dialog.answerPath = (folder.path() / "saved.syx").string();
    QPointer<TestForm> alive(&f);
    const BankDocument* document = &f.Document();
    const std::string caption = f.windowTitle().toStdString();
    EXPECT_EQ(f.close(), c.closes);
    ASSERT_EQ(rig.messages.asked.size(), 1u);
    EXPECT_EQ(rig.messages.asked[0].text, "Save " + caption);
    EXPECT_EQ(rig.messages.asked[0].icon, MessageIcon::kQuestion);
    EXPECT_EQ(rig.messages.asked[0].help, 2001);
    EXPECT_EQ(rig.host.closeCancelled, !c.closes);
    if (c.answer == MessageAnswer::kYes) {
      EXPECT_EQ(f.dialog.shown, 1);  // always asks for the name
    }
    if (!c.closes) {
      EXPECT_TRUE(f.Document().FileChanged());
      EXPECT_TRUE(f.isVisible());
      f.Document().SetFileChanged(false);
      f.close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // The closed window's document is gone: the next window must not read its caption.
    std::erase(rig.captions.documents, document);
  }
  // An unchanged window closes without a question.
  rig.messages.asked.clear();
  TestForm& quiet = rig.UserForm(kGT8, {{0, 0}});
  EXPECT_TRUE(quiet.close());
  EXPECT_TRUE(rig.messages.asked.empty());
}

// Save As an Excel file goes to the window's workbook export, made once by the program; without
// one the user is told that the export is not available and no file is written.
TEST(SyxForm, SaveAsAnExcelFileUsesTheProgramsWorkbookExport) {
  struct RecordingWorkbook : WorkbookExport {
    explicit RecordingWorkbook(std::vector<std::string>& log) : log_(log) {}
    Outcome ExportWorkbook(const std::string& path, const PatchCollection& patches, const FileInfo&, int32_t model,
                           const std::string&, double) override {
      log_.push_back(path + " GT-" + std::to_string(model) + " " + std::to_string(patches.size()));
      return Outcome::Done();
    }
    std::vector<std::string>& log_;
  };
  FormRig rig;
  TempFolder folder;
  std::vector<std::string> exports;
  int made = 0;
  TestForm& f = rig.UserForm(kGT10, {{0, 0}, {1, 2}});
  const std::string path = (folder.path() / "bank.xlsx").string();
  f.dialog.answerPath = path;
  f.dialog.answerFilter = 5;  // "Excel Files" among the GT-10's types

  f.Commands().ExecuteCommand(kCmdSaveAs);
  ASSERT_EQ(rig.messages.shown.size(), 1u);
  EXPECT_NE(rig.messages.shown[0].text.find("Workbook export is not available"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path));

  rig.formServices.makeWorkbook = [&](SyxForm& window) {
    EXPECT_EQ(&window, &f);
    ++made;
    return std::make_unique<RecordingWorkbook>(exports);
  };
  f.Commands().ExecuteCommand(kCmdSaveAs);
  f.Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_EQ(exports, (std::vector<std::string>{path + " GT-10 2", path + " GT-10 2"}));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(rig.messages.shown.size(), 1u);
}

TEST(SyxForm, ClosingEndsTheEditingOfItsPatch) {
  FormRig rig;
  TestForm& f = rig.UserForm(kGT8, {{0, 0}});
  f.Commands().ClickPatch(0, 0);
  f.Commands().DblClickPatch(0, 0);
  ASSERT_TRUE(rig.editor.Edits(f.Document()));
  f.close();
  EXPECT_EQ(rig.log.back(), "editing cancelled");
}

std::optional<std::string> Entry(FormRig& rig, int n) {
  return rig.settings.user().GetText(InitStateEntries::kSection, std::to_string(n));
}

// The entries say whether the unit plays the window's patch: only the window of a model whose
// patch the unit plays, sent by it last, writes its patch's mark; one whose patch another window's
// send followed (though that window sent the same patch), or whose patch a load only shows, writes
// none.
TEST(SyxForm, WindowStateEntriesDuringAShutDown) {
  FormRig rig;
  TempFolder folder;
  rig.host.closingAll = true;

  TestForm& presets = rig.PresetForm(kGT5);
  presets.setGeometry(100, 200, presets.width(), 300);
  presets.SetPatchIndex(7);  // bank line 21, patch 1
  presets.ScrollTo(3);
  ASSERT_EQ(presets.ScrollBar().Value(), 1035);
  const QRect g = presets.frameGeometry();
  const std::string presetMark = PlayedMark(*presets.Document().onePatch());
  presets.close();

  TestForm& earlier = rig.UserForm(kGT6, {{1, 2}});
  earlier.Document().SetDiskName((folder.path() / "earlier.syx").string());
  earlier.SetPatchIndex(1);
  TestForm& file = rig.UserForm(kGT6, {{0, 0}, {1, 2}});
  file.Document().SetDiskName((folder.path() / "live.syx").string());
  file.SetPatchIndex(2);
  const std::string fileMark = PlayedMark(*file.Document().onePatch());
  earlier.close();
  file.showMinimized();
  rig.shared.BankWindowHeights[2] = 6660;
  file.close();

  TestForm& shown = rig.UserForm(kGT8, {{0, 0}});
  shown.Document().SetDiskName((folder.path() / "shown.syx").string());
  shown.Document().ShowUnplayed(1);
  shown.close();

  TestForm& untitled = rig.UserForm(kGT6, {{0, 0}});
  untitled.SetPatchIndex(1);
  untitled.close();

  rig.settings.Reopen();
  EXPECT_EQ(Entry(rig, 1), "5*" + std::to_string(g.x() * 15) + "*" + std::to_string(g.y() * 15) +
                               "*" + std::to_string(g.width() * 15) + "*" +
                               std::to_string(g.height() * 15) + "*0*5*106*1035*" + presetMark);
  auto endsWith = [](const std::string& entry, const std::string& tail) {
    return entry.size() >= tail.size() && entry.substr(entry.size() - tail.size()) == tail;
  };
  EXPECT_TRUE(endsWith(Entry(rig, 2).value_or(""), "*1*0*False*" + (folder.path() / "earlier.syx").string()))
      << Entry(rig, 2).value_or("");
  const std::string entry = Entry(rig, 3).value_or("");
  EXPECT_EQ(entry.substr(0, 2), "6*");
  EXPECT_TRUE(endsWith(entry, "*6660*1*2*0*" + fileMark + "*" + (folder.path() / "live.syx").string())) << entry;
  EXPECT_TRUE(endsWith(Entry(rig, 4).value_or(""), "*1*0*False*" + (folder.path() / "shown.syx").string()))
      << Entry(rig, 4).value_or("");
  EXPECT_FALSE(Entry(rig, 5));
  EXPECT_EQ(rig.states.InitStateCount, 4);
}

// A window reopened at the start sends its patch only where its entry's mark names the patch it
// brings back, and only when no window of its model had the unit play since the start; it then
// sends it once. Otherwise the patch comes back shown, current and selected, but unplayed: coming
// forward or a plug-in's end sends nothing, a click sends it.
TEST(SyxForm, AReopenedWindowPlaysItsPatchOnlyWhereItsEntrySaysTheUnitPlayedIt) {
  FormRig rig;
  TestForm& a = rig.UserForm(kGT8, {{0, 0}, {0, 1}});
  TestForm& b = rig.UserForm(kGT8, {{0, 0}, {0, 2}});
  TestForm& c = rig.UserForm(kGT6, {{0, 0}, {0, 1}});
  TestForm& d = rig.UserForm(kGT6, {{0, 0}, {0, 3}});
  TestForm& presets = rig.PresetForm(kGT10);
  struct Case {
    const char* what;
    TestForm& window;
    int32_t index;
    std::string mark;
    bool sent;
  };
  const Case cases[] = {
      {"played", a, 2, PlayedMark(*a.Document().onePatch(2)), true},
      {"played too, after another of its model", b, 2, PlayedMark(*b.Document().onePatch(2)), false},
      {"not played", c, 2, "False", false},
      {"a mark of another patch", d, 2, PlayedMark(*d.Document().onePatch(1)), false},
      {"a preset, a mark of no patch", presets, presets.Document().FirstPresetBank() * 5 + 1, "Played:00000000", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const BankDocument& doc = k.window.Document();
    rig.unit.sent.clear();
    k.window.RestoreView(k.index, 0, k.mark);
    if (doc.IsPresets()) EXPECT_EQ(doc.CurrentBank() * 5 + doc.CurrentPatch(), k.index);
    else EXPECT_EQ(doc.currentPatchIndex(), k.index);
    EXPECT_EQ(doc.SelectedBank(), doc.CurrentBank());
    EXPECT_EQ(doc.SelectedPatch(), doc.CurrentPatch());
    EXPECT_EQ(rig.unit.sent.size(), k.sent ? 1u : 0u);
    EXPECT_EQ(doc.CurrentUnplayed(), !k.sent);
    QMetaObject::invokeMethod(&k.window, "PlugInExiting");
    EXPECT_EQ(rig.unit.sent.size(), k.sent ? 1u : 0u);
  }
  // A click on the patch shown plays it.
  rig.unit.sent.clear();
  c.Commands().ClickPatch(c.Document().CurrentBank(), c.Document().CurrentPatch());
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(rig.unit.sent[0].bytes, c.Document().onePatch(2)->Patch());
}

TEST(SyxForm, NoEntryOutsideAShutDown) {
  FormRig rig;
  TempFolder folder;
  TestForm& file = rig.UserForm(kGT6, {{0, 0}});
  file.Document().SetDiskName((folder.path() / "live.syx").string());
  file.close();
  rig.settings.Reopen();
  EXPECT_FALSE(Entry(rig, 1));
  EXPECT_EQ(rig.host.unloaded, 1);
}

void Wheel(QWidget& w, int delta) {
  QWheelEvent e(QPointF(20, 20), w.mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &e);
}

TEST(SyxForm, WheelAndScrollRange) {
  FormRig rig;
  TestForm& f = rig.UserForm(kGT10, {});
  f.resize(f.width(), 400);
  XPSlider& bar = f.ScrollBar();
  const int lines = f.Grid().NumBankLines();
  EXPECT_EQ(lines, 51);
  EXPECT_EQ(bar.Max(), lines * 345 - (f.Grid().height() * 15 - 30));
  EXPECT_EQ(bar.SmallChange(), 345);
  EXPECT_EQ(bar.LargeChange(), 1725);

  // A notch down scrolls one line; finer steps add up to one. (The toolkit hands the window the
  // turns that the grid and its area leave.)
  Wheel(f, -120);
  EXPECT_EQ(bar.Value(), 345);
  EXPECT_EQ(f.Grid().ScrollOffset(), 345);
  Wheel(f, -60);
  EXPECT_EQ(bar.Value(), 345);
  Wheel(f, -60);
  EXPECT_EQ(bar.Value(), 690);
  Wheel(f, 480);
  EXPECT_EQ(bar.Value(), 0);

  // Taller than its lines: nothing to scroll.
  f.resize(f.width(), 5000);
  EXPECT_GE(f.Grid().height() * 15 - 30, lines * 345);
  EXPECT_EQ(bar.Max(), 0);
  Wheel(f, -120);
  EXPECT_EQ(bar.Value(), 0);
}

TEST(SyxForm, WidthIsFixedByTheGridAndHeightIsRemembered) {
  FormRig rig;
  rig.shared.BankWindowHeights[0] = 6000;
  TestForm& gt3 = rig.UserForm(kGT3, {});
  TestForm& gt10 = rig.UserForm(kGT10, {});
  EXPECT_LT(gt3.width(), gt10.width());
  EXPECT_EQ(gt3.minimumWidth(), gt3.maximumWidth());
  EXPECT_EQ(gt3.width(), (6810 + 255 + 60 + 3105 + 15) / 15);
  // The remembered height is the window's own, without the frame round it.
  EXPECT_EQ(gt3.height() * 15, 6000);
  // The details panel sets the least height, the grid's lines the greatest.
  EXPECT_EQ(gt3.centralWidget()->minimumHeight(), (30 + 4875 + 30) / 15);
  EXPECT_EQ(gt3.centralWidget()->maximumHeight(), (285 + 255) / 15 + gt3.Grid().MaxHeight() / 15);
  gt3.resize(gt3.width(), 500);
  EXPECT_EQ(rig.shared.BankWindowHeights[0], gt3.height() * 15);
  EXPECT_GT(rig.shared.BankWindowHeights[0], 7400);
  // The details panel is to the right of the scroll bar.
  EXPECT_EQ(gt3.Details()->x(), gt3.ScrollBar().x() + gt3.ScrollBar().width() + 4);
  EXPECT_EQ(gt3.Details()->y(), 2);
  EXPECT_EQ(gt3.Grid().y(), 19);
}

TEST(SyxForm, MidiLamp) {
  FormRig rig;
  TestForm& f = rig.UserForm(kGT8, {});
  FakeDetails& details = FormRig::Details(f);
  details.portsOpen = false;
  f.ShowMIDIIO();
  EXPECT_FALSE(f.MIDIStatusTimer().isActive());
  details.portsOpen = true;
  details.lamp.clear();
  f.ShowMIDIIO();
  ASSERT_TRUE(f.MIDIStatusTimer().isActive());
  EXPECT_EQ(f.MIDIStatusTimer().interval(), 260);
  QSignalSpy ticks(&f.MIDIStatusTimer(), &QTimer::timeout);
  ASSERT_TRUE(ticks.wait(2000));
  ASSERT_TRUE(ticks.wait(2000));
  // The lamp's off picture and the ports' picture take turns.
  EXPECT_EQ(details.lamp, (std::vector<bool>{false, true, false}));
  details.portsOpen = false;
  ASSERT_TRUE(ticks.wait(2000));
  EXPECT_FALSE(f.MIDIStatusTimer().isActive());
}

TEST(SyxForm, ReturningToAWindowSendsItsPatchAgain) {
  FormRig rig;
  TestForm& a = rig.UserForm(kGT8, {{0, 0, false, "FIRST"}});
  TestForm& b = rig.UserForm(kGT8, {{0, 1, false, "SECOND"}});
  for (TestForm* f : {&a, &b}) {
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  }
  a.Commands().ClickPatch(0, 0);
  b.Commands().ClickPatch(0, 1);
  ASSERT_EQ(rig.unit.sent.size(), 2u);
  a.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
  ASSERT_EQ(rig.unit.sent.size(), 3u);
  EXPECT_EQ(rig.unit.sent.back().name, "FIRST");
  EXPECT_EQ(rig.shared.LastWindowOfModel[3], &a.Document());
  b.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
  ASSERT_EQ(rig.unit.sent.size(), 4u);
  EXPECT_EQ(rig.unit.sent.back().name, "SECOND");
  // Coming back from another kind of window to the one whose patch the unit plays sends nothing.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  b.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
  EXPECT_EQ(rig.unit.sent.size(), 4u);
  // A closed window is no longer the one the unit plays.
  b.close();
  EXPECT_EQ(rig.shared.LastWindowOfModel[3], nullptr);
}

// A shown patch that a command moves to another box (a patch inserted before it) stays as it was:
// only shown, it is not taken as played, and returning to its window sends nothing, although the
// unit plays another window's patch of the model.
TEST(SyxForm, AShownPatchThatMovesIsNotTakenAsPlayed) {
  FormRig rig;
  TestForm& a = rig.UserForm(kGT8, {{0, 0, false, "FIRST"}, {0, 1, false, "SHOWN"}});
  TestForm& b = rig.UserForm(kGT8, {{0, 1, false, "SECOND"}});
  for (TestForm* f : {&a, &b}) {
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  }
  b.Commands().ClickPatch(0, 1);
  ASSERT_EQ(rig.shared.LastWindowOfModel[3], &b.Document());
  a.Document().ShowUnplayed(2);
  a.Document().SetSelectedCell(0, 0);
  a.Commands().InsertPatches(1);
  ASSERT_EQ(a.Document().CurrentPatch(), 2);
  ASSERT_EQ(a.Document().onePatch()->Name(), "SHOWN");
  rig.unit.sent.clear();
  a.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
  EXPECT_TRUE(rig.unit.sent.empty());
  EXPECT_TRUE(a.Document().CurrentUnplayed());
}

TEST(SyxForm, LateBoundMembersAnswerByName) {
  FormRig rig;
  TestForm& f = rig.UserForm(kGT5, {{0, 0}, {0, 1}});
  f.SetPatchIndex(2);
  int format = 0, data = 0, index = 0;
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "PatchFormat", Q_RETURN_ARG(int, format)));
  EXPECT_EQ(format, 5);
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "Data", Q_RETURN_ARG(int, data), Q_ARG(int, 3),
                                        Q_ARG(int, -1)));
  EXPECT_EQ(data, f.Document().onePatch()->Data(3));
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "SetData", Q_ARG(int, 3), Q_ARG(int, -1), Q_ARG(int, 99)));
  EXPECT_EQ(f.Document().onePatch()->Data(3), 99);
  EXPECT_TRUE(f.Document().SaveStatus());
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "PlugInExiting"));
  EXPECT_TRUE(f.Document().FileChanged());
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "PatchIndex", Q_RETURN_ARG(int, index)));
  EXPECT_EQ(index, 2 * 256 + 2);
  QObject* toolbar = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "myToolBar", Q_RETURN_ARG(QObject*, toolbar)));
  EXPECT_EQ(toolbar, f.Bars().ToolBar());

  // A patch plug-in finds the window's patch and its place, and the window is found by its set.
  AddInBankWindow& side = f.AddIns();
  EXPECT_EQ(side.AddInOwner(), &f);
  EXPECT_EQ(side.Caption(), f.Document().Caption());
  EXPECT_EQ(side.PatchNumName(), "1-1-2: B0P1");
  EXPECT_EQ(side.Data(3, -1), 99);
  EXPECT_EQ(side.Frame().height, f.frameGeometry().height() * 15);
  EXPECT_EQ(SyxForm::Find(rig.windows, f.Document()), &f);
  EXPECT_EQ(SyxForm::Find(rig.windows, rig.NewDocument()), nullptr);
}

// The members a patch plug-in calls on its owner keep the contract that plug-ins are built
// against, and answer by name in both forms: a byte of the patch, and an offset within a block.
TEST(SyxForm, KeepsTheContractOfItsPlugIns) {
  EXPECT_EQ(ContractProblems(SyxForm::staticMetaObject, kBankWindowMembers), QStringList{});
  FormRig rig;
  TestForm& f = rig.UserForm(kGT8, {{0, 0}});
  f.Commands().ClickPatch(0, 0);
  f.Document().SetFileChanged(false);
  const cPatch& p = *f.Document().onePatch();
  int data = 0;
  // GT-8 block 8 starts at byte 197: offset 2 is byte 199.
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "SetData", Q_ARG(int, 8), Q_ARG(int, 2),
                                        Q_ARG(int, (p.Data(199) + 1) % 128)));
  const int written = p.Data(199);
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "Data", Q_RETURN_ARG(int, data), Q_ARG(int, 199)));
  EXPECT_EQ(data, written);
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "Data", Q_RETURN_ARG(int, data), Q_ARG(int, 8), Q_ARG(int, 2)));
  EXPECT_EQ(data, written);
  EXPECT_TRUE(f.Document().SaveStatus());
  EXPECT_FALSE(f.Document().FileChanged());
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "PlugInExiting"));
  EXPECT_TRUE(f.Document().FileChanged());
}

// Patch bytes are 7-bit: a plug-in's write above 127 changes nothing, notes nothing, and the
// patch can still be copied and pasted.
TEST(SyxForm, APlugInsWriteAbove127IsIgnored) {
  FormRig rig;
  TestForm& f = rig.UserForm(kGT10, {{0, 0, false, "KEEP"}});
  f.Commands().ClickPatch(0, 0);
  f.Document().SetFileChanged(false);
  const cPatch& p = *f.Document().onePatch();
  const uint8_t before = p.Data(20);
  for (int b : {128, 200, 255})
    ASSERT_TRUE(QMetaObject::invokeMethod(&f, "SetData", Q_ARG(int, 20), Q_ARG(int, -1), Q_ARG(int, b)));
  EXPECT_EQ(p.Data(20), before);
  EXPECT_FALSE(f.Document().SaveStatus());
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "PlugInExiting"));
  EXPECT_FALSE(f.Document().FileChanged());
  f.Commands().CopySelection();
  f.Document().SetSelectedCell(3, 2);
  f.Commands().PasteSelection();
  EXPECT_EQ(NameAt(f.Document(), 3, 2), "KEEP");
  // The highest 7-bit value is written.
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "SetData", Q_ARG(int, 20), Q_ARG(int, -1), Q_ARG(int, 127)));
  EXPECT_EQ(f.Document().onePatch()->Data(20), 127);
  EXPECT_TRUE(f.Document().SaveStatus());
}

}  // namespace
}  // namespace tnr::testing

namespace tnr::testing {
namespace {

TEST(SyxForm, CategoryWindowStaysBesideAGT10Window) {
  FormRig rig;
  int made = 0;
  rig.categories.make = [&made](SyxForm&) {
    ++made;
    auto* w = new QWidget;
    w->resize(200, 300);
    return w;
  };
  TestForm& first = rig.UserForm(kGT10, {});
  first.move(100, 50);
  TestForm& second = rig.UserForm(kGT10, {});
  second.move(300, 80);
  TestForm& gt8 = rig.UserForm(kGT8, {});

  // Command 172 makes the window once and puts it beside the window that asked.
  second.Commands().ExecuteCommand(kCmdCategories);
  second.Commands().ExecuteCommand(kCmdCategories);
  ASSERT_EQ(made, 1);
  QWidget* filter = rig.categories.FilterForm;
  ASSERT_NE(filter, nullptr);
  const auto besideOf = [](SyxForm& f) { return f.frameGeometry().x() + f.frameGeometry().width(); };
  EXPECT_EQ(filter->x(), besideOf(second));
  // A GT-8 window leaves it where it is.
  gt8.PlaceFilterForm();
  EXPECT_EQ(filter->x(), besideOf(second));
  // Minimised, a GT-10 window hands it to the first GT-10 window.
  second.showMinimized();
  EXPECT_EQ(filter->x(), besideOf(first));
  // It follows that window when it moves.
  first.move(40, 50);
  EXPECT_EQ(filter->x(), besideOf(first));
  delete filter;
}

}  // namespace
}  // namespace tnr::testing

#include "bank/BankWindows.h"

namespace tnr::testing {
namespace {

TEST(SyxForm, MadeForTheMainWindowsListOfDocuments) {
  FormRig rig;
  FileBuffer buffer;
  int32_t newWindowFormat = kGT6;
  BankWindows maker(rig.formServices, buffer, newWindowFormat);

  // A file in the buffer opens in a window of its model under its key.
  const Bytes file = ReadFixture("gt8/patch-1241-1.syx");
  ASSERT_TRUE(buffer.Acquire(1));
  ASSERT_TRUE(buffer.Assign(1, file));
  std::unique_ptr<SyxForm> w(maker.MakeBankWindow("Syx1"));
  ASSERT_TRUE(maker.LoadSyxFile(*w, "/tmp/patch-1241-1.syx", "/tmp/patch-1241-1.syx", false, false, FileTypeCode::kPatch));
  EXPECT_EQ(w->Document().MyKey, "Syx1");
  EXPECT_EQ(w->PatchFormat(), kGT8);
  EXPECT_EQ(w->DiskName(), "/tmp/patch-1241-1.syx");
  EXPECT_EQ(w->Kind(), WindowKind::Bank);
  EXPECT_EQ(w->windowTitle(), "Patch - patch-1241-1.syx");

  // A new set of the next window's model.
  std::unique_ptr<SyxForm> fresh(maker.MakeBankWindow("Syx2"));
  ASSERT_TRUE(maker.LoadSyxFile(*fresh, "", "", false, true, FileTypeCode::kPatch));
  EXPECT_EQ(fresh->PatchFormat(), kGT6);
  EXPECT_EQ(fresh->DiskName(), "");

  std::unique_ptr<SyxForm> presets(maker.MakePresetWindow(kGT3, "Syx3"));
  ASSERT_NE(presets, nullptr);
  EXPECT_EQ(presets->DiskName(), "Fixed Presets GT-3");
  EXPECT_EQ(maker.MakePresetWindow(7, "Syx4"), nullptr);
}

}  // namespace
}  // namespace tnr::testing
