#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "GT6TestSupport.h"
#include "convert/ConvertersGT6.h"

namespace tnr::test {
namespace {

struct Converter {
  const char* name;
  int32_t from, to;
  void (*run)(cPatch&);
};

constexpr Converter kConverters[] = {
    {"GT-3 to GT-6", kGT3, kGT6, ConvertGT3ToGT6},
    {"GT-6 to GT-3", kGT6, kGT3, ConvertGT6ToGT3},
    {"GT-5 to GT-6", kGT5, kGT6, ConvertGT5ToGT6},
    {"GT-6 to GT-5", kGT6, kGT5, ConvertGT6ToGT5},
};

struct ChainBytes {
  int first, count;
};
ChainBytes ChainOf(int32_t model) {
  switch (model) {
    case kGT3: return {208, 12};
    case kGT5: return {8, 15};
    default: return {250, 11};
  }
}

// A random patch of 7-bit bytes. Half the bytes come from 0..15, so that type and switch bytes
// often hold values the tables know; every other patch has a valid chain order.
cPatch RandomPatch(std::mt19937& rng, int32_t model, bool validChain) {
  cPatch p;
  p.SetPatchFormat(model);
  p.SetOriginalPatchFormat(99);
  p.SetErrorFlags(static_cast<int32_t>(rng()));
  std::uniform_int_distribution<int> full(0, 127), small(0, 15), coin(0, 1);
  for (int i = 0; i < kPatchBytes; ++i)
    p.SetData(i, static_cast<uint8_t>(coin(rng) ? small(rng) : full(rng)));
  if (validChain) {
    ChainBytes c = ChainOf(model);
    std::vector<int> order(c.count);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    for (int i = 0; i < c.count; ++i) p.SetData(c.first + i, static_cast<uint8_t>(order[i]));
  }
  return p;
}

TEST(PropertyGT6Line, RandomPatchesConvertIntoSafeTargets) {
  std::mt19937 rng(20240611);
  for (const Converter& conv : kConverters) {
    SCOPED_TRACE(conv.name);
    for (int n = 0; n < 3000; ++n) {
      const bool validChain = n % 2 == 0;
      cPatch p = RandomPatch(rng, conv.from, validChain);
      const cPatch before = p;
      conv.run(p);
      line1::ExpectWritable(p, before, conv.to);
      // The model the data had is the caller's to record.
      ASSERT_EQ(p.OriginalPatchFormat(), 99);
      // Only warnings of the first set, each with a text.
      ASSERT_EQ(p.ErrorFlags() & ~Bits({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                        15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}),
                0)
          << "flags " << p.ErrorFlags();
      ChainBytes chain = ChainOf(conv.to);
      ASSERT_TRUE(IsChainOrder(p, chain.first, chain.count)) << "patch " << n;
      if (validChain) {
        ASSERT_FALSE(p.ErrorFlags() & Bits({kWarnChainOrder})) << "patch " << n;
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace tnr::test
