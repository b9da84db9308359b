// The page operations on the page model, without a window: what a knob, fader, check object,
// caption or line bound to a patch byte shows, and what is refused.
#include "PageRig.h"
#include "model/NameLists.h"

namespace tnr::testing {
namespace {

using namespace page;

// Names reach far into the tables: GT-8 byte 659, GT-10 names by their own lookup.
ProgramData& WideTables() {
  // Built on the first call and shared by every case below; each rig in the loop is handed its
  // address, so the tables are not rebuilt per case.
  static ProgramData tables = MakeFixtureProgramData(1700);
  return tables;
}

// One case: `bytes` are written into the edit buffer before binding, `param` and `min` are what
// the operation is given, and `value`, `max`, `shownMin` and `name` are what the bound control
// must then show.
struct Binding {
  const char* what;
  int32_t model;
  std::vector<std::pair<int, uint8_t>> bytes;
  // "knob", "slider", "rebind knob", "rebind slider"
  std::string op;
  int32_t param;
  int32_t min;
  int32_t value, max, shownMin;
  std::string name;  // empty: the GT-10's own name of the byte
};

// A 14-bit value reads as high byte times 128 plus low byte: GT-10 bytes 2 and 5 give 2*128+5 =
// 261, GT-6 bytes 1 and 3 give 131, GT-8 bytes 1 and 1 give 129. A fader on the same GT-10 bytes
// shows only the first byte, 2.
TEST(PageControls, AKnobOrFaderShowsItsBytesRangeNameAndValue) {
  const std::vector<Binding> cases = {
      {"a GT-8 assign byte takes its own name", kGT8, {{545, 9}}, "knob", 545, 0, 9, 127, 0, "T12.545"},
      {"the GT-8's last byte takes its own name", kGT8, {}, "knob", 659, 0, 0, 127, 0, "T12.659"},
      {"a fader takes its byte's name", kGT8, {{545, 9}}, "slider", 545, 0, 9, 127, 0, "T12.545"},
      {"a GT-10 knob reads both bytes of a 14-bit value", kGT10, {{1212, 2}, {1213, 5}}, "knob", 1212, 0, 261, 127,
       0, ""},
      {"a fader reads one byte", kGT10, {{1212, 2}, {1213, 5}}, "slider", 1212, 0, 2, 127, 0, ""},
      {"GT-6 byte 135 is a 14-bit value", kGT6, {{135, 1}, {136, 3}}, "knob", 135, 0, 131, 127, 0, "T11.135"},
      {"a rebound GT-6 knob reads it whole too", kGT6, {{135, 1}, {136, 3}}, "rebind knob", 135, 0, 131, 50, 0,
       "T11.7"},
      {"a rebound GT-8 knob reads every 14-bit value whole", kGT8, {{342, 1}, {343, 1}}, "rebind knob", 342, 0, 129,
       127, 0, "T12.342"},
      {"a GT-3 knob on a 14-bit value", kGT3, {{84, 1}, {85, 2}}, "knob", 84, 0, 130, 127, 0, "T9.84"},
      {"a knob keeps the minimum it is given", kGT10, {{1312, 0}, {1313, 50}}, "knob", 1312, 40, 50, 127, 40, ""},
      {"a rebound GT-10 knob takes its minimum", kGT10, {}, "rebind knob", 1211, 1, 0, 127, 1, ""},
      {"a rebound GT-8 knob keeps the minimum it had", kGT8, {}, "rebind knob", 433, 1, 0, 127, 0, "T12.433"},
      {"a rebound GT-5 knob keeps its range and name", kGT5, {{60, 4}}, "rebind knob", 60, 0, 4, 50, 0, "T10.7"},
      {"a rebound GT-8 fader takes range and name", kGT8, {{20, 7}}, "rebind slider", 20, 0, 7, 127, 0, "T12.20"},
  };
  for (const Binding& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh rig per case keeps one case's buffer edits and bindings out of the next.
    PageRig rig(&WideTables());
    rig.Edit(c.model);
    // Written after Edit, so these values are in the edit buffer when the control reads them.
    for (auto [i, b] : c.bytes) rig.state.EditBuffer[static_cast<size_t>(i)] = b;
    PageModel& p = rig.state.page;
    // A prefix test: true for "rebind knob" and "rebind slider" only.
    if (c.op.rfind("rebind", 0) == 0) {
      // Placed on byte 7 first, with a range and name of its own.
      ASSERT_TRUE(c.op == "rebind knob" ? p.AddKnob(3, 180, 660, 2, 7, 1, 0) : p.AddSlider(3, 270, 480, 1, 7));
      // A maximum of 50 shows which rebinds keep the old range: the GT-6 and GT-5 knobs keep 50,
      // the GT-8 knob is reset to 127.
      if (c.op == "rebind knob") p.knobs[3].max = 50;
      ASSERT_TRUE(c.op == "rebind knob" ? p.RebindKnob(3, c.param, c.min) : p.RebindSlider(3, c.param));
    } else {
      ASSERT_TRUE(c.op == "knob" ? p.AddKnob(3, 180, 660, 2, c.param, 1, c.min) : p.AddSlider(3, 270, 480, 1, c.param));
    }
    // The GT-10 cases look the name up; value_or("") and the check below make a failed lookup fail
    // the case.
    const std::string name = c.name.empty() ? ParamNameGT10(rig.data, c.param).value_or("") : c.name;
    EXPECT_FALSE(name.empty());
    // Matches both "knob" and "rebind knob"; every other op is a fader.
    if (c.op.find("knob") != std::string::npos) {
      const KnobPart& k = p.knobs[3];
      EXPECT_EQ(k.tFormat, c.param);
      EXPECT_EQ(k.value, c.value);
      EXPECT_EQ(k.max, c.max);
      // Not always the minimum passed in: a rebound GT-8 knob given 1 still shows 0, while GT-10
      // knobs show 40 and 1.
      EXPECT_EQ(k.min, c.shownMin);
      EXPECT_EQ(k.name, name);
      EXPECT_TRUE(k.visible);
    } else {
      const SliderPart& v = p.sliders[3];
      EXPECT_EQ(v.tFormat, c.param);
      EXPECT_EQ(v.value, c.value);
      EXPECT_EQ(v.max, c.max);
      EXPECT_EQ(v.name, name);
    }
  }
}

// These are the positions expected for a knob placed at 180,660 and a fader at 270,480; by the
// expectations, the knob's fourth argument becomes its colour and its sixth its label width, and
// the fader's fourth its label width.
TEST(PageControls, KnobsAndFadersStandWhereTheirOperationPutsThem) {
  PageRig rig;
  rig.Edit(kGT8);
  PageModel& p = rig.state.page;
  ASSERT_TRUE(p.AddKnob(4, 180, 660, 3, 20, 1, 0));
  ASSERT_TRUE(p.AddSlider(2, 270, 480, 3, 21));
  EXPECT_EQ((std::array{p.knobs[4].left, p.knobs[4].top, p.knobs[4].nameLeft, p.knobs[4].nameTop}),
            (std::array{195, 570, 135, 300}));
  EXPECT_EQ(p.knobs[4].colour, 3);
  EXPECT_EQ(p.knobs[4].labelWidth, 1);
  EXPECT_EQ((std::array{p.sliders[2].left, p.sliders[2].top, p.sliders[2].nameLeft, p.sliders[2].nameTop}),
            (std::array{120, 390, 135, 120}));
  EXPECT_EQ(p.sliders[2].labelWidth, 3);
  // Listed in order of placement, knob first.
  EXPECT_EQ(rig.ValueControls(), (std::vector<std::string>{"knob 4", "slider 2"}));
}

// The assign page's controller number knob carries an id, not a byte.
TEST(PageControls, AControllerKnobShowsMidiCCAndKeepsTheValueItIsGiven) {
  PageRig rig;
  rig.Edit(kGT8);
  PageModel& p = rig.state.page;
  // Set before the knob is added, to show that the controller knob keeps it rather than reading a
  // byte.
  p.knobs[0].value = 17;
  // 10051 is the controller id passed as the knob's format, not an index into the edit buffer.
  ASSERT_TRUE(p.AddKnob(0, 255, 2340, 0, 10051, 0, 0));
  EXPECT_EQ(p.knobs[0].name, "MIDI CC#");
  EXPECT_EQ(p.knobs[0].max, 62);
  EXPECT_EQ(p.knobs[0].value, 17);
  EXPECT_EQ(p.knobs[0].tFormat, 10051);
}

// One check object: `choices` must match what `check` holds, `name` is placed as the GT-8 text for
// byte 30, and `captions` and `selected` are what it must show.
struct CheckCase {
  const char* what;
  PageCheck check;
  int choices;
  int32_t param;
  std::string name;
  uint8_t byte;
  std::vector<std::string> captions;  // labels 0.. of the object
  int32_t selected;
};

TEST(PageControls, ACheckObjectTakesItsCaptionsFromTheNameSplitAtMarks) {
  const std::vector<CheckCase> cases = {
      {"title last, choices first", kCheck3a, 3, 30, "Mode!Picking!Auto!Random", 2, {"Picking", "Auto", "Random", "Mode"}, 2},
      {"a fourth mark stays in the last choice", kCheck3a, 3, 30, "Mode!a!b!c!d", 1, {"a", "b", "c!d", "Mode"}, 1},
      {"too few marks leave choices empty", kCheck2b, 2, 30, "Mode", 0, {"", "", "Mode"}, 0},
      {"a check box shows the whole name", kCheck1a, 1, 30, "Trig!ger", 1, {"Trig!ger"}, 1},
      {"Edit reads no byte", kCheck1b, 1, -1, "", 1, {"Edit"}, 0},
      {"Back reads no byte", kCheck1c, 1, -2, "", 1, {"Back"}, 0},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    PageRig rig;
    // Table 12 holds the GT-8 names, as the "T12." names in the first test show.
    rig.data.textTables[12][30] = c.name;
    // The second argument is the byte value a bound check object reads back as its selection; the
    // Edit and Back objects (params -1 and -2) read nothing and select 0.
    rig.Edit(kGT8, c.byte);
    ASSERT_TRUE(rig.state.page.AddCheck(c.check, c.choices, 210, 390, c.param));
    std::vector<std::string> shown;
    // Only as many labels as the case lists are compared, so extra unused labels are not checked.
    for (size_t i = 0; i < c.captions.size(); ++i) shown.push_back(rig.labels[c.check][i].text);
    EXPECT_EQ(shown, c.captions);
    EXPECT_EQ(rig.CheckObject(c.check).Selected(), c.selected);
    EXPECT_EQ(rig.CheckObject(c.check).TFormat(), c.param);
    EXPECT_TRUE(rig.pictures[c.check][0].visible);
    EXPECT_EQ(rig.pictures[c.check][0].left, 210);
    EXPECT_TRUE(rig.state.page.checkShown[c.check]);
  }
}

// The group on byte 101 is disabled by byte 100 being 2, while a single check box on the same byte
// stays enabled.
TEST(PageControls, AGroupIsEnabledByWhetherItsByteAppliesACheckBoxAlways) {
  PageRig rig;
  rig.Edit(kGT8);
  rig.state.EditBuffer[100] = 2;  // random vowels: the two vowel bytes mean nothing
  ASSERT_TRUE(rig.state.page.AddCheck(kCheck5a, 5, 1320, 390, 101));
  ASSERT_TRUE(rig.state.page.AddCheck(kCheck1a, 1, 1320, 1390, 101));
  EXPECT_FALSE(rig.CheckObject(kCheck5a).Enabled());
  EXPECT_TRUE(rig.CheckObject(kCheck1a).Enabled());
  // Rebinding tests it only when asked.
  rig.state.EditBuffer[100] = 0;
  // With `false` the enable state is not re-tested, so it stays disabled though byte 100 now
  // allows the group; the binding still moves to 102.
  ASSERT_TRUE(rig.state.page.RefreshCheck(kCheck5a, 102, false));
  EXPECT_FALSE(rig.CheckObject(kCheck5a).Enabled());
  EXPECT_EQ(rig.CheckObject(kCheck5a).TFormat(), 102);
  ASSERT_TRUE(rig.state.page.RefreshCheck(kCheck5a, 102, true));
  EXPECT_TRUE(rig.CheckObject(kCheck5a).Enabled());
}

// One caption: placed at `x` over `width` twips with a measured text width, expected at `left`,
// with its two rule lines expected visible when `lines` is true.
struct CaptionCase {
  const char* what;
  int32_t x, width;
  double textWidth;
  int32_t left;
  bool lines;  // room for the lines beside it: drawn, they would cross a caption wider than that
};

TEST(PageControls, ACaptionIsCentredInStepsOf15WithItsRuleLines) {
  const std::vector<CaptionCase> cases = {
      {"600 twips over 1200", 100, 1200, 600, 385, true},
      {"a half rounds to the even 30 before the division", 0, 1000, 955.5, 15, false},
      {"a half rounds to the even 28", 0, 1000, 956.5, 0, false},
      {"wider than its span: a half rounds to the even -30", 0, 100, 114.5, -15, false},
      {"the division truncates toward zero", 0, 100, 130, -15, false},
      {"room for short lines", 0, 1000, 800, 90, true},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.what);
    PageRig rig;
    rig.Edit(kGT8);
    rig.view.widths["Levels"] = c.textWidth;
    // At y 300 the caption is expected at top 120 and its rule lines at y 210.
    ASSERT_TRUE(rig.state.page.AddCaption(1, c.x, c.width, 300, "Levels", false));
    const TextPart& t = rig.state.page.captions[1];
    EXPECT_EQ(t.left, c.left);
    EXPECT_EQ(t.top, 120);
    EXPECT_TRUE(t.visible);
    const LinePart& before = rig.state.page.ruleLines[1];
    // Caption n's rule lines are ruleLines[n] before it and ruleLines[n + 10] after it.
    const LinePart& after = rig.state.page.ruleLines[11];
    // The line before runs from the span's start to 60 twips short of the caption; the line after
    // from 60 past its end to the span's end.
    EXPECT_EQ((std::array{before.x1, before.y1, before.x2, before.y2}), (std::array{c.x, 210, c.left - 60, 210}));
    EXPECT_EQ((std::array{after.x1, after.x2}), (std::array{c.left + t.width + 60, c.x + c.width}));
    EXPECT_EQ(before.visible, c.lines);
    EXPECT_EQ(after.visible, c.lines);
  }
  PageRig rig;
  rig.Edit(kGT8);
  // With the last argument true no rule line is shown, whatever room there is.
  ASSERT_TRUE(rig.state.page.AddCaption(2, 2010, 615, 300, "Effect", true));
  EXPECT_FALSE(rig.state.page.ruleLines[2].visible || rig.state.page.ruleLines[12].visible);
}

TEST(PageControls, DividersRunToTheFrameAndTheVerticalLinesToTheDivider) {
  PageRig rig;
  rig.Edit(kGT8);
  PageModel& p = rig.state.page;
  p.frame.width = 5025;
  p.frame.height = 3435;
  // Without a divider the upper lines reach the bottom and the lower ones start at 1905.
  ASSERT_TRUE(p.AddVLine(0, 1230));
  ASSERT_TRUE(p.AddVLine(3, 3960));
  EXPECT_EQ((std::array{p.lines2[0].y1, p.lines2[0].y2}), (std::array{0, 3435}));
  EXPECT_EQ((std::array{p.lines2[3].y1, p.lines2[3].y2}), (std::array{1905, 3435}));
  p.AddHLine(1020, 0, 1800);
  // The divider ends 15 twips short of the frame's width less its first argument: 5025-15-1020 =
  // 3990, and stands 90 above its third: 1800-90 = 1710.
  EXPECT_EQ((std::array{p.line3.x1, p.line3.y1, p.line3.x2, p.line3.y2}), (std::array{0, 1710, 3990, 1710}));
  ASSERT_TRUE(p.AddVLine(1, 2820));
  ASSERT_TRUE(p.AddVLine(2, 2820));
  EXPECT_EQ((std::array{p.lines2[1].x1, p.lines2[1].y1, p.lines2[1].y2}), (std::array{2820, 0, 1710}));
  EXPECT_EQ((std::array{p.lines2[2].y1, p.lines2[2].y2}), (std::array{1710, 3435}));
  p.AddHLine2(6270, 0, 2085);
  EXPECT_EQ((std::array{p.lines2[0].y1, p.lines2[0].x2}), (std::array{1995, 5025 - 15 - 6270}));
}

TEST(PageControls, TheBlockAddressIsThePatchAddressWithTheOffset) {
  PageRig rig;
  rig.Edit(kGT10);
  rig.state.page.SetBlockAddress(0x0170);
  // The GT-10 patch address is combined with the offset 0x0170.
  EXPECT_EQ(rig.state.BlockAddress, 0x60000170);
  // No block switch: an address the link never sends to.
  rig.state.page.SetBlockAddress(-1);
  EXPECT_EQ(rig.state.BlockAddress, -1);
  rig.midi.link.SendLiveValue(rig.state.BlockAddress, 1, kGT10);
  // The clock is advanced so any send held back by timing would be on the bus by now.
  rig.midi.clock.Advance(1000);
  EXPECT_TRUE(rig.midi.bus.SentMessages().empty());
}

// Nothing outside a pool or a patch is ever touched.
TEST(PageControls, AnOperationOutsideItsPoolOrThePatchIsRefused) {
  PageRig rig;
  rig.Edit(kGT3);
  PageModel& p = rig.state.page;
  // Cleared so that only changes made by the refused calls below would show.
  rig.view.changes.clear();
  EXPECT_FALSE(p.AddKnob(13, 0, 0, 0, 5, 0, 0));
  EXPECT_FALSE(p.AddKnob(-1, 0, 0, 0, 5, 0, 0));
  // Byte 374 lies outside the GT-3 patch.
  EXPECT_FALSE(p.AddKnob(0, 0, 0, 0, 374, 0, 0));
  EXPECT_FALSE(p.AddSlider(11, 0, 0, 0, 5));
  EXPECT_FALSE(p.AddSlider(0, 0, 0, 0, -3));
  EXPECT_FALSE(p.RebindKnob(0, 10000, 0));
  EXPECT_FALSE(p.AddCheck(12, 1, 0, 0, 5));
  // kCheck3a takes 3 choices, so 2 is refused.
  EXPECT_FALSE(p.AddCheck(kCheck3a, 2, 0, 0, 5));
  // Only the ids -1 and -2 are accepted as negative check params.
  EXPECT_FALSE(p.AddCheck(kCheck1a, 1, 0, 0, -3));
  EXPECT_FALSE(p.AddCaption(4, 0, 100, 0, "x", false));
  EXPECT_FALSE(p.AddVLine(4, 0));
  EXPECT_TRUE(rig.view.changes.empty());
  // Refused calls leave the page's value count untouched.
  EXPECT_EQ(rig.state.PageValueCount, 0);
  // A patch of no model binds nothing.
  rig.state.Model = 4;
  EXPECT_FALSE(p.AddKnob(0, 0, 0, 0, 5, 0, 0));
  // The sixteenth value control is the last.
  rig.Edit(kGT10);
  for (int i = 0; i < 16; ++i)
    ASSERT_TRUE(i < 13 ? p.AddKnob(i, 0, 0, 0, 100 + i, 0, 0) : p.AddSlider(i - 13, 0, 0, 0, 100 + i));
  EXPECT_FALSE(p.AddSlider(5, 0, 0, 0, 200));
  EXPECT_FALSE(p.sliders[5].visible);
  EXPECT_EQ(rig.state.PageValueCount, 16);
}

}  // namespace
}  // namespace tnr::testing
