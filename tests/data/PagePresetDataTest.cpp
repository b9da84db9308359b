// The factory presets of the editor's pages as the built GTinit.sys holds them: every record of
// every row named, of a type its block has, and each value within the largest value of the patch
// byte it is applied to (a byte pair within the largest value of the pair).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "model/DataFiles.h"
#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/PagePresetTables.h"

namespace tnr {
namespace {

ProgramData BuiltData() {
  std::ifstream in(std::string(TNR_DATA_FILES_DIR) + "/GTinit.sys", std::ios::binary);
  std::string sys((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ProgramData d;
  EXPECT_EQ(ParseSystemDataFile(std::span(reinterpret_cast<const uint8_t*>(sys.data()), sys.size()), d),
            DataFilesResult::kOk);
  return d;
}

// The bytes a record writes, by the applying rule: patch byte and value (a pair as one value).
struct Landing {
  int32_t index;
  int32_t value;
};

TEST(PagePresetData, EveryFactoryPresetIsNamedTypedAndInRange) {
  const ProgramData d = BuiltData();
  int records = 0;
  for (const PagePresetRow& row : PagePresetRows()) {
    if (!row.HasPresets()) continue;
    const ModelTables& t = *d.Tables(row.model);
    const int32_t len = PresetNameLength(row.model);
    const TypedPresetBlock* typed = TypedPresetBlockOf(row.model, row.block);
    for (int32_t k = 1; k <= row.info.FactoryCount; ++k) {
      const std::string what = std::to_string(row.model) + "/" + std::to_string(row.firstCode) + " P" + std::to_string(k);
      // The name: printable, not blank.
      std::string name;
      for (int32_t j = 0; j < len; ++j) {
        const int32_t at = row.model == kGT10
                               ? (k - 1) + kGT10PresetRows * (kGT10NameColumn + 12 * row.info.FactoryNameOffset + j)
                               : row.info.FactoryNameOffset + (k - 1) * len + j;
        name += static_cast<char>(t.romBlock.at(static_cast<size_t>(at)));
      }
      EXPECT_NE(name.find_first_not_of(' '), std::string::npos) << what;
      for (char c : name) EXPECT_TRUE(c >= 32 && c < 126) << what << " \"" << name << "\"";

      // The values and where they land.
      std::vector<std::pair<int32_t, std::vector<uint8_t>>> reads;  // first patch byte, record values
      int32_t code = row.firstCode;
      if (row.model == kGT10) {
        for (int32_t c : {row.firstCode, row.otherCode}) {
          if (c == 0 || (c >= kGT10SecondFxFirst && c <= kGT10SecondFxLast)) continue;
          for (int32_t first : c == 1003 ? std::vector<int32_t>{144, 176} : std::vector<int32_t>{PresetPageOf(c)->base}) {
            std::vector<uint8_t> v;
            for (int32_t j = 0; j < row.info.ParameterCount; ++j)
              v.push_back(t.romBlock.at(static_cast<size_t>((k - 1) + kGT10PresetRows * (first + j))));
            reads.push_back({first, v});
          }
        }
      } else {
        const size_t at = static_cast<size_t>(row.info.FactoryValueOffset + (k - 1) * row.FactoryStride());
        std::vector<uint8_t> v(t.romBlock.begin() + at, t.romBlock.begin() + at + row.info.ParameterCount + 1);
        int32_t first = row.model == kGT8 && code == 827 ? 163 : PresetPageOf(code)->base;
        size_t count = static_cast<size_t>(row.info.ParameterCount);
        if (typed) {
          ASSERT_LT(v[0], typed->counts.size()) << what;
          code = typed->firstPage + v[0];
          first = PresetPageOf(code)->base;
          count = static_cast<size_t>(typed->counts[v[0]]);
          v.erase(v.begin());
        } else if (row.model == kGT5 && row.block == 7) {
          v.erase(v.begin() + 7);  // the eighth stored byte is skipped
        }
        v.resize(count);
        reads.push_back({first, v});
      }
      for (auto& [first, v] : reads) {
        const auto pairs = PresetPairOffsets(code);
        for (size_t j = 0; j < v.size(); ++j) {
          const int32_t index = first + static_cast<int32_t>(j);
          const bool pair = std::find(pairs.begin(), pairs.end(), static_cast<int32_t>(j)) != pairs.end();
          const int32_t value = pair ? v[j] * 256 + v[j + 1] : v[j];
          EXPECT_LE(value, t.maxValues.at(static_cast<size_t>(index))) << what << " byte " << index;
          if (!pair) EXPECT_LE(value, 127) << what;
          if (pair) ++j;
        }
      }
      ++records;
    }
  }
  EXPECT_GT(records, 1000);
}

}  // namespace
}  // namespace tnr
