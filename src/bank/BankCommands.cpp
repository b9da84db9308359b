#include "bank/BankCommands.h"

namespace tnr {
namespace {

using Action = void (*)(BankCommands&, BankWindowView&, BankCommandContext&, int32_t id);

// One row of the dispatch: the ids first..last and their action.
struct CommandRow {
  int32_t first;
  int32_t last;
  Action action;
};

// Theme entry -> theme number.
int32_t ThemeOfCommand(int32_t id) {
  constexpr int32_t kThemes[] = {0, 2, 1, 3, 4, 5};  // 140..145
  return kThemes[id - kCmdFirstTheme];
}

// Model -> its number in the main window's preset list (GT-3 first, from 1); 0 for none.
int32_t PresetListNumber(int32_t model) { return ModelSlot(model) + 1; }

// Ids missing here do nothing; so do the split buttons' own parts (100 "File", 118 "Send",
// 124 "Convert") and 200 "Tools", whose plug-in index 0 names no plug-in.
constexpr CommandRow kDispatch[] = {
    {kCmdSave, kCmdSave, [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       c.SaveBankWindow(false);
     }},
    {kCmdSaveAs, kCmdSaveAs, [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       c.SaveBankWindow(true);
     }},
    {kCmdClose, kCmdClose,
     [](BankCommands&, BankWindowView& v, BankCommandContext&, int32_t) { v.CloseWindow(); }},
    {kCmdRevert, kCmdRevert,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.RevertFile(); }},
    {kCmdBulkSend, kCmdBulkSend, [](BankCommands& c, BankWindowView&, BankCommandContext& x,
                                    int32_t) { x.main.StartBulkSend(c.Document()); }},
    {kCmdCut, kCmdCut,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.CutSelection(); }},
    {kCmdCopy, kCmdCopy,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.CopySelection(); }},
    {kCmdPaste, kCmdPaste,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.PasteSelection(); }},
    {kCmdEdit, kCmdEdit,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.OpenInEditor(-1); }},
    {kCmdDelete, kCmdDelete,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.DeleteSelection(); }},
    {kCmdUndelete, kCmdUndelete,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.EditUndelete(); }},
    {kCmdRename, kCmdRename,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.RenameSelected(); }},
    {kCmdLoadOne, kCmdLoadOne,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       if (!c.Document().IsPresets()) c.RequestSelectedPatch();
     }},
    {kCmdReSend, kCmdReSend,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.ReSendSelected(); }},
    {kCmdConvertToText, kCmdConvertToText,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.ConvertToText(); }},
    {kCmdToGT3, kCmdToGT3, [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       c.Document().ConvertFileFormat(kGT3);
     }},
    {kCmdToGT5, kCmdToGT5, [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       c.Document().ConvertFileFormat(kGT5);
     }},
    {kCmdToGT6, kCmdToGT6, [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       c.Document().ConvertFileFormat(kGT6);
     }},
    {kCmdToGT8, kCmdToGT8, [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       c.Document().ConvertFileFormat(kGT8);
     }},
    {kCmdToGT10, kCmdToGT10, [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       c.Document().ConvertFileFormat(kGT10);
     }},
    {kCmdAdd, kCmdAdd,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.NewPatchFromPreset(); }},
    {kCmdSelect, kCmdSelect, [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       c.Document().SelectPatch();
     }},
    {kCmdInsertPatch, kCmdInsertPatch,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.InsertPatches(1); }},
    {kCmdInsertBank, kCmdInsertBank,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) {
       c.InsertPatches(c.Document().LastPatchInBank() + 1);
     }},
    {kCmdShowPatchMap, kCmdShowPatchMap,
     [](BankCommands& c, BankWindowView&, BankCommandContext&, int32_t) { c.ShowPatchMap(); }},
    {kCmdToolbar, kCmdToolbar, [](BankCommands&, BankWindowView&, BankCommandContext& x, int32_t) {
       x.main.ShowHideToolbar(!x.main.BankToolbarVisible());
     }},
    {kCmdMenus, kCmdMenus, [](BankCommands&, BankWindowView& v, BankCommandContext& x, int32_t) {
       const bool shown = !x.main.BankMenuBarVisible();
       x.main.ShowHideMenus(shown);
       v.SetMenusButtonChecked(shown);
     }},
    {kCmdPresets, kCmdPresets, [](BankCommands& c, BankWindowView&, BankCommandContext& x, int32_t) {
       if (const int32_t i = PresetListNumber(c.Document().PatchFormat()); i != 0)
         x.main.OpenPresets(i);
     }},
    {kCmdFirstTheme, kCmdLastTheme,
     [](BankCommands&, BankWindowView&, BankCommandContext& x, int32_t id) {
       x.main.ShowMenuTheme(ThemeOfCommand(id));
     }},
    {kCmdHelp, kCmdHelp,
     [](BankCommands&, BankWindowView&, BankCommandContext& x, int32_t) { x.main.ShowHelp(); }},
    {kCmdCategories, kCmdCategories,
     [](BankCommands&, BankWindowView& v, BankCommandContext&, int32_t) {
       v.ShowCategoryFilter();
     }},
    {kCmdAddIns, kCmdAddIns,
     [](BankCommands&, BankWindowView&, BankCommandContext& x, int32_t) { x.main.ShowAddIns(); }},
    {kCmdTools + 1, kCmdLastPlugIn,
     [](BankCommands& c, BankWindowView&, BankCommandContext& x, int32_t id) {
       x.main.RunAddInOnPatch(c.Document(), id - kCmdTools);
     }},
    {kCmdFirstSubWindow, kCmdLastSubWindow,
     [](BankCommands&, BankWindowView& v, BankCommandContext&, int32_t id) {
       if (BankSubWindow* sub = v.popUpForm()) sub->Execute(id);
     }},
};

}  // namespace

BankCommands::BankCommands(BankDocument& document, BankWindowView& view,
                           BankCommandContext& context)
    : doc_(document), view_(view), context_(context) {}

void BankCommands::ExecuteCommand(int32_t id) {
  for (const CommandRow& row : kDispatch) {
    if (id >= row.first && id <= row.last) {
      row.action(*this, view_, context_, id);
      return;
    }
  }
}

}  // namespace tnr
