#include "midi/PatchSenders.h"

#include "model/AddressMap.h"
#include "model/ModelFacts.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

constexpr int kGT3Link[] = {231, 238, 246, 262, 278, 294, 310, 326, 342, 358};
constexpr int kGT6Link[] = {277, 280, 289, 298, 310, 322, 334, 346, 358, 370, 382};
constexpr int kGT8Link[] = {516, 518, 520, 523, 540, 557, 574, 591, 608, 625, 642};
constexpr int kGT10Link[] = {1279, 1280, 1281, 1282, 1370, 1386, 1402, 1418, 1434, 1450, 1466, 1482};
// The bytes of its whole patch that the GT-5 gets at 0 while the link is on.
constexpr size_t kGT5Link[] = {4, 5, 6, 7};

// The GT-3 temporary patch that the re-send writes is first given these bytes in its ten blocks
// from 0D on.
constexpr int32_t kGT3PreWriteFirst = 0xD00;
constexpr int kGT3PreWriteBlocks = 10;
constexpr uint8_t kGT3PreWriteData[] = {0x00, 0x01, 0x4B};

// A unit that takes its temporary patch only when told (the GT-5) is told after the blocks.
void TakeTempPatch(MidiLink& link, int32_t address, int32_t model) {
  if (FactsOf(model)->takeOffset >= 0 && address == EditTempAddress(model)) link.SendTempByte(address);
}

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
  // A patch sent for the unit to play replaces the rest of the one sent before it to that unit.
  // Nothing else that waits gives way: a patch of a bulk send, a plug-in's block, the editor's name
  // or another model's patch cut off in the middle would leave a unit holding half of it.
  const int tag = link.CurrentQueueTag() == MidiLink::kNoTag ? MidiLink::kReplaceableTag : link.CurrentQueueTag();
  if (tag == MidiLink::kReplaceableTag) link.DropWaitingPatchOf(model);
  const MidiLink::QueueTagScope scope(link, tag);
  const ModelFacts& f = *FactsOf(model);
  const int32_t n = patch.Bank() * f.patchesPerBank + patch.num();
  // The unit steps to the patch's number first; queued, the step waits for whatever is ahead.
  if (link.Settings().syncPatchNum) link.SendBankProgram(n / 100, n % 100, model);
  if (model == kGT3 && address == kGT3EditTemp)
    for (int k = 0; k < kGT3PreWriteBlocks; ++k)
      link.SendSysExMessage(At(address, kGT3PreWriteFirst + k * 0x100), kGT3PreWriteData, 0, 2, kGT3,
                            MidiLink::kDataSet);
  const auto bytes = patch.Patch();
  const uint64_t before = link.UnitWrites(model);
  QueueBlocks(link, bytes, address, model);
  TakeTempPatch(link, address, model);
  // A whole patch in the temporary patch is what the unit plays now; its sender names the patch
  // it is (a bank window's, the editor's) when it has one.
  if (address == EditTempAddress(model) && link.UnitWrites(model) != before) link.Playing().Record(model, bytes);
}

}  // namespace

std::span<const SendBlock> SendBlocksOf(int32_t model) {
  const ModelFacts* f = FactsOf(model);
  return f ? f->sendBlocks : std::span<const SendBlock>();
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
  TakeTempPatch(link, address, kGT5);
}

TempPatchQueueGT5::~TempPatchQueueGT5() {
  if (tag_ != MidiLink::kNoTag) link_.ForgetQueueTag(tag_);
}

void TempPatchQueueGT5::Send(std::span<const uint8_t> image, int32_t address) {
  if (address < 0 || image.size() < static_cast<size_t>(LastByteOf(kGT5) + 1)) return;
  // A change still waiting may queue a patch of its own first; this one replaces it.
  link_.ForgetLiveValue();
  if (tag_ != MidiLink::kNoTag) {
    if (link_.CountOf(tag_).sent == 0) link_.DropQueued(tag_);
    link_.ForgetQueueTag(tag_);
  }
  tag_ = link_.NewQueueTag();
  const MidiLink::QueueTagScope scope(link_, tag_);
  SendTempPatchGT5(link_, image, address);
}

bool WritesTempPatchGT5(int32_t address, int32_t model) {
  const int32_t temp = EditTempAddress(kGT5);
  return model == kGT5 && address >= temp && address <= temp + FactsFor(kGT5).takeOffset;
}

bool StartsTempPatchGT5(int32_t address, size_t size, int32_t model) {
  const std::span<const SendBlock> blocks = SendBlocksOf(kGT5);
  return model == kGT5 && address == EditTempAddress(kGT5) && !blocks.empty() && blocks.front().offset == 0 &&
         size == static_cast<size_t>(blocks.front().last - blocks.front().first + 1);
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
    for (size_t i : kGT5Link) copy[i] = 0;
    SendTempPatchGT5(link, copy, kGT5EditTemp);
    return;
  }
  for (int i : EditLinkBytes(model)) link.SendLiveParameter(i, EditTempAddress(model), 0, model);
}

std::array<uint8_t, kPatchBytes> EditLinkHeld(const std::array<uint8_t, kPatchBytes>& image, int32_t model) {
  std::array<uint8_t, kPatchBytes> held = image;
  if (model == kGT5) {
    for (size_t i : kGT5Link) held[i] = 0;
    return held;
  }
  // A byte without an address is not sent (MidiLink::SendLiveParameter): the unit keeps it.
  for (int i : EditLinkBytes(model))
    if (ParamIndexToAddress(i, EditTempAddress(model), model) != kNoAddress) held[static_cast<size_t>(i)] = 0;
  return held;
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
