#include "midi/PatchSenders.h"

#include <array>

#include "model/AddressMap.h"
#include "model/ModelCodes.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

// `count` blocks of `size` bytes from byte `first`, one address block (100h) apart.
template <size_t N>
constexpr void Run(std::array<SendBlock, N>& rows, size_t at, int first, int size, int32_t offset, int count) {
  for (int k = 0; k < count; ++k)
    rows[at + static_cast<size_t>(k)] = {first + k * size, first + k * size + size - 1, offset + k * 0x100};
}

constexpr std::array<SendBlock, 23> MakeGT3() {
  std::array<SendBlock, 23> r{};
  const SendBlock head[] = {{0, 25, 0x000},    {26, 35, 0x100},   {36, 47, 0x200},   {48, 53, 0x300},
                            {54, 66, 0x400},   {67, 76, 0x500},   {77, 177, 0x600},  {178, 185, 0x700},
                            {186, 192, 0x800}, {193, 200, 0x900}, {201, 207, 0xA00}, {208, 219, 0xB00},
                            {220, 230, 0xC00}, {231, 237, 0xD00}, {238, 245, 0xE00}};
  for (size_t i = 0; i < 15; ++i) r[i] = head[i];
  Run(r, 15, 246, 16, 0xF00, 8);
  return r;
}

constexpr std::array<SendBlock, 6> kGT5Blocks{
    {{0, 23, 0x000}, {24, 151, 0x100}, {152, 199, 0x200}, {200, 327, 0x300}, {328, 341, 0x400}, {342, 353, 0x500}}};

// The GT-6 and GT-8 send their tail blocks first.
constexpr std::array<SendBlock, 23> MakeGT6() {
  std::array<SendBlock, 23> r{};
  r[0] = {277, 279, 0xC00};
  r[1] = {280, 288, 0xD00};
  r[2] = {289, 297, 0xE00};
  Run(r, 3, 298, 12, 0xF00, 8);
  const SendBlock rest[] = {{0, 41, 0x000},    {42, 58, 0x100},   {59, 65, 0x200},   {66, 81, 0x300},
                            {82, 92, 0x400},   {93, 216, 0x500},  {217, 225, 0x600}, {226, 233, 0x700},
                            {234, 242, 0x800}, {243, 249, 0x900}, {250, 260, 0xA00}, {261, 276, 0xB00}};
  for (size_t i = 0; i < 12; ++i) r[11 + i] = rest[i];
  return r;
}

// Byte 522 is not sent: the unit keeps its own value of it.
constexpr std::array<SendBlock, 29> MakeGT8() {
  std::array<SendBlock, 29> r{};
  r[0] = {516, 517, 0x1300};
  r[1] = {518, 519, 0x1400};
  r[2] = {520, 521, 0x1500};
  Run(r, 3, 523, 17, 0x1600, 8);
  r[11] = {659, 659, 0x1E00};
  const SendBlock rest[] = {{0, 127, 0x000},   {128, 129, 0x100}, {130, 138, 0x200}, {139, 143, 0x300},
                            {144, 148, 0x400}, {149, 156, 0x600}, {157, 196, 0x700}, {197, 209, 0x800},
                            {210, 337, 0x900}, {338, 429, 0xA00}, {430, 455, 0xB00}, {456, 464, 0xC00},
                            {465, 474, 0xD00}, {475, 484, 0xE00}, {485, 485, 0xF00}, {486, 499, 0x1100},
                            {500, 515, 0x1200}};
  for (size_t i = 0; i < 17; ++i) r[12 + i] = rest[i];
  return r;
}

// The last GT-10 message runs on past 0C 7F into the block at 0D 00.
constexpr std::array<SendBlock, 13> kGT10Blocks{{{0, 127, 0x000},
                                                  {128, 255, 0x100},
                                                  {256, 383, 0x200},
                                                  {384, 511, 0x300},
                                                  {512, 639, 0x400},
                                                  {640, 725, 0x500},
                                                  {726, 853, 0x600},
                                                  {854, 981, 0x700},
                                                  {982, 1109, 0x800},
                                                  {1110, 1209, 0x900},
                                                  {1210, 1337, 0xA00},
                                                  {1338, 1465, 0xB00},
                                                  {1466, 1692, 0xC00}}};

constexpr auto kGT3Blocks = MakeGT3();
constexpr auto kGT6Blocks = MakeGT6();
constexpr auto kGT8Blocks = MakeGT8();

constexpr int kGT3Link[] = {231, 238, 246, 262, 278, 294, 310, 326, 342, 358};
constexpr int kGT6Link[] = {277, 280, 289, 298, 310, 322, 334, 346, 358, 370, 382};
constexpr int kGT8Link[] = {516, 518, 520, 523, 540, 557, 574, 591, 608, 625, 642};
constexpr int kGT10Link[] = {1279, 1280, 1281, 1282, 1370, 1386, 1402, 1418, 1434, 1450, 1466, 1482};

// The GT-3 temporary patch that the re-send writes is first given these ten blocks.
constexpr int32_t kGT3PreWrite[] = {0x0C000D00, 0x0C000E00, 0x0C000F00, 0x0C001000, 0x0C001100,
                                    0x0C001200, 0x0C001300, 0x0C001400, 0x0C001500, 0x0C001600};
constexpr uint8_t kGT3PreWriteData[] = {0x00, 0x01, 0x4B};

// Roland addresses count in 7-bit bytes; offsets here stay below 80h in every byte, so a plain
// sum is the unit's address.
int32_t At(int32_t address, int32_t offset) { return address + offset; }

void QueueBlocks(MidiLink& link, std::span<const uint8_t> bytes, int32_t address, int32_t model) {
  for (const SendBlock& b : SendBlocksOf(model))
    link.SendSysExMessage(At(address, b.offset), bytes, b.first, b.last, model, MidiLink::kDataSet);
}

void SendWhole(MidiLink& link, const cPatch& patch, int32_t address, int32_t model) {
  // No place (a number beyond the unit's patches): a negative address plus a block offset would
  // land somewhere else entirely.
  if (address < 0) return;
  // A GT-5 change still waiting would queue the edited patch; the new patch replaces it anyway.
  link.ForgetLiveValue();
  link.ClearTxQueue();
  const int32_t n = patch.Bank() * (model == kGT5 ? 5 : 4) + patch.num();
  if (link.Settings().syncPatchNum) link.SendBankProgram(n / 100, n % 100);
  if (model == kGT3 && address == kGT3EditTemp)
    for (int32_t a : kGT3PreWrite) link.SendSysExMessage(a, kGT3PreWriteData, 0, 2, kGT3, MidiLink::kDataSet);
  const auto bytes = patch.Patch();
  QueueBlocks(link, bytes, address, model);
  if (model == kGT5 && address == kGT5EditTemp) link.SendTempByte(address);
}

}  // namespace

std::span<const SendBlock> SendBlocksOf(int32_t model) {
  switch (model) {
    case kGT3: return kGT3Blocks;
    case kGT5: return kGT5Blocks;
    case kGT6: return kGT6Blocks;
    case kGT8: return kGT8Blocks;
    case kGT10: return kGT10Blocks;
    default: return {};
  }
}

int MessagesPerPatch(int32_t model) { return static_cast<int>(SendBlocksOf(model).size()); }

void SendPatchGT3(MidiLink& link, const cPatch& patch, int32_t address) { SendWhole(link, patch, address, kGT3); }
void SendPatchGT5(MidiLink& link, const cPatch& patch, int32_t address) { SendWhole(link, patch, address, kGT5); }
void SendPatchGT6(MidiLink& link, const cPatch& patch, int32_t address) { SendWhole(link, patch, address, kGT6); }
void SendPatchGT8(MidiLink& link, const cPatch& patch, int32_t address) { SendWhole(link, patch, address, kGT8); }
void SendPatchGT10(MidiLink& link, const cPatch& patch, int32_t address) { SendWhole(link, patch, address, kGT10); }

void SendPatch(MidiLink& link, const cPatch& patch, int32_t address) {
  if (IsModelCode(patch.PatchFormat())) SendWhole(link, patch, address, patch.PatchFormat());
}

void SendTempPatchGT5(MidiLink& link, std::span<const uint8_t> image, int32_t address) {
  if (address < 0 || image.size() < static_cast<size_t>(LastByteOf(kGT5) + 1)) return;
  link.ForgetLiveValue();
  QueueBlocks(link, image, address, kGT5);
  if (address == kGT5EditTemp) link.SendTempByte(address);
}

int32_t EditTempAddress(int32_t model) {
  switch (model) {
    case kGT3: return kGT3EditTemp;
    case kGT5: return kGT5EditTemp;
    case kGT6: return kGT6EditTemp;
    case kGT8: return kGT8EditTemp;
    case kGT10: return kGT10EditTemp;
    default: return -1;
  }
}

std::span<const int> EditLinkBytes(int32_t model) {
  switch (model) {
    case kGT3: return kGT3Link;
    case kGT6: return kGT6Link;
    case kGT8: return kGT8Link;
    case kGT10: return kGT10Link;
    default: return {};
  }
}

void SendEditLinkStart(MidiLink& link, std::span<const uint8_t> image, int32_t model) {
  if (!IsModelCode(model) || image.size() < static_cast<size_t>(LastByteOf(model) + 1)) return;
  if (model == kGT5) {
    std::vector<uint8_t> copy(image.begin(), image.begin() + LastByteOf(kGT5) + 1);
    for (size_t i = 4; i <= 7; ++i) copy[i] = 0;
    SendTempPatchGT5(link, copy, kGT5EditTemp);
    return;
  }
  for (int i : EditLinkBytes(model)) link.SendLiveParameter(i, EditTempAddress(model), 0, model);
}

void SendEditLinkEnd(MidiLink& link, std::span<const uint8_t> image, int32_t model) {
  if (!IsModelCode(model) || image.size() < static_cast<size_t>(LastByteOf(model) + 1)) return;
  if (model == kGT5) {
    SendTempPatchGT5(link, image, kGT5EditTemp);
    return;
  }
  for (int i : EditLinkBytes(model))
    link.SendLiveParameter(i, EditTempAddress(model), image[static_cast<size_t>(i)], model);
}

}  // namespace tnr
