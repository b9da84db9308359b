#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PanelNames.h"

namespace tnr {

// The main window's commands. The number, not an item's position, decides what runs; the detail
// list and the window-count refresh look for their lists by it.
enum MenuCommand : int32_t {
  kCmdNone = 0,
  kCmdAgain = -1,  // whatever is shown, the next run of a command is not skipped
  kCmdNew = 1,
  kCmdOpen = 2,
  kCmdBulkLoad = 3,
  kCmdRecentFiles = 4,
  kCmdExit = 5,
  kCmdBankWindows = 6,
  kCmdTextWindows = 7,
  kCmdZipWindows = 8,
  kCmdCheckUpdates = 9,
  kCmdAddIns = 11,
  kCmdConnections = 12,
  kCmdUserInfo = 13,
  kCmdFolderFile = 14,
  kCmdColours = 15,
  kCmdPresets = 16,
  kCmdSystemData = 17,
  kCmdConfiguration = 18,
  kCmdHelpContents = 19,
  kCmdAbout = 20,
  kCmdHomePage = 22,
  kCmdWebPages = 23,
  kCmdDocuments = 24,
};

// The two menu lists of a section.
constexpr int kUpperList = 0;
constexpr int kLowerList = 1;

constexpr int kSectionCount = 4;
constexpr int kFileSection = 0;
constexpr int kToolsSection = 1;
constexpr int kSystemSection = 2;
constexpr int kHelpSection = 3;

// LayoutMenus' row count that stands for "no lower list".
constexpr int kNoLowerListRows = 9;

struct MenuSectionInfo {
  const char* rowCaption;    // the section row, with its hot key
  const char* title;         // the title over the lists
  const char* upperHeading;
  const char* lowerHeading;  // nullptr: the section has no lower list
  int upperRows;             // rows given to the upper list (kNoLowerListRows: the whole column)
};

// Section 0..3; a number above 3 is taken as 3, below 0 as 0.
const MenuSectionInfo& SectionInfo(int section);
int ClampSection(int section);

// What decides whether an item is there and enabled, and the counts the window items show.
struct MenuConditions {
  int32_t midiInPort = -99;       // the bulk load is disabled while nothing is saved (-99)
  int32_t systemDataAddIn = 0;    // "S&ystem Data" only when a system-data add-in was found
  std::array<int, 3> windowCounts{};  // open bank, text and zip windows
};

struct SectionItem {
  int32_t command;
  std::string text;
  bool enabled;
};

// The items of one list of a section, in table order; an item whose condition fails is left out
// and the items below it move up.
std::vector<SectionItem> SectionItems(int section, int list, const MenuConditions& conditions);

// The count suffix of a window item: two blanks and "(n)", or "" for none.
std::string WindowCountText(int count);

// The caption of a window item ("&Patch", "&Text", "&Zip") for the window kind 1..3.
std::string WindowItemText(int kind, int count);

// The detail title a list or panel command shows; "" for commands that show none.
const char* CommandTitle(int32_t command);

// The registered name of the panel a panel command shows; "" for the others.
const char* CommandPanel(int32_t command);

}  // namespace tnr
