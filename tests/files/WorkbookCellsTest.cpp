/*
 * Checks how WorkbookCells turns patches into spreadsheet cells. Each case builds one patch of a
 * model and sets a few bytes, and sometimes the program data's format codes or text tables. It
 * runs WorkbookCells through a ValueFormatter over a layout that gives every index its own row,
 * then compares the cell in column 6, the first patch's column. The later tests check each patch's
 * title, date and creator rows, and the header, whose user and original creator rows appear only
 * when those names are given.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "../support/FixtureProgramData.h"
#include "WorkbookTestSupport.h"
#include "files/WorkbookCells.h"
#include "model/ParamRemap.h"
#include "model/SystemDataStore.h"

namespace tnr {
namespace {

// Every index i of the model in row 11 + i.
WorkbookLayout FullLayout(int32_t model) {
  // Index 0 lands on row 11 and index 83 on row 94, so each index owns one row and CellOf can find
  // a cell by index alone.
  WorkbookLayout l;
  for (int32_t i = 0; i <= WorkbookLastIndex(model); ++i) l.rowOfIndex.push_back(11 + i);
  return l;
}

std::unique_ptr<cPatch> Patch(int32_t model, int32_t bank = 0, int32_t num = 0) {
  auto p = std::make_unique<cPatch>();
  p->SetPatchFormat(model);
  p->SetBank(bank);
  p->SetNum(num);
  return p;
}

// A two-byte value is stored as its high and low 7-bit halves: 261 becomes 2 then 5, and 1000
// becomes 7 then 104.
void SetTwoBytes(cPatch& p, int i, int v) {
  p.SetData(i, static_cast<uint8_t>(v / 128));
  p.SetData(i + 1, static_cast<uint8_t>(v % 128));
}

// The text of column 6 in the row of index i, or nullopt when the column has no cell there.
std::optional<std::string> CellOf(const std::vector<SheetCell>& cells, int32_t model, int i) {
  // A fresh FullLayout gives the same rows as the one handed to WorkbookCells, so the lookup lands
  // on the row that was filled.
  const int32_t row = FullLayout(model).RowOf(i);
  for (const SheetCell& c : cells)
    if (c.row == row && c.column == 6) return c.text;
  return std::nullopt;
}

uint8_t& FormatCode(ProgramData& d, int32_t model, int i) {
  return d.models[ModelSlot(model)].formatCodes.at(i);
}

struct KindCase {
  const char* what;
  int32_t model;
  std::function<void(cPatch&, ProgramData&)> set;
  int index;
  std::optional<std::string> text;  // nullopt: no cell
};

TEST(WorkbookCellsTest, EachKindOfCellShowsTheTextTheProgramShows) {
  // Each case sets only the bytes it needs on an otherwise fresh patch. A nullopt text means the
  // index must give no cell at all, as for the second byte of a two-byte value or a name character
  // 0.
  const KindCase cases[] = {
      {"plain byte", kGT3, [](cPatch& p, ProgramData&) { p.SetData(83, 99); }, 83, "99"},
      {"two-byte value", kGT3, [](cPatch& p, ProgramData&) { SetTwoBytes(p, 84, 261); }, 84, "261"},
      {"the byte after a two-byte value has no cell", kGT3,
       [](cPatch& p, ProgramData&) { SetTwoBytes(p, 84, 261); }, 85, std::nullopt},
      {"GT-10 two-byte value", kGT10, [](cPatch& p, ProgramData&) { SetTwoBytes(p, 1312, 1000); },
       1312, "1000"},
      {"GT-10 chain entry of the B side", kGT10,
       [](cPatch& p, ProgramData&) { p.SetData(1338, 70); }, 1338, "[ T109.6 ]"},
      {"GT-10 chain entry", kGT10, [](cPatch& p, ProgramData&) { p.SetData(1339, 6); }, 1339,
       "T109.6"},
      {"GT-6 chain entry", kGT6, [](cPatch& p, ProgramData&) { p.SetData(250, 3); }, 250, "T3.3"},
      {"chain entry past its table", kGT8, [](cPatch& p, ProgramData&) { p.SetData(486, 120); },
       486, "120?"},
      {"name character", kGT8, [](cPatch& p, ProgramData&) { p.SetData(500, 'A'); }, 500, "A"},
      {"name character 126 as the unit shows it", kGT3,
       [](cPatch& p, ProgramData&) { p.SetData(220, 126); }, 220, "\xC2\xBB"},
      {"name character 0 gives no cell", kGT10, [](cPatch& p, ProgramData&) { p.SetData(3, 0); }, 3,
       std::nullopt},
      {"GT-5 switch bit on", kGT5, [](cPatch& p, ProgramData&) { p.SetData(3, 0b0101); }, 357,
       "T20.1"},
      {"GT-5 switch bit off", kGT5, [](cPatch& p, ProgramData&) { p.SetData(3, 0b0101); }, 358,
       "T20.0"},
      {"GT-5 assign 8 switch bit, the last index", kGT5,
       [](cPatch& p, ProgramData&) { p.SetData(4, 0b1000); }, 378, "T20.1"},
      {"GT-8 assign target", kGT8, [](cPatch& p, ProgramData&) { SetTwoBytes(p, 525, 140); }, 525,
       "WAH : 140"},
      {"GT-8 assign range in the format of its target", kGT8,
       [](cPatch& p, ProgramData& d) {
         // 140 is written as 1, 12 at the target and 300 as 2, 44 at the range. The range takes
         // the format code of the target's remapped index, so 300 shows as 301.
         SetTwoBytes(p, 525, 140);
         SetTwoBytes(p, 527, 300);
         FormatCode(d, kGT8, RemapParamIndex(140, kGT8)) = 5;  // shown as value + 1
       },
       527, "301"},
      {"the byte after an assign range has no cell", kGT8,
       [](cPatch& p, ProgramData&) { SetTwoBytes(p, 527, 300); }, 528, std::nullopt},
      {"GT-3 assign 2 target", kGT3, [](cPatch& p, ProgramData&) { SetTwoBytes(p, 263, 30); }, 263,
       "CS : 30"},
      {"GT-5 target is one byte", kGT5, [](cPatch& p, ProgramData&) { p.SetData(230, 20); }, 230,
       "OD : 20"},
      {"GT-5 target's second byte has no cell", kGT5,
       [](cPatch& p, ProgramData&) { p.SetData(231, 20); }, 231, std::nullopt},
      {"GT-5 byte between blocks has no cell", kGT5,
       [](cPatch& p, ProgramData&) { p.SetData(97, 1); }, 97, std::nullopt},
      {"GT-5 controller byte has no cell", kGT5, [](cPatch& p, ProgramData&) { p.SetData(229, 1); },
       229, std::nullopt},
      {"GT-10 last common assign byte", kGT10, [](cPatch& p, ProgramData&) { p.SetData(1500, 1); },
       1500, "1"},
      {"a text that begins with an apostrophe stays as it is", kGT10,
       [](cPatch& p, ProgramData& d) {
         // For format code 59 the case expects entry 5 of text table 122 at index 20, and the
         // leading apostrophe must come through unchanged.
         d.textTables[122][5] = "'quoted";
         FormatCode(d, kGT10, 20) = 59;
         p.SetData(20, 5);
       },
       20, "'quoted"},
      {"a text with a colon stays as it is", kGT3,
       [](cPatch& p, ProgramData& d) {
         d.textTables[122][6] = "A:B";
         FormatCode(d, kGT3, 10) = 59;
         p.SetData(10, 6);
       },
       10, "A:B"},
      {"a name character apostrophe stays as it is", kGT10,
       [](cPatch& p, ProgramData&) { p.SetData(0, '\''); }, 0, "'"},
      {"a value shown negated for the pre-amp type", kGT3,
       [](cPatch& p, ProgramData& d) {
         // With byte 55 at 3, the stored 7 is expected as -7. The next case, on another model with
         // byte 68 at 15, expects it as stored.
         FormatCode(d, kGT3, 0) = 13;
         p.SetData(0, 7);
         p.SetData(55, 3);
       },
       0, "-7"},
      {"a value shown as stored for another pre-amp type", kGT6,
       [](cPatch& p, ProgramData& d) {
         FormatCode(d, kGT6, 0) = 13;
         p.SetData(0, 7);
         p.SetData(68, 15);
       },
       0, "7"},
  };
  // Program data, store, formatter and patch are rebuilt for each case, so one case's table or
  // format-code changes never reach the next.
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramData data = testing::MakeFixtureProgramData(100);
    SystemDataStore store;
    auto p = Patch(c.model);
    c.set(*p, data);
    ValueFormatter fmt(data, store);
    PatchCollection patches;
    patches.push_back(std::move(p));
    const auto cells = WorkbookCells(fmt, FullLayout(c.model), c.model, patches, {});
    EXPECT_EQ(CellOf(cells, c.model, c.index), c.text);
    // The formatter is the program's own, so its sign switch must be back at 0 after every run,
    // including the negated pre-amp case.
    EXPECT_EQ(fmt.SignSwitch(), 0) << "the program's formatter keeps its sign switch";
  }
}

TEST(WorkbookCellsTest, EachPatchFillsItsColumnWithItsNumberNameDateAndCreator) {
  ProgramData data = testing::MakeFixtureProgramData();
  SystemDataStore store;
  ValueFormatter fmt(data, store);
  WorkbookLayout layout;
  // Only index 0 has a row (12). Every other index is 0 and gives no cell.
  layout.rowOfIndex.assign(375, 0);
  layout.rowOfIndex[0] = 12;
  // The layout's own cells come first in the output, unchanged, ahead of any patch cells.
  layout.cells = {{12, 1, SheetCell::Kind::kNumber, {}, 1},
                  {12, 3, SheetCell::Kind::kText, "SFX", 0}};

  PatchCollection patches;
  for (int k = 0; k < 4; ++k) {
    auto p = Patch(kGT3, 1, k);
    p->SetName("Patch " + std::to_string(k));
    p->SetData(0, static_cast<uint8_t>(10 + k));
    patches.push_back(std::move(p));
  }
  patches[0]->SetCreateDate(39510.5);
  patches[0]->SetCreator("Ann");
  // The deleted patch takes no column, so patches 0, 2 and 3 fill columns 6, 7 and 8.
  patches[1]->SetDeleted(true);
  // A date of 1.0 gives no date row, and patch 2 has no creator, so it gets only its value and
  // title cells.
  patches[2]->SetCreateDate(1.0);  // no date
  // A creator that starts with "=" is still written as plain text, as row 10 of column 8 shows.
  patches[3]->SetCreator("=Bo");

  // The header gets no user and no original creator, so only its title rows and the export date in
  // row 5 follow the patch cells. Each title row reads bank 1, number 0 as "2-1".
  const auto cells = WorkbookCells(fmt, layout, kGT3, patches, {"", 45000.25, ""});
  EXPECT_EQ(testing::CellsText(cells),
            "12\t1\t(number 1)\n"
            "12\t3\tSFX\n"
            "12\t6\t10\n"
            "8\t6\t2-1: Patch 0\n"
            "9\t6\t(date 39510.5)\n"
            "10\t6\tAnn\n"
            "12\t7\t12\n"
            "8\t7\t2-3: Patch 2\n"
            "12\t8\t13\n"
            "8\t8\t2-4: Patch 3\n"
            "10\t8\t=Bo\n"
            "1\t1\tTonarium patch dump\n"
            "1\t6\tKelvarin Software\n"
            "5\t6\t(date 45000.25)\n");
}

TEST(WorkbookCellsTest, HeaderNamesTheUserAndTheOriginalCreatorWhenKnown) {
  ProgramData data = testing::MakeFixtureProgramData();
  SystemDataStore store;
  ValueFormatter fmt(data, store);
  WorkbookLayout layout;
  WorkbookSheet sheet(fmt, layout, kGT8);
  // With both names given, the header adds the "created by" rows 3 and 4, in column 6 for the user
  // and in column 7 for the original creator.
  sheet.AddHeader({"Ann \xE9", 40000.5, "Bob"});
  EXPECT_EQ(testing::CellsText(sheet.Cells()),
            "1\t1\tTonarium patch dump\n"
            "1\t6\tKelvarin Software\n"
            "3\t6\tThis file created by\n"
            "4\t6\tAnn \xC3\xA9\n"
            "5\t6\t(date 40000.5)\n"
            "3\t7\tOriginal sysex file created by\n"
            "4\t7\tBob\n");
}

}  // namespace
}  // namespace tnr
