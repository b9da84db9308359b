/*
 * Finds the preset place whose patch the unit puts on each user place, and reads preset names out
 * of the loaded preset table. The GT-5 and GT-8 go through fixed tables, the GT-3 and GT-6 through
 * arithmetic on bank and patch, and the GT-10 through a plain bank shift. PresetPatchName first
 * turns a user place into its preset place with PresetSlot, then checks with PresetPlaceStored
 * that the table holds that place before it reads any name byte.
 */
#include "model/PresetNames.h"

#include "model/Patch.h"
#include "model/ModelFacts.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

struct Place {
  // A bank number must fit in int8_t, so no bank above 127.
  int8_t bank, patch;
};

// The preset of each GT-5 user place, by user bank and patch.
constexpr Place kGT5Slots[FactsFor(kGT5).userBanks][FactsFor(kGT5).patchesPerBank] = {
    {{20, 0}, {31, 3}, {28, 0}, {36, 2}, {46, 0}}, {{22, 2}, {31, 4}, {28, 1}, {37, 2}, {48, 0}},
    {{22, 3}, {32, 0}, {28, 2}, {40, 0}, {48, 1}}, {{22, 4}, {32, 1}, {28, 3}, {42, 1}, {46, 1}},
    {{23, 0}, {32, 2}, {28, 4}, {43, 3}, {46, 2}}, {{23, 1}, {32, 3}, {29, 0}, {44, 0}, {49, 4}},
    {{23, 2}, {32, 4}, {29, 1}, {35, 4}, {46, 3}}, {{23, 3}, {33, 0}, {29, 2}, {37, 1}, {49, 2}},
    {{23, 4}, {33, 1}, {29, 3}, {39, 1}, {46, 4}}, {{24, 0}, {33, 2}, {29, 4}, {41, 1}, {48, 4}},
    {{24, 1}, {33, 3}, {30, 0}, {42, 3}, {47, 0}}, {{24, 2}, {33, 4}, {30, 1}, {44, 1}, {49, 3}},
    {{24, 3}, {34, 0}, {30, 2}, {35, 1}, {47, 1}}, {{24, 4}, {34, 1}, {30, 3}, {38, 0}, {48, 3}},
    {{25, 0}, {34, 2}, {30, 4}, {39, 0}, {47, 2}}, {{25, 1}, {34, 3}, {27, 0}, {41, 4}, {49, 0}},
    {{25, 2}, {34, 4}, {27, 1}, {44, 3}, {47, 3}}, {{26, 4}, {31, 0}, {27, 2}, {40, 3}, {48, 2}},
    {{20, 2}, {31, 1}, {27, 3}, {40, 4}, {47, 4}}, {{20, 3}, {31, 2}, {27, 4}, {45, 4}, {49, 1}},
};

// The preset of each GT-8 user place, by user bank and patch.
constexpr Place kGT8Slots[FactsFor(kGT8).userBanks][FactsFor(kGT8).patchesPerBank] = {
    {{35, 0}, {51, 0}, {59, 0}, {67, 0}}, {{35, 1}, {51, 1}, {59, 1}, {67, 1}},
    {{35, 2}, {51, 2}, {59, 2}, {67, 2}}, {{35, 3}, {51, 3}, {59, 3}, {75, 0}},
    {{36, 0}, {52, 0}, {59, 0}, {67, 3}}, {{36, 1}, {52, 1}, {60, 1}, {68, 0}},
    {{36, 2}, {52, 2}, {60, 2}, {68, 1}}, {{36, 3}, {52, 3}, {60, 3}, {75, 1}},
    {{37, 0}, {53, 0}, {60, 0}, {68, 2}}, {{37, 1}, {53, 1}, {61, 1}, {68, 3}},
    {{37, 2}, {53, 2}, {61, 2}, {69, 0}}, {{37, 3}, {53, 3}, {61, 3}, {75, 2}},
    {{38, 0}, {54, 0}, {61, 0}, {69, 1}}, {{38, 1}, {54, 1}, {62, 1}, {69, 2}},
    {{38, 2}, {54, 2}, {62, 2}, {69, 3}}, {{38, 3}, {54, 3}, {62, 3}, {75, 3}},
    {{39, 0}, {55, 0}, {62, 0}, {70, 0}}, {{39, 1}, {55, 1}, {63, 1}, {70, 1}},
    {{39, 2}, {55, 2}, {63, 2}, {70, 2}}, {{39, 3}, {55, 3}, {63, 3}, {76, 0}},
    {{40, 0}, {56, 0}, {63, 0}, {71, 3}}, {{40, 1}, {56, 1}, {64, 1}, {71, 0}},
    {{40, 2}, {56, 2}, {64, 2}, {71, 1}}, {{40, 3}, {56, 3}, {64, 3}, {76, 1}},
    {{41, 0}, {57, 0}, {64, 0}, {71, 2}}, {{41, 1}, {57, 1}, {65, 1}, {72, 3}},
    {{41, 2}, {57, 2}, {65, 2}, {72, 0}}, {{41, 3}, {57, 3}, {65, 3}, {76, 2}},
    {{42, 0}, {58, 0}, {65, 0}, {72, 1}}, {{42, 1}, {58, 1}, {66, 1}, {72, 2}},
    {{42, 2}, {58, 2}, {66, 2}, {73, 3}}, {{42, 3}, {58, 3}, {66, 3}, {76, 3}},
    {{43, 0}, {43, 3}, {44, 2}, {73, 0}}, {{43, 1}, {44, 0}, {44, 3}, {73, 1}},
    {{43, 2}, {44, 1}, {45, 0}, {73, 2}},
};

bool IsUserPlace(int32_t bank, int32_t patch, int32_t model) {
  // Dereferences FactsOf without a check; the callers in this file pass only the model constants.
  const ModelFacts& f = *FactsOf(model);
  return bank >= 0 && bank < f.userBanks && patch >= 0 && patch < f.patchesPerBank;
}

// Patches 0..2 of GT-3 and GT-6 user banks from bank 3 on: the presets run down the columns.
void ColumnSlot(int32_t& bank, int32_t& patch) {
  const int32_t b = bank, p = patch;
  // Bank 3 patch 1 gives bank 1 + 12 + 37 = 50, patch 0; bank 4 patch 2 gives 1 + 24 + 37 = 62,
  // patch 1.
  bank = (b + 1) / 4 + 12 * p + 37;
  patch = (b + 1) % 4;
}

}  // namespace

bool PresetPlaceStored(const ModelTables& tables, int32_t bank, int32_t patch) {
  if (bank < tables.firstPresetBank || bank >= tables.firstPresetBank + tables.presetBankCount)
    return false;
  if (patch < 0 || patch >= tables.patchesPerBank || tables.presetPatchBytes <= 0) return false;
  // This tests the size of the whole table against all presets, not the offset of this one place.
  const size_t needed = static_cast<size_t>(tables.presetBankCount) * tables.patchesPerBank *
                        static_cast<size_t>(tables.presetPatchBytes);
  return tables.presetBanks.size() >= needed;
}

int32_t FirstPresetBank(int32_t model) {
  const ModelFacts* f = FactsOf(model);
  return f ? f->userBanks : 0;
}

void PresetSlotGT3(int32_t& bank, int32_t& patch) {
  if (!IsUserPlace(bank, patch, kGT3)) return;
  // User banks 0..2 hold the presets of the first three preset banks, patch for patch.
  if (bank <= 2)
    bank += FirstPresetBank(kGT3);
  else
    ColumnSlot(bank, patch);
}

void PresetSlotGT6(int32_t& bank, int32_t& patch) {
  if (!IsUserPlace(bank, patch, kGT6)) return;
  const int32_t b = bank;
  if (b <= 2) {
    bank += FirstPresetBank(kGT6);
  } else if (patch < 3) {
    ColumnSlot(bank, patch);
  } else {
    // Odd banks go to banks from 72 on and even banks to banks from 78 on: bank 3 gives 72 patch
    // 0, bank 4 gives 78 patch 0, bank 5 gives 72 patch 1.
    bank = (b - 3) / 8 + (b % 2 == 1 ? 72 : 78);
    patch = ((b - 3) / 2) % 4;
  }
}

void PresetSlotGT5(int32_t& bank, int32_t& patch) {
  if (!IsUserPlace(bank, patch, kGT5)) return;
  const Place& to = kGT5Slots[bank][patch];
  bank = to.bank;
  patch = to.patch;
}

void PresetSlotGT8(int32_t& bank, int32_t& patch) {
  if (!IsUserPlace(bank, patch, kGT8)) return;
  const Place& to = kGT8Slots[bank][patch];
  bank = to.bank;
  patch = to.patch;
}

void PresetSlotGT10(int32_t& bank, int32_t& patch) {
  if (!IsUserPlace(bank, patch, kGT10)) return;
  // The patch number stays as it is; only the bank moves past the user banks.
  bank += FirstPresetBank(kGT10);
}

void PresetSlot(int32_t model, int32_t& bank, int32_t& patch) {
  switch (model) {
    case kGT3: PresetSlotGT3(bank, patch); break;
    case kGT5: PresetSlotGT5(bank, patch); break;
    case kGT6: PresetSlotGT6(bank, patch); break;
    case kGT8: PresetSlotGT8(bank, patch); break;
    case kGT10: PresetSlotGT10(bank, patch); break;
    default: break;
  }
}

std::string PresetPatchName(const ProgramData& data, int32_t bank, int32_t patch, int32_t model) {
  const ModelLayout* layout = LayoutOf(model);
  const ModelTables* tables = data.Tables(model);
  if (!layout || !tables) return {};
  // Places at or above the first preset bank are taken as preset places as they stand; a negative
  // bank passes here unchanged and is then rejected by PresetPlaceStored.
  if (bank < FirstPresetBank(model)) {
    PresetSlot(model, bank, patch);
  }
  // The name bytes must also lie inside a preset's stored bytes.
  if (!PresetPlaceStored(*tables, bank, patch) ||
      layout->nameFirst + layout->nameLength > tables->presetPatchBytes)
    return {};
  std::string name;
  for (int k = 0; k < layout->nameLength; ++k)
    name.push_back(static_cast<char>(NameCodeToAnsi(tables->PresetByte(bank, patch, layout->nameFirst + k))));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace tnr
