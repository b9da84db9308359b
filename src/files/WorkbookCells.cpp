/*
 * Turns patches into the cells of a spreadsheet, one column per patch, driven by a per-model table
 * of byte-index sections. SheetOf picks the model's table, and AddPatch walks each section's
 * indexes. It formats each byte or byte pair as text through the copied formatter and places it in
 * the row the layout gives that index, while Text drops cells for row 0 or empty text. Assign
 * sections carry the last target parameter across indexes so the ranges after it are formatted
 * like that target. AddHeader adds fixed title cells, and WorkbookCells runs both for a whole
 * collection without progress reporting.
 */
#include "files/WorkbookCells.h"

#include <algorithm>
#include <span>

#include "files/FileHelpers.h"
#include "model/Ansi.h"
#include "model/ModelCodes.h"
#include "model/NameLists.h"
#include "model/ParamRemap.h"
#include "model/ParameterUtils.h"

namespace tnr {
namespace {

// How the indexes of a section become cells.
enum class Kind : uint8_t {
  kPlain,   // the value text of the byte (or of two bytes, at the model's two-byte indexes)
  kChain,   // the effect block name whose number the byte holds
  kName,    // the name character the byte holds
  kBits,    // GT-5 switch bits, counted on after the patch bytes
  kAssign,  // assign targets and ranges among plain bytes
};

// Indexes run from first to last inclusive; amount is reported before the section is walked, and a
// section with amount 0 adds nothing to the progress.
struct Section {
  Kind kind;
  int16_t first, last;
  int16_t amount;  // the part of the progress total the section stands for
};

// Where an index of an assign section stands in its assign: j = i below `base`, then counted in
// assigns of `stride` bytes from `base`.
struct AssignRule {
  // For GT-5, with base 214 and stride 16, index 230 folds to 214 + 16 % 16 = 214, which is a
  // target; index 212 lies below the base, stays 212 and is skipped.
  int16_t base, stride;
  std::span<const int16_t> targets, ranges, skipped;
};

struct ModelSheet {
  int32_t model;
  int chainTable;  // text table of the effect block names
  std::span<const Section> sections;
  std::span<const int16_t> twoByte, skipped;  // of the plain sections
  AssignRule assigns;
};

using K = Kind;

constexpr Section kGT3Sections[] = {{K::kPlain, 0, 207, 208},
                                    {K::kChain, 208, 219, 0},
                                    {K::kName, 220, 230, 23},
                                    {K::kAssign, 231, 373, 143}};
constexpr int16_t kGT3TwoByte[] = {84, 92, 138, 202};
constexpr int16_t kGT3Targets[] = {232, 239, 247};
constexpr int16_t kGT3Ranges[] = {234, 236, 241, 243, 249, 251};

constexpr Section kGT5Sections[] = {{K::kPlain, 24, 198, 176},  {K::kChain, 8, 22, 0},
                                    {K::kName, 342, 352, 28},   {K::kBits, 355, 368, 14},
                                    {K::kBits, 369, 370, 2},    {K::kBits, 371, 378, 8},
                                    {K::kAssign, 200, 341, 142}};
constexpr int16_t kGT5TwoByte[] = {88, 98, 124, 166};
constexpr int16_t kGT5Skipped[] = {97};
constexpr int16_t kGT5Targets[] = {200, 206, 214};
constexpr int16_t kGT5Ranges[] = {202, 204, 208, 210, 216, 218};
constexpr int16_t kGT5AssignSkipped[] = {212, 229};
constexpr AssignRule kGT5Assigns = {214, 16, kGT5Targets, kGT5Ranges, kGT5AssignSkipped};

constexpr Section kGT6Sections[] = {{K::kPlain, 0, 249, 250},
                                    {K::kChain, 250, 260, 0},
                                    {K::kName, 261, 276, 27},
                                    {K::kAssign, 277, 393, 117}};
constexpr int16_t kGT6TwoByte[] = {114, 119, 128, 135, 163, 247};
constexpr int16_t kGT6Targets[] = {282, 291, 300};
constexpr int16_t kGT6Ranges[] = {284, 286, 293, 295, 302, 304};

constexpr Section kGT8Sections[] = {{K::kPlain, 0, 485, 486},
                                    {K::kChain, 486, 499, 0},
                                    {K::kName, 500, 515, 30},
                                    {K::kAssign, 516, 658, 0},
                                    {K::kPlain, 659, 659, 128}};
constexpr int16_t kGT8TwoByte[] = {342, 347, 356, 363, 426, 438, 443, 480};
constexpr int16_t kGT8Targets[] = {525};
constexpr int16_t kGT8Ranges[] = {527, 529};

constexpr Section kGT10Sections[] = {{K::kName, 0, 15, 16},
                                     {K::kPlain, 16, 1337, 1322},
                                     {K::kChain, 1338, 1355, 18},
                                     {K::kAssign, 1370, 1497, 0},
                                     {K::kPlain, 1498, 1500, 131}};
constexpr int16_t kGT10TwoByte[] = {357, 361, 394,  400,  423,  827,  831, 864,
                                    870, 893, 1212, 1217, 1222, 1268, 1312};
constexpr int16_t kGT10Targets[] = {1371};
constexpr int16_t kGT10Ranges[] = {1373, 1375};

// A model not listed here gets no cells from AddPatch at all, not even the name, date and creator
// rows.
constexpr ModelSheet kSheets[] = {
    {kGT3, 1, kGT3Sections, kGT3TwoByte, {}, {246, 16, kGT3Targets, kGT3Ranges, {}}},
    {kGT5, 2, kGT5Sections, kGT5TwoByte, kGT5Skipped, kGT5Assigns},
    {kGT6, 3, kGT6Sections, kGT6TwoByte, {}, {298, 12, kGT6Targets, kGT6Ranges, {}}},
    {kGT8, 4, kGT8Sections, kGT8TwoByte, {}, {523, 17, kGT8Targets, kGT8Ranges, {}}},
    {kGT10, 109, kGT10Sections, kGT10TwoByte, {}, {1370, 16, kGT10Targets, kGT10Ranges, {}}},
};

const ModelSheet* SheetOf(int32_t model) {
  for (const ModelSheet& s : kSheets)
    if (s.model == model) return &s;
  return nullptr;
}

bool Contains(std::span<const int16_t> list, int i) {
  return std::find(list.begin(), list.end(), i) != list.end();
}

// The GT-5 switch bits after its patch bytes: `count` indexes from `first` stand for bits 0, 1,
// ... of byte `byte`.
struct BitRun {
  int16_t first, count, byte;
};
// Index 360 lies in the run starting at 359, so it reads bit 1 of byte 2; an index outside every
// run reads 0.
constexpr BitRun kGT5Bits[] = {{355, 4, 3}, {359, 4, 2}, {363, 4, 1}, {367, 2, 0},
                               {369, 2, 7}, {371, 4, 5}, {375, 4, 4}};

int GT5Bit(const cPatch& p, int i) {
  for (const BitRun& r : kGT5Bits)
    if (i >= r.first && i < r.first + r.count) return (p.Data(r.byte) >> (i - r.first)) & 1;
  return 0;
}

std::string Unknown(int v) { return std::to_string(v) + "?"; }

constexpr int32_t kBitFormatCode = 30;

}  // namespace

WorkbookSheet::WorkbookSheet(const ValueFormatter& formatter, const WorkbookLayout& layout,
                             int32_t model)
    : formatter_(formatter), layout_(layout), model_(model), cells_(layout.cells) {}

void WorkbookSheet::Text(int32_t row, int32_t column, const std::string& ansi) {
  // A name character 0 would end the text in the sheet anyway.
  const std::string text = TrimAtNull(ansi);
  // Cells for row 0 are dropped here, which lets the name section go without a row check of its
  // own; the text is cut at its first NUL before this check, so a text that starts with NUL adds
  // nothing.
  if (row == 0 || text.empty()) return;
  cells_.push_back({row, column, SheetCell::Kind::kText, AnsiToUtf8(text), 0});
}

void WorkbookSheet::Date(int32_t row, int32_t column, double date) {
  cells_.push_back({row, column, SheetCell::Kind::kDate, {}, date});
}

void WorkbookSheet::AddPatch(const cPatch& patch, int32_t column, const SectionStart& onSection) {
  const ModelSheet* sheet = SheetOf(model_);
  if (!sheet) return;
  // The sign switch is set only when the patch yields one, so a patch that yields none is
  // formatted with the switch left by an earlier patch of this sheet.
  if (const auto sign = PreampSignSwitch(patch, model_)) formatter_.SetSignSwitch(*sign);
  const ProgramData& data = formatter_.Data();

  auto byte = [&](int i) -> int { return patch.Data(i); };
  // The first byte gives the high part: bytes 1 and 5 give 1 * 128 + 5 = 133.
  auto twoBytes = [&](int i) { return byte(i) * 128 + byte(i + 1); };
  auto value = [&](int v, int i) {
    int32_t code = 0;
    return formatter_.FormatValueText(v, i, model_, code);
  };
  auto chainEntry = [&](int b) {
    // On GT-10 the low six bits pick the name and a byte above 63 wraps it in brackets, so byte 70
    // shows entry 6 as "[ name ]"; a number with no table text shows as "70?".
    const int entry = model_ == kGT10 ? b & 63 : b;
    const TableText name = TextAt(data, sheet->chainTable, entry);
    if (!name) return Unknown(b);
    return model_ == kGT10 && b > 63 ? "[ " + *name + " ]" : *name;
  };

  const AssignRule& assigns = sheet->assigns;
  // Kept across the sections and indexes of one patch, so each range uses the last target read
  // before it; it is 0 until the first target.
  int32_t target = 0;
  for (const Section& s : sheet->sections) {
    if (onSection) onSection(s.amount);
    for (int i = s.first; i <= s.last;) {
      const int32_t row = layout_.RowOf(i);
      int step = 1;
      switch (s.kind) {
        case Kind::kPlain:
          // A skipped index advances by one; a two-byte index advances by two even when it has no
          // row, so its low byte never gets a cell of its own.
          if (Contains(sheet->skipped, i)) break;
          if (Contains(sheet->twoByte, i)) {
            if (row) Text(row, column, value(twoBytes(i), i));
            step = 2;
          } else if (row) {
            Text(row, column, value(byte(i), i));
          }
          break;
        case Kind::kChain:
          if (row) Text(row, column, chainEntry(byte(i)));
          break;
        case Kind::kName:
          // A control code (a name never filled holds zeros) leaves its cell empty.
          if (patch.Data(i) >= 32)
            Text(row, column, std::string(1, static_cast<char>(NameCodeToAnsi(patch.Data(i)))));
          break;
        case Kind::kBits:
          if (row)
            Text(row, column, formatter_.FormatValueText(GT5Bit(patch, i), model_, kBitFormatCode));
          break;
        case Kind::kAssign: {
          const int j = i < assigns.base ? i : assigns.base + (i - assigns.base) % assigns.stride;
          if (Contains(assigns.skipped, j)) break;
          if (Contains(assigns.targets, j)) {
            // The ranges that follow are shown in the format of the target's parameter.
            target = model_ == kGT5 ? byte(i) : twoBytes(i);
            if (row)
              Text(
                  row, column,
                  BlockAbbreviation(data, target, model_).value_or("?") + " : " + value(target, i));
            step = 2;
          } else if (Contains(assigns.ranges, j)) {
            if (row) {
              const int v = twoBytes(i);
              const std::optional<int32_t> code = RemappedFormatCode(data, target, model_);
              // When the target has no remapped format code, the raw pair shows as its number
              // followed by "?".
              Text(row, column, code ? formatter_.FormatValueText(v, model_, *code) : Unknown(v));
            }
            step = 2;
          } else if (row) {
            Text(row, column, value(byte(i), i));
          }
          break;
        }
      }
      i += step;
    }
  }

  Text(8, column, patch.Number() + ": " + patch.Name());
  // A creation date of 1.0 or less leaves row 9 empty.
  if (patch.CreateDate() > 1.0) Date(9, column, patch.CreateDate());
  Text(10, column, patch.Creator());
}

void WorkbookSheet::AddHeader(const WorkbookHeader& header) {
  constexpr int32_t first = kWorkbookFirstPatchColumn;
  Text(1, 1, "Tonarium patch dump");
  Text(1, first, "Kelvarin Software");
  // The user and creator cells need a non-empty name, but the date in row 5 is always written.
  if (!header.userName.empty()) {
    Text(3, first, "This file created by");
    Text(4, first, header.userName);
  }
  Date(5, first, header.now);
  if (!header.originalCreator.empty()) {
    Text(3, first + 1, "Original sysex file created by");
    Text(4, first + 1, header.originalCreator);
  }
}

std::vector<SheetCell> WorkbookCells(const ValueFormatter& formatter, const WorkbookLayout& layout,
                                     int32_t model, const PatchCollection& patches,
                                     const WorkbookHeader& header) {
  WorkbookSheet sheet(formatter, layout, model);
  int32_t column = kWorkbookFirstPatchColumn;
  // Columns count up from kWorkbookFirstPatchColumn with no gap for null or deleted patches, the
  // same numbering ExportWorkbook gives.
  for (const auto& p : patches)
    if (p && !p->Deleted()) sheet.AddPatch(*p, column++);
  sheet.AddHeader(header);
  return sheet.Cells();
}

}  // namespace tnr
