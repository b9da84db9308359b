// The drag-and-drop / clipboard block reader. With the first byte odd the input follows the
// signature, so that the fuzzer reaches the slot walk at once.
#include <cstring>

#include "FuzzSupport.h"
#include "model/PatchClipBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  if (size < 1) return 0;
  std::vector<uint8_t> block;
  if (data[0] & 1) block.assign({'G', 'T', '3', '5', '6', 'c', 'l', 'i', 'p'});
  block.insert(block.end(), data + 1, data + size);

  const bool whole = IsPatchClipBlock(block);
  for (int k = -1; k <= 6; ++k) {
    cPatch patch;
    patch.SetSongID("untouched");
    const int32_t model = UnpackPatchData(patch, block, k);
    if (model == 0) {
      TNR_FUZZ_CHECK(patch.SongID() == "untouched");
      continue;
    }
    TNR_FUZZ_CHECK(whole);
    TNR_FUZZ_CHECK(IsModelCode(model));
    TNR_FUZZ_CHECK(ClipFlagSet(block, k));
    for (uint8_t b : patch.Bytes()) TNR_FUZZ_CHECK(b <= 127);
  }
  return 0;
}
