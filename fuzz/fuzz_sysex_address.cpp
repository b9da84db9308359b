// The address look-up of a data set: every target must stay inside the model's part of the store
// or inside the window's image, and name a real patch place.
#include "FuzzSupport.h"
#include "midi/SysExAddressMap.h"
#include "midi/SystemImage.h"
#include "model/SystemDataStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  if (size < 6) return 0;
  const int32_t model = fuzz::PickModel(data[0]);
  const bool fromUnit = data[1] & 1;
  const uint8_t a1 = data[2], a2 = data[3], a3 = data[4], a4 = data[5];
  const SysExTarget t = LookUpSysExAddress(model, fromUnit, a1, a2, a3, a4);
  switch (t.kind) {
    case SysExTargetKind::kNothing: break;
    case SysExTargetKind::kPatch:
      TNR_FUZZ_CHECK(t.bank == kTempBank || (t.bank >= 0 && t.bank <= 50));
      TNR_FUZZ_CHECK(t.number >= 0 && t.number <= 4);
      break;
    case SysExTargetKind::kStore: {
      const auto area = SystemDataStore::AreaOf(model);
      TNR_FUZZ_CHECK(t.first >= area.first);
      TNR_FUZZ_CHECK(t.last < area.first + area.size);
      TNR_FUZZ_CHECK(t.last >= t.first - 1);
      TNR_FUZZ_CHECK(t.skip >= 0);
      break;
    }
    case SysExTargetKind::kImage:
      TNR_FUZZ_CHECK(t.first >= SystemImage::kFirst);
      TNR_FUZZ_CHECK(t.last <= SystemImage::kLast);
      TNR_FUZZ_CHECK(t.last >= t.first - 1);
      TNR_FUZZ_CHECK(t.skip >= 0);
      break;
  }
  int32_t bank = 0, number = 77;
  PatchFromAddress(a1, a2, bank, number, model);
  if (bank != -1) {
    TNR_FUZZ_CHECK(bank == kTempBank || (bank >= 0 && bank <= 50));
    TNR_FUZZ_CHECK(number >= 0 && number <= 4);
  }
  return 0;
}
