#pragma once
#include <string>
#include <vector>

namespace tnr {

// Kinds of the patch save dialog: the patch-file filter alone, the four formats of a window of
// the older models, and the five of a GT-10 window.
constexpr int kSaveDialogPatchOnly = 0;
constexpr int kSaveDialogFormats = 3;
constexpr int kSaveDialogGT10Formats = 4;

struct SaveFilter {
  std::string label;      // "Patch Files (*.syx)"
  std::string extension;  // "syx"
};

// The filters of a dialog kind, in order (any kind other than 3 and 4 has the patch filter alone).
std::vector<SaveFilter> SaveDialogFilters(int kind);

}  // namespace tnr
