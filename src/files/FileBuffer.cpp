/*
 * Guards the shared byte buffer by a holder code: every change checks that the caller's code is
 * the current holder, so a user must Acquire before filling the buffer and Release after, which
 * frees its storage. AppendTextToBuffer builds a report that ends with a zero byte, line by line,
 * on top of these checks.
 */
#include "files/FileBuffer.h"

#include <utility>

namespace tnr {

bool FileBuffer::Acquire(int32_t holder) {
  // Codes outside 1..4, kFree among them, are refused.
  if (holder_ != kFree || holder < kFileRead || holder > kZipEntry) return false;
  holder_ = holder;
  return true;
}

bool FileBuffer::Release(int32_t holder) {
  if (!IsHeldBy(holder)) return false;
  // Swapping with an empty vector gives back the capacity, which clear() would keep.
  std::vector<uint8_t>().swap(bytes_);
  holder_ = kFree;
  return true;
}

bool FileBuffer::Assign(int32_t holder, std::span<const uint8_t> bytes) {
  if (!IsHeldBy(holder)) return false;
  bytes_.assign(bytes.begin(), bytes.end());
  return true;
}

bool FileBuffer::Assign(int32_t holder, std::vector<uint8_t>&& bytes) {
  if (!IsHeldBy(holder)) return false;
  bytes_ = std::move(bytes);
  return true;
}

bool FileBuffer::Resize(int32_t holder, size_t size) {
  if (!IsHeldBy(holder)) return false;
  bytes_.resize(size, 0);
  return true;
}

bool FileBuffer::Append(int32_t holder, std::span<const uint8_t> bytes) {
  if (!IsHeldBy(holder)) return false;
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return true;
}

std::span<uint8_t> FileBuffer::Writable(int32_t holder) {
  if (!IsHeldBy(holder)) return {};
  return bytes_;
}

bool AppendTextToBuffer(FileBuffer& buffer, int32_t holder, std::string_view text) {
  if (!buffer.IsHeldBy(holder)) return false;
  std::vector<uint8_t> line(text.begin(), text.end());
  line.push_back('\r');
  line.push_back('\n');
  line.push_back(0);
  // The old trailing zero gives way to the line.
  if (!buffer.Empty()) buffer.Resize(holder, buffer.Size() - 1);
  return buffer.Append(holder, line);
}

}  // namespace tnr
