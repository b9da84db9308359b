#include "model/PatchLayout.h"

#include <climits>

#include "model/ModelCodes.h"

namespace tnr {
namespace {

constexpr int kAny = INT_MAX;  // every offset whose byte exists

constexpr PatchBlock kGT3Blocks[] = {
    {0, 0, 26},    {1, 26, 10},   {2, 36, 12},   {3, 48, 6},    {4, 54, 13},   {5, 67, 10},
    {6, 77, 101},  {7, 178, 8},   {8, 186, 7},   {9, 193, 8},   {10, 201, 7},  {11, 208, 12},
    {12, 220, 11}, {13, 231, 7},  {14, 238, 8},  {15, 246, 16}, {16, 262, 16}, {17, 278, 16},
    {18, 294, 16}, {19, 310, 16}, {20, 326, 16}, {21, 342, 16}, {22, 358, 16},
};

constexpr PatchBlock kGT5Blocks[] = {
    {0, 0, 24},    {1, 23, 10},   {2, 32, 10},   {3, 41, 12},   {4, 52, 2},    {5, 53, 6},
    {6, 58, 14},   {7, 71, 10},   {8, 80, 84},   {9, 163, 14},  {10, 176, 7},  {11, 182, 6},
    {12, 187, 8},  {13, 194, 6},  {14, 199, 7},  {15, 205, 9},  {16, 213, 17}, {17, 229, 17},
    {18, 245, 17}, {19, 261, 17}, {20, 277, 17}, {21, 293, 17}, {22, 309, 17}, {23, 325, 17},
    {24, 341, 12},
};

// The GT-5 is sent in six transfer blocks; its switch bits are addressed as the bytes holding them.
constexpr PatchBlock kGT5AddressBlocks[] = {
    {0, 0, 24}, {1, 24, 128}, {2, 152, 48}, {3, 200, 128}, {4, 328, 14}, {5, 342, 12},
};

constexpr PatchBlock kGT6Blocks[] = {
    {0, 0, 42},    {1, 42, 17},   {2, 59, 7},    {3, 66, 16},   {4, 82, 11},   {5, 93, 124},
    {6, 217, 9},   {7, 226, 8},   {8, 234, 9},   {9, 243, 7},   {10, 250, 11}, {11, 261, 16},
    {12, 277, 3},  {13, 280, 9},  {14, 289, 9},  {15, 298, 12}, {16, 310, 12}, {17, 322, 12},
    {18, 334, 12}, {19, 346, 12}, {20, 358, 12}, {21, 370, 12}, {22, 382, 12},
};

// Blocks 0 and 9 take offsets past 127, which run on into the next block's bytes.
constexpr PatchBlock kGT8Blocks[] = {
    {0, 0, 130},   {1, 128, 2},   {2, 130, 9},   {3, 139, 5},   {4, 144, 5},   {6, 149, 8},
    {7, 157, 40},  {8, 197, 13},  {9, 210, 220}, {10, 338, 92}, {11, 430, 26}, {12, 456, 9},
    {13, 465, 10}, {14, 475, 10}, {15, 485, 1},  {17, 486, 14}, {18, 500, 16}, {19, 516, 2},
    {20, 518, 2},  {21, 520, 3},  {22, 523, 17}, {23, 540, 17}, {24, 557, 17}, {25, 574, 17},
    {26, 591, 17}, {27, 608, 17}, {28, 625, 17}, {29, 642, 17}, {30, 659, 1},
};

// Three runs of 128-byte blocks; blocks 5 and 9 are short and a long message's offsets from 128
// on continue into the next run.
constexpr PatchBlock kGT10Blocks[] = {
    {0, 0, kAny},      {1, 128, kAny},    {2, 256, kAny},     {3, 384, kAny},
    {4, 512, kAny},    {5, 640, 86, 726}, {6, 726, kAny},     {7, 854, kAny},
    {8, 982, kAny},    {9, 1110, 100, 1210}, {10, 1210, kAny}, {11, 1338, kAny},
    {12, 1466, kAny},  {13, 1594, 99},
};

constexpr ModelLayout kLayouts[] = {
    {kGT3, 374, 220, 11, kGT3Blocks, kGT3Blocks},
    {kGT5, 354, 342, 11, kGT5Blocks, kGT5AddressBlocks},
    {kGT6, 394, 261, 16, kGT6Blocks, kGT6Blocks},
    {kGT8, 660, 500, 16, kGT8Blocks, kGT8Blocks},
    {kGT10, 1693, 0, 16, kGT10Blocks, kGT10Blocks},
};

}  // namespace

const ModelLayout* LayoutOf(int32_t model) {
  int slot = ModelSlot(model);
  return slot < 0 ? nullptr : &kLayouts[slot];
}

const PatchBlock* FindBlock(const ModelLayout& layout, int block) {
  for (const PatchBlock& b : layout.blocks)
    if (b.block == block) return &b;
  return nullptr;
}

int LastByteOf(int32_t model) {
  const ModelLayout* l = LayoutOf(model);
  return l ? l->bytesUsed - 1 : 0;
}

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
