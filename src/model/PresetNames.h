#pragma once
#include <cstdint>
#include <string>

#include "model/DataTables.h"

namespace tnr {

// The name of a patch place as the unit ships it: a preset place gives the preset's own name, a
// user place the name of the preset that the unit puts there. Trailing blanks are removed. The
// empty text for another model code, and for a place outside the model's banks or outside the
// loaded preset table (a lookup must never read past the table).
std::string PresetPatchName(const ProgramData& data, int32_t bank, int32_t patch, int32_t model);

// Each turns a user place (bank, patch) of its model into the preset place whose patch the unit
// holds there, in place. A place outside the model's user banks is left as it is.
void PresetSlotGT3(int32_t& bank, int32_t& patch);
void PresetSlotGT5(int32_t& bank, int32_t& patch);
void PresetSlotGT6(int32_t& bank, int32_t& patch);
void PresetSlotGT8(int32_t& bank, int32_t& patch);
void PresetSlotGT10(int32_t& bank, int32_t& patch);
// The same for a place of `model`; nothing for a code that names no model.
void PresetSlot(int32_t model, int32_t& bank, int32_t& patch);

// True when the loaded preset table holds every byte of preset place (bank, patch).
bool PresetPlaceStored(const ModelTables& tables, int32_t bank, int32_t patch);

// First preset bank of a model: the user banks come before it (the row's userBanks); 0 for
// another model code.
int32_t FirstPresetBank(int32_t model);

}  // namespace tnr
