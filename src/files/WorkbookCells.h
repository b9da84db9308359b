#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/WorkbookLayout.h"
#include "midi/SysExParser.h"
#include "model/Patch.h"
#include "model/ValueFormatter.h"
#include "files/XlsxWorkbook.h"

namespace tnr {

// The header cells of a workbook.
struct WorkbookHeader {
  std::string userName;         // the user name setting (ANSI); empty: no "created by" cells
  double now = 0;               // the moment of the export
  std::string originalCreator;  // the window's file item "created by" (ANSI); empty: no cells
};

// Builds the cells of a workbook sheet: each patch's value texts as one column, placed by the
// model's layout, and the header cells. Every text is a string cell holding exactly the text the
// program shows, whatever it begins with or holds.
class WorkbookSheet {
 public:
  // The formatter is copied: the sign switch that each patch's pre-amp type sets stays in the
  // copy, and the program's own formatter keeps the one of the page it shows.
  WorkbookSheet(const ValueFormatter& formatter, const WorkbookLayout& layout, int32_t model);

  // Told before each section of a patch, with the part of the progress total it stands for.
  using SectionStart = std::function<void(int32_t amount)>;

  // The patch's values in `column`, in the rows the layout gives them, then row 8 (number and
  // name), row 9 (the creation date, when later than 1.0) and row 10 (the creator).
  void AddPatch(const cPatch& patch, int32_t column, const SectionStart& onSection = {});

  // "Tonarium patch dump", "Kelvarin Software", the user, the moment of the export and the
  // creator of the original file.
  void AddHeader(const WorkbookHeader& header);

  const std::vector<SheetCell>& Cells() const { return cells_; }

 private:
  void Text(int32_t row, int32_t column, const std::string& ansi);
  void Date(int32_t row, int32_t column, double date);

  ValueFormatter formatter_;
  const WorkbookLayout& layout_;
  int32_t model_;
  std::vector<SheetCell> cells_;
};

// The whole sheet: the layout's own cells, each patch that is not deleted in its own column from
// column 6 on, and the header cells.
std::vector<SheetCell> WorkbookCells(const ValueFormatter& formatter, const WorkbookLayout& layout,
                                     int32_t model, const PatchCollection& patches,
                                     const WorkbookHeader& header);

}  // namespace tnr
