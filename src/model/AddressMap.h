#pragma once
#include <cstdint>

namespace tnr {

// Returned for a patch byte that has no unit address; never sent.
constexpr int32_t kNoAddress = -1;

// Four 7-bit address bytes, most significant first, as one number.
constexpr int32_t RolandAddress(int a, int b, int c, int d) {
  return (a << 24) | (b << 16) | (c << 8) | d;
}

// The unit address of a patch's place, where bulk sends and patch files put it: user patch
// n = bank * 4 + num (GT-5: bank * 5 + num) at first byte + n / 128, n % 128, 00, 00 (first byte
// GT-3 07, GT-5 07, GT-6 06, GT-8 08, GT-10 10), and bank 128, number 0, at the temporary patch
// (GT-3 0B, GT-5 0A, GT-6 0A, GT-8 0C, GT-10 60). kNoAddress for every place the unit does not
// have: a patch sent or written there would land on another patch or on the unit's system data.
// (The re-send and the editor write the temporary patch at addresses of their own.)
int32_t PatchPlaceAddress(int32_t model, int32_t bank, int32_t num);

// The unit address of patch byte i of a model whose patch lies at `base`: base + block*256 +
// (i - block start). kNoAddress for an index outside the model's bytes or an unknown model.
int32_t ParamIndexToAddress(int i, int32_t base, int32_t model);

}  // namespace tnr
