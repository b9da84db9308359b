#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "midi/MidiLink.h"
#include "model/Patch.h"

namespace tnr {

// One DT1 message of a patch send: patch bytes first..last written at target address + offset.
struct SendBlock {
  int first;
  int last;
  int32_t offset;
};

// The messages one patch send makes, in sending order; empty for a code that names no model.
std::span<const SendBlock> SendBlocksOf(int32_t model);
// The number of block messages of one patch send: 23, 6, 23, 29, 13 (0 for others).
int MessagesPerPatch(int32_t model);

// Each sender drops whatever still waits in the queue, steps the unit to the patch's number when
// the setting asks for it, and queues one DT1 per block to `address` + offset (a patch's own
// place is PatchPlaceAddress of model/AddressMap.h); a negative address sends nothing.
// The GT-3 sender writes ten blocks of its temporary patch first when the target is 0C 00 00 00;
// the GT-5 sender adds the byte that makes the unit take its temporary patch (0A 00 06 00).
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

// The temporary-patch address the editor link and the re-send write to.
constexpr int32_t kGT3EditTemp = 0x0C000000;
constexpr int32_t kGT5EditTemp = 0x0A000000;
constexpr int32_t kGT6EditTemp = 0x0B000000;
constexpr int32_t kGT8EditTemp = 0x0D000000;
constexpr int32_t kGT10EditTemp = 0x60000000;
int32_t EditTempAddress(int32_t model);

// The parameters of the temporary patch that the editor link sets to 0 while it is on (the
// patch bytes whose value the end restores), in sending order; empty for the GT-5, which gets
// its whole patch, and for unknown models.
std::span<const int> EditLinkBytes(int32_t model);

// Switching the editor link on and off: single live values of the listed parameters (0 on,
// the image's bytes off), or the whole GT-5 patch. Nothing for an unknown model or an image
// too short for the model.
void SendEditLinkStart(MidiLink& link, std::span<const uint8_t> image, int32_t model);
void SendEditLinkEnd(MidiLink& link, std::span<const uint8_t> image, int32_t model);

}  // namespace tnr
