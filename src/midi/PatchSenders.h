#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "midi/MidiLink.h"
#include "model/AddressMap.h"
#include "model/ModelFacts.h"
#include "model/Patch.h"

namespace tnr {

// One DT1 message of a patch send: patch bytes first..last written at target address + offset.
using SendBlock = TransferBlock;

// The messages one patch send makes, in sending order (the row's sendBlocks); empty for a code
// that names no model.
std::span<const SendBlock> SendBlocksOf(int32_t model);
// The number of block messages of one patch send (0 for a code that names no model).
int MessagesPerPatch(int32_t model);

// Each sender queues the bank select and program change that step the unit to the patch's number
// when the setting asks for it, then one DT1 per block to `address` + offset (a patch's own place
// is PatchPlaceAddress of model/AddressMap.h); a negative address sends nothing. Queued under a
// tag of the caller's (MidiLink::QueueTagScope), the messages only join the queue; untagged, they
// are a patch for the unit to play, which drops what the patch sent before it to that unit left
// waiting (its patch change too), and nothing else.
// The GT-3 sender writes ten blocks of its temporary patch first when the target is its
// EditTempAddress; the GT-5 sender adds the byte that makes the unit take its temporary patch.
void SendPatchGT3(MidiLink& link, const cPatch& patch, int32_t address);
void SendPatchGT5(MidiLink& link, const cPatch& patch, int32_t address);
void SendPatchGT6(MidiLink& link, const cPatch& patch, int32_t address);
void SendPatchGT8(MidiLink& link, const cPatch& patch, int32_t address);
void SendPatchGT10(MidiLink& link, const cPatch& patch, int32_t address);
// The sender of the patch's own model; nothing for an unknown one.
void SendPatch(MidiLink& link, const cPatch& patch, int32_t address);

// A GT-5 patch image (bytes 0..353) to the temporary patch: the blocks and the trailing byte,
// without emptying the queue. Nothing when the image is too short.
void SendTempPatchGT5(MidiLink& link, std::span<const uint8_t> image, int32_t address);

// One party's whole GT-5 temporary patches (the editor's live edits): each replaces the one this
// party queued before while that one still waits whole, its take byte with it. A patch that has
// begun to leave goes out to its end, and nothing another party queued gives way.
class TempPatchQueueGT5 {
 public:
  explicit TempPatchQueueGT5(MidiLink& link) : link_(link) {}
  ~TempPatchQueueGT5();
  TempPatchQueueGT5(const TempPatchQueueGT5&) = delete;
  TempPatchQueueGT5& operator=(const TempPatchQueueGT5&) = delete;
  // As SendTempPatchGT5.
  void Send(std::span<const uint8_t> image, int32_t address);

 private:
  MidiLink& link_;
  // The tag of the last patch queued; each patch takes a new one, so that one that is leaving
  // is told apart from one that only waits.
  int tag_ = MidiLink::kNoTag;
};

// A party that writes the GT-5 temporary patch message by message (a plug-in through the host
// object) writes it whole, as SendTempPatchGT5 does: the blocks from the temporary patch's address
// on, then the byte that makes the unit take it. True for any message of such a write, and for
// the first of them (block 0 at the temporary patch's address, with block 0's size).
bool WritesTempPatchGT5(int32_t address, int32_t model);
bool StartsTempPatchGT5(int32_t address, size_t size, int32_t model);

// The temporary-patch address the editor link and the re-send write to (the row's
// editTempByte); -1 for a code that names no model.
constexpr int32_t EditTempAddress(int32_t model) {
  return IsModelCode(model) ? RolandAddress(FactsFor(model).editTempByte, 0, 0, 0) : -1;
}
constexpr int32_t kGT3EditTemp = EditTempAddress(kGT3);
constexpr int32_t kGT5EditTemp = EditTempAddress(kGT5);
constexpr int32_t kGT6EditTemp = EditTempAddress(kGT6);
constexpr int32_t kGT8EditTemp = EditTempAddress(kGT8);
constexpr int32_t kGT10EditTemp = EditTempAddress(kGT10);

// The parameters of the temporary patch that the editor link sets to 0 while it is on (the
// patch bytes whose value the end restores), in sending order; empty for the GT-5, which gets
// its whole patch, and for unknown models.
std::span<const int> EditLinkBytes(int32_t model);

// Switching the editor link on and off: single live values of the listed parameters (0 on,
// the image's bytes off), or the whole GT-5 patch. Nothing for an unknown model or an image
// too short for the model.
void SendEditLinkStart(MidiLink& link, std::span<const uint8_t> image, int32_t model);
// The patch `image` of `model` as the unit holds it once SendEditLinkStart has gone out: the link's
// parameters at 0.
std::array<uint8_t, kPatchBytes> EditLinkHeld(const std::array<uint8_t, kPatchBytes>& image, int32_t model);
void SendEditLinkEnd(MidiLink& link, std::span<const uint8_t> image, int32_t model);

}  // namespace tnr
