#pragma once
// The assign editor: an assign of the patch moves one target parameter between a minimum and a
// maximum while its source (a pedal, the internal or wave pedal, the input level, a MIDI
// controller) stands inside an active range. The assign page shows one assign at a time in its
// lists (target block, type group, target parameter, source, internal-pedal trigger), its two
// range faders (the source's active range, the target's range) and the band between them; the
// expression and control pedal pages of the GT-3, GT-5 and GT-6 show a target and its range the
// same way. Every choice is written into the edit buffer and sent to the unit at once.
#include <array>
#include <cstdint>
#include <optional>

#include "editor/AssignTargets.h"
#include "editor/PageModel.h"

namespace tnr {

class EditorState;
class MidiLink;
struct EditorModelRow;
struct ProgramData;

// The byte layout of a model's assigns: the record of assign n starts with its target field at
// base + n x stride; the fields follow at fixed offsets.
struct AssignRecordLayout {
  int32_t model;
  int32_t base;    // target field of assign 0
  int32_t stride;
  int32_t switchBack;    // the assign's switch byte this far before its target field (0: the GT-5's bits)
  bool oneByteTarget;    // the GT-5's target is one byte; every other is two, high seven bits first
  int32_t midiCode;      // the first MIDI controller among the sources
  int32_t internalPedal;  // source codes of the internal and the wave pedal, -1 none
  int32_t wavePedal;
  int32_t triggerMidiCode;  // the first MIDI controller among the triggers, -1: no trigger list
  // The bytes of the block types the target lists keep a group for (-1: the value 0).
  std::array<int32_t, 4> typeBytes;
  // The page sends the assign's switch and presets to the address of its switch byte (the
  // GT-5's switches are bits of one byte: the page leaves the address).
  bool switchAddress;
  // Targets from here on are switches with a maximum of 1.
  int32_t switchTarget;
  // The expression and control pedal pages' target fields (-1 none); minimum and maximum follow
  // at +2 and +4.
  std::array<int32_t, 2> pedalTargets;
  // The pedal page's own active range (its low end; the high end follows), -1 none.
  int32_t pedalActiveLow;
};

enum class AssignField : int8_t {
  kTarget = 0, kTargetMin = 2, kTargetMax = 4, kSource = 6, kMode = 7, kActiveLow = 8, kActiveHigh = 9,
  kTrigger = 10, kTime = 11, kCurve = 12, kRate = 13, kForm = 14,
};

inline constexpr int32_t kAssigns = 8;

// The layout of a model, nullptr for a code that names no model.
const AssignRecordLayout* AssignRecordOf(int32_t model);
// The patch byte of a field of the controller `choice` (-2 EXP pedal, -1 CTL pedal, 0.. assign n)
// shows, -1 where it has none.
int32_t AssignFieldIndex(int32_t model, int32_t choice, AssignField field);
// The display code a switch target's range shows with.
int32_t SwitchTargetFormat(int32_t model, int32_t target);

// The band between the two range faders in a picture of `height` pixels: the y values of its
// corners 0 (active high end), 1 (target high end), 2 (target low end) and 3 (active low end); none
// while either fader's range has no width.
std::optional<std::array<int32_t, 4>> AssignRangeYs(int32_t height, int32_t activeLow, int32_t activeHigh,
                                                    int32_t activeMax, int32_t targetLow, int32_t targetHigh,
                                                    int32_t targetMax);

class AssignEditor {
 public:
  // The lists, as their pool indexes.
  enum List : int { kBlockList = 0, kGroupList = 1, kParamList = 2, kSourceList = 3, kTriggerList = 4 };

  AssignEditor(EditorState& state, MidiLink& link, const ProgramData& data);
  AssignEditor(const AssignEditor&) = delete;
  AssignEditor& operator=(const AssignEditor&) = delete;

  // The editor's hooks of the assign page and of the pedal pages' steps point here.
  void FillHooks();

  // A patch of this model was loaded: its target blocks, sources and triggers (a model without
  // triggers leaves the list as it was), the group and parameter lists emptied and every list to
  // be filled anew, the active range's display code.
  void ShowModelLists(const EditorModelRow& row);

  // The lists and the active range fader back in their places on the assign page.
  void PlaceAssignControls();
  // The assign AssignChoice into the page.
  void LoadAssign();
  // The source's controls: the trigger list, the controller number and the time or rate knob,
  // the curve or the wave form.
  void ShowAssignSource();
  // The band between the active range and the target range.
  void DrawAssignRange();
  // The pedal pages' steps: the target's block selected, then the group and parameter lists.
  void SelectTargetBlock();
  void FillTargetList();
  void FillParamList();

  // The lists' Click and the range faders' Change.
  void Combo1_Click();
  void Combo2_Click();
  void Combo3_Click();
  void Combo4_Click();
  void Combo5_Click();
  void DblVSlider1_Change();
  void DblVSlider2_Change();

  // The user picked entry `index` of a list.
  void UserPicked(int list, int32_t index);

 private:
  AssignListEvents Events(int list);
  void Click(int list);
  void Select(int list, int32_t index);
  int32_t Byte(int32_t i) const;
  int32_t Pair(int32_t i) const;
  bool InPatch(int32_t i) const;
  // Writes a field into the edit buffer and sends it live.
  void WriteByte(int32_t i, int32_t v);
  void WritePair(int32_t i, int32_t v);
  // A range fader's maximum, its ends brought under it as the fader does.
  void SetRangeMax(int range, int32_t max);
  int32_t Field(AssignField f) const;
  void PresetChanged();

  EditorState& s_;
  MidiLink& link_;
  const ProgramData& data_;
};

}  // namespace tnr
