#pragma once
#include <cstdint>

namespace tnr {

// Command ids that the bank, text and zip windows share on their menu bars, toolbars and keys.
constexpr int32_t kCmdSave = 103;
constexpr int32_t kCmdSaveAs = 104;
constexpr int32_t kCmdClose = 105;
constexpr int32_t kCmdToolbar = 131;  // shows or hides the toolbars of the windows of a kind
constexpr int32_t kCmdMenus = 132;    // shows or hides their menu bars

}  // namespace tnr
