#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace tnr {

struct ProgramData;

// An assign names its parameter by a target number in the unit's own order of assignable
// parameters. These turn a target number into the patch byte it designates, that byte's
// display-format code, the effect block it belongs to and (GT-10) the section of its effect page.

// A target with no patch byte of its own maps to kNoParamByte; one GT-5 target that is handled
// apart maps to kGT5SpecialTarget.
constexpr int32_t kNoParamByte = -1;
constexpr int32_t kGT5SpecialTarget = -2;

// Replace target number n of that model by its patch byte index, in place. Numbers that no range
// names (negative ones) stay unchanged.
void RemapIndexGT3(int32_t& n);
void RemapIndexGT5(int32_t& n);
void RemapIndexGT6(int32_t& n);
void RemapIndexGT8(int32_t& n);
void RemapIndexGT10(int32_t& n);

// The patch byte index of target n for the model; 0 for a code that names no model.
int32_t RemapParamIndex(int32_t n, int32_t model);

// The display-format code of the byte that target n designates; 0 for a code that names no model;
// nullopt when the byte lies outside the model's format-code table.
std::optional<int32_t> RemappedFormatCode(const ProgramData& data, int32_t n, int32_t model);

// The effect block of target number n; 0 for a code that names no model.
int32_t BlockOfParam(int32_t n, int32_t model);

// A run of target numbers, first..last; none when last < first.
struct TargetRun {
  int32_t first;
  int32_t last;
  bool Holds(int32_t t) const { return t >= first && t <= last; }
};
// The targets of effect block `block` (the blocks BlockOfParam names); none for a block or a code
// the model does not have.
TargetRun TargetsOfBlock(int32_t block, int32_t model);
// The last target number the model offers; -1 for a code that names no model.
int32_t LastTarget(int32_t model);

// The section (0..34) of a GT-10 effect page that target n lies in, or nullopt.
std::optional<int16_t> SectionOfParamGT10(int32_t n);

// Smallest and largest element; an empty list gives INT32_MAX and INT32_MIN.
int32_t MinOfArray(std::span<const int32_t> a);
int32_t MaxOfArray(std::span<const int32_t> a);

}  // namespace tnr
