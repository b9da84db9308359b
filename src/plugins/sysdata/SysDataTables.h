#pragma once
// What a system-data transmission sends, model by model: which bytes of the working copy go, in
// which order, to which unit address and in which form. A transmission walks its model's table
// block by block; each block is one or more messages, each message one data set of the host.
#include <cstdint>
#include <span>
#include <vector>

namespace tnr::rackdata {

// The working copy spans the system data of all five models (store bytes 0..43851); the host's
// per-model device-id bytes behind them are never copied.
inline constexpr int kSysDataBufferSize = 43852;

// One message of a block: `count` buffer bytes from `first`, sent as they are or, in nibble form,
// each as two bytes (high four bits, then low four bits).
struct TxMessage {
  int32_t address = 0;  // four 7-bit bytes, most significant first
  int first = 0;
  int count = 0;
  bool nibbles = false;

  int DataSize() const { return nibbles ? 2 * count : count; }
  bool operator==(const TxMessage&) const = default;
};

// The blocks of a model's transmission; 0 for a model code the units do not have.
int TxBlockCountOf(int32_t model);
// The messages of block `block` in the order they are sent; none for a block the model lacks.
std::vector<TxMessage> TxBlockMessages(int32_t model, int block);

// The byte of the working copy that holds the unit's own device id (GT-8 10431, GT-10 19772, the
// MIDI page's Device ID knob), its display code, and the block that sends it; -1 for a model
// whose system data carry none.
int DeviceIdByte(int32_t model);
int DeviceIdFormat(int32_t model);
int DeviceIdBlock(int32_t model);
// The block sent n-th (from 0) of a transmission: the table's order, but the device id's block
// last. A unit takes a new id at once and ignores every later message addressed to the old one.
int TxBlockInOrder(int32_t model, int n);

// The address advanced by count × size in 7-bit address arithmetic.
int32_t AddAddress7(int32_t address, int32_t count, int32_t size);

// Writes the high and low four bits of src[start .. start + count - 1] into dest, two bytes per
// source byte from dest's first element. Nothing is written when count is 0 or less, or when the
// bytes lie outside src or do not fit dest.
void SplitNibbles(std::span<uint8_t> dest, std::span<const uint8_t> src, int start, int count);

}  // namespace tnr::rackdata
