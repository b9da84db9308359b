#pragma once
// Where the editor's page presets lie: per page the factory records in the model's fixed unit
// block and the user slots in its system data, the effect types of the blocks whose records
// start with a type byte, and the two-byte values the records keep as 8-bit pairs. The editor
// reads and writes the records by these tables, and mkdata places the shipped records by them.
#include <cstdint>
#include <span>
#include <string_view>

namespace tnr {

// What a page's preset list is built from (all zero: the page has no presets).
struct PagePresetInfo {
  int32_t Group = 0;
  int32_t FactoryValueOffset = 0;  // first factory record in the fixed block (GT-10: unused)
  int32_t FactoryCount = 0;
  int32_t ParameterCount = 0;      // bytes of a record
  int32_t FactoryNameOffset = 0;   // first factory name (GT-10: the name column)
  int32_t UserValueOffset = 0;     // the group's values in user slot 0 (GT-10, GT-6: unused)
};

inline constexpr int32_t kAnyChoice = 99;

struct PagePresetRow {
  int32_t model;
  int32_t block;   // GT-3, GT-5, GT-6: the block selector; GT-8, GT-10: -1
  int32_t choice;  // on the assign block: -2 EXP pedal, -1 CTL pedal, 0 the assigns; else kAnyChoice
  int32_t firstCode, lastCode;  // the pages of the row
  int32_t otherCode;            // a second page sharing the row (0: none)
  PagePresetInfo info;

  bool HasPresets() const { return info.FactoryCount > 0; }
  bool Covers(int32_t code) const { return (code >= firstCode && code <= lastCode) || (otherCode != 0 && code == otherCode); }
  // The distance of two factory records: the record's bytes, except the GT-5 block of many
  // types, whose factory records keep the type and at most 21 values.
  int32_t FactoryStride() const;
  // Where value j of a factory record is stored, counted from the record's first byte. The GT-5
  // equaliser's records (block 7) keep a gap at their eighth byte: its last two values lie one
  // byte further on, the ninth on the first byte of the next record (or, after the last record,
  // on the byte after the row), which the two records therefore share.
  int32_t FactoryValueByte(int32_t j) const;
};

std::span<const PagePresetRow> PagePresetRows();
// GT-3, GT-5, GT-6: the row of a block (on the assign block, of the controller `assignChoice`);
// nullptr for a block the table does not list.
const PagePresetRow* PresetRowOfBlock(int32_t model, int32_t block, int32_t assignChoice);
// GT-8, GT-10 (and the others): the row that lists a page; nullptr when none does.
const PagePresetRow* PresetRowOfPage(int32_t model, int32_t code);

// A block whose records start with the effect type: the type byte (its offset from the block's
// on/off byte), the page of type 0 (type t shows page firstPage + t) and each type's values.
struct TypedPresetBlock {
  int32_t model;
  int32_t block;
  int32_t typeOffset;
  int32_t firstPage;
  std::span<const int32_t> counts;
};
const TypedPresetBlock* TypedPresetBlockOf(int32_t model, int32_t block);

// The offsets (from the record's first value) of the values a record keeps as byte pairs, high
// byte first; empty for a page without any.
std::span<const int32_t> PresetPairOffsets(int32_t code);

// The first patch byte of a page that has presets and the short tag that names its shipped
// presets; nullptr for another page.
struct PresetPage {
  int32_t code;
  int32_t base;
  std::string_view tag;
};
const PresetPage* PresetPageOf(int32_t code);
std::span<const PresetPage> PresetPages();

// The sizes of the places: characters of a name, user slots and their strides.
int32_t PresetNameLength(int32_t model);
int32_t UserPresetCount(int32_t model, int32_t group);
int32_t UserSlotStride(int32_t model, int32_t parameterCount);
int32_t UserNameBase(int32_t model, const PagePresetInfo& info);
int32_t UserNameStride(int32_t model);

// GT-10: the fixed block is 20 rows of a whole patch image and the names, element (r, c) at
// r + 20 x c; a user slot is one such row in the system data.
inline constexpr int32_t kGT10PresetRows = 20;
inline constexpr int32_t kGT10RecordBytes = 2293;
inline constexpr int32_t kGT10NameColumn = 1693;
inline constexpr int32_t kGT10UserRecords = 20922;
// The pages of the second FX block keep their presets in the first block's columns.
inline constexpr int32_t kGT10SecondFxFirst = 1040, kGT10SecondFxLast = 1073, kGT10SecondFxShift = 470;

}  // namespace tnr
