#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/ModelBlocks.h"
#include "model/ModelCodes.h"

namespace tnr {

// The pause a unit needs between two SysEx messages, and the delta time between two messages of
// a Standard MIDI File (in ticks of 96 to the half-second quarter note), unless a model's row
// asks for more.
constexpr int kMessageGapMs = 52;
constexpr uint8_t kFileDeltaTicks = 20;

// Everything the program knows of one unit model, in one row; the layouts, address maps, message
// builders, senders, file writers, reports and the simulated unit take their per-model numbers
// from here. docs/adding-a-model.md tells what a new model needs.
struct ModelFacts {
  int32_t model;                      // the code files, settings and plug-ins know it by
  std::string_view name;              // as the program shows it
  std::span<const uint8_t> rolandId;  // the model id after F0 41 and the device id

  // The patch record: bytes 0 .. bytesUsed-1 of the 1693 belong to the model.
  int bytesUsed;
  int nameFirst;   // first name byte
  int nameLength;  // 11 or 16
  std::span<const PatchBlock> blocks;  // the PatchBlockMap that `IData` reads
  // The unit's address blocks: patch byte i lies at the patch's address + block * 100h +
  // (i - start). They are the PatchBlockMap except where the block map is the editor's own
  // (the GT-5): a data set then fills the patch by address block, not through `IData`.
  std::span<const PatchBlock> addressBlocks;
  bool addressedByBlockMap;
  std::span<const TransferBlock> sendBlocks;  // one DT1 each, in sending order
  std::span<const TransferBlock> fileBlocks;  // one DT1 each in a patch file

  // The patch places: user patch n = bank * patchesPerBank + number lies at first byte
  // userFirstByte + n / 128, second byte n % 128; the preset banks follow the user banks.
  int userBanks;
  int patchesPerBank;
  int presetBanks;
  int banksPerGroup;     // banks named by group and bank ("2-3") in groups of this many; 0: the
                         // banks are numbered straight
  int userFirstByte;
  int tempFirstByte;     // the temporary patch (bank 128)
  int tempAliasByte;     // a second first byte the temporary patch is read at (-1: none)
  int editTempByte;      // where the re-send and the editor link write the temporary patch
  int32_t takeOffset;    // a byte 00 written here after the temporary patch makes the unit take
                         // it (-1: the unit takes each write at once)

  // The model's part of the program-wide SystemDataStore and its device id slot (the id byte,
  // then the use-own-id flag).
  int storeFirst;
  int storeSize;
  int deviceIdIndex;

  int messageGapMs;           // pause after each SysEx message sent to the unit
  uint8_t fileDeltaTicks;     // before each message of a Standard MIDI File
  bool checksumChecked;       // a wrong checksum in its data asks the user before loading

  constexpr int UserPatches() const { return userBanks * patchesPerBank; }
};

namespace facts {
inline constexpr uint8_t kIdGT3[] = {0x00, 0x1B};
inline constexpr uint8_t kIdGT5[] = {0x00, 0x04};
inline constexpr uint8_t kIdGT6[] = {0x00, 0x46};
inline constexpr uint8_t kIdGT8[] = {0x00, 0x00, 0x06};
inline constexpr uint8_t kIdGT10[] = {0x00, 0x00, 0x2F};
}  // namespace facts

// In the order of kAllModels.
inline constexpr ModelFacts kModelFacts[] = {
    {.model = kGT3, .name = "GT-3", .rolandId = facts::kIdGT3,
     .bytesUsed = 374, .nameFirst = 220, .nameLength = 11,
     .blocks = blocks::kGT3, .addressBlocks = blocks::kGT3, .addressedByBlockMap = true,
     .sendBlocks = blocks::kGT3Send, .fileBlocks = blocks::kGT3File,
     .userBanks = 35, .patchesPerBank = 4, .presetBanks = 50, .banksPerGroup = 0,
     .userFirstByte = 0x07, .tempFirstByte = 0x0B, .tempAliasByte = 0x0C, .editTempByte = 0x0C,
     .takeOffset = -1,
     .storeFirst = 0, .storeSize = 4362, .deviceIdIndex = 43852,
     .messageGapMs = kMessageGapMs, .fileDeltaTicks = kFileDeltaTicks, .checksumChecked = true},
    // The GT-5 needs longer to store a message, and its checksums are not to be relied on.
    {.model = kGT5, .name = "GT-5", .rolandId = facts::kIdGT5,
     .bytesUsed = 354, .nameFirst = 342, .nameLength = 11,
     .blocks = blocks::kGT5, .addressBlocks = blocks::kGT5Address, .addressedByBlockMap = false,
     .sendBlocks = blocks::kGT5Send, .fileBlocks = blocks::kGT5File,
     .userBanks = 20, .patchesPerBank = 5, .presetBanks = 30, .banksPerGroup = 5,
     .userFirstByte = 0x07, .tempFirstByte = 0x0A, .tempAliasByte = 0x0B, .editTempByte = 0x0A,
     .takeOffset = 0x600,
     .storeFirst = 4362, .storeSize = 2660, .deviceIdIndex = 43854,
     .messageGapMs = 100, .fileDeltaTicks = 100, .checksumChecked = false},
    {.model = kGT6, .name = "GT-6", .rolandId = facts::kIdGT6,
     .bytesUsed = 394, .nameFirst = 261, .nameLength = 16,
     .blocks = blocks::kGT6, .addressBlocks = blocks::kGT6, .addressedByBlockMap = true,
     .sendBlocks = blocks::kGT6Send, .fileBlocks = blocks::kGT6File,
     .userBanks = 35, .patchesPerBank = 4, .presetBanks = 50, .banksPerGroup = 0,
     .userFirstByte = 0x06, .tempFirstByte = 0x0A, .tempAliasByte = 0x0B, .editTempByte = 0x0B,
     .takeOffset = -1,
     .storeFirst = 7022, .storeSize = 3378, .deviceIdIndex = 43856,
     .messageGapMs = kMessageGapMs, .fileDeltaTicks = kFileDeltaTicks, .checksumChecked = true},
    {.model = kGT8, .name = "GT-8", .rolandId = facts::kIdGT8,
     .bytesUsed = 660, .nameFirst = 500, .nameLength = 16,
     .blocks = blocks::kGT8, .addressBlocks = blocks::kGT8, .addressedByBlockMap = true,
     .sendBlocks = blocks::kGT8Send, .fileBlocks = blocks::kGT8File,
     .userBanks = 35, .patchesPerBank = 4, .presetBanks = 50, .banksPerGroup = 0,
     .userFirstByte = 0x08, .tempFirstByte = 0x0C, .tempAliasByte = 0x0D, .editTempByte = 0x0D,
     .takeOffset = -1,
     .storeFirst = 10400, .storeSize = 8705, .deviceIdIndex = 43858,
     .messageGapMs = kMessageGapMs, .fileDeltaTicks = kFileDeltaTicks, .checksumChecked = true},
    {.model = kGT10, .name = "GT-10", .rolandId = facts::kIdGT10,
     .bytesUsed = 1693, .nameFirst = 0, .nameLength = 16,
     .blocks = blocks::kGT10, .addressBlocks = blocks::kGT10, .addressedByBlockMap = true,
     .sendBlocks = blocks::kGT10Send, .fileBlocks = blocks::kGT10File,
     .userBanks = 50, .patchesPerBank = 4, .presetBanks = 50, .banksPerGroup = 0,
     .userFirstByte = 0x10, .tempFirstByte = 0x60, .tempAliasByte = -1, .editTempByte = 0x60,
     .takeOffset = -1,
     .storeFirst = 19105, .storeSize = 24747, .deviceIdIndex = 43860,
     .messageGapMs = kMessageGapMs, .fileDeltaTicks = kFileDeltaTicks, .checksumChecked = true},
};

// The most user banks and the most patches in a bank of any model: what a bank map that holds
// every model's places needs.
constexpr int kMostUserBanks = [] {
  int most = 0;
  for (const ModelFacts& f : kModelFacts) most = f.userBanks > most ? f.userBanks : most;
  return most;
}();
constexpr int kMostPatchesPerBank = [] {
  int most = 0;
  for (const ModelFacts& f : kModelFacts) most = f.patchesPerBank > most ? f.patchesPerBank : most;
  return most;
}();

// The row of a model, or nullptr for a code that names no model.
constexpr const ModelFacts* FactsOf(int32_t model) {
  const int slot = ModelSlot(model);
  return slot < 0 ? nullptr : &kModelFacts[slot];
}

// The row of a model the caller knows to be one of the five; for constant expressions, where a
// test of a pointer would not be one.
constexpr const ModelFacts& FactsFor(int32_t model) { return kModelFacts[ModelSlot(model)]; }

// The text of user bank `bank` (from 0) of a model that names its banks by group and bank:
// "2-3"; empty for a model that numbers its banks straight.
std::string GroupedBankText(int32_t model, int bank);

// The name the program shows for a model ("GT-8"); "GT-" and the number for a code that names
// no model.
std::string ModelName(int32_t model);

}  // namespace tnr
