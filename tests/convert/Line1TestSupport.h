#pragma once
// Shared by the tests of the GT-3/GT-5 and GT-6/GT-8/GT-10 converters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// Patches read from a file of DT1 messages ("F0 41 dev <model id> 12 addr(4) data sum F7"). The
// third address byte names the block of the unit's address map and the fourth the offset in it;
// the first two tell the patches of a bulk dump apart. Messages of other makers or models and
// messages with a wrong checksum are left out.
inline std::vector<cPatch> ReadFixturePatches(const std::string& path, int32_t model) {
  std::vector<uint8_t> modelId;
  switch (model) {
    case kGT3: modelId = {0x00, 0x1B}; break;
    case kGT5: modelId = {0x00, 0x04}; break;
    case kGT6: modelId = {0x00, 0x46}; break;
    case kGT8: modelId = {0x00, 0x00, 0x06}; break;
    default: return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const ModelLayout* layout = LayoutOf(model);
  std::map<int, cPatch> patches;  // by the first two address bytes
  const size_t head = 3 + modelId.size() + 1;
  for (size_t s = 0; s < file.size(); ++s) {
    if (file[s] != 0xF0) continue;
    size_t e = s + 1;
    while (e < file.size() && file[e] != 0xF7) ++e;
    if (e >= file.size()) break;
    std::vector<uint8_t> m(file.begin() + s, file.begin() + e + 1);
    s = e;
    if (m.size() < head + 4 + 2 || m[1] != 0x41) continue;
    if (!std::equal(modelId.begin(), modelId.end(), m.begin() + 3) || m[head - 1] != 0x12) continue;
    int sum = 0;
    for (size_t k = head; k < m.size() - 1; ++k) sum += m[k];
    if (sum % 128 != 0) continue;
    const uint8_t* addr = &m[head];
    const int key = addr[0] * 128 + addr[1];
    auto [it, added] = patches.try_emplace(key);
    if (added) it->second.SetPatchFormat(model);
    for (const PatchBlock& b : layout->addressBlocks) {
      if (b.block != addr[2]) continue;
      for (size_t j = 0; head + 4 + j < m.size() - 2; ++j) {
        const int offset = addr[3] + static_cast<int>(j);
        if (offset < b.limit) it->second.SetData(b.start + offset, m[head + 4 + j]);
      }
    }
  }
  std::vector<cPatch> out;
  for (auto& [key, p] : patches) out.push_back(p);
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
