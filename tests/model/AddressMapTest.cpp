/*
 * Tests that each model's patch bytes map to unit addresses as base + block * 256 + offset within
 * the block, that bytes past a model's last one, negative bytes and unknown models give
 * kNoAddress, and that addresses rise strictly with the byte index. kMaps holds, per model, where
 * each block starts and which byte is the last used; the block tests derive every block's last
 * byte from the next entry. PatchPlaceAddress is checked separately, for every bank and number a
 * model has and for places it lacks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/AddressMap.h"
#include "model/ModelCodes.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

// One model's map: starts must be in rising first-byte order, because a block's last byte is read
// off the next entry; block numbers may skip (kGT8 has no block 5 or 16), and a block may hold a
// single byte (kGT8 block 15 is byte 485 alone).
struct BlockStarts {
  int32_t model;
  int lastByte;
  std::vector<std::pair<int, int>> starts;  // (block, first byte)
};

// The unit's address map as published, block by block.
const BlockStarts kMaps[] = {
    {kGT3, 373, {{0, 0}, {1, 26}, {2, 36}, {3, 48}, {4, 54}, {5, 67}, {6, 77}, {7, 178},
                 {8, 186}, {9, 193}, {10, 201}, {11, 208}, {12, 220}, {13, 231}, {14, 238},
                 {15, 246}, {16, 262}, {17, 278}, {18, 294}, {19, 310}, {20, 326}, {21, 342},
                 {22, 358}}},
    {kGT5, 353, {{0, 0}, {1, 24}, {2, 152}, {3, 200}, {4, 328}, {5, 342}}},
    {kGT6, 393, {{0, 0}, {1, 42}, {2, 59}, {3, 66}, {4, 82}, {5, 93}, {6, 217}, {7, 226},
                 {8, 234}, {9, 243}, {10, 250}, {11, 261}, {12, 277}, {13, 280}, {14, 289},
                 {15, 298}, {16, 310}, {17, 322}, {18, 334}, {19, 346}, {20, 358}, {21, 370},
                 {22, 382}}},
    {kGT8, 659, {{0, 0}, {1, 128}, {2, 130}, {3, 139}, {4, 144}, {6, 149}, {7, 157}, {8, 197},
                 {9, 210}, {10, 338}, {11, 430}, {12, 456}, {13, 465}, {14, 475}, {15, 485},
                 {17, 486}, {18, 500}, {19, 516}, {20, 518}, {21, 520}, {22, 523}, {23, 540},
                 {24, 557}, {25, 574}, {26, 591}, {27, 608}, {28, 625}, {29, 642}, {30, 659}}},
    {kGT10, 1692, {{0, 0}, {1, 128}, {2, 256}, {3, 384}, {4, 512}, {5, 640}, {6, 726},
                   {7, 854}, {8, 982}, {9, 1110}, {10, 1210}, {11, 1338}, {12, 1466},
                   {13, 1594}}},
};

TEST(AddressMapTest, FirstAndLastByteOfEveryBlock) {
  const int32_t base = RolandAddress(0x60, 0, 0, 0);
  for (const auto& m : kMaps) {
    for (size_t k = 0; k < m.starts.size(); ++k) {
      auto [block, first] = m.starts[k];
      // Example: kGT3 block 0 starts at 0 and block 1 at 26, so block 0 ends at byte 25, which
      // must map to base + 25; the final block ends at lastByte instead.
      int last = k + 1 < m.starts.size() ? m.starts[k + 1].second - 1 : m.lastByte;
      // The first byte of a block sits at offset 0: kGT10 byte 726 starts block 6, so it maps to
      // base + 1536.
      EXPECT_EQ(ParamIndexToAddress(first, base, m.model), base + block * 256)
          << "model " << m.model << " byte " << first;
      EXPECT_EQ(ParamIndexToAddress(last, base, m.model), base + block * 256 + (last - first))
          << "model " << m.model << " byte " << last;
      // A block may span at most 128 bytes; each kGT10 block of 128 (for example bytes 0..127)
      // reaches exactly offset 127.
      EXPECT_LE(last - first, 127) << "an offset must fit one address byte";
    }
  }
}

// Example: kGT10 byte 700 lies in block 5, which starts at 640, so its offset is 60 (0x3C) and its
// address is base + block 5 + 0x3C; byte 725 is that block's last, at offset 85.
TEST(AddressMapTest, PublishedExamples) {
  struct Case { int32_t model; int index; int32_t base; int32_t address; };
  const int32_t b10 = RolandAddress(0x60, 0, 0, 0);
  const int32_t b8 = RolandAddress(0x0D, 0, 0, 0);
  const Case cases[] = {
      {kGT10, 700, b10, RolandAddress(0x60, 0x00, 0x05, 0x3C)},
      {kGT6, 340, 0, RolandAddress(0, 0, 18, 6)},   {kGT6, 350, 0, RolandAddress(0, 0, 19, 4)},
      {kGT6, 393, 0, RolandAddress(0, 0, 22, 11)},  {kGT5, 353, 0, RolandAddress(0, 0, 5, 11)},
      {kGT5, 3, 0, RolandAddress(0, 0, 0, 3)},      {kGT8, 149, b8, b8 + RolandAddress(0, 0, 6, 0)},
      {kGT8, 659, b8, b8 + RolandAddress(0, 0, 30, 0)},
      {kGT10, 725, b10, b10 + RolandAddress(0, 0, 5, 85)},
      {kGT10, 726, b10, b10 + RolandAddress(0, 0, 6, 0)},
      {kGT10, 1692, b10, b10 + RolandAddress(0, 0, 13, 98)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParamIndexToAddress(c.index, c.base, c.model), c.address)
        << "model " << c.model << " byte " << c.index;
}

// Each known model is probed one byte past its lastByte, and with negative indices; model codes 7
// and 0 appear in no map, so even byte 0 has no address.
TEST(AddressMapTest, BytesWithoutAnAddressGiveTheSentinel) {
  const int32_t base = RolandAddress(0x60, 0, 0, 0);
  struct Case { int32_t model; int index; };
  const Case cases[] = {{kGT3, 374}, {kGT5, 354}, {kGT6, 394}, {kGT8, 660}, {kGT10, 1693},
                        {kGT10, -1}, {kGT3, -5},  {7, 0},      {0, 10}};
  for (const auto& c : cases)
    EXPECT_EQ(ParamIndexToAddress(c.index, base, c.model), kNoAddress)
        << "model " << c.model << " byte " << c.index;
}

TEST(AddressMapTest, EveryUsedByteHasADistinctAddress) {
  for (int32_t model : kAllModels) {
    // Starting below zero lets byte 0, which maps to 0 with a base of 0, pass the first
    // comparison.
    int32_t previous = -1;
    for (int i = 0; i <= LastByteOf(model); ++i) {
      int32_t a = ParamIndexToAddress(i, 0, model);
      ASSERT_GT(a, previous) << "model " << model << " byte " << i;
      // Because blocks step by 256 and offsets stay under 128, the low byte of the address is the
      // offset itself.
      ASSERT_LE(a & 0xFF, 127);
      previous = a;
    }
  }
}

// The patch number within a model's area is bank * 4 + num, 128 per top address byte: kGT3 bank 2
// number 1 is 9 (0x09), bank 31 number 3 is 127 (0x7F), and bank 32 moves to the next top byte at
// 0x00. The temporary bank has its own address, and only its number 0 is valid.
TEST(AddressMapTest, PatchPlacesOfEachModel) {
  struct Case {
    int32_t model, bank, num, address;
  } cases[] = {
      {kGT3, 0, 0, 0x07000000},  {kGT3, 2, 1, 0x07090000},  {kGT3, 31, 3, 0x077F0000},
      {kGT3, 32, 0, 0x08000000}, {kGT3, 34, 3, 0x080B0000}, {kGT3, kTempBank, 0, 0x0B000000},
      {kGT5, 0, 0, 0x07000000},  {kGT5, 19, 4, 0x07630000}, {kGT5, kTempBank, 0, 0x0A000000},
      {kGT6, 0, 0, 0x06000000},  {kGT6, 2, 3, 0x060B0000},  {kGT6, 32, 0, 0x07000000},
      {kGT6, 34, 3, 0x070B0000}, {kGT6, kTempBank, 0, 0x0A000000},
      {kGT8, 0, 0, 0x08000000},  {kGT8, 34, 3, 0x090B0000}, {kGT8, kTempBank, 0, 0x0C000000},
      {kGT10, 0, 0, 0x10000000}, {kGT10, 31, 3, 0x107F0000}, {kGT10, 32, 0, 0x11000000},
      {kGT10, 49, 3, 0x11470000}, {kGT10, kTempBank, 0, 0x60000000},
      // Places the unit does not have: the first bank past the user banks, a number past the
      // bank, the preset banks, the temporary patch's other numbers, negative numbers, unknown
      // models. Sent or written anywhere, such a patch would land on another patch or on the
      // unit's system data.
      {kGT3, 35, 0, -1},  {kGT3, 0, 4, -1},   {kGT5, 20, 0, -1},  {kGT5, 24, 4, -1},
      {kGT5, 25, 3, -1},  {kGT5, 0, 5, -1},   {kGT6, 35, 0, -1},  {kGT6, 1, 4, -1},
      {kGT8, 35, 0, -1},  {kGT8, 40, 0, -1},  {kGT8, 127, 0, -1}, {kGT8, 0, 4, -1},
      {kGT10, 50, 0, -1}, {kGT10, 99, 3, -1}, {kGT10, 0, 4, -1},  {kGT6, kTempBank, 1, -1},
      {kGT8, -1, 0, -1},  {kGT8, 0, -1, -1},  {kGT3, -1, 0, -1},  {7, 0, 0, -1},
      {0, kTempBank, 0, -1},
  };
  // An expected address of -1 marks a place the model does not have.
  for (const Case& c : cases)
    EXPECT_EQ(PatchPlaceAddress(c.model, c.bank, c.num), c.address)
        << c.model << " " << c.bank << "-" << c.num;
}

}  // namespace
}  // namespace tnr
