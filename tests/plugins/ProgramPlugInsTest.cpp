// The program with its plug-in libraries: the build's own "Plugins" folder, and the web-link
// plug-in run from the main window's Add-ins list over the shortcuts the program read at start-up.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/PlugInRig.h"
#include "../support/QtTestSupport.h"
#include "../support/TempFolder.h"
#include "controls/Button.h"
#include "files/UserMessages.h"
#include "platform/LoopbackMidi.h"
#include "shell/Application.h"
#include "shell/MainMenuTables.h"
#include "shell/MenuForm.h"
#include "shell/PlugInHost.h"
#include "shell/WebFavourites.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;

class QuietMessages : public UserMessages {
 public:
  void ShowMessage(const std::string& text, MessageIcon, int) override { shown.push_back(text); }
  bool AskRetryCancel(const std::string& text, MessageIcon, int) override { return Ask(text); }
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon, int) override {
    Ask(text);
    return MessageAnswer::kNo;
  }
  bool AskYesNo(const std::string& text, MessageIcon, int) override { return Ask(text); }
  std::vector<std::string> shown;

 private:
  bool Ask(const std::string& text) {
    shown.push_back(text);
    return false;
  }
};

class ProgramPlugIns : public ::testing::Test {
 protected:
  ProgramPlugIns() {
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
  EXPECT_EQ(listing.rows[2].text, QStringLiteral("Rackbench Add-in"));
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

}  // namespace
}  // namespace tnr
