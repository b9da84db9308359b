#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tnr {

// What a window knows of the bytes of its file: those it read when it opened the file, or wrote
// when it last saved it. A save compares it with what the file holds now, so that bytes another
// program (or the user by hand) put there are not replaced unasked.
struct FileStamp {
  bool known = false;  // the window read or wrote the file
  uint64_t size = 0;
  uint64_t digest = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOfBytes(std::span<const uint8_t> bytes);
FileStamp StampOfBytes(std::string_view bytes);

// What the file at `path` holds now, read whole. `exists` is false when there is no file there;
// `readable` false when there is one that cannot be read, or that is no plain file (a folder, a
// named pipe, a device), which is never read (its stamp is then unknown).
struct FileOnDisk {
  bool exists = false;
  bool readable = false;
  FileStamp stamp;
};
FileOnDisk StampOfFile(const std::string& path);

// True when the file at `path` holds bytes other than those of `known`: it was changed (or
// replaced, or made unreadable) since. A file that is gone, or a stamp that was never taken,
// holds nothing to lose.
bool ChangedSince(const std::string& path, const FileStamp& known);

}  // namespace tnr
