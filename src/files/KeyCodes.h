#pragma once
#include <Qt>

class QKeyEvent;

namespace tnr {

// A key as the main window's key handler takes it: the Windows key code (0 for a key that has
// none here) and the shift state (kShiftMask, kCtrlMask, kAltMask).
int WindowsKeyCode(int qtKey);
int ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace tnr
