// A transfer panel of the main window ended inside the very command that opens it: its first view
// and its progress bar let events run, so a click on its Cancel (or an end from elsewhere) may come
// while the command is still being handled. The panel then goes as cancelled: nothing is asked of
// or sent to the unit, the bank window and the main window are left as they were, and the panel
// opens again as ever.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../support/QtTestSupport.h"
#include "../support/TempFolder.h"
#include "../support/TransmitWaits.h"
#include "ShellTestSupport.h"
#include "bank/BankBars.h"
#include "bank/SyxForm.h"
#include "controls/Button.h"
#include "documents/DocumentWindows.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "model/Settings.h"
#include "platform/LoopbackMidi.h"
#include "shell/Application.h"
#include "shell/MainMenuTables.h"
#include "shell/MenuForm.h"
#include "transfer/BulkFromPcControl.h"
#include "transfer/BulkToPcControl.h"
#include "transfer/LoadOnePatchControl.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;

// When, inside the opening command, the panel is ended.
enum class Moment {
  kWhileMade,  // the first view of a panel not yet in the main window lets events run: ended as
               // the main window ends it
  kAsItShows,  // its Cancel clicked as the panel shows
  kOnceShown,  // its Cancel clicked as events next run, the panel shown
  kAsItAsks,   // its Cancel clicked as events run while it asks the unit for the patch
};

struct Opening {
  std::string name;
  int command;   // of the bank window's menus, or the main window's File section
  bool mainMenu;
  Moment moment;
};

void PrintTo(const Opening& c, std::ostream* out) { *out << c.name; }

Button* CancelOf(QObject* panel) {
  if (auto* p = qobject_cast<LoadOnePatchControl*>(panel)) return p->CancelButton();
  if (auto* p = qobject_cast<BulkFromPcControl*>(panel)) return p->CancelButton();
  if (auto* p = qobject_cast<BulkToPcControl*>(panel)) return p->CancelButton();
  return nullptr;
}

// The panel the command makes.
bool OfKind(const QObject* o, int command) {
  switch (command) {
    case kCmdLoadOne: return qobject_cast<const LoadOnePatchControl*>(o) != nullptr;
    case kCmdBulkSend: return qobject_cast<const BulkFromPcControl*>(o) != nullptr;
    default: return qobject_cast<const BulkToPcControl*>(o) != nullptr;
  }
}

// Ends the panel at its moment, once, and tells whether that was inside the command.
class Canceller : public QObject {
 public:
  Canceller(const Opening& c, MenuForm& form) : c_(c), form_(form) {
    qApp->installEventFilter(this);
    poll_.setInterval(0);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start();
  }
  ~Canceller() override { qApp->removeEventFilter(this); }

  bool inside = false;  // set by the test around the command
  bool didEnd = false;
  bool endedInside = false;
  QPointer<QObject> ended;  // the panel ended, while it lives

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (c_.moment == Moment::kAsItShows && event->type() == QEvent::Show && OfKind(watched, c_.command)) Click(watched);
    return false;
  }

 private:
  DetailPanel* Shown() const { return c_.mainMenu ? form_.MenuPanel() : form_.InitiatedPanel(); }
  void Poll() {
    if (didEnd) return;
    switch (c_.moment) {
      case Moment::kWhileMade:
        for (DetailPanel* p : form_.findChildren<DetailPanel*>())
          if (OfKind(p, c_.command) && p != Shown()) {
            Mark(p);
            p->Abort();
            return;
          }
        return;
      case Moment::kAsItShows: return;
      case Moment::kOnceShown:
        if (DetailPanel* p = Shown(); p && OfKind(p, c_.command) && p->isVisible()) Click(p);
        return;
      case Moment::kAsItAsks:
        if (auto* p = qobject_cast<LoadOnePatchControl*>(Shown());
            p && p->Transfer().View().patchLine.rfind(LoadOnePatch::kLoadingPatch, 0) == 0)
          Click(p);
        return;
    }
  }
  void Mark(QObject* panel) {
    didEnd = true;
    ended = panel;
    endedInside = inside;
    poll_.stop();
  }
  void Click(QObject* panel) {
    if (didEnd) return;
    Button* cancel = CancelOf(panel);
    if (!cancel || !cancel->isVisible()) return;
    Mark(panel);
    QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
  }

  const Opening& c_;
  MenuForm& form_;
  QTimer poll_;
};

class PanelCancelledWhileOpening : public ::testing::TestWithParam<Opening> {
 protected:
  PanelCancelledWhileOpening() {
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, program.path() / name);
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    Registry& r = settings.reg();
    testing::SavePorts(r);
    ApplicationFolders folders;
    folders.programFolder = program.Str();
    folders.dataFolder = data.Str();
    app = std::make_unique<Application>(settings.user(), machine, bus.Ports(), folders, messages);
    const fs::path file = files.path() / "patch-141400-1.syx";
    fs::copy_file(fs::path(TNR_FIXTURES_DIR) / "gt8" / "patch-141400-1.syx", file);
    if (app->Start("\"" + file.string() + "\"") != 0) return;
    for (OpenDocumentWindow* o : app->Windows().Windows())
      if (auto* f = dynamic_cast<SyxForm*>(o)) bank = f;
  }
  ~PanelCancelledWhileOpening() override {
    if (bank) bank->Document().SetFileChanged(false);
    app.reset();
  }

  MenuForm& Form() { return *app->MainWindow(); }
  void Open(const Opening& c) {
    if (!c.mainMenu) {
      bank->Bars().MenuItem(c.command)->trigger();
      return;
    }
    Form().BuildMenus(kFileSection);
    const std::vector<SectionItem>& items = Form().Menu().Items(kUpperList);
    for (size_t n = 0; n < items.size(); ++n)
      if (items[n].command == c.command) return Form().MenuControl1Command(static_cast<int>(n));
    ADD_FAILURE() << "no command " << c.command;
  }
  DetailPanel* Shown(const Opening& c) { return c.mainMenu ? Form().MenuPanel() : Form().InitiatedPanel(); }
  // What the bank window holds and shows.
  std::string BankState() {
    const BankDocument& doc = bank->Document();
    std::string s = std::to_string(doc.FileChanged()) + " " + std::to_string(doc.patchCount()) + " " +
                    std::to_string(doc.SelectedBank()) + ":" + std::to_string(doc.SelectedPatch()) + " " +
                    std::to_string(doc.CurrentBank()) + ":" + std::to_string(doc.CurrentPatch()) + " " +
                    bank->windowTitle().toStdString() + " ";
    for (const auto& p : doc.AllPatches()) s.append(reinterpret_cast<const char*>(p->Bytes().data()), p->Bytes().size());
    return s;
  }
  // The unit's side: messages sent, queued, and a request waiting to be repeated.
  std::string UnitState() {
    return std::to_string(bus.SentMessages().size()) + " sent, " + std::to_string(app->Link().TxQueueCount()) +
           " queued, repeat " + (app->Input().RequestTimer().IsActive() ? "on" : "off");
  }
  // What the main window shows: its detail area's title, width and hide button, the command it
  // runs and its panels.
  std::string MainState() {
    return Form().DetailTitle().toStdString() + " " + std::to_string(Form().width()) +
           (Form().HideButtonShown() ? " hide" : "") + " command " + std::to_string(Form().CurrentCommand()) +
           (Form().InitiatedPanel() ? " initiated" : "") + (Form().MenuPanel() ? " menu panel" : "");
  }

  testing::TempSettings settings;
  MemorySettings machine;
  testing::TempFolder program, data, files;
  LoopbackMidi bus;
  testing::MessageLog messages;
  std::unique_ptr<Application> app;
  SyxForm* bank = nullptr;
};

TEST_P(PanelCancelledWhileOpening, GoesAsCancelledLeavingAllAsItWas) {
  const Opening& c = GetParam();
  ASSERT_NE(bank, nullptr);
  bank->Document().SetSelectedCell(0, 2);
  // The user works in the window whose command it is.
  QWidget* from = c.mainMenu ? static_cast<QWidget*>(&Form()) : bank;
  DocumentWindows::Activate(from, false);
  ASSERT_TRUE(QTest::qWaitFor([from] { return QApplication::activeWindow() == from; }, 3000));
  ASSERT_TRUE(testing::WaitForTransmitOver(app->Link())) << "the start's own sends are not over";
  const std::string bankBefore = BankState();
  const std::string unitBefore = UnitState();

  {
    Canceller cancel(c, Form());
    cancel.inside = true;
    Open(c);
    cancel.inside = false;
    ASSERT_TRUE(cancel.didEnd) << "the panel was not ended";
    EXPECT_TRUE(cancel.endedInside) << "ended after the command";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cancel.ended.isNull(); }, 5000)) << "the panel is kept";
    // Whatever was queued has gone out (or was dropped), and nothing goes out later, before the
    // unit's side is read.
    EXPECT_TRUE(testing::NothingGoesOut(app->Link(), [&] { return UnitState() != unitBefore; }))
        << "the unit was asked or sent something: " << UnitState();
  }
  EXPECT_EQ(Shown(c), nullptr);
  EXPECT_EQ(app->Windows().LoadOneWindow(), nullptr);
  EXPECT_EQ(app->Windows().BulkSendWindow(), nullptr);
  EXPECT_EQ(UnitState(), unitBefore) << "the unit was asked or sent something";
  EXPECT_EQ(BankState(), bankBefore);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
  EXPECT_EQ(QApplication::activeWindow(), from) << "the user's window is no longer the active one";
  const std::string mainAfter = MainState();

  // The command opens its panel again as ever, and the main window shows after its Cancel what it
  // showed after the first.
  DocumentWindows::Activate(from, false);
  ASSERT_TRUE(QTest::qWaitFor([from] { return QApplication::activeWindow() == from; }, 3000));
  Open(c);
  QPointer<DetailPanel> again = Shown(c);
  ASSERT_FALSE(again.isNull());
  EXPECT_TRUE(OfKind(again, c.command));
  EXPECT_TRUE(again->isVisible());
  QTest::mouseClick(CancelOf(again), Qt::LeftButton, {}, CancelOf(again)->rect().center());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(again.isNull());
  EXPECT_EQ(MainState(), mainAfter);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPanel, PanelCancelledWhileOpening,
    ::testing::Values(Opening{"LoadOneWhileMade", kCmdLoadOne, false, Moment::kWhileMade},
                      Opening{"LoadOneAsItShows", kCmdLoadOne, false, Moment::kAsItShows},
                      Opening{"LoadOneOnceShown", kCmdLoadOne, false, Moment::kOnceShown},
                      Opening{"LoadOneAsItAsks", kCmdLoadOne, false, Moment::kAsItAsks},
                      Opening{"BulkSendWhileMade", kCmdBulkSend, false, Moment::kWhileMade},
                      Opening{"BulkSendAsItShows", kCmdBulkSend, false, Moment::kAsItShows},
                      Opening{"BulkSendOnceShown", kCmdBulkSend, false, Moment::kOnceShown},
                      Opening{"BulkDumpAsItShows", kCmdBulkLoad, true, Moment::kAsItShows}),
    [](const ::testing::TestParamInfo<Opening>& info) { return info.param.name; });

}  // namespace
}  // namespace tnr
