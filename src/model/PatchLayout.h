#pragma once
#include <cstdint>
#include <span>

namespace tnr {

// One block of a patch as the unit's address map divides it. `IData` with block i and offset j
// reaches offset j of block i: a write lands at start + j when j < limit; offsets from 128 on go to
// `overflow` + (j - 128) when the block has an overflow run (the GT-10's short blocks, whose
// messages run on into the next block's bytes); anything else is ignored.
struct PatchBlock {
  int block;
  int start;
  int limit;          // offsets 0 .. limit-1 are written at start + offset
  int overflow = -1;  // data index of offset 128, or -1
};

struct ModelLayout {
  int32_t model;
  int bytesUsed;   // bytes 0 .. bytesUsed-1 belong to the model
  int nameFirst;   // first name byte
  int nameLength;  // 11 or 16
  std::span<const PatchBlock> blocks;  // the PatchBlockMap
  // Block starts of the unit address map (address = base + block*256 + (i - start)).
  std::span<const PatchBlock> addressBlocks;
};

// The layout of a model, or nullptr for a code that names no model.
const ModelLayout* LayoutOf(int32_t model);

// The block entry of block i in a model's PatchBlockMap, or nullptr.
const PatchBlock* FindBlock(const ModelLayout& layout, int block);

// Index of the model's last byte: GT-3 373, GT-5 353, GT-6 393, GT-8 659, GT-10 1692; 0 for others.
int LastByteOf(int32_t model);

// The GT-5 keeps the on/off switch of blocks 1..24 as a bit: the byte that holds it and the bit
// value (1, 2, 4 or 8). Returns false for a block without a switch bit.
bool GT5SwitchBit(int block, int& byte, int& bitValue);

}  // namespace tnr
