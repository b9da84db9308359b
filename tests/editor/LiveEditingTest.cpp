// The value handlers on the page model: what a knob, fader or check object writes into the edit
// buffer and what reaches the output, with the pages' follow-ups, the sign of the pre-amp's value
// texts and the wheel.
#include <gtest/gtest.h>

#include "EditingRig.h"
#include "TestPages.h"

namespace tnr::testing {
namespace {

struct Write {
  int32_t byte;
  uint8_t value;
};

// One turn of a knob: the model, the page shown, the assign shown and the source list's
// position, the knob and the byte (or code) it is bound to, the value; what the buffer holds
// then, and the data set that leaves (none: nothing is sent).
struct KnobRow {
  const char* name;
  int32_t model;
  int32_t page;
  int32_t assign;
  int32_t source;
  int16_t knob;
  int32_t tFormat;
  int32_t value;
  std::vector<Write> writes;
  int32_t sentByte;  // -1: nothing sent
  std::vector<uint8_t> sentData;
};

const KnobRow kKnobRows[] = {
    {"a two-byte value as its high and low seven bits", kGT8, 862, 0, 0, 3, 342, 300, {{342, 2}, {343, 44}}, 342, {2, 44}},
    {"GT-10 two-byte", kGT10, 1074, 0, 0, 1, 1212, 1000, {{1212, 7}, {1213, 104}}, 1212, {7, 104}},
    {"one byte", kGT10, 1002, 0, 0, 0, 114, 127, {{114, 127}}, 114, {127}},
    {"MIDI CC# of GT-3 assign 3 as its source", kGT3, 331, 2, 7, 0, 10032, 0, {{285, 7}}, 285, {7}},
    {"MIDI CC# of GT-3 assign 3 as its trigger", kGT3, 331, 2, 3, 0, 10032, 0, {{289, 8}}, 289, {8}},
    {"MIDI CC# of a GT-5 assign, whatever assign the knob names", kGT5, 528, 4, 8, 0, 10000, 20, {{284, 28}}, -1, {}},
    {"GT-6 source", kGT6, 637, 1, 6, 0, 10012, 5, {{318, 11}}, 318, {11}},
    {"GT-6 trigger: none", kGT6, 637, 0, 2, 0, 10000, 5, {}, -1, {}},
    {"GT-8 source", kGT8, 867, 1, 9, 0, 10017, 3, {{548, 12}}, 548, {12}},
    {"GT-10 trigger", kGT10, 1081, 7, 0, 0, 10112, 62, {{1493, 72}}, 1493, {72}},
    {"the second knob field of GT-3 assign 5", kGT3, 331, 4, 0, 1, 260, 33, {{324, 33}}, 324, {33}},
    {"a knob field named by another assign", kGT10, 1081, 7, 0, 1, 1382 + 16 * 3, 9, {{1494, 9}}, 1494, {9}},
    {"GT-8 first knob field", kGT8, 867, 2, 0, 1, 536, 64, {{570, 64}}, 570, {64}},
    {"the GT-5 harmonist's knob 2 shown in steps", kGT5, 511, 0, 0, 2, -84, 5, {{87, 5}}, -1, {}},
    {"the GT-5 harmonist's knob 8 shown as a ratio", kGT5, 511, 0, 0, 8, -51, 6, {{96, 6}}, -1, {}},
    {"another knob on the harmonist page", kGT5, 511, 0, 0, 5, -51, 6, {{96, 6}}, -1, {}},
    {"a byte outside the patch", kGT3, 300, 0, 0, 0, 374, 6, {}, -1, {}},
};

TEST(LiveEditing, AKnobWritesItsBytesAndSendsThem) {
  for (const KnobRow& r : kKnobRows) {
    SCOPED_TRACE(r.name);
    EditingRig rig;
    rig.Edit(r.model, 0);
    rig.state.PageCode = r.page;
    rig.state.AssignChoice = r.assign;
    rig.shown.sourcePosition = r.source;
    rig.state.page.knobs[static_cast<size_t>(r.knob)].tFormat = r.tFormat;
    auto want = rig.state.EditBuffer;
    for (const Write& w : r.writes) want[static_cast<size_t>(w.byte)] = w.value;
    rig.parts.live.RKnob1_Change(r.knob, r.value);
    EXPECT_EQ(rig.state.EditBuffer, want);
    const auto sent = rig.Sent();
    if (r.model == kGT5) {
      // A GT-5 edit reaches the unit as its whole patch.
      EXPECT_EQ(sent, r.writes.empty() ? std::vector<std::vector<uint8_t>>{} : rig.GT5Patch());
    } else if (r.sentByte < 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(sent, std::vector<std::vector<uint8_t>>{rig.DT1(r.sentByte, r.sentData)});
    }
    // The preset named in the heading no longer holds.
    EXPECT_EQ(rig.Count("preset indicator"), 1);
  }
}

TEST(LiveEditing, ARunOfTurnsToOneValueLeavesAsOneMessage) {
  EditingRig rig;
  rig.Edit(kGT8, 0);
  rig.state.page.knobs[0].tFormat = 3;
  rig.parts.live.RKnob1_Change(0, 100);
  rig.parts.live.RKnob1_Change(0, 127);
  rig.midi.clock.Advance(40);
  rig.parts.live.RKnob1_Change(0, 127);
  EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.DT1(3, {127})});
  // Once it has left, the same value is sent again: the unit may have moved on.
  rig.parts.live.RKnob1_Change(0, 127);
  EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.DT1(3, {127})});
}

TEST(LiveEditing, AGT5EditLeavesAsTheWholePatchInSixBlocksAndTheClosingByte) {
  EditingRig rig;
  rig.Edit(kGT5, 0);
  for (int i = 0; i < 354; ++i) rig.state.EditBuffer[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 100);
  rig.state.page.sliders[0].tFormat = 120;
  rig.parts.live.VSlider1_Change(0, 99);
  const auto sent = rig.Sent();
  ASSERT_EQ(sent.size(), 7u);
  EXPECT_EQ(sent, rig.GT5Patch());
  // Byte 120 in the second block (bytes 24..151), before its checksum and F7.
  EXPECT_EQ(sent[1][sent[1].size() - 2 - (151 - 120) - 1], 99);
  EXPECT_EQ(sent[6], rig.At(0x0A000600, {0}));
}

// A fader writes its byte, then its page's follow-ups run, its tool tip follows, and the value
// leaves.
TEST(LiveEditing, AFaderRunsItsPagesFollowUps) {
  struct Row {
    int32_t model, page;
    int16_t slider;
    std::vector<std::string> calls;
    bool blockStates;
    bool sign;
  };
  const Row rows[] = {
      {kGT8, 862, 0, {"delay ranges", "preset indicator"}, false, false},
      {kGT8, 862, 1, {"preset indicator"}, false, false},
      {kGT10, 1074, 0, {"delay ranges", "preset indicator"}, false, false},
      {kGT10, 1077, 0, {"preset indicator"}, true, false},
      {kGT10, 1077, 1, {"preset indicator"}, false, false},
      {kGT3, 311, 3, {"preset indicator"}, false, true},
      {kGT5, 508, 0, {"preset indicator"}, false, true},
      {kGT6, 613, 2, {"preset indicator"}, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.page) + " fader " + std::to_string(r.slider));
    EditingRig rig;
    rig.Edit(r.model, 0);
    rig.state.PageCode = r.page;
    rig.state.page.sliders[static_cast<size_t>(r.slider)].tFormat = 20;
    rig.calls.clear();
    rig.view.changes.clear();
    rig.parts.live.VSlider1_Change(r.slider, 17);
    EXPECT_EQ(rig.state.EditBuffer[20], 17);
    EXPECT_EQ(rig.calls, r.calls);
    EXPECT_EQ(rig.shown.switches[0] != -1, r.blockStates);
    // The sign switch shows knob 4's text anew.
    const bool redrawn = std::count(rig.view.changes.begin(), rig.view.changes.end(),
                                    std::pair<PagePart, int>{PagePart::kKnob, 4}) == 1;
    EXPECT_EQ(redrawn, r.sign);
    if (r.model != kGT5) {
      EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.DT1(20, {17})});
    }
  }
}

TEST(LiveEditing, AFadersToolTipDescribesItsNewValue) {
  EditingRig rig;
  rig.Edit(kGT10, 0);
  // A byte shown from a value list whose entries describe themselves after a backslash.
  ModelTables& t = rig.data.models[static_cast<size_t>(ModelSlot(kGT10))];
  t.formatCodes.assign(kPatchBytes, 0);
  t.formatCodes[30] = 200;
  const int list = DescribedValueList(200);
  rig.data.textTables[static_cast<size_t>(list)] = {"A\\first", "B", "C\\third one"};
  rig.state.page.sliders[2].tFormat = 30;
  rig.parts.live.VSlider1_Change(2, 2);
  EXPECT_EQ(rig.state.page.sliders[2].toolTip, " third one ");
  rig.parts.live.VSlider1_Change(2, 1);
  EXPECT_EQ(rig.state.page.sliders[2].toolTip, "");
}

// A check object's click: the entries commit, the byte (of the assign shown, for the assign
// page's fields) takes the choice and leaves.
TEST(LiveEditing, ACheckObjectWritesItsChoice) {
  struct Row {
    const char* name;
    int32_t model;
    PageCheck check;
    int32_t tFormat;
    int32_t assign;
    int16_t choice;
    int32_t byte;  // -1: nothing written or sent
  };
  const Row rows[] = {
      {"GT-3 mode of assign 2", kGT3, kCheck2a, 254, 1, 1, 270},
      {"GT-8 mode of assign 2", kGT8, kCheck2a, 532, 1, 1, 549},
      {"GT-6 mode of assign 8", kGT6, kCheck2a, 307, 7, 1, 391},
      {"GT-10 form of assign 3", kGT10, kCheck3b, 1385, 2, 2, 1417},
      {"GT-8 curve of assign 8", kGT8, kCheck3a, 537, 7, 2, 656},
      {"GT-5 curve of assign 4", kGT5, kCheck3a, 226, 3, 1, 274},
      {"another model's field takes no offset", kGT5, kCheck2a, 254, 3, 1, 254},
      {"another object's field takes no offset", kGT3, kCheck2b, 254, 3, 1, 254},
      {"a plain switch", kGT10, kCheck1a, 64, 5, 1, 64},
      {"a group", kGT8, kCheck5a, 100, 5, 4, 100},
      {"the \"Edit\" box", kGT10, kCheck1a, -1, 0, 1, -1},
      {"the \"Back\" box", kGT10, kCheck1a, -2, 0, 1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EditingRig rig;
    rig.Edit(r.model, 0);
    rig.state.AssignChoice = r.assign;
    rig.CheckObject(r.check).SetTFormat(r.tFormat);
    auto want = rig.state.EditBuffer;
    if (r.byte >= 0) want[static_cast<size_t>(r.byte)] = static_cast<uint8_t>(r.choice);
    rig.parts.live.CheckClick(r.check, r.choice);
    EXPECT_EQ(rig.state.EditBuffer, want);
    EXPECT_EQ(rig.shown.calls, std::vector<std::string>{"commit"});
    const auto sent = rig.Sent();
    if (r.byte < 0) {
      EXPECT_TRUE(sent.empty());
    } else if (r.model == kGT5) {
      EXPECT_EQ(sent, rig.GT5Patch());
    } else {
      EXPECT_EQ(sent, std::vector<std::vector<uint8_t>>{rig.DT1(r.byte, {static_cast<uint8_t>(r.choice)})});
    }
  }
}

TEST(LiveEditing, TheChannelSwitchAndThePedalFunctionRunTheirFollowUps) {
  struct Row {
    int32_t model, tFormat;
    PageCheck check;
    bool channel, blockStates;
  };
  const Row rows[] = {
      {kGT8, 160, kCheck2a, true, false}, {kGT10, 130, kCheck2a, true, false},
      {kGT10, 1274, kCheck2a, false, true}, {kGT10, 160, kCheck2a, false, false},
      {kGT8, 160, kCheck2b, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tFormat);
    EditingRig rig;
    rig.Edit(r.model, 0);
    rig.CheckObject(r.check).SetTFormat(r.tFormat);
    rig.parts.live.CheckClick(r.check, 1);
    EXPECT_EQ(rig.Count("preamp channel"), r.channel ? 1 : 0);
    EXPECT_EQ(rig.shown.switches[9] != -1, r.blockStates);
  }
}

// An edit of a byte that decides which others apply greys out what no longer applies.
TEST(LiveEditing, AnEditOfADecidingByteRefreshesThePage) {
  EditingRig rig;
  rig.Edit(kGT8, 0);
  rig.Route({kEveryControlPage});
  rig.Show(818);
  // The humaniser's manual (knob 3) applies in its auto mode only; knob 5 is turned to the mode.
  ASSERT_TRUE(rig.state.page.knobs[3].off);
  rig.state.page.knobs[5].tFormat = 100;
  rig.parts.live.RKnob1_Change(5, 1);
  EXPECT_FALSE(rig.state.page.knobs[3].off);
  rig.parts.live.RKnob1_Change(5, 2);
  EXPECT_TRUE(rig.state.page.knobs[3].off);
}

TEST(LiveEditing, TheSignOfThePreampsValueTextsFollowsItsType) {
  struct Row {
    int32_t model, byte;
    uint8_t value;
    int32_t sign;
  };
  const Row rows[] = {
      {kGT3, 55, 3, -1}, {kGT3, 55, 4, -1}, {kGT3, 55, 2, 1},  {kGT3, 55, 5, 1},  {kGT5, 59, 3, -1},
      {kGT5, 59, 4, -1}, {kGT5, 59, 5, 1},  {kGT6, 68, 9, -1}, {kGT6, 68, 14, -1}, {kGT6, 68, 8, 1},
      {kGT6, 68, 15, 1}, {kGT8, 163, 3, 1}, {kGT10, 144, 4, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.model) + " " + std::to_string(r.value));
    EditingRig rig;
    rig.Edit(r.model, 0);
    rig.formatter.SetSignSwitch(-r.sign);
    rig.state.EditBuffer[static_cast<size_t>(r.byte)] = r.value;
    rig.view.changes.clear();
    rig.parts.live.UpdateSignSwitch();
    EXPECT_EQ(rig.formatter.SignSwitch(), r.sign);
    EXPECT_EQ(rig.view.changes, (std::vector<std::pair<PagePart, int>>{{PagePart::kKnob, 4}}));
  }
}

TEST(LiveEditing, TheWheelTurnsOnlyTheControlThePointerLastPassed) {
  EditingRig rig;
  rig.Edit(kGT8, 0);
  rig.parts.live.Scroll(1);
  EXPECT_TRUE(rig.shown.calls.empty());
  rig.parts.live.PointerOver({PageControlKind::kSlider, 3});
  rig.parts.live.Scroll(-2);
  rig.parts.live.PointerOver({PageControlKind::kRange, 1});
  rig.parts.live.Scroll(1);
  rig.state.MovedOverBareWindow();
  rig.parts.live.Scroll(1);
  EXPECT_EQ(rig.shown.calls, (std::vector<std::string>{"scroll slider 3 by -2", "scroll range 1 by 1"}));
}

// A GT-5 change still waiting when a patch of another model was loaded sends no patch of it.
TEST(LiveEditing, AGT5ChangeLeftWaitingSendsNothingAfterAnotherModelsPatchIsLoaded) {
  EditingRig rig;
  rig.Edit(kGT5, 0);
  rig.state.page.knobs[0].tFormat = 60;
  rig.parts.live.RKnob1_Change(0, 3);
  rig.Edit(kGT8, 9);
  EXPECT_TRUE(rig.Sent().empty());
}

}  // namespace
}  // namespace tnr::testing
