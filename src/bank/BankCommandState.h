#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "documents/CommandIds.h"

namespace tnr {

class BankDocument;
class PatchClipboard;

// The commands of a bank window: one id per action, wherever it is raised (menu bar, toolbar,
// context menu, key). Save, Save As, Close, Toolbar and Menus are the document windows' ids.
enum BankCommandId : int32_t {
  kCmdFileButton = 100,  // the split buttons' own parts raise no action
  kCmdRevert = 107,
  kCmdBulkSend = 108,
  kCmdEditMenu = 109,
  kCmdCut = 110,
  kCmdCopy = 111,
  kCmdPaste = 112,
  kCmdEdit = 113,
  kCmdDelete = 114,
  kCmdUndelete = 115,
  kCmdRename = 116,
  kCmdLoadOne = 117,
  kCmdSendButton = 118,
  kCmdReSend = 119,
  kCmdConvertToText = 120,
  kCmdToGT3 = 121,
  kCmdToGT5 = 122,
  kCmdToGT6 = 123,
  kCmdConvertMenu = 124,
  kCmdToGT8 = 125,
  kCmdAdd = 126,
  kCmdSelect = 127,
  kCmdInsertPatch = 128,
  kCmdInsertBank = 129,
  kCmdShowPatchMap = 130,
  kCmdOpenPresets = 133,
  kCmdFirstTheme = 140,
  kCmdLastTheme = 145,
  kCmdHelp = 150,
  kCmdCategories = 172,
  kCmdToGT10 = 198,
  kCmdShowAddIns = 199,
  kCmdTools = 200,  // the "Tools" menu and split button; 200 + i runs plug-in i
  kCmdLastPlugIn = 298,
  kCmdFirstSubWindow = 4096,  // the popup commands of the open sub-window
  kCmdLastSubWindow = 12287,
};

// What one command shows: each part that is set is applied, the others are left as they are.
struct CommandState {
  int32_t id = 0;
  std::optional<bool> enabled;
  std::optional<bool> visible;
  std::optional<std::string> caption;
};

// The states of the commands on the menu bar and on the toolbar, at most one row per id and bar.
struct CommandStates {
  std::vector<CommandState> menu;
  std::vector<CommandState> toolbar;
  const CommandState* Menu(int32_t id) const;
  const CommandState* Toolbar(int32_t id) const;
};

// The states of the window's commands for its contents, its selection and the clipboard: the
// bulk send's caption names the model; save and revert need a file; the patch commands a current
// patch; paste a block on the clipboard; un-delete a deleted patch; insert a selection before
// the temporary-patch line; outside preset windows only the conversions a converter makes are
// shown.
CommandStates UpdateCommands(const BankDocument& document, const PatchClipboard& clipboard);

}  // namespace tnr
