/*
 * Holds the main window's menu content as constant tables and answers queries against them.
 * kSections gives each of the four sections its captions, headings and the row split between its
 * upper and lower list. kCommands lists each command with its section, list, caption, condition,
 * detail title and panel name. SectionItems filters kCommands by section and list, then drops or
 * greys rows according to the MenuConditions passed in, and adds the open-window counts to the
 * window items. CommandTitle and CommandPanel find a command's row by a linear search over the
 * same table.
 */
#include "shell/MainMenuTables.h"

namespace tnr {

namespace {

// Indexed by section number 0..3, in the order of kFileSection..kHelpSection. The System section
// has no lower heading and gives kNoLowerListRows, which tells LayoutMenus to give its upper list
// the whole column.
constexpr std::array<MenuSectionInfo, kSectionCount> kSections = {{
    {"&File and Windows", "File and Windows", "File", "Windows", 5},
    {"Tools and &Settings", "Tools and Settings", "Tools", "Settings", 4},
    {"&GT System Data", "System Data", "System", nullptr, kNoLowerListRows},
    {"&Help and Info", "Help and Info", "Help", "Info", 3},
}};

// Sets how MenuConditions affect a row: MidiInputSaved keeps the row but may grey it, and
// SystemDataAddIn removes the row while no add-in is set.
enum class Condition { Always, MidiInputSaved, SystemDataAddIn };

// One menu entry. section and list place it. title and panel are what CommandTitle and
// CommandPanel return, and "" means none.
struct CommandRow {
  int32_t number;
  int section;
  int list;
  const char* caption;
  Condition condition;
  const char* title;
  const char* panel;
};

// Within one section and list, the table order is the menu order, so moving a row moves its menu
// item. kCmdBankWindows..kCmdZipWindows must stay consecutive numbers, because SectionItems
// derives the window kind from the number.
constexpr CommandRow kCommands[] = {
    {kCmdNew, 0, kUpperList, "&New", Condition::Always, "New Patch File", ""},
    {kCmdOpen, 0, kUpperList, "&Open...", Condition::Always, "", ""},
    {kCmdBulkLoad, 0, kUpperList, "&Load (bulk dump)", Condition::MidiInputSaved, "Bulk Load to PC",
     kBulkReceivePanel},
    {kCmdRecentFiles, 0, kUpperList, "&Recent files", Condition::Always, "Recent Files", ""},
    {kCmdExit, 0, kUpperList, "E&xit", Condition::Always, "", ""},
    {kCmdBankWindows, 0, kLowerList, "&Patch", Condition::Always, "Patch files", ""},
    {kCmdTextWindows, 0, kLowerList, "&Text", Condition::Always, "Text files", ""},
    {kCmdZipWindows, 0, kLowerList, "&Zip", Condition::Always, "Zip files", ""},
    {kCmdCheckUpdates, 1, kUpperList, "&Check for updates", Condition::Always,
     "Installed and Available Versions", kUpdateCheckPanel},
    {kCmdAddIns, 1, kUpperList, "&Add-ins", Condition::Always, "Add-ins", ""},
    {kCmdConnections, 1, kLowerList, "Co&nnections", Condition::Always, "Connections", kConnectionsPanel},
    {kCmdUserInfo, 1, kLowerList, "User &info", Condition::Always, "User settings", kUserInfoPanel},
    {kCmdFolderFile, 1, kLowerList, "F&older && file", Condition::Always, "Folder & File settings",
     kFolderFilePanel},
    {kCmdColours, 1, kLowerList, "Co&lour scheme", Condition::Always, "Colour settings", kColoursPanel},
    {kCmdPresets, 2, kUpperList, "&Presets", Condition::Always, "Preset Patches", ""},
    {kCmdSystemData, 2, kUpperList, "S&ystem Data", Condition::SystemDataAddIn, "System Data", ""},
    {kCmdConfiguration, 2, kUpperList, "System &Configuration", Condition::Always, "System Configuration", ""},
    {kCmdHelpContents, 3, kUpperList, "&Contents", Condition::Always, "", ""},
    {kCmdAbout, 3, kUpperList, "&About...", Condition::Always, "About Tonarium", kInfoPanel},
    {kCmdHomePage, 3, kLowerList, "&Kelvarin HomePage", Condition::Always, "", ""},
    {kCmdWebPages, 3, kLowerList, "&Web pages", Condition::Always, "Web pages", ""},
    {kCmdDocuments, 3, kLowerList, "&Documents", Condition::Always, "Information documents", ""},
};

// Linear search. A number not in the table, such as kCmdNone or kCmdAgain, gives nullptr.
const CommandRow* RowOf(int32_t command) {
  for (const CommandRow& row : kCommands)
    if (row.number == command) return &row;
  return nullptr;
}

}  // namespace

// For example, -2 gives 0 and 7 gives kSectionCount - 1, that is 3.
int ClampSection(int section) { return section < 0 ? 0 : (section >= kSectionCount ? kSectionCount - 1 : section); }

const MenuSectionInfo& SectionInfo(int section) { return kSections[static_cast<size_t>(ClampSection(section))]; }

// For example, 2 gives "  (2)". Zero gives an empty string, so the caption stays bare.
std::string WindowCountText(int count) { return count != 0 ? "  (" + std::to_string(count) + ")" : std::string(); }

// Kinds outside 1..3 give an empty string. Kind 2 with count 3 gives "&Text  (3)".
std::string WindowItemText(int kind, int count) {
  static constexpr const char* kCaptions[] = {"&Patch", "&Text", "&Zip"};
  if (kind < 1 || kind > 3) return {};
  return kCaptions[kind - 1] + WindowCountText(count);
}

// Builds a new vector on each call. Rows whose add-in condition fails are skipped rather than
// greyed, so later rows move up.
std::vector<SectionItem> SectionItems(int section, int list, const MenuConditions& conditions) {
  std::vector<SectionItem> items;
  for (const CommandRow& row : kCommands) {
    if (row.section != section || row.list != list) continue;
    if (row.condition == Condition::SystemDataAddIn && conditions.systemDataAddIn == 0) continue;
    SectionItem item{row.number, row.caption, true};
    // -99 is the "nothing saved" value. The bulk load row stays in the list but is disabled.
    if (row.condition == Condition::MidiInputSaved) item.enabled = conditions.midiInPort != -99;
    if (row.number >= kCmdBankWindows && row.number <= kCmdZipWindows) {
      // The kind comes from the command number: kCmdTextWindows gives 7 - 6 + 1 = 2, which reads
      // windowCounts[1].
      const int kind = row.number - kCmdBankWindows + 1;
      item.text = WindowItemText(kind, conditions.windowCounts[static_cast<size_t>(kind - 1)]);
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Unknown commands give "" rather than nullptr, so the result can always be converted to a string.
const char* CommandTitle(int32_t command) {
  const CommandRow* row = RowOf(command);
  return row ? row->title : "";
}

const char* CommandPanel(int32_t command) {
  const CommandRow* row = RowOf(command);
  return row ? row->panel : "";
}

}  // namespace tnr
