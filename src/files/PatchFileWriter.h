#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "midi/FileInfoBlock.h"
#include "midi/SysExParser.h"
#include "midi/SystemImage.h"
#include "model/ModelBlocks.h"
#include "model/Outcome.h"
#include "model/Patch.h"

namespace tnr {

// One DT1 message of a patch in a file: patch bytes first..last at the patch's base address plus
// `offset` (offsets step by 100h per block; a run longer than a block carries on by Roland
// address arithmetic).
using PatchRun = TransferBlock;

// The messages of one patch in a file, in the order written (the row's fileBlocks); empty for an
// unknown model.
std::span<const PatchRun> PatchFileRuns(int32_t model);

// The system-data groups that a saved patch needs beside the blocks written always: bit 0 for
// group A, up to bit 4 for group E.
uint8_t SystemGroupsOf(int32_t model, const cPatch& patch);

struct PatchFileOptions {
  uint8_t deviceId = 0x10;  // the effective device id of the window's model
  std::string userName;     // "last saved by" (and "created by" when stamping)
  double now = 0;           // the moment of saving
  bool stampCreator = false;
  // The messages of the window's file that the program does not read, written as they stand.
  std::span<const std::vector<uint8_t>> unread;
};

// The bytes of a patch file (with information blocks and system data) or of a raw SysEx file
// (DT1 messages only) of every patch not deleted, written as patches of `model`, then the unread
// messages of the options (before the system data). The file information stamped while writing
// goes to `info`. Fails, and leaves `out` as it was, when a patch has no place in the unit or the
// model is unknown.
Outcome BuildPatchFile(const PatchCollection& patches, const SystemImage& sysData, FileInfo& info,
                       int32_t model, bool withInformation, const PatchFileOptions& options,
                       std::vector<uint8_t>& out);

// A Standard MIDI File of format 0 whose one track carries the same DT1 messages as SysEx events,
// then the `unread` messages of the window's file as events of their own.
Outcome BuildMidiFile(const PatchCollection& patches, int32_t model, uint8_t deviceId,
                      std::vector<uint8_t>& out, std::span<const std::vector<uint8_t>> unread = {});

}  // namespace tnr
