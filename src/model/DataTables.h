#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ModelCodes.h"

namespace tnr {

// What "GTinit.sys" holds for one model.
struct ModelTables {
  // Fixed unit data for the editor's effect presets. The GT-10 block is 20 x 2293 with
  // element (r, c) at r + 20 * c; the others are one row.
  std::vector<uint8_t> romBlock;
  // The unit's preset patches as stored in the file: bank b, patch p, byte i at
  // (b - firstPresetBank) + presetBankCount * (p + patchesPerBank * i).
  std::vector<uint8_t> presetBanks;
  int firstPresetBank = 0;
  int presetBankCount = 0;
  int patchesPerBank = 0;
  int presetPatchBytes = 0;  // bytes stored per preset patch (GT-5: 353)
  // Per patch byte: the display-format code and the largest value.
  std::vector<uint8_t> formatCodes;
  std::vector<int16_t> maxValues;

  // Byte i of preset bank b, patch p; 255 when the place or the byte is not stored.
  uint8_t PresetByte(int bank, int patch, int i) const {
    if (bank < firstPresetBank || bank >= firstPresetBank + presetBankCount) return 255;
    if (patch < 0 || patch >= patchesPerBank || i < 0 || i >= presetPatchBytes) return 255;
    size_t at = static_cast<size_t>(bank - firstPresetBank) +
                static_cast<size_t>(presetBankCount) * (patch + static_cast<size_t>(patchesPerBank) * i);
    return at < presetBanks.size() ? presetBanks[at] : 255;
  }
};

// Everything the two data files hold, read once at start-up and read-only afterwards.
struct ProgramData {
  // Tables 1..122 hold the lists the windows and the display codes read; 123..135 the lists of
  // patch bytes whose display codes have no use of their own elsewhere (codes 186..198).
  static constexpr int kTextTableCount = 135;

  int16_t sysVersion = 0;  // "GTinit.sys"
  int16_t uiVersion = 0;   // "GTinit.ui"
  std::array<ModelTables, 5> models;  // by ModelSlot: GT-3, GT-5, GT-6, GT-8, GT-10
  // Text tables 1..kTextTableCount (index 0 unused); each an array of ANSI texts indexed from 0.
  std::vector<std::vector<std::string>> textTables =
      std::vector<std::vector<std::string>>(kTextTableCount + 1);

  const ModelTables* Tables(int32_t model) const {
    int slot = ModelSlot(model);
    return slot < 0 ? nullptr : &models[slot];
  }

  // Entry k of text table n, or nullptr when the table or the entry is not there; the callers
  // decide what a missing entry shows.
  const std::string* Text(int n, int k) const {
    if (n < 1 || n > kTextTableCount || k < 0) return nullptr;
    const auto& t = textTables[n];
    return static_cast<size_t>(k) < t.size() ? &t[k] : nullptr;
  }
};

}  // namespace tnr
