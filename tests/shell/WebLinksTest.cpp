#include <gtest/gtest.h>

#include <QUrl>
#include <QVariant>
#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>

#include "../support/OrdinaryUser.h"
#include "../support/TempFolder.h"
#include "ShellTestSupport.h"
#include "shell/WebFavourites.h"
#include "shell/WebLinksFile.h"

namespace tnr {
namespace {

using testing::ReadAll;
using testing::MessageLog;
using testing::TempFolder;
using testing::WriteAll;

std::string LE32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

std::string Record(const std::string& name, const std::string& url, int32_t filter) {
  return LE32(static_cast<uint32_t>(name.size())) + name + LE32(static_cast<uint32_t>(url.size())) + url +
         LE32(static_cast<uint32_t>(filter));
}

std::unique_ptr<cWebFav> Fav(const QString& name, const QString& url, qint32 filter) {
  auto f = std::make_unique<cWebFav>();
  f->SetName(name);
  f->SetURL(url);
  f->SetFilter(filter);
  return f;
}

TEST(cWebFav, MembersByPropertyName) {
  cWebFav fav;
  EXPECT_EQ(fav.property("Name").toString(), QString());
  EXPECT_EQ(fav.property("URL").toString(), QString());
  EXPECT_EQ(fav.property("Filter").toInt(), 0);
  const std::pair<QString, qint32> rows[] = {
      {QStringLiteral("Boss pedals"), -7}, {QString(), 70000}, {QStringLiteral("Caf\u00e9 \u20ac"), INT32_MIN}};
  for (const auto& [text, filter] : rows) {
    EXPECT_TRUE(fav.setProperty("Name", text));
    EXPECT_TRUE(fav.setProperty("URL", text + QStringLiteral(" url")));
    EXPECT_TRUE(fav.setProperty("Filter", filter));
    EXPECT_EQ(fav.Name(), text);
    EXPECT_EQ(fav.URL(), text + QStringLiteral(" url"));
    EXPECT_EQ(fav.Filter(), filter);
    EXPECT_EQ(fav.property("Filter").toInt(), filter);
  }
}

TEST(WebLinksFile, LayoutOfARecord) {
  EXPECT_EQ(BuildWebLinks({{"Ab", "h://x", 258}}),
            std::string("\x02\0\0\0" "Ab" "\x05\0\0\0" "h://x" "\x02\x01\0\0", 19));
  EXPECT_EQ(BuildWebLinks({}), "");
}

TEST(WebLinksFile, BadFilesKeepTheRecordsBeforeTheDamage) {
  const std::string good = Record("Boss", "https://www.boss.info", 3);
  const std::string cap(kWebLinkTextCap, 'u');
  struct Case {
    const char* what;
    std::string bytes;
    size_t records;
  } cases[] = {
      {"negative name length", good + LE32(0xFFFFFFFF) + "abcd", 1},
      {"name longer than the rest", good + LE32(50) + "short", 1},
      {"URL length past the cap", good + LE32(1) + "n" + LE32(kWebLinkTextCap + 1) + cap + "u" + LE32(0), 1},
      {"URL at the cap", good + Record("n", cap, 1), 2},
      {"cut in the filter", good + Record("n", "u", 1).substr(0, 12), 1},
      {"cut in a length", good + "\x01\0\0", 1},
      {"damage first", LE32(0x80000000) + good, 0},
      {"empty file", "", 0},
  };
  for (const Case& c : cases) {
    const WebLinksParse p = ParseWebLinks(c.bytes);
    EXPECT_EQ(p.records.size(), c.records) << c.what;
    EXPECT_EQ(p.damaged, c.what != std::string("URL at the cap") && c.what != std::string("empty file")) << c.what;
    if (!p.records.empty()) {
      EXPECT_EQ(p.records[0], (WebLinkRecord{"Boss", "https://www.boss.info", 3})) << c.what;
    }
  }
}

class WebLinksTest : public ::testing::Test {
 protected:
  std::string Data() const { return (folder_.path() / "data").string(); }
  std::string Program() const { return (folder_.path() / "program").string(); }
  void SetUp() override {
    std::filesystem::create_directories(Data());
    std::filesystem::create_directories(Program());
  }
  TempFolder folder_;
  MessageLog messages_;
};

TEST_F(WebLinksTest, RoundTripWithKeys) {
  Favourites list;
  list.Add(Fav(QStringLiteral("Boss"), QStringLiteral("https://www.boss.info/"), -1));
  list.Add(Fav(QString(), QStringLiteral("https://example.org/a b"), 70000));
  list.Add(Fav(QStringLiteral("Caf\u00e9 tones \u20ac"), QString(), 0));
  ASSERT_TRUE(SaveWebLinks(list, Data(), Program(), messages_));
  EXPECT_TRUE(messages_.shown.empty());
  const std::string path = Data() + "/weblinks.dat";
  EXPECT_EQ(ReadAll(path).substr(0, 8), LE32(4) + "Boss");
  EXPECT_NE(ReadAll(path).find("Caf\xE9 tones \x80"), std::string::npos);  // ANSI on disk

  Favourites back;
  back.Add(Fav(QStringLiteral("old"), QStringLiteral("old"), 1), QStringLiteral("x"));
  LoadWebLinks(back, Data(), Program());
  ASSERT_EQ(back.Count(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(back.Key(i), QString::number(i) + QStringLiteral("W"));
    for (const char* member : {"Name", "URL", "Filter"})
      EXPECT_EQ(back.Item(i)->property(member), list.Item(i)->property(member)) << i << member;
  }
  EXPECT_EQ(back.ItemByKey(QStringLiteral("2W")), back.Item(2));
  EXPECT_EQ(back.ItemByKey(QStringLiteral("x")), nullptr);

  // Saved again, byte for byte the same file.
  const std::string first = ReadAll(path);
  ASSERT_TRUE(SaveWebLinks(back, Data(), Program(), messages_));
  EXPECT_EQ(ReadAll(path), first);
}

TEST_F(WebLinksTest, EmptyListIsAnEmptyFile) {
  Favourites list;
  ASSERT_TRUE(SaveWebLinks(list, Data(), Program(), messages_));
  EXPECT_EQ(std::filesystem::file_size(Data() + "/weblinks.dat"), 0u);
  list.Add(Fav(QStringLiteral("stale"), QString(), 0));
  LoadWebLinks(list, Data(), Program());
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(WebLinksTest, ProgramFolderServesUntilTheDataFolderHasAList) {
  WriteAll(Program() + "/weblinks.dat", Record("Starter", "https://start", 0) + Record("", "", 5));
  Favourites list;
  LoadWebLinks(list, Data(), Program());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(1)->property("Name").toString(), QStringLiteral("Starter"));
  EXPECT_EQ(list.Item(2)->property("Name").toString(), QString());  // a name of length 0

  list.Remove(2);
  ASSERT_TRUE(SaveWebLinks(list, Data(), Program(), messages_));
  EXPECT_EQ(ReadAll(Program() + "/weblinks.dat"), Record("Starter", "https://start", 0) + Record("", "", 5));
  EXPECT_EQ(ReadAll(Data() + "/weblinks.dat"), Record("Starter", "https://start", 0));
  LoadWebLinks(list, Data(), Program());
  EXPECT_EQ(list.Count(), 1);

  // Neither folder has one: an empty list.
  std::filesystem::remove(Data() + "/weblinks.dat");
  std::filesystem::remove(Program() + "/weblinks.dat");
  LoadWebLinks(list, Data(), Program());
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(WebLinksTest, DamagedFileLoadsTheRecordsBeforeTheDamage) {
  WriteAll(Data() + "/weblinks.dat", Record("One", "u1", 1) + LE32(0x7FFFFFFF) + "x");
  Favourites list;
  LoadWebLinks(list, Data(), Program());
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(1)->property("URL").toString(), QStringLiteral("u1"));
}

TEST_F(WebLinksTest, FailedWriteKeepsTheOldFileAndTellsTheUser) {
  const std::string old = Record("One", "u1", 1) + Record("Two", "u2", 2);
  WriteAll(Data() + "/weblinks.dat", old);
  Favourites list;
  list.Add(Fav(QStringLiteral("Replacement"), QStringLiteral("https://new"), 9));
  EXPECT_FALSE(SaveWebLinks(list, Data(), Program(), messages_, 5));
  EXPECT_EQ(ReadAll(Data() + "/weblinks.dat"), old);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].find("web shortcuts"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Data()), std::filesystem::directory_iterator()), 1);

  // A data folder that cannot be written at all: the same.
  EXPECT_FALSE(SaveWebLinks(list, Data() + "/weblinks.dat/inside", Program(), messages_));
  EXPECT_EQ(messages_.shown.size(), 2u);
}

// Three shortcuts, the second's name length damaged: the first is read and the user is told, naming
// the file. Unchanged, the close leaves the file as it is, the intact third record with it; changed,
// the damaged file is first kept beside the new one, byte for byte, never over one kept before.
TEST_F(WebLinksTest, ADamagedListIsKeptAsItIsUntilTheUserChangesItAndThenSetAside) {
  const std::string path = Data() + "/weblinks.dat";
  const std::string damaged = Record("One", "https://one", 1) + LE32(0x7FFFFFF0) + "Two" +
                              LE32(9) + "https://2" + LE32(2) + Record("Three", "https://three", 3);
  WriteAll(path, damaged);
  Favourites list;
  WebLinksRead read = LoadWebLinks(list, Data(), Program());
  EXPECT_EQ(read.state, WebLinksRead::State::kDamaged);
  ASSERT_EQ(list.Count(), 1);
  const std::string told = WebLinksReadProblem(read, Data());
  EXPECT_NE(told.find("damaged"), std::string::npos) << told;
  EXPECT_NE(told.find(path), std::string::npos) << told;

  ASSERT_TRUE(SaveChangedWebLinks(list, read, Data(), messages_));
  EXPECT_EQ(ReadAll(path), damaged);
  EXPECT_TRUE(messages_.shown.empty());

  // A kept file from an earlier time stays as it is too.
  WriteAll(path + ".damaged", "earlier");
  list.Add(Fav(QStringLiteral("Four"), QStringLiteral("https://four"), 4));
  ASSERT_TRUE(SaveChangedWebLinks(list, read, Data(), messages_));
  EXPECT_EQ(ReadAll(path), Record("One", "https://one", 1) + Record("Four", "https://four", 4));
  EXPECT_EQ(ReadAll(path + ".damaged"), "earlier");
  EXPECT_EQ(ReadAll(path + ".damaged-2"), damaged);
  EXPECT_TRUE(messages_.shown.empty());
  // The file now holds the list: closing again writes nothing.
  const auto written = std::filesystem::last_write_time(path);
  ASSERT_TRUE(SaveChangedWebLinks(list, read, Data(), messages_));
  EXPECT_EQ(std::filesystem::last_write_time(path), written);
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged-3"));
}

// Shortcuts that nobody changed are not written: a list read from the program folder stays there,
// and a list of the data folder keeps its file untouched.
TEST_F(WebLinksTest, AnUnchangedListIsNotWritten) {
  WriteAll(Program() + "/weblinks.dat", Record("Starter", "https://start", 0));
  Favourites list;
  WebLinksRead read = LoadWebLinks(list, Data(), Program());
  EXPECT_EQ(read.state, WebLinksRead::State::kRead);
  EXPECT_TRUE(WebLinksReadProblem(read, Data()).empty());
  ASSERT_TRUE(SaveChangedWebLinks(list, read, Data(), messages_));
  EXPECT_FALSE(std::filesystem::exists(Data() + "/weblinks.dat"));
  // None anywhere, none written.
  std::filesystem::remove(Program() + "/weblinks.dat");
  read = LoadWebLinks(list, Data(), Program());
  EXPECT_EQ(read.state, WebLinksRead::State::kNoFile);
  ASSERT_TRUE(SaveChangedWebLinks(list, read, Data(), messages_));
  EXPECT_FALSE(std::filesystem::exists(Data() + "/weblinks.dat"));
  // A change is written to the data folder.
  list.Add(Fav(QStringLiteral("Mine"), QStringLiteral("https://mine"), 0));
  ASSERT_TRUE(SaveChangedWebLinks(list, read, Data(), messages_));
  EXPECT_EQ(ReadAll(Data() + "/weblinks.dat"), Record("Mine", "https://mine", 0));
}

// Shortcuts as a Windows program kept them: ANSI letters in the name and the address, a byte that
// Windows-1252 leaves undefined and a tab.
const std::string kBuecher = Record("B\xFC" "cher", "https://b\xFC" "cher.example/caf\xE9?q=\xFC", 1);
const std::string kOdd = Record("Odd", "https://odd.example/\x81\tx", -2);

// Every file of a folder with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files[e.path().filename().string()] = ReadAll(e.path());
  return files;
}

// A list file the user may not read: nothing of it is shown, the user is told why, and the file is
// never replaced unasked: unchanged it stays, changed it is first kept beside the new list.
TEST_F(WebLinksTest, AListFileThatCannotBeReadIsNeverReplacedUnasked) {
  const std::string path = Data() + "/weblinks.dat";
  const std::string bytes = Record("Private", "https://private", 7);
  WriteAll(path, bytes);
  // Root reads every file: root has the reading done by a child that is an ordinary user.
  for (const std::filesystem::path& p : {folder_.path(), std::filesystem::path(Data()), std::filesystem::path(Program())})
    std::filesystem::permissions(p, std::filesystem::perms::all);
  std::filesystem::permissions(path, std::filesystem::perms::none);
  const auto readIt = [&] {
    Favourites mine;
    const WebLinksRead r = LoadWebLinks(mine, Data(), Program());
    return std::to_string(static_cast<int>(r.state)) + "|" + std::to_string(mine.Count()) + "|" +
           WebLinksReadProblem(r, Data());
  };
  const std::optional<std::string> report = ::geteuid() == 0 ? testing::InChildAsOrdinaryUser(readIt) : readIt();
  ASSERT_TRUE(report) << "the child that reads as an ordinary user did not end well";
  EXPECT_EQ(report->substr(0, 4), std::to_string(static_cast<int>(WebLinksRead::State::kUnreadable)) + "|0|");
  EXPECT_NE(report->find("cannot be read:\r\n" + path), std::string::npos) << *report;
  EXPECT_NE(report->find("Permission denied"), std::string::npos) << *report;

  WebLinksRead read;
  read.state = WebLinksRead::State::kUnreadable;
  read.path = path;
  Favourites list;
  // Unchanged, the file is not touched (an ordinary user still may not read it here).
  const auto time = std::filesystem::last_write_time(path) - std::chrono::hours(1);
  std::filesystem::last_write_time(path, time);
  ASSERT_TRUE(SaveChangedWebLinks(list, read, Data(), messages_));
  EXPECT_EQ(std::filesystem::last_write_time(path), time);
  EXPECT_EQ(FilesIn(Data()).size(), 1u);
  list.Add(Fav(QStringLiteral("New"), QStringLiteral("https://new"), 0));
  ASSERT_TRUE(SaveChangedWebLinks(list, read, Data(), messages_));
  std::filesystem::permissions(path + ".unreadable", std::filesystem::perms::owner_read);
  EXPECT_EQ(ReadAll(path + ".unreadable"), bytes);
  EXPECT_EQ(ReadAll(path), Record("New", "https://new", 0));
}

// A list read and closed as it was is never written, wherever it lay and however it was read: the
// file keeps its bytes and its time, nothing is said, and nothing new comes into the data folder.
TEST(WebLinksClose, AListNobodyChangedIsNeverWritten) {
  struct Case {
    const char* what;
    bool inProgramFolder;
    std::string bytes;
    size_t records;
  } cases[] = {
      {"data folder", false, kBuecher + kOdd, 2},
      {"data folder, damaged after the letters", false, kBuecher + kOdd + LE32(0x7FFFFFF0) + "x", 2},
      {"program folder", true, kBuecher + kOdd, 2},
      {"program folder, damaged", true, kBuecher + LE32(3), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    const std::string data = root / "data", program = root / "program";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(program);
    const std::string file = (c.inProgramFolder ? program : data) + "/weblinks.dat";
    WriteAll(file, c.bytes);
    const auto time = std::filesystem::last_write_time(file) - std::chrono::hours(1);
    std::filesystem::last_write_time(file, time);
    const auto dataBefore = FilesIn(data);

    Favourites list;
    WebLinksRead read = LoadWebLinks(list, data, program);
    ASSERT_EQ(read.path, file);
    ASSERT_EQ(list.Count(), static_cast<int>(c.records));
    EXPECT_EQ(list.Item(1)->property("URL").toString().toStdString(), "https://b\u00FCcher.example/caf\u00E9?q=\u00FC");
    MessageLog messages;
    EXPECT_TRUE(SaveChangedWebLinks(list, read, data, messages));
    EXPECT_EQ(ReadAll(file), c.bytes);
    EXPECT_EQ(std::filesystem::last_write_time(file), time);
    EXPECT_EQ(FilesIn(data), dataBefore);
    EXPECT_TRUE(messages.shown.empty());
  }
}

// The list as the web-link window hands it back (new records, copied by member name, one moved,
// one renamed, one address edited, one added): each address nobody edited keeps its bytes, wherever
// its shortcut went; an address typed anew is written in its ASCII form as ever. Read back, it is
// the list saved, and closed again it is not written.
TEST_F(WebLinksTest, AnAddressNobodyEditedKeepsItsBytes) {
  const std::string path = Data() + "/weblinks.dat";
  WriteAll(path, kBuecher + kOdd + Record("Three", "https://three", 3) + Record("Four", "https://b\xFC" "cher.example/4", 4));
  Favourites read;
  WebLinksRead asRead = LoadWebLinks(read, Data(), Program());
  ASSERT_EQ(read.Count(), 4);

  Favourites edited;
  for (const int i : {2, 3, 1, 4}) {
    auto copy = std::make_unique<cWebFav>();
    for (const char* member : {"Filter", "Name", "URL"}) copy->setProperty(member, read.Item(i)->property(member));
    edited.Add(std::move(copy));
  }
  edited.Item(2)->setProperty("Name", QStringLiteral("Drei"));
  edited.Item(4)->setProperty("URL", read.Item(4)->property("URL").toString() + QStringLiteral("?neu"));
  edited.Add(Fav(QStringLiteral("Five"), QStringLiteral(u"https://b\u00FCcher.example/5"), 5));
  ASSERT_TRUE(SaveChangedWebLinks(edited, asRead, Data(), messages_));
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(ReadAll(path), kOdd + Record("Drei", "https://three", 3) + kBuecher +
                               Record("Four", "https://xn--bcher-kva.example/4?neu", 4) +
                               Record("Five", "https://xn--bcher-kva.example/5", 5));

  Favourites back;
  LoadWebLinks(back, Data(), Program());
  ASSERT_EQ(back.Count(), 5);
  for (int i = 1; i <= 5; ++i) {
    for (const char* member : {"Name", "Filter"})
      EXPECT_EQ(back.Item(i)->property(member).toString().toStdString(),
                edited.Item(i)->property(member).toString().toStdString())
          << i << member;
    // The ones typed anew come back in their ASCII form, the same page.
    const QString url = back.Item(i)->property("URL").toString(), typed = edited.Item(i)->property("URL").toString();
    if (i <= 3) EXPECT_EQ(url.toStdString(), typed.toStdString()) << i;
    else EXPECT_EQ(QUrl(url), QUrl(typed)) << i;
  }
  const auto written = std::filesystem::last_write_time(path) - std::chrono::hours(1);
  std::filesystem::last_write_time(path, written);
  ASSERT_TRUE(SaveChangedWebLinks(edited, asRead, Data(), messages_));
  EXPECT_EQ(std::filesystem::last_write_time(path), written);
}

// A damaged or unreadable list in the data folder, and a new list that does not fit on the disk
// (or an old file that has no free name to be kept under): the old file stays in its place, whole,
// nothing new is left beside it, and the message names it; the next start reads that file again,
// not the program folder's list. Then, with room, the new list takes its place (the address nobody
// edited in its own bytes) and the old bytes are kept beside it.
TEST(WebLinksClose, ANewListThatCannotBeWrittenLeavesTheOldFileInItsPlace) {
  using State = WebLinksRead::State;
  const struct Case {
    const char* what;
    State state;
    size_t writeLimit;
    bool keptNamesTaken;
    const char* reason;
  } cases[] = {
      {"damaged, full disk", State::kDamaged, 5, false, "(No space left on device while writing"},
      {"unreadable, full disk", State::kUnreadable, 5, false, "(No space left on device while writing"},
      {"damaged, no free name to keep it under", State::kDamaged, std::numeric_limits<size_t>::max(), true,
       "aside: no free name beside it)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool damaged = c.state == State::kDamaged;
    TempFolder root;
    const std::string data = root / "data", program = root / "program";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(program);
    WriteAll(program + "/weblinks.dat", Record("Starter", "https://start", 0));
    const std::string path = data + "/weblinks.dat";
    const std::string old = kBuecher + LE32(0x7FFFFFF0) + "rest";
    WriteAll(path, old);
    std::map<std::string, std::string> before{{"weblinks.dat", old}};
    for (int n = 1; c.keptNamesTaken && n < 1000; ++n) {
      const std::string name = "weblinks.dat.damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
      WriteAll(data + "/" + name, "taken");
      before[name] = "taken";
    }
    Favourites list;
    WebLinksRead read = LoadWebLinks(list, data, program);
    ASSERT_EQ(read.state, State::kDamaged);
    if (!damaged) {
      // As a file the user may not read: nothing of it was shown.
      read.state = c.state;
      read.records.clear();
      list.Clear();
    }
    list.Add(Fav(QStringLiteral("New"), QStringLiteral("https://new"), 0));

    MessageLog messages;
    EXPECT_FALSE(SaveChangedWebLinks(list, read, data, messages, c.writeLimit));
    EXPECT_EQ(FilesIn(data), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find(c.reason), std::string::npos) << messages.shown[0];
    EXPECT_NE(messages.shown[0].find(")\r\nThe old file stays as it is:\r\n" + path), std::string::npos) << messages.shown[0];
    Favourites next;
    EXPECT_EQ(LoadWebLinks(next, data, program).path, path);

    const std::string kept = damaged ? "weblinks.dat.damaged" : "weblinks.dat.unreadable";
    std::filesystem::remove(data + "/" + kept);
    before.erase(kept);
    ASSERT_TRUE(SaveChangedWebLinks(list, read, data, messages));
    before[kept] = old;
    before["weblinks.dat"] = (damaged ? kBuecher : std::string()) + Record("New", "https://new", 0);
    EXPECT_EQ(FilesIn(data), before);
    EXPECT_EQ(messages.shown.size(), 1u);
  }
}

// What the user is told of a list file not read whole: how many shortcuts were read, and what
// becomes of the file, which is true of where it lies.
TEST(WebLinksReadProblem, SaysWhatWasReadAndWhatBecomesOfTheFile) {
  const std::string inData = "/home/u/data/weblinks.dat";
  const std::string inProgram = "/opt/tonarium/weblinks.dat";
  const WebLinkRecord one{"One", "https://one", 1};
  const std::string damaged = "The web shortcuts file is damaged:\r\n";
  const std::string unreadable = "The web shortcuts file cannot be read:\r\n";
  const std::string keptDamaged =
      "The file stays as it is; when you change the shortcuts, it is kept beside the new list under a name ending "
      "in \".damaged\".";
  const std::string savedInData =
      "The file stays as it is; when you change the shortcuts, they are saved as\r\n" + inData;
  struct Case {
    WebLinksRead::State state;
    std::string path;
    size_t records;
    std::string dataFolder;
    std::string told;
  } cases[] = {
      {WebLinksRead::State::kDamaged, inData, 0, "/home/u/data",
       damaged + inData + "\r\nNone of its shortcuts could be read. " + keptDamaged},
      {WebLinksRead::State::kDamaged, inData, 1, "/home/u/data",
       damaged + inData + "\r\nOnly the first shortcut could be read. " + keptDamaged},
      {WebLinksRead::State::kDamaged, inData, 2, "/home/u/data",
       damaged + inData + "\r\nOnly the first 2 shortcuts could be read. " + keptDamaged},
      {WebLinksRead::State::kDamaged, inProgram, 1, "/home/u/data",
       damaged + inProgram + "\r\nOnly the first shortcut could be read. " + savedInData},
      {WebLinksRead::State::kDamaged, inData, 2, "",
       damaged + inData + "\r\nOnly the first 2 shortcuts could be read. The file stays as it is."},
      {WebLinksRead::State::kUnreadable, inData, 0, "/home/u/data",
       unreadable + inData +
           "\r\n(Permission denied)\r\nThe file stays as it is; when you change the shortcuts, it is kept beside "
           "the new list under a name ending in \".unreadable\"."},
      {WebLinksRead::State::kUnreadable, inProgram, 0, "/home/u/data",
       unreadable + inProgram + "\r\n(Permission denied)\r\n" + savedInData},
      {WebLinksRead::State::kRead, inData, 2, "/home/u/data", ""},
      {WebLinksRead::State::kNoFile, "", 0, "/home/u/data", ""},
  };
  for (const Case& c : cases) {
    WebLinksRead read;
    read.state = c.state;
    read.path = c.path;
    read.reason = c.state == WebLinksRead::State::kUnreadable ? "Permission denied" : "";
    read.records.assign(c.records, one);
    EXPECT_EQ(WebLinksReadProblem(read, c.dataFolder), c.told);
  }
}

TEST_F(WebLinksTest, RecordsOfAnotherClassAreReadByName) {
  // A plug-in's own record class: its members found only by name.
  Favourites list;
  auto own = std::make_unique<QObject>();
  own->setProperty("Name", QStringLiteral("Plug-in link"));
  own->setProperty("URL", QStringLiteral("https://plugin"));
  own->setProperty("Filter", 12);
  list.Add(std::move(own), QStringLiteral("P1"));
  auto partial = std::make_unique<QObject>();
  partial->setProperty("Name", QStringLiteral("No address"));
  list.Add(std::move(partial));
  EXPECT_FALSE(list.Add(Fav(QStringLiteral("dup"), QString(), 0), QStringLiteral("P1")));
  EXPECT_EQ(list.Count(), 2);
  ASSERT_TRUE(SaveWebLinks(list, Data(), Program(), messages_));
  EXPECT_EQ(ReadAll(Data() + "/weblinks.dat"),
            Record("Plug-in link", "https://plugin", 12) + Record("No address", "", 0));
}

}  // namespace
}  // namespace tnr
