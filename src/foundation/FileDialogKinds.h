#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tnr {

// Save dialog kinds besides the patch ones (kSaveDialogFormats, kSaveDialogGT10Formats and the
// patch-file filter alone for any other kind, files/SaveFilters.h).
constexpr int kSaveDialogZip = 1;
constexpr int kSaveDialogText = 2;

struct DialogFilter {
  std::string description;  // "Zip Files (*.zip)"
  std::string pattern;      // "*.zip", or several joined by ";"
};

// What the open or save dialog of a kind shows: title, default extension (without the point),
// filters in order, and which extension rules follow a change of the file type.
struct FileDialogSpec {
  bool isSave = false;
  std::string title;
  std::string defaultExtension;
  std::vector<DialogFilter> filters;
  int ruleSet = 0;  // 0: the typed name is left alone
};

// The open dialog whatever the kind when isSave is false.
FileDialogSpec FileDialogSpecOf(bool isSave, int kind);

// The typed file name after the user chose filter filterIndex (1-based) in a dialog of ruleSet:
// when its extension is one the rule replaces, the name with the filter's extension; otherwise
// the name as typed. The extension is the last four characters, or ".xlsx", compared in lower
// case; names shorter than four or longer than 255 characters are left alone.
std::string ApplyExtensionRule(int ruleSet, int filterIndex, std::string_view typedName);

}  // namespace tnr
