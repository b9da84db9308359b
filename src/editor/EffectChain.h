#pragma once
// The effect chain of the master pages: one box per chain position in the order the patch holds,
// captioned with its effect and showing whether it is on, and the drag of a box onto a marker
// between two boxes, which reorders the chain in the edit buffer and sends the new order to the
// unit at once, as every other edit is. The GT-10's chain splits into two branches and merges
// again; some of its effects are bound to one branch.
#include <cstdint>
#include <optional>
#include <string>

namespace tnr {

class BlockSelector;
class EditorState;
class LiveEditing;
class MidiLink;
class PatchNaming;
struct ProgramData;

// Where a model keeps its chain: first byte, positions, and the text table of its box captions.
struct ChainBytes {
  int32_t model;
  int32_t first;
  int32_t positions;
  int32_t nameTable;
};
const ChainBytes* ChainBytesOf(int32_t model);

// The marker pictures: none, insert here, not allowed, no change.
enum ChainMarker : int { kMarkerNone = 0, kMarkerInsert = 1, kMarkerRefused = 2, kMarkerNoChange = 3 };

// What the chain asks of the window; positions in twips of the chain frame.
class ChainView {
 public:
  virtual ~ChainView() = default;
  // A name or category still being typed commits.
  virtual void CommitNameEntries() = 0;
  // Box i and its caption shown (with the box's on or off picture) or hidden.
  virtual void ShowChainBox(int i, bool visible, bool on) = 0;
  virtual void ShowChainCaption(int i, const std::string& ansi) = 0;
  virtual void PlaceChainBox(int i, int32_t left, int32_t top) = 0;
  virtual void PlaceChainCaption(int i, int32_t left, int32_t top) = 0;
  virtual void PlaceDropMarker(int t, int32_t left, int32_t top) = 0;
  virtual void ShowDropMarker(int t, ChainMarker picture) = 0;
  // Every drop marker in front of the other controls (a drag runs) or behind them.
  virtual void DropMarkersToFront(bool front) = 0;
  // The horizontal ends of a branch line (an end not given stays).
  virtual void SetChainLineX(int i, std::optional<int32_t> x1, std::optional<int32_t> x2) = 0;
  virtual void PlaceChainOut(int32_t left) = 0;
  // Every box of the chain drawn: its captions are fitted to one another once, where they stand.
  virtual void ChainDrawn() = 0;
};

class EffectChain {
 public:
  // A press moved this far (twips, squared) starts a drag.
  static constexpr double kDragStartSquared = 2025;
  // The GT-10's drawing: the first box, its rows (upper branch, main line, lower branch), the pitch.
  static constexpr int32_t kFirstX = 360;
  static constexpr int32_t kUpperY = 315, kMainY = 645, kLowerY = 975;
  static constexpr int32_t kPitch = 465;
  // The GT-10's drop markers after the last box and at the end of the upper branch.
  static constexpr int kEndMarker = 18, kUpperEndMarker = 19;

  EffectChain(EditorState& state, MidiLink& link, const ProgramData& data, BlockSelector& blocks,
              PatchNaming& naming, LiveEditing& live);
  EffectChain(const EffectChain&) = delete;
  EffectChain& operator=(const EffectChain&) = delete;

  void SetView(ChainView* view) { view_ = view; }
  // Fills the editor's hooks of the chain drawing and of a drag's end.
  void Install();

  std::string ChainBoxCaption(uint8_t code) const;
  // The on state of a GT-10 chain code (the low six bits).
  bool ChainCodeIsOn(uint8_t code) const;
  // The on state of the code at a chain position of the model.
  bool ChainEntryIsOn(uint8_t code) const;
  void DrawEffectChain();

  // A left press on box `index` at (x, y); a move with the left button held: a drag starts once
  // the pointer is 45 twips away, unless the patch is only looked at. True when it started.
  void FxBox_MouseDown(int16_t index, double x, double y);
  bool FxBox_MouseMove(int16_t index, bool leftDown, double x, double y);
  // Box s dragged onto marker t, off it again, and dropped there.
  void FxDropImage_DragEnter(int16_t t, int16_t s);
  void FxDropImage_DragLeave(int16_t t);
  void FxDropImage_DragDrop(int16_t t, int16_t s);
  void BeginChainDrag();
  // A drag ends where it stands (a drop elsewhere, the program no longer active).
  void EndChainDrag();
  // The GT-10's branch rule for box s onto marker t; every move of the other models.
  bool ChainMoveAllowed(int16_t from, int16_t to) const;

  // Set by the GT-10's drawing: the split, the merge and the first position of the lower branch
  // (-1: none drawn).
  int32_t SplitPosition = -1;
  int32_t MergePosition = -1;
  int32_t BranchBStart = -1;
  double DragStartX = 0, DragStartY = 0;

 private:
  uint8_t Byte(int32_t i) const;
  int32_t ChainByte(int32_t position) const;
  int32_t TargetPosition(int16_t t) const;
  void DrawGT10(const ChainBytes& chain);
  // The chain as the edit buffer holds it, to the unit's temporary patch.
  void SendChain(const ChainBytes& chain);

  EditorState& s_;
  MidiLink& link_;
  const ProgramData& data_;
  BlockSelector& blocks_;
  PatchNaming& naming_;
  LiveEditing& live_;
  ChainView* view_ = nullptr;
};

}  // namespace tnr
