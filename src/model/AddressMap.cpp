#include "model/AddressMap.h"

#include "model/ModelCodes.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

// Where a model's patches live: first address byte of user patch 0, patches per bank, user
// banks (the preset banks after them are the unit's own), first address byte of the temporary
// patch.
struct PatchPlaces {
  int32_t model;
  int firstByte;
  int perBank;
  int userBanks;
  int tempByte;
};
constexpr PatchPlaces kPlaces[] = {
    {kGT3, 0x07, 4, 35, 0x0B}, {kGT5, 0x07, 5, 20, 0x0A}, {kGT6, 0x06, 4, 35, 0x0A},
    {kGT8, 0x08, 4, 35, 0x0C}, {kGT10, 0x10, 4, 50, 0x60},
};

}  // namespace

int32_t PatchPlaceAddress(int32_t model, int32_t bank, int32_t num) {
  for (const PatchPlaces& p : kPlaces) {
    if (p.model != model) continue;
    if (bank == kTempBank) return num == 0 ? RolandAddress(p.tempByte, 0, 0, 0) : kNoAddress;
    if (bank < 0 || bank >= p.userBanks || num < 0 || num >= p.perBank) return kNoAddress;
    const int n = bank * p.perBank + num;
    return RolandAddress(p.firstByte + n / 128, n % 128, 0, 0);
  }
  return kNoAddress;
}

int32_t ParamIndexToAddress(int i, int32_t base, int32_t model) {
  const ModelLayout* layout = LayoutOf(model);
  if (!layout || i < 0 || i >= layout->bytesUsed) return kNoAddress;
  // Blocks are listed in ascending order of start; take the last one starting at or before i.
  const PatchBlock* found = nullptr;
  for (const PatchBlock& b : layout->addressBlocks)
    if (b.start <= i) found = &b;
  return base + found->block * 256 + (i - found->start);
}

}  // namespace tnr
