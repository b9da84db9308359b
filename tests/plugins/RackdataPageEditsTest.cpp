// Rackdata's pages at work: which byte each control of a page or sub-page edits, the pages the
// tabs and model buttons lead to, and what the user's edits write into the working copy: options,
// switches, knobs and faders, the selector, and the notes of the Harmonist and Auto-Riff grids.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "plugins/sysdata/PageTables.h"
#include "plugins/sysdata/RackdataState.h"
#include "plugins/sysdata/SysPages.h"

namespace tnr::rackdata::pageedits {
namespace {

// A working copy for one model and the pages over it; `state` is declared before `pages` so that
// it is built first, since `pages` is constructed from it.
struct Rig {
  explicit Rig(int32_t model) { state.currentModel = model; }
  // A writable reference into the working copy, so a test can seed a byte before a page is built,
  // e.g. rig.At(19121) = 2 to show System 2.
  uint8_t& At(int i) { return state.buffer.at(static_cast<size_t>(i)); }
  // The bytes that differ from `before`.
  std::vector<int> ChangedSince(const SysDataBuffer& before) const {
    std::vector<int> out;
    // Walks the length of `before`, so the working copy must be at least that long; the indices
    // come out ascending, which lets tests compare them with a literal vector such as {10420}.
    for (size_t i = 0; i < before.size(); ++i)
      if (before[i] != state.buffer[i]) out.push_back(static_cast<int>(i));
    return out;
  }

  RackdataState state;
  SysPages pages{state};
};

// Maps a table row's kind and index to its placement; any kind other than the five named ones
// yields the selector, and the index is then ignored.
const ControlPlacement& ControlOf(const SysPages& p, ControlKind kind, int index) {
  switch (kind) {
    case ControlKind::kBox: return p.Box(index);
    case ControlKind::kKnob: return p.Knob(index);
    case ControlKind::kSlider: return p.Slider(index);
    case ControlKind::kSwitch: return p.Switch(index);
    case ControlKind::kGroup: return p.Group(index);
    default: return p.Selector();
  }
}

// True when any stock control is visible or the grid is not hidden; a page without a layout shows
// neither.
bool AnythingShown(const SysPages& p) {
  for (const ControlPlacement* c : p.Stock())
    if (c->visible) return true;
  return p.Grid().mode != GridMode::kHidden;
}

// ---- Bindings ----

struct BindingCase {
  // The model number, written into currentModel before any page is shown.
  int32_t model;
  int page;
  std::vector<std::pair<int, int>> bytes;  // set before the page is shown
  int option;                              // of the selector, chosen after; -1 none
  // Which control to check: its kind and its slot; for a group, the slot is one of the group
  // constants such as k2A.
  ControlKind kind;
  int index;
  int memLoc;  // -1 for a box, whose caption is checked alone
  // Compared exactly with the control's caption, spaces included (GT-10 page 15's option group has
  // a lone space).
  const char* caption;
};

using K = ControlKind;

// Rows that differ only in their seeded bytes show a byte moving a page: on GT-10 page 9 sub-page
// 1, byte 19617 at 1 moves the "Type" fader from 19648 to 19680, 32 bytes further on.
const BindingCase kBindings[] = {
    {3, 1, {}, -1, K::kSlider, 3, 3316, "Pedal 1"},
    {5, 1, {}, -1, K::kSlider, 3, 5532, "Pedal 1"},
    {6, 1, {}, -1, K::kSlider, 8, 10399, "Bank Up"},
    {6, 9, {}, 1, K::kSlider, 0, 10351, "Type"},
    {6, 9, {}, 1, K::kKnob, 7, 10359, "Spkr High"},
    {6, 9, {}, 2, K::kSlider, 0, 10360, "Type"},
    {6, 9, {}, 2, K::kKnob, 7, 10368, "Spkr High"},
    {6, 9, {}, 2, K::kBox, 0, -1, "Custom Preamp 3"},
    {8, 4, {}, -1, K::kKnob, 7, 10431, "Device ID"},
    {8, 4, {}, -1, K::kGroup, k2B, 10432, "Sync clock"},
    {8, 4, {}, -1, K::kGroup, k2A, 10439, "Map Select"},
    {8, 9, {}, 1, K::kSlider, 0, 13786, "Type"},
    {8, 9, {}, 1, K::kGroup, k2A, 13809, "Cabinet type"},
    {8, 9, {}, 1, K::kBox, 1, -1, "Custom Speaker 2"},
    {8, 9, {}, 2, K::kSlider, 0, 13793, "Type"},
    {8, 9, {}, 2, K::kKnob, 5, 13799, "High"},
    {8, 11, {{11468, 1}}, -1, K::kSlider, 0, 11488, "Preamp Type"},
    {8, 11, {{11468, 1}}, -1, K::kKnob, 11, 11504, "Direct Level"},
    {8, 11, {{11468, 3}}, -1, K::kSlider, 0, 11488, "Preamp Type"},  // any channel but A is B
    {10, 1, {}, -1, K::kSlider, 5, 19446, "Bank Down"},
    {10, 1, {}, -1, K::kSlider, 6, 19445, "Bank Up"},
    {10, 1, {}, -1, K::kGroup, k2E, 19137, "USB Driver"},
    {10, 1, {}, -1, K::kSwitch, 0, 19138, "USB Monitor"},
    {10, 4, {}, -1, K::kKnob, 7, 19772, "Device ID"},
    {10, 4, {}, -1, K::kKnob, 9, 19780, "CTL 3 out"},
    {10, 4, {}, -1, K::kGroup, k2A, 19782, "Map Select"},
    {10, 9, {{19617, 1}}, 1, K::kSlider, 0, 19680, "Type"},
    {10, 9, {{19617, 1}}, 1, K::kGroup, k2A, 19691, "Cabinet type"},
    {10, 9, {}, 1, K::kSlider, 0, 19648, "Type"},
    {10, 9, {}, 1, K::kGroup, k2A, 19659, "Cabinet type"},
    {10, 9, {{19489, 1}}, -1, K::kSlider, 0, 19552, "Type"},
    {10, 9, {{19489, 1}}, -1, K::kSlider, 1, 19559, "Type"},
    {10, 9, {{19489, 1}}, -1, K::kGroup, k2A, 19563, "Cabinet type"},
    {10, 9, {}, -1, K::kGroup, k4B, 19121, "Preamp Mode"},
    {10, 11, {{19121, 3}, {19694, 1}}, -1, K::kSlider, 0, 19740, "Preamp Type"},
    {10, 11, {{19121, 3}, {19694, 1}}, -1, K::kGroup, k2A, 19753, "Mic Dis"},
    {10, 11, {{19121, 3}, {19694, 1}}, -1, K::kKnob, 9, 19754, "Mic Pos"},
    {10, 11, {{19121, 3}}, -1, K::kBox, 0, -1, "System Preamp 3"},
    {10, 11, {}, -1, K::kKnob, 1, 19490, "Delay"},  // the unit's delay comes before the sensitivity
    {10, 11, {}, -1, K::kKnob, 0, 19491, "Dynamic Sens"},
    {10, 13, {}, -1, K::kGroup, k2E, 19204, "Pedal"},  // the unit's clear-pedal byte
    {10, 15, {}, 1, K::kGroup, k2C, 19352, "Mode"},
    {10, 15, {}, 1, K::kGroup, k2D, 19233, " "},
    {10, 15, {}, 1, K::kSlider, 0, 19330, "Function"},
    {10, 15, {}, 1, K::kBox, 0, -1, "CTL Pedal 3"},
    {10, 15, {}, 1, K::kBox, 1, -1, "CTL Pedal 4"},
};

TEST(RackdataPageEdits, EachControlOfTheExamplesEditsItsByte) {
  for (const BindingCase& c : kBindings) {
    Rig rig(c.model);
    // The bytes go in before the tab is shown because a page reads the working copy when it is
    // built, and showing the same page again does not build it again.
    for (auto [i, v] : c.bytes) rig.At(i) = static_cast<uint8_t>(v);
    rig.pages.ShowTab(c.page);
    // The selector is clicked after the page is shown, since showing the page sets up the
    // selector's options.
    if (c.option >= 0) rig.pages.ClickSelector(c.option);
    const ControlPlacement& p = ControlOf(rig.pages, c.kind, c.index);
    const std::string what = "GT-" + std::to_string(c.model) + " page " + std::to_string(c.page) + " \"" + c.caption + "\"";
    // Each example must name a live control: visible, not drawn as off, and in an enabled group.
    EXPECT_TRUE(p.visible && !p.off && p.enabled) << what;
    EXPECT_EQ(p.caption.toStdString(), c.caption) << what;
    // A box has no byte of its own; only its caption is checked.
    if (c.memLoc >= 0) {
      EXPECT_EQ(p.memLoc, c.memLoc) << what;
    }
  }
}

TEST(RackdataPageEdits, ThePreampSubPageIsKeptAndTheGT8HasNoThirdSpeaker) {
  Rig rig(8);
  rig.pages.ShowTab(9);
  // Sub-page 2 is chosen, the page is left for page 1 and then shown again, so the checks below
  // prove the choice survived the round trip.
  rig.pages.ClickSelector(2);
  rig.pages.ShowTab(1);
  rig.pages.ShowTab(9);
  EXPECT_EQ(rig.pages.Box(0).caption, QStringLiteral("Custom Preamp 3"));
  EXPECT_EQ(rig.pages.Selector().selected, 2);
  EXPECT_EQ(rig.pages.Slider(0).memLoc, 13793);
  // The third speaker's controls show off and edit nothing; the first speaker's come back live.
  const SysDataBuffer before = rig.state.buffer;
  EXPECT_TRUE(rig.pages.Slider(1).off && rig.pages.Knob(6).off && rig.pages.Knob(7).off);
  // A selected index of -1 means no option of the group is marked.
  EXPECT_EQ(rig.pages.Group(k4A).selected, -1);
  EXPECT_FALSE(rig.pages.Group(k2A).enabled);
  rig.pages.ChangeSlider(1, 3);
  rig.pages.ChangeKnob(6, 3);
  rig.pages.ClickOption(k2A, 1);
  rig.pages.ClickOption(k4A, 2);
  EXPECT_TRUE(rig.ChangedSince(before).empty());
  // Back on sub-page 0 the same slots point at the first speaker's bytes and are live again.
  rig.pages.ClickSelector(0);
  EXPECT_FALSE(rig.pages.Slider(1).off);
  EXPECT_EQ(rig.pages.Slider(1).memLoc, 13800);
  EXPECT_EQ(rig.pages.Group(k2A).memLoc, 13804);
  EXPECT_TRUE(rig.pages.Group(k2A).enabled);
  EXPECT_EQ(rig.pages.Group(k2A).selected, 0);
}

// ---- Two-byte values ----

TEST(RackdataPageEdits, GT10PairsReadAndWriteTwoBytesOtherModelsOne) {
  SysDataBuffer b(kSysDataBufferSize, 0);
  b[19252] = 1;
  b[19253] = 16;
  // On the GT-10 a pair reads as first byte times 128 plus second: 1*128 + 16 = 144; the GT-8
  // reads the first byte alone, 1.
  EXPECT_EQ(ReadParam(b, 19252, 10), 144);
  EXPECT_EQ(ReadParam(b, 19252, 8), 1);
  EXPECT_EQ(ReadParam(b, 19253, 10), 16);  // the second byte of a pair is no pair of its own
  // 300 splits as 2*128 + 44 across the pair.
  WriteParam(b, 19252, 10, 300);
  EXPECT_EQ(b[19252], 2);
  EXPECT_EQ(b[19253], 44);
  // On the GT-8 only the first byte is written; the second keeps the 44 left by the GT-10 write.
  WriteParam(b, 19252, 8, 100);
  EXPECT_EQ(b[19252], 100);
  EXPECT_EQ(b[19253], 44);
  // Whether an address is a pair depends on both the address and the model; 19251 is not the start
  // of a pair even on the GT-10.
  EXPECT_TRUE(IsTwoByteParam(19350, 10));
  EXPECT_FALSE(IsTwoByteParam(19350, 8));
  EXPECT_FALSE(IsTwoByteParam(19251, 10));

  // On the pages: a CTL pedal's "Min" shows the pair on the GT-10 and its first byte elsewhere.
  for (auto [model, shown] : {std::pair{10, 144}, std::pair{8, 1}}) {
    Rig rig(model);
    rig.At(19284) = 1;
    rig.At(19285) = 16;
    rig.pages.ShowTab(15);
    EXPECT_EQ(rig.pages.Knob(0).value, shown) << model;
  }
  Rig rig(10);
  rig.pages.ShowTab(1);
  SysDataBuffer before = rig.state.buffer;
  // A one-byte parameter on the GT-10 writes exactly one byte.
  rig.pages.ChangeSlider(7, 64);  // "Knob 1"
  EXPECT_EQ(rig.ChangedSince(before), (std::vector<int>{19220}));
  EXPECT_EQ(rig.At(19220), 64);
  // 99 is below 128, so the pair becomes 0 and 99.
  rig.pages.ChangeKnob(3, 99);  // "Bank High"
  EXPECT_EQ(rig.At(19126), 0);
  EXPECT_EQ(rig.At(19127), 99);
}

TEST(RackdataPageEdits, ThePedalFunctionSetsTheRangeOfItsMinAndMaxKnobs) {
  Rig rig(10);
  rig.At(19251) = 3;  // EXP pedal: WAH
  rig.At(19253) = 80;  // its Min
  // With function 3 the Min knob uses format 0 over 0 to 100 and shows the stored 80.
  rig.pages.ShowTab(14);
  EXPECT_EQ(rig.pages.Knob(0).format, 0);
  EXPECT_EQ(rig.pages.Knob(0).max, 100);
  EXPECT_EQ(rig.pages.Knob(0).value, 80);

  const SysDataBuffer before = rig.state.buffer;
  // Changing the function reformats both the Min and Max knobs at once; only the function byte is
  // written.
  rig.pages.ChangeSlider(0, 4);  // PB/FV: semitones
  for (int k : {0, 1}) {
    EXPECT_EQ(rig.pages.Knob(k).format, 1) << k;
    EXPECT_EQ(rig.pages.Knob(k).max, 48) << k;
  }
  // The knob shows 48, its new maximum, while its bytes still hold 80: the range change does not
  // rewrite the knob.
  EXPECT_EQ(rig.pages.Knob(0).value, 48);
  EXPECT_EQ(rig.ChangedSince(before), (std::vector<int>{19251}));  // the knob's bytes keep 80
  EXPECT_EQ(rig.At(19253), 80);

  // The second fader's function reformats no Min or Max knob; knob 4's format and knob 0's stay as
  // they were.
  rig.pages.ChangeSlider(1, 2);  // the switch's function moves no knob
  EXPECT_EQ(rig.pages.Knob(4).format, 30);
  EXPECT_EQ(rig.pages.Knob(0).format, 1);

  rig.pages.ChangeSlider(2, 2);  // EXP pedal 2: patch level
  EXPECT_EQ(rig.pages.Knob(8).format, 9);
  EXPECT_EQ(rig.pages.Knob(9).format, 9);
  // Setting the function back restores format 0 and the range to 100.
  rig.pages.ChangeSlider(2, 1);
  EXPECT_EQ(rig.pages.Knob(8).format, 0);
  EXPECT_EQ(rig.pages.Knob(8).max, 100);

  // Another model shown the same page: nothing follows the function.
  Rig gt8(8);
  gt8.pages.ShowTab(14);
  gt8.pages.ChangeSlider(0, 4);
  EXPECT_EQ(gt8.pages.Knob(0).format, 0);
  EXPECT_EQ(gt8.pages.Knob(0).max, 1);
}

// ---- Handlers ----

TEST(RackdataPageEdits, OptionsSwitchesKnobsAndFadersWriteOnlyTheirByte) {
  Rig rig(8);
  rig.pages.ShowTab(1);
  SysDataBuffer before = rig.state.buffer;
  // An option click writes the option's index into the group's byte, here 2 into 10420.
  rig.pages.ClickOption(k4A, 2);  // "Num pedal sw": Solo
  EXPECT_EQ(rig.ChangedSince(before), (std::vector<int>{10420}));
  EXPECT_EQ(rig.At(10420), 2);
  // The byte changes behind the page's back; the page still marks option 2, so clicking 2 is
  // judged as already marked and writes nothing.
  rig.At(10420) = 3;
  rig.pages.ClickOption(k4A, 2);  // the option already marked writes nothing
  // An option beyond the group's count and a group the page does not show are both ignored, so the
  // byte keeps 3.
  rig.pages.ClickOption(k4A, 4);  // no such option
  rig.pages.ClickOption(k4B, 1);  // a group not on the page
  EXPECT_EQ(rig.At(10420), 3);
  before = rig.state.buffer;
  // On a page other than the preamp page this option only writes its byte; fader 0 keeps 10402.
  rig.pages.ClickOption(k2B, 1);  // "Patch Change" away from the preamp page only writes
  EXPECT_EQ(rig.ChangedSince(before), (std::vector<int>{10412}));
  EXPECT_EQ(rig.pages.Slider(0).memLoc, 10402);

  // The "Sub Exp" fader starts at 1.
  EXPECT_EQ(rig.pages.Slider(4).min, 1);
  EXPECT_EQ(rig.pages.Slider(4).value, 1);
  before = rig.state.buffer;
  rig.pages.ChangeSlider(4, 0);
  EXPECT_TRUE(rig.ChangedSince(before).empty());
  rig.pages.ChangeSlider(4, 5);
  EXPECT_EQ(rig.At(10425), 5);

  Rig gt3(3);
  gt3.pages.ShowTab(1);
  // A switch click toggles its byte between 1 and 0 and its shown state with it.
  gt3.pages.ClickSwitch(0);  // "Assign hold"
  EXPECT_EQ(gt3.At(13), 1);
  EXPECT_TRUE(gt3.pages.Switch(0).on);
  gt3.pages.ClickSwitch(0);
  EXPECT_EQ(gt3.At(13), 0);
  EXPECT_FALSE(gt3.pages.Switch(0).on);
  // After a rebuild, 3 shows as on because only bit 0 is read; the next click writes 0, the
  // opposite of what was shown.
  gt3.At(13) = 3;  // a stray byte shows by its bit 0 and turns to what it did not show
  gt3.pages.Rebuild();
  EXPECT_TRUE(gt3.pages.Switch(0).on);
  gt3.pages.ClickSwitch(0);
  EXPECT_EQ(gt3.At(13), 0);

  before = gt3.state.buffer;
  // Values outside the knob's range, here 11 and -1, write nothing; 10 is the last one accepted
  // and writes byte 0.
  gt3.pages.ChangeKnob(0, 11);  // beyond "Pitch"
  gt3.pages.ChangeKnob(0, -1);
  EXPECT_TRUE(gt3.ChangedSince(before).empty());
  gt3.pages.ChangeKnob(0, 10);
  EXPECT_EQ(gt3.ChangedSince(before), (std::vector<int>{0}));
  // After leaving page 1, its knob and switch slots are hidden and their edits write nothing.
  gt3.pages.ShowTab(4);
  before = gt3.state.buffer;
  gt3.pages.ChangeKnob(6, 3);  // "Bank extent", hidden with page 1
  gt3.pages.ClickSwitch(3);
  EXPECT_TRUE(gt3.ChangedSince(before).empty());
}

TEST(RackdataPageEdits, TheChannelChoiceMovesThePreampsControls) {
  Rig gt8(8);
  gt8.pages.ShowTab(11);
  // On the GT-8 the channel byte 11468 picks the block: channel A puts the "Preamp Type" fader at
  // 11471, channel B at 11488.
  EXPECT_EQ(gt8.pages.Slider(0).memLoc, 11471);
  gt8.pages.ClickOption(k2B, 1);
  EXPECT_EQ(gt8.At(11468), 1);
  EXPECT_EQ(gt8.pages.Slider(0).memLoc, 11488);
  EXPECT_EQ(gt8.pages.Knob(11).memLoc, 11504);

  Rig gt10(10);
  // On the GT-10 the preamp mode 2 picks sub-page 1, and channel B then moves the fader a further
  // 32 bytes, to 19663.
  gt10.At(19121) = 2;  // System 2
  gt10.pages.ShowTab(11);
  EXPECT_EQ(gt10.pages.Selector().selected, 1);
  EXPECT_EQ(gt10.pages.Switch(2).memLoc, 19615);
  gt10.pages.ClickOption(k2B, 1);
  EXPECT_EQ(gt10.At(19617), 1);
  EXPECT_EQ(gt10.pages.Slider(0).memLoc, 19631 + 32);
}

TEST(RackdataPageEdits, TheGT10PreampSelectorMovesTheWholePageToOnePreamp) {
  // Patch, System 1 and out-of-range modes all fall back to preamp 1, whose head switch is at
  // 19487.
  for (int mode : {0, 1, 4, 127}) {  // Patch, System 1 and modes the unit lacks show preamp 1
    Rig rig(10);
    rig.At(19121) = static_cast<uint8_t>(mode);
    rig.pages.ShowTab(11);
    EXPECT_EQ(rig.pages.Selector().selected, 0) << mode;
    EXPECT_EQ(rig.pages.Switch(2).memLoc, 19487) << mode;
    EXPECT_EQ(rig.pages.Box(0).caption, QStringLiteral("System Preamp 1")) << mode;
  }
  Rig rig(10);
  // A non-zero channel byte shows as channel B, option 1.
  rig.At(19694) = 5;  // preamp 3 on channel B
  rig.pages.ShowTab(11);
  rig.pages.ClickSelector(2);
  EXPECT_EQ(rig.pages.Box(0).caption, QStringLiteral("System Preamp 3"));
  // The head rows and the channel follow together: the page edits preamp 3 alone.
  EXPECT_EQ(rig.pages.Switch(2).memLoc, 19692);
  EXPECT_EQ(rig.pages.Group(k4A).memLoc, 19693);
  EXPECT_EQ(rig.pages.Group(k2B).memLoc, 19694);
  EXPECT_EQ(rig.pages.Group(k2B).selected, 1);
  EXPECT_EQ(rig.pages.Knob(1).memLoc, 19695);
  EXPECT_EQ(rig.pages.Knob(0).memLoc, 19696);
  EXPECT_EQ(rig.pages.Slider(0).memLoc, 19740);
  EXPECT_EQ(rig.pages.Knob(11).memLoc, 19756);
  EXPECT_EQ(rig.pages.Selector().selected, 2);
  // Every visible control with a byte must lie in preamp 3's block, 19692 up to 19768, so the page
  // edits no other preamp.
  for (const ControlPlacement* c : rig.pages.Stock())
    if (c->visible && c->memLoc >= 0) {
      EXPECT_TRUE(c->memLoc >= 19692 && c->memLoc < 19769) << c->caption.toStdString();
    }
}

// ---- Page catalogue ----

TEST(RackdataPageEdits, TabsPagesAndTheirFaces) {
  Rig gt3(3);
  // The GT-3 offers tabs 0 to 3 only.
  for (int tab = 0; tab < kTabCount; ++tab) EXPECT_EQ(gt3.pages.TabAvailable(tab), tab <= 3) << tab;
  Rig gt10(10);
  for (int tab : {2, 3, 4, 6, 7}) EXPECT_FALSE(gt10.pages.TabAvailable(tab)) << tab;
  // Tab -1 counts as available on the GT-10.
  for (int tab : {-1, 0, 1, 5, 8, 9, 10, 11, 12, 13}) EXPECT_TRUE(gt10.pages.TabAvailable(tab)) << tab;

  // Model 0 has no pages: a tab click leaves the current page at -1 and shows nothing.
  Rig none(0);
  none.pages.ShowTab(1);
  EXPECT_EQ(none.pages.CurrentPage(), -1);
  EXPECT_FALSE(AnythingShown(none.pages));

  Rig gt6(6);
  // Page 0 on the GT-6 has no layout, so nothing shows and every tab face stays normal.
  gt6.pages.ShowTab(0);  // no layout: nothing shown, no tab marked
  EXPECT_FALSE(AnythingShown(gt6.pages));
  EXPECT_EQ(gt6.pages.CurrentTab(), -1);
  for (int tab = 0; tab < kTabCount; ++tab) EXPECT_EQ(gt6.pages.TabFaceOf(tab), TabFace::kNormal);
  // On the GT-6, pages 2, 3 and 7 fall back to the system page, tab 0, whose knob 0 edits 7022;
  // page 4 is shown first each time so the fall back is tested from elsewhere.
  for (int page : {2, 3, 7}) {  // the system page again
    gt6.pages.ShowTab(4);
    gt6.pages.ShowTab(page);
    EXPECT_EQ(gt6.pages.CurrentTab(), 0) << page;
    EXPECT_EQ(gt6.pages.Knob(0).memLoc, 7022) << page;
    EXPECT_EQ(gt6.pages.TabFaceOf(0), TabFace::kSelected);
    EXPECT_EQ(gt6.pages.TabFaceOf(1), TabFace::kNormal);
  }
  Rig gt8(8);
  gt8.pages.ShowTab(7);
  EXPECT_EQ(gt8.pages.CurrentTab(), 7);
  EXPECT_EQ(gt8.pages.Box(0).caption, QStringLiteral("Meter"));

  // The page shown is not built again until asked to be.
  gt6.pages.ShowTab(1);
  gt6.At(7022) = 7;
  gt6.pages.ShowTab(1);
  EXPECT_EQ(gt6.pages.Knob(0).value, 0);
  gt6.pages.Rebuild();
  EXPECT_EQ(gt6.pages.Knob(0).value, 7);
}

// A model that lacks the current page drops to page 1; one that has it keeps it.
TEST(RackdataPageEdits, AModelChangeKeepsThePageItHasElseShowsTheSystemPage) {
  Rig rig(8);
  rig.pages.ShowTab(10);
  rig.state.currentModel = 5;
  rig.pages.ModelChanged();
  EXPECT_EQ(rig.pages.CurrentPage(), 1);
  EXPECT_EQ(rig.pages.Knob(0).memLoc, 4362);

  // Made as a GT-8 and switched to a GT-6, which keeps page 10.
  Rig gt6(8);
  gt6.pages.ShowTab(10);
  gt6.state.currentModel = 6;
  gt6.pages.ModelChanged();
  EXPECT_EQ(gt6.pages.CurrentPage(), 10);
  EXPECT_EQ(gt6.pages.Slider(0).memLoc, 10379);
}

TEST(RackdataPageEdits, AModelWithoutUserScalesOrPhrasesGetsNoGrid) {
  // Models without user scales or phrases show an empty page on the grid's tab, mark tab 1, and
  // offer no popup from a grid box.
  for (auto [model, page] : {std::pair{10, 5}, std::pair{10, 6}, std::pair{5, 6}}) {
    Rig rig(model);
    rig.pages.ShowTab(4);
    rig.pages.ShowTab(page);
    EXPECT_FALSE(AnythingShown(rig.pages)) << model << " page " << page;
    EXPECT_EQ(rig.pages.CurrentTab(), 1) << model << " page " << page;
    EXPECT_TRUE(rig.pages.ClickGridBox(0).empty());
  }
  // A grid left on screen by another model goes too.
  Rig rig(3);
  rig.pages.ShowTab(6);
  rig.state.currentModel = 10;
  rig.pages.ShowTab(5);
  EXPECT_EQ(rig.pages.Grid().mode, GridMode::kHidden);
  EXPECT_FALSE(rig.pages.Grid().fillInShown);
}

// ---- The note grid ----

TEST(RackdataPageEdits, RiffNoteTextNamesTheNoteAgainstItsKey) {
  // 24 is the key's own note: in key 2 it reads " D", and 28 reads "+Gb", four semitones up; notes
  // below 24 read "-" and above "+", with "v" or "^" for each further octave (0 is "-C vv", 48 is
  // "+C ^^"); 49 and 50 are "repeat" and "end", and anything above is blank.
  const std::pair<std::pair<int, int>, const char*> cases[] = {
      {{24, 2}, " D"},   {{0, 0}, "-C vv"},  {{1, 0}, "-Db v"},  {{12, 0}, "-C v"},   {{13, 0}, "-Db"},
      {{23, 0}, "-B"},   {{25, 0}, "+Db"},   {{35, 0}, "+B"},    {{36, 0}, "+C ^"},   {{47, 0}, "+B ^"},
      {{48, 0}, "+C ^^"}, {{28, 2}, "+Gb"},  {{24, 13}, " Db"},  {{49, 5}, "repeat"}, {{50, 11}, "end"},
      {{51, 0}, ""},     {{255, 3}, ""},
  };
  for (const auto& [in, text] : cases)
    EXPECT_EQ(RiffNoteText(in.first, in.second), QString::fromUtf8(text)) << in.first << " in key " << in.second;
}

TEST(RackdataPageEdits, ThePopupOffersNotesAndThePagesOwnEntries) {
  Rig rig(8);
  rig.pages.ShowTab(5);
  // Box 0 is column C: twelve notes starting at " B", then the fill-in entry.
  auto column = rig.pages.ClickGridBox(0);  // column C
  ASSERT_EQ(column.size(), 13u);
  EXPECT_EQ(column.front().caption, QStringLiteral(" B"));
  const NoteMenuEntry& key = column[11];
  EXPECT_EQ(key.caption, QStringLiteral(" C"));
  ASSERT_EQ(key.entries.size(), 5u);
  // The key note's submenu holds one id per octave, highest first, 12 apart from 4144 down to
  // 4096.
  const int ids[] = {4144, 4132, 4120, 4108, 4096};
  const char* captions[] = {"+C ^^", "+C ^", " C", "-C v", "-C vv"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(key.entries[i].id, ids[i]);
    EXPECT_EQ(key.entries[i].caption, QString::fromUtf8(captions[i]));
  }
  // B flat has four octaves, the lowest at 4096 + 46.
  EXPECT_EQ(column[1].entries.size(), 4u);  // B flat: four octaves
  EXPECT_EQ(column[1].entries.front().id, 4096 + 46);
  EXPECT_EQ(column.back().id, kScaleFillInId);
  EXPECT_EQ(column.back().caption, QStringLiteral("fill-in  ->>"));
  EXPECT_TRUE(column.back().beginGroup);

  // Box 32 is outside column C, so it has twelve notes and no fill-in.
  auto columnD = rig.pages.ClickGridBox(32);
  ASSERT_EQ(columnD.size(), 12u);
  EXPECT_EQ(columnD.front().caption, QStringLiteral(" Db"));
  EXPECT_EQ(columnD.back().caption, QStringLiteral(" D"));
  EXPECT_EQ(columnD.back().entries.front().caption, QStringLiteral("+D ^^"));

  // The riff page ends each popup with "repeat" and "end", the first of them starting a group.
  rig.pages.ShowTab(6);
  for (int box : {0, 32}) {
    auto riff = rig.pages.ClickGridBox(box);
    ASSERT_EQ(riff.size(), 14u) << box;
    EXPECT_EQ(riff[12].id, 4145);
    EXPECT_EQ(riff[12].caption, QStringLiteral("repeat"));
    EXPECT_TRUE(riff[12].beginGroup);
    EXPECT_EQ(riff[13].id, 4146);
    EXPECT_EQ(riff[13].caption, QStringLiteral("end"));
    EXPECT_FALSE(riff[13].beginGroup);
  }
  // A choice the popup did not offer changes nothing.
  const SysDataBuffer before = rig.state.buffer;
  // The last popup, on the riff page, offered no fill-in, so that choice does nothing and spends
  // the menu; the note chosen after it is refused too.
  rig.pages.ChooseNote(kScaleFillInId);
  rig.pages.ChooseNote(4096 + 20);  // the menu was used up
  EXPECT_TRUE(rig.ChangedSince(before).empty());
}

TEST(RackdataPageEdits, APhraseStepTakesTheChosenNote) {
  Rig rig(3);
  rig.pages.ShowTab(6);
  EXPECT_EQ(rig.pages.Grid().mode, GridMode::kPhrases);
  EXPECT_TRUE(rig.pages.Grid().fillInShown);
  EXPECT_EQ(rig.pages.Grid().rows[0], QStringLiteral("Step 1 "));
  EXPECT_EQ(rig.pages.Grid().rows[15], QStringLiteral("16 "));
  SysDataBuffer before = rig.state.buffer;
  // Box 5 is step 6 of phrase 1, byte 1396 + 5 = 1401.
  rig.pages.ClickGridBox(5);
  rig.pages.ChooseNote(kNoteMenuBase + 50);
  EXPECT_EQ(rig.ChangedSince(before), (std::vector<int>{1401}));
  EXPECT_EQ(rig.At(1401), 50);
  EXPECT_EQ(rig.pages.Grid().boxes[5], QStringLiteral("end"));

  // Phrase 10 starts 9 * 192 bytes in, so its box 191 is byte 1396 + 1728 + 191 = 1396 + 1919.
  rig.pages.ClickSelector(9);  // phrase 10: its last box is the area's last byte
  EXPECT_EQ(rig.pages.PhraseShown(), 9);
  rig.pages.ClickGridBox(191);
  rig.pages.ChooseNote(kNoteMenuBase + 24);
  EXPECT_EQ(rig.At(1396 + 1919), 24);
  EXPECT_EQ(rig.pages.Grid().boxes[191], QStringLiteral(" B"));
  // The grid hides on another page, and on return the phrase chosen last is shown again.
  rig.pages.ShowTab(1);
  EXPECT_EQ(rig.pages.Grid().mode, GridMode::kHidden);
  rig.pages.ShowTab(6);
  EXPECT_EQ(rig.pages.Selector().selected, 9);  // the phrase chosen last
  EXPECT_EQ(rig.pages.Grid().boxes[191], QStringLiteral(" B"));
}

TEST(RackdataPageEdits, FillInCopiesColumnCIntoEveryKey) {
  Rig rig(8);
  const int phrase = 11859;
  rig.At(phrase) = 24;
  rig.At(phrase + 1) = 25;
  rig.At(phrase + 2) = 49;
  rig.pages.ShowTab(6);
  // Fill-in copies the 16 steps of column C into each of the 11 further keys, 16 bytes apart.
  rig.pages.FillIn();
  for (int k = 1; k < 12; ++k)
    for (int s = 0; s < 16; ++s) EXPECT_EQ(rig.At(phrase + 16 * k + s), rig.At(phrase + s)) << k << " " << s;
  // Box 64 is key 4's first step: the copied 24 reads " E" there, 25 "+F" and 49 "repeat".
  EXPECT_EQ(rig.pages.Grid().boxes[64], QStringLiteral(" E"));
  EXPECT_EQ(rig.pages.Grid().boxes[65], QStringLiteral("+F"));
  EXPECT_EQ(rig.pages.Grid().boxes[66], QStringLiteral("repeat"));

  rig.pages.ShowTab(5);  // the Harmonist page has no "Fill in"
  EXPECT_EQ(rig.pages.Grid().mode, GridMode::kScales);
  EXPECT_FALSE(rig.pages.Grid().fillInShown);
  const SysDataBuffer before = rig.state.buffer;
  // The Harmonist page has no fill-in, so FillIn writes nothing there.
  rig.pages.FillIn();
  EXPECT_TRUE(rig.ChangedSince(before).empty());
}

TEST(RackdataPageEdits, AScaleNoteAndItsFillIn) {
  Rig rig(5);
  rig.pages.ShowTab(5);
  EXPECT_EQ(rig.pages.Grid().rows[0], QStringLiteral("Scale 1 "));
  EXPECT_EQ(rig.pages.Grid().rows[15], QStringLiteral("16 "));
  // Box 0 is scale 1, input C: byte 5150, each scale taking 12 bytes.
  rig.pages.ClickGridBox(0);
  rig.pages.ChooseNote(kNoteMenuBase + 28);
  EXPECT_EQ(rig.At(5150), 28);
  EXPECT_EQ(rig.pages.Grid().boxes[0], QStringLiteral("+E"));
  rig.pages.ClickGridBox(0);
  // The scale fill-in copies the note into inputs 1 to 11 of the same scale only; byte 5162 starts
  // scale 2.
  rig.pages.ChooseNote(kScaleFillInId);
  for (int c = 1; c < 12; ++c) EXPECT_EQ(rig.At(5150 + c), 28) << c;
  EXPECT_EQ(rig.At(5162), 0);  // scale 2 untouched
  // Box 32 is input 2 of scale 1; 28 in key 2 reads "+Gb".
  EXPECT_EQ(rig.pages.Grid().boxes[32], QStringLiteral("+Gb"));

  // Range 14-29: the rows are scales 14 to 29, which share 14 to 16 with the first range.
  rig.At(5150 + 156 + 12 * 2 + 3) = 30;  // scale 16, input Eb
  rig.pages.ClickSelector(1);
  EXPECT_EQ(rig.pages.ScaleRange(), 1);
  EXPECT_EQ(rig.pages.Grid().rows[0], QStringLiteral("14 "));
  EXPECT_EQ(rig.pages.Grid().rows[1], QStringLiteral("15 "));
  EXPECT_EQ(rig.pages.Grid().rows[15], QStringLiteral("29 "));
  // In range 14-29, scale 16 is row 2, so input 3's box is 16 * 3 + 2.
  EXPECT_EQ(rig.pages.Grid().boxes[16 * 3 + 2], RiffNoteText(30, 3));
  rig.pages.ClickGridBox(15);
  rig.pages.ChooseNote(kNoteMenuBase + 12);
  // Box 15 is row 15 of range 14-29, scale 29: 28 * 12 = 336 bytes in.
  EXPECT_EQ(rig.At(5150 + 336), 12);  // scale 29, input C: the area's last scale
  rig.pages.ClickSelector(0);
  // Back in range 1-16 the same byte shows as row 15.
  EXPECT_EQ(rig.pages.Grid().boxes[16 * 3 + 15], RiffNoteText(30, 3));
  EXPECT_TRUE(rig.pages.ClickGridBox(32).size() == 12u);  // outside column C: notes only
}

}  // namespace
}  // namespace tnr::rackdata::pageedits
