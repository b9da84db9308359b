#pragma once
// What the EQ plug-in's class calls of its one window, the EQ window. The window is made by the
// first of Center, Title and Start, set up at once, shown modally by Start and dropped by Quit.
#include <QtGlobal>

class QWidget;

namespace tnr::curvex {

class EQWindow {
 public:
  virtual ~EQWindow() = default;

  virtual QWidget& Widget() = 0;  // placed and captioned by the class
  // Lays the window out for the model and reads its sections from the patch cache.
  virtual void Setup() = 0;
  // Shows the window modally; returns when it has closed.
  virtual void ShowModal() = 0;

  // Pedal editing: remove or set the highlight of the control the live-edit index selects, and
  // set that control from a pedal value 0..127.
  virtual void RestoreKnob() = 0;
  virtual void ToggleKnob() = 0;
  virtual void SetKnob(uchar v) = 0;
  // Switches the host's editor link (toggle) or applies its state again, and sets the live-edit
  // index to match it.
  virtual void GTedit_Click(bool toggle) = 0;
  // The highest live-edit index: 8 (GT-3, GT-5, GT-6) or 10 (GT-8, GT-10), known after Setup.
  virtual int maxLiveEditControl() const = 0;
};

}  // namespace tnr::curvex
