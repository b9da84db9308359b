// The program with its plug-in libraries: the build's own "Plugins" folder, and the web-link
// plug-in run from the main window's Add-ins list over the shortcuts the program read at start-up.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QMenu>
#include <QMenuBar>
#include <fstream>
#include <iterator>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/DoubleClicks.h"
#include "../support/PlugInRig.h"
#include "../support/QtTestSupport.h"
#include "../support/TempFolder.h"
#include "controls/Button.h"
#include "controls/VSlider.h"
#include "files/UserMessages.h"
#include "QuietMessages.h"
#include "platform/LoopbackMidi.h"
#include "model/Configuration.h"
#include "shell/Application.h"
#include "shell/MainMenuTables.h"
#include "shell/MenuForm.h"
#include "shell/PlugInHost.h"
#include "shell/WebFavourites.h"
#include "bank/BankBars.h"
#include "bank/SyxForm.h"
#include "documents/DocumentWindows.h"
#include "shell/PlugInContract.h"
#include "plugins/eq/EQControls.h"
#include "../settings/LocalHttpServer.h"
#include "foundation/ProgramVersion.h"
#include "foundation/ShellPainting.h"
#include "midi/MidiLink.h"
#include "settings/FileStatusControl.h"
#include "plugins/eq/EQRules.h"
#include "plugins/sysdata/SysDataCommands.h"
#include "../editor/UnitTempPatch.h"
#include "../support/TransmitWaits.h"
#include "GtSim.h"
#include "bank/UndeleteForm.h"
#include "midi/MidiInput.h"
#include "midi/PatchSenders.h"
#include "transfer/BulkFromPcControl.h"
#include <QInputDialog>

namespace tnr {
namespace {

namespace fs = std::filesystem;

using testing::QuietMessages;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramPlugIns : public ::testing::Test {
 protected:
  ProgramPlugIns() {
    // A question on closing the program is answered: go on without saving.
    messages.yesNoCancelAnswer = MessageAnswer::kNo;
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, program.path() / name);
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
  }
  ~ProgramPlugIns() override { app.reset(); }

  Application& Make(const QString& plugIns) {
    ApplicationFolders folders;
    folders.programFolder = program.Str();
    folders.dataFolder = data.Str();
    folders.helpFolder = QString::fromStdString((program.path() / "help").string());
    folders.plugInsFolder = plugIns;
    app = std::make_unique<Application>(settings.user(), machine, bus.Ports(), folders, messages);
    return *app;
  }

  // The settings the plug-in libraries open in the native format, kept in `folder`.
  static void UseNativeSettings(const QTemporaryDir& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder.filePath(QStringLiteral("system")));
  }

  // The program's system data as its slot file in the data folder holds them; empty without one.
  std::string SlotFile() const {
    for (const auto& e : fs::directory_iterator(data.path()))
      if (e.path().filename().string().rfind("GTinit_", 0) == 0) return ReadBytes(e.path());
    return std::string();
  }

  // The window's first patch whose low-mid gain can go up, made current; the low-mid knob's top
  // in the EQ window and the value a drag of 40 pixels up gives.
  struct LowMidDrag {
    cPatch* patch = nullptr;
    int before = 0, top = 0, after = 0;
  };
  static LowMidDrag SelectPatchToRaise(SyxForm& w) {
    LowMidDrag d;
    for (const auto& p : w.Document().AllPatches())
      if (!d.patch && p->Data(203) < 30) d.patch = p.get();
    if (!d.patch) return d;
    d.before = d.patch->Data(203);
    d.top = curvex::VSliderKnobTop(d.before, 40);
    d.after = curvex::VSliderDragValue(float(d.top - 40 - 45), 159, 40);
    w.Document().SetSelectedCell(w.Document().BankToSlot(d.patch->Bank()), d.patch->num());
    w.Document().SelectPatch();
    return d;
  }

  // The GT-8 field file (or its copy at `file`) opened as the program's first window: its bank
  // window.
  SyxForm* OpenGT8File(Application& a,
                       const std::string& file = std::string(TNR_FIXTURES_DIR) + "/gt8/patch-141400-1.syx") {
    if (a.Start("\"" + file + "\"") != 0) return nullptr;
    SyxForm* w = nullptr;
    for (OpenDocumentWindow* o : a.Windows().Windows())
      if (auto* f = dynamic_cast<SyxForm*>(o)) w = f;
    return w;
  }

  testing::TempSettings settings;
  MemorySettings machine;
  testing::TempFolder program, data;
  LoopbackMidi bus;
  QuietMessages messages;
  std::unique_ptr<Application> app;
};

TEST_F(ProgramPlugIns, TheBuildsOwnFolderHoldsTheThreeLibraries) {
  Application& a = Make(ProgramPlugInsFolder());
  ASSERT_EQ(a.Start(""), 0);
  const PlugInHost& host = *a.PlugIns();
  ASSERT_EQ(host.AddInCount(), 3);
  const char* names[] = {"Curvex", "Linkboard", "Rackdata"};
  const int32_t flags[] = {kPatchAddIn, kMainWindowAddIn, kSystemDataAddIn};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(host.AddInTable()[size_t(i)].name, QLatin1String(names[i - 1]));
    EXPECT_EQ(host.AddInTable()[size_t(i)].flags, flags[i - 1]) << names[i - 1];
  }
  EXPECT_EQ(host.SystemDataAddIn(), 3);
  const AddInListing listing = host.AddInList();
  ASSERT_EQ(listing.rows.size(), 3u);
  EXPECT_EQ(listing.rows[0].text, QStringLiteral("Tonecurve"));
  EXPECT_EQ(listing.rows[1].text, QStringLiteral("Linkboard"));
  EXPECT_EQ(listing.rows[1].version, QStringLiteral("   1.1.0   "));
  EXPECT_EQ(listing.rows[2].text, QStringLiteral("Rackdata Add-in"));
  EXPECT_EQ(listing.rows[2].version, QStringLiteral("   4.2.0   "));
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}

TEST_F(ProgramPlugIns, AShortcutAddedInLinkboardIsSavedWithTheProgramsList) {
  // The shortcuts of the last run, with their filters.
  {
    Favourites last;
    for (int i = 1; i <= 5; ++i) {
      auto record = std::make_unique<cWebFav>();
      record->SetName(QStringLiteral("Site %1").arg(i));
      record->SetURL(QStringLiteral("https://site%1.example/").arg(i));
      record->SetFilter(7);
      last.Add(std::move(record));
    }
    ASSERT_TRUE(SaveWebLinks(last, data.Str(), program.Str(), messages));
  }
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Linkboard"));
  Application& a = Make(plugIns.Path());
  ASSERT_EQ(a.Start(""), 0);
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(kToolsSection);
  form.MenuControl1Command(1);
  ASSERT_EQ(form.CurrentCommand(), kCmdAddIns);
  ASSERT_EQ(form.DetailEntries().size(), 1u);
  EXPECT_EQ(form.DetailEntries()[0].text, "Linkboard");
  EXPECT_EQ(form.DetailEntries()[0].key, "PLG1");

  bool shown = false;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    shown = true;
    auto* add = d.findChild<Button*>(QStringLiteral("Add"));
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* ok = d.findChild<Button*>(QStringLiteral("OK"));
    ASSERT_TRUE(add && name && ok);
    testing::SavePicture(d, "linkboard-window-in-program.png");
    QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClicks(name, QStringLiteral("Amp forum"));
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(10, 10));
  });
  form.ActivateListItem(1);
  EXPECT_TRUE(shown);
  ASSERT_TRUE(a.ShutDown());

  Favourites read;
  LoadWebLinks(read, data.Str(), program.Str());
  ASSERT_EQ(read.Count(), 6);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(read.Item(i)->property("Name").toString(), QStringLiteral("Site %1").arg(i));
    EXPECT_EQ(read.Item(i)->property("Filter").toInt(), 7);
  }
  EXPECT_EQ(read.Item(6)->property("Name").toString(), QStringLiteral("Amp forum"));
  EXPECT_EQ(read.Item(6)->property("URL").toString(), QStringLiteral("http://www."));
  EXPECT_EQ(read.Item(6)->property("Filter").toInt(), 0);
}

// The list as a Windows program kept it, its addresses in ANSI ("\u00FC", "\u00E9"), so far only in the
// program folder: a start and a close write nothing, neither there nor into the data folder. Once
// the user renames one shortcut in Linkboard, the list goes to the data folder, where the address
// of the other shortcut, which nobody edited, keeps its bytes.
TEST_F(ProgramPlugIns, AnAddressNobodyEditedInLinkboardKeepsItsBytes) {
  const auto record = [](const std::string& name, const std::string& url, char filter) {
    const auto le = [](size_t n) { return std::string{char(n), '\0', '\0', '\0'}; };
    return le(name.size()) + name + le(url.size()) + url + std::string{filter, '\0', '\0', '\0'};
  };
  const std::string buecher = record("B\xFC" "cher", "https://b\xFC" "cher.example/caf\xE9?q=\xFC", 1);
  const std::string amps = "https://amps.example/\xE9t\xE9";
  const std::string shipped = buecher + record("Amps", amps, 2);
  const fs::path programList = program.path() / "weblinks.dat";
  std::ofstream(programList, std::ios::binary) << shipped;
  const auto time = fs::last_write_time(programList) - std::chrono::hours(1);
  fs::last_write_time(programList, time);
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Linkboard"));

  ASSERT_EQ(Make(plugIns.Path()).Start(""), 0);
  ASSERT_TRUE(app->ShutDown());
  app.reset();
  EXPECT_EQ(ReadBytes(programList), shipped);
  EXPECT_EQ(fs::last_write_time(programList), time);
  EXPECT_FALSE(fs::exists(data.path() / "weblinks.dat"));

  Application& a = Make(plugIns.Path());
  ASSERT_EQ(a.Start(""), 0);
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(kToolsSection);
  form.MenuControl1Command(1);
  bool shown = false;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    shown = true;
    auto* rows = d.findChild<QListWidget*>(QStringLiteral("List1"));
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* ok = d.findChild<Button*>(QStringLiteral("OK"));
    ASSERT_TRUE(rows && name && ok);
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(rows->item(0)->text(), QStringLiteral(u"B\u00FCcher"));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1)).center());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Amp shop"));
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(10, 10));
  });
  form.ActivateListItem(1);
  EXPECT_TRUE(shown);
  ASSERT_TRUE(a.ShutDown());
  EXPECT_EQ(ReadBytes(data.path() / "weblinks.dat"), buecher + record("Amp shop", amps, 2));
  EXPECT_EQ(ReadBytes(programList), shipped);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// The EQ plug-in on a real GT-8 patch of a bank window: "Tonecurve" from the window's Tools menu,
// the low-mid gain dragged up, OK. The unit heard the drag, and the patch holds the new value and
// is marked modified.
TEST_F(ProgramPlugIns, TonecurveWritesADraggedGainIntoThePatch) {
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Curvex"));
  Application& a = Make(plugIns.Path());
  SyxForm* w = OpenGT8File(a);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Document().PatchFormat(), kGT8);
  // A patch whose low-mid gain can go up.
  const LowMidDrag drag = SelectPatchToRaise(*w);
  cPatch* patch = drag.patch;
  ASSERT_NE(patch, nullptr);
  const int top = drag.top, after = drag.after;
  ASSERT_NE(after, drag.before);
  ASSERT_EQ(w->Document().onePatch(), patch);
  ASSERT_FALSE(patch->Modified());
  QAction* tonecurve = w->Bars().MenuItem(kCmdTools + 1);
  ASSERT_NE(tonecurve, nullptr);
  EXPECT_EQ(tonecurve->text(), QStringLiteral("Tonecurve"));

  bool shown = false;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    shown = true;
    EXPECT_TRUE(d.windowTitle().startsWith(QStringLiteral("Tonecurve: ")));
    auto* levels = d.findChild<QWidget*>(QStringLiteral("LevelSlider"));
    auto* ok = d.findChild<QWidget*>(QStringLiteral("CtrlButton3"));
    ASSERT_TRUE(levels && ok);
    testing::SavePicture(d, "curvex-window-in-program-gt8.png");
    // The low-mid knob taken by its middle and moved 40 pixels up.
    const QPoint knob(27 + 6, top + 6);
    QTest::mousePress(levels, Qt::LeftButton, {}, knob);
    QTest::mouseMove(levels, knob - QPoint(0, 20));
    QTest::mouseMove(levels, knob - QPoint(0, 40));
    QTest::mouseRelease(levels, Qt::LeftButton, {}, knob - QPoint(0, 40));
    testing::SavePicture(d, "curvex-window-in-program-gt8-dragged.png");
    QTest::mousePress(ok, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(ok, Qt::LeftButton, {}, QPoint(10, 10));
  });
  tonecurve->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(patch->Data(203), after);
  EXPECT_TRUE(patch->Modified());
  // The unit gets the value as a data set at 0D 00 08 06, behind the patch that the click on it
  // queued for the unit to play.
  const std::vector<uint8_t> want{0x12, 0x0D, 0x00, 0x08, 0x06, uint8_t(after)};
  const auto heard = [&] {
    for (const LoopbackMidi::Sent& m : bus.SentMessages())
      if (std::search(m.bytes.begin(), m.bytes.end(), want.begin(), want.end()) != m.bytes.end()) return true;
    return false;
  };
  QElapsedTimer clock;
  clock.start();
  while (!heard() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(heard());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}

// The low-mid knob of the EQ window taken by its middle and moved 40 pixels up, then OK.
void DragLowMidAndOK(QDialog& d, int top) {
  auto* levels = d.findChild<QWidget*>(QStringLiteral("LevelSlider"));
  auto* ok = d.findChild<QWidget*>(QStringLiteral("CtrlButton3"));
  ASSERT_TRUE(levels && ok);
  const QPoint knob(27 + 6, top + 6);
  QTest::mousePress(levels, Qt::LeftButton, {}, knob);
  QTest::mouseMove(levels, knob - QPoint(0, 40));
  QTest::mouseRelease(levels, Qt::LeftButton, {}, knob - QPoint(0, 40));
  QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(10, 10));
}

// Only what a run of Tonecurve writes marks a patch: OK on a patch marks it; with the set saved
// and another patch selected, Tonecurve cancelled there marks nothing, and closing the window
// asks nothing.
TEST_F(ProgramPlugIns, ATonecurveRunThatWritesNothingMarksNothing) {
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Curvex"));
  testing::TempFolder files;
  const fs::path copy = files.path() / "patch-141400-1.syx";
  fs::copy_file(fs::path(TNR_FIXTURES_DIR) / "gt8" / "patch-141400-1.syx", copy);
  Application& a = Make(plugIns.Path());
  SyxForm* w = OpenGT8File(a, copy.string());
  ASSERT_NE(w, nullptr);
  BankDocument& doc = w->Document();
  const LowMidDrag drag = SelectPatchToRaise(*w);
  ASSERT_NE(drag.patch, nullptr);
  QAction* tonecurve = w->Bars().MenuItem(kCmdTools + 1);
  ASSERT_NE(tonecurve, nullptr);

  testing::WhenDialogOpens<QDialog>([&](QDialog& d) { DragLowMidAndOK(d, drag.top); });
  tonecurve->trigger();
  ASSERT_EQ(drag.patch->Data(203), drag.after);
  EXPECT_TRUE(drag.patch->Modified());
  ASSERT_TRUE(w->Commands().SaveBankWindow(false));
  ASSERT_FALSE(doc.FileChanged());

  const cPatch* other = nullptr;
  for (const auto& p : doc.AllPatches())
    if (!other && p.get() != drag.patch) other = p.get();
  ASSERT_NE(other, nullptr);
  w->Commands().ClickPatch(doc.BankToSlot(other->Bank()), other->num());
  ASSERT_EQ(doc.onePatch(), other);
  testing::WhenDialogOpens<QDialog>([](QDialog& d) {
    auto* cancel = d.findChild<QWidget*>(QStringLiteral("CtrlButton2"));
    ASSERT_TRUE(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(10, 10));
  });
  tonecurve->trigger();
  EXPECT_FALSE(other->Modified());
  EXPECT_FALSE(doc.FileChanged());
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}

// The update check opened, its status file still on the way, then Tonecurve on a patch: the file
// arrives while the EQ window is open. The check lists Curvex's version and leaves the window, its
// live link to the unit and its edit alone; Cancel still works as ever.
TEST_F(ProgramPlugIns, TheUpdateCheckLeavesARunningTonecurveAlone) {
  testing::LocalHttpServer server;
  testing::HttpAnswer held = testing::Answer(200, "OK", "ATonarium.exe%9.0%2031-01-01\r\nPCurvex.dll%9.9%2031-01-01\r\n");
  held.holdAfter = 10;
  server.Serve("/tnr/status.txt", held);
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Curvex"));
  Application& a = Make(plugIns.Path());
  a.SetUpdateStatusAddress(server.Url("/tnr/status.txt"));
  SyxForm* w = OpenGT8File(a);
  ASSERT_NE(w, nullptr);
  cPatch* patch = w->Document().AllPatches().front().get();
  w->Document().SetSelectedCell(w->Document().BankToSlot(patch->Bank()), patch->num());
  w->Document().SelectPatch();

  MenuForm& form = *a.MainWindow();
  form.online = [] { return true; };
  form.BuildMenus(kToolsSection);
  form.MenuControl1Command(0);
  auto* panel = dynamic_cast<FileStatusControl*>(form.MenuPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.Holding(); }, 5000));

  bool shown = false, openAfter = false, linkAfter = false;
  QString installed;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    shown = true;
    QPointer<QDialog> window(&d);
    ASSERT_TRUE(a.Link().updateLink);
    server.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->List(FileStatusControl::kFileList)->count() > 0; }, 5000));
    QTest::qWait(50);
    openAfter = window && window->isVisible();
    linkAfter = a.Link().updateLink;
    QListWidget* names = panel->List(FileStatusControl::kFileList);
    for (int i = 0; i < names->count(); ++i)
      if (names->item(i)->text() == QStringLiteral("Curvex.dll"))
        installed = panel->List(FileStatusControl::kVerList1)->item(i)->text();
    if (!window) return;
    auto* cancel = d.findChild<QWidget*>(QStringLiteral("CtrlButton2"));
    ASSERT_TRUE(cancel);
    QTest::mousePress(cancel, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(cancel, Qt::LeftButton, {}, QPoint(10, 10));
  });
  QAction* tonecurve = w->Bars().MenuItem(kCmdTools + 1);
  ASSERT_NE(tonecurve, nullptr);
  tonecurve->trigger();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(openAfter);
  EXPECT_TRUE(linkAfter);
  EXPECT_EQ(installed.toStdString(), VersionText(CurrentProgramVersion()));
  EXPECT_EQ(panel->StatusLine()->text(), QString::fromLatin1(kNoUpdateInfoText));
  // Cancel ended the run: the live link is off again.
  EXPECT_FALSE(a.Link().updateLink);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}

// Tonecurve's close box after a drag asks whether to keep the change; No sends the patch's own
// value back to the unit, and the patch stays as it was.
TEST_F(ProgramPlugIns, TonecurvesCloseBoxAfterADragAsksAndNoPutsTheUnitBack) {
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Curvex"));
  Application& a = Make(plugIns.Path());
  SyxForm* w = OpenGT8File(a);
  ASSERT_NE(w, nullptr);
  const LowMidDrag drag = SelectPatchToRaise(*w);
  cPatch* patch = drag.patch;
  ASSERT_NE(patch, nullptr);
  const int before = drag.before, top = drag.top, after = drag.after;
  QAction* tonecurve = w->Bars().MenuItem(kCmdTools + 1);
  ASSERT_NE(tonecurve, nullptr);

  QString question;
  bool stillOpen = true;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    auto* levels = d.findChild<QWidget*>(QStringLiteral("LevelSlider"));
    ASSERT_NE(levels, nullptr);
    const QPoint knob(27 + 6, top + 6);
    QTest::mousePress(levels, Qt::LeftButton, {}, knob);
    QTest::mouseMove(levels, knob - QPoint(0, 40));
    QTest::mouseRelease(levels, Qt::LeftButton, {}, knob - QPoint(0, 40));
    testing::WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
      question = box.text();
      testing::SavePicture(box, "curvex-close-question.png");
      box.button(QMessageBox::No)->click();
    });
    d.close();
    stillOpen = d.isVisible();
  });
  tonecurve->trigger();
  EXPECT_EQ(question, curvex::EQRules::KeepChangesQuestion());
  EXPECT_FALSE(stillOpen);
  EXPECT_EQ(patch->Data(203), before);
  EXPECT_FALSE(patch->Modified());
  // The unit heard the drag, then the stored value at 0D 00 08 06 among the EQ sent back.
  const auto at = [&](int v) {
    const std::vector<uint8_t> want{0x12, 0x0D, 0x00, 0x08, 0x06, uint8_t(v)};
    const std::vector<uint8_t> back{0x12, 0x0D, 0x00, 0x08, 0x02};
    const auto& sent = bus.SentMessages();
    for (size_t k = 0; k < sent.size(); ++k) {
      const auto& b = sent[k].bytes;
      if (std::search(b.begin(), b.end(), want.begin(), want.end()) != b.end()) return int(k);
      // The EQ block from 0D 00 08 02: byte 4 of its data is the low-mid gain.
      const auto found = std::search(b.begin(), b.end(), back.begin(), back.end());
      if (found != b.end() && b.end() - found > 9 && found[5 + 4] == v) return int(k);
    }
    return -1;
  };
  QElapsedTimer clock;
  clock.start();
  while ((at(after) < 0 || at(before) <= at(after)) && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_GE(at(after), 0);
  EXPECT_GT(at(before), at(after));
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}

// The system-data editor as a guitarist reaches it: "GT-8 System Data" from the main window's
// System Data list over the program's own host object, the MIDI tab, "Tx channel" dragged, Exit.
// The program's system data then differ from before in that one byte alone, and the page shown
// last is remembered in the user's settings, which the library opens in the native format.
TEST_F(ProgramPlugIns, RackdataEditsTheGT8TxChannelAndExitWritesItBack) {
  QTemporaryDir native;
  UseNativeSettings(native);
  QtSettingsStore nativeUser(QSettings::UserScope);
  ASSERT_TRUE(nativeUser.CreateSection("Multi"));
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Rackdata"));
  Application& a = Make(plugIns.Path());
  ASSERT_EQ(a.Start(""), 0);
  // A first run: no slot file yet, the system data as the defaults give them, as a version-3 slot
  // file would hold them.
  ASSERT_EQ(SlotFile(), "");
  const auto store = a.Config().Store().Bytes();
  const std::string before = std::string("\x03\0\0\0", 4) + std::string(store.begin(), store.end());
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(kSystemSection);
  form.MenuControl1Command(1);
  ASSERT_EQ(form.CurrentCommand(), kCmdSystemData);
  ASSERT_GE(form.DetailEntries().size(), 4u);
  EXPECT_EQ(form.DetailEntries()[3].text, "GT-8 System Data");

  bool shown = false;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("System: GT-8"));
    QWidget* midi = d.findChild<QWidget*>(QStringLiteral("TabButton1"));
    QWidget* exit = d.findChild<QWidget*>(QStringLiteral("CButton3"));
    ASSERT_TRUE(midi && exit);
    QTest::mousePress(midi, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(midi, Qt::LeftButton, {}, QPoint(10, 10));
    QWidget* knob = d.findChild<QWidget*>(QStringLiteral("RKnob1_1"));
    auto* caption = d.findChild<QLabel*>(QStringLiteral("KnobLabel1"));
    ASSERT_TRUE(knob && caption);
    EXPECT_EQ(caption->text(), QStringLiteral("Tx channel"));
    ASSERT_TRUE(knob->isVisible());
    const QPoint centre(knob->width() / 2, 25);
    QTest::mousePress(knob, Qt::LeftButton, {}, centre);
    QTest::mouseMove(knob, centre - QPoint(0, 20));
    QTest::mouseMove(knob, centre - QPoint(0, 40));
    QTest::mouseRelease(knob, Qt::LeftButton, {}, centre - QPoint(0, 40));
    testing::SavePicture(d, "rackdata-in-program-gt8-midi.png");
    QTest::mousePress(exit, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(exit, Qt::LeftButton, {}, QPoint(10, 10));
  });
  form.ActivateListItem(4);
  ASSERT_TRUE(shown);
  ASSERT_TRUE(a.ShutDown());
  const std::string after = SlotFile();
  ASSERT_EQ(after.size(), before.size());
  std::vector<size_t> changed;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) changed.push_back(i);
  // The slot file holds the store behind four bytes of version.
  EXPECT_EQ(changed, std::vector<size_t>{4 + 10430});
  QtSettingsStore reread(QSettings::UserScope);
  EXPECT_EQ(reread.GetNumber("Multi", "SysLastDisp8"), 4);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}

// The close box while a transmission runs asks first; Yes stops it, and no block follows those the
// program's queue already held.
TEST_F(ProgramPlugIns, RackdatasCloseBoxDuringATransmissionAsksAndStopsIt) {
  QTemporaryDir native;
  UseNativeSettings(native);
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Rackdata"));
  Application& a = Make(plugIns.Path());
  ASSERT_EQ(a.Start(""), 0);
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(kSystemSection);
  form.MenuControl1Command(1);
  ASSERT_GE(form.DetailEntries().size(), 4u);
  QString question;
  bool stillOpen = true;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    QWidget* transmit = d.findChild<QWidget*>(QStringLiteral("CButton0"));
    ASSERT_NE(transmit, nullptr);
    QTest::mousePress(transmit, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(transmit, Qt::LeftButton, {}, QPoint(10, 10));
    testing::WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
      question = box.text();
      box.button(QMessageBox::Yes)->click();
    });
    d.close();
    stillOpen = d.isVisible();
  });
  form.ActivateListItem(4);
  EXPECT_EQ(question, rackdata::StopAndCancelQuestion(8, {8}));
  EXPECT_FALSE(stillOpen);
  // Block 0, and at most the one block handed over before the question; a transmission going on
  // would have sent a dozen in this time.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_GE(bus.SentMessages().size(), 1u);
  EXPECT_LE(bus.SentMessages().size(), 2u);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}

// From the list of add-ins, without a model: a freshly loaded library opens for the GT-10, and the
// close box closes it without a question, remembering its page.
TEST_F(ProgramPlugIns, RackdataFromTheAddInsListOpensForTheGT10) {
  QTemporaryDir native;
  UseNativeSettings(native);
  ASSERT_TRUE(QtSettingsStore(QSettings::UserScope).CreateSection("Multi"));
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Rackdata"));
  Application& a = Make(plugIns.Path());
  ASSERT_EQ(a.Start(""), 0);
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(kToolsSection);
  form.MenuControl1Command(1);
  ASSERT_EQ(form.CurrentCommand(), kCmdAddIns);
  ASSERT_EQ(form.DetailEntries().size(), 1u);
  EXPECT_EQ(form.DetailEntries()[0].text, "Rackdata Add-in");
  bool shown = false;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("System: GT-10"));
    d.close();
    EXPECT_FALSE(d.isVisible());
  });
  form.ActivateListItem(1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(QtSettingsStore(QSettings::UserScope).GetNumber("Multi", "SysLastDisp10"), 1);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}


// ---- the double click whose first click opens a plug-in's window

// The middle of the detail list's entry `entry` (1-based).
testing::ClickSpot DetailEntry(MenuForm& form, int entry) {
  QTreeWidget& list = *form.FileList();
  return {list.viewport(), list.visualItemRect(list.topLevelItem(entry - 1)).center()};
}

// A place on a fader's track above its cap.
QPoint AboveTheCap(const VSlider& fader) { return QPoint(fader.width() / 2, Px(fader.Model().DrawnCap().top) / 2); }

// The modal window of a plug-in while it is up.
QWidget* ModalWindow() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

// A double click on "GT-10 System Data": its first click opens Rackdata, which the program centres
// on the main window, and its second press comes down in Rackdata on "Knob 4" of the first page.
// It leaves the knob as it was: Esc then closes the window without a question, nothing goes to
// the unit, and the program's system data stay as they were.
TEST_F(ProgramPlugIns, TheOpeningClickOfGT10SystemDataLeavesRackdataAsItWas) {
  QTemporaryDir native;
  UseNativeSettings(native);
  ASSERT_TRUE(QtSettingsStore(QSettings::UserScope).CreateSection("Multi"));
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Rackdata"));
  Make(plugIns.Path());
  ASSERT_EQ(app->Start(""), 0);
  ASSERT_TRUE(app->ShutDown());
  app.reset();
  const std::string before = SlotFile();

  Application& a = Make(plugIns.Path());
  ASSERT_EQ(a.Start(""), 0);
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(kSystemSection);
  form.MenuControl1Command(1);
  ASSERT_EQ(form.DetailEntries().at(4).text, "GT-10 System Data");
  testing::PointerAt pointer(testing::OnScreen(DetailEntry(form, 5)));
  bool checked = false;
  QStringList asked;
  QTimer::singleShot(0, [&] {
    QWidget* w = ModalWindow();
    ASSERT_NE(w, nullptr);
    [&] {
      EXPECT_EQ(w->windowTitle(), QStringLiteral("System: GT-10"));
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
      auto* knob = w->findChild<VSlider*>(QStringLiteral("VSlider1_10"));
      auto* caption = w->findChild<QLabel*>(QStringLiteral("SliderLabel10"));
      ASSERT_TRUE(knob && caption && knob->isVisible());
      EXPECT_EQ(caption->text(), QStringLiteral("Knob 4"));
      const QString value = knob->Text();
      // The knob's track above its cap under the pointer, where a click steps the value up.
      const QPoint spot = AboveTheCap(*knob);
      ASSERT_TRUE(QTest::qWaitFor([&] {
        const QPoint off = pointer.Global() - knob->mapToGlobal(spot);
        if (!off.isNull()) w->move(w->pos() + off);
        return off.isNull() && pointer.WindowUnder() == w->windowHandle();
      }));
      EXPECT_EQ(pointer.Click(), w->windowHandle());
      EXPECT_EQ(knob->Text(), value);
      checked = true;
    }();
    // Esc: a question would come as a box of its own.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked << box->text();
        box->button(QMessageBox::Yes)->click();
      }
    });
    answer.start(20);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 3000));
  });
  EXPECT_EQ(pointer.Click(), form.windowHandle());
  EXPECT_TRUE(checked);
  EXPECT_TRUE(asked.isEmpty()) << asked.join(" / ").toStdString();
  EXPECT_EQ(a.Link().TxQueueCount(), 0);
  EXPECT_TRUE(bus.SentMessages().empty());
  ASSERT_TRUE(a.ShutDown());
  EXPECT_EQ(SlotFile(), before);
}

// The plug-ins' windows, each opened by the first click of a double click: its second click does
// nothing in the window, and a click of the window's own a moment later at the same place does
// what it does.
class PlugInOpeningClick;
struct PlugInOpening {
  const char* name;
  const char* plugIn;
  // Readies the program: where the opening click goes, and the window it opens.
  std::function<testing::OpeningCase(PlugInOpeningClick& t)> make;
  bool onTop = false;  // the main window kept on top of the others
};

void PrintTo(const PlugInOpening& c, std::ostream* out) { *out << c.name; }

class PlugInOpeningClick : public ProgramPlugIns, public ::testing::WithParamInterface<PlugInOpening> {
 public:
  Application& App() { return *app; }
  SyxForm* OpenGT8() { return OpenGT8File(*app); }
  bool SelectAPatch(SyxForm& w) { return SelectPatchToRaise(w).patch != nullptr; }
  // Messages the program sent to the unit or has queued for it (a live value waiting for its
  // timer goes into the queue first).
  std::string MessagesForTheUnit() {
    app->Link().FlushLiveValue();
    return std::to_string(bus.SentMessages().size() + static_cast<size_t>(app->Link().TxQueueCount()));
  }
  // The main window's list of `command` in `section`, and its entry `entry`.
  testing::ClickSpot ListEntry(int section, int command, int entry) {
    MenuForm& form = *app->MainWindow();
    form.BuildMenus(section);
    form.MenuControl1Command(command);
    return DetailEntry(form, entry);
  }
};

// Closes a plug-in's window by Esc, dropping what the window's own click changed.
void EscDropping(QWidget& w) {
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::Yes)->click();
  });
  QTest::keyClick(&w, Qt::Key_Escape);
}

std::vector<PlugInOpening> PlugInOpenings() {
  return {
      // "GT-10 System Data": "Knob 4" on the first page steps up by a click above its cap.
      {"Rackdata", "Rackdata",
       [](PlugInOpeningClick& t) -> testing::OpeningCase {
         if (t.App().Start("") != 0) return {};
         auto knob = [](QWidget& w) { return w.findChild<VSlider*>(QStringLiteral("VSlider1_10")); };
         return {t.ListEntry(kSystemSection, 1, 5),
                 {ModalWindow, knob, [](QWidget& k) { return AboveTheCap(static_cast<VSlider&>(k)); },
                  [knob](QWidget& w) { return knob(w)->Text().toStdString(); }, EscDropping}};
       }},
      // Linkboard from the Add-ins list: "Add" adds a row.
      {"Linkboard", "Linkboard",
       [](PlugInOpeningClick& t) -> testing::OpeningCase {
         if (t.App().Start("") != 0) return {};
         return {t.ListEntry(kToolsSection, 1, 1),
                 {ModalWindow, [](QWidget& w) -> QWidget* { return w.findChild<Button*>(QStringLiteral("Add")); },
                  [](QWidget& b) { return b.rect().center(); },
                  [](QWidget& w) {
                    return std::to_string(w.findChild<QListWidget*>(QStringLiteral("List1"))->count());
                  },
                  [](QWidget& w) { w.close(); }}};
       }},
      // "Tonecurve" from the Tools menu of a bank window: the EQ's on switch goes to the unit at
      // once.
      {"Tonecurve", "Curvex",
       [](PlugInOpeningClick& t) -> testing::OpeningCase {
         SyxForm* w = t.OpenGT8();
         if (!w || !t.SelectAPatch(*w)) return {};
         return {testing::MenuEntry(*w->Bars().MenuBar(), w->Bars().MenuItem(kCmdTools + 1)),
                 {ModalWindow, [](QWidget& d) { return d.findChild<QWidget*>(QStringLiteral("EqOn")); },
                  [](QWidget& b) { return b.rect().center(); },
                  [&t](QWidget&) { return t.MessagesForTheUnit(); },
                  [](QWidget& d) {
                    // Cancel puts the unit back; nothing is asked.
                    if (QWidget* cancel = d.findChild<QWidget*>(QStringLiteral("CtrlButton2")))
                      QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(10, 10));
                    if (d.isVisible()) EscDropping(d);
                  }}};
       }},
  };
}

TEST_P(PlugInOpeningClick, DoesNothingInTheWindowItOpened) {
  const PlugInOpening& c = GetParam();
  testing::PlugInsFolder plugIns;
  plugIns.Add(QString::fromLatin1(c.plugIn));
  if (c.onTop) {
    settings.reg().CreateRegKey(RegRoot::CurrentUser, "Multi");
    settings.reg().SetRegValue(RegRoot::CurrentUser, "Multi", "CtlPnlOnTop", -1);
  }
  Make(plugIns.Path());
  testing::DoubleClickThatOpens(c.make(*this));
}

std::vector<PlugInOpening> OnTop(std::vector<PlugInOpening> cases) {
  for (PlugInOpening& c : cases) c.onTop = true;
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPlugIn, PlugInOpeningClick, ::testing::ValuesIn(PlugInOpenings()),
                         [](const ::testing::TestParamInfo<PlugInOpening>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(EveryPlugInMainWindowOnTop, PlugInOpeningClick, ::testing::ValuesIn(OnTop(PlugInOpenings())),
                         [](const ::testing::TestParamInfo<PlugInOpening>& info) { return info.param.name; });

}  // namespace
}  // namespace tnr

namespace tnr {
namespace {

// Under a window manager (openbox; run by scripts/with-window-manager, skipped offscreen), with
// "main window on top": Rackdata opened from the System Data list, and the question its close box
// asks during a transmission, come in front of the main window that lies over their middle; the
// question stays there when the main window is clicked.
TEST_F(ProgramPlugIns, UnderAWindowManagerAPlugInAndItsQuestionComeInFrontOfTheMainWindowOnTop) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  QTemporaryDir native;
  UseNativeSettings(native);
  settings.reg().CreateRegKey(RegRoot::CurrentUser, "Multi");
  settings.reg().SetRegValue(RegRoot::CurrentUser, "Multi", "CtlPnlOnTop", -1);
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("Rackdata"));
  Application& a = Make(plugIns.Path());
  ASSERT_EQ(a.Start(""), 0);
  MenuForm& form = *a.MainWindow();
  ASSERT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  form.BuildMenus(kSystemSection);
  form.MenuControl1Command(1);
  ASSERT_GE(form.DetailEntries().size(), 4u);

  // Each point of `w` is the top window there; the main window covers one of them at least.
  auto inFront = [&form](QWidget& w, const std::vector<QPoint>& points) {
    bool covered = false;
    for (const QPoint& p : points) {
      const QPoint at = w.mapToGlobal(p);
      covered = covered || form.geometry().contains(at);
      EXPECT_EQ(QApplication::topLevelAt(at), w.window()) << at.x() << "," << at.y();
    }
    EXPECT_TRUE(covered);
  };
  bool seen = false, asked = false;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    seen = true;
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d, 10000));
    form.move(d.geometry().center() - QPoint(form.width() / 2, form.height() / 2));
    QTest::qWait(200);
    inFront(d, {d.rect().center()});
    QWidget* transmit = d.findChild<QWidget*>(QStringLiteral("CButton0"));
    ASSERT_NE(transmit, nullptr);
    QTest::mouseClick(transmit, Qt::LeftButton, {}, QPoint(10, 10));
    testing::WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
      asked = true;
      EXPECT_TRUE(QTest::qWaitFor([&] { return box.isActiveWindow(); }, 10000));
      QTest::qWait(200);
      std::vector<QPoint> middles;
      for (QAbstractButton* b : box.buttons()) middles.push_back(b->mapTo(&box, b->rect().center()));
      inFront(box, middles);
      // A click on the main window: the window manager focuses and lifts it, the focus goes on to
      // the box, and the box stays in front.
      form.activateWindow();
      QTest::qWait(300);
      EXPECT_TRUE(QTest::qWaitFor([&] { return box.isActiveWindow(); }, 10000));
      QTest::qWait(200);
      inFront(box, middles);
      QDir().mkpath(TNR_PICTURE_DIR);
      QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(TNR_PICTURE_DIR) +
                                                           "/rackdata-question-over-main-window-on-top.png");
      box.button(QMessageBox::Yes)->click();
    });
    d.close();
  });
  form.ActivateListItem(4);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace tnr

namespace tnr {
namespace {

// A plug-in's window and the window it was run from: the main window or a bank window.
struct RunFrom {
  const char* name;
  const char* plugIn;
  // Starts the program and returns the window that runs the plug-in; `run` then opens it.
  std::function<QWidget*(ProgramPlugIns& t, Application& a, std::function<void()>& run)> make;
  // Closes the plug-in's window without keeping anything.
  std::function<void(QDialog& d)> close;
};

void PrintTo(const RunFrom& c, std::ostream* out) { *out << c.name; }

class PlugInInFront : public ProgramPlugIns, public ::testing::WithParamInterface<RunFrom> {
 public:
  SyxForm* OpenGT8(Application& a) { return OpenGT8File(a); }
};

// Under a window manager (openbox; run by scripts/with-window-manager, skipped offscreen): the
// plug-in's window belongs to the window it was run from, as a dialog does, which keeps it in
// front of that window when that window is raised and activated over it. openbox keeps a modal
// dialog that belongs to no window (Qt hands it to the program's window group) in front of all the
// program's windows as well: only the window it belongs to tells the two apart, and the raise
// shows what the belonging is for.
TEST_P(PlugInInFront, UnderAWindowManagerStaysInFrontOfTheWindowThatRunsIt) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  const RunFrom& c = GetParam();
  QTemporaryDir native;
  UseNativeSettings(native);
  ASSERT_TRUE(QtSettingsStore(QSettings::UserScope).CreateSection("Multi"));
  testing::PlugInsFolder plugIns;
  plugIns.Add(QString::fromLatin1(c.plugIn));
  Application& a = Make(plugIns.Path());
  std::function<void()> run;
  QWidget* host = c.make(*this, a, run);
  ASSERT_TRUE(host && run);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host, 10000));

  bool seen = false;
  testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
    seen = true;
    [&] {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d, 10000));
      ASSERT_NE(d.windowHandle(), nullptr);
      // Belonging to the host, it is kept in front of it: the host moved over the middle of the
      // plug-in's window, raised and activated there as a click on it would, the window manager
      // hands the focus on to the plug-in's window, which stays in front.
      EXPECT_EQ(d.windowHandle()->transientParent(), host->windowHandle())
          << "the plug-in's window does not belong to the window that runs it";
      const QPoint middle = d.frameGeometry().center();
      host->move(middle - QPoint(host->width() / 2, host->height() / 2));
      ASSERT_TRUE(QTest::qWaitFor([&] { return host->frameGeometry().contains(middle); }, 10000));
      host->raise();
      host->activateWindow();
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return d.isActiveWindow() && QGuiApplication::topLevelAt(middle) == d.windowHandle(); }, 10000))
          << "the window that runs the plug-in covers its window";
    }();
    c.close(d);
  });
  run();
  EXPECT_TRUE(seen) << "the plug-in's window did not open";
}

INSTANTIATE_TEST_SUITE_P(
    EachHost, PlugInInFront,
    ::testing::Values(
        // "GT-10 System Data" of the main window's System list runs Rackdata.
        RunFrom{"RackdataFromTheMainWindow", "Rackdata",
                [](ProgramPlugIns&, Application& a, std::function<void()>& run) -> QWidget* {
                  if (a.Start("") != 0) return nullptr;
                  MenuForm& form = *a.MainWindow();
                  form.BuildMenus(kSystemSection);
                  form.MenuControl1Command(1);
                  if (form.DetailEntries().size() < 5) return nullptr;
                  run = [&form] { form.ActivateListItem(5); };
                  return &form;
                },
                [](QDialog& d) {
                  QTimer::singleShot(0, [] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                      box->button(QMessageBox::Yes)->click();
                  });
                  QTest::keyClick(&d, Qt::Key_Escape);
                }},
        // "Tonecurve" from a bank window's Tools menu runs Curvex.
        RunFrom{"TonecurveFromABankWindow", "Curvex",
                [](ProgramPlugIns& t, Application& a, std::function<void()>& run) -> QWidget* {
                  SyxForm* w = static_cast<PlugInInFront&>(t).OpenGT8(a);
                  if (!w) return nullptr;
                  w->Document().SetSelectedCell(0, 0);
                  w->Document().SelectPatch();
                  QAction* tonecurve = w->Bars().MenuItem(kCmdTools + 1);
                  if (!tonecurve) return nullptr;
                  run = [tonecurve] { tonecurve->trigger(); };
                  DocumentWindows::Activate(w, false);
                  return w;
                },
                [](QDialog& d) {
                  if (QWidget* cancel = d.findChild<QWidget*>(QStringLiteral("CtrlButton2")))
                    QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(10, 10));
                  if (d.isVisible()) d.reject();
                }}),
    [](const ::testing::TestParamInfo<RunFrom>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tnr

namespace tnr {
namespace {

// What the unit plays, as the program's record of it must follow every command the program sends:
// a GT-8 (or GT-5) unit on the loopback, the program with Tonecurve and Rackdata, a set of the
// user's own. The unit is the simulated one, fed every message that left the output.
class UnitFollowsProgram : public ProgramPlugIns {
 public:
  UnitFollowsProgram() {
    plugIns.Add(QStringLiteral("Curvex"));
    plugIns.Add(QStringLiteral("Rackdata"));
    // The unit is not stepped to a patch's number before it gets the patch (the patch alone, as
    // the guitarist who tried it had it).
    settings.reg().CreateRegKey(RegRoot::CurrentUser, "Multi");
    settings.reg().SetRegValue(RegRoot::CurrentUser, "Multi", "SyncPatchNum", 0);
  }

  // The first `patches` patches (bank 1 on) of the GT-8 field file, as a set of the user's own.
  std::string GT8Set(int patches, const std::string& name = "my set.syx") {
    const std::string all = ReadBytes(fs::path(TNR_FIXTURES_DIR) / "gt8" / "patch-141400-1.syx");
    const fs::path to = files.path() / name;
    std::ofstream(to, std::ios::binary) << all.substr(0, static_cast<size_t>(patches) * 1010);
    return to.string();
  }
  std::string Copy(const std::string& model, const std::string& file) {
    const fs::path to = files.path() / file;
    fs::copy_file(fs::path(TNR_FIXTURES_DIR) / model / file, to, fs::copy_options::overwrite_existing);
    return to.string();
  }

  // The program started on `file` (none: on the windows of the last run), and its first bank window.
  SyxForm* Start(const std::string& file) {
    settings.Reopen();
    Application& a = Make(plugIns.Path());
    if (a.Start(file.empty() ? "" : "\"" + file + "\"") != 0) return nullptr;
    return Bank(0);
  }
  SyxForm* Bank(size_t k) {
    std::vector<SyxForm*> banks;
    for (OpenDocumentWindow* o : app->Windows().Windows())
      if (auto* f = dynamic_cast<SyxForm*>(o)) banks.push_back(f);
    return k < banks.size() ? banks[k] : nullptr;
  }
  void Close() {
    ASSERT_TRUE(app->MainWindow()->close());
    app.reset();
  }

  // Lets what the program queued for the unit go out without the unit's pause between messages,
  // as a user who waits sees it go, and what it queues as the queue runs empty with it.
  void Drain() {
    MidiLink& link = app->Link();
    QElapsedTimer clock;
    clock.start();
    while (!testing::TransmitOver(link) && clock.elapsed() < 60000) {
      if (link.TxQueueCount() > 0) link.SendNextQueued();
      QCoreApplication::processEvents(QEventLoop::AllEvents, link.TxQueueCount() > 0 ? 0 : 10);
    }
    ASSERT_TRUE(testing::TransmitOver(link));
  }
  // The messages that left since the last look, once nothing more is on its way: the unit of
  // `model` takes them. Counted: those that write its temporary patch (`all`: every one).
  size_t Heard(gtsim::Unit& unit, size_t* all = nullptr) {
    Drain();
    // A send the program makes on a timer of its own comes late.
    QTest::qWait(MidiInput::kLongestSendDelay);
    Drain();
    const std::vector<LoopbackMidi::Sent> sent = bus.SentMessages();
    bus.ClearSent();
    if (all) *all = sent.size();
    const uint32_t temp = static_cast<uint32_t>(EditTempAddress(unit.Model()));
    size_t writes = 0;
    for (const LoopbackMidi::Sent& m : sent) {
      unit.Receive(m.bytes, 0);
      for (size_t i = 3; i + 2 < m.bytes.size(); ++i)
        if (m.bytes[i] == 0x12 && m.bytes[i + 1] == ((temp >> 24) & 0x7F) && m.bytes[i + 2] == ((temp >> 16) & 0x7F)) {
          ++writes;
          break;
        }
    }
    return writes;
  }
  // Where the unit's temporary patch holds other bytes than the window's current patch: the bytes a
  // patch send carries, as "byte: unit/window" (empty: it plays exactly the window's patch).
  static std::string Differs(const gtsim::Unit& unit, const SyxForm& w) {
    const cPatch* shown = w.Document().currentPatchIndex() > 0 ? w.Document().onePatch() : nullptr;
    if (!shown) return "no current patch";
    const std::vector<uint8_t> held = unit.PatchBytes(EditTempAddress(unit.Model()));
    std::string out;
    for (const SendBlock& b : SendBlocksOf(unit.Model()))
      for (int i = b.first; i <= b.last; ++i)
        if (held.at(size_t(i)) != shown->Data(i))
          out += std::to_string(i) + ": " + std::to_string(held[size_t(i)]) + "/" + std::to_string(shown->Data(i)) + " ";
    return out;
  }

  // The window's current cell clicked, as the user plays its patch.
  static void Click(SyxForm& w, int32_t line, int32_t patch) {
    w.Commands().ClickPatch(line, patch);
    ASSERT_GT(w.Document().PatchDataPresent(line, patch), 0);
  }
  static void Rename(SyxForm& w, const QString& name) {
    testing::WhenDialogOpens<QInputDialog>([name](QInputDialog& d) {
      d.setTextValue(name);
      d.accept();
    });
    w.Commands().ExecuteCommand(kCmdRename);
  }

  Application& App() { return *app; }
  LoopbackMidi& Bus() { return bus; }

  testing::TempFolder files;
  testing::PlugInsFolder plugIns;
};

void PressPlugInButton(QDialog& d, const char* name) {
  QWidget* b = d.findChild<QWidget*>(QString::fromLatin1(name));
  ASSERT_NE(b, nullptr) << name;
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
}

// A command that sends to the unit while it plays the window's current patch.
struct Command {
  const char* name;
  const char* model;  // the set: the GT-8 one of the user's, or the GT-5 field file
  std::function<void(UnitFollowsProgram& t, SyxForm& w)> run;
  // The messages it writes into the unit's temporary patch, nothing more: a patch the unit holds
  // already is not sent again (29 messages a GT-8 patch, 7 a GT-5 one).
  size_t during = 0;
  // Where the current patch is afterwards (bank line, patch); -1: where it was.
  int32_t line = -1, patch = -1;
};

void PrintTo(const Command& c, std::ostream* out) { *out << c.name; }

class UnitPlaysThroughACommand : public UnitFollowsProgram, public ::testing::WithParamInterface<Command> {};

// The unit plays the set's first patch (a click); then a command sends to the unit. The unit ends
// playing exactly the patch the window shows, and the program knows it: a rename sends the patch
// again, once, and the next start (after a save) reopens the window on that patch and plays it
// once more, as it does where nothing else was sent.
TEST_P(UnitPlaysThroughACommand, TheUnitPlaysTheShownPatchAndTheProgramKnowsIt) {
  const Command& c = GetParam();
  const bool gt5 = std::string(c.model) == "gt5";
  const std::string file = gt5 ? Copy("gt5", "patch-654-1.syx") : GT8Set(2);
  gtsim::Unit unit(gt5 ? kGT5 : kGT8);
  SyxForm* w = Start(file);
  ASSERT_NE(w, nullptr);
  BankDocument& doc = w->Document();
  ASSERT_EQ(doc.PatchFormat(), unit.Model());
  // The first patch's cell (a revert replaces its record).
  const int32_t firstLine = doc.BankToSlot(doc.onePatch(1)->Bank()), firstNum = doc.onePatch(1)->num();
  Click(*w, firstLine, firstNum);
  // A patch send: its blocks, and for the GT-5 the byte that makes the unit take them.
  const size_t perPatch = static_cast<size_t>(MessagesPerPatch(unit.Model())) + (gt5 ? 1 : 0);
  ASSERT_EQ(Heard(unit), perPatch);
  ASSERT_EQ(Differs(unit, *w), "");

  c.run(static_cast<UnitFollowsProgram&>(*this), *w);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Heard(unit), c.during) << "the command";
  EXPECT_EQ(Differs(unit, *w), "") << "after the command";
  const int32_t line = c.line >= 0 ? c.line : firstLine;
  const int32_t patch = c.line >= 0 ? c.patch : firstNum;
  ASSERT_EQ(doc.CurrentBank(), line);
  ASSERT_EQ(doc.CurrentPatch(), patch);

  Rename(*w, QStringLiteral("RENAMED1"));
  ASSERT_EQ(doc.onePatch()->Name().substr(0, 8), "RENAMED1");
  EXPECT_EQ(Heard(unit), perPatch) << "the rename";
  EXPECT_EQ(Differs(unit, *w), "") << "after the rename";

  ASSERT_TRUE(w->Commands().SaveBankWindow(false));
  Close();
  w = Start("");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Document().CurrentBank(), line);
  EXPECT_EQ(w->Document().CurrentPatch(), patch);
  ASSERT_GT(w->Document().currentPatchIndex(), 0);
  EXPECT_EQ(w->Document().onePatch()->Name().substr(0, 8), "RENAMED1");
  EXPECT_EQ(Heard(unit), perPatch) << "the next start";
  EXPECT_EQ(Differs(unit, *w), "") << "at the next start";
  Close();
}

// With a GT-10 unit on the output, a GT-8 set converted to GT-10, its first patch played on the
// GT-10, then the file read back (Revert): the window holds the GT-8 patches again, which no GT-8
// unit played. Nothing goes out, not at the revert nor at the next starts.
TEST_F(UnitFollowsProgram, ARevertToTheFilesModelPlaysNothingOfIt) {
  gtsim::Unit unit(kGT10);
  SyxForm* w = Start(GT8Set(2));
  ASSERT_NE(w, nullptr);
  w->Commands().ExecuteCommand(kCmdToGT10);
  ASSERT_EQ(w->Document().PatchFormat(), kGT10);
  size_t all = 0;
  EXPECT_EQ(Heard(unit, &all), 0u);
  EXPECT_EQ(all, 0u) << "the conversion";
  Click(*w, 0, 0);
  ASSERT_EQ(Heard(unit), static_cast<size_t>(MessagesPerPatch(kGT10)));
  ASSERT_EQ(Differs(unit, *w), "");
  w->Commands().ExecuteCommand(kCmdRevert);
  ASSERT_EQ(w->Document().PatchFormat(), kGT8);
  ASSERT_EQ(w->Document().currentPatchIndex(), 1);
  Heard(unit, &all);
  EXPECT_EQ(all, 0u) << "the revert";
  Close();
  for (int start = 1; start <= 2; ++start) {
    w = Start("");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Document().PatchFormat(), kGT8);
    Heard(unit, &all);
    EXPECT_EQ(all, 0u) << "start " << start;
    Close();
  }
}

// Tonecurve on a patch the unit does not play (the first patch of a set just opened; a copy of
// the set in a second window, while the unit plays the first window's second patch): the unit
// plays the patch first, hears the change on it, and after Cancel holds exactly that patch.
TEST_F(UnitFollowsProgram, TonecurveOnAPatchOnlyShownPlaysItFirst) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "a copy in a second window" : "the set's first patch, just opened");
    // No window of the run before comes back.
    settings.reg().SetRegValue(RegRoot::CurrentUser, "Multi", "InitState", 0);
    gtsim::Unit unit(kGT8);
    SyxForm* w = Start(GT8Set(2));
    ASSERT_NE(w, nullptr);
    if (second) {
      Click(*w, 0, 1);
      ASSERT_EQ(Heard(unit), static_cast<size_t>(MessagesPerPatch(kGT8)));
      app->TakeHandedOverPath(GT8Set(2, "other.syx"));
      w = Bank(1);
      ASSERT_NE(w, nullptr);
      ASSERT_EQ(w->Document().FileName(), "other.syx");
    }
    ASSERT_TRUE(w->Document().CurrentUnplayed());
    bool shown = false;
    testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
      shown = true;
      // The patch went to the unit as the dialog opened.
      EXPECT_EQ(Heard(unit), static_cast<size_t>(MessagesPerPatch(kGT8)));
      EXPECT_EQ(Differs(unit, *w), "");
      PressPlugInButton(d, "EqOn");
      Drain();
      PressPlugInButton(d, "CtrlButton2");
    });
    w->Bars().MenuItem(kCmdTools + 1)->trigger();
    ASSERT_TRUE(shown);
    Heard(unit);
    EXPECT_EQ(Differs(unit, *w), "");
    EXPECT_FALSE(w->Document().CurrentUnplayed());
    Close();
  }
}

std::vector<Command> Commands() {
  using T = UnitFollowsProgram;
  // Tonecurve run on the window's current patch; `act` answers its window, as a user who waits for
  // what each click sends to go out.
  const auto tonecurve = [](std::function<void(T&, QDialog&)> act) {
    return [act](T& t, SyxForm& w) {
      bool shown = false;
      testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
        shown = true;
        act(t, d);
      });
      QAction* run = w.Bars().MenuItem(kCmdTools + 1);
      ASSERT_NE(run, nullptr);
      run->trigger();
      ASSERT_TRUE(shown);
    };
  };
  const auto cancel = [](T&, QDialog& d) { PressPlugInButton(d, "CtrlButton2"); };
  const auto ok = [](T&, QDialog& d) { PressPlugInButton(d, "CtrlButton3"); };
  // A change the window sends to the unit at once: the EQ switched.
  const auto change = [](T& t, QDialog& d) {
    PressPlugInButton(d, "EqOn");
    t.Drain();
  };
  const auto then = [](std::function<void(T&, QDialog&)> a, std::function<void(T&, QDialog&)> b) {
    return [a, b](T& t, QDialog& d) {
      a(t, d);
      b(t, d);
    };
  };
  const auto editor = [](std::function<void(EditForm&)> act) {
    return [act](T& t, SyxForm& w) {
      w.Commands().OpenInEditor(-1);
      EditForm* e = t.App().Editor();
      ASSERT_TRUE(e && e->isVisible());
      act(*e);
      if (::testing::Test::HasFatalFailure()) return;
      t.Drain();
      QTest::mouseClick(e->Save, Qt::LeftButton);
      ASSERT_FALSE(e->isVisible());
    };
  };
  const auto move = [](SyxForm& w) {
    BankCommands& commands = w.Commands();
    ASSERT_TRUE(commands.BeginDrag(0, 0));
    ASSERT_EQ(commands.DropOnGrid(2, 1, commands.DragData(), DragKeys{}, true), DropEffect::kMove);
    commands.CompleteDropPatch(0, 0, DropEffect::kMove);
    ASSERT_EQ(w.Document().onePatch()->Number(), "3-2");
  };
  return {
      {"Nothing", "gt8", [](T&, SyxForm&) {}},
      {"TonecurveCancelled", "gt8", tonecurve(cancel), 8},
      {"TonecurveStepThenCancel", "gt8", tonecurve(then(change, cancel)), 1 + 8},
      {"TonecurveStepThenOK", "gt8", tonecurve(then(change, ok)), 1},
      {"GT5TonecurveStepThenCancel", "gt5", tonecurve(then(change, cancel)), 7 + 7},
      {"EditorKnobThenOK", "gt8", editor([](EditForm& e) { testing::TurnFirstKnob(e); }), 1},
      {"EditorPageNumberPresetThenOK", "gt8",
       editor([](EditForm& e) {
         ASSERT_GT(e.PresetSelection->count(), 1);
         e.PresetSelection->setCurrentIndex(1);
         emit e.PresetSelection->activated(1);
       }),
       2},
      {"SystemDataTransmitted", "gt8",
       [](T& t, SyxForm&) {
         MenuForm& form = *t.App().MainWindow();
         form.BuildMenus(kSystemSection);
         form.MenuControl1Command(1);
         ASSERT_GE(form.DetailEntries().size(), 4u);
         ASSERT_EQ(form.DetailEntries()[3].text, "GT-8 System Data");
         size_t sent = 0;
         testing::WhenDialogOpens<QDialog>([&](QDialog& d) {
           PressPlugInButton(d, "CButton0");
           t.Drain();
           sent = t.Bus().SentMessages().size();
           PressPlugInButton(d, "CButton3");
         });
         form.ActivateListItem(4);
         EXPECT_GT(sent, 100u) << "the system data went out";
       }},
      {"BulkSentToTheUnit", "gt8",
       [](T& t, SyxForm& w) {
         w.Commands().ExecuteCommand(kCmdBulkSend);
         auto* send = qobject_cast<BulkFromPcControl*>(t.App().MainWindow()->InitiatedPanel());
         ASSERT_NE(send, nullptr);
         QTest::mouseClick(send->OkButton(), Qt::LeftButton, {}, QPoint(5, 5));
         t.Drain();
         // Both patches went to their user memories.
         EXPECT_GE(t.Bus().SentMessages().size(), 2u * static_cast<size_t>(MessagesPerPatch(kGT8)));
       }},
      {"DeletedAndUndeleted", "gt8",
       [](T&, SyxForm& w) {
         w.Commands().ExecuteCommand(kCmdDelete);
         ASSERT_EQ(w.Document().currentPatchIndex(), 0);
         testing::WhenDialogOpens<UndeleteForm>([](UndeleteForm& d) {
           ASSERT_EQ(d.List()->count(), 1);
           d.List()->item(0)->setCheckState(Qt::Checked);
           for (Button* b : d.findChildren<Button*>())
             if (b->ButtonText() == QStringLiteral("OK")) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
         });
         w.Commands().ExecuteCommand(kCmdUndelete);
         ASSERT_EQ(w.Document().currentPatchIndex(), 1);
       }},
      // The unit hears the new name, then the file's patch again.
      {"RenamedThenReverted", "gt8",
       [](T& t, SyxForm& w) {
         T::Rename(w, QStringLiteral("CHANGED"));
         t.Drain();
         w.Commands().ExecuteCommand(kCmdRevert);
         ASSERT_EQ(w.Document().onePatch()->Name().substr(0, 7), "Beatles");
       },
       29 + 29},
      // The revert takes the patch back to its place in the file, where the unit plays it as it is.
      {"MovedThenReverted", "gt8",
       [move](T&, SyxForm& w) {
         move(w);
         w.Commands().ExecuteCommand(kCmdRevert);
       }},
      {"MovedToBank3Patch2", "gt8", [move](T&, SyxForm& w) { move(w); }, 0, 2, 1},
  };
}

INSTANTIATE_TEST_SUITE_P(Each, UnitPlaysThroughACommand, ::testing::ValuesIn(Commands()),
                         [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tnr
