/*
 * Builds the detail list's fixed entry vectors, derives the type and size columns of file entries,
 * computes column and list widths in twips, and dispatches the running of an entry. The per-model
 * lists all come from PerModel, so entry i (1-based) matches kAllModels[i - 1], which ModelOfEntry
 * relies on. ActivateListItem does no work itself: it chooses a DetailActions call from the
 * command that showed the list and from the entry's icon, key or target. The sizing functions work
 * only from text widths and metrics the caller has measured.
 */
#include "shell/DetailList.h"

#include <algorithm>
#include <cctype>

#include "model/Ansi.h"
#include "model/Configuration.h"
#include "model/ModelFacts.h"
#include "shell/MainMenuTables.h"
#include "documents/OpenRules.h"

namespace tnr {

namespace {

// Builds one patch-icon entry per model, in kAllModels order, named by the model name plus the
// suffix; every other field keeps its default.
std::vector<DetailEntry> PerModel(const char* suffix) {
  std::vector<DetailEntry> entries;
  for (int32_t model : kAllModels) {
    DetailEntry e;
    e.text = ModelName(model) + suffix;
    e.icon = kIconPatch;
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace

int32_t FileTypeOfPath(std::string_view path) {
  // Takes the last four characters, or the whole path when it is shorter. That is why ".html"
  // arrives as "html" and is tested without a dot.
  std::string last(path.substr(path.size() < 4 ? 0 : path.size() - 4));
  // The lambda takes unsigned char so that tolower gets a non-negative value for bytes above 127.
  std::transform(last.begin(), last.end(), last.begin(), [](unsigned char c) { return std::tolower(c); });
  if (last == ".syx" || last == ".mid" || last == ".gxg") return kIconPatch;
  if (last == ".txt") return kIconText;
  if (last == ".zip") return kIconZip;
  if (last == ".htm" || last == "html") return kIconWebPage;
  if (last == ".pdf") return kIconPdf;
  if (last == ".doc") return kIconWord;
  return kIconOther;
}

const char* FileTypeText(int32_t type) {
  switch (type) {
    case kIconPatch: return "Patch file";
    case kIconText: return "Text file";
    case kIconZip: return "Zip file";
    case kIconWebPage: return "Web page";
    case kIconPdf: return "Acrobat pdf";
    case kIconWord: return "Word document";
    default: return "Other file type";
  }
}

int64_t SizeInKB(uint64_t bytes) {
  // Files of 1 to 1023 bytes show 1 instead of 0. Any other size rounds down: 0 gives 0, 2047
  // gives 1, 2048 gives 2.
  if (bytes >= 1 && bytes <= 1023) return 1;
  return static_cast<int64_t>(bytes / 1024);
}

std::vector<DetailEntry> NewPatchFileEntries() {
  std::vector<DetailEntry> entries = PerModel(" patch file");
  // Index i matches kAllModels[i] because PerModel builds the entries in that order.
  for (size_t i = 0; i < entries.size(); ++i) entries[i].text += "  (F" + std::to_string(kAllModels[i]) + ")";
  return entries;
}

std::vector<DetailEntry> PresetEntries() { return PerModel(" Presets"); }
std::vector<DetailEntry> SystemDataEntries() { return PerModel(" System Data"); }

int32_t ModelOfEntry(int i) {
  // Gives 0 for any index outside the model count, and callers treat 0 as "no model".
  return i >= 1 && i <= static_cast<int>(std::size(kAllModels)) ? kAllModels[i - 1] : 0;
}

std::vector<DetailEntry> ConfigurationEntries(const Configuration& configuration) {
  std::vector<DetailEntry> entries;
  for (int slot = 0; slot < Configuration::kSlotCount; ++slot) {
    DetailEntry e;
    const bool current = slot == configuration.CurrentSlot();
    // Slot names are converted from ANSI to UTF-8 and start with a blank. Only the current slot
    // gets the suffix, bold, selection and the special colour.
    e.text = " " + AnsiToUtf8(configuration.SlotName(slot)) + (current ? " (current)" : "");
    e.icon = kIconConfiguration;
    e.bold = current;
    e.selected = current;
    e.colour = current ? kCurrentConfigurationColour : kBlack;
    entries.push_back(std::move(e));
  }
  // The rename entry comes after the slots as entry kSlotCount + 1, which ActivateListItem treats
  // as any index beyond the slots.
  DetailEntry rename;
  rename.text = " Rename configurations";
  rename.icon = kIconRename;
  entries.push_back(std::move(rename));
  return entries;
}

DetailSizing SizeListColumns(int n, const std::vector<std::array<int32_t, kListColumns>>& textWidths,
                             int32_t firstColumn, const DetailMetrics& metrics) {
  // n is clamped to 1..4; columns past n keep width 0.
  n = std::clamp(n, 1, kListColumns);
  DetailSizing s;
  int32_t total = 0;
  // With no entries, column 1 keeps its present width, and the minimum below still applies to it.
  if (textWidths.empty()) {
    s.columnWidths[0] = firstColumn;
    total = firstColumn;
  } else {
    for (int c = 0; c < n; ++c) {
      int32_t widest = 0;
      for (const auto& row : textWidths) widest = std::max(widest, row[static_cast<size_t>(c)]);
      // Column 1 also holds the icon, so its allowance is added to the widest text.
      if (c == 0) widest += metrics.iconAllowance;
      s.columnWidths[static_cast<size_t>(c)] = widest;
      total += widest;
    }
  }
  // Any shortfall goes to column 1. For example, with iconAllowance 360 and a total of 2000, the
  // minimum is 3360 and column 1 grows by 1360.
  const int32_t minimum = kListMinimumWidth + metrics.iconAllowance;
  if (total < minimum) {
    s.columnWidths[0] += minimum - total;
    total = minimum;
  }
  // More than 11 entries bring a vertical scroll bar, so its width is added to the list but to no
  // column.
  if (static_cast<int>(textWidths.size()) > kEntriesWithoutScrollBar) total += metrics.scrollBarWidth;
  const int32_t titleMinimum = metrics.titleWidth + kTitleMargin;
  // The list must also fit the title plus its margin, and column 1 absorbs that shortfall too.
  if (total > titleMinimum) {
    s.listWidth = total;
  } else {
    s.columnWidths[0] += titleMinimum - total;
    s.listWidth = titleMinimum;
  }
  return s;
}

DetailSizing SizeListToFirstColumn(int32_t w, int entryCount, const DetailMetrics& metrics) {
  DetailSizing s;
  // For example, w 2000, icon 360 and title 1500 give max(2360, 1680) = 2360; with 12 entries and
  // a 255 scroll bar the list is 2615.
  s.columnWidths[0] = std::max(metrics.iconAllowance + w, metrics.titleWidth + kTitleMargin);
  s.listWidth = s.columnWidths[0] + (entryCount > kEntriesWithoutScrollBar ? metrics.scrollBarWidth : 0);
  return s;
}

void ActivateListItem(int32_t command, const std::vector<DetailEntry>& entries, int i, DetailActions& actions) {
  // i is 1-based; an index outside the entries does nothing.
  if (i < 1 || i > static_cast<int>(entries.size())) return;
  const DetailEntry& entry = entries[static_cast<size_t>(i - 1)];
  switch (command) {
    case kCmdNew:
      if (const int32_t model = ModelOfEntry(i)) actions.NewBankWindow(model);
      break;
    case kCmdRecentFiles:
    case kCmdDocuments: {
      // A recent file is named by its whole path; a document of the list by its name in the
      // program folder.
      const std::string path =
          command == kCmdRecentFiles ? DocumentPath(entry.target) : actions.CompletePath(entry.target);
      // An empty path means the entry could not be resolved, so nothing opens.
      if (path.empty()) break;
      // Recent files also treat kIconOther as the program's own. A document the program opens is
      // named by its shown text; other documents go to the system by their completed path, while
      // recent files pass their stored target.
      if (command == kCmdRecentFiles ? IsProgramRecentFileIcon(entry.icon) : IsProgramFileIcon(entry.icon))
        actions.OpenProgramFile(command == kCmdDocuments ? entry.text : entry.target, path);
      else
        actions.OpenWithSystem(command == kCmdDocuments ? path : entry.target);
      break;
    }
    case kCmdBankWindows:
    case kCmdTextWindows:
    case kCmdZipWindows:
      actions.ActivateWindowEntry(i);
      break;
    case kCmdAddIns:
      // The key must be "PLG" followed by 1 to 5 digits with a nonzero value. "PLG12" runs add-in
      // 12 with format -1, while "PLG0", "PLG" and "PLG123456" do nothing. The digit limit keeps
      // stoi within range.
      if (entry.key.rfind("PLG", 0) == 0) {
        const std::string digits = entry.key.substr(3);
        const bool number = !digits.empty() && digits.size() < 6 &&
                            std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
        if (number && std::stoi(digits) != 0) actions.RunAddIn(std::stoi(digits), -1);
      }
      break;
    case kCmdPresets:
      actions.OpenPresets(i);
      break;
    case kCmdSystemData:
      // Runs the system-data add-in with the entry's model as its format, but only when an add-in
      // is set (nonzero) and the index maps to a model.
      if (const int32_t addIn = actions.SystemDataAddIn(); addIn != 0 && ModelOfEntry(i) != 0)
        actions.RunAddIn(addIn, ModelOfEntry(i));
      break;
    case kCmdConfiguration:
      // Entries 1 to kSlotCount switch to slot i - 1; the entry after them is the rename entry.
      if (i <= Configuration::kSlotCount)
        actions.SwitchConfiguration(i - 1);
      else
        actions.RenameConfigurations();
      break;
    case kCmdWebPages:
      actions.OpenWebPage(CompleteWebAddress(entry.target));
      break;
    default:
      break;
  }
}

}  // namespace tnr
