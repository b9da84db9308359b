// The status file as the update check reads it, the rows it lists, what it offers, and the
// hand-over of an installer.
#include <gtest/gtest.h>

#include <set>

#include "files/UserMessages.h"
#include "platform/PackageLauncher.h"
#include "settings/UpdateStatus.h"

namespace tnr {
namespace {

// A 64-digit lower-case hex text used as the package hash. An R line carries it as its name field,
// and the reader hands it back as packageHash.
const std::string kHash = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// Appends `end` after every line, the last one included, and gives "" for an empty list. A caller
// that wants the last line left open cuts the final ending off itself, as the line-end test does.
std::string Join(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// This computer as the rows see it: files with a date where the test says, plug-in versions of
// the libraries that are there; every name asked for is noted.
struct FakeComputer {
  // Folder-and-name pairs that fileDate reports as present. Any other pair gets no date, which the
  // rows show as a blank installed date.
  std::set<std::pair<StatusFolder, std::string>> present;
  // Every name fileDate was asked for, present or not, in call order. It stays empty when the
  // reader never looks a file up.
  std::vector<std::string> asked;
  // Every name plugInVersion was asked for, so a test can check that absent plug-ins are never
  // asked.
  std::vector<std::string> versionsAsked;

  // The returned callbacks capture `this`, so this FakeComputer must outlive every use of the
  // InstalledFiles. The fixed versions 0.1.0, 21 and 12 are the installed values that the A row,
  // the .ui row and the .sys row show.
  InstalledFiles Files() {
    InstalledFiles f;
    f.programVersion = "0.1.0";
    f.uiVersion = 21;
    f.sysVersion = 12;
    // Every present file gets the date 2009-03-07, which is why each installed date in the
    // expected rows reads "07 Mar 2009".
    f.fileDate = [this](StatusFolder folder, const std::string& name) -> std::optional<StatusDate> {
      asked.push_back(name);
      if (!present.count({folder, name})) return std::nullopt;
      return StatusDate{2009, 3, 7};
    };
    f.plugInVersion = [this](const std::string& name) {
      versionsAsked.push_back(name);
      // Only Curvex.dll has a version. Every other name gives an empty text.
      return name == "Curvex.dll" ? std::string("1.2.3") : std::string();
    };
    return f;
  }
};

// Each line is a one-letter kind, a name, then "%version%date". Both yyyy-mm-dd and m/d/yyyy dates
// appear. The lower-case "s" line keeps its lower-case name "gtinit.ui". The R line's name is the
// hash, and its version field, 36, is the newest package number.
const std::vector<std::string> kFullFile = {
    "ATonarium.exe%2.5%2009-03-07",
    "SGTinit.sys%12%2009-03-01",
    "sgtinit.ui%0%3/1/2009",
    "SGT3568.dat%4%2009-01-02",
    "Sreadme.txt%0%2009-01-02",
    "HTonarium.chm%%2009-02-14",
    "Ibackimage.jpg%%2009-02-15",
    "PCurvex.dll%1.2%2009-02-16",
    "PRackdata.dll%3%2009-02-17",
    "QCurvex.txt%%2009-02-18",
    "R" + kHash + "%36%2009-03-07",
};

TEST(UpdateStatusFile, LineEndsOfAllThreeKindsReadAlike) {
  FakeComputer pc;
  // Only four files are present, so every other row has a blank installed date.
  pc.present = {{StatusFolder::kProgram, "Tonarium.exe"}, {StatusFolder::kProgram, "GTinit.sys"},
                {StatusFolder::kPlugInLibrary, "Curvex.dll"}, {StatusFolder::kPlugIns, "Curvex.txt"}};
  // The A row shows the program's own version beside the file's "2.5", which widens to "2.5.0".
  // Plug-in versions widen the same way: "1.2" becomes "1.2.0" and "3" becomes "3.0.0". Blank rows
  // separate the groups. The R line adds no row.
  const std::vector<StatusRow> expected = {
      {"Tonarium.exe", "0.1.0", "07 Mar 2009", "2.5.0", "07 Mar 2009"},
      {" ", " ", " ", " ", " "},
      {"GTinit.sys", "12", "07 Mar 2009", "12", "01 Mar 2009"},
      {"gtinit.ui", "21", " ", "0", "01 Mar 2009"},  // the loaded file's version; its number even when 0
      {"GT3568.dat", "-", " ", "4", "02 Jan 2009"},
      {"readme.txt", "-", " ", "-", "02 Jan 2009"},  // another file's 0 is "-"
      {"Tonarium.chm", "-", " ", "-", "14 Feb 2009"},
      {" ", " ", " ", " ", " "},
      {"backimage.jpg", "-", " ", "-", "15 Feb 2009"},
      {" ", " ", " ", " ", " "},
      {"Curvex.dll", "1.2.3", "07 Mar 2009", "1.2.0", "16 Feb 2009"},
      {"Rackdata.dll", "", " ", "3.0.0", "17 Feb 2009"},  // not there: not asked for its version
      {"Curvex.txt", "-", "07 Mar 2009", "-", "18 Feb 2009"},
  };
  for (const char* end : {"\r\n", "\n", "\r"}) {
    for (bool lastEnded : {true, false}) {
      SCOPED_TRACE(std::string(end == std::string("\r\n") ? "CRLF" : end[0] == '\n' ? "LF" : "CR") +
                   (lastEnded ? ", last line ended" : ", last line open"));
      std::string text = Join(kFullFile, end);
      // Drops the final line ending so the last line is left open. For CRLF that removes two
      // characters.
      if (!lastEnded) text.resize(text.size() - std::string(end).size());
      // The same FakeComputer serves all six passes, so the version record is reset before each
      // pass.
      pc.versionsAsked.clear();
      const UpdateStatusFile status = ReadUpdateStatusFile(text);
      EXPECT_EQ(status.newestPackage, 36);
      EXPECT_EQ(status.packageHash, kHash);
      EXPECT_EQ(BuildStatusRows(status, pc.Files()), expected);
      // Rackdata.dll is not present, so only the present plug-in is asked for its version.
      EXPECT_EQ(pc.versionsAsked, std::vector<std::string>{"Curvex.dll"});
    }
  }
}

TEST(UpdateStatusFile, VersionsDatesAndBadLines) {
  struct Row {
    const char* what;
    std::string line;
    bool read;
    int32_t major, minor, revision;
    StatusDate date;
  };
  // Versions split on dots into three numbers. A fourth part is ignored, an unreadable part reads
  // as 0, and an empty field reads as 0.0.0. Dates must be real calendar days: 2008-2-29 is read
  // and 2009-02-29 is not. Blanks around the date are trimmed, but a time after it makes the line
  // unreadable.
  const Row rows[] = {
      {"2.5", "AT.exe%2.5%2009-03-07", true, 2, 5, 0, {2009, 3, 7}},
      {"2", "AT.exe%2%2009-03-07", true, 2, 0, 0, {2009, 3, 7}},
      {"four parts", "AT.exe%1.2.3.4%2009-03-07", true, 1, 2, 3, {2009, 3, 7}},
      {"unreadable part", "AT.exe%x.5%2009-03-07", true, 0, 5, 0, {2009, 3, 7}},
      {"empty field", "AT.exe%%2009-03-07", true, 0, 0, 0, {2009, 3, 7}},
      {"m/d/yyyy", "AT.exe%1%12/1/2008", true, 1, 0, 0, {2008, 12, 1}},
      {"blanks around the date", "AT.exe%1% 2008-2-29 ", true, 1, 0, 0, {2008, 2, 29}},
      {"lower-case kind", "aT.exe%3%2009-03-07", true, 3, 0, 0, {2009, 3, 7}},
      {"no day 29", "AT.exe%1%2009-02-29", false, 0, 0, 0, {}},
      {"month 13", "AT.exe%1%13/1/2009", false, 0, 0, 0, {}},
      {"dotted date", "AT.exe%1%07.03.2009", false, 0, 0, 0, {}},
      {"two-digit year", "AT.exe%1%3/7/09", false, 0, 0, 0, {}},
      {"time after the date", "AT.exe%1%2009-03-07 12:00", false, 0, 0, 0, {}},
      {"no %", "A T.exe 1 2009-03-07", false, 0, 0, 0, {}},
      {"one %", "AT.exe%1 2009-03-07", false, 0, 0, 0, {}},
      {"no date", "AT.exe%1%", false, 0, 0, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const UpdateStatusFile status = ReadUpdateStatusFile(row.line + "\r\n");
    // `a` holds a value only when the line was read. A bad A line leaves it empty.
    ASSERT_EQ(status.a.has_value(), row.read);
    if (!row.read) continue;
    // The kind letter is not part of the name: "AT.exe" gives "T.exe".
    EXPECT_EQ(status.a->name, "T.exe");
    EXPECT_EQ(status.a->major, row.major);
    EXPECT_EQ(status.a->minor, row.minor);
    EXPECT_EQ(status.a->revision, row.revision);
    EXPECT_EQ(status.a->date, row.date);
  }

  // Lines of unknown kinds, empty lines and a short last line leave the rest as it was.
  const std::string noise = "Zzz.dat%1%2009-01-01\r\n\r\n\r\nX\r\n" + Join(kFullFile, "\r\n") + "R%99%";
  FakeComputer pc;
  EXPECT_EQ(BuildStatusRows(ReadUpdateStatusFile(noise), pc.Files()),
            BuildStatusRows(ReadUpdateStatusFile(Join(kFullFile, "\r\n")), pc.Files()));
  EXPECT_EQ(ReadUpdateStatusFile(noise).newestPackage, 36);
  // Names are Windows-1252.
  EXPECT_EQ(ReadUpdateStatusFile("QCaf\xE9.txt%%2009-01-01\r\n").q.at(0).name, "Caf\xC3\xA9.txt");
  EXPECT_EQ(FormatStatusDate({2010, 12, 31}), "31 Dec 2010");
}

TEST(UpdateStatusFile, ThePackageHashIsSixtyFourHexDigitsOrNothing) {
  struct Row {
    const char* what;
    std::string name;
    std::string hash;
  };
  std::string upper = kHash;
  // An upper-case copy of the hash. The reader stores the hash in lower case, so that row still
  // expects kHash.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // newestPackage is read in every row. The hash is kept only when it is exactly 64 hex digits;
  // any other name gives an empty hash.
  const Row rows[] = {
      {"good", kHash, kHash},
      {"upper case", upper, kHash},
      {"none", "", ""},
      {"63 digits", kHash.substr(1), ""},
      {"65 digits", kHash + "0", ""},
      {"not hex", "g" + kHash.substr(1), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const UpdateStatusFile status = ReadUpdateStatusFile("R" + row.name + "%36%2009-03-07\n");
    EXPECT_EQ(status.newestPackage, 36);
    EXPECT_EQ(status.packageHash, row.hash);
  }
  // A later R line replaces the package and its hash together.
  const UpdateStatusFile twice = ReadUpdateStatusFile("R" + kHash + "%36%2009-03-07\nR%37%2009-04-01\n");
  EXPECT_EQ(twice.newestPackage, 37);
  EXPECT_EQ(twice.packageHash, "");
}

TEST(UpdateStatusFile, NamesThatAreNoBareFileNamesAreNeverLookedUp) {
  // Each name holds a separator of either kind, a drive prefix, or is "." or "..". IsBareFileName
  // turns every one of them away.
  const std::vector<std::string> names = {"../x",  "/x", "..\\..\\Windows\\notepad.exe", "C:x", "sub/x.dll",
                                          "..",    "."};
  std::vector<std::string> lines;
  for (const std::string& n : names) {
    lines.push_back("S" + n + "%1%2009-01-01");
    lines.push_back("I" + n + "%%2009-01-01");
    lines.push_back("P" + n + "%1%2009-01-01");
    lines.push_back("Q" + n + "%%2009-01-01");
  }
  // The H and A kinds are also given path-like names, so every kind that names a file is covered.
  lines.push_back("H../Tonarium.chm%%2009-01-01");
  lines.push_back("A/usr/bin/tonarium%1%2009-01-01");
  FakeComputer pc;
  // Every name is marked present in every folder, so any lookup that did happen would be recorded
  // and would return a date.
  for (const std::string& n : names)
    for (StatusFolder f : {StatusFolder::kProgram, StatusFolder::kPlugIns, StatusFolder::kPlugInLibrary})
      pc.present.insert({f, n});
  const std::vector<StatusRow> rows = BuildStatusRows(ReadUpdateStatusFile(Join(lines, "\n")), pc.Files());
  // The front of `asked` is streamed only when the expectation fails, which is when `asked` holds
  // at least one name.
  EXPECT_TRUE(pc.asked.empty()) << pc.asked.front();
  EXPECT_TRUE(pc.versionsAsked.empty());
  for (const StatusRow& row : rows) EXPECT_EQ(row.installedDate, " ") << row.name;
  EXPECT_TRUE(IsBareFileName("upd0036.exe"));
  EXPECT_FALSE(IsBareFileName(""));
}

TEST(UpdateStatusFile, RowsWithAndWithoutTheOtherFilesAndPlugIns) {
  const std::string a = "ATonarium.exe%1.0%2009-01-01", s = "SGTinit.ui%21%2009-01-01",
                    h = "HTonarium.chm%%2009-01-01", i = "Iback.jpg%%2009-01-01", p = "PCurvex.dll%1%2009-01-01",
                    q = "QCurvex.txt%%2009-01-01";
  struct Row {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> names;  // the rows' names; " " a blank row
  };
  const Row rows[] = {
      {"no I, P or Q: the H row ends it", {a, s, h}, {"Tonarium.exe", " ", "GTinit.ui", "Tonarium.chm"}},
      {"I only", {a, s, h, i}, {"Tonarium.exe", " ", "GTinit.ui", "Tonarium.chm", " ", "back.jpg"}},
      {"P only", {a, s, h, p}, {"Tonarium.exe", " ", "GTinit.ui", "Tonarium.chm", " ", "Curvex.dll"}},
      {"Q only", {a, s, h, q}, {"Tonarium.exe", " ", "GTinit.ui", "Tonarium.chm", " ", "Curvex.txt"}},
      {"Q before P in the file", {q, p, i, h, s, a},
       {"Tonarium.exe", " ", "GTinit.ui", "Tonarium.chm", " ", "back.jpg", " ", "Curvex.dll", "Curvex.txt"}},
      {"no A and no H", {s}, {"", " ", "GTinit.ui", ""}},
      {"an empty file", {}, {"", " ", ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakeComputer pc;
    std::vector<std::string> names;
    for (const StatusRow& r : BuildStatusRows(ReadUpdateStatusFile(Join(row.lines, "\r\n")), pc.Files()))
      names.push_back(r.name);
    EXPECT_EQ(names, row.names);
  }
  FakeComputer pc;
  const std::vector<StatusRow> missing = BuildStatusRows(ReadUpdateStatusFile(""), pc.Files());
  // A missing A row still shows the program's installed version. A missing H row shows "-" in its
  // installed-version column.
  EXPECT_EQ(missing.front(), (StatusRow{"", "0.1.0", " ", "", ""}));
  EXPECT_EQ(missing.back(), (StatusRow{"", "-", " ", "-", ""}));
}

TEST(UpdateStatusFile, WhatIsOffered) {
  UpdateStatusFile newer;
  newer.newestPackage = 36;
  newer.packageHash = kHash;
  UpdateStatusFile noHash = newer;
  noHash.packageHash.clear();
  // A default status with no R line. Its row passes -1 as the installed package.
  const UpdateStatusFile none;
  struct Row {
    const char* what;
    const UpdateStatusFile& status;
    int32_t installed;
    bool admin, launcher;
    const char* text;
    bool offered;
  };
  // The text depends only on package numbers: newer when newestPackage is above the installed one
  // (0 means nothing installed), up to date when it is equal or below, and no-info without an R
  // line. The offer additionally needs admin rights, a launcher and a non-empty hash.
  const Row rows[] = {
      {"36 over 35", newer, 35, true, true, kNewerVersionText, true},
      {"36 over 36", newer, 36, true, true, kUpToDateText, false},
      {"36 over 37", newer, 37, true, true, kUpToDateText, false},
      {"36 over nothing installed", newer, 0, true, true, kNewerVersionText, true},
      {"no rights", newer, 35, false, true, kNewerVersionText, false},
      {"no launcher", newer, 35, true, false, kNewerVersionText, false},
      {"no hash", noHash, 35, true, true, kNewerVersionText, false},
      {"no R line", none, -1, true, true, kNoUpdateInfoText, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const UpdateOffer offer = DecideUpdateOffer(row.status, row.installed, row.admin, row.launcher);
    EXPECT_EQ(offer.statusText, row.text);
    EXPECT_EQ(offer.offerUpdate, row.offered);
  }
  // Pads the package number to four digits. Wider numbers are written in full.
  EXPECT_EQ(PackageFileName(36), "upd0036.exe");
  EXPECT_EQ(PackageFileName(12345), "upd12345.exe");
  // Three fixed switches, then /dir= with the folder unquoted even though it contains a blank.
  EXPECT_EQ(PackageArguments("C:\\Program Files\\Tonarium"),
            (std::vector<std::string>{"/SP-", "/silent", "/noicons", "/dir=C:\\Program Files\\Tonarium"}));
  // Reads one byte each for major, minor and revision: 0x10203 gives 1.2.3, and 0x1FF00 gives
  // 1.255.0.
  EXPECT_EQ(PlugInVersionText(0x10203), "1.2.3");
  EXPECT_EQ(PlugInVersionText(0x1FF00), "1.255.0");
}

// Records each Start call as "program | arg | ... in folder" and returns `answer`, so a test can
// make the start fail.
struct RecordingLauncher : PackageLauncher {
  std::vector<std::string> calls;
  bool answer = true;
  bool Start(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& folder) override {
    std::string call = program;
    for (const std::string& a : arguments) call += " | " + a;
    calls.push_back(call + " in " + folder);
    return answer;
  }
};

// Keeps every shown text. Every question gets a negative answer (false, or kCancel).
struct NotedMessages : UserMessages {
  std::vector<std::string> shown;
  void ShowMessage(const std::string& text, MessageIcon, int) override { shown.push_back(text); }
  bool AskRetryCancel(const std::string&, MessageIcon, int) override { return false; }
  MessageAnswer AskYesNoCancel(const std::string&, MessageIcon, int) override { return MessageAnswer::kCancel; }
  bool AskYesNo(const std::string&, MessageIcon, int) override { return false; }
};

TEST(UpdateHandOver, TheInstallerStartsOnlyAfterTheShutDown) {
  // A program folder named beyond ANSI ("Гитара"): the installer's path is told as it is.
  const std::string folder = "/opt/\xD0\x93\xD0\xB8\xD1\x82\xD0\xB0\xD1\x80\xD0\xB0";
  const UpdatePackage package{folder + "/upd0036.exe", PackageArguments(folder), folder};
  struct Row {
    const char* what;
    // started counts Start calls and told counts shown messages. A refused shut-down launches
    // nothing and says nothing.
    bool shutDown, starts, result;
    size_t started, told;
  };
  const Row rows[] = {
      {"shut down", true, true, true, 1, 0},
      {"a window refused", false, true, false, 0, 0},
      {"the start failed", true, false, false, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RecordingLauncher launcher;
    launcher.answer = row.starts;
    NotedMessages messages;
    std::vector<std::string> order;
    // Records how many launches had already happened when the shut-down ran. Expecting "0 started"
    // proves the shut-down always runs first.
    const auto shutDown = [&] {
      order.push_back("shut-down, " + std::to_string(launcher.calls.size()) + " started");
      return row.shutDown;
    };
    EXPECT_EQ(HandOverUpdate(package, shutDown, launcher, messages), row.result);
    // In every row the shut-down is called exactly once, including the row where the start fails.
    EXPECT_EQ(order, std::vector<std::string>{"shut-down, 0 started"});
    ASSERT_EQ(launcher.calls.size(), row.started);
    if (row.started) {
      EXPECT_EQ(launcher.calls[0],
                folder + "/upd0036.exe | /SP- | /silent | /noicons | /dir=" + folder + " in " + folder);
    }
    ASSERT_EQ(messages.shown.size(), row.told);
    // The message is a fixed line, a CRLF, then the installer's full path.
    if (row.told) EXPECT_EQ(messages.shown[0], "The update could not be started\r\n" + folder + "/upd0036.exe");
  }
}

}  // namespace
}  // namespace tnr
