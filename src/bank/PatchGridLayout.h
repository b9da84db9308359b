#pragma once
// Where the patch grid of a bank window puts its bank lines, labels and boxes, and what a point
// on it hits. Everything is in twips of the grid's whole drawing (line 0 at its top), 15 to a
// pixel, so that the rules hold without a widget.
#include <cstdint>
#include <optional>
#include <string>

namespace tnr {

struct PatchGridLayout {
  static constexpr int32_t kLineHeight = 345;
  static constexpr int32_t kBoxTop = 30;  // below the top of its line
  static constexpr int32_t kBoxHeight = 240;
  // Of a box, the part that takes a press: the lowest 30 twips do not.
  static constexpr int32_t kBoxHitHeight = 210;
  static constexpr int32_t kLabelStrip = 840;  // the bank labels' strip at the left
  static constexpr int32_t kLabelLeft = 60;
  static constexpr int32_t kLabelRight = 735;
  static constexpr int32_t kLabelTop = 60;    // below the top of its line
  static constexpr int32_t kTmpLabelTop = 30;
  static constexpr int32_t kBarTop = 135;
  static constexpr int32_t kBarBottom = 180;

  int32_t model = 0;
  bool isPresets = false;
  int32_t firstBoxLeft = 0;
  int32_t boxPitch = 0;
  int32_t boxWidth = 0;
  int32_t lastPatchIndex = 0;  // boxes per line minus one
  int32_t StartBank = 0;       // bank line of the first line
  int32_t EndBank = 0;         // bank line of the last ordinary line
  int32_t labelOffset = 0;     // added to the bank line for its label

  // Lines shown: the ordinary ones, and in a window that is not a preset window the line of
  // the temporary patch after them.
  int32_t NumBankLines() const { return EndBank - StartBank + (isPresets ? 1 : 2); }
  // The bank line of the temporary patch; past the last line in a preset window.
  int32_t TmpLine() const { return EndBank + 1; }
  bool HasTmpLine() const { return !isPresets; }
  int32_t LastLine() const { return StartBank + NumBankLines() - 1; }
  // The last box of a bank line: the temporary line has one.
  int32_t LastBoxOf(int32_t bank) const { return bank > EndBank ? 0 : lastPatchIndex; }
  int32_t ControlWidth() const { return firstBoxLeft + lastPatchIndex * boxPitch + boxWidth + 120; }
  // The height of the whole drawing: every line and a margin of 60 below them.
  int32_t MaxHeight() const { return NumBankLines() * kLineHeight + 60; }
  int32_t LineTop(int32_t bank) const { return (bank - StartBank) * kLineHeight; }
  // A box's top left corner, on whole pixels.
  int32_t BoxLeft(int32_t patch) const;
  int32_t BoxTopOf(int32_t bank) const;
};

// The layout of a model's grid; nothing for a code that names no model.
std::optional<PatchGridLayout> MakePatchGridLayout(int32_t model, bool isPresets);

// The label of a bank line: "1" to "50", GT-5 banks as "1-1" to "10-5", and "tmp" for the line of
// the temporary patch.
std::string BankLabelText(const PatchGridLayout& layout, int32_t bank);

// A box (patch 0..) or a bank label (patch -1) of a bank line.
struct GridCell {
  int32_t bank = -1;
  int32_t patch = -1;
  bool IsLabel() const { return patch == -1; }
  bool operator==(const GridCell&) const = default;
};

// The box under (x, y), if any: not its lowest 30 twips, nor the gaps between boxes and lines,
// nor anything below the last line.
std::optional<GridCell> HitBox(const PatchGridLayout& layout, double x, double y);
// The bank label under (x, y), if any (patch -1); the temporary line's counts.
std::optional<GridCell> HitLabel(const PatchGridLayout& layout, double x, double y);

}  // namespace tnr
