#include "editor/LiveEditing.h"

#include "editor/EditingView.h"
#include "editor/EditorState.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/Applicability.h"
#include "model/ParameterUtils.h"
#include "model/TwoByteParameters.h"
#include "model/ValueFormatter.h"

namespace tnr {
namespace {

constexpr AssignLayout kAssignLayouts[] = {
    {kGT3, 247, 16, 7, 8},  {kGT5, 214, 16, 8, 9},   {kGT6, 300, 12, 6, -1},
    {kGT8, 525, 17, 9, 9},  {kGT10, 1371, 16, 10, 10},
};

// The knob that stands for one of two GT-5 harmonist bytes shows it in one of two display codes.
constexpr int32_t kShownAsRatio = -51, kShownAsSteps = -84;

// The pages whose faders set more than their byte.
constexpr int32_t kDelayPages[] = {862, 1074};
constexpr int32_t kPedalFunctionsPage = 1077;
constexpr int32_t kPreampPages[] = {311, 508, 613};
// The GT-8 and GT-10 pre-amp channel switch, and the GT-10 byte that decides which pedal blocks
// are on.
constexpr int32_t kChannelSwitchGT8 = 160, kChannelSwitchGT10 = 130;
constexpr int32_t kPedalFunctionGT10 = 1274;

template <typename T, size_t N>
bool Among(const T (&list)[N], T v) {
  for (const T& x : list)
    if (x == v) return true;
  return false;
}

}  // namespace

const AssignLayout* AssignLayoutOf(int32_t model) {
  for (const AssignLayout& a : kAssignLayouts)
    if (a.model == model) return &a;
  return nullptr;
}

LiveEditing::LiveEditing(EditorState& state, MidiLink& link, ValueFormatter* formatter)
    : s_(state), link_(link), formatter_(formatter), gt5Patches_(link) {
  link_.sendGT5Patch = [this] { SendGT5Patch(); };
}

LiveEditing::~LiveEditing() { link_.sendGT5Patch = nullptr; }

void LiveEditing::Install() {
  EditorHooks& h = s_.hooks;
  h.UpdateSignSwitch = [this] { UpdateSignSwitch(); };
  h.Scroll = [this](int32_t amnt) { Scroll(amnt); };
  const auto checks = s_.PageChecks();
  for (size_t k = 0; k < checks.size(); ++k)
    if (checks[k])
      checks[k]->Click = [this, k](int16_t index) { CheckClick(static_cast<PageCheck>(k), index); };
}

bool LiveEditing::InPatch(int32_t i) const { return i >= 0 && i < PageModel::TableSize(s_.Model); }

void LiveEditing::Write(int32_t i, int32_t v) {
  if (i >= 0 && i < kPatchBytes) s_.EditBuffer[static_cast<size_t>(i)] = static_cast<uint8_t>(v & 0x7F);
}

void LiveEditing::Send(int32_t i, int32_t value) {
  const EditorSend send(s_, EditorState::SendKind::kLiveValue);
  link_.SendLiveParameter(i, s_.PatchBaseAddress, value, s_.Model);
}

void LiveEditing::FollowUps(int32_t i) {
  if (AffectsApplicability(i, s_.Model)) s_.page.RefreshPage();
}

void LiveEditing::RKnob1_Change(int16_t index, int32_t v) {
  if (index < 0 || index >= PageModel::kKnobs) return;
  int32_t i = s_.page.knobs[static_cast<size_t>(index)].tFormat;
  // The two harmonist knobs show a display code in place of their byte.
  if (i == kShownAsRatio || i == kShownAsSteps) i = index == 2 ? 87 : 96;
  const AssignLayout* assign = AssignLayoutOf(s_.Model);
  const int32_t n = s_.AssignChoice;
  const bool assignShown = n >= 0 && n < kAssigns;

  if (InPatch(i) && InPatch(i + 1) && IsTwoByteParameter(i, s_.Model)) {
    s_.EditBuffer[static_cast<size_t>(i)] = static_cast<uint8_t>((v / 128) & 0x7F);
    s_.EditBuffer[static_cast<size_t>(i) + 1] = static_cast<uint8_t>(v & 0x7F);
    Send(i, v - 32768);
  } else if (i >= PageModel::kControllerId && i <= PageModel::kControllerId + 999) {
    // The MIDI controller of the assign shown: its source when the source list is at the MIDI
    // controllers, else its internal-pedal trigger (which the GT-6 has not).
    if (assign && assignShown) {
      const int32_t record = assign->base + n * assign->stride;
      const int32_t k = assign->controllerBase;
      const int32_t position = view_ ? view_->AssignSourcePosition() : -1;
      if (position == k) {
        Write(record + kAssignSourceField, v + k);
        Send(record + kAssignSourceField, v + k);
      } else if (assign->triggerBase >= 0) {
        Write(record + kAssignTriggerField, v + assign->triggerBase);
        Send(record + kAssignTriggerField, v + assign->triggerBase);
      }
    }
  } else if (assign && assign->model != kGT6 && i >= assign->base && i < assign->base + kAssigns * assign->stride &&
             ((i - assign->base) % assign->stride == kAssignKnobField1 ||
              (i - assign->base) % assign->stride == kAssignKnobField2)) {
    // A knob field of an assign: the field of the assign shown, whichever assign the knob names.
    if (assignShown) {
      const int32_t byte = assign->base + n * assign->stride + (i - assign->base) % assign->stride;
      Write(byte, v);
      Send(byte, v);
    }
  } else if (InPatch(i)) {
    Write(i, v);
    Send(i, v);
  }
  FollowUps(i);
  RunHook(s_.hooks.UpdatePresetIndicator);
}

void LiveEditing::VSlider1_Change(int16_t index, int32_t v) {
  if (index < 0 || index >= PageModel::kSliders) return;
  const int32_t i = s_.page.sliders[static_cast<size_t>(index)].tFormat;
  const bool inPatch = InPatch(i);
  if (inPatch) Write(i, v);
  FollowUps(i);
  const int32_t code = s_.PageCode;
  if (Among(kDelayPages, code) && index == 0) RunHook(s_.hooks.UpdateSliderRanges);
  if (code == kPedalFunctionsPage && index == 0) RunHook(s_.hooks.ShowBlockStates);
  if (Among(kPreampPages, code)) UpdateSignSwitch();
  s_.page.SetSliderToolTip(index, s_.page.ValueToolTip(v, i, s_.Model));
  if (inPatch) Send(i, v);
  RunHook(s_.hooks.UpdatePresetIndicator);
}

void LiveEditing::CheckClick(PageCheck check, int16_t index) {
  const auto checks = s_.PageChecks();
  if (check < 0 || static_cast<size_t>(check) >= checks.size() || !checks[static_cast<size_t>(check)]) return;
  const int32_t i = checks[static_cast<size_t>(check)]->TFormat();
  // The check objects of the assign page are bound to assign 1's fields: the assign shown takes
  // the click.
  int32_t offset = 0;
  const AssignLayout* assign = AssignLayoutOf(s_.Model);
  const bool modeField = check == kCheck2a;
  const bool curveOrForm = (check == kCheck3a || check == kCheck3b) && s_.Model != kGT6;
  const int32_t field = check == kCheck2a ? kAssignModeField : check == kCheck3a ? kAssignCurveField : kAssignFormField;
  if (assign && (modeField || curveOrForm) && i == assign->base + field) {
    const int32_t n = s_.AssignChoice;
    // Without an assign shown the field names no byte of the patch.
    if (n < 0 || n >= kAssigns) return;
    offset = n * assign->stride;
  }
  CheckValueChanged(i, index, offset);
  if (check == kCheck2a) {
    if ((s_.Model == kGT8 && i == kChannelSwitchGT8) || (s_.Model == kGT10 && i == kChannelSwitchGT10))
      RunHook(s_.hooks.ShowPreampChannel);
    if (s_.Model == kGT10 && i == kPedalFunctionGT10) RunHook(s_.hooks.ShowBlockStates);
  }
}

void LiveEditing::CheckValueChanged(int32_t index, int16_t value, int32_t offset) {
  if (view_) view_->CommitNameEntries();
  // The "Edit" and "Back" boxes are bound to no byte.
  const int32_t i = index + offset;
  if (InPatch(i)) {
    Write(i, value);
    Send(i, value);
  }
  FollowUps(index);
  RunHook(s_.hooks.UpdatePresetIndicator);
}

void LiveEditing::UpdateSignSwitch() {
  if (formatter_) {
    cPatch patch;
    patch.SetPatchFormat(s_.Model);
    patch.MoveDataFromArray(0, kPatchBytes - 1, s_.EditBuffer, 0);
    formatter_->SetSignSwitch(PreampSignSwitch(patch, s_.Model).value_or(1));
  }
  // The level knob's text in the new sign.
  s_.page.RedrawKnob(4);
}

void LiveEditing::PointerOver(PageControlRef control) { s_.WheelTarget = control; }

void LiveEditing::Scroll(int32_t amnt) {
  if (s_.WheelTarget.Empty() || !view_) return;
  view_->ScrollControl(s_.WheelTarget, amnt);
}

void LiveEditing::SendGT5Patch() {
  // A change still waiting when another model's patch was loaded is not this buffer's.
  if (s_.Model != kGT5) return;
  const EditorSend send(s_, EditorState::SendKind::kWhole);
  gt5Patches_.Send(s_.EditBuffer, EditTempAddress(kGT5));
}

}  // namespace tnr
