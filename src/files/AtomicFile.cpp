#include "files/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace tnr {

namespace fs = std::filesystem;

std::string TemporaryPathBeside(const std::string& target) {
  std::random_device rd;
  for (int attempt = 0; attempt < 16; ++attempt) {
    fs::path temp(target);
    temp += ".tnr" + std::to_string(rd() % 1000000) + ".tmp";
    std::error_code ec;
    if (!fs::exists(temp, ec) && !ec) return temp.string();
  }
  return {};
}

Outcome WriteFileAtomically(const std::string& path, std::string_view bytes, size_t failAfter) {
  fs::path target(path);
  if (target.filename().empty()) return Outcome::Failed("No file name");
  const fs::path temp = TemporaryPathBeside(path);
  if (temp.empty()) return Outcome::Failed("Cannot create a temporary file");
  std::FILE* f = std::fopen(temp.string().c_str(), "wb");
  if (!f) return Outcome::Failed(std::strerror(errno));

  size_t toWrite = bytes.size() < failAfter ? bytes.size() : failAfter;
  bool ok = std::fwrite(bytes.data(), 1, toWrite, f) == toWrite && toWrite == bytes.size();
  std::string why = ok ? "" : (toWrite < bytes.size() ? "No space left on device" : std::strerror(errno));
  if (std::fflush(f) != 0 && ok) { ok = false; why = std::strerror(errno); }
  if (std::fclose(f) != 0 && ok) { ok = false; why = std::strerror(errno); }
  std::error_code ec;
  if (ok) {
    fs::rename(temp, target, ec);
    if (ec) { ok = false; why = ec.message(); }
  }
  if (!ok) {
    fs::remove(temp, ec);
    return Outcome::Failed(why);
  }
  return Outcome::Done();
}

}  // namespace tnr
