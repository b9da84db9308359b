// What a bank window does with the clicks, double clicks and context-menu requests of its grid.
#include "bank/BankCommands.h"

namespace tnr {

void BankCommands::ClickPatch(int32_t bank, int32_t patch) {
  doc_.SetSelectedCell(bank, patch);
  if (doc_.PatchDataPresent(bank, patch) > 0) {
    if (bank != doc_.CurrentBank() || patch != doc_.CurrentPatch()) doc_.SelectPatch();
    return;
  }
  // The unit has no preset for its temporary patch.
  if (bank != doc_.BankLineCount()) NewPatchFromPreset();
}

void BankCommands::DblClickPatch(int32_t bank, int32_t patch) {
  if (bank != doc_.CurrentBank() || patch != doc_.CurrentPatch()) return;
  if (doc_.PatchDataPresent(bank, patch) > 0) OpenInEditor(-1);
}

std::vector<PopupRow> BankCommands::PopupRows(int32_t bank, int32_t patch) const {
  const int32_t e = doc_.PatchDataPresent(bank, patch);
  const bool live = e > 0;
  const bool presets = doc_.IsPresets();
  const bool current = bank == doc_.CurrentBank() && patch == doc_.CurrentPatch();
  const bool tmpLine = bank == doc_.BankLineCount();
  const bool insert = live && !tmpLine && !presets;
  // Group 0 never opens a group of its own: its entry follows the one before without a break.
  constexpr int kAlwaysSeparated = -1;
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
      {kCmdReSend, "&Re-send", live && current, kAlwaysSeparated},
      {kCmdUndelete, "&Un-delete", e < 0, 3},
      {kCmdInsertPatch, "&Insert patch", insert, 4},
      {kCmdInsertBank, "Insert &bank", insert, 4},
      {kCmdLoadOne, "Load &one", !presets, 5},
      {kCmdConvertToText, "Con&vert to text", live, 0},
  };
  constexpr int kReSendGroup = 4;
  std::vector<PopupRow> rows;
  int previous = 0;
  for (const auto& r : kRows) {
    if (!r.added) continue;
    const int group = r.group == kAlwaysSeparated ? kReSendGroup : r.group == 0 ? previous : r.group;
    const bool separator = !rows.empty() && (r.group == kAlwaysSeparated || previous < group);
    rows.push_back({r.id, r.caption, separator});
    previous = group;
  }
  return rows;
}

}  // namespace tnr
