// Patches dragged between the grids of bank windows, and inside one: where a drag starts, what a
// hover shows, how a drop places the patches and how the source window finishes the drag.
#include <memory>

#include "bank/BankCommands.h"

namespace tnr {

bool BankCommands::BeginDrag(int32_t bank, int32_t patch) {
  // The patch leaves with the notes being typed for it.
  doc_.CommitTyping();
  DragState& drag = context_.drag;
  drag.Pressed(doc_);
  if (patch == -1) {
    bool any = false;
    for (int32_t j = 0; j <= doc_.LastPatchInBank(); ++j)
      any = any || doc_.PatchDataPresent(bank, j) > 0;
    if (!any) return false;
  } else if (doc_.PatchDataPresent(bank, patch) <= 0) {
    drag.NothingStarted();
    return false;
  }
  drag.Started(doc_.PatchFormat(), bank, patch);
  return true;
}

PatchClipBlock BankCommands::DragData() const {
  const DragState& drag = context_.drag;
  if (drag.DragSourceForm() != &doc_ || drag.SourceBank() < 0) return {};
  const BankServices& s = doc_.Services();
  if (doc_.IsPresets())
    return PackRawPatchData(s.data, drag.SourceBank(), drag.SourcePatch(), doc_.PatchFormat(),
                            s.now());
  return PackPatchData(doc_.Contents(), drag.SourceBank(), drag.SourcePatch());
}

DropEffect BankCommands::DragOverEffect(int32_t blockModel, DragKeys keys, bool fromThisWindow,
                                        DropEffect offered) const {
  if (doc_.IsPresets() || !DropAllowed(blockModel, doc_.PatchFormat())) return DropEffect::kNone;
  const bool same = fromThisWindow && context_.drag.DragSourceForm() == &doc_;
  const DropEffect effect = HoverEffect(keys, same, offered);
  // No source would take the target's patches back: no drag of this program, or a preset window.
  if (effect == DropEffect::kExchange && !context_.drag.CanTakeBack())
    return same ? DropEffect::kMove : DropEffect::kCopy;
  return effect;
}

DropEffect BankCommands::DropOnGrid(int32_t bank, int32_t patch, std::span<const uint8_t> block,
                                    DragKeys keys, bool fromThisWindow) {
  DragState& drag = context_.drag;
  if (doc_.IsPresets()) return DropEffect::kNone;
  // The block may come from any program: it is read only when it is whole and well formed, and
  // its own head says its model and whether it holds a line.
  const std::optional<ClipBlockHead> head = ReadClipBlockHead(block);
  if (!head || !DropAllowed(head->model, doc_.PatchFormat())) return DropEffect::kNone;
  if (bank < 0 || bank > doc_.BankLineCount()) return DropEffect::kNone;
  const bool same = fromThisWindow && drag.DragSourceForm() == &doc_;
  const bool line = head->IsBankLine();
  if (line) {
    if (same && bank == drag.SourceBank()) return DropEffect::kNone;
  } else {
    if (patch < 0 || patch > doc_.LastPatchInBank()) return DropEffect::kNone;
    if (same && bank == drag.SourceBank() && patch == drag.SourcePatch()) return DropEffect::kNone;
  }
  // A box drawn empty (no patch, or a deleted one) has nothing to give back; nor has a patch that
  // the source window's model can't take, nor one dropped from outside the program or from a
  // preset window.
  const bool targetLive = !line && doc_.PatchDataPresent(bank, patch) > 0;
  const bool canExchange = targetLive && drag.CanTakeBack() &&
                           (same || DropAllowed(doc_.PatchFormat(), head->model));
  const DropMode mode = DropModeOf(keys, same, canExchange);
  uint32_t placed = 0;
  if (!DroppedPatch(bank, line ? -1 : patch, mode, block, same, &placed)) return DropEffect::kNone;
  drag.Dropped(doc_, mode == DropMode::kExchange, placed);
  return EffectOf(mode);
}

bool BankCommands::DroppedPatch(int32_t bank, int32_t patch, DropMode mode,
                                std::span<const uint8_t> block, bool same, uint32_t* placed) {
  if (placed) *placed = 0;
  if (doc_.IsPresets()) return false;
  const std::optional<ClipBlockHead> head = ReadClipBlockHead(block);
  if (!head || !DropAllowed(head->model, doc_.PatchFormat())) return false;
  const bool line = head->IsBankLine();
  if (line) patch = -1;
  else if (patch < 0 || patch > doc_.LastPatchInBank()) return false;
  if (bank < 0 || bank > doc_.BankLineCount()) return false;

  const DragState& drag = context_.drag;
  same = same && drag.DragSourceForm() == &doc_;
  if (same && mode == DropMode::kExchange) {
    context_.clipboard.Empty();
    if (line || !ExchangeInWindow(bank, patch)) return false;
    if (placed) *placed = 1;
    return true;
  }
  const int32_t model = doc_.PatchFormat();
  const int32_t first = line ? 0 : patch, last = line ? doc_.LastPatchInBank() : patch;
  // A window with fewer boxes takes fewer slots: a GT-5 line in a GT-6 window leaves its fifth
  // patch, the temporary-patch line takes only the first. Nothing to place is no drop.
  uint32_t taken = 0;
  for (int32_t j = first, k = 0; j <= last; ++j, ++k)
    if (ClipFlagSet(block, k) && HasUserBox(model, doc_.SlotToBank(bank), j)) taken |= 1u << k;
  if (taken == 0) return false;

  if (mode == DropMode::kExchange)
    context_.clipboard.SetBlock(PackPatchData(doc_.Contents(), bank, patch));
  else
    context_.clipboard.Empty();
  auto& all = doc_.AllPatches();
  for (int32_t j = first, k = 0; j <= last; ++j, ++k) {
    if ((taken & (1u << k)) == 0) continue;
    int32_t idx = doc_.PatchDataPresent(bank, j);
    if (idx > 0) DeletePatchAt(idx, bank, j, false);
    const bool refile = same && mode == DropMode::kMove;
    if (refile) {
      idx = doc_.PatchDataPresent(drag.SourceBank(), line ? j : drag.SourcePatch());
    } else {
      idx = doc_.AppendPatch(std::make_unique<cPatch>());
    }
    if (idx <= 0) continue;
    cPatch& record = *all[idx - 1];
    const int32_t fromBank = doc_.BankToSlot(record.Bank()), fromPatch = record.num();
    record.SetBank(doc_.SlotToBank(bank));
    record.SetNum(j);
    doc_.SetPatchDataPresent(bank, j, idx);
    doc_.ConvertPatch(idx, UnpackPatchData(record, block, k));
    const bool send = drag.DragSourceForm() == &doc_ && bank == doc_.CurrentBank() &&
                      patch == doc_.CurrentPatch();
    doc_.ShowPatchDetails(bank, j, send);
    if (refile && idx == doc_.currentPatchIndex()) FollowCurrentPatch(fromBank, fromPatch, bank, j);
    if (placed) *placed |= 1u << k;
  }
  return true;
}

// The shown patch moved inside the window: the current cell goes with it, and the selection too
// when it was on the shown patch, so that the commands keep acting on the patch shown.
void BankCommands::FollowCurrentPatch(int32_t fromBank, int32_t fromPatch, int32_t toBank,
                                      int32_t toPatch) {
  if (doc_.CurrentBank() != fromBank || doc_.CurrentPatch() != fromPatch) return;
  if (doc_.SelectedBank() == fromBank && doc_.SelectedPatch() == fromPatch)
    doc_.SetSelectedCell(toBank, toPatch);
  doc_.SetCurrentCell(toBank, toPatch);
}

// An exchange inside one window swaps the records of the two cells.
bool BankCommands::ExchangeInWindow(int32_t bank, int32_t patch) {
  const DragState& drag = context_.drag;
  const int32_t fromBank = drag.SourceBank(), fromPatch = drag.SourcePatch();
  const int32_t s = doc_.PatchDataPresent(fromBank, fromPatch);
  const int32_t t = doc_.PatchDataPresent(bank, patch);
  if (s <= 0 || t <= 0 || fromPatch < 0) return false;
  auto& all = doc_.AllPatches();
  cPatch& source = *all[s - 1];
  cPatch& target = *all[t - 1];
  source.SetBank(doc_.SlotToBank(bank));
  source.SetNum(patch);
  target.SetBank(doc_.SlotToBank(fromBank));
  target.SetNum(fromPatch);
  source.SetNotSaved(true);
  target.SetNotSaved(true);
  doc_.SetPatchDataPresent(bank, patch, s);
  doc_.SetPatchDataPresent(fromBank, fromPatch, t);
  doc_.SetFileChanged(true);
  doc_.ShowPatchDetails(fromBank, fromPatch, false);
  doc_.ShowPatchDetails(bank, patch, false);
  const int32_t current = doc_.currentPatchIndex();
  if (current == s) FollowCurrentPatch(fromBank, fromPatch, bank, patch);
  else if (current == t) FollowCurrentPatch(bank, patch, fromBank, fromPatch);
  return true;
}

void BankCommands::CompleteDropPatch(int32_t dBank, int32_t dPatch, DropEffect effect) {
  PatchClipboard& clipboard = context_.clipboard;
  const DragState& drag = context_.drag;
  const bool moved = effect == DropEffect::kMove;
  const bool exchanged = effect == DropEffect::kExchange;
  if ((moved || exchanged) && !doc_.IsPresets()) {
    // A drop on another window's grid, on a dustbin or outside the program: the patches left
    // this window. A drop on this window's grid has re-filed them already. Another window's grid
    // says which slots it placed; the others stay here.
    const bool same = drag.DropTargetForm() == &doc_;
    const bool toGrid = drag.DropTargetForm() != nullptr && !same;
    const PatchClipBlock carried = clipboard.Block();
    const std::optional<ClipBlockHead> head = ReadClipBlockHead(carried);
    const bool carry = exchanged && head && DropAllowed(head->model, doc_.PatchFormat());
    const int32_t first = dPatch == -1 ? 0 : dPatch;
    const int32_t last = dPatch == -1 ? doc_.LastPatchInBank() : dPatch;
    auto& all = doc_.AllPatches();
    for (int32_t j = first, k = 0; j <= last; ++j, ++k) {
      const int32_t idx = doc_.PatchDataPresent(dBank, j);
      const bool left = !toGrid || (drag.PlacedSlots() & (1u << k)) != 0;
      if (idx > 0 && !same && left) {
        if (moved) {
          DeletePatchAt(idx, dBank, j, true);
        } else if (carry && ClipFlagSet(carried, k)) {
          DeletePatchAt(idx, dBank, j, true);
          const int32_t n = doc_.AppendPatch(std::make_unique<cPatch>());
          cPatch& record = *all[n - 1];
          record.SetBank(doc_.SlotToBank(dBank));
          record.SetNum(j);
          doc_.SetPatchDataPresent(dBank, j, n);
          const int32_t model = UnpackPatchData(record, carried, k);
          doc_.ConvertPatch(n, model);
          const bool send = drag.DragSourceForm() == &doc_ && dBank == doc_.CurrentBank() &&
                            dPatch == doc_.CurrentPatch();
          doc_.ShowPatchDetails(dBank, j, send);
        }
      }
      if (moved && same && idx != 0) {
        // A live patch that the drop left where it was (the target had no box for it) stays.
        const cPatch* record = idx > 0 ? all[idx - 1].get() : nullptr;
        if (record && record->Bank() == doc_.SlotToBank(dBank) && record->num() == j) continue;
        doc_.SetPatchDataPresent(dBank, j, 0);
        doc_.UpdatePatchBox(dBank, j);
      }
    }
  }
  clipboard.Empty();
  context_.drag.Ended();
}

DropEffect BankCommands::DustbinDropEffect(std::span<const uint8_t> block) {
  return IsPatchClipBlock(block) ? DropEffect::kMove : DropEffect::kNone;
}

}  // namespace tnr
