#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tnr {

// One record of "weblinks.dat": the name shown, the address and a filter number (ANSI texts).
struct WebLinkRecord {
  std::string name;
  std::string url;
  int32_t filter = 0;

  bool operator==(const WebLinkRecord&) const = default;
};

inline constexpr const char* kWebLinksFileName = "weblinks.dat";
// No name or address is longer; a larger length field marks a damaged file.
inline constexpr size_t kWebLinkTextCap = 64 * 1024;

struct WebLinksParse {
  std::vector<WebLinkRecord> records;
  bool damaged = false;  // reading stopped at a bad record; the records before it are kept
};

// The file is records from the first byte to the end: name length (32-bit little-endian), name,
// URL length, URL, filter. A length that is negative, above the cap or beyond the bytes left, or
// a record cut short, ends the reading.
WebLinksParse ParseWebLinks(std::string_view bytes);
// Texts longer than the cap are cut to it.
std::string BuildWebLinks(const std::vector<WebLinkRecord>& records);

}  // namespace tnr
