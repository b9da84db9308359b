/*
 * Converts between Windows-1252 bytes and UTF-8 by way of Unicode code points. Only 0x80..0x9F
 * need the table: every other byte is its own code point, so decoding a byte is one lookup, and
 * mapping a code point back searches the 32 entries. AnsiToUtf8 encodes each byte's code point,
 * and Utf8ToAnsi decodes one UTF-8 sequence at a time and maps it back, writing '?' where it
 * cannot.
 */
#include "model/Ansi.h"

namespace tnr {
namespace {

// Code points of 0x80..0x9F; the rest of the 256 codes are their own code points.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes one code point in 1 to 4 bytes chosen by its range; e.g. 0xE9 is below 0x800, so it
// becomes 0xC0|(0xE9>>6) = 0xC3 and then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (u >> 18)));
    out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

}  // namespace

char32_t AnsiToUnicode(unsigned char c) {
  return (c >= 0x80 && c <= 0x9F) ? kHigh[c - 0x80] : static_cast<char32_t>(c);
}

int UnicodeToAnsi(char32_t u) {
  // Below 0x80 and 0xA0..0xFF a code point is its own byte; anything else can only be one of the
  // 32 table entries, and a code point found nowhere gives -1.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == u) return 0x80 + k;
  return -1;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (unsigned char c : ansi) AppendUtf8(out, AnsiToUnicode(c));
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    int extra;
    char32_t u;
    if (c < 0x80) { u = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { u = c & 0x07; extra = 3; }
    else { out.push_back('?'); ++i; continue; }
    // The whole sequence must lie in the text: its last continuation byte is at i + extra, so a
    // lead byte cut off at the end gives '?'.
    bool ok = i + extra < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else u = (u << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped on a bad sequence, so the next byte is tried afresh as a lead;
    // e.g. 0xC3 followed by 'A' gives "?A".
    if (!ok) { out.push_back('?'); ++i; continue; }
    int a = UnicodeToAnsi(u);
    out.push_back(a < 0 ? '?' : static_cast<char>(a));
    i += extra + 1;
  }
  return out;
}

}  // namespace tnr
