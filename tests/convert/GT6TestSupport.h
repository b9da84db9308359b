#pragma once
// Helpers of the GT-6 converter tests: patches built from (byte, value) lists, a reader of the
// GT-6 fixture files, and checks shared by several tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "model/ModelCodes.h"
#include "model/Patch.h"
#include "model/PatchLayout.h"

namespace tnr::test {

using ByteList = std::vector<std::pair<int, int>>;

// A zeroed patch of `model` whose effect chain lists each block once in order, with `bytes` set.
inline cPatch MakePatch(int32_t model, const ByteList& bytes) {
  cPatch p;
  p.SetPatchFormat(model);
  int first = 0, count = 0;
  switch (model) {
    case kGT3: first = 208; count = 12; break;
    case kGT5: first = 8; count = 15; break;
    case kGT6: first = 250; count = 11; break;
    default: break;
  }
  for (int i = 0; i < count; ++i) p.SetData(first + i, static_cast<uint8_t>(i));
  for (auto [i, v] : bytes) p.SetData(i, static_cast<uint8_t>(v));
  return p;
}

// Sets a 14-bit value, high seven bits first.
inline void Put14(ByteList& bytes, int i, int v) {
  bytes.push_back({i, v / 128});
  bytes.push_back({i + 1, v % 128});
}

inline int32_t Bits(std::initializer_list<int> bits) {
  int32_t w = 0;
  for (int b : bits) w |= static_cast<int32_t>(1u << b);
  return w;
}

// One GT-6 patch from a file of plain DT1 messages: F0 41 dev 00 46 12 a1 a2 a3 a4 data.. sum F7.
// The third and fourth address bytes name the block and the offset in it. Messages of other kinds
// are skipped. Returns false when the file can't be read or holds no GT-6 patch message.
inline bool ReadGT6Fixture(const std::string& path, cPatch& patch) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  patch = cPatch();
  patch.SetPatchFormat(kGT6);
  bool any = false;
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != 0xF0) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < bytes.size() && bytes[end] != 0xF7) ++end;
    if (end >= bytes.size()) break;
    // Header F0 41 dev 00 46 12 and four address bytes, then data, checksum, F7.
    const size_t len = end - i + 1;
    if (len > 12 && bytes[i + 1] == 0x41 && bytes[i + 3] == 0x00 && bytes[i + 4] == 0x46 &&
        bytes[i + 5] == 0x12) {
      const int block = bytes[i + 8], offset = bytes[i + 9];
      for (size_t k = i + 10; k + 1 < end; ++k)
        patch.SetIData(block, offset + static_cast<int>(k - (i + 10)), bytes[k]);
      any = true;
    }
    i = end + 1;
  }
  return any;
}

inline std::vector<std::string> GT6FixturePaths() {
  std::vector<std::string> out;
  for (const char* name : {"patch-670-1.syx", "patch-670-2.syx", "patch-670-3.syx",
                           "patch-670-4.syx", "patch-670-5.syx", "patch-898-1.syx"})
    out.push_back(std::string(TNR_FIXTURES_DIR) + "/gt6/" + name);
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

// After a conversion into `model` from `before`: every byte of the model within 0..127, every
// byte beyond the model as it was.
inline void ExpectWrittenWithin(const cPatch& after, const cPatch& before, int32_t model,
                                const std::string& what) {
  const int last = LastByteOf(model);
  for (int i = 0; i <= last; ++i)
    if (after.Data(i) > 127) {
      ADD_FAILURE() << what << ": byte " << i << " is " << int(after.Data(i));
      return;
    }
  for (int i = last + 1; i < kPatchBytes; ++i)
    if (after.Data(i) != before.Data(i)) {
      ADD_FAILURE() << what << ": byte " << i << " beyond the model changed";
      return;
    }
}

}  // namespace tnr::test
