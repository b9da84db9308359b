#include "files/XlsxWorkbook.h"

#include <xlsxwriter.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/AtomicFile.h"

namespace tnr {
namespace {

// Spreadsheet programs read "_xHHHH_" in a stored string as the character HHHH, so such a run
// that belongs to the text itself gets its underscore written as "_x005F_".
std::string EscapeCharacterCodes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t p = 0; p < text.size(); ++p) {
    bool code = text[p] == '_' && p + 6 < text.size() && text[p + 1] == 'x' && text[p + 6] == '_';
    for (size_t k = 2; code && k < 6; ++k)
      code = std::isxdigit(static_cast<unsigned char>(text[p + k])) != 0;
    out += code ? "_x005F_" : text.substr(p, 1);
  }
  return out;
}

bool InSheet(const SheetCell& c) {
  return c.row >= 1 && c.row <= LXW_ROW_MAX && c.column >= 1 && c.column <= LXW_COL_MAX;
}

}  // namespace

Outcome BuildXlsxWorkbook(std::span<const SheetCell> cells, std::span<const SheetColumn> columns,
                          std::string& bytes) {
  bytes.clear();
  const PrivateFolder folder;
  if (!folder.Made()) return folder.Made();
  const std::filesystem::path path = std::filesystem::path(folder.Path()) / "workbook.xlsx";
  // The library's own scratch files go to the same private folder.
  std::string scratch = folder.Path();
  lxw_workbook_options options{};
  options.tmpdir = scratch.data();
  lxw_workbook* book = workbook_new_opt(path.string().c_str(), &options);
  if (!book) return Outcome::Failed("Cannot create the workbook");
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* dateFormat = workbook_add_format(book);
  format_set_num_format(dateFormat, "d mmm yyyy hh:mm:ss");

  lxw_error failure = LXW_NO_ERROR;
  auto note = [&](lxw_error e) {
    if (failure == LXW_NO_ERROR) failure = e;
  };
  for (const SheetColumn& c : columns) {
    if (c.first < 1 || c.last < c.first || c.last > LXW_COL_MAX) {
      note(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
      continue;
    }
    note(worksheet_set_column(sheet, static_cast<lxw_col_t>(c.first - 1),
                              static_cast<lxw_col_t>(c.last - 1), c.width, nullptr));
  }
  for (const SheetCell& c : cells) {
    if (!InSheet(c)) {
      note(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
      continue;
    }
    const auto row = static_cast<lxw_row_t>(c.row - 1);
    const auto col = static_cast<lxw_col_t>(c.column - 1);
    switch (c.kind) {
      case SheetCell::Kind::kText:
        note(
            worksheet_write_string(sheet, row, col, EscapeCharacterCodes(c.text).c_str(), nullptr));
        break;
      case SheetCell::Kind::kNumber:
        note(worksheet_write_number(sheet, row, col, c.number, nullptr));
        break;
      case SheetCell::Kind::kDate:
        note(worksheet_write_number(sheet, row, col, c.number, dateFormat));
        break;
    }
  }
  // Numbers shown as texts are meant so: no warning marks on them.
  note(worksheet_ignore_errors(sheet, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:XFD1048576"));

  if (failure == LXW_NO_ERROR) {
    failure = workbook_close(book);  // writes the file and frees the workbook
  } else {
    lxw_workbook_free(book);  // a sheet with a cell missing is not written at all
  }
  if (failure != LXW_NO_ERROR) return Outcome::Failed(lxw_strerror(failure));
  std::ifstream in(path, std::ios::binary);
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (!in.is_open() || in.bad() || bytes.empty()) {
    bytes.clear();
    return Outcome::Failed("The workbook made in the temporary folder cannot be read back");
  }
  return Outcome::Done();
}

}  // namespace tnr
