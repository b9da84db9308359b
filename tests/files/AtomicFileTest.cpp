// The one writer of every save: what it writes to (through links), the modes, owner and group it
// keeps or gives, when it writes a file in its place, what it refuses, what a failure leaves, and the
// temporary file or the copy of the old bytes on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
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
#include <sys/resource.h>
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

struct stat StatOf(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  return st;
}

// The names in a folder, not below it.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The path inside the last pair of quotes of a message.
std::string LastQuoted(const std::string& text) {
  const size_t end = text.rfind('"');
  const size_t start = end == std::string::npos || end == 0 ? std::string::npos : text.rfind('"', end - 1);
  return start == std::string::npos ? std::string() : text.substr(start + 1, end - start - 1);
}

// What an ordinary user's save leaves of a file that the user may write: the owner, group, mode and
// place it had, where a new file could not keep them; a new file where it can; and a refusal in
// words where the permissions say so.
TEST(AtomicFileTest, AnOrdinaryUsersSaveKeepsWhatTheFileIs) {
  if (::geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
  const uid_t nobody = testing::kOrdinaryUid;
  const gid_t othersGroup = 4242;  // a group the child is not in
  struct Case {
    const char* what;
    std::string saved;
    const char* reason;  // empty: saved
    uid_t owner = 0;     // of the file after
    gid_t group = 0;
    mode_t mode = 0;
    bool samePlace = false;  // the same file (inode) as before, written in its place
    const char* temporary = "tmp";  // the child's temporary folder, below the folder
  };
  const Case cases[] = {
      {"a new file in a folder the user may not write in", "locked/new.syx",
       "Cannot write \"new.syx\" in the folder \"@/locked\": permission denied"},
      {"the user's own file, read-only for its owner", "own/mine.syx",
       "\"@/own/mine.syx\" is read-only"},
      {"a file the user may write but not read, in a folder the user may not write in",
       "locked/unread.syx",
       "Cannot read \"@/locked/unread.syx\" to keep a copy of it while it is written in its place: "
       "permission denied"},
      {"a file in a folder the user may not write in, with no temporary folder to write in",
       "locked/bank.syx",
       "Cannot keep a copy of \"@/locked/bank.syx\" while it is written in its place: not beside it as "
       "\"bank.syx.old\" (permission denied), nor in a private folder below the temporary folder "
       "\"@/locked\" (permission denied)",
       0, 0, 0, false, "locked"},
      {"a file the user may write, in a folder the user may not write in", "locked/bank.syx", "", 0,
       0, 0666, true},
      {"another user's file that all may write", "own/shared.syx", "", 0, 0, 0646, true},
      {"the user's file of a group the user is not in", "own/grouped.syx", "", nobody, othersGroup,
       0640, true},
      {"the user's own file, where nothing would be lost", "own/plain.syx", "", nobody, nobody, 0604,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::others_read,
                    fs::perm_options::add);
    Make(dir.path() / "locked" / "bank.syx", "old", 0666);
    Make(dir.path() / "locked" / "unread.syx", "old", 0662);
    fs::create_directories(dir.path() / "own");
    ASSERT_EQ(::chown((dir.path() / "own").c_str(), nobody, nobody), 0);
    const struct {
      const char* name;
      uid_t owner;
      gid_t group;
      mode_t mode;
    } files[] = {{"mine.syx", nobody, nobody, 0466},
                 {"shared.syx", 0, 0, 0646},
                 {"grouped.syx", nobody, othersGroup, 0640},
                 {"plain.syx", nobody, nobody, 0604}};
    for (const auto& f : files) {
      const fs::path p = dir.path() / "own" / f.name;
      Make(p, "old", f.mode);
      ASSERT_EQ(::chown(p.c_str(), f.owner, f.group), 0);
      ASSERT_EQ(::chmod(p.c_str(), f.mode), 0);  // chown takes bits away
    }
    // The child's temporary folder, where a copy of old bytes may go.
    fs::create_directories(dir.path() / "tmp");
    ASSERT_EQ(::chown((dir.path() / "tmp").c_str(), nobody, nobody), 0);
    const fs::path temporary = dir.path() / c.temporary;
    const auto before = Snapshot(dir.path());
    const fs::path path = dir.path() / c.saved;
    const ino_t inode = StatOf(path).st_ino;

    const std::optional<std::string> told = testing::InChildAsOrdinaryUser([&] {
      ::setenv("TMPDIR", temporary.c_str(), 1);
      const Outcome saved = WriteFileAtomically(path.string(), kNew);
      return saved ? std::string("saved") : saved.Reason();
    });
    ASSERT_TRUE(told);

    if (*c.reason) {
      EXPECT_EQ(*told, WithFolder(c.reason, dir.path()));
      EXPECT_EQ(Snapshot(dir.path()), before);
      continue;
    }
    EXPECT_EQ(*told, "saved");
    EXPECT_EQ(ReadAll(path), kNew);
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_mode & 07777, c.mode) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(after.st_ino == inode, c.samePlace);
    // No temporary file, and no copy of the old bytes, beside the file or in the temporary folder.
    EXPECT_EQ(Names(path.parent_path()).size(), c.saved.starts_with("own/") ? 4u : 2u);
    EXPECT_EQ(Names(temporary), std::vector<std::string>{});
  }
}

// A file with a second name (a hard link) is written in its place, so that every name shows the
// new bytes; a file with one name is replaced by a new one, also one of another user's where the
// user may give it the old owner and group (root).
TEST(AtomicFileTest, AFileWithMoreNamesIsWrittenInItsPlace) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> make;
    std::string saved;
    std::vector<std::string> names;  // all below the folder after, each holding the new bytes
    bool samePlace;
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
  };
  std::vector<Case> cases = {
      {"a file with one name", [](const fs::path& d) { Make(d / "bank.syx", "old", 0640); },
       "bank.syx", {"bank.syx"}, false},
      {"a file with a second name",
       [](const fs::path& d) {
         Make(d / "bank.syx", "old", 0640);
         fs::create_hard_link(d / "bank.syx", d / "bank copy.syx");
       },
       "bank.syx", {"bank copy.syx", "bank.syx"}, true},
      {"a link to a file with a second name",
       [](const fs::path& d) {
         Make(d / "real.syx", "old", 0640);
         fs::create_hard_link(d / "real.syx", d / "real copy.syx");
         Link(d / "bank.syx", "real.syx");
       },
       "bank.syx", {"real copy.syx", "real.syx"}, true},
  };
  if (root)
    cases.push_back({"another user's file, saved by root",
                     [](const fs::path& d) {
                       Make(d / "bank.syx", "old", 0640);
                       ASSERT_EQ(::chown((d / "bank.syx").c_str(), 65534, 65534), 0);
                     },
                     "bank.syx", {"bank.syx"}, false, 65534, 65534});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    c.make(dir.path());
    const auto namesBefore = Names(dir.path());
    const fs::path file = dir.path() / c.names.back();
    const ino_t inode = StatOf(file).st_ino;
    const Outcome saved = WriteFileAtomically((dir.path() / c.saved).string(), kNew);
    ASSERT_TRUE(saved) << saved.Reason();
    for (const std::string& name : c.names) EXPECT_EQ(ReadAll(dir.path() / name), kNew) << name;
    const struct stat after = StatOf(file);
    EXPECT_EQ(after.st_ino == inode, c.samePlace);
    EXPECT_EQ(after.st_mode & 07777, 0640u) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(Names(dir.path()), namesBefore);
    EXPECT_TRUE(fs::is_symlink(dir.path() / c.saved) || c.saved == c.names.back());
  }
}

// While it lives, no file of this process grows past a size: the system refuses the room as a full
// disk would, and a write says so by its error rather than by a signal.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    struct rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit old_ {};
  void (*signal_)(int);
};

// A save in place that cannot be made whole: refused before a byte changes where the disk has no
// room, for the new bytes or for the copy of the old ones (the reason then says where that copy
// was tried, and names no folder that is gone); else the old bytes go back into the file, or,
// where they cannot, the reason names the copy that holds them. The copy of the old bytes never
// takes a name that is in use.
TEST(AtomicFileTest, AFailedSaveInPlaceSaysWhereTheOldBytesAre) {
  const std::string longOld = "the old bytes, more than the disk takes\n";
  const size_t all = std::numeric_limits<size_t>::max();
  const rlim_t noLimit = RLIM_INFINITY;
  struct Case {
    const char* what;
    std::string old;
    size_t failAfter;
    rlim_t sizeLimit;
    bool oldNameTaken;  // "bank.syx.old" is a file of the user's
    const char* reason;
    const char* copy;  // that holds the old bytes after, below the folder; empty: none
  };
  const Case cases[] = {
      {"no room on the disk for the new bytes", "old", all, 10, false,
       "File too large while writing \"@/bank.syx\"", ""},
      {"no room on the disk for the copy of the old bytes", "old", all, 2, false,
       "Cannot keep a copy of \"@/bank.syx\" while it is written in its place: not beside it as "
       "\"bank.syx.old\" (file too large), nor in a private folder below the temporary folder \"@/tmp\" "
       "(file too large)",
       ""},
      {"a full disk part way", "old", 5, noLimit, false,
       "No space left on device while writing \"@/bank.syx\"; it holds its old bytes again", ""},
      {"a full disk part way, the old bytes not put back", longOld, 5, noLimit, false,
       "No space left on device while writing \"@/bank.syx\"; its old bytes could not be put back "
       "and are kept in \"@/bank.syx.old\"",
       "bank.syx.old"},
      {"the same beside a file of the copy's name", longOld, 5, noLimit, true,
       "No space left on device while writing \"@/bank.syx\"; its old bytes could not be put back "
       "and are kept in \"@/bank.syx.old-2\"",
       "bank.syx.old-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    Make(dir.path() / "bank.syx", c.old, 0640);
    fs::create_hard_link(dir.path() / "bank.syx", dir.path() / "bank copy.syx");
    if (c.oldNameTaken) Make(dir.path() / "bank.syx.old", "the user's own", 0644);
    fs::create_directory(dir.path() / "tmp");
    const testing::TemporaryFolderAs temporary((dir.path() / "tmp").string());
    auto before = Snapshot(dir.path());
    Outcome saved;
    {
      const FileSizeLimit limit(c.sizeLimit);
      FileWriteOptions options;
      options.failAfter = c.failAfter;
      saved = WriteFileAtomically((dir.path() / "bank.syx").string(), kNew, options);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.Reason(), WithFolder(c.reason, dir.path()));
    if (*c.copy) {
      EXPECT_EQ(ReadAll(dir.path() / c.copy), c.old);
      EXPECT_EQ(ModeOf(dir.path() / c.copy), 0600u);
      for (const char* name : {"bank.syx", "bank copy.syx", c.copy}) before.erase(name);
      auto after = Snapshot(dir.path());
      for (const char* name : {"bank.syx", "bank copy.syx", c.copy}) after.erase(name);
      EXPECT_EQ(after, before);
    } else {
      EXPECT_EQ(Snapshot(dir.path()), before);
    }
  }
}

// Where the folder takes no new files, the copy of the old bytes goes to a folder of the user's own
// below the temporary one: gone after a save, and named with the bytes in it when they could not be
// put back.
TEST(AtomicFileTest, InAFolderClosedToNewFilesTheOldBytesAreKeptInAPrivateFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
  const size_t failAfter = 5;
  for (const std::string old : {"old", "the old bytes, more than the disk takes\n"}) {
    SCOPED_TRACE(old);
    testing::TempFolder dir;
    fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::others_read,
                    fs::perm_options::add);
    const fs::path file = dir.path() / "locked" / "bank.syx";
    Make(file, old, 0666);
    const fs::path temporary = dir.path() / "tmp";
    fs::create_directories(temporary);
    ASSERT_EQ(::chown(temporary.c_str(), testing::kOrdinaryUid, testing::kOrdinaryGid), 0);

    const std::optional<std::string> told = testing::InChildAsOrdinaryUser([&] {
      ::setenv("TMPDIR", temporary.c_str(), 1);
      FileWriteOptions options;
      options.failAfter = failAfter;
      return WriteFileAtomically(file.string(), kNew, options).Reason();
    });
    ASSERT_TRUE(told);
    const std::string failed = "No space left on device while writing \"" + file.string() + "\"; ";
    if (failAfter >= old.size()) {
      EXPECT_EQ(*told, failed + "it holds its old bytes again");
      EXPECT_EQ(ReadAll(file), old);
      EXPECT_EQ(Names(temporary), std::vector<std::string>{});
    } else {
      const fs::path copy = LastQuoted(*told);
      EXPECT_EQ(*told, failed + "its old bytes could not be put back and are kept in \"" +
                           copy.string() + "\"");
      EXPECT_EQ(copy.parent_path().parent_path(), temporary);
      EXPECT_EQ(copy.filename(), "bank.syx");
      EXPECT_EQ(ReadAll(copy), old);
      EXPECT_EQ(ModeOf(copy.parent_path()), 0700u);
    }
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"bank.syx"});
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
// of another form, nor a folder.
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

  ASSERT_TRUE(WriteFileAtomically(set.string(), kNew));
  ASSERT_TRUE(WriteFileAtomically((dir.path() / longName).string(), kNew));
  EXPECT_EQ(ReadAll(set), kNew);
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
  for (const std::string& name : others) EXPECT_EQ(ReadAll(dir.path() / name), "mine") << name;
  EXPECT_TRUE(fs::is_directory(dir.path() / "bank8.syx.tnr654321.tmp"));
}

// A leftover of another user's save of the same file (in a folder they share) is theirs to keep.
TEST(AtomicFileTest, TheNextSaveOfAFileLeavesAnotherUsersLeftoverAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file that belongs to another user";
  testing::TempFolder dir;
  const fs::path set = dir.path() / "bank8.syx";
  Make(set, "old", 0644);
  const fs::path theirs = dir.path() / "bank8.syx.tnr222222.tmp";
  Make(theirs, "someone else's", 0644);
  ASSERT_EQ(::chown(theirs.c_str(), testing::kOrdinaryUid, testing::kOrdinaryGid), 0);
  ASSERT_TRUE(WriteFileAtomically(set.string(), kNew));
  EXPECT_EQ(ReadAll(set), kNew);
  EXPECT_EQ(ReadAll(theirs), "someone else's");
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
