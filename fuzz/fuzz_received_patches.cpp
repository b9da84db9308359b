// The sorting of what the unit sent into whole and cut patches, and the text that names the cut
// ones. The input is the received bytes.
#include "FuzzSupport.h"
#include "midi/ReceivedPatches.h"
#include "model/ModelCodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  const std::span<const uint8_t> received(data, size);
  const WholePatches kept = KeepWholePatches(received);

  // Only whole messages are taken out: what stays is the input with gaps, in order.
  TNR_FUZZ_CHECK(kept.bytes.size() <= received.size());
  TNR_FUZZ_CHECK(kept.cut.empty() == (kept.bytes.size() == received.size()));
  size_t at = 0;
  for (uint8_t b : kept.bytes) {
    while (at < received.size() && received[at] != b) ++at;
    TNR_FUZZ_CHECK(at < received.size());
    ++at;
  }
  for (const CutPatch& c : kept.cut) TNR_FUZZ_CHECK(IsModelCode(c.model));

  // What was kept holds no cut patch, and the same whole ones.
  const WholePatches again = KeepWholePatches(kept.bytes);
  TNR_FUZZ_CHECK(again.cut.empty());
  TNR_FUZZ_CHECK(again.wholePatches == kept.wholePatches);
  TNR_FUZZ_CHECK(again.bytes == kept.bytes);

  const std::string text = CutDataText(kept.cut, static_cast<int64_t>(size % 3));
  TNR_FUZZ_CHECK(kept.cut.empty() == (text.find("cut off") == std::string::npos));
  return 0;
}
