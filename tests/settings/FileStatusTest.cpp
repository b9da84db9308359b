// The update check panel as the user meets it: opened in a stand-in main window, fetching from a
// server of the test's own on the loopback address, reading real files and real plug-ins, and
// handing a verified installer to a fake launcher after a fake shut-down.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <filesystem>
#include <fstream>

#include "../support/TempFolder.h"
#include "LocalHttpServer.h"
#include "SettingsRig.h"
#include "files/FileBuffer.h"
#include "files/UserMessages.h"
#include "platform/PackageLauncher.h"
#include "settings/FileStatusControl.h"
#include "shell/MainMenuTables.h"
#include "shell/PlugInHost.h"
#include "foundation/ProgramVersion.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;
using testing::Answer;
using testing::HttpAnswer;
using testing::kUser;
using testing::LocalHttpServer;
using testing::PanelHostWindow;
using testing::SettingsRig;
using testing::TempFolder;

// A fixed byte string served as the update package. Tests that expect it to pass offer its
// SHA-256; the bad-package test serves it altered or cut.
const QByteArray kPackage = "MZ pretend installer " + QByteArray(3000, '\x90');

// Lower-case hex SHA-256 of the bytes, the form the status file's R line carries.
std::string HashOf(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// The boxes asked and shown, OK answered as the test says.
struct UpdateMessages : UserMessages {
  std::vector<std::string> shown;
  std::vector<std::string> asked;
  bool ok = true;
  void ShowMessage(const std::string& text, MessageIcon, int) override { shown.push_back(text); }
  bool AskRetryCancel(const std::string& text, MessageIcon, int) override { return Asked(text, false); }
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon, int) override {
    Asked(text, false);
    return MessageAnswer::kCancel;
  }
  bool AskYesNo(const std::string& text, MessageIcon, int) override { return Asked(text, false); }
  bool AskOkCancel(const std::string& text, MessageIcon, int) override { return Asked(text, ok); }
  bool Asked(const std::string& text, bool answer) {
    asked.push_back(text);
    return answer;
  }
};

// Notes each start, as the order of events.
struct FakeLauncher : PackageLauncher {
  // A reference to the rig's events, so starts land in the same list as the shut-down and their
  // order can be compared.
  std::vector<std::string>& events;
  explicit FakeLauncher(std::vector<std::string>& e) : events(e) {}
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& folder) override {
    std::string call = "start " + program;
    for (const std::string& a : arguments) call += " | " + a;
    events.push_back(call + " in " + folder);
    // Always reports a successful start.
    return true;
  }
};

void SetDate(const std::string& path, int year, int month, int day) {
  QFile f(QString::fromStdString(path));
  // Sets the modification time to noon on the given day. A failed ASSERT in a void helper returns
  // only from this helper, not from the calling test.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path;
  ASSERT_TRUE(f.setFileTime(QDateTime(QDate(year, month, day), QTime(12, 0)), QFileDevice::FileModificationTime));
}

void MakeFile(const std::string& path, int year, int month, int day) {
  // A one-byte file is enough, since only its name and date are listed.
  std::ofstream(path) << "x";
  SetDate(path, year, month, day);
}

// Members are built in declaration order, and several depend on it. events comes before the
// launcher that keeps a reference to it. hostObject and messages come before plugInHost.
// adminFolder comes before adminFile, which is made from its path. Destruction runs the other way,
// so the host window goes before the server it fetched from.
struct UpdateRig {
  SettingsRig r;
  FileBuffer buffer;
  UpdateMessages messages;
  TempFolder program;
  TempFolder plugIns;
  LocalHttpServer server;
  std::vector<std::string> events;
  FakeLauncher launcher{events};
  PanelHostWindow host;
  // windowsClose and admin are read through `this` when called, by the shut-down and
  // hasAdminRights. launcherHere is read when Services() runs, so it must be set before Open.
  bool windowsClose = true;
  bool launcherHere = true;
  bool admin = true;
  // Copied into the services at Open, so a test must change it before opening.
  UpdateDownload::Limits statusLimits{1 << 20, 3000, 10000};
  QObject hostObject;
  PlugInHost plugInHost{hostObject, messages};
  QStringList statuses;
  // The machine-wide settings file only an administrator writes (none unless a test makes it).
  TempFolder adminFolder;
  std::string adminFile = adminFolder / "Sonvault.conf";

  UpdateRig() { r.reg().CreateRegKey(RegRoot::LocalMachine, "Multi"); }

  void Publish(const std::string& text) { server.Serve("/tnr/status.txt", Answer(200, "OK", QByteArray::fromStdString(text))); }
  // A status file offering package 36 with this hash, and the package itself.
  void Offer(const std::string& hash, HttpAnswer package = Answer(200, "OK", kPackage)) {
    // Each line is a type letter, a name, a version and a date, split by '%' and ended by CRLF.
    // The R line puts the package hash in the name's place and 36 as its number. The package is
    // served as upd0036.exe, the number padded to four digits.
    Publish("ATonarium.exe%9.0%2031-01-01\r\nR" + hash + "%36%2031-01-01\r\n");
    server.Serve("/tnr/upd0036.exe", std::move(package));
  }

  UpdateCheckServices Services() {
    // Built afresh at each Open, so callbacks and flags see the rig's state as it is then.
    UpdateCheckServices s(buffer, messages, program.Str(), QString::fromStdString(plugIns.Str()));
    s.uiVersion = 21;
    s.sysVersion = 12;
    s.plugInVersion = [this](const QString& name) { return plugInHost.InstalledPlugInVersion(name); };
    s.plugInNames = [this] { return plugInHost.InstalledPlugInNames(); };
    s.hasAdminRights = [this] { return admin; };
    // The test's server in place of the program's own address.
    s.defaultStatusAddress = server.Url("/tnr/status.txt");
    s.adminSettingsFile = QString::fromStdString(adminFile);
    s.statusLimits = statusLimits;
    s.packageLimits = {1 << 20, 3000, 10000};
    // Without a launcher startUpdate stays unset, and the panel must then not offer the update.
    if (launcherHere)
      s.startUpdate = [this](const UpdatePackage& package) {
        // As the program's shut-down: windows may refuse; closing removes the panel.
        const auto shutDown = [this, &package] {
          // Records whether the package file exists when the shut-down runs, which shows it was
          // written before the program exits.
          events.push_back(std::string("shut-down, package ") + (fs::is_regular_file(package.path) ? "written" : "missing"));
          if (!windowsClose) return false;
          // Aborting the panel stands in for the main window closing it. host.panel is null
          // afterwards.
          if (host.panel) host.panel->Abort();
          return true;
        };
        // HandOverUpdate starts the launcher only when shutDown returns true, as the
        // refusing-window test checks.
        return HandOverUpdate(package, shutDown, launcher, messages);
      };
    return s;
  }

  FileStatusControl& Open() {
    auto& panel = host.Show<FileStatusControl>(r.Services(), Services());
    FileStatusRules& rules = panel.Rules();
    // The panel's own handler is kept and called after each text is recorded, so the status line
    // works as before. Texts set while the panel is built, before this wrapper goes in, are not
    // recorded.
    const auto shown = rules.statusChanged;
    rules.statusChanged = [this, shown](const QString& text) {
      statuses << text;
      shown(text);
    };
    return panel;
  }
  // Waits until nothing is fetched and no check is armed: whatever the panel was to fetch, it has
  // asked for.
  bool WaitUntilIdle(FileStatusControl& panel) {
    // Allows up to ten seconds for the fetch and any armed delayed check to end.
    return QTest::qWaitFor([&] { return !panel.Rules().Fetching() && !panel.Rules().CheckArmed(); }, 10000);
  }
  // Waits until the status line shows `text`.
  bool WaitFor(FileStatusControl& panel, const QString& text, int ms = 5000) {
    const bool seen = QTest::qWaitFor([&] { return panel.StatusLine()->text() == text; }, ms);
    // On timeout, the failure reports what the line shows instead.
    if (!seen) ADD_FAILURE() << "status line: " << panel.StatusLine()->text().toStdString();
    return seen;
  }
  std::vector<std::vector<std::string>> Rows(FileStatusControl& panel) {
    // Turns the five parallel lists into rows of five texts. Each list must have list 0's count. A
    // longer list is reported and its extra items skipped, so rows is never indexed past its end.
    std::vector<std::vector<std::string>> rows(static_cast<size_t>(panel.List(0)->count()));
    for (int k = 0; k < FileStatusControl::kListCount; ++k) {
      EXPECT_EQ(panel.List(k)->count(), static_cast<int>(rows.size())) << "list " << k;
      for (int i = 0; i < panel.List(k)->count() && i < static_cast<int>(rows.size()); ++i)
        rows[static_cast<size_t>(i)].push_back(panel.List(k)->item(i)->text().toStdString());
    }
    return rows;
  }
  std::string Package() const { return program / "upd0036.exe"; }
};

void CopyTestPlugIn(const TempFolder& to, const char* name) {
  // Copies the plug-in from the build's test plug-in folder with the platform's suffix, and dates
  // it 16 Feb 2009 to match the dates published for it.
  const std::string file = std::string(name) + TNR_TEST_PLUGIN_SUFFIX;
  fs::copy_file(fs::path(TNR_TEST_PLUGIN_DIR) / file, to / file);
  SetDate(to / file, 2009, 2, 16);
}

TEST(FileStatusControl, ListsInstalledAndPublishedVersionsSideBySide) {
  UpdateRig rig;
  MakeFile(rig.program / "GTinit.sys", 2009, 3, 1);
  MakeFile(rig.program / "Tonarium.chm", 2009, 2, 14);
  MakeFile(rig.plugIns / "Curvex.txt", 2009, 2, 18);
  CopyTestPlugIn(rig.plugIns, "TestPatch");
  CopyTestPlugIn(rig.plugIns, "TestRejected");
  rig.plugInHost.LoadPlugIns(QString::fromStdString(rig.plugIns.Str()));
  // The lower-case 's' line and its month-first date are read like the others ('3/2/2009' shows as
  // 02 Mar 2009). Missing.dll has nothing installed. The Q line naming a path outside the plug-in
  // folder is listed, but no installed date is found for it. The R line with no hash is not
  // listed.
  rig.Publish(
      "ATonarium.exe%0.2%2009-03-07\r\n"
      "SGTinit.sys%13%2009-03-01\r\n"
      "sgtinit.ui%0%3/2/2009\r\n"
      "SGT3568.dat%0%2009-01-02\r\n"
      "HTonarium.chm%%2009-02-14\r\n"
      "PTestPatch.dll%1.2.4%2009-02-16\r\n"
      "PTestRejected.dll%1.0%2009-02-16\r\n"
      "PMissing.dll%1.0%2009-02-16\r\n"
      "QCurvex.txt%%2009-02-18\r\n"
      "Q../../etc/passwd%%2009-02-18\r\n"
      "RNoHashHere%2%2009-03-07\r\n");
  auto& panel = rig.Open();
  // Before the delayed check begins, the status line asks the user to wait and no update is
  // offered.
  EXPECT_EQ(panel.StatusLine()->text(), "Please wait...");
  EXPECT_FALSE(panel.UpdateButton()->isVisible());
  ASSERT_TRUE(rig.WaitFor(panel, kNewerVersionText));
  const std::string ours = VersionText(CurrentProgramVersion());
  // Columns: name, installed version, installed date, published version, published date; ' ' rows
  // separate the groups. Versions show three parts ('0.2' becomes '0.2.0'). The installed side of
  // gtinit.ui comes from uiVersion 21 with no file behind it.
  const std::vector<std::vector<std::string>> expected = {
      {"Tonarium.exe", ours, " ", "0.2.0", "07 Mar 2009"},
      {" ", " ", " ", " ", " "},
      {"GTinit.sys", "12", "01 Mar 2009", "13", "01 Mar 2009"},
      {"gtinit.ui", "21", " ", "0", "02 Mar 2009"},
      {"GT3568.dat", "-", " ", "-", "02 Jan 2009"},
      {"Tonarium.chm", "-", "14 Feb 2009", "-", "14 Feb 2009"},
      {" ", " ", " ", " ", " "},
      {"TestPatch.dll", "1.2.3", "16 Feb 2009", "1.2.4", "16 Feb 2009"},
      {"TestRejected.dll", "", "16 Feb 2009", "1.0.0", "16 Feb 2009"},  // below level 4: no version
      {"Missing.dll", "", " ", "1.0.0", "16 Feb 2009"},
      {"Curvex.txt", "-", "18 Feb 2009", "-", "18 Feb 2009"},
      {"../../etc/passwd", "-", " ", "-", "18 Feb 2009"},
  };
  EXPECT_EQ(rig.Rows(panel), expected);
  // A newer package without a hash is named, but not offered.
  EXPECT_FALSE(panel.UpdateButton()->isVisible());
  // The shared file buffer is handed back once the fetch ends.
  EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
  EXPECT_EQ(rig.server.Asked("/tnr/status.txt"), 1);
  // Recorded through the wrapper from Open, though the line has moved on since.
  EXPECT_TRUE(rig.statuses.contains("Downloading..."));

  // The five lists select together; a right click shows each list's help.
  rig.host.Click(panel.List(FileStatusControl::kDateList2)->visualItemRect(panel.List(4)->item(3)).center() +
                 panel.List(4)->viewport()->mapTo(&rig.host.window, QPoint(0, 0)));
  for (int k = 0; k < FileStatusControl::kListCount; ++k) EXPECT_EQ(panel.List(k)->currentRow(), 3) << "list " << k;
  // Right clicks near each list's top-left corner record help ids in list order.
  for (int k = 0; k < FileStatusControl::kListCount; ++k)
    rig.host.Click(panel.List(k)->viewport()->mapTo(&rig.host.window, QPoint(5, 5)), Qt::RightButton);
  EXPECT_EQ(rig.r.helps, (std::vector<int32_t>{1151, 1152, 1153, 1154, 1155}));

  // Every date fits its column, whatever the program font.
  const int dateWidth = panel.List(4)->fontMetrics().horizontalAdvance("28 May 2009");
  for (int k : {FileStatusControl::kDateList1, FileStatusControl::kDateList2})
    EXPECT_LE(dateWidth, panel.List(k)->viewport()->width() - 4) << "list " << k;
  // Dividing by 15 puts kWidth on the pixel scale used by the layout test's arithmetic.
  EXPECT_GE(panel.width(), FileStatusControl::kWidth / 15);
}

// The address is the program's own: a user's setting never moves it (any program running as the
// user could write one), nor does a machine-wide one that is not https. Where Qt's machine-wide
// settings follow $XDG_CONFIG_DIRS, only the administrator's own file may name it, and only while
// nobody but root can write that file or its folder.
TEST(FileStatusControl, TheStatusFileComesOnlyFromTheProgramsOwnOrAMachineWideHttpsAddress) {
  // The three places an address can be set: the user's settings, Qt's machine-wide scope, and the
  // administrator's file at adminFile.
  enum class Where { kUser, kMachineScope, kAdminFile };
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  // Where Qt's machine-wide scope is writable only by an administrator, an https address there is
  // taken. Elsewhere only the administrator's own file counts.
  constexpr bool kMachineScopeIsAdmins = true;
#else
  constexpr bool kMachineScopeIsAdmins = false;
#endif
  // Turns octal permission bits into std::filesystem::perms.
  const auto perms = [](int bits) { return static_cast<fs::perms>(bits); };
  struct Row {
    const char* what;
    Where where;
    bool elsewhere;     // the setting names the other server on this computer
    const char* named;  // else this address
    fs::perms file = fs::perms::none, folder = fs::perms::none;  // of the administrator's file
    // Whether the address should be used. For the administrator's file this is narrowed below to
    // files owned by root.
    bool taken = false;
  };
  const char* https = "https://mirror.invalid/tnr/status.txt";
  const Row rows[] = {
      {"the user's setting, another server", Where::kUser, true, nullptr},
      {"the user's setting, https", Where::kUser, false, https},
      {"Qt's machine-wide scope, plain http", Where::kMachineScope, true, nullptr},
      {"Qt's machine-wide scope, https", Where::kMachineScope, false, https, {}, {}, kMachineScopeIsAdmins},
      {"the administrator's file, plain http", Where::kAdminFile, true, nullptr, perms(0644), perms(0755)},
      {"the administrator's file, https", Where::kAdminFile, false, https, perms(0644), perms(0755),
       !kMachineScopeIsAdmins},
      {"the administrator's file, others may write it", Where::kAdminFile, false, https, perms(0666), perms(0755)},
      {"the administrator's file, its group may write the folder", Where::kAdminFile, false, https, perms(0644),
       perms(0775)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    UpdateRig rig;
    // A second local server offering a newer version. Had it ever been fetched, the published
    // version and its connection count would show it.
    LocalHttpServer other;
    other.Serve("/tnr/status.txt", Answer(200, "OK", "ATonarium.exe%9.0%2031-01-01\r\n"));
    rig.Publish("ATonarium.exe%0.2%2009-03-07\r\n");
    // Rows with `elsewhere` name the second server's plain http address; the rest name the
    // unreachable https one.
    const std::string named = row.elsewhere ? other.Url("/tnr/status.txt").toString().toStdString() : row.named;
    bool taken = row.taken;
    if (row.where == Where::kAdminFile) {
      // An INI file with the address under [Multi]. The permissions then decide whether it counts:
      // 0644 on the file and 0755 on its folder leave writing to the owner alone.
      testing::WriteAll(rig.adminFile, std::string("[Multi]\n") + kUpdateAddressValue + "=" + named + "\n");
      fs::permissions(rig.adminFile, row.file);
      fs::permissions(rig.adminFolder.path(), row.folder);
      // The test's file is the test's user's: it counts only when that is root.
      taken = taken && QFileInfo(QString::fromStdString(rig.adminFile)).ownerId() == 0;
    } else {
      const RegRoot root = row.where == Where::kUser ? RegRoot::CurrentUser : RegRoot::LocalMachine;
      rig.r.reg().CreateRegKey(root, "Multi");
      ASSERT_TRUE(rig.r.reg().SetRegValue(root, "Multi", kUpdateAddressValue, named, false));
    }
    auto& panel = rig.Open();
    // The chosen address is the named one only for taken rows. Every other row falls back to the
    // rig's own server.
    EXPECT_EQ(panel.Rules().StatusAddress().toString().toStdString(),
              taken ? named : rig.server.Url("/tnr/status.txt").toString().toStdString());
    // Rows whose address was taken, and all administrator-file rows, stop after the address check
    // and wait for no fetch.
    if (taken || row.where == Where::kAdminFile) {
      panel.Abort();
      continue;
    }
    ASSERT_TRUE(rig.WaitFor(panel, kNoUpdateInfoText));
    // 0.2.0 is the rig's server's version. The second server's 9.0 would show here had it been
    // fetched.
    EXPECT_EQ(rig.Rows(panel).at(0).at(3), "0.2.0");
    EXPECT_EQ(rig.server.Asked("/tnr/status.txt"), 1);
    EXPECT_EQ(other.connections, 0);
    panel.Abort();
  }
}

// No status file (not found, or one that trickles in past the deadline): the status line says
// why, and the installed side is listed all the same.
TEST(FileStatusControl, WithoutAStatusFileTheInstalledVersionsStillShow) {
  // 400 bytes sent a byte at a time with 20 ms between them take at least 8 seconds, well past the
  // limits shortened for these rows.
  HttpAnswer trickle = Answer(200, "OK", QByteArray(400, 'A'));
  trickle.trickleMs = 20;
  struct Row {
    const char* what;
    std::optional<HttpAnswer> answer;  // none: 404
    const char* says;
  };
  const Row rows[] = {{"not found", std::nullopt, "Not Found"}, {"a byte now and then", trickle, "too long"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    UpdateRig rig;
    // Shortened limits, so the trickle fails within the five-second wait below.
    rig.statusLimits = {1 << 20, 500, 1200};
    MakeFile(rig.program / "GTinit.sys", 2009, 3, 1);
    CopyTestPlugIn(rig.plugIns, "TestPatch");
    CopyTestPlugIn(rig.plugIns, "TestRejected");
    rig.plugInHost.LoadPlugIns(QString::fromStdString(rig.plugIns.Str()));
    // With no answer served, the rig's server answers 404.
    if (row.answer) rig.server.Serve("/tnr/status.txt", *row.answer);
    auto& panel = rig.Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.StatusLine()->text().contains(row.says); }, 5000))
        << panel.StatusLine()->text().toStdString();
    // Without a status file, the first row is named after the running test program rather than the
    // published name.
    const std::string program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    // TestRejected, published nowhere, is not listed at all, and the published columns stay empty.
    // GTinit.ui still shows uiVersion 21.
    const std::vector<std::vector<std::string>> expected = {
        {program, VersionText(CurrentProgramVersion()), " ", "", ""},
        {" ", " ", " ", " ", " "},
        {"GTinit.sys", "12", "01 Mar 2009", "", ""},
        {"GTinit.ui", "21", " ", "", ""},
        {" ", " ", " ", " ", " "},
        {"TestPatch.dll", "1.2.3", "16 Feb 2009", "", ""},
    };
    EXPECT_EQ(rig.Rows(panel), expected);
    EXPECT_FALSE(panel.UpdateButton()->isVisible());
    EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
    panel.Abort();
  }
}

// A status file saved as UTF-8 with a byte-order mark: its first line is read like the others.
TEST(FileStatusControl, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  UpdateRig rig;
  // The three bytes before the first line are the UTF-8 byte-order mark.
  rig.Publish("\xEF\xBB\xBF" "ATonarium.exe%2.5%2009-03-07\r\nHTonarium.chm%%2009-02-14\r\n");
  auto& panel = rig.Open();
  ASSERT_TRUE(rig.WaitFor(panel, kNoUpdateInfoText));
  const auto rows = rig.Rows(panel);
  // The program row, a separator and the help file's row, so the first line was not lost to the
  // mark.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at(0), "Tonarium.exe");
  EXPECT_EQ(rows[0].at(3), "2.5.0");
  EXPECT_EQ(rows[0].at(4), "07 Mar 2009");
}

TEST(FileStatusControl, TheColumnsAtTheDesignSize) {
  // Whole pixels: 65 and 79 of them for versions and dates, the rest for the names; neighbours
  // overlap by one pixel and the two groups stand two pixels apart.
  const StatusListsLayout l = LayOutStatusLists(6330, 4860);
  EXPECT_EQ(l.versionWidth, 975);
  EXPECT_EQ(l.dateWidth, 1185);
  EXPECT_EQ(l.fileWidth, 1890);
  // The name list spans 60 to 1950 and the first version list starts at 1965. The first date list
  // at 2925 overlaps its version list by 15. The second group starts at 4140, 30 past the first
  // date list's end at 4110.
  EXPECT_EQ(l.listLeft, (std::array<int32_t, 5>{60, 1965, 2925, 4140, 5100}));
  EXPECT_EQ(l.listHeight, 3990);
  EXPECT_EQ(l.headingWidth, 2145);
  EXPECT_EQ(l.hideLeft, 5130);
  EXPECT_EQ(l.updateLeft, 3900);
  EXPECT_EQ(l.buttonTop, 4410);
  EXPECT_EQ(l.lineY, 4320);
  // At 7500 the lists share 7380. Versions and dates scale by 7380 / 6210 and are rounded to whole
  // pixels, and names take what is left: 7380 - 2 x 1155 - 2 x 1410 = 2250.
  const StatusListsLayout wide = LayOutStatusLists(7500, 4860);
  EXPECT_EQ(wide.versionWidth, 77 * 15);  // 975 x 7380 / 6210 = 1158.7 twips, 77.2 pixels
  EXPECT_EQ(wide.dateWidth, 94 * 15);     // 1408.3 twips, 93.9 pixels
  EXPECT_EQ(wide.fileWidth, 7380 - 2 * 77 * 15 - 2 * 94 * 15);
}

TEST(FileStatusControl, OffersTheUpdateOnlyWhereItMayBeInstalled) {
  const std::string hash = HashOf(kPackage);
  struct Row {
    const char* what;
    // The installed package number, stored as the machine-wide pkginfo value when present.
    std::optional<int32_t> pkginfo;
    bool admin, launcher, rLine;
    const char* text;
    bool offered;
  };
  // The update is offered only when the package is newer and hashed, with administrator rights and
  // a launcher. A missing pkginfo counts as 0, so 36 is newer. With no R line the text says there
  // is no update information.
  const Row rows[] = {
      {"36 over 35", 35, true, true, true, kNewerVersionText, true},
      {"36 over 36", 36, true, true, true, kUpToDateText, false},
      {"36 with no pkginfo", std::nullopt, true, true, true, kNewerVersionText, true},
      {"no rights", 35, false, true, true, kNewerVersionText, false},
      {"no launcher on this system", 35, true, false, true, kNewerVersionText, false},
      {"no R line", 35, true, true, false, kNoUpdateInfoText, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    UpdateRig rig;
    rig.admin = row.admin;
    rig.launcherHere = row.launcher;
    if (row.pkginfo) rig.r.reg().SetRegValue(RegRoot::LocalMachine, "Multi", "pkginfo", *row.pkginfo);
    if (row.rLine) rig.Offer(hash);
    else rig.Publish("ATonarium.exe%9.0%2031-01-01\r\n");
    auto& panel = rig.Open();
    ASSERT_TRUE(rig.WaitFor(panel, row.text));
    EXPECT_EQ(panel.UpdateButton()->isVisible(), row.offered);
    // The machine's package is read only when the server names one.
    EXPECT_EQ(panel.Rules().InstalledPackage(), row.rLine ? row.pkginfo.value_or(0) : -1);
    EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
    panel.Abort();
  }
}

TEST(FileStatusControl, AFailedCheckShowsWhyAndListsNothingOfTheWeb) {
  UpdateRig rig;  // nothing published: 404
  auto& panel = rig.Open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rig.server.Asked("/tnr/status.txt") == 1; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.StatusLine()->text().contains("Not Found"); }))
      << panel.StatusLine()->text().toStdString();
  // Every row has an empty published date except the separator rows, whose columns are all ' '.
  for (const auto& row : rig.Rows(panel)) EXPECT_EQ(row.at(4), row.at(0) == " " ? " " : "") << row.at(0);
  EXPECT_FALSE(panel.UpdateButton()->isVisible());
  EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
  // A failed check is reported on the status line only, never in a message box.
  EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(FileStatusControl, ABusyBufferIsTriedTenTimesAtMost) {
  UpdateRig rig;
  rig.Publish("ATonarium.exe%9.0%2031-01-01\r\n");
  // Another holder keeps the file buffer, so each check attempt finds it busy.
  ASSERT_TRUE(rig.buffer.Acquire(FileBuffer::kMidiInput));
  auto& panel = rig.Open();
  // Ten attempts have nine delays between them; the extra 3000 ms is slack for the rest.
  ASSERT_TRUE(rig.WaitFor(panel, "System is busy", 9 * FileStatusRules::kCheckDelayMs + 3000));
  EXPECT_FALSE(panel.Rules().CheckArmed());
  ASSERT_TRUE(rig.WaitUntilIdle(panel));
  // After the last attempt nothing is armed and nothing was ever requested.
  EXPECT_EQ(rig.server.Asked("/tnr/status.txt"), 0);
  // The buffer stays with whoever holds it.
  EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kMidiInput);
  // The busy text is the only status change recorded across all the attempts.
  EXPECT_EQ(rig.statuses, QStringList{"System is busy"});
}

TEST(FileStatusControl, UpdateWritesAMatchingPackageAndStartsItAfterTheShutDown) {
  UpdateRig rig;
  rig.Offer(HashOf(kPackage));
  auto& panel = rig.Open();
  ASSERT_TRUE(rig.WaitFor(panel, kNewerVersionText));
  ASSERT_TRUE(panel.UpdateButton()->isVisible());

  // Cancel: nothing fetched, written or started.
  rig.messages.ok = false;
  rig.host.Click(panel.UpdateButton());
  EXPECT_EQ(rig.messages.asked,
            std::vector<std::string>{"This will download and run the update\r\nTonarium will exit during this process"});
  ASSERT_TRUE(rig.WaitUntilIdle(panel));
  EXPECT_EQ(rig.server.Asked("/tnr/upd0036.exe"), 0);
  EXPECT_TRUE(panel.UpdateButton()->isVisible());
  EXPECT_TRUE(rig.events.empty());

  rig.messages.ok = true;
  // Answering OK fetches and checks the package, writes it, runs the shut-down and then the
  // launcher.
  rig.host.Click(panel.UpdateButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return rig.events.size() == 2; }, 5000));
  const std::string folder = rig.program.Str();
  // The package exists before the shut-down runs. The launcher gets the package path and the four
  // arguments shown, with the program folder as both the /dir= value and the working folder.
  EXPECT_EQ(rig.events, (std::vector<std::string>{
                            "shut-down, package written",
                            "start " + rig.Package() + " | /SP- | /silent | /noicons | /dir=" + folder + " in " + folder}));
  QFile written(QString::fromStdString(rig.Package()));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), kPackage);
  EXPECT_EQ(rig.program.FileCount(), 1u);  // no temporary file left beside it
  // The status names the package file and the server's host, here the loopback address.
  EXPECT_TRUE(rig.statuses.contains("Downloading upd0036.exe from 127.0.0.1 ..."));
  EXPECT_EQ(rig.statuses.value(rig.statuses.size() - 1), "Starting update ...");
  EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
  EXPECT_EQ(rig.host.panel, nullptr);  // closed by the shut-down
  EXPECT_EQ(rig.host.finished, 1);
  EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(FileStatusControl, AWindowRefusingToCloseStartsNothing) {
  UpdateRig rig;
  // The shut-down runs but reports that a window refused to close.
  rig.windowsClose = false;
  rig.Offer(HashOf(kPackage));
  auto& panel = rig.Open();
  ASSERT_TRUE(rig.WaitFor(panel, kNewerVersionText));
  rig.host.Click(panel.UpdateButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.events.empty(); }, 5000));
  ASSERT_TRUE(rig.WaitUntilIdle(panel));
  EXPECT_EQ(rig.events, std::vector<std::string>{"shut-down, package written"});
  // The program runs on, and the update may be asked for again.
  ASSERT_EQ(rig.host.panel, &panel);
  EXPECT_TRUE(panel.UpdateButton()->isVisible());
  // The status returns to the newer-version text with the button still shown.
  EXPECT_EQ(panel.StatusLine()->text(), kNewerVersionText);
  EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
}

TEST(FileStatusControl, ABadPackageIsNeitherWrittenNorStarted) {
  struct Row {
    const char* what;
    HttpAnswer package;
    bool folderInTheWay;  // a folder of the package's name: the write fails
    const char* says;
  };
  // Claims the full package length but sends only the first 1000 bytes.
  HttpAnswer cut = Answer(200, "OK", kPackage.left(1000));
  cut.length = HttpAnswer::Length::kClaim;
  cut.claimed = kPackage.size();
  // `says` is a fragment the message must contain. The empty one for the cut download matches any
  // message, so that row checks only the prefix.
  const Row rows[] = {
      {"wrong hash", Answer(200, "OK", kPackage + "tampered"), false, "SHA-256"},
      {"cut download", cut, false, ""},
      {"failed write", Answer(200, "OK", kPackage), true, "program folder"},
      {"404", Answer(404, "Not Found", "gone"), false, "Not Found"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    UpdateRig rig;
    rig.Offer(HashOf(kPackage), row.package);
    // A folder at the package's path makes writing the file fail.
    if (row.folderInTheWay) fs::create_directory(rig.Package());
    auto& panel = rig.Open();
    ASSERT_TRUE(rig.WaitFor(panel, kNewerVersionText));
    rig.host.Click(panel.UpdateButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.messages.shown.empty(); }, 5000));
    ASSERT_TRUE(rig.WaitUntilIdle(panel));
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].rfind("Download failed\r\n", 0), 0u) << rig.messages.shown[0];
    EXPECT_NE(rig.messages.shown[0].find(row.says), std::string::npos) << rig.messages.shown[0];
    // The status line shows the message without its 17-character prefix: 'Download failed' is 15
    // characters, plus CR and LF.
    EXPECT_EQ(panel.StatusLine()->text().toStdString(), rig.messages.shown[0].substr(17));
    EXPECT_TRUE(rig.events.empty());
    // No bad package is left as a file. Only the blocking folder, where there is one, counts in
    // the folder.
    EXPECT_FALSE(fs::is_regular_file(rig.Package()));
    EXPECT_EQ(rig.program.FileCount(), row.folderInTheWay ? 1u : 0u);
    EXPECT_TRUE(panel.UpdateButton()->isVisible());
    EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
  }
}

TEST(FileStatusControl, HideDuringEitherDownloadEndsItForGood) {
  for (bool duringPackage : {false, true}) {
    SCOPED_TRACE(duringPackage ? "the package" : "the status file");
    UpdateRig rig;
    const QByteArray status = "ATonarium.exe%9.0%2031-01-01\r\nR" + QByteArray::fromStdString(HashOf(kPackage)) +
                              "%36%2031-01-01\r\n";
    HttpAnswer held = Answer(200, "OK", duringPackage ? kPackage : status);
    // The server stops part-way through this answer until Release, so Hide lands mid-download.
    held.holdAfter = 20;
    if (duringPackage) {
      rig.server.Serve("/tnr/status.txt", Answer(200, "OK", status));
      rig.server.Serve("/tnr/upd0036.exe", held);
    } else {
      rig.server.Serve("/tnr/status.txt", held);
    }
    auto& panel = rig.Open();
    if (duringPackage) {
      ASSERT_TRUE(rig.WaitFor(panel, kNewerVersionText));
      rig.host.Click(panel.UpdateButton());
    }
    // Holding means the download is stuck part-way, with the buffer taken for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.server.Holding(); }, 5000));
    EXPECT_TRUE(panel.Rules().Fetching());
    EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kDownload);
    const int rowsBefore = panel.List(0)->count();
    // Hide closes the panel and frees the buffer at once, without waiting for the download.
    rig.host.Click(panel.HideButton());
    ASSERT_EQ(rig.host.panel, nullptr);
    EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
    // The rest of the answer arrives after the panel has gone and must cause nothing: no message,
    // no launch, no file.
    rig.server.Release();
    QTest::qWait(300);
    EXPECT_EQ(rig.host.finished, 1);
    // The lists stay empty while the status file is still arriving. During the package download
    // they hold the status file's three rows.
    EXPECT_EQ(rowsBefore, duringPackage ? 3 : 0);
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_TRUE(rig.events.empty());
    EXPECT_EQ(rig.program.FileCount(), 0u);
    EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
  }
}

TEST(FileStatusControl, HideBeforeTheCheckStartsIt) {
  UpdateRig rig;
  rig.Publish("ATonarium.exe%9.0%2031-01-01\r\n");
  auto& panel = rig.Open();
  rig.host.Click(panel.HideButton());
  EXPECT_EQ(rig.host.finished, 1);
  // The check starts kCheckDelayMs after opening, so waiting past that shows hiding disarmed it.
  QTest::qWait(FileStatusRules::kCheckDelayMs + 200);
  EXPECT_EQ(rig.server.Asked("/tnr/status.txt"), 0);
  EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
}

TEST(FileStatusControl, TheProgramsPanelHostMakesItByNameAndStopsItMidDownload) {
  UpdateRig rig;
  HttpAnswer held = Answer(200, "OK", "ATonarium.exe%9.0%2031-01-01\r\n");
  held.holdAfter = 10;
  rig.server.Serve("/tnr/status.txt", held);
  PanelRegistry registry;
  // Registers the panel under kUpdateCheckPanel so the panel host can make it by name.
  RegisterUpdateCheckPanel(registry, rig.r.Services(), rig.Services());
  QWidget area;
  PanelHost panels(registry, area);
  // A QPointer, so the test can see when the panel object is finally deleted.
  QPointer<DetailPanel> panel = panels.Add(PanelHost::Slot::Menu, kUpdateCheckPanel);
  ASSERT_TRUE(qobject_cast<FileStatusControl*>(panel.data()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return rig.server.Holding(); }, 5000));
  // Aborting the menu panel mid-download empties the slot and frees the buffer at once.
  panels.AbortPanel();
  EXPECT_EQ(panels.MenuPanel(), nullptr);
  EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
  // The rest arrives while the panel waits to be deleted: nothing of it is heard.
  rig.server.Release();
  QTest::qWait(300);
  EXPECT_TRUE(panel.isNull());
  EXPECT_EQ(rig.buffer.FileBufferBusy(), FileBuffer::kFree);
  EXPECT_TRUE(rig.messages.shown.empty());
}

TEST(FileStatusControl, Picture) {
  UpdateRig rig;
  MakeFile(rig.program / "GTinit.sys", 2009, 3, 1);
  MakeFile(rig.program / "GTinit.ui", 2009, 3, 1);
  MakeFile(rig.program / "Tonarium.chm", 2009, 2, 14);
  MakeFile(rig.program / "backimage.jpg", 2008, 11, 30);
  CopyTestPlugIn(rig.plugIns, "TestPatch");
  rig.plugInHost.LoadPlugIns(QString::fromStdString(rig.plugIns.Str()));
  rig.r.reg().SetRegValue(RegRoot::LocalMachine, "Multi", "pkginfo", 35);
  rig.Publish("ATonarium.exe%0.2%2009-03-07\r\n"
              "SGTinit.sys%13%2009-03-01\r\n"
              "SGTinit.ui%22%2009-03-02\r\n"
              "SGT3568.dat%4%2008-06-20\r\n"
              "HTonarium.chm%%2009-02-14\r\n"
              "Ibackimage.jpg%%2008-11-30\r\n"
              "PTestPatch.dll%1.2.4%2009-02-16\r\n"
              "PCurvex.dll%1.4%2009-02-16\r\n"
              "PRackdata.dll%2.1.7%2009-02-20\r\n"
              "QCurvex.txt%%2009-02-18\r\n"
              "R" + HashOf(kPackage) + "%36%2009-03-07\r\n");
  auto& panel = rig.Open();
  ASSERT_TRUE(rig.WaitFor(panel, kNewerVersionText));
  panel.List(FileStatusControl::kFileList)->setCurrentRow(2);
  for (int k = 0; k < FileStatusControl::kListCount; ++k) panel.List(k)->setCurrentRow(2);
  // Saves an image with an update offered, every kind of line published and row 2 selected in each
  // list.
  testing::SavePicture(panel, "settings-update-check.png");
  panel.Abort();
}

}  // namespace
}  // namespace tnr
