/*
 * Edits a patch's assign pages for five models. A table of record layouts tells, for each model,
 * where every assign field lies in the edit buffer. LoadAssign reads one assign into the page
 * model (lists, two range faders, knobs and checks). The Combo and DblVSlider handlers write the
 * user's changes back byte by byte, each one sent live over the MIDI link. PageLoading is set
 * while the code itself fills lists, so the handlers those fills set off do not write back. The
 * hooks stored in EditorState are how other code reaches this editor.
 */
#include "editor/AssignEditor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/AssignTargets.h"
#include "editor/EditorState.h"
#include "editor/EditorTables.h"
#include "midi/MidiLink.h"
#include "model/AddressMap.h"
#include "model/Applicability.h"
#include "model/DataTables.h"
#include "model/NameLists.h"
#include "model/ParamRemap.h"

namespace tnr {
namespace {

// Assign n's record starts at base + n * stride, and each field's offset is added to that (see
// AssignFieldIndex). A -1 marks something the model lacks. pedalTargets holds the two pedal pages,
// choices -2 and -1.
constexpr AssignRecordLayout kLayouts[] = {
    {.model = kGT3, .base = 247, .stride = 16, .switchBack = 1, .oneByteTarget = false, .midiCode = 7,
     .internalPedal = 5, .wavePedal = 6, .triggerMidiCode = 8, .typeBytes = {1, 27, 37, 78},
     .switchAddress = true, .switchTarget = 204, .pedalTargets = {232, 239},
     .pedalActiveLow = -1},
    {.model = kGT5, .base = 214, .stride = 16, .switchBack = 0, .oneByteTarget = true, .midiCode = 8,
     .internalPedal = 4, .wavePedal = 5, .triggerMidiCode = 9, .typeBytes = {24, 33, 42, 81},
     .switchAddress = false, .switchTarget = 122, .pedalTargets = {200, 206},
     .pedalActiveLow = -1},
    // The GT-6's record ends after the active range: no trigger, time, curve, rate or form.
    {.model = kGT6, .base = 300, .stride = 12, .switchBack = 2, .oneByteTarget = false, .midiCode = 6,
     .internalPedal = -1, .wavePedal = -1, .triggerMidiCode = -1, .typeBytes = {2, -1, 44, 95},
     .switchAddress = true, .switchTarget = 227, .pedalTargets = {282, 291},
     .pedalActiveLow = 278},
    {.model = kGT8, .base = 525, .stride = 17, .switchBack = 2, .oneByteTarget = false, .midiCode = 9,
     .internalPedal = 6, .wavePedal = 7, .triggerMidiCode = 9, .typeBytes = {2, 132, 0, 212},
     .switchAddress = true, .switchTarget = 465, .pedalTargets = {-1, -1},
     .pedalActiveLow = 521},
    {.model = kGT10, .base = 1371, .stride = 16, .switchBack = 1, .oneByteTarget = false, .midiCode = 10,
     .internalPedal = 7, .wavePedal = 8, .triggerMidiCode = 10, .typeBytes = {257, 65, -1, 727},
     .switchAddress = true, .switchTarget = 601, .pedalTargets = {-1, -1},
     .pedalActiveLow = -1},
};

// The GT-3's parameter names caption the time or rate knob, whatever the model.
constexpr int kTimeRateNames = 9;
// Indices into the GT-3 name list under kTimeRateNames, read with TextAt.
constexpr int32_t kTimeName = 258, kRateName = 260;

// Left position of the active-range fader and its maximum, the largest 7-bit byte.
constexpr int32_t kRangeHome = 4065;
constexpr int32_t kActiveMax = 127;

// The last two-byte value a pair of 7-bit bytes holds.
constexpr int32_t kPairMask = 0x3FFF;

}  // namespace

// A linear search. Null for a model not in the table, which every caller here treats as nothing to
// do.
const AssignRecordLayout* AssignRecordOf(int32_t model) {
  for (const AssignRecordLayout& l : kLayouts)
    if (l.model == model) return &l;
  return nullptr;
}

// Example: GT-3, choice 2 gives 247 + 2 * 16 + offset = 279 + offset. Choice -1 gives 239 +
// offset. On the GT-8 both pedal pages give -1.
int32_t AssignFieldIndex(int32_t model, int32_t choice, AssignField field) {
  const AssignRecordLayout* r = AssignRecordOf(model);
  if (!r) return -1;
  const int32_t offset = static_cast<int32_t>(field);
  if (choice >= 0) {
    // Choices past the last assign are out of range.
    if (choice >= kAssigns) return -1;
    // The GT-6's record ends after the active range.
    if (r->model == kGT6 && field > AssignField::kActiveHigh) return -1;
    return r->base + choice * r->stride + offset;
  }
  if (choice < -2) return -1;
  // The pedal pages have a target and its range only.
  if (field > AssignField::kTargetMax) return -1;
  // Choice -2 reads slot 0 and choice -1 reads slot 1.
  const int32_t target = r->pedalTargets[static_cast<size_t>(choice + 2)];
  return target < 0 ? -1 : target + offset;
}

// Gives the display code for a switch-type target, chosen by target index; any index not listed
// gets -30. For example, GT-5 target 123 gives -30 and target 124 gives -59.
int32_t SwitchTargetFormat(int32_t model, int32_t t) {
  switch (model) {
    case kGT3: return t == 204 ? -33 : -30;
    case kGT5: return t < 124 ? -30 : -59;
    case kGT6: return t == 229 || t == 230 ? -33 : t == 231 || t == 232 ? -59 : -30;
    case kGT8: return t == 467 || t == 468 ? -33 : t == 469 || t == 470 ? -59 : -30;
    case kGT10:
      if (t == 604) return -213;
      if (t == 605) return -214;
      if (t == 606) return -215;
      return t == 607 || t == 608 ? -33 : t == 609 || t == 610 ? -59 : -30;
    default: return -30;
  }
}

// The y of each range end, measured down from the top: a value at its maximum sits at 0 and a
// value of 0 sits at `height`. The results are ordered active high, target high, target low,
// active low, the four corners of the band. Example: height 100 and activeHigh 64 of 127 give a
// share of 50.39, so y = 49.61, which rounds to 50.
std::optional<std::array<int32_t, 4>> AssignRangeYs(int32_t height, int32_t activeLow, int32_t activeHigh,
                                                    int32_t activeMax, int32_t targetLow, int32_t targetHigh,
                                                    int32_t targetMax) {
  // A fader whose range has no width has no place for its ends.
  if (activeMax <= 0 || targetMax <= 0) return std::nullopt;
  auto y = [height](int32_t end, int32_t max) {
    // end * height is taken in 64 bits, so a tall picture cannot overflow the product.
    const double share = static_cast<double>(int64_t{end} * height) / max;
    // Whole pixels, a half going to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(height - share));
  };
  return std::array<int32_t, 4>{y(activeHigh, activeMax), y(targetHigh, targetMax), y(targetLow, targetMax),
                                y(activeLow, activeMax)};
}

AssignEditor::AssignEditor(EditorState& state, MidiLink& link, const ProgramData& data)
    : s_(state), link_(link), data_(data) {
  // Each hook holds `this`, so the editor has to outlive any call EditorState makes through them.
  FillHooks();
}

void AssignEditor::FillHooks() {
  EditorHooks& h = s_.hooks;
  h.PlaceAssignControls = [this] { PlaceAssignControls(); };
  h.SelectAssignTargetBlock = [this] { SelectTargetBlock(); };
  h.FillAssignTargetList = [this] { FillTargetList(); };
  h.FillAssignParamList = [this] { FillParamList(); };
  h.ShowAssignSource = [this] { ShowAssignSource(); };
  h.LoadAssign = [this] { LoadAssign(); };
}

// ---- the lists ----

AssignListEvents AssignEditor::Events(int list) {
  // The first callback tells the page model that the list changed; the second runs the list's
  // Click handler.
  return {[this, list] { s_.page.PartChanged(PagePart::kAssignList, list); }, [this, list] { Click(list); }};
}

void AssignEditor::Click(int list) {
  switch (list) {
    case kBlockList: Combo1_Click(); break;
    case kGroupList: Combo2_Click(); break;
    case kParamList: Combo3_Click(); break;
    case kSourceList: Combo4_Click(); break;
    case kTriggerList: Combo5_Click(); break;
    default: break;
  }
}

void AssignEditor::Select(int list, int32_t index) {
  // Selects through SelectListEntry with this list's events, so the selection reaches the page
  // model as a change of that list.
  SelectListEntry(s_.page.combos[static_cast<size_t>(list)], Events(list), index);
}

void AssignEditor::UserPicked(int list, int32_t index) {
  // A list number or an index with no entry is ignored, so only an existing entry is selected.
  if (list < 0 || list >= PageModel::kCombos) return;
  const ListPart& l = s_.page.combos[static_cast<size_t>(list)];
  if (index < 0 || static_cast<size_t>(index) >= l.entries.size()) return;
  Select(list, index);
}

// The block, source and (for models that have them) trigger lists get the model's texts with item
// data 0 and nothing selected. The group and parameter lists depend on the block, so they are
// emptied.
void AssignEditor::ShowModelLists(const EditorModelRow& row) {
  auto fill = [this](int list, std::span<const std::string_view> texts) {
    ListPart& l = s_.page.combos[static_cast<size_t>(list)];
    l.entries.clear();
    for (std::string_view t : texts) l.entries.push_back({std::string(t), 0});
    l.listIndex = -1;
  };
  fill(kBlockList, row.targetEffects);
  fill(kSourceList, row.sources);
  if (row.hasTriggers) fill(kTriggerList, row.triggers);
  for (int list : {kGroupList, kParamList}) {
    s_.page.combos[static_cast<size_t>(list)].entries.clear();
    s_.page.combos[static_cast<size_t>(list)].listIndex = -1;
  }
  // Tags are cleared on the three lists that FillAssignTargetList and FillAssignParamList fill.
  for (int list : {kBlockList, kGroupList, kParamList}) s_.page.combos[static_cast<size_t>(list)].tag.clear();
  for (int list = 0; list < PageModel::kCombos; ++list) s_.page.PartChanged(PagePart::kAssignList, list);
  // The active range shows its values in the model's own format.
  s_.page.ranges[0].tFormat = row.rangeFormat;
  s_.page.PartChanged(PagePart::kRangeSlider, 0);
}

void AssignEditor::SelectTargetBlock() {
  // Turns the stored target (and whether the source is the wave pedal) into the position in the
  // block list.
  const int32_t block = AdjustParameterValue(s_.AssignTarget, s_.AssignWaveSource, s_.Model);
  Select(kBlockList, block);
}

void AssignEditor::FillTargetList() {
  PageModel& p = s_.page;
  FillAssignTargetList(data_, p.combos[kGroupList], Events(kGroupList), s_.AssignTarget, p.combos[kBlockList].listIndex,
                       s_.AssignTargetItem, s_.AssignGroupFirst, s_.AssignGroupLast, s_.AssignWaveSource,
                       s_.AssignTargetTypes, s_.Model);
}

void AssignEditor::FillParamList() {
  PageModel& p = s_.page;
  const int32_t block = p.combos[kBlockList].listIndex;
  FillAssignParamList(data_, p.combos[kParamList], Events(kParamList), s_.AssignTarget, block, s_.AssignTargetItem,
                      s_.AssignGroupFirst, s_.AssignGroupLast, s_.AssignWaveSource, s_.AssignTargetTypes,
                      AssignListTag(block, p.combos[kGroupList].listIndex), s_.Model);
}

// ---- patch bytes ----

bool AssignEditor::InPatch(int32_t i) const { return i >= 0 && i < PageModel::TableSize(s_.Model); }

// Any index outside the model's table reads as 0, so a -1 field index reads as 0 rather than
// failing.
int32_t AssignEditor::Byte(int32_t i) const { return InPatch(i) ? s_.EditBuffer[static_cast<size_t>(i)] : 0; }

// Two 7-bit bytes, the high one first: bytes 1 and 5 make 1 * 128 + 5 = 133.
int32_t AssignEditor::Pair(int32_t i) const { return Byte(i) * 128 + Byte(i + 1); }

int32_t AssignEditor::Field(AssignField f) const { return AssignFieldIndex(s_.Model, s_.AssignChoice, f); }

void AssignEditor::WriteByte(int32_t i, int32_t v) {
  if (!InPatch(i)) return;
  // Only the low 7 bits are stored in the buffer.
  s_.EditBuffer[static_cast<size_t>(i)] = static_cast<uint8_t>(v & 0x7F);
  // The send guard of kind kLiveValue is held while the message goes out.
  const EditorSend send(s_, EditorState::SendKind::kLiveValue);
  link_.SendLiveParameter(i, s_.PatchBaseAddress, v, s_.Model);
}

void AssignEditor::WritePair(int32_t i, int32_t v) {
  if (!InPatch(i) || !InPatch(i + 1)) return;
  // Example: 300 is stored as bytes 2 and 44.
  v &= kPairMask;
  s_.EditBuffer[static_cast<size_t>(i)] = static_cast<uint8_t>(v >> 7);
  s_.EditBuffer[static_cast<size_t>(i + 1)] = static_cast<uint8_t>(v & 0x7F);
  // The live path's mark of a two-byte value.
  const EditorSend send(s_, EditorState::SendKind::kLiveValue);
  link_.SendLiveParameter(i, s_.PatchBaseAddress, v - 32768, s_.Model);
}

// A new maximum pulls down any end above it; a range marked nonOverlap keeps its low end one below
// the maximum. With max 1 and ends 5 and 7, a nonOverlap range becomes 0 to 1.
void AssignEditor::SetRangeMax(int range, int32_t max) {
  RangePart& r = s_.page.ranges[static_cast<size_t>(range)];
  r.max = max;
  if (r.minValue > max) r.minValue = r.nonOverlap ? max - 1 : max;
  if (r.maxValue > max) r.maxValue = max;
}

void AssignEditor::PresetChanged() { RunHook(s_.hooks.UpdatePresetIndicator); }

// ---- the page ----

void AssignEditor::PlaceAssignControls() {
  PageModel& p = s_.page;
  // The active range is placed and given its 7-bit maximum before any assign is loaded.
  p.ranges[0].left = kRangeHome;
  SetRangeMax(0, kActiveMax);
  p.PartChanged(PagePart::kRangeSlider, 0);
  for (int i : {6, 7}) p.assLabels[static_cast<size_t>(i)].left = 4575;
  p.assLabels[6].text = "Source";
  for (int i : {2, 3}) p.assLabels[static_cast<size_t>(i)].left = 2250;
  for (int i : {6, 7, 2, 3}) p.PartChanged(PagePart::kAssignLabel, i);
  for (int list : {kBlockList, kGroupList, kParamList}) {
    p.combos[static_cast<size_t>(list)].left = 2250;
    p.PartChanged(PagePart::kAssignList, list);
  }
}

void AssignEditor::LoadAssign() {
  const AssignRecordLayout* r = AssignRecordOf(s_.Model);
  const int32_t n = s_.AssignChoice;
  // Only assign pages are loaded here; the pedal pages and a model without a layout return at
  // once.
  if (!r || n < 0 || n >= kAssigns) return;
  PageModel& p = s_.page;
  // Set for the whole load, so the Click handlers that the selections below set off do not write
  // to the patch.
  s_.PageLoading = true;
  const int32_t base = r->base + n * r->stride;
  // Some models keep the target in one byte and others in two.
  s_.AssignTarget = r->oneByteTarget ? Byte(base) : Pair(base);
  if (s_.Check2a) s_.Check2a->SetSelected(Byte(base + static_cast<int32_t>(AssignField::kMode)));
  p.ranges[0].minValue = Byte(base + static_cast<int32_t>(AssignField::kActiveLow));
  p.ranges[0].maxValue = Byte(base + static_cast<int32_t>(AssignField::kActiveHigh));
  p.PartChanged(PagePart::kRangeSlider, 0);

  // Where the assign's switch lies: block 15 + n of the GT-3 and GT-6, 22 + n of the GT-8, and
  // the GT-10's assigns 16 bytes apart, 7 and 8 in the next address block.
  if (r->switchAddress) p.SetBlockAddress(ParamIndexToAddress(base - r->switchBack, 0, r->model));
  const int32_t source = Byte(base + static_cast<int32_t>(AssignField::kSource));
  // Every MIDI controller shows as the list's last entry.
  const int32_t shown[] = {source, r->midiCode};
  Select(kSourceList, MinOfArray(shown));
  // Only a model with a wave pedal can have a wave source.
  s_.AssignWaveSource = r->wavePedal >= 0 && source == r->wavePedal;
  if (r->internalPedal >= 0) {
    if (s_.Check3a) s_.Check3a->SetSelected(Byte(base + static_cast<int32_t>(AssignField::kCurve)));
    if (s_.Check3b) s_.Check3b->SetSelected(Byte(base + static_cast<int32_t>(AssignField::kForm)));
  }
  for (size_t k = 0; k < r->typeBytes.size(); ++k)
    s_.AssignTargetTypes[k] = static_cast<uint8_t>(r->typeBytes[k] < 0 ? 0 : Byte(r->typeBytes[k]));

  // The block comes first, then its target list, then its parameter list, since each list is built
  // from the one before.
  SelectTargetBlock();
  FillTargetList();
  FillParamList();
  // After the parameter list: the fader's maximum already fits the target.
  p.ranges[1].minValue = Pair(base + static_cast<int32_t>(AssignField::kTargetMin));
  p.ranges[1].maxValue = Pair(base + static_cast<int32_t>(AssignField::kTargetMax));
  p.PartChanged(PagePart::kRangeSlider, 1);

  ShowAssignSource();
  RunHook(s_.hooks.ShowAssignBlockState);
  // Pages are numbered from 1. The preset texts are indexed n + 2, which leaves slots 0 and 1 to
  // the pedal choices -2 and -1.
  s_.PageTitle = std::to_string(n + 1);
  p.heading = s_.HeadingPrefix + s_.PageTitle + s_.AssignPresetText[static_cast<size_t>(n + 2)];
  p.PartChanged(PagePart::kHeading, 0);
  DrawAssignRange();
  s_.PageLoading = false;
}

// Brings the controls that depend on the source up to date. On the GT-6 that is only knob 0, the
// controller number. On the other models it covers the trigger list, knob 0, the time or rate knob
// 1 and the two checks.
void AssignEditor::ShowAssignSource() {
  const AssignRecordLayout* r = AssignRecordOf(s_.Model);
  PageModel& p = s_.page;
  const int32_t n = s_.AssignChoice;
  if (!r) return;
  if (r->model == kGT6) {
    // The pedal pages have no source.
    if (n >= 0 && n < kAssigns) {
      const int32_t source = Byte(Field(AssignField::kSource));
      // Sources from midiCode upward are controllers: with a midiCode of 6, source 9 shows
      // controller 3.
      p.knobs[0].value = source >= r->midiCode ? source - r->midiCode : 0;
      p.PartChanged(PagePart::kKnob, 0);
    }
    p.RefreshPage();
    return;
  }
  if (n < 0 || n >= kAssigns) {
    // A pedal page has no source; it only ends any load and redraws.
    s_.PageLoading = false;
    p.RefreshPage();
    return;
  }
  s_.PageLoading = true;
  const int32_t source = Byte(Field(AssignField::kSource));
  const int32_t trigger = Byte(Field(AssignField::kTrigger));
  ListPart& triggers = p.combos[kTriggerList];
  // The trigger list is usable only when the source is the internal pedal; otherwise it shows
  // entry 0.
  triggers.enabled = source == r->internalPedal;
  // Triggers at or past the first MIDI code all show as that code's entry, as sources do.
  Select(kTriggerList, triggers.enabled ? std::min(trigger, r->triggerMidiCode) : 0);

  KnobPart& cc = p.knobs[0];
  // A controller source wins over a controller trigger; when neither is a controller the knob
  // shows 0.
  if (source >= r->midiCode) cc.value = source - r->midiCode;
  else if (trigger >= r->triggerMidiCode) cc.value = trigger - r->triggerMidiCode;
  else cc.value = 0;
  p.PartChanged(PagePart::kKnob, 0);

  const bool wave = source == r->wavePedal;
  // The field's index also becomes the knob's display format.
  const int32_t field = Field(wave ? AssignField::kRate : AssignField::kTime);
  KnobPart& k = p.knobs[1];
  k.tFormat = field;
  // The time and the wave's rate have ranges of their own (the GT-10's rate runs on into notes).
  const ModelTables* tables = data_.Tables(s_.Model);
  // The knob's maximum changes only when the table holds one for that field; otherwise it keeps
  // its earlier maximum.
  if (tables && InPatch(field) && static_cast<size_t>(field) < tables->maxValues.size())
    k.max = tables->maxValues[static_cast<size_t>(field)];
  // An empty name when the list has no such text.
  k.name = TextAt(data_, kTimeRateNames, wave ? kRateName : kTimeName).value_or("");
  k.value = Byte(field);
  p.PartChanged(PagePart::kKnob, 1);
  const auto checks = s_.PageChecks();
  // Check 3a shows for every source but the wave pedal and 3b only for it. checkShown is set even
  // when a check has no widget.
  for (auto [check, shown] : {std::pair{kCheck3a, !wave}, std::pair{kCheck3b, wave}}) {
    if (checks[check]) checks[check]->SetVisible(shown);
    p.checkShown[check] = shown;
  }
  s_.PageLoading = false;
  p.RefreshPage();
}

void AssignEditor::DrawAssignRange() {
  PageModel& p = s_.page;
  p.rangePictureVisible = true;
  const RangePart& a = p.ranges[0];
  const RangePart& t = p.ranges[1];
  const auto ys = AssignRangeYs(s_.RangePictureHeight, a.minValue, a.maxValue, a.max, t.minValue, t.maxValue, t.max);
  // The band is hidden when either fader has a maximum of 0 or less.
  p.rangeBandShown = ys.has_value();
  if (ys)
    for (size_t i = 0; i < 4; ++i) s_.RangePolygon[i].y = (*ys)[i];
  p.PartChanged(PagePart::kRangePicture, 0);
}

// ---- the handlers ----

void AssignEditor::Combo1_Click() {
  // During a load LoadAssign fills the lists itself, in its own order.
  if (s_.PageLoading) return;
  FillTargetList();
  // A block with type groups rebuilt its parameter list through the group list's Click.
  if (AssignGroupSlot(s_.Model, s_.page.combos[kBlockList].listIndex) < 0) FillParamList();
}

void AssignEditor::Combo2_Click() {
  // The group is kept even while a page is being filled.
  const int32_t slot = AssignGroupSlot(s_.Model, s_.page.combos[kBlockList].listIndex);
  const int32_t group = s_.page.combos[kGroupList].listIndex;
  // A negative slot means the block has no type groups, so nothing is stored.
  if (slot >= 0 && group >= 0) s_.AssignTargetTypes[static_cast<size_t>(slot)] = static_cast<uint8_t>(group);
  if (!s_.PageLoading) FillParamList();
}

// A target was picked: the target fader gets the maximum and format that fit it. Outside a load,
// its ends are rescaled and written, and then the target itself is written.
void AssignEditor::Combo3_Click() {
  const AssignRecordLayout* r = AssignRecordOf(s_.Model);
  const ListPart& l = s_.page.combos[kParamList];
  if (!r || l.listIndex < 0 || static_cast<size_t>(l.listIndex) >= l.entries.size()) return;
  s_.AssignTargetItem = l.listIndex;
  const int32_t t = l.entries[static_cast<size_t>(l.listIndex)].itemData;
  // The target's patch byte, which tells its maximum; a negative value means it has none.
  const int32_t p = RemapParamIndex(t, s_.Model);
  RangePart& range = s_.page.ranges[1];
  // The ends are saved before SetRangeMax can clamp them, so the rescaling starts from the values
  // the user saw.
  const int32_t oldMax = range.max, oldLow = range.minValue, oldHigh = range.maxValue;
  const ModelTables* tables = data_.Tables(s_.Model);
  // A switch target is on or off: the range runs from 0 to 1.
  if (t >= r->switchTarget && p >= 0) {
    SetRangeMax(1, 1);
    range.tFormat = SwitchTargetFormat(s_.Model, t);
  } else if (s_.Model == kGT5 && (p == kGT5SpecialTarget || p == kNoParamByte)) {
    SetRangeMax(1, 1);
    range.tFormat = p == kGT5SpecialTarget ? -33 : -30;
  } else if (p >= 0 && tables && static_cast<size_t>(p) < tables->maxValues.size() && InPatch(p)) {
    SetRangeMax(1, tables->maxValues[static_cast<size_t>(p)]);
    range.tFormat = p;
  }
  // A target without a patch byte of its own keeps the fader's maximum and display code.
  s_.page.PartChanged(PagePart::kRangeSlider, 1);
  // During a load the ends come from the patch afterwards (LoadAssign reads them after
  // FillParamList), so nothing is rescaled or written here.
  if (s_.PageLoading) return;

  // The target range rescaled to the new maximum, from the ends it had before the maximum cut
  // them; over a maximum of 0 there is nothing to scale from, and the range stays.
  if (oldMax != 0) {
    auto scaled = [&](int32_t v) {
      // Rounded half up. From a maximum of 127 to 1, ends 32 and 127 become floor(0.25 + 0.5) = 0
      // and floor(1 + 0.5) = 1.
      return static_cast<int32_t>(std::floor(static_cast<double>(range.max) * v / oldMax + 0.5));
    };
    range.minValue = scaled(oldLow);
    range.maxValue = scaled(oldHigh);
  } else {
    range.minValue = oldLow;
    range.maxValue = oldHigh;
  }
  s_.page.PartChanged(PagePart::kRangeSlider, 1);
  // Writes whichever ends differ from the patch.
  DblVSlider2_Change();
  const int32_t i = Field(AssignField::kTarget);
  // A record without a target field keeps the new range but writes no target.
  if (i < 0) return;
  if (r->oneByteTarget) WriteByte(i, t);
  else WritePair(i, t);
  s_.AssignTarget = t;
}

// A source was picked: it is written. If the choice moves the source to or from the wave pedal,
// the target lists are rebuilt before the source controls are shown again.
void AssignEditor::Combo4_Click() {
  if (s_.PageLoading) return;
  const AssignRecordLayout* r = AssignRecordOf(s_.Model);
  const int32_t i = Field(AssignField::kSource);
  const int32_t pick = s_.page.combos[kSourceList].listIndex;
  if (!r || i < 0 || pick < 0) return;
  // "MIDI" stores the first controller.
  WriteByte(i, pick);
  if (r->model != kGT6) {
    const bool wave = pick == r->wavePedal;
    // Only a change to or from the wave source changes the targets offered.
    if (wave != s_.AssignWaveSource) {
      // The lists as the new source offers them; a target moved for it is shown, not written: it
      // reaches the patch when the user picks a target.
      s_.AssignWaveSource = wave;
      // The fills below set off the list handlers; PageLoading keeps them from writing anything.
      s_.PageLoading = true;
      const int32_t target = Field(AssignField::kTarget);
      // The target is read back from the patch, since none is written until the user picks one.
      s_.AssignTarget = r->oneByteTarget ? Byte(target) : Pair(target);
      SelectTargetBlock();
      FillTargetList();
      FillParamList();
      s_.PageLoading = false;
    }
  }
  ShowAssignSource();
  PresetChanged();
}

// A trigger was picked: it is written, and the controls that depend on it are shown again.
void AssignEditor::Combo5_Click() {
  if (s_.PageLoading) return;
  const int32_t i = Field(AssignField::kTrigger);
  const int32_t pick = s_.page.combos[kTriggerList].listIndex;
  if (i < 0 || pick < 0) return;
  WriteByte(i, pick);
  ShowAssignSource();
  PresetChanged();
}

// The active range changed. A pedal page uses the model's pedalActiveLow byte, and a model without
// one (-1) does nothing.
void AssignEditor::DblVSlider1_Change() {
  const AssignRecordLayout* r = AssignRecordOf(s_.Model);
  if (!r) return;
  const int32_t i = s_.AssignChoice >= 0 ? Field(AssignField::kActiveLow) : r->pedalActiveLow;
  if (i < 0) return;
  // Only assign pages draw the band.
  if (s_.AssignChoice >= 0) DrawAssignRange();
  const RangePart& range = s_.page.ranges[0];
  const bool lowChanged = range.minValue != Byte(i);
  const bool highChanged = range.maxValue != Byte(i + 1);
  // Example: the patch holds 40 to 100 and the fader now shows 110 to 120. The low end moved up,
  // so 120 is written first and then 110.
  const bool lowDown = range.minValue < Byte(i);
  // A lower end dragged down leaves before the upper end, one dragged up after it, so that the
  // unit never holds a low end above the high end.
  if (lowChanged && lowDown) WriteByte(i, range.minValue);
  if (highChanged) WriteByte(i + 1, range.maxValue);
  if (lowChanged && !lowDown) WriteByte(i, range.minValue);
  PresetChanged();
}

// The target range is two pairs, the high one two bytes after the low one; only an end that
// differs from the patch is written. Pedal pages pass through too, since Field resolves choices -2
// and -1.
void AssignEditor::DblVSlider2_Change() {
  const int32_t i = Field(AssignField::kTargetMin);
  if (i < 0) return;
  const RangePart& range = s_.page.ranges[1];
  if (range.minValue != Pair(i)) WritePair(i, range.minValue);
  if (range.maxValue != Pair(i + 2)) WritePair(i + 2, range.maxValue);
  if (s_.AssignChoice >= 0) DrawAssignRange();
  PresetChanged();
}

}  // namespace tnr
