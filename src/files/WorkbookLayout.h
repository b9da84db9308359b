#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/XlsxWorkbook.h"

namespace tnr {

// Where the parameters of a model go in a workbook, read from the layout file of the model
// ("workbooks/gt10.tsv" beside the program, built from data/gt10/workbook.tsv). Each line that
// does not start with "#" is one row of the sheet, row 1 first: in its first field the number of
// the row (patch byte index + 1; 0 or empty for a row without one), in the following tab-separated
// fields the label cells of columns 2 to 5. Rows 1 to 10 belong to the header cells.

// The largest index the row map holds (L): GT-3 374, GT-5 378 (its switch bits are counted on
// after the bytes), GT-6 394, GT-8 660, GT-10 1500; 0 for a code that names no model.
int32_t WorkbookLastIndex(int32_t model);

// The patch size (k) that the progress total counts, N patches giving N x (k - 1).
int32_t WorkbookPatchSize(int32_t model);

inline constexpr int32_t kWorkbookHeaderRows = 10;
inline constexpr int32_t kWorkbookMaxRows = 2000;
inline constexpr int32_t kWorkbookFirstPatchColumn = 6;

struct WorkbookLayout {
  // Entry i (0..L): the row that shows index i, 0 for none.
  std::vector<int32_t> rowOfIndex;
  // The layout's own cells: the numbers of column 1 and the labels.
  std::vector<SheetCell> cells;

  int32_t RowOf(int i) const {
    return i >= 0 && i < static_cast<int>(rowOfIndex.size()) ? rowOfIndex[i] : 0;
  }
};

// "<programFolder>/workbooks/gt<model>.tsv".
std::string WorkbookLayoutPath(const std::string& programFolder, int32_t model);

// Reads a layout of UTF-8 text; rows after row 2000 are not read. False, with `layout` left as it
// was, for a model without a row map, a first field that is not a number from 0 to L + 1, a row
// number in the header rows, a label past column 5, or no row with a number at all.
bool ParseWorkbookLayout(std::string_view text, int32_t model, WorkbookLayout& layout);

// Reads and parses the model's layout file; false when it is missing or unreadable.
bool LoadWorkbookLayout(const std::string& programFolder, int32_t model, WorkbookLayout& layout);

}  // namespace tnr
