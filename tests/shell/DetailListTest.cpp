// The detail list's kinds, sizing and entry activation, over temporary folders and settings.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../support/CurrentFolder.h"
#include "../support/TempFolder.h"
#include "model/Configuration.h"
#include "model/SystemDataStore.h"
#include "shell/DetailList.h"
#include "shell/DetailListSources.h"
#include "shell/MainMenuTables.h"
#include "documents/RecentFiles.h"
#include "shell/WebFavourites.h"

namespace tnr {
namespace {

using testing::TempFolder;

// Writes exactly n bytes of 'x' in binary mode, so nothing is translated, and replaces any file
// already there; the size column is checked against that count.
void WriteBytes(const std::string& path, size_t n) {
  std::ofstream out(path, std::ios::binary);
  out << std::string(n, 'x');
}

// The type comes from the path's last four characters, in any case: "xhtml" has no point yet is a
// web page because it ends in "html", while ".text" and ".docx" end in "text" and "docx" and fall
// to 7, as do a three-character name and an empty path.
TEST(DetailListTest, FileTypesByTheLastFourCharacters) {
  struct Row {
    const char* path;
    int32_t type;
    const char* text;
  };
  const Row rows[] = {
      {"/a/bank.syx", 1, "Patch file"},      {"/a/SONG.MID", 1, "Patch file"},
      {"/a/lib.GxG", 1, "Patch file"},       {"/a/notes.txt", 2, "Text file"},
      {"/a/set.zip", 3, "Zip file"},         {"/a/page.htm", 4, "Web page"},
      {"/a/report.HTML", 4, "Web page"},     {"/a/xhtml", 4, "Web page"},
      {"/a/manual.pdf", 5, "Acrobat pdf"},   {"/a/letter.doc", 6, "Word document"},
      {"/a/notes.text", 7, "Other file type"}, {"/a/letter.docx", 7, "Other file type"},
      {"syx", 7, "Other file type"},         {"", 7, "Other file type"},
  };
  for (const Row& r : rows) {
    // SCOPED_TRACE adds the path to any failure in the loop body, so the failing row can be told
    // apart.
    SCOPED_TRACE(r.path);
    EXPECT_EQ(FileTypeOfPath(r.path), r.type);
    // FileTypeText turns the code back into the label shown in the type column.
    EXPECT_STREQ(FileTypeText(FileTypeOfPath(r.path)), r.text);
  }
}

// Whole kilobytes are integer division by 1024, rounded down, except that any size from 1 to 1023
// bytes shows as 1: 2047 gives 1, 2048 gives 2, and 5,000,000 gives 4882 (4882.8 truncated); zero
// stays 0.
TEST(DetailListTest, SizesInWholeKilobytes) {
  const std::pair<uint64_t, int64_t> rows[] = {{0, 0}, {1, 1}, {1023, 1}, {1024, 1}, {2047, 1}, {2048, 2}, {5'000'000, 4882}};
  for (auto [bytes, kb] : rows) EXPECT_EQ(SizeInKB(bytes), kb) << bytes;
  EXPECT_EQ(ListSizeText(2048), QStringLiteral("2KB"));
  EXPECT_EQ(ListSizeText(0), QStringLiteral("0KB"));
  // 5,000,000,000 / 1024 = 4,882,812.5, shown as 4882812 with the system locale's grouping, so the
  // expectation is built with the same locale rather than a fixed string.
  EXPECT_EQ(ListSizeText(5'000'000'000), QLocale::system().toString(4882812) + QStringLiteral("KB"));
}

// The new-patch list has five entries, each with the patch icon and no key.
TEST(DetailListTest, FixedListsPerModel) {
  std::vector<std::string> texts;
  for (const DetailEntry& e : NewPatchFileEntries()) {
    texts.push_back(e.text);
    EXPECT_EQ(e.icon, kIconPatch);
    EXPECT_TRUE(e.key.empty());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"GT-3 patch file  (F3)", "GT-5 patch file  (F5)", "GT-6 patch file  (F6)",
                                             "GT-8 patch file  (F8)", "GT-10 patch file  (F10)"}));
  EXPECT_EQ(PresetEntries()[4].text, "GT-10 Presets");
  EXPECT_EQ(SystemDataEntries()[1].text, "GT-5 System Data");
  // ModelOfEntry takes a 1-based entry number: entry 3 is the GT-6, and numbers outside 1 to 5,
  // such as 0 and 6, give 0.
  EXPECT_EQ(ModelOfEntry(0), 0);
  EXPECT_EQ(ModelOfEntry(3), 6);
  EXPECT_EQ(ModelOfEntry(6), 0);
}

// Slot names live in "Multi\SysIdTxt" under 0-based slot numbers; a missing or empty name falls
// back to " Configuration N" with N the slot plus 1, so slot 1 shows "Configuration 2" and slot 3
// "Configuration 4".
TEST(DetailListTest, ConfigurationEntriesFromTheSettings) {
  TempFolder folder;
  SystemDataStore store;
  MemorySettings settings;
  settings.CreateSection("Multi");
  settings.CreateSection("Multi\\SysIdTxt");
  settings.SetText("Multi\\SysIdTxt", "0", "Studio");
  settings.SetText("Multi\\SysIdTxt", "2", "");
  settings.SetText("Multi\\SysIdTxt", "4", "B\xFChne");  // ANSI
  Configuration configuration(store, settings, folder.Str(), folder.Str());
  // After CopyConfiguration(2), slot 2 is the current one, which the loop expects as the third
  // entry.
  configuration.CopyConfiguration(2);

  const std::vector<DetailEntry> entries = ConfigurationEntries(configuration);
  // Five slots and the rename entry make six.
  ASSERT_EQ(entries.size(), 6u);
  // The single-byte text stored for slot 4 comes back as UTF-8, and every text begins with a
  // space.
  const char* texts[] = {" Studio", " Configuration 2", " Configuration 3 (current)", " Configuration 4",
                         " B\xC3\xBChne", " Rename configurations"};
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].text, texts[i]);
    // Only the current entry is bold, selected and coloured, while the others stay black; the last
    // entry alone carries the rename icon.
    EXPECT_EQ(entries[i].icon, i < 5 ? kIconConfiguration : kIconRename);
    EXPECT_EQ(entries[i].bold, i == 2);
    EXPECT_EQ(entries[i].selected, i == 2);
    EXPECT_EQ(entries[i].colour, i == 2 ? OleColour(0x80442F) : kBlack);
  }
}

TEST(DetailListTest, SizingToTheContents) {
  // Traced from the expectations below: the first metric is added to column 1, the second is added
  // to the list width at twelve rows, and the third plus 180 is a floor on the list width.
  const DetailMetrics metrics{360, 255, 1000};
  const std::array<int32_t, 4> wide{2000, 1500, 800, 2400};
  // Two columns sized, the rest hidden; column 1 carries the icon.
  DetailSizing s = SizeListColumns(2, {wide, {2500, 100, 0, 0}}, 3000, metrics);
  // Column 1 is the wider of 2000 and 2500, plus 360, so 2860; column 2 is the wider of 1500 and
  // 100; columns past the count are 0; the list is 2860 + 1500 = 4360.
  EXPECT_EQ(s.columnWidths, (std::array<int32_t, 4>{2860, 1500, 0, 0}));
  EXPECT_EQ(s.listWidth, 4360);

  // Below the minimum, column 1 grows to it.
  s = SizeListColumns(1, {{500, 0, 0, 0}}, 3000, metrics);
  // 500 + 360 = 860 is under the minimum, so column 1 is raised to 3360.
  EXPECT_EQ(s.columnWidths[0], 3360);
  EXPECT_EQ(s.listWidth, 3360);

  // An empty list keeps column 1's width, then takes the minimum, or the title when wider.
  s = SizeListColumns(4, {}, 3000, metrics);
  // With no rows, 3000 is raised to 3360 and 5000 is kept as given; a 4000 title gives 4000 + 180
  // = 4180, which column 1 takes too.
  EXPECT_EQ(s.listWidth, 3360);
  s = SizeListColumns(4, {}, 5000, metrics);
  EXPECT_EQ(s.listWidth, 5000);
  s = SizeListColumns(4, {}, 3000, DetailMetrics{360, 255, 4000});
  EXPECT_EQ(s.listWidth, 4180);
  EXPECT_EQ(s.columnWidths[0], 4180);

  // A short list under a long title: the list is as wide as the title and 180, column 1 gets it.
  s = SizeListColumns(4, {wide}, 3000, DetailMetrics{360, 255, 9000});
  EXPECT_EQ(s.listWidth, 9180);
  // The columns add up to 2360 + 1500 + 800 + 2400 = 7060; the title asks for 9000 + 180 = 9180,
  // and the 2120 difference goes to column 1.
  EXPECT_EQ(s.columnWidths, (std::array<int32_t, 4>{2360 + 2120, 1500, 800, 2400}));

  // Eleven entries fit; twelve need the scroll bar.
  for (size_t n : {11u, 12u}) {
    // Each row is 4000 wide, so column 1 is 4360; at twelve rows the 255 is added to the list
    // width but not to the column.
    s = SizeListColumns(1, std::vector<std::array<int32_t, 4>>(n, {4000, 0, 0, 0}), 3000, metrics);
    EXPECT_EQ(s.listWidth, 4360 + (n == 12 ? 255 : 0)) << n;
    // SizeListToFirstColumn sizes column 1 alone from the width and row count, hides the rest, and
    // adds the same 255 at twelve rows.
    const DetailSizing first = SizeListToFirstColumn(3000, static_cast<int>(n), metrics);
    EXPECT_EQ(first.columnWidths, (std::array<int32_t, 4>{3360, 0, 0, 0})) << n;
    EXPECT_EQ(first.listWidth, 3360 + (n == 12 ? 255 : 0)) << n;
  }
  // The title minimum for a first-column list.
  EXPECT_EQ(SizeListToFirstColumn(3000, 5, DetailMetrics{360, 255, 3500}).listWidth, 3680);
}

// RecentFileEntries drops the entries it cannot use from the RecentFiles list itself, as the
// Entries check shows, and gives each remaining one its type, size and date columns.
TEST(DetailListTest, RecentFilesWithTypeSizeAndDateDropThoseThatWent) {
  TempFolder folder;
  const std::string syx = folder / "bank.syx", gone = folder / "gone.txt", doc = folder / "Notes.DOC",
                    empty = folder / "empty.zip";
  WriteBytes(syx, 2048);
  WriteBytes(gone, 10);
  WriteBytes(doc, 1023);
  WriteBytes(empty, 0);
  RecentFiles recent;
  // A name without its folder names no file for certain, though one of that name lies in the
  // folder the program stands in: it is dropped like a file that went.
  std::vector<DetailEntry> entries;
  {
    testing::InFolder in(folder.path());
    // Each AddRecentFile puts its path on top, so before the listing the order is syx, "bank.syx",
    // gone, doc, empty.
    for (const std::string& p : {empty, doc, gone, std::string("bank.syx"), syx}) recent.AddRecentFile(p);
    // The file is deleted after being listed, so the listing itself has to notice that it is gone.
    std::filesystem::remove(gone);
    entries = RecentFileEntries(recent);
  }
  // Of the five entries, the bare name and the deleted file go, leaving three.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{syx, doc, empty}));
  const QLocale locale = QLocale::system();
  struct Expected {
    const char* text;
    int32_t icon;
    const char* type;
    const char* size;
  };
  // The icons equal the FileTypeOfPath codes, and the sizes come from 2048, 1023 and 0 bytes.
  const Expected expected[] = {{"bank.syx", 1, "Patch file", "2KB"},
                               {"Notes.DOC", 6, "Word document", "1KB"},
                               {"empty.zip", 3, "Zip file", "0KB"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].text, expected[i].text);
    EXPECT_EQ(entries[i].icon, expected[i].icon);
    EXPECT_EQ(entries[i].columns[0], expected[i].type);
    EXPECT_EQ(entries[i].columns[1], expected[i].size);
    // Entry is 1-based, so row i points at recent entry i + 1, the full path.
    EXPECT_EQ(entries[i].target, recent.Entry(static_cast<int>(i) + 1));
    EXPECT_TRUE(entries[i].key.empty());
  }
  const QString date = QString::fromStdString(entries[0].columns[2]);
  // The date column is the local short date followed by the time with seconds, and the file was
  // written during this run, so its date is today.
  EXPECT_TRUE(date.startsWith(locale.toString(QDate::currentDate(), QLocale::ShortFormat))) << date.toStdString();
  EXPECT_EQ(date.count(QLatin1Char(':')), 2) << date.toStdString();  // the time with its seconds
  EXPECT_FALSE(date.contains(QStringLiteral("UTC"))) << date.toStdString();
}

// Only text, web, pdf and Word documents come back: setup.exe and notes.text (type 7) are left
// out, as are the point-led .hidden.txt and the folder named folder.txt. The sort ignores case, so
// Manual.pdf falls between letter.doc and readme.txt.
TEST(DetailListTest, DocumentsOfTheProgramFolderSortedByName) {
  TempFolder folder;
  for (const char* name : {"readme.txt", "Manual.pdf", "guide.htm", "about.html", "letter.doc", "setup.exe",
                           "notes.text", ".hidden.txt"})
    WriteBytes(folder / name, 3);
  std::filesystem::create_directory(folder / "folder.txt");

  std::vector<std::pair<std::string, int32_t>> got;
  for (const DetailEntry& e : DocumentEntries(QString::fromStdString(folder.Str()))) {
    got.emplace_back(e.text, e.icon);
    // The target is the bare name, the same as the text; activating a document entry passes it
    // through CompletePath.
    EXPECT_EQ(e.target, e.text);
  }
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int32_t>>{
                     {"about.html", 4}, {"guide.htm", 4}, {"letter.doc", 6}, {"Manual.pdf", 5}, {"readme.txt", 2}}));
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(DocumentEntries(QString::fromStdString(folder / "none")).empty());
}

// The sort ignores case: a case-sensitive order would put Mid and Zebra before alpha. Each entry's
// target is its favourite's URL.
TEST(DetailListTest, WebPagesSortedByNameEachWithItsOwnAddress) {
  Favourites favourites;
  for (auto [name, url] : {std::pair{"Zebra", "https://z.example/"}, std::pair{"alpha", "https://a.example/"},
                           std::pair{"Mid", "http://m.example/"}}) {
    auto fav = std::make_unique<cWebFav>();
    fav->SetName(QString::fromLatin1(name));
    fav->SetURL(QString::fromLatin1(url));
    favourites.Add(std::move(fav));
  }
  const std::vector<DetailEntry> entries = WebPageEntries(favourites);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "alpha");
  EXPECT_EQ(entries[0].target, "https://a.example/");
  EXPECT_EQ(entries[1].target, "http://m.example/");
  EXPECT_EQ(entries[2].target, "https://z.example/");
  EXPECT_EQ(entries[2].icon, kIconWebPage);
  // An empty Favourites gives no entries.
  EXPECT_TRUE(WebPageEntries(Favourites()).empty());
}

// Records each action as a string, so a row can compare which actions ran, with what arguments and
// in what order.
class RecordingActions : public DetailActions {
 public:
  std::vector<std::string> calls;
  // The value SystemDataAddIn returns; the rows show that 0 leads to no action for system data.
  int32_t systemDataAddIn = 0;
  void NewBankWindow(int32_t model) override { calls.push_back("new " + std::to_string(model)); }
  void OpenProgramFile(const std::string& name, const std::string& path) override {
    calls.push_back("open " + name + " at " + path);
  }
  void OpenWithSystem(const std::string& target) override { calls.push_back("system " + target); }
  void OpenWebPage(const std::string& address) override { calls.push_back("web " + address); }
  void ActivateWindowEntry(int i) override { calls.push_back("window " + std::to_string(i)); }
  void RunAddIn(int32_t number, int32_t format) override {
    calls.push_back("add-in " + std::to_string(number) + " " + std::to_string(format));
  }
  int32_t SystemDataAddIn() const override { return systemDataAddIn; }
  void OpenPresets(int32_t i) override { calls.push_back("presets " + std::to_string(i)); }
  void SwitchConfiguration(int slot) override { calls.push_back("configuration " + std::to_string(slot)); }
  void RenameConfigurations() override { calls.push_back("rename"); }
  // Prefixes "/prog/" to a name with no slash, so the rows can see which targets get completed:
  // document targets do, and recent paths already hold slashes.
  std::string CompletePath(const std::string& path) const override {
    return path.find('/') == std::string::npos ? "/prog/" + path : path;
  }
};

TEST(DetailListTest, ActivatingAnEntryByTheShownCommand) {
  auto entry = [](std::string text, int32_t icon, std::string key = {}, std::string target = {}) {
    DetailEntry e;
    e.text = std::move(text);
    e.icon = icon;
    e.key = std::move(key);
    e.target = std::move(target);
    return e;
  };
  // For recent entries, icon 5 goes to the system, while icons 1 and 7 open in the program with
  // the path as both name and place.
  const std::vector<DetailEntry> recent = {entry("a.syx", 1, {}, "/d/a.syx"), entry("b.pdf", 5, {}, "/d/b.pdf"),
                                           entry("c", 7, {}, "/d/c")};
  // Document targets are bare names: read.txt opens in the program under its own name at the
  // completed path, and the pdf goes to the system, also completed.
  const std::vector<DetailEntry> documents = {entry("read.txt", 2, {}, "read.txt"), entry("m.pdf", 5, {}, "m.pdf")};
  // Add-in keys carry the number after "PLG"; "PLG2" runs add-in 2 with format -1, while "PLG0"
  // and "PLGx" do nothing.
  const std::vector<DetailEntry> addIns = {entry("No compatible Add-ins detected", 0, "PLG0"),
                                           entry("EQ", 8, "PLG2"), entry("Odd", 8, "PLGx")};
  const std::vector<DetailEntry> web = {entry("alpha", 4, {}, "https://a.example/"),
                                        entry("beta", 4, {}, " WWW.b.example/x ")};
  const std::vector<DetailEntry> five = NewPatchFileEntries();
  // Configurations and windows hold default entries, since those commands use only the entry
  // number.
  std::vector<DetailEntry> configurations(6);
  std::vector<DetailEntry> windows(2);

  // Each row gives the command shown, the entries, the 1-based entry activated, what
  // SystemDataAddIn returns, and the calls expected.
  struct Row {
    int32_t command;
    const std::vector<DetailEntry>* entries;
    int i;
    int32_t systemDataAddIn;
    std::vector<std::string> calls;
  };
  const Row rows[] = {
      {kCmdNew, &five, 1, 0, {"new 3"}},
      {kCmdNew, &five, 5, 0, {"new 10"}},
      {kCmdNew, &five, 6, 0, {}},
      {kCmdRecentFiles, &recent, 1, 0, {"open /d/a.syx at /d/a.syx"}},
      {kCmdRecentFiles, &recent, 2, 0, {"system /d/b.pdf"}},
      {kCmdRecentFiles, &recent, 3, 0, {"open /d/c at /d/c"}},
      {kCmdDocuments, &documents, 1, 0, {"open read.txt at /prog/read.txt"}},
      {kCmdDocuments, &documents, 2, 0, {"system /prog/m.pdf"}},
      {kCmdBankWindows, &windows, 2, 0, {"window 2"}},
      {kCmdZipWindows, &windows, 1, 0, {"window 1"}},
      {kCmdAddIns, &addIns, 1, 0, {}},
      {kCmdAddIns, &addIns, 2, 0, {"add-in 2 -1"}},
      {kCmdAddIns, &addIns, 3, 0, {}},
      {kCmdPresets, &five, 4, 0, {"presets 4"}},
      {kCmdSystemData, &five, 2, 0, {}},
      {kCmdSystemData, &five, 2, 3, {"add-in 3 5"}},
      {kCmdConfiguration, &configurations, 1, 0, {"configuration 0"}},
      {kCmdConfiguration, &configurations, 5, 0, {"configuration 4"}},
      {kCmdConfiguration, &configurations, 6, 0, {"rename"}},
      {kCmdWebPages, &web, 1, 0, {"web https://a.example/"}},
      {kCmdWebPages, &web, 2, 0, {"web https://WWW.b.example/x"}},
      {kCmdConnections, &five, 1, 0, {}},
      {kCmdNone, &five, 1, 0, {}},
      {kCmdPresets, &five, 0, 0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.command) + " entry " + std::to_string(r.i));
    // A new recorder for each row keeps calls from piling up across rows.
    RecordingActions actions;
    actions.systemDataAddIn = r.systemDataAddIn;
    ActivateListItem(r.command, *r.entries, r.i, actions);
    EXPECT_EQ(actions.calls, r.calls);
  }
}

}  // namespace
}  // namespace tnr
