/*
 * Sends the six GT-6 fixture patches to the GT-3 and to the GT-5 and back again. A table of
 * converter pairs drives this, with each model's chain start, chain length and name offset. Every
 * leg must be writable and free of damage bits, and it must keep a valid chain order. The name is
 * compared on the outward leg, and the listed inclusive byte ranges are compared against the
 * fixture on the return.
 */
#include <gtest/gtest.h>

#include <span>

#include "GT6TestSupport.h"
#include "convert/ConvertersGT6.h"

namespace tnr::test {
namespace {

// GT-6 bytes that the GT-3 and the GT-5 hold unchanged and give back unchanged: the first
// block's parameters, the later effects and the name.
const std::pair<int, int> kRoundTripGT3[] = {{3, 10}, {217, 217}, {219, 226}, {228, 234},
                                             {236, 242}, {261, 271}};
const std::pair<int, int> kRoundTripGT5[] = {{3, 10}, {222, 223}, {228, 233}, {236, 242},
                                             {261, 271}};

TEST(GT6Fixtures, PatchesAreRead) {
  const std::vector<cPatch> patches = GT6FixturePatches();
  ASSERT_EQ(patches.size(), 6u);
  std::string name;
  for (int i = 261; i <= 276; ++i) name += static_cast<char>(patches[0].Data(i));
  // The first fixture's known name checks both the reading and the 16-byte name field at 261 to
  // 276, including its trailing spaces.
  EXPECT_EQ(name, "BRIAN MAY       ");
  for (const cPatch& p : patches) EXPECT_TRUE(IsChainOrder(p, 250, 11));
}

TEST(GT6Fixtures, ConvertToGT3AndGT5AndBack) {
  struct Line {
    const char* name;
    int32_t model;
    void (*there)(cPatch&);
    void (*back)(cPatch&);
    int chainFirst, chainCount, nameFirst;
    std::span<const std::pair<int, int>> kept;
  };
  const Line lines[] = {
      {"GT-3", kGT3, ConvertGT6ToGT3, ConvertGT3ToGT6, 208, 12, 220, kRoundTripGT3},
      {"GT-5", kGT5, ConvertGT6ToGT5, ConvertGT5ToGT6, 8, 15, 342, kRoundTripGT5},
  };
  int n = 0;
  for (const cPatch& source : GT6FixturePatches()) {
    ++n;
    for (const Line& line : lines) {
      SCOPED_TRACE("patch " + std::to_string(n) + " to the " + line.name);
      cPatch p = source;
      line.there(p);
      line1::ExpectWritable(p, source, line.model);
      EXPECT_EQ(p.ErrorFlags() & DamageBits(), 0) << ConversionErrorText(p.ErrorFlags());
      EXPECT_TRUE(IsChainOrder(p, line.chainFirst, line.chainCount));
      // Only eleven characters are compared, since the GT-3 and GT-5 names hold eleven while the
      // GT-6 field holds sixteen.
      for (int i = 0; i < 11; ++i) EXPECT_EQ(p.Data(line.nameFirst + i), source.Data(261 + i));

      // Keeps the intermediate patch so that the return leg is checked against the patch it was
      // given, not against the fixture.
      const cPatch converted = p;
      line.back(p);
      line1::ExpectWritable(p, converted, kGT6);
      EXPECT_EQ(p.ErrorFlags() & DamageBits(), 0) << ConversionErrorText(p.ErrorFlags());
      EXPECT_TRUE(IsChainOrder(p, 250, 11));
      for (auto [first, last] : line.kept)
        for (int i = first; i <= last; ++i) EXPECT_EQ(p.Data(i), source.Data(i)) << "byte " << i;
    }
  }
}

}  // namespace
}  // namespace tnr::test
