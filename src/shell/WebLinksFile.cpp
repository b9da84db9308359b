/*
 * Reads and writes the record stream of the web-links file. ParseWebLinks walks the bytes with one
 * running offset, which ReadText and ReadLE32 move on only after a successful read. BuildWebLinks
 * writes the same layout and caps each text, so its output always parses back.
 */
#include "shell/WebLinksFile.h"

#include "foundation/LittleEndian.h"

namespace tnr {

namespace {

bool ReadLE32(std::string_view bytes, size_t& at, int32_t& v) {
  // Compared as bytes left, so the subtraction cannot wrap, because the offset never passes the
  // end.
  if (bytes.size() - at < 4) return false;
  v = static_cast<int32_t>(GetLE32(bytes, at));
  at += 4;
  return true;
}

bool ReadText(std::string_view bytes, size_t& at, std::string& text) {
  int32_t n = 0;
  if (!ReadLE32(bytes, at, n)) return false;
  // Refuses n = -1, n = 70000 (above the cap), and n = 10 when only 6 bytes remain.
  if (n < 0 || static_cast<size_t>(n) > kWebLinkTextCap || static_cast<size_t>(n) > bytes.size() - at)
    return false;
  text.assign(bytes.substr(at, static_cast<size_t>(n)));
  at += static_cast<size_t>(n);
  return true;
}

}  // namespace

WebLinksParse ParseWebLinks(std::string_view bytes) {
  WebLinksParse result;
  size_t at = 0;
  // Zero bytes give no records and are not marked damaged.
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
    // A 70000-byte name is written with the length 65536.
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
