/*
 * Turns a model's tab-separated layout text into a row map and the sheet's own number and label
 * cells. LoadWorkbookLayout finds the file through WorkbookLayoutPath, refuses it when it is too
 * large, reads it whole and hands the text to ParseWorkbookLayout. The parser splits lines, splits
 * each line with Fields and reads the first field with ParseNumber. WorkbookLastIndex sizes the
 * row map and bounds the row numbers. The caller's layout changes only when the whole text passes.
 */
#include "files/WorkbookLayout.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/Ansi.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// A layout is a few tens of kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxLayoutBytes = 1 << 20;

// Labels may reach this column and no further, so a line holds at most this many fields including
// the number field: field k goes to column k + 1.
constexpr int32_t kLastLabelColumn = kWorkbookFirstPatchColumn - 1;

// Splits at every tab and keeps empty fields: "a\t\tb" gives "a", "", "b". An empty line gives one
// empty field, so fields[0] always exists for the caller.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (true) {
    const size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

// An empty field counts as 0, a row without a number. Otherwise the whole field must be a decimal
// integer that fits int32_t, so "12x" or " 12" fail, while "-3" parses and is rejected by the
// caller's range check.
bool ParseNumber(std::string_view field, int32_t& n) {
  if (field.empty()) {
    n = 0;
    return true;
  }
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
  return ec == std::errc() && end == field.data() + field.size();
}

}  // namespace

int32_t WorkbookLastIndex(int32_t model) {
  switch (model) {
    case kGT3: return 374;
    case kGT5: return 378;
    case kGT6: return 394;
    case kGT8: return 660;
    case kGT10: return 1500;
    default: return 0;
  }
}

int32_t WorkbookPatchSize(int32_t model) {
  switch (model) {
    case kGT3: return 374;
    case kGT5: return 354;
    case kGT6: return 394;
    case kGT8: return 660;
    case kGT10: return 1487;
    default: return 0;
  }
}

std::string WorkbookLayoutPath(const std::string& programFolder, int32_t model) {
  return (std::filesystem::path(programFolder) / "workbooks" /
          ("gt" + std::to_string(model) + ".tsv"))
      .string();
}

bool ParseWorkbookLayout(std::string_view text, int32_t model, WorkbookLayout& layout) {
  const int32_t last = WorkbookLastIndex(model);
  if (last == 0) return false;
  WorkbookLayout read;
  // Slots 0..last all start at 0. Number n fills slot n - 1, so n = last + 1 still lands inside:
  // with last 374, number 375 fills entry 374.
  read.rowOfIndex.assign(static_cast<size_t>(last) + 1, 0);
  bool anyNumber = false;
  int32_t row = 0;
  size_t at = 0;
  // Text without a final newline still yields its last line. Text ending in "\n" yields no extra
  // empty row, because `at` then equals the size.
  while (at < text.size() && row < kWorkbookMaxRows) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Comment lines are skipped before the row count goes up, so they take no sheet row; an empty
    // line does take one.
    if (!line.empty() && line.front() == '#') continue;
    ++row;
    const std::vector<std::string_view> fields = Fields(line);
    int32_t number = 0;
    if (!ParseNumber(fields[0], number) || number < 0 || number > last + 1) return false;
    if (fields.size() > static_cast<size_t>(kLastLabelColumn)) return false;
    if (number != 0) {
      // A numbered row within header rows 1..10 rejects the whole layout.
      if (row <= kWorkbookHeaderRows) return false;
      // When two rows carry the same number, the later one wins in the map, but both still get a
      // number cell.
      read.rowOfIndex[number - 1] = row;
      read.cells.push_back({row, 1, SheetCell::Kind::kNumber, {}, static_cast<double>(number)});
      anyNumber = true;
    }
    for (size_t k = 1; k < fields.size(); ++k) {
      // Empty fields produce no cell at all.
      if (fields[k].empty()) continue;
      // Through the program's code page and back, so that the sheet holds valid UTF-8 whatever
      // the file holds.
      read.cells.push_back({row, static_cast<int32_t>(k) + 1, SheetCell::Kind::kText,
                            AnsiToUtf8(Utf8ToAnsi(fields[k])), 0});
    }
  }
  // Only a fully parsed layout replaces the caller's one; any failure above leaves it untouched.
  if (!anyNumber) return false;
  layout = std::move(read);
  return true;
}

bool LoadWorkbookLayout(const std::string& programFolder, int32_t model, WorkbookLayout& layout) {
  const std::string path = WorkbookLayoutPath(programFolder, model);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A missing file makes file_size report an error, and a file over 1 MiB is refused before it is
  // opened.
  if (ec || size > kMaxLayoutBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text(std::istreambuf_iterator<char>(in), {});
  return ParseWorkbookLayout(text, model, layout);
}

}  // namespace tnr
