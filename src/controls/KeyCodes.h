#pragma once
#include <cstdint>

class QKeyEvent;

namespace tnr {

// The program's key handlers work with the key codes and shift states of Windows (65 for "A",
// 37 to 40 for the arrow keys, 27 for Escape; shift 1, control 2, alt 4), as hot keys and the
// main window's key table do. 0 for a key that has no such code.
int16_t WindowsKeyCode(const QKeyEvent& event);
int16_t ShiftState(const QKeyEvent& event);

}  // namespace tnr
