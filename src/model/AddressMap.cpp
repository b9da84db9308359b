#include "model/AddressMap.h"

#include "model/PatchLayout.h"

namespace tnr {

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
