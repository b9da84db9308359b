/*
 * Finds where a model's values sit in the patch buffer: block entries by number, the patch byte
 * behind an offset in an address block, the last used byte, and the GT-5's packed on/off bits.
 */
#include "model/PatchLayout.h"

namespace tnr {

namespace {

// A linear search; the first entry with that block number wins.
const PatchBlock* Find(std::span<const PatchBlock> blocks, int block) {
  for (const PatchBlock& b : blocks)
    if (b.block == block) return &b;
  return nullptr;
}

}  // namespace

const PatchBlock* FindBlock(const ModelLayout& layout, int block) { return Find(layout.blocks, block); }

const PatchBlock* FindAddressBlock(const ModelLayout& layout, int block) {
  return Find(layout.addressBlocks, block);
}

int PatchByteAt(int32_t model, int block, int offset) {
  const ModelLayout* layout = LayoutOf(model);
  const PatchBlock* b = layout ? FindAddressBlock(*layout, block) : nullptr;
  if (!b || offset < 0) return -1;
  int index = -1;
  if (offset < b->limit) index = b->start + offset;
  else if (b->overflow >= 0 && offset >= 128) index = b->overflow + (offset - 128);
  // Also -1 for an index beyond the model's used bytes.
  return index >= 0 && index < layout->bytesUsed ? index : -1;
}

int LastByteOf(int32_t model) {
  const ModelLayout* l = LayoutOf(model);
  return l ? l->bytesUsed - 1 : 0;
}

// Blocks 1..14 go into bytes 3 down to 0, four per byte; blocks 15 and 16 into byte 5; blocks
// 17..24 into bytes 11 and 10. Block 5 gives byte 2, bit value 2; block 16 gives byte 5, bit value
// 4.
bool GT5SwitchBit(int block, int& byte, int& bitValue) {
  static constexpr int kBitValues[4] = {1, 2, 4, 8};
  int bit;
  if (block >= 1 && block <= 14) {
    byte = 3 - block / 4;
    bit = block % 4;
  } else if (block == 15 || block == 16) {
    byte = 5;
    bit = block - 14;
  } else if (block >= 17 && block <= 24) {
    byte = 11 - (block - 17) / 4;
    bit = (block - 17) % 4;
  } else {
    return false;
  }
  bitValue = kBitValues[bit];
  return true;
}

}  // namespace tnr
