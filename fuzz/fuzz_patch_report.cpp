// The patch report on any patch bytes of any model, all blocks listed or only those in use.
#include <cstring>

#include "FuzzSupport.h"
#include "files/PatchReport.h"
#include "model/SystemDataStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  if (size < 2) return 0;
  static SystemDataStore store;
  cPatch patch;
  const int32_t model = fuzz::PickModel(data[0]);
  const bool listAll = data[1] & 1;
  const bool sevenBit = !(data[1] & 2);
  // Mode bit 2: the rest is a ".syx" file (the fixtures) whose first patch is listed.
  if (data[1] & 4) {
    if (!fuzz::PatchFromSyx({data + 2, size - 2}, patch)) return 0;
  } else {
    patch.SetPatchFormat(model);
    patch.SetOriginalPatchFormat(model);
    for (size_t i = 2; i < size && i - 2 < static_cast<size_t>(kPatchBytes); ++i)
      patch.SetData(static_cast<int>(i - 2), sevenBit ? data[i] & 0x7F : data[i]);
  }
  ValueFormatter formatter(fuzz::Data(), store);
  ReportFileInfo info;
  info.createdOn = 40000.25;
  // Bytes past the patch give the dates any double value (a dropped block carries any date).
  const size_t datesAt = 2 + kPatchBytes;
  if (!(data[1] & 4) && size >= datesAt + 16) {
    double d[2];
    std::memcpy(d, data + datesAt, sizeof d);
    info.savedOn = d[0];
    patch.SetCreateDate(d[1]);
  }
  const std::string text = PatchInfoText(formatter, patch, info, listAll);
  TNR_FUZZ_CHECK(text.empty() != IsModelCode(patch.PatchFormat()));
  return 0;
}
