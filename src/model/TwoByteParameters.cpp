/*
 * Holds one list per model of the patch-byte indices that start a two-byte value. The model code
 * selects the list, and membership is answered by binary search over it.
 */
#include "model/TwoByteParameters.h"

#include <algorithm>

#include "model/ModelCodes.h"

namespace tnr {
namespace {

// Each list must stay in ascending order, because IsTwoByteParameter uses std::binary_search and
// can miss an entry in an unsorted list.
constexpr int kGT3List[] = {84, 92, 138, 202, 232, 234, 236, 239, 241, 243, 247, 249, 251};
constexpr int kGT5List[] = {88, 98, 124, 166, 200, 202, 204, 206, 208, 210, 214, 216, 218};
constexpr int kGT6List[] = {114, 119, 128, 135, 163, 247, 282, 284, 286, 291, 293, 295, 300, 302, 304};
constexpr int kGT8List[] = {342, 347, 356, 363, 426, 433, 438, 443, 480, 525, 527, 529};
constexpr int kGT10List[] = {357, 361, 394, 400, 423, 827, 831, 864, 870, 893,
                         1212, 1217, 1222, 1268, 1312, 1371, 1373, 1375};

}  // namespace

std::span<const int> TwoByteParameters(int32_t model) {
  switch (model) {
    case kGT3: return kGT3List;
    case kGT5: return kGT5List;
    case kGT6: return kGT6List;
    case kGT8: return kGT8List;
    case kGT10: return kGT10List;
    default: return {};
  }
}

bool IsTwoByteParameter(int index, int32_t model) {
  const std::span<const int> list = TwoByteParameters(model);
  // A model code with no list gives an empty span, so every index reads as one byte.
  return std::binary_search(list.begin(), list.end(), index);
}

}  // namespace tnr
