#pragma once
#include <cstdint>
#include <iterator>

namespace tnr {

// A unit model is named everywhere by its number: 3, 5, 6, 8, 10. Any other value names nothing.
constexpr int32_t kGT3 = 3;
constexpr int32_t kGT5 = 5;
constexpr int32_t kGT6 = 6;
constexpr int32_t kGT8 = 8;
constexpr int32_t kGT10 = 10;

constexpr int32_t kAllModels[] = {kGT3, kGT5, kGT6, kGT8, kGT10};

// Position of a model in the five-model tables (GT-3 first): 0..4, or -1.
constexpr int ModelSlot(int32_t m) {
  for (int k = 0; k < static_cast<int>(std::size(kAllModels)); ++k)
    if (kAllModels[k] == m) return k;
  return -1;
}

constexpr bool IsModelCode(int32_t m) { return ModelSlot(m) >= 0; }

// Every patch buffer holds 1693 bytes whatever the model; a model uses a prefix of it.
constexpr int kPatchBytes = 1693;
constexpr int kLastPatchByte = kPatchBytes - 1;

// Bank 128 marks the unit's temporary patch.
constexpr int32_t kTempBank = 128;

}  // namespace tnr
