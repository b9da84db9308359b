// The assign page's target lists as plain lists: for a target block, the group kept for it, a
// target and the source, what the group list and the parameter list hold and select, the group's
// run and the lists' keys, on tables whose entry k of text table n reads "Tn.k".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "../support/FixtureProgramData.h"
#include "editor/AssignTargets.h"
#include "editor/PageModel.h"
#include "model/ModelCodes.h"
#include "model/ParamRemap.h"

namespace tnr::testing {
namespace {

// Enough entries for the target names of every model (the GT-8's reach 480).
const ProgramData& Tables() {
  static const ProgramData data = MakeFixtureProgramData(620);
  return data;
}

std::vector<int32_t> Targets(std::initializer_list<int32_t> fixed, int32_t first, int32_t last) {
  std::vector<int32_t> out(fixed);
  for (int32_t t = first; t <= last; ++t) out.push_back(t);
  return out;
}

// What the two lists came to.
struct Lists {
  ListPart groups, params;
  int32_t target = 0, item = 0, groupFirst = -7, groupLast = -7;
  std::array<uint8_t, 4> types{};
  int groupClicks = 0, paramClicks = 0;
};

// Fills the lists as a load does: the group list's Click keeps its group for the block.
void Fill(Lists& l, int32_t model, int32_t block, int32_t target, bool wave) {
  const int32_t slot = AssignGroupSlot(model, block);
  const AssignListEvents groupEvents{nullptr, [&] {
                                       ++l.groupClicks;
                                       if (slot >= 0 && l.groups.listIndex >= 0)
                                         l.types[static_cast<size_t>(slot)] = static_cast<uint8_t>(l.groups.listIndex);
                                     }};
  const AssignListEvents paramEvents{nullptr, [&] { ++l.paramClicks; }};
  l.target = target;
  FillAssignTargetList(Tables(), l.groups, groupEvents, l.target, block, l.item, l.groupFirst, l.groupLast, wave,
                       l.types, model);
  FillAssignParamList(Tables(), l.params, paramEvents, l.target, block, l.item, l.groupFirst, l.groupLast, wave,
                      l.types, AssignListTag(block, l.groups.listIndex), model);
}

std::string TargetText(int32_t model, int32_t t) {
  switch (model) {
    case kGT3: return "T87." + std::to_string(t);
    case kGT5: return "T88." + std::to_string(t);
    case kGT6: return "T89." + std::to_string(t);
    case kGT8: return "T90." + std::to_string(t);
    default: return "T117." + std::to_string(t < 296 ? t : t - 228);
  }
}

struct ListCase {
  const char* what;
  int32_t model, block;
  int32_t kept;  // the group kept for the block before (the type byte)
  int32_t target;
  bool wave;
  // Expected: the group selected (-1: the block has none), the first and last group names, the
  // parameters listed, the one selected, the group's run, the target after, the list's key.
  int32_t group;
  std::string firstGroup, lastGroup;
  std::vector<int32_t> params;
  int32_t selected;
  int32_t first, last;
  int32_t targetAfter;
  std::string tag;
};

TEST(AssignTargets, EachModelsListsForABlockAGroupATargetAndASource) {
  const std::vector<ListCase> cases = {
      // GT-3
      {"a compressor target shows its own group whatever was kept", kGT3, 1, 1, 30, false, 0, "T14.0", "T14.1",
       Targets({26, 27}, 28, 31), 4, 28, 31, 30, "1x0False"},
      {"the block's switch shows the group kept", kGT3, 1, 1, 26, false, 1, "T14.0", "T14.1",
       Targets({26, 27}, 32, 35), 0, 32, 35, 26, "1x1False"},
      {"the block's type shows the group kept", kGT3, 1, 0, 27, false, 0, "T14.0", "T14.1",
       Targets({26, 27}, 28, 31), 1, 28, 31, 27, "1x0False"},
      {"wah target 40 belongs to the second group", kGT3, 2, 0, 40, false, 1, "T13.0", "T13.1",
       Targets({36, 37}, 40, 47), 2, 40, 47, 40, "2x1False"},
      {"the wave pedal leaves out the type and target 9", kGT3, 0, 0, 8, true, 2, "T5.0", "T5.5", {0, 7, 8}, 2, 7, 9,
       8, "0x2True"},
      {"the same list with another source", kGT3, 0, 0, 8, false, 2, "T5.0", "T5.5", {0, 1, 7, 8, 9}, 3, 7, 9, 8,
       "0x2False"},
      {"a target of another block becomes the block's switch", kGT3, 0, 3, 50, false, 3, "T5.0", "T5.5",
       Targets({0, 1}, 10, 18), 0, 10, 18, 0, "0x3False"},
      {"the modulation groups come after the SFX names", kGT3, 6, 5, 133, false, 5, "T5.13", "T5.24",
       Targets({77, 78}, 127, 135), 8, 127, 135, 133, "6x5False"},
      {"a type byte beyond the groups keeps the first", kGT3, 6, 40, 77, false, 0, "T5.13", "T5.24",
       Targets({77, 78}, 79, 94), 0, 79, 94, 77, "6x0False"},
      {"a block without groups lists its run", kGT3, 5, 0, 70, false, -1, "", "", Targets({}, 67, 76), 3, 67, 76, 70,
       "5x-1False"},
      {"a stored target outside the run selects the first entry", kGT3, 3, 0, 100, false, -1, "", "",
       Targets({}, 48, 53), 0, 48, 53, 100, "3x-1False"},
      // GT-5: no fixed entries; its first group's run shows the group kept
      {"FB/SG target 3 with the first group kept", kGT5, 0, 0, 3, false, 0, "T6.0", "T6.1", Targets({}, 0, 4), 3, 0,
       4, 3, "0x0False"},
      {"FB/SG target 3 with the second group kept", kGT5, 0, 1, 3, false, 1, "T6.0", "T6.1", {5}, 0, 5, 5, 5,
       "0x1False"},
      {"a modulation target of the first group's run", kGT5, 8, 4, 50, false, 4, "T6.11", "T6.20",
       Targets({}, 72, 74), 0, 72, 74, 72, "8x4False"},
      {"a modulation target beyond the first group's run", kGT5, 8, 4, 60, false, 2, "T6.11", "T6.20",
       Targets({}, 59, 65), 1, 59, 65, 60, "8x2False"},
      {"the wave pedal changes nothing on the GT-5", kGT5, 2, 0, 14, true, 1, "T13.0", "T13.1", Targets({}, 13, 17), 1,
       13, 17, 14, "2x1True"},
      // GT-6: a group may be its fixed entries alone
      {"the first wah group is its switch and type", kGT6, 1, 0, 41, false, 0, "T13.0", "T13.2", {41, 42}, 0, 0, -1,
       41, "1x0False"},
      {"a wah parameter", kGT6, 1, 0, 45, false, 1, "T13.0", "T13.2", Targets({41, 42}, 43, 50), 4, 43, 50, 45,
       "1x1False"},
      {"the FX-2 group without parameters", kGT6, 5, 4, 86, false, 4, "T7.15", "T7.30", {85, 86}, 1, 0, -1, 86,
       "5x4False"},
      {"an FX-1 target", kGT6, 0, 0, 20, false, 5, "T7.0", "T7.8", Targets({0, 1}, 19, 20), 3, 19, 20, 20, "0x5False"},
      // GT-8: the compressor and the limiter share targets
      {"compressor target 131 with the compressor kept", kGT8, 1, 0, 131, false, 0, "T14.0", "T14.1",
       {129, 130, 131, 132, 135, 136}, 2, 135, 136, 131, "1x0False"},
      {"compressor target 131 with the limiter kept", kGT8, 1, 1, 131, false, 0, "T14.0", "T14.1",
       {129, 130, 131, 132, 135, 136}, 2, 135, 136, 131, "1x0False"},
      {"limiter target 133 with the compressor kept", kGT8, 1, 0, 133, false, 1, "T14.0", "T14.1",
       {129, 130, 133, 134, 135, 136}, 2, 133, 136, 133, "1x1False"},
      {"a shared target shows the group kept", kGT8, 1, 1, 136, false, 1, "T14.0", "T14.1",
       {129, 130, 133, 134, 135, 136}, 5, 133, 136, 136, "1x1False"},
      {"the FX-2 groups come after the FX-1 names", kGT8, 7, 0, 414, false, 32, "T8.29", "T8.61",
       Targets({203, 204}, 414, 416), 2, 414, 416, 414, "7x32False"},
      {"a type byte of 40 on the FX-1 block", kGT8, 0, 40, 0, false, 0, "T8.0", "T8.21", Targets({0, 1}, 2, 6), 0, 2, 6,
       0, "0x0False"},
      // GT-10: FX-2 is FX-1 moved up by 228
      {"an FX-1 target", kGT10, 4, 0, 72, false, 0, "T110.6", "T110.39", Targets({68, 69}, 70, 76), 4, 70, 76, 72,
       "4x0False"},
      {"the same target of FX-2", kGT10, 5, 0, 300, false, 0, "T110.6", "T110.39", Targets({296, 297}, 298, 304), 4,
       298, 304, 300, "5x0False"},
      {"the last FX-2 group", kGT10, 5, 0, 520, false, 33, "T110.6", "T110.39", Targets({296, 297}, 519, 523), 3, 519,
       523, 520, "5x33False"},
      {"compressor targets 2 and 3", kGT10, 0, 1, 3, false, 0, "T14.0", "T14.1", {0, 1, 2, 3, 6, 7}, 3, 6, 7, 3,
       "0x0False"},
      {"limiter targets 4 and 5", kGT10, 0, 0, 4, false, 1, "T14.0", "T14.1", {0, 1, 4, 5, 6, 7}, 2, 4, 7, 4,
       "0x1False"},
      {"a target of the block in no group becomes the switch", kGT10, 0, 0, 8, false, 0, "T14.0", "T14.1",
       {0, 1, 2, 3, 6, 7}, 0, 6, 7, 0, "0x0False"},
      {"the second noise suppressor lists its own targets", kGT10, 15, 0, 598, false, -1, "", "",
       Targets({}, 597, 600), 1, 597, 600, 598, "15x-1False"},
      {"the last block lists the unit's functions", kGT10, 16, 0, 610, false, -1, "", "",
       Targets({}, 601, 618), 9, 601, 618, 610, "16x-1False"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    Lists l;
    const int32_t slot = AssignGroupSlot(c.model, c.block);
    if (slot >= 0) l.types[static_cast<size_t>(slot)] = static_cast<uint8_t>(c.kept);
    Fill(l, c.model, c.block, c.target, c.wave);

    EXPECT_EQ(l.groups.listIndex, c.group);
    EXPECT_EQ(l.groups.enabled, c.group >= 0);
    EXPECT_EQ(l.groups.tag, std::to_string(c.block));
    EXPECT_EQ(static_cast<int32_t>(l.groups.entries.size()), AssignGroupCount(c.model, c.block));
    if (c.group >= 0) {
      ASSERT_FALSE(l.groups.entries.empty());
      EXPECT_EQ(l.groups.entries.front().text, c.firstGroup);
      EXPECT_EQ(l.groups.entries.back().text, c.lastGroup);
      // The group shown is the one kept from now on.
      EXPECT_EQ(l.types[static_cast<size_t>(slot)], c.group);
      EXPECT_EQ(l.groupClicks, 1);
    } else {
      EXPECT_EQ(l.groupClicks, 0);
    }
    std::vector<int32_t> listed;
    for (const ListEntry& e : l.params.entries) {
      listed.push_back(e.itemData);
      EXPECT_EQ(e.text, TargetText(c.model, e.itemData));
    }
    EXPECT_EQ(listed, c.params);
    EXPECT_EQ(l.params.listIndex, c.selected);
    EXPECT_EQ(l.item, c.selected);
    EXPECT_EQ(l.paramClicks, 1);
    EXPECT_EQ(l.groupFirst, c.first);
    EXPECT_EQ(l.groupLast, c.last);
    EXPECT_EQ(l.target, c.targetAfter);
    EXPECT_EQ(l.params.tag, c.tag);
  }
}

// Every target of every model is offered by the lists of the block the block lookup names for
// it, and by no other block's: by one type group of its block (or by the block's one list), by
// every group when it is one of the block's switch and type that head each group's list, or by
// the two groups that share it.
TEST(AssignTargets, EveryTargetIsOfferedByItsBlocksListsAlone) {
  // The compressor's and the limiter's lists share their tone and level.
  const std::set<std::pair<int32_t, int32_t>> shared = {{kGT8, 135}, {kGT8, 136}, {kGT10, 6}, {kGT10, 7}};
  for (int32_t model : {kGT3, kGT5, kGT6, kGT8, kGT10}) {
    SCOPED_TRACE(model);
    std::map<int32_t, std::vector<int32_t>> offeredBy;  // target -> the blocks of the lists offering it
    std::set<int32_t> heads;                            // targets heading every list of their block
    for (int32_t block = 0; block <= BlockOfParam(LastTarget(model), model); ++block) {
      std::vector<std::vector<int32_t>> lists;
      for (int32_t g = 0; g < std::max(AssignGroupCount(model, block), 1); ++g) {
        Lists l;
        if (const int32_t slot = AssignGroupSlot(model, block); slot >= 0)
          l.types[static_cast<size_t>(slot)] = static_cast<uint8_t>(g);
        Fill(l, model, block, TargetsOfBlock(block, model).first, false);
        lists.emplace_back();
        for (const ListEntry& e : l.params.entries) {
          lists.back().push_back(e.itemData);
          offeredBy[e.itemData].push_back(block);
        }
      }
      for (size_t k = 0; lists.size() > 1 && k < lists[0].size(); ++k) {
        const int32_t t = lists[0][k];
        if (!std::all_of(lists.begin(), lists.end(), [&](const auto& list) { return k < list.size() && list[k] == t; }))
          break;
        heads.insert(t);
      }
    }
    for (int32_t n = 0; n <= LastTarget(model); ++n) {
      const std::vector<int32_t>& blocks = offeredBy[n];
      EXPECT_FALSE(blocks.empty()) << "target " << n << " is offered by no list";
      for (int32_t b : blocks) EXPECT_EQ(b, BlockOfParam(n, model)) << "target " << n << " is offered by block " << b;
      EXPECT_TRUE(blocks.size() <= 1 || heads.count(n) || shared.count({model, n}))
          << "target " << n << " is offered by " << blocks.size() << " groups";
    }
    for (const auto& [n, blocks] : offeredBy) EXPECT_LE(n, LastTarget(model)) << "a list offers target " << n;
  }
}

// A group picked that does not hold the target: the group's first parameter when the target lies
// between the fixed entries and the group's run, else the block's switch.
TEST(AssignTargets, AGroupPickedMovesTheTargetIntoItsList) {
  struct Case {
    int32_t group, target;
    int32_t targetAfter, selected;
  };
  for (const Case& c : {Case{5, 15, 22, 2}, Case{0, 24, 0, 0}, Case{3, 12, 12, 4}}) {
    SCOPED_TRACE(c.target);
    ListPart params;
    std::array<uint8_t, 4> types{static_cast<uint8_t>(c.group), 0, 0, 0};
    int32_t target = c.target, item = 0, first = 0, last = 0, clicks = 0;
    FillAssignParamList(Tables(), params, {nullptr, [&] { ++clicks; }}, target, 0, item, first, last, false, types,
                        AssignListTag(0, c.group), kGT3);
    EXPECT_EQ(target, c.targetAfter);
    EXPECT_EQ(params.listIndex, c.selected);
    EXPECT_EQ(clicks, 1);
  }
}

// The lists keep what they hold while their keys stay, and select (and click) all the same.
TEST(AssignTargets, AListIsBuiltAnewOnlyWhenItsKeyChanges) {
  Lists l;
  l.types[3] = 2;
  Fill(l, kGT8, 7, 220, false);
  ASSERT_EQ(l.params.tag, "7x2False");
  ASSERT_EQ(l.groups.entries.size(), 33u);
  l.groups.entries[0].text = "kept";
  l.params.entries[0].text = "kept";

  Fill(l, kGT8, 7, 218, false);
  EXPECT_EQ(l.groups.entries[0].text, "kept");
  EXPECT_EQ(l.params.entries[0].text, "kept");
  EXPECT_EQ(l.params.listIndex, 2 + 218 - 216);
  EXPECT_EQ(l.groupClicks, 2);
  EXPECT_EQ(l.paramClicks, 2);

  // Another group of the block: the group list stays, the parameter list is built anew.
  Fill(l, kGT8, 7, 230, false);
  EXPECT_EQ(l.groups.entries[0].text, "kept");
  EXPECT_EQ(l.params.tag, "7x4False");
  EXPECT_EQ(l.params.entries[0].text, "T90.203");

  // The source alone changes the parameter list's key.
  l.params.entries[0].text = "kept";
  Fill(l, kGT8, 7, 230, true);
  EXPECT_EQ(l.params.tag, "7x4True");
  EXPECT_EQ(l.params.entries[0].text, "T90.203");

  // Another block: both anew.
  Fill(l, kGT8, 9, 440, false);
  EXPECT_EQ(l.groups.tag, "9");
  EXPECT_TRUE(l.groups.entries.empty());
  EXPECT_FALSE(l.groups.enabled);
  EXPECT_EQ(l.params.tag, "9x-1False");
}

}  // namespace
}  // namespace tnr::testing
