#pragma once
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "bank/AutoScroll.h"
#include "controls/XPSlider.h"

namespace tnr {

class PatchScrollStrips;

// One of the two strips above and below the grid. It takes no drop; a drag of patches over it
// scrolls the grid, and a press on it takes the focus from the grid.
class ScrollStrip : public QWidget {
 public:
  ScrollStrip(PatchScrollStrips& owner, ScrollStripSide side, QWidget* parent);
  ScrollStripSide Side() const { return side_; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  PatchScrollStrips& owner_;
  ScrollStripSide side_;
};

// The strips `ScrollUpDown`(0) above and (1) below a window's grid and the timer that scrolls
// the grid while a drag of patches stays on one: they move the grid's scroll bar, whose Change
// scrolls the grid. The window places the strips with its layout.
class PatchScrollStrips : public QObject {
 public:
  PatchScrollStrips(XPSlider& bar, QWidget* parent);

  ScrollStrip* ScrollUpDown(int i) { return i == 0 ? upper_ : lower_; }
  const AutoScroll& Scrolling() const { return scroll_; }
  const QTimer& Timer1() const { return timer_; }

 private:
  friend class ScrollStrip;
  void Entered(ScrollStripSide side);
  void Hovered(ScrollStripSide side, double y, double height);
  void Stopped();
  void Tick();
  void Apply(const std::optional<int32_t>& value);

  XPSlider& bar_;
  AutoScroll scroll_;
  QTimer timer_;
  ScrollStrip* upper_;
  ScrollStrip* lower_;
};

}  // namespace tnr
