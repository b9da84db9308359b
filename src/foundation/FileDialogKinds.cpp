/*
 * Describes the open dialog and each save dialog kind as a FileDialogSpec, and rewrites a typed
 * name's extension when the user picks another file type. FileDialogSpecOf gives each spec a
 * ruleSet. ApplyExtensionRule looks that ruleSet and the 1-based filter index up in kRules, and
 * the first rule of the set that lists the index decides.
 */
#include "foundation/FileDialogKinds.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "files/SaveFilters.h"

namespace tnr {

namespace {

// A rule means that, in dialogs of ruleSet, choosing any of filterIndexes turns a name ending in
// one of replaced into one ending in extension.
struct ExtensionRule {
  int ruleSet;
  std::array<int, 2> filterIndexes;  // 0: unused
  std::array<std::string_view, 3> replaced;  // "": unused
  std::string_view extension;
};

// The workbook is an .xlsx file: its five characters count as an extension like the others.
const std::array<ExtensionRule, 10> kRules = {{
    {1, {1, 2}, {".xlsx", ".mid"}, "syx"},
    {1, {3, 0}, {".syx", ".xlsx"}, "mid"},
    {1, {4, 0}, {".syx", ".mid"}, "xlsx"},
    {2, {1, 0}, {".zip", ".txt"}, "syx"},
    {2, {2, 0}, {".zip", ".syx", ".mid"}, "txt"},
    {2, {3, 0}, {".txt", ".syx", ".mid"}, "zip"},
    {3, {1, 3}, {".gxg", ".mid", ".xlsx"}, "syx"},
    {3, {2, 0}, {".syx", ".mid", ".xlsx"}, "gxg"},
    {3, {4, 0}, {".gxg", ".syx", ".xlsx"}, "mid"},
    {3, {5, 0}, {".gxg", ".syx", ".mid"}, "xlsx"},
}};

constexpr size_t kLongestTypedName = 255;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

FileDialogSpec FileDialogSpecOf(bool isSave, int kind) {
  FileDialogSpec spec;
  spec.isSave = isSave;
  if (!isSave) {
    spec.title = "Open";
    spec.defaultExtension = "syx";
    spec.filters = {{"Patch Files (*.syx, *.mid, *.gxg)", "*.syx;*.mid;*.gxg"},
                    {"Text Files (*.txt)", "*.txt"},
                    {"Zip Files (*.zip)", "*.zip"},
                    {"All Files", "*.*"}};
    // Open filters 1 to 3 have rules of set 2. "All Files" (4) has none, so a typed name stays as
    // it is under it.
    spec.ruleSet = 2;
    return spec;
  }
  switch (kind) {
    case kSaveDialogZip:
      spec.title = "Save Zip File As";
      spec.defaultExtension = "zip";
      spec.filters = {{"Zip Files (*.zip)", "*.zip"}};
      return spec;
    case kSaveDialogText:
      spec.title = "Save Text File As";
      spec.defaultExtension = "txt";
      spec.filters = {{"Text Files (*.txt)", "*.txt"}};
      return spec;
    default:
      break;
  }
  spec.title = "Save Patch File As";
  spec.defaultExtension = "syx";
  for (const SaveFilter& f : SaveDialogFilters(kind)) spec.filters.push_back({f.label, "*." + f.extension});
  // The rules' filter indexes are positions in the list just built. Zip, text and other patch
  // kinds keep ruleSet 0.
  spec.ruleSet = kind == kSaveDialogFormats ? 1 : kind == kSaveDialogGT10Formats ? 3 : 0;
  return spec;
}

std::string ApplyExtensionRule(int ruleSet, int filterIndex, std::string_view typedName) {
  std::string name(typedName);
  if (name.size() < 4 || name.size() > kLongestTypedName) return name;
  const std::string lower = Lower(name);
  // Only ".xlsx" has five characters, so every other name is cut at four: "Song.MID" gives ".mid".
  const size_t extLength = lower.ends_with(".xlsx") ? 5 : 4;
  const std::string ext = lower.substr(lower.size() - extLength);
  for (const ExtensionRule& rule : kRules) {
    // Index 0 would match the unused slots of filterIndexes, so it matches no rule.
    if (rule.ruleSet != ruleSet || filterIndex < 1) continue;
    if (std::find(rule.filterIndexes.begin(), rule.filterIndexes.end(), filterIndex) == rule.filterIndexes.end())
      continue;
    if (std::find(rule.replaced.begin(), rule.replaced.end(), ext) == rule.replaced.end()) return name;
    // Keeps the point and the typed case before it. With ruleSet 1, filter 3 and "Song.SYX", the
    // second rule replaces ".syx", giving "Song.mid".
    return name.substr(0, name.size() - extLength + 1) + std::string(rule.extension);
  }
  return name;
}

}  // namespace tnr
