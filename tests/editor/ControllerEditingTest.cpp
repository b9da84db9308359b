// Editing with the unit's pedals on the page model: the blinking focus over the page's knobs and
// faders, passing over those shown "off", and a pedal value set over the focused control's range.
#include <gtest/gtest.h>

#include "EditingRig.h"

namespace tnr::testing {
namespace {

// A page of knobs 0..n-1 (knob k bound to byte 20 + k) in placing order; `off` marks those shown
// "off".
void Page(EditingRig& rig, int n, std::vector<int> off = {}) {
  rig.Edit(kGT8, 0);
  for (int k = 0; k < n; ++k) {
    KnobPart& knob = rig.state.page.knobs[static_cast<size_t>(k)];
    knob.tFormat = 20 + k;
    knob.max = 100;
    knob.visible = true;
    rig.state.PageValueControls[static_cast<size_t>(k)] = {PageControlKind::kKnob, static_cast<int16_t>(k)};
  }
  for (int k : off) rig.state.page.knobs[static_cast<size_t>(k)].off = true;
  rig.state.PageValueCount = n;
}

TEST(ControllerEditing, TheFocusStepsRoundThePagePassingOverControlsThatAreOff) {
  struct Row {
    const char* name;
    int controls;
    std::vector<int> off;
    int from;
    bool forwards;
    int to;  // == controls: no focus left
  };
  const Row rows[] = {
      {"forwards from the last to the first", 3, {}, 2, true, 0},
      {"backwards from the first to the last", 3, {}, 0, false, 2},
      {"forwards over an off control", 3, {1}, 0, true, 2},
      {"backwards over off controls round the start", 4, {0, 3}, 1, false, 2},
      {"a single control stays", 1, {}, 0, true, 0},
      {"every other control off: back to itself", 3, {0, 2}, 1, true, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EditingRig rig;
    Page(rig, r.controls, r.off);
    rig.state.EditFocusIndex = r.from;
    if (r.forwards) rig.parts.focus.EditForwards();
    else rig.parts.focus.EditBackwards();
    EXPECT_EQ(rig.state.EditFocusIndex, r.to);
    // The highlight leaves the old control and starts anew on the new one.
    EXPECT_EQ(rig.shown.calls, (std::vector<std::string>{"restore knob " + std::to_string(r.from),
                                                         "toggle knob " + std::to_string(r.to)}));
    EXPECT_TRUE(rig.state.LiveTimer().IsActive());
  }
}

// A step on a page whose every control went off drops the focus instead of searching for ever.
TEST(ControllerEditing, AStepWithEveryControlOffDropsTheFocus) {
  for (bool forwards : {true, false}) {
    EditingRig rig;
    Page(rig, 3, {0, 1, 2});
    rig.state.EditFocusIndex = 1;
    rig.state.LiveTimer().Start();
    if (forwards) rig.parts.focus.EditForwards();
    else rig.parts.focus.EditBackwards();
    EXPECT_EQ(rig.state.EditFocusIndex, 3);
    EXPECT_FALSE(rig.state.LiveTimer().IsActive());
    EXPECT_EQ(rig.shown.calls, std::vector<std::string>{"restore knob 1"});
    // Without a focus the pedals do nothing.
    rig.parts.focus.EditForwards();
    rig.parts.focus.EditValue(64);
    EXPECT_EQ(rig.shown.calls.size(), 1u);
    EXPECT_TRUE(rig.Sent().empty());
  }
}

TEST(ControllerEditing, TheBlinkStartsOnTheFirstControlThatIsNotOff) {
  EditingRig rig;
  Page(rig, 3, {0});
  rig.parts.focus.StartEditFocusBlink();
  EXPECT_EQ(rig.state.EditFocusIndex, 1);
  EXPECT_EQ(rig.shown.calls, std::vector<std::string>{"toggle knob 1"});
  ASSERT_TRUE(rig.state.LiveTimer().IsActive());
  rig.midi.clock.Advance(EditorState::kLiveMs * 3);
  EXPECT_EQ(rig.shown.calls, (std::vector<std::string>{"toggle knob 1", "toggle knob 1", "toggle knob 1",
                                                       "toggle knob 1"}));
  // Stopped (a new page, the link off): the highlight goes, the focus stays.
  rig.parts.focus.StopBlink();
  EXPECT_EQ(rig.shown.calls.back(), "restore knob 1");
  EXPECT_FALSE(rig.state.LiveTimer().IsActive());
  EXPECT_EQ(rig.state.EditFocusIndex, 1);
}

TEST(ControllerEditing, APageWithoutUsableControlsStartsNoBlink) {
  for (bool allOff : {false, true}) {
    EditingRig rig;
    Page(rig, allOff ? 2 : 0, allOff ? std::vector<int>{0, 1} : std::vector<int>{});
    rig.state.EditFocusIndex = 5;
    rig.parts.focus.StartEditFocusBlink();
    EXPECT_FALSE(rig.state.LiveTimer().IsActive());
    EXPECT_TRUE(rig.shown.calls.empty());
    EXPECT_FALSE(rig.parts.focus.HasFocus());
    rig.parts.focus.EditBackwards();
    EXPECT_TRUE(rig.shown.calls.empty());
  }
}

// The pedal's travel spans the control's range: from its minimum (a knob of minimum 1 or 40 is
// never set below it) to its maximum, without rounding.
TEST(ControllerEditing, APedalValueSetsTheFocusedControlOverItsRange) {
  struct Row {
    int32_t min, max;
    uint8_t pedal;
    int32_t value;
  };
  const Row rows[] = {{0, 100, 64, 50}, {0, 100, 127, 100}, {0, 100, 0, 0},  {1, 100, 0, 1},
                      {1, 100, 127, 100}, {1, 100, 64, 50}, {40, 127, 0, 40}, {40, 127, 1, 40},
                      {40, 127, 127, 127}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.min) + ".." + std::to_string(r.max) + " at " + std::to_string(r.pedal));
    EditingRig rig;
    Page(rig, 2);
    rig.state.page.knobs[1].min = r.min;
    rig.state.page.knobs[1].max = r.max;
    rig.state.page.knobs[1].value = -1;
    rig.state.EditFocusIndex = 1;
    rig.parts.focus.EditValue(r.pedal);
    EXPECT_EQ(rig.state.page.knobs[1].value, r.value);
    EXPECT_EQ(rig.state.EditBuffer[21], r.value);
    EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.DT1(21, {static_cast<uint8_t>(r.value)})});
  }
}

TEST(ControllerEditing, AFaderTakesThePedalToo) {
  EditingRig rig;
  rig.Edit(kGT10, 0);
  SliderPart& f = rig.state.page.sliders[4];
  f.tFormat = 1212;  // also a two-byte knob's byte: a fader writes one byte all the same
  f.max = 64;
  rig.state.PageValueControls[0] = {PageControlKind::kSlider, 4};
  rig.state.PageValueCount = 1;
  rig.state.EditFocusIndex = 0;
  rig.parts.focus.EditValue(127);
  EXPECT_EQ(f.value, 64);
  EXPECT_EQ(rig.state.EditBuffer[1212], 64);
  EXPECT_EQ(rig.state.EditBuffer[1213], 0);
}

// The value the control shows already still runs its handler (the link drops a repeat).
TEST(ControllerEditing, APedalValueTheControlShowsStillRunsItsHandler) {
  EditingRig rig;
  Page(rig, 1);
  rig.state.page.knobs[0].value = 50;
  rig.state.EditFocusIndex = 0;
  rig.view.changes.clear();
  rig.parts.focus.EditValue(64);
  EXPECT_TRUE(rig.view.changes.empty());
  EXPECT_EQ(rig.Count("preset indicator"), 1);
  EXPECT_EQ(rig.state.EditBuffer[20], 50);
}

}  // namespace
}  // namespace tnr::testing
