#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "model/BankContents.h"
#include "model/DataTables.h"
#include "model/Patch.h"

namespace tnr {

// The byte block that carries patches between bank windows (drag and drop, copy and paste):
//   "GT356clip", slot count (1, or a bank line of 4; 5 on the GT-5), flags (bit k: slot k holds a
//   patch), model code; then per slot either the byte 255 or: the slot number, 1693 patch bytes,
//   SongID, InfoText and Creator (each a length byte and that many ANSI bytes) and the creation
//   date as a little-endian 64-bit float.
// Blocks also arrive from outside the program's control (drops), so reading one checks it whole.
using PatchClipBlock = std::vector<uint8_t>;

constexpr int kClipHeaderBytes = 12;
constexpr int kClipSlotFixedBytes = 1 + kPatchBytes + 3 + 8;  // 1705 with three empty texts

// Packs from a bank window: patch -1 packs the bank line (slots 0..3, GT-5 0..4), any other
// patch that one place as slot 0. A place whose map entry is 0, or points at no patch, is an empty
// slot. An empty block for a window of another model code.
PatchClipBlock PackPatchData(const BankContents& window, int32_t bank, int32_t patch);

// Packs the unit's preset patches of (bank, patch), patch -1 for the bank line, from the preset
// table; the texts are empty and the creation date is `createDate`. An empty block when a place
// lies outside the loaded preset table or the model code names no model.
PatchClipBlock PackRawPatchData(const ProgramData& data, int32_t bank, int32_t patch,
                                int32_t model, double createDate);

// True when bit k of the flags byte is set; false when the block is too short to hold it.
bool ClipFlagSet(std::span<const uint8_t> block, int k);

// True when the block is whole and well formed: signature, a slot count that fits the model, one
// of the five model codes, flags only for existing slots, every slot as its flag says, every
// length inside the block, 7-bit patch bytes and nothing after the last slot. The one shorter
// form taken is a block that ends right after the patch bytes of its last slot (no texts).
bool IsPatchClipBlock(std::span<const uint8_t> block);

// Fills the record from slot k: the 1693 bytes, and the texts and date when the block holds
// them. Returns the block's model code, or 0 with the record untouched when the block is not
// well formed or slot k holds no patch. PatchFormat, Bank and num are left to the caller.
int32_t UnpackPatchData(cPatch& patch, std::span<const uint8_t> block, int k);

}  // namespace tnr
