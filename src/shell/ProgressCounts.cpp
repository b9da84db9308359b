/*
 * Turns a done count into a percentage plus one half, keeping the total across calls.
 */
#include "shell/ProgressCounts.h"

namespace tnr {

std::optional<float> ProgressCount::UpdateStatus(int32_t done, int32_t total) {
  if (total != -1) Total = total;
  if (Total < 1) return std::nullopt;
  return static_cast<float>(static_cast<double>(done) * 100.0 / Total + 0.5);
}

}  // namespace tnr
