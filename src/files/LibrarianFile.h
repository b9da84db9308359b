#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/UserMessages.h"
#include "midi/SysExParser.h"
#include "model/BankContents.h"
#include "model/ModelFacts.h"
#include "model/Outcome.h"

namespace tnr {

// The bank window's bank/patch map: 0 for an empty place, else the patch's collection index.
using PatchMap = std::array<std::array<int32_t, BankContents::kMapColumns>, BankContents::kMapBanks>;

// Layout of the GT-10 librarian file (".gxg"): a 160-byte header, then records of a big-endian
// length (of the rest of the record), kind and data size. A patch record carries patch bytes
// 0..1500 in three pieces at the unit's blocks 0, 6 and 10.
namespace gxg {
constexpr char kSignature[] = "GXGLibrarianFile0001            ";  // 32 bytes
constexpr size_t kHeaderSize = 160;
constexpr size_t kCountOffset = 32;
constexpr int32_t kPatchKind = 1;
constexpr int32_t kPatchDataSize = 1701;
constexpr int32_t kPatchRecordLength = 1713;  // the rest after the length field
constexpr size_t kRecordSize = 1717;
constexpr size_t kRecordFields = 12;  // length, kind, size
struct Piece {
  int first;      // patch byte
  int last;
  size_t offset;  // in the record
};
constexpr Piece kPieces[] = {{0, 725, 12}, {726, 1209, 780}, {1210, 1500, 1292}};
// A patch record is read only when all of its pieces lie inside it.
constexpr size_t kPiecesEnd = 1292 + 291;
// The most patches a GT-10 window holds: its user places.
constexpr int kMaxPatches = FactsFor(kGT10).UserPatches();
}  // namespace gxg

// The librarian file of the patches not deleted, in collection order. Failed when the window is
// not a GT-10 window.
Outcome BuildGxgFile(const PatchCollection& patches, int32_t model, std::vector<uint8_t>& out);

struct GxgLoadOptions {
  std::string userName;  // creator of the loaded patches
  double now = 0;        // their creation date
};

// Reads a librarian file into the window's collection and map, numbering the patches in file
// order, four a bank. False when the buffer is too short for one record or the signature differs
// (told to the user). Patches beyond the window's 200 places are not placed, and a record whose
// length cannot be right ends the walk; both are told, and what was read stays (true).
bool LoadGxgFile(std::span<const uint8_t> buffer, PatchCollection& patches, PatchMap& map,
                 const GxgLoadOptions& options, UserMessages& messages);

}  // namespace tnr
