#pragma once
#include <cstdint>
#include <optional>

namespace tnr {

// The start-up status window's bar: each of the start-up steps adds 100/11 percent.
class StartupProgress {
 public:
  // Returns the new percentage.
  float SetStatus() { return ProgressPercent += 100.0f / 11.0f; }
  float ProgressPercent = 0;
};

// The progress window's count: the total that stands for 100 % is kept between calls.
class ProgressCount {
 public:
  // A total of -1 keeps the one given before. With a total of 1 or more, the bar's new value
  // done * 100 / total + 0.5; else nothing (only the text changes).
  std::optional<float> UpdateStatus(int32_t done, int32_t total);
  int32_t Total = 0;
};

}  // namespace tnr
