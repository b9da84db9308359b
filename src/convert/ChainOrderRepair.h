#pragma once
#include <span>

namespace tnr {

// Makes `entries` hold each block number 0..entries.size()-1 once. Valid first occurrences keep
// their places; duplicates and numbers outside the range give their places, in order, to the
// missing numbers in ascending order. Returns true when anything changed. The converters run
// their rules on such a list only, so a damaged order can neither write past the target's chain
// bytes nor leave a block out.
bool RepairChainOrder(std::span<int> entries);

}  // namespace tnr
