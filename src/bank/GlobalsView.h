#pragma once
// What the system settings window of a bank window shows: the output selection, the global
// equaliser, the noise suppressor threshold, the reverb level and a few values per model, read
// from the system data stored with the file.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tnr {

class ValueFormatter;

struct GlobalsView {
  static constexpr int kLabels = 15;  // caption labels 0..14 (13 unused)
  static constexpr int kValues = 19;  // value boxes 0..18
  static constexpr int32_t kNarrowWidth = 4215;
  static constexpr int32_t kWideWidth = 7755;

  int32_t width = 0;  // twips; 0 for a code that names no model (the width stays as designed)
  std::string outputCaption = "Output Select";
  std::array<std::string, kValues> values{};  // empty: not set, or its value could not be shown
  std::array<bool, kLabels> labelShown{};
  std::array<bool, kValues> valueShown{};
  bool dividerShown = false;
};

// Byte i (1..2488) of the system data stored with the window's file.
using SysDataReader = std::function<uint8_t(int)>;

GlobalsView GlobalsViewOf(int32_t model, const SysDataReader& sysData,
                          const ValueFormatter& formatter);

}  // namespace tnr
