#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/TempFolder.h"
#include "files/AtomicFile.h"
#include "files/FileHelpers.h"

namespace tnr {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;

class TempDir : public ::testing::Test {
 protected:
  testing::TempFolder folder_{"tnr-files-"};
  const fs::path& dir_ = folder_.path();
};

TEST(PathTest, LastElementAndFileName) {
  struct Case { const char* path; const char* last; };
  const Case cases[] = {{"C:\\a\\b.txt", "b.txt"}, {"C:\\a\\", ""}, {"b.txt", "b.txt"},
                        {"/home/u/x.syx", "x.syx"}, {"/home/u/", ""}, {"", ""},
                        {"dir\\sub/mixed.mid", "mixed.mid"}};
  for (const auto& c : cases) {
    EXPECT_EQ(LastPathElement(c.path), c.last) << c.path;
    EXPECT_EQ(FileNameOfPath(c.path), c.last) << c.path;
  }
}

TEST(PathTest, TrimAtNull) {
  EXPECT_EQ(TrimAtNull(std::string("abc\0def", 7)), "abc");
  EXPECT_EQ(TrimAtNull(std::string("\0abc", 4)), "");
  EXPECT_EQ(TrimAtNull("abc"), "abc");
}

TEST(PathTest, MakeFilePath) {
  struct Case { const char* name; const char* folder; const char* program; const char* path; };
  const Case cases[] = {
      {"a.txt", "", "/opt/tnr", "/opt/tnr/a.txt"},
      {"a.txt", "", "D:\\", "D:\\a.txt"},           // a root already ends with a separator
      {"sub\\a.txt", "", "/opt/tnr", "sub\\a.txt"},  // a name with a path is used as it is
      {"sub/a.txt", "", "/opt/tnr", "sub/a.txt"},
      {"sub\\a.txt", "D:\\x", "/opt/tnr", "D:\\x/sub\\a.txt"},
      {"", "D:\\x", "/opt/tnr", "D:\\x/"},
      {"a.txt", "/data/", "/opt/tnr", "/data/a.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeFilePath(c.name, c.folder, c.program), c.path) << c.name << " in " << c.folder;
}

// What a text without a file proposes as its name: safe on every system, ending in ".txt", and
// never the name of the set it reports on.
TEST(PathTest, ReportFileNameIsATextFileNameMadeSafe) {
  const std::string accents = "\xC3\xA9";  // one character, two bytes
  std::string longTitle;
  while (longTitle.size() < 300) longTitle += accents;
  struct Case { std::string title; std::string name; };
  const Case cases[] = {
      {"mine.syx", "mine.txt"},
      {"Live.GXG", "Live.txt"},
      {"set.zip", "set.txt"},
      {"notes.txt", "notes.txt"},
      {"NOTES.TXT", "NOTES.txt"},
      {"GT-8 1-1 AC/DC VOL.2", "GT-8 1-1 AC-DC VOL.2.txt"},
      {"GT-6 3-2 a\\b:c*d?e\"f<g>h|i", "GT-6 3-2 a-b-c-d-e-f-g-h-i.txt"},
      {"tab\there\x01", "tab-here-.txt"},
      {"  ..hidden. ", "hidden.txt"},
      {"..", "Report.txt"},
      {"", "Report.txt"},
      {"Caf\xC3\xA9 set.mid", "Caf\xC3\xA9 set.txt"},
      {"/home/me/sets/bank8.syx", "home-me-sets-bank8.txt"},  // never a name that starts like an option
      {"-- Live --", "Live --.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReportFileName(c.title), c.name) << c.title;
  // A long title is cut between characters, and the whole name still fits a file system's 255.
  const std::string cut = ReportFileName(longTitle);
  EXPECT_EQ(cut.size(), 254u);
  EXPECT_EQ(cut.substr(cut.size() - 4), ".txt");
  EXPECT_EQ(cut.substr(0, 250), longTitle.substr(0, 250));
}

// A path kept of the user's choice names the file as the system finds it, without "." or "..":
// a ".." after a link leaves the folder the link leads to.
TEST_F(TempDir, CleanPathNamesTheFileTheSystemWould) {
  struct Case { std::string path; std::string clean; };
  const Case cases[] = {
      {"/a/./b//c/", "/a/b/c"}, {"/a/b/../c", "/a/c"}, {"/a/b/../../../x", "/x"}, {"/", "/"},
      {"sets/../bank.syx", "sets/../bank.syx"},  // not a full path: given back as it is
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanPath(c.path), c.clean) << c.path;
  fs::create_directories(dir_ / "deep" / "real");
  fs::create_directory_symlink(dir_ / "deep" / "real", dir_ / "link");
  EXPECT_EQ(CleanPath((dir_ / "link" / ".." / "bank.syx").string()), (dir_ / "deep" / "bank.syx").string());
  EXPECT_EQ(CleanPath((dir_ / "link" / "." / "bank.syx").string()), (dir_ / "link" / "bank.syx").string());
}

TEST_F(TempDir, FileExistsIn) {
  std::ofstream(dir_ / "GTinit_0.dat") << "x";
  fs::create_directories(dir_ / "Plugins");
  const std::string d = dir_.string();
  EXPECT_TRUE(FileExistsIn("GTinit_0.dat", d, kAttrFiles, ""));
  EXPECT_TRUE(FileExistsIn("GTinit_*.dat", d, kAttrFiles, ""));
  EXPECT_TRUE(FileExistsIn("GTinit_?.dat", d, kAttrFiles, ""));
  EXPECT_FALSE(FileExistsIn("GTinit_1.dat", d, kAttrFiles, ""));
  EXPECT_FALSE(FileExistsIn("Plugins", d, kAttrFiles, ""));
  EXPECT_TRUE(FileExistsIn("Plugins", d, kAttrFolders, ""));
  EXPECT_TRUE(FileExistsIn("GTinit_0.dat", "", kAttrFiles, d));  // the program folder
  EXPECT_FALSE(FileExistsIn("a.txt", (dir_ / "missing").string(), kAttrFiles, ""));
  EXPECT_FALSE(FileExistsIn("*.txt", (dir_ / "missing").string(), kAttrFiles, ""));
  EXPECT_FALSE(FileExistsIn("", d, kAttrFiles, ""));
}

TEST(UtilityTest, SwapLong) {
  EXPECT_EQ(SwapLong(1), 16777216);
  EXPECT_EQ(SwapLong(0x12345678), 0x78563412);
  EXPECT_EQ(SwapLong(-1), -1);
  for (int32_t v : {0, 1, -2, 0x7FFFFFFF, static_cast<int32_t>(0x80000000), 123456789})
    EXPECT_EQ(SwapLong(SwapLong(v)), v);
}

TEST(UtilityTest, IsCompatibleLevel) {
  struct Case { int32_t value; bool ok; };
  const Case cases[] = {
      {1024, true}, {768, false}, {768 + 4 * 65536, false},  // byte 1 decides when not 0
      {262144, true}, {255, false}, {0, false}, {3 * 65536, false}, {4 << 24, true},
      {5 * 256 + 200, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCompatibleLevel(c.value), c.ok) << c.value;
}

TEST_F(TempDir, SaveTextFileWritesItsLinesWithTheLineEndGivenAndEndsTheLastOne) {
  struct Case { const char* text; const char* lineBreak; const char* file; };
  const Case cases[] = {
      {"", "\r\n", "\r\n"},
      {"one", "\r\n", "one\r\n"},
      {"one\r\n", "\r\n", "one\r\n"},   // a text that ends its last line is written as it is
      {"a\nb\n", "\r\n", "a\r\nb\r\n"},  // bare line feeds become CRLF
      {"a\r\nb", "\r\n", "a\r\nb\r\n"},
      {"a\n\n", "\r\n", "a\r\n\r\n"},    // an empty last line stays
      {"a\nb", "\n", "a\nb\n"},
      {"a\r\nb\n", "\n", "a\nb\n"},
      {"a\nb\n", "\r", "a\rb\r"},
  };
  for (const auto& c : cases) {
    fs::path p = dir_ / "out.txt";
    const Outcome saved = SaveTextFile(p.string(), c.text, c.lineBreak);
    ASSERT_TRUE(saved) << saved.Reason();
    EXPECT_EQ(ReadAll(p), c.file) << c.text;
  }
}

TEST_F(TempDir, FailedWriteKeepsTheOldFile) {
  fs::path p = dir_ / "bank.syx";
  std::ofstream(p, std::ios::binary) << "good copy";
  const Outcome full = WriteFileAtomically(p.string(), std::string(5000, 'x'), 1000);
  EXPECT_FALSE(full);
  EXPECT_FALSE(full.Reason().empty());
  EXPECT_EQ(ReadAll(p), "good copy");
  // No temporary file is left behind.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);

  EXPECT_FALSE(WriteFileAtomically((dir_ / "missing" / "x.syx").string(), "x"));
  EXPECT_TRUE(WriteFileAtomically(p.string(), "new"));
  EXPECT_EQ(ReadAll(p), "new");
}

// A text is saved as every file is: through a link to the file it names, keeping a private
// file's mode, and never over a read-only file.
TEST_F(TempDir, ATextIsSavedWhereItsLinkLeadsAndKeepsItsMode) {
  fs::create_directories(dir_ / "notes");
  const fs::path real = dir_ / "notes" / "setlist.txt";
  std::ofstream(real, std::ios::binary) << "old";
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("notes/setlist.txt", dir_ / "setlist.txt");

  const Outcome saved = SaveTextFile((dir_ / "setlist.txt").string(), "song 1\nsong 2");
  ASSERT_TRUE(saved) << saved.Reason();
  EXPECT_TRUE(fs::is_symlink(dir_ / "setlist.txt"));
  EXPECT_EQ(ReadAll(real), "song 1\r\nsong 2\r\n");
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  fs::permissions(real, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Outcome refused = SaveTextFile((dir_ / "setlist.txt").string(), "song 3");
  EXPECT_EQ(refused.Reason(), "\"" + real.string() + "\" is read-only");
  EXPECT_EQ(ReadAll(real), "song 1\r\nsong 2\r\n");
}

}  // namespace
}  // namespace tnr
