// The librarian file reader. With the first byte odd the input follows a valid signature and
// header, so that the walk over the records is reached at once.
#include <cstring>

#include "FuzzSupport.h"
#include "files/LibrarianFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  if (size < 1) return 0;
  std::vector<uint8_t> file;
  if (data[0] & 1) {
    file.assign(gxg::kHeaderSize, 0);
    std::memcpy(file.data(), gxg::kSignature, 32);
  }
  file.insert(file.end(), data + 1, data + size);

  PatchCollection patches;
  PatchMap map{};
  fuzz::QuietMessages messages;
  GxgLoadOptions options;
  options.userName = "fuzz";
  const bool ok = LoadGxgFile(file, patches, map, options, messages);
  TNR_FUZZ_CHECK(ok || patches.empty());
  TNR_FUZZ_CHECK(patches.size() <= static_cast<size_t>(gxg::kMaxPatches));
  TNR_FUZZ_CHECK(messages.shown <= 2);
  for (size_t k = 0; k < patches.size(); ++k) {
    const cPatch& p = *patches[k];
    TNR_FUZZ_CHECK(p.PatchFormat() == kGT10);
    TNR_FUZZ_CHECK(map[p.Bank()][p.num()] == static_cast<int32_t>(k + 1));
  }
  return 0;
}
