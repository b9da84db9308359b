#pragma once
// Data tables for tests, built in memory: entry k of text table n reads "Tn.k", and every preset
// place holds a patch named after its place ("P35-0"), its other bytes numbered so that a copy
// from the wrong place or byte shows.
#include <string>

#include "model/DataFiles.h"
#include "model/DataTables.h"
#include "model/PatchLayout.h"

namespace tnr::testing {

inline int PresetFill(int bank, int patch, int i) { return (bank * 5 + patch * 3 + i) % 128; }

inline void SetPresetByte(ModelTables& t, int bank, int patch, int i, uint8_t b) {
  const size_t at = static_cast<size_t>(bank - t.firstPresetBank) +
                    static_cast<size_t>(t.presetBankCount) *
                        (patch + static_cast<size_t>(t.patchesPerBank) * i);
  t.presetBanks.at(at) = b;
}

// Writes a name into a preset place, padded with blanks.
inline void SetPresetName(ProgramData& d, int32_t model, int bank, int patch, std::string name) {
  const ModelLayout* l = LayoutOf(model);
  ModelTables& t = d.models[ModelSlot(model)];
  name.resize(l->nameLength, ' ');
  for (int k = 0; k < l->nameLength; ++k)
    SetPresetByte(t, bank, patch, l->nameFirst + k, static_cast<uint8_t>(name[k]));
}

inline std::string PlaceName(int bank, int patch) {
  return "P" + std::to_string(bank) + "-" + std::to_string(patch);
}

inline ProgramData MakeFixtureProgramData(int textEntries = 40) {
  ProgramData d;
  d.sysVersion = kMinSystemDataVersion;
  d.uiVersion = kMinSystemInfoVersion;
  for (int n = 1; n <= ProgramData::kTextTableCount; ++n)
    for (int k = 0; k < textEntries; ++k)
      d.textTables[n].push_back("T" + std::to_string(n) + "." + std::to_string(k));
  struct Shape {
    int32_t model;
    int first, count, perBank, bytes;
  };
  const Shape shapes[] = {{kGT3, 35, 50, 4, 374}, {kGT5, 20, 30, 5, 353}, {kGT6, 35, 50, 4, 394},
                          {kGT8, 35, 50, 4, 660}, {kGT10, 50, 50, 4, 1693}};
  for (const Shape& s : shapes) {
    ModelTables& t = d.models[ModelSlot(s.model)];
    t.firstPresetBank = s.first;
    t.presetBankCount = s.count;
    t.patchesPerBank = s.perBank;
    t.presetPatchBytes = s.bytes;
    t.presetBanks.assign(static_cast<size_t>(s.count) * s.perBank * s.bytes, 0);
    t.formatCodes.assign(s.bytes, 0);
    t.maxValues.assign(s.bytes, 127);
    for (int b = s.first; b < s.first + s.count; ++b)
      for (int p = 0; p < s.perBank; ++p) {
        for (int i = 0; i < s.bytes; ++i)
          SetPresetByte(t, b, p, i, static_cast<uint8_t>(PresetFill(b, p, i)));
        SetPresetName(d, s.model, b, p, PlaceName(b, p));
      }
  }
  return d;
}

}  // namespace tnr::testing
