#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tnr {

// A patch the unit began to send but whose messages did not all arrive (the dump or the reply
// was cut off, or a message in between was lost).
struct CutPatch {
  int32_t model = 0;
  int32_t bank = 0;  // 128: the temporary patch
  int32_t num = 0;

  bool operator==(const CutPatch&) const = default;
};

// Received data with the messages of cut patches taken out.
struct WholePatches {
  std::vector<uint8_t> bytes;    // everything else, in the order received
  int wholePatches = 0;          // patches all of whose address blocks arrived
  std::vector<CutPatch> cut;     // in the order their first message came
};

// Sorts what the unit sent: a patch counts as whole when data reached every address block of
// its model's patch; the messages of any other patch are left out, so that a patch with zeros
// where its missing messages belong never replaces one the user has. Messages that are no patch
// data (system data, other makers, anything unreadable) are kept as they came.
WholePatches KeepWholePatches(std::span<const uint8_t> received);

// The user's number of a patch of a model: "12-3", GT-5 "2-3-3", GT-10 "U12-3", temporary "tmp".
std::string CutPatchNumber(const CutPatch& patch);

// What the user is told when received data was cut off: the patches that were not loaded, and
// how many messages could not be kept at all. Empty when nothing is to be told.
std::string CutDataText(const std::vector<CutPatch>& cut, int64_t messagesLost);

}  // namespace tnr
