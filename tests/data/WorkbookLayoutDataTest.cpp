// The workbook layouts in data/ against the parameter names of params.tsv.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "files/WorkbookLayout.h"
#include "model/ModelCodes.h"
#include "model/ParameterUtils.h"

namespace tnr {
namespace {

std::string Source(int32_t model, const char* file) {
  std::ifstream in(std::string(TNR_DATA_SOURCES_DIR) + "/gt" + std::to_string(model) + "/" + file,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Byte index -> name column of the model's params.tsv.
std::map<int, std::string> ParamNames(int32_t model) {
  std::map<int, std::string> names;
  const std::string text = Source(model, "params.tsv");
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    const std::string first = line.substr(0, tab);
    if (first.find_first_not_of("0123456789") != std::string::npos) continue;  // the heading
    const size_t tab2 = line.find('\t', tab + 1);
    names[std::stoi(first)] = line.substr(tab + 1, tab2 - tab - 1);
  }
  return names;
}

// Each row of a patch byte is labelled, in column 3, with the byte's name, so the sheet reads like
// the rest of the program; no row shows a byte without a meaning.
TEST(WorkbookLayoutDataTest, RowsCarryTheParameterNamesOfTheirBytes) {
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(model);
    WorkbookLayout l;
    ASSERT_TRUE(ParseWorkbookLayout(Source(model, "workbook.tsv"), model, l));
    const std::map<int, std::string> names = ParamNames(model);
    ASSERT_FALSE(names.empty());
    std::map<int32_t, std::string> labels;
    for (const SheetCell& c : l.cells)
      if (c.column == 3) labels[c.row] = c.text;
    int beyondBytes = 0;
    for (int i = 0; i < static_cast<int>(l.rowOfIndex.size()); ++i) {
      const int32_t row = l.rowOfIndex[i];
      if (!row) continue;
      if (!names.count(i)) {
        ++beyondBytes;
        continue;
      }
      // A radio group's name carries its choices after the title: the sheet shows the title.
      EXPECT_EQ(labels[row], TextBeforeExclamation(names.at(i))) << "byte " << i;
      EXPECT_NE(names.at(i), "(reserved)") << "byte " << i;
    }
    // Only the GT-5 has rows past its bytes: its 24 switch bits.
    EXPECT_EQ(beyondBytes, model == kGT5 ? 24 : 0);
  }
}

}  // namespace
}  // namespace tnr
