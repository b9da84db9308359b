// The one page builder, the page frame and the page refresh on the page model, without a window:
// codes routed to test layouts, the program's routing table, the rows that do more than place.
#include "PageRig.h"
#include "editor/TypeSelector.h"

namespace tnr::testing {
namespace {

using namespace page;

// A page with one of most things, for the GT-8 (B 100) and the GT-10 (B 333), as the shared
// layouts interleave the rows of several models.
constexpr PageRow kSample[] = {
    Frame(),
    Offset(),
    Base(),
    Caption(0, "Effect", 6210, 300, 615, kNoLines),
    Check(kCheck3a, B(0), 210, 390),
    Knob(0, B(3), 2760, 660, 2),
    Only(GT10, Knob(1, B(4), 3600, 660, 0, 1, 1)),
    Only(GT8, Knob(1, B(4), 3600, 660, 0, 1)),
    Slider(0, B(7), 6120, 480, 1),
};

// Three routes share the one sample layout. Each entry gives among others the code, the model, the
// block's base byte (100, 310, 333) and its block offset (0, 2304, 512), so one row list binds to
// different bytes for each code.
std::vector<PageRoute> SampleRoutes() {
  return {
      {818, kGT8, 0, 14, "HU : Humaniser", 7095, 1800, 100, 0, kSample},
      {847, kGT8, 7, 14, "HU : Humaniser", 7095, 1800, 310, 2304, kSample},
      {1037, kGT10, 4, 14, "HU : Humaniser", 7095, 1800, 333, 512, kSample},
  };
}

// Each code is built in a fresh rig and its bindings are checked. B(n) resolves to the route's
// base plus n once the Base() row has run, and the Only rows bind knob 1 for the edited model
// alone.
TEST(PageBuilder, ALayoutBindsItsModelsRowsFromTheCodesBase) {
  struct Case {
    int32_t model, code;
    std::vector<int32_t> bytes;  // knob 0, knob 1, slider 0, the group
    int32_t knobMin;
    int32_t blockAddress;
    std::string heading;
  };
  // For 818 the base is 100, so B(3), B(4) and B(7) give 103, 104 and 107, and the check at B(0)
  // gives 100. Code 847 adds its offset 2304 (0x900) to the GT-8 block address. The GT-10 code
  // takes offset 512 (0x200) and gets its knob minimum of 1 from its own Only row.
  const std::vector<Case> cases = {
      {kGT8, 818, {103, 104, 107, 100}, 0, 0x0D000000, "FX1 HU : Humaniser"},
      {kGT8, 847, {313, 314, 317, 310}, 0, 0x0D000900, "FX2 HU : Humaniser"},
      {kGT10, 1037, {336, 337, 340, 333}, 1, 0x60000200, "FX1 HU : Humaniser"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    PageRig rig;
    // Routes are set before the model is edited and the code is shown, and Show builds from
    // whatever table Route left.
    rig.Route(SampleRoutes());
    rig.Edit(c.model);
    rig.Show(c.code);
    const PageModel& p = rig.state.page;
    // The check group's byte is read from its object rather than from the page model, and it must
    // equal the base byte.
    EXPECT_EQ((std::vector{p.knobs[0].tFormat, p.knobs[1].tFormat, p.sliders[0].tFormat,
                           rig.CheckObject(kCheck3a).TFormat()}),
              c.bytes);
    EXPECT_EQ(p.knobs[1].min, c.knobMin);
    EXPECT_EQ(rig.state.BlockBaseIndex, c.bytes[3]);
    EXPECT_EQ(rig.state.BlockAddress, c.blockAddress);
    // Only one knob 1 is listed, because the other model's Only row places nothing.
    EXPECT_EQ(rig.ValueControls(), (std::vector<std::string>{"knob 0", "knob 1", "slider 0"}));
    EXPECT_EQ(p.heading, c.heading);
    // The other model's Only row is not recorded as a skipped step, so every recorded step of the
    // build must have run.
    for (const PageBuildStep& s : p.LastBuild()) EXPECT_FALSE(s.skipped) << s.row << " " << s.why;
  }
}

// Every build ends alike: frame shown, page refreshed, loading over, presets set up.
TEST(PageBuilder, ACodeWithoutALayoutShowsTheFrameAgainAndSetsUpItsPresets) {
  // Neither code has a layout: 499 lies outside every model's range, and 332 lies past the GT-3's
  // last page code, 331.
  for (int32_t code : {499, 332}) {
    SCOPED_TRACE(code);
    PageRig rig;
    rig.Edit(kGT3);
    // Showing 300 first leaves a built page for the next build to replace.
    rig.Show(300);
    // A knob placed outside any layout, which the next build must hide.
    rig.state.page.AddKnob(5, 0, 0, 0, 10, 0, 0);
    // Cleared so that only the calls of the build without a layout are compared.
    rig.calls.clear();
    rig.Show(code);
    EXPECT_FALSE(rig.state.page.knobs[5].visible);
    EXPECT_TRUE(rig.state.page.frame.visible);
    EXPECT_TRUE(rig.state.page.LastBuild().empty());
    // Without a layout, the only call left is the presets set-up.
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"presets"}));
    EXPECT_FALSE(rig.state.PageLoading);
  }
}

// The window fits a page's names where the page stands once built: it learns that once for each
// build, from the frame shown last, after every control is placed and refreshed. Before that the
// page passes through places in between (the frame hidden while the page before is still placed,
// the new frame without its controls), also where a layout's call ends the loading halfway, as
// the assign pages' and master pages' calls do.
TEST(PageBuilder, AFrameShownOnceWhenTheBuildIsOver) {
  // Records each part change together with whether a build was still running at that moment. The
  // page pointer must be set before the first change arrives.
  struct View : PageView {
    const PageModel* page = nullptr;
    std::vector<std::pair<PagePart, bool>> changes;  // each with whether a build still ran
    void PartChanged(PagePart part, int) override { changes.emplace_back(part, page->Building()); }
    // A fixed width of 100 per character, so measuring needs no window.
    double TextWidth(const std::string& ansi) const override { return 100.0 * static_cast<double>(ansi.size()); }
  };
  // The load-assign call sits between the knobs, so the loading ends while knob 1 and the slider
  // are still to be placed.
  static constexpr PageRow kRows[] = {Frame(),  Offset(), Base(), Knob(0, B(3), 2760, 660, 2), Call(PageCall::kLoadAssign),
                                      Knob(1, B(4), 3600, 660, 0, 1), Slider(0, B(7), 6120, 480, 1)};
  PageRig rig;
  // Code 818 uses these rows while 847 keeps the sample layout.
  rig.Route({{818, kGT8, 0, 14, "HU : Humaniser", 7095, 1800, 100, 0, kRows}, SampleRoutes()[1]});
  rig.Edit(kGT8);
  // Ends the loading from inside the build, which is the halfway case the test's comment names.
  rig.state.hooks.LoadAssign = [&rig] { rig.state.PageLoading = false; };
  View view;
  view.page = &rig.state.page;
  rig.state.page.SetView(&view);
  // Builds 847 first, so the loop's first pass replaces another page's controls and the second
  // pass rebuilds the page already shown.
  rig.Show(847);
  for (const char* how : {"after another page", "again"}) {
    SCOPED_TRACE(how);
    view.changes.clear();
    rig.Show(818, 2);
    ASSERT_FALSE(view.changes.empty());
    // The last change is the frame's, and it arrives outside the build.
    EXPECT_EQ(view.changes.back(), std::pair(PagePart::kPageFrame, false));
    // Exactly one change arrives after the build ends, so the window fits the names once per
    // build.
    EXPECT_EQ(std::count_if(view.changes.begin(), view.changes.end(), [](const auto& c) { return !c.second; }), 1);
    // The frame also changes during the build; these are the in-between states that must not count
    // as the final one.
    EXPECT_GT(std::count(view.changes.begin(), view.changes.end(), std::pair(PagePart::kPageFrame, true)), 0);
    EXPECT_FALSE(rig.state.page.Building());
  }
}

TEST(PageBuilder, TheSamePageAgainHidesNothingAndListsOnlyWhatItPlaced) {
  PageRig rig;
  rig.Route(SampleRoutes());
  rig.Edit(kGT8);
  rig.Show(818);
  // A control the layout does not place again.
  ASSERT_TRUE(rig.state.page.AddKnob(9, 0, 0, 0, 20, 0, 0));
  rig.Show(818);
  EXPECT_TRUE(rig.state.page.knobs[9].visible);
  // The listing covers only what the build placed, so knob 9 stays out of it even while it is
  // visible.
  EXPECT_EQ(rig.ValueControls(), (std::vector<std::string>{"knob 0", "knob 1", "slider 0"}));
  // Another code clears it.
  rig.Show(847);
  EXPECT_FALSE(rig.state.page.knobs[9].visible);
}

TEST(PageBuilder, ANewPageHidesThePageControlsOfTheOneBefore) {
  // A page that places nothing but its frame.
  static constexpr PageRow kFrameOnly[] = {Frame(), Base(), Offset()};
  PageRig rig;
  // A GT-8 route whose rows place only the frame, so every control set visible below must be
  // hidden by the change of page alone.
  rig.Route({{862, kGT8, 8, 54, "DD : Delay", 6975, 3525, 432, 2816, kFrameOnly}});
  rig.Edit(kGT8);
  PageModel& p = rig.state.page;
  p.masterFrameVisible = true;
  p.combos[2].visible = true;
  p.assLabels[4].visible = true;
  p.ranges[1].visible = true;
  // The page-level parts are set directly, while the caption, the lines and the check group below
  // are added through the page's own calls.
  p.goButtons[1].visible = p.goLabels[1].visible = true;
  p.AddCaption(0, 0, 1000, 300, "Levels", false);
  p.AddHLine(0, 0, 1800);
  p.AddVLine(2, 100);
  // The check group's pictures and labels are held by the rig, and the assertions check them
  // there.
  p.AddCheck(kCheck4b, 4, 0, 0, 41);
  rig.Show(862);
  EXPECT_FALSE(p.masterFrameVisible || p.combos[2].visible || p.assLabels[4].visible || p.ranges[1].visible);
  EXPECT_FALSE(p.goButtons[1].visible || p.goLabels[1].visible || p.captions[0].visible);
  EXPECT_FALSE(p.ruleLines[0].visible || p.ruleLines[10].visible || p.line3.visible || p.lines2[2].visible);
  EXPECT_FALSE(p.checkShown[kCheck4b] || rig.pictures[kCheck4b][3].visible || rig.labels[kCheck4b][4].visible);
  // Only the new page's frame remains shown.
  EXPECT_TRUE(p.frame.visible);
}

TEST(PageBuilder, OnlyMode2KeepsTheAssignRangePicture) {
  PageRig rig;
  rig.Edit(kGT8);
  rig.state.page.rangePictureVisible = true;
  // With mode 2 the picture set before the build is left visible; with -1 the build hides it.
  rig.Show(867, 2);
  EXPECT_TRUE(rig.state.page.rangePictureVisible);
  rig.Show(867, -1);
  EXPECT_FALSE(rig.state.page.rangePictureVisible);
}

// Each case shows one code and then another, and counts the assign-state calls of the second build
// alone.
TEST(PageBuilder, LeavingAnAssignPageShowsTheAssignBlockStateOnce) {
  struct Case {
    int32_t model, from, to;
    int times;
  };
  // Only a move from an assign page (867, 1081, 331) to a different code makes the call. Moving
  // between pages that are not assign pages, or showing 867 again, makes none.
  for (const Case& c : {Case{kGT8, 867, 862, 1}, Case{kGT10, 1081, 1003, 1}, Case{kGT3, 331, 329, 1},
                        Case{kGT8, 822, 823, 0}, Case{kGT8, 866, 862, 0}, Case{kGT8, 867, 867, 0}}) {
    SCOPED_TRACE(c.from);
    PageRig rig;
    rig.Edit(c.model);
    rig.Show(c.from);
    rig.calls.clear();
    rig.Show(c.to);
    EXPECT_EQ(rig.Count("assign state"), c.times);
  }
}

TEST(PageBuilder, AfterAPageThatMovedTheRangeFaderTheAssignControlsGoBack) {
  // On the GT-8 the range fader is moved to 180 after page 862. Showing 863 then puts the assign
  // controls back once, and showing 866 does not.
  for (auto [code, times] : {std::pair{863, 1}, std::pair{866, 0}}) {
    PageRig rig;
    rig.Edit(kGT8);
    rig.Show(862);
    rig.state.page.ranges[0].left = 180;  // as the pedal page moves it
    rig.calls.clear();
    rig.Show(code);
    EXPECT_EQ(rig.Count("assign controls back"), times) << code;
  }
  PageRig rig;
  rig.Edit(kGT6);
  // Calls are not cleared here, so the count covers both builds. It comes to one, and the fader's
  // left edge ends back at 4125.
  rig.Show(635);
  rig.state.page.ranges[0].left = 780;
  rig.Show(635 + 1);
  EXPECT_EQ(rig.Count("assign controls back"), 1);
  EXPECT_EQ(rig.state.page.ranges[0].left, 4125);
}

// The rows that do more than place a control.
constexpr PageRow kSteps[] = {
    Frame(),
    Offset(),
    Base(),
    HLine(0, 1800, 0),
    Caption(0, "PreAmp", 2670, 270, 4785),
    Check(kCheck2a, B(1), 150, 1320),
    Knob(0, B(2), 360, 2460, 2),
    Set(PageTarget::kBlockBaseIndex, ByteChoose(At(130), 144, 176)),
    Set(PageTarget::kPreampChannelShown, ByteChoose(At(130), 0, 1)),
    Slider(0, B(0), 1185, 480, 3),
    Set(PageTarget::kGoButtonTag, 0, Const(0)),
    Set(PageTarget::kGoButtonLeft, 0, Const(1185)),
    Set(PageTarget::kGoButtonTop, 0, Const(1620)),
    Set(PageTarget::kGoButtonVisible, 0, ByteIs(B(0), 39)),
    Set(PageTarget::kGoLabelVisible, 0, ByteIs(B(0), 39)),
    SetText(PageTarget::kGoLabelCaption, 0, "Edit"),
    Set(PageTarget::kGoButtonVisible, 1, ByteIs(B(11), 9)),
    Set(PageTarget::kGoLabelVisible, 1, ByteIs(B(11), 9)),
    Set(PageTarget::kRangeMinValue, 2, PairOf(At(284))),
    Set(PageTarget::kAssignTarget, PairOf(At(282))),
    Set(PageTarget::kAssignTargetType, 1, ByteOf(At(2))),
    SetText(PageTarget::kAssLabelCaption, 6, "Target"),
    Set(PageTarget::kAssLabelLeft, 6, Const(1290)),
    Set(PageTarget::kMasterFrameVisible, Const(1)),
    Call(PageCall::kDrawEffectChain),
    Set(PageTarget::kPageLoading, Const(1)),
    Only(GT8, Call(PageCall::kUpdateSignSwitch)),
};

// Rows run in order. The rows before the base is changed bind against the route's base 129 (knob 0
// at B(2) = 131, the check at B(1) = 130), and the slider after it binds against the chosen base.
TEST(PageBuilder, StepRowsSetFieldsAndControlsFromThePatch) {
  struct Case {
    uint8_t channel, first, eleventh;
    int32_t base, shown;
    bool go0, go1;
  };
  // Byte 130 picks the base: 144 for channel 0, 176 for channel 1. A first byte of 39 shows go
  // button 0, and a byte of 9 at base plus 11 shows go button 1. The third case has 38 and 9, so
  // only button 1 shows.
  for (const Case& c : {Case{0, 39, 3, 144, 0, true, false}, Case{0, 39, 9, 144, 0, true, true},
                        Case{1, 38, 9, 176, 1, false, true}}) {
    SCOPED_TRACE(c.channel);
    PageRig rig;
    rig.Route({{1003, kGT10, 2, 48, "PRE : Pre-Amp & Speaker Simulator", 8625, 3840, 129, 256, kSteps}});
    rig.Edit(kGT10);
    std::array<uint8_t, kPatchBytes>& b = rig.state.EditBuffer;
    // Every byte is written before Show so that the build reads it.
    b[130] = c.channel;
    b[c.base] = c.first;
    b[static_cast<size_t>(c.base) + 11] = c.eleventh;
    // PairOf combines two bytes as the first times 128 plus the second. Here 5 and 3 give 643 for
    // the assign target, and 1 and 2 give 130 for range 1's minimum.
    b[282] = 5;
    b[283] = 3;
    b[284] = 1;
    b[285] = 2;
    // Byte 2 feeds the assign target type at index 1.
    b[2] = 7;
    rig.Show(1003);
    const PageModel& p = rig.state.page;
    EXPECT_EQ(rig.state.BlockBaseIndex, c.base);
    EXPECT_EQ(rig.state.PreampChannelShown, c.shown);
    EXPECT_EQ(p.knobs[0].tFormat, 131);
    EXPECT_EQ(p.sliders[0].tFormat, c.base);
    EXPECT_EQ(rig.CheckObject(kCheck2a).TFormat(), 130);
    // The route's offset of 256 (0x100) is added to the GT-10 block address.
    EXPECT_EQ(rig.state.BlockAddress, 0x60000100);
    // The refresh of the pre-amp page shows the customize buttons by the same bytes.
    EXPECT_EQ(p.goButtons[0].visible, c.go0);
    EXPECT_EQ(p.goLabels[0].visible, c.go0);
    EXPECT_EQ(p.goButtons[1].visible, c.go1);
    EXPECT_EQ((std::array{p.goButtons[0].left, p.goButtons[0].top}), (std::array{1185, 1620}));
    EXPECT_EQ(p.goLabels[0].text, "Edit");
    EXPECT_EQ(p.ranges[1].minValue, 130);
    EXPECT_EQ(rig.state.AssignTarget, 643);
    EXPECT_EQ(rig.state.AssignTargetTypes[1], 7);
    EXPECT_EQ(p.assLabels[6].text, "Target");
    EXPECT_EQ(p.assLabels[6].left, 1290);
    EXPECT_TRUE(p.masterFrameVisible);
    // The chain is drawn once. The sign-switch call is a GT-8 Only row, so it does not run on the
    // GT-10.
    EXPECT_EQ(rig.Count("chain"), 1);
    EXPECT_EQ(rig.Count("sign switch"), 0);
    // Set again by the row, then cleared by the end of the build.
    EXPECT_FALSE(rig.state.PageLoading);
    // An edit of the speaker type: the refresh alone shows or hides the second button.
    b[static_cast<size_t>(c.base) + 11] = c.go1 ? 3 : 9;
    // RefreshPage alone re-evaluates the go buttons from the current bytes.
    rig.state.page.RefreshPage();
    EXPECT_EQ(p.goButtons[1].visible, !c.go1);
    EXPECT_EQ(p.goLabels[1].visible, !c.go1);
  }
}

// The page's rows run while the page loads; the list handlers look at it.
TEST(PageBuilder, TheLayoutRunsWhileThePageLoads) {
  // A layout of just the frame and the load-assign call, so the hook sees the loading flag from
  // inside the build.
  constexpr PageRow kRows[] = {Frame(), Call(PageCall::kLoadAssign)};
  PageRig rig;
  rig.Route({{867, kGT8, 12, 24, "", 7875, 3525, 525, kNoBlockOffset, kRows}});
  rig.Edit(kGT8);
  bool loading = false;
  // Captures PageLoading at the moment the call runs.
  rig.state.hooks.LoadAssign = [&] { loading = rig.state.PageLoading; };
  rig.Show(867);
  EXPECT_TRUE(loading);
  // The build clears the flag at its end.
  EXPECT_FALSE(rig.state.PageLoading);
}

// A row it cannot run is logged and left out; the rest of the page is built.
TEST(PageBuilder, ARowOutsideAPoolOrThePatchIsSkippedAndLogged) {
  // Rows 1 to 4 name a knob, a caption, a vertical line and a check group outside their pools.
  // Rows 5 and 9 read bytes 374 and 400, and the Set rows for go button 2 and combo 0 are skipped
  // too. Rows 6 and 10 still build.
  static constexpr PageRow kBad[] = {
      Frame(),
      Knob(13, At(5), 0, 0, 0),
      Caption(4, "x", 0, 0, 100),
      VLine(4, 0),
      Check(static_cast<PageCheck>(12), At(5), 0, 0),
      Knob(0, At(374), 0, 0, 0),
      Slider(0, B(1), 0, 0),
      Set(PageTarget::kGoButtonVisible, 2, Const(1)),
      Set(PageTarget::kComboVisible, 0, Const(1)),
      Set(PageTarget::kBlockBaseIndex, ByteOf(At(400))),
      Knob(1, At(6), 0, 0, 0),
  };
  PageRig rig;
  rig.Route({{300, kGT3, 0, 1, "AC", 2835, 1800, 2, 0, kBad}});
  rig.Edit(kGT3);
  // The layout has no Base() row, so B() resolves against this value, and the slider at B(1) binds
  // byte 1.
  rig.state.BlockBaseIndex = 0;
  rig.Show(300);
  std::vector<int> skipped;
  for (const PageBuildStep& s : rig.state.page.LastBuild())
    if (s.skipped) skipped.push_back(s.row);
  // Row indices count from the frame at 0. The frame, the slider and knob 1 are the rows not
  // skipped, and they list in row order.
  EXPECT_EQ(skipped, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9}));
  EXPECT_EQ(rig.ValueControls(), (std::vector<std::string>{"slider 0", "knob 1"}));
  EXPECT_EQ(rig.state.page.sliders[0].tFormat, 1);
  // The skipped Set row leaves the base as it was.
  EXPECT_EQ(rig.state.BlockBaseIndex, 0);

  // The seventeenth knob or fader of a page.
  static constexpr PageRow kCrowded[] = {
      Knob(0, B(0), 0, 0, 0),   Knob(1, B(1), 0, 0, 0),   Knob(2, B(2), 0, 0, 0),   Knob(3, B(3), 0, 0, 0),
      Knob(4, B(4), 0, 0, 0),   Knob(5, B(5), 0, 0, 0),   Knob(6, B(6), 0, 0, 0),   Knob(7, B(7), 0, 0, 0),
      Knob(8, B(8), 0, 0, 0),   Knob(9, B(9), 0, 0, 0),   Knob(10, B(10), 0, 0, 0), Knob(11, B(11), 0, 0, 0),
      Knob(12, B(12), 0, 0, 0), Slider(0, B(13), 0, 0), Slider(1, B(14), 0, 0), Slider(2, B(15), 0, 0),
      Slider(3, B(16), 0, 0),
  };
  // The same rig is routed again, to a page of thirteen knobs and four sliders, seventeen value
  // controls in all.
  rig.Route({{301, kGT3, 0, 2, "SG", 1995, 1800, 5, 0, kCrowded}});
  rig.Show(301);
  // The count stops at 16, so the last row, slider 3, is skipped and stays hidden.
  EXPECT_EQ(rig.state.PageValueCount, 16);
  EXPECT_TRUE(rig.state.page.LastBuild().back().skipped);
  EXPECT_FALSE(rig.state.page.sliders[3].visible);
}

// Editing a GT-3 while showing the GT-8 code 818 records a single skipped step and places no value
// control, yet the frame is still shown.
TEST(PageBuilder, APageOfAnotherModelBuildsNothing) {
  PageRig rig;
  rig.Route(SampleRoutes());
  rig.Edit(kGT3);
  rig.Show(818);
  ASSERT_EQ(rig.state.page.LastBuild().size(), 1u);
  EXPECT_TRUE(rig.state.page.LastBuild()[0].skipped);
  EXPECT_EQ(rig.state.PageValueCount, 0);
  EXPECT_TRUE(rig.state.page.frame.visible);
}

// The routing table holds every code the block selector forms, once.
TEST(PageRouting, EveryPageCodeOfEveryModelIsRoutedOnce) {
  // This is the program's own table, not a test layout: 32 GT-3, 29 GT-5, 38 GT-6, 68 GT-8 and 82
  // GT-10 codes add up to 249.
  const std::span<const PageRoute> routes = ProgramPageRoutes();
  ASSERT_EQ(routes.size(), 249u);
  std::vector<int32_t> expected;
  // Each model's codes form one contiguous range. Every code in it must be found, carry that
  // model, have a group from 1 to 56 and have a positive size.
  for (auto [model, first, last] : {std::tuple{kGT3, 300, 331}, std::tuple{kGT5, 500, 528},
                                    std::tuple{kGT6, 600, 637}, std::tuple{kGT8, 800, 867},
                                    std::tuple{kGT10, 1000, 1081}})
    for (int32_t c = first; c <= last; ++c) {
      expected.push_back(c);
      const PageRoute* r = FindPageRoute(routes, c);
      ASSERT_NE(r, nullptr) << c;
      EXPECT_EQ(r->model, model) << c;
      EXPECT_GE(r->group, 1) << c;
      EXPECT_LE(r->group, 56) << c;
      EXPECT_GT(r->width, 0) << c;
      EXPECT_GT(r->height, 0) << c;
    }
  std::vector<int32_t> routed;
  for (const PageRoute& r : routes) routed.push_back(r.code);
  // Comparing the table's order with the ranges' order proves that it is sorted by code, with no
  // duplicates or extras.
  EXPECT_EQ(routed, expected);
  // A code outside every range finds no route.
  EXPECT_EQ(FindPageRoute(routes, 499), nullptr);
}

// One frame case: the first visible type of the type window before and after the build, the choice
// expected to be selected (-1 where it is not checked), the heading and the calls in order.
struct FrameCase {
  const char* what;
  int32_t model, code;
  int32_t firstBefore, firstAfter;
  int32_t selected;
  std::string heading;
  std::vector<std::string> calls;
};

TEST(PageFrame, TheHeadingTheTypeSelectorAndItsWindowFollowThePage) {
  // The window moves so that the page's type is visible, and the selected choice is the type less
  // the new first visible type. For type 16, a window at 0 ends at 6 with choice 10, and one at 20
  // moves to 16 with choice 0. Fixed selectors leave the window alone. Assign pages add the type
  // marks and, except for the CTL pedal, the load-assign call.
  const std::vector<FrameCase> cases = {
      {"FX2 type 16 with the window at 0", kGT8, 845, 0, 6, 10, "FX2 FB : Feedbacker [B]",
       {"type selector 15", "arrows 6", "presets"}},
      {"FX2 type 16 with the window at 20", kGT8, 845, 20, 16, 0, "FX2 FB : Feedbacker [B]",
       {"type selector 15", "arrows 16", "presets"}},
      {"the GT-10's last FX2 type", kGT10, 1073, 3, 23, 10, "FX2 SDD : Short Delay [B]",
       {"type selector 18", "arrows 23", "presets"}},
      {"the GT-3's window ends at 1", kGT3, 324, 0, 1, 10, "MOD SL : Slicer [B]",
       {"type selector 8", "arrows 1", "presets"}},
      {"the GT-5 shows its ten types at once", kGT5, 520, 4, 0, 9, "MOD SYN : Synthesiser [B]",
       {"type selector 9", "arrows 0", "presets"}},
      {"a fixed selector", kGT3, 302, 7, 7, 2, "SFX AFB : Anti-Feedback [B]",
       {"type selector 0", "arrows 7", "presets"}},
      {"a fixed selector without prefix", kGT6, 611, 0, 0, 2, "WAH : Fixed Wah [B]",
       {"type selector 7", "arrows 0", "presets"}},
      {"an assign shows its controller's preset", kGT3, 331, 0, 0, 5, "ASSIGN  [A]",
       {"type selector 11", "type marks", "arrows 0", "load assign", "presets"}},
      {"the GT-8 assign selector has no CTL", kGT8, 867, 0, 0, 4, "ASSIGN  [A]",
       {"type selector 12", "type marks", "arrows 0", "load assign", "presets"}},
      {"the GT-10 assign selector is the assigns", kGT10, 1081, 0, 0, 3, "ASSIGN  [A]",
       {"type selector 19", "type marks", "arrows 0", "load assign", "presets"}},
      // The pedal page is the CTL pedal's, whatever assign was shown before.
      {"the GT-6 CTL pedal", kGT6, 636, 0, 0, 1, "ASSIGN CTL : Control Pedal [C]",
       {"type selector 11", "type marks", "arrows 0", "presets"}},
      {"a master page draws the chain", kGT8, 865, 0, 0, -1, "MSTR : Master & Noise Suppressor [B]",
       {"type selector -1", "arrows 0", "chain", "presets"}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    PageRig rig;
    rig.Edit(c.model);
    rig.state.FirstVisibleType = c.firstBefore;
    // Block 4's preset text and assign texts 5 and 1 supply the bracketed suffixes. With
    // AssignChoice 3, assign pages take [A], while the pedal page takes [C].
    rig.state.SelectedBlock = 4;
    rig.state.BlockPresetText[4] = " [B]";
    rig.state.AssignChoice = 3;
    rig.state.AssignPresetText[5] = " [A]";
    rig.state.AssignPresetText[1] = " [C]";
    rig.state.SubFxChecks->SetStyle(11, 720, 0);
    // The patch's type byte names the page's type, as it does when the page is shown for it.
    for (int32_t kind = 0; kind < 20; ++kind) {
      const TypeSelectorKind* k = TypeSelectorKindOf(kind);
      // A kind's type count is largestFirst plus kTypeChoices where largestFirst is set, its
      // choices otherwise, and zero for a kind that does not exist.
      const int32_t types = k && k->largestFirst >= 0 ? k->largestFirst + kTypeChoices : k ? k->choices : 0;
      // When the code falls within a kind of the edited model that has a type byte, its offset
      // from that kind's first page is written into the patch.
      if (k && k->model == c.model && k->typeByte >= 0 && c.code >= k->firstPage && c.code < k->firstPage + types)
        rig.state.EditBuffer[static_cast<size_t>(k->typeByte)] = static_cast<uint8_t>(c.code - k->firstPage);
    }
    rig.calls.clear();
    rig.Show(c.code);
    EXPECT_EQ(rig.state.FirstVisibleType, c.firstAfter);
    // The master page case has no selected choice to check.
    if (c.selected >= 0) {
      EXPECT_EQ(rig.state.SubFxChecks->Selected(), c.selected);
    }
    EXPECT_EQ(rig.state.page.heading, c.heading);
    // Only the three assign pages and the GT-6 CTL pedal page count as assign pages.
    EXPECT_EQ(rig.state.IsAssignPage, c.code == 331 || c.code == 867 || c.code == 1081 || c.code == 636);
    EXPECT_EQ(rig.calls, c.calls);
  }
}

// The GT-8 FX2 page 845 opens with the window at 6, so choice 0 is type 6 and choice 10 is type
// 16.
TEST(PageFrame, AScrollingSelectorIsCaptionedFromItsWindow) {
  PageRig rig;
  rig.Edit(kGT8);
  rig.state.SubFxChecks->SetStyle(11, 720, 0);
  rig.Show(845);
  // The GT-8's long type names: each choice shows the short name heading its type's page, the
  // full name on hover.
  EXPECT_EQ(rig.typeLabels[0].text, "TR");
  EXPECT_EQ(rig.typeLabels[10].text, "FB");
  EXPECT_EQ(rig.state.page.typeTips[0], "T19.6");
  EXPECT_EQ(rig.state.page.typeTips[10], "T19.16");
  // Moved by the arrows: the page's type leaves the window and no choice shows selected.
  rig.state.FirstVisibleType = 17;
  rig.state.page.SetTypeSelectorStyle();
  EXPECT_EQ(rig.typeLabels[0].text, "AFB");
  EXPECT_EQ(rig.state.page.typeTips[0], "T19.17");
  EXPECT_EQ(rig.state.SubFxChecks->Selected(), -1);
  EXPECT_EQ(rig.state.PageCode, 845);
  // A fixed selector has no full names to show.
  rig.Show(822);
  EXPECT_EQ(rig.state.page.typeTips[0], "");

  // The GT-3's short names are the captions themselves.
  PageRig gt3;
  gt3.Edit(kGT3);
  gt3.state.SubFxChecks->SetStyle(11, 720, 0);
  // On GT-3 page 324 the window ends at 1, so choice 0 is type 1, captioned by name and with no
  // tip.
  gt3.Show(324);
  EXPECT_EQ(gt3.typeLabels[0].text, "T16.1");
  EXPECT_EQ(gt3.state.page.typeTips[0], "");
}

// The expected frame position and size for one code, given the bottom of the type selector that
// the rig reports.
struct PlaceCase {
  int32_t model, code;
  int32_t selectorBottom;
  int32_t top, left, width, height;
};

// Centred between the type selector (the chain on a master page) and the block selector.
TEST(PageFrame, TheFrameIsCentredBetweenTheSelectorAndTheBlockSelector) {
  // For 851, top = (690 + 4125 − 3525) / 2 + 45 = 690 and left = (8625 − 5025) / 2 = 1800; the
  // frame is 90 shorter than the height subtracted. A bottom of 0 on 827 counts as 270, giving 555
  // / 2 (truncated to 277) + 45 = 322. Master pages centre below the chain: 1860 on the GT-8, and
  // 2250 on the GT-10 once its master frame is 1950 tall.
  const std::vector<PlaceCase> cases = {
      {kGT8, 851, 690, (690 + 4125 - 3525) / 2 + 45, (8625 - 5025) / 2, 5025, 3435},
      {kGT8, 827, 0, (270 + 4125 - 3840) / 2 + 45, 0, 8625, 3750},
      {kGT8, 865, 690, (1860 + 4125 - 1800) / 2 + 45, (8625 - 6725) / 2, 6725, 1710},
      {kGT10, 1080, 690, (2250 + 4125 - 1800) / 2 + 45, (8625 - 7785) / 2, 7785, 1710},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.code);
    PageRig rig;
    rig.selectorBottom = c.selectorBottom;
    rig.Edit(c.model);
    // Raising the GT-10 master frame height moves its master page lower.
    if (c.model == kGT10) rig.state.page.geometry.masterFrameHeight = 1950;
    rig.Show(c.code);
    const FramePart& f = rig.state.page.frame;
    EXPECT_EQ((std::array{f.top, f.left, f.width, f.height}), (std::array{c.top, c.left, c.width, c.height}));
    // The frame's back is 30 narrower and 30 shorter than the frame.
    EXPECT_EQ((std::array{f.backWidth, f.backHeight}), (std::array{c.width - 30, c.height - 30}));
    // It stays clear of the block selector.
    EXPECT_LE(f.top + f.height, 4125);
  }
}

// The layouts for the refresh: the GT-8 humaniser's bytes, the GT-5 harmonist's two knobs.
constexpr PageRow kRefreshed[] = {
    Frame(),
    Base(),
    Knob(0, B(3), 0, 0, 0),
    Slider(0, B(6), 0, 0),
    Check(kCheck3b, B(1), 0, 0),
    Check(kCheck4a, B(2), 0, 0),
    Knob(5, B(3), 0, 0, 0),
};
// Route base 82 puts knob 2 on byte 87 and knob 8 on byte 96.
constexpr PageRow kHarmonist[] = {Frame(), Base(), Knob(2, B(5), 4470, 660, 4, 1), Knob(8, B(14), 4470, 2340, 4, 1)};

// After the build the off states follow the patch, and refreshing after a byte change updates only
// the controls that are shown.
TEST(PageRefresh, ControlsShownTakeTheOffStateOfTheirBytesAgain) {
  PageRig rig;
  rig.Route({{818, kGT8, 0, 14, "HU : Humaniser", 7095, 1800, 100, 0, kRefreshed}});
  rig.Edit(kGT8);
  rig.Show(818);
  PageModel& p = rig.state.page;
  EXPECT_FALSE(p.knobs[0].off);
  EXPECT_TRUE(p.sliders[0].off);
  EXPECT_TRUE(rig.CheckObject(kCheck3b).Enabled());
  EXPECT_TRUE(rig.CheckObject(kCheck4a).Enabled());
  // Knob 5 put away as a hidden control keeps its state.
  p.knobs[5].visible = false;
  // Byte 100 is B(0). At 2, knob 0, slider 0 and check group 3b turn off on refresh.
  rig.state.EditBuffer[100] = 2;
  p.RefreshPage();
  EXPECT_TRUE(p.knobs[0].off);
  EXPECT_FALSE(p.knobs[5].off);
  EXPECT_TRUE(p.sliders[0].off);
  EXPECT_FALSE(rig.CheckObject(kCheck3b).Enabled());
  // The four-choice groups keep theirs.
  EXPECT_TRUE(rig.CheckObject(kCheck4a).Enabled());
  // At 1 the slider comes back on.
  rig.state.EditBuffer[100] = 1;
  p.RefreshPage();
  EXPECT_FALSE(p.sliders[0].off);
}

TEST(PageRefresh, TheGT5HarmonistKnobsFollowTheVoicesModes) {
  PageRig rig;
  rig.Route({{511, kGT5, 8, 25, "HR : Harmonist", 7875, 3525, 82, kNoBlockOffset, kHarmonist}});
  rig.Edit(kGT5);
  std::array<uint8_t, kPatchBytes>& b = rig.state.EditBuffer;
  // The build reads these bytes: knob 2 starts with format -84 and knob 8 with -51.
  b[82] = 1;
  b[92] = 4;
  b[95] = 1;
  rig.Show(511);
  const PageModel& p = rig.state.page;
  EXPECT_EQ(p.knobs[2].tFormat, -84);
  EXPECT_EQ(p.knobs[8].tFormat, -51);
  // Cleared so that the change reported by the refresh can be found.
  rig.view.changes.clear();
  // Setting byte 86 to 1 makes knob 2 take knob 8's format on refresh, and this is reported as a
  // change to knob 2.
  b[86] = 1;
  rig.state.page.RefreshPage();
  EXPECT_EQ(p.knobs[2].tFormat, -51);
  EXPECT_NE(std::find(rig.view.changes.begin(), rig.view.changes.end(), std::pair{PagePart::kKnob, 2}),
            rig.view.changes.end());
  // Both stand for byte 96 when it comes to what applies.
  EXPECT_FALSE(p.knobs[2].off);
  // Byte 92 at 0 turns both knobs off together.
  b[92] = 0;
  rig.state.page.RefreshPage();
  EXPECT_TRUE(p.knobs[2].off);
  EXPECT_TRUE(p.knobs[8].off);
}

// ValueToolTip looks up the format code stored for byte 20 of the model. It returns the text after
// the first backslash of that value's entry, with a space on each side, or an empty string.
TEST(PageRefresh, AValueToolTipIsTheDescriptionAfterTheBackslash) {
  struct Case {
    const char* what;
    int32_t model;
    uint8_t code;
    std::string entry;
    int32_t value;
    std::string tip;
  };
  const std::vector<Case> cases = {
      {"a described value", kGT10, 200, "MID\\Middle boost", 0, " Middle boost "},
      {"only the first backslash parts", kGT8, 131, "A\\b\\c", 0, " b\\c "},
      {"no description", kGT10, 200, "MID", 0, ""},
      {"a value past the list", kGT10, 200, "MID\\x", 45, ""},
      {"a code without descriptions", kGT10, 36, "MID\\x", 0, ""},
      {"a GT-3 patch", kGT3, 131, "A\\b", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PageRig rig;
    // The test picks a table for each format code: 200 uses table 113, 131 uses table 25, and any
    // other uses table 28. Only entry 0 is filled.
    const int list = c.code == 200 ? 113 : c.code == 131 ? 25 : 28;
    rig.data.textTables[static_cast<size_t>(list)][0] = c.entry;
    rig.data.models[static_cast<size_t>(ModelSlot(c.model))].formatCodes[20] = c.code;
    rig.Edit(c.model);
    EXPECT_EQ(rig.state.page.ValueToolTip(c.value, 20, c.model), c.tip);
  }
  PageRig rig;
  // On an empty rig, byte 1693 and byte -1 both give empty tips.
  EXPECT_EQ(rig.state.page.ValueToolTip(0, 1693, kGT10), "");
  EXPECT_EQ(rig.state.page.ValueToolTip(0, -1, kGT8), "");
}

// The limiter page's choice pictures tell what each choice stands for.
TEST(PageRefresh, ChoiceTipsDescribeEachChoicesValue) {
  // The check binds byte 8 (base 8 plus B(0)), whose format code 131 leads to table 25. ChoiceTips
  // therefore reads one tip per choice from entries 0 to 2.
  constexpr PageRow kLimiter[] = {Frame(), Offset(), Base(), Check(kCheck3a, B(0), 270, 390), ChoiceTips(kCheck3a)};
  PageRig rig;
  rig.Route({{801, kGT8, 0, 40, "LM : Limiter", 5865, 1800, 8, 0, kLimiter}});
  rig.data.models[static_cast<size_t>(ModelSlot(kGT8))].formatCodes[8] = 131;
  rig.data.textTables[25][0] = "A\\soft";
  rig.data.textTables[25][1] = "B";
  rig.data.textTables[25][2] = "C\\hard";
  rig.Edit(kGT8);
  rig.Show(801);
  // Entries with a backslash give their padded description, while entry 1 has none and gives an
  // empty tip.
  EXPECT_EQ(rig.state.page.choiceTips[kCheck3a][0], " soft ");
  EXPECT_EQ(rig.state.page.choiceTips[kCheck3a][1], "");
  EXPECT_EQ(rig.state.page.choiceTips[kCheck3a][2], " hard ");
}

// The window's own mouse rules: the wheel's notches, a move over the bare window, deactivation.
TEST(PageWindowRules, WheelStepsAddUpToNotchesAndGoToScroll) {
  // Wheel steps add up in units of 120 per notch. A single 60 scrolls nothing, the second 60
  // completes one notch, and −240 scrolls two notches back.
  PageRig rig;
  rig.state.WheelTurned(60);
  EXPECT_TRUE(rig.calls.empty());
  rig.state.WheelTurned(60);
  rig.state.WheelTurned(-240);
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"scroll 1", "scroll -2"}));
  // A move over the bare window clears the wheel target.
  rig.state.WheelTarget = {PageControlKind::kSlider, 2};
  rig.state.MovedOverBareWindow();
  EXPECT_TRUE(rig.state.WheelTarget.Empty());
  rig.calls.clear();
  // Deactivation asks for the chain drag to end only while a drag is running.
  rig.state.ProgramDeactivated();
  rig.state.ChainDragging = true;
  rig.state.ProgramDeactivated();
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"end chain drag"}));
}

}  // namespace
}  // namespace tnr::testing
