#pragma once
#include <cstdint>

namespace tnr {

// Where the data of one Roland data set lands.
enum class SysExTargetKind {
  kNothing,  // skipped
  kPatch,    // a patch: bank (128 = temporary patch) and number
  kStore,    // the program-wide SystemDataStore, indexes first..last
  kImage,    // the bank window's SystemImage, indexes first..last
};

struct SysExTarget {
  SysExTargetKind kind = SysExTargetKind::kNothing;
  int32_t bank = -1;
  int32_t number = 0;
  // The area the message may fill: the parser stores from `first` on as many bytes as the
  // message carries, never past `last`.
  int first = 0;
  int last = -1;
  // Two data bytes (high nibble, low nibble) make one stored byte.
  bool nibblePair = false;
  // Data bytes passed over before the first stored one.
  int skip = 0;

  bool operator==(const SysExTarget&) const = default;
};

// The target of a data set of `model` at address a1 a2 a3 a4. Data from the unit (fromUnit) goes
// into the store, data from a file into the window's image; the GT-10's Quick Settings (first
// bytes 30, 31) are read from the unit only. A GT-8 first byte 0D is the same area as 0C.
// Store areas never leave the model's own part of the store, image areas never leave 1..2488.
SysExTarget LookUpSysExAddress(int32_t model, bool fromUnit, uint8_t a1, uint8_t a2, uint8_t a3,
                               uint8_t a4);

// Whether a data set that lands nowhere from a file is at an address the program does not know:
// one the unit's own data does not fill in the store either, or the GT-10's Quick Settings, whose
// bytes the program keeps from the unit without knowing what they hold. The unit's system area
// that a file carries (kept or not, named by a table or not) is known.
bool IsUnknownInAFile(int32_t model, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4);

// The patch at the first two address bytes: bank and number, or bank -1 (number untouched) when
// they name no patch of the model.
void PatchFromAddress(uint8_t a1, uint8_t a2, int32_t& bank, int32_t& number, int32_t model);

}  // namespace tnr
