#pragma once
// The mouse on the patch grid: which presses and releases make a click, a context-menu request or
// a double click, what the last press names for a drag, and when a drag begins. Points are twips
// of the grid's drawing.
#include <cstdint>
#include <optional>

#include "bank/PatchGridLayout.h"

namespace tnr {

enum class GridButton : int32_t { kNone = 0, kLeft = 1, kRight = 2, kMiddle = 4 };

// What the grid tells its window.
struct GridEvent {
  enum class Kind { kClickPatch, kShowPopUp, kDblClickPatch };
  Kind kind;
  GridCell cell;
  bool operator==(const GridEvent&) const = default;
};

class GridPointer {
 public:
  // The value of DragSourceID that a press on a bank label adds to bank line x 5.
  static constexpr int32_t kBankLabelBit = 65536;
  // How far the pointer must move from the press before a drag starts.
  static constexpr int32_t kDragThreshold = 30;

  // A press: on a box, else on a bank label, else on nothing.
  void Press(const PatchGridLayout& layout, double x, double y, GridButton button);
  // A release: a click when it lands on the pressed box with the button still known.
  std::optional<GridEvent> Release(const PatchGridLayout& layout, double x, double y,
                                   GridButton button, bool modifiers);
  // The second press of a double click: a double click when the click before it was a left
  // click on one box, with no Shift, Ctrl or Alt at its release nor now. Any other second press
  // counts as a press of its own.
  std::optional<GridEvent> DoubleClick(const PatchGridLayout& layout, double x, double y,
                                       GridButton button, bool modifiers);

  // The pointer has moved to (x, y) with a button held: true once per press, when the press hit
  // a box or a label and the pointer is far enough from where it hit.
  bool DragWanted(double x, double y);
  // A drag from a box could not start: the press names nothing any more.
  void DragRefused() { dragSourceId_ = -1; }
  // A drag ran: its release was the drop's, and makes no click.
  void DragEnded();

  // The last press, as the drag and the drawing read it: bank line x 5 + patch for a box, bank
  // line x 5 with the label bit for a label, -1 for nothing.
  int32_t StoredDragSourceID() const { return dragSourceId_; }
  // As read from outside: its low 16 bits (65535 after a press on nothing).
  int32_t DragSourceID() const { return dragSourceId_ & 0xFFFF; }
  // The pressed cell (patch -1 for a label); nothing after a press on nothing.
  std::optional<GridCell> PressedCell() const;

 private:
  enum class Pressed { kNothing, kBox, kLabel };
  Pressed pressed_ = Pressed::kNothing;
  GridCell pressCell_;
  GridButton pressButton_ = GridButton::kNone;
  double pressX_ = 0, pressY_ = 0;
  GridButton releaseButton_ = GridButton::kNone;
  bool releasedOnPressCell_ = false;
  bool releaseModifiers_ = false;
  bool dragStarted_ = false;
  int32_t dragSourceId_ = -1;
};

}  // namespace tnr
