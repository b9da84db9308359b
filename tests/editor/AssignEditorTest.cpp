// The assign editor on the page model, without a window: the pedal and assign pages built from
// their layouts over real patches, an assign loaded with each kind of source, and what the lists'
// and range faders' handlers write into the edit buffer and send to a loopback port, in order.
#include <cstdio>

#include "../bank/BankTestSupport.h"
#include "PageRig.h"
#include "editor/AssignEditor.h"
#include "editor/AssignTargets.h"
#include "model/AddressMap.h"
#include "model/ParamRemap.h"

namespace tnr::testing {
namespace {

struct Tables {
  // Enough names for every model's targets.
  ProgramData tables = MakeFixtureProgramData(620);
};

// The page model over the fixture's tables, with the program's page layouts and assign editor.
struct AssignRig : Tables, PageRig {
  AssignRig() : PageRig(&tables) {
    state.assign.FillHooks();
    state.hooks.UpdatePresetIndicator = [this] { calls.push_back("preset mark"); };
  }
  // A patch of the model as a load gives it to the editor: the lists of the model filled.
  void Open(int32_t model) {
    Edit(model);
    state.assign.ShowModelLists(*EditorRowOf(model));
  }
  void Load(const char* file) {
    const cPatch p = FixturePatch(file, 0, 0);
    Open(p.PatchFormat());
    state.EditBuffer = p.Patch();
  }
  uint8_t& Byte(int32_t i) { return state.EditBuffer[static_cast<size_t>(i)]; }
  void SetPair(int32_t i, int32_t v) {
    Byte(i) = static_cast<uint8_t>(v >> 7);
    Byte(i + 1) = static_cast<uint8_t>(v & 0x7F);
  }
  // The page of an assign, a pedal page, as the block selector builds it.
  void ShowAssign(int32_t code, int32_t choice) {
    state.AssignChoice = choice;
    Show(code);
    for (const PageBuildStep& s : state.page.LastBuild()) EXPECT_FALSE(s.skipped) << s.row << " " << s.why;
  }
  const ListPart& List(int list) const { return state.page.combos[static_cast<size_t>(list)]; }
  int32_t SelectedTarget() const {
    const ListPart& l = List(AssignEditor::kParamList);
    return l.listIndex < 0 ? -1 : l.entries[static_cast<size_t>(l.listIndex)].itemData;
  }
  // The user's pick and the user's drag, as the window hands them on.
  void Pick(int list, int32_t index) { state.assign.UserPicked(list, index); }
  void DragActive(int32_t low, int32_t high) {
    state.page.RangeMoved(0, low, high);
    state.assign.DblVSlider1_Change();
  }
  // What reached the output, each message as its address and data bytes.
  std::vector<std::string> Sent() {
    midi.clock.Advance(200);
    std::vector<std::string> out;
    // The address follows the model's header: what an empty message holds before its address,
    // checksum and end.
    const size_t at = midi.link.BuildMessage(0, {}, state.Model, MidiLink::kDataSet).size() - 6;
    for (const LoopbackMidi::Sent& s : midi.bus.SentMessages()) {
      const std::vector<uint8_t>& b = s.bytes;
      char text[16];
      std::snprintf(text, sizeof text, "%02X%02X%02X%02X:", b[at], b[at + 1], b[at + 2], b[at + 3]);
      std::string line = text;
      for (size_t i = at + 4; i + 2 < b.size(); ++i) {
        std::snprintf(text, sizeof text, " %02X", b[i]);
        line += text;
      }
      out.push_back(line);
    }
    midi.bus.ClearSent();
    return out;
  }
};

struct LoadCase {
  const char* what;
  const char* file;
  int32_t code;  // 0: LoadAssign on its own (the GT-6's assign page is its own builder's)
  int32_t n;
  int32_t source;  // written into the record first
  // Expected.
  int32_t target;
  int32_t block, group, paramItem;  // list selections; paramItem is the selected target
  int32_t sourceShown, triggerShown;
  bool triggerEnabled;
  int32_t controller;                       // the MIDI CC# knob
  int32_t timeRateByte, timeRateValue;      // -1: not on the page
  std::string timeRateName;
  bool wave;
  std::array<int32_t, 4> ranges;  // active low, high; target low, high
  int32_t targetMax, targetFormat;
  int32_t blockOffset;  // -1: the page leaves the address
};

TEST(AssignEditor, LoadAssignShowsARecordOfEachModelWithEachKindOfSource) {
  const std::vector<LoadCase> cases = {
      {"GT-3, a MIDI controller", "gt3/patch-650-2.syx", 331, 2, 12, 76, 5, -1, 76, 7, 0, false, 5, 290, 70,
       "T9.258", false, {0, 127, 15, 17}, 127, 76, 0x1100},
      {"GT-3, the internal pedal", "gt3/patch-650-2.syx", 331, 0, 5, 0, 0, 4, 0, 5, 4, true, 0, 258, 70, "T9.258",
       false, {0, 127, 1, 0}, 127, 0, 0x0F00},
      // The wave pedal cannot drive the tuner: it shows the tap tempo, a switch, and the record
      // keeps its target.
      {"GT-3, the wave pedal", "gt3/patch-650-3.syx", 331, 0, 6, 204, 10, -1, 204, 6, 0, false, 0, 260, 50,
       "T9.260", true, {0, 1, 1, 0}, 1, -33, 0x0F00},
      {"GT-5, a MIDI controller", "gt5/patch-654-1.syx", 528, 1, 10, 122, 13, -1, 122, 8, 0, false, 2, 241, 0,
       "T9.258", false, {0, 127, 0, 1}, 1, -30, -1},
      {"GT-5, the internal pedal", "gt5/patch-654-1.syx", 528, 2, 4, 121, 13, -1, 121, 4, 4, true, 0, 257, 70,
       "T9.258", false, {0, 127, 0, 100}, 127, 198, -1},
      {"GT-5, the wave pedal", "gt5/patch-654-1.syx", 528, 0, 5, 121, 13, -1, 121, 5, 0, false, 0, 227, 0, "T9.260",
       true, {0, 127, 0, 100}, 127, 198, -1},
      {"GT-6, a MIDI controller", "gt6/patch-670-1.syx", 0, 0, 10, 69, 3, -1, 69, 6, -1, true, 4, -1, 0, "", false,
       {0, 127, 0, 2}, 127, 76, 0x0F00},
      {"GT-8, the wave pedal", "gt8/patch-1241-1.syx", 867, 0, 7, 417, 8, -1, 417, 7, 0, false, 0, 538, 20, "T9.260",
       true, {0, 127, 0, 1}, 127, 430, 0x1600},
      {"GT-8, the internal pedal", "gt8/patch-1241-1.syx", 867, 1, 6, 145, 4, -1, 145, 6, 4, true, 0, 553, 30,
       "T9.258", false, {0, 127, 0, 1}, 127, 149, 0x1700},
      {"GT-8, a MIDI controller", "gt8/patch-1241-1.syx", 867, 2, 29, 145, 4, -1, 145, 9, 0, false, 20, 570, 30,
       "T9.258", false, {0, 127, 0, 1}, 127, 149, 0x1800},
      {"GT-10, the internal pedal", "gt10/patch-2045-1.syx", 1081, 0, 7, 588, 12, -1, 588, 7, 9, true, 0, 1382, 30,
       "T9.258", false, {0, 127, 0, 100}, 127, 1300, 0x0B20},
      {"GT-10, the wave pedal", "gt10/patch-2045-1.syx", 1081, 1, 8, 0, 0, 0, 0, 8, 0, false, 0, 1400, 50,
       "T9.260", true, {0, 127, 0, 1}, 127, 64, 0x0B30},
      {"GT-10, a MIDI controller", "gt10/patch-2045-1.syx", 1081, 5, 11, 8, 1, -1, 8, 10, 0, false, 1, 1462, 0,
       "T9.258", false, {0, 127, 0, 0}, 127, 112, 0x0B70},
  };
  constexpr int32_t kUnset = 0x7F7F7F7F;
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    AssignRig rig;
    rig.Load(c.file);
    const int32_t model = rig.state.Model;
    const AssignRecordLayout& r = *AssignRecordOf(model);
    const int32_t base = r.base + c.n * r.stride;
    rig.Byte(base + 6) = static_cast<uint8_t>(c.source);
    const std::array<uint8_t, kPatchBytes> before = rig.state.EditBuffer;
    rig.state.BlockAddress = kUnset;
    rig.state.AssignPresetText[static_cast<size_t>(c.n + 2)] = " [P]";
    if (c.code != 0) {
      rig.ShowAssign(c.code, c.n);
    } else {
      rig.state.AssignChoice = c.n;
      rig.state.HeadingPrefix = "ASSIGN ";
      rig.state.assign.LoadAssign();
    }
    const EditorState& s = rig.state;
    const PageModel& p = s.page;
    EXPECT_EQ(s.EditBuffer, before) << "loading writes nothing";
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_FALSE(s.PageLoading);
    EXPECT_EQ(s.AssignTarget, c.target);
    EXPECT_EQ(s.AssignWaveSource, c.wave);
    EXPECT_EQ(rig.List(AssignEditor::kBlockList).listIndex, c.block);
    EXPECT_EQ(rig.List(AssignEditor::kGroupList).listIndex, c.group);
    EXPECT_EQ(rig.SelectedTarget(), c.paramItem);
    EXPECT_EQ(s.AssignTargetItem, rig.List(AssignEditor::kParamList).listIndex);
    EXPECT_EQ(rig.List(AssignEditor::kSourceList).listIndex, c.sourceShown);
    if (c.triggerShown >= 0) {
      EXPECT_EQ(rig.List(AssignEditor::kTriggerList).listIndex, c.triggerShown);
      EXPECT_EQ(rig.List(AssignEditor::kTriggerList).enabled, c.triggerEnabled);
    }
    EXPECT_EQ(p.knobs[0].value, c.controller);
    if (c.timeRateByte >= 0) {
      EXPECT_EQ(p.knobs[1].tFormat, c.timeRateByte);
      EXPECT_EQ(p.knobs[1].value, c.timeRateValue);
      EXPECT_EQ(p.knobs[1].name, c.timeRateName);
      EXPECT_EQ(p.checkShown[kCheck3a], !c.wave);
      EXPECT_EQ(p.checkShown[kCheck3b], c.wave);
      EXPECT_EQ(rig.CheckObject(kCheck3a).Selected(), std::min<int32_t>(rig.Byte(base + 12), 2));
      EXPECT_EQ(rig.CheckObject(kCheck3b).Selected(), std::min<int32_t>(rig.Byte(base + 14), 2));
      EXPECT_EQ(rig.CheckObject(kCheck2a).Selected(), rig.Byte(base + 7));
      EXPECT_EQ(rig.ValueControls(), (std::vector<std::string>{"knob 0", "knob 1"}));
      EXPECT_EQ(p.knobs[0].tFormat, 10000 + c.n * r.stride);
    }
    EXPECT_EQ((std::array{p.ranges[0].minValue, p.ranges[0].maxValue, p.ranges[1].minValue, p.ranges[1].maxValue}),
              c.ranges);
    EXPECT_EQ(p.ranges[1].max, c.targetMax);
    EXPECT_EQ(p.ranges[1].tFormat, c.targetFormat);
    EXPECT_EQ(s.BlockAddress, c.blockOffset < 0 ? kUnset : (s.PatchBaseAddress | c.blockOffset));
    EXPECT_EQ(p.heading, "ASSIGN " + std::to_string(c.n + 1) + " [P]");
    EXPECT_TRUE(p.rangePictureVisible);
    EXPECT_EQ(rig.Count("assign state"), 1);
    for (size_t k = 0; k < 4; ++k)
      EXPECT_EQ(s.AssignTargetTypes[k], r.typeBytes[k] < 0 ? 0 : rig.Byte(r.typeBytes[k])) << k;
  }
}

// Each assign's block address is its switch byte's, where the model has one.
TEST(AssignEditor, AnAssignsBlockAddressIsThatOfItsSwitch) {
  for (int32_t model : {kGT3, kGT6, kGT8, kGT10}) {
    SCOPED_TRACE(model);
    AssignRig rig;
    rig.Open(model);
    const AssignRecordLayout& r = *AssignRecordOf(model);
    for (int32_t n = 0; n < kAssigns; ++n) {
      rig.state.AssignChoice = n;
      rig.state.assign.LoadAssign();
      EXPECT_EQ(rig.state.BlockAddress,
                ParamIndexToAddress(r.base + n * r.stride - r.switchBack, rig.state.PatchBaseAddress, model))
          << n;
    }
  }
}

TEST(AssignEditor, TheAssignPageBindsTheChoicesControllerKnob) {
  struct Case {
    int32_t model, code, choiceBefore, choice, controllerId;
  };
  for (const Case& c : {Case{kGT8, 867, 3, 3, 10051}, Case{kGT10, 1081, -1, 0, 10000}, Case{kGT3, 331, 7, 7, 10112},
                        Case{kGT5, 528, -2, 0, 10000}}) {
    SCOPED_TRACE(c.code);
    AssignRig rig;
    rig.Open(c.model);
    rig.ShowAssign(c.code, c.choiceBefore);
    EXPECT_EQ(rig.state.AssignChoice, c.choice);
    EXPECT_EQ(rig.state.page.knobs[0].tFormat, c.controllerId);
    EXPECT_EQ(rig.state.page.knobs[0].name, "MIDI CC#");
    // The groups are bound to assign 1's fields; the assign shown is the editor's.
    const int32_t b = AssignRecordOf(c.model)->base;
    EXPECT_EQ(rig.CheckObject(kCheck2a).TFormat(), b + 7);
    EXPECT_EQ(rig.CheckObject(kCheck3a).TFormat(), b + 12);
    EXPECT_EQ(rig.CheckObject(kCheck3b).TFormat(), b + 14);
    EXPECT_EQ(rig.state.BlockBaseIndex, b);
    const PageModel& p = rig.state.page;
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(p.assLabels[static_cast<size_t>(i)].visible) << i;
    for (int i = 8; i < 12; ++i) EXPECT_FALSE(p.assLabels[static_cast<size_t>(i)].visible) << i;
    for (const ListPart& l : p.combos) EXPECT_TRUE(l.visible);
    EXPECT_TRUE(p.ranges[0].visible && p.ranges[1].visible);
    EXPECT_EQ(p.ranges[0].vLine, 195);
    EXPECT_TRUE(p.ranges[0].nonOverlap);
  }
}

// The time or rate knob edits the internal pedal's time, or the wave pedal's rate, of the assign
// shown, each with its own range from the program's data (the GT-10's rate runs on into notes,
// its time ends at 100): picked source by source, as the user picks them.
TEST(AssignEditor, TheTimeOrRateKnobTakesTheRangeOfTheByteItEdits) {
  struct Case {
    const char* file;
    int32_t code, n;
  };
  for (const Case& c : {Case{"gt3/patch-650-2.syx", 331, 1}, Case{"gt5/patch-654-1.syx", 528, 2},
                        Case{"gt8/patch-1241-1.syx", 867, 3}, Case{"gt10/patch-2045-1.syx", 1081, 4}}) {
    SCOPED_TRACE(c.file);
    PageRig rig(&ProgramTables());
    rig.state.assign.FillHooks();
    const cPatch patch = FixturePatch(c.file, 0, 0);
    const int32_t model = patch.PatchFormat();
    rig.Edit(model);
    rig.state.assign.ShowModelLists(*EditorRowOf(model));
    rig.state.EditBuffer = patch.Patch();
    rig.state.AssignChoice = c.n;
    rig.Show(c.code);
    const AssignRecordLayout& r = *AssignRecordOf(model);
    const auto& largest = ProgramTables().Tables(model)->maxValues;
    const KnobPart& knob = rig.state.page.knobs[1];
    const size_t sources = rig.state.page.combos[AssignEditor::kSourceList].entries.size();
    ASSERT_GT(sources, static_cast<size_t>(r.wavePedal));
    for (int32_t source = 0; source < static_cast<int32_t>(sources); ++source) {
      rig.state.assign.UserPicked(AssignEditor::kSourceList, source);
      const AssignField field = source == r.wavePedal ? AssignField::kRate : AssignField::kTime;
      const int32_t byte = AssignFieldIndex(model, c.n, field);
      EXPECT_EQ(knob.tFormat, byte) << "source " << source;
      EXPECT_EQ(knob.max, largest[static_cast<size_t>(byte)]) << "source " << source;
    }
    if (model == kGT10) {
      rig.state.assign.UserPicked(AssignEditor::kSourceList, r.internalPedal);
      EXPECT_EQ(knob.max, 100);
      rig.state.assign.UserPicked(AssignEditor::kSourceList, r.wavePedal);
      EXPECT_EQ(knob.max, 113);
    }
  }
}

struct PedalCase {
  const char* what;
  const char* file;
  int32_t code;
  std::vector<std::pair<int32_t, uint8_t>> bytes;  // written first
  int32_t choice, target, block, group, selected;
  int32_t modeByte;     // the control pedal's mode group, -1 none
  int32_t blockOffset;  // -1: the page leaves the address
  std::array<int32_t, 2> range;
};

TEST(AssignEditor, ThePedalPagesFillTheirTargetThemselves) {
  const std::vector<PedalCase> cases = {
      {"GT-3 expression pedal, a two-byte target", "gt3/patch-650-1.syx", 329, {{232, 1}, {233, 5}}, -2, 133, 6, 5,
       8, -1, 3328, {30, 100}},
      {"GT-5 expression pedal, a one-byte target", "gt5/patch-654-1.syx", 526, {{200, 44}, {201, 9}, {81, 3}}, -2,
       66, 8, 3, 0, -1, 3328, {0, 1}},
      {"GT-3 control pedal", "gt3/patch-650-1.syx", 330, {}, -1, 36, 2, 0, 0, 245, 3584, {0, 1}},
      {"GT-5 control pedal", "gt5/patch-654-1.syx", 527, {}, -1, 100, 9, -1, 0, 213, -1, {0, 1}},
      {"GT-6 control pedal", "gt6/patch-898-1.syx", 636, {}, -1, 54, 2, -1, 0, 297, 3584, {0, 1}},
  };
  constexpr int32_t kUnset = 0x7F7F7F7F;
  for (const PedalCase& c : cases) {
    SCOPED_TRACE(c.what);
    AssignRig rig;
    rig.Load(c.file);
    for (auto [i, v] : c.bytes) rig.Byte(i) = v;
    const std::array<uint8_t, kPatchBytes> before = rig.state.EditBuffer;
    rig.state.BlockAddress = kUnset;
    rig.ShowAssign(c.code, 3);
    const EditorState& s = rig.state;
    const PageModel& p = s.page;
    EXPECT_EQ(s.EditBuffer, before);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(s.AssignChoice, c.choice);
    EXPECT_EQ(s.AssignTarget, c.target);
    EXPECT_FALSE(s.AssignWaveSource);
    EXPECT_EQ(rig.List(AssignEditor::kBlockList).listIndex, c.block);
    EXPECT_EQ(rig.List(AssignEditor::kGroupList).listIndex, c.group);
    EXPECT_EQ(rig.List(AssignEditor::kParamList).listIndex, c.selected);
    EXPECT_EQ(rig.SelectedTarget(), c.target);
    EXPECT_EQ((std::array{p.ranges[1].minValue, p.ranges[1].maxValue}), c.range);
    EXPECT_EQ(s.BlockAddress, c.blockOffset < 0 ? kUnset : (s.PatchBaseAddress | c.blockOffset));
    EXPECT_EQ(s.BlockBaseIndex, AssignFieldIndex(s.Model, c.choice, AssignField::kTarget));
    if (c.modeByte >= 0) {
      EXPECT_TRUE(p.checkShown[kCheck2a]);
      EXPECT_EQ(rig.CheckObject(kCheck2a).TFormat(), c.modeByte);
    }
    // No knob or fader of the pool; the target lists, the target range and their captions.
    EXPECT_TRUE(rig.ValueControls().empty());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(p.assLabels[static_cast<size_t>(i)].visible, i >= 2 && i <= 5) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.combos[static_cast<size_t>(i)].visible, i < 3) << i;
    EXPECT_FALSE(p.ranges[0].visible);
    EXPECT_TRUE(p.ranges[1].visible);
    EXPECT_TRUE(p.lines2[0].visible);
    EXPECT_FALSE(s.PageLoading);
  }
}

// The band's corners at the picture's height of 156 pixels, halves to the even neighbour.
TEST(AssignEditor, TheRangeBandsCorners) {
  EXPECT_EQ(AssignRangeYs(156, 0, 127, 127, 1, 7, 8), (std::array<int32_t, 4>{0, 20, 136, 156}));
  EXPECT_EQ(AssignRangeYs(156, 64, 100, 127, 3, 5, 8), (std::array<int32_t, 4>{33, 58, 98, 77}));
  EXPECT_EQ(AssignRangeYs(156, 0, 1, 1, 0, 0, 1), (std::array<int32_t, 4>{0, 156, 156, 156}));
  // A fader without a range draws no band.
  EXPECT_EQ(AssignRangeYs(156, 0, 127, 127, 0, 0, 0), std::nullopt);
  EXPECT_EQ(AssignRangeYs(156, 0, 0, 0, 0, 5, 8), std::nullopt);
}

// A block picked: the list cascade ends in the target the new list selects, written after the
// target range; a switch target rescales a range of 64..127 to 1..1.
TEST(AssignEditor, PickingABlockAndASwitchTargetRescalesTheRangeAndWritesTheTarget) {
  AssignRig rig;
  rig.Load("gt3/patch-650-2.syx");
  rig.SetPair(247, 50);
  rig.SetPair(249, 64);
  rig.SetPair(251, 127);
  rig.ShowAssign(331, 0);
  ASSERT_EQ(rig.SelectedTarget(), 50);
  rig.calls.clear();

  rig.Pick(AssignEditor::kBlockList, 10);
  EXPECT_EQ(rig.SelectedTarget(), 198);
  EXPECT_FALSE(rig.List(AssignEditor::kGroupList).enabled);
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"0C000F01: 01 46"}));
  EXPECT_EQ(rig.state.AssignTarget, 198);

  rig.Pick(AssignEditor::kParamList, 7);  // 205, a switch
  EXPECT_EQ(rig.state.page.ranges[1].max, 1);
  EXPECT_EQ(rig.state.page.ranges[1].tFormat, -30);
  EXPECT_EQ((std::array{rig.state.page.ranges[1].minValue, rig.state.page.ranges[1].maxValue}), (std::array{1, 1}));
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"0C000F03: 00 01", "0C000F05: 00 01", "0C000F01: 01 4D"}));
  for (auto [i, v] : std::vector<std::pair<int, int>>{{247, 1}, {248, 77}, {249, 0}, {250, 1}, {251, 0}, {252, 1}})
    EXPECT_EQ(rig.Byte(i), v) << i;
  EXPECT_EQ(rig.Count("preset mark"), 2);
  // The band follows the new range.
  EXPECT_TRUE(rig.state.page.rangeBandShown);
  EXPECT_EQ(rig.state.RangePolygon[1].y, 0);
  EXPECT_EQ(rig.state.RangePolygon[2].y, 0);
}

// A group picked: its list is built, the target moves into it and is written.
TEST(AssignEditor, PickingAGroupWritesTheTargetItsListSelects) {
  AssignRig rig;
  rig.Load("gt10/patch-2045-1.syx");
  rig.SetPair(1371, 72);  // FX-1, the first group
  rig.ShowAssign(1081, 0);
  ASSERT_EQ(rig.List(AssignEditor::kGroupList).listIndex, 0);
  rig.Pick(AssignEditor::kGroupList, 2);  // 84..89
  EXPECT_EQ(rig.state.AssignTargetTypes[0], 2);
  // 72 lies between the fixed entries and the group's run: the group's first parameter.
  EXPECT_EQ(rig.SelectedTarget(), 84);
  EXPECT_EQ(rig.List(AssignEditor::kParamList).tag, "4x2False");
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"60000B21: 00 54"}));
  EXPECT_EQ(rig.state.AssignTarget, 84);
}

// The GT-5 target is one byte; its edits reach the unit as the whole patch.
TEST(AssignEditor, TheGT5TargetIsOneByte) {
  AssignRig rig;
  int patches = 0;
  rig.midi.link.sendGT5Patch = [&] { ++patches; };
  rig.Load("gt5/patch-654-1.syx");
  rig.ShowAssign(528, 0);
  ASSERT_EQ(rig.SelectedTarget(), 121);
  const uint8_t next = rig.Byte(215);
  rig.Pick(AssignEditor::kParamList, 0);
  EXPECT_EQ(rig.Byte(214), 119);
  EXPECT_EQ(rig.Byte(215), next);
  EXPECT_TRUE(rig.Sent().empty());
  EXPECT_EQ(patches, 1);
}

// A target whose range has no width: no band, and the next target keeps the range as it was.
TEST(AssignEditor, ATargetRangeWithoutWidthIsNotScaled) {
  AssignRig rig;
  rig.tables.models[ModelSlot(kGT3)].maxValues[static_cast<size_t>(RemapParamIndex(50, kGT3))] = 0;
  rig.Load("gt3/patch-650-2.syx");
  rig.SetPair(247, 50);
  rig.SetPair(249, 5);
  rig.SetPair(251, 9);
  rig.ShowAssign(331, 0);
  const PageModel& p = rig.state.page;
  EXPECT_EQ(p.ranges[1].max, 0);
  EXPECT_EQ((std::array{p.ranges[1].minValue, p.ranges[1].maxValue}), (std::array{5, 9}));
  EXPECT_FALSE(p.rangeBandShown);
  EXPECT_TRUE(p.rangePictureVisible);

  rig.Pick(AssignEditor::kParamList, 3);  // 51
  EXPECT_EQ(p.ranges[1].max, 127);
  EXPECT_EQ((std::array{p.ranges[1].minValue, p.ranges[1].maxValue}), (std::array{5, 9}));
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"0C000F01: 00 33"}));
  EXPECT_TRUE(p.rangeBandShown);
}

// The active range's low end leaves before the high end when it went down, after it when it went
// up.
TEST(AssignEditor, TheActiveRangesEndsLeaveInTheOrderThatKeepsThemApart) {
  AssignRig rig;
  rig.Load("gt8/patch-1241-1.syx");
  rig.Byte(533) = 20;
  rig.Byte(534) = 100;
  rig.ShowAssign(867, 0);
  const int32_t before = rig.state.RangePolygon[0].y;
  rig.DragActive(10, 90);
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"0D00160A: 0A", "0D00160B: 5A"}));
  rig.DragActive(30, 80);
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"0D00160B: 50", "0D00160A: 1E"}));
  EXPECT_EQ(rig.Byte(533), 30);
  EXPECT_EQ(rig.Byte(534), 80);
  EXPECT_NE(rig.state.RangePolygon[0].y, before);
  // Only the end that moved.
  rig.DragActive(30, 81);
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"0D00160B: 51"}));
}

// The source and the trigger: written and shown; the wave pedal shows the target it can drive
// and leaves the stored one until a target is picked.
TEST(AssignEditor, ASourceOrTriggerPickedIsWrittenAndShown) {
  AssignRig rig;
  rig.Load("gt8/patch-1241-1.syx");
  rig.ShowAssign(867, 0);
  rig.Pick(AssignEditor::kSourceList, 6);
  EXPECT_TRUE(rig.List(AssignEditor::kTriggerList).enabled);
  rig.Pick(AssignEditor::kTriggerList, 3);
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"0D001608: 06", "0D00160C: 03"}));
  EXPECT_EQ(rig.state.page.knobs[1].tFormat, 536);
  rig.Pick(AssignEditor::kSourceList, 9);  // "MIDI": the first controller
  EXPECT_EQ(rig.Byte(531), 9);
  EXPECT_FALSE(rig.List(AssignEditor::kTriggerList).enabled);
  EXPECT_EQ(rig.List(AssignEditor::kTriggerList).listIndex, 0);
  EXPECT_EQ(rig.state.page.knobs[0].value, 0);
  rig.Sent();

  AssignRig gt3;
  gt3.Load("gt3/patch-650-2.syx");
  gt3.SetPair(247, 1);  // the SFX type
  gt3.ShowAssign(331, 0);
  ASSERT_EQ(gt3.SelectedTarget(), 1);
  gt3.Pick(AssignEditor::kSourceList, 6);
  EXPECT_TRUE(gt3.state.AssignWaveSource);
  EXPECT_EQ(gt3.SelectedTarget(), 0);
  EXPECT_EQ(gt3.List(AssignEditor::kParamList).tag, "0x4True");
  EXPECT_EQ(gt3.Sent(), (std::vector<std::string>{"0C000F07: 06"}));
  EXPECT_EQ(gt3.Byte(248), 1);
  EXPECT_TRUE(gt3.state.page.checkShown[kCheck3b]);
  EXPECT_FALSE(gt3.state.page.checkShown[kCheck3a]);
  EXPECT_EQ(gt3.state.page.knobs[1].tFormat, 260);
}

// While a page is filled the lists' Clicks write nothing; the group is kept all the same.
TEST(AssignEditor, ListClicksWhileLoadingWriteNothing) {
  AssignRig rig;
  rig.Load("gt3/patch-650-2.syx");
  rig.ShowAssign(331, 0);
  rig.state.PageLoading = true;
  for (int list = 0; list < PageModel::kCombos; ++list) rig.Pick(list, 1);
  EXPECT_TRUE(rig.Sent().empty());
  // The block list stands at the compressor now, whose group is kept in slot 1.
  EXPECT_EQ(rig.state.AssignTargetTypes[1], 1);
}

// The pedal pages write their own fixed fields.
TEST(AssignEditor, APedalPagesTargetAndRangeGoToItsOwnBytes) {
  AssignRig rig;
  rig.Load("gt6/patch-898-1.syx");
  rig.ShowAssign(636, 0);
  rig.Pick(AssignEditor::kParamList, 2);  // 56
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"0B000E02: 00 38"}));
  rig.state.page.RangeMoved(1, 3, 90);
  rig.state.assign.DblVSlider2_Change();
  EXPECT_EQ(rig.Sent(), (std::vector<std::string>{"0B000E04: 00 03", "0B000E06: 00 5A"}));
  EXPECT_FALSE(rig.state.page.rangePictureVisible);
}

}  // namespace
}  // namespace tnr::testing
