#include "shell/PlugInHost.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../support/CurrentFolder.h"
#include "../support/DoubleClicks.h"
#include "PlugInTestSupport.h"
#include "ShellTestSupport.h"
#include "../support/QtTestSupport.h"
#include "controls/Button.h"
#include "controls/RKnob.h"
#include "bank/BankCommandState.h"
#include "files/UserMessages.h"
#include "platform/QtLinkTimers.h"
#include "shell/PlugInContract.h"

namespace tnr {
namespace {

using testing::EverLoaded;
using testing::HostRig;
using testing::PlugInsFolder;
using testing::TakeCalls;
using Calls = std::vector<std::string>;

// The shell tests' recorder, keeping also each shown message's icon and help topic.
class IconLog : public testing::MessageLog {
 public:
  void ShowMessage(const std::string& text, MessageIcon icon, int help) override {
    testing::MessageLog::ShowMessage(text, icon, help);
    kinds.emplace_back(icon, help);
  }
  std::vector<std::pair<MessageIcon, int>> kinds;
};

class FakeMainWindow : public AddInMainWindow {
 public:
  FakeMainWindow() { owner.setObjectName(QStringLiteral("main")); }
  QObject* AddInOwner() override { return &owner; }
  QRect FrameGeometry() const override { return frame; }
  void RestoreFocus() override { ++focus; }

  QObject owner;
  QRect frame{100, 50, 400, 300};  // centre in twips: (1500 + 3000, 750 + 2250)
  int focus = 0;
};

class FakeBankWindow : public AddInBankWindow {
 public:
  FakeBankWindow() { owner.setObjectName(QStringLiteral("bank")); }
  QObject* AddInOwner() override { return &owner; }
  // The caption names the file as the file system does (UTF-8); the patch's name is ANSI.
  std::string Caption() const override { return "Caf\xc3\xa9.syx"; }
  std::string PatchNumName() const override { return "1-1 Lead\xbb"; }
  uint8_t Data(int i, int j) const override {
    asked.emplace_back(i, j);
    return firstByte;
  }
  void PlayCurrentPatch() override {
    ++played;
    if (onPlay) onPlay();
  }
  BankWindowFrame Frame() const override { return frame; }
  void RestoreFocus() override { ++focus; }

  QObject owner;
  uint8_t firstByte = 0;  // 255: no current patch
  int played = 0;
  std::function<void()> onPlay;
  // Centre in whole twips: (3000 + 4501 \ 2, 1500 + 6001 \ 2).
  BankWindowFrame frame{.left = 3000, .top = 1500, .height = 6001, .detailsLeft = 4501};
  mutable std::vector<std::pair<int, int>> asked;
  int focus = 0;
};

struct HostWithFolder {
  // Junk: files with a library's name that hold none.
  explicit HostWithFolder(std::initializer_list<const char*> variants, std::initializer_list<const char*> junk = {}) {
    for (const char* v : variants) folder.Add(QString::fromLatin1(v));
    for (const char* j : junk) folder.AddJunk(QString::fromLatin1(j));
    host.LoadPlugIns(folder.Path());
  }
  int Index(const char* name) const {
    for (int i = 1; i <= host.AddInCount(); ++i)
      if (host.AddInTable()[static_cast<size_t>(i)].name == QLatin1String(name)) return i;
    ADD_FAILURE() << name << " not in the table";
    return 0;
  }
  Calls CallsOf(const char* name) const { return TakeCalls(folder.File(QString::fromLatin1(name))); }

  PlugInsFolder folder;
  QObject hostObject;
  IconLog messages;
  PlugInHost host{hostObject, messages};
};

TEST(PlugInHost, DiscoveryTakesOurLibrariesByTheirCompatibility) {
  HostWithFolder rig({"TestSysB", "TestPatch", "TestMainPatch", "TestRejected", "TestSysA", "NotAPlugIn",
                      "TestForeign", "TestWrongMeta"},
                     {"Junk"});

  struct Row {
    const char* name;
    int32_t flags;
    const char* menu;
  };
  // In the order of the names; only our libraries with an accepted level are usable.
  const Row rows[] = {
      {"Junk", 0, ""},
      {"NotAPlugIn", 0, ""},
      {"TestForeign", 0, ""},                           // another program's interface id
      {"TestMainPatch", 3, "TestMainPatch menu"},       // &H20400
      {"TestPatch", kPatchAddIn, "TestPatch menu"},     // &H400
      {"TestRejected", 0, ""},                          // &H102: level 1
      {"TestSysA", kSystemDataAddIn, "TestSysA menu"},  // &H4000000
      {"TestSysB", kSystemDataAddIn, "TestSysB menu"},  // &H4000000
      {"TestWrongMeta", 0, ""},                         // our id, another program's metadata
  };
  ASSERT_EQ(rig.host.AddInCount(), static_cast<int>(std::size(rows)));
  EXPECT_TRUE(rig.host.AddInTable()[0].name.isEmpty());
  for (size_t i = 0; i < std::size(rows); ++i) {
    const AddInEntry& e = rig.host.AddInTable()[i + 1];
    EXPECT_EQ(e.name.toStdString(), rows[i].name);
    EXPECT_EQ(e.flags, rows[i].flags) << rows[i].name;
    EXPECT_EQ(e.menuEntry.toStdString(), rows[i].menu) << rows[i].name;
  }
  EXPECT_EQ(rig.host.SystemDataAddIn(), rig.Index("TestSysB"));

  // Each was asked on an object of its own that was let go; a rejected one is not asked its menu.
  const Calls discovered{"new", "Interface(QObject)", "Compatibility", "MenuEntry", "Quit", "delete"};
  EXPECT_EQ(rig.CallsOf("TestPatch"), discovered);
  EXPECT_EQ(rig.CallsOf("TestRejected"), (Calls{"new", "Interface(QObject)", "Compatibility", "Quit", "delete"}));
  // Nothing of what is not ours was loaded, so none of its code ran.
  EXPECT_TRUE(EverLoaded("TestPatch"));
  EXPECT_FALSE(EverLoaded("NotAPlugIn"));
  EXPECT_FALSE(EverLoaded("TestForeign"));
  EXPECT_FALSE(EverLoaded("TestWrongMeta"));

  // Bank windows offer the patch plug-ins.
  const std::vector<AddInCommand> commands = rig.host.PatchAddInCommands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].id, kCmdTools + rig.Index("TestMainPatch"));
  EXPECT_EQ(commands[0].caption, QStringLiteral("TestMainPatch menu"));
  EXPECT_EQ(commands[1].id, kCmdTools + rig.Index("TestPatch"));
}

TEST(PlugInHost, ReadsOnlyTheAbsoluteFolderItIsGiven) {
  HostWithFolder rig({"TestPatch"});
  ASSERT_EQ(rig.host.AddInCount(), 1);

  // The same folder found from the working directory is not read.
  {
    testing::InFolder in(QFileInfo(rig.folder.Path()).path().toStdString());
    rig.host.LoadPlugIns(QStringLiteral("Plugins"));
  }
  EXPECT_EQ(rig.host.AddInCount(), 0);

  for (const QString& folder : {QString(), rig.folder.Path() + QStringLiteral("/missing")}) {
    rig.host.LoadPlugIns(folder);
    EXPECT_EQ(rig.host.AddInCount(), 0) << folder.toStdString();
    EXPECT_EQ(rig.host.SystemDataAddIn(), 0);
  }
}

TEST(PlugInHost, AddInsListWithoutLibrariesAndWithOnlyUnusableOnes) {
  HostWithFolder empty({});
  AddInListing listing = empty.host.AddInList();
  EXPECT_FALSE(listing.headings);
  ASSERT_EQ(listing.rows.size(), 1u);
  EXPECT_EQ(listing.rows[0].key, QStringLiteral("PLG0"));
  EXPECT_EQ(listing.rows[0].text, QStringLiteral("No compatible Add-ins detected"));
  EXPECT_FALSE(listing.rows[0].icon);

  HostWithFolder unusable({"NotAPlugIn", "TestRejected", "TestForeign"}, {"Junk"});
  listing = unusable.host.AddInList();
  EXPECT_TRUE(listing.headings);
  EXPECT_EQ(listing.columns, (QStringList{QStringLiteral("Add-In"), QStringLiteral("Version")}));
  EXPECT_TRUE(listing.rows.empty());
}

TEST(PlugInHost, AddInsListAsksEachPlugInAnew) {
  HostWithFolder rig({"TestPatch", "TestBare", "TestThrows", "TestRejected"});
  rig.CallsOf("TestPatch");  // discovery's calls are not the listing's
  const AddInListing listing = rig.host.AddInList();
  ASSERT_EQ(listing.rows.size(), 3u);
  struct Row {
    const char* name;
    const char* text;
    const char* version;
  };
  const Row rows[] = {
      {"TestBare", "TestBare", ""},                      // no About: the library's name; no Version
      {"TestPatch", "TestPatch about", "   1.2.3   "},  // version &H10203
      {"TestThrows", "TestThrows about", ""},            // its Version throws
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(listing.rows[i].key, QStringLiteral("PLG%1").arg(rig.Index(rows[i].name)));
    EXPECT_EQ(listing.rows[i].text.toStdString(), rows[i].text);
    EXPECT_EQ(listing.rows[i].version.toStdString(), rows[i].version);
    EXPECT_TRUE(listing.rows[i].icon);
  }
  // A listing gives the plug-in no host and calls no Quit.
  EXPECT_EQ(rig.CallsOf("TestPatch"), (Calls{"new", "Version", "About", "delete"}));
}

// The update check reads a library's version as the Add-ins list does: no host, no Quit (a Quit
// ends what the library's running window shares with every object of it).
TEST(PlugInHost, InstalledVersionIsReadAsTheAddInsListReadsIt) {
  HostWithFolder rig({"TestPatch", "TestBare", "TestThrows", "TestRejected"});
  for (const char* name : {"TestPatch", "TestBare", "TestThrows", "TestRejected"}) rig.CallsOf(name);
  struct Row {
    const char* file;
    std::optional<int32_t> version;
  };
  const Row rows[] = {
      {"TestPatch.dll", 0x10203},
      {"testpatch.DLL", 0x10203},   // named without regard to case
      {"TestPatch", std::nullopt},   // a library is named with its ".dll"
      {"TestBare.dll", std::nullopt},      // no Version
      {"TestThrows.dll", std::nullopt},    // its Version throws
      {"TestRejected.dll", std::nullopt},  // below level 4 when it was found: not asked
      {"Missing.dll", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_EQ(rig.host.InstalledPlugInVersion(QString::fromLatin1(row.file)), row.version);
  }
  EXPECT_EQ(rig.CallsOf("TestPatch"), (Calls{"new", "Version", "delete", "new", "Version", "delete"}));
  EXPECT_EQ(rig.CallsOf("TestRejected"), Calls{});
  EXPECT_EQ(rig.host.InstalledPlugInNames(), (QStringList{"TestBare.dll", "TestPatch.dll", "TestThrows.dll"}));
}

// The host over a MIDI link with the one library whose plug-in shows a modal window.
struct ModalHost {
  ModalHost() {
    folder.Add(QStringLiteral("TestModal"));
    host.LoadPlugIns(folder.Path());
  }
  QtTimerFactory timers;
  HostRig midi{timers};
  PlugInsFolder folder;
  IconLog messages;
  PlugInHost host{midi.host, messages};
};

// While a library's plug-in runs, no new object of it is made (making one resets what the
// library keeps for its window): the running object tells its version.
TEST(PlugInHost, TheVersionOfARunningPlugInComesFromItsOwnObject) {
  ModalHost rig;
  PlugInHost& host = rig.host;
  PlugInsFolder& folder = rig.folder;
  ASSERT_EQ(host.AddInCount(), 1);
  TakeCalls(folder.File(QStringLiteral("TestModal")));
  std::optional<int32_t> during;
  Calls callsThen;
  QTimer::singleShot(20, [&] {
    TakeCalls(folder.File(QStringLiteral("TestModal")));
    during = host.InstalledPlugInVersion(QStringLiteral("TestModal.dll"));
    callsThen = TakeCalls(folder.File(QStringLiteral("TestModal")));
    if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->accept();
  });
  FakeMainWindow window;
  host.RunAddIn(window, 1, -1);
  EXPECT_EQ(during, 0x10203);
  EXPECT_EQ(callsThen, Calls{"Version"});
}

// A run asked for while a plug-in's window is still in its loop (a click on the opener that comes
// once the window has closed, its loop not yet returned) starts nothing: no second object of the
// library, whose state the running one shares, and the running one stays the pedals' target
// until its own run ends. From the main window and on a bank window's patch alike.
TEST(PlugInHost, ARunAskedForWhileAPlugInRunsStartsNothing) {
  ModalHost rig;
  PlugInHost& host = rig.host;
  PlugInsFolder& folder = rig.folder;
  ASSERT_EQ(host.AddInCount(), 1);
  for (const bool onPatch : {false, true}) {
    SCOPED_TRACE(onPatch ? "on a patch" : "from the main window");
    TakeCalls(folder.File(QStringLiteral("TestModal")));
    FakeMainWindow main;
    FakeBankWindow bank;
    const auto run = [&] {
      if (onPatch) host.RunAddInOnPatch(bank, 1);
      else host.RunAddIn(main, 1, -1);
    };
    QObject* runningThen = nullptr;
    QObject* runningAfter = nullptr;
    Calls callsAfter;
    QTimer::singleShot(20, [&] {
      auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(open, nullptr) << "the plug-in's window did not open";
      runningThen = host.RunningAddIn();
      TakeCalls(folder.File(QStringLiteral("TestModal")));
      // A second window would wait in its loop: closed as a fault.
      testing::UnexpectedModalWatch watch("by the second run", open);
      open->accept();
      run();
      runningAfter = host.RunningAddIn();
      callsAfter = TakeCalls(folder.File(QStringLiteral("TestModal")));
    });
    run();
    EXPECT_NE(runningThen, nullptr);
    EXPECT_EQ(runningAfter, runningThen) << "the running plug-in is no longer the one that runs";
    EXPECT_EQ(callsAfter, Calls{}) << "the library was called for a second run";
    EXPECT_EQ(TakeCalls(folder.File(QStringLiteral("TestModal"))), (Calls{"closed", "Quit", "delete"}));
    EXPECT_EQ(host.RunningAddIn(), nullptr);
    EXPECT_EQ(main.focus + bank.focus, 1);
  }
}

TEST(PlugInHost, VersionText) {
  const std::pair<int32_t, const char*> cases[] = {
      {0x10203, "   1.2.3   "}, {0x40200, "   4.2.0   "}, {0x10100, "   1.1.0   "}, {0, ""}};
  for (const auto& [version, text] : cases) EXPECT_EQ(AddInVersionText(version).toStdString(), text);
}

TEST(PlugInHost, RunFromTheMainWindow) {
  HostWithFolder rig({"TestPatch", "TestMainPatch", "TestSysA"});
  for (const char* name : {"TestPatch", "TestMainPatch", "TestSysA"}) rig.CallsOf(name);
  struct Case {
    const char* name;
    int fmt;
    Calls calls;
  };
  const Calls none;
  const Case cases[] = {
      // A patch plug-in is not run from the main window.
      {"TestPatch", -1, none},
      // From the Add-ins list: no model.
      {"TestSysA", -1,
       {"new", "Interface(QObject)", "Owner(main)", "Center(4500,3000)", "Start", "Quit", "delete"}},
      // From the System Data list: that list's model.
      {"TestSysA", 8,
       {"new", "Interface(QObject)", "Owner(main)", "Center(4500,3000)", "Format(8)", "Start", "Quit", "delete"}},
      {"TestMainPatch", -1,
       {"new", "Interface(QObject)", "Owner(main)", "Center(4500,3000)", "Start", "Quit", "delete"}},
  };
  for (const Case& c : cases) {
    FakeMainWindow window;
    rig.host.RunAddIn(window, rig.Index(c.name), c.fmt);
    EXPECT_EQ(rig.CallsOf(c.name), c.calls) << c.name << " " << c.fmt;
    EXPECT_EQ(window.focus, c.calls.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(rig.host.RunningAddIn(), nullptr);
  }
  FakeMainWindow window;
  rig.host.RunAddIn(window, 0, -1);
  rig.host.RunAddIn(window, rig.host.AddInCount() + 1, -1);
  EXPECT_EQ(window.focus, 0);
}

TEST(PlugInHost, RunOnThePatchOfABankWindow) {
  HostWithFolder rig({"TestPatch", "TestMainPatch"});
  for (const char* name : {"TestPatch", "TestMainPatch"}) rig.CallsOf(name);
  const Calls full{"new", "Interface(QObject)", "Owner(bank)", "Center(5250,4500)",
                   "Title(Caf\u00e9.syx > 1-1 Lead\u00bb)", "Start", "Quit", "delete"};
  struct Case {
    const char* name;
    uint8_t firstByte;
    Calls calls;
    bool message;
  };
  const Case cases[] = {
      {"TestPatch", 0, full, false},
      // No current patch: the user is told, and the plug-in does not start.
      {"TestPatch", 255, {"new", "Interface(QObject)", "delete"}, true},
      // A plug-in that also runs from the main window does not need a patch.
      {"TestMainPatch", 255, full, false},
  };
  for (const Case& c : cases) {
    FakeBankWindow window;
    window.firstByte = c.firstByte;
    // The patch the plug-in runs on plays before the plug-in has its owner window and starts.
    Calls beforePlay;
    window.onPlay = [&] { beforePlay = rig.CallsOf(c.name); };
    rig.messages.shown.clear();
    rig.messages.kinds.clear();
    rig.host.RunAddInOnPatch(window, rig.Index(c.name));
    Calls calls = beforePlay;
    for (const std::string& call : rig.CallsOf(c.name)) calls.push_back(call);
    EXPECT_EQ(calls, c.calls) << c.name << " " << int{c.firstByte};
    EXPECT_EQ(window.played, c.firstByte < 255 ? 1 : 0) << c.name;
    if (window.played) {
      EXPECT_EQ(beforePlay, (Calls{"new", "Interface(QObject)"})) << c.name;
    }
    EXPECT_EQ(window.asked, (std::vector<std::pair<int, int>>{{0, -1}}));
    if (c.message) {
      ASSERT_EQ(rig.messages.shown.size(), 1u);
      EXPECT_EQ(rig.messages.shown[0], "Click on a patch to select it\r\nbefore running the plug-in");
      EXPECT_EQ(rig.messages.kinds[0], std::make_pair(MessageIcon::kInformation, 2013));
      EXPECT_EQ(window.focus, 0);
    } else {
      EXPECT_TRUE(rig.messages.shown.empty());
      EXPECT_EQ(window.focus, 1);
    }
    EXPECT_EQ(rig.host.RunningAddIn(), nullptr);
    EXPECT_EQ(rig.host.RunningAddInWindow(), nullptr);
  }
  // Command id 200 names no library.
  FakeBankWindow window;
  rig.host.RunAddInOnPatch(window, 0);
  EXPECT_TRUE(window.asked.empty());
  EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(PlugInHost, APlugInThatThrowsOrLacksMembersLeavesTheHostRunning) {
  HostWithFolder rig({"TestBare", "TestThrows"});
  EXPECT_EQ(rig.host.AddInTable()[static_cast<size_t>(rig.Index("TestThrows"))].flags, kMainWindowAddIn);
  EXPECT_EQ(rig.host.AddInTable()[static_cast<size_t>(rig.Index("TestBare"))].flags, kMainWindowAddIn);
  for (const char* name : {"TestBare", "TestThrows"}) rig.CallsOf(name);

  FakeMainWindow window;
  // Center and Start throw; the run goes on to Quit.
  rig.host.RunAddIn(window, rig.Index("TestThrows"), 5);
  EXPECT_EQ(rig.CallsOf("TestThrows"), (Calls{"new", "Interface(QObject)", "Owner(main)", "Center(4500,3000)",
                                              "Format(5)", "Start", "Quit", "delete"}));
  EXPECT_EQ(rig.host.RunningAddIn(), nullptr);
  // No Center, Format or Title: those steps are skipped.
  rig.host.RunAddIn(window, rig.Index("TestBare"), 5);
  EXPECT_EQ(rig.CallsOf("TestBare"), (Calls{"new", "Interface(QObject)", "Owner(main)", "Start", "Quit", "delete"}));
  EXPECT_EQ(rig.host.RunningAddIn(), nullptr);
  EXPECT_EQ(window.focus, 2);
  // With nothing running, the pedals and the queue reach no plug-in.
  EXPECT_EQ(rig.host.RunningEditTarget(), nullptr);
  rig.host.QueueEmpty();
  EXPECT_TRUE(rig.CallsOf("TestBare").empty());
}

// The editor window as the pedals' target when no plug-in runs.
class FakeEditor : public EditTarget {
 public:
  void EditForwards() override {}
  void EditBackwards() override {}
  void EditValue(uint8_t) override {}
};

TEST(PlugInHost, ThePedalsAndTheQueueReachTheModalPlugIn) {
  ModalHost rig;
  PlugInHost& host = rig.host;
  PlugInsFolder& folder = rig.folder;
  HostRig& midi = rig.midi;
  ASSERT_EQ(host.AddInCount(), 1);
  ASSERT_EQ(host.AddInTable()[1].flags, kMainWindowAddIn);
  TakeCalls(folder.File(QStringLiteral("TestModal")));

  FakeEditor editor;
  PlugInHostConnection connection(host, midi.link, midi.input, [&editor] { return &editor; });
  const std::vector<uint8_t> patch(1693, 0);
  bool on = true;
  midi.link.SetEditLink(on, patch, kGT8);
  ASSERT_TRUE(on);

  // While the plug-in's window is open, the unit's expression pedal moves.
  QObject* runningThen = nullptr;
  EditTarget* targetThen = nullptr;
  QTimer::singleShot(20, [&] {
    runningThen = host.RunningAddIn();
    targetThen = midi.input.editTarget();
    midi.bus.Inject({0xB0, static_cast<uint8_t>(midi.settings.pdlCC), 99});
  });
  FakeMainWindow window;
  host.RunAddIn(window, 1, -1);

  const Calls calls = TakeCalls(folder.File(QStringLiteral("TestModal")));
  const Calls head{"new", "Interface(tnr::cInterface)", "Owner(main)", "Center(4500,3000)", "Start"};
  ASSERT_GE(calls.size(), head.size() + 5);
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<long>(head.size())), head);
  // The pedal value and the end of the queue came while the window was open, in either order.
  Calls during(calls.begin() + static_cast<long>(head.size()), calls.end() - 3);
  std::sort(during.begin(), during.end());
  EXPECT_EQ(during, (Calls{"EditValue(99) modal", "QueueEmpty modal"}));
  EXPECT_EQ(Calls(calls.end() - 3, calls.end()), (Calls{"closed", "Quit", "delete"}));
  EXPECT_NE(runningThen, nullptr);
  EXPECT_NE(targetThen, nullptr);
  EXPECT_NE(targetThen, &editor);

  // The block the plug-in sent through the host left as one data set.
  bool sent = false;
  for (const auto& m : midi.bus.SentMessages())
    sent |= m.bytes == midi.link.BuildMessage(0x0D001000, std::vector<uint8_t>{1, 2, 3}, kGT8, 0x12);
  EXPECT_TRUE(sent);
  // Afterwards the pedals drive the editor again.
  EXPECT_EQ(host.RunningAddIn(), nullptr);
  EXPECT_EQ(midi.input.editTarget(), &editor);
}

// A plug-in built against the widget library, run by the host: its window holds the program's own
// Button and RKnob classes (one copy of the library in the process, so the program's casts find
// them), and its button paints as one the program makes.
TEST(PlugInHost, APlugInShowsTheProgramsControlsFromTheWidgetLibrary) {
  QObject hostObject;
  IconLog messages;
  PlugInHost host(hostObject, messages);
  host.LoadPlugIns(QStringLiteral(TNR_WIDGETS_PLUGIN_DIR));
  ASSERT_EQ(host.AddInCount(), 1);
  ASSERT_EQ(host.AddInTable()[1].flags, kMainWindowAddIn);

  bool seen = false;
  QTimer::singleShot(20, [&] {
    QWidget* window = QApplication::activeModalWidget();
    if (!window) return;
    seen = true;
    auto* button = window->findChild<Button*>();
    auto* knob = window->findChild<RKnob*>();
    EXPECT_NE(button, nullptr);
    EXPECT_NE(knob, nullptr);
    if (button && knob) {
      EXPECT_EQ(button->ButtonText(), QStringLiteral("Curve"));
      EXPECT_EQ(knob->Value(), 64);
      EXPECT_EQ(knob->Max(), 100);
      QWidget holder;
      holder.resize(window->size());
      auto* ours = new Button(&holder);
      ours->setGeometry(button->geometry());
      ours->SetButtonText(button->ButtonText());
      holder.show();
      const QImage painted = button->grab().toImage();
      EXPECT_FALSE(painted.isNull());
      EXPECT_EQ(painted, ours->grab().toImage());
    }
    testing::SavePicture(*window, "plug-in-widgets.png");
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
  });
  FakeMainWindow window;
  host.RunAddIn(window, 1, -1);
  EXPECT_TRUE(seen);
  EXPECT_EQ(host.RunningAddIn(), nullptr);
}

}  // namespace
}  // namespace tnr
