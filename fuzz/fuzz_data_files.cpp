// The readers of "GTinit.sys" and "GTinit.ui" and of one text table. The first byte picks the
// reader; a failed read must leave its target and position as they were.
#include "FuzzSupport.h"
#include "model/DataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tnr;
  if (size < 1) return 0;
  const std::span<const uint8_t> file(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      std::vector<std::string> table = {"kept"};
      size_t pos = data[0] / 3 % 4;  // a few bytes in, as inside a file
      const size_t start = pos;
      if (ReadTextTable(file, pos, table)) {
        TNR_FUZZ_CHECK(pos > start && pos <= file.size());
        TNR_FUZZ_CHECK(!table.empty() && table.size() <= 32768);
      } else {
        TNR_FUZZ_CHECK(pos == start);
        TNR_FUZZ_CHECK(table.size() == 1 && table[0] == "kept");
      }
      break;
    }
    case 1: {
      ProgramData d;
      d.sysVersion = 77;
      if (ParseSystemDataFile(file, d) != DataFilesResult::kOk) TNR_FUZZ_CHECK(d.sysVersion == 77);
      break;
    }
    case 2: {
      ProgramData d;
      d.uiVersion = 77;
      if (ParseSystemInfoFile(file, d) != DataFilesResult::kOk) {
        TNR_FUZZ_CHECK(d.uiVersion == 77);
      } else {
        for (int n = 1; n <= ProgramData::kTextTableCount; ++n)
          TNR_FUZZ_CHECK(!d.textTables[n].empty());
      }
      break;
    }
  }
  return 0;
}
