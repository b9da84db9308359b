#pragma once
#include <cstdint>

namespace tnr {

// Keys travel between the windows as the virtual-key codes of the unit's old home platform and a
// shift state, so that every window hands the main window the same numbers.
namespace vk {
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kDelete = 46;
constexpr int kSeparator = 108;  // the keypad's Enter
constexpr int kF1 = 112;
constexpr int kF3 = 114;
constexpr int kF5 = 116;
constexpr int kF6 = 117;
constexpr int kF8 = 119;
constexpr int kF10 = 121;
constexpr int kComma = 188;
}  // namespace vk

// Shift-state bits, added together.
constexpr int kShiftKey = 1;
constexpr int kCtrlKey = 2;
constexpr int kAltKey = 4;

// What the program's key table does with a key.
enum class KeyAction {
  PassOn,        // not the table's: the key goes on to whoever has the focus
  BulkLoad,      // show the File section and run "&Load (bulk dump)"
  Open,          // show the File section and run "&Open..."
  NewBankWindow, // a new empty bank window of the model in `value`
  ShowSection,   // show the section in `value`
  CloseDetail,   // close the detail area as "<< Hide" does
  Activate,      // Enter in the current keyboard zone
  Down,
  Up,
  NextZone,      // Space: on to the next keyboard zone
};

struct KeyDecision {
  KeyAction action = KeyAction::PassOn;
  int32_t value = 0;
};

// The key table (after the items' hot keys had their turn): letters by their upper-case code;
// a listed key with a shift state the table does not name is passed on.
KeyDecision ClassifyKey(int keyCode, int shift);

}  // namespace tnr
