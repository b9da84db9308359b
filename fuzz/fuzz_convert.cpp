// The model converters on any patch bytes. Mode bits pick the models and whether the bytes are
// 7-bit (as a patch from the unit or a file) or any 8-bit value; the rest fills the patch and
// the store's GT-8 custom settings.
#include <algorithm>

#include "FuzzSupport.h"
#include "convert/ConversionPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  if (size < 3) return 0;
  const int32_t from = fuzz::PickModel(data[0]);
  const int32_t to = fuzz::PickModel(data[1]);
  const bool sevenBit = !(data[2] & 1);
  const uint8_t* rest = data + 3;
  const size_t n = size - 3;

  cPatch patch;
  // Mode bit 1: the rest is a ".syx" file (the fixtures) whose first patch is converted.
  const bool fromFile = data[2] & 2;
  if (fromFile) {
    if (!fuzz::PatchFromSyx({rest, n}, patch)) return 0;
  } else {
    patch.SetPatchFormat(from);
    patch.SetOriginalPatchFormat(from);
    for (int i = 0; i < kPatchBytes && static_cast<size_t>(i) < n; ++i)
      patch.SetData(i, sevenBit ? rest[i] & 0x7F : rest[i]);
  }
  const int32_t own = patch.PatchFormat();
  SystemDataStore store;
  if (!fromFile && n > static_cast<size_t>(kPatchBytes)) {
    // Whatever is left goes over the GT-8 area, repeated.
    const auto area = SystemDataStore::AreaOf(kGT8);
    const size_t extra = n - kPatchBytes;
    for (int i = 0; i < area.size; ++i)
      store.Set(area.first + i, rest[kPatchBytes + static_cast<size_t>(i) % extra]);
  }
  const cPatch before = patch;
  // Mode bit 2: the conversion of a whole window, which keeps the model each patch was read in.
  const OriginalFormat original = data[2] & 4 ? OriginalFormat::kKeep : OriginalFormat::kRecord;
  const int32_t originalBefore = patch.OriginalPatchFormat();
  const ConversionResult result = ConvertToModel(patch, to, store, original);
  switch (result.outcome) {
    case ConversionOutcome::kSameModel:
    case ConversionOutcome::kNoPath:
      TNR_FUZZ_CHECK(patch.Bytes() == before.Bytes());
      TNR_FUZZ_CHECK(patch.PatchFormat() == own);
      break;
    case ConversionOutcome::kConverted:
      TNR_FUZZ_CHECK(patch.PatchFormat() == to);
      TNR_FUZZ_CHECK(patch.OriginalPatchFormat() ==
                     (original == OriginalFormat::kRecord ? own : originalBefore));
      TNR_FUZZ_CHECK(!result.steps.empty());
      // What a converter writes goes out to a unit: 7-bit input gives 7-bit output.
      if (sevenBit || fromFile)
        TNR_FUZZ_CHECK(std::all_of(patch.Bytes().begin(), patch.Bytes().end(),
                                   [](uint8_t b) { return b <= 127; }));
      break;
  }
  return 0;
}
