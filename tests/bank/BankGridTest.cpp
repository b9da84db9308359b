/*
 * Checks the grid mapping per model. BankToSlot and SlotToBank swap kTempBank with the model's
 * temporary line and pass every other value through. GridShapeOf gives each model's last box, user
 * lines and preset lines, with presets starting at the temporary line. Codes that are no model map
 * to 0 and have no shape.
 */
#include <gtest/gtest.h>

#include "bank/BankGrid.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

TEST(BankGrid, BankNumbersAndLinesPerModel) {
  const struct {
    int32_t model;
    int32_t tempLine, lastPatch, userLines, presetLines;
  } cases[] = {
      {kGT3, 35, 3, 35, 50}, {kGT5, 20, 4, 20, 30},  {kGT6, 35, 3, 35, 50},
      {kGT8, 35, 3, 35, 50}, {kGT10, 50, 3, 50, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(BankToSlot(c.model, kTempBank), c.tempLine);
    EXPECT_EQ(SlotToBank(c.model, c.tempLine), kTempBank);
    // Every other bank and line passes through, the other models' temporary lines included.
    for (int32_t bank : {0, 19, 20, 34, 35, 49, 50})
      if (bank != c.tempLine) {
        EXPECT_EQ(BankToSlot(c.model, bank), bank);
        EXPECT_EQ(SlotToBank(c.model, bank), bank);
      }
    const BankGridShape* shape = GridShapeOf(c.model);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->lastPatchInBank, c.lastPatch);
    EXPECT_EQ(shape->userLines, c.userLines);
    EXPECT_EQ(shape->presetLines, c.presetLines);
    EXPECT_EQ(shape->firstPresetLine, c.tempLine);
  }
  for (int32_t other : {0, 4, 7, 128}) {
    EXPECT_EQ(BankToSlot(other, kTempBank), 0);
    EXPECT_EQ(SlotToBank(other, 35), 0);
    EXPECT_EQ(GridShapeOf(other), nullptr);
  }
}

// HasUserBox allows boxes up to the shape's last box on lines before the temporary line, and box 0
// only for kTempBank; negative banks or boxes and unknown models have none.
TEST(BankGrid, UserBoxes) {
  const struct {
    int32_t model, bank, num;
    bool box;
  } cases[] = {
      {kGT5, 19, 4, true},         {kGT5, 20, 0, false},  // line 20 is the GT-5's temporary patch
      {kGT3, 0, 4, false},         {kGT3, 34, 3, true},
      {kGT3, 35, 0, false},        {kGT10, 49, 3, true},
      {kGT10, 50, 0, false},       {kGT8, kTempBank, 0, true},
      {kGT8, kTempBank, 1, false}, {kGT6, -1, 0, false},
      {kGT6, 0, -1, false},        {0, 0, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HasUserBox(c.model, c.bank, c.num), c.box)
        << c.model << " " << c.bank << "-" << c.num;
}

}  // namespace
}  // namespace tnr
