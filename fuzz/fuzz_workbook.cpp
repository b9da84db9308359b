// The workbook layout reader and the workbook cells. First byte: the model. Second byte odd: the
// rest is a layout file; even: the rest is patch bytes, placed by a layout with every index.
#include <string_view>

#include "FuzzSupport.h"
#include "files/WorkbookCells.h"
#include "files/WorkbookLayout.h"
#include "model/SystemDataStore.h"

// Each check below stops the run through TNR_FUZZ_CHECK when it fails; the returns of 0 end the
// run for inputs that are too short or that the layout reader turns down.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  if (size < 2) return 0;
  const int32_t model = fuzz::PickModel(data[0]);
  // The highest patch-byte index the model's workbook covers; a layout that reads must give
  // exactly last + 1 rows, and the synthetic layout below gets one row per index.
  const int32_t last = WorkbookLastIndex(model);

  if (data[1] & 1) {
    WorkbookLayout layout;
    const bool read = ParseWorkbookLayout(
        std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), model, layout);
    // Whether the reader succeeds must agree with whether it filled the row table: a failed read
    // leaves it empty, a good one does not.
    TNR_FUZZ_CHECK(read == !layout.rowOfIndex.empty());
    if (!read) return 0;
    TNR_FUZZ_CHECK(static_cast<int32_t>(layout.rowOfIndex.size()) == last + 1);
    // A row of 0 marks an index with no place on the sheet; any other row lies below the header
    // rows and within the sheet's limit.
    for (int32_t row : layout.rowOfIndex)
      TNR_FUZZ_CHECK(row == 0 || (row > kWorkbookHeaderRows && row <= kWorkbookMaxRows));
    for (const SheetCell& c : layout.cells)
      TNR_FUZZ_CHECK(c.row >= 1 && c.row <= kWorkbookMaxRows && c.column >= 1 &&
                     c.column < kWorkbookFirstPatchColumn);
    return 0;
  }

  static SystemDataStore store;
  WorkbookLayout layout;
  // Index i goes to row kWorkbookHeaderRows + 1 + i, so index 0 sits on the first row after the
  // header and the last index sets the upper bound checked for each cell below.
  for (int32_t i = 0; i <= last; ++i) layout.rowOfIndex.push_back(kWorkbookHeaderRows + 1 + i);
  PatchCollection patches;
  auto patch = std::make_unique<cPatch>();
  patch->SetPatchFormat(model);
  // Only the bytes the input supplies are set, at most kPatchBytes, each cut to seven bits.
  for (size_t i = 2; i < size && i - 2 < static_cast<size_t>(kPatchBytes); ++i)
    patch->SetData(static_cast<int>(i - 2), data[i] & 0x7F);
  patches.push_back(std::move(patch));
  ValueFormatter formatter(fuzz::Data(), store);
  const std::vector<SheetCell> cells = WorkbookCells(formatter, layout, model, patches, {});
  for (const SheetCell& c : cells) {
    TNR_FUZZ_CHECK(c.row >= 1 && c.row <= kWorkbookHeaderRows + 1 + last);
    TNR_FUZZ_CHECK(c.column == 1 || c.column == kWorkbookFirstPatchColumn);
    TNR_FUZZ_CHECK(c.text.find('\0') == std::string::npos);
  }
  return 0;
}
