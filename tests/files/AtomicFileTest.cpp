// The one writer of every save: what it writes to (through links), the modes and group it keeps or
// gives, what it refuses, what a failure leaves, and the temporary file on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../support/OrdinaryUser.h"
#include "../support/TempFolder.h"
#include "files/AtomicFile.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tnr {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

const std::string kTail = ".tnr000042.tmp";

TEST(TemporaryNameTest, FitsInAFileNameAndIsCutBetweenCharacters) {
  const std::string clef = "\xF0\x9D\x84\x9E";  // four bytes in UTF-8
  const struct {
    const char* what;
    std::string target;
    uint32_t number;
    std::string name;
  } cases[] = {
      {"a short name", "bank 1.syx", 42, "bank 1.syx" + kTail},
      {"the number as six digits", "b.syx", 1234567, "b.syx.tnr234567.tmp"},
      {"the longest name kept whole", std::string(241, 'a'), 42, std::string(241, 'a') + kTail},
      {"one byte too long", std::string(242, 'a'), 42, std::string(241, 'a') + kTail},
      {"the longest file name", std::string(255, 'a'), 42, std::string(241, 'a') + kTail},
      {"a cut inside a two-byte character", Repeat("\xC3\xA9", 127) + "a", 42,
       Repeat("\xC3\xA9", 120) + kTail},
      {"a cut inside a four-byte character", Repeat(clef, 63) + "abc", 42,
       Repeat(clef, 60) + kTail},
      {"a cut just before a character", "a" + Repeat("\xC3\xA9", 127), 42,
       "a" + Repeat("\xC3\xA9", 120) + kTail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = TemporaryNameFor(c.target, c.number);
    EXPECT_EQ(name, c.name);
    EXPECT_LE(name.size(), kLongestFileName);
  }
}

#ifndef _WIN32

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

gid_t GroupOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_gid : static_cast<gid_t>(-1);
}

void Make(const fs::path& p, const std::string& bytes, mode_t mode) {
  fs::create_directories(p.parent_path());
  WriteAll(p, bytes);
  ::chmod(p.c_str(), mode);
}

void Link(const fs::path& link, const fs::path& to) { fs::create_symlink(to, link); }

class UmaskAs {
 public:
  explicit UmaskAs(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskAs() { ::umask(old_); }
  UmaskAs(const UmaskAs&) = delete;
  UmaskAs& operator=(const UmaskAs&) = delete;

 private:
  mode_t old_;
};

// Everything below a folder: each entry's kind, mode, owner and bytes or link target; equal
// snapshots mean that nothing was touched, made or left behind.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + ":" +
                       std::to_string(st.st_gid) + " ";
    if (S_ISLNK(st.st_mode))
      what += fs::read_symlink(e.path()).string();
    else if (S_ISREG(st.st_mode))
      what += ReadAll(e.path());
    out[e.path().lexically_relative(dir).string()] = what;
  }
  return out;
}

// Names below `dir` that have the temporary files' mark.
std::vector<std::string> Leftovers(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().filename().string().find(".tnr") != std::string::npos)
      out.push_back(e.path().string());
  return out;
}

std::string WithFolder(std::string text, const fs::path& dir) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at))
    text.replace(at, 1, dir.string());
  return text;
}

const std::string kNew = "the new bytes of the save\n";

// Where a save lands and what mode and group the file has then; the temporary file on the way is
// the user's alone and lies beside the file it replaces.
TEST(AtomicFileTest, ASaveWritesTheFileTheUserMeansWithItsModeAndGroup) {
  const gid_t other = 65534;
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> make;
    std::string saved;  // below the folder
    std::string file;   // the file that holds the bytes after, below the folder
    mode_t mode;        // its mode after
    mode_t umask = 0;
    std::vector<std::string> links = {};  // still links after
    gid_t group = static_cast<gid_t>(-1);  // its group after, when set
  };
  const std::string longName = std::string(251, 'n') + ".syx";
  const std::string utf8Name = Repeat("\xC3\xA9", 125) + "a.syx";
  const Case cases[] = {
      {"a file of the user's", [](const fs::path& d) { Make(d / "bank.syx", "old", 0644); },
       "bank.syx", "bank.syx", 0644},
      {"a private file", [](const fs::path& d) { Make(d / "bank.syx", "old", 0600); }, "bank.syx",
       "bank.syx", 0600},
      {"a file shared with a group",
       [&](const fs::path& d) {
         Make(d / "bank.syx", "old", 0640);
         if (root) {
           ASSERT_EQ(::chown((d / "bank.syx").c_str(), static_cast<uid_t>(-1), other), 0);
         }
       },
       "bank.syx", "bank.syx", 0640, 0, {}, root ? other : static_cast<gid_t>(-1)},
      {"a new file", [](const fs::path&) {}, "bank.syx", "bank.syx", 0666},
      {"a new file under a stricter umask", [](const fs::path&) {}, "bank.syx", "bank.syx", 0640,
       027},
      {"a link",
       [](const fs::path& d) {
         Make(d / "sets" / "real.syx", "old", 0644);
         Link(d / "bank.syx", "sets/real.syx");
       },
       "bank.syx", "sets/real.syx", 0644, 0, {"bank.syx"}},
      {"a link to a link",
       [](const fs::path& d) {
         Make(d / "sets" / "real.syx", "old", 0600);
         Link(d / "sets" / "middle.syx", "real.syx");
         Link(d / "bank.syx", d / "sets" / "middle.syx");
       },
       "bank.syx", "sets/real.syx", 0600, 0, {"bank.syx", "sets/middle.syx"}},
      {"a link to a file not made yet",
       [](const fs::path& d) {
         fs::create_directories(d / "sets");
         Link(d / "bank.syx", "sets/new.syx");
       },
       "bank.syx", "sets/new.syx", 0664, 002, {"bank.syx"}},
      {"a name of 255 bytes", [](const fs::path&) {}, longName, longName, 0666},
      {"a name of 242 bytes",
       [](const fs::path& d) { Make(d / (std::string(238, 'n') + ".syx"), "old", 0644); },
       std::string(238, 'n') + ".syx", std::string(238, 'n') + ".syx", 0644},
      {"a name of 255 bytes in UTF-8", [&](const fs::path& d) { Make(d / utf8Name, "old", 0600); },
       utf8Name, utf8Name, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    c.make(dir.path());
    const UmaskAs mask(c.umask);
    std::string temp;
    mode_t tempMode = 0;
    FileWriteOptions options;
    options.beforeFinish = [&](const std::string& t) {
      temp = t;
      tempMode = ModeOf(t);
    };
    const Outcome saved = WriteFileAtomically((dir.path() / c.saved).string(), kNew, options);
    ASSERT_TRUE(saved) << saved.Reason();
    EXPECT_EQ(ReadAll(dir.path() / c.file), kNew);
    EXPECT_FALSE(fs::is_symlink(dir.path() / c.file));
    EXPECT_EQ(ModeOf(dir.path() / c.file), c.mode) << std::oct << ModeOf(dir.path() / c.file);
    if (c.group != static_cast<gid_t>(-1)) {
      EXPECT_EQ(GroupOf(dir.path() / c.file), c.group);
    }
    for (const std::string& link : c.links) EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
    EXPECT_EQ(tempMode, 0600u) << std::oct << tempMode;
    EXPECT_EQ(fs::canonical(fs::path(temp).parent_path()),
              fs::canonical((dir.path() / c.file).parent_path()));
    EXPECT_LE(fs::path(temp).filename().string().size(), kLongestFileName);
    EXPECT_EQ(Leftovers(dir.path()), std::vector<std::string>{});
  }
}

// A save that cannot be made leaves every file, link and mode as it was, and no temporary file;
// its reason names the file.
TEST(AtomicFileTest, ARefusedOrFailedSaveLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> make;
    std::string saved;
    size_t failAfter;
    const char* reason;  // "@" stands for the folder
  };
  const size_t all = std::numeric_limits<size_t>::max();
  const Case cases[] = {
      {"a read-only file", [](const fs::path& d) { Make(d / "bank 1.syx", "old", 0444); },
       "bank 1.syx", all, "\"@/bank 1.syx\" is read-only"},
      {"a link to a read-only file",
       [](const fs::path& d) {
         Make(d / "sets" / "real.syx", "old", 0444);
         Link(d / "bank.syx", "sets/real.syx");
       },
       "bank.syx", all, "\"@/sets/real.syx\" is read-only"},
      {"a full disk", [](const fs::path& d) { Make(d / "bank.syx", "old", 0644); }, "bank.syx", 5,
       "No space left on device while writing \"@/bank.syx\""},
      {"a full disk before the first byte of a new file", [](const fs::path&) {}, "bank.syx", 0,
       "No space left on device while writing \"@/bank.syx\""},
      {"a full disk through a link",
       [](const fs::path& d) {
         Make(d / "sets" / "real.syx", "old", 0600);
         Link(d / "bank.syx", "sets/real.syx");
       },
       "bank.syx", 5, "No space left on device while writing \"@/sets/real.syx\""},
      {"a folder that does not exist", [](const fs::path&) {}, "gone/bank.syx", all,
       "Cannot write \"bank.syx\": the folder \"@/gone\" does not exist"},
      {"a link into a folder that does not exist",
       [](const fs::path& d) { Link(d / "bank.syx", "gone/real.syx"); }, "bank.syx", all,
       "Cannot write \"real.syx\": the folder \"@/gone\" does not exist"},
      {"a folder under the file's name",
       [](const fs::path& d) { fs::create_directories(d / "bank.syx"); }, "bank.syx", all,
       "\"@/bank.syx\" is a folder"},
      {"links that lead round in a circle",
       [](const fs::path& d) {
         Link(d / "a.syx", "b.syx");
         Link(d / "b.syx", "a.syx");
       },
       "a.syx", all, "Cannot follow the link \"@/a.syx\": too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    c.make(dir.path());
    const auto before = Snapshot(dir.path());
    const Outcome saved = WriteFileAtomically((dir.path() / c.saved).string(), kNew, c.failAfter);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.Reason(), WithFolder(c.reason, dir.path()));
    EXPECT_EQ(Snapshot(dir.path()), before);
  }
}

// Permissions stop an ordinary user where they say so: a folder the user may not write in, and a
// file whose mode bits for its owner forbid writing, while a file that all may write is saved.
TEST(AtomicFileTest, AnOrdinaryUserIsStoppedWhereThePermissionsSay) {
  if (::geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
  const uid_t nobody = testing::kOrdinaryUid;
  struct Case {
    const char* what;
    std::string saved;
    const char* reason;  // empty: saved
    mode_t mode;         // of the file after
  };
  const Case cases[] = {
      {"a folder the user may not write in", "locked/bank.syx",
       "Cannot write \"bank.syx\" in the folder \"@/locked\": permission denied", 0666},
      {"the user's own file, read-only for its owner", "own/mine.syx",
       "\"@/own/mine.syx\" is read-only", 0466},
      {"another's file that all may write, in the user's folder", "own/shared.syx", "", 0646},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::others_read,
                    fs::perm_options::add);
    Make(dir.path() / "locked" / "bank.syx", "old", 0666);
    fs::create_directories(dir.path() / "own");
    ASSERT_EQ(::chown((dir.path() / "own").c_str(), nobody, nobody), 0);
    Make(dir.path() / "own" / "mine.syx", "old", 0466);
    ASSERT_EQ(::chown((dir.path() / "own" / "mine.syx").c_str(), nobody, nobody), 0);
    Make(dir.path() / "own" / "shared.syx", "old", 0646);
    const auto before = Snapshot(dir.path());

    const std::string path = (dir.path() / c.saved).string();
    // The save as the other user, and its reason to the test.
    const std::optional<std::string> told = testing::InChildAsOrdinaryUser([&] {
      const Outcome saved = WriteFileAtomically(path, kNew);
      return saved ? std::string("saved") : saved.Reason();
    });
    ASSERT_TRUE(told);
    const std::string& said = *told;

    if (*c.reason) {
      EXPECT_EQ(said, WithFolder(c.reason, dir.path()));
      EXPECT_EQ(Snapshot(dir.path()), before);
    } else {
      EXPECT_EQ(said, "saved");
      EXPECT_EQ(ReadAll(path), kNew);
      EXPECT_EQ(ModeOf(path), c.mode);
      EXPECT_EQ(Leftovers(dir.path()), std::vector<std::string>{});
    }
  }
}

// A copy that goes where other users may write (the temporary folder) is made only under a free
// name, is never led elsewhere by a link planted there, and is the user's alone.
TEST(AtomicFileTest, APrivateCopyIsMadeOnlyUnderAFreeName) {
  const UmaskAs mask(0);
  FileWriteOptions options;
  options.userOnly = true;
  options.newFileOnly = true;
  {
    testing::TempFolder dir;
    const fs::path copy = dir.path() / "GT3123.tmp";
    ASSERT_TRUE(WriteFileAtomically(copy.string(), kNew, options));
    EXPECT_EQ(ReadAll(copy), kNew);
    EXPECT_EQ(ModeOf(copy), 0600u);
    EXPECT_EQ(dir.FileCount(), 1u);
  }
  const struct {
    const char* what;
    std::function<void(const fs::path& dir)> make;
  } taken[] = {
      {"a file", [](const fs::path& d) { Make(d / "GT3123.tmp", "someone's", 0644); }},
      {"a link to a file", [](const fs::path& d) {
         Make(d / "victim.txt", "someone's", 0644);
         Link(d / "GT3123.tmp", "victim.txt");
       }},
      {"a link to no file", [](const fs::path& d) { Link(d / "GT3123.tmp", "planted.txt"); }},
  };
  for (const auto& c : taken) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    c.make(dir.path());
    const auto before = Snapshot(dir.path());
    const Outcome made = WriteFileAtomically((dir.path() / "GT3123.tmp").string(), kNew, options);
    EXPECT_EQ(made.Reason(), WithFolder("\"@/GT3123.tmp\" exists already", dir.path()));
    EXPECT_EQ(Snapshot(dir.path()), before);
  }
  // A full disk takes the copy away again.
  testing::TempFolder dir;
  options.failAfter = 3;
  EXPECT_FALSE(WriteFileAtomically((dir.path() / "GT3123.tmp").string(), kNew, options));
  EXPECT_EQ(dir.FileCount(), 0u);
}

// A save killed between its write and its rename leaves its temporary file beside the set; the
// next save of that file takes such leftovers away, and nothing else: not another file's, nor one
// of another form, nor a folder, nor another user's.
TEST(AtomicFileTest, TheNextSaveOfAFileRemovesWhatAKilledSaveOfItLeft) {
  testing::TempFolder dir;
  const fs::path set = dir.path() / "bank8.syx";
  Make(set, "old", 0644);
  const std::string longName = Repeat("n", 250) + ".syx";  // its temporary names are cut short
  const std::vector<std::string> leftovers = {"bank8.syx.tnr123456.tmp", "bank8.syx.tnr000001.tmp",
                                              TemporaryNameFor(longName, 77)};
  for (const std::string& name : leftovers) Make(dir.path() / name, "cut sho", 0600);
  const std::vector<std::string> others = {"bank8.syx.tnr12345.tmp", "bank8.syx.tnr1234567.tmp",
                                           "bank8.syx.tnrabcdef.tmp", "bank9.syx.tnr123456.tmp",
                                           "xbank8.syx.tnr123456.tmp", "bank8.syx.tnr123456.tmp.keep"};
  for (const std::string& name : others) Make(dir.path() / name, "mine", 0644);
  fs::create_directory(dir.path() / "bank8.syx.tnr654321.tmp");
  Make(dir.path() / "bank8.syx.tnr222222.tmp", "someone else's", 0644);
  ASSERT_EQ(::chown((dir.path() / "bank8.syx.tnr222222.tmp").c_str(), 65534, 65534), 0);

  ASSERT_TRUE(WriteFileAtomically(set.string(), kNew));
  ASSERT_TRUE(WriteFileAtomically((dir.path() / longName).string(), kNew));
  EXPECT_EQ(ReadAll(set), kNew);
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
  for (const std::string& name : others) EXPECT_EQ(ReadAll(dir.path() / name), "mine") << name;
  EXPECT_TRUE(fs::is_directory(dir.path() / "bank8.syx.tnr654321.tmp"));
  EXPECT_TRUE(fs::exists(dir.path() / "bank8.syx.tnr222222.tmp"));
}

TEST(PrivateFolderTest, OnlyTheUserEntersAndItGoesWithAllItHolds) {
  std::string path;
  {
    const PrivateFolder folder;
    ASSERT_TRUE(folder.Made()) << folder.Made().Reason();
    path = folder.Path();
    EXPECT_EQ(fs::path(path).parent_path(), fs::temp_directory_path());
    EXPECT_EQ(ModeOf(path), 0700u);
    Make(fs::path(path) / "inner" / "workbook.xlsx", "bytes", 0644);
  }
  EXPECT_FALSE(fs::exists(path));
}

#endif

}  // namespace
}  // namespace tnr
