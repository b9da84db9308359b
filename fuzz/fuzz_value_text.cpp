// The value texts on any value, format code, patch-byte index and model, with the program's data
// tables.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  FuzzedDataProvider in(data, size);
  static SystemDataStore store;
  const int32_t model = fuzz::PickModel(in.ConsumeIntegral<uint8_t>());
  const int32_t sign = in.ConsumeIntegralInRange<int32_t>(-1, 2);
  const bool withIndex = in.ConsumeBool();
  const bool smallValue = in.ConsumeBool();
  const int32_t value = smallValue ? in.ConsumeIntegralInRange<int32_t>(-300, 300)
                                   : in.ConsumeIntegral<int32_t>();
  int32_t code = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-2, 140)
                                  : in.ConsumeIntegral<int32_t>();
  const int64_t index = in.ConsumeBool() ? in.ConsumeIntegralInRange<int64_t>(-5, 1700)
                                         : in.ConsumeIntegral<int64_t>();
  // The GT-10 user category names come from the system data.
  for (int i = 0; in.remaining_bytes() > 0 && i < 64; ++i)
    store.Set(SystemDataStore::AreaOf(kGT10).first + in.ConsumeIntegralInRange<int>(0, 24746),
              in.ConsumeIntegral<uint8_t>());

  ValueFormatter formatter(fuzz::Data(), store);
  formatter.SetSignSwitch(sign);
  const std::string text = withIndex ? formatter.FormatValueText(value, index, model, code)
                                     : formatter.FormatValueText(value, model, code);
  TNR_FUZZ_CHECK(text.size() < 4096);
  BlockAbbreviation(fuzz::Data(), value, model);
  ChainBlockName(fuzz::Data(), value);
  return 0;
}
