#pragma once
// What the details panel shows of a patch's effect blocks, and which harmonist scales and
// auto-riff phrase of the system data it uses, worked out from the patch bytes alone.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tnr {

class ValueFormatter;

// The panel's captions for a model: the model name, the ten row names (empty: no row) and the
// effect block each row stands for (-1 for none), as the editor's block selector numbers them.
struct DetailLabelSet {
  const char* model;
  std::array<const char*, 10> names;
  std::array<int32_t, 10> blocks;
};
// nullptr for a code that names no model.
const DetailLabelSet* DetailLabelsOf(int32_t model);

// Shown in a row whose type byte lies outside its name list.
inline constexpr const char* kUnknownState = "?";

// The state of each block row in row order: "Off", the type name, or kUnknownState; ten rows
// (nine for the GT-6 and GT-10). Empty for a code that names no model.
std::vector<std::string> DetailStates(std::span<const uint8_t> data, int32_t model,
                                      const ValueFormatter& formatter);

// The user scales of harmony voices 1 and 2 and the user phrase of the auto riff that the patch
// uses; -1 none. GT-3 to GT-8 give the scale or phrase number in the system data, the GT-10
// (which keeps them in the patch) 0 for used.
struct DetailMarks {
  int32_t LoadHR1 = -1;
  int32_t LoadHR2 = -1;
  int32_t LoadAR = -1;
  bool operator==(const DetailMarks&) const = default;
};
// All -1 for a code that names no model.
DetailMarks DetailMarksOf(std::span<const uint8_t> data, int32_t model);

}  // namespace tnr
