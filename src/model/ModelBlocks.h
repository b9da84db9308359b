#pragma once
#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>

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

// The patch bytes one message carries: bytes first..last at the patch's address plus `offset`
// (100h per address block; a run longer than its block carries on by Roland address arithmetic).
struct TransferBlock {
  int first;
  int last;
  int32_t offset;
};

// The address maps of the five models and the messages made from them. Every table of messages
// is computed from a block map here, so that a block is written down once.
namespace blocks {

constexpr int kAny = INT_MAX;  // every offset whose byte exists

inline constexpr PatchBlock kGT3[] = {
    {0, 0, 26},    {1, 26, 10},   {2, 36, 12},   {3, 48, 6},    {4, 54, 13},   {5, 67, 10},
    {6, 77, 101},  {7, 178, 8},   {8, 186, 7},   {9, 193, 8},   {10, 201, 7},  {11, 208, 12},
    {12, 220, 11}, {13, 231, 7},  {14, 238, 8},  {15, 246, 16}, {16, 262, 16}, {17, 278, 16},
    {18, 294, 16}, {19, 310, 16}, {20, 326, 16}, {21, 342, 16}, {22, 358, 16},
};

// The editor's blocks of the GT-5: its switch bits are addressed as the bytes holding them.
inline constexpr PatchBlock kGT5[] = {
    {0, 0, 24},    {1, 23, 10},   {2, 32, 10},   {3, 41, 12},   {4, 52, 2},    {5, 53, 6},
    {6, 58, 14},   {7, 71, 10},   {8, 80, 84},   {9, 163, 14},  {10, 176, 7},  {11, 182, 6},
    {12, 187, 8},  {13, 194, 6},  {14, 199, 7},  {15, 205, 9},  {16, 213, 17}, {17, 229, 17},
    {18, 245, 17}, {19, 261, 17}, {20, 277, 17}, {21, 293, 17}, {22, 309, 17}, {23, 325, 17},
    {24, 341, 12},
};

// The unit's own address blocks of the GT-5: a patch travels in these six.
inline constexpr PatchBlock kGT5Address[] = {
    {0, 0, 24}, {1, 24, 128}, {2, 152, 48}, {3, 200, 128}, {4, 328, 14}, {5, 342, 12},
};

inline constexpr PatchBlock kGT6[] = {
    {0, 0, 42},    {1, 42, 17},   {2, 59, 7},    {3, 66, 16},   {4, 82, 11},   {5, 93, 124},
    {6, 217, 9},   {7, 226, 8},   {8, 234, 9},   {9, 243, 7},   {10, 250, 11}, {11, 261, 16},
    {12, 277, 3},  {13, 280, 9},  {14, 289, 9},  {15, 298, 12}, {16, 310, 12}, {17, 322, 12},
    {18, 334, 12}, {19, 346, 12}, {20, 358, 12}, {21, 370, 12}, {22, 382, 12},
};

// Blocks 0 and 9 take offsets past 127, which run on into the next block's bytes.
inline constexpr PatchBlock kGT8[] = {
    {0, 0, 130},   {1, 128, 2},   {2, 130, 9},   {3, 139, 5},   {4, 144, 5},   {6, 149, 8},
    {7, 157, 40},  {8, 197, 13},  {9, 210, 220}, {10, 338, 92}, {11, 430, 26}, {12, 456, 9},
    {13, 465, 10}, {14, 475, 10}, {15, 485, 1},  {17, 486, 14}, {18, 500, 16}, {19, 516, 2},
    {20, 518, 2},  {21, 520, 3},  {22, 523, 17}, {23, 540, 17}, {24, 557, 17}, {25, 574, 17},
    {26, 591, 17}, {27, 608, 17}, {28, 625, 17}, {29, 642, 17}, {30, 659, 1},
};

// Three runs of 128-byte blocks; blocks 5 and 9 are short and a long message's offsets from 128
// on continue into the next run.
inline constexpr PatchBlock kGT10[] = {
    {0, 0, kAny},      {1, 128, kAny},    {2, 256, kAny},     {3, 384, kAny},
    {4, 512, kAny},    {5, 640, 86, 726}, {6, 726, kAny},     {7, 854, kAny},
    {8, 982, kAny},    {9, 1110, 100, 1210}, {10, 1210, kAny}, {11, 1338, kAny},
    {12, 1466, kAny},  {13, 1594, 99},
};

// The last byte a block's message reaches: `limit` bytes on, or up to the next block where the
// block sets no limit of its own.
template <size_t N>
constexpr int RunLast(const PatchBlock (&b)[N], size_t k) {
  if (b[k].limit != kAny) return b[k].start + b[k].limit - 1;
  return k + 1 < N ? b[k + 1].start - 1 : b[k].start + 127;
}

// Each address block as a message of its own bytes: from its start up to the next block's start
// (or its limit, where that comes first), at block * 100h.
template <size_t N>
constexpr std::array<TransferBlock, N> Extents(const PatchBlock (&b)[N]) {
  std::array<TransferBlock, N> out{};
  for (size_t k = 0; k < N; ++k) {
    int last = RunLast(b, k);
    if (k + 1 < N) last = std::min(last, b[k + 1].start - 1);
    out[k] = {b[k].start, last, b[k].block * 0x100};
  }
  return out;
}

// The messages of a patch in a file: each block with everything its message reaches (a block
// that runs on takes the next block's bytes with it, and that block has no message of its own).
template <size_t N>
constexpr size_t RunCount(const PatchBlock (&b)[N]) {
  size_t count = 0;
  int reached = -1;
  for (size_t k = 0; k < N; ++k) {
    if (b[k].start <= reached) continue;
    ++count;
    reached = RunLast(b, k);
  }
  return count;
}

template <size_t M, size_t N>
constexpr std::array<TransferBlock, M> Runs(const PatchBlock (&b)[N]) {
  std::array<TransferBlock, M> out{};
  size_t at = 0;
  int reached = -1;
  for (size_t k = 0; k < N; ++k) {
    if (b[k].start <= reached) continue;
    reached = RunLast(b, k);
    out[at++] = {b[k].start, reached, b[k].block * 0x100};
  }
  return out;
}

// The blocks from the one at `offset` on go first, then those before it.
template <size_t N>
constexpr std::array<TransferBlock, N> TailFirst(const std::array<TransferBlock, N>& in, int32_t offset) {
  size_t from = 0;
  while (from < N && in[from].offset != offset) ++from;
  std::array<TransferBlock, N> out{};
  for (size_t k = 0; k < N; ++k) out[k] = in[(from + k) % N];
  return out;
}

// `byte`, the last of its block, is left out of the block's message.
template <size_t N>
constexpr std::array<TransferBlock, N> WithoutLastByte(std::array<TransferBlock, N> in, int byte) {
  for (TransferBlock& t : in)
    if (t.last == byte) --t.last;
  return in;
}

// The last block's bytes go with the message of the block before it.
template <size_t N>
constexpr std::array<TransferBlock, N - 1> LastTwoJoined(const std::array<TransferBlock, N>& in) {
  std::array<TransferBlock, N - 1> out{};
  for (size_t k = 0; k + 1 < N; ++k) out[k] = in[k];
  out[N - 2].last = in[N - 1].last;
  return out;
}

// How a patch send divides each model's patch. The GT-6 and GT-8 take their tail blocks first;
// the GT-8 keeps its own value of byte 522, which no send carries; the last GT-10 message runs on
// past 0C 7F into the block at 0D 00.
inline constexpr auto kGT3Send = Extents(kGT3);
inline constexpr auto kGT5Send = Extents(kGT5Address);
inline constexpr auto kGT6Send = TailFirst(Extents(kGT6), 0xC00);
inline constexpr auto kGT8Send = WithoutLastByte(TailFirst(Extents(kGT8), 0x1300), 522);
inline constexpr auto kGT10Send = LastTwoJoined(Extents(kGT10));

// How a patch file divides them. The GT-10's last block is written too: a file without it would
// give the unit zeros there on the next send.
inline constexpr auto kGT3File = Runs<RunCount(kGT3)>(kGT3);
inline constexpr auto kGT5File = Runs<RunCount(kGT5Address)>(kGT5Address);
inline constexpr auto kGT6File = Runs<RunCount(kGT6)>(kGT6);
inline constexpr auto kGT8File = Runs<RunCount(kGT8)>(kGT8);
inline constexpr auto kGT10File = Runs<RunCount(kGT10)>(kGT10);

}  // namespace blocks
}  // namespace tnr
