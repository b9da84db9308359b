// The value texts on any value, format code, patch-byte index and model, with the program's data
// tables. The input is read as FuzzInput values in the order below; what is left sets bytes of
// the GT-10 system data.
#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  fuzz::FuzzInput in(data, size);
  static SystemDataStore store;
  const int32_t model = fuzz::PickModel(in.Byte());
  const int32_t sign = in.InRange<int32_t>(-1, 2);
  const bool withIndex = in.Bool();
  const bool smallValue = in.Bool();
  const int32_t value = smallValue ? in.InRange<int32_t>(-300, 300) : in.Integral<int32_t>();
  int32_t code = in.Bool() ? in.InRange<int32_t>(-2, 140) : in.Integral<int32_t>();
  const int64_t index = in.Bool() ? in.InRange<int64_t>(-5, 1700) : in.Integral<int64_t>();
  // The GT-10 user category names come from the system data.
  for (int i = 0; in.Remaining() > 0 && i < 64; ++i) {
    const int at = SystemDataStore::AreaOf(kGT10).first + in.InRange<int>(0, 24746);
    store.Set(at, in.Byte());
  }

  ValueFormatter formatter(fuzz::Data(), store);
  formatter.SetSignSwitch(sign);
  const std::string text = withIndex ? formatter.FormatValueText(value, index, model, code)
                                     : formatter.FormatValueText(value, model, code);
  TNR_FUZZ_CHECK(text.size() < 4096);
  BlockAbbreviation(fuzz::Data(), value, model);
  ChainBlockName(fuzz::Data(), value);
  return 0;
}
