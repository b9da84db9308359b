// The start-up and shut-down rules without a window: the first run's copy, the stored lists and
// heights, the window-state entries, the messages, the hand-over message and the screen rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/QtTestSupport.h"
#include "../support/TempFolder.h"
#include "ShellTestSupport.h"
#include "midi/MidiSettings.h"
#include "documents/RecentFiles.h"
#include "shell/StartupRules.h"

namespace tnr {
namespace {

using testing::TempSettings;
using testing::TempFolder;

constexpr RegRoot HKCU = RegRoot::CurrentUser;
constexpr RegRoot HKLM = RegRoot::LocalMachine;

std::string Text(Registry& r, const std::string& key, const std::string& name) {
  std::string v;
  return r.GetRegValue(HKCU, key, name, v) ? v : "<none>";
}

TEST(StartupRulesTest, FirstRunCopiesEverySectionOnceAndFiltersTheRecentFiles) {
  TempSettings s;
  TempFolder folder;
  Registry& r = s.reg();
  const std::string kept1 = (folder.path() / "a.syx").string(), kept2 = (folder.path() / "c.syx").string();
  std::ofstream(kept1) << "x";
  std::ofstream(kept2) << "x";
  struct Value {
    const char* section;
    const char* name;
    const char* text;  // nullptr: the number
    int32_t number;
  };
  const Value machine[] = {
      {"Settings", "UserName", "Ann", 0},        {"Input", "Port Name", "GT-8 In", 0},
      {"Input", "Channel", nullptr, 3},          {"Lumen\\Settings", "Click", nullptr, 9},
      {"Multi", "WinHeights", "6000,6100", 0},   {"Multi", "SyncPatchNum", nullptr, 0},
      {"Output", "Channel", nullptr, 5},         {"Startup", "Directory", "/home", 0},
      {"Window", "Left", nullptr, 1500},         {"Multi", "Unlisted", "never copied", 0},
      {"Multi", "InitState", nullptr, 2},        {"Multi\\InitState", "1", "2*0*0*1*1*0*/x.txt", 0},
      {"Multi\\InitState", "2", "3*0*0*1*1*0*/y.zip", 0},
      {"Multi\\LastFiles", "1", kept1.c_str(), 0}, {"Multi\\LastFiles", "2", "/gone/b.syx", 0},
      {"Multi\\LastFiles", "3", kept2.c_str(), 0}, {"Multi\\LastFiles", "5", kept1.c_str(), 0},
  };
  for (const Value& v : machine) {
    r.CreateRegKey(HKLM, v.section);
    if (v.text)
      r.SetRegValue(HKLM, v.section, v.name, std::string(v.text), false);
    else
      r.SetRegValue(HKLM, v.section, v.name, v.number);
  }
  const auto exists = [](const std::string& p) { return std::filesystem::exists(p); };
  ASSERT_TRUE(FirstRunCopy(r, exists, exists));
  s.Reopen();
  Registry& u = s.reg();
  for (const char* section : {"Settings", "Input", "Lumen\\Settings", "Multi", "Output", "Startup", "Window",
                              "Multi\\SysIdTxt", "Multi\\InitState", "Multi\\LastFiles"})
    EXPECT_TRUE(u.RegKeyExists(HKCU, section)) << section;
  EXPECT_EQ(Text(u, "Settings", "UserName"), "Ann");
  EXPECT_EQ(Text(u, "Input", "Port Name"), "GT-8 In");
  int32_t n = 0;
  EXPECT_TRUE(u.GetRegValue(HKCU, "Input", "Channel", n));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(u.GetRegValue(HKCU, "Lumen\\Settings", "Click", n));
  EXPECT_EQ(n, 9);
  EXPECT_EQ(Text(u, "Multi", "WinHeights"), "6000,6100");
  EXPECT_TRUE(u.GetRegValue(HKCU, "Output", "Channel", n));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(Text(u, "Startup", "Directory"), "/home");
  EXPECT_TRUE(u.GetRegValue(HKCU, "Window", "Left", n));
  EXPECT_EQ(n, 1500);
  EXPECT_EQ(Text(u, "Multi", "Unlisted"), "<none>");
  EXPECT_TRUE(u.GetRegValue(HKCU, "Multi", "InitState", n));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Text(u, "Multi\\InitState", "2"), "3*0*0*1*1*0*/y.zip");
  // Only files that exist, numbered again without gaps, up to the first missing number.
  EXPECT_EQ(Text(u, "Multi\\LastFiles", "1"), kept1);
  EXPECT_EQ(Text(u, "Multi\\LastFiles", "2"), kept2);
  EXPECT_EQ(Text(u, "Multi\\LastFiles", "3"), "<none>");

  // Later starts copy nothing: the user's own values stay.
  u.SetRegValue(HKCU, "Settings", "UserName", std::string("Bob"), false);
  EXPECT_FALSE(FirstRunCopy(u, exists, exists));
  EXPECT_EQ(Text(u, "Settings", "UserName"), "Bob");
}

// Paths are the file system's names (UTF-8), whether or not ANSI has their characters: the first
// run copies them to the user as they are, the recent files read them back so, and a message about
// a file opened at the start names it as it is (messages are UTF-8).
TEST(StartupRulesTest, PathsBeyondAsciiAreCopiedReadAndNamedAsTheyAre) {
  TempSettings s;
  TempFolder folder;
  Registry& r = s.reg();
  const std::string german = (folder.path() / "Gitarrenkl\xC3\xA4nge-\xC3\x9F.syx").string();
  const std::string japanese = (folder.path() / "\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC.syx").string();
  std::ofstream(german) << "x";
  std::ofstream(japanese) << "x";
  const std::string entry = "6*1500*1500*10335*5370*0*0*0*False*" + japanese;
  for (const char* section : {"Multi", "Multi\\InitState", "Multi\\LastFiles", "Startup"}) r.CreateRegKey(HKLM, section);
  r.SetRegValue(HKLM, "Multi", "InitState", 1);
  r.SetRegPath(HKLM, "Multi\\InitState", "1", entry);
  r.SetRegPath(HKLM, "Multi\\LastFiles", "1", japanese);
  r.SetRegPath(HKLM, "Multi\\LastFiles", "2", german);
  r.SetRegPath(HKLM, "Startup", "Directory", folder.Str() + "/\xC3\x9C" "bung");
  const auto exists = [](const std::string& p) { return std::filesystem::exists(p); };
  ASSERT_TRUE(FirstRunCopy(r, exists, exists));
  s.Reopen();
  Registry& u = s.reg();
  std::string path;
  EXPECT_TRUE(u.GetRegPath(HKCU, "Startup", "Directory", path));
  EXPECT_EQ(path, folder.Str() + "/\xC3\x9C" "bung");
  RecentFiles recent;
  ReadRecentFiles(u, recent, exists);
  ASSERT_EQ(recent.Count(), 2);
  EXPECT_EQ(recent.Entry(1), japanese);
  EXPECT_EQ(recent.Entry(2), german);
  EXPECT_EQ(TakeWindowStates(u, exists), std::vector<std::string>{entry});

  testing::MessageLog shown;
  FileNamedMessages named(shown);
  for (const std::string& file : {german, japanese}) {
    FileNamedMessages::Scope scope(named, file);
    named.ShowMessage("Unable to open the file.", MessageIcon::kExclamation, 0);
  }
  EXPECT_EQ(shown.shown, (std::vector<std::string>{german + "\r\n\r\nUnable to open the file.",
                                                   japanese + "\r\n\r\nUnable to open the file."}));
}

// Earlier releases saved every path as an ANSI text: a name beyond ASCII went in with its UTF-8
// bytes taken for Windows-1252 characters. The first run copies such machine-wide paths to the user
// as the files and folders they name, saved as the file system names them.
TEST(StartupRulesTest, AFirstRunCopiesPathsAnEarlierReleaseSavedAsThePathsTheyName) {
  TempSettings s;
  TempFolder folder;
  Registry& r = s.reg();
  const std::string german = (folder.path() / "Gitarrenkl\xC3\xA4nge-\xC3\x9F.syx").string();
  const std::string japanese = (folder.path() / "\xE3\x82\xAE\xE3\x82\xBF\xE3\x83\xBC.syx").string();
  const std::string practice = (folder.path() / "\xC3\x9C" "bung").string();
  std::ofstream(german) << "x";
  std::ofstream(japanese) << "x";
  std::filesystem::create_directory(practice);
  const std::string entry = "6*1500*1500*10335*5370*0*0*0*False*" + japanese;
  for (const char* section : {"Multi", "Multi\\InitState", "Multi\\LastFiles", "Startup"}) r.CreateRegKey(HKLM, section);
  r.SetRegValue(HKLM, "Multi", "InitState", 1);
  testing::SaveAsEarlierRelease(QSettings::SystemScope, "Multi/InitState/1", entry);
  testing::SaveAsEarlierRelease(QSettings::SystemScope, "Multi/LastFiles/1", german);
  testing::SaveAsEarlierRelease(QSettings::SystemScope, "Multi/LastFiles/2", japanese);
  testing::SaveAsEarlierRelease(QSettings::SystemScope, "Startup/Directory", practice);
  s.Reopen();
  const auto isFile = [](const std::string& p) { return std::filesystem::is_regular_file(p); };
  const auto isFolder = [](const std::string& p) { return std::filesystem::is_directory(p); };
  ASSERT_TRUE(FirstRunCopy(s.reg(), isFile, isFolder));
  s.Reopen();
  for (const auto& [key, path] : std::vector<std::pair<QString, std::string>>{
           {"Multi/InitState/1", entry}, {"Multi/LastFiles/1", german}, {"Multi/LastFiles/2", japanese},
           {"Startup/Directory", practice}})
    EXPECT_EQ(testing::SavedValue(QSettings::UserScope, key), QString::fromUtf8(path)) << key.toStdString();
  RecentFiles recent;
  ReadRecentFiles(s.reg(), recent, isFile);
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{german, japanese}));
}

// The user's own recent files and windows to reopen as an earlier release saved them: read as the
// files they name (a file that is gone either way still drops out), and the list saved again as the
// file system names them.
TEST(StartupRulesTest, RecentFilesAndWindowsAnEarlierReleaseSavedAreReadAsTheFilesTheyName) {
  TempSettings s;
  TempFolder folder;
  Registry& r = s.reg();
  const std::string german = (folder.path() / "Gitarrenkl\xC3\xA4nge-\xC3\x9F.syx").string();
  const std::string notes = (folder.path() / "Notizen \xE2\x82\xAC.txt").string();
  const std::string gone = (folder.path() / "Sch\xC3\xB6n.syx").string();
  std::ofstream(german) << "x";
  std::ofstream(notes) << "x";
  const std::vector<std::string> entries = {"6*1500*1500*10335*5370*0*3*4*False*" + german,
                                            "5*4500*4500*10335*5370*0*8*2*1725", "2*3000*3000*4000*3000*0*" + notes,
                                            "2*3000*3000*4000*3000*0*" + gone};
  r.CreateRegKey(HKCU, "Multi\\InitState");
  r.CreateRegKey(HKCU, "Multi\\LastFiles");
  r.SetRegValue(HKCU, "Multi", "InitState", static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i)
    testing::SaveAsEarlierRelease(QSettings::UserScope, QString("Multi/InitState/%1").arg(i + 1), entries[i]);
  const std::string files[] = {german, gone, notes};
  for (size_t i = 0; i < std::size(files); ++i)
    testing::SaveAsEarlierRelease(QSettings::UserScope, QString("Multi/LastFiles/%1").arg(i + 1), files[i]);
  s.Reopen();
  const auto exists = [](const std::string& p) { return std::filesystem::exists(p); };
  RecentFiles recent;
  ReadRecentFiles(s.reg(), recent, exists);
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{german, notes}));
  std::vector<std::string> taken = TakeWindowStates(s.reg(), exists);
  ASSERT_EQ(taken.size(), entries.size());
  EXPECT_EQ(std::vector<std::string>(taken.begin(), taken.begin() + 3),
            std::vector<std::string>(entries.begin(), entries.begin() + 3));
  EXPECT_NE(taken[3], entries[3]);  // names nothing either way: as it reads
  SavedWindowState state;
  ASSERT_EQ(ParseWindowState(taken[0], state), EntryParse::kRestore);
  EXPECT_EQ(state.path, german);

  SaveRecentFiles(s.reg(), recent);
  s.Reopen();
  EXPECT_EQ(testing::SavedValue(QSettings::UserScope, "Multi/LastFiles/1"), QString::fromUtf8(german));
  EXPECT_EQ(testing::SavedValue(QSettings::UserScope, "Multi/LastFiles/2"), QString::fromUtf8(notes));
  EXPECT_EQ(testing::SavedValue(QSettings::UserScope, "Multi/LastFiles/3"), QString());
  RecentFiles again;
  ReadRecentFiles(s.reg(), again, exists);
  EXPECT_EQ(again.Entries(), recent.Entries());
}

TEST(StartupRulesTest, WinHeightsTakeUpToFiveNumbers) {
  using H = std::array<int32_t, 5>;
  const std::pair<const char*, H> cases[] = {
      {"5000,5100,5200,5300,5400", {5000, 5100, 5200, 5300, 5400}},
      {"6000,6100,", {6000, 6100, 5370, 5370, 5370}},
      {"", {5370, 5370, 5370, 5370, 5370}},
      {"x,7000", {5370, 7000, 5370, 5370, 5370}},
      {"1,2,3,4,5,6", {1, 2, 3, 4, 5}},
  };
  for (const auto& [text, heights] : cases) EXPECT_EQ(ParseWinHeights(text), heights) << text;
  EXPECT_EQ(FormatWinHeights({5000, 5100, 5200, 5300, 5400}), "5000,5100,5200,5300,5400");
}

TEST(StartupRulesTest, WindowStatesAreReadAndTheCountGoesToZeroAtOnce) {
  TempSettings s;
  Registry& r = s.reg();
  r.CreateRegKey(HKCU, "Multi\\InitState");
  r.SetRegValue(HKCU, "Multi", "InitState", 3);
  r.SetRegValue(HKCU, "Multi\\InitState", "1", std::string("2*1*2*3*4*0*/a.txt"), false);
  r.SetRegValue(HKCU, "Multi\\InitState", "2", std::string("4*1"), false);
  // "3" is missing: reading stops there.
  const auto exists = [](const std::string& p) { return std::filesystem::exists(p); };
  const std::vector<std::string> entries = TakeWindowStates(r, exists);
  EXPECT_EQ(entries, (std::vector<std::string>{"2*1*2*3*4*0*/a.txt", "4*1"}));
  s.Reopen();
  int32_t n = -1;
  EXPECT_TRUE(s.reg().GetRegValue(HKCU, "Multi", "InitState", n));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(TakeWindowStates(s.reg(), exists).empty());
}

// Each kind's fields; kinds 5 and 6 with what the window wrote of the patch the unit played: kind
// 6 in its ninth field ("False" from earlier releases and from windows not played), kind 5 in a
// tenth that only played preset windows write (running to the end, as a last field does).
TEST(StartupRulesTest, WindowStateEntriesByKind) {
  struct Case {
    const char* entry;
    EntryParse parse;
    char kind;
    int32_t left, top, state, model, index, scroll;
    const char* path;
    const char* mark;
  };
  const Case cases[] = {
      {"2*1500*3000.4*4000*5000*1*/f/a*b.txt", EntryParse::kRestore, '2', 1500, 3000, 1, 0, 0, 0, "/f/a*b.txt", ""},
      {"3*15*30*40*50*0*/f/z.zip", EntryParse::kRestore, '3', 15, 30, 0, 0, 0, 0, "/f/z.zip", ""},
      {"5*150*300*400*500*2*8*1283*690", EntryParse::kRestore, '5', 150, 300, 2, 8, 1283, 690, "", ""},
      {"5*150*300*400*500*2*8*1283*690*Played:01AB23CD", EntryParse::kRestore, '5', 150, 300, 2, 8, 1283, 690, "",
       "Played:01AB23CD"},
      {"5*150*300*400*500*2*8*1283*690*x*y", EntryParse::kRestore, '5', 150, 300, 2, 8, 1283, 690, "", "x*y"},
      {"6*150*300*400*5370*0*7*345*False*/f/b.syx", EntryParse::kRestore, '6', 150, 300, 0, 0, 7, 345, "/f/b.syx",
       "False"},
      {"6*150*300*400*5370*0*7*345*Played:01AB23CD*/f/b*c.syx", EntryParse::kRestore, '6', 150, 300, 0, 0, 7, 345,
       "/f/b*c.syx", "Played:01AB23CD"},
      {"1*150*300*400*5370*0*7*345*/f/old.syx", EntryParse::kRestore, '1', 150, 300, 0, 0, 7, 345, "/f/old.syx", ""},
      {"4*1*2*3*4*0*x", EntryParse::kSkip, 0, 0, 0, 0, 0, 0, 0, "", ""},
      {"9", EntryParse::kSkip, 0, 0, 0, 0, 0, 0, 0, "", ""},
      {"6*x*300*400*5370*0*7*345*False*/f/b.syx", EntryParse::kMalformed, 0, 0, 0, 0, 0, 0, 0, "", ""},
      {"6*1*2*3*4*0*7*345", EntryParse::kMalformed, 0, 0, 0, 0, 0, 0, 0, "", ""},
      {"2*1*2*three*4*0*/a.txt", EntryParse::kMalformed, 0, 0, 0, 0, 0, 0, 0, "", ""},
      {"5*1*2*3*4*0*8*idx*0", EntryParse::kMalformed, 0, 0, 0, 0, 0, 0, 0, "", ""},
      {"5*1*2*3*4*0*8*1283", EntryParse::kMalformed, 0, 0, 0, 0, 0, 0, 0, "", ""},
      {"2", EntryParse::kMalformed, 0, 0, 0, 0, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SavedWindowState e;
    ASSERT_EQ(ParseWindowState(c.entry, e), c.parse) << c.entry;
    if (c.parse != EntryParse::kRestore) continue;
    EXPECT_EQ(e.kind, c.kind) << c.entry;
    EXPECT_EQ(e.left, c.left) << c.entry;
    EXPECT_EQ(e.top, c.top) << c.entry;
    EXPECT_EQ(e.state, c.state) << c.entry;
    EXPECT_EQ(e.model, c.model) << c.entry;
    EXPECT_EQ(e.patchIndex, c.index) << c.entry;
    EXPECT_EQ(e.scrollValue, c.scroll) << c.entry;
    EXPECT_EQ(e.path, c.path) << c.entry;
    EXPECT_EQ(e.playedMark, c.mark) << c.entry;
  }
}

TEST(StartupRulesTest, RecentFilesReadSkippingGoneFilesAndSavedWithoutOldEntries) {
  TempSettings s;
  TempFolder folder;
  Registry& r = s.reg();
  r.CreateRegKey(HKCU, "Multi\\LastFiles");
  std::vector<std::string> paths;
  for (int i = 1; i <= 7; ++i) {
    paths.push_back((folder.path() / ("f" + std::to_string(i) + ".syx")).string());
    if (i != 3) std::ofstream(paths.back()) << "x";
    r.SetRegValue(HKCU, "Multi\\LastFiles", std::to_string(i), paths.back(), false);
  }
  RecentFiles recent;
  const auto exists = [](const std::string& p) { return std::filesystem::exists(p); };
  ReadRecentFiles(r, recent, exists);
  EXPECT_EQ(recent.Count(), 6);
  EXPECT_EQ(recent.Entry(3), paths[3]);

  // A shorter list than last time: the numbers after it are removed, so nothing comes back.
  RecentFiles shorter;
  for (int i = 0; i < 4; ++i) shorter.Append(paths[static_cast<size_t>(i == 2 ? 6 : i)]);
  SaveRecentFiles(r, shorter);
  s.Reopen();
  RecentFiles again;
  ReadRecentFiles(s.reg(), again, exists);
  EXPECT_EQ(again.Entries(), shorter.Entries());
  EXPECT_EQ(Text(s.reg(), "Multi\\LastFiles", "5"), "<none>");
}

TEST(StartupRulesTest, DataFilesMessages) {
  using R = DataFilesResult;
  const std::pair<R, const char*> cases[] = {
      {R::kSystemDataFileMissing, "Unable to open system data file"},
      {R::kSystemInfoFileMissing, "Unable to open system info file"},
      {R::kSystemDataFileWrongVersion, "System data file is wrong version"},
      {R::kSystemInfoFileWrongVersion, "System info file is wrong version"},
      {R::kConfigurationWrongVersion, "System data file is wrong version"},
  };
  for (auto [result, reason] : cases)
    EXPECT_EQ(DataFilesFailureText(result),
              std::string("Error during initialisation\r\n") + reason + "\r\nCannot run program");
  EXPECT_EQ(DataFilesFailureText(R::kOk), "");
}

TEST(StartupRulesTest, VanishedPortMessagesForEveryMixOfPorts) {
  constexpr int32_t gone = MidiSettings::kPortMissing;
  struct Case {
    int32_t in, out;
    const char *inName, *outName, *message;
  };
  const Case cases[] = {
      {0, 1, "A", "B", ""},
      {gone, gone, "UM-1", "UM-1", "MIDI device (UM-1) disconnected\r\nPlease reconnect, or select new input and output"},
      {gone, gone, "In A", "Out B",
       "MIDI input (In A) and \r\nMIDI output (Out B) disconnected\r\nPlease reconnect, or select new input and output"},
      {gone, 0, "In A", "Out B", "MIDI input (In A) disconnected\r\nPlease reconnect, or select new input "},
      {-99, gone, "", "Out B", "MIDI output (Out B) disconnected\r\nPlease reconnect, or select new output"},
      // The names are kept in ANSI; the message shows their characters.
      {gone, gone, "Ger\xE4t", "Ger\xE4t",
       "MIDI device (Ger\xC3\xA4t) disconnected\r\nPlease reconnect, or select new input and output"},
      {gone, gone, "\xC4 in", "\xB5 out",
       "MIDI input (\xC3\x84 in) and \r\nMIDI output (\xC2\xB5 out) disconnected\r\nPlease reconnect, or select new "
       "input and output"},
  };
  for (const Case& c : cases) {
    MidiSettings s;
    s.inPort = c.in;
    s.outPort = c.out;
    s.inPortName = c.inName;
    s.outPortName = c.outName;
    EXPECT_EQ(VanishedPortMessage(s), c.message);
  }
}

TEST(StartupRulesTest, CommandLinePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/a/b c.syx", "/home/a/b c.syx"},
      {"\"/home/a/b c.syx\" /switch", "/home/a/b c.syx"},
      {"\"/home/a/open", "/home/a/open"},
      {"", ""},
  };
  for (auto [line, path] : cases) EXPECT_EQ(CommandLinePath(line), path) << line;
}

TEST(StartupRulesTest, HandOverMessages) {
  // Whole, in pieces; four files, one, none. Empty paths are left out.
  const std::vector<std::vector<std::string>> lists{
      {"/home/a/b.syx", "/home/a/My Patches/c.syx", "/d.mid", "/e.gxg"}, {"/home/a/b.syx"}, {}};
  for (const std::vector<std::string>& paths : lists) {
    const std::string m = EncodeHandOver(paths);
    HandOverReader whole;
    EXPECT_EQ(whole.Feed(m), HandOverReader::State::kDone);
    EXPECT_EQ(whole.Paths(), paths);
    HandOverReader pieces;
    for (size_t i = 0; i + 1 < m.size(); ++i) ASSERT_EQ(pieces.Feed(m.substr(i, 1)), HandOverReader::State::kMore) << i;
    EXPECT_EQ(pieces.Feed(m.substr(m.size() - 1)), HandOverReader::State::kDone);
    EXPECT_EQ(pieces.Paths(), paths);
  }
  EXPECT_EQ(EncodeHandOver({"", "/a", ""}), EncodeHandOver({"/a"}));
  EXPECT_EQ(EncodeHandOver({}), std::string(4, '\0'));
  // Longer or more than the caps allow, garbled, an empty path or one holding a zero: refused.
  const std::string invalid[] = {
      EncodeHandOver({std::string(kHandOverCap + 1, 'a')}),
      EncodeHandOver(std::vector<std::string>(kHandOverMaxFiles + 1, "/a")),
      std::string("\xFF\xFF\xFF\xFFrandom", 10),
      std::string("\0\0\0\1\0\0\0\0", 8),
      EncodeHandOver({"/ok", std::string("/a\0b", 4)}),
  };
  for (const std::string& m : invalid) {
    HandOverReader reader;
    EXPECT_EQ(reader.Feed(m), HandOverReader::State::kInvalid);
    EXPECT_TRUE(reader.Paths().empty());
  }
  // The cap itself is allowed.
  HandOverReader longest;
  EXPECT_EQ(longest.Feed(EncodeHandOver(std::vector<std::string>(kHandOverMaxFiles, std::string(kHandOverCap, 'a')))),
            HandOverReader::State::kDone);
}

// A later start whose files were not taken names each (the first ten of many); a start without
// files says the program did not come to the front; a taken hand-over, or none, says nothing.
TEST(StartupRulesTest, AHandOverNotTakenNamesWhereTheFilesAre) {
  std::vector<std::string> twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back("/p/" + std::to_string(i) + ".syx");
  std::string tenOfTwelve;
  for (int i = 0; i < 10; ++i) tenOfTwelve += "\r\n" + twelve[i];
  const std::string waiting = " yet: it may be waiting for an answer in one of its windows.";
  struct Case {
    HandOverResult result;
    std::vector<std::string> paths;
    std::string text;
  };
  const Case cases[] = {
      {HandOverResult::kNotYet, {"/home/ü/a.syx"},
       "The running Tonarium has not taken the file" + waiting + "\r\nThe file is still on disk at\r\n/home/ü/a.syx"},
      {HandOverResult::kNotTaken, {"/a.syx", "/b c.mid"},
       "The running Tonarium could not take the 2 files.\r\nThey are still on disk at\r\n/a.syx\r\n/b c.mid"},
      {HandOverResult::kNotTaken, twelve,
       "The running Tonarium could not take the 12 files.\r\nThey are still on disk at" + tenOfTwelve + "\r\nand 2 more"},
      {HandOverResult::kNotYet, {}, "The running Tonarium has not come to the front" + waiting},
      {HandOverResult::kNotTaken, {}, "The running Tonarium could not come to the front."},
      {HandOverResult::kTaken, {"/a.syx"}, ""},
      {HandOverResult::kNoProgram, {"/a.syx"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HandOverNotTakenText(c.result, c.paths), c.text);
}

TEST(StartupRulesTest, AWindowOffEveryScreenMovesOntoTheNearest) {
  const std::vector<ScreenRect> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    ScreenRect window, placed;
  };
  const Case cases[] = {
      {{100, 100, 400, 300}, {100, 100, 400, 300}},      // on the first screen
      {{2000, 50, 400, 300}, {2000, 50, 400, 300}},      // on the second
      {{1900, 10, 400, 300}, {1900, 10, 400, 300}},      // across both
      {{4000, 200, 400, 300}, {2800, 200, 400, 300}},    // right of the second screen
      {{-900, -500, 400, 300}, {0, 0, 400, 300}},        // above and left of the first
      {{500, 1500, 400, 300}, {500, 780, 400, 300}},     // below the first
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceOnScreens(c.window, screens), c.placed) << c.window.x << "," << c.window.y;
  EXPECT_EQ(PlaceOnScreens({5000, 5000, 10, 10}, {}), (ScreenRect{5000, 5000, 10, 10}));
}

TEST(StartupRulesTest, AWindowIsKeptWhollyOnTheScreenThatHoldsMostOfIt) {
  const std::vector<ScreenRect> screens = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
  struct Case {
    ScreenRect frame, placed;
  };
  const Case cases[] = {
      {{100, 100, 790, 450}, {100, 100, 790, 450}},     // wholly on the first: stays
      {{600, 650, 790, 400}, {576, 368, 790, 400}},     // lower half below the first's edge
      {{200, 100, 790, 926}, {200, 0, 790, 768}},       // taller than the first: as tall as it
      {{1200, 300, 790, 400}, {1366, 300, 790, 400}},   // mostly on the second
      {{-500, -300, 400, 300}, {0, 0, 400, 300}},       // off every screen: onto the nearest
  };
  for (const Case& c : cases) EXPECT_EQ(KeepWhollyOnScreens(c.frame, screens), c.placed) << c.frame.x << "," << c.frame.y;
  EXPECT_EQ(KeepWhollyOnScreens({5000, 5000, 10, 10}, {}), (ScreenRect{5000, 5000, 10, 10}));
}

TEST(StartupRulesTest, ANewWindowOpensBesideTheMainWindow) {
  const std::vector<ScreenRect> laptop = {{0, 0, 1366, 768}};
  // Beside it to the right, level with it.
  EXPECT_EQ(PlaceNewWindow(790, 450, {0, 0, 176, 420}, {}, laptop), (ScreenRect{176, 0, 790, 450}));
  // No room on the right: to the left; no room on either side: as far right as the screen goes.
  EXPECT_EQ(PlaceNewWindow(790, 450, {1000, 40, 300, 420}, {}, laptop), (ScreenRect{210, 40, 790, 450}));
  EXPECT_EQ(PlaceNewWindow(790, 450, {400, 40, 300, 420}, {}, laptop), (ScreenRect{576, 40, 790, 450}));
  // A main window low on the screen: the new one is lifted to lie wholly on it; one taller than
  // the screen is made as tall as the screen.
  EXPECT_EQ(PlaceNewWindow(790, 450, {0, 600, 176, 420}, {}, laptop), (ScreenRect{176, 318, 790, 450}));
  EXPECT_EQ(PlaceNewWindow(790, 900, {0, 100, 176, 420}, {}, laptop), (ScreenRect{176, 0, 790, 768}));
  // Windows opened one after another step down and to the right, each with a corner of its own.
  std::vector<ScreenRect> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(PlaceNewWindow(790, 450, {0, 0, 176, 420}, taken, laptop));
  EXPECT_EQ(taken, (std::vector<ScreenRect>{{176, 0, 790, 450}, {204, 28, 790, 450}, {232, 56, 790, 450},
                                            {260, 84, 790, 450}}));
  // The step that would reach past the screen's foot starts the cascade again at its top, the
  // one past its right edge at its left.
  taken.clear();
  for (int i = 0; i < 20; ++i) taken.push_back(PlaceNewWindow(790, 450, {0, 0, 176, 420}, taken, laptop));
  EXPECT_EQ(taken[11], (ScreenRect{484, 308, 790, 450}));
  EXPECT_EQ(taken[12], (ScreenRect{512, 0, 790, 450}));
  EXPECT_EQ(taken[14], (ScreenRect{568, 56, 790, 450}));
  EXPECT_EQ(taken[15], (ScreenRect{0, 84, 790, 450}));
  for (const ScreenRect& r : taken) EXPECT_EQ(KeepWhollyOnScreens(r, laptop), r) << r.x << "," << r.y;
  // The main window's screen is the one it opens on.
  const std::vector<ScreenRect> two = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
  EXPECT_EQ(PlaceNewWindow(790, 450, {1400, 100, 300, 420}, {}, two), (ScreenRect{1700, 100, 790, 450}));
}

}  // namespace
}  // namespace tnr
