// The real program offscreen: a window is named after its file, and a first save proposes the
// user's own name and folder, however the file was opened (the command line, a hand-over, a drop,
// Recent Files, a restart, the Open dialog), under whatever spelling of its path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "../files/DocumentTestSupport.h"
#include "../support/QtTestSupport.h"
#include "../support/TempFolder.h"
#include "ShellTestSupport.h"
#include "bank/BankCommandState.h"
#include "bank/SyxForm.h"
#include "documents/CommandIds.h"
#include "documents/TextForm.h"
#include "documents/ZipForm.h"
#include "platform/LoopbackMidi.h"
#include "shell/Application.h"
#include "shell/DetailListView.h"
#include "shell/MainMenuTables.h"
#include "shell/MenuForm.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;
using testing::MessageLog;
using testing::TempFolder;
using testing::TempSettings;

// The ways a file comes to be opened.
enum class OpenedBy { kCommandLine, kHandOver, kDrop, kRecentFiles, kRestart, kOpenDialog };

const char* WayName(OpenedBy how) {
  switch (how) {
    case OpenedBy::kCommandLine: return "command line";
    case OpenedBy::kHandOver: return "hand-over";
    case OpenedBy::kDrop: return "drop";
    case OpenedBy::kRecentFiles: return "Recent Files";
    case OpenedBy::kRestart: return "restart";
    case OpenedBy::kOpenDialog: return "Open dialog";
  }
  return "";
}

constexpr OpenedBy kEveryWayOfOpening[] = {OpenedBy::kCommandLine, OpenedBy::kHandOver,    OpenedBy::kDrop,
                                   OpenedBy::kRecentFiles, OpenedBy::kRestart, OpenedBy::kOpenDialog};

// What a save dialog showed as it opened: its folder and the name in its box. The dialog is
// cancelled.
struct SaveDialogShown {
  std::string folder;
  std::string name;
};

class DocumentNamesTest : public ::testing::Test {
 protected:
  DocumentNamesTest() {
    for (const char* name : {"GTinit.sys", "GTinit.ui"})
      fs::copy_file(fs::path(TNR_DATA_FILES_DIR) / name, program.path() / name);
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    fs::create_directories(files.path() / "sets");
    fs::create_directories(files.path() / "other");
  }
  ~DocumentNamesTest() override { app.reset(); }

  Application& Make() {
    folders.programFolder = program.Str();
    folders.dataFolder = data.Str();
    folders.helpFolder = QString::fromStdString((program.path() / "help").string());
    app = std::make_unique<Application>(settings.user(), machine, bus.Ports(), folders, messages);
    return *app;
  }

  // A set of the user's: a copy of a patch file from the field.
  std::string Set(const fs::path& to) {
    fs::copy_file(fs::path(TNR_FIXTURES_DIR) / "gt8" / "patch-141400-1.syx", to, fs::copy_options::overwrite_existing);
    return to.string();
  }

  // Starts the program with `path` opened as `how` says. `given` is the spelling the user's way
  // names it by; the Open dialog is typed `given` relative to the folder "other".
  Application& StartWith(OpenedBy how, const std::string& given) {
    Registry& r = settings.reg();
    r.CreateRegKey(RegRoot::CurrentUser, "Settings");  // not a first run
    r.CreateRegKey(RegRoot::CurrentUser, "Startup");
    r.SetRegValue(RegRoot::CurrentUser, "Startup", "Directory", (files.path() / "other").string(), false);
    const bool zip = given.ends_with(".zip");
    if (how == OpenedBy::kRecentFiles) {
      r.CreateRegKey(RegRoot::CurrentUser, "Multi\\LastFiles");
      r.SetRegValue(RegRoot::CurrentUser, "Multi\\LastFiles", "1", given, false);
    }
    if (how == OpenedBy::kRestart) {
      r.CreateRegKey(RegRoot::CurrentUser, "Multi\\InitState");
      r.SetRegValue(RegRoot::CurrentUser, "Multi", "InitState", 1);
      r.SetRegValue(RegRoot::CurrentUser, "Multi\\InitState", "1",
                    (zip ? "3*1200*2400*7095*4815*0*" : "6*1200*2400*7095*4815*0*0*0*False*") + given, false);
    }
    settings.Reopen();
    Application& a = Make();
    EXPECT_EQ(a.Start(how == OpenedBy::kCommandLine ? given : std::string()), 0);
    MenuForm& form = *a.MainWindow();
    switch (how) {
      case OpenedBy::kHandOver:
        a.TakeHandedOverPath(given);
        break;
      case OpenedBy::kDrop: {
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(given))});
        form.DoDragDrop(&dropped);
        break;
      }
      case OpenedBy::kRecentFiles:
        form.BuildMenus(kFileSection);
        form.MenuControl1Command(3);
        form.ActivateListItem(1);
        break;
      case OpenedBy::kOpenDialog:
        OpenThroughTheDialog(a, fs::relative(given, files.path() / "other").string());
        break;
      default:
        break;
    }
    return a;
  }

  // Ctrl+O, the name typed into the dialog's box, Return.
  void OpenThroughTheDialog(Application& a, const std::string& typed) {
    testing::WhenDialogOpens<QFileDialog>([typed](QFileDialog& d) {
      auto* box = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(box, nullptr);
      box->setText(QString::fromStdString(typed));
      QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(a.MainWindow(), Qt::Key_O, Qt::ControlModifier);
  }

  // Runs `save`, which opens a save dialog; what the dialog showed (in a picture too, when named),
  // and it is cancelled.
  static SaveDialogShown Proposal(const std::function<void()>& save, const QString& picture = {}) {
    SaveDialogShown seen;
    bool opened = false;
    testing::WhenDialogOpens<QFileDialog>([&](QFileDialog& d) {
      opened = true;
      seen.folder = d.directory().absolutePath().toStdString();
      seen.name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().toStdString();
      if (!picture.isEmpty()) testing::SavePicture(d, picture);
      d.reject();
    });
    save();
    EXPECT_TRUE(opened) << "no save dialog opened";
    return seen;
  }

  template <typename Form>
  std::vector<Form*> Windows(Application& a) {
    std::vector<Form*> out;
    for (OpenDocumentWindow* w : a.Windows().Windows())
      if (auto* f = dynamic_cast<Form*>(w)) out.push_back(f);
    return out;
  }

  TempSettings settings;
  MemorySettings machine;
  TempFolder program, data, files;
  LoopbackMidi bus;
  MessageLog messages;
  ApplicationFolders folders;
  std::unique_ptr<Application> app;
};

// "/…/sets/bank8.syx" is "bank8.syx" in its window's title, in its patch map's title and first
// line, and in the name the map's first save proposes ("bank8.txt"); its path is kept whole and
// clean, as the recent files keep it, though the user's way named it "/…/sets/../sets/./bank8.syx".
TEST_F(DocumentNamesTest, ASetIsNamedByItsOwnNameHoweverItWasOpened) {
  const std::string bank = Set(files.path() / "sets" / "bank8.syx");
  const std::string unclean = (files.path() / "sets" / ".." / "sets" / "." / "bank8.syx").string();
  for (const OpenedBy how : kEveryWayOfOpening) {
    SCOPED_TRACE(WayName(how));
    Application& a = StartWith(how, unclean);
    const std::vector<SyxForm*> banks = Windows<SyxForm>(a);
    ASSERT_EQ(banks.size(), 1u);
    SyxForm& w = *banks[0];
    EXPECT_EQ(w.DiskName(), bank);
    EXPECT_EQ(w.Document().FileName(), "bank8.syx");
    EXPECT_EQ(w.windowTitle().toStdString(), "Patch Set - bank8.syx");
    for (const std::string& entry : a.Recent().Entries()) EXPECT_EQ(entry, bank);

    w.Commands().ExecuteCommand(kCmdShowPatchMap);
    const std::vector<TextForm*> texts = Windows<TextForm>(a);
    ASSERT_EQ(texts.size(), 1u);
    TextForm& map = *texts[0];
    EXPECT_EQ(map.windowTitle().toStdString(), "TextFile - bank8.syx");
    EXPECT_TRUE(map.Text1()->toPlainText().startsWith(QStringLiteral("File: bank8.syx (GT-8)\n")))
        << map.Text1()->toPlainText().left(80).toStdString();
    const bool pictured = how == OpenedBy::kDrop;
    const SaveDialogShown saved =
        Proposal([&] { map.Command(kCmdSave); }, pictured ? QStringLiteral("patch-map-save-of-a-dropped-set.png") : QString());
    EXPECT_EQ(saved.name, "bank8.txt");
    messages.shown.clear();
    EXPECT_FALSE(map.close());  // the log answers Cancel
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Save TextFile - bank8.syx"});
    if (pictured) testing::SavePicture(map, "patch-map-of-a-dropped-set.png");
    app.reset();
  }
}

// The first save of a set or a text taken out of an archive, also out of an archive inside it,
// starts beside the archive, proposing the member's name, however the archive was opened; never in
// the folder of the file the Open dialog chose last, where a set of the same name stands.
TEST_F(DocumentNamesTest, AMembersFirstSaveStartsBesideItsArchiveHoweverTheArchiveWasOpened) {
  const fs::path archives = files.path() / "archives";
  fs::create_directories(archives);
  const std::string set = testing::Slurp(Set(files.path() / "sets" / "bank8.syx"));
  testing::MakeZip(archives / "more.zip", {{"bank8.syx", set, ""}});
  testing::MakeZip(archives / "sounds.zip", {{"GT-8/bank8.syx", set, ""},
                                             {"notes.txt", "Notes on my sounds", ""},
                                             {"more.zip", testing::Slurp(archives / "more.zip"), ""}});
  const std::string sameName = Set(files.path() / "other" / "bank8.syx");
  for (const OpenedBy how : kEveryWayOfOpening) {
    SCOPED_TRACE(WayName(how));
    Application& a = StartWith(how, (archives / "sounds.zip").string());
    // Then a set chosen in the Open dialog: the dialogs' folder is now that of another bank8.syx.
    OpenThroughTheDialog(a, sameName);
    ASSERT_EQ(Windows<SyxForm>(a).size(), 1u);
    ASSERT_EQ(Windows<SyxForm>(a)[0]->DiskName(), sameName);
    const std::vector<ZipForm*> zips = Windows<ZipForm>(a);
    ASSERT_EQ(zips.size(), 1u);
    ZipForm& zip = *zips[0];

    auto memberSet = [&]() -> SyxForm* {
      for (SyxForm* w : Windows<SyxForm>(a))
        if (w->DiskName().empty()) return w;
      return nullptr;
    };
    ASSERT_NE(zip.Browser().OpenItem("K1"), nullptr);
    SyxForm* member = memberSet();
    ASSERT_NE(member, nullptr);
    const bool pictured = how == OpenedBy::kRestart;
    SaveDialogShown saved = Proposal([&] { member->Commands().ExecuteCommand(kCmdSaveAs); },
                                     pictured ? QStringLiteral("archive-member-first-save.png") : QString());
    EXPECT_EQ(saved.folder, archives.string());
    EXPECT_EQ(saved.name, "bank8.syx");
    member->Document().SetFileChanged(false);
    member->close();

    ASSERT_NE(zip.Browser().OpenItem("K2"), nullptr);
    ASSERT_EQ(Windows<TextForm>(a).size(), 1u);
    TextForm& notes = *Windows<TextForm>(a)[0];
    saved = Proposal([&] { notes.Command(kCmdSave); });
    EXPECT_EQ(saved.folder, archives.string());
    EXPECT_EQ(saved.name, "notes.txt");

    ASSERT_NE(zip.Browser().OpenItem("K3"), nullptr);
    ASSERT_EQ(Windows<ZipForm>(a).size(), 2u);
    ASSERT_NE(Windows<ZipForm>(a)[1]->Browser().OpenItem("K1"), nullptr);
    member = memberSet();
    ASSERT_NE(member, nullptr);
    saved = Proposal([&] { member->Commands().ExecuteCommand(kCmdSaveAs); });
    EXPECT_EQ(saved.folder, archives.string());
    EXPECT_EQ(saved.name, "bank8.syx");
    member->Document().SetFileChanged(false);
    app.reset();
  }
}

}  // namespace
}  // namespace tnr
