#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include "convert/Converters.h"
#include "Line1TestSupport.h"

namespace tnr {
namespace {

using namespace line1;

struct Path {
  const char* name;
  int32_t source;
  int32_t target;
  int chainFirst;
  int chainLength;
  bool secondSet;
  std::function<void(cPatch&, const SystemDataStore&)> convert;
};

const Path kPaths[] = {
    {"GT-3 to GT-5", kGT3, kGT5, 208, 12, false,
     [](cPatch& p, const SystemDataStore&) { ConvertGT3ToGT5(p); }},
    {"GT-5 to GT-3", kGT5, kGT3, 8, 15, false,
     [](cPatch& p, const SystemDataStore&) { ConvertGT5ToGT3(p); }},
    {"GT-6 to GT-8", kGT6, kGT8, 250, 11, true,
     [](cPatch& p, const SystemDataStore&) { ConvertGT6ToGT8(p); }},
    {"GT-8 to GT-10", kGT8, kGT10, 486, 14, true,
     [](cPatch& p, const SystemDataStore& s) { ConvertGT8ToGT10(p, s); }},
};

// Random 7-bit patches, every byte of the record filled (beyond the source model as well, as a
// record that held another model before may be). Half of them carry a valid effect chain, so
// that the chain's own paths run and not only its fallback.
TEST(ConversionProperty, RandomPatchesGiveWritableTargets) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> byte7(0, 127);
  SystemDataStore store;
  for (uint8_t& b : store.Bytes()) b = static_cast<uint8_t>(byte7(rng));

  for (const Path& path : kPaths) {
    SCOPED_TRACE(path.name);
    for (int round = 0; round < 1500; ++round) {
      cPatch p;
      for (int i = 0; i < kPatchBytes; ++i) p.SetData(i, static_cast<uint8_t>(byte7(rng)));
      if (round % 2 == 0) {
        std::vector<int> chain(path.chainLength);
        std::iota(chain.begin(), chain.end(), 0);
        std::shuffle(chain.begin(), chain.end(), rng);
        for (int k = 0; k < path.chainLength; ++k)
          p.SetData(path.chainFirst + k, static_cast<uint8_t>(chain[k]));
      }
      // As the bank window does around a conversion.
      p.SetPatchFormat(path.source);
      p.SetOriginalPatchFormat(path.source);
      p.SetErrorFlags(0x1234);
      const cPatch before = p;

      path.convert(p, store);

      ExpectWritable(p, before, path.target);
      EXPECT_EQ(p.OriginalPatchFormat(), path.source);
      EXPECT_EQ(p.ErrorFlags() < 0, path.secondSet);
      EXPECT_EQ((p.ErrorFlags() >> kWarnChainOrder) & 1, round % 2)
          << "only a damaged chain is replaced";
      if (HasFailure()) return;  // one reported patch says enough
    }
  }
}

// The bytes a record carries beyond its source model are not the source's: they must not
// change the result.
TEST(ConversionProperty, BytesBeyondTheSourceModelDoNotMatter) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte7(0, 127);
  const SystemDataStore store;
  for (const Path& path : kPaths) {
    SCOPED_TRACE(path.name);
    for (int round = 0; round < 200; ++round) {
      cPatch clean;
      clean.SetPatchFormat(path.source);
      for (int i = 0; i <= LastByteOf(path.source); ++i)
        clean.SetData(i, static_cast<uint8_t>(byte7(rng)));
      cPatch stale = clean;
      for (int i = LastByteOf(path.source) + 1; i < kPatchBytes; ++i)
        stale.SetData(i, static_cast<uint8_t>(byte7(rng)));
      path.convert(clean, store);
      path.convert(stale, store);
      const int last = LastByteOf(path.target);
      ASSERT_TRUE(std::equal(clean.Bytes().begin(), clean.Bytes().begin() + last + 1,
                             stale.Bytes().begin()));
      ASSERT_EQ(clean.ErrorFlags(), stale.ErrorFlags());
    }
  }
}

}  // namespace
}  // namespace tnr
