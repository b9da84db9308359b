/*
 * A first pass marks valid first occurrences and collects the other positions as holes; a second
 * pass fills the holes with the unseen numbers in ascending order. For example, {2,2,5} becomes
 * {2,0,1}.
 */
#include "convert/ChainOrderRepair.h"

#include <vector>

namespace tnr {

bool RepairChainOrder(std::span<int> entries) {
  const int n = static_cast<int>(entries.size());
  std::vector<bool> seen(n, false);
  std::vector<int> holes;
  for (int i = 0; i < n; ++i) {
    int e = entries[i];
    if (e >= 0 && e < n && !seen[e]) {
      seen[e] = true;
    } else {
      holes.push_back(i);
    }
  }
  if (holes.empty()) return false;
  size_t h = 0;
  for (int b = 0; b < n && h < holes.size(); ++b)
    if (!seen[b]) entries[holes[h++]] = b;
  return true;
}

}  // namespace tnr
