#pragma once
#include <cstdint>

namespace tnr {

// How a bank window of one model lays out its patches: bank lines of boxes, the user banks
// first, then the line of the unit's temporary patch (bank 128). A preset window shows the
// preset banks instead, from the first preset line on.
struct BankGridShape {
  int32_t model;
  int32_t lastPatchInBank;  // boxes per line minus one
  int32_t userLines;        // user bank lines; also the line of the temporary patch
  int32_t presetLines;      // bank lines of the preset window
  int32_t firstPresetLine;  // first bank line of the preset window
};

// The shape of a model, or nullptr for a code that names no model.
const BankGridShape* GridShapeOf(int32_t model);

// Bank number -> bank line: 128 becomes the temporary-patch line (the line after the user
// banks), every other bank stays; 0 for a code that names no model.
int32_t BankToSlot(int32_t model, int32_t bank);
// Bank line -> bank number: the temporary-patch line becomes 128, every other line stays; 0 for
// a code that names no model.
int32_t SlotToBank(int32_t model, int32_t line);

// True when a patch numbered (bank, num) has a box of its own in a user window of the model: a
// user bank and a patch of its line, or box 0 of the temporary line.
bool HasUserBox(int32_t model, int32_t bank, int32_t num);

}  // namespace tnr
