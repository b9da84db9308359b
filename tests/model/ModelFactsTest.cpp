#include "model/ModelFacts.h"

#include <gtest/gtest.h>

namespace tnr {
namespace {

// What a new model's row must keep for the rest of the program to work from it.
TEST(ModelFactsTest, EachRowHoldsTogether) {
  for (const ModelFacts& f : kModelFacts) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(ModelName(f.model), "GT-" + std::to_string(f.model));
    EXPECT_TRUE(f.rolandId.size() == 2 || f.rolandId.size() == 3);
    EXPECT_GT(f.bytesUsed, 0);
    EXPECT_LE(f.bytesUsed, kPatchBytes);
    EXPECT_LE(f.nameFirst + f.nameLength, f.bytesUsed);
    // The address blocks start at byte 0 and go up.
    ASSERT_FALSE(f.addressBlocks.empty());
    EXPECT_EQ(f.addressBlocks.front().start, 0);
    for (size_t k = 1; k < f.addressBlocks.size(); ++k) {
      EXPECT_GT(f.addressBlocks[k].block, f.addressBlocks[k - 1].block);
      EXPECT_GT(f.addressBlocks[k].start, f.addressBlocks[k - 1].start);
    }
    // The temporary patch areas lie outside the user patches and inside the address space.
    const int lastUserByte = f.userFirstByte + (f.UserPatches() - 1) / 128;
    EXPECT_LT(lastUserByte, 0x80);
    for (int temp : {f.tempFirstByte, f.tempAliasByte, f.editTempByte}) {
      if (temp < 0) continue;
      EXPECT_TRUE(temp < f.userFirstByte || temp > lastUserByte) << temp;
      EXPECT_LT(temp, 0x80);
    }
    EXPECT_GE(f.messageGapMs, kMessageGapMs);
  }
  EXPECT_EQ(FactsOf(7), nullptr);
  EXPECT_EQ(ModelName(7), "GT-7");
}

}  // namespace
}  // namespace tnr
