#pragma once
// The block selector below the effect chain: a click on a block shows its page (for a block of
// several effect types the page of the type its type byte holds), a click on the block already
// selected switches it on or off in the edit buffer and on the unit, and the pictures show each
// block's on state as the patch holds it.
#include <cstdint>
#include <optional>
#include <span>

namespace tnr {

class EditingView;
class EditorState;
class ControllerEditing;
class MidiLink;

// How a model's blocks give their pages.
struct BlockPages {
  int32_t model;
  int32_t assignBlock;  // the last block selector; the blocks before it are effect blocks
  int32_t masterPage;
  int32_t basePage;     // the page of a block number outside the model's table
};
const BlockPages* BlockPagesOf(int32_t model);

// The page code of block `block` of the model: its page, the page of its type (the type byte in
// `buffer`), or on the assign block the page of the controller `assignChoice` names. A type byte
// beyond the block's types shows the block's first page: another number would be another block's
// page. A block number outside the model's table gives the model's base page; nullopt for a code
// that names no model.
std::optional<int32_t> BlockPageCode(int32_t model, int32_t block, int32_t assignChoice,
                                     std::span<const uint8_t> buffer);

class BlockSelector {
 public:
  BlockSelector(EditorState& state, MidiLink& link, ControllerEditing& focus);
  BlockSelector(const BlockSelector&) = delete;
  BlockSelector& operator=(const BlockSelector&) = delete;

  void SetView(EditingView* view) { view_ = view; }
  // Fills the editor's hooks of the block selector.
  void Install();

  // A click on block selector `index` (or its caption). A negative index selects block -index
  // as a new selection even when it is the selected one.
  void OnOff2_Click(int16_t index);
  // The selected block switched on or off, shown and sent. A preset window's patch is left alone.
  void ToggleBlockOnOff();
  // Whether block n is on in the edit buffer.
  bool BlockIsOn(int32_t n) const;
  // Every block's picture from the edit buffer, the assign block's with them.
  void ShowBlockStates();
  void ShowAssignBlockState();
  // The GT-10 pre-amp page and its customize page lead to each other.
  void GoButton_Click(int16_t index);

 private:
  uint8_t Byte(int32_t i) const;
  void SetByte(int32_t i, uint8_t v);
  void ShowSwitch(int32_t block);

  EditorState& s_;
  MidiLink& link_;
  ControllerEditing& focus_;
  EditingView* view_ = nullptr;
};

}  // namespace tnr
