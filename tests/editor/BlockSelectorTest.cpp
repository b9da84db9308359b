// The block selector on the page model: the page of each block, type and controller of every
// model (each code the routing table's page of that block), switching blocks on and off in the
// edit buffer and on the unit, the pictures of the blocks' states and the pre-amp page's switch.
#include <gtest/gtest.h>

#include <set>

#include "EditingRig.h"
#include "TestPages.h"

namespace tnr::testing {
namespace {

// Every page a block gives, for every value of its type byte and every controller, is a page of
// that block; a type beyond the block's types gives its first page.
TEST(BlockSelector, EveryBlockGivesAPageOfItsOwnForEveryTypeByte) {
  const auto routes = ProgramPageRoutes();
  for (int32_t model : kAllModels) {
    const BlockPages* pages = BlockPagesOf(model);
    ASSERT_NE(pages, nullptr);
    for (int32_t block = 0; block <= pages->assignBlock; ++block) {
      std::set<int32_t> codes;
      for (int32_t assign : {-2, -1, 0, 7}) {
        for (int type = 0; type < 128; ++type) {
          std::array<uint8_t, kPatchBytes> buffer{};
          buffer.fill(static_cast<uint8_t>(type));
          const auto code = BlockPageCode(model, block, assign, buffer);
          ASSERT_TRUE(code);
          const PageRoute* route = FindPageRoute(routes, *code);
          ASSERT_NE(route, nullptr) << model << " block " << block << " type " << type;
          EXPECT_EQ(route->model, model);
          EXPECT_EQ(route->block, block) << *code;
          codes.insert(*code);
        }
      }
      // Each block reaches every page the routing table gives it (the GT-10 customize page is
      // reached from the pre-amp page).
      for (const PageRoute& r : routes) {
        if (r.model == model && r.block == block && r.code != 1004) {
          EXPECT_TRUE(codes.count(r.code)) << r.code;
        }
      }
    }
    // Past the model's blocks: its base page.
    EXPECT_EQ(BlockPageCode(model, pages->assignBlock + 1, 0, std::array<uint8_t, kPatchBytes>{}), pages->basePage);
  }
  EXPECT_FALSE(BlockPageCode(7, 0, 0, std::array<uint8_t, kPatchBytes>{}));
}

TEST(BlockSelector, TheBlocksPagesByTypeAndController) {
  struct Row {
    int32_t model, block, typeByte;
    uint8_t type;
    int32_t assign, code;
  };
  const Row rows[] = {
      {kGT3, 6, 78, 4, 0, 317},   {kGT3, 0, 1, 5, 0, 305},     {kGT3, 11, -1, 0, -2, 329},
      {kGT3, 11, -1, 0, -1, 330}, {kGT3, 11, -1, 0, 3, 331},   {kGT5, 8, 81, 9, 0, 520},
      {kGT5, 14, -1, 0, -1, 527}, {kGT6, 5, 95, 15, 0, 630},   {kGT6, 1, 44, 2, 0, 611},
      {kGT8, 12, -1, 0, -2, 866}, {kGT8, 12, -1, 0, -1, 866},  {kGT8, 12, -1, 0, 0, 867},
      {kGT8, 7, 212, 32, 0, 861}, {kGT8, 7, 212, 33, 0, 829},  {kGT8, 7, 212, 100, 0, 829},
      {kGT8, 0, 2, 22, 0, 800},   {kGT10, 5, 727, 33, 0, 1073}, {kGT10, 4, 257, 34, 0, 1006},
      {kGT10, 13, -1, 0, -2, 1081}, {kGT10, 9, -1, 0, 0, 1077},
  };
  for (const Row& r : rows) {
    std::array<uint8_t, kPatchBytes> buffer{};
    if (r.typeByte >= 0) buffer[static_cast<size_t>(r.typeByte)] = r.type;
    EXPECT_EQ(BlockPageCode(r.model, r.block, r.assign, buffer), r.code)
        << r.model << " block " << r.block << " type " << int(r.type);
  }
}

TEST(BlockSelector, AClickSelectsTheBlockAndASecondOneSwitchesIt) {
  EditingRig rig;
  rig.Edit(kGT3, 0);
  rig.state.OnOffByteIndex = {0, 26, 36, 48, 54, 67, 77, 178, 186, 193, 204, -1, -1, -1, -1, -1, -1};
  rig.state.EditBuffer[78] = 4;
  rig.state.EditBuffer[77] = 1;
  rig.state.SelectedBlock = 2;
  rig.parts.blocks.OnOff2_Click(6);
  EXPECT_EQ(rig.state.PageCode, 317);
  EXPECT_EQ(rig.state.SelectedBlock, 6);
  EXPECT_FALSE(rig.shown.captionSelected[2]);
  EXPECT_TRUE(rig.shown.captionSelected[6]);
  EXPECT_EQ(rig.state.BlockAddress, 0x0C000600);
  EXPECT_TRUE(rig.Sent().empty());

  rig.parts.blocks.OnOff2_Click(6);
  EXPECT_EQ(rig.state.PageCode, 317);
  EXPECT_EQ(rig.state.EditBuffer[77], 0);
  EXPECT_FALSE(rig.state.BlockOn[6]);
  EXPECT_EQ(rig.shown.switches[6], 0);
  EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.At(0x0C000600, {0})});
  rig.parts.blocks.OnOff2_Click(6);
  EXPECT_EQ(rig.state.EditBuffer[77], 1);
  EXPECT_EQ(rig.shown.switches[6], 1);
  EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.At(0x0C000600, {1})});
  // Another byte stays as it was.
  EXPECT_EQ(rig.state.EditBuffer[78], 4);
}

// A negative index shows the block's page again as a new selection, switching nothing.
TEST(BlockSelector, ANegativeIndexSelectsTheBlockAgainWithoutSwitchingIt) {
  EditingRig rig;
  rig.Edit(kGT8, 1);
  rig.state.OnOffByteIndex[4] = 149;
  rig.parts.blocks.OnOff2_Click(4);
  rig.state.PageCode = 999;
  rig.parts.blocks.OnOff2_Click(-4);
  EXPECT_EQ(rig.state.PageCode, 826);
  EXPECT_EQ(rig.state.PreviousPageCode, 999);
  EXPECT_EQ(rig.state.EditBuffer[149], 1);
}

// A switch that a file left above 1 counts as on: the click switches it off.
TEST(BlockSelector, ASwitchHoldingMoreThanOneGoesOff) {
  EditingRig rig;
  rig.Edit(kGT10, 0);
  rig.state.OnOffByteIndex[1] = 112;
  rig.state.EditBuffer[112] = 5;
  rig.state.SelectedBlock = 1;
  rig.state.BlockAddress = 0x60000070;
  rig.parts.blocks.OnOff2_Click(1);
  EXPECT_EQ(rig.state.EditBuffer[112], 0);
  EXPECT_EQ(rig.shown.switches[1], 0);
  EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.At(0x60000070, {0})});
}

// The GT-5's switches are bits: a block's in bytes 0..3, an assign's in bytes 4 and 5; the four
// bytes go out together, then the byte that makes the unit take them.
TEST(BlockSelector, TheGT5SwitchesItsBitsAndSendsTheirFourBytes) {
  struct Row {
    int32_t block, page, assign;
    int32_t byte;
    uint8_t bit;
    int32_t first;
  };
  const Row rows[] = {
      {5, 508, 0, 2, 2, 0},  {0, 500, 0, 3, 1, 0},  {13, 525, 0, 0, 2, 0}, {14, 528, 5, 4, 2, 4},
      {14, 528, 0, 5, 1, 4}, {14, 526, 0, 7, 1, 4}, {14, 527, 0, 7, 2, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.block) + " on " + std::to_string(r.page));
    EditingRig rig;
    rig.Edit(kGT5, 0);
    rig.state.OnOffByteIndex = {23, 32, 41, 52, 53, 58, 67, 71, 80, 163, 176, 182, 187, 194, -1, -1, -1};
    for (int i = 0; i < 8; ++i) rig.state.EditBuffer[static_cast<size_t>(i)] = static_cast<uint8_t>(0x10 + i);
    rig.state.SelectedBlock = r.block;
    rig.state.PageCode = r.page;
    rig.state.AssignChoice = r.assign;
    auto want = rig.state.EditBuffer;
    want[static_cast<size_t>(r.byte)] ^= r.bit;
    rig.parts.blocks.OnOff2_Click(static_cast<int16_t>(r.block));
    EXPECT_EQ(rig.state.EditBuffer, want);
    const std::vector<uint8_t> four(want.begin() + r.first, want.begin() + r.first + 4);
    EXPECT_EQ(rig.Sent(), (std::vector<std::vector<uint8_t>>{rig.At(0x0A000000 + r.first, four),
                                                             rig.At(0x0A000600, {0})}));
    if (r.block < 14) {
      EXPECT_EQ(rig.shown.switches[static_cast<size_t>(r.block)], (want[static_cast<size_t>(r.byte)] & r.bit) ? 1 : 0);
    }
  }
}

TEST(BlockSelector, TheAssignBlockSwitchesTheControllerShown) {
  struct Row {
    int32_t model, page, assign, byte;
  };
  const Row rows[] = {
      {kGT3, 329, 0, 231}, {kGT3, 330, 0, 238}, {kGT3, 331, 2, 278}, {kGT6, 635, 0, 277}, {kGT6, 636, 0, 289},
      {kGT6, 637, 7, 382}, {kGT8, 866, -1, 520}, {kGT8, 867, 1, 540}, {kGT10, 1081, 3, 1418},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.page);
    EditingRig rig;
    rig.Edit(r.model, 0);
    const int32_t g = BlockPagesOf(r.model)->assignBlock;
    rig.state.SelectedBlock = g;
    rig.state.PageCode = r.page;
    rig.state.AssignChoice = r.assign;
    rig.state.BlockAddress = rig.state.PatchBaseAddress | 0x0F00;
    auto want = rig.state.EditBuffer;
    want[static_cast<size_t>(r.byte)] = 1;
    rig.parts.blocks.OnOff2_Click(static_cast<int16_t>(g));
    EXPECT_EQ(rig.state.EditBuffer, want);
    EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.At(rig.state.PatchBaseAddress | 0x0F00, {1})});
    // On an assign page the selector shows the controller's state, and so do its marks.
    EXPECT_EQ(rig.shown.switches[static_cast<size_t>(g)], 1);
  }
}

// Without an assign shown the assign page names no controller byte: nothing is switched.
TEST(BlockSelector, AnAssignPageWithoutAnAssignSwitchesNothing) {
  EditingRig rig;
  rig.Edit(kGT10, 0);
  rig.state.SelectedBlock = 13;
  rig.state.PageCode = 1081;
  rig.state.AssignChoice = -2;
  const auto before = rig.state.EditBuffer;
  rig.parts.blocks.OnOff2_Click(13);
  EXPECT_EQ(rig.state.EditBuffer, before);
  EXPECT_TRUE(rig.Sent().empty());
}

TEST(BlockSelector, TheGT10sPedalBlocksShowTheirStateAndTakeNoSwitch) {
  EditingRig rig;
  rig.Edit(kGT10, 0);
  rig.state.OnOffByteIndex = {64, 112, 128, 240, 256, 726, 1210, 1242, 1258, -1, -1, -1, -1, -1, -1, -1, -1};
  rig.state.EditBuffer[1274] = 1;
  rig.state.EditBuffer[1279] = 4;
  rig.parts.blocks.ShowBlockStates();
  EXPECT_EQ(rig.shown.switches[9], 1);   // "Pedal"
  EXPECT_EQ(rig.shown.switches[10], 0);  // "WAH"
  EXPECT_EQ(rig.shown.switches[11], 1);  // "Mstr": always
  EXPECT_EQ(rig.shown.switches[12], 0);  // "Ch+NS"
  rig.state.EditBuffer[1279] = 5;
  rig.state.EditBuffer[1323] = 1;
  rig.parts.blocks.ShowBlockStates();
  EXPECT_EQ(rig.shown.switches[9], 0);
  EXPECT_EQ(rig.shown.switches[10], 1);
  EXPECT_EQ(rig.shown.switches[12], 1);
  rig.state.EditBuffer[1274] = 0;
  rig.state.EditBuffer.fill(0);
  rig.parts.blocks.ShowBlockStates();
  EXPECT_EQ(rig.shown.switches[11], 1);
  // A second click on "Pedal" changes nothing and sends nothing.
  rig.parts.blocks.OnOff2_Click(9);
  ASSERT_EQ(rig.state.PageCode, 1077);
  rig.Sent();
  const auto before = rig.state.EditBuffer;
  rig.parts.blocks.OnOff2_Click(9);
  EXPECT_EQ(rig.state.EditBuffer, before);
  EXPECT_TRUE(rig.Sent().empty());
}

// What the assign selector shows away from the assign pages: any pedal function or assign on.
TEST(BlockSelector, TheAssignBlocksPictureOnAnyOtherPage) {
  struct Row {
    int32_t model, byte;
  };
  const Row rows[] = {{kGT3, 231}, {kGT3, 358}, {kGT5, 6}, {kGT6, 280}, {kGT6, 382}, {kGT8, 516},
                      {kGT8, 518}, {kGT8, 642}, {kGT10, 1482}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.model) + " byte " + std::to_string(r.byte));
    EditingRig rig;
    rig.Edit(r.model, 0);
    const int32_t g = BlockPagesOf(r.model)->assignBlock;
    rig.state.PageCode = BlockPagesOf(r.model)->basePage;
    rig.parts.blocks.ShowAssignBlockState();
    EXPECT_EQ(rig.shown.switches[static_cast<size_t>(g)], 0);
    rig.state.EditBuffer[static_cast<size_t>(r.byte)] = 1;
    rig.parts.blocks.ShowAssignBlockState();
    EXPECT_EQ(rig.shown.switches[static_cast<size_t>(g)], 1);
  }
}

// After a switch on the master page the chain is drawn again; on an assign page the marks and
// every picture are shown again.
TEST(BlockSelector, ASwitchRedrawsTheChainOrTheAssignMarks) {
  EditingRig rig;
  rig.Edit(kGT8, 0);
  rig.state.OnOffByteIndex[11] = 475;
  rig.parts.blocks.OnOff2_Click(11);
  ASSERT_EQ(rig.state.PageCode, 865);
  rig.calls.clear();
  rig.parts.blocks.OnOff2_Click(11);
  EXPECT_EQ(rig.calls, std::vector<std::string>{"chain"});

  rig.state.AssignChoice = 2;
  rig.parts.blocks.OnOff2_Click(12);
  ASSERT_EQ(rig.state.PageCode, 867);
  ASSERT_EQ(rig.state.TypeSelectorKind, 12);
  rig.calls.clear();
  rig.shown.switches.fill(-1);
  rig.parts.blocks.OnOff2_Click(12);
  EXPECT_EQ(rig.state.EditBuffer[557], 1);
  EXPECT_TRUE(rig.shown.lit[3]);  // " 3 "
  EXPECT_EQ(rig.shown.switches[0], 0);
  EXPECT_EQ(rig.shown.switches[12], 1);
  EXPECT_TRUE(rig.calls.empty());
}

// With the editor link on, a new block's page takes the blinking focus on its first control.
TEST(BlockSelector, ANewPageTakesTheFocusWhileTheLinkIsOn) {
  EditingRig rig;
  rig.Edit(kGT8, 0);
  rig.state.EditBuffer[2] = 18;  // the FX1 block holds the humaniser
  rig.Route({kEveryControlPage, {826, kGT8, 4, 9, "OD", 5865, 1800, 100, 1536, kEveryControlRows}});
  rig.state.SelectedBlock = -1;
  rig.parts.blocks.OnOff2_Click(0);
  ASSERT_EQ(rig.state.PageCode, 818);
  rig.state.EditFocusIndex = 2;
  rig.midi.link.editLink = true;
  rig.shown.calls.clear();
  rig.parts.blocks.OnOff2_Click(4);
  ASSERT_EQ(rig.state.PageCode, 826);
  EXPECT_EQ(rig.shown.calls, (std::vector<std::string>{"restore knob 2", "toggle knob 0"}));
  EXPECT_EQ(rig.state.EditFocusIndex, 0);
  EXPECT_TRUE(rig.state.LiveTimer().IsActive());
  // With the link off a page change leaves the highlight alone.
  rig.midi.link.editLink = false;
  rig.shown.calls.clear();
  rig.parts.blocks.OnOff2_Click(0);
  EXPECT_TRUE(rig.shown.calls.empty());
}

TEST(BlockSelector, TheGoButtonsSwitchOnlyBetweenThePreampPages) {
  EditingRig rig;
  rig.Edit(kGT10, 0);
  rig.parts.blocks.OnOff2_Click(2);
  ASSERT_EQ(rig.state.PageCode, 1003);
  rig.parts.blocks.GoButton_Click(1);
  EXPECT_EQ(rig.state.PageCode, 1004);
  EXPECT_EQ(rig.state.PreviousPageCode, 1003);
  rig.parts.blocks.GoButton_Click(0);
  EXPECT_EQ(rig.state.PageCode, 1003);
  rig.parts.blocks.OnOff2_Click(1);
  rig.parts.blocks.GoButton_Click(0);
  EXPECT_EQ(rig.state.PageCode, 1002);
  EXPECT_EQ(rig.state.PreviousPageCode, 1003);
}

}  // namespace
}  // namespace tnr::testing
