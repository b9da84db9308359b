/*
 * Checks that the per-model areas of SystemDataStore lie back to back from index 0 in kAllModels
 * order and end at 43852, where the device-id bytes begin. Also checks that EffectiveDeviceId
 * returns the stored id only once the model's use-own-id flag is set.
 */
#include <gtest/gtest.h>

#include "model/ModelCodes.h"
#include "model/SystemDataStore.h"

namespace tnr {
namespace {

TEST(SystemDataStoreTest, AreasTileTheStoreAndIdsFollow) {
  int next = 0;
  for (int32_t m : kAllModels) {
    auto a = SystemDataStore::AreaOf(m);
    EXPECT_EQ(a.first, next) << "model " << m;
    next = a.first + a.size;
  }
  EXPECT_EQ(next, 43852);
  EXPECT_EQ(SystemDataStore::DeviceIdIndex(kGT3), 43852);
  EXPECT_EQ(SystemDataStore::UseOwnIdIndex(kGT10), 43861);
  // Model 7 has no area, so it has no index: -1.
  EXPECT_EQ(SystemDataStore::DeviceIdIndex(7), -1);
}

TEST(SystemDataStoreTest, EffectiveDeviceId) {
  SystemDataStore s;
  EXPECT_EQ(s.EffectiveDeviceId(kGT8, 0x10), 0x10);
  s.Set(SystemDataStore::DeviceIdIndex(kGT8), 0x13);
  EXPECT_EQ(s.EffectiveDeviceId(kGT8, 0x10), 0x10);  // the flag is still clear
  s.Set(SystemDataStore::UseOwnIdIndex(kGT8), 1);
  EXPECT_EQ(s.EffectiveDeviceId(kGT8, 0x10), 0x13);
  EXPECT_EQ(s.EffectiveDeviceId(kGT10, 0x10), 0x10);
  // Indices outside 0 to kSize - 1 read as 255 instead of failing.
  EXPECT_EQ(s.Get(-1), 255);
  EXPECT_EQ(s.Get(SystemDataStore::kSize), 255);
}

}  // namespace
}  // namespace tnr
