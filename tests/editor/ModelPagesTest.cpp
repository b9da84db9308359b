// The pages only one model has, built from the program's own layouts and data files: the bytes
// their controls edit and the focus order where the layouts bind something other than the
// obvious, the block address each leaves, the master pages' chain, the GT-6 and GT-8 pedal pages'
// moved controls and target lists, the GT-10 customize page's channel and way back.
#include <map>
#include <string>

#include "../bank/PictureRig.h"
#include "PageRig.h"
#include "editor/AssignEditor.h"
#include "editor/EditorTables.h"
#include "model/Applicability.h"

namespace tnr::testing {
namespace {

// The page's knobs and faders in the pedals' order ("knob 2:164", " min 40" where a knob starts
// above 0), then its check objects in pool order.
std::vector<std::string> BoundControls(PageRig& rig) {
  std::vector<std::string> out;
  const PageModel& p = rig.state.page;
  for (int i = 0; i < rig.state.PageValueCount; ++i) {
    const PageControlRef& r = rig.state.PageValueControls[static_cast<size_t>(i)];
    if (r.kind == PageControlKind::kKnob) {
      const KnobPart& k = p.knobs[static_cast<size_t>(r.index)];
      out.push_back("knob " + std::to_string(r.index) + ":" + std::to_string(k.tFormat) +
                    (k.min ? " min " + std::to_string(k.min) : ""));
    } else {
      out.push_back("slider " + std::to_string(r.index) + ":" + std::to_string(p.sliders[static_cast<size_t>(r.index)].tFormat));
    }
  }
  for (int k = 0; k < kPageChecks; ++k)
    if (p.checkShown[static_cast<size_t>(k)])
      out.push_back(std::string(kPageCheckNames[k]) + ":" + std::to_string(rig.CheckObject(PageCheck(k)).TFormat()));
  return out;
}

// The page model with the program's assign editor, and a chain that ends the page's loading as
// the real one does; the view notes whether the page was loading when the chain's frame showed.
struct ModelPageRig : PageRig {
  struct View : RecordingView {
    const EditorState* s = nullptr;
    int chainShown = 0;
    bool loadingWhenShown = false;
    void PartChanged(PagePart part, int index) override {
      RecordingView::PartChanged(part, index);
      if (part == PagePart::kMasterFrame && s->page.masterFrameVisible) {
        ++chainShown;
        loadingWhenShown = s->PageLoading;
      }
    }
  } watch;

  ModelPageRig() : PageRig(&ProgramTables()) {
    watch.s = &state;
    state.page.SetView(&watch);
    state.assign.FillHooks();
    state.hooks.DrawEffectChain = [this] {
      calls.push_back("chain");
      state.PageLoading = false;
    };
  }
  void Open(int32_t model) {
    Edit(model);
    state.assign.ShowModelLists(*EditorRowOf(model));
  }
  // The row kinds of the last build that ran, in order.
  std::vector<RowKind> Kinds() const {
    std::vector<RowKind> out;
    for (const PageBuildStep& s : state.page.LastBuild()) out.push_back(s.kind);
    return out;
  }
  // Where the first row of a kind ran in the last build, -1 none.
  int FirstOf(RowKind kind) const {
    const auto k = Kinds();
    const auto it = std::find(k.begin(), k.end(), kind);
    return it == k.end() ? -1 : static_cast<int>(it - k.begin());
  }
};

constexpr int32_t kUntouched = 0x1234;  // BlockAddress before the build
constexpr int32_t kAnything = -999;

struct PageCase {
  const char* what;
  int32_t model, code;
  std::vector<std::pair<int, int>> bytes;  // the patch: all zeros but these
  std::vector<std::string> bound;          // every binding, in order (empty: not compared)
  int32_t base = kAnything;                // BlockBaseIndex after the build
  int32_t address = kAnything;             // BlockAddress after the build, kUntouched when left
  std::vector<int> unbound = {};           // bytes that no control edits
};

TEST(ModelPages, TheBytesTheirControlsEditAndTheAddressTheyLeave) {
  const std::vector<PageCase> cases = {
      {"GT-3 feedbacker: fundamental and harmonic crosswise", kGT3, 303, {},
       {"knob 0:11", "knob 1:13", "knob 2:12", "knob 3:14", "knob 4:15", "knob 5:16", "knob 6:17", "Check2a:10",
        "Check2b:18"},
       10, 0x0C000000},
      {"GT-3 pre-amp: the type fader one below B", kGT3, 311, {},
       {"knob 0:56", "knob 1:57", "knob 2:58", "knob 3:59", "knob 4:60", "knob 5:61", "slider 0:55", "slider 1:64",
        "knob 6:65", "knob 7:66", "Check1a:62", "Check3a:63"},
       56, 0x0C000400},
      {"GT-3 harmonist leaves two bytes without a control", kGT3, 313, {}, {}, 79, 0x0C000600, {85, 93}},
      {"GT-3 master: absolute bytes", kGT3, 328, {}, {"knob 0:201", "knob 1:202", "knob 2:205", "knob 3:206", "knob 4:207"},
       -1, 0x0C000A03},
      {"GT-5 feedbacker: fundamental and harmonic crosswise", kGT5, 500, {},
       {"knob 0:25", "knob 1:27", "knob 2:26", "knob 3:28", "knob 4:29", "knob 5:30"}, 25, kUntouched},
      {"GT-5 speaker: knobs 6 and 7 of the pool", kGT5, 509, {}, {"slider 0:68", "slider 1:69", "knob 6:70", "knob 7:71"},
       68, kUntouched},
      {"GT-5 harmonist", kGT5, 511, {}, {}, 82, kUntouched, {89, 97, 99}},
      {"GT-5 delay", kGT5, 521, {}, {}, 164, kUntouched, {167}},
      {"GT-5 master", kGT5, 525, {}, {"knob 0:195", "knob 1:196", "knob 2:197", "knob 3:198"}, -1, kUntouched},
      {"GT-6 pre-amp: the type fader one below B", kGT6, 613, {},
       {"knob 0:69", "knob 1:70", "knob 2:71", "knob 3:72", "knob 4:73", "knob 5:74", "slider 0:68", "slider 1:78",
        "slider 2:79", "knob 6:80", "knob 7:81", "Check1a:75", "Check1b:77", "Check3a:76"},
       69, 0x0B000300},
      {"GT-6 master: its own B, byte 248 left", kGT6, 634, {},
       {"knob 0:244", "knob 1:245", "knob 2:246", "knob 3:247", "knob 4:249"}, 244, 0x0B000900, {248}},
      {"GT-8 reverb", kGT8, 864, {},
       {"slider 0:467", "knob 0:468", "knob 1:469", "slider 1:470", "slider 2:471", "knob 2:472", "knob 3:473",
        "knob 4:474"},
       467, 0x0D000D00},
      {"GT-8 master: absolute bytes, 480 two bytes", kGT8, 865, {},
       {"knob 0:476", "knob 1:477", "knob 2:479", "knob 3:480", "knob 4:482", "Check3a:478", "Check4a:483"}, -1,
       0x0D000E00, {481}},
      {"GT-8 pedals: knob 2 alone", kGT8, 866, {},
       {"slider 0:517", "slider 1:519", "knob 2:659", "Check1a:485", "Check1b:516", "Check1c:518"}, -1, 0x0D001500},
      {"GT-10 customize, channel A", kGT10, 1004, {},
       {"slider 0:161", "knob 0:162", "knob 1:163", "knob 2:164", "knob 3:165", "knob 4:166", "knob 5:167",
        "slider 1:168", "knob 6:169", "knob 7:170", "Check2a:172", "Check4a:171"},
       161, 0x60000100},
      {"GT-10 customize, channel B", kGT10, 1004, {{130, 1}},
       {"slider 0:193", "knob 0:194", "knob 1:195", "knob 2:196", "knob 3:197", "knob 4:198", "knob 5:199",
        "slider 1:200", "knob 6:201", "knob 7:202", "Check2a:204", "Check4a:203"},
       193, 0x60000100},
      {"GT-10 sub-wah in FX2: knob 4 left of knob 3", kGT10, 1042, {},
       {"slider 0:1158", "knob 0:1159", "knob 1:1160", "knob 2:1161", "knob 4:1162", "knob 3:1163"}, 1158, 0x60000600},
      {"GT-10 sub-wah in FX1", kGT10, 1008, {}, {"slider 0:688", "knob 0:689", "knob 1:690", "knob 2:691", "knob 4:692", "knob 3:693"},
       688, 0x60000200},
      {"GT-10 graphic EQ in FX2", kGT10, 1045, {}, {}, 1164, 0x60000600},
      {"GT-10 pan in FX2", kGT10, 1067, {}, {"knob 0:773", "knob 1:774", "knob 2:775", "knob 3:776", "Check2a:772"}, 772,
       0x60000600},
      {"GT-10 reverb: the two-byte pre-delay first", kGT10, 1076, {},
       {"slider 0:1259", "knob 0:1268", "knob 1:1260", "slider 1:1262", "slider 2:1263", "knob 2:1264", "knob 3:1267",
        "knob 4:1265", "knob 5:1266"},
       1259, 0x60000A30, {1261, 1269}},
      {"GT-10 pedal functions: the foot volume's knobs first", kGT10, 1077, {},
       {"knob 5:1300", "knob 6:1301", "knob 7:1302", "knob 0:1294", "knob 1:1295", "knob 2:1296", "knob 3:1297",
        "knob 4:1298", "slider 0:1279", "slider 1:1280", "slider 2:1281", "slider 3:1282", "Check1b:1315",
        "Check1c:1500", "Check1d:1501", "Check2a:1274", "Check4a:1303"},
       1294, 0x60000A40, {1299}},
      {"GT-10 wah: no switch address", kGT10, 1078, {}, {}, 1283, -1},
      {"GT-10 master: the tempo from its first value, the patch's byte 17", kGT10, 1079, {},
       {"knob 0:1306", "knob 1:1307", "knob 2:1308", "knob 3:1309", "knob 4:1310", "knob 5:1311", "knob 9:1498",
        "knob 6:1312", "slider 1:1314", "slider 0:17", "knob 7:1333", "knob 8:1334", "Check1b:1331",
        "Check3a:1332"},
       1331, -1, {1313}},
      {"GT-10 noise suppressors", kGT10, 1080, {},
       {"knob 0:1324", "knob 1:1325", "knob 2:1328", "knob 3:1329", "Check1a:1323", "Check1b:1327", "Check3a:1326",
        "Check3b:1330"},
       -1, -1},
  };
  ModelPageRig rig;
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    rig.Open(c.model);
    for (auto [i, v] : c.bytes) rig.state.EditBuffer[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
    rig.state.BlockAddress = kUntouched;
    rig.state.AssignChoice = 0;
    rig.state.PageCode = -1;
    rig.Show(c.code);
    for (const PageBuildStep& s : rig.state.page.LastBuild()) EXPECT_FALSE(s.skipped) << s.row << " " << s.why;
    const std::vector<std::string> bound = BoundControls(rig);
    if (!c.bound.empty()) {
      EXPECT_EQ(bound, c.bound);
    }
    for (int b : c.unbound)
      for (const std::string& s : bound) EXPECT_EQ(s.find(":" + std::to_string(b)), std::string::npos) << s;
    if (c.base != kAnything) {
      EXPECT_EQ(rig.state.BlockBaseIndex, c.base);
    }
    if (c.address != kAnything) {
      EXPECT_EQ(rig.state.BlockAddress, c.address);
    }
  }
}

// The pre-amp pages set the sign of their value texts from the type fader before the block
// address (which the GT-5's page never sets); the knobs' value boxes and the captions by code.
TEST(ModelPages, ThePreampPagesRunTheSignSwitch) {
  ModelPageRig rig;
  for (auto [model, code] : {std::pair{kGT3, 311}, std::pair{kGT5, 508}, std::pair{kGT6, 613}}) {
    SCOPED_TRACE(code);
    rig.Open(model);
    rig.calls.clear();
    rig.Show(code);
    EXPECT_EQ(rig.Count("sign switch"), 1);
    const int offset = rig.FirstOf(RowKind::kOffset);
    if (model == kGT5) EXPECT_EQ(offset, -1);
    else EXPECT_GT(offset, rig.FirstOf(RowKind::kCall));
  }
  // The GT-6 page puts its second caption on Label2(2).
  EXPECT_TRUE(rig.state.page.captions[2].visible);
  EXPECT_EQ(rig.state.page.captions[2].text, "Levels");
  EXPECT_FALSE(rig.state.page.captions[1].visible);
}

// Every master page draws the chain and shows its frame while the page is still loading, so that
// what the page's refresh raises is not taken for an edit.
TEST(ModelPages, TheMasterPagesShowTheChainWhileLoading) {
  ModelPageRig rig;
  for (auto [model, code] : {std::pair{kGT3, 328}, std::pair{kGT5, 525}, std::pair{kGT6, 634}, std::pair{kGT8, 865},
                             std::pair{kGT10, 1080}}) {
    SCOPED_TRACE(code);
    rig.Open(model);
    rig.calls.clear();
    rig.watch.chainShown = 0;
    rig.Show(code);
    EXPECT_EQ(rig.Count("chain"), 1);
    EXPECT_EQ(rig.watch.chainShown, 1);
    EXPECT_TRUE(rig.watch.loadingWhenShown);
    EXPECT_TRUE(rig.state.page.masterFrameVisible);
    EXPECT_FALSE(rig.state.PageLoading);
  }
  // The next page hides the chain again.
  rig.Show(1079);
  EXPECT_FALSE(rig.state.page.masterFrameVisible);
  EXPECT_EQ(rig.Count("chain"), 1);
}

// The GT-10 pan sets its base and address before the page frame (and so before the type
// selector and the heading that the frame builds).
TEST(ModelPages, TheGT10PanSetsItsBlockBeforeTheFrame) {
  ModelPageRig rig;
  rig.Open(kGT10);
  rig.Show(1067);
  EXPECT_LT(rig.FirstOf(RowKind::kSet), rig.FirstOf(RowKind::kFrame));
  EXPECT_LT(rig.FirstOf(RowKind::kOffset), rig.FirstOf(RowKind::kFrame));
}

// The customize page's way back: the "Back" button on the third picture pair, at its own place.
TEST(ModelPages, TheCustomizePageShowsTheWayBack) {
  ModelPageRig rig;
  rig.Open(kGT10);
  rig.Show(1004);
  const PageModel& p = rig.state.page;
  EXPECT_TRUE(p.goButtons[0].visible);
  EXPECT_TRUE(p.goLabels[0].visible);
  EXPECT_FALSE(p.goButtons[1].visible);
  EXPECT_EQ(p.goButtons[0].tag, 2);
  EXPECT_EQ((std::array{p.goButtons[0].left, p.goButtons[0].top, p.goLabels[0].left, p.goLabels[0].top}),
            (std::array{6330, 3030, 6660, 3060}));
  EXPECT_EQ(p.goLabels[0].text, "Back");
  // Back on the pre-amp page the button is an "Edit" button again, on its own picture.
  rig.state.EditBuffer[144] = 39;
  rig.Show(1003);
  EXPECT_EQ(p.goButtons[0].tag, 0);
  EXPECT_EQ(p.goLabels[0].text, "Edit");
  EXPECT_EQ(p.goButtons[0].left, 1185);
}

TEST(ModelPages, TheGT8PedalsPageMovesTheRangeFader) {
  ModelPageRig rig;
  rig.Open(kGT8);
  rig.state.EditBuffer[521] = 10;
  rig.state.EditBuffer[522] = 90;
  rig.Show(866);
  const PageModel& p = rig.state.page;
  const RangePart& r = p.ranges[0];
  EXPECT_TRUE(r.visible);
  EXPECT_EQ((std::array{r.left, r.max, r.minValue, r.maxValue, r.vLine}), (std::array{180, 100, 10, 90, -1}));
  EXPECT_FALSE(r.nonOverlap);
  EXPECT_FALSE(p.ranges[1].visible);
  EXPECT_EQ(rig.state.AssignChoice, -1);
  EXPECT_EQ(p.assLabels[7].left, 690);
  EXPECT_EQ(p.assLabels[9].left, 2280);
  for (int l : {7, 8, 9, 10, 11}) EXPECT_TRUE(p.assLabels[static_cast<size_t>(l)].visible) << l;
  for (int l : {0, 1, 2, 3, 4, 5, 6}) EXPECT_FALSE(p.assLabels[static_cast<size_t>(l)].visible) << l;
  for (const ListPart& l : p.combos) EXPECT_FALSE(l.visible);
  EXPECT_EQ(rig.state.page.knobs[0].visible || rig.state.page.knobs[1].visible, false);
  // The user drags the pedal's range: the GT-8's own bytes take it.
  rig.state.page.RangeMoved(0, 20, 80);
  rig.state.assign.DblVSlider1_Change();
  EXPECT_EQ(rig.state.EditBuffer[521], 20);
  EXPECT_EQ(rig.state.EditBuffer[522], 80);
}

// The GT-6 expression pedal: its own range moved left, the target's lists moved right and filled
// from the two-byte target, the target's range from two bytes each.
TEST(ModelPages, TheGT6ExpressionPedalFillsItsTarget) {
  ModelPageRig rig;
  rig.Open(kGT6);
  std::array<uint8_t, kPatchBytes>& b = rig.state.EditBuffer;
  b[278] = 12;
  b[279] = 99;
  b[282] = 5;
  b[283] = 3;
  b[284] = 0;
  b[285] = 7;
  b[286] = 0;
  b[287] = 100;
  rig.state.AssignChoice = 3;
  rig.Show(635);
  const PageModel& p = rig.state.page;
  for (const PageBuildStep& s : p.LastBuild()) EXPECT_FALSE(s.skipped) << s.row << " " << s.why;
  EXPECT_EQ(rig.state.AssignChoice, -2);
  EXPECT_EQ(rig.state.AssignTarget, 643);
  EXPECT_FALSE(rig.state.AssignWaveSource);
  // The block list shows the block that holds target 643; its parameter list holds it.
  int32_t shownBlock = -1;
  {
    int32_t t = 643;
    shownBlock = AdjustParameterValue(t, false, kGT6);
  }
  EXPECT_EQ(p.combos[AssignEditor::kBlockList].listIndex, shownBlock);
  // The parameter list's key: the list key, then the wave pedal's state.
  EXPECT_EQ(p.combos[AssignEditor::kParamList].tag,
            AssignListTag(shownBlock, p.combos[AssignEditor::kGroupList].listIndex) + "False");
  const RangePart& own = p.ranges[0];
  EXPECT_EQ((std::array{own.left, own.max, own.vLine, own.minValue, own.maxValue}), (std::array{780, 100, 1740, 12, 99}));
  EXPECT_FALSE(own.nonOverlap);
  EXPECT_EQ(p.ranges[1].minValue, 7);
  EXPECT_EQ(p.ranges[1].maxValue, 100);
  for (int l : {2, 3}) EXPECT_EQ(p.assLabels[static_cast<size_t>(l)].left, 4200);
  for (int l : {6, 7}) EXPECT_EQ(p.assLabels[static_cast<size_t>(l)].left, 1290);
  EXPECT_EQ(p.assLabels[6].text, "Target");
  EXPECT_EQ(p.assLabels[9].left, 2730);
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(p.combos[static_cast<size_t>(c)].visible);
    EXPECT_EQ(p.combos[static_cast<size_t>(c)].left, 4200);
  }
  EXPECT_FALSE(p.combos[AssignEditor::kSourceList].visible);
  EXPECT_EQ(BoundControls(rig), (std::vector<std::string>{"Check1a:280", "Check2a:288"}));
  EXPECT_EQ(rig.state.BlockBaseIndex, 282);
  EXPECT_EQ(rig.state.BlockAddress, 0x0B000C00);
  // The user drags the pedal's own range: bytes 278 and 279 take it.
  rig.state.page.RangeMoved(0, 5, 60);
  rig.state.assign.DblVSlider1_Change();
  EXPECT_EQ(b[278], 5);
  EXPECT_EQ(b[279], 60);

  // The list key joins the two list positions in decimal: a target in a block with type groups.
  int32_t block = -1, group = -1;
  for (int32_t t = 0; t < 16384 && group < 10; ++t) {
    b[282] = static_cast<uint8_t>(t >> 7);
    b[283] = static_cast<uint8_t>(t & 0x7F);
    rig.state.PageCode = -1;
    rig.Show(635);
    block = p.combos[AssignEditor::kBlockList].listIndex;
    group = p.combos[AssignEditor::kGroupList].listIndex;
  }
  ASSERT_GE(group, 10);
  EXPECT_EQ(p.combos[AssignEditor::kParamList].tag, std::to_string(block) + "x" + std::to_string(group) + "False");
}

// The GT-6 assign page: the controller knob by the assign shown, the mode on the record's byte 7
// (assign 1's: the page binds it once), then the assign loaded. After the expression pedal page,
// the assign page's controls are back in their places.
TEST(ModelPages, TheGT6AssignPageAfterTheExpressionPedal) {
  ModelPageRig rig;
  rig.Open(kGT6);
  rig.Show(635);
  ASSERT_EQ(rig.state.page.ranges[0].left, 780);
  rig.state.AssignChoice = 2;
  rig.Show(637);
  const PageModel& p = rig.state.page;
  for (const PageBuildStep& s : p.LastBuild()) EXPECT_FALSE(s.skipped) << s.row << " " << s.why;
  EXPECT_EQ(p.knobs[0].tFormat, 10024);
  EXPECT_TRUE(p.knobs[0].visible);
  EXPECT_EQ(rig.CheckObject(kCheck2a).TFormat(), 307);
  EXPECT_EQ(rig.state.BlockBaseIndex, 300);
  EXPECT_EQ(p.ranges[0].left, 4065);
  EXPECT_EQ(p.ranges[0].max, 127);
  EXPECT_EQ(p.ranges[0].vLine, 195);
  EXPECT_TRUE(p.ranges[0].nonOverlap);
  EXPECT_EQ(p.assLabels[6].text, "Source");
  for (int l : {6, 7}) EXPECT_EQ(p.assLabels[static_cast<size_t>(l)].left, 4575);
  for (int l : {2, 3}) EXPECT_EQ(p.assLabels[static_cast<size_t>(l)].left, 2250);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(p.combos[static_cast<size_t>(c)].left, 2250);
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(p.combos[static_cast<size_t>(c)].visible);
  // The assign's switch: block 15 + 2.
  EXPECT_EQ(rig.state.BlockAddress, 0x0B001100);
  // Building 635 again does not put the controls back first.
  rig.Show(635);
  rig.Show(635);
  EXPECT_EQ(p.ranges[0].left, 780);
}

// After the GT-8 pedals page the assign page finds its range fader and captions in their places.
TEST(ModelPages, TheGT8AssignPageAfterThePedalsPage) {
  ModelPageRig rig;
  rig.Open(kGT8);
  rig.Show(866);
  rig.Show(866);
  const PageModel& p = rig.state.page;
  EXPECT_EQ(p.ranges[0].left, 180);
  EXPECT_EQ(p.assLabels[7].left, 690);
  rig.state.AssignChoice = 1;
  rig.Show(867);
  EXPECT_EQ(p.ranges[0].left, 4065);
  EXPECT_EQ(p.ranges[0].max, 127);
  EXPECT_EQ(p.assLabels[7].left, 4575);
  EXPECT_TRUE(p.ranges[0].visible);
  EXPECT_EQ(rig.state.AssignChoice, 1);
}

}  // namespace
}  // namespace tnr::testing
