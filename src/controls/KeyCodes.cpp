/*
 * Turns a Qt key event into a Windows key code and shift flags. Letters and digits pass through,
 * function keys go by offset, and the rest go by table lookup with the number pad's table tried
 * first. An unknown key gives 0.
 */
#include "controls/KeyCodes.h"

#include <QKeyEvent>

namespace tnr {

int16_t WindowsKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  // Letters and digits share their codes with Windows.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    // Pad digits get their own codes from 96 up: pad 7 gives 103. The key <= Qt::Key_9 test keeps
    // letters out, as the digit codes lie below the letters.
    if ((event.modifiers() & Qt::KeypadModifier) && key <= Qt::Key_9) return static_cast<int16_t>(96 + key - Qt::Key_0);
    return static_cast<int16_t>(key);
  }
  // F1 gives 112, F5 gives 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<int16_t>(112 + key - Qt::Key_F1);
  struct Pair {
    int qt;
    int16_t windows;
  };
  static constexpr Pair kKeys[] = {
      {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
      {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
      {Qt::Key_Pause, 19},    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33},
      {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},      {Qt::Key_Home, 36},    {Qt::Key_Left, 37},
      {Qt::Key_Up, 38},       {Qt::Key_Right, 39},    {Qt::Key_Down, 40},    {Qt::Key_Insert, 45},
      {Qt::Key_Delete, 46},   {Qt::Key_Comma, 188},   {Qt::Key_Minus, 189},  {Qt::Key_Period, 190},
      {Qt::Key_Slash, 191},
  };
  // The number pad's operators have codes of their own.
  static constexpr Pair kPad[] = {
      {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
  };
  // The pad's minus gives 109 here rather than 189 from the main table.
  if (event.modifiers() & Qt::KeypadModifier)
    for (const Pair& p : kPad)
      if (p.qt == key) return p.windows;
  for (const Pair& p : kKeys)
    if (p.qt == key) return p.windows;
  return 0;
}

int16_t ShiftState(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  // Control with Shift gives 3.
  return static_cast<int16_t>(((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
                              ((m & Qt::AltModifier) ? 4 : 0));
}

}  // namespace tnr
