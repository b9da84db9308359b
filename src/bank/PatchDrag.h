#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace tnr {

class BankDocument;

// What a drop did, as the source of the drag learns it.
enum class DropEffect : int32_t { kNone = 0, kCopy = 1, kMove = 2, kExchange = 3 };

// How the target places the dropped patches.
enum class DropMode : int32_t { kMove = 0, kCopy = 1, kExchange = 2 };

// The modifier keys held while dragging.
struct DragKeys {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// True when a window of `targetModel` takes patches of `sourceModel`: the GT-3 and GT-5 reach
// neither the GT-8 nor the GT-10, the GT-8 reaches only the GT-8 and GT-10, the GT-10 only itself.
bool DropAllowed(int32_t sourceModel, int32_t targetModel);

// The effect shown while hovering over a grid that takes the patches: with no key a move inside
// the source window and a copy into another; Shift moves, Ctrl copies, both exchange; with Alt
// held the effect stays as the toolkit offered it.
DropEffect HoverEffect(DragKeys keys, bool sameWindow, DropEffect offered);

// The mode of a drop: as the hover, but both Shift and Ctrl exchange only when the exchange can
// be made (the target box holds a patch that the source window takes back), and Alt moves.
DropMode DropModeOf(DragKeys keys, bool sameWindow, bool canExchange);

DropEffect EffectOf(DropMode mode);

// The head of a transfer block that passed the whole check: its model and its slot count.
struct ClipBlockHead {
  int32_t model = 0;
  int slotCount = 0;
  bool IsBankLine() const { return slotCount > 1; }
};
// The head of a well-formed block; nothing for any other bytes.
std::optional<ClipBlockHead> ReadClipBlockHead(std::span<const uint8_t> block);

// The one drag of patches between bank windows that may be running: where it started and where
// its last drop landed. The windows set it; a closing window is forgotten.
class DragState {
 public:
  // A press on a grid is far enough from where it began: the pressed window becomes the source,
  // even when no drag then starts. The last drop's target is forgotten, so that a drag ending
  // outside every grid is not taken for a move inside the window that took the drop before.
  void Pressed(BankDocument& source);
  // A drag starts from (bank line, patch) of the source window, patch -1 for the whole line.
  void Started(int32_t model, int32_t bank, int32_t patch);
  // A press on a box without a patch starts nothing and leaves no source.
  void NothingStarted();
  // The source window has finished the drag.
  void Ended() { running_ = false; }
  // A drop on a grid of `target` was taken; `exchange` when it exchanged patches. Bit k of
  // `placedSlots` is set when the target placed slot k of the block: a move takes only those
  // out of the source, since a window with fewer boxes leaves the rest behind.
  void Dropped(BankDocument& target, bool exchange, uint32_t placedSlots);
  void WindowClosed(const BankDocument& window);

  BankDocument* DragSourceForm() const { return dragSourceForm_; }
  BankDocument* DropTargetForm() const { return dropTargetForm_; }
  int32_t DragSourceModel() const { return dragSourceModel_; }
  bool DragIsBankLine() const { return dragIsBankLine_; }
  // A drag started in this program is on its way: only such a drag can take a target's
  // patches back in an exchange. A drop from another program comes with none running.
  bool Running() const { return running_; }
  // The running drag can take a target's patches back in an exchange: it started in this
  // program, and not in a preset window, whose patches never change.
  bool CanTakeBack() const;
  // The slots of the block that the last drop on a grid placed, bit k for slot k.
  uint32_t PlacedSlots() const { return placedSlots_; }
  void SetDragIsBankLine(bool b) { dragIsBankLine_ = b; }
  int32_t SourceBank() const { return sourceBank_; }
  int32_t SourcePatch() const { return sourcePatch_; }
  // The toolkit tells the source a move where the drop exchanged: the source finishes an exchange.
  DropEffect CompletedEffect(DropEffect reported) const;

 private:
  BankDocument* dragSourceForm_ = nullptr;
  BankDocument* dropTargetForm_ = nullptr;
  int32_t dragSourceModel_ = 0;
  bool dragIsBankLine_ = false;
  bool exchanged_ = false;
  bool running_ = false;
  uint32_t placedSlots_ = 0;
  int32_t sourceBank_ = -1, sourcePatch_ = -1;
};

}  // namespace tnr
