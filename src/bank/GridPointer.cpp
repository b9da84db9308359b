/*
 * Turns presses, releases and double clicks on the patch grid into grid events, keeping the last
 * press's state between calls. Press records what was hit and encodes it as a drag source id.
 * Release raises a click or a popup request only when it lands on the pressed box. DoubleClick
 * reads the state that the release left behind, and DragWanted and DragEnded bracket a drag. The
 * calls must come in mouse order, since each one reads what the one before it stored.
 */
#include "bank/GridPointer.h"

#include "model/ModelFacts.h"

namespace tnr {
namespace {

// A drag source id numbers the boxes line by line, room for the widest line of any model.
constexpr int32_t kIdsPerLine = kMostPatchesPerBank;

}  // namespace

void GridPointer::Press(const PatchGridLayout& layout, double x, double y, GridButton button) {
  dragStarted_ = false;
  if (const auto box = HitBox(layout, x, y)) {
    pressed_ = Pressed::kBox;
    pressCell_ = *box;
    // Box ids number the cells line by line; bank 2, patch 3 gives 2 × kIdsPerLine + 3.
    dragSourceId_ = box->bank * kIdsPerLine + box->patch;
  } else if (const auto label = HitLabel(layout, x, y)) {
    pressed_ = Pressed::kLabel;
    pressCell_ = *label;
    // Adding 65536 sets a bit above the low 16, which PressedCell uses to tell a label from a box.
    dragSourceId_ = label->bank * kIdsPerLine + kBankLabelBit;
  } else {
    pressed_ = Pressed::kNothing;
    // An id of -1 makes DragWanted and PressedCell refuse until the next press.
    dragSourceId_ = -1;
    return;
  }
  pressX_ = x;
  pressY_ = y;
  pressButton_ = button;
}

std::optional<GridEvent> GridPointer::Release(const PatchGridLayout& layout, double x, double y,
                                              GridButton button, bool modifiers) {
  // The buttons are cleared first, so a release that misses leaves them at kNone and raises no
  // event.
  pressButton_ = GridButton::kNone;
  releaseButton_ = GridButton::kNone;
  releasedOnPressCell_ = false;
  const auto hit = pressed_ == Pressed::kBox ? HitBox(layout, x, y) : HitLabel(layout, x, y);
  if (hit) {
    // After a press on nothing, the hit is tested against labels but can never count as the
    // pressed cell.
    releasedOnPressCell_ = pressed_ != Pressed::kNothing && *hit == pressCell_;
    pressButton_ = button;
    releaseButton_ = button;
  }
  releaseModifiers_ = modifiers;
  dragStarted_ = false;
  // A bank label only starts a drag of its line; it raises no click.
  if (pressed_ != Pressed::kBox || !releasedOnPressCell_ || pressButton_ == GridButton::kNone)
    return std::nullopt;
  // A left release makes a click; any other known button asks for the popup.
  const auto kind = pressButton_ == GridButton::kLeft ? GridEvent::Kind::kClickPatch
                                                      : GridEvent::Kind::kShowPopUp;
  return GridEvent{kind, pressCell_};
}

std::optional<GridEvent> GridPointer::DoubleClick(const PatchGridLayout& layout, double x,
                                                  double y, GridButton button, bool modifiers) {
  const bool wanted = pressed_ == Pressed::kBox && releasedOnPressCell_ &&
                      releaseButton_ == GridButton::kLeft && !releaseModifiers_ &&
                      button == GridButton::kLeft && !modifiers;
  if (!wanted) {
    // Any second press that fails the test starts over as an ordinary press.
    Press(layout, x, y, button);
    return std::nullopt;
  }
  // The release that ends the double click makes no second click.
  pressed_ = Pressed::kNothing;
  pressButton_ = GridButton::kNone;
  return GridEvent{GridEvent::Kind::kDblClickPatch, pressCell_};
}

bool GridPointer::DragWanted(double x, double y) {
  if (dragSourceId_ == -1 || dragStarted_) return false;
  const double dx = x - pressX_, dy = y - pressY_;
  // Squared distances are compared so no square root is needed: the drag starts at 30 twips or
  // more from the press.
  if (dx * dx + dy * dy < kDragThreshold * kDragThreshold) return false;
  // Setting the flag makes DragWanted answer true only once per press.
  dragStarted_ = true;
  return true;
}

void GridPointer::DragEnded() {
  pressed_ = Pressed::kNothing;
  pressButton_ = GridButton::kNone;
}

std::optional<GridCell> GridPointer::PressedCell() const {
  if (dragSourceId_ == -1) return std::nullopt;
  // The mask drops the label bit, so for a label low is bank × kIdsPerLine and the division gives
  // back the bank line.
  const int32_t low = dragSourceId_ & 0xFFFF;
  if (dragSourceId_ & kBankLabelBit) return GridCell{low / kIdsPerLine, -1};
  return GridCell{low / kIdsPerLine, low % kIdsPerLine};
}

}  // namespace tnr
