/*
 * Checks ParseWorkbookLayout and LoadWorkbookLayout. After comment lines, each line of a layout
 * file is one sheet row, and the first ten rows form the header. A number n in the first column
 * puts parameter index n - 1 on that row, while tab-separated labels fill the following columns. A
 * layout that breaks any rule is refused as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../support/TempFolder.h"
#include "files/WorkbookLayout.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// Ten header rows, then the rows under test.
std::string Layout(const std::string& rows) { return "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n" + rows; }

TEST(WorkbookLayoutTest, RowsAreCountedAfterCommentsAndCarryTheirLabels) {
  WorkbookLayout l;
  ASSERT_TRUE(
      ParseWorkbookLayout("# a comment is no row\r\n" +
                              Layout("0\tCOMP\r\n# nor is this\r\n1\t\tOn/Off\r\n\n375\t\t\tx\t\n"),
                          kGT3, l));
  // "375" is the largest number accepted for this model, so the map holds 375 indexes.
  ASSERT_EQ(l.rowOfIndex.size(), 375u);  // indexes 0..374
  EXPECT_EQ(l.RowOf(0), 12);
  // The blank line still counts as row 13, so number 375 lands on row 14.
  EXPECT_EQ(l.RowOf(374), 14);  // an empty line is an empty row
  // Indexes without a row, and those outside the map either way, give row 0.
  EXPECT_EQ(l.RowOf(1), 0);
  EXPECT_EQ(l.RowOf(375), 0);
  EXPECT_EQ(l.RowOf(-1), 0);
  // Column 1 holds the numbers, the labels their own columns.
  ASSERT_EQ(l.cells.size(), 5u);
  // A 0 in the first column gives no number cell, only the label in column 2.
  EXPECT_EQ(l.cells[0].row, 11);
  EXPECT_EQ(l.cells[0].column, 2);
  EXPECT_EQ(l.cells[0].text, "COMP");
  EXPECT_EQ(l.cells[1].kind, SheetCell::Kind::kNumber);
  EXPECT_EQ(l.cells[1].number, 1);
  EXPECT_EQ(l.cells[2].text, "On/Off");
  EXPECT_EQ(l.cells[2].column, 3);
  EXPECT_EQ(l.cells[3].number, 375);
  // The label after three tabs goes to column 4, and the trailing tab adds nothing.
  EXPECT_EQ(l.cells[4].column, 4);
}

TEST(WorkbookLayoutTest, RowsPastTwoThousandAreNotRead) {
  std::string rows;
  for (int r = 11; r <= 2000; ++r) rows += "0\n";
  WorkbookLayout l;
  // Number 5 sits on row 11, while number 6 falls on row 2002, past the last row read.
  ASSERT_TRUE(ParseWorkbookLayout(Layout("5\n" + rows + "6\n"), kGT8, l));
  EXPECT_EQ(l.RowOf(4), 11);
  EXPECT_EQ(l.RowOf(5), 0);
}

TEST(WorkbookLayoutTest, AnUnreadableLayoutIsRefusedWholeAndChangesNothing) {
  const struct {
    const char* what;
    std::string text;
    int32_t model;
  } cases[] = {
      {"not a number", Layout("12a\tName\n"), kGT3},
      {"a negative number", Layout("-1\n"), kGT3},
      {"a number past the map", Layout("376\n"), kGT3},
      {"a number too large for 32 bits", Layout("99999999999\n"), kGT10},
      {"a parameter in the header rows", "0\n0\n5\tName\n", kGT3},
      {"a label in a patch column", Layout("5\ta\tb\tc\td\te\n"), kGT3},
      {"no parameter at all", Layout("0\tCOMP\n"), kGT3},
      {"an empty file", "", kGT3},
      {"a model without a layout", Layout("5\n"), 7},
  };
  // Among the cases, the label case reaches column 6, a patch column, and the header case puts a
  // number on row 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookLayout l;
    // The sentinel 42 shows that a refused parse leaves the output exactly as it was.
    l.rowOfIndex = {42};
    EXPECT_FALSE(ParseWorkbookLayout(c.text, c.model, l));
    EXPECT_EQ(l.rowOfIndex, std::vector<int32_t>{42});
  }
}

TEST(WorkbookLayoutTest, LoadsTheModelsFileFromTheWorkbooksFolder) {
  testing::TempFolder dir;
  std::filesystem::create_directories(dir.path() / "workbooks");
  EXPECT_EQ(WorkbookLayoutPath(dir.Str(), kGT6), (dir.path() / "workbooks" / "gt6.tsv").string());
  WorkbookLayout l;
  EXPECT_FALSE(LoadWorkbookLayout(dir.Str(), kGT6, l));  // missing
  testing::WriteAll(dir.path() / "workbooks" / "gt6.tsv", Layout("395\n"));
  ASSERT_TRUE(LoadWorkbookLayout(dir.Str(), kGT6, l));
  // Number 395 on row 11 maps index 394, so this model's map reaches at least 395 indexes.
  EXPECT_EQ(l.RowOf(394), 11);
  // Only gt8's own file would be read for kGT8, and that file is absent.
  EXPECT_FALSE(LoadWorkbookLayout(dir.Str(), kGT8, l));  // another model's file is not read
}

// The build puts every model's layout beside the program, and each names an index only once (a
// second row for it would stay empty).
TEST(WorkbookLayoutTest, TheLayoutsBuiltBesideTheProgramAreReadable) {
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(model);
    WorkbookLayout l;
    ASSERT_TRUE(LoadWorkbookLayout(TNR_DATA_FILES_DIR, model, l));
    // Counting non-zero rows against number cells catches an index listed twice, because its
    // second row adds a number cell but no newly mapped index.
    const auto mapped =
        std::count_if(l.rowOfIndex.begin(), l.rowOfIndex.end(), [](int32_t r) { return r != 0; });
    const auto numbered = std::count_if(l.cells.begin(), l.cells.end(), [](const SheetCell& c) {
      return c.kind == SheetCell::Kind::kNumber;
    });
    EXPECT_EQ(mapped, numbered);
    EXPECT_GT(mapped, 300);
  }
}

}  // namespace
}  // namespace tnr
