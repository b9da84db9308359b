#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tnr {

// 32-bit little-endian numbers in the byte records of the settings and the shortcut file. The
// caller makes sure the four bytes are there.
inline uint32_t GetLE32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}

inline void PutLE32(std::string& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void AppendLE32(std::string& b, uint32_t v) {
  b.append(4, '\0');
  PutLE32(b, b.size() - 4, v);
}

}  // namespace tnr
