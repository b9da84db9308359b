#pragma once
#include <cstdint>

namespace tnr {

// Returned for a patch byte that has no unit address; never sent.
constexpr int32_t kNoAddress = -1;

// Four 7-bit address bytes, most significant first, as one number.
constexpr int32_t RolandAddress(int a, int b, int c, int d) {
  return (a << 24) | (b << 16) | (c << 8) | d;
}

// The unit address of a patch's place, where bulk sends and patch files put it: the user patch
// places and the temporary patch (bank 128, number 0) as the model's row of facts gives them.
// kNoAddress for every place the unit does not have: a patch sent or written there would land on
// another patch or on the unit's system data. (The re-send and the editor write the temporary
// patch at an address of their own, the row's editTempByte.)
int32_t PatchPlaceAddress(int32_t model, int32_t bank, int32_t num);

// The unit address of patch byte i of a model whose patch lies at `base`: base + block*256 +
// (i - block start). kNoAddress for an index outside the model's bytes or an unknown model.
int32_t ParamIndexToAddress(int i, int32_t base, int32_t model);

}  // namespace tnr
