/*
 * Decides what a drag of patches between bank windows may do and records one running drag. The
 * free functions check which models accept which, turn the held keys into the hover effect and the
 * drop mode, and read the head of a transfer block. DragState is the shared record: Pressed, then
 * Started or NothingStarted, then Dropped and Ended, while WindowClosed clears any pointer to a
 * closing window.
 */
#include "bank/PatchDrag.h"

#include "bank/BankDocument.h"
#include "model/ModelCodes.h"
#include "model/PatchClipBlock.h"

namespace tnr {
namespace {

// Places in the block's head, after the 9-byte signature.
constexpr size_t kSlotCountAt = 9;
// Offsets into a block that has already passed IsPatchClipBlock.
constexpr size_t kModelAt = 11;

}  // namespace

// The rule for the GT-8 rests on the numeric order of the model codes; every other model code,
// such as the GT-6, is taken by all models.
bool DropAllowed(int32_t sourceModel, int32_t targetModel) {
  if (!IsModelCode(sourceModel) || !IsModelCode(targetModel)) return false;
  switch (sourceModel) {
    case kGT3:
    case kGT5: return targetModel != kGT8 && targetModel != kGT10;
    case kGT8: return targetModel >= kGT8;
    case kGT10: return targetModel == kGT10;
    default: return true;
  }
}

// Alt is tested first, so with Alt held Shift and Ctrl no longer matter.
DropEffect HoverEffect(DragKeys keys, bool sameWindow, DropEffect offered) {
  if (keys.alt) return offered;
  if (keys.shift && keys.ctrl) return DropEffect::kExchange;
  if (keys.shift) return DropEffect::kMove;
  if (keys.ctrl) return DropEffect::kCopy;
  return sameWindow ? DropEffect::kMove : DropEffect::kCopy;
}

// Shift and Ctrl without an exchange fall back to the plain mode: a move in the same window, a
// copy into another.
DropMode DropModeOf(DragKeys keys, bool sameWindow, bool canExchange) {
  const DropMode plain = sameWindow ? DropMode::kMove : DropMode::kCopy;
  if (keys.alt) return DropMode::kMove;
  if (keys.shift && keys.ctrl) return canExchange ? DropMode::kExchange : plain;
  if (keys.shift) return DropMode::kMove;
  if (keys.ctrl) return DropMode::kCopy;
  return plain;
}

DropEffect EffectOf(DropMode mode) {
  switch (mode) {
    case DropMode::kMove: return DropEffect::kMove;
    case DropMode::kCopy: return DropEffect::kCopy;
    case DropMode::kExchange: return DropEffect::kExchange;
  }
  // Reached only by a value outside the enum.
  return DropEffect::kNone;
}

std::optional<ClipBlockHead> ReadClipBlockHead(std::span<const uint8_t> block) {
  if (!IsPatchClipBlock(block)) return std::nullopt;
  return ClipBlockHead{block[kModelAt], block[kSlotCountAt]};
}

void DragState::Pressed(BankDocument& source) {
  dragSourceForm_ = &source;
  dropTargetForm_ = nullptr;
  exchanged_ = false;
  placedSlots_ = 0;
  running_ = false;
}

void DragState::Started(int32_t model, int32_t bank, int32_t patch) {
  dragSourceModel_ = model;
  dragIsBankLine_ = patch == -1;
  sourceBank_ = bank;
  sourcePatch_ = patch;
  running_ = true;
}

void DragState::NothingStarted() {
  dragSourceForm_ = nullptr;
  sourceBank_ = sourcePatch_ = -1;
  running_ = false;
}

void DragState::Dropped(BankDocument& target, bool exchange, uint32_t placedSlots) {
  dropTargetForm_ = &target;
  exchanged_ = exchange;
  placedSlots_ = placedSlots;
}

bool DragState::CanTakeBack() const {
  return running_ && dragSourceForm_ && !dragSourceForm_->IsPresets();
}

// A closing source also resets the source bank and patch to -1.
void DragState::WindowClosed(const BankDocument& window) {
  if (dragSourceForm_ == &window) NothingStarted();
  if (dropTargetForm_ == &window) dropTargetForm_ = nullptr;
}

// A reported kMove after an exchanging drop gives kExchange; kCopy and kNone pass through
// unchanged.
DropEffect DragState::CompletedEffect(DropEffect reported) const {
  return reported == DropEffect::kMove && exchanged_ ? DropEffect::kExchange : reported;
}

}  // namespace tnr
