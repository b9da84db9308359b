#include "files/FileStamp.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace tnr {

namespace {

// FNV-1a: the stamp tells a file changed by accident from one left alone; nobody forges it.
constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;

void Mix(uint64_t& digest, std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes) {
    digest ^= b;
    digest *= kPrime;
  }
}

}  // namespace

FileStamp StampOfBytes(std::span<const uint8_t> bytes) {
  FileStamp stamp;
  stamp.known = true;
  stamp.size = bytes.size();
  stamp.digest = kOffset;
  Mix(stamp.digest, bytes);
  return stamp;
}

FileStamp StampOfBytes(std::string_view bytes) {
  return StampOfBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

FileOnDisk StampOfFile(const std::string& path) {
  namespace fs = std::filesystem;
  FileOnDisk disk;
  std::error_code ec;
  const fs::file_status status = fs::status(fs::path(path), ec);
  if (ec || !fs::exists(status)) return disk;
  disk.exists = true;
  // Only a plain file is read: opening a named pipe waits for a writer, and a device may never end.
  if (!fs::is_regular_file(status)) return disk;
  std::ifstream in(fs::path(path), std::ios::binary);
  if (!in) return disk;
  FileStamp stamp;
  stamp.known = true;
  stamp.digest = kOffset;
  std::array<char, 65536> chunk;
  while (in) {
    in.read(chunk.data(), chunk.size());
    const std::streamsize got = in.gcount();
    if (got <= 0) break;
    Mix(stamp.digest, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(chunk.data()),
                                               static_cast<size_t>(got)));
    stamp.size += static_cast<uint64_t>(got);
  }
  if (in.bad()) return disk;
  disk.readable = true;
  disk.stamp = stamp;
  return disk;
}

bool ChangedSince(const std::string& path, const FileStamp& known) {
  if (!known.known) return false;
  const FileOnDisk now = StampOfFile(path);
  if (!now.exists) return false;
  return !now.readable || now.stamp != known;
}

}  // namespace tnr
