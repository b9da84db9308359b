#include "shell/WebLinksFile.h"

namespace tnr {

namespace {

bool ReadLE32(std::string_view bytes, size_t& at, int32_t& v) {
  if (bytes.size() - at < 4) return false;
  uint32_t u = 0;
  for (size_t i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  at += 4;
  v = static_cast<int32_t>(u);
  return true;
}

bool ReadText(std::string_view bytes, size_t& at, std::string& text) {
  int32_t n = 0;
  if (!ReadLE32(bytes, at, n)) return false;
  if (n < 0 || static_cast<size_t>(n) > kWebLinkTextCap || static_cast<size_t>(n) > bytes.size() - at)
    return false;
  text.assign(bytes.substr(at, static_cast<size_t>(n)));
  at += static_cast<size_t>(n);
  return true;
}

void AppendLE32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

WebLinksParse ParseWebLinks(std::string_view bytes) {
  WebLinksParse result;
  size_t at = 0;
  while (at < bytes.size()) {
    WebLinkRecord r;
    if (!ReadText(bytes, at, r.name) || !ReadText(bytes, at, r.url) || !ReadLE32(bytes, at, r.filter)) {
      result.damaged = true;
      break;
    }
    result.records.push_back(std::move(r));
  }
  return result;
}

std::string BuildWebLinks(const std::vector<WebLinkRecord>& records) {
  std::string out;
  // A text past the cap is cut there, so that the reader never refuses the records after it.
  auto text = [&out](const std::string& t) {
    const std::string_view kept = std::string_view(t).substr(0, kWebLinkTextCap);
    AppendLE32(out, static_cast<uint32_t>(kept.size()));
    out += kept;
  };
  for (const WebLinkRecord& r : records) {
    text(r.name);
    text(r.url);
    AppendLE32(out, static_cast<uint32_t>(r.filter));
  }
  return out;
}

}  // namespace tnr
