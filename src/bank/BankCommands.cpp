/*
 * Runs a bank window's commands by id: ExecuteCommand walks a table of id ranges and calls the
 * first matching row's action with this object and the id. Each action works on the document, on
 * the window's view or on the program's shared main window. Range rows turn the id into an
 * argument: a theme number, a plug-in index, or a command passed on to the open sub-window.
 */
#include "bank/BankCommands.h"

namespace tnr {
namespace {

// Theme entry -> theme number.
int32_t ThemeOfCommand(int32_t id) {
  // Indexed by id - 140, so only ids 140 to 145 are valid; ids 141 and 142 map to themes 2 and 1,
  // and the others keep their offset (140 gives 0, 145 gives 5).
  constexpr int32_t kThemes[] = {0, 2, 1, 3, 4, 5};  // 140..145
  return kThemes[id - kCmdFirstTheme];
}

// Model -> its number in the main window's preset list (GT-3 first, from 1); 0 for none.
int32_t PresetListNumber(int32_t model) { return ModelSlot(model) + 1; }

}  // namespace

BankCommands::BankCommands(BankDocument& document, BankWindowView& view,
                           BankCommandContext& context)
    : doc_(document), view_(view), context_(context) {}

// The table is constexpr, so each action is a lambda without captures, converted to a plain
// function pointer; no two rows' ranges overlap.
void BankCommands::ExecuteCommand(int32_t id) {
  using Action = void (*)(BankCommands&, int32_t command);
  struct Row {
    int32_t first;
    int32_t last;
    Action action;
  };
  // Ids missing here do nothing; so do the split buttons' own parts (100 "File", 118 "Send",
  // 124 "Convert") and 200 "Tools", whose plug-in index 0 names no plug-in.
  constexpr Row kDispatch[] = {
      {kCmdSave, kCmdSave, [](BankCommands& c, int32_t) { c.SaveBankWindow(false); }},
      {kCmdSaveAs, kCmdSaveAs, [](BankCommands& c, int32_t) { c.SaveBankWindow(true); }},
      {kCmdClose, kCmdClose, [](BankCommands& c, int32_t) { c.view_.CloseWindow(); }},
      {kCmdRevert, kCmdRevert, [](BankCommands& c, int32_t) { c.RevertFile(); }},
      {kCmdBulkSend, kCmdBulkSend,
       [](BankCommands& c, int32_t) { c.context_.main.StartBulkSend(c.doc_); }},
      {kCmdCut, kCmdCut, [](BankCommands& c, int32_t) { c.CutSelection(); }},
      {kCmdCopy, kCmdCopy, [](BankCommands& c, int32_t) { c.CopySelection(); }},
      {kCmdPaste, kCmdPaste, [](BankCommands& c, int32_t) { c.PasteSelection(); }},
      {kCmdEdit, kCmdEdit, [](BankCommands& c, int32_t) { c.OpenInEditor(-1); }},
      {kCmdDelete, kCmdDelete, [](BankCommands& c, int32_t) { c.DeleteSelection(); }},
      {kCmdUndelete, kCmdUndelete, [](BankCommands& c, int32_t) { c.EditUndelete(); }},
      {kCmdRename, kCmdRename, [](BankCommands& c, int32_t) { c.RenameSelected(); }},
      {kCmdLoadOne, kCmdLoadOne,
       [](BankCommands& c, int32_t) {
         // Preset windows ignore the load-one command.
         if (!c.doc_.IsPresets()) c.RequestSelectedPatch();
       }},
      {kCmdReSend, kCmdReSend, [](BankCommands& c, int32_t) { c.ReSendSelected(); }},
      {kCmdConvertToText, kCmdConvertToText, [](BankCommands& c, int32_t) { c.ConvertToText(); }},
      {kCmdToGT3, kCmdToGT3, [](BankCommands& c, int32_t) { c.doc_.ConvertFileFormat(kGT3); }},
      {kCmdToGT5, kCmdToGT5, [](BankCommands& c, int32_t) { c.doc_.ConvertFileFormat(kGT5); }},
      {kCmdToGT6, kCmdToGT6, [](BankCommands& c, int32_t) { c.doc_.ConvertFileFormat(kGT6); }},
      {kCmdToGT8, kCmdToGT8, [](BankCommands& c, int32_t) { c.doc_.ConvertFileFormat(kGT8); }},
      {kCmdToGT10, kCmdToGT10, [](BankCommands& c, int32_t) { c.doc_.ConvertFileFormat(kGT10); }},
      {kCmdAdd, kCmdAdd, [](BankCommands& c, int32_t) { c.NewPatchFromPreset(); }},
      {kCmdSelect, kCmdSelect, [](BankCommands& c, int32_t) { c.doc_.SelectPatch(); }},
      {kCmdInsertPatch, kCmdInsertPatch, [](BankCommands& c, int32_t) { c.InsertPatches(1); }},
      {kCmdInsertBank, kCmdInsertBank,
       [](BankCommands& c, int32_t) { c.InsertPatches(c.doc_.LastPatchInBank() + 1); }},
      {kCmdShowPatchMap, kCmdShowPatchMap, [](BankCommands& c, int32_t) { c.ShowPatchMap(); }},
      {kCmdToolbar, kCmdToolbar,
       [](BankCommands& c, int32_t) {
         BankMainWindow& main = c.context_.main;
         // The toolbar setting belongs to the main window, so the toggle flips that shared state
         // rather than anything held by this window alone.
         main.ShowHideToolbar(!main.BankToolbarVisible());
       }},
      {kCmdMenus, kCmdMenus,
       [](BankCommands& c, int32_t) {
         BankMainWindow& main = c.context_.main;
         const bool shown = !main.BankMenuBarVisible();
         main.ShowHideMenus(shown);
         // The menus button's tick follows the new menu bar setting, so the button matches what
         // the menu bar now shows.
         c.view_.SetMenusButtonChecked(shown);
       }},
      {kCmdOpenPresets, kCmdOpenPresets,
       [](BankCommands& c, int32_t) {
         // PresetListNumber is ModelSlot plus one, so a ModelSlot of -1 yields 0 and opens
         // nothing.
         if (const int32_t i = PresetListNumber(c.doc_.PatchFormat()); i != 0)
           c.context_.main.OpenPresets(i);
       }},
      {kCmdFirstTheme, kCmdLastTheme,
       [](BankCommands& c, int32_t command) {
         c.context_.main.ShowMenuTheme(ThemeOfCommand(command));
       }},
      {kCmdHelp, kCmdHelp, [](BankCommands& c, int32_t) { c.context_.main.ShowHelp(); }},
      {kCmdCategories, kCmdCategories,
       [](BankCommands& c, int32_t) { c.view_.ShowCategoryFilter(); }},
      {kCmdShowAddIns, kCmdShowAddIns, [](BankCommands& c, int32_t) { c.context_.main.ShowAddIns(); }},
      {kCmdTools + 1, kCmdLastPlugIn,
       [](BankCommands& c, int32_t command) {
         // Subtracting 200 gives the plug-in index, so command 203 runs plug-in 3; the row starts
         // at 201, so index 0 never runs.
         c.context_.main.RunAddInOnPatch(c.doc_, command - kCmdTools);
       }},
      {kCmdFirstSubWindow, kCmdLastSubWindow,
       [](BankCommands& c, int32_t command) {
         // Sub-window commands go only to the open popup form; when none is open they are dropped.
         if (BankSubWindow* sub = c.view_.popUpForm()) sub->Execute(command);
       }},
  };
  // Ids that match no row fall through and do nothing.
  for (const Row& row : kDispatch) {
    if (id >= row.first && id <= row.last) {
      row.action(*this, id);
      return;
    }
  }
}

}  // namespace tnr
