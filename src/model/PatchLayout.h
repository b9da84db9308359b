#pragma once
#include <cstdint>

#include "model/ModelFacts.h"

namespace tnr {

// A model's patch layout is part of its row of facts: `bytesUsed`, the name bytes, the
// PatchBlockMap (`blocks`) and the unit's address blocks.
using ModelLayout = ModelFacts;

// The layout of a model, or nullptr for a code that names no model.
inline const ModelLayout* LayoutOf(int32_t model) { return FactsOf(model); }

// The block entry of block i in a model's PatchBlockMap, or nullptr.
const PatchBlock* FindBlock(const ModelLayout& layout, int block);
// The same among the unit's address blocks.
const PatchBlock* FindAddressBlock(const ModelLayout& layout, int block);

// The patch byte that a data set's byte lands on when the set starts at offset `offset` of
// address block `block` of a patch's place and the byte is its k-th (offset + k here): offsets
// below the block's limit are its bytes from its start on, offsets from 128 on go to the block's
// overflow run where it has one. -1 where the byte lands on none of the model's bytes.
int PatchByteAt(int32_t model, int block, int offset);

// Index of the model's last byte: GT-3 373, GT-5 353, GT-6 393, GT-8 659, GT-10 1692; 0 for others.
int LastByteOf(int32_t model);

// The GT-5 keeps the on/off switch of blocks 1..24 as a bit: the byte that holds it and the bit
// value (1, 2, 4 or 8). Returns false for a block without a switch bit.
bool GT5SwitchBit(int block, int& byte, int& bitValue);

}  // namespace tnr
