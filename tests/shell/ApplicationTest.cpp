// The application object offscreen over temporary settings and folders, loopback MIDI and test
// document windows: the start-up's steps, failures and reopening of windows, the shut-down, the
// hand-over of a second start's file, and the help window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>
#include <QLabel>
#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QLocalServer>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <QToolBar>
#include <QLocalSocket>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <zip.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <utility>
#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#endif
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "../support/CurrentFolder.h"
#include "../support/OrdinaryUser.h"
#include "../support/PatchMessages.h"
#include "../support/TempFolder.h"
#include "../support/TransmitWaits.h"
#include "MainWindowFakes.h"
#include "PlugInTestSupport.h"
#include "documents/DocumentHost.h"
#include "midi/PatchSenders.h"
#include "files/HelpTopics.h"
#include "files/PatchFileWriter.h"
#include "model/Ansi.h"
#include "model/Configuration.h"
#include "platform/LoopbackMidi.h"
#include "GtSim.h"
#include "model/PatchLayout.h"
#include "platform/SingleInstance.h"
#include "shell/Application.h"
#include "shell/HelpWindow.h"
#include "shell/KeyTable.h"
#include "shell/DetailListSources.h"
#include "shell/DetailListView.h"
#include "shell/MenuForm.h"
#include "shell/QtUserMessages.h"
#include "shell/PlugInHost.h"
#include "shell/QtUserMessages.h"
#include "shell/StartupRules.h"
#include "shell/StartupStatusForm.h"
#include "../support/QtTestSupport.h"
#include "bank/BankBars.h"
#include "bank/BankCommandState.h"
#include "bank/CategoryForm.h"
#include "bank/HarmonistForm.h"
#include "bank/SyxDetails.h"
#include "bank/UndeleteForm.h"
#include "controls/Button.h"
#include "controls/MenuControl.h"
#include "controls/RKnob.h"
#include "editor/EditForm.h"
#include "foundation/ProgramArt.h"
#include "bank/SyxForm.h"
#include "documents/TextForm.h"
#include "controls/XPSlider.h"
#include "transfer/BulkFromPcControl.h"
#include "transfer/BulkToPcControl.h"
#include "transfer/LoadOnePatchControl.h"
#include "transfer/MIDIConnectionsControl.h"
#include "../settings/LocalHttpServer.h"
#include "settings/ColoursControl.h"
#include "settings/FileFolderControl.h"
#include "settings/FileStatusControl.h"
#include "settings/SystemRename.h"
#include "settings/UserInfoControl.h"

namespace tnr {
namespace {

using testing::MessageLog;
using testing::TempFolder;
using testing::TempSettings;
namespace fs = std::filesystem;

constexpr RegRoot HKCU = RegRoot::CurrentUser;

// A document window of the program as far as start-up and shut-down see it: it is placed,
// restored, and on closing during a shut-down writes its entry, or refuses to close.
class TestWindow : public QWidget, public OpenDocumentWindow, public AppearanceWindow, public RestorableBankWindow {
 public:
  TestWindow(Application& app, WindowKind kind, std::string path)
      : app_(app), kind_(kind), path_(std::move(path)) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(300, 200);
    app_.Loaded().Add(this);
  }
  ~TestWindow() override {
    if (DocumentHost* host = app_.Host()) host->WindowUnloaded(*this);
    app_.Loaded().Remove(this);
  }
  WindowKind Kind() const override { return kind_; }
  const std::string& DiskName() const override { return path_; }
  QWidget* Widget() override { return this; }
  void RestoreView(int32_t patchIndex, int32_t scrollValue, const std::string& playedMark) override {
    restoredIndex = patchIndex;
    restoredScroll = scrollValue;
    restoredMark = playedMark;
  }
  void SetPath(std::string path) { path_ = std::move(path); }

  bool refuse = false;
  int32_t restoredIndex = -1;
  int32_t restoredScroll = -1;
  std::string restoredMark;

 protected:
  void closeEvent(QCloseEvent* event) override {
    DocumentHost* host = app_.Host();
    if (refuse) {
      if (host && host->ClosingAll()) host->SetCloseCancelled();
      event->ignore();
      return;
    }
    if (host && host->ClosingAll() && !path_.empty()) {
      const QRect f = frameGeometry();
      const WindowPlacement p{f.x() * 15, f.y() * 15, f.width() * 15, f.height() * 15, 0};
      std::string entry = WindowStateEntry(kind_ == WindowKind::Bank ? '6' : '2', p, path_);
      if (kind_ == WindowKind::Bank) {
        // A bank window's entry: patch index and scroll value before the path.
        entry = "6*" + std::to_string(p.left) + "*" + std::to_string(p.top) + "*" + std::to_string(p.width) + "*" +
                std::to_string(p.height) + "*0*" + std::to_string(restoredIndex) + "*" +
                std::to_string(restoredScroll) + "*" + (restoredMark.empty() ? "False" : restoredMark) + "*" + path_;
      }
      app_.States().WriteWindowState(entry);
    }
    event->accept();
  }

 private:
  Application& app_;
  WindowKind kind_;
  std::string path_;
};

// Makes test windows for the application once it exists, recording what it was asked.
class TestMaker : public DocumentMaker {
 public:
  Application* app = nullptr;
  std::vector<std::string> calls;
  std::vector<TestWindow*> made;
  bool throwOnLoad = false;
  // Runs as a text window is made (during the start-up when it reopens one).
  std::function<void()> onMakeText;

  OpenDocumentWindow* MakeBankWindow(const std::string& key) override {
    calls.push_back("bank " + key);
    return Keep(new TestWindow(*app, WindowKind::Bank, {}));
  }
  bool LoadSyxFile(OpenDocumentWindow& window, const std::string& path, const std::string&, bool, bool,
                   FileTypeCode) override {
    calls.push_back("load " + fs::path(path).filename().string());
    if (throwOnLoad) throw std::runtime_error("The disk went away");
    static_cast<TestWindow&>(window).SetPath(path);
    return true;
  }
  OpenDocumentWindow* MakeTextWindow(const std::string& realName, const std::string&, bool, bool) override {
    calls.push_back("text " + fs::path(realName).filename().string());
    if (onMakeText) onMakeText();
    auto* w = Keep(new TestWindow(*app, WindowKind::Text, realName));
    w->show();
    return w;
  }
  OpenDocumentWindow* MakeZipWindow(const std::string& realName, const std::string&, bool) override {
    calls.push_back("zip " + fs::path(realName).filename().string());
    auto* w = Keep(new TestWindow(*app, WindowKind::Zip, realName));
    w->show();
    return w;
  }
  OpenDocumentWindow* MakePresetWindow(int32_t model, const std::string&) override {
    calls.push_back("presets GT-" + std::to_string(model));
    return Keep(new TestWindow(*app, WindowKind::Bank, "Fixed Presets GT-" + std::to_string(model)));
  }

 private:
  TestWindow* Keep(TestWindow* w) {
    made.push_back(w);
    return w;
  }
};

const std::string kFixtures = TNR_FIXTURES_DIR;

using testing::SavePorts;

class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, program.path() / name);
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
  }
  ~ApplicationTest() override { app.reset(); }

  // ownWindows: the program's own bank, text and zip windows in place of the test's; boxes: the
  // messages to show in place of the log.
  Application& Make(bool ownWindows = false, UserMessages* boxes = nullptr) {
    folders.programFolder = program.Str();
    folders.dataFolder = chooseDataFolder ? std::string() : givenDataFolder.empty() ? data.Str() : givenDataFolder;
    folders.helpFolder = QString::fromStdString((program.path() / "help").string());
    app = std::make_unique<Application>(settings.user(), machineStore(), bus.Ports(), folders,
                                        boxes ? *boxes : messages, ownWindows ? nullptr : &maker);
    maker.app = app.get();
    return *app;
  }
  SettingsStore& machineStore() { return machine; }
  // A copy of a fixture in the test's own folder.
  std::string Fixture(const std::string& model, const std::string& name) {
    const fs::path to = files.path() / name;
    fs::copy_file(fs::path(kFixtures) / model / name, to, fs::copy_options::overwrite_existing);
    return to.string();
  }
  std::string TextFile(const std::string& name) {
    const fs::path to = files.path() / name;
    std::ofstream(to) << "Notes on my sounds\n";
    return to.string();
  }
  void Entries(const std::vector<std::string>& entries) {
    Registry& r = settings.reg();
    r.CreateRegKey(HKCU, "Settings");  // not a first run
    r.CreateRegKey(HKCU, "Multi\\InitState");
    r.SetRegValue(HKCU, "Multi", "InitState", static_cast<int32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
      r.SetRegValue(HKCU, "Multi\\InitState", std::to_string(i + 1), entries[i], false);
  }
  int32_t Number(const std::string& key, const std::string& name) {
    int32_t n = -12345;
    settings.reg().GetRegValue(HKCU, key, name, n);
    return n;
  }
  std::string Text(const std::string& key, const std::string& name) {
    std::string v = "<none>";
    settings.reg().GetRegValue(HKCU, key, name, v);
    return v;
  }

  TempSettings settings;
  MemorySettings machine;
  TempFolder program, data, files;
  LoopbackMidi bus;
  MessageLog messages;
  TestMaker maker;
  ApplicationFolders folders;
  bool chooseDataFolder = false;  // the program finds the user's data folder itself
  std::string givenDataFolder;    // a data folder in place of the test's own
  std::unique_ptr<Application> app;
};

TEST_F(ApplicationTest, AFirstStartShowsTheMainWindowWithDefaultsAndTheFileOnTheCommandLine) {
  const std::string file = Fixture("gt8", "patch-1010-1.syx");
  Application& a = Make();
  ASSERT_EQ(a.Start("\"" + file + "\""), 0);
  EXPECT_TRUE(a.FirstRun());
  EXPECT_EQ(a.StatusTexts(), (std::vector<std::string>{"Initialising data...", "Retrieving program settings...",
                                                      "Checking MIDI settings...", "Looking for add-ins...",
                                                      "Loading web shortcuts...", "Initialising editor...",
                                                      "Initialising editor graphics...",
                                                      "Loading previous windows...", "Ready."}));
  ASSERT_NE(a.MainWindow(), nullptr);
  EXPECT_TRUE(a.MainWindow()->isVisible());
  EXPECT_EQ(a.StatusWindow(), nullptr);
  // The one editor, loaded hidden; without "backimage.jpg" its page has no background picture.
  ASSERT_NE(a.Editor(), nullptr);
  EXPECT_FALSE(a.Editor()->isVisible());
  EXPECT_TRUE(a.Editor()->BackImage->pixmap().isNull());
  // The defaults of a first run (the ports are chosen afterwards, when nothing was saved).
  const MidiSettings& m = a.Midi();
  EXPECT_EQ(m.outChannel, 16);
  EXPECT_EQ(m.ctlCC, 80);
  EXPECT_EQ(m.pdlCC, 7);
  EXPECT_TRUE(m.autoId && m.autoCC && m.autoEnd && m.omni);
  EXPECT_TRUE(m.syncPatchNum);
  EXPECT_EQ(a.WinHeights(), (std::array<int32_t, 5>{5370, 5370, 5370, 5370, 5370}));
  // Every section exists for the user now; the count of window states is 0.
  for (const char* section : {"Settings", "Input", "Output", "Multi", "Startup", "Window", "Multi\\SysIdTxt"})
    EXPECT_TRUE(settings.reg().RegKeyExists(HKCU, section)) << section;
  EXPECT_EQ(Number("Multi", "InitState"), 0);
  // The file: a new bank window, at the top of the recent files.
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"bank Syx1", "load patch-1010-1.syx"}));
  EXPECT_EQ(a.Recent().Entry(1), file);
  EXPECT_TRUE(messages.shown.empty());
  testing::SavePicture(*a.MainWindow(), "startup-main-window.png");
}

TEST_F(ApplicationTest, LaterStartsKeepTheirOwnSettings) {
  Registry& r = settings.reg();
  r.CreateRegKey(HKCU, "Settings");
  r.CreateRegKey(HKCU, "Multi");
  r.CreateRegKey(HKCU, "Output");
  r.SetRegValue(HKCU, "Output", "Channel", 20);
  r.SetRegValue(HKCU, "Multi", "WinHeights", std::string("6000,6100,"), false);
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  EXPECT_FALSE(a.FirstRun());
  EXPECT_FALSE(a.Midi().syncPatchNum);
  EXPECT_EQ(a.Midi().outChannel, 16);  // above 16 is taken as 16
  EXPECT_EQ(a.WinHeights(), (std::array<int32_t, 5>{6000, 6100, 5370, 5370, 5370}));
}

TEST_F(ApplicationTest, UnusableDataFilesStopTheStartWithTheirMessage) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& program, const fs::path& data)> spoil;
    const char* reason;
  };
  const Case cases[] = {
      {"no data file", [](const fs::path& p, const fs::path&) { fs::remove(p / "GTinit.sys"); },
       "Unable to open system data file"},
      {"no info file", [](const fs::path& p, const fs::path&) { fs::remove(p / "GTinit.ui"); },
       "Unable to open system info file"},
      {"data cut short", [](const fs::path& p, const fs::path&) { fs::resize_file(p / "GTinit.sys", 100); },
       "System data file is wrong version"},
      // A data file of 10 lays out the GT-5 page presets one byte higher than the program reads them.
      {"data of version 10",
       [](const fs::path& p, const fs::path&) {
         std::fstream f(p / "GTinit.sys", std::ios::in | std::ios::out | std::ios::binary);
         f.write("\x0A\x00", 2);
       },
       "System data file is wrong version"},
      {"info cut short", [](const fs::path& p, const fs::path&) { fs::resize_file(p / "GTinit.ui", 3); },
       "System info file is wrong version"},
  };
  for (const Case& c : cases) {
    TempFolder p, d;
    for (const char* name : {"GTinit.sys", "GTinit.ui"}) fs::copy_file(program.path() / name, p.path() / name);
    c.spoil(p.path(), d.path());
    MessageLog recorded;
    ApplicationFolders f{p.Str(), d.Str(), {}, {}};
    Application a(settings.user(), machine, bus.Ports(), f, recorded, &maker);
    maker.app = &a;
    EXPECT_NE(a.Start(""), 0) << c.name;
    EXPECT_EQ(a.MainWindow(), nullptr) << c.name;
    EXPECT_EQ(a.StatusWindow(), nullptr) << c.name;
    ASSERT_EQ(recorded.shown.size(), 1u) << c.name;
    EXPECT_EQ(recorded.shown[0], std::string("Error during initialisation\r\n") + c.reason + "\r\nCannot run program");
    EXPECT_EQ(recorded.helps[0], 2002);
  }
}

// A configuration file of the test's own: the version and `count` bytes, byte i = (i * 7 + seed) % 256.
std::string ConfigurationBytes(int32_t version, size_t count, int seed) {
  std::string f(4 + count, '\0');
  for (int i = 0; i < 4; ++i) f[i] = static_cast<char>((static_cast<uint32_t>(version) >> (8 * i)) & 0xFF);
  for (size_t i = 0; i < count; ++i) f[4 + i] = static_cast<char>((i * 7 + seed) % 256);
  return f;
}

// The store as a start with an empty data folder loads it from the program folder.
std::string FirstStartStore(const fs::path& program) {
  TempFolder empty;
  SystemDataStore store;
  MemorySettings settings;
  Configuration c(store, settings, program.string(), empty.Str());
  c.ChooseSlotFile();
  if (c.LoadConfiguration() != DataFilesResult::kOk) return "<none>";
  return std::string(store.Bytes().begin(), store.Bytes().end());
}

std::string StoreOf(Application& a) {
  const auto b = a.Config().Store().Bytes();
  return std::string(b.begin(), b.end());
}

// What a damaged file or folder leaves behind: its bytes, or a folder's one file.
std::string Contents(const fs::path& p) {
  return fs::is_directory(p) ? "folder: " + testing::ReadAll(p / "inside") : testing::ReadAll(p);
}

// A configuration file of the user's own that cannot be loaded is named with what is wrong with
// it; the user may set it aside (kept whole under a name that says so) and start as on a first
// start, or end the program and keep the file as it is.
TEST_F(ApplicationTest, ADamagedConfigurationOfTheUsersIsNamedAndSetAsideWhenTheUserSaysSo) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& slot)> spoil;
    std::string what;
  };
  const Case cases[] = {
      {"cut short", [](const fs::path& f) { testing::WriteAll(f, ConfigurationBytes(3, 20000, 1)); },
       "is too short (20004 bytes)"},
      {"empty", [](const fs::path& f) { testing::WriteAll(f, ""); }, "is too short (0 bytes)"},
      {"garbage", [](const fs::path& f) { testing::WriteAll(f, std::string(50000, '\x7E')); },
       "is of an unknown version (2122219134)"},
      // Root reads any file; a folder in the slot file's place cannot be read by anyone.
      {"a folder",
       [](const fs::path& f) {
         fs::create_directory(f);
         testing::WriteAll(f / "inside", "what the folder held");
       },
       "cannot be read (Is a directory)"},
  };
  for (const Case& c : cases) {
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (yes ? ", Yes" : ", No"));
      TempFolder p, d;
      for (const char* name : {"GTinit.sys", "GTinit.ui"}) fs::copy_file(program.path() / name, p.path() / name);
      // The machine-wide defaults a first start loads.
      testing::WriteAll(p.path() / "GTinit.def", ConfigurationBytes(3, SystemDataStore::kSize, 5));
      const fs::path slot = d.path() / "GTinit_0.dat";
      c.spoil(slot);
      const std::string before = Contents(slot);
      MessageLog recorded;
      recorded.yes = yes;
      ApplicationFolders f{p.Str(), d.Str(), {}, {}};
      auto a = std::make_unique<Application>(settings.user(), machine, bus.Ports(), f, recorded, &maker);
      maker.app = a.get();
      const int started = a->Start("");
      // One question, naming the file, what is wrong with it and where it would be kept; no more.
      ASSERT_EQ(recorded.shown.size(), 1u);
      EXPECT_EQ(recorded.shown[0], "Your configuration file\r\n" + slot.string() + "\r\n" + c.what +
                                       ".\r\n\r\nSet it aside and start from the default configuration?\r\n"
                                       "Yes keeps it as\r\n" +
                                       slot.string() + ".damaged\r\nNo ends Tonarium and leaves the file as it is.");
      EXPECT_EQ(recorded.helps[0], kDataFilesHelp);
      if (!yes) {
        EXPECT_NE(started, 0);
        EXPECT_EQ(a->MainWindow(), nullptr);
        EXPECT_EQ(Contents(slot), before);
        EXPECT_EQ(d.FileCount(), 1u);
        continue;
      }
      ASSERT_EQ(started, 0);
      ASSERT_NE(a->MainWindow(), nullptr);
      EXPECT_TRUE(a->MainWindow()->isVisible());
      EXPECT_FALSE(fs::exists(slot));
      EXPECT_EQ(Contents(d.path() / "GTinit_0.dat.damaged"), before);
      EXPECT_EQ(StoreOf(*a), FirstStartStore(p.path()));
      EXPECT_NE(StoreOf(*a), std::string(SystemDataStore::kSize, '\0'));
      // Nothing changed since: the close writes no slot file.
      EXPECT_TRUE(a->MainWindow()->close());
      EXPECT_EQ(recorded.shown.size(), 1u);
      EXPECT_FALSE(fs::exists(slot));
      a.reset();
      if (std::string(c.name) != "cut short") continue;

      // A second damaged start keeps the file kept before as it is.
      testing::WriteAll(slot, "ab");
      MessageLog again;
      again.yes = true;
      a = std::make_unique<Application>(settings.user(), machine, bus.Ports(), f, again, &maker);
      maker.app = a.get();
      ASSERT_EQ(a->Start(""), 0);
      ASSERT_EQ(again.shown.size(), 1u);
      EXPECT_NE(again.shown[0].find(slot.string() + ".damaged-2\r\n"), std::string::npos) << again.shown[0];
      EXPECT_EQ(Contents(d.path() / "GTinit_0.dat.damaged"), before);
      EXPECT_EQ(Contents(d.path() / "GTinit_0.dat.damaged-2"), "ab");
      EXPECT_EQ(StoreOf(*a), FirstStartStore(p.path()));
      a.reset();
    }
  }
}

// The program folder's configuration files are the installation's: a damaged one is named and
// ends the start, and stays where it is.
TEST_F(ApplicationTest, ADamagedDefaultConfigurationOfTheProgramFolderEndsTheStartNamingIt) {
  const fs::path def = program.path() / "GTinit.def";
  testing::WriteAll(def, ConfigurationBytes(3, 100, 1));
  messages.yes = true;
  Application& a = Make();
  EXPECT_NE(a.Start(""), 0);
  EXPECT_EQ(a.MainWindow(), nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Error during initialisation\r\nThe default configuration file\r\n" + def.string() +
                                   "\r\nis too short (104 bytes)\r\nCannot run program");
  EXPECT_EQ(messages.helps[0], kDataFilesHelp);
  EXPECT_EQ(testing::ReadAll(def), ConfigurationBytes(3, 100, 1));
  EXPECT_EQ(data.FileCount(), 0u);
}

#ifdef Q_OS_UNIX
// The start's data files as the ordinary user in a child process, for whom permissions hold (they
// do not for root), answering Yes: whether the program goes on, the stop message and the
// questions. Nothing when this process cannot become another user.
std::optional<std::string> StartAsNobody(const fs::path& program, const fs::path& data) {
  return testing::InChildAsOrdinaryUser([&] {
    // Only the core's files and texts here: no Qt in the child.
    ProgramData tables;
    SystemDataStore store;
    MemorySettings settings;
    Configuration config(store, settings, program.string(), data.string());
    MessageLog asked;
    asked.yes = true;
    const DataFilesStart start = LoadDataFilesForStart(tables, config, asked);
    std::string text = (start.run ? "runs" : "ends") + std::string("|") + start.stopMessage;
    for (const std::string& q : asked.shown) text += "|" + q;
    return text;
  });
}
#endif

// As an ordinary user: a configuration file in a folder the user may not change cannot be set
// aside; the start says so, naming it, and ends without touching it. One the user may not read is
// named with the system's reason, and set aside where the folder is the user's.
TEST_F(ApplicationTest, ForAnOrdinaryUserADamagedConfigurationIsSetAsideOnlyWhereThatMayBe) {
#ifdef Q_OS_UNIX
  const fs::path slot = data.path() / "GTinit_0.dat";
  testing::WriteAll(slot, "ab");
  const std::optional<std::string> locked = StartAsNobody(program.path(), data.path());
  if (!locked) GTEST_SKIP() << "becoming another user needs root";
  const std::string named = slot.string() + "\r\nis too short (2 bytes)";
  EXPECT_EQ(*locked, "ends|Error during initialisation\r\nYour configuration file\r\n" + named +
                         "\r\nand cannot be set aside (Permission denied)\r\nCannot run program|"
                         "Your configuration file\r\n" +
                         named + ".\r\n\r\nSet it aside and start from the default configuration?\r\nYes keeps it as\r\n" +
                         slot.string() + ".damaged\r\nNo ends Tonarium and leaves the file as it is.");
  EXPECT_EQ(testing::ReadAll(slot), "ab");
  EXPECT_EQ(data.FileCount(), 1u);

  const std::string bytes = ConfigurationBytes(3, SystemDataStore::kSize, 2);
  testing::WriteAll(slot, bytes);
  fs::permissions(slot, fs::perms::none);
  ASSERT_EQ(::chown(data.Str().c_str(), 65534, 65534), 0);
  const std::optional<std::string> unreadable = StartAsNobody(program.path(), data.path());
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->rfind("runs||Your configuration file\r\n" + slot.string() +
                                  "\r\ncannot be read (Permission denied).\r\n",
                              0),
            0u)
      << *unreadable;
  EXPECT_FALSE(fs::exists(slot));
  EXPECT_EQ(testing::ReadAll(slot.string() + ".damaged"), bytes);
#else
  GTEST_SKIP() << "no other user to become here";
#endif
}

// Nothing is written that did not change: a start and a close with the configuration as it was
// read leave its file alone, and a disk that takes nothing has nothing to refuse.
TEST_F(ApplicationTest, AStartAndCloseWithNothingChangedWriteNoConfiguration) {
  const fs::path slot = data.path() / "GTinit_0.dat";
  const std::string bytes = ConfigurationBytes(3, SystemDataStore::kSize, 3);
  testing::WriteAll(slot, bytes);
  const fs::file_time_type longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(slot, longAgo);
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  a.SetConfigurationWriteLimit(0);
  EXPECT_TRUE(a.MainWindow()->close());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
  EXPECT_EQ(testing::ReadAll(slot), bytes);
  EXPECT_EQ(fs::last_write_time(slot), longAgo);
}

TEST_F(ApplicationTest, TheLastRunsWindowsComeBackInOrderUpToAMalformedEntry) {
  const std::string gt6 = Fixture("gt6", "patch-670-1.syx"), gt3 = Fixture("gt3", "patch-650-1.syx");
  const std::string notes = TextFile("notes.txt");
  Entries({
      "6*1500*1500*10335*5370*0*1283*690*False*" + gt6,
      "4*0*0*1*1*0*whatever",                              // a kind not reopened
      "2*3000*3000*4000*3000*0*" + notes,
      "6*1500*1500*10335*5370*0*1*0*False*" + (files.path() / "gone.syx").string(),  // file missing
      "5*4500*4500*10335*5370*0*8*2*1725",
      "1*6000*6000*10335*5370*0*7*345*" + gt3,
      "6*x*1500*10335*5370*0*1*0*False*" + gt6,            // malformed: the reopening ends
      "2*3000*3000*4000*3000*0*" + notes,
  });
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"bank Syx1", "load patch-670-1.syx", "text notes.txt",
                                                  "presets GT-8", "bank Syx3", "load patch-650-1.syx"}));
  ASSERT_EQ(maker.made.size(), 4u);
  // Places as stored (twips to pixels), the bank view as the window wrote it.
  EXPECT_EQ(maker.made[0]->frameGeometry().topLeft(), QPoint(100, 100));
  EXPECT_EQ(maker.made[0]->restoredIndex, 1283);
  EXPECT_EQ(maker.made[0]->restoredScroll, 690);
  EXPECT_EQ(maker.made[1]->frameGeometry().topLeft(), QPoint(200, 200));
  EXPECT_EQ(maker.made[2]->restoredIndex, 2);
  EXPECT_EQ(maker.made[2]->restoredScroll, 1725);
  EXPECT_EQ(maker.made[3]->restoredIndex, 7);
  EXPECT_EQ(maker.made[3]->restoredScroll, 345);
  EXPECT_EQ(Number("Multi", "InitState"), 0);
}

TEST_F(ApplicationTest, AWindowThatFailsToReopenEndsTheReopening) {
  const std::string gt6 = Fixture("gt6", "patch-670-1.syx");
  const std::string notes = TextFile("notes.txt");
  Entries({"6*1500*1500*10335*5370*0*0*0*False*" + gt6, "2*3000*3000*4000*3000*0*" + notes});
  maker.throwOnLoad = true;
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"bank Syx1", "load patch-670-1.syx"}));
  EXPECT_TRUE(a.MainWindow()->isVisible());
}

TEST_F(ApplicationTest, ShutDownWritesTheWindowsAndTheSessionAndTheNextStartBringsThemBack) {
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  const std::string notes = TextFile("notes.txt"), gt8 = Fixture("gt8", "patch-1010-1.syx");
  a.TakeHandedOverPath(notes);
  a.TakeHandedOverPath(gt8);
  ASSERT_EQ(maker.made.size(), 2u);
  maker.made[0]->move(150, 120);
  maker.made[1]->restoredIndex = 515;
  maker.made[1]->restoredScroll = 1035;
  a.MainWindow()->move(40, 30);
  a.WinHeights() = {5000, 5100, 5200, 5300, 5400};
  bool finished = false;
  a.finished = [&] { finished = true; };
  EXPECT_TRUE(a.MainWindow()->close());
  EXPECT_TRUE(finished);
  EXPECT_EQ(Number("Multi", "InitState"), 2);
  EXPECT_EQ(Text("Multi\\InitState", "1").rfind("2*2250*1800*", 0), 0u) << Text("Multi\\InitState", "1");
  EXPECT_EQ(Number("Window", "Left"), 40 * 15);
  EXPECT_EQ(Number("Window", "Top"), 30 * 15);
  EXPECT_EQ(Text("Multi", "WinHeights"), "5000,5100,5200,5300,5400");
  EXPECT_EQ(Text("Multi\\LastFiles", "1"), gt8);
  EXPECT_EQ(Text("Multi\\LastFiles", "2"), notes);
  EXPECT_TRUE(messages.shown.empty());

  // The next start: both windows again, the bank window at its patch and scroll value.
  app.reset();
  maker.calls.clear();
  maker.made.clear();
  settings.Reopen();
  Application& b = Make();
  ASSERT_EQ(b.Start(""), 0);
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"text notes.txt", "bank Syx1", "load patch-1010-1.syx"}));
  ASSERT_EQ(maker.made.size(), 2u);
  EXPECT_EQ(maker.made[0]->frameGeometry().topLeft(), QPoint(150, 120));
  EXPECT_EQ(maker.made[1]->restoredIndex, 515);
  EXPECT_EQ(maker.made[1]->restoredScroll, 1035);
  EXPECT_EQ(b.WinHeights(), (std::array<int32_t, 5>{5000, 5100, 5200, 5300, 5400}));
  EXPECT_EQ(b.MainWindow()->pos(), QPoint(40, 30));
  EXPECT_EQ(b.Recent().Count(), 2);
}

TEST_F(ApplicationTest, TheSecondOfThreeWindowsRefusingCancelsTheShutDown) {
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) a.TakeHandedOverPath(TextFile(name));
  ASSERT_EQ(maker.made.size(), 3u);
  maker.made[1]->refuse = true;
  bool finished = false;
  a.finished = [&] { finished = true; };
  EXPECT_FALSE(a.MainWindow()->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(a.MainWindow()->isVisible());
  // The first has gone, the second and third stay; nothing is remembered; the program runs on.
  EXPECT_EQ(a.Windows().Windows().size(), 2u);
  EXPECT_EQ(Number("Multi", "InitState"), 0);
  EXPECT_FALSE(a.Shutdown().Closing);
  EXPECT_EQ(a.Shutdown().WindowStateCount, 0);
}

TEST_F(ApplicationTest, AMinimisedMainWindowKeepsTheStoredPlace) {
  Registry& r = settings.reg();
  r.CreateRegKey(HKCU, "Settings");
  r.CreateRegKey(HKCU, "Window");
  r.SetRegValue(HKCU, "Window", "Left", 1500);
  r.SetRegValue(HKCU, "Window", "Top", 3000);
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  EXPECT_EQ(a.MainWindow()->pos(), QPoint(100, 200));
  a.MainWindow()->move(300, 300);
  a.MainWindow()->setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(a.ShutDown());
  EXPECT_EQ(Number("Window", "Left"), 1500);
  EXPECT_EQ(Number("Window", "Top"), 3000);
}

TEST_F(ApplicationTest, AStoredPlaceOffEveryScreenMovesOntoOne) {
  Registry& r = settings.reg();
  r.CreateRegKey(HKCU, "Settings");
  r.CreateRegKey(HKCU, "Window");
  r.SetRegValue(HKCU, "Window", "Left", 900000);
  r.SetRegValue(HKCU, "Window", "Top", -900000);
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.intersects(a.MainWindow()->frameGeometry())) << a.MainWindow()->pos().x();
}

TEST_F(ApplicationTest, AFailingConfigurationSaveIsToldAndTheShutDownGoesOn) {
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  a.Config().Store().Set(10, 1);  // a change to save
  a.SetConfigurationWriteLimit(10);
  bool finished = false;
  a.finished = [&] { finished = true; };
  EXPECT_TRUE(a.MainWindow()->close());
  EXPECT_TRUE(finished);
  ASSERT_EQ(messages.shown.size(), 1u);
  // The file writer's reason, which names the file and says why.
  EXPECT_EQ(messages.shown[0].rfind("Error while trying to save the configuration\r\n(", 0), 0u) << messages.shown[0];
  EXPECT_NE(messages.shown[0].find("No space left on device"), std::string::npos) << messages.shown[0];
}

TEST_F(ApplicationTest, AVanishedPortOpensTheConnectionsAndWarns) {
  Registry& r = settings.reg();
  r.CreateRegKey(HKCU, "Settings");
  r.CreateRegKey(HKCU, "Input");
  r.SetRegValue(HKCU, "Input", "Port ID", 0);
  r.SetRegValue(HKCU, "Input", "Port Name", std::string("UM-ONE"), false);
  Application& a = Make();
  a.Panels().Register(kConnectionsPanel, [](QWidget* parent) { return new testing::FakePanel(parent); });
  ASSERT_EQ(a.Start(""), 0);
  EXPECT_NE(a.MainWindow()->MenuPanel(), nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "MIDI input (UM-ONE) disconnected\r\nPlease reconnect, or select new input ");
  EXPECT_EQ(a.MainWindow()->CurrentCommand(), kCmdConnections);
}

TEST_F(ApplicationTest, ThePlugInsOfTheProgramsFolderAreListedAndRun) {
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("TestMainPatch"));
  plugIns.Add(QStringLiteral("TestSysA"));
  folders.plugInsFolder = plugIns.Path();
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  ASSERT_NE(a.PlugIns(), nullptr);
  EXPECT_EQ(a.PlugIns()->AddInCount(), 2);
  EXPECT_EQ(a.PlugIns()->SystemDataAddIn(), 2);
  // The Add-ins list of the main window shows both; an entry runs its plug-in.
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(kToolsSection);
  form.MenuControl1Command(1);
  ASSERT_EQ(form.CurrentCommand(), kCmdAddIns);
  ASSERT_EQ(form.DetailEntries().size(), 2u);
  EXPECT_EQ(form.DetailEntries()[0].key, "PLG1");
  form.ActivateListItem(1);
  const std::vector<std::string> calls = testing::TakeCalls(plugIns.File(QStringLiteral("TestMainPatch")));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Start"), calls.end());
}

// ---- the program's own bank windows and the panels they reach

// The bank windows among the program's open windows, in the order they opened.
std::vector<SyxForm*> BankWindows(Application& a) {
  std::vector<SyxForm*> out;
  for (OpenDocumentWindow* w : a.Windows().Windows())
    if (auto* f = dynamic_cast<SyxForm*>(w)) out.push_back(f);
  return out;
}

// The first patch of a bank window clicked, then double-clicked into the editor, as the user does.
const cPatch& OpenFirstPatchInEditor(SyxForm& w) {
  const cPatch& first = *w.Document().onePatch(1);
  const int32_t line = w.Document().BankToSlot(first.Bank());
  w.Commands().ClickPatch(line, first.num());
  w.Commands().DblClickPatch(line, first.num());
  return first;
}

// The program's category window when it is open: a window of its own, no bank window's child.
CategoryForm* CategoryWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<CategoryForm*>(w)) return form;
  return nullptr;
}

// The SysEx messages of a file, one by one.
std::vector<std::vector<uint8_t>> MessagesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::vector<uint8_t>> out;
  std::vector<uint8_t> m;
  for (int c = in.get(); c != EOF; c = in.get()) {
    m.push_back(static_cast<uint8_t>(c));
    if (c == 0xF7) out.push_back(std::exchange(m, {}));
  }
  return out;
}

// The unit sends `messages` on the bus; returns their bytes.
size_t InjectAll(LoopbackMidi& bus, std::vector<std::vector<uint8_t>> messages) {
  size_t bytes = 0;
  for (auto& m : messages) {
    bytes += m.size();
    bus.Inject(std::move(m));
  }
  return bytes;
}

// Runs events until the receive panel has counted `bytes` bytes received.
bool ReceivedBytes(const BulkToPc& rx, size_t bytes) {
  return QTest::qWaitFor([&] { return rx.View().statusText == std::to_string(bytes); }, 10000);
}

TEST_F(ApplicationTest, AFileOnTheCommandLineOpensInABankWindow) {
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  Application& a = Make(true);
  ASSERT_EQ(a.Start("\"" + file + "\""), 0);
  const std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 1u);
  SyxForm& w = *banks[0];
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.DiskName(), file);
  EXPECT_EQ(w.property("DiskName").toString().toStdString(), file);  // as plug-ins read it by name
  EXPECT_EQ(w.Document().PatchFormat(), kGT8);
  EXPECT_EQ(w.Document().patchCount(), 140);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Patch Set - patch-141400-1.syx"));
  EXPECT_GT(w.ScrollBar().Max(), 0);
  EXPECT_EQ(a.Recent().Entry(1), file);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
  // A click on a patch makes it current; the program's windows have what they need for it.
  w.Document().SetSelectedCell(2, 1);
  w.Document().SelectPatch();
  EXPECT_EQ(w.Document().CurrentBank(), 2);
  testing::SavePicture(w, "startup-bank-window-gt8.png");
  testing::SavePicture(*a.MainWindow(), "startup-main-window-with-file.png");
}

// The program's windows share one drawing of its icon, and its bank windows one reading of each
// of the style's pictures on their bars, for as long as the program runs; a later run draws anew.
TEST_F(ApplicationTest, TheWindowsShareTheProgramsPicturesWhileItRuns) {
  const std::vector<std::string> files{Fixture("gt8", "patch-1010-1.syx"), Fixture("gt6", "patch-670-1.syx")};
  Application& a = Make(true);
  ASSERT_EQ(a.Start(files), 0);
  const std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 2u);
  ASSERT_NE(a.Editor(), nullptr);
  const qint64 icon = a.MainWindow()->windowIcon().cacheKey();
  EXPECT_FALSE(a.MainWindow()->windowIcon().isNull());
  EXPECT_EQ(a.Editor()->windowIcon().cacheKey(), icon);
  for (SyxForm* w : banks) EXPECT_EQ(w->windowIcon().cacheKey(), icon);
  // The same command's picture on the two windows' toolbars, and on a menu and the toolbar.
  const QList<QAction*> first = banks[0]->Bars().ToolBar()->actions(), second = banks[1]->Bars().ToolBar()->actions();
  ASSERT_EQ(first.size(), second.size());
  int pictured = 0;
  for (qsizetype i = 0; i < first.size(); ++i) {
    if (first[i]->icon().isNull()) continue;
    ++pictured;
    EXPECT_EQ(first[i]->icon().cacheKey(), second[i]->icon().cacheKey()) << first[i]->text().toStdString();
  }
  EXPECT_GT(pictured, 5);
  const QAction* item = banks[0]->Bars().MenuItem(kCmdCategories);
  const QAction* tool = banks[0]->Bars().ToolItem(kCmdCategories);
  ASSERT_TRUE(item && tool);
  EXPECT_FALSE(item->icon().isNull());
  EXPECT_EQ(item->icon().cacheKey(), tool->icon().cacheKey());
  app.reset();
  EXPECT_NE(ProgramIcon().cacheKey(), icon);
}

// The messages of the files the program opens by itself as it starts name the file on their first
// line, and each file is asked about once, however many windows of it the last run left and
// though the command line names it again. A file opened later is the one just chosen: its
// messages are as they are, but for the checksum question, which always names its file (once).
TEST_F(ApplicationTest, TheFilesOpenedAtTheStartAreNamedInTheirMessagesAndAskedAboutOnce) {
  const std::string bad = Fixture("gt10", "patch-1862-1.syx");
  const std::string unknown = Fixture("gt10", "unknown-area-2045-1.syx");
  const std::string at = "6*1500*1500*10335*5370*0*0*0*False*";
  Entries({at + bad, at + unknown, at + bad});
  messages.yes = true;
  Application& a = Make(true);
  ASSERT_EQ(a.Start(bad), 0);
  const std::string question = std::string("\r\n\r\n") + kChecksumQuestionText;
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0], bad + question);
  EXPECT_EQ(messages.shown[1].rfind(unknown + "\r\n\r\nThis file holds GT-10 data at addresses", 0), 0u)
      << messages.shown[1];
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the window that opened nothing
  ASSERT_EQ(BankWindows(a).size(), 1u);
  EXPECT_EQ(a.Recent().Entry(1), bad);

  const std::string handed = Fixture("gt10", "patch-1862-2.syx");
  a.TakeHandedOverPath(handed);
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[2], handed + question);
  EXPECT_EQ(BankWindows(a).size(), 2u);
}

// The checksum question names its file however the file came to be opened: several handed over by
// second starts at once, or dropped at once, ask in turn, each naming its own; a file chosen with
// Ctrl+O or from the recent files names it too.
TEST_F(ApplicationTest, TheChecksumQuestionNamesItsFileHoweverTheFileIsOpened) {
  messages.yes = true;
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  MenuForm& form = *a.MainWindow();
  using Open = std::function<void(const std::vector<std::string>&)>;
  const struct {
    const char* what;
    std::vector<std::string> files;  // fixtures of the GT-10 with checksum errors
    Open open;
  } ways[] = {
      {"handed over at once", {"patch-1862-1.syx", "patch-1862-2.syx"},
       [&](const std::vector<std::string>& paths) { a.TakeHandedOverPaths(paths); }},
      {"dropped at once", {"patch-1763-1.syx", "patch-1763-2.syx"},
       [&](const std::vector<std::string>& paths) {
         QMimeData drop;
         QList<QUrl> urls;
         for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
         drop.setUrls(urls);
         form.DoDragDrop(&drop);
       }},
      {"Ctrl+O", {"patch-1763-3.syx"},
       [&](const std::vector<std::string>& paths) {
         testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
           d.selectFile(QString::fromStdString(paths[0]));
           static_cast<QDialog&>(d).accept();
         });
         QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
       }},
      {"the recent files", {"patch-2045-1.syx"},
       [&](const std::vector<std::string>& paths) {
         a.Recent().AddRecentFile(paths[0]);
         form.BuildMenus(kFileSection);
         form.MenuControl1Command(3);
         ASSERT_EQ(form.FileList()->topLevelItem(0)->text(0).toStdString(), "patch-2045-1.syx");
         form.ActivateListItem(1);
       }},
  };
  const std::string question = std::string("\r\n\r\n") + kChecksumQuestionText;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    std::vector<std::string> paths, asked;
    for (const std::string& name : way.files) {
      paths.push_back(Fixture("gt10", name));
      asked.push_back(paths.back() + question);
    }
    const size_t windows = BankWindows(a).size();
    messages.shown.clear();
    way.open(paths);
    EXPECT_EQ(messages.shown, asked);
    EXPECT_EQ(BankWindows(a).size(), windows + paths.size());
  }
}

// The margins of the frame that the window manager gives a window, as far as they are known: the
// window's own once Qt has read them, else those of another shown window of the program (openbox
// frames them alike), else those of openbox's own theme (a title bar of 20 pixels, borders of 1).
// Never waited for: under load Qt may read a frame while openbox is still building it and keep that
// reading, so only a reading that looks like a frame counts.
QMargins KnownFrameMargins(const QWidget& w) {
  auto margins = [](const QWidget& x) {
    const QRect f = x.frameGeometry(), g = x.geometry();
    const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    const bool frameLike = !m.isNull() && m.top() > 0 && std::max({m.left(), m.top(), m.right(), m.bottom()}) < 64 &&
                           std::min({m.left(), m.right(), m.bottom()}) >= 0;
    return frameLike ? m : QMargins();
  };
  if (const QMargins own = margins(w); !own.isNull()) return own;
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other->isVisible() && other->windowType() == Qt::Window)
      if (const QMargins m = margins(*other); !m.isNull()) return m;
  return QMargins(1, 20, 1, 1);
}

// A window's frame once the window shows and has settled where the program and the window manager
// put it (its own geometry the same for a while): its geometry with the frame's known margins.
QRect SettledFrame(QWidget& w) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, 10000)) << w.windowTitle().toStdString();
  QRect at = w.geometry();
  for (int quiet = 0; quiet < 4; at = w.geometry()) {
    QTest::qWait(50);
    quiet = w.geometry() == at ? quiet + 1 : 0;
  }
  return at.marginsAdded(KnownFrameMargins(w));
}

// Under a window manager that adds the frame once a window shows (openbox; run by
// scripts/with-window-manager, skipped offscreen, where no frame is ever added): bank windows
// saved with their top above the screen and at its foot, and one opened beside the main window,
// keep their whole frame, title bar included, on the screen.
TEST_F(ApplicationTest, UnderAWindowManagerBankWindowsKeepTheirTitleBarsOnTheScreen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  const std::string first = Fixture("gt8", "patch-141400-1.syx");
  const std::string second = Fixture("gt8", "patch-1010-1.syx");
  const std::string low = Fixture("gt8", "patch-1010-2.syx");
  Entries({"6*1500*-150*10335*5370*0*0*0*False*" + first, "6*3000*13200*10335*5370*0*0*0*False*" + low});
  settings.reg().CreateRegKey(HKCU, "Window");
  settings.reg().SetRegValue(HKCU, "Window", "Left", 0);
  settings.reg().SetRegValue(HKCU, "Window", "Top", 0);
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  a.TakeHandedOverPath(second);
  const std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 3u);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (SyxForm* w : banks) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    // Shown, and given a moment to come where the program puts it once the window manager has
    // framed it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 10000));
    (void)QTest::qWaitFor([&] { return screen.contains(w->geometry().marginsAdded(KnownFrameMargins(*w))); }, 30000);
    const QRect frame = SettledFrame(*w);
    EXPECT_TRUE(screen.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
  }
  // The whole screen, frames and title bars included.
  QDir().mkpath(TNR_PICTURE_DIR);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(TNR_PICTURE_DIR) +
                                                                    "/bank-windows-under-a-window-manager.png"));
}

// Under a window manager: new bank windows opened one after another come a step down and right
// of each other; the window that would reach past the screen's foot starts the cascade again at
// the top, so every frame stays whole on the screen.
TEST_F(ApplicationTest, UnderAWindowManagerCascadedBankWindowsStayWhollyOnTheScreen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  settings.reg().CreateRegKey(HKCU, "Window");
  settings.reg().SetRegValue(HKCU, "Window", "Left", 0);
  // The main window low on the screen: a few windows reach the foot.
  settings.reg().SetRegValue(HKCU, "Window", "Top", 300 * 15);
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  std::vector<QRect> frames;
  // Windows until two past the one that would reach below the foot.
  for (size_t k = 0, count = 2; k < count; ++k) {
    a.MainWindow()->HandleKey(vk::kF10, 0);
    const std::vector<SyxForm*> banks = BankWindows(a);
    ASSERT_EQ(banks.size(), static_cast<size_t>(k + 1));
    frames.push_back(SettledFrame(*banks.back()));
    const QRect& f = frames.back();
    if (k == 0) count = std::min<size_t>(static_cast<size_t>((screen.bottom() - f.bottom()) / 28 + 3), 20);
    EXPECT_TRUE(screen.contains(f)) << "window " << k + 1 << ": frame " << f.x() << "," << f.y() << " " << f.width()
                                    << "x" << f.height() << " on a screen of " << screen.height();
  }
  // A cascade: each window below the one before, until one starts again higher up.
  bool restarted = false;
  for (size_t k = 1; k < frames.size(); ++k) {
    if (frames[k].y() > frames[k - 1].y()) continue;
    restarted = true;
    EXPECT_LT(frames[k].y(), frames[0].y() + 28) << "window " << k + 1;
  }
  EXPECT_TRUE(restarted);
  QDir().mkpath(TNR_PICTURE_DIR);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(TNR_PICTURE_DIR) +
                                                                    "/cascade-under-a-window-manager.png"));
}

// The window the X server shows at a point of a widget: the top one there, as the user sees it.
QWidget* TopWindowAt(const QWidget& w, QPoint point) { return QApplication::topLevelAt(w.mapToGlobal(point)); }

// Under a window manager: the question about a file with checksum errors, which the last run left
// open in three windows and which is named on the command line too, comes once, in front of the
// start-up window with its buttons free, and names its file; so does the one of another file.
TEST_F(ApplicationTest, UnderAWindowManagerStartUpQuestionsComeInFrontNamingTheirFileOnce) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  const std::string first = Fixture("gt10", "patch-1862-1.syx"), second = Fixture("gt10", "patch-2045-1.syx");
  const std::string at = "6*1500*1500*10335*5370*0*0*0*False*";
  Entries({at + first, at + first, at + second, at + first});
  // The main window (hidden while the program starts) left in the middle of the screen, where
  // the start-up window shows too.
  const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
  settings.reg().CreateRegKey(HKCU, "Window");
  settings.reg().SetRegValue(HKCU, "Window", "Left", (middle.x() - 150) * 15);
  settings.reg().SetRegValue(HKCU, "Window", "Top", (middle.y() - 175) * 15);
  QtUserMessages boxes;
  folders.programFolder = program.Str();
  folders.dataFolder = data.Str();
  app = std::make_unique<Application>(settings.user(), machineStore(), bus.Ports(), folders, boxes);
  struct Asked {
    QString text;
    bool yesFree = false, noFree = false;  // the button is the top window under its middle
    bool statusBack = false;               // the start-up window shows again once it is answered
  };
  std::vector<Asked> asked;
  QTimer answer;
  answer.setInterval(50);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->property("seen").isNull()) return;
    box->setProperty("seen", true);
    // Mapped, stacked and given the focus by the window manager.
    (void)QTest::qWaitFor([box] { return box->isActiveWindow(); }, 10000);
    QTest::qWait(200);
    Asked a{box->text()};
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* no = box->button(QMessageBox::No);
    if (yes) a.yesFree = TopWindowAt(*yes, yes->rect().center()) == box;
    if (no) a.noFree = TopWindowAt(*no, no->rect().center()) == box;
    const bool aboutFirst = a.text.startsWith(QString::fromStdString(first));
    if (asked.empty()) {
      QDir().mkpath(TNR_PICTURE_DIR);
      QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(TNR_PICTURE_DIR) +
                                                           "/start-up-question-under-a-window-manager.png");
    }
    // The first file is loaded anyway, the second refused.
    QAbstractButton* click = aboutFirst ? yes : no;
    if (!click) click = box->buttons().value(0);
    click->click();
    a.statusBack = app->StatusWindow() && app->StatusWindow()->isVisible();
    asked.push_back(a);
  });
  answer.start();
  ASSERT_EQ(app->Start("\"" + first + "\""), 0);
  answer.stop();

  const QString question =
      QString::fromLatin1(kChecksumQuestionText).prepend(QStringLiteral("\r\n\r\n"));
  for (const Asked& a : asked) {
    SCOPED_TRACE(a.text.toStdString());
    EXPECT_TRUE(a.yesFree);
    EXPECT_TRUE(a.noFree);
    EXPECT_TRUE(a.statusBack);
  }
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].text, QString::fromStdString(first) + question);
  EXPECT_EQ(asked[1].text, QString::fromStdString(second) + question);
  // The first file in one window, the second refused.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const std::vector<SyxForm*> banks = BankWindows(*app);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0]->DiskName(), first);
  EXPECT_EQ(app->Recent().Entry(1), first);
}

// Under a window manager: the editor's close box after a change asks in the program's own message
// box, which comes in front of every window, whole and active, so that the user sees it and can
// answer. Cancel leaves the editor open with its change; the next close asks again, and No ends
// the editing with the patch as its window holds it.
TEST_F(ApplicationTest, UnderAWindowManagerTheEditorsCloseQuestionComesInFront) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  QtUserMessages boxes;
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  Application& a = Make(true, &boxes);
  ASSERT_EQ(a.Start(file), 0);
  // As the program gives its boxes their owner.
  boxes.SetOwner(a.MainWindow());
  SyxForm& w = *BankWindows(a).at(0);
  const cPatch& first = OpenFirstPatchInEditor(w);
  EditForm* editor = a.Editor();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isActiveWindow(); }, 10000));
  const RKnob& knob = *editor->RKnob1[0];
  editor->Editing().live.RKnob1_Change(0, knob.Value() < knob.Max() ? knob.Value() + 1 : knob.Value() - 1);
  const auto edited = editor->State().EditBuffer;
  ASSERT_NE(edited, first.Patch());

  for (QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::No}) {
    // The close box is pressed on the editor, which the press makes active.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isActiveWindow(); }, 10000));
    QString asked;
    bool active = false;
    std::vector<QPoint> covered, editorCovered;
    QWidget* owner = nullptr;
    testing::WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
      // Active, then given a moment to settle where the window manager puts it.
      (void)QTest::qWaitFor([&] { return box.isActiveWindow(); }, 10000);
      QTest::qWait(200);
      active = box.isActiveWindow();
      asked = box.text();
      const QRect r = box.geometry().adjusted(2, 2, -2, -2);
      for (const QPoint p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        if (QGuiApplication::topLevelAt(p) != box.windowHandle()) covered.push_back(p);
      // The box stands over the editor, which no other window of the program covers.
      owner = box.parentWidget();
      // The box's own frame, its title bar above it, is no window of the program. (Its frame is not
      // asked of Qt: under load Qt may read it while openbox is still building it and keep that.)
      const QRect boxFrame = box.geometry().marginsAdded(QMargins(8, 40, 8, 8));
      const QRect e = editor->geometry().adjusted(4, 4, -4, -4);
      for (int x = e.left(); x <= e.right(); x += 24)
        for (int y = e.top(); y <= e.bottom(); y += 24)
          if (!boxFrame.contains(x, y) && QGuiApplication::topLevelAt({x, y}) != editor->windowHandle())
            editorCovered.push_back({x, y});
      QDir().mkpath(TNR_PICTURE_DIR);
      QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(TNR_PICTURE_DIR) +
                                                           "/editor-close-question-under-a-window-manager.png");
      // Answered whatever was seen: a box left open would hold the test.
      box.button(answer)->click();
    });
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(asked.toStdString(), "Keep the changes made in the editor to patch " + first.Number() + " \"" +
                                       AnsiToUtf8(first.Name()) + "\"?");
    EXPECT_TRUE(active);
    EXPECT_TRUE(covered.empty()) << "covered at " << covered[0].x() << "," << covered[0].y();
    EXPECT_EQ(owner, editor);
    EXPECT_TRUE(editorCovered.empty()) << "editor covered at " << editorCovered[0].x() << "," << editorCovered[0].y();
    EXPECT_EQ(editor->isVisible(), answer == QMessageBox::Cancel);
  }
  EXPECT_EQ(w.Document().onePatch(1)->Patch(), first.Patch());
  EXPECT_FALSE(w.Document().FileChanged());
}

// Under a window manager, with "main window on top" off and on: a message from the main window,
// the "Save" question of a changed set closed from its bank window and the editor's close question
// each come in front of every window of the program, though the main window lies over the middle
// of the asking window, and stay there when the main window is clicked: every button of the box
// is the top window at its middle.
TEST_F(ApplicationTest, UnderAWindowManagerQuestionsComeInFrontOfEveryWindow) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  QtUserMessages boxes;
  for (const bool onTop : {false, true}) {
    SCOPED_TRACE(onTop ? "main window on top" : "main window not on top");
    app.reset();
    settings.reg().CreateRegKey(HKCU, "Multi");
    settings.reg().SetRegValue(HKCU, "Multi", "CtlPnlOnTop", onTop ? -1 : 0);
    const std::string file = Fixture("gt8", "patch-141400-1.syx");
    const std::string gone = Fixture("gt8", "patch-1010-1.syx");
    Application& a = Make(true, &boxes);
    ASSERT_EQ(a.Start(file), 0);
    boxes.SetOwner(a.MainWindow());
    MenuForm& form = *a.MainWindow();
    ASSERT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    SyxForm& w = *BankWindows(a).at(0);
    // The recent files list, whose first entry names a file that has gone: the main window widens.
    a.Recent().AddRecentFile(gone);
    form.BuildMenus(kFileSection);
    form.MenuControl1Command(3);
    ASSERT_EQ(form.DetailEntries().size(), 2u);
    fs::remove(gone);

    // Asks through `ask` with `asking` active and the main window over its middle (but for the
    // main window's own message), and answers `answer`.
    auto check = [&](const char* what, QWidget& asking, QMessageBox::StandardButton answer,
                     const std::function<void()>& ask) {
      SCOPED_TRACE(what);
      if (&asking != &form) {
        const QPoint over = asking.geometry().center() - QPoint(form.width() / 2, form.height() / 2);
        form.move(over);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.pos() == over; }, 10000));
      }
      DocumentWindows::Activate(&asking, false);
      ASSERT_TRUE(QTest::qWaitFor([&] { return asking.isActiveWindow(); }, 10000));
      bool asked = false;
      testing::WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
        asked = true;
        // Active, then given a moment to settle where the window manager puts it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.isActiveWindow(); }, 10000));
        QTest::qWait(200);
        // As it opened, and once the main window was clicked.
        for (const char* moment : {"opened", "main window clicked"}) {
          SCOPED_TRACE(moment);
          if (moment != std::string("opened")) {
            // Focused and lifted by the window manager, which hands the focus on to the box.
            form.activateWindow();
            QTest::qWait(300);
            EXPECT_TRUE(QTest::qWaitFor([&] { return box.isActiveWindow(); }, 10000));
            QTest::qWait(200);
          }
          bool underMain = false;
          for (QAbstractButton* b : box.buttons()) {
            const QPoint middle = b->mapToGlobal(b->rect().center());
            underMain = underMain || form.geometry().contains(middle);
            EXPECT_EQ(QApplication::topLevelAt(middle), &box)
                << b->text().toStdString() << " at " << middle.x() << "," << middle.y();
          }
          // Where the main window lies over the box, it would hide it.
          EXPECT_TRUE(underMain);
        }
        QDir().mkpath(TNR_PICTURE_DIR);
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QStringLiteral(TNR_PICTURE_DIR) + "/question-in-front-" + (onTop ? "on-top-" : "") + what + ".png");
        box.button(answer)->click();
      });
      ask();
      EXPECT_TRUE(asked);
    };

    check("main", form, QMessageBox::Ok, [&] { form.ActivateListItem(1); });

    w.Document().SetFileChanged(true);
    check("bank", w, QMessageBox::Cancel, [&] { EXPECT_FALSE(w.close()); });
    w.Document().SetFileChanged(false);

    OpenFirstPatchInEditor(w);
    EditForm* editor = a.Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 10000));
    const RKnob& knob = *editor->RKnob1[0];
    editor->Editing().live.RKnob1_Change(0, knob.Value() < knob.Max() ? knob.Value() + 1 : knob.Value() - 1);
    check("editor", *editor, QMessageBox::No, [&] { EXPECT_FALSE(editor->close()); });
  }
}

// Save As in a bank or text window renames it at once wherever the program names it: in the list
// of its kind's windows on show, in Recent Files, without the section chosen again, and in the
// title of the editor open on a patch of it.
TEST_F(ApplicationTest, SaveAsRenamesTheWindowInTheMainWindowsListsAtOnce) {
  struct Case {
    const char* kind;
    int windowsItem;  // the File section's lower list: bank, text, zip windows
    const char* newName;
  };
  for (const Case& c : {Case{"bank", 0, "renamed.syx"}, Case{"text", 1, "renamed.txt"}}) {
    SCOPED_TRACE(c.kind);
    const bool bank = c.windowsItem == 0;
    const std::string file = bank ? Fixture("gt8", "patch-141400-1.syx") : TextFile("notes.txt");
    Application& a = Make(true);
    ASSERT_EQ(a.Start(file), 0);
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (bank ? qobject_cast<SyxForm*>(w) != nullptr : qobject_cast<TextForm*>(w) != nullptr) window = w;
    ASSERT_NE(window, nullptr);
    const QString oldTitle = window->windowTitle();
    MenuForm& form = *a.MainWindow();
    form.BuildMenus(kFileSection);
    form.MenuControl2Command(c.windowsItem);
    DetailListView& list = *form.FileList();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    ASSERT_EQ(list.topLevelItem(0)->text(0), oldTitle);
    // The editor open on a patch of the bank window names the window in its title too.
    if (bank) OpenFirstPatchInEditor(*static_cast<SyxForm*>(window));

    const std::string renamed = (files.path() / c.newName).string();
    testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
      d.selectFile(QString::fromStdString(renamed));
      static_cast<QDialog&>(d).accept();
    });
    if (bank)
      static_cast<SyxForm*>(window)->Commands().ExecuteCommand(kCmdSaveAs);
    else
      static_cast<TextForm*>(window)->Command(kCmdSaveAs);
    ASSERT_TRUE(fs::exists(renamed));
    ASSERT_TRUE(window->windowTitle().contains(QString::fromLatin1(c.newName))) << window->windowTitle().toStdString();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0).toStdString(), window->windowTitle().toStdString());
    EXPECT_EQ(a.Recent().Entry(1), renamed);
    if (bank) {
      ASSERT_TRUE(a.Editor()->isVisible());
      EXPECT_TRUE(a.Editor()->windowTitle().contains(QString::fromLatin1(c.newName)))
          << a.Editor()->windowTitle().toStdString();
    }
    form.MenuControl1Command(3);  // Recent Files
    ASSERT_GE(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0).toStdString(), c.newName);
    app.reset();
  }
}

// Ctrl+O, a text in a folder of the user's (a name with blanks and accents), a character typed,
// Ctrl+S: the file itself takes the text, wherever the program was started. Nothing appears in the
// program's current folder, and Recent Files names the whole path: listed, it reopens that file.
TEST_F(ApplicationTest, ATextOpenedThroughTheOpenDialogIsSavedInItsOwnFolder) {
  TempFolder elsewhere;  // where the program was started
  testing::InFolder in(elsewhere.path());
  fs::create_directory(files.path() / "My sets");
  const std::string notes = (files.path() / "My sets" / "Notes \xC3\xA9t\xC3\xA9.txt").string();
  std::ofstream(notes) << "Notes on my sounds\n";
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
    d.selectFile(QString::fromStdString(notes));
    static_cast<QDialog&>(d).accept();
  });
  QTest::keyClick(a.MainWindow(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(a.Windows().Windows().size(), 1u);
  auto* text = dynamic_cast<TextForm*>(a.Windows().Windows()[0]);
  ASSERT_NE(text, nullptr);
  text->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(text));
  text->Text1()->setFocus();
  text->Text1()->moveCursor(QTextCursor::End);
  QTest::keyClicks(text->Text1(), "!");
  QTest::keyClick(text->Text1(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(text->Text1()->toPlainText().toStdString(), "Notes on my sounds\n!");
  EXPECT_EQ(testing::ReadAll(notes), "Notes on my sounds\n!\n");
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  EXPECT_FALSE(fs::exists(program.path() / "Notes \xC3\xA9t\xC3\xA9.txt"));
  EXPECT_EQ(a.Recent().Entries(), std::vector<std::string>{notes});

  // Closed, and opened again from Recent Files: the same file.
  text->Text1()->document()->setModified(false);
  ASSERT_TRUE(text->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(kFileSection);
  form.MenuControl1Command(3);
  DetailListView& list = *form.FileList();
  ASSERT_EQ(list.topLevelItemCount(), 1);
  EXPECT_EQ(list.topLevelItem(0)->text(0).toStdString(), "Notes \xC3\xA9t\xC3\xA9.txt");
  form.ActivateListItem(1);
  ASSERT_EQ(a.Windows().Windows().size(), 1u);
  EXPECT_EQ(a.Windows().Windows()[0]->DiskName(), notes);
  EXPECT_TRUE(messages.shown.empty());
}

// Two windows never name one file: a Save As of a bank window, or of a text window, onto a set that
// another window shows is refused in words naming that window, after the dialog's own "replace?";
// the set keeps its bytes and its window saves it as it read it.
TEST_F(ApplicationTest, ASaveOntoAFileAnotherWindowShowsIsRefusedNamingThatWindow) {
  const std::string first = Fixture("gt8", "patch-1010-1.syx");
  const std::string second = Fixture("gt8", "patch-1010-2.syx");
  const std::string notes = TextFile("notes.txt");
  Application& a = Make(true);
  ASSERT_EQ(a.Start(first), 0);
  a.TakeHandedOverPath(second);
  a.TakeHandedOverPath(notes);
  ASSERT_EQ(a.Windows().Windows().size(), 3u);
  SyxForm* firstWindow = nullptr;
  TextForm* text = nullptr;
  for (OpenDocumentWindow* w : a.Windows().Windows()) {
    if (w->DiskName() == first) firstWindow = dynamic_cast<SyxForm*>(w);
    if (w->DiskName() == notes) text = dynamic_cast<TextForm*>(w);
  }
  ASSERT_NE(firstWindow, nullptr);
  ASSERT_NE(text, nullptr);
  const std::string bytes = testing::ReadAll(second);
  const std::string refused = "Cannot save over \"" + second +
                              "\": the window \"Patch - patch-1010-2.syx\" shows that file.\r\n"
                              "Save under another name, or close that window first.";
  for (const std::function<void()>& saveAs : std::vector<std::function<void()>>{
           [&] { firstWindow->Commands().ExecuteCommand(kCmdSaveAs); }, [&] { text->Command(kCmdSaveAs); }}) {
    messages.shown.clear();
    testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
      d.setOption(QFileDialog::DontConfirmOverwrite);  // as if Yes to the dialog's "replace?"
      d.selectFile(QString::fromStdString(second));
      static_cast<QDialog&>(d).accept();
    });
    saveAs();
    EXPECT_EQ(messages.shown, std::vector<std::string>{refused});
    EXPECT_EQ(testing::ReadAll(second), bytes);
  }
  EXPECT_EQ(firstWindow->DiskName(), first);
  EXPECT_EQ(text->DiskName(), notes);
}

// A text saved under another name is that file at the next start: the window that comes back
// shows the new file, not the one it was first read from.
TEST_F(ApplicationTest, ATextSavedUnderANewNameComesBackUnderItAtTheNextStart) {
  const std::string notes = TextFile("notes.txt");
  const std::string renamed = (files.path() / "notes for live.txt").string();
  Application& a = Make(true);
  ASSERT_EQ(a.Start(notes), 0);
  ASSERT_EQ(a.Windows().Windows().size(), 1u);
  auto* text = dynamic_cast<TextForm*>(a.Windows().Windows()[0]);
  ASSERT_NE(text, nullptr);
  testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
    d.selectFile(QString::fromStdString(renamed));
    static_cast<QDialog&>(d).accept();
  });
  text->Command(kCmdSaveAs);
  ASSERT_TRUE(fs::exists(renamed));
  ASSERT_TRUE(a.MainWindow()->close());
  app.reset();

  Application& b = Make(true);
  ASSERT_EQ(b.Start(""), 0);
  ASSERT_EQ(b.Windows().Windows().size(), 1u);
  EXPECT_EQ(b.Windows().Windows()[0]->DiskName(), renamed);
  EXPECT_TRUE(b.Windows().Windows()[0]->Widget()->windowTitle().contains(QStringLiteral("notes for live.txt")));
}

// Entries of earlier releases that name a file without its folder: Recent Files neither shows nor
// opens one, and start-up reopens none, though a file of that name lies in the current folder and
// in the program folder.
TEST_F(ApplicationTest, AnEntryWithoutItsFolderIsNeitherListedNorReopened) {
  TempFolder elsewhere;
  testing::InFolder in(elsewhere.path());
  for (const fs::path& folder : {elsewhere.path(), program.path()}) std::ofstream(folder / "notes.txt") << "notes\n";
  const std::string kept = TextFile("kept.txt");
  Entries({"2*1200*2400*7095*4815*0*notes.txt"});
  Registry& r = settings.reg();
  r.CreateRegKey(HKCU, "Multi\\LastFiles");
  r.SetRegValue(HKCU, "Multi\\LastFiles", "1", std::string("notes.txt"), false);
  r.SetRegValue(HKCU, "Multi\\LastFiles", "2", kept, false);
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  EXPECT_TRUE(maker.calls.empty());
  EXPECT_EQ(a.Recent().Entries(), std::vector<std::string>{kept});
}

// Where the user's data folder cannot be made, the user is told which folder and why, and nothing
// of the session is written into the program folder in its place.
TEST_F(ApplicationTest, ADataFolderThatCannotBeMadeIsSaidAndNothingGoesToTheProgramFolder) {
  const fs::path blocker = files.path() / "not a folder";
  std::ofstream(blocker) << "x";
  const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
  const bool hadHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((blocker / "share").string()));
  chooseDataFolder = true;
  std::set<fs::path> before;
  for (const auto& e : fs::directory_iterator(program.path())) before.insert(e.path());
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  if (hadHome) qputenv("XDG_DATA_HOME", oldHome);
  else qunsetenv("XDG_DATA_HOME");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("The folder for your Tonarium data cannot be made:\r\n" + a.DataFolder()),
            std::string::npos)
      << messages.shown[0];
  EXPECT_NE(messages.shown[0].find("Not a directory"), std::string::npos) << messages.shown[0];
  EXPECT_EQ(a.DataFolder().rfind((blocker / "share").string(), 0), 0u) << a.DataFolder();
  a.Config().Store().Set(10, 1);  // a change the close would otherwise try to save
  ASSERT_TRUE(a.Config().Changed());
  ASSERT_TRUE(a.MainWindow()->close());
  QApplication::processEvents();
  std::set<fs::path> after;
  for (const auto& e : fs::directory_iterator(program.path())) after.insert(e.path());
  after.erase(program.path() / "Plugins");
  before.erase(program.path() / "Plugins");
  EXPECT_EQ(after, before);
  // Said once, not again at the close.
  EXPECT_EQ(messages.shown, std::vector<std::string>{messages.shown[0]});
}

// A data folder that takes no file is said as the program starts, naming it; the close then tries
// nothing there and says nothing more, though the session changed the configuration.
TEST_F(ApplicationTest, ADataFolderThatCannotBeWrittenIsSaidAtTheStart) {
  // A folder that even root cannot write in.
  givenDataFolder = "/proc/self/fdinfo";
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].rfind("The folder for your Tonarium data cannot be written:\r\n/proc/self/fdinfo\r\n(", 0), 0u)
      << messages.shown[0];
  a.Config().Store().Set(10, 1);  // a change the close would otherwise try to save
  ASSERT_TRUE(a.Config().Changed());
  ASSERT_TRUE(a.MainWindow()->close());
  QApplication::processEvents();
  EXPECT_EQ(messages.shown, std::vector<std::string>{messages.shown[0]});
  EXPECT_FALSE(fs::exists(program.path() / Configuration::SlotFileName(0)));
}

// A web shortcuts file damaged in its second record: the user is told once, naming the file, and
// the close leaves it as it is, the intact third record with it.
TEST_F(ApplicationTest, ADamagedWebShortcutsFileIsSaidAndKeptAtTheClose) {
  auto record = [](const std::string& name, const std::string& url) {
    auto le = [](uint32_t v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)}; };
    return le(static_cast<uint32_t>(name.size())) + name + le(static_cast<uint32_t>(url.size())) + url + le(0);
  };
  std::string second = record("Two", "https://two");
  second[0] = '\x7F';
  const std::string bytes = record("One", "https://one") + second + record("Three", "https://three");
  const fs::path file = data.path() / "weblinks.dat";
  std::ofstream(file, std::ios::binary) << bytes;
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].rfind("The web shortcuts file is damaged:\r\n" + file.string() + "\r\n", 0), 0u)
      << messages.shown[0];
  ASSERT_TRUE(a.MainWindow()->close());
  EXPECT_EQ(testing::ReadAll(file), bytes);
  EXPECT_EQ(messages.shown.size(), 1u);
}

// A damaged web shortcuts list of the program folder, which the program never writes: the message
// promises no copy of it, but says where a changed list goes, and only where one can go.
TEST_F(ApplicationTest, ADamagedWebShortcutsListOfTheProgramFolderIsSaidAsItIs) {
  static const char kBytes[] = "\x03\0\0\0One\x0B\0\0\0https://one\0\0\0\0\x7F";  // one record, then a cut one
  const std::string bytes(kBytes, sizeof kBytes - 1);
  const fs::path file = program.path() / "weblinks.dat";
  std::ofstream(file, std::ios::binary) << bytes;
  const std::string told = "The web shortcuts file is damaged:\r\n" + file.string() +
                           "\r\nOnly the first shortcut could be read. The file stays as it is";
  const auto programFiles = [this] {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(program.path()))
      files[e.path().string()] = e.is_regular_file() ? testing::ReadAll(e.path()) : "";
    return files;
  };
  const auto before = programFiles();
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "a data folder" : "a data folder that cannot be written");
    app.reset();
    messages.shown.clear();
    givenDataFolder = writable ? std::string() : "/proc/self/fdinfo";
    Application& a = Make();
    ASSERT_EQ(a.Start(""), 0);
    ASSERT_EQ(messages.shown.size(), writable ? 1u : 2u);
    EXPECT_EQ(messages.shown.back(), writable ? told + "; when you change the shortcuts, they are saved as\r\n" +
                                                    (data.path() / "weblinks.dat").string()
                                              : told + ".");
    ASSERT_TRUE(a.MainWindow()->close());
    EXPECT_EQ(programFiles(), before);
    EXPECT_FALSE(fs::exists(data.path() / "weblinks.dat"));
  }
}

// A double click on a Recent Files entry: its first click opens the file in a bank window, and
// the toolkit makes the second press, wherever it lands, the second of a double click. Landing in
// the new window (its details panel's first block row, or a patch of its grid, lies under the
// pointer) it does nothing there: no editor opens, no patch is selected and nothing is sent. The
// window's own next click works as ever.
TEST_F(ApplicationTest, TheClickThatOpenedABankWindowDoesNothingInIt) {
  SavePorts(settings.reg());
  for (const bool onGrid : {false, true}) {
    SCOPED_TRACE(onGrid ? "grid" : "details");
    const std::string file = Fixture("gt8", "patch-141400-1.syx");
    Application& a = Make(true);
    ASSERT_EQ(a.Start(file), 0);
    ASSERT_EQ(a.Recent().Entry(1), file);
    ASSERT_TRUE(BankWindows(a).at(0)->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(BankWindows(a).empty());
    MenuForm& form = *a.MainWindow();
    form.BuildMenus(kFileSection);
    form.MenuControl1Command(3);
    DetailListView& list = *form.FileList();
    ASSERT_EQ(list.topLevelItemCount(), 1);
    const QPoint pointer = list.viewport()->mapToGlobal(list.visualItemRect(list.topLevelItem(0)).center());

    // Through the toolkit's own handling of presses, which tells a double click by their times.
    int at = QTest::lastMouseTimestamp + 10000;
    auto click = [&](QWidget& window) {
      QWindow* w = window.windowHandle();
      const QPointF local = w->mapFromGlobal(pointer);
      qt_handleMouseEvent(w, local, pointer, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, at += 50);
      qt_handleMouseEvent(w, local, pointer, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, at += 50);
    };
    click(form);
    ASSERT_EQ(BankWindows(a).size(), 1u);
    SyxForm& w = *BankWindows(a).at(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    BankDocument& doc = w.Document();
    const cPatch& second = *doc.onePatch(2);
    const QWidget& target = onGrid ? static_cast<QWidget&>(w.Grid())
                                   : *dynamic_cast<SyxDetails&>(*w.Details()).RowName(0);
    const QPoint spot = onGrid ? w.Grid().BoxRect(doc.BankToSlot(second.Bank()), second.num()).center()
                               : QPoint(3, 3);
    w.move(w.pos() + pointer - target.mapToGlobal(spot));
    const size_t sent = bus.SentMessages().size();
    const int32_t current = doc.currentPatchIndex();
    click(w);
    EXPECT_FALSE(a.Editor()->isVisible());
    EXPECT_EQ(doc.currentPatchIndex(), current);
    EXPECT_EQ(bus.SentMessages().size(), sent);

    at += QGuiApplication::styleHints()->mouseDoubleClickInterval();
    click(w);
    if (onGrid) EXPECT_EQ(doc.onePatch(), &second);
    else EXPECT_TRUE(a.Editor()->isVisible());
    QTest::lastMouseTimestamp = at + 10000;
    app.reset();
  }
}

TEST_F(ApplicationTest, ABankWindowsHeightComesBackAsItWasSavedAtEveryStart) {
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  Entries({"6*1500*1500*10335*6000*0*0*0*False*" + file});
  settings.reg().SetRegValue(HKCU, "Multi", "WinHeights", std::string("5370,5370,5370,6000,5370"), false);
  for (int start = 1; start <= 4; ++start) {
    Application& a = Make(true);
    ASSERT_EQ(a.Start(""), 0);
    const std::vector<SyxForm*> banks = BankWindows(a);
    ASSERT_EQ(banks.size(), 1u);
    // The window's own height, whatever frame the desktop gives it.
    EXPECT_EQ(banks[0]->height() * 15, 6000) << "start " << start;
    ASSERT_TRUE(a.MainWindow()->close());
    EXPECT_EQ(Text("Multi", "WinHeights"), "5370,5370,5370,6000,5370") << "start " << start;
    app.reset();
  }
}

// Messages that write the unit's temporary patch of a model (what selecting a patch sends).
size_t TempPatchWrites(const LoopbackMidi& bus, int32_t model) {
  const uint32_t address = static_cast<uint32_t>(EditTempAddress(model));
  const uint8_t a0 = (address >> 24) & 0x7F, a1 = (address >> 16) & 0x7F;
  size_t n = 0;
  for (const LoopbackMidi::Sent& m : bus.SentMessages())
    for (size_t i = 3; i + 2 < m.bytes.size(); ++i)
      if (m.bytes[i] == 0x12 && m.bytes[i + 1] == a0 && m.bytes[i + 2] == a1) {
        ++n;
        break;
      }
  return n;
}


TEST_F(ApplicationTest, AFileOfOnePatchOpensScrolledToItsPatchSelected) {
  // The unit is connected: opening the file must not play the patch on it.
  SavePorts(settings.reg());
  // Patches saved from the unit's temporary patch (the last line of the grid), and one of a
  // user patch 1-1.
  struct Case {
    std::string model, name;
    bool temporary;
  };
  for (const auto& [model, name, temporary] : {Case{"gt8", "patch-1010-1.syx", true}, Case{"gt10", "patch-1784-1.syx", true},
                                               Case{"gt6", "patch-670-1.syx", false}}) {
    const std::string file = Fixture(model, name);
    Application& a = Make(true);
    ASSERT_EQ(a.Start(file), 0);
    const std::vector<SyxForm*> banks = BankWindows(a);
    ASSERT_EQ(banks.size(), 1u);
    SyxForm& w = *banks[0];
    const BankDocument& doc = w.Document();
    ASSERT_EQ(doc.patchCount(), 1);
    const cPatch& p = *doc.AllPatches()[0];
    const int32_t line = doc.BankToSlot(p.Bank());
    EXPECT_EQ(line, temporary ? doc.BankLineCount() : 0) << name;
    EXPECT_EQ(doc.CurrentBank(), line) << name;
    EXPECT_EQ(doc.CurrentPatch(), p.num()) << name;
    EXPECT_EQ(doc.currentPatchIndex(), 1) << name;
    // Its box is in the shown part of the grid.
    EXPECT_TRUE(w.Grid().rect().contains(w.Grid().BoxRect(line, p.num()))) << name;
    // Opening sends nothing to the unit.
    EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return TempPatchWrites(bus, doc.PatchFormat()) != 0; }))
        << name;
    if (model == "gt8") {
      testing::SavePicture(w, "one-patch-file-opened-at-its-patch.png");
      // A click on it plays it, as a click on any patch does.
      QTest::mouseClick(&w.Grid(), Qt::LeftButton, {}, w.Grid().BoxRect(line, p.num()).center());
      EXPECT_TRUE(QTest::qWaitFor([&] { return TempPatchWrites(bus, kGT8) > 0; }, 10000));
      ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
      // Another file of the model opened meanwhile plays nothing as it comes forward, though the
      // unit plays the first window's patch.
      bus.ClearSent();
      a.TakeHandedOverPath(Fixture("gt8", "patch-1010-2.syx"));
      ASSERT_EQ(BankWindows(a).size(), 2u);
      SyxForm& other = *BankWindows(a)[1];
      DocumentWindows::Activate(&other, true);
      EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return TempPatchWrites(bus, kGT8) != 0; }));
      EXPECT_EQ(other.Document().currentPatchIndex(), 1);
      ASSERT_TRUE(other.close());
    }
    ASSERT_TRUE(w.close());
    ASSERT_TRUE(a.MainWindow()->close());
    app.reset();
  }
}

TEST_F(ApplicationTest, TheColourSchemeReachesTheProgramsBankWindowsUntilCancelled) {
  Application& a = Make(true);
  ASSERT_EQ(a.Start("\"" + Fixture("gt8", "patch-141400-1.syx") + "\""), 0);
  PatchList& grid = BankWindows(a).at(0)->Grid();
  const QRect box = grid.BoxRect(5, 2);  // a stored patch, not the current one
  const QPoint fill(box.left() + 8, box.top() + 1);
  const QColor before = grid.grab().toImage().pixelColor(fill);
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(1);
  form.MenuControl2Command(3);  // "Colour scheme"
  auto* colours = dynamic_cast<ColoursControl*>(form.MenuPanel());
  ASSERT_NE(colours, nullptr);
  colours->Rules().chooseColour = [](OleColour& c) {
    c = Rgb(250, 180, 90);
    return true;
  };
  emit colours->BoxSwatch(ColourSettings::kStoredSwatch)->Clicked();
  EXPECT_EQ(grid.grab().toImage().pixelColor(fill), QColor(250, 180, 90));
  colours->Abort();
  EXPECT_EQ(form.MenuPanel(), nullptr);
  EXPECT_EQ(grid.grab().toImage().pixelColor(fill), before);

  // A shading only previewed when the program ends is not what the next start shows.
  form.MenuControl2Command(3);
  colours = dynamic_cast<ColoursControl*>(form.MenuPanel());
  ASSERT_NE(colours, nullptr);
  colours->Rules().OptionObject(ColourSettings::kShadeTheme).ClickOn(2);  // "Green"
  EXPECT_TRUE(form.close());
  EXPECT_EQ(Number("Multi", "ColourSchemeX4"), 0);
}

TEST_F(ApplicationTest, TheProgramsBackgroundPictureReachesTheEditor) {
  QImage picture(48, 32, QImage::Format_RGB32);
  picture.fill(QColor(200, 120, 40));
  ASSERT_TRUE(picture.save(QString::fromStdString((program.path() / "backimage.jpg").string()), "JPG"));
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  ASSERT_NE(a.Editor(), nullptr);
  const QPixmap shown = a.Editor()->BackImage->pixmap();
  ASSERT_FALSE(shown.isNull());
  // The status window's picture, as it showed it: 4380 x 2910 twips.
  EXPECT_EQ(shown.size(), QSize(292, 194));
  const QColor c = shown.toImage().pixelColor(10, 10);
  EXPECT_NEAR(c.red(), 200, 8);
  EXPECT_NEAR(c.blue(), 40, 8);
}

// A double click on a patch of a bank window opens it in the program's editor; the shut-down
// closes the window and then unloads the editor, which lets the output go.
TEST_F(ApplicationTest, ADoubleClickOpensTheEditorAndTheShutDownUnloadsIt) {
  SavePorts(settings.reg());
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  Application& a = Make(true);
  ASSERT_EQ(a.Start(file), 0);
  SyxForm& w = *BankWindows(a).at(0);
  const cPatch& first = OpenFirstPatchInEditor(w);
  EditForm* editor = a.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->Owner(), &w.Document());
  EXPECT_EQ(editor->State().EditBuffer, first.Patch());
  EXPECT_TRUE(a.Link().updateLink);
  auto editors = [&a] {
    return std::count_if(a.Loaded().All().begin(), a.Loaded().All().end(),
                         [](AppearanceWindow* l) { return l->Kind() == WindowKind::Editor; });
  };
  EXPECT_EQ(editors(), 1);

  EXPECT_TRUE(a.MainWindow()->close());
  EXPECT_EQ(a.Editor(), nullptr);
  EXPECT_FALSE(a.Link().updateLink);
  EXPECT_EQ(editors(), 0);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}

// A change made in the editor is a change of its bank window at shut-down too: the window asks
// before the editing ends, and Cancel keeps the program, the window and the change.
TEST_F(ApplicationTest, AnEditorChangeIsAskedForAtShutDownAndCancelKeepsIt) {
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  Application& a = Make(true);
  ASSERT_EQ(a.Start(file), 0);
  SyxForm& w = *BankWindows(a).at(0);
  const cPatch& first = OpenFirstPatchInEditor(w);
  EditForm* editor = a.Editor();
  ASSERT_TRUE(editor && editor->isVisible());
  ASSERT_FALSE(w.Document().FileChanged());
  // The page's first knob turned one step.
  const RKnob& knob = *editor->RKnob1[0];
  ASSERT_TRUE(knob.isVisible());
  editor->Editing().live.RKnob1_Change(0, knob.Value() < knob.Max() ? knob.Value() + 1 : knob.Value() - 1);
  const auto edited = editor->State().EditBuffer;
  ASSERT_NE(edited, first.Patch());
  const std::string question = "Save " + w.windowTitle().toStdString();
  bool finished = false;
  a.finished = [&] { finished = true; };

  EXPECT_FALSE(a.MainWindow()->close());  // the question is answered Cancel
  EXPECT_EQ(messages.shown, std::vector<std::string>{question});
  EXPECT_FALSE(finished);
  EXPECT_FALSE(a.Shutdown().Closing);
  ASSERT_EQ(BankWindows(a).size(), 1u);
  EXPECT_EQ(a.Editor(), editor);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->Owner(), &w.Document());
  EXPECT_EQ(editor->State().EditBuffer, edited);
}

TEST_F(ApplicationTest, TextTypedIntoATextWindowIsAskedForAtShutDownAndCancelKeepsTheProgram) {
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  const std::string notes = TextFile("notes.txt");
  a.TakeHandedOverPath(notes);
  ASSERT_EQ(a.Windows().Windows().size(), 1u);
  auto* text = dynamic_cast<TextForm*>(a.Windows().Windows()[0]);
  ASSERT_NE(text, nullptr);
  text->Text1()->moveCursor(QTextCursor::End);
  QTest::keyClicks(text->Text1(), "Tone 5");
  bool finished = false;
  a.finished = [&] { finished = true; };

  EXPECT_FALSE(a.MainWindow()->close());  // the question is answered Cancel
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Save TextFile - notes.txt"});
  EXPECT_FALSE(finished);
  EXPECT_TRUE(a.MainWindow()->isVisible());
  ASSERT_EQ(a.Windows().Windows().size(), 1u);
  EXPECT_EQ(text->Text1()->toPlainText(), QStringLiteral("Notes on my sounds\nTone 5"));
  EXPECT_FALSE(a.Shutdown().Closing);
  EXPECT_EQ(Number("Multi", "InitState"), 0);
  text->Text1()->document()->setModified(false);
}

// The windows that closed before a close was cancelled leave the main window's counts, as any
// window that closes does.
TEST_F(ApplicationTest, AfterACancelledCloseTheMainWindowCountsTheWindowsLeft) {
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  a.TakeHandedOverPaths({TextFile("notes.txt"), Fixture("gt6", "patch-670-1.syx"), TextFile("typed.txt"),
                         Fixture("gt8", "patch-1010-1.syx")});
  ASSERT_EQ(a.Windows().Windows().size(), 4u);
  auto* typed = dynamic_cast<TextForm*>(a.Windows().Windows()[2]);
  ASSERT_NE(typed, nullptr);
  QTest::keyClicks(typed->Text1(), "Tone 5");
  MenuForm& form = *a.MainWindow();
  auto counts = [&form] {
    return std::make_pair(form.Menu().Items(kLowerList)[0].text, form.Menu().Items(kLowerList)[1].text);
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return counts() == std::make_pair(std::string("&Patch  (2)"), std::string("&Text  (2)")); }, 5000));

  // The first two close; the typed text asks, and Cancel keeps it and the bank window after it.
  EXPECT_FALSE(form.close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(a.Windows().Windows().size(), 2u);
  EXPECT_TRUE(QTest::qWaitFor([&] { return counts() == std::make_pair(std::string("&Patch  (1)"), std::string("&Text  (1)")); }, 5000))
      << counts().first << ", " << counts().second;
  typed->Text1()->document()->setModified(false);
}

TEST_F(ApplicationTest, AGT10BankWindowReachesTheCategoryAndHarmonistWindows) {
  const std::string file = Fixture("gt10", "patch-1784-1.syx");
  Application& a = Make(true);
  ASSERT_EQ(a.Start(file), 0);
  const std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 1u);
  SyxForm& w = *banks[0];
  ASSERT_EQ(w.Document().PatchFormat(), kGT10);
  w.ShowCategoryFilter();
  auto* categories = CategoryWindow();
  ASSERT_NE(categories, nullptr);
  EXPECT_TRUE(categories->isVisible());
  categories->close();
  // Key H: the harmonist window of the selected patch, lit by the program's hover.
  cPatch& p = *w.Document().onePatch(1);
  for (auto [i, b] : {std::pair{256, 1}, {257, 16}, {356, 29}}) p.SetData(i, static_cast<uint8_t>(b));  // FX-1 HR on
  // The file's one patch is current as the window opens; its details are shown again.
  ASSERT_EQ(w.Document().currentPatchIndex(), 1);
  w.Document().ShowPatchDetails(-1, 0, false);
  auto* panel = dynamic_cast<SyxDetails*>(w.Details());
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->InfoButton(2)->isHidden());
  bool opened = false;
  testing::WhenDialogOpens<HarmonistForm>([&](HarmonistForm& d) {
    opened = true;
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  QTest::keyClick(&w, Qt::Key_H);
  EXPECT_TRUE(opened);
  w.Document().SetFileChanged(false);
}

// The category window outlives the GT-10 window that opened it, moves on to the other one, and
// closes with the program.
TEST_F(ApplicationTest, TheCategoryWindowOutlivesTheWindowThatOpenedIt) {
  // Two GT-10 sets, the second a copy of the first under another name.
  const std::string first = Fixture("gt10", "patch-1784-1.syx");
  const std::string copy = (files.path() / "copy-1784-1.syx").string();
  fs::copy_file(first, copy);
  Application& a = Make(true);
  ASSERT_EQ(a.Start(first), 0);
  a.TakeHandedOverPath(copy);
  const std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 2u);
  SyxForm& second = *banks[1];
  banks[0]->ShowCategoryFilter();
  const QPointer<CategoryForm> categories = CategoryWindow();
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(categories->parentWidget(), nullptr);

  banks[0]->Document().SetFileChanged(false);
  ASSERT_TRUE(banks[0]->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(categories, nullptr);
  EXPECT_TRUE(categories->isVisible());
  EXPECT_EQ(categories->x(), second.frameGeometry().x() + second.frameGeometry().width());

  second.Document().SetFileChanged(false);
  bool finished = false;
  a.finished = [&] { finished = true; };
  EXPECT_TRUE(a.MainWindow()->close());
  EXPECT_TRUE(finished);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(categories, nullptr);
}

TEST_F(ApplicationTest, ABankWindowComesBackAtItsPatchAndScrollValue) {
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  Entries({"6*150*1500*10335*5370*0*37*1035*False*" + file});
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0]->ScrollBar().Value(), 1035);  // the bar's value as written, not 345 times it
  EXPECT_EQ(banks[0]->Document().currentPatchIndex(), 37);
  EXPECT_EQ(banks[0]->frameGeometry().topLeft(), QPoint(10, 100));
  testing::SavePicture(*banks[0], "restored-bank-window-gt8.png");

  // It writes what it shows when the program ends, and the next start brings that back.
  banks[0]->ScrollBar().SetValue(2070);
  EXPECT_TRUE(a.MainWindow()->close());
  const std::string entry = Text("Multi\\InitState", "1");
  EXPECT_NE(entry.find("*37*2070*False*" + file), std::string::npos) << entry;
  app.reset();
  settings.Reopen();
  Application& b = Make(true);
  ASSERT_EQ(b.Start(""), 0);
  banks = BankWindows(b);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0]->ScrollBar().Value(), 2070);
}

// A window closed with no current patch (its patch deleted, say) comes back with none, whatever
// its load showed, at the place it was scrolled to, and writes so again: start after start.
TEST_F(ApplicationTest, ABankWindowWithNoCurrentPatchComesBackAtItsScrollValue) {
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  Entries({"6*150*1500*10335*5370*0*0*2070*False*" + file});
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    if (start > 1) settings.Reopen();
    Application& a = Make(true);
    ASSERT_EQ(a.Start(""), 0);
    std::vector<SyxForm*> banks = BankWindows(a);
    ASSERT_EQ(banks.size(), 1u);
    const BankDocument& doc = banks[0]->Document();
    EXPECT_EQ(doc.currentPatchIndex(), 0);
    EXPECT_EQ(doc.CurrentBank(), -1);
    EXPECT_EQ(doc.SelectedBank(), -1);
    EXPECT_EQ(banks[0]->ScrollBar().Value(), 2070);
    EXPECT_TRUE(a.MainWindow()->close());
    const std::string entry = Text("Multi\\InitState", "1");
    EXPECT_NE(entry.find("*0*2070*False*" + file), std::string::npos) << entry;
    app.reset();
  }
  // A value past the end of the bar comes back as far as the bar goes.
  settings.Reopen();
  Entries({"6*150*1500*10335*5370*0*0*9999999*False*" + file});
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  ASSERT_EQ(BankWindows(a).size(), 1u);
  XPSlider& bar = BankWindows(a)[0]->ScrollBar();
  EXPECT_GT(bar.Max(), 0);
  EXPECT_EQ(bar.Value(), bar.Max());
}

// The preset windows of a start, by model.
std::map<int32_t, SyxForm*> PresetWindows(Application& a) {
  std::map<int32_t, SyxForm*> out;
  for (SyxForm* w : BankWindows(a))
    if (w->Document().IsPresets()) out[w->Document().PatchFormat()] = w;
  return out;
}

// A preset window's entry as the last run left it: the model, the cell it showed (bank line x 5 +
// patch) and the value of its scroll bar; the k-th window a little right of the one before.
std::string PresetEntry(int k, int32_t model, int32_t cell, int32_t scroll = 345) {
  return "5*" + std::to_string(1500 + 450 * k) + "*1500*10335*5370*0*" + std::to_string(model) + "*" +
         std::to_string(cell) + "*" + std::to_string(scroll);
}

// Every model's preset window comes back on the preset it was closed on, start after start. The
// entry names the cell (bank line x 5 + patch), as the settings of earlier runs hold it; a cell
// that is none of the window's presets, a negative one among them, comes back as the first preset.
TEST_F(ApplicationTest, EveryModelsPresetWindowComesBackOnThePresetItWasClosedOn) {
  struct Layout {
    int32_t first, lines, perLine;
  };
  std::map<int32_t, Layout> layouts;  // found at the first start
  auto entries = [](const std::map<int32_t, int32_t>& cells) {
    std::vector<std::string> out;
    for (const auto& [model, cell] : cells) out.push_back(PresetEntry(static_cast<int>(out.size()), model, cell));
    return out;
  };
  // What an entry says of the preset shown: the model, the cell and the scroll value.
  auto shownBy = [](const std::vector<std::string>& written) {
    std::vector<QStringList> out;
    for (const std::string& e : written) out.push_back(QString::fromStdString(e).split(QLatin1Char('*')).mid(6));
    return out;
  };
  // Starts on `cells`, checks the preset each window shows and ends the program; returns the
  // entries it wrote.
  auto startOn = [&](const std::map<int32_t, int32_t>& cells,
                     const std::map<int32_t, int32_t>& shown) -> std::vector<std::string> {
    Application& a = Make(true);
    EXPECT_EQ(a.Start(""), 0);
    const std::map<int32_t, SyxForm*> windows = PresetWindows(a);
    EXPECT_EQ(windows.size(), cells.size());
    for (const auto& [model, w] : windows) {
      SCOPED_TRACE("GT-" + std::to_string(model));
      const BankDocument& doc = w->Document();
      if (!layouts.count(model)) layouts[model] = {doc.FirstPresetBank(), doc.BankLineCount(), doc.LastPatchInBank() + 1};
      if (!shown.empty()) {
        EXPECT_EQ(doc.CurrentBank(), shown.at(model) / 5);
        EXPECT_EQ(doc.CurrentPatch(), shown.at(model) % 5);
      }
      EXPECT_EQ(w->ScrollBar().Value(), 345);
    }
    EXPECT_TRUE(a.MainWindow()->close());
    std::vector<std::string> written;
    for (size_t k = 1; k <= cells.size(); ++k) written.push_back(Text("Multi\\InitState", std::to_string(k)));
    app.reset();
    settings.Reopen();
    return written;
  };

  // Cells that are none of the presets: negative, before the first preset line, past the last,
  // a fifth patch where a line holds four. Each window comes back on its first preset.
  const std::map<int32_t, int32_t> odd = {{kGT3, -6}, {kGT5, 0}, {kGT6, 99999}, {kGT8, 35 * 5 + 4}, {kGT10, -1}};
  Entries(entries(odd));
  startOn(odd, {});
  ASSERT_EQ(layouts.size(), 5u);
  ASSERT_EQ(layouts[kGT8].perLine, 4);  // so that 35 x 5 + 4 is no GT-8 preset
  std::map<int32_t, int32_t> firsts;
  for (const auto& [model, l] : layouts) firsts[model] = l.first * 5;
  Entries(entries(odd));
  EXPECT_EQ(shownBy(startOn(odd, firsts)), shownBy(entries(firsts)));

  auto cellsOf = [&](const std::function<int32_t(const Layout&)>& pick) {
    std::map<int32_t, int32_t> cells;
    for (const auto& [model, l] : layouts) cells[model] = pick(l);
    return cells;
  };
  const std::map<int32_t, int32_t> picks[] = {
      firsts,
      cellsOf([](const Layout& l) { return (l.first + l.lines / 2) * 5 + 1; }),
      cellsOf([](const Layout& l) { return (l.first + l.lines - 1) * 5 + l.perLine - 1; }),
  };
  for (const auto& cells : picks) {
    Entries(entries(cells));
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start) + " on GT-6 cell " + std::to_string(cells.at(kGT6)));
      // Each window writes the entry it was reopened from.
      EXPECT_EQ(shownBy(startOn(cells, cells)), shownBy(entries(cells)));
    }
  }
}

// A preset window whose preset the unit played when the program closed has the unit of its model
// play that preset when it comes back, and no other: the unit hears one patch, that one, and
// nothing after it. Before, the window came back from an entry that says nothing of what the unit
// played, and sent nothing; the user clicked the preset it showed.
TEST_F(ApplicationTest, AReopenedPresetWindowSendsTheUnitItsPresetAndNoOther) {
  SavePorts(settings.reg());
  // The second patch of the second preset line of each model.
  const std::map<int32_t, int32_t> cells = {{kGT3, 181}, {kGT5, 106}, {kGT6, 181}, {kGT8, 181}, {kGT10, 256}};
  for (const auto& [model, cell] : cells) {
    SCOPED_TRACE("GT-" + std::to_string(model));
    Entries({PresetEntry(0, model, cell)});
    bus.ClearSent();
    {
      Application& a = Make(true);
      ASSERT_EQ(a.Start(""), 0);
      SyxForm* w = PresetWindows(a)[model];
      ASSERT_NE(w, nullptr);
      ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
      EXPECT_TRUE(bus.SentMessages().empty());
      w->Commands().ClickPatch(w->Document().CurrentBank(), w->Document().CurrentPatch());
      ASSERT_TRUE(QTest::qWaitFor([&] { return TempPatchWrites(bus, model) > 0; }, 10000));
      ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
      ASSERT_TRUE(a.MainWindow()->close());
      app.reset();
      settings.Reopen();
    }
    bus.ClearSent();
    Application& a = Make(true);
    ASSERT_EQ(a.Start(""), 0);
    ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
    const std::vector<LoopbackMidi::Sent> heard = bus.SentMessages();
    EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return bus.SentMessages().size() > heard.size(); }));
    SyxForm* w = PresetWindows(a)[model];
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Document().CurrentBank() * 5 + w->Document().CurrentPatch(), cell);
    const cPatch& preset = *w->Document().onePatch();
    gtsim::Unit unit(model);
    for (const LoopbackMidi::Sent& m : heard) unit.Receive(m.bytes, 0);
    // What one send of the preset shown makes the unit play, in as many messages (let out at
    // once: only the bytes count here).
    bus.ClearSent();
    SendPatch(a.Link(), preset, EditTempAddress(model));
    while (a.Link().TxQueueCount() > 0) a.Link().SendNextQueued();
    gtsim::Unit once(model);
    for (const LoopbackMidi::Sent& m : bus.SentMessages()) once.Receive(m.bytes, 0);
    EXPECT_GT(once.writesStored, 0);
    EXPECT_EQ(heard.size(), bus.SentMessages().size());
    EXPECT_EQ(unit.writesStored, once.writesStored);
    EXPECT_EQ(unit.PatchBytes(EditTempAddress(model)), once.PatchBytes(EditTempAddress(model)));
    app.reset();
    settings.Reopen();
  }
}

// ---- what a start plays on the unit

std::vector<std::string> DetailRows(SyxForm& w);

// The bytes of each message that went out.
std::vector<std::vector<uint8_t>> BytesOf(const std::vector<LoopbackMidi::Sent>& sent) {
  std::vector<std::vector<uint8_t>> out;
  for (const LoopbackMidi::Sent& m : sent) out.push_back(m.bytes);
  return out;
}

// The program changes, and the bank selects (control change 0), among what went out.
size_t ProgramChanges(const std::vector<LoopbackMidi::Sent>& sent) {
  return static_cast<size_t>(std::count_if(sent.begin(), sent.end(), [](const LoopbackMidi::Sent& m) {
    return !m.bytes.empty() && (m.bytes[0] & 0xF0) == 0xC0;
  }));
}
size_t BankSelects(const std::vector<LoopbackMidi::Sent>& sent) {
  return static_cast<size_t>(std::count_if(sent.begin(), sent.end(), [](const LoopbackMidi::Sent& m) {
    return m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0xB0 && m.bytes[1] == 0;
  }));
}

// The patch at `position` of a bank window clicked, as the user clicks its box; waits until the
// unit has heard what the click sent.
void ClickAndHear(MidiLink& link, SyxForm& w, int32_t position) {
  const cPatch& p = *w.Document().onePatch(position);
  w.Commands().ClickPatch(w.Document().BankToSlot(p.Bank()), p.num());
  ASSERT_EQ(w.Document().currentPatchIndex(), position);
  ASSERT_TRUE(testing::WaitForTransmitOver(link));
}

// The unit of `model` that heard `sent`: the patch it plays (its temporary patch).
std::vector<uint8_t> TempPatchHeard(int32_t model, const std::vector<LoopbackMidi::Sent>& sent) {
  gtsim::Unit unit(model);
  for (const LoopbackMidi::Sent& m : sent) unit.Receive(m.bytes, 0);
  return unit.PatchBytes(EditTempAddress(model));
}

// A set opened and closed without a click, and a preset window opened from the menu and closed so,
// come back start after start on the patch their load showed, current, selected and shown in the
// details, and the unit hears nothing of them: not as they come back, not as they come forward, not
// at a plug-in's end. Each writes again that its patch was not played.
TEST_F(ApplicationTest, ASetOpenedAndClosedWithoutAClickPlaysNothingAtTheNextStarts) {
  SavePorts(settings.reg());
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  {
    Application& a = Make(true);
    ASSERT_EQ(a.Start(file), 0);
    ASSERT_NE(a.Windows().OpenPresets(3), nullptr);  // GT-6
    EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return !bus.SentMessages().empty(); }));
    ASSERT_TRUE(a.MainWindow()->close());
    app.reset();
  }
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    settings.Reopen();
    bus.ClearSent();
    Application& a = Make(true);
    ASSERT_EQ(a.Start(""), 0);
    const std::vector<SyxForm*> banks = BankWindows(a);
    ASSERT_EQ(banks.size(), 2u);
    SyxForm& w = *banks[0];
    SyxForm& presets = *banks[1];
    ASSERT_TRUE(presets.Document().IsPresets());
    const BankDocument& doc = w.Document();
    ASSERT_EQ(doc.currentPatchIndex(), 1);
    const cPatch& first = *doc.onePatch(1);
    EXPECT_EQ(doc.CurrentBank(), doc.BankToSlot(first.Bank()));
    EXPECT_EQ(doc.CurrentPatch(), first.num());
    EXPECT_EQ(doc.SelectedBank(), doc.CurrentBank());
    EXPECT_EQ(doc.SelectedPatch(), doc.CurrentPatch());
    EXPECT_EQ(DetailRows(w)[0], " " + first.Number() + ": " + first.Name());
    const BankDocument& shown = presets.Document();
    EXPECT_EQ(shown.CurrentBank() * 5 + shown.CurrentPatch(), shown.FirstPresetBank() * 5);
    EXPECT_EQ(DetailRows(presets)[0], " " + shown.onePatch()->Number() + ": " + shown.onePatch()->Name());
    for (SyxForm* window : banks) {
      DocumentWindows::Activate(window, true);
      ASSERT_TRUE(QMetaObject::invokeMethod(window, "PlugInExiting"));
    }
    EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return !bus.SentMessages().empty(); }))
        << bus.SentMessages().size() << " messages went out";
    ASSERT_TRUE(a.MainWindow()->close());
    SavedWindowState e;
    ASSERT_EQ(ParseWindowState(Text("Multi\\InitState", "1"), e), EntryParse::kRestore);
    EXPECT_EQ(e.patchIndex, 1);
    EXPECT_EQ(e.playedMark, "False");
    ASSERT_EQ(ParseWindowState(Text("Multi\\InitState", "2"), e), EntryParse::kRestore);
    EXPECT_EQ(e.kind, '5');
    EXPECT_EQ(e.playedMark, "");
    app.reset();
  }
}

// A patch the user played before the program closed is played at the next start, once: its bank
// select and program change go out once, then its blocks, just as the click sent them, and the
// unit plays it. Played so, it is written as played again and comes back played at the start after.
// Once is counted where the sends are asked of the link, not only on the wire: a second send of the
// patch would replace the first in the queue before it left, and the wire would show one.
TEST_F(ApplicationTest, APatchPlayedBeforeTheCloseIsPlayedOnceAtTheNextStart) {
  SavePorts(settings.reg());
  settings.reg().CreateRegKey(HKCU, "Multi");
  settings.reg().SetRegValue(HKCU, "Multi", "SyncPatchNum", -1);
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  std::vector<LoopbackMidi::Sent> click;
  uint64_t clickWrites = 0;
  {
    Application& a = Make(true);
    ASSERT_EQ(a.Start(file), 0);
    ASSERT_TRUE(a.Link().Settings().syncPatchNum);
    ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
    bus.ClearSent();
    const uint64_t before = a.Link().UnitWrites(kGT8);
    ClickAndHear(a.Link(), *BankWindows(a).at(0), 2);
    clickWrites = a.Link().UnitWrites(kGT8) - before;
    click = bus.SentMessages();
    // The bank select and program change together, and the 29 blocks.
    ASSERT_EQ(clickWrites, 30u);
    ASSERT_EQ(ProgramChanges(click), 1u);
    ASSERT_EQ(BankSelects(click), 1u);
    ASSERT_TRUE(a.MainWindow()->close());
    app.reset();
  }
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    settings.Reopen();
    bus.ClearSent();
    Application& a = Make(true);
    ASSERT_EQ(a.Start(""), 0);
    ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
    const std::vector<LoopbackMidi::Sent> heard = bus.SentMessages();
    EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return bus.SentMessages().size() > heard.size(); }));
    ASSERT_EQ(BankWindows(a).size(), 1u);
    EXPECT_EQ(BankWindows(a)[0]->Document().currentPatchIndex(), 2);
    EXPECT_EQ(a.Link().UnitWrites(kGT8), clickWrites) << "messages asked of the link for the GT-8";
    EXPECT_EQ(ProgramChanges(heard), 1u);
    EXPECT_EQ(BankSelects(heard), 1u);
    EXPECT_EQ(BytesOf(heard), BytesOf(click));
    EXPECT_EQ(TempPatchHeard(kGT8, heard), TempPatchHeard(kGT8, click));
    ASSERT_TRUE(a.MainWindow()->close());
    SavedWindowState e;
    ASSERT_EQ(ParseWindowState(Text("Multi\\InitState", "1"), e), EntryParse::kRestore);
    EXPECT_EQ(e.patchIndex, 2);
    EXPECT_TRUE(e.playedMark.starts_with("Played:")) << e.playedMark;
    app.reset();
  }
}

// Two windows of one model whose patches the user played: at the next start only the one the unit
// played last is played; the other comes back on its patch, not sent. Whichever it was.
TEST_F(ApplicationTest, OfTwoWindowsOfAModelOnlyTheOneTheUnitPlayedLastIsPlayedAtTheNextStart) {
  SavePorts(settings.reg());
  const std::string files[] = {Fixture("gt8", "patch-141400-1.syx"), Fixture("gt8", "patch-1010-1.syx")};
  for (int last = 0; last < 2; ++last) {
    SCOPED_TRACE("played last: " + files[last]);
    Entries({});
    std::vector<LoopbackMidi::Sent> lastClick;
    {
      Application& a = Make(true);
      ASSERT_EQ(a.Start(files[0]), 0);
      a.TakeHandedOverPath(files[1]);
      const std::vector<SyxForm*> banks = BankWindows(a);
      ASSERT_EQ(banks.size(), 2u);
      ClickAndHear(a.Link(), *banks[1 - last], 1);
      bus.ClearSent();
      ClickAndHear(a.Link(), *banks[last], 1);
      lastClick = bus.SentMessages();
      ASSERT_EQ(TempPatchWrites(bus, kGT8), 29u);
      ASSERT_TRUE(a.MainWindow()->close());
      app.reset();
    }
    settings.Reopen();
    bus.ClearSent();
    Application& a = Make(true);
    ASSERT_EQ(a.Start(""), 0);
    const std::vector<SyxForm*> banks = BankWindows(a);
    ASSERT_EQ(banks.size(), 2u);
    for (SyxForm* w : banks) EXPECT_EQ(w->Document().currentPatchIndex(), 1);
    ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
    const std::vector<LoopbackMidi::Sent> heard = bus.SentMessages();
    EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return bus.SentMessages().size() > heard.size(); }));
    EXPECT_EQ(TempPatchWrites(bus, kGT8), 29u);
    EXPECT_EQ(TempPatchHeard(kGT8, heard), TempPatchHeard(kGT8, lastClick));
    ASSERT_TRUE(a.MainWindow()->close());
    app.reset();
    settings.Reopen();
  }
}

// Entries written before what the unit played was written with them (a bank window's "False", the
// older bank-window kind 1, a preset window's nine fields) bring their windows back on their
// patches, shown but not sent: nobody can tell whether the unit played them. A click plays them.
TEST_F(ApplicationTest, EntriesOfEarlierReleasesBringTheirPatchesBackShownNotPlayed) {
  SavePorts(settings.reg());
  const std::string gt8 = Fixture("gt8", "patch-141400-1.syx"), gt6 = Fixture("gt6", "patch-670-1.syx");
  Entries({"6*150*1500*10335*5370*0*37*1035*False*" + gt8, "1*600*1500*10335*5370*0*1*0*" + gt6,
           PresetEntry(2, kGT10, 256)});
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  const std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 3u);
  EXPECT_EQ(banks[0]->Document().currentPatchIndex(), 37);
  EXPECT_EQ(banks[1]->Document().currentPatchIndex(), 1);
  const BankDocument& presets = banks[2]->Document();
  ASSERT_TRUE(presets.IsPresets());
  EXPECT_EQ(presets.CurrentBank() * 5 + presets.CurrentPatch(), 256);
  EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return !bus.SentMessages().empty(); }))
      << bus.SentMessages().size() << " messages went out";
  for (SyxForm* w : banks) {
    const int32_t model = w->Document().PatchFormat();
    SCOPED_TRACE("GT-" + std::to_string(model));
    bus.ClearSent();
    w->Commands().ClickPatch(w->Document().CurrentBank(), w->Document().CurrentPatch());
    ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
    const std::vector<uint8_t> played = TempPatchHeard(model, bus.SentMessages());
    // What one send of the patch shown makes the unit play (let out at once).
    bus.ClearSent();
    SendPatch(a.Link(), *w->Document().onePatch(), EditTempAddress(model));
    while (a.Link().TxQueueCount() > 0) a.Link().SendNextQueued();
    EXPECT_EQ(played, TempPatchHeard(model, bus.SentMessages()));
  }
}

// A played patch comes back unplayed where the patch the window brings back is not the one the
// unit played: its file was written anew since the program closed.
TEST_F(ApplicationTest, APlayedPatchWhoseFileChangedSinceComesBackUnplayed) {
  SavePorts(settings.reg());
  const std::string file = Fixture("gt8", "patch-1010-1.syx");
  {
    Application& a = Make(true);
    ASSERT_EQ(a.Start(file), 0);
    ClickAndHear(a.Link(), *BankWindows(a).at(0), 1);
    ASSERT_TRUE(a.MainWindow()->close());
    app.reset();
  }
  ASSERT_NE(Text("Multi\\InitState", "1").find("*Played:"), std::string::npos);
  fs::copy_file(fs::path(kFixtures) / "gt8" / "patch-1010-2.syx", file, fs::copy_options::overwrite_existing);
  settings.Reopen();
  bus.ClearSent();
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  ASSERT_EQ(BankWindows(a).size(), 1u);
  EXPECT_EQ(BankWindows(a)[0]->Document().currentPatchIndex(), 1);
  EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return !bus.SentMessages().empty(); }))
      << bus.SentMessages().size() << " messages went out";
}

// The user answers No to "Save ..." when a changed window closes.
class SaveNothing : public MessageLog {
 public:
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon, int help) override {
    MessageLog::AskYesNoCancel(text, icon, help);
    return MessageAnswer::kNo;
  }
};

// The entry a closing bank window with a file wrote: the first of kind 6.
std::optional<SavedWindowState> BankWindowEntry(int32_t count,
                                                const std::function<std::string(const std::string&)>& text) {
  for (int32_t i = 1; i <= count; ++i) {
    SavedWindowState e;
    if (ParseWindowState(text(std::to_string(i)), e) == EntryParse::kRestore && e.kind == '6') return e;
  }
  return std::nullopt;
}

// Presses the button of a sub-window that shows `text`.
void PressButton(QWidget& window, const QString& text) {
  for (Button* b : window.findChildren<Button*>())
    if (b->ButtonText() == text) {
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
      return;
    }
  ADD_FAILURE() << "no button " << text.toStdString();
}

// A command of a bank window that changes its shown patch, or the set around it, plays nothing the
// user did not play. Each runs in a fresh start on a file named on the command line, whose first
// patch is shown and not played: the unit hears nothing of the command, and the close writes the
// patch as not played. Where the user played the patch first (a click), a command that changes it
// (a new name) has the unit play it again, once, as the window now holds it; one that leaves it as
// the unit holds it (a revert or an undelete of another patch) sends nothing, and the patch stays
// played; a cancelled dialog sends nothing, and a conversion sends nothing either: the new model's
// unit never played the patch.
TEST_F(ApplicationTest, ACommandOnTheShownPatchPlaysItOnlyWhereTheUnitPlaysIt) {
  SavePorts(settings.reg());
  settings.reg().CreateRegKey(HKCU, "Multi");
  settings.reg().SetRegValue(HKCU, "Multi", "SyncPatchNum", -1);
  // The second patch of the set goes to the dustbin first (which sends nothing): the set is then
  // changed, and has a patch to bring back.
  auto deleteSecond = [](SyxForm& w) {
    const cPatch& second = *w.Document().onePatch(2);
    w.Commands().DeletePatchAt(2, w.Document().BankToSlot(second.Bank()), second.num(), true);
    ASSERT_TRUE(second.Deleted());
  };
  auto undelete = [&](SyxForm& w, bool ok) {
    deleteSecond(w);
    testing::WhenDialogOpens<UndeleteForm>([ok](UndeleteForm& d) {
      ASSERT_EQ(d.List()->count(), 1);
      d.List()->item(0)->setCheckState(Qt::Checked);
      PressButton(d, ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    });
    w.Commands().ExecuteCommand(kCmdUndelete);
    EXPECT_EQ(w.Document().onePatch(2)->Deleted(), !ok);
  };
  // Each command runs on a patch only shown and, for the GT-8 set, also on one the user played.
  struct Case {
    const char* what;
    const char* model;
    const char* file;
    std::function<void(SyxForm&)> command;
    bool alsoPlayed;       // run a second time on a played patch
    bool sendsWhenPlayed;  // that time the unit hears the patch again, once
  };
  const std::vector<Case> cases = {
      {"rename", "gt8", "patch-141400-1.syx",
       [](SyxForm& w) {
         testing::WhenDialogOpens<QInputDialog>([](QInputDialog& d) {
           d.setTextValue(QStringLiteral("Renamed"));
           d.accept();
         });
         w.Commands().ExecuteCommand(kCmdRename);
         EXPECT_EQ(w.Document().onePatch()->Name().substr(0, 7), "Renamed");
       },
       true, true},
      {"revert", "gt8", "patch-141400-1.syx",
       [&](SyxForm& w) {
         deleteSecond(w);
         w.Commands().ExecuteCommand(kCmdRevert);
         EXPECT_FALSE(w.Document().FileChanged());
         EXPECT_EQ(w.Document().currentPatchIndex(), 1);
       },
       true, false},
      {"un-delete, OK", "gt8", "patch-141400-1.syx", [&](SyxForm& w) { undelete(w, true); }, true, false},
      {"un-delete, Cancel", "gt8", "patch-141400-1.syx", [&](SyxForm& w) { undelete(w, false); }, true, false},
      {"convert to GT-10", "gt8", "patch-141400-1.syx",
       [](SyxForm& w) {
         w.Commands().ExecuteCommand(kCmdToGT10);
         EXPECT_EQ(w.Document().PatchFormat(), kGT10);
       },
       true, false},
      {"convert a GT-6 patch to GT-8", "gt6", "patch-670-3.syx",
       [](SyxForm& w) {
         w.Commands().ExecuteCommand(kCmdToGT8);
         EXPECT_EQ(w.Document().PatchFormat(), kGT8);
       },
       false, false},
  };
  struct Run {
    const Case* c;
    bool played;  // the user clicked the shown patch before the command
  };
  std::vector<Run> runs;
  for (const Case& c : cases) runs.push_back({&c, false});
  for (const Case& c : cases)
    if (c.alsoPlayed) runs.push_back({&c, true});

  SaveNothing boxes;
  // A run that stops early closes its program while the answers it was given still exist.
  struct EndProgram {
    std::unique_ptr<Application>& app;
    ~EndProgram() { app.reset(); }
  } endProgram{app};
  for (const Run& run : runs) {
    const Case& c = *run.c;
    SCOPED_TRACE(std::string(c.what) + (run.played ? ", played" : ", shown only"));
    const bool sends = run.played && c.sendsWhenPlayed;
    const std::string file = Fixture(c.model, c.file);
    Entries({});
    bus.ClearSent();
    Application& a = Make(true, &boxes);
    ASSERT_EQ(a.Start(file), 0);
    ASSERT_EQ(BankWindows(a).size(), 1u);
    SyxForm& w = *BankWindows(a)[0];
    const BankDocument& doc = w.Document();
    ASSERT_EQ(doc.currentPatchIndex(), 1);
    ASSERT_TRUE(doc.CurrentUnplayed());
    ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
    ASSERT_TRUE(bus.SentMessages().empty());
    if (run.played) {
      ClickAndHear(a.Link(), w, 1);
      ASSERT_FALSE(bus.SentMessages().empty());
      bus.ClearSent();
    }
    const int32_t model = doc.PatchFormat();
    const uint64_t before = a.Link().UnitWrites(model);

    c.command(w);

    if (sends) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !bus.SentMessages().empty(); }, 10000));
      ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
      const std::vector<LoopbackMidi::Sent> heard = bus.SentMessages();
      EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return bus.SentMessages().size() > heard.size(); }));
      // Once: the bank select and program change, and the model's blocks, asked of the link once.
      EXPECT_EQ(a.Link().UnitWrites(model) - before, 1u + static_cast<uint64_t>(MessagesPerPatch(model)));
      EXPECT_EQ(ProgramChanges(heard), 1u);
      EXPECT_EQ(BankSelects(heard), 1u);
      // The unit plays the patch as the window holds it now: every byte the model's send carries.
      const cPatch& shown = *doc.onePatch();
      const std::vector<uint8_t> unit = TempPatchHeard(model, heard);
      for (const SendBlock& b : SendBlocksOf(model))
        for (int i = b.first; i <= b.last; ++i) ASSERT_EQ(unit.at(static_cast<size_t>(i)), shown.Data(i)) << "byte " << i;
    } else {
      EXPECT_EQ(a.Link().UnitWrites(model), before) << "messages asked of the link";
      EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return !bus.SentMessages().empty(); }))
          << bus.SentMessages().size() << " messages went out";
    }
    // The close writes the shown patch as played only where the unit plays it: after a send, and
    // where the command had the unit hear nothing of a patch it played and that stayed as it was.
    const bool playsAtClose = sends || (run.played && !c.sendsWhenPlayed && doc.PatchFormat() == model);
    ASSERT_GT(doc.currentPatchIndex(), 0);
    const std::string mark = PlayedMark(*doc.onePatch());
    ASSERT_TRUE(a.MainWindow()->close());
    const std::optional<SavedWindowState> e = BankWindowEntry(
        Number("Multi", "InitState"), [this](const std::string& n) { return Text("Multi\\InitState", n); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->playedMark, playsAtClose ? mark : "False");
    app.reset();
    settings.Reopen();
  }
}

// A copy of a field file under a name beyond ASCII, as the file system names it (UTF-8): the
// command line opens it under that name, it heads the recent files and the main window's list of
// them, and the settings keep the path as the file system names it, so that the next start
// reopens its window under the same name.
TEST_F(ApplicationTest, AFileNamedBeyondAsciiOpensIsListedAndComesBackUnderItsName) {
  const std::string name = "Gitarrenkl\xC3\xA4nge-\xC3\x9F.syx";
  const fs::path copy = files.path() / name;
  fs::copy_file(fs::path(kFixtures) / "gt6" / "patch-670-1.syx", copy);
  const std::string file = copy.string();
  Application& a = Make(true);
  ASSERT_EQ(a.Start("\"" + file + "\""), 0);
  std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0]->windowTitle(), QString::fromUtf8("Patch - " + name));
  EXPECT_EQ(banks[0]->Document().patchCount(), 1);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(a.Recent().Entry(1), file);
  const std::vector<DetailEntry> listed = RecentFileEntries(a.Recent());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].text, name);

  EXPECT_TRUE(a.MainWindow()->close());
  const QSettings kept(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kelvarin"),
                       QStringLiteral("Sonvault"));
  EXPECT_EQ(kept.value(QStringLiteral("Multi/LastFiles/1")).toString(), QString::fromUtf8(file));
  EXPECT_TRUE(kept.value(QStringLiteral("Multi/InitState/1")).toString().endsWith(QString::fromUtf8("*" + file)))
      << kept.value(QStringLiteral("Multi/InitState/1")).toString().toStdString();
  app.reset();
  settings.Reopen();
  Application& b = Make(true);
  ASSERT_EQ(b.Start(""), 0);
  banks = BankWindows(b);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0]->windowTitle(), QString::fromUtf8("Patch - " + name));
  EXPECT_EQ(banks[0]->DiskName(), file);
  EXPECT_EQ(b.Recent().Entry(1), file);
}

// The settings as an earlier release left them, which saved every path as an ANSI text (the UTF-8
// bytes of a name beyond ASCII taken for Windows-1252 characters): the recent files, the bank
// window to reopen and the start-up folder, all named beyond ASCII, are kept, shown and reopened
// under their names, and saved as the file system names them from then on.
TEST_F(ApplicationTest, PathsAnEarlierReleaseSavedBeyondAsciiAreKeptAndReopenedUnderTheirNames) {
  const std::string name = "Gitarrenkl\xC3\xA4nge-\xC3\x9F.syx";
  const fs::path copy = files.path() / name;
  fs::copy_file(fs::path(kFixtures) / "gt6" / "patch-670-1.syx", copy);
  const std::string bank = copy.string(), notes = TextFile("Notizen \xE2\x82\xAC.txt");
  const std::string practice = (files.path() / "\xC3\x9C" "bung").string();
  fs::create_directory(practice);
  Registry& r = settings.reg();
  for (const char* key : {"Settings", "Startup", "Multi\\LastFiles", "Multi\\InitState"}) r.CreateRegKey(HKCU, key);
  r.SetRegValue(HKCU, "Multi", "InitState", 1);
  testing::SaveAsEarlierRelease(QSettings::UserScope, "Multi/InitState/1", "6*1500*1500*10335*5370*0*0*0*False*" + bank);
  testing::SaveAsEarlierRelease(QSettings::UserScope, "Multi/LastFiles/1", bank);
  testing::SaveAsEarlierRelease(QSettings::UserScope, "Multi/LastFiles/2", notes);
  testing::SaveAsEarlierRelease(QSettings::UserScope, "Startup/Directory", practice);
  settings.Reopen();

  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  EXPECT_TRUE(messages.shown.empty());
  std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0]->windowTitle(), QString::fromUtf8("Patch - " + name));
  EXPECT_EQ(banks[0]->DiskName(), bank);
  EXPECT_EQ(banks[0]->Document().patchCount(), 1);
  EXPECT_EQ(a.Recent().Entries(), (std::vector<std::string>{bank, notes}));
  std::vector<std::string> listed;
  for (const DetailEntry& e : RecentFileEntries(a.Recent())) listed.push_back(e.text);
  EXPECT_EQ(listed, (std::vector<std::string>{name, "Notizen \xE2\x82\xAC.txt"}));
  // The start-up folder stays, saved again as the file system names it, and the settings panel
  // shows it.
  EXPECT_EQ(testing::SavedValue(QSettings::UserScope, "Startup/Directory"), QString::fromUtf8(practice));
  MenuForm* form = a.MainWindow();
  form->BuildMenus(1);
  form->MenuControl2Command(2);
  auto* folders = dynamic_cast<FileFolderControl*>(form->MenuPanel());
  ASSERT_NE(folders, nullptr);
  EXPECT_EQ(folders->Rules().StartupDirectory(), practice);
  EXPECT_EQ(folders->Rules().SelectedFolder(), practice);

  // Saved at the shut-down as the file system names them, and so found again at the next start.
  EXPECT_TRUE(form->close());
  EXPECT_EQ(testing::SavedValue(QSettings::UserScope, "Multi/LastFiles/1"), QString::fromUtf8(bank));
  EXPECT_EQ(testing::SavedValue(QSettings::UserScope, "Multi/LastFiles/2"), QString::fromUtf8(notes));
  EXPECT_TRUE(testing::SavedValue(QSettings::UserScope, "Multi/InitState/1").endsWith(QString::fromUtf8("*" + bank)));
  app.reset();
  settings.Reopen();
  Application& b = Make(true);
  ASSERT_EQ(b.Start(""), 0);
  banks = BankWindows(b);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0]->DiskName(), bank);
  EXPECT_EQ(b.Recent().Entries(), (std::vector<std::string>{bank, notes}));
}

// The program's message boxes as they come: each text kept, each box answered with the next of
// `answers` (with its escape answer once they run out).
struct AnsweredBoxes {
  explicit AnsweredBoxes(std::vector<QMessageBox::StandardButton> given) : answers(std::move(given)) {
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || !box->property("seen").isNull()) return;
      box->setProperty("seen", true);
      texts.push_back(box->text());
      QAbstractButton* button = next < answers.size() ? box->button(answers[next++]) : box->escapeButton();
      if (!button) button = box->buttons().value(0);
      button->click();
    });
    timer.start();
  }
  std::vector<QMessageBox::StandardButton> answers;
  size_t next = 0;
  std::vector<QString> texts;
  QTimer timer;
};

// A file named with Russian and Japanese letters, which ANSI has not, its last message cut short:
// the program's own message boxes name it whole, the one about the damage of the file it opened at
// the start, and the question before its changed window closes. The patch the damage box lists
// reads right beside it, with the unit's arrows in its name.
TEST_F(ApplicationTest, MessageBoxesNameAFileBeyondAnsiWhole) {
  const std::string name =
      "\xD0\x93\xD0\xB8\xD1\x82\xD0\xB0\xD1\x80\xD0\xB0-\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC.syx";
  testing::Targets read;
  testing::CountingQuestion yes;
  ASSERT_TRUE(read.Parse(testing::ReadFixture("gt6/patch-670-1.syx"), yes));
  ASSERT_EQ(read.patches.size(), 1u);
  read.patches[0]->SetName("\xBBLEAD\xAB");
  FileInfo info;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(BuildPatchFile(read.patches, SystemImage{}, info, kGT6, false, {}, bytes));
  bytes.pop_back();
  const fs::path copy = files.path() / name;
  std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  const std::string file = copy.string();

  QtUserMessages boxes;
  AnsweredBoxes answered({QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::No});
  Application& a = Make(true, &boxes);
  ASSERT_EQ(a.Start("\"" + file + "\""), 0);
  ASSERT_EQ(answered.texts.size(), 1u);
  EXPECT_EQ(answered.texts[0].toStdString(),
            file + "\r\n\r\nFile format different to expected\r\n\r\nIncomplete patches:\r\n" +
                read.patches[0]->Number() + "  \xC2\xBBLEAD\xC2\xAB");

  const std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 1u);
  QPointer<SyxForm> w = banks[0];
  const QString title = w->windowTitle();
  EXPECT_TRUE(title.endsWith(QString::fromUtf8(" - " + name))) << title.toStdString();
  // A copy of the patch pasted into the next place changes the set.
  const cPatch& p = *w->Document().AllPatches().at(0);
  const int32_t line = w->Document().BankToSlot(p.Bank()), num = p.num();
  w->Commands().ClickPatch(line, num);
  w->Commands().ExecuteCommand(kCmdCopy);
  w->Commands().ClickPatch(line, (num + 1) % 4);
  w->Commands().ExecuteCommand(kCmdPaste);
  ASSERT_TRUE(w->Document().FileChanged());
  EXPECT_FALSE(w->close());  // Cancel
  ASSERT_EQ(answered.texts.size(), 2u);
  EXPECT_EQ(answered.texts[1].toStdString(), "Save " + w->windowTitle().toStdString());
  EXPECT_TRUE(answered.texts[1].endsWith(QString::fromUtf8(" - " + name)));
  EXPECT_TRUE(w->close());  // No
  ASSERT_EQ(answered.texts.size(), 3u);
  EXPECT_EQ(answered.texts[2], answered.texts[1]);
}

TEST_F(ApplicationTest, TheMenusAndABankWindowReachTheTransferAndConnectionsPanels) {
  SavePorts(settings.reg());
  const std::string file = Fixture("gt8", "patch-141400-1.syx");
  Application& a = Make(true);
  ASSERT_EQ(a.Start(file), 0);
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
  MenuForm& form = *a.MainWindow();
  SyxForm& w = *BankWindows(a).at(0);

  // Tools and Settings, "Connections".
  form.ShowConnections();
  ASSERT_NE(qobject_cast<MIDIConnectionsControl*>(form.MenuPanel()), nullptr);
  testing::SavePicture(form, "main-window-connections.png");
  form.MenuPanel()->Abort();
  QApplication::processEvents();

  // The bank window's "Load one": the panel over the main window's detail area, the request sent.
  w.Document().SetSelectedCell(0, 2);
  const size_t sentBefore = bus.SentMessages().size();
  w.Commands().ExecuteCommand(kCmdLoadOne);
  auto* loadOne = qobject_cast<LoadOnePatchControl*>(form.InitiatedPanel());
  ASSERT_NE(loadOne, nullptr);
  EXPECT_EQ(form.DetailTitle(), QStringLiteral("Load Patch from GT-8"));
  EXPECT_EQ(a.Windows().LoadOneWindow(), &w);
  // The request goes out with the transmit queue's next tick.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bus.SentMessages().size() > sentBefore; }, 10000));
  const std::vector<uint8_t>& request = bus.SentMessages().back().bytes;
  ASSERT_GT(request.size(), 6u);
  EXPECT_EQ(request[request[4] == 0 ? 6 : 5], 0x11);  // a data request
  testing::SavePicture(form, "main-window-load-one.png");
  loadOne->Abort();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.InitiatedPanel(), nullptr);
  EXPECT_EQ(a.Windows().LoadOneWindow(), nullptr);

  // "Bulk send to GT": the send panel with the window's patches.
  w.Commands().ExecuteCommand(kCmdBulkSend);
  auto* send = qobject_cast<BulkFromPcControl*>(form.InitiatedPanel());
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(form.DetailTitle(), QStringLiteral("Bulk Send to GT-8"));
  EXPECT_EQ(a.Windows().BulkSendWindow(), &w);
  testing::SavePicture(form, "main-window-bulk-send.png");
  send->Abort();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.InitiatedPanel(), nullptr);

  // File and Windows, "Load (bulk dump)": what arrives opens in a new bank window.
  form.BuildMenus(0);
  form.MenuControl1Command(2);
  auto* receive = qobject_cast<BulkToPcControl*>(form.MenuPanel());
  ASSERT_NE(receive, nullptr);
  ASSERT_TRUE(ReceivedBytes(receive->Transfer(), InjectAll(bus, MessagesOf(kFixtures + "/gt8/patch-1010-1.syx"))));
  receive->Transfer().Ok();
  const std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 2u);
  EXPECT_EQ(banks[1]->Document().PatchFormat(), kGT8);
  EXPECT_EQ(banks[1]->Document().patchCount(), 1);
  EXPECT_EQ(banks[1]->DiskName(), "");
}

// Answers a save question No: what was received is not kept as a file.
class NoToSaving : public MessageLog {
 public:
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon, int help) override {
    shown.push_back(text);
    helps.push_back(help);
    return MessageAnswer::kNo;
  }
};

// System data received from the unit is a change: the close writes it to the configuration's
// file, and the next start loads it again.
TEST_F(ApplicationTest, SystemDataReceivedIsWrittenAtCloseAndLoadedAtTheNextStart) {
  SavePorts(settings.reg());
  const fs::path slot = data.path() / "GTinit_0.dat";
  testing::WriteAll(slot, ConfigurationBytes(3, SystemDataStore::kSize, 3));
  const fs::file_time_type longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(slot, longAgo);
  NoToSaving boxes;
  Application& a = Make(true, &boxes);
  ASSERT_EQ(a.Start(""), 0);
  const std::string before = StoreOf(a);
  MenuForm& form = *a.MainWindow();
  form.BuildMenus(0);
  form.MenuControl1Command(2);
  auto* receive = qobject_cast<BulkToPcControl*>(form.MenuPanel());
  ASSERT_NE(receive, nullptr);
  ASSERT_TRUE(ReceivedBytes(receive->Transfer(), InjectAll(bus, MessagesOf(kFixtures + "/gt8/system-4389-1.syx"))));
  receive->Transfer().Ok();
  const std::string received = StoreOf(a);
  ASSERT_NE(received, before);
  EXPECT_TRUE(a.MainWindow()->close());
  EXPECT_NE(fs::last_write_time(slot), longAgo);
  EXPECT_EQ(testing::ReadAll(slot), ConfigurationBytes(3, 0, 0) + received);

  app.reset();
  settings.Reopen();
  Application& b = Make(true, &boxes);
  ASSERT_EQ(b.Start(""), 0);
  EXPECT_EQ(StoreOf(b), received);
}

// A dump into an open window, with "Load one" asked for halfway through it: Load one waits, and
// the window takes each place once. The receive ends in either way the setting allows.
struct DumpRow {
  const char* name;
  std::optional<int32_t> bulkRxMode;  // the stored "Bulk Rx Mode"; none: the default, on
};

void PrintTo(const DumpRow& row, std::ostream* os) { *os << row.name; }

class ADumpIntoAnOpenWindow : public ApplicationTest, public ::testing::WithParamInterface<DumpRow> {};

TEST_P(ADumpIntoAnOpenWindow, TakesEachPlaceOnceAndLoadOneWaitsForIt) {
  SavePorts(settings.reg());
  if (GetParam().bulkRxMode) settings.reg().SetRegValue(HKCU, "Input", "Bulk Rx Mode", *GetParam().bulkRxMode);
  const bool endsByItself = GetParam().bulkRxMode.value_or(-1) != 0;
  Application& a = Make(true);
  ASSERT_EQ(a.Start(Fixture("gt8", "patch-1010-2.syx")), 0);  // the temporary patch alone
  ASSERT_EQ(a.Midi().autoEnd, endsByItself);
  MenuForm& form = *a.MainWindow();
  SyxForm& w = *BankWindows(a).at(0);
  BankDocument& doc = w.Document();
  // Add in 1-3, 1-1 and 2-2, in that order.
  for (const auto& [line, num] : {std::pair{0, 2}, {0, 0}, {1, 1}}) {
    doc.SetSelectedCell(line, num);
    w.Commands().ExecuteCommand(kCmdAdd);
  }
  ASSERT_EQ(doc.patchCount(), 4);

  // "Load (bulk dump)" into this window; half the unit's memory has arrived when the user asks
  // for one patch.
  form.BuildMenus(0);
  form.MenuControl1Command(2);
  const QPointer<BulkToPcControl> receive = qobject_cast<BulkToPcControl*>(form.MenuPanel());
  ASSERT_NE(receive, nullptr);
  BulkToPc& rx = receive->Transfer();
  for (size_t k = 0; k < rx.View().items.size(); ++k)
    if (rx.View().items[k].text.rfind(doc.Caption() + BulkToPc::kModelTag, 0) == 0) rx.Select(static_cast<int>(k));
  ASSERT_NE(rx.View().selected, 0);
  std::vector<std::vector<uint8_t>> dump = MessagesOf(kFixtures + "/gt8/patch-141400-1.syx");
  const size_t half = dump.size() / 2;
  std::vector<std::vector<uint8_t>> rest(dump.begin() + static_cast<std::ptrdiff_t>(half), dump.end());
  size_t restBytes = 0;
  for (const auto& m : rest) restBytes += m.size();
  dump.resize(half);
  const size_t firstBytes = InjectAll(bus, std::move(dump));
  ASSERT_TRUE(ReceivedBytes(rx, firstBytes));

  // The check below that nothing goes out watches for longer than the quiet time that ends a
  // receive by itself. With that on (the default) the unit goes on sending meanwhile, a message
  // every 40 ms, as a unit in the middle of its dump does; with it off the unit pauses there.
  QTimer feed;
  size_t fed = 0;
  QObject::connect(&feed, &QTimer::timeout, [&] {
    if (fed < rest.size()) bus.Inject(rest[fed++]);
  });
  if (endsByItself) feed.start(40);

  doc.SetSelectedCell(2, 1);
  const size_t sentBefore = bus.SentMessages().size();
  w.Commands().ExecuteCommand(kCmdLoadOne);
  auto* loadOne = qobject_cast<LoadOnePatchControl*>(form.InitiatedPanel());
  ASSERT_NE(loadOne, nullptr);
  EXPECT_EQ(loadOne->Transfer().View().patchLine, LoadOnePatch::kBulkReceiveRunning);
  testing::SavePicture(form, "main-window-load-one-during-dump.png");
  EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return bus.SentMessages().size() != sentBefore; }));
  loadOne->Abort();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.InitiatedPanel(), nullptr);
  // The receive still runs.
  ASSERT_FALSE(receive.isNull());
  ASSERT_EQ(form.MenuPanel(), receive);
  EXPECT_FALSE(receive->isHidden());
  EXPECT_TRUE(rx.Active());
  EXPECT_LT(fed, rest.size());

  // The rest of the dump.
  feed.stop();
  InjectAll(bus, {rest.begin() + static_cast<std::ptrdiff_t>(fed), rest.end()});
  ASSERT_TRUE(ReceivedBytes(rx, firstBytes + restBytes));
  if (endsByItself) {
    // The unit fell quiet: the receive ends by itself, as the OK would end it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return receive.isNull() || form.MenuPanel() != receive.data(); }, 10000));
  } else {
    rx.Ok();
  }
  ASSERT_EQ(BankWindows(a).size(), 1u);
  EXPECT_EQ(doc.PatchFormat(), kGT8);
  EXPECT_EQ(doc.patchCount(), 141);  // the unit's 140 and the temporary patch
  std::set<std::pair<int32_t, int32_t>> places;
  int added = 0;
  for (const auto& p : doc.AllPatches()) {
    if (p->Deleted()) {
      ++added;
      continue;
    }
    EXPECT_TRUE(places.emplace(p->Bank(), p->num()).second) << "two live patches at " << p->Number();
  }
  EXPECT_EQ(added, 3);  // in the dustbin
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
}

INSTANTIATE_TEST_SUITE_P(BulkRxMode, ADumpIntoAnOpenWindow,
                         ::testing::Values(DumpRow{"EndsByItselfByDefault", std::nullopt},
                                           DumpRow{"OffEndsWithTheOk", 0}),
                         [](const ::testing::TestParamInfo<DumpRow>& i) { return std::string(i.param.name); });

// Runs the loop until `done` holds (at most `ms`).
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QTest::qWait(20);
  return done();
}

// What the details panel of a window shows: the name line and each block's row.
std::vector<std::string> DetailRows(SyxForm& w) {
  const auto& panel = dynamic_cast<SyxDetails&>(*w.Details());
  std::vector<std::string> rows{panel.NameLine()->text().toStdString()};
  for (int i = 0; i < 10; ++i)
    rows.push_back(panel.RowName(i)->text().toStdString() + " " + panel.RowState(i)->text().toStdString());
  return rows;
}

// The window opened on a file of the temporary patch alone shows that patch. The user clicks the
// empty first box (which makes a patch there from the preset, not the current one) and asks for
// the unit's patch 1-1 with "Load one": once it has arrived, it is the window's current patch and
// the details panel shows it, row for row as a click on it shows it. Nothing is sent to the unit
// for it; a click on it sends it.
TEST_F(ApplicationTest, APatchFromLoadOneIsTheCurrentPatchAndTheDetailsShowIt) {
  SavePorts(settings.reg());
  Application& a = Make(true);
  ASSERT_EQ(a.Start(Fixture("gt8", "patch-1010-2.syx")), 0);
  MenuForm& form = *a.MainWindow();
  SyxForm& w = *BankWindows(a).at(0);
  BankDocument& doc = w.Document();
  ASSERT_EQ(doc.CurrentBank(), doc.BankLineCount());  // the temporary patch
  const std::vector<std::string> tempRows = DetailRows(w);

  w.Commands().ClickPatch(0, 0);
  ASSERT_GT(doc.PatchDataPresent(0, 0), 0);
  ASSERT_EQ(doc.CurrentBank(), doc.BankLineCount());
  const size_t sentBeforeLoad = bus.SentMessages().size();
  w.Commands().ExecuteCommand(kCmdLoadOne);
  auto* loadOne = qobject_cast<LoadOnePatchControl*>(form.InitiatedPanel());
  ASSERT_NE(loadOne, nullptr);
  // The unit's answer: its patch 1-1, as a dump of the unit carries it.
  std::vector<std::vector<uint8_t>> reply;
  for (auto& m : MessagesOf(kFixtures + "/gt8/patch-141400-1.syx"))
    if (m.size() > 9 && m[7] == 0x08 && m[8] == 0x00) reply.push_back(std::move(m));
  ASSERT_EQ(reply.size(), 27u);
  // The unit answers the request once it has come.
  const auto asked = [&] {
    const auto& sent = bus.SentMessages();
    for (size_t k = sentBeforeLoad; k < sent.size(); ++k)
      if (sent[k].bytes.size() > 6 && sent[k].bytes[sent[k].bytes[4] == 0 ? 6 : 5] == 0x11) return true;
    return false;
  };
  ASSERT_TRUE(QTest::qWaitFor(asked, 10000)) << "the unit was not asked for the patch";
  for (auto& m : reply) bus.Inject(std::move(m));
  ASSERT_TRUE(WaitFor([&] { return form.InitiatedPanel() == nullptr; }, 10000));
  const size_t sentAfterLoad = bus.SentMessages().size();

  EXPECT_EQ(doc.CurrentBank(), 0);
  EXPECT_EQ(doc.CurrentPatch(), 0);
  const cPatch* arrived = doc.onePatch(doc.PatchDataPresent(0, 0));
  ASSERT_NE(arrived, nullptr);
  const std::vector<std::string> loadedRows = DetailRows(w);
  EXPECT_EQ(loadedRows[0], " " + arrived->Number() + ": " + arrived->Name());
  EXPECT_NE(loadedRows, tempRows);
  testing::SavePicture(w, "bank-after-load-one.png");
  // The unit was sent nothing for it.
  EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return bus.SentMessages().size() != sentAfterLoad; }));

  // Another patch and back: the panel shows the same rows, and the click sends the patch.
  w.Commands().ClickPatch(doc.BankLineCount(), 0);
  EXPECT_EQ(DetailRows(w), tempRows);
  ASSERT_TRUE(WaitFor([&] { return bus.SentMessages().size() > sentAfterLoad; }, 10000));
  ASSERT_TRUE(testing::WaitForTransmitOver(a.Link()));
  const size_t sentBeforeClick = bus.SentMessages().size();
  w.Commands().ClickPatch(0, 0);
  EXPECT_EQ(DetailRows(w), loadedRows);
  EXPECT_TRUE(WaitFor([&] { return bus.SentMessages().size() > sentBeforeClick; }, 3000));
}


TEST_F(ApplicationTest, LoadOneWithAFinishedBulkSendStillShownSaysWhichPanelToClose) {
  SavePorts(settings.reg());
  Application& a = Make(true);
  ASSERT_EQ(a.Start(Fixture("gt8", "patch-1010-1.syx")), 0);
  MenuForm& form = *a.MainWindow();
  SyxForm& w = *BankWindows(a).at(0);
  w.Commands().ExecuteCommand(kCmdBulkSend);
  auto* send = qobject_cast<BulkFromPcControl*>(form.InitiatedPanel());
  ASSERT_NE(send, nullptr);
  send->Transfer().Start();
  ASSERT_TRUE(WaitFor([&] { return send->Transfer().GetState() == BulkFromPc::State::kComplete; }, 5000));
  ASSERT_EQ(send->Transfer().View().cancelText, "Done");

  messages.shown.clear();
  const size_t sentBefore = bus.SentMessages().size();
  w.Document().SetSelectedCell(0, 2);
  w.Commands().ExecuteCommand(kCmdLoadOne);
  EXPECT_EQ(messages.shown, std::vector<std::string>{InitiatedPanelOpenText("Bulk Send to GT-8")});
  EXPECT_EQ(form.InitiatedPanel(), send);
  // Nothing asked of the unit.
  EXPECT_TRUE(testing::NothingGoesOut(a.Link(), [&] { return bus.SentMessages().size() != sentBefore; }));

  // Once the panel is closed, Load one shows its own.
  send->Abort();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w.Commands().ExecuteCommand(kCmdLoadOne);
  EXPECT_NE(qobject_cast<LoadOnePatchControl*>(form.InitiatedPanel()), nullptr);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(ApplicationTest, FilesOpenedWhileLoadOneWaitsOpenInWindowsOfTheirOwn) {
  SavePorts(settings.reg());
  Application& a = Make(true);
  ASSERT_EQ(a.Start(Fixture("gt8", "patch-1010-1.syx")), 0);
  MenuForm& form = *a.MainWindow();
  SyxForm& w = *BankWindows(a).at(0);
  const int32_t before = w.Document().patchCount();
  // Another program holds the MIDI input: the panel says so and stays, and the file buffer, which
  // an open input would keep, stays free for files.
  bus.SetInputFails(true);
  w.Document().SetSelectedCell(0, 2);
  w.Commands().ExecuteCommand(kCmdLoadOne);
  auto* loadOne = qobject_cast<LoadOnePatchControl*>(form.InitiatedPanel());
  ASSERT_NE(loadOne, nullptr);
  ASSERT_EQ(loadOne->Transfer().View().patchLine, LoadOnePatch::kInputFailed);

  // A file dropped on the main window, one handed over by a second start, and a new GT-8 set
  // from the keyboard.
  QMimeData drop;
  drop.setUrls({QUrl::fromLocalFile(QString::fromStdString(Fixture("gt8", "patch-1010-3.syx")))});
  form.DoDragDrop(&drop);
  const std::string handed = Fixture("gt8", "patch-1010-4.syx");
  a.TakeHandedOverPath(handed);
  form.HandleKey(vk::kF8, 0);

  const std::vector<SyxForm*> banks = BankWindows(a);
  ASSERT_EQ(banks.size(), 4u);
  EXPECT_EQ(banks[1]->DiskName(), (files.path() / "patch-1010-3.syx").string());
  EXPECT_EQ(banks[2]->DiskName(), handed);
  EXPECT_EQ(banks[3]->DiskName(), "");
  EXPECT_EQ(banks[3]->Document().PatchFormat(), kGT8);
  EXPECT_EQ(w.Document().patchCount(), before);
  EXPECT_EQ(w.DiskName(), (files.path() / "patch-1010-1.syx").string());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0];
  // The panel still serves the window that asked.
  EXPECT_EQ(form.InitiatedPanel(), loadOne);
  EXPECT_EQ(a.Windows().LoadOneWindow(), &w);
  loadOne->Abort();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(a.Windows().LoadOneWindow(), nullptr);
}

// Under a window manager: the bank window's "Bulk send to GT-10" and "Load one" from its menus,
// and its key for the bulk dump (Ctrl+L), open their panel in the main window, which then comes
// in front of the bank window that lay over it.
TEST_F(ApplicationTest, UnderAWindowManagerAPanelStartedFromABankWindowComesToTheFront) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  SavePorts(settings.reg());
  Application& a = Make(true);
  ASSERT_EQ(a.Start(Fixture("gt10", "patch-1784-1.syx")), 0);
  MenuForm& form = *a.MainWindow();
  SyxForm& w = *BankWindows(a).at(0);
  (void)SettledFrame(form);
  (void)SettledFrame(w);
  EXPECT_EQ(w.Bars().MenuItem(kCmdBulkSend)->text(), QStringLiteral("Bulk send to GT-10"));
  struct Case {
    const char* command;
    std::function<void()> give;
    std::function<DetailPanel*()> panel;
  };
  auto menuItem = [&w](int id) {
    QAction* item = w.Bars().MenuItem(id);
    EXPECT_NE(item, nullptr);
    return [item] {
      EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
      item->trigger();
    };
  };
  const Case cases[] = {
      {"Bulk send to GT-10", menuItem(kCmdBulkSend), [&form] { return form.InitiatedPanel(); }},
      {"Load one", menuItem(kCmdLoadOne), [&form] { return form.InitiatedPanel(); }},
      {"Ctrl+L", [&w] { QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier); }, [&form] { return form.MenuPanel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The bank window over the main window's detail area, in front, as after a click on it.
    w.move(form.frameGeometry().topLeft() + QPoint(form.width() / 2, 40));
    DocumentWindows::Activate(&w, false);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, 3000));
    (void)SettledFrame(w);
    ASSERT_NE(TopWindowAt(form, form.rect().center() + QPoint(form.width() / 4, 0)), &form);
    c.give();
    DetailPanel* panel = c.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return TopWindowAt(*panel, panel->rect().center()) == &form; }, 3000));
    panel->Abort();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Under a window manager: the main window, narrow, with its right edge just inside the screen's.
// Every list and panel that widens it (from its menus, and a bank window's transfer panels) keeps
// its whole frame on the screen, the window moving left as far as needed, and the panel's Cancel
// ("<< Hide" where it has none) is seen there: the top window at its middle is the main window.
TEST_F(ApplicationTest, UnderAWindowManagerTheMainWindowWidensOnlyWithinTheScreen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  SavePorts(settings.reg());
  testing::LocalHttpServer server;  // the update check asks here, and hears of no file
  messages.yes = true;
  Application& a = Make(true);
  a.SetUpdateStatusAddress(server.Url("/tnr/status.txt"));
  ASSERT_EQ(a.Start(Fixture("gt10", "patch-1784-1.syx")), 0);
  MenuForm& form = *a.MainWindow();
  SyxForm& w = *BankWindows(a).at(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible() && w.isActiveWindow(); }, 10000));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  auto menu = [&form](int section, int list, int position) {
    return [&form, section, list, position] {
      form.BuildMenus(section);
      list == kUpperList ? form.MenuControl1Command(position) : form.MenuControl2Command(position);
    };
  };
  auto bankCommand = [&w](int id) { return [&w, id] { w.Bars().MenuItem(id)->trigger(); }; };
  struct Case {
    const char* what;
    std::function<void()> open;
    const char* close;
  };
  const Case cases[] = {
      {"Load (bulk dump)", menu(kFileSection, kUpperList, 2), "Cancel"},
      {"Recent files", menu(kFileSection, kUpperList, 3), "<< Hide"},
      {"Check for updates", menu(kToolsSection, kUpperList, 0), "<< Hide"},
      {"Connections", menu(kToolsSection, kLowerList, 0), "Cancel"},
      {"User info", menu(kToolsSection, kLowerList, 1), "Cancel"},
      {"Folder & file", menu(kToolsSection, kLowerList, 2), "Cancel"},
      {"Colour scheme", menu(kToolsSection, kLowerList, 3), "Cancel"},
      {"About", menu(kHelpSection, kUpperList, 1), "<< Hide"},
      {"Bulk send to GT-10", bankCommand(kCmdBulkSend), "Cancel"},
      {"Load one", bankCommand(kCmdLoadOne), "Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.AbortPanels();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form.ShowMenuPanel();
    const int narrow = form.width();
    const QMargins m = KnownFrameMargins(form);
    const QPoint nearEdge(screen.right() - 10 - (narrow + m.left() + m.right()), screen.top() + 100);
    form.move(nearEdge);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.pos() == nearEdge; }, 10000));
    c.open();
    ASSERT_GT(form.width(), narrow + 10);
    // On the screen, and staying there.
    const auto frame = [&] { return form.geometry().marginsAdded(KnownFrameMargins(form)); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(frame()); }, 3000));
    QTest::qWait(200);
    const QRect f = frame();
    EXPECT_TRUE(screen.contains(f)) << "frame " << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
    EXPECT_EQ(f.right(), screen.right()) << "moved further than needed";
    Button* close = nullptr;
    for (Button* b : form.findChildren<Button*>())
      if (b->isVisible() && b->ButtonText() == QLatin1String(c.close)) close = b;
    ASSERT_NE(close, nullptr);
    const QPoint middle = close->mapToGlobal(close->rect().center());
    EXPECT_TRUE(screen.contains(middle)) << middle.x() << "," << middle.y();
    EXPECT_EQ(QApplication::topLevelAt(middle), &form) << middle.x() << "," << middle.y();
    if (c.what == std::string("Colour scheme")) {
      QDir().mkpath(TNR_PICTURE_DIR);
      EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(TNR_PICTURE_DIR) +
                                                                        "/main-window-widened-at-the-screen-edge.png"));
    }
  }
  form.AbortPanels();
}

// A GT-3 set near the screen's right edge converted to the GT-5 takes the GT-5's five columns:
// the wider window moves left as far as it needs, its details panel on the screen with it. Runs
// offscreen and under a window manager.
TEST_F(ApplicationTest, UnderAWindowManagerABankWindowThatAConversionWidensStaysOnTheScreen) {
  messages.yes = true;
  Application& a = Make(true);
  ASSERT_EQ(a.Start(Fixture("gt3", "patch-650-1.syx")), 0);
  SyxForm& w = *BankWindows(a).at(0);
  ASSERT_EQ(w.Document().PatchFormat(), kGT3);
  const QRect screen = w.screen()->availableGeometry();
  QRect before = SettledFrame(w);
  const QPoint nearEdge(screen.right() - 10 - before.width(), screen.top() + 100);
  w.move(nearEdge);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.pos() == nearEdge; }, 10000));
  before = SettledFrame(w);
  ASSERT_TRUE(screen.contains(before));

  w.Bars().MenuItem(kCmdToGT5)->trigger();
  ASSERT_EQ(w.Document().PatchFormat(), kGT5);
  const QRect after = SettledFrame(w);
  EXPECT_GT(after.width(), before.width() + 50);
  EXPECT_TRUE(screen.contains(after)) << "frame " << after.x() << "," << after.y() << " " << after.width() << "x"
                                      << after.height();
  EXPECT_EQ(after.right(), screen.right()) << "moved further than needed";
  EXPECT_EQ(after.top(), before.top());
  SyxDetails* details = w.findChild<SyxDetails*>();
  ASSERT_NE(details, nullptr);
  const QRect panel(details->mapToGlobal(QPoint(0, 0)), details->size());
  EXPECT_TRUE(screen.contains(panel));
}

TEST_F(ApplicationTest, TheMidiDebugWindowStaysHiddenWhileAPlugInRuns) {
  SavePorts(settings.reg());
  testing::PlugInsFolder plugIns;
  plugIns.Add(QStringLiteral("TestModal"));
  folders.plugInsFolder = plugIns.Path();
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  MenuForm& form = *a.MainWindow();
  auto debugWindow = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TextForm*>(w); t && t->windowTitle() == "MIDI debug") return t;
    return static_cast<TextForm*>(nullptr);
  };
  // The user logs what is sent, in the connections panel.
  form.ShowConnections();
  auto* connections = qobject_cast<MIDIConnectionsControl*>(form.MenuPanel());
  ASSERT_NE(connections, nullptr);
  connections->Rules().OptionObject(MidiConnections::kLogOut).SetSelected(1);
  connections->Rules().Ok();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  a.Link().CloseMIDIOutput();
  ASSERT_EQ(debugWindow(), nullptr);

  // The plug-in's first send opens the output under its window.
  form.BuildMenus(kToolsSection);
  form.MenuControl1Command(1);
  ASSERT_EQ(form.CurrentCommand(), kCmdAddIns);
  bool made = false, shown = true;
  QTimer::singleShot(400, [&] {
    TextForm* log = debugWindow();
    made = log != nullptr;
    shown = log && log->isVisible();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  form.ActivateListItem(1);
  EXPECT_TRUE(made);
  EXPECT_FALSE(shown);
  TextForm* log = debugWindow();
  ASSERT_NE(log, nullptr);
  EXPECT_FALSE(log->isVisible());
  // Once the plug-in is done, the next port that opens brings the log up.
  a.Link().CloseMIDIOutput();
  ASSERT_TRUE(a.Link().OpenMIDIOutput());
  EXPECT_TRUE(log->isVisible());
  ASSERT_TRUE(WaitFor([&] { return log->Text1()->toPlainText().contains("Opened MIDI output device number 0 (Out)"); }, 1000));
}

// A patch counts as heard only by the output that heard it: once "Connections" has switched to
// another unit's port, a double click on the patch already selected plays it on that unit too.
TEST_F(ApplicationTest, AfterASwitchToAnotherOutputTheSelectedPatchIsPlayedThereAgain) {
  bus.SetOutputDevices({{"Out", true}, {"Other", true}});
  SavePorts(settings.reg());
  Application& a = Make(true);
  ASSERT_EQ(a.Start(Fixture("gt8", "patch-141400-1.syx")), 0);
  MenuForm& form = *a.MainWindow();
  SyxForm& w = *BankWindows(a).at(0);
  auto drained = [&a] { return WaitFor([&a] { return a.Link().TxQueueCount() == 0; }, 3000); };
  auto outputDevice = [this] { return bus.Output().DeviceName(bus.Output().OpenDevice()); };

  const cPatch& first = OpenFirstPatchInEditor(w);
  ASSERT_TRUE(drained());
  const std::vector<LoopbackMidi::Sent> heardOnOut = bus.SentMessages();
  ASSERT_FALSE(heardOnOut.empty());
  ASSERT_EQ(outputDevice(), "Out");
  // Once more on the same output: the unit plays it already, nothing is sent.
  bus.ClearSent();
  OpenFirstPatchInEditor(w);
  ASSERT_TRUE(drained());
  EXPECT_TRUE(bus.SentMessages().empty());

  // Tools and Settings, "Connections": the other port picked in the output list, then OK.
  form.ShowConnections();
  auto* connections = qobject_cast<MIDIConnectionsControl*>(form.MenuPanel());
  ASSERT_NE(connections, nullptr);
  QListWidget* outputs = connections->List(false);
  ASSERT_EQ(outputs->count(), 2);
  const QPoint other = outputs->visualItemRect(outputs->item(1)).center();
  QTest::mouseClick(outputs->viewport(), Qt::LeftButton, {}, other);
  ASSERT_EQ(outputs->currentRow(), 1);
  QTest::mouseClick(connections->OkButton(), Qt::LeftButton, {},
                    connections->OkButton()->rect().center());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(a.Link().Settings().outPortName, "Other");

  // The same double click now plays the patch on the unit at the other port, as it went to the first.
  bus.ClearSent();
  OpenFirstPatchInEditor(w);
  ASSERT_TRUE(drained());
  EXPECT_EQ(outputDevice(), "Other");
  ASSERT_EQ(bus.SentMessages().size(), heardOnOut.size());
  for (size_t i = 0; i < heardOnOut.size(); ++i) EXPECT_EQ(bus.SentMessages()[i].bytes, heardOnOut[i].bytes);
  ASSERT_NE(a.Editor(), nullptr);
  EXPECT_EQ(a.Editor()->State().EditBuffer, first.Patch());
  // Heard there now: another double click sends nothing.
  bus.ClearSent();
  OpenFirstPatchInEditor(w);
  ASSERT_TRUE(drained());
  EXPECT_TRUE(bus.SentMessages().empty());
}

// What one section of the main window showed does not stay beside the next section's menus: the
// "Connections" panel, a choice made on it not yet taken, is hidden while "Help and Info" is shown
// and comes back as it was with its own section; a list closes.
TEST_F(ApplicationTest, ASectionsPanelIsNotLeftBesideTheNextSection) {
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  MenuForm& form = *a.MainWindow();
  const int32_t menusOnly = 45 + form.MenuWidthTwips() + 90;
  auto section = [&form](int row) {
    QTest::mouseClick(form.Sections(), Qt::LeftButton, {}, form.Sections()->CaptionRect(row).center());
  };
  auto item = [&form](MenuControl* list, int position) {
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(40, (15 + 270 * position + 135) / 15));
  };

  section(kToolsSection);
  item(form.LowerMenu(), 0);
  QPointer<MIDIConnectionsControl> connections = qobject_cast<MIDIConnectionsControl*>(form.MenuPanel());
  ASSERT_TRUE(connections);
  ASSERT_TRUE(connections->isVisible());
  cCheckRadio& logOut = connections->Rules().OptionObject(MidiConnections::kLogOut);
  logOut.SetSelected(1);
  const int32_t withPanel = form.WindowWidth();

  section(kHelpSection);
  EXPECT_EQ(form.CurrentSection(), kHelpSection);
  ASSERT_TRUE(connections);
  EXPECT_FALSE(connections->isVisible());
  EXPECT_EQ(form.WindowWidth(), menusOnly);
  testing::SavePicture(form, "main-help-after-connections.png");

  section(kToolsSection);
  ASSERT_TRUE(connections);
  EXPECT_TRUE(connections->isVisible());
  EXPECT_EQ(connections->Rules().OptionObject(MidiConnections::kLogOut).Selected(), 1);
  EXPECT_EQ(form.DetailTitle(), QStringLiteral("Connections"));
  EXPECT_EQ(form.CurrentCommand(), kCmdConnections);
  EXPECT_EQ(form.WindowWidth(), withPanel);
  testing::SavePicture(form, "main-connections-again.png");

  // Another section's command ends it; that section's list then closes with the next switch.
  section(kFileSection);
  item(form.UpperMenu(), 3);  // Recent files
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(connections);
  EXPECT_TRUE(form.DetailListShown());
  section(kSystemSection);
  EXPECT_FALSE(form.DetailListShown());
  EXPECT_EQ(form.WindowWidth(), menusOnly);
  testing::SavePicture(form, "main-system-after-recent-files.png");
}

// ---- the hand-over between two starts

// The user's runtime folder of a test: the program's private folder is made below it.
class RuntimeFolder {
 public:
  RuntimeFolder() : old_(qgetenv("XDG_RUNTIME_DIR")), had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    fs::permissions(base_.path(), fs::perms::owner_all, fs::perm_options::replace);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(base_.Str()));
  }
  ~RuntimeFolder() {
    if (had_) qputenv("XDG_RUNTIME_DIR", old_);
    else qunsetenv("XDG_RUNTIME_DIR");
  }
  const TempFolder& Base() const { return base_; }

 private:
  TempFolder base_;
  QByteArray old_;
  bool had_;
};

// A later start of the program in a process of its own (here a thread of the test's), as main runs
// it: it claims, finds the program running and hands its files over, telling the user (`told`)
// when they were not taken. `exitCode`: what its process ends with; none when it runs the program
// itself.
class LaterStart {
 public:
  LaterStart(const QString& folder, std::vector<std::string> paths, int timeoutMs = 5000)
      : thread_([this, folder, paths = std::move(paths), timeoutMs] {
          SingleInstance s(folder);
          role = s.Claim();
          if (role == SingleInstance::Role::kSecond) exitCode = HandOverToRunningProgram(s, paths, told, timeoutMs);
          ended_ = true;
        }) {}
  // Its hand-over ends within its own time: the join waits no longer.
  ~LaterStart() { thread_.join(); }
  // Turns this loop until the later start has ended; false when it has not within `ms`.
  bool Ended(int ms = 10000) {
    return QTest::qWaitFor([this] { return ended_.load(); }, ms);
  }
  bool Running() const { return !ended_; }

  SingleInstance::Role role = SingleInstance::Role::kAlone;
  std::optional<int> exitCode;
  MessageLog told;

 private:
  std::atomic<bool> ended_ = false;
  std::thread thread_;  // last: it starts once the rest is there
};

// What a later start that ran to its end did.
struct LaterEnd {
  SingleInstance::Role role = SingleInstance::Role::kAlone;
  std::optional<int> exitCode;
  std::vector<std::string> told;
};
LaterEnd StartAgain(const QString& folder, const std::vector<std::string>& paths, int timeoutMs = 5000) {
  LaterStart later(folder, paths, timeoutMs);
  EXPECT_TRUE(later.Ended(timeoutMs + 10000)) << "the later start did not end";
  return {later.role, later.exitCode, later.told.shown};
}

// Turns the loop until `count` hand-overs came or the time is up.
void WaitFor(const std::vector<std::vector<std::string>>& received, size_t count, int ms = 2000) {
  QElapsedTimer t;
  t.start();
  while (received.size() < count && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

#ifdef Q_OS_UNIX
int ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// A socket bound at `name`, not listening yet: a program's listener of the test's own making. -1
// when it cannot be had.
int BoundSocket(const QString& name) {
  const QByteArray path = QFile::encodeName(name);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}
#endif

TEST(HandOverTest, TheLockAndTheSocketLieInTheUsersPrivateFolder) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_EQ(QFileInfo(folder).absolutePath().toStdString(), runtime.Base().Str());
  auto first = std::make_unique<SingleInstance>(folder);
  ASSERT_EQ(first->Claim(), SingleInstance::Role::kFirst);
  EXPECT_EQ(QFileInfo(first->SocketName()).absolutePath(), folder);
  EXPECT_EQ(QFileInfo(first->LockPath()).absolutePath(), folder);
  EXPECT_TRUE(QFileInfo::exists(first->LockPath()));
#ifdef Q_OS_UNIX
  EXPECT_EQ(ModeOf(folder), 0700);
  EXPECT_TRUE(QFileInfo(first->SocketName()).exists());
  EXPECT_EQ(ModeOf(first->SocketName()) & 077, 0);
  // Nothing of it in the folder every user shares.
  const QStringList shared = QDir(QDir::tempPath()).entryList({QStringLiteral("tonarium*")}, QDir::System | QDir::Files);
  EXPECT_TRUE(shared.isEmpty()) << shared.join(' ').toStdString();
  // A folder of ours that was opened to others is closed again.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  EXPECT_EQ(SingleInstance::PrivateFolder(), folder);
  EXPECT_EQ(ModeOf(folder), 0700);
#endif
  // The lock decides: a later start finds it held; once the program has ended, a start runs it.
  EXPECT_EQ(SingleInstance(folder).Claim(), SingleInstance::Role::kSecond);
  first.reset();
  EXPECT_EQ(SingleInstance(folder).Claim(), SingleInstance::Role::kFirst);
}

TEST(HandOverTest, ALockAndASocketLeftByACrashBlockNoStart) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  ASSERT_FALSE(folder.isEmpty());
  {
    SingleInstance probe(folder);
    // What a crashed run leaves: its lock, naming a process that is gone, and its socket's file.
    std::ofstream(probe.LockPath().toStdString()) << "999999999\ntonarium\n" << QSysInfo::machineHostName().toStdString() << "\n";
    std::ofstream(probe.SocketName().toStdString()) << "";
  }
  SingleInstance first(folder);
  EXPECT_EQ(first.Claim(), SingleInstance::Role::kFirst);
  std::vector<std::vector<std::string>> received;
  first.SetReceiver([&received](const std::vector<std::string>& p) { received.push_back(p); });
  const LaterEnd later = StartAgain(folder, {"/home/u/a.syx"});
  EXPECT_EQ(later.role, SingleInstance::Role::kSecond);
  EXPECT_EQ(later.exitCode, 0);
  WaitFor(received, 1);
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/home/u/a.syx"}}));
}

TEST(HandOverTest, ASecondStartHandsAllItsFilesOrNothing) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  SingleInstance first(folder);
  ASSERT_EQ(first.Claim(), SingleInstance::Role::kFirst);
  std::vector<std::vector<std::string>> received;
  first.SetReceiver([&received](const std::vector<std::string>& p) { received.push_back(p); });
  const std::vector<std::string> four{"/home/u/My Patches/a.syx", "/home/u/b.syx", "/home/u/c.mid", "/home/u/d.gxg"};
  EXPECT_EQ(StartAgain(folder, four).exitCode, 0);
  EXPECT_EQ(StartAgain(folder, {}).exitCode, 0);  // no file: the program only comes forward
  WaitFor(received, 2);
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{four, {}}));
}

// A program that does not take a later start's files (it asks something for minutes, or hangs):
// the later start ends when its time is up, with an error, saying the files have not been taken
// yet and where they are; its whole message is kept past the time a start has to say it. The
// program keeps the files, and opens them once it is up after all.
TEST(HandOverTest, FilesNotTakenInTimeAreToldAndKept) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  SingleInstance first(folder);
  ASSERT_EQ(first.Claim(), SingleInstance::Role::kFirst);
  const std::vector<std::string> two{"/home/u/My Patches/a.syx", "/home/u/b.syx"};
  const LaterEnd later = StartAgain(folder, two, SingleInstance::kWholeMessageMs + 1000);
  EXPECT_EQ(later.role, SingleInstance::Role::kSecond);
  EXPECT_EQ(later.exitCode, 1);
  EXPECT_EQ(later.told, (std::vector<std::string>{
                            "The running Tonarium has not taken the 2 files yet: it may be waiting for an answer in one "
                            "of its windows.\r\nThey are still on disk at\r\n/home/u/My Patches/a.syx\r\n/home/u/b.syx"}));
  EXPECT_EQ(first.Waiting(), 1u);
  std::vector<std::vector<std::string>> received;
  first.SetReceiver([&received](const std::vector<std::string>& p) { received.push_back(p); });
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{two}));
}

// Opening a file may ask the user something (a busy program asks whether to retry): the later start
// has its answer before, and does not wait on the question.
TEST(HandOverTest, TheLaterStartIsAnsweredBeforeItsFilesOpen) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  SingleInstance first(folder);
  ASSERT_EQ(first.Claim(), SingleInstance::Role::kFirst);
  std::unique_ptr<LaterStart> later;
  bool answeredBeforeOpening = false;
  first.SetReceiver([&](const std::vector<std::string>&) {
    answeredBeforeOpening = QTest::qWaitFor([&] { return !later->Running(); }, 10000);
  });
  later = std::make_unique<LaterStart>(folder, std::vector<std::string>{"/home/u/a.syx"}, kHandOverWaitMs);
  ASSERT_TRUE(later->Ended()) << "the later start was not answered";
  EXPECT_TRUE(answeredBeforeOpening);
  EXPECT_EQ(later->exitCode, 0);
}

#ifdef Q_OS_UNIX
// A program that crashes after it read a later start's message, before it answered: the later
// start hears the connection close and says its file was not taken.
TEST(HandOverTest, AProgramThatCrashesBeforeItTakesTheFileLeavesTheLaterStartToSaySo) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  SingleInstance probe(folder);
  QLockFile running(probe.LockPath());  // "the program runs"
  ASSERT_TRUE(running.tryLock(0));
  const int fd = BoundSocket(probe.SocketName());
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::listen(fd, 4), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Only calls that are safe after a fork: take the start's message, then die unanswering.
    const int connection = ::accept(fd, nullptr, nullptr);
    char bytes[512];
    if (connection >= 0) (void)!::read(connection, bytes, sizeof bytes);
    ::raise(SIGKILL);
    ::_exit(1);
  }
  ::close(fd);
  ASSERT_GT(child, 0);
  const LaterEnd later = StartAgain(folder, {"/home/u/a.syx"}, 30000);
  ::kill(child, SIGKILL);  // gone already, unless the start never reached it
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(later.exitCode, 1);
  EXPECT_EQ(later.told, (std::vector<std::string>{
                            "The running Tonarium could not take the file.\r\nThe file is still on disk at\r\n/home/u/a.syx"}));
}
#endif

TEST(HandOverTest, OverLongOrGarbledMessagesAreDroppedUnanswered) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  SingleInstance first(folder);
  ASSERT_EQ(first.Claim(), SingleInstance::Role::kFirst);
  std::vector<std::vector<std::string>> received;
  first.SetReceiver([&received](const std::vector<std::string>& p) { received.push_back(p); });
  const std::string tooMany = std::string("\x00\x00\x10\x00", 4) + EncodeHandOver({"/a"}).substr(4);
  for (const std::string& m : {EncodeHandOver({std::string(kHandOverCap + 10, 'a')}), std::string("\x7F\x00\x00\x01xyz", 7),
                              EncodeHandOver({std::string("/a\0b", 4)}), tooMany}) {
    QLocalSocket socket;
    socket.connectToServer(first.SocketName());
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(m.data(), static_cast<qint64>(m.size()));
    socket.flush();
    WaitFor(received, 1, 300);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(socket.bytesAvailable(), 0);  // no answer: the later start runs the program itself
  }
  // The program still takes a good message afterwards.
  EXPECT_EQ(StartAgain(folder, {"/b.syx"}).exitCode, 0);
  WaitFor(received, 1);
  EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"/b.syx"}}));
}

TEST(HandOverTest, NoFolderListenerOrSocketThatIsNotTheUsersOwnIsTrusted) {
#ifdef Q_OS_UNIX
  // A folder others may enter: another user's listener could sit in it. No start uses it.
  TempFolder open;
  const QString openFolder = QString::fromStdString(open.Str());
  ASSERT_EQ(::chmod(open.Str().c_str(), 0777), 0);
  QLocalServer foreign;
  foreign.setSocketOptions(QLocalServer::WorldAccessOption);
  ASSERT_TRUE(foreign.listen(SingleInstance(openFolder).SocketName()));
  SingleInstance first(openFolder);
  EXPECT_EQ(first.Claim(), SingleInstance::Role::kAlone);
  EXPECT_EQ(first.HandOver({"/home/u/secret.syx"}, 500), HandOverResult::kNoProgram);
  QApplication::processEvents();
  EXPECT_FALSE(foreign.hasPendingConnections());

  // A private folder whose socket, or whose listener, is another user's (only root can make one).
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  SingleInstance probe(folder);
  QLockFile running(probe.LockPath());  // "the program runs"
  ASSERT_TRUE(running.tryLock(0));
  QLocalServer planted;
  ASSERT_TRUE(planted.listen(probe.SocketName()));
  // Run as uid 65534 itself, the socket would stay the user's own.
  if (::geteuid() != 0 || ::chown(QFile::encodeName(probe.SocketName()).constData(), 65534, 65534) != 0)
    GTEST_SKIP() << "making another user's socket needs root";
  LaterEnd later = StartAgain(folder, {"/home/u/secret.syx"}, 500);
  EXPECT_EQ(later.role, SingleInstance::Role::kSecond);
  EXPECT_EQ(later.exitCode, std::nullopt);  // this start runs the program itself
  QApplication::processEvents();
  EXPECT_FALSE(planted.hasPendingConnections());
  planted.close();

  // The socket's file is ours, but the process listening on it runs as another user.
  QFile::remove(probe.SocketName());
  const int fd = BoundSocket(probe.SocketName());
  ASSERT_GE(fd, 0);
  int heard[2];
  ASSERT_EQ(::pipe(heard), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Only calls that are safe after a fork: become the other user, listen, and tell the test how
    // many bytes of a start's message reached this process.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(fd, 4) != 0) ::_exit(1);
    const int connection = ::accept(fd, nullptr, nullptr);
    char bytes[512];
    ssize_t n = connection < 0 ? -1 : ::read(connection, bytes, sizeof bytes);
    if (::write(heard[1], &n, sizeof n) != sizeof n) ::_exit(1);
    ::_exit(0);
  }
  ::close(fd);
  ::close(heard[1]);
  ASSERT_GT(child, 0);
  QThread::msleep(200);  // the child listens
  later = StartAgain(folder, {"/home/u/secret.syx"}, 500);
  pollfd wait{heard[0], POLLIN, 0};
  ssize_t reached = -2;
  if (::poll(&wait, 1, 3000) == 1 && ::read(heard[0], &reached, sizeof reached) != sizeof reached) reached = -3;
  ::close(heard[0]);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(later.role, SingleInstance::Role::kSecond);
  EXPECT_EQ(later.exitCode, std::nullopt);
  EXPECT_EQ(reached, 0) << "bytes of the message that reached the other user's process";
#else
  GTEST_SKIP() << "sockets are no files here";
#endif
}

TEST(HandOverPathTest, EveryArgumentBecomesAnAbsolutePath) {
  const QString cwd = QDir::currentPath();
  EXPECT_EQ(SingleInstance::AbsolutePath(QStringLiteral("a.syx")), QDir(cwd).filePath(QStringLiteral("a.syx")).toStdString());
  EXPECT_EQ(SingleInstance::AbsolutePath(QStringLiteral("/x/y.syx")), "/x/y.syx");
  EXPECT_EQ(SingleInstance::AbsolutePath(QString()), "");
  // The program's own name is no file; every other argument is one.
  EXPECT_EQ(SingleInstance::AbsolutePaths({QStringLiteral("tonarium"), QStringLiteral("a.syx"), QStringLiteral("/x/b c.syx"),
                                           QString(), QStringLiteral("/x/d.mid")}),
            (std::vector<std::string>{QDir(cwd).filePath(QStringLiteral("a.syx")).toStdString(), "/x/b c.syx", "/x/d.mid"}));
  EXPECT_TRUE(SingleInstance::AbsolutePaths({QStringLiteral("tonarium")}).empty());
}

// While a start asks something (a message box) its loop turns, and the program reads a later
// start's message: turns the loop until the program keeps the hand-over, or the later start ended.
void TurnUntilKept(const SingleInstance& first, const LaterStart& later) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return first.Waiting() > 0 || !later.Running(); }, 10000))
      << "the program got no hand-over";
}

TEST_F(ApplicationTest, FilesHandedOverWhileTheFirstStartsOpenOnceItIsUp) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  SingleInstance first(folder);
  ASSERT_EQ(first.Claim(), SingleInstance::Role::kFirst);
  const std::string notes = TextFile("notes.txt");
  const std::vector<std::string> four{TextFile("a.txt"), Fixture("gt8", "patch-1010-1.syx"), TextFile("b.txt"),
                                      Fixture("gt6", "patch-670-1.syx")};
  Entries({"2*0*0*4000*3000*0*" + notes});
  Application& a = Make();
  // While the first start reopens the last run's windows, a file manager opens four files at once:
  // a later start hands them over and waits.
  std::unique_ptr<LaterStart> later;
  maker.onMakeText = [&] {
    if (later) return;
    later = std::make_unique<LaterStart>(folder, four, kHandOverWaitMs);
    TurnUntilKept(first, *later);
  };
  ASSERT_EQ(a.Start(""), 0);
  ASSERT_TRUE(later);
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"text notes.txt"}));  // nothing opened while starting
  // Nor said to be taken: the program might still end before it is up.
  EXPECT_TRUE(later->Running());
  EXPECT_EQ(first.Waiting(), 1u);
  // As main does once the program is up: the files kept meanwhile open now, each in its window,
  // each listed, and the later start ends as one whose files were taken.
  a.ReceiveHandOvers(first);
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"text notes.txt", "text a.txt", "bank Syx1", "load patch-1010-1.syx",
                                                   "text b.txt", "bank Syx2", "load patch-670-1.syx"}));
  for (const std::string& f : four) EXPECT_TRUE(a.Windows().IsFileOpen(f)) << f;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.Recent().Entry(4 - i), four[i]);
  ASSERT_TRUE(later->Ended()) << "the later start was not answered";
  EXPECT_EQ(later->role, SingleInstance::Role::kSecond);
  EXPECT_EQ(later->exitCode, 0);
  EXPECT_TRUE(later->told.shown.empty());
}

// A later start comes while the first asks about a damaged configuration; the user answers No and
// the program ends. The file was not taken: the later start says so and where the file is, and
// ends with an error as soon as the program has gone, not when its time is up.
TEST_F(ApplicationTest, AStartThatEndsBeforeItIsUpLeavesTheLaterStartToSaySo) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  auto first = std::make_unique<SingleInstance>(folder);
  ASSERT_EQ(first->Claim(), SingleInstance::Role::kFirst);
  testing::WriteAll(data.path() / "GTinit_0.dat", "");  // too short to load
  const std::string file = Fixture("gt8", "patch-1010-1.syx");
  const std::string bytes = testing::ReadAll(file);
  std::unique_ptr<LaterStart> later;
  messages.yes = false;
  messages.onAsk = [&] {
    if (later) return;
    later = std::make_unique<LaterStart>(folder, std::vector<std::string>{file}, kHandOverWaitMs);
    TurnUntilKept(*first, *later);
  };
  Application& a = Make();
  EXPECT_NE(a.Start(""), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  ASSERT_TRUE(later);
  EXPECT_TRUE(later->Running());
  // As main returns: the program goes, and the first start's hand-overs with it.
  app.reset();
  first.reset();
  ASSERT_TRUE(later->Ended()) << "the later start waited on for a program that had ended";
  EXPECT_EQ(later->exitCode, 1);
  EXPECT_EQ(later->told.shown,
            (std::vector<std::string>{"The running Tonarium could not take the file.\r\nThe file is still on disk at\r\n" +
                                      file}));
  EXPECT_EQ(testing::ReadAll(file), bytes);
}

// The close saves the windows and the recent files, then the program ends: a file handed over
// then would be opened only to go with it. A later start that comes while the program closes is
// not taken and says so; a close that a window cancelled leaves the program taking files again.
TEST_F(ApplicationTest, FilesHandedOverWhileTheProgramClosesAreNotTaken) {
  RuntimeFolder runtime;
  const QString folder = SingleInstance::PrivateFolder();
  SingleInstance first(folder);
  ASSERT_EQ(first.Claim(), SingleInstance::Role::kFirst);
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  a.ReceiveHandOvers(first);
  const std::string notes = TextFile("notes.txt"), other = TextFile("other.txt"), late = TextFile("late.txt");
  EXPECT_EQ(StartAgain(folder, {notes}).exitCode, 0);
  ASSERT_EQ(maker.made.size(), 1u);
  maker.made[0]->refuse = true;
  EXPECT_FALSE(a.ShutDown());
  EXPECT_EQ(StartAgain(folder, {other}).exitCode, 0);
  EXPECT_TRUE(a.Windows().IsFileOpen(other));
  maker.made[0]->refuse = false;
  ASSERT_TRUE(a.ShutDown());
  const LaterEnd later = StartAgain(folder, {late});
  EXPECT_EQ(later.exitCode, 1);
  EXPECT_EQ(later.told, (std::vector<std::string>{
                            "The running Tonarium could not take the file.\r\nThe file is still on disk at\r\n" + late}));
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"text notes.txt", "text other.txt"}));
  EXPECT_NE(a.Recent().Entry(1), late);
}

TEST_F(ApplicationTest, EveryFileOnTheCommandLineOpens) {
  const std::vector<std::string> files{Fixture("gt8", "patch-1010-1.syx"), TextFile("notes.txt")};
  Application& a = Make();
  ASSERT_EQ(a.Start(files), 0);
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"bank Syx1", "load patch-1010-1.syx", "text notes.txt"}));
  EXPECT_EQ(a.Recent().Entry(1), files[1]);
  EXPECT_EQ(a.Recent().Entry(2), files[0]);
}

TEST_F(ApplicationTest, AHandedOverPathRaisesTheMainWindowAndOpensOnce) {
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  const std::string notes = TextFile("notes.txt");
  a.MainWindow()->setWindowState(Qt::WindowMinimized);
  a.TakeHandedOverPath(notes);
  a.TakeHandedOverPath(notes);  // shown already: brought forward, not opened again
  a.TakeHandedOverPath("");
  EXPECT_FALSE(a.MainWindow()->isMinimized());
  EXPECT_EQ(maker.calls, (std::vector<std::string>{"text notes.txt"}));
  EXPECT_EQ(a.Recent().Entry(1), notes);
}

// ---- help

TEST(HelpViewerTest, ContentsTopicsOneWindowAndAMissingFolder) {
  TempFolder folder;
  MessageLog messages;
  HelpViewer missing(QString::fromStdString(folder.Str()), messages);
  missing.ShowHelp();
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Unable to display Help Contents."}));
  EXPECT_EQ(missing.Window(), nullptr);

  std::ofstream(folder.path() / "index.html") << "<h2>Contents</h2>";
  std::ofstream(folder.path() / "2002.html") << "<h2>Error during initialisation</h2>";
  HelpViewer help(QString::fromStdString(folder.Str()), messages);
  help.ShowHelp();
  QTextBrowser* first = help.Window();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->toPlainText().contains(QStringLiteral("Contents")));
  // Asked again while open: the same window, at the topic asked for.
  help.ShowHelp(2002);
  EXPECT_EQ(help.Window(), first);
  EXPECT_TRUE(first->toPlainText().contains(QStringLiteral("Error during initialisation")));
  help.ShowHelp(9999);  // no page of its own: the contents
  EXPECT_TRUE(first->toPlainText().contains(QStringLiteral("Contents")));
  // Closed by the user: made anew.
  first->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(help.Window(), nullptr);
  help.ShowHelp();
  ASSERT_NE(help.Window(), nullptr);
  EXPECT_TRUE(help.Window()->isVisible());
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(HelpViewerTest, TheProgramsPagesArePictured) {
  MessageLog messages;
  HelpViewer help(QStringLiteral(TNR_HELP_SOURCE_DIR), messages);
  help.ShowHelp();
  ASSERT_NE(help.Window(), nullptr);
  testing::SavePicture(*help.Window(), "help-contents.png");
  help.ShowHelp(kDataFilesHelp);
  testing::SavePicture(*help.Window(), "help-2002.png");
  EXPECT_TRUE(help.Window()->toPlainText().contains(QStringLiteral("GTinit.sys")));
  help.ShowHelp(kHelpBlockStates);
  testing::SavePicture(*help.Window(), "help-1709.png");
  EXPECT_TRUE(help.Window()->toPlainText().contains(QStringLiteral("Effect blocks")));
  help.ShowHelp(kHelpEditor);
  testing::SavePicture(*help.Window(), "help-1800.png");
  EXPECT_TRUE(help.Window()->toPlainText().contains(QStringLiteral("GT edit")));
}

// Every topic the program raises has a page of its own, and every link of the pages leads to a
// page that is there.
TEST(HelpViewerTest, EveryTopicHasItsPage) {
  MessageLog messages;
  const QDir folder(QStringLiteral(TNR_HELP_SOURCE_DIR));
  HelpViewer help(folder.path(), messages);
  help.ShowHelp();
  ASSERT_NE(help.Window(), nullptr);
  const QString contents = help.Window()->documentTitle();
  for (int topic : kHelpTopics) {
    SCOPED_TRACE(topic);
    const QString page = QStringLiteral("%1.html").arg(topic);
    ASSERT_TRUE(folder.exists(page));
    help.ShowHelp(topic);
    EXPECT_EQ(help.Window()->source().fileName(), page);
    EXPECT_NE(help.Window()->documentTitle(), contents);
    EXPECT_GT(help.Window()->toPlainText().size(), 80);
  }
  const QRegularExpression link(QStringLiteral("href=\"([^\":]+)\""));
  for (const QString& name : folder.entryList({QStringLiteral("*.html")})) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const QRegularExpressionMatch& m : link.globalMatch(text))
      EXPECT_TRUE(folder.exists(m.captured(1))) << name.toStdString() << " -> " << m.captured(1).toStdString();
  }
  EXPECT_TRUE(messages.shown.empty());
}

// The settings file, read back from a copy of it: what reached the disk, not what QSettings holds.
QString SavedInFile(const QString& file, const QString& key, const TempFolder& scratch) {
  const QString copy = QString::fromStdString(scratch / "settings-copy.ini");
  QFile::remove(copy);
  if (!QFile::copy(file, copy)) return QStringLiteral("<no file>");
  return QSettings(copy, QSettings::IniFormat).value(key, QStringLiteral("<none>")).toString();
}

int CountStartingWith(const std::vector<std::string>& shown, const std::string& start) {
  int n = 0;
  for (const std::string& m : shown) n += m.rfind(start, 0) == 0;
  return n;
}

// A line of the settings file that cannot be read is dropped: the rest of the settings are read,
// the session's changes are saved, and the user is told once of the line and the file, not that
// the changes are lost.
TEST_F(ApplicationTest, ALineOfTheSettingsFileThatCannotBeReadIsDroppedAndTheChangesAreSaved) {
  const std::string earlier = TextFile("earlier.txt");
  Registry& r = settings.reg();
  r.CreateRegKey(HKCU, "Settings");  // not a first run
  r.CreateRegKey(HKCU, "Multi\\LastFiles");
  r.SetRegPath(HKCU, "Multi\\LastFiles", "1", earlier);
  const QString file = static_cast<QtSettingsStore&>(settings.user()).FileName();
  {
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Append));
    damaged.write("[Multi\n\x01\x02\xff\n");
  }
  settings.Reopen();
  Application& a = Make();
  ASSERT_EQ(a.Start(""), 0);
  EXPECT_FALSE(a.FirstRun());
  EXPECT_EQ(a.Recent().Entry(1), earlier);
  const std::string dropped = "A line of the settings file";
  ASSERT_TRUE(QTest::qWaitFor([&] { return CountStartingWith(messages.shown, dropped) == 1; }, 5000));
  const std::string notes = TextFile("notes.txt");
  a.TakeHandedOverPath(notes);
  ASSERT_TRUE(a.ShutDown());
  QApplication::processEvents();
  EXPECT_EQ(CountStartingWith(messages.shown, dropped), 1);
  EXPECT_EQ(*std::find_if(messages.shown.begin(), messages.shown.end(),
                          [&](const std::string& m) { return m.rfind(dropped, 0) == 0; }),
            "A line of the settings file\r\n" + QDir::toNativeSeparators(file).toStdString() +
                "\r\ncould not be read and was dropped. The rest of the settings were read, and changes to the "
                "settings are saved.");
  for (const std::string& m : messages.shown) {
    EXPECT_EQ(m.find("cannot be saved"), std::string::npos) << m;
    EXPECT_EQ(m.find("are lost"), std::string::npos) << m;
  }
  EXPECT_EQ(SavedInFile(file, "Multi/LastFiles/1", files).toStdString(), notes);
  EXPECT_EQ(SavedInFile(file, "Multi/LastFiles/2", files).toStdString(), earlier);
}

const std::string kNotSaved = "Your settings cannot be saved";

#ifdef Q_OS_UNIX
// Root writes anyway: a read-only settings file or folder refuses only an ordinary user.
class SettingsFileTest : public ApplicationTest {
 protected:
  QString File() { return static_cast<QtSettingsStore&>(settings.user()).FileName(); }
  QString Folder() { return QFileInfo(File()).absolutePath(); }
  // Starts, makes the settings file or its folder the user's own and read-only, and then as the
  // user opens a file (a change to the recent files) and closes: the messages on the settings.
  std::vector<std::string> CloseWithReadOnly(bool folder) {
    settings.reg().CreateRegKey(HKCU, "Settings");
    settings.Reopen();
    Application& a = Make();
    EXPECT_EQ(a.Start(""), 0);
    notes = TextFile("notes.txt");
    const QFile::Permissions r = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions rx = r | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QDir above(Folder());
    for (int i = 0; i < 2 && above.cdUp(); ++i)
      EXPECT_TRUE(QFile::setPermissions(above.path(), rx | QFile::WriteOwner));
    EXPECT_TRUE(testing::GiveToOrdinaryUser(File().toStdString()));
    EXPECT_TRUE(testing::GiveToOrdinaryUser(Folder().toStdString()));
    EXPECT_TRUE(QFile::setPermissions(File(), folder ? r | QFile::WriteOwner : r));
    EXPECT_TRUE(QFile::setPermissions(Folder(), folder ? rx : rx | QFile::WriteOwner));
    {
      testing::AsOrdinaryUser user;
      EXPECT_TRUE(user.Ok());
      a.TakeHandedOverPath(notes);
      EXPECT_TRUE(a.ShutDown());
      // QSettings tries again with every later flush, which root would pass.
      QFile f(File());
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      fileAtClose = f.readAll();
    }
    // Told from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return CountStartingWith(messages.shown, kNotSaved) > 0; }, 5000));
    QApplication::processEvents();
    std::vector<std::string> told;
    for (const std::string& m : messages.shown)
      if (m.find("settings") != std::string::npos) told.push_back(m);
    return told;
  }
  std::string notes;
  QByteArray fileAtClose;
};

// A read-only settings file is named as the file, told once however many writes fail.
TEST_F(SettingsFileTest, AReadOnlyFileIsNamedOnceAndTheChangesAreLost) {
  EXPECT_EQ(CloseWithReadOnly(false),
            (std::vector<std::string>{"Your settings cannot be saved: the settings file\r\n" +
                                      QDir::toNativeSeparators(File()).toStdString() +
                                      "\r\ncannot be written. Changes to the settings are lost when Tonarium "
                                      "closes."}));
  EXPECT_TRUE(fileAtClose.contains("CreatedSections"));
  EXPECT_FALSE(fileAtClose.contains("notes.txt"));
}

// A settings file whose folder takes no file cannot be replaced: the folder is named.
TEST_F(SettingsFileTest, AReadOnlyFolderIsNamedOnceAndTheChangesAreLost) {
  EXPECT_EQ(CloseWithReadOnly(true),
            (std::vector<std::string>{"Your settings cannot be saved: the folder\r\n" +
                                      QDir::toNativeSeparators(Folder()).toStdString() +
                                      "\r\nthat holds the settings file cannot be written. Changes to the settings "
                                      "are lost when Tonarium closes."}));
  EXPECT_TRUE(fileAtClose.contains("CreatedSections"));
  EXPECT_FALSE(fileAtClose.contains("notes.txt"));
}
#endif

// Where the settings are a registry key (Windows), the key is named as such, not as a file; a
// healthy file is not spoken of.
TEST_F(ApplicationTest, SettingsInTheRegistryAreNamedAsAKeyAndAHealthyFileIsNotSpokenOf) {
  Application& r = Make();
  ASSERT_EQ(r.Start(""), 0);
  const std::string key = "\\HKEY_CURRENT_USER\\Software\\Kelvarin\\Sonvault";
  ASSERT_TRUE(settings.user().trouble);
  settings.user().trouble(SettingsTrouble::kKeyNotWritable, key);  // as a store in the registry tells it
  ASSERT_TRUE(QTest::qWaitFor([&] { return CountStartingWith(messages.shown, kNotSaved) == 1; }, 5000));
  EXPECT_EQ(messages.shown.back(), "Your settings cannot be saved: the settings (registry key\r\n" + key +
                                       ")\r\ncannot be written. Changes to the settings are lost when Tonarium "
                                       "closes.");
  ASSERT_TRUE(r.ShutDown());

  app.reset();
  messages.shown.clear();
  Application& b = Make();
  ASSERT_EQ(b.Start(""), 0);
  ASSERT_TRUE(b.ShutDown());
  QApplication::processEvents();
  for (const std::string& m : messages.shown) EXPECT_EQ(m.find("settings"), std::string::npos) << m;
}

TEST_F(ApplicationTest, TheSettingsPanelsAndTheNamesDialogWorkOnTheProgramsOwnSettings) {
  Registry& r = settings.reg();
  r.CreateRegKey(HKCU, "Settings");
  r.CreateRegKey(HKCU, "Lumen\\Settings");
  r.SetRegValue(HKCU, "Lumen\\Settings", "Click", 6);  // double click, bit 16 off
  Application& a = Make(true);
  ASSERT_EQ(a.Start(""), 0);
  MenuForm* form = a.MainWindow();
  ASSERT_FALSE(a.Host()->ZipSingleClick());

  form->BuildMenus(1);
  form->MenuControl2Command(1);
  EXPECT_NE(dynamic_cast<UserInfoControl*>(form->MenuPanel()), nullptr);
  form->MenuControl2Command(2);
  auto* folders = dynamic_cast<FileFolderControl*>(form->MenuPanel());
  ASSERT_NE(folders, nullptr);
  folders->Rules().OptionObject(FileFolderSettings::kZipClick).ClickOn(0);
  QTest::mouseMove(folders->OkButton(), QPoint(5, 5));
  QTest::mouseClick(folders->OkButton(), Qt::LeftButton, {}, QPoint(5, 5));
  // The zip windows read the program's flag: it follows at once, and bit 16 stayed off.
  EXPECT_TRUE(a.Host()->ZipSingleClick());
  EXPECT_EQ(Number("Lumen\\Settings", "Click"), 8);

  ASSERT_TRUE(form->makeRenameDialog);
  std::unique_ptr<QDialog> names(form->makeRenameDialog(form));
  EXPECT_NE(dynamic_cast<SystemRename*>(names.get()), nullptr);
}

TEST_F(ApplicationTest, TheUpdateCheckListsTheLoadedFiles) {
  testing::LocalHttpServer server;
  server.Serve("/tnr/status.txt",
               testing::Answer(200, "OK",
                               "ATonarium.exe%99.0%2031-01-01\r\nSGTinit.ui%999%2031-01-01\r\nR"
                               "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08%36%2031-01-01\r\n"));
  Registry& r = settings.reg();
  r.CreateRegKey(HKCU, "Settings");
  messages.yes = true;  // going online, if the system says it is not
  Application& a = Make(true);
  a.SetUpdateStatusAddress(server.Url("/tnr/status.txt"));
  ASSERT_EQ(a.Start(""), 0);
  MenuForm* form = a.MainWindow();
  form->BuildMenus(1);
  form->MenuControl1Command(0);
  auto* panel = dynamic_cast<FileStatusControl*>(form->MenuPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(form->DetailTitle(), QStringLiteral("Installed and Available Versions"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->StatusLine()->text() == kNewerVersionText; }, 5000))
      << panel->StatusLine()->text().toStdString();
  QListWidget* names = panel->List(FileStatusControl::kFileList);
  ASSERT_EQ(names->count(), 4);
  EXPECT_EQ(names->item(2)->text(), QStringLiteral("GTinit.ui"));
  // The loaded data file's own version, and the date of the file beside the program.
  const QString installed = panel->List(FileStatusControl::kVerList1)->item(2)->text();
  EXPECT_GE(installed.toInt(), 19) << installed.toStdString();
  EXPECT_EQ(panel->List(FileStatusControl::kDateList1)->item(2)->text().size(), 11);
#if !defined(Q_OS_WIN)
  // No installer runs on this system: the versions only.
  EXPECT_FALSE(panel->UpdateButton()->isVisible());
#endif
  EXPECT_EQ(server.Asked("/tnr/status.txt"), 1);
  testing::SavePicture(*form, "main-window-update-check.png");
  QTest::mouseMove(panel->HideButton(), QPoint(5, 5));
  QTest::mouseClick(panel->HideButton(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(form->MenuPanel(), nullptr);
}

// An archive of one patch file, for a zip window.
std::string ZipOfOnePatch(const fs::path& to, const std::string& patchFile) {
  std::ifstream in(patchFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  int code = 0;
  zip_t* z = zip_open(to.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) return {};
  zip_source_t* source = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
  if (zip_file_add(z, "sounds.syx", source, ZIP_FL_ENC_UTF_8) < 0) zip_source_free(source);
  return zip_close(z) == 0 ? to.string() : std::string();
}

// Under a window manager that frames a window only once it shows (openbox): the program closed by
// the main window's close box and started again, several times, with the main window kept on top
// and not, brings each kind of window it reopens (bank, preset, text and zip windows) and the main
// window back with its frame where it was closed, and saves that place again. Judged by the places
// saved and by the windows' own areas, which X reports exactly.
TEST_F(ApplicationTest, UnderAWindowManagerReopenedWindowsComeBackWhereTheyWereClosedStartAfterStart) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a window manager";
  const std::string bank = Fixture("gt8", "patch-141400-1.syx");
  const std::string notes = TextFile("notes.txt");
  const std::string zip = ZipOfOnePatch(files.path() / "sounds.zip", Fixture("gt6", "patch-670-1.syx"));
  ASSERT_FALSE(zip.empty());
  // The frames the last run left, in pixels: a bank window, a text and a zip window, the GT-6 presets.
  const std::vector<QPoint> frames = {{401, 320}, {150, 430}, {700, 360}, {450, 90}};
  auto at = [&](size_t k) {
    return std::to_string(frames[k].x() * 15) + "*" + std::to_string(frames[k].y() * 15);
  };
  // The bank window on its 37th patch scrolled three lines down, the presets on the second patch of
  // their second line.
  Entries({"6*" + at(0) + "*10335*5370*0*37*1035*False*" + bank, "2*" + at(1) + "*6000*3000*0*" + notes,
           "3*" + at(2) + "*6000*4500*0*" + zip, "5*" + at(3) + "*10335*5370*0*6*181*0"});
  settings.reg().CreateRegKey(HKCU, "Window");
  settings.reg().SetRegValue(HKCU, "Window", "Left", 30 * 15);
  settings.reg().SetRegValue(HKCU, "Window", "Top", 40 * 15);

  std::vector<QPoint> areas;  // the windows' own areas at the first start
  // Three starts with the main window kept on top, then three with it not.
  for (int start = 1; start <= 6; ++start) {
    const bool onTop = start <= 3;
    SCOPED_TRACE("start " + std::to_string(start) + (onTop ? ", main window on top" : ""));
    if (start > 1) settings.Reopen();
    settings.reg().CreateRegKey(HKCU, "Multi");
    settings.reg().SetRegValue(HKCU, "Multi", "CtlPnlOnTop", onTop ? -1 : 0);
    Application& a = Make(true);
    ASSERT_EQ(a.Start(""), 0);
    std::vector<QWidget*> windows;
    for (OpenDocumentWindow* w : a.Windows().Windows()) windows.push_back(w->Widget());
    ASSERT_EQ(windows.size(), frames.size());
    for (size_t k = 0; k < windows.size(); ++k) {
      QWidget& w = *windows[k];
      SCOPED_TRACE(w.windowTitle().toStdString());
      const QRect frame = SettledFrame(w);
      // Each shows the patch it was closed on.
      if (auto* b = dynamic_cast<SyxForm*>(windows[k])) {
        const BankDocument& doc = b->Document();
        if (doc.IsPresets()) {
          EXPECT_EQ(doc.CurrentBank() * 5 + doc.CurrentPatch(), 181);
        } else {
          EXPECT_EQ(doc.currentPatchIndex(), 37);
          EXPECT_EQ(b->ScrollBar().Value(), 1035);
        }
      }
      if (start == 1) {
        EXPECT_EQ(frame.topLeft(), frames[k]);
        areas.push_back(w.geometry().topLeft());
      } else {
        EXPECT_EQ(w.geometry().topLeft(), areas[k]);
      }
    }
    bool finished = false;
    a.finished = [&] { finished = true; };
    EXPECT_TRUE(a.MainWindow()->close());
    ASSERT_TRUE(finished);
    // The main window's frame stays where it was too.
    EXPECT_EQ(Number("Window", "Left"), 30 * 15);
    EXPECT_EQ(Number("Window", "Top"), 40 * 15);
    ASSERT_EQ(Number("Multi", "InitState"), static_cast<int32_t>(frames.size()));
    for (size_t k = 0; k < frames.size(); ++k) {
      const std::string entry = Text("Multi\\InitState", std::to_string(k + 1));
      EXPECT_EQ(entry.substr(0, entry.find('*', entry.find('*', 2) + 1)), entry.substr(0, 2) + at(k));
    }
    EXPECT_NE(Text("Multi\\InitState", "1").find("*37*1035*False*"), std::string::npos);
    EXPECT_TRUE(Text("Multi\\InitState", "4").ends_with("*6*181*0"));
    app.reset();
  }
}

}  // namespace
}  // namespace tnr
