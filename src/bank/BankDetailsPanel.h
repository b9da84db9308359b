#pragma once
#include <QWidget>

#include "bank/BankWindowRules.h"
#include "bank/BankWindowServices.h"

namespace tnr {

// The details panel beside a bank window's grid (the selected patch's number, name, notes,
// effect blocks and the buttons of the sub-windows). The window places it, blinks its MIDI lamp
// and presses its buttons from the keys I, G, H, A and E.
class BankDetailsPanel : public QWidget, public MidiIndicator {
 public:
  using QWidget::QWidget;
  // Presses button 0 (file information) to 4 (errors); a hidden button does nothing.
  virtual void PressButton(int index) = 0;
  // Paints the background again after a change of the shading colours.
  virtual void ReDraw() {}
  // The sub-window open from the panel, or nullptr.
  virtual BankSubWindow* popUpForm() { return nullptr; }
  // True while the panel's own typing has the keys (the notes box has the focus): the window's
  // key commands stay quiet, so that notes can be typed.
  virtual bool KeepsKeys() const { return false; }
};

}  // namespace tnr
