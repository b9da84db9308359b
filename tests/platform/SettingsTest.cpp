#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "../support/OrdinaryUser.h"
#include "../support/TempFolder.h"
#include "midi/MidiSettings.h"
#include "model/Ansi.h"
#include "platform/QtSettingsStore.h"
#include "platform/Registry.h"

namespace tnr {
namespace {

constexpr RegRoot kUser = RegRoot::CurrentUser;
constexpr RegRoot kMachine = RegRoot::LocalMachine;

// User and machine-wide settings in INI files below a fresh folder. Reopen() drops the objects and
// reads everything back from copies of the files, so that nothing comes from QSettings' own cache.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    Reopen();
  }
  void Reopen() {
    registry_.reset();
    user_.reset();
    machine_.reset();
    ++generation_;
    for (const char* scope : {"user", "system"}) {
      QString from = dir_.filePath(QString("%1%2/Kelvarin").arg(scope).arg(generation_ - 1));
      QString to = dir_.filePath(QString("%1%2/Kelvarin").arg(scope).arg(generation_));
      QDir().mkpath(to);
      if (QFile::exists(from + "/Sonvault.ini")) QFile::copy(from + "/Sonvault.ini", to + "/Sonvault.ini");
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath(QString("user%1").arg(generation_)));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir_.filePath(QString("system%1").arg(generation_)));
    user_ = std::make_unique<QtSettingsStore>(QSettings::UserScope, QSettings::IniFormat);
    machine_ = std::make_unique<QtSettingsStore>(QSettings::SystemScope, QSettings::IniFormat);
    registry_ = std::make_unique<Registry>(*user_, *machine_);
  }
  Registry& reg() { return *registry_; }

  QTemporaryDir dir_;
  int generation_ = 0;
  std::unique_ptr<QtSettingsStore> user_, machine_;
  std::unique_ptr<Registry> registry_;
};

TEST_F(SettingsTest, TypedValuesSurviveAReload) {
  const std::string multi = "SOFTWARE\\Kelvarin\\Sonvault\\Multi";
  ASSERT_TRUE(reg().CreateRegKey(kUser, multi));
  ASSERT_TRUE(reg().CreateRegKey(kUser, "Multi\\SysIdTxt"));
  const std::string ansi = "Caf\xE9 \x80 \xFF";  // Windows-1252 bytes
  ASSERT_TRUE(reg().SetRegValue(kUser, multi, "SysIdx", 3));
  ASSERT_TRUE(reg().SetRegValue(kUser, multi, "Low", INT32_MIN));
  ASSERT_TRUE(reg().SetRegValue(kUser, multi, "Flag", -1));
  ASSERT_TRUE(reg().SetRegValue(kUser, "Multi\\SysIdTxt", "0", ansi, false));
  ASSERT_TRUE(reg().SetRegValue(kUser, "Multi\\SysIdTxt", "1", "", false));
  ASSERT_TRUE(reg().SetRegValue(kUser, "Multi\\SysIdTxt", "2", "007", false));
  ASSERT_TRUE(reg().SetRegValue(kUser, "Multi\\SysIdTxt", "3", "@ByteArray(x)", false));
  ASSERT_TRUE(reg().SetRegValue(kUser, "Multi\\SysIdTxt", "4", "Live, loud", false));
  Reopen();

  int32_t n = 99;
  EXPECT_TRUE(reg().GetRegValue(kUser, multi, "SysIdx", n));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(reg().GetRegValue(kUser, multi, "Low", n));
  EXPECT_EQ(n, INT32_MIN);
  EXPECT_TRUE(reg().GetRegValue(kUser, multi, "Flag", n));
  EXPECT_EQ(n, -1);
  std::string t;
  EXPECT_TRUE(reg().GetRegValue(kUser, "Multi\\SysIdTxt", "0", t));
  EXPECT_EQ(t, ansi);
  EXPECT_TRUE(reg().GetRegValue(kUser, "Multi\\SysIdTxt", "1", t));  // empty but present
  EXPECT_EQ(t, "");
  EXPECT_TRUE(reg().GetRegValue(kUser, "Multi\\SysIdTxt", "2", t));
  EXPECT_EQ(t, "007");
  EXPECT_FALSE(reg().GetRegValue(kUser, "Multi\\SysIdTxt", "2", n));  // "007" stays a text
  EXPECT_TRUE(reg().GetRegValue(kUser, "Multi\\SysIdTxt", "3", t));
  EXPECT_EQ(t, "@ByteArray(x)");
  EXPECT_TRUE(reg().GetRegValue(kUser, "Multi\\SysIdTxt", "4", t));
  EXPECT_EQ(t, "Live, loud");
  EXPECT_TRUE(reg().RegKeyExists(kUser, "Multi\\SysIdTxt"));
  EXPECT_TRUE(user_->SectionExists("Multi"));
}

// A path is kept as the file system names it (UTF-8 here), whatever its characters: the settings
// file holds that name, and it reads back as the same bytes.
TEST_F(SettingsTest, PathsAreKeptAsTheFileSystemNamesThem) {
  ASSERT_TRUE(reg().CreateRegKey(kUser, "Startup"));
  const std::string path = "/home/ann/\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC/Kl\xC3\xA4nge";
  ASSERT_TRUE(reg().SetRegPath(kUser, "Startup", "Directory", path));
  EXPECT_FALSE(reg().SetRegPath(kUser, "Nowhere", "Directory", path));
  Reopen();
  std::string back = "x";
  EXPECT_TRUE(reg().GetRegPath(kUser, "Startup", "Directory", back));
  EXPECT_EQ(back, path);
  EXPECT_FALSE(reg().GetRegPath(kUser, "Startup", "Missing", back));
  EXPECT_EQ(back, "");
  const QSettings file(QSettings::IniFormat, QSettings::UserScope, "Kelvarin", "Sonvault");
  EXPECT_EQ(file.value("Startup/Directory").toString(), QString::fromUtf8(path));
}

// Earlier releases kept paths as ANSI texts: the UTF-8 bytes of a path beyond ASCII went into the
// settings file taken for Windows-1252 characters ("Kl\xC3\xA4nge" as "KlÃ¤nge"). Such a value is read
// as the path it names, a path saved as the file system names it never as another, and a value
// that names nothing either way stays as it reads.
TEST_F(SettingsTest, PathsSavedByEarlierReleasesReadAsThePathsTheyName) {
  namespace fs = std::filesystem;
  const testing::TempFolder folder;  // removes the byte name Qt cannot read
  const fs::path root = folder.path();
  const std::string guitar = (root / "Gitarrenkl\xC3\xA4nge-\xC3\x9F").string();  // a folder
  const std::string umlaut = (root / "Kl\xC3\xA4nge.syx").string();
  const std::string lookalike = (root / "Kl\xC3\x83\xC2\xA4nge.syx").string();  // "KlÃ¤nge.syx"
  const std::string latin1 = (root / "Kl\xE4ng.syx").string();                  // a byte name, no UTF-8
  const std::string japanese = (root / "\xE3\x82\xAE.syx").string();          // not made
  const std::string asked = (root / "?.syx").string();                         // its ANSI reading
  fs::create_directories(guitar);
  for (const std::string& f : {umlaut, lookalike, latin1, asked}) std::ofstream(f) << "x";
  const std::string gone = (root / "Sch\xC3\xB6n.syx").string();

  struct Case {
    const char* what;
    std::string saved;
    bool earlierRelease;  // saved as a text, as earlier releases did
    std::string read;
    bool earlierForm;
  };
  const Case cases[] = {
      {"an earlier release's folder", guitar, true, guitar, true},
      {"an earlier release's file", umlaut, true, lookalike, false},  // its reading names a file: kept
      {"a path saved as it is", guitar, false, guitar, false},
      {"a path looking like an earlier form", lookalike, false, lookalike, false},
      {"an earlier reading that is no UTF-8", (root / "Kl\xC3\xA4ng.syx").string(), false,
       (root / "Kl\xC3\xA4ng.syx").string(), false},
      {"an earlier reading without a character beyond ASCII", japanese, false, japanese, false},
      {"an earlier release's path that is gone", gone, true, (root / "Sch\xC3\x83\xC2\xB6n.syx").string(), false},
  };
  ASSERT_TRUE(reg().CreateRegKey(kUser, "Multi\\LastFiles"));
  Reopen();
  {
    QSettings file(QSettings::IniFormat, QSettings::UserScope, "Kelvarin", "Sonvault");
    for (size_t i = 0; i < std::size(cases); ++i) {
      const std::string& path = cases[i].saved;
      file.setValue(QString("Multi/LastFiles/%1").arg(i + 1),
                    cases[i].earlierRelease ? QString::fromUtf8(AnsiToUtf8(path)) : QFile::decodeName(path.c_str()));
    }
  }
  Reopen();
  const auto names = [](const std::string& p) { return fs::exists(p); };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::string path = "x";
    bool earlier = !c.earlierForm;
    EXPECT_TRUE(reg().GetRegPath(kUser, "Multi\\LastFiles", std::to_string(i + 1), path, names, &earlier)) << c.what;
    EXPECT_EQ(path, c.read) << c.what;
    EXPECT_EQ(earlier, c.earlierForm) << c.what;
  }
  // Without a test, or with none to pass, the value reads as it is; a missing one is none.
  std::string path;
  EXPECT_TRUE(reg().GetRegPath(kUser, "Multi\\LastFiles", "1", path, {}));
  EXPECT_NE(path, guitar);
  EXPECT_FALSE(reg().GetRegPath(kUser, "Multi\\LastFiles", "99", path, names));
  EXPECT_EQ(path, "");
}

TEST_F(SettingsTest, MissingAndMismatchedValues) {
  ASSERT_TRUE(reg().CreateRegKey(kUser, "Input"));
  ASSERT_TRUE(reg().SetRegValue(kUser, "Input", "Port Name", "USB MIDI", false));
  ASSERT_TRUE(reg().SetRegValue(kUser, "Input", "Big", "4294967296", false));
  int32_t n = 5;
  EXPECT_FALSE(reg().GetRegValue(kUser, "Input", "Missing", n));
  EXPECT_EQ(n, 0);
  n = 5;
  EXPECT_FALSE(reg().GetRegValue(kUser, "Input", "Port Name", n));  // a text is no number
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(reg().GetRegValue(kUser, "Input", "Big", n));  // out of 32-bit range
  std::string t = "old";
  EXPECT_FALSE(reg().GetRegValue(kUser, "Input", "Missing", t));
  EXPECT_EQ(t, "");
  EXPECT_FALSE(reg().GetRegValue(kUser, "Nowhere", "Port Name", t));
}

TEST_F(SettingsTest, WritesNeedAnExistingKey) {
  EXPECT_FALSE(reg().RegKeyExists(kUser, "Startup"));
  EXPECT_FALSE(reg().SetRegValue(kUser, "Startup", "Directory", "/home", false));
  Reopen();
  EXPECT_FALSE(reg().RegKeyExists(kUser, "Startup"));
  std::string t;
  EXPECT_FALSE(reg().GetRegValue(kUser, "Startup", "Directory", t));

  // An empty key is kept across a reload, and the same write then succeeds.
  ASSERT_TRUE(reg().CreateRegKey(kUser, "Lumen\\Settings"));
  Reopen();
  EXPECT_TRUE(reg().RegKeyExists(kUser, "Lumen\\Settings"));
  EXPECT_TRUE(reg().RegKeyExists(kUser, "Lumen"));  // parents come with it
  ASSERT_TRUE(reg().CreateRegKey(kUser, "Startup"));
  EXPECT_TRUE(reg().SetRegValue(kUser, "Startup", "Directory", "/home", false));
  EXPECT_TRUE(reg().GetRegValue(kUser, "Startup", "Directory", t));
  EXPECT_EQ(t, "/home");
}

// What a store tells, one entry per telling.
struct Told {
  SettingsTrouble what;
  std::string where;
  bool operator==(const Told&) const = default;
};
void PrintTo(const Told& t, std::ostream* os) { *os << "{" << static_cast<int>(t.what) << ", " << t.where << "}"; }

std::string Native(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A line the read cannot take is dropped, and only that: the rest is read, writes reach the
// file, and the write that drops the line is told once, with the file's place as the file system
// names it (also with characters ANSI has not).
TEST_F(SettingsTest, ALineThatCannotBeReadIsDroppedAndTheRestIsKept) {
  const QString folder = dir_.filePath(QStringLiteral("\u0413\u0438\u0442\u0430\u0440\u0430-\u30AE\u30BF\u30FC"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString file = folder + "/Sonvault.ini";
  WriteFile(file, "[Settings]\nUserName=Ann\n[Multi\n\x01\x02\xff\nSysIdx=2\n[Window]\nLeft=120\nno sign\nTop=80\n");
  auto store = std::make_unique<QtSettingsStore>(file, QSettings::IniFormat);
  std::vector<Told> told;
  store->trouble = [&told](SettingsTrouble what, const std::string& where) { told.push_back({what, where}); };
  EXPECT_EQ(store->GetText("Settings", "UserName"), "Ann");
  EXPECT_EQ(store->GetNumber("Multi", "SysIdx"), 2);
  EXPECT_EQ(store->GetNumber("Window", "Left"), 120);
  EXPECT_EQ(store->GetNumber("Window", "Top"), 80);
  // Nothing to remove writes nothing: the file keeps its line, and nothing is told.
  EXPECT_TRUE(store->RemoveValue("Window", "Missing"));
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(ReadFile(file).contains("no sign"));

  EXPECT_TRUE(store->SetNumber("Window", "Left", 200));
  EXPECT_EQ(told, (std::vector<Told>{{SettingsTrouble::kLineDropped, Native(file)}}));
  EXPECT_TRUE(store->SetNumber("Window", "Top", 90));
  EXPECT_TRUE(store->RemoveValue("Multi", "SysIdx"));
  EXPECT_TRUE(store->CreateSection("Startup"));
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(store->GetNumber("Window", "Left"), 200);
  store.reset();

  // On the disk: the lines that could not be read are gone, the rest is there with the changes.
  const QByteArray bytes = ReadFile(file);
  EXPECT_FALSE(bytes.contains("no sign"));
  EXPECT_FALSE(bytes.contains("\x01\x02\xff"));
  const QString copy = dir_.filePath("copy.ini");
  ASSERT_TRUE(QFile::copy(file, copy));
  QSettings back(copy, QSettings::IniFormat);
  EXPECT_EQ(back.value("Settings/UserName").toString(), "Ann");
  EXPECT_EQ(back.value("Window/Left").toInt(), 200);
  EXPECT_EQ(back.value("Window/Top").toInt(), 90);
  EXPECT_FALSE(back.contains("Multi/SysIdx"));
  back.allKeys();
  EXPECT_EQ(back.status(), QSettings::NoError);
}

// A write that does not reach the disk is told each time, with what keeps it from the disk: the
// file or the folder, named. One refused for a missing section is no such trouble. Root writes
// anyway, so these cases run as an ordinary user.
TEST_F(SettingsTest, AWriteThatDoesNotReachTheDiskIsToldWithWhatKeepsIt) {
#ifdef Q_OS_UNIX
  struct Case {
    const char* what;
    const char* file;  // below the case's folder; one ending in "/" is a folder made there
    const char* content;  // none: no file
    QFile::Permissions fileMode, folderMode;
    std::optional<SettingsTrouble> told;
    bool namesFolder;  // else the file
  };
  const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
  const QFile::Permissions r = QFile::ReadOwner | QFile::ReadOther;
  const QFile::Permissions rwx = rw | QFile::ExeOwner | QFile::ExeOther;
  const QFile::Permissions rx = r | QFile::ExeOwner | QFile::ExeOther;
  const char* good = "[Multi]\nX=1\n";
  const char* broken = "[Multi]\nX=1\n\x01\x02\xff\n";
  const Case cases[] = {
      {"the user's own file and folder", "Sonvault.ini", good, rw, rwx, std::nullopt, false},
      {"a read-only file", "Sonvault.ini", good, r, rwx, SettingsTrouble::kFileNotWritable, false},
      {"a read-only file with a line it cannot read", "Sonvault.ini", broken, r, rwx,
       SettingsTrouble::kFileNotWritable, false},
      {"a read-only file in a read-only folder", "Sonvault.ini", good, r, rx, SettingsTrouble::kFileNotWritable, false},
      {"a read-only folder", "Sonvault.ini", good, rw, rx, SettingsTrouble::kFolderNotWritable, true},
      {"a read-only folder with a line it cannot read", "Sonvault.ini", broken, rw, rx,
       SettingsTrouble::kFolderNotWritable, true},
      {"a read-only folder without the file", "Sonvault.ini", nullptr, rw, rx, SettingsTrouble::kFolderNotWritable,
       true},
      {"a folder still to be made in a read-only one", "Kelvarin/Sonvault.ini", nullptr, rw, rx,
       SettingsTrouble::kFolderNotWritable, true},
      {"a folder in the file's place", "Sonvault.ini/", nullptr, rwx, rwx, SettingsTrouble::kFileNotWritable, false},
  };
  QFile::setPermissions(dir_.path(), rwx);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = dir_.filePath(QString("case%1").arg(++n));
    QString file = folder + "/" + c.file;
    ASSERT_TRUE(QDir().mkpath(folder));
    if (file.endsWith('/')) {
      file.chop(1);
      ASSERT_TRUE(QDir().mkpath(file));
    }
    if (c.content) {
      WriteFile(file, c.content);
      ASSERT_TRUE(testing::GiveToOrdinaryUser(file.toStdString()));
      ASSERT_TRUE(QFile::setPermissions(file, c.fileMode));
    }
    ASSERT_TRUE(testing::GiveToOrdinaryUser(folder.toStdString()));
    ASSERT_TRUE(QFile::setPermissions(folder, c.folderMode));

    std::vector<Told> told;
    std::vector<bool> written;
    {
      testing::AsOrdinaryUser user;
      ASSERT_TRUE(user.Ok());
      QtSettingsStore store(file, QSettings::IniFormat);
      store.trouble = [&told](SettingsTrouble what, const std::string& where) { told.push_back({what, where}); };
      // Read first, as the program does: a line that cannot be read is found before the writes.
      EXPECT_EQ(store.GetNumber("Multi", "X"), c.content ? std::optional<int32_t>(1) : std::nullopt);
      written.push_back(store.SetNumber("Window", "Left", 1));  // no such section
      written.push_back(store.CreateSection("Window"));
      written.push_back(store.SetNumber("Window", "Left", 2));
    }
    const bool fails = c.told.has_value();
    EXPECT_EQ(written, (std::vector<bool>{false, !fails, !fails}));
    const std::vector<Told> expected(fails ? 2 : 0, Told{c.told.value_or(SettingsTrouble::kLineDropped),
                                                         Native(c.namesFolder ? folder : file)});
    EXPECT_EQ(told, expected);
  }
#else
  GTEST_SKIP() << "an ordinary user is played on Unix";
#endif
}

TEST_F(SettingsTest, UserAndMachineScopesAreSeparate) {
  ASSERT_TRUE(reg().CreateRegKey(kMachine, "Multi"));
  ASSERT_TRUE(reg().SetRegValue(kMachine, "Multi", "pkginfo", 35));
  Reopen();
  int32_t n = 0;
  EXPECT_TRUE(reg().GetRegValue(kMachine, "Multi", "pkginfo", n));
  EXPECT_FALSE(reg().RegKeyExists(kUser, "Multi"));
  EXPECT_FALSE(reg().GetRegValue(kUser, "Multi", "pkginfo", n));
  EXPECT_NE(user_->FileName(), machine_->FileName());
}

TEST_F(SettingsTest, ByteRecordsKeepTheirLastZero) {
  ASSERT_TRUE(reg().CreateRegKey(kUser, "Multi"));
  std::string record(64, '\0');
  for (int i = 0; i < 63; ++i) record[i] = static_cast<char>(i * 4);  // last byte stays 0
  ASSERT_TRUE(reg().SetRegValue(kUser, "Multi", "CustomColours", record, true));
  Reopen();

  // Stored as binary data with one zero byte more.
  QSettings raw(user_->FileName(), QSettings::IniFormat);
  QVariant v = raw.value("Multi/CustomColours");
  ASSERT_EQ(v.typeId(), QMetaType::QByteArray);
  EXPECT_EQ(v.toByteArray().size(), 65);

  std::string back;
  ASSERT_TRUE(reg().GetRegValue(kUser, "Multi", "CustomColours", back));
  EXPECT_EQ(back, record);
  int32_t n = 1;
  EXPECT_FALSE(reg().GetRegValue(kUser, "Multi", "CustomColours", n));
}

TEST_F(SettingsTest, FirstRunCopiesFromTheMachineDefaults) {
  std::string font(40, '\0');
  font[0] = '\x7F';
  font[20] = '\xA9';  // the record ends in zeros
  ASSERT_TRUE(reg().CreateRegKey(kMachine, "Multi"));
  ASSERT_TRUE(reg().SetRegValue(kMachine, "Multi", "ColourSchemeX2", 4));
  ASSERT_TRUE(reg().SetRegValue(kMachine, "Multi", "Font", font, true));
  ASSERT_TRUE(reg().SetRegValue(kMachine, "Multi", "TxRate", "fast \xE9", false));
  Reopen();

  constexpr std::string_view names[] = {"ColourSchemeX2", "Font", "TxRate", "NotThere"};
  EXPECT_TRUE(reg().CopySectionFromHKLM("Multi", names));
  Reopen();
  int32_t n = 0;
  EXPECT_TRUE(reg().GetRegValue(kUser, "Multi", "ColourSchemeX2", n));
  EXPECT_EQ(n, 4);
  std::string t;
  EXPECT_TRUE(reg().GetRegValue(kUser, "Multi", "TxRate", t));
  EXPECT_EQ(t, "fast \xE9");
  // The record arrives as a text and reads back as the same bytes.
  EXPECT_FALSE(user_->GetBinary("Multi", "Font").has_value());
  EXPECT_TRUE(user_->GetText("Multi", "Font").has_value());
  EXPECT_TRUE(reg().GetRegValue(kUser, "Multi", "Font", t));
  EXPECT_EQ(t, font);
  EXPECT_FALSE(reg().GetRegValue(kUser, "Multi", "NotThere", t));

  // A section the user already has is left as it is.
  ASSERT_TRUE(reg().SetRegValue(kMachine, "Multi", "ColourSchemeX2", 1));
  EXPECT_FALSE(reg().CopySectionFromHKLM("Multi", names));
  EXPECT_TRUE(reg().GetRegValue(kUser, "Multi", "ColourSchemeX2", n));
  EXPECT_EQ(n, 4);

  // A section with no machine defaults is still created for the user.
  constexpr std::string_view none[] = {"Directory"};
  EXPECT_TRUE(reg().CopySectionFromHKLM("Startup", none));
  EXPECT_TRUE(reg().RegKeyExists(kUser, "Startup"));
  EXPECT_FALSE(reg().GetRegValue(kUser, "Startup", "Directory", t));
}

TEST_F(SettingsTest, MidiSettingsOverTheSettingsFiles) {
  MidiSettings fresh;
  fresh.Load(*user_, true);
  EXPECT_EQ(fresh.inPort, MidiSettings::kPortNotSaved);
  EXPECT_EQ(fresh.outChannel, 16);
  EXPECT_EQ(fresh.ctlCC, 80);
  EXPECT_TRUE(fresh.syncPatchNum);

  for (const char* section : {"Input", "Output", "Multi"}) ASSERT_TRUE(reg().CreateRegKey(kUser, section));
  MidiSettings m;
  m.inPort = 1;
  m.inPortName = "Synth \xE9";
  m.deviceId = 31;
  m.pdlCC = 0;
  m.omni = false;
  m.syncPatchNum = false;
  ASSERT_TRUE(m.Save(*user_));
  ASSERT_TRUE(reg().SetRegValue(kUser, "Output", "Channel", 20));
  ASSERT_TRUE(reg().SetRegValue(kUser, "Input", "CTLCC", "eighty", false));
  Reopen();  // numbers come back from the file as texts of digits

  MidiSettings back;
  back.Load(*user_, false);
  EXPECT_EQ(back.inPort, 1);
  EXPECT_EQ(back.inPortName, "Synth \xE9");
  EXPECT_EQ(back.deviceId, 31);
  EXPECT_EQ(back.pdlCC, 0);
  EXPECT_FALSE(back.omni);
  EXPECT_TRUE(back.autoId);
  EXPECT_FALSE(back.syncPatchNum);
  EXPECT_EQ(back.outChannel, 16);  // 20 is taken as 16
  EXPECT_EQ(back.ctlCC, 80);       // not a number: the default
}

}  // namespace
}  // namespace tnr
