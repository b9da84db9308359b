/*
 * Encodes paths into the length-prefixed hand-over message and decodes such a message as its bytes
 * arrive. The reader keeps a buffer and a read position, takes the file count once, then one
 * length and path pair at a time. When a path's bytes are incomplete, it rewinds to that path's
 * length. Done and Invalid are final: later Feed calls only return them.
 */
#include "platform/HandOver.h"

#include <algorithm>
#include <climits>

namespace tnr {

std::string EncodeHandOver(const std::vector<std::string>& paths) {
  std::string message;
  auto put = [&message](uint32_t n) {
    // Big-endian: 0x00000105 becomes the bytes 00 00 01 05.
    for (int shift = 24; shift >= 0; shift -= 8) message += static_cast<char>((n >> shift) & 0xFF);
  };
  std::vector<const std::string*> files;
  for (const std::string& p : paths)
    if (!p.empty()) files.push_back(&p);
  // The count covers only the non-empty paths, so it matches the pairs that follow.
  put(static_cast<uint32_t>(std::min<size_t>(files.size(), UINT32_MAX)));
  for (const std::string* p : files) {
    put(static_cast<uint32_t>(std::min<size_t>(p->size(), UINT32_MAX)));
    message += *p;
  }
  return message;
}

bool HandOverReader::TakeNumber(uint32_t& n) {
  if (buffer_.size() < pos_ + 4) return false;
  n = 0;
  for (size_t i = 0; i < 4; ++i) n = (n << 8) | static_cast<uint8_t>(buffer_[pos_ + i]);
  pos_ += 4;
  return true;
}

HandOverReader::State HandOverReader::Invalid() {
  buffer_.clear();
  paths_.clear();
  return state_ = State::kInvalid;
}

HandOverReader::State HandOverReader::Feed(std::string_view bytes) {
  if (state_ != State::kMore) return state_;
  // Nothing past the longest message is kept.
  constexpr size_t kLongest = 4 + size_t{kHandOverMaxFiles} * (4 + kHandOverCap);
  // The buffer is capped at 4 + 256 * (4 + 4096) = 1,049,604 bytes, and bytes past that are
  // dropped.
  buffer_.append(bytes.substr(0, kLongest - std::min(kLongest, buffer_.size())));
  if (files_ < 0) {
    uint32_t n = 0;
    if (!TakeNumber(n)) return state_;
    if (n > kHandOverMaxFiles) return Invalid();
    files_ = n;
  }
  while (static_cast<int64_t>(paths_.size()) < files_) {
    const size_t at = pos_;
    uint32_t n = 0;
    if (!TakeNumber(n)) return state_;
    if (n == 0 || n > kHandOverCap) return Invalid();
    if (buffer_.size() < pos_ + n) {
      // Rewinding keeps the length and its path read together on the next Feed.
      pos_ = at;  // the length again once the path is in
      return state_;
    }
    std::string path = buffer_.substr(pos_, n);
    pos_ += n;
    if (path.find('\0') != std::string::npos) return Invalid();
    paths_.push_back(std::move(path));
  }
  // Any bytes after the last path are discarded.
  buffer_.clear();
  pos_ = 0;
  return state_ = State::kDone;
}

}  // namespace tnr
