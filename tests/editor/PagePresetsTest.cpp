// The page presets over the real page builder and block selector, the program's page codes and a
// MIDI link on the loopback bus: what the list offers, what applying writes and sends, where
// storing puts a user preset, and one check of every row of the tables.
#include <gtest/gtest.h>

#include <set>

#include "EditingRig.h"
#include "editor/EditorTables.h"
#include "editor/PagePresets.h"
#include "model/ModelFacts.h"
#include "model/PagePresetTables.h"
#include "model/TwoByteParameters.h"

namespace tnr::testing {
namespace {

constexpr int32_t kPresetRomSizes[] = {5361, 5108, 5288, 4783, 45860};

struct PagePresetRig : EditingRig {
  PagePresetRig() {
    presets.Install();
    state.hooks.ShowPreampChannel = [this] { state.page.ShowPreampChannel(); };
    for (int slot = 0; slot < 5; ++slot) data.models[slot].romBlock.assign(static_cast<size_t>(kPresetRomSizes[slot]), 0);
  }
  // A patch of the model as a load leaves it: its switch bytes known, block `block` selected.
  void Load(int32_t model, int32_t block, int32_t assignChoice = 0, uint8_t fill = 0) {
    Edit(model, fill);
    const EditorModelRow* row = EditorRowOf(model);
    state.OnOffByteIndex.fill(-1);
    for (size_t i = 0; i < row->onOffBytes.size(); ++i) state.OnOffByteIndex[i] = row->onOffBytes[i];
    state.AssignChoice = assignChoice;
    state.SelectedBlock = -1;
    parts.blocks.OnOff2_Click(static_cast<int16_t>(block));
  }
  // The selected block's page built again, as applying a preset does.
  void Reselect() {
    const int32_t b = state.SelectedBlock;
    state.SelectedBlock = -1;
    parts.blocks.OnOff2_Click(static_cast<int16_t>(b));
  }
  std::vector<uint8_t>& Rom() { return data.models[ModelSlot(state.Model)].romBlock; }
  void RomName(int32_t at, const std::string& name) {
    for (size_t j = 0; j < name.size(); ++j) Rom()[at + j] = static_cast<uint8_t>(name[j]);
  }
  void StoreName(int32_t at, const std::string& name) {
    for (size_t j = 0; j < name.size(); ++j) systemData.Set(static_cast<int>(at + j), static_cast<uint8_t>(name[j]));
  }
  // The entry of the list whose text starts with `start`.
  int32_t Entry(const std::string& start) const {
    for (size_t i = 0; i < presets.PresetEntries.size(); ++i)
      if (presets.PresetEntries[i].rfind(start, 0) == 0) return static_cast<int32_t>(i);
    return -1;
  }
  std::vector<uint8_t> Bytes(int32_t first, int32_t count) const {
    return {state.EditBuffer.begin() + first, state.EditBuffer.begin() + first + count};
  }
  PagePresets presets{state, midi.link, data, systemData};
};

TEST(PagePresets, TheListsOfThePages) {
  PagePresetRig rig;
  // GT-8 pre-amp, channel A: the copy of channel B, ten user slots, ten factory presets.
  rig.Load(kGT8, 5);
  ASSERT_EQ(rig.state.PageCode, 827);
  rig.RomName(4063, "Clean Amp 1 ");
  rig.StoreName(17905 + 4 * 120, "My Crunch   ");
  rig.state.page.ShowPage(-1);
  const auto& e = rig.presets.PresetEntries;
  ASSERT_EQ(e.size(), 22u);
  EXPECT_EQ(e[0], "Presets --------");
  EXPECT_EQ(e[1], "Copy from PreAmp B");
  EXPECT_EQ(e[2], "U1: My Crunch   ");
  EXPECT_EQ(e[11].substr(0, 5), "U10: ");
  EXPECT_EQ(e[12], "P1: Clean Amp 1 ");
  EXPECT_EQ(e[21].substr(0, 5), "P10: ");
  EXPECT_EQ(rig.presets.PresetListIndex, 0);
  EXPECT_TRUE(rig.presets.AddPresetEnabled);
  rig.state.EditBuffer[160] = 1;  // channel B shown: the copy of A
  rig.state.page.ShowPreampChannel();
  EXPECT_EQ(rig.presets.PresetEntries[1], "Copy from PreAmp A");

  // GT-6: factory presets only, no "Add".
  rig.Load(kGT6, 2);
  EXPECT_EQ(rig.presets.PresetEntries.size(), 11u);
  EXPECT_EQ(rig.presets.PresetEntries[1].substr(0, 4), "P1: ");
  EXPECT_FALSE(rig.presets.AddPresetEnabled);

  // GT-5: control codes of a factory name show as "*"; 126 and 127 as the guillemets.
  rig.Load(kGT5, 4);
  rig.RomName(2952, std::string("A\x05") + "\x7e\x7f" + "       ");
  rig.state.page.ShowPage(-1);
  EXPECT_EQ(rig.presets.PresetEntries[6], std::string("P1: A*\xbb\xab       "));
  EXPECT_EQ(rig.presets.UserPresetCount, 5);

  // Pages without presets: an empty list and no "Add".
  for (auto [model, block, code] : {std::tuple{kGT10, 2, 1004}, std::tuple{kGT10, 12, 1080}, std::tuple{kGT3, 10, 328}}) {
    rig.Load(model, 0);
    ASSERT_FALSE(rig.presets.PresetEntries.empty());
    rig.state.SelectedBlock = block;
    rig.Show(code);
    EXPECT_TRUE(rig.presets.PresetEntries.empty()) << code;
    EXPECT_FALSE(rig.presets.AddPresetEnabled) << code;
  }
}

TEST(PagePresets, AFactoryPresetOfATypedBlockSwitchesItOnAndSendsItsBytes) {
  PagePresetRig rig;
  rig.Load(kGT3, 6);
  ASSERT_EQ(rig.state.PageCode, 313);
  std::vector<uint8_t> record(19, 0);
  for (int j = 1; j < 19; ++j) record[j] = static_cast<uint8_t>(10 + j);
  record[6] = 0x01, record[7] = 0x90;    // pair 5: 400
  record[14] = 0x00, record[15] = 0x7f;  // pair 13: 127
  std::copy(record.begin(), record.end(), rig.Rom().begin() + 826);
  rig.RomName(3799, "Harmony 1  ");
  rig.state.page.ShowPage(-1);
  rig.Sent();
  rig.presets.PresetSelection_Click(rig.Entry("P1: "));
  EXPECT_EQ(rig.state.EditBuffer[77], 1);
  EXPECT_EQ(rig.state.EditBuffer[78], 0);
  const std::vector<uint8_t> expected = {11, 12, 13, 14, 15, 0x03, 0x10, 18, 19, 20, 21, 22, 23, 0x00, 0x7f, 26, 27, 28};
  EXPECT_EQ(rig.Bytes(79, 18), expected);
  // The switch leaves as the type byte's change replaces it; the values go through the queue,
  // ahead of the type byte's own turn.
  EXPECT_EQ(rig.Sent(), (std::vector<std::vector<uint8_t>>{rig.DT1(77, {1}), rig.DT1(79, expected), rig.DT1(78, {0})}));
  EXPECT_EQ(rig.state.BlockPresetText[6], "   [P1: Harmony 1]");
  EXPECT_EQ(rig.state.page.heading, rig.state.HeadingPrefix + rig.state.PageTitle + "   [P1: Harmony 1]");
  EXPECT_EQ(rig.presets.PresetListIndex, rig.Entry("P1: "));
  EXPECT_FALSE(rig.presets.PresetApplying);
  EXPECT_EQ(rig.state.SelectedBlock, 6);

  // The next edit clears the mark and shows the header; a second one does nothing more.
  rig.presets.UpdatePresetIndicator();
  EXPECT_EQ(rig.state.BlockPresetText[6], "");
  EXPECT_EQ(rig.state.page.heading, rig.state.HeadingPrefix + rig.state.PageTitle);
  EXPECT_EQ(rig.presets.PresetListIndex, 0);
  rig.presets.PresetListIndex = 3;
  rig.presets.UpdatePresetIndicator();
  EXPECT_EQ(rig.presets.PresetListIndex, 3);
}

TEST(PagePresets, APresetOfAnotherTypeLandsOnItsOwnTypesBytes) {
  PagePresetRig rig;
  rig.Load(kGT3, 6);  // harmonist shown (type 0)
  // Factory preset 2 is a flanger (type 1, 6 values) of block 6.
  std::vector<uint8_t> record = {1, 21, 22, 23, 24, 25, 26};
  std::copy(record.begin(), record.end(), rig.Rom().begin() + 826 + 19);
  rig.state.page.ShowPage(-1);
  rig.Sent();
  rig.presets.PresetSelection_Click(rig.Entry("P2: "));
  EXPECT_EQ(rig.state.EditBuffer[78], 1);
  EXPECT_EQ(rig.state.PageCode, 314);
  const int32_t b = FindPageRoute(ProgramPageRoutes(), 314)->base;
  EXPECT_EQ(rig.Bytes(b, 6), (std::vector<uint8_t>{21, 22, 23, 24, 25, 26}));
  EXPECT_EQ(rig.Bytes(79, 6), std::vector<uint8_t>(6, 0));  // the harmonist's bytes untouched
  const auto sent = rig.Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1], rig.DT1(b, {21, 22, 23, 24, 25, 26}));
  EXPECT_EQ(sent[2], rig.DT1(78, {1}));

  // A type the block does not have applies nothing.
  rig.Rom()[826 + 38] = 12;
  rig.state.EditBuffer[77] = 0;
  rig.presets.PresetSelection_Click(rig.Entry("P3: "));
  EXPECT_EQ(rig.state.EditBuffer[77], 0);
  EXPECT_EQ(rig.state.EditBuffer[78], 1);
  EXPECT_TRUE(rig.Sent().empty());
}

TEST(PagePresets, StoringAUserPresetOfATypedBlockAndApplyingItBack) {
  PagePresetRig rig;
  rig.Load(kGT3, 0);
  rig.state.EditBuffer[1] = 3;  // feedbacker
  rig.Reselect();
  ASSERT_EQ(rig.state.PageCode, 303);
  const int32_t b = rig.state.BlockBaseIndex;
  for (int j = 0; j < 9; ++j) rig.state.EditBuffer[b + j] = static_cast<uint8_t>(40 + j);
  int32_t slot = 3;
  rig.presets.AddPresetUpdateName(slot, "Howl");
  EXPECT_EQ(rig.systemData.Get(3673), 3);
  for (int j = 0; j < 9; ++j) EXPECT_EQ(rig.systemData.Get(3674 + j), 40 + j);
  std::string name;
  for (int i = 4219; i <= 4229; ++i) name += static_cast<char>(rig.systemData.Get(i));
  EXPECT_EQ(name, "Howl       ");
  EXPECT_EQ(rig.presets.PresetEntries[4], "U4: Howl       ");
  EXPECT_EQ(rig.state.BlockPresetText[0], "   [Howl]");
  EXPECT_TRUE(rig.Sent().empty());

  // Back on another type, the slot brings its type and values.
  rig.state.EditBuffer[1] = 0;
  for (int j = 0; j < 9; ++j) rig.state.EditBuffer[b + j] = 0;
  rig.Reselect();
  ASSERT_EQ(rig.state.PageCode, 300);
  rig.presets.PresetSelection_Click(rig.Entry("U4: "));
  EXPECT_EQ(rig.state.EditBuffer[1], 3);
  EXPECT_EQ(rig.state.PageCode, 303);
  EXPECT_EQ(rig.Bytes(b, 9), (std::vector<uint8_t>{40, 41, 42, 43, 44, 45, 46, 47, 48}));
  EXPECT_EQ(rig.state.BlockPresetText[0], "   [U4: Howl]");
}

TEST(PagePresets, TheGT3PairsAreStoredAsEightBitPairs) {
  PagePresetRig rig;
  rig.Load(kGT3, 6);
  rig.state.EditBuffer[79 + 5] = 0x03, rig.state.EditBuffer[79 + 6] = 0x10;
  int32_t slot = 0;
  rig.presets.AddPresetUpdateName(slot, "Pair");
  EXPECT_EQ(rig.systemData.Get(3372 + 1 + 5), 0x01);
  EXPECT_EQ(rig.systemData.Get(3372 + 1 + 6), 0x90);
}

TEST(PagePresets, GT8AndGT10PlacesOfUserPresets) {
  PagePresetRig rig;
  // GT-8 loop (group 35), slot 9.
  rig.Load(kGT8, 3);
  ASSERT_EQ(rig.state.PageCode, 825);
  const int32_t b = rig.state.BlockBaseIndex;
  rig.state.EditBuffer[b] = 1, rig.state.EditBuffer[b + 1] = 2, rig.state.EditBuffer[b + 2] = 3;
  int32_t slot = 9;
  rig.presets.AddPresetUpdateName(slot, "Loop Ten Name Too Long");
  EXPECT_EQ(rig.systemData.Get(15042), 1);
  EXPECT_EQ(rig.systemData.Get(15044), 3);
  EXPECT_EQ(rig.systemData.Get(17905 + 2 * 120 + 9 * 12), 'L');
  EXPECT_EQ(rig.systemData.Get(17905 + 2 * 120 + 9 * 12 + 11), 'm');
  EXPECT_EQ(rig.presets.PresetEntries[10], "U10: Loop Ten Nam");

  // GT-10 second FX sub-equaliser: stored and applied through the first FX block's columns.
  rig.Load(kGT10, 5, 0);
  rig.state.EditBuffer[727] = 6;
  rig.parts.blocks.OnOff2_Click(-5);
  ASSERT_EQ(rig.state.PageCode, 1046);
  const int32_t b10 = rig.state.BlockBaseIndex;
  ASSERT_EQ(b10, 814);
  for (int j = 0; j < 11; ++j) rig.state.EditBuffer[b10 + j] = static_cast<uint8_t>(60 + j);
  slot = 2;
  rig.presets.AddPresetUpdateName(slot, "Mid Scoop");
  EXPECT_EQ(rig.systemData.Get(20922 + 2293 * 2 + 344), 60);
  EXPECT_EQ(rig.systemData.Get(20922 + 2293 * 2 + 354), 70);
  EXPECT_EQ(rig.systemData.Get(20922 + 2293 * 2 + 1693 + 22 * 12), 'M');
  // Factory row 1 of page 1012's columns, applied on 1046.
  for (int j = 0; j < 11; ++j) rig.Rom()[1 + 20 * (344 + j)] = static_cast<uint8_t>(j + 1);
  rig.state.page.ShowPage(-1);
  rig.Sent();
  rig.presets.PresetSelection_Click(rig.Entry("P2: "));
  EXPECT_EQ(rig.Bytes(814, 11), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(rig.state.EditBuffer[726], 1);
  const auto sent = rig.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], rig.DT1(814, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(sent[1], rig.DT1(726, {1}));
}

TEST(PagePresets, CopyFromTheOtherPreampChannel) {
  PagePresetRig rig;
  rig.Load(kGT8, 5);
  for (int j = 0; j < 17; ++j) rig.state.EditBuffer[180 + j] = static_cast<uint8_t>(j + 1);
  rig.state.page.ShowPage(-1);
  rig.Sent();
  rig.presets.PresetSelection_Click(1);
  std::vector<uint8_t> b(17);
  for (int j = 0; j < 17; ++j) b[j] = static_cast<uint8_t>(j + 1);
  EXPECT_EQ(rig.Bytes(163, 17), b);
  EXPECT_EQ(rig.state.EditBuffer[157], 0);  // nothing switched on
  EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.DT1(163, b)});
  EXPECT_EQ(rig.state.BlockPresetText[5], "   [Copy from PreAmp B]");

  rig.Load(kGT10, 2);
  rig.state.EditBuffer[130] = 1;  // channel B shown
  rig.state.page.ShowPreampChannel();
  ASSERT_EQ(rig.state.BlockBaseIndex, 176);
  for (int j = 0; j < 29; ++j) rig.state.EditBuffer[144 + j] = static_cast<uint8_t>(j + 30);
  rig.Sent();
  ASSERT_EQ(rig.presets.PresetEntries[1], "Copy from PreAmp A");
  rig.presets.PresetSelection_Click(1);
  EXPECT_EQ(rig.Bytes(176, 29), rig.Bytes(144, 29));
  const auto sent = rig.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], rig.DT1(176, rig.Bytes(176, 29)));
}

TEST(PagePresets, GT6ExpressionPedalPresetSwitchesItsOwnByte) {
  PagePresetRig rig;
  rig.Load(kGT6, 10, -2);
  ASSERT_EQ(rig.state.PageCode, 635);
  rig.Rom()[2372] = 0x01, rig.Rom()[2373] = 0x00;  // pair 0: 256
  rig.state.page.ShowPage(-1);
  rig.Sent();
  rig.presets.PresetSelection_Click(1);
  EXPECT_EQ(rig.state.EditBuffer[280], 1);
  EXPECT_EQ(rig.Bytes(282, 2), (std::vector<uint8_t>{0x02, 0x00}));
  const auto sent = rig.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], rig.DT1(282, {0x02, 0x00, 0, 0, 0, 0, 0}));
  EXPECT_EQ(sent[1], rig.DT1(280, {1}));
  EXPECT_EQ(rig.state.AssignPresetText[0], "   [P1:" + rig.presets.PresetEntries[1].substr(3) + "]");
}

TEST(PagePresets, GT5SwitchBitsAndTheEqualiserException) {
  PagePresetRig rig;
  rig.Load(kGT5, 7);
  ASSERT_EQ(rig.state.PageCode, 510);
  // Factory preset 1: the eighth stored byte is skipped.
  const int32_t first = PresetRowOfBlock(kGT5, 7, 0)->info.FactoryValueOffset;
  for (int j = 0; j < 10; ++j) rig.Rom()[first + j] = static_cast<uint8_t>(j + 1);
  rig.state.page.ShowPage(-1);
  rig.Sent();
  rig.presets.PresetSelection_Click(rig.Entry("P1: "));
  EXPECT_EQ(rig.Bytes(72, 9), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 9, 10}));
  EXPECT_EQ(rig.state.EditBuffer[2], 8);  // block 7: byte 3 - 1, bit 8
  const auto sent = rig.Sent();
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[0], rig.At(0x0A000000, {0, 0, 8, 0}));
  EXPECT_EQ(sent[1], rig.At(0x0A000600, {0}));
  EXPECT_EQ(sent[2], rig.DT1(72, {1, 2, 3, 4, 5, 6, 7, 9, 10}));
  EXPECT_EQ(sent[3], rig.At(0x0A000600, {0}));
  // A user slot of the block is copied whole.
  for (int j = 0; j < 9; ++j) rig.systemData.Set(5576 + j, static_cast<uint8_t>(20 + j));
  rig.presets.PresetSelection_Click(rig.Entry("U1: "));
  EXPECT_EQ(rig.Bytes(72, 9), (std::vector<uint8_t>{20, 21, 22, 23, 24, 25, 26, 27, 28}));
}

TEST(PagePresets, AssignPresetsAndTheirMarks) {
  PagePresetRig rig;
  rig.Load(kGT8, 12, 2);
  ASSERT_EQ(rig.state.PageCode, 867);
  ASSERT_TRUE(rig.state.IsAssignPage);
  const int32_t b = 525 + 2 * 17;
  std::vector<uint8_t> record(15);
  for (int j = 0; j < 15; ++j) record[j] = static_cast<uint8_t>(j);
  record[0] = 0x02, record[1] = 0x80;  // target pair: 640
  std::copy(record.begin(), record.end(), rig.Rom().begin() + 1849);
  rig.state.page.ShowPage(-1);
  rig.Sent();
  rig.presets.PresetSelection_Click(rig.Entry("P1: "));
  EXPECT_EQ(rig.state.EditBuffer[523 + 34], 1);
  EXPECT_EQ(rig.Bytes(b, 2), (std::vector<uint8_t>{0x05, 0x00}));
  // The range pairs too: 2, 3 is 515, 4, 5 is 1029.
  EXPECT_EQ(rig.Bytes(b + 2, 13), (std::vector<uint8_t>{4, 3, 8, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(rig.state.AssignPresetText[4].substr(0, 8), "   [P1: ");
  EXPECT_EQ(rig.state.BlockPresetText[12], "");

  // Storing slot 2 as "Wah Sweep" leaves the mark of another assign with that name alone only
  // when it names another slot.
  rig.state.AssignPresetText[2] = "   [U3: Wah Sweep]";
  rig.state.AssignPresetText[3] = "   [U3: Other]";
  rig.state.AssignPresetText[5] = "   [U2: Wah Sweep]";
  int32_t slot = 2;
  rig.presets.AddPresetUpdateName(slot, "Wah Sweep");
  EXPECT_EQ(rig.state.AssignPresetText[4], "   [U3: Wah Sweep]");
  EXPECT_EQ(rig.state.AssignPresetText[2], "");
  EXPECT_EQ(rig.state.AssignPresetText[3], "   [U3: Other]");
  EXPECT_EQ(rig.state.AssignPresetText[5], "   [U2: Wah Sweep]");
  // The record is the assign's own, its target kept as an 8-bit pair.
  EXPECT_EQ(rig.systemData.Get(15775 + 2 * 15), 0x02);
  EXPECT_EQ(rig.systemData.Get(15775 + 2 * 15 + 1), 0x80);
}

TEST(PagePresets, APresetWindowsPatchKeepsItsListAndNothingIsAppliedFromTheHeader) {
  PagePresetRig rig;
  rig.Load(kGT3, 3);
  const auto before = rig.state.EditBuffer;
  rig.presets.PresetSelection_Click(0);
  rig.presets.PresetSelection_Click(-1);
  EXPECT_EQ(rig.state.EditBuffer, before);
  EXPECT_TRUE(rig.Sent().empty());
  // The GT-10 assign page showing a pedal stores and applies nothing.
  rig.Load(kGT10, 13, -2);
  ASSERT_EQ(rig.state.PageCode, 1081);
  rig.state.AssignChoice = -2;
  rig.Sent();
  const auto store = std::vector<uint8_t>(rig.systemData.Bytes().begin(), rig.systemData.Bytes().end());
  int32_t slot = 0;
  rig.presets.AddPresetUpdateName(slot, "Pedal");
  rig.presets.PresetSelection_Click(rig.Entry("P1: "));
  EXPECT_EQ(std::vector<uint8_t>(rig.systemData.Bytes().begin(), rig.systemData.Bytes().end()), store);
  EXPECT_TRUE(rig.Sent().empty());
}

// Every row of the tables: records, names and user slots inside their block or area and apart
// from every other row's; each pair a two-byte value of the page; the page bytes those of the
// page builder's routes.
TEST(PagePresets, EveryRowStaysInItsPlace) {
  for (const PresetPage& p : PresetPages()) {
    const PageRoute* r = FindPageRoute(ProgramPageRoutes(), p.code);
    ASSERT_TRUE(r) << p.code;
    EXPECT_EQ(r->base, p.base) << p.code;
  }
  struct Span {
    int32_t first, last;
    std::string what;
  };
  std::map<std::pair<int32_t, std::string>, std::vector<Span>> spans;  // by model and place
  auto add = [&](int32_t model, const std::string& place, int32_t first, int32_t count, const std::string& what) {
    spans[{model, place}].push_back({first, first + count - 1, what});
  };
  for (const PagePresetRow& row : PagePresetRows()) {
    if (!row.HasPresets()) continue;
    const PagePresetInfo& i = row.info;
    const std::string what = std::to_string(row.model) + "/" + std::to_string(row.firstCode);
    const int32_t nameLength = PresetNameLength(row.model);
    const int32_t users = UserPresetCount(row.model, i.Group);
    if (row.model == kGT10) {
      add(kGT10, "name column", i.FactoryNameOffset, 1, what);
      for (int32_t code : {row.firstCode, row.otherCode}) {
        if (code == 0 || (code >= kGT10SecondFxFirst && code <= kGT10SecondFxLast)) continue;
        const int32_t b = PresetPageOf(code)->base;
        EXPECT_LE(b + i.ParameterCount, kGT10NameColumn) << what;
      }
      EXPECT_LE(i.FactoryCount, kGT10PresetRows) << what;
      continue;
    }
    const int32_t romSize = kPresetRomSizes[ModelSlot(row.model)];
    // The bytes the records are read from: the GT-5 equaliser's last value lies a byte past its
    // record, so its row reaches a byte further.
    const int32_t step = row.FactoryStride();
    add(row.model, "values", i.FactoryValueOffset,
        step * i.FactoryCount + row.FactoryValueByte(step - 1) - (step - 1), what);
    const int32_t read = step * (i.FactoryCount - 1) + row.FactoryValueByte(i.ParameterCount - 1) + 1;
    EXPECT_LE(i.FactoryValueOffset + read, romSize) << what;
    add(row.model, "names", i.FactoryNameOffset, nameLength * i.FactoryCount, what);
    EXPECT_LE(i.FactoryNameOffset + nameLength * i.FactoryCount, romSize) << what;
    EXPECT_GE(i.FactoryNameOffset, 0);
    if (users == 0) continue;
    const int32_t stride = UserSlotStride(row.model, i.ParameterCount);
    const SystemDataStore::Area area = SystemDataStore::AreaOf(row.model);
    if (row.model == kGT8) {
      add(kGT8, "user values", i.UserValueOffset, stride * users, what);
    } else {
      add(row.model, "user values", i.UserValueOffset, i.ParameterCount, what);
      EXPECT_LE(i.UserValueOffset + stride * (users - 1) + i.ParameterCount, area.first + area.size) << what;
    }
    const int32_t nameBase = UserNameBase(row.model, i);
    for (int s = 0; s < users; ++s) add(row.model, "user names", nameBase + UserNameStride(row.model) * s, nameLength, what);
    EXPECT_GE(i.UserValueOffset, area.first) << what;
    EXPECT_LE(nameBase + UserNameStride(row.model) * (users - 1) + nameLength, area.first + area.size) << what;
  }
  for (auto& [key, list] : spans) {
    std::sort(list.begin(), list.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
    for (size_t k = 1; k < list.size(); ++k)
      EXPECT_GT(list[k].first, list[k - 1].last) << key.first << " " << key.second << ": " << list[k - 1].what
                                                 << " and " << list[k].what;
  }
  // The GT-3 and GT-5 user slots: the groups fill one record of 117 or 132 bytes.
  // Pairs: each offset a two-byte value at the page's first byte.
  for (const PresetPage& p : PresetPages()) {
    const PageRoute* r = FindPageRoute(ProgramPageRoutes(), p.code);
    for (int32_t off : PresetPairOffsets(p.code))
      EXPECT_TRUE(IsTwoByteParameter(p.base + off, r->model)) << p.code << " +" << off;
  }
  // Typed blocks: each type's values fit the row's record.
  for (int32_t model : {kGT3, kGT5, kGT6})
    for (int32_t block = 0; block < 15; ++block)
      if (const TypedPresetBlock* t = TypedPresetBlockOf(model, block)) {
        const PagePresetRow* row = PresetRowOfBlock(model, block, 0);
        ASSERT_TRUE(row);
        for (int32_t c : t->counts) EXPECT_LE(1 + c, row->FactoryStride()) << model << " " << block;
      }
}

}  // namespace
}  // namespace tnr::testing
