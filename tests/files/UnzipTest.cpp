/*
 * Tests cUnzip and its helpers SplitZipPath and SafeBaseName on archives that MakeZip writes into
 * a temporary folder. UnzipEnv ties one cUnzip to recorded messages and a FileBuffer: Make writes
 * a.zip and points the cUnzip at it, Directory lists members numbered from 1, and UnzipToMemory
 * takes one member into the buffer under the kZipEntry owner. The tests cover the listing, the
 * message for an unreadable archive, buffer ownership on success and failure, passwords, and
 * refusal of oversized, misdeclared or damaged members.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "files/FileHelpers.h"
#include "files/Unzip.h"

namespace tnr {
namespace {

using testing::MakeZip;
using testing::RecordedMessages;
using testing::Slurp;
using testing::TempFolder;
using testing::ZipEntrySpec;
namespace fs = std::filesystem;

// The help id the unzip error messages carry.
constexpr int kUnzipHelp = 2007;

TEST(UnzipTest, MemberPathsSplitAtTheLastSlash) {
  struct Case {
    std::string path, folder, name;
  };
  // Only '/' splits; a backslash stays in the name. A trailing slash gives an empty name and a
  // leading one an empty folder. The last case is built with length 6 so it holds a zero byte, and
  // the path is read only up to it: "a/b" splits into "a" and "b".
  const Case cases[] = {
      {"docs/readme.txt", "docs", "readme.txt"},
      {"a/b/c.syx", "a/b", "c.syx"},
      {"docs/", "docs", ""},
      {"/x.syx", "", "x.syx"},
      {"top.txt", "", "top.txt"},
      {"..\\evil.txt", "", "..\\evil.txt"},
      {std::string("a/b\0/c", 6), "a", "b"},
  };
  for (const Case& c : cases) {
    const ZipPath split = SplitZipPath(c.path);
    EXPECT_EQ(split.folder, c.folder) << c.path;
    EXPECT_EQ(split.name, c.name) << c.path;
  }
}

TEST(UnzipTest, NamesFromOutsideAreCutToASafeBaseName) {
  // The name keeps only what follows the last '/', '\' or drive colon; "..", "." and empty results
  // give "".
  const std::pair<std::string, std::string> cases[] = {
      {"bank.syx", "bank.syx"},
      {"../../up.txt", "up.txt"},
      {"..\\..\\up.txt", "up.txt"},
      {"C:evil.txt", "evil.txt"},
      {"C:\\Windows\\win.ini", "win.ini"},
      {"a/..", ""},
      {"..", ""},
      {".", ""},
      {"folder/", ""},
      {"", ""},
  };
  for (const auto& [name, base] : cases) EXPECT_EQ(SafeBaseName(name), base) << name;
}

// One archive, its reader, the buffer it fills and the last failure's reason.
struct UnzipEnv {
  TempFolder dir;
  RecordedMessages messages;
  FileBuffer buffer;
  cUnzip unzip{messages};
  std::string error;

  // Rewrites a.zip each call and resets the reader to it.
  void Make(const std::vector<ZipEntrySpec>& entries) {
    MakeZip(dir.path() / "a.zip", entries);
    unzip.SetZipFile(dir / "a.zip");
  }
  // Takes member `index` out and keeps the reason of a failure in `error`.
  Outcome Unzip(int32_t index) {
    Outcome taken = unzip.UnzipToMemory(index, buffer);
    error = taken.Reason();
    return taken;
  }
  // Copies the buffer's bytes as they are, zero bytes included.
  std::string Taken() const {
    return std::string(buffer.Bytes().begin(), buffer.Bytes().end());
  }
};

TEST(UnzipTest, ListingSkipsFoldersAndKeepsTheArchiveOrder) {
  UnzipEnv env;
  // The fourth field marks a folder entry; the third is a password, which makes the member
  // encrypted.
  env.Make({{"docs/", "", "", true},
            {"docs/readme.txt", "read me", ""},
            {"a/b/c.syx", std::string(1200000, 'x'), ""},
            {"/x.syx", "", ""},
            {"secret.txt", "hidden", "pw"}});
  // Directory returns 0 here and also for unreadable archives, so the file count, not the return
  // value, tells them apart.
  EXPECT_EQ(env.unzip.Directory(), 0);
  ASSERT_EQ(env.unzip.FileCount(), 4);
  const struct {
    std::string name, folder;
    int64_t size;
    bool encrypted;
  } expected[] = {{"readme.txt", "docs", 7, false},
                  {"c.syx", "a/b", 1200000, false},
                  {"x.syx", "", 0, false},
                  {"secret.txt", "", 6, true}};
  for (int32_t i = 1; i <= 4; ++i) {
    const auto& e = expected[i - 1];
    EXPECT_EQ(env.unzip.FileName(i), e.name) << i;
    EXPECT_EQ(env.unzip.FileDirectory(i), e.folder) << i;
    EXPECT_EQ(env.unzip.FileSize(i), e.size) << i;
    EXPECT_EQ(env.unzip.FileEncrypted(i), e.encrypted) << i;
  }
  // Index 0 and index 5 are outside 1 to 4 and give an empty name and size 0.
  EXPECT_EQ(env.unzip.FileName(0), "");
  EXPECT_EQ(env.unzip.FileSize(5), 0);
  EXPECT_TRUE(env.messages.shown.empty());

  // A second listing adds to the first; a new archive path empties the list.
  env.unzip.Directory();
  EXPECT_EQ(env.unzip.FileCount(), 8);
  EXPECT_EQ(env.unzip.FileName(5), "readme.txt");
  // Setting the same path again still empties the list.
  env.unzip.SetZipFile(env.unzip.ZipFile());
  EXPECT_EQ(env.unzip.FileCount(), 0);
}

TEST(UnzipTest, AnArchiveThatCannotBeReadListsNothingAndSaysWhy) {
  UnzipEnv env;
  env.Make({{"one.txt", std::string(5000, 'a'), ""}, {"two.txt", "b", ""}});
  const std::string whole = Slurp(env.dir.path() / "a.zip");
  // Half an archive cannot be read, and neither can a missing file; each gives one exclamation
  // message with text before " doing unzip".
  testing::WriteAll(env.dir.path() / "cut.zip", whole.substr(0, whole.size() / 2));
  for (const char* name : {"cut.zip", "missing.zip"}) {
    env.messages.shown.clear();
    env.unzip.SetZipFile(env.dir / name);
    EXPECT_EQ(env.unzip.Directory(), 0);
    EXPECT_EQ(env.unzip.FileCount(), 0) << name;
    ASSERT_EQ(env.messages.shown.size(), 1u) << name;
    EXPECT_TRUE(env.messages.shown[0].text.ends_with(" doing unzip")) << env.messages.shown[0].text;
    EXPECT_GT(env.messages.shown[0].text.size(), std::string(" doing unzip").size());
    EXPECT_EQ(env.messages.shown[0].icon, MessageIcon::kExclamation);
    EXPECT_EQ(env.messages.shown[0].help, kUnzipHelp);
  }
}

TEST(UnzipTest, AMemberComesOutWholeIntoTheBufferAsAZipEntry) {
  UnzipEnv env;
  std::string syx = "\xF0\x41\x10\x00";
  // Four fixed bytes followed by 3000 bytes.
  for (int i = 0; i < 3000; ++i) syx += static_cast<char>(i % 128);
  env.Make({{"one/bank.syx", syx, ""}, {"two/bank.syx", "other bytes", ""}});
  env.unzip.Directory();
  // Member 2 is the second listed, "two/bank.syx", though both share a name.
  ASSERT_TRUE(env.Unzip(2)) << env.error;
  EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kZipEntry);
  EXPECT_EQ(env.Taken(), "other bytes");
  // The buffer must be released before the next member can be taken; a busy buffer is refused, as
  // the next test shows.
  env.buffer.Release(FileBuffer::kZipEntry);
  ASSERT_TRUE(env.Unzip(1)) << env.error;
  EXPECT_EQ(env.Taken(), syx);
}

TEST(UnzipTest, NothingIsTakenFromAnEmptyMemberOrIntoABusyBuffer) {
  UnzipEnv env;
  env.Make({{"empty.syx", "", ""}, {"full.txt", "text", ""}});
  env.unzip.Directory();
  // An empty member gives false with no reason and leaves the buffer free; index 3 is past the two
  // members.
  EXPECT_FALSE(env.Unzip(1));
  EXPECT_EQ(env.error, "");
  EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kFree);
  EXPECT_FALSE(env.Unzip(3));

  ASSERT_TRUE(env.buffer.Acquire(FileBuffer::kMidiInput));
  env.buffer.Assign(FileBuffer::kMidiInput, std::vector<uint8_t>{0xF0, 0x41});
  // A buffer held by another owner refuses the member with a reason and keeps that owner's two
  // bytes.
  EXPECT_FALSE(env.Unzip(2));
  EXPECT_NE(env.error, "");
  EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kMidiInput);
  EXPECT_EQ(env.buffer.Size(), 2u);
}

TEST(UnzipTest, PasswordsRightWrongBlankAndCancelled) {
  UnzipEnv env;
  env.Make({{"locked/pw.txt", "the secret text", "Open Sesame"}});
  env.unzip.Directory();
  std::string given;
  bool cancel = false;
  std::vector<std::pair<std::string, std::string>> asked;  // prompt, name
  // The callback must receive an empty password. It records the prompt and the member's full path,
  // then hands back the chosen password and cancel flag.
  env.unzip.PasswordRequest = [&](std::string& password, std::string& prompt, std::string& name,
                                  bool& cancelled) {
    EXPECT_EQ(password, "");
    asked.push_back({prompt, name});
    password = given;
    cancelled = cancel;
  };

  given = "  Open Sesame ";  // blanks around it do not count
  ASSERT_TRUE(env.Unzip(1)) << env.error;
  EXPECT_EQ(env.Taken(), "the secret text");
  env.buffer.Release(FileBuffer::kZipEntry);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "Enter password for: ");
  EXPECT_EQ(asked[0].second, "locked/pw.txt");

  // Case matters: a wrong password fails with a reason and frees the buffer.
  given = "open sesame";
  EXPECT_FALSE(env.Unzip(1));
  EXPECT_NE(env.error, "");
  EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kFree);

  // Blanks alone, or a cancelled request, give false with no reason, as if no password was tried.
  for (const auto& [password, cancelled] : {std::pair<std::string, bool>{"   ", false}, {"Open Sesame", true}}) {
    given = password;
    cancel = cancelled;
    EXPECT_FALSE(env.Unzip(1));
    EXPECT_EQ(env.error, "") << "no password is no error";
    EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kFree);
  }
}

// The little-endian 32-bit field at `at`.
void Put32(std::string& bytes, size_t at, uint32_t v) {
  // Low byte first: v = 0x000003E8 writes E8 03 00 00.
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// Declares another uncompressed size for every member, in the local and the central headers.
std::string WithDeclaredSize(std::string zip, uint32_t size) {
  // Local headers start "PK\3\4" with the uncompressed size at offset 22; central headers start
  // "PK\1\2" with it at offset 24. Each search resumes after the signature just found.
  for (size_t at = zip.find("PK\x03\x04"); at != std::string::npos; at = zip.find("PK\x03\x04", at + 4))
    Put32(zip, at + 22, size);
  for (size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4))
    Put32(zip, at + 24, size);
  return zip;
}

TEST(UnzipTest, AHostileOrDamagedMemberIsRefusedAndTheBufferStaysFree) {
  UnzipEnv env;
  // Zeros past the cap: a small archive that would fill the memory.
  env.Make({{"bomb.syx", std::string(cUnzip::kMaxEntryBytes + 1, '\0'), ""}});
  const std::string bomb = Slurp(env.dir.path() / "a.zip");
  // The zeros compress so well that the archive stays under 100000 bytes.
  EXPECT_LT(bomb.size(), 100000u);
  // The same archive claiming a small size; and one whose compressed data is damaged.
  testing::WriteAll(env.dir.path() / "liar.zip", WithDeclaredSize(bomb, 1000));
  env.Make({{"data.txt", std::string(20000, 'q') + "tail", ""}});
  std::string damaged = Slurp(env.dir.path() / "a.zip");
  const size_t data = damaged.find("data.txt") + 8;
  // Inverts eight bytes starting four past the end of the member's name in its local header, which
  // the test takes as its compressed data.
  for (size_t k = data + 4; k < data + 12; ++k) damaged[k] = static_cast<char>(~damaged[k]);
  testing::WriteAll(env.dir.path() / "damaged.zip", damaged);
  testing::WriteAll(env.dir.path() / "bomb.zip", bomb);

  // Each archive still lists its one member, but taking it fails with a reason and leaves the
  // buffer free and empty.
  for (const char* name : {"bomb.zip", "liar.zip", "damaged.zip"}) {
    env.unzip.SetZipFile(env.dir / name);
    env.unzip.Directory();
    ASSERT_EQ(env.unzip.FileCount(), 1) << name;
    EXPECT_FALSE(env.Unzip(1)) << name;
    EXPECT_NE(env.error, "") << name;
    EXPECT_EQ(env.buffer.FileBufferBusy(), FileBuffer::kFree) << name;
    EXPECT_TRUE(env.buffer.Empty()) << name;
  }
}

}  // namespace
}  // namespace tnr
