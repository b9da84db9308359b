#pragma once
// Helpers of the tests of the GT-6 line converters (to and from the GT-3 and GT-5) and of the
// conversion paths, on top of the converter tests' shared support.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Line1TestSupport.h"
#include "convert/ConversionWarnings.h"
#include "model/ModelCodes.h"
#include "model/Patch.h"

namespace tnr::test {

using line1::Bytes;
using line1::Seq;
using line1::operator+;

inline Bytes Join(Bytes a, const Bytes& b) { return a + b; }

// A zeroed patch of `model` with its default chain order and `bytes` set.
inline cPatch MakePatch(int32_t model, const Bytes& bytes) {
  cPatch p = line1::NeutralPatch(model);
  line1::SetBytes(p, bytes);
  return p;
}

inline int32_t Bits(std::initializer_list<int> bits) {
  int32_t w = 0;
  for (int b : bits) w |= static_cast<int32_t>(1u << b);
  return w;
}

// Warnings that only a damaged patch gives.
inline int32_t DamageBits() { return Bits({kWarnChainOrder, kWarnValueRange}); }

// The GT-6 patches of the fixture files, one per file.
inline std::vector<cPatch> GT6FixturePatches() {
  std::vector<cPatch> out;
  for (const char* name : {"patch-670-1", "patch-670-2", "patch-670-3", "patch-670-4",
                           "patch-670-5", "patch-898-1"}) {
    const std::string path = line1::Fixture("gt6/" + std::string(name) + ".syx");
    auto patches = line1::ReadFixturePatches(path, kGT6);
    EXPECT_EQ(patches.size(), 1u) << name;
    out.insert(out.end(), patches.begin(), patches.end());
  }
  return out;
}

// The bytes [first, first + count) hold each number 0..count-1 once.
inline bool IsChainOrder(const cPatch& p, int first, int count) {
  std::vector<bool> seen(count, false);
  for (int i = 0; i < count; ++i) {
    int v = p.Data(first + i);
    if (v >= count || seen[v]) return false;
    seen[v] = true;
  }
  return true;
}

}  // namespace tnr::test
