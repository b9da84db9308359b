/*
 * Reads real patch files from the fixture folders and runs each one through the converters. The
 * GT-3 patches go to the GT-5 and back, the GT-5 patch goes to the GT-3, the GT-6 patches go to
 * the GT-8 and on to the GT-10, and the GT-8 files go to the GT-10. After every conversion step
 * the test checks four things. ExpectWritable gets the result, the state before the step and the
 * target model. The chain-order and value-range warnings must stay clear. The name read at the
 * source model's offset must reappear at the target model's offset.
 */
#include <string>

#include "convert/Converters.h"
#include "Line1TestSupport.h"

namespace tnr {
namespace {

using namespace line1;

// Pushes one char per byte, so a zero byte inside the name still counts toward the length; for
// example, first 220 and length 11 reads bytes 220 to 230.
std::string NameOf(const cPatch& p, int first, int length) {
  std::string s;
  for (int k = 0; k < length; ++k) s.push_back(static_cast<char>(p.Data(first + k)));
  return s;
}

// Real patches are not damaged: their conversions must not fall back on defaults.
void ExpectNoDamageFound(const cPatch& p) {
  // Only these two warning bits count as damage; any other warning a conversion raises is accepted
  // here.
  const int32_t damage = Bit(kWarnChainOrder) | Bit(kWarnValueRange);
  EXPECT_EQ(p.ErrorFlags() & damage, 0) << ConversionErrorText(p.ErrorFlags());
}

TEST(FixtureConversion, GT3PatchesGoToTheGT5AndBack) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    auto patches = ReadFixturePatches(Fixture("gt3/patch-650-" + std::to_string(n) + ".syx"), kGT3);
    ASSERT_EQ(patches.size(), 1u);
    cPatch p = patches[0];
    const std::string name = NameOf(p, 220, 11);
    // A name made only of zero bytes would let the later name comparisons pass without showing
    // that any bytes were moved.
    ASSERT_NE(name, std::string(11, '\0'));

    // Holds the patch as read so that ExpectWritable sees both the converted patch and the state
    // it came from.
    cPatch before = p;
    ConvertGT3ToGT5(p);
    ExpectWritable(p, before, kGT5);
    ExpectNoDamageFound(p);
    EXPECT_EQ(NameOf(p, 342, 11), name);

    before = p;
    ConvertGT5ToGT3(p);
    ExpectWritable(p, before, kGT3);
    ExpectNoDamageFound(p);
    EXPECT_EQ(NameOf(p, 220, 11), name);
  }
}

TEST(FixtureConversion, GT5PatchGoesToTheGT3) {
  auto patches = ReadFixturePatches(Fixture("gt5/patch-654-1.syx"), kGT5);
  ASSERT_EQ(patches.size(), 1u);
  cPatch p = patches[0];
  const std::string name = NameOf(p, 342, 11);
  cPatch before = p;
  ConvertGT5ToGT3(p);
  ExpectWritable(p, before, kGT3);
  ExpectNoDamageFound(p);
  EXPECT_EQ(NameOf(p, 220, 11), name);
}

TEST(FixtureConversion, GT6PatchesGoToTheGT8AndOnToTheGT10) {
  const SystemDataStore store;
  for (const char* file : {"patch-670-1", "patch-670-2", "patch-670-3", "patch-670-4",
                           "patch-670-5", "patch-898-1"}) {
    SCOPED_TRACE(file);
    auto patches = ReadFixturePatches(Fixture(std::string("gt6/") + file + ".syx"), kGT6);
    ASSERT_EQ(patches.size(), 1u);
    cPatch p = patches[0];
    const std::string name = NameOf(p, 261, 16);

    cPatch before = p;
    ConvertGT6ToGT8(p);
    ExpectWritable(p, before, kGT8);
    ExpectNoDamageFound(p);
    EXPECT_EQ(NameOf(p, 500, 16), name);
    // Byte 499 is expected to hold 13 after the GT-8 step for each of the six GT-6 fixtures.
    EXPECT_EQ(p.Data(499), 13);

    before = p;
    ConvertGT8ToGT10(p, store);
    ExpectWritable(p, before, kGT10);
    ExpectNoDamageFound(p);
    EXPECT_EQ(NameOf(p, 0, 16), name);
  }
}

TEST(FixtureConversion, GT8PatchesGoToTheGT10) {
  const SystemDataStore store;
  struct File {
    const char* name;
    size_t patches;
  };
  // Counted across all files: six single-patch files plus the 140 patches of the last file give
  // the 146 checked at the end.
  int converted = 0;
  for (File f : {File{"patch-1010-1", 1}, File{"patch-1010-2", 1}, File{"patch-1010-3", 1},
                 File{"patch-1010-4", 1}, File{"patch-1010-5", 1}, File{"patch-1241-1", 1},
                 File{"patch-141400-1", 140}}) {
    SCOPED_TRACE(f.name);
    auto patches = ReadFixturePatches(Fixture(std::string("gt8/") + f.name + ".syx"), kGT8);
    ASSERT_EQ(patches.size(), f.patches);
    for (cPatch p : patches) {
      const std::string name = NameOf(p, 500, 16);
      cPatch before = p;
      ConvertGT8ToGT10(p, store);
      ExpectWritable(p, before, kGT10);
      ExpectNoDamageFound(p);
      EXPECT_EQ(NameOf(p, 0, 16), name);
      EXPECT_GE(p.Data(424), 1);
      ++converted;
    }
  }
  EXPECT_EQ(converted, 146);
}

}  // namespace
}  // namespace tnr
