#pragma once
#include <cstdint>
#include <span>

namespace tnr {

// Which parameters of a patch mean something with the patch's current settings: a parameter of
// one effect type is idle while another type is selected, an assign's ranges only in some of its
// modes. The editor greys out what does not apply, the report and the bank window ask as well.

// True when `index` applies with these patch bytes. Every index without a rule applies (negative
// ones too); a code that names no model gives false. `index` may also be the id of the assign
// page's controller-number knob (10000 plus the distance of the assign's selector byte from the
// first assign's); an id whose selector lies outside the patch does not apply. A byte outside
// `patch` reads as 255.
bool ParameterApplies(std::span<const uint8_t> patch, int32_t index, int32_t model);

// True when a change of byte `index` can change what ParameterApplies answers, so that the editor
// must look again.
bool AffectsApplicability(int32_t index, int32_t model);

// The assign editor's target choice: moves a few special target numbers onto a neighbour (only
// when `adjust` is true) and returns the entry of the target-block list to select, the effect
// block of the target as it was passed.
int32_t AdjustParameterValue(int32_t& target, bool adjust, int32_t model);

}  // namespace tnr
