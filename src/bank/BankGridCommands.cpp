// What a bank window does with the clicks, double clicks and context-menu requests of its grid.
#include "bank/BankCommands.h"

namespace tnr {

void BankCommands::ClickPatch(int32_t bank, int32_t patch) {
  madeByClick_ = {-1, -1};
  doc_.SetSelectedCell(bank, patch);
  if (doc_.PatchDataPresent(bank, patch) > 0) {
    if (bank != doc_.CurrentBank() || patch != doc_.CurrentPatch()) {
      doc_.SelectPatch();
      return;
    }
    // The patch the editor edits plays as the editor shows it.
    const cPatch* current = doc_.onePatch();
    if (current && context_.editor.PlayEdited(*current)) return;
    // Played again unless the unit holds it as it is; then it becomes the patch the unit plays.
    doc_.PlayCurrent();
    return;
  }
  // The unit has no preset for its temporary patch.
  if (bank == doc_.BankLineCount()) return;
  NewPatchFromPreset();
  if (doc_.PatchDataPresent(bank, patch) > 0) madeByClick_ = {bank, patch};
}

void BankCommands::DblClickPatch(int32_t bank, int32_t patch) {
  // The first click of a double click on an empty box made the patch there without making it
  // current: the double click opens it as it opens any other.
  const bool made = madeByClick_ == GridCell{bank, patch};
  madeByClick_ = {-1, -1};
  if (!made && (bank != doc_.CurrentBank() || patch != doc_.CurrentPatch())) return;
  if (doc_.PatchDataPresent(bank, patch) > 0) OpenInEditor(-1);
}

std::vector<PopupRow> BankCommands::PopupRows(int32_t bank, int32_t patch) const {
  const int32_t e = doc_.PatchDataPresent(bank, patch);
  const bool live = e > 0;
  const bool presets = doc_.IsPresets();
  const bool current = bank == doc_.CurrentBank() && patch == doc_.CurrentPatch();
  const bool tmpLine = bank == doc_.BankLineCount();
  const bool insert = live && !tmpLine && !presets;
  // A separator goes before an entry whose group is above the group before it; "Re-send" always
  // stands after one and "Convert to text" never does.
  constexpr int kAfterSeparator = -1, kNoSeparator = 0;
  constexpr int kReSendGroup = 4;
  const struct {
    int32_t id;
    const char* caption;
    bool added;
    int group;
  } kRows[] = {
      {kCmdAdd, "&Add", e == 0 && bank < doc_.BankLineCount(), 1},
      {kCmdSelect, "&Select", live && !current, 1},
      {kCmdCut, "Cu&t", live && !presets, 2},
      {kCmdCopy, "&Copy", live, 2},
      {kCmdPaste, "&Paste", !presets && context_.clipboard.HoldsBlock(), 2},
      {kCmdEdit, "&Edit", live, 3},
      {kCmdDelete, "&Delete", live && !presets, 3},
      {kCmdRename, "Re&name", live && !presets, 3},
      {kCmdReSend, "&Re-send", live && current, kAfterSeparator},
      {kCmdUndelete, "&Un-delete", e < 0, 3},
      {kCmdInsertPatch, "&Insert patch", insert, 4},
      {kCmdInsertBank, "Insert &bank", insert, 4},
      {kCmdLoadOne, "Load &one", !presets, 5},
      {kCmdConvertToText, "Con&vert to text", live, kNoSeparator},
  };
  std::vector<PopupRow> rows;
  int previous = 0;
  for (const auto& r : kRows) {
    if (!r.added) continue;
    bool separator = previous < r.group;
    int group = r.group;
    if (r.group == kAfterSeparator) {
      separator = true;
      group = kReSendGroup;
    } else if (r.group == kNoSeparator) {
      separator = false;
      group = previous;
    }
    rows.push_back({r.id, r.caption, separator && !rows.empty()});
    previous = group;
  }
  return rows;
}

}  // namespace tnr
