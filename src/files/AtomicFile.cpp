#include "files/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tnr {

namespace fs = std::filesystem;

namespace {

// The temporary name's form, "<target>.tnrNNNNNN.tmp", which says whose file it is and that it
// is ours.
constexpr std::string_view kTemporaryMark = ".tnr";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr uint32_t kTemporaryNumbers = 1000000;
constexpr size_t kTemporaryDigits = 6;
constexpr int kTemporaryAttempts = 16;
// As many links as the system itself follows before it gives up.
constexpr int kLinksFollowed = 40;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string SystemText(int error) { return std::generic_category().message(error); }

std::string SystemText(std::errc error) { return std::make_error_code(error).message(); }

// The system's words inside a sentence of ours.
std::string Inside(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// The system's words after a colon, inside a sentence of ours.
std::string AfterColon(std::string text) { return ": " + Inside(std::move(text)); }

// The folder of `file` as the user knows it: the current folder for a bare name.
std::string FolderOf(const fs::path& file) {
  if (!file.parent_path().empty()) return file.parent_path().string();
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  return ec ? std::string(".") : here.string();
}

// The file that `path` names at the end of its links: `path` itself when it is no link, and the
// name a dangling link gives when that leads nowhere. Whatever else keeps the path from being
// looked at is left to the steps that look at it.
Outcome FollowLinks(const std::string& path, fs::path& target) {
  target = path;
  for (int hop = 0; hop <= kLinksFollowed; ++hop) {
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::symlink) return Outcome::Done();
    const fs::path next = fs::read_symlink(target, ec);
    if (ec)
      return Outcome::Failed("Cannot follow the link " + Quoted(target.string()) +
                             AfterColon(ec.message()));
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return Outcome::Failed("Cannot follow the link " + Quoted(path) +
                         AfterColon(SystemText(std::errc::too_many_symbolic_link_levels)));
}

Outcome WriteFailed(const std::string& why, const std::string& file) {
  return Outcome::Failed(why + " while writing " + Quoted(file));
}

Outcome FolderRefused(const std::string& why, const std::string& name, const std::string& folder) {
  return Outcome::Failed("Cannot write " + Quoted(name) + " in the folder " + Quoted(folder) +
                         AfterColon(why));
}

Outcome NoFolder(const std::string& name, const std::string& folder) {
  return Outcome::Failed("Cannot write " + Quoted(name) + ": the folder " + Quoted(folder) +
                         " does not exist");
}

#ifndef _WIN32

bool InGroup(gid_t group) {
  if (group == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// By the mode bits that apply to the user. Permissions never stop the superuser, so for root only a
// file that nobody may write counts as read-only.
bool WritableByUser(const struct stat& st) {
  const uid_t me = ::geteuid();
  if (me == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (st.st_uid == me) return (st.st_mode & S_IWUSR) != 0;
  if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

mode_t UsualNewFileMode() {
  // The umask can only be read by setting it; it is set back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// From the file's first byte on; an error number, 0 when all went out.
int WriteBytes(int fd, std::string_view bytes, size_t failAfter) {
  const size_t allowed = std::min(bytes.size(), failAfter);
  size_t done = 0;
  while (done < allowed) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, allowed - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return allowed < bytes.size() ? ENOSPC : 0;
}

// A file system that cannot flush a file to the disk on demand still holds what was written.
bool FlushedOrCannot(int fd) {
  if (::fsync(fd) == 0) return true;
  return errno == EINVAL || errno == ENOTSUP || errno == ENOSYS;
}

// So that the rename, too, is on the disk before a crash; where the folder cannot be flushed the
// file is already whole.
void FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

int OpenNew(const std::string& path) {
  // Readable by the user alone from the first moment: a later chmod would leave whoever opened it
  // in between with a handle to read through.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// A new folder of mode 0700 below `base`: nobody else may look inside. An error number, 0 when
// made.
int MakeFolderBelow(const fs::path& base, std::string& path) {
  std::string pattern = (base / "tnr-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return errno;
  path = pattern;
  return 0;
}

// Such a folder below the system's temporary folder.
Outcome MakePrivateFolder(std::string& path) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return Outcome::Failed("There is no temporary folder" + AfterColon(ec.message()));
  if (const int error = MakeFolderBelow(base, path); error != 0)
    return Outcome::Failed("Cannot make a folder in the temporary folder " + Quoted(base.string()) +
                           AfterColon(SystemText(error)));
  return Outcome::Done();
}

// A new file of the user's alone holding `bytes`, made only under a free name (never through a
// link) and flushed to the disk. An error number, 0 when it is whole; one that failed is gone.
int WriteNewPrivateFile(const std::string& path, std::string_view bytes) {
  const int fd = OpenNew(path);
  if (fd < 0) return errno;
  int error = WriteBytes(fd, bytes, std::numeric_limits<size_t>::max());
  if (error == 0) {
    // Whatever the umask took away of it.
    (void)::fchmod(fd, 0600);
    if (!FlushedOrCannot(fd)) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(path.c_str());
  return error;
}

// Every byte of an open file; an error number, 0 when all came in.
int ReadBytes(int fd, std::string& bytes) {
  bytes.clear();
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(bytes.size()));
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.append(chunk, static_cast<size_t>(n));
  }
}

// Room for `size` bytes, taken before a byte of the file changes, so that a full disk refuses the
// save while the file is still whole. A file system that cannot reserve takes the bytes as they
// come. An error number, 0 when there is room.
int Reserve(int fd, size_t size) {
  if (size == 0) return 0;
  int error;
  do error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  while (error == EINTR);
  return error == EINVAL || error == EOPNOTSUPP || error == ENOSYS ? 0 : error;
}

// The old bytes of a file that is written in its place, on the disk until the new ones are.
struct OldBytesCopy {
  std::string path;
  std::string privateFolder;  // the folder made for it, when it is not beside the file

  void Remove() const {
    ::unlink(path.c_str());
    if (!privateFolder.empty()) ::rmdir(privateFolder.c_str());
  }
};

// Beside the file under a free name, where the user finds it; else (a folder that takes no new
// files, a full disk) in a folder of the user's own below the temporary one. Failed, saying where
// each copy was tried and why it failed; the folder made for the second is gone again, so only the
// temporary folder it was made in is named.
Outcome KeepCopy(const std::string& file, const std::string& old, OldBytesCopy& copy) {
  std::string notBeside = "not beside it (no name there is free)";
  if (const std::string beside = FreeNameBeside(file, ".old"); !beside.empty()) {
    const int error = WriteNewPrivateFile(beside, old);
    if (error == 0) {
      copy.path = beside;
      return Outcome::Done();
    }
    notBeside = "not beside it as " + Quoted(fs::path(beside).filename().string()) + " (" +
                Inside(SystemText(error)) + ")";
  }
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec)
    return Outcome::Failed(notBeside + ", nor in a private folder (there is no temporary folder" +
                           AfterColon(ec.message()) + ")");
  std::string folder;
  int error = MakeFolderBelow(base, folder);
  if (error == 0) {
    const std::string inside = (fs::path(folder) / fs::path(file).filename()).string();
    error = WriteNewPrivateFile(inside, old);
    if (error == 0) {
      copy.path = inside;
      copy.privateFolder = folder;
      return Outcome::Done();
    }
    ::rmdir(folder.c_str());
  }
  return Outcome::Failed(notBeside + ", nor in a private folder below the temporary folder " +
                         Quoted(base.string()) + " (" + Inside(SystemText(error)) + ")");
}

// The file is written over where it stands, so that it keeps its owner, group, mode and every
// name it has. A copy of its old bytes is made first; a write that fails part way puts them back
// and says so, or, where that fails too, names the copy; the copy goes once the new bytes are on
// the disk.
Outcome WriteInPlace(const std::string& file, std::string_view bytes, size_t failAfter) {
  const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  std::string old;
  const int unread = fd < 0 ? errno : ReadBytes(fd, old);
  if (unread != 0) {
    if (fd >= 0) ::close(fd);
    return Outcome::Failed("Cannot read " + Quoted(file) +
                           " to keep a copy of it while it is written in its place" +
                           AfterColon(SystemText(unread)));
  }
  OldBytesCopy copy;
  if (Outcome kept = KeepCopy(file, old, copy); !kept) {
    ::close(fd);
    return Outcome::Failed("Cannot keep a copy of " + Quoted(file) +
                           " while it is written in its place" + AfterColon(kept.Reason()));
  }
  if (const int error = Reserve(fd, bytes.size()); error != 0) {
    // A reservation never changes the bytes there are; one that failed half way may have made
    // the file longer.
    (void)::ftruncate(fd, static_cast<off_t>(old.size()));
    ::close(fd);
    copy.Remove();
    return WriteFailed(SystemText(error), file);
  }
  int error = WriteBytes(fd, bytes, failAfter);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0 && !FlushedOrCannot(fd)) error = errno;
  if (error == 0) {
    // The bytes are on the disk: what closing might still say changes nothing of them.
    ::close(fd);
    copy.Remove();
    return Outcome::Done();
  }
  const bool putBack = WriteBytes(fd, old, failAfter) == 0 &&
                       ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && FlushedOrCannot(fd);
  ::close(fd);
  const std::string why = SystemText(error) + " while writing " + Quoted(file);
  if (!putBack)
    return Outcome::Failed(why + "; its old bytes could not be put back and are kept in " +
                           Quoted(copy.path));
  copy.Remove();
  return Outcome::Failed(why + "; it holds its old bytes again");
}

#endif

// Temporary files of earlier saves of the file `name` in `folder` that never ended (the program
// was killed between the write and the rename): each is a whole or partial copy nobody will
// take, so the next save of that file removes them. Only the program's own pattern for that very
// name, only plain files, and (where the system says whose a file is) only the user's own.
void RemoveLeftovers(const fs::path& folder, const std::string& name) {
  const std::string pattern = TemporaryNameFor(name, 0);
  const std::string head = pattern.substr(0, pattern.size() - kTemporaryDigits - kTemporaryEnd.size());
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() != pattern.size() || entry.compare(0, head.size(), head) != 0 ||
        !entry.ends_with(kTemporaryEnd))
      continue;
    const std::string_view digits = std::string_view(entry).substr(head.size(), kTemporaryDigits);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    std::error_code statError;
    if (!fs::is_regular_file(fs::symlink_status(it->path(), statError))) continue;
#ifndef _WIN32
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || st.st_uid != ::geteuid()) continue;
#endif
    std::error_code removeError;
    fs::remove(it->path(), removeError);
  }
}

}  // namespace

std::string FreeNameBeside(const std::string& path, std::string_view mark) {
  for (int n = 1; n < 1000; ++n) {
    std::string kept = path + std::string(mark) + (n == 1 ? std::string() : "-" + std::to_string(n));
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(kept, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return {};
    if (!fs::exists(st)) return kept;
  }
  return {};
}

Outcome SetFileAside(const std::string& path, std::string_view mark, std::string& kept) {
  kept.clear();
  const std::string target = FreeNameBeside(path, mark);
  if (target.empty()) return Outcome::Failed("no free name beside it");
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) return Outcome::Failed(ec.message());
  kept = target;
  return Outcome::Done();
}

std::string TemporaryNameFor(std::string_view targetName, uint32_t number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(number % kTemporaryNumbers));
  static_assert(kTemporaryNumbers == 1000000 && kTemporaryDigits == 6, "six digits, as the format writes");
  const std::string end = std::string(kTemporaryMark) + digits + std::string(kTemporaryEnd);
  size_t keep = targetName.size();
  if (keep + end.size() > kLongestFileName) {
    keep = kLongestFileName - end.size();
    // Cut before a character, not inside one: a UTF-8 character has at most three bytes after its
    // first, each of the form 10xxxxxx.
    for (int back = 0;
         back < 3 && keep > 0 && (static_cast<unsigned char>(targetName[keep]) & 0xC0) == 0x80;
         ++back)
      --keep;
  }
  return std::string(targetName.substr(0, keep)) + end;
}

Outcome WriteFileAtomically(const std::string& path, std::string_view bytes, size_t failAfter) {
  FileWriteOptions options;
  options.failAfter = failAfter;
  return WriteFileAtomically(path, bytes, options);
}

#ifndef _WIN32

Outcome WriteFileAtomically(const std::string& path, std::string_view bytes,
                            const FileWriteOptions& options) {
  fs::path target(path);
  if (target.filename().empty()) return Outcome::Failed("No file name");
  if (!options.newFileOnly) {
    if (Outcome followed = FollowLinks(path, target); !followed) return followed;
    if (target.filename().empty()) return Outcome::Failed("No file name");
  }
  const std::string file = target.string();
  const std::string name = target.filename().string();
  const std::string folder = FolderOf(target);

  struct stat old {};
  const bool exists = ::lstat(file.c_str(), &old) == 0;
  if (exists) {
    if (options.newFileOnly) return Outcome::Failed(Quoted(file) + " exists already");
    if (S_ISDIR(old.st_mode)) return Outcome::Failed(Quoted(file) + " is a folder");
    if (!S_ISREG(old.st_mode)) return Outcome::Failed(Quoted(file) + " is not a file to save over");
    if (!WritableByUser(old)) return Outcome::Failed(Quoted(file) + " is read-only");
  } else if (errno != ENOENT && errno != ENOTDIR) {
    return FolderRefused(SystemText(errno), name, folder);
  } else {
    struct stat in {};
    if (::stat(folder.c_str(), &in) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return NoFolder(name, folder);
      return FolderRefused(SystemText(errno), name, folder);
    }
    if (!S_ISDIR(in.st_mode)) return NoFolder(name, folder);
  }
  const mode_t mode = exists ? old.st_mode & 07777 : options.userOnly ? 0600 : UsualNewFileMode();

  // A new file that would lose what the old one is, or could not be made: the old one is written
  // in its place, and the temporary files of earlier saves go as after any save.
  const auto inPlace = [&] {
    Outcome written = WriteInPlace(file, bytes, options.failAfter);
    if (written) RemoveLeftovers(target.parent_path(), name);
    return written;
  };
  // Its other names (hard links) would keep the old bytes.
  if (exists && old.st_nlink > 1) return inPlace();

  // A file made only where no other is: it is written in place. Else a temporary one beside the
  // target, which takes the target's place when whole.
  std::string temp = file;
  int fd = -1;
  int error = 0;
  if (options.newFileOnly) {
    fd = OpenNew(temp);
    error = errno;
  } else {
    std::random_device rd;
    const fs::path folderPath = target.parent_path();
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
      temp = (folderPath / TemporaryNameFor(name, rd())).string();
      fd = OpenNew(temp);
      error = errno;
      if (fd >= 0 || error != EEXIST) break;
    }
  }
  if (fd < 0) {
    if (error == EEXIST && options.newFileOnly)
      return Outcome::Failed(Quoted(file) + " exists already");
    if (error == EEXIST)
      return Outcome::Failed("Cannot find a free name for a temporary file in the folder " +
                             Quoted(folder));
    if (error == ENOSPC || error == EDQUOT) return WriteFailed(SystemText(error), file);
    // A folder that takes no new files, while the user may write the file itself.
    if (exists && (error == EACCES || error == EPERM)) return inPlace();
    return FolderRefused(SystemText(error), name, folder);
  }

  if (exists) {
    // The new file is the user's, in the user's (or the folder's) group. The owner and group of
    // the old one are given to it where the user may (root may give both; an ordinary user only a
    // group of the user's own); else the new file would lose them.
    struct stat made {};
    if (::fstat(fd, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, made.st_uid != old.st_uid ? old.st_uid : static_cast<uid_t>(-1),
                 made.st_gid != old.st_gid ? old.st_gid : static_cast<gid_t>(-1)) != 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return inPlace();
    }
  }
  error = WriteBytes(fd, bytes, options.failAfter);
  if (error == 0) {
    if (options.beforeFinish) options.beforeFinish(temp);
    // Only now that the bytes are in. A file system that keeps no modes refuses it; the file then
    // stays the user's alone, which harms nobody.
    (void)::fchmod(fd, mode);
    if (!FlushedOrCannot(fd)) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return WriteFailed(SystemText(error), file);
  }
  if (!options.newFileOnly && ::rename(temp.c_str(), file.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return Outcome::Failed((exists ? "Cannot replace " : "Cannot create ") + Quoted(file) +
                           AfterColon(SystemText(error)));
  }
  FlushFolder(folder);
  if (!options.newFileOnly) RemoveLeftovers(target.parent_path(), name);
  return Outcome::Done();
}

PrivateFolder::PrivateFolder() { made_ = MakePrivateFolder(path_); }

#else

// Where the system gives no POSIX calls: the plain library's means. New files there take their
// access from the folder they are made in, which for the user's own folders is the user's alone.
Outcome WriteFileAtomically(const std::string& path, std::string_view bytes,
                            const FileWriteOptions& options) {
  fs::path target(path);
  if (target.filename().empty()) return Outcome::Failed("No file name");
  if (!options.newFileOnly) {
    if (Outcome followed = FollowLinks(path, target); !followed) return followed;
    if (target.filename().empty()) return Outcome::Failed("No file name");
  }
  const std::string file = target.string();
  const std::string name = target.filename().string();
  const std::string folder = FolderOf(target);

  std::error_code ec;
  const fs::file_status old = fs::symlink_status(target, ec);
  const bool exists = fs::exists(old);
  if (exists) {
    if (options.newFileOnly) return Outcome::Failed(Quoted(file) + " exists already");
    if (fs::is_directory(old)) return Outcome::Failed(Quoted(file) + " is a folder");
    if (!fs::is_regular_file(old))
      return Outcome::Failed(Quoted(file) + " is not a file to save over");
    if ((old.permissions() & fs::perms::owner_write) == fs::perms::none)
      return Outcome::Failed(Quoted(file) + " is read-only");
  } else if (!fs::is_directory(target.parent_path().empty() ? fs::path(".") : target.parent_path(),
                               ec)) {
    return NoFolder(name, folder);
  }

  fs::path temp = target;
  if (!options.newFileOnly) {
    std::random_device rd;
    bool found = false;
    for (int attempt = 0; attempt < kTemporaryAttempts && !found; ++attempt) {
      temp = target.parent_path() / TemporaryNameFor(name, rd());
      found = !fs::exists(fs::symlink_status(temp, ec));
    }
    if (!found)
      return Outcome::Failed("Cannot find a free name for a temporary file in the folder " +
                             Quoted(folder));
  }
  std::string why;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return FolderRefused(SystemText(errno), name, folder);
    const size_t allowed = std::min(bytes.size(), options.failAfter);
    out.write(bytes.data(), static_cast<std::streamsize>(allowed));
    out.flush();
    if (!out)
      why = SystemText(errno);
    else if (allowed < bytes.size())
      why = SystemText(std::errc::no_space_on_device);
  }
  if (why.empty() && options.beforeFinish) options.beforeFinish(temp.string());
  if (why.empty() && exists) fs::permissions(temp, old.permissions(), ec);
  if (!why.empty()) {
    fs::remove(temp, ec);
    return WriteFailed(why, file);
  }
  if (!options.newFileOnly) {
    fs::rename(temp, target, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      return Outcome::Failed((exists ? "Cannot replace " : "Cannot create ") + Quoted(file) +
                             AfterColon(ec.message()));
    }
    RemoveLeftovers(target.parent_path(), name);
  }
  return Outcome::Done();
}

PrivateFolder::PrivateFolder() {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    made_ = Outcome::Failed("There is no temporary folder" + AfterColon(ec.message()));
    return;
  }
  std::random_device rd;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const fs::path candidate = base / ("tnr-" + std::to_string(rd() % kTemporaryNumbers));
    if (fs::create_directory(candidate, ec)) {
      path_ = candidate.string();
      return;
    }
  }
  made_ = Outcome::Failed("Cannot make a folder in the temporary folder " + Quoted(base.string()) +
                          AfterColon(ec ? ec.message() : SystemText(std::errc::file_exists)));
}

#endif

PrivateFolder::~PrivateFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace tnr
