#pragma once
// Shared by the tests of the GT-3/GT-5 and GT-6/GT-8/GT-10 converters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "../support/PatchMessages.h"
#include "convert/ConversionWarnings.h"
#include "model/ModelCodes.h"
#include "model/Patch.h"
#include "model/PatchLayout.h"
#include "model/SystemDataStore.h"

namespace tnr::line1 {

using Bytes = std::vector<std::pair<int, int>>;  // (index, value)

inline int32_t Bit(int b) { return static_cast<int32_t>(1u << b); }

// A zeroed patch of `model` whose effect chain is the model's default order, so that a row only
// has to name the bytes it is about.
inline cPatch NeutralPatch(int32_t model) {
  cPatch p;
  p.SetPatchFormat(model);
  int first = 0, count = 0;
  switch (model) {
    case kGT3: first = 208, count = 12; break;
    case kGT5: first = 8, count = 15; break;
    case kGT6: first = 250, count = 11; break;
    case kGT8: first = 486, count = 14; break;
    default: break;
  }
  for (int k = 0; k < count; ++k) p.SetData(first + k, static_cast<uint8_t>(k));
  return p;
}

inline void SetBytes(cPatch& p, const Bytes& bytes) {
  for (auto [i, v] : bytes) p.SetData(i, static_cast<uint8_t>(v));
}

// One case of a converter table: bytes set on the neutral source patch, the target bytes they
// must give and the whole warning word expected (warning bits only; the set bit is added).
struct ConversionRow {
  const char* name;
  Bytes source;
  Bytes expect;
  std::vector<int> warnings;
  Bytes store = {};  // system-data bytes (GT-8 to GT-10 only)
};

inline int32_t WarningWord(const std::vector<int>& bits, bool secondSet) {
  int32_t w = secondSet ? INT32_MIN : 0;
  for (int b : bits) w |= Bit(b);
  return w;
}

inline void ExpectRow(const ConversionRow& row, const cPatch& p, bool secondSet) {
  SCOPED_TRACE(row.name);
  for (auto [i, v] : row.expect) EXPECT_EQ(p.Data(i), v) << "target byte " << i;
  EXPECT_EQ(p.ErrorFlags(), WarningWord(row.warnings, secondSet))
      << ConversionErrorText(p.ErrorFlags());
}

// The patches of one model in a file, read by the program's own parser; a file with wrong
// checksums is loaded anyway, as a user answering "Yes" would.
inline std::vector<cPatch> ReadFixturePatches(const std::string& path, int32_t model) {
  std::ifstream in(path, std::ios::binary);
  const testing::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testing::Targets t;
  testing::CountingQuestion loadAnyway(true);
  std::vector<cPatch> out;
  if (!t.Parse(file, loadAnyway)) return out;
  for (const auto& p : t.patches)
    if (p && !p->Deleted() && p->PatchFormat() == model) out.push_back(*p);
  return out;
}

inline std::string Fixture(const std::string& name) { return std::string(TNR_FIXTURES_DIR) + "/" + name; }

// What a converted patch must hold whatever its source: 7-bit bytes within the target model
// and, beyond it, exactly the bytes it had before.
inline void ExpectWritable(const cPatch& after, const cPatch& before, int32_t target) {
  const int last = LastByteOf(target);
  int above127 = 0, changedBeyond = 0;
  for (int i = 0; i <= last; ++i)
    if (after.Data(i) > 127) ++above127;
  for (int i = last + 1; i < kPatchBytes; ++i)
    if (after.Data(i) != before.Data(i)) ++changedBeyond;
  EXPECT_EQ(above127, 0);
  EXPECT_EQ(changedBeyond, 0);
  EXPECT_EQ(after.PatchFormat(), target);
}

}  // namespace tnr::line1

namespace tnr::line1 {

// Consecutive bytes from `first`.
inline Bytes Seq(int first, std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) b.emplace_back(first++, v);
  return b;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace tnr::line1
