/*
 * Turns a virtual-key code and a shift state into the key table's action and value; any
 * combination the table does not name gets the default PassOn decision.
 */
#include "shell/KeyTable.h"

namespace tnr {

KeyDecision ClassifyKey(int keyCode, int shift) {
  switch (keyCode) {
    case 'L':
      // Shift must equal kCtrlKey exactly, so Ctrl+Shift+L (shift 3) passes on, as does a plain L.
      return shift == kCtrlKey ? KeyDecision{KeyAction::BulkLoad, 0} : KeyDecision{};
    case 'O':
      return shift == kCtrlKey ? KeyDecision{KeyAction::Open, 0} : KeyDecision{};
    case vk::kF3:
    case vk::kF5:
    case vk::kF6:
    case vk::kF8:
    case vk::kF10: {
      // Any modifier passes the function key on. Otherwise the model is the key's F number, so F8
      // (code 119) gives model 8.
      if (shift != 0) return {};
      const int32_t model = keyCode == vk::kF3   ? 3
                            : keyCode == vk::kF5 ? 5
                            : keyCode == vk::kF6 ? 6
                            : keyCode == vk::kF8 ? 8
                                                 : 10;
      return {KeyAction::NewBankWindow, model};
    }
    // The section letters ignore the shift state, so Shift+F shows section 0 just as a plain F
    // does.
    case 'F': return {KeyAction::ShowSection, 0};
    case 'S': return {KeyAction::ShowSection, 1};
    case 'G': return {KeyAction::ShowSection, 2};
    case 'H': return {KeyAction::ShowSection, 3};
    case vk::kDelete:
    case vk::kComma:
    case vk::kBackspace:
    case vk::kEscape:
      return {KeyAction::CloseDetail, 0};
    case vk::kEnter:
    case vk::kSeparator:
      return {KeyAction::Activate, 0};
    case vk::kDown: return {KeyAction::Down, 0};
    case vk::kUp: return {KeyAction::Up, 0};
    case vk::kSpace: return {KeyAction::NextZone, 0};
    default: return {};
  }
}

}  // namespace tnr
