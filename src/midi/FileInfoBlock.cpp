/*
 * Writes and reads the program's own SysEx information messages. Each message is F0, the five
 * header bytes, the item code, the payload and F7. A date is packed as two five-digit base-128
 * numbers. A text is a four-byte length followed by the text, with NUL and high bytes escaped into
 * 7-bit groups. The readers undo both packings and return 0 or an empty string on anything out of
 * range. WriteFileInfoBlocks stamps the FileInfo it is given before writing it, so the caller's
 * record changes as well.
 */
#include "midi/FileInfoBlock.h"

#include <cmath>
#include <iterator>

namespace tnr {
namespace {

// 31 December 9999, the last day the program's dates can name.
constexpr double kLastDate = 2958465.0;
constexpr double kFractionScale = 2147483648.0;  // 2^31

// Five 7-bit digits, most significant in out[0], hold 0..2^35-1; higher bits are dropped. Example:
// 200 = 1*128 + 72 gives 00 00 00 01 48.
void PutBase128(int64_t value, uint8_t* out) {
  for (int k = 4; k >= 0; --k) {
    out[k] = static_cast<uint8_t>(value & 0x7F);
    value /= 128;
  }
}

// The inverse of PutBase128. The top bit of each byte is ignored, so the result is at most 2^35-1.
int64_t GetBase128(const uint8_t* in) {
  int64_t v = 0;
  for (int k = 0; k < 5; ++k) v = v * 128 + (in[k] & 0x7F);
  return v;
}

void PutHeader(std::vector<uint8_t>& out, uint8_t code) {
  out.push_back(0xF0);
  out.insert(out.end(), std::begin(kInfoHeaderAfterF0), std::end(kInfoHeaderAfterF0));
  out.push_back(code);
}

// Each date block is 18 bytes: F0, five header bytes, the code, ten date bytes and F7.
void WriteDateBlock(std::vector<uint8_t>& out, uint8_t code, double date) {
  PutHeader(out, code);
  uint8_t payload[kInfoDateLength];
  PackDate7Bit(date, std::span<uint8_t, kInfoDateLength>(payload));
  out.insert(out.end(), payload, payload + kInfoDateLength);
  out.push_back(0xF7);
}

// The length written is that of the packed text, escapes included, not that of the original text.
void WriteTextBlock(std::vector<uint8_t>& out, uint8_t code, std::string_view text) {
  PutHeader(out, code);
  const std::string packed = PackText7Bit(text);
  const auto n = static_cast<uint32_t>(packed.size());
  // Example: "a" followed by byte 0xE9 packs to 61 00 00 01 69, so the length bytes are 05 00 00
  // 00.
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(n >> (8 * k)));
  out.insert(out.end(), packed.begin(), packed.end());
  out.push_back(0xF7);
}

}  // namespace

bool IsInfoDateCode(uint8_t code) {
  return code == kInfoCreatedOn || code == kInfoLastSavedOn || code == kInfoPatchCreatedOn;
}

bool IsInfoTextCode(uint8_t code) {
  return code == kInfoCreatedBy || code == kInfoLastSavedBy || code == kInfoOther ||
         (code >= kInfoPatchCreator && code <= kInfoPatchText);
}

void PackDate7Bit(double date, std::span<uint8_t, kInfoDateLength> out) {
  // Dates before 1899 or past 9999 do not occur; they are written as no date rather than as
  // digits that read back as something else.
  if (!(date >= 0 && date < kLastDate + 1)) date = 0;
  // Example: 1.5 splits into day 1 and fraction 0.5 * 2^31 = 2^30, written as 00 00 00 00 01 04 00
  // 00 00 00. A NaN fails the range test above and is written as 0.
  const double whole = std::floor(date);
  auto fraction = static_cast<int64_t>(std::nearbyint((date - whole) * kFractionScale));
  // A time a hair before midnight would round to 2^31, which the reader refuses.
  if (fraction > 2147483647) fraction = 2147483647;
  PutBase128(static_cast<int64_t>(whole), out.data());
  PutBase128(fraction, out.data() + 5);
}

std::string PackText7Bit(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    // A NUL would be read back as the start of an escape, so it is escaped as well.
    if (c > 127 || c == 0) {
      // Example: 0xE9 (233) becomes 00 00 01 69, since 233 = 1*128 + 105. The first digit is 0 for
      // every byte, because c is below 16384.
      out.push_back(0);
      out.push_back(static_cast<char>((c / 16384) & 0x7F));
      out.push_back(static_cast<char>((c / 128) & 0x7F));
      out.push_back(static_cast<char>(c & 0x7F));
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

void WriteFileInfoBlocks(std::vector<uint8_t>& out, FileInfo& info, bool stampCreator,
                         const std::string& userName, double now) {
  if (stampCreator) {
    info.createdOn = now;
    info.createdBy = userName;
  }
  // Blocks go out in item order 0..4; item 4 is written even when it is empty.
  WriteDateBlock(out, kInfoCreatedOn, info.createdOn);
  WriteTextBlock(out, kInfoCreatedBy, info.createdBy);
  info.lastSavedOn = now;
  WriteDateBlock(out, kInfoLastSavedOn, info.lastSavedOn);
  info.lastSavedBy = userName;
  WriteTextBlock(out, kInfoLastSavedBy, info.lastSavedBy);
  WriteTextBlock(out, kInfoOther, info.otherInfo);
}

void WritePatchInfoBlocks(std::vector<uint8_t>& out, double createDate, std::string_view creator,
                          std::string_view songId, std::string_view infoText) {
  if (createDate > 1.0) WriteDateBlock(out, kInfoPatchCreatedOn, createDate);
  if (!creator.empty()) WriteTextBlock(out, kInfoPatchCreator, creator);
  if (!songId.empty()) WriteTextBlock(out, kInfoPatchSongId, songId);
  if (!infoText.empty()) WriteTextBlock(out, kInfoPatchText, infoText);
}

double ReadInfoDate(std::span<const uint8_t> buffer, size_t pos) {
  // pos is checked first so that size - pos cannot wrap around.
  if (pos > buffer.size() || buffer.size() - pos < kInfoDateLength) return 0;
  const int64_t days = GetBase128(&buffer[pos]);
  const int64_t fraction = GetBase128(&buffer[pos + 5]);
  // Values above 2^31-1 are refused. PackDate7Bit clamps its fraction to that limit, so the dates
  // it writes pass this test.
  if (days > 2147483647 || fraction > 2147483647) return 0;
  const double date = static_cast<double>(days) + static_cast<double>(fraction) / kFractionScale;
  if (date >= kLastDate + 1) return 0;
  return date;
}

std::string ReadInfoText(std::span<const uint8_t> buffer, size_t pos) {
  if (pos > buffer.size() || buffer.size() - pos < kInfoTextLengthBytes) return {};
  uint32_t raw = 0;
  for (int k = 0; k < 4; ++k) raw |= static_cast<uint32_t>(buffer[pos + k]) << (8 * k);
  // A length of 2^31 or more turns negative in this cast and, like zero, gives an empty text.
  const auto n = static_cast<int32_t>(raw);
  if (n <= 0) return {};
  const size_t first = pos + kInfoTextLengthBytes;
  // Here first is at most the buffer size, so the subtraction cannot wrap around.
  if (buffer.size() - first < static_cast<size_t>(n)) return {};
  std::string text;
  text.reserve(static_cast<size_t>(n));
  for (size_t i = first; i < first + static_cast<size_t>(n); ++i) {
    if (buffer[i] != 0) {
      text.push_back(static_cast<char>(buffer[i]));
      continue;
    }
    // An escape needs four bytes inside the declared length; with fewer, the whole text is dropped
    // rather than returned cut short.
    if (first + static_cast<size_t>(n) - i < 4) return {};
    const unsigned code = buffer[i + 1] * 16384u + buffer[i + 2] * 128u + buffer[i + 3];
    // Example: 00 00 01 69 gives 1*128 + 105 = 233, while 00 00 02 00 gives 256, which is no ANSI
    // character.
    if (code > 255) return {};
    text.push_back(static_cast<char>(code));
    // Skips the three digits; the loop's ++i then steps past the escape's last byte.
    i += 3;
  }
  return text;
}


}  // namespace tnr
