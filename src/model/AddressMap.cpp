#include "model/AddressMap.h"

#include "model/ModelFacts.h"
#include "model/PatchLayout.h"

namespace tnr {

int32_t PatchPlaceAddress(int32_t model, int32_t bank, int32_t num) {
  const ModelFacts* f = FactsOf(model);
  if (!f) return kNoAddress;
  if (bank == kTempBank) return num == 0 ? RolandAddress(f->tempFirstByte, 0, 0, 0) : kNoAddress;
  if (bank < 0 || bank >= f->userBanks || num < 0 || num >= f->patchesPerBank) return kNoAddress;
  const int n = bank * f->patchesPerBank + num;
  return RolandAddress(f->userFirstByte + n / 128, n % 128, 0, 0);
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
