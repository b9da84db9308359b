/*
 * Checks PresetPatchName against the fixture's preset tables: a preset place gives its own name,
 * and a user place gives the name of the preset that its model's PresetSlot function maps it to.
 * The slot functions rewrite a bank and place in place and leave places outside the user banks as
 * they are. Names lose their trailing blanks and turn unit codes 126 and 127 into ANSI 187 and
 * 171, and any place, model or table outside reach gives an empty name.
 */
#include <gtest/gtest.h>

#include "../support/FixtureProgramData.h"
#include "model/PresetNames.h"

namespace tnr {
namespace {

using testing::MakeFixtureProgramData;
using testing::PlaceName;

const ProgramData& Data() {
  // Built on the first call and shared by every test that reads it.
  static const ProgramData d = MakeFixtureProgramData(1);
  return d;
}

TEST(PresetNamesTest, PresetPlacesGiveTheirOwnNames) {
  struct Case {
    int32_t model;
    int bank, patch;
  };
  // The first and last place of each model's preset banks: 35 to 84 for the GT-3, GT-6 and GT-8,
  // 20 to 49 for the GT-5, 50 to 99 for the GT-10.
  const Case cases[] = {
      {kGT3, 35, 0},  {kGT3, 84, 3}, {kGT5, 20, 0},  {kGT5, 49, 4},  {kGT6, 35, 0},
      {kGT6, 84, 3},  {kGT8, 35, 0}, {kGT8, 84, 3},  {kGT10, 50, 0}, {kGT10, 99, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PresetPatchName(Data(), c.bank, c.patch, c.model), PlaceName(c.bank, c.patch))
        << "model " << c.model << " place " << c.bank << "-" << c.patch;
}

// User places are named after the preset the unit puts there.
TEST(PresetNamesTest, UserPlacesTakeTheNameOfTheirPreset) {
  struct Case {
    int32_t model;
    int bank, patch, presetBank, presetPatch;
  };
  // The mapping is no fixed offset: on the GT-3, place 3-0 goes to 38-0 but 3-1 goes to 50-0.
  const Case cases[] = {
      {kGT3, 0, 0, 35, 0},   {kGT3, 2, 3, 37, 3},   {kGT3, 3, 0, 38, 0},   {kGT3, 3, 1, 50, 0},
      {kGT3, 3, 3, 74, 0},   {kGT3, 34, 0, 45, 3},  {kGT3, 34, 3, 81, 3},
      {kGT6, 0, 0, 35, 0},   {kGT6, 3, 2, 62, 0},   {kGT6, 3, 3, 72, 0},   {kGT6, 4, 3, 78, 0},
      {kGT6, 5, 3, 72, 1},   {kGT6, 34, 3, 81, 3},  {kGT6, 33, 3, 75, 3},
      {kGT5, 0, 0, 20, 0},   {kGT5, 6, 3, 35, 4},   {kGT5, 17, 0, 26, 4},  {kGT5, 19, 4, 49, 1},
      {kGT5, 15, 2, 27, 0},
      {kGT8, 0, 0, 35, 0},   {kGT8, 0, 2, 59, 0},   {kGT8, 4, 2, 59, 0},   {kGT8, 20, 3, 71, 3},
      {kGT8, 32, 1, 43, 3},  {kGT8, 34, 3, 73, 2},
      {kGT10, 0, 0, 50, 0},  {kGT10, 49, 3, 99, 3}, {kGT10, 12, 2, 62, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PresetPatchName(Data(), c.bank, c.patch, c.model),
              PlaceName(c.presetBank, c.presetPatch))
        << "model " << c.model << " user place " << c.bank << "-" << c.patch;
}

// Every user place of every model lands on a preset place, so no mapping reads outside the
// preset table.
TEST(PresetNamesTest, EveryUserPlaceMapsIntoThePresetBanks) {
  struct Model {
    int32_t model;
    void (*slot)(int32_t&, int32_t&);
    // The number of user banks, places per bank and preset banks of the model.
    int userBanks, patches, presetBanks;
  };
  const Model models[] = {{kGT3, PresetSlotGT3, 35, 4, 50}, {kGT5, PresetSlotGT5, 20, 5, 30},
                          {kGT6, PresetSlotGT6, 35, 4, 50}, {kGT8, PresetSlotGT8, 35, 4, 50},
                          {kGT10, PresetSlotGT10, 50, 4, 50}};
  for (const Model& m : models) {
    const int first = FirstPresetBank(m.model);
    for (int b = 0; b < m.userBanks; ++b)
      for (int p = 0; p < m.patches; ++p) {
        int32_t bank = b, patch = p;
        m.slot(bank, patch);
        EXPECT_TRUE(bank >= first && bank < first + m.presetBanks && patch >= 0 &&
                    patch < m.patches)
            << "model " << m.model << " user place " << b << "-" << p << " -> " << bank << "-"
            << patch;
      }
  }
}

TEST(PresetNamesTest, SlotFunctionsLeavePlacesOutsideTheUserBanksAlone) {
  void (*slots[])(int32_t&, int32_t&) = {PresetSlotGT3, PresetSlotGT5, PresetSlotGT6,
                                         PresetSlotGT8, PresetSlotGT10};
  for (auto slot : slots) {
    // Bank -1, bank 60, place -1 and place 5 are outside the user banks of every model, so they
    // come back unchanged.
    for (auto [b, p] : {std::pair{-1, 0}, {60, 0}, {0, -1}, {0, 5}}) {
      int32_t bank = b, patch = p;
      slot(bank, patch);
      EXPECT_EQ(bank, b);
      EXPECT_EQ(patch, p);
    }
  }
}

TEST(PresetNamesTest, NameCodesTurnIntoTheirCharactersAndTrailingBlanksGo) {
  ProgramData d = MakeFixtureProgramData(1);
  testing::SetPresetName(d, kGT8, 40, 1, "Lead \x7E\x7F  ");
  // The trailing two blanks go, the inner blank stays, and codes 126 and 127 become 187 and 171.
  EXPECT_EQ(PresetPatchName(d, 40, 1, kGT8), "Lead \xBB\xAB");
  testing::SetPresetName(d, kGT10, 50, 0, "   ");
  // A name of nothing but blanks trims down to an empty string.
  EXPECT_EQ(PresetPatchName(d, 50, 0, kGT10), "");
}

TEST(PresetNamesTest, PlacesOutsideTheTablesGiveNoName) {
  EXPECT_EQ(PresetPatchName(Data(), 85, 0, kGT3), "");
  EXPECT_EQ(PresetPatchName(Data(), 50, 0, kGT5), "");
  EXPECT_EQ(PresetPatchName(Data(), 100, 0, kGT10), "");
  EXPECT_EQ(PresetPatchName(Data(), 40, 4, kGT6), "");
  EXPECT_EQ(PresetPatchName(Data(), -1, 0, kGT8), "");
  // Model 4 has no table.
  EXPECT_EQ(PresetPatchName(Data(), 35, 0, 4), "");
  ProgramData empty;  // tables not loaded
  EXPECT_EQ(PresetPatchName(empty, 35, 0, kGT3), "");
  ProgramData cut = MakeFixtureProgramData(1);
  // A preset table cut short gives no name for bank 35 rather than reading past its end.
  cut.models[ModelSlot(kGT6)].presetBanks.resize(100);
  EXPECT_EQ(PresetPatchName(cut, 35, 0, kGT6), "");
}

}  // namespace
}  // namespace tnr
