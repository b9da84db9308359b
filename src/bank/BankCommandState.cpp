/*
 * Computes, from a bank document and the patch clipboard, the command states that both bars of a
 * bank window show, and looks up a command's row by id. UpdateCommands builds one row per id and
 * bar, so Menu and Toolbar, which return the first row with the id, find the only one.
 */
#include "bank/BankCommandState.h"

#include "bank/BankDocument.h"
#include "bank/PatchClipboard.h"
#include "convert/ConversionPath.h"

namespace tnr {
namespace {

// Linear search that returns the first row with the id, or nullptr when the bar has no row for it,
// as for the insert commands on the toolbar.
const CommandState* Find(const std::vector<CommandState>& rows, int32_t id) {
  for (const CommandState& r : rows)
    if (r.id == id) return &r;
  return nullptr;
}

// The conversion commands and the model each converts to.
constexpr struct {
  int32_t id;
  int32_t model;
} kConversions[] = {{kCmdToGT3, kGT3}, {kCmdToGT5, kGT5}, {kCmdToGT6, kGT6},
                    {kCmdToGT8, kGT8}, {kCmdToGT10, kGT10}};

}  // namespace

const CommandState* CommandStates::Menu(int32_t id) const { return Find(menu, id); }
const CommandState* CommandStates::Toolbar(int32_t id) const { return Find(toolbar, id); }

CommandStates UpdateCommands(const BankDocument& d, const PatchClipboard& clipboard) {
  const bool hasPatches = d.patchCount() > 0;
  // A current patch index of 0 counts as no current patch, so the patch commands stay disabled
  // even when the bank holds patches.
  const bool hasCurrent = hasPatches && d.currentPatchIndex() > 0;
  const bool hasFile = !d.DiskName().empty();
  // AllPatches keeps deleted patches, so its size exceeds patchCount once any patch has been
  // deleted.
  const bool anyDeleted = static_cast<int32_t>(d.AllPatches().size()) > d.patchCount();
  // Nothing is inserted at the line after the last bank.
  const bool canInsert = d.SelectedBank() != d.BankLineCount();
  const bool canPaste = clipboard.HoldsBlock();

  CommandStates s;
  auto enable = [](std::vector<CommandState>& bar, int32_t id, bool on) {
    bar.push_back({id, on, std::nullopt, std::nullopt});
  };
  // The menu's row is added here with its caption, e.g. a patch format of 8 gives "Bulk send to
  // GT-8"; the loop adds the toolbar's row without a caption.
  s.menu.push_back({kCmdBulkSend, hasPatches, std::nullopt,
                    "Bulk send to GT-" + std::to_string(d.PatchFormat())});
  for (std::vector<CommandState>* bar : {&s.menu, &s.toolbar}) {
    const bool menu = bar == &s.menu;
    enable(*bar, kCmdSave, hasFile);
    enable(*bar, kCmdSaveAs, hasPatches);
    enable(*bar, kCmdRevert, hasFile);
    enable(*bar, kCmdCut, hasCurrent);
    enable(*bar, kCmdCopy, hasCurrent);
    enable(*bar, kCmdPaste, canPaste);
    enable(*bar, kCmdEdit, hasCurrent);
    enable(*bar, kCmdDelete, hasCurrent);
    enable(*bar, kCmdUndelete, anyDeleted);
    if (menu) {
      enable(*bar, kCmdInsertPatch, canInsert);
      enable(*bar, kCmdInsertBank, canInsert);
    }
    enable(*bar, kCmdReSend, hasCurrent);
    if (!menu) enable(*bar, kCmdBulkSend, hasPatches);  // its toolbar caption stays
    enable(*bar, kCmdShowPatchMap, hasPatches);
    enable(*bar, kCmdConvertToText, hasCurrent);
    enable(*bar, kCmdRename, hasCurrent);
    enable(*bar, kCmdLoadOne, hasCurrent);
    // The menu's conversion sub-menu; the toolbar's "Convert" button stays enabled.
    if (menu) enable(*bar, kCmdConvertMenu, hasPatches);
    // A preset window hides its conversions from the start.
    if (!d.IsPresets()) {
      for (const auto& c : kConversions) {
        // A conversion is shown only for a model other than the window's own that a path of
        // exactly two entries reaches; the row sets visibility alone and leaves enabled as it was.
        const bool offered = c.model != d.PatchFormat() &&
                             FindConversionPath(d.PatchFormat(), c.model).size() == 2;
        bar->push_back({c.id, std::nullopt, offered, std::nullopt});
      }
    }
  }
  return s;
}

}  // namespace tnr
