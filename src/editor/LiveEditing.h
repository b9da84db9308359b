#pragma once
// The value handlers of the page: a knob turned, a fader moved or a check box or radio group
// clicked writes its byte (or bytes) of the edit buffer and hands the change to the MIDI link's
// live path, so that the unit follows at once; a GT-5 gets its whole patch instead. The same
// handlers take the mouse wheel's steps and the unit's pedals.
#include <cstdint>

#include "editor/AssignEditor.h"
#include "editor/PageLayout.h"
#include "editor/PageModel.h"
#include "midi/PatchSenders.h"

namespace tnr {

class EditingView;
class EditorState;
class MidiLink;
class ValueFormatter;

// Where a model keeps its assigns: assign n at base + n x stride. The fields the value handlers
// write lie at these offsets in every model's record.
struct AssignLayout {
  int32_t model;
  int32_t base;
  int32_t stride;
  int32_t controllerBase;  // the source list's position of a MIDI controller, and its first source value
  int32_t triggerBase;     // the first internal-pedal trigger value of a controller; -1: none
};
const AssignLayout* AssignLayoutOf(int32_t model);
inline constexpr int32_t kAssignSourceField = 6;
inline constexpr int32_t kAssignModeField = 7;
inline constexpr int32_t kAssignTriggerField = 10;
inline constexpr int32_t kAssignKnobField1 = 11;
inline constexpr int32_t kAssignCurveField = 12;
inline constexpr int32_t kAssignKnobField2 = 13;
inline constexpr int32_t kAssignFormField = 14;

class LiveEditing {
 public:
  // `formatter` is the program's value formatter, whose sign switch the pre-amp pages set; the
  // link's GT-5 patch send is this editor's while it lives.
  LiveEditing(EditorState& state, MidiLink& link, ValueFormatter* formatter);
  ~LiveEditing();
  LiveEditing(const LiveEditing&) = delete;
  LiveEditing& operator=(const LiveEditing&) = delete;

  void SetView(EditingView* view) { view_ = view; }
  // Fills the editor's hooks of the value handlers and gives the check objects their clicks.
  void Install();

  // The user (or the wheel, or a pedal) set knob or fader `index` to v.
  void RKnob1_Change(int16_t index, int32_t v);
  void VSlider1_Change(int16_t index, int32_t v);
  // Check object `check` (Check1a .. Check5b) clicked to choice `index`.
  void CheckClick(PageCheck check, int16_t index);
  void CheckValueChanged(int32_t index, int16_t value, int32_t offset);
  // The value texts' sign from the pre-amp type shown; knob 4 shows its text again.
  void UpdateSignSwitch();
  // The pointer passed over a knob, fader or range fader: the wheel turns it.
  void PointerOver(PageControlRef control);
  // The wheel turned by whole notches: the wheel target steps, when there is one.
  void Scroll(int32_t amnt);
  // The whole GT-5 patch to the unit's temporary patch: the link's send of a GT-5 live change,
  // and of every other edit the editor sends at once. It replaces the editor's patch still
  // waiting whole in the queue.
  void SendGT5Patch();

 private:
  bool InPatch(int32_t i) const;
  void Write(int32_t i, int32_t v);
  void Send(int32_t i, int32_t value);
  void FollowUps(int32_t i);

  EditorState& s_;
  MidiLink& link_;
  ValueFormatter* formatter_;
  EditingView* view_ = nullptr;
  TempPatchQueueGT5 gt5Patches_;
};

}  // namespace tnr
