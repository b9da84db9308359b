#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "model/Outcome.h"

namespace tnr {

// One cell of a worksheet; rows and columns count from 1.
struct SheetCell {
  enum class Kind { kText, kNumber, kDate };
  int32_t row = 0;
  int32_t column = 0;
  Kind kind = Kind::kText;
  std::string text;   // kText: UTF-8, always stored as a string, never read as a formula or number
  double number = 0;  // kNumber; kDate: days since 30 December 1899, the fraction the time of day
};

// Columns first..last (from 1) get this width, in characters.
struct SheetColumn {
  int32_t first = 0;
  int32_t last = 0;
  double width = 0;
};

// Writes a workbook of one worksheet holding `cells` to `path` (".xlsx"). Dates show as
// "d mmm yyyy hh:mm:ss". Failed when a cell lies outside the sheet or cannot be stored (nothing is
// written then) or when the file cannot be written (what was written of it is the caller's to
// remove).
Outcome WriteXlsxWorkbook(const std::string& path, std::span<const SheetCell> cells,
                          std::span<const SheetColumn> columns);

}  // namespace tnr
