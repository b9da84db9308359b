// A guitarist's first hour with the program, walked through its own windows over the JACK bus with
// a simulated GT-10 as the unit: the first start, the connections, a bulk dump into a new window,
// edits between two windows, saving in three formats and reading them back, a bulk send, a GT-8
// file converted, a workbook, a zip and a printed report, and a quit that brings the windows back.
// Each step is checked in the program's own state and in the unit's memory, and leaves a picture
// of the screen (all the program's windows where they stand) in the pictures folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "../files/DocumentTestSupport.h"
#include "../files/FilesTestSupport.h"
#include "../support/QtTestSupport.h"
#include "../support/TempFolder.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "bank/BankCommandState.h"
#include "bank/PatchMime.h"
#include "bank/SyxForm.h"
#include "bank/UndeleteForm.h"
#include "controls/Button.h"
#include "documents/CommandIds.h"
#include "files/LibrarianFile.h"
#include "documents/TextForm.h"
#include "documents/ZipForm.h"
#include "transfer/BulkFromPcControl.h"
#include "transfer/BulkToPcControl.h"
#include "transfer/LoadOnePatchControl.h"
#include "transfer/MIDIConnectionsControl.h"
#include "midi/MidiLink.h"
#include "midi/MidiLog.h"
#include "midi/PatchSenders.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "platform/QtSettingsStore.h"
#include "platform/RtMidiPorts.h"
#include "shell/Application.h"
#include "shell/MenuForm.h"
#include "foundation/ShellPainting.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;
using testing::RecordedMessages;
using testing::TempFolder;

// Runs the program's events until `done` holds; generous, as a loaded machine runs late.
bool WaitFor(const std::function<bool()>& done, int ms = 60000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

std::string Hex(const cPatch& p) {
  std::string s;
  for (int i = 0; i <= LastByteOf(p.PatchFormat()); ++i) s += HexByte(p.Data(i));
  return s;
}

int PlaceNumber(const cPatch& p) { return p.Bank() * 4 + p.num(); }

// What a window holds, by place: name and bytes of every live patch.
struct Held {
  std::string name, hex;
  bool operator==(const Held&) const = default;
};
using Contents = std::map<std::pair<int32_t, int32_t>, Held>;

// The patches of a window in the order of their places.
std::vector<std::string> InOrder(const Contents& c) {
  std::vector<std::string> out;
  for (const auto& [place, held] : c) out.push_back(held.name + " " + held.hex);
  return out;
}

// The places where two windows' contents differ (at most five), or "" when they are the same.
std::string Differences(const Contents& got, const Contents& want) {
  std::string out;
  int shown = 0;
  auto note = [&](std::pair<int32_t, int32_t> place, const std::string& what) {
    if (shown++ < 5) out += "bank " + std::to_string(place.first) + " patch " + std::to_string(place.second) + ": " + what + "; ";
  };
  for (const auto& [place, held] : want) {
    auto it = got.find(place);
    if (it == got.end()) note(place, "missing");
    else if (it->second.name != held.name) note(place, "name \"" + it->second.name + "\" for \"" + held.name + "\"");
    else if (it->second.hex != held.hex) {
      size_t at = 0;
      while (at < held.hex.size() && it->second.hex[at] == held.hex[at]) ++at;
      note(place, "bytes differ from byte " + std::to_string(at / 2));
    }
  }
  for (const auto& [place, held] : got)
    if (!want.count(place)) note(place, "not expected");
  if (shown > 5) out += std::to_string(shown) + " in all";
  return out;
}

// `lastByte`: the bytes compared end there (-1: at the model's last byte).
Contents ContentsOf(const BankDocument& doc, int lastByte = -1) {
  Contents c;
  for (const auto& p : doc.AllPatches()) {
    if (p->Deleted()) continue;
    std::string hex = Hex(*p);
    if (lastByte >= 0) hex.resize(2 * static_cast<size_t>(lastByte + 1));
    c[{p->Bank(), p->num()}] = {p->Name(), hex};
  }
  return c;
}

const cPatch* InCell(BankDocument& doc, int32_t line, int32_t num) {
  const int32_t at = doc.PatchDataPresent(line, num);
  return at > 0 ? doc.AllPatches()[static_cast<size_t>(at - 1)].get() : nullptr;
}

// The program's bank windows, in the order they opened.
std::vector<SyxForm*> BankWindows(Application& a) {
  std::vector<SyxForm*> out;
  for (OpenDocumentWindow* w : a.Windows().Windows())
    if (auto* f = dynamic_cast<SyxForm*>(w)) out.push_back(f);
  return out;
}

template <typename Form>
Form* Newest(Application& a) {
  Form* found = nullptr;
  for (OpenDocumentWindow* w : a.Windows().Windows())
    if (auto* f = dynamic_cast<Form*>(w)) found = f;
  return found;
}

// The screen as the user sees it: the desktop with every visible window of the program where it
// stands, the active one last.
void SaveScreen(const QString& name) {
  QScreen* screen = QGuiApplication::primaryScreen();
  QImage image(screen->geometry().size(), QImage::Format_RGB32);
  image.fill(QColor(58, 110, 165));
  QPainter painter(&image);
  QWidget* active = QApplication::activeWindow();
  std::vector<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != active) shown.push_back(w);
  if (active && active->isVisible()) shown.push_back(active);
  for (QWidget* w : shown) {
    painter.drawPixmap(w->geometry().topLeft(), w->grab());
    painter.setPen(Qt::black);
    painter.drawRect(w->geometry().adjusted(-1, -1, 0, 0));
  }
  painter.end();
  QDir().mkpath(TNR_PICTURE_DIR);
  EXPECT_TRUE(image.save(QString(TNR_PICTURE_DIR) + "/journey-" + name + ".png"));
}

// Clicks a list row of a panel of the main window through the window system.
void ClickRow(QWidget& window, QListWidget* list, int row) {
  QWindow* handle = window.windowHandle();
  const QPoint p = list->viewport()->mapTo(&window, list->visualItemRect(list->item(row)).center());
  QTest::mouseMove(handle, p);
  QTest::mouseClick(handle, Qt::LeftButton, {}, p);
}

// Clicks one of the program's buttons as the user does: through the window system, which hands
// the press and the release to the button under the pointer.
void ClickButton(QWidget& button) {
  QWidget& window = *button.window();
  const QPoint p = button.mapTo(&window, QPoint(button.width() / 2, button.height() / 2));
  QTest::mouseMove(window.windowHandle(), p);
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, p);
}

int RowOf(QListWidget* list, const std::string& part, const std::string& end) {
  for (int i = 0; i < list->count(); ++i) {
    const std::string text = list->item(i)->text().toStdString();
    if (text.find(part) != std::string::npos && text.ends_with(end)) return i;
  }
  return -1;
}

// Answers the next save dialog with `path` in the file type whose pattern `pattern` is.
void AnswerSaveDialog(const std::string& path, const QString& pattern) {
  testing::WhenDialogOpens<QFileDialog>([path, pattern](QFileDialog& d) {
    for (const QString& f : d.nameFilters())
      if (f.contains(pattern)) d.selectNameFilter(f);
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    QTest::keyClick(name, Qt::Key_Return);
  });
}

// A click on a cell of a window's grid (a patch box, or the line's label for num -1).
void ClickCell(SyxForm& w, int32_t line, int32_t num) {
  PatchList& g = w.Grid();
  const QRect box = g.BoxRect(line, std::max(num, 0));
  const QPoint at = num >= 0 ? box.center() : QPoint(400 / kTwipsPerPixel, box.top() + 5);
  QTest::mouseClick(&g, Qt::LeftButton, {}, at);
}

// A drag from a cell of one window (a line by its label for patch -1) dropped on a cell of another
// with the keys held. The offscreen platform runs no drag loop of its own, so the test plays the
// toolkit's part: the source grid's start of the drag, the events on the target grid, the
// source's end with the action the target took.
void DragBetween(SyxForm& from, int32_t bank, int32_t patch, SyxForm& to, int32_t toBank, int32_t toPatch,
                 Qt::KeyboardModifiers keys, Qt::DropAction expected) {
  PatchList& target = to.Grid();
  ASSERT_TRUE(from.Commands().BeginDrag(bank, patch));
  const auto mime = MimeOfBlock(from.Commands().DragData());
  const QRect box = target.BoxRect(toBank, std::max(toPatch, 0));
  const QPoint at = toPatch >= 0 ? box.center() : QPoint(400 / kTwipsPerPixel, box.top() + 5);
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, offered, mime.get(), Qt::LeftButton, keys);
  QCoreApplication::sendEvent(&target, &enter);
  QDragMoveEvent move(at, offered, mime.get(), Qt::LeftButton, keys);
  QCoreApplication::sendEvent(&target, &move);
  QDropEvent drop(at, offered, mime.get(), Qt::LeftButton, keys);
  QCoreApplication::sendEvent(&target, &drop);
  ASSERT_TRUE(drop.isAccepted());
  ASSERT_EQ(drop.dropAction(), expected);
  const DropEffect effect = expected == Qt::MoveAction ? DropEffect::kMove : DropEffect::kCopy;
  from.Commands().CompleteDropPatch(bank, patch, from.Commands().Drag().CompletedEffect(effect));
}

class Journey : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, program.path() / name);
    if (fs::exists(fs::path(TNR_DATA_FILES_DIR) / "workbooks"))
      fs::copy(fs::path(TNR_DATA_FILES_DIR) / "workbooks", program.path() / "workbooks", fs::copy_options::recursive);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(home / "user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, QString::fromStdString(home / "system"));
    sim = std::make_unique<e2e::SimProcess>(kGT10, QString::fromStdString(simName), MidiLink::kSysExInterval);
    ASSERT_TRUE(sim->Ready());
    // A dialog that nobody answers would hold the walk for ever: one left open for half a minute
    // fails the test and is closed.
    watchdog.callOnTimeout([this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != lastModal) {
        lastModal = modal;
        modalSince.restart();
      } else if (modal && modalSince.elapsed() > 30000) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "a dialog was left open: " << modal->windowTitle().toStdString() << " "
                      << (box ? box->text().toStdString() : std::string());
        modal->close();
      }
    });
    watchdog.start(1000);
  }
  void TearDown() override { app.reset(); }

  Application& Start() {
    user = std::make_unique<QtSettingsStore>(QSettings::UserScope, QSettings::IniFormat);
    machine = std::make_unique<QtSettingsStore>(QSettings::SystemScope, QSettings::IniFormat);
    ApplicationFolders folders{program.Str(), data.Str(), {}, {}};
    app = std::make_unique<Application>(*user, *machine, midi.Ports(), folders, messages);
    EXPECT_EQ(app->Start(""), 0);
    EXPECT_TRUE(app->MainWindow() && app->MainWindow()->isVisible());
    return *app;
  }
  MenuForm& Form() { return *app->MainWindow(); }
  // Opens a file as the user does by dropping it on the main window; the window that shows it.
  OpenDocumentWindow* Open(const std::string& path) {
    const size_t before = app->Windows().Windows().size();
    Form().OpenHandedOverPath(path);
    if (!WaitFor([&] { return app->Windows().Windows().size() > before; }, 20000)) {
      ADD_FAILURE() << path << " did not open; the program said: " << Shown();
      return nullptr;
    }
    return app->Windows().Windows().back();
  }
  // Every message the program showed since the last look; none is expected on this walk.
  std::string Shown() {
    std::string s;
    for (const auto& m : messages.shown) s += m.text + " | ";
    messages.shown.clear();
    return s;
  }
  std::string UserPatch(int n) { return sim->Ask("patch user " + std::to_string(n)); }

  int argc = 1;
  char arg0[9] = "test_e2e";
  char* argv[2] = {arg0, nullptr};
  QApplication qt{argc, argv};
  TempFolder home{"tnr-journey-home-"}, program{"tnr-journey-program-"}, data{"tnr-journey-data-"},
      files{"tnr-journey-files-"};
  const std::string simName = "gtsim-journey";
  std::unique_ptr<e2e::SimProcess> sim;
  RtMidiSystem midi{"tnr-e2e-journey"};
  std::unique_ptr<QtSettingsStore> user, machine;
  RecordedMessages messages;
  std::unique_ptr<Application> app;
  QTimer watchdog;
  QPointer<QWidget> lastModal;
  QElapsedTimer modalSince;
};

// Where the walk is, for a person reading the log of a failed run.
void Step(const char* what) { std::cout << "[ journey ] " << what << std::endl; }

TEST_F(Journey, AGuitaristsFirstHour) {
  Step("1. first start");
  // 1. The first start on an empty home: the main window and no message; the user picks the
  //    unit's ports in the connections panel.
  Application& a = Start();
  EXPECT_TRUE(a.FirstRun());
  EXPECT_EQ(Shown(), "");
  SaveScreen("01-first-start");
  Form().ShowConnections();
  auto* panel = qobject_cast<MIDIConnectionsControl*>(Form().MenuPanel());
  ASSERT_NE(panel, nullptr);
  const int in = RowOf(panel->List(true), simName, ":out");
  const int out = RowOf(panel->List(false), simName, ":in");
  ASSERT_GE(in, 0) << "the unit's output is not listed";
  ASSERT_GE(out, 0) << "the unit's input is not listed";
  ClickRow(Form(), panel->List(true), in);
  ClickRow(Form(), panel->List(false), out);
  SaveScreen("01-connections");
  ClickRow(Form(), panel->List(false), out);  // (the picture shows both chosen)
  // OK closes the panel: it finishes its rules and goes, so from here it is held by a guard.
  QPointer<MIDIConnectionsControl> connections = panel;
  ClickButton(*panel->OkButton());
  ASSERT_TRUE(WaitFor([&] { return !connections || connections->Rules().Finished(); }, 5000));
  EXPECT_NE(a.Midi().outPortName.find(simName), std::string::npos) << a.Midi().outPortName;
  EXPECT_NE(a.Midi().inPortName.find(simName), std::string::npos) << a.Midi().inPortName;
  ASSERT_TRUE(a.Link().OpenMIDIOutput());
  ASSERT_TRUE(sim->WaitConnected());
  EXPECT_EQ(Shown(), "");

  Step("2. bulk receive");
  // 2. The unit full of patches sends them all ("Load (bulk dump)"); they open in a new window,
  //    byte for byte as the unit holds them.
  ASSERT_EQ(sim->Ask("fill 34"), "ok");
  Form().BuildMenus(0);
  Form().MenuControl1Command(2);
  auto* receive = qobject_cast<BulkToPcControl*>(Form().MenuPanel());
  ASSERT_NE(receive, nullptr);
  // The panel opened the program's input; JACK connects it to the unit's output a little later.
  ASSERT_TRUE(WaitFor([&] { return midi.Input().State() != PortState::kClosed; }, 10000));
  ASSERT_TRUE(sim->WaitHeard());
  SaveScreen("02-bulk-receive-waiting");
  ASSERT_EQ(sim->Ask("dump 10 7 11"), "ok");
  ASSERT_TRUE(WaitFor([&] { return !BankWindows(a).empty(); }, 180000));
  SyxForm& dump = *BankWindows(a).back();
  ASSERT_TRUE(WaitFor([&] { return dump.isVisible(); }));
  BankDocument& dumpDoc = dump.Document();
  EXPECT_EQ(dumpDoc.PatchFormat(), kGT10);
  ASSERT_EQ(dumpDoc.patchCount(), 200);
  for (const auto& p : dumpDoc.AllPatches()) ASSERT_EQ(Hex(*p), UserPatch(PlaceNumber(*p))) << p->Number();
  EXPECT_EQ(Shown(), "");
  // A set that came from the unit has no file yet: its caption says where it came from.
  EXPECT_EQ(dump.windowTitle(), QStringLiteral("Patch Set - from GT-10"));
  EXPECT_TRUE(dump.DiskName().empty());
  SaveScreen("02-received");

  Step("3. edits");
  // 3. Rename a patch, move one by drag and drop, copy a bank line into a second window, delete
  //    and undelete, and load one patch from the unit into a cell.
  ClickCell(dump, 0, 0);
  ASSERT_EQ(dumpDoc.CurrentBank(), 0);
  testing::WhenDialogOpens<QInputDialog>([](QInputDialog& d) {
    d.setTextValue(QStringLiteral("Journey Lead"));
    d.accept();
  });
  dump.Commands().ExecuteCommand(kCmdRename);
  ASSERT_TRUE(InCell(dumpDoc, 0, 0));
  EXPECT_EQ(InCell(dumpDoc, 0, 0)->Name().substr(0, 12), "Journey Lead");
  EXPECT_TRUE(dumpDoc.FileChanged());

  // A second window (a GT-10 patch file); a patch dragged there with Shift held moves.
  auto* second = dynamic_cast<SyxForm*>(Open(std::string(TNR_FIXTURES_DIR) + "/gt10/patch-1784-1.syx"));
  ASSERT_NE(second, nullptr);
  const std::string movedHex = Hex(*InCell(dumpDoc, 1, 2));
  ASSERT_EQ(InCell(second->Document(), 12, 0), nullptr);
  DragBetween(dump, 1, 2, *second, 12, 0, Qt::ShiftModifier, Qt::MoveAction);
  ASSERT_TRUE(InCell(second->Document(), 12, 0));
  EXPECT_EQ(Hex(*InCell(second->Document(), 12, 0)), movedHex);
  EXPECT_EQ(InCell(dumpDoc, 1, 2), nullptr);
  SaveScreen("03-renamed-and-moved");

  // Line 5 of the dump dragged by its label onto line 7 of the second window: a copy.
  DragBetween(dump, 5, -1, *second, 7, -1, {}, Qt::CopyAction);
  for (int n = 0; n < 4; ++n) {
    ASSERT_TRUE(InCell(second->Document(), 7, n)) << n;
    EXPECT_EQ(Hex(*InCell(second->Document(), 7, n)), Hex(*InCell(dumpDoc, 5, n))) << n;
  }
  SaveScreen("03-line-copied");

  // Delete a patch, then bring it back through the undelete list.
  dump.activateWindow();
  ClickCell(dump, 3, 1);
  const std::string deletedHex = Hex(*InCell(dumpDoc, 3, 1));
  const QString deletedNumber = QString::fromStdString(InCell(dumpDoc, 3, 1)->Number());
  dump.Commands().ExecuteCommand(kCmdDelete);
  EXPECT_EQ(InCell(dumpDoc, 3, 1), nullptr);
  bool listed = false;
  testing::WhenDialogOpens<UndeleteForm>([&](UndeleteForm& d) {
    QListWidget* list = d.List();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().startsWith(deletedNumber + " ")) {
        list->item(i)->setCheckState(Qt::Checked);
        listed = true;
      }
    testing::SavePicture(d, "journey-03-undelete.png");
    for (Button* b : d.findChildren<Button*>())
      if (b->ButtonText() == QStringLiteral("OK")) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  });
  dump.Commands().ExecuteCommand(kCmdUndelete);
  EXPECT_TRUE(listed) << deletedNumber.toStdString();
  ASSERT_TRUE(InCell(dumpDoc, 3, 1));
  EXPECT_EQ(Hex(*InCell(dumpDoc, 3, 1)), deletedHex);

  // One patch from the unit into an empty cell of the second window.
  second->activateWindow();
  // (line 3's fourth cell, or the next empty one below it)
  int32_t emptyLine = 3;
  while (InCell(second->Document(), emptyLine, 3)) ++emptyLine;
  ClickCell(*second, emptyLine, 3);
  second->Commands().ExecuteCommand(kCmdLoadOne);
  QPointer<LoadOnePatchControl> loadOne = qobject_cast<LoadOnePatchControl*>(Form().InitiatedPanel());
  ASSERT_NE(loadOne, nullptr);
  SaveScreen("03-load-one");
  ASSERT_TRUE(WaitFor([&] { return !loadOne || !loadOne->Transfer().Active(); }));
  ASSERT_TRUE(InCell(second->Document(), emptyLine, 3));
  EXPECT_EQ(Hex(*InCell(second->Document(), emptyLine, 3)), UserPatch(emptyLine * 4 + 3));
  EXPECT_EQ(Shown(), "");
  SaveScreen("03-loaded-one");

  Step("4. save and reopen");
  // 4. Copy the dump's window to a .gxg, which leaves it unsaved; save it as .syx and .mid; close
  //    it; each file reopens as it was.
  dump.activateWindow();
  const Contents edited = ContentsOf(dumpDoc);
  // A GT-10 librarian file carries a patch's bytes up to the last of its record's pieces.
  const int gxgLast = static_cast<int>(std::end(gxg::kPieces)[-1].last);
  const Contents editedGxg = ContentsOf(dumpDoc, gxgLast);
  const std::string syx = files / "journey.syx", mid = files / "journey.mid", gxg = files / "journey.gxg";
  // The librarian file is a copy for another program: it says what it leaves out, and the window
  // keeps its edits unsaved and its own file (none yet) as they were.
  const std::string diskBefore = dumpDoc.DiskName();
  AnswerSaveDialog(gxg, QStringLiteral("*.gxg"));
  dump.Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_TRUE(fs::exists(gxg));
  EXPECT_EQ(Shown(), std::string(kLibrarianCopyText) + " | ");
  EXPECT_TRUE(dumpDoc.FileChanged());
  EXPECT_EQ(dumpDoc.DiskName(), diskBefore);
  for (const auto& [path, pattern] : {std::pair{syx, QStringLiteral("*.syx")}, {mid, QStringLiteral("*.mid")}}) {
    AnswerSaveDialog(path, pattern);
    dump.Commands().ExecuteCommand(kCmdSaveAs);
    EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(Shown(), "") << path;
  }
  EXPECT_FALSE(dumpDoc.FileChanged());
  SaveScreen("04-saved");
  dump.close();
  ASSERT_TRUE(WaitFor([&] { return BankWindows(a).size() == 1; }));
  for (const std::string& path : {mid, gxg, syx}) {
    auto* w = dynamic_cast<SyxForm*>(Open(path));
    ASSERT_NE(w, nullptr) << path;
    EXPECT_EQ(w->DiskName(), path);
    const int last = path == gxg ? gxgLast : -1;
    if (path == gxg) {
      // A librarian file is a list without places: the patches come back in their order, the
      // empty cell the move left closed up.
      EXPECT_EQ(InOrder(ContentsOf(w->Document(), last)), InOrder(editedGxg)) << path;
    } else {
      EXPECT_EQ(Differences(ContentsOf(w->Document(), last), edited), "") << path;
    }
    EXPECT_EQ(Shown(), "") << path;
    if (path != syx) {
      SaveScreen(QString::fromStdString("04-reopened-" + fs::path(path).extension().string().substr(1)));
      w->close();
    }
  }
  SyxForm& saved = *BankWindows(a).back();
  ASSERT_EQ(saved.DiskName(), syx);

  Step("5. bulk send");
  // 5. Bulk send the second, edited window: the unit then holds its patches at their places, and
  //    every other place as it was.
  ASSERT_EQ(sim->Ask("fill 77"), "ok");
  ASSERT_EQ(sim->Ask("reset"), "ok");
  gtsim::Unit before(kGT10);
  before.Fill(77);
  const Contents sent = ContentsOf(second->Document());
  second->activateWindow();
  second->Commands().ExecuteCommand(kCmdBulkSend);
  QPointer<BulkFromPcControl> send = qobject_cast<BulkFromPcControl*>(Form().InitiatedPanel());
  ASSERT_NE(send, nullptr);
  testing::SavePicture(Form(), "journey-05-bulk-send-ready.png");
  ClickButton(*send->OkButton());
  WaitFor([&] { return !send || send->Transfer().CurrentIndex() > 0; });
  testing::SavePicture(Form(), "journey-05-bulk-sending.png");
  ASSERT_TRUE(WaitFor([&] { return !send || send->Transfer().GetState() == BulkFromPc::State::kComplete; }, 120000));
  testing::SavePicture(Form(), "journey-05-bulk-sent.png");
  const int messagesSent = static_cast<int>(sent.size()) * MessagesPerPatch(kGT10);
  sim->WaitSysEx(messagesSent);
  const std::string n = std::to_string(messagesSent);
  // (The bank and program changes that keep the unit on the patch sent come between them.)
  EXPECT_NE(sim->Findings().find(" sysex " + n + " stored " + n + " answered 0 rejected 0 stray 0 lost 0 tooclose 0"),
            std::string::npos)
      << sim->LastReport();
  for (int place = 0; place < 200; ++place) {
    auto it = sent.find({place / 4, place % 4});
    std::string want;
    if (it != sent.end()) {
      want = it->second.hex;
    } else {
      for (uint8_t b : before.PatchBytes(before.UserPatchAddress(place))) want += HexByte(b);
    }
    ASSERT_EQ(UserPatch(place), want) << "user patch " << place;
  }
  EXPECT_EQ(Shown(), "");

  Step("6. conversion");
  // 6. A GT-8 file converted to GT-10, with its conversion report.
  auto* gt8 = dynamic_cast<SyxForm*>(Open(std::string(TNR_FIXTURES_DIR) + "/gt8/patch-141400-1.syx"));
  ASSERT_NE(gt8, nullptr);
  const int32_t gt8Count = gt8->Document().patchCount();
  SaveScreen("06-gt8-opened");
  const size_t windowsBefore = a.Windows().Windows().size();
  gt8->Commands().ExecuteCommand(kCmdToGT10);
  EXPECT_EQ(gt8->Document().PatchFormat(), kGT10);
  EXPECT_EQ(gt8->Document().patchCount(), gt8Count);
  EXPECT_TRUE(gt8->Document().WasConverted());
  // Every GT-8 place exists on a GT-10, but five of these patches switch both pre-amp channels'
  // solo with one assign ("Solo A&B On/Off"), which the GT-10 has no target for: the conversion
  // report opens and names just those five, each with its warning; no short message comes.
  EXPECT_EQ(a.Windows().Windows().size(), windowsBefore + 1);
  EXPECT_EQ(Shown(), "");
  auto* conversionReport = Newest<TextForm>(a);
  ASSERT_NE(conversionReport, nullptr);
  EXPECT_TRUE(conversionReport->windowTitle().endsWith(QStringLiteral(" conversion errors")))
      << conversionReport->windowTitle().toStdString();
  const std::string report = conversionReport->Text1()->toPlainText().toStdString();
  std::vector<std::string> warned;
  for (int32_t k = 1; k <= gt8->Document().patchCount(); ++k) {
    const cPatch* p = gt8->Document().onePatch(k);
    if (!p || !PatchHasWarnings(*p)) continue;
    warned.push_back(p->Name().substr(0, p->Name().find_last_not_of(' ') + 1));
    EXPECT_NE(report.find("Patch " + p->Number() + "\n"), std::string::npos) << p->Number();
  }
  std::sort(warned.begin(), warned.end());
  EXPECT_EQ(warned, (std::vector<std::string>{"CLEAN", "CLEAN", "PAGE", "SANTANA", "SULTANS SWING"}));
  size_t assignWarnings = 0;
  for (size_t at = report.find("One or more assign targets not supported"); at != std::string::npos;
       at = report.find("One or more assign targets not supported", at + 1))
    ++assignWarnings;
  EXPECT_EQ(assignWarnings, 5u);
  SaveScreen("06-converted");

  Step("7. workbook, zip, report");
  // 7. The converted window as a workbook; a zip of two patch files; a patch report printed.
  // Saved as an Excel file through the window's Save As: a workbook with one column per patch.
  const std::string xlsx = files / "converted.xlsx";
  gt8->activateWindow();
  AnswerSaveDialog(xlsx, QStringLiteral("*.xlsx"));
  gt8->Commands().ExecuteCommand(kCmdSaveAs);
  EXPECT_EQ(Shown(), "");
  ASSERT_TRUE(fs::exists(xlsx));
  {
    int code = 0;
    zip_t* book = zip_open(xlsx.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(book, nullptr) << "the workbook is no zip archive";
    EXPECT_GE(zip_name_locate(book, "xl/workbook.xml", 0), 0);
    zip_close(book);
  }
  SaveScreen("07-workbook");

  const std::string zip = files / "two.zip";
  testing::MakeZip(zip, {{"first.syx", testing::Slurp(fs::path(TNR_FIXTURES_DIR) / "gt10/patch-1763-1.syx"), ""},
                         {"second.syx", testing::Slurp(fs::path(TNR_FIXTURES_DIR) / "gt8/patch-1010-1.syx"), ""}});
  auto* zipWindow = dynamic_cast<ZipForm*>(Open(zip));
  ASSERT_NE(zipWindow, nullptr);
  EXPECT_EQ(zipWindow->ListView1()->topLevelItemCount(), 2);
  SaveScreen("07-zip");
  zipWindow->close();

  ClickCell(saved, 0, 0);
  saved.Commands().ExecuteCommand(kCmdConvertToText);
  auto* patchReport = Newest<TextForm>(a);
  ASSERT_NE(patchReport, nullptr);
  const std::string pdf = files / "report.pdf";
  patchReport->choosePrinter = [pdf] {
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
    return printer;
  };
  EXPECT_TRUE(patchReport->PrintText());
  EXPECT_EQ(testing::Slurp(pdf).substr(0, 4), "%PDF");
  SaveScreen("07-patch-report");
  EXPECT_EQ(Shown(), "");

  Step("8. quit and start again");
  // 8. Quit with an unsaved window: Cancel keeps the program; Yes saves and ends it. The next
  //    start brings the last windows back.
  messages.answer = MessageAnswer::kNo;  // the converted window and the second are not kept
  gt8->close();
  second->close();
  for (OpenDocumentWindow* w : a.Windows().Windows())
    if (dynamic_cast<TextForm*>(w)) w->Widget()->close();
  ClickCell(saved, 4, 0);
  testing::WhenDialogOpens<QInputDialog>([](QInputDialog& d) {
    d.setTextValue(QStringLiteral("Last Edit"));
    d.accept();
  });
  saved.Commands().ExecuteCommand(kCmdRename);
  ASSERT_TRUE(saved.Document().FileChanged());
  const Contents last = ContentsOf(saved.Document());
  messages.asked.clear();
  messages.answer = MessageAnswer::kCancel;
  Form().close();
  QApplication::processEvents();
  EXPECT_FALSE(messages.asked.empty());
  EXPECT_TRUE(Form().isVisible());
  SaveScreen("08-quit-cancelled");
  bool finished = false;
  a.finished = [&finished] { finished = true; };
  // Yes saves through the save dialog, which proposes the window's file; the user names another.
  const std::string kept = files / "journey-kept.syx";
  messages.answer = MessageAnswer::kYes;
  AnswerSaveDialog(kept, QStringLiteral("*.syx"));
  Form().close();
  ASSERT_TRUE(WaitFor([&] { return finished; }, 20000));
  const std::string outPort = a.Midi().outPortName;
  app.reset();

  Application& b = Start();
  EXPECT_FALSE(b.FirstRun());
  std::vector<SyxForm*> back = BankWindows(b);
  ASSERT_FALSE(back.empty());
  std::vector<std::string> paths;
  for (SyxForm* w : back) paths.push_back(w->DiskName());
  EXPECT_NE(std::find(paths.begin(), paths.end(), kept), paths.end());
  for (SyxForm* w : back) {
    if (w->DiskName() == kept) {
      EXPECT_EQ(Differences(ContentsOf(w->Document()), last), "");
    }
  }
  EXPECT_EQ(b.Midi().outPortName, outPort);
  EXPECT_EQ(Shown(), "");
  SaveScreen("08-started-again");
}

}  // namespace
}  // namespace tnr
