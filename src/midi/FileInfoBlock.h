#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tnr {

// The five file-information items of a bank window. Dates count days since 30 December 1899,
// the fraction being the time of day; 0 means none. Texts are ANSI bytes.
struct FileInfo {
  double createdOn = 0;     // item 0
  std::string createdBy;    // item 1
  double lastSavedOn = 0;   // item 2
  std::string lastSavedBy;  // item 3
  std::string otherInfo;    // item 4
};

// Item codes of the program's own information messages F0 00 00 00 1B 12 code payload F7.
enum InfoItemCode : uint8_t {
  kInfoCreatedOn = 0,
  kInfoCreatedBy = 1,
  kInfoLastSavedOn = 2,
  kInfoLastSavedBy = 3,
  kInfoOther = 4,
  kInfoPatchCreatedOn = 10,
  kInfoPatchCreator = 11,
  kInfoPatchSongId = 12,
  kInfoPatchText = 13,
};

// The bytes after F0 that open every information message; the item code follows.
constexpr uint8_t kInfoHeaderAfterF0[] = {0x00, 0x00, 0x00, 0x1B, 0x12};
constexpr int kInfoHeaderLength = 7;   // F0 00 00 00 1B 12 code
constexpr int kInfoDateLength = 10;    // date payload
constexpr int kInfoTextLengthBytes = 4;  // little-endian byte count before a text

// True for the codes whose payload is a date, and for those whose payload is a text.
bool IsInfoDateCode(uint8_t code);
bool IsInfoTextCode(uint8_t code);

// The date as ten 7-bit bytes: whole days, then the day's fraction scaled to 31 bits, each as five
// base-128 digits, most significant first.
void PackDate7Bit(double date, std::span<uint8_t, kInfoDateLength> out);

// The text as 7-bit bytes: ANSI codes 0 and 128..255 become the escape 00 h m l.
std::string PackText7Bit(std::string_view text);

// Appends the five file blocks. Stamps item 2 with `now` and item 3 with `userName`, and, when
// stampCreator is set, items 0 and 1 too.
void WriteFileInfoBlocks(std::vector<uint8_t>& out, FileInfo& info, bool stampCreator,
                         const std::string& userName, double now);

// Appends the patch blocks that apply: the date only when later than 1.0, texts only when not empty.
void WritePatchInfoBlocks(std::vector<uint8_t>& out, double createDate, std::string_view creator,
                          std::string_view songId, std::string_view infoText);

// The date whose payload starts at `pos`; 0 when the payload runs past the buffer or is no date.
double ReadInfoDate(std::span<const uint8_t> buffer, size_t pos);

// The text whose length field starts at `pos`; empty when the length runs past the buffer, an
// escape is cut short or decodes to no ANSI character.
std::string ReadInfoText(std::span<const uint8_t> buffer, size_t pos);

}  // namespace tnr
