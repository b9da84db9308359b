/*
 * Moves a blinking edit focus over the page's value controls held in the shared editor state,
 * passing over those IsOff reports off, and sets the focused control from a pedal value.
 * EditFocusIndex is the focus; when it equals PageValueCount, HasFocus treats that as no focus.
 * The live timer's tick toggles the focused control's colour. StartEditFocusBlink sets the first
 * focus, since Step and EditValue act only while HasFocus holds; values are written to the page
 * model and then handed to LiveEditing's change handlers.
 */
#include "editor/ControllerEditing.h"

#include "editor/EditingView.h"
#include "editor/EditorState.h"
#include "editor/LiveEditing.h"

namespace tnr {

ControllerEditing::ControllerEditing(EditorState& state, LiveEditing& live) : s_(state), live_(live) {}

void ControllerEditing::Install() {
  s_.hooks.LiveTimer_Timer = [this] { LiveTimer_Timer(); };
  s_.hooks.StartEditFocusBlink = [this] { StartEditFocusBlink(); };
}

// The size check keeps every later index into PageValueControls in range, even when the count and
// the control list disagree.
bool ControllerEditing::HasFocus() const {
  return s_.EditFocusIndex >= 0 && s_.EditFocusIndex < s_.PageValueCount &&
         s_.PageValueCount <= static_cast<int32_t>(s_.PageValueControls.size());
}

bool ControllerEditing::IsOff(int32_t k) const {
  const PageControlRef& c = s_.PageValueControls[static_cast<size_t>(k)];
  const PageModel& p = s_.page;
  switch (c.kind) {
    case PageControlKind::kKnob:
      // A control whose index lies outside the model's knobs counts as off, so it can never take
      // the focus.
      return c.index < 0 || c.index >= PageModel::kKnobs || p.knobs[static_cast<size_t>(c.index)].off;
    case PageControlKind::kSlider:
      return c.index < 0 || c.index >= PageModel::kSliders || p.sliders[static_cast<size_t>(c.index)].off;
    // Any other kind is treated as off and is skipped.
    default: return true;
  }
}

void ControllerEditing::StartEditFocusBlink() {
  const int32_t n = s_.PageValueCount;
  if (n <= 0 || n > static_cast<int32_t>(s_.PageValueControls.size())) return;
  s_.EditFocusIndex = 0;
  while (s_.EditFocusIndex < n && IsOff(s_.EditFocusIndex)) ++s_.EditFocusIndex;
  if (s_.EditFocusIndex < n) {
    if (view_) view_->ToggleColour(s_.PageValueControls[static_cast<size_t>(s_.EditFocusIndex)]);
    s_.LiveTimer().Start();
  } else {
    // No control is on, so the index is left at n, which HasFocus reads as no focus.
    s_.LiveTimer().Stop();
  }
}

void ControllerEditing::LiveTimer_Timer() {
  if (HasFocus() && view_) view_->ToggleColour(s_.PageValueControls[static_cast<size_t>(s_.EditFocusIndex)]);
}

void ControllerEditing::Step(bool forwards) {
  if (!HasFocus()) return;
  const int32_t n = s_.PageValueCount;
  // The old control's colour is restored before moving, so no two controls are left highlighted.
  if (view_) view_->RestoreColour(s_.PageValueControls[static_cast<size_t>(s_.EditFocusIndex)]);
  // Round the page once at most: a page whose controls are all off keeps no focus.
  int32_t k = s_.EditFocusIndex;
  for (int32_t tried = 0; tried < n; ++tried) {
    // Adding n before subtracting avoids a negative modulo: with n=4 and k=0 going backwards,
    // (0+4-1)%4 gives 3, the last control.
    k = forwards ? (k + 1) % n : (k + n - 1) % n;
    if (!IsOff(k)) {
      s_.EditFocusIndex = k;
      // Stopping and then starting the timer restarts the blink on the new control.
      s_.LiveTimer().Stop();
      if (view_) view_->ToggleColour(s_.PageValueControls[static_cast<size_t>(k)]);
      s_.LiveTimer().Start();
      return;
    }
  }
  s_.EditFocusIndex = n;
  s_.LiveTimer().Stop();
}

void ControllerEditing::EditForwards() { Step(true); }

void ControllerEditing::EditBackwards() { Step(false); }

void ControllerEditing::EditValue(uint8_t b) {
  if (!HasFocus()) return;
  const PageControlRef c = s_.PageValueControls[static_cast<size_t>(s_.EditFocusIndex)];
  PageModel& p = s_.page;
  // The pedal's travel spans the control's range, from its minimum.
  auto scaled = [b](int32_t min, int32_t max) {
    // The 64-bit product avoids overflow. For b=64 over 0..100, 6400/127 is truncated to 50, and
    // b=127 gives exactly the maximum.
    return min + static_cast<int32_t>((int64_t{b} * (int64_t{max} - min)) / 127);
  };
  if (c.kind == PageControlKind::kKnob && c.index >= 0 && c.index < PageModel::kKnobs) {
    const KnobPart& k = p.knobs[static_cast<size_t>(c.index)];
    const int32_t v = scaled(k.min, k.max);
    // The model is written only when the value differs, but the change handler is called every
    // time.
    if (k.value != v) p.SetKnobValue(c.index, v);
    live_.RKnob1_Change(c.index, v);
  } else if (c.kind == PageControlKind::kSlider && c.index >= 0 && c.index < PageModel::kSliders) {
    const SliderPart& f = p.sliders[static_cast<size_t>(c.index)];
    // A fader's minimum is always 0.
    const int32_t v = scaled(0, f.max);
    if (f.value != v) p.SetSliderValue(c.index, v);
    live_.VSlider1_Change(c.index, v);
  }
}

void ControllerEditing::StopBlink() {
  s_.LiveTimer().Stop();
  // The timer is stopped first so that no later tick toggles the restored colour back.
  if (HasFocus() && view_) view_->RestoreColour(s_.PageValueControls[static_cast<size_t>(s_.EditFocusIndex)]);
}

}  // namespace tnr
