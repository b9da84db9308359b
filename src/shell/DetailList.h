#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Themes.h"

namespace tnr {

class Configuration;

// The small icons of the main window's detail list.
enum DetailIcon : int32_t {
  kIconNone = 0,
  kIconPatch = 1,          // patch files, bank windows, new files, presets, system data
  kIconText = 2,
  kIconZip = 3,
  kIconWebPage = 4,
  kIconPdf = 5,
  kIconWord = 6,
  kIconOther = 7,
  kIconAddIn = 8,
  kIconConfiguration = 9,
  kIconRename = 10,
};

// A file with one of these icons is opened by the program itself.
inline bool IsProgramFileIcon(int32_t icon) { return icon >= kIconPatch && icon <= kIconZip; }
// A recent file the program opens itself: its own types, and any other name than a document's
// (".bin", no extension), since the file may well be one it opened by its content; what it is
// not is told by that opening.
inline bool IsProgramRecentFileIcon(int32_t icon) { return IsProgramFileIcon(icon) || icon == kIconOther; }

// The file type (and icon) of a path by its last four characters in any case: ".syx", ".mid",
// ".gxg" 1; ".txt" 2; ".zip" 3; ".htm" and "html" 4; ".pdf" 5; ".doc" 6; anything else 7.
int32_t FileTypeOfPath(std::string_view path);
// "Patch file", "Text file", ... for the types 1..7; "Other file type" for any other.
const char* FileTypeText(int32_t type);
// Whole kilobytes as the recent-files list shows them: 1 for 1 to 1023 bytes, else bytes / 1024.
int64_t SizeInKB(uint64_t bytes);

// The colour of the current configuration's entry (red 47, green 68, blue 128).
constexpr OleColour kCurrentConfigurationColour = 0x80442F;

// One entry of the detail list. Texts are UTF-8, as shown.
struct DetailEntry {
  std::string text;                     // column 1
  std::string key;                      // "WIN" n, "PLG" n, or empty
  int32_t icon = kIconNone;
  std::array<std::string, 3> columns;   // columns 2 to 4
  std::string target;                   // what the entry opens: a path or an address
  bool bold = false;
  bool selected = false;
  OleColour colour = kBlack;
};

// The fixed lists: new patch files, preset sets and system data, one entry per model.
std::vector<DetailEntry> NewPatchFileEntries();
std::vector<DetailEntry> PresetEntries();
std::vector<DetailEntry> SystemDataEntries();

// The five configurations (one blank and the name, " (current)" for the current slot, which is
// bold, selected and coloured) and " Rename configurations".
std::vector<DetailEntry> ConfigurationEntries(const Configuration& configuration);

// The model of entry i (1-based) of the new-file, preset and system-data lists; 0 outside 1..5.
int32_t ModelOfEntry(int i);

// Widths of the detail list, in twips.
constexpr int32_t kListMinimumWidth = 3000;
constexpr int32_t kTitleMargin = 180;
constexpr int kListColumns = 4;
constexpr int kEntriesWithoutScrollBar = 11;

struct DetailMetrics {
  int32_t iconAllowance = 0;  // the icon width in twips
  int32_t scrollBarWidth = 0; // a vertical scroll bar's width in twips
  int32_t titleWidth = 0;     // the detail title's width in twips
};

struct DetailSizing {
  std::array<int32_t, kListColumns> columnWidths{};
  int32_t listWidth = 0;
};

// Sizes the first n columns to their contents. textWidths holds, per entry, the widths of its
// column texts each followed by "xxxx"; firstColumn is column 1's width as it stands, which an
// empty list keeps (before the minimum).
DetailSizing SizeListColumns(int n, const std::vector<std::array<int32_t, kListColumns>>& textWidths,
                             int32_t firstColumn, const DetailMetrics& metrics);

// Shows only column 1, as wide as the text width w plus the icon, or the title, whichever is wider.
DetailSizing SizeListToFirstColumn(int32_t w, int entryCount, const DetailMetrics& metrics);

// What running an entry asks of the main window.
class DetailActions {
 public:
  virtual ~DetailActions() = default;
  virtual void NewBankWindow(int32_t model) = 0;
  // A file the program opens itself: brought forward when a window shows it, else opened.
  virtual void OpenProgramFile(const std::string& name, const std::string& path) = 0;
  // A document of another kind, for the system to open when it is safe to.
  virtual void OpenWithSystem(const std::string& target) = 0;
  // A web shortcut's address (completed by CompleteWebAddress); one that cannot be opened is told.
  virtual void OpenWebPage(const std::string& address) = 0;
  // The window of entry i of a window list.
  virtual void ActivateWindowEntry(int i) = 0;
  virtual void RunAddIn(int32_t number, int32_t format) = 0;
  virtual int32_t SystemDataAddIn() const = 0;
  virtual void OpenPresets(int32_t i) = 0;
  virtual void SwitchConfiguration(int slot) = 0;
  virtual void RenameConfigurations() = 0;
  // A document of the program folder's list by its whole path (a full path stays as it is).
  virtual std::string CompletePath(const std::string& path) const = 0;
};

// Runs entry i (1-based) of the list that `command` shows.
void ActivateListItem(int32_t command, const std::vector<DetailEntry>& entries, int i, DetailActions& actions);

}  // namespace tnr
