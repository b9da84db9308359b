#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "model/Outcome.h"

namespace tnr {

// How one file is written; the defaults are a save of the user's own file.
struct FileWriteOptions {
  // Tests play a full disk: the write fails once that many bytes are written (on a save in the
  // file's place, also the putting back of its old bytes).
  size_t failAfter = std::numeric_limits<size_t>::max();
  // A file that is not there yet is made readable and writable by the user alone, where it would
  // otherwise get the usual mode of a new file (0666 less the umask). An existing file keeps its
  // own mode either way.
  bool userOnly = false;
  // Only a name that is free: an existing file, or a link, under it is never replaced nor
  // followed. For copies in a folder that other users may write in, such as the temporary one.
  bool newFileOnly = false;
  // Tests look at the temporary file after its bytes are in and before it gets its final mode
  // (on a save by a temporary file only).
  std::function<void(const std::string& temporary)> beforeFinish;
};

// The one writer of every file the program saves. The bytes go whole into a temporary file in the
// target's folder, made readable by the user alone from the first moment, flushed to the disk,
// given the target's mode, owner and group and renamed over the target only then: a save that
// fails in any way leaves the old file as it was and no temporary file behind, and its reason
// names the file and what went wrong in words for the user. A link (or a chain of links) is
// followed to the file it names, which is written while the link stays a link; a link that leads
// to no file writes the file it names when that file's folder exists. A file that is read-only for
// the user is refused and left alone.
// Where a new file would lose what the old one is (its folder takes no new files, its owner or
// group cannot be given to a new file of the user's, or it has other names, hard links), the old
// file is written in its place instead and keeps all of these (not on Windows, where a save always
// goes by a temporary file). A copy of its old bytes is made first, beside it under a free name
// ("<name>.old") or else in a private folder below the temporary one (where neither can be made,
// the save is refused, saying where each was tried and why it failed), and goes once the new bytes
// are on the disk; the room for them is taken first, so that a full disk refuses while the file is
// whole; a write that fails part way puts the old bytes back, and its reason says so or, where
// that failed too, names the copy that holds them.
Outcome WriteFileAtomically(const std::string& path, std::string_view bytes,
                            const FileWriteOptions& options);
Outcome WriteFileAtomically(const std::string& path, std::string_view bytes,
                            size_t failAfter = std::numeric_limits<size_t>::max());

// A name beside `path` that nothing has yet: `path` followed by `mark` (".damaged"), then by
// `mark` and "-2", "-3", ...; empty when none is free or the folder cannot be looked into. Where a
// file the program cannot use is kept, so that its bytes are not lost.
std::string FreeNameBeside(const std::string& path, std::string_view mark);
// Renames the file `path` to FreeNameBeside(path, mark), never over anything; `kept` receives the
// new path. Failed, with the system's reason, when it could not be renamed.
Outcome SetFileAside(const std::string& path, std::string_view mark, std::string& kept);

// The name of the temporary file that a save of a file named `targetName` writes first:
// "<targetName>.tnrNNNNNN.tmp" with `number` as six digits. The part taken from the target is cut
// short, between two characters, where the whole would pass the longest name a folder holds.
std::string TemporaryNameFor(std::string_view targetName, uint32_t number);

// The longest file name (in bytes) that the program counts on a folder to hold.
inline constexpr size_t kLongestFileName = 255;

// A new folder below the system's temporary folder that only the user may enter, removed with all
// it holds when the object goes; for files a library insists on writing itself.
class PrivateFolder {
 public:
  PrivateFolder();
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Done when the folder exists; else why it could not be made.
  const Outcome& Made() const { return made_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  Outcome made_;
};

}  // namespace tnr
