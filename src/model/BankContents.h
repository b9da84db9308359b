#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/ModelFacts.h"
#include "model/Patch.h"

namespace tnr {

// What the transfer block packer and the bank list read of a bank window: its model, its patch
// collection and its bank/patch map. The window fills one from its own members; the patches stay
// the window's.
struct BankContents {
  // A row per user bank of the model with the most, then the temporary row; a column per patch
  // of the model with the most in a bank.
  static constexpr int kMapBanks = kMostUserBanks + 1;
  static constexpr int kMapColumns = kMostPatchesPerBank;

  int32_t model = 0;
  // The collection in order: collection index 1 is patches[0].
  std::vector<const cPatch*> patches;
  // 0 for an empty place, else a number whose absolute value is the collection index.
  std::array<std::array<int32_t, kMapColumns>, kMapBanks> map{};

  // The map entry of (bank, patch); 0 outside the map.
  int32_t MapEntry(int32_t bank, int32_t patch) const {
    if (bank < 0 || bank >= kMapBanks || patch < 0 || patch >= kMapColumns) return 0;
    return map[bank][patch];
  }

  // The patch with collection index i (1-based); nullptr when there is none, so that a map entry
  // that points past the collection never stands for another patch.
  const cPatch* Item(int32_t i) const {
    if (i < 1 || static_cast<size_t>(i) > patches.size()) return nullptr;
    return patches[i - 1];
  }
};

}  // namespace tnr
