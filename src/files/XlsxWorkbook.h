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

// A workbook of one worksheet holding `cells`, as the bytes of an ".xlsx" file. Dates show as
// "d mmm yyyy hh:mm:ss". Failed when a cell lies outside the sheet or cannot be stored, or when
// the library could not write its file; `bytes` is then empty. The library writes only to a file
// of its own naming: it does so in a folder that only the user may enter, which goes at once.
Outcome BuildXlsxWorkbook(std::span<const SheetCell> cells, std::span<const SheetColumn> columns,
                          std::string& bytes);

}  // namespace tnr
