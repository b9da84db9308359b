#pragma once
// Editing with the unit's pedals while the editor link is on: a switch moves a blinking focus
// over the page's knobs and faders in the order they were placed, the expression pedal sets the
// focused one through the ordinary value handlers. Controls shown "off" are passed over.
#include <cstdint>

namespace tnr {

class EditingView;
class EditorState;
class LiveEditing;

class ControllerEditing {
 public:
  ControllerEditing(EditorState& state, LiveEditing& live);
  ControllerEditing(const ControllerEditing&) = delete;
  ControllerEditing& operator=(const ControllerEditing&) = delete;

  void SetView(EditingView* view) { view_ = view; }
  // Fills the editor's hook of the blink's tick.
  void Install();

  // The focus on the page's first control that is not off, blinking; none without one.
  void StartEditFocusBlink();
  // One blink of the focused control.
  void LiveTimer_Timer();
  // The focus to the next (previous) control that is not off, round the page; dropped when every
  // control is off.
  void EditForwards();
  void EditBackwards();
  // The focused control set from a pedal value 0..127 over its range, through its change handler.
  void EditValue(uint8_t b);
  // The blink stopped and the highlight put out; the focus stays where it was.
  void StopBlink();

  bool HasFocus() const;

 private:
  bool IsOff(int32_t k) const;
  void Step(bool forwards);

  EditorState& s_;
  LiveEditing& live_;
  EditingView* view_ = nullptr;
};

}  // namespace tnr
