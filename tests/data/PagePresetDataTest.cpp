// The factory presets of the editor's pages as the built GTinit.sys holds them: every record of
// every row named, of a type its block has, and each value within the largest value of the patch
// byte it is applied to (a byte pair within the largest value of the pair); every record sounds,
// and the records of a page differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "model/DataFiles.h"
#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/NameLists.h"
#include "model/PagePresetTables.h"
#include "model/ParameterUtils.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

namespace tnr {
namespace {

// The built data files: the fixed unit blocks, and the text tables that name the patch bytes.
ProgramData BuiltData() {
  auto read = [](const char* name) {
    std::ifstream in(std::string(TNR_DATA_FILES_DIR) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string sys = read("GTinit.sys"), ui = read("GTinit.ui");
  ProgramData d;
  EXPECT_EQ(ParseSystemDataFile(std::span(reinterpret_cast<const uint8_t*>(sys.data()), sys.size()), d),
            DataFilesResult::kOk);
  EXPECT_EQ(ParseSystemInfoFile(std::span(reinterpret_cast<const uint8_t*>(ui.data()), ui.size()), d),
            DataFilesResult::kOk);
  return d;
}

// The values a record writes from one first patch byte, in the order of the bytes.
struct Read {
  int32_t first;
  std::vector<uint8_t> values;
};

// The records of a row as the pages apply them: per page (GT-10: each page of the row but the
// second FX block's, the pre-amp page on both channels), the first patch byte and the values.
// `code` is set to the page whose two-byte values the record keeps as pairs.
std::vector<Read> ReadsOf(const ProgramData& d, const PagePresetRow& row, int32_t k, int32_t& code) {
  const ModelTables& t = *d.Tables(row.model);
  const TypedPresetBlock* typed = TypedPresetBlockOf(row.model, row.block);
  std::vector<Read> reads;
  code = row.firstCode;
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
    return reads;
  }
  const size_t at = static_cast<size_t>(row.info.FactoryValueOffset + (k - 1) * row.FactoryStride());
  std::vector<uint8_t> v(t.romBlock.begin() + at, t.romBlock.begin() + at + row.info.ParameterCount + 1);
  int32_t first = row.model == kGT8 && code == 827 ? 163 : PresetPageOf(code)->base;
  size_t count = static_cast<size_t>(row.info.ParameterCount);
  if (typed) {
    if (v[0] >= typed->counts.size()) return {};
    code = typed->firstPage + v[0];
    first = PresetPageOf(code)->base;
    count = static_cast<size_t>(typed->counts[v[0]]);
    v.erase(v.begin());
  } else if (row.model == kGT5 && row.block == 7) {
    v.erase(v.begin() + 7);  // the eighth stored byte is skipped
  }
  v.resize(count);
  reads.push_back({first, v});
  return reads;
}

// The name of record k of the row, as long as the model's names are (mkdata refuses a longer one).
std::string PresetName(const ModelTables& t, const PagePresetRow& row, int32_t k) {
  const int32_t len = PresetNameLength(row.model);
  std::string name;
  for (int32_t j = 0; j < len; ++j) {
    const int32_t at = row.model == kGT10
                           ? (k - 1) + kGT10PresetRows * (kGT10NameColumn + 12 * row.info.FactoryNameOffset + j)
                           : row.info.FactoryNameOffset + (k - 1) * len + j;
    name += static_cast<char>(t.romBlock.at(static_cast<size_t>(at)));
  }
  return name;
}

TEST(PagePresetData, EveryFactoryPresetIsNamedTypedAndInRange) {
  const ProgramData d = BuiltData();
  int records = 0;
  for (const PagePresetRow& row : PagePresetRows()) {
    if (!row.HasPresets()) continue;
    const ModelTables& t = *d.Tables(row.model);
    const TypedPresetBlock* typed = TypedPresetBlockOf(row.model, row.block);
    for (int32_t k = 1; k <= row.info.FactoryCount; ++k) {
      const std::string what = std::to_string(row.model) + "/" + std::to_string(row.firstCode) + " P" + std::to_string(k);
      // The name: printable, not blank.
      const std::string name = PresetName(t, row, k);
      EXPECT_NE(name.find_first_not_of(' '), std::string::npos) << what;
      for (char c : name) EXPECT_TRUE(c >= 32 && c < 126) << what << " \"" << name << "\"";

      // The values and where they land.
      if (typed && row.model != kGT10) {
        const size_t at = static_cast<size_t>(row.info.FactoryValueOffset + (k - 1) * row.FactoryStride());
        ASSERT_LT(t.romBlock.at(at), typed->counts.size()) << what;
      }
      int32_t code = 0;
      for (auto& [first, v] : ReadsOf(d, row, k, code)) {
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

// The names a page lists tell its presets apart and are written alike: two names that differ only
// in their numbers ("Tone -41", "Tone -5") put their spaces in the same places, so that no name is
// squeezed to fit where its neighbours are not.
TEST(PagePresetData, ThePresetNamesOfAPageDifferAndAreWrittenAlike) {
  const ProgramData d = BuiltData();
  static const std::regex kNumber(R"([+-]?[0-9][0-9.]*k?)");
  for (const PagePresetRow& row : PagePresetRows()) {
    if (!row.HasPresets()) continue;
    SCOPED_TRACE("GT-" + std::to_string(row.model) + " page " + std::to_string(row.firstCode));
    std::map<std::string, int32_t> names;
    std::map<std::string, std::pair<std::string, std::string>> shapes;  // letters -> shape, name
    for (int32_t k = 1; k <= row.info.FactoryCount; ++k) {
      std::string name = PresetName(*d.Tables(row.model), row, k);
      name.erase(name.find_last_not_of(' ') + 1);
      const auto [at, fresh] = names.emplace(name, k);
      EXPECT_TRUE(fresh) << "P" << k << " and P" << at->second << " are both named \"" << name << "\"";
      const std::string shape = std::regex_replace(name, kNumber, "#");
      std::string letters = shape;
      letters.erase(std::remove(letters.begin(), letters.end(), ' '), letters.end());
      const auto [same, first] = shapes.emplace(letters, std::make_pair(shape, name));
      EXPECT_EQ(same->second.first, shape) << "\"" << name << "\" is spaced unlike \"" << same->second.second << "\"";
    }
  }
}

// A level byte: its name (the part after an effect's prefix) ends in "Level", "Effect" or
// "Volume", and its value 0 is silence (shows "0" or "0%", not a gain in dB); a direct level is
// left out, as the unit itself starts many of them at 0.
bool IsLevelByte(const ProgramData& d, int32_t model, int32_t index) {
  static const SystemDataStore store;
  const ValueFormatter fmt(d, store);
  int32_t code = 0;
  const std::string zero = fmt.FormatValueText(0, index, model, code);
  if (zero != "0" && zero != "0%") return false;
  static constexpr int kNameTables[] = {9, 10, 11, 12};  // GT-3, GT-5, GT-6, GT-8
  std::string name;
  if (model == kGT10) {
    name = ParamNameGT10(d, index).value_or("");
  } else {
    const int slot = model == kGT3 ? 0 : model == kGT5 ? 1 : model == kGT6 ? 2 : 3;
    const std::string* t = d.Text(kNameTables[slot], index);
    name = t ? *t : "";
  }
  name = TextBeforeExclamation(name);
  if (const size_t colon = name.find(':'); colon != std::string::npos) name = name.substr(colon + 1);
  static const std::regex kLevel(R"((Level|Effect|Volume)( \d)?$)");
  return name.rfind("Direct", 0) != 0 && std::regex_search(name, kLevel);
}

// A shipped preset sounds: no level byte of any record is 0, on any page that applies it; and the
// presets of a page tell apart: no two records write the same values.
TEST(PagePresetData, EveryPresetSoundsAndThePresetsOfAPageDiffer) {
  const ProgramData d = BuiltData();
  int levels = 0;
  for (const PagePresetRow& row : PagePresetRows()) {
    if (!row.HasPresets()) continue;
    std::map<std::pair<int32_t, int32_t>, std::map<std::vector<uint8_t>, int32_t>> seen;  // page, first
    for (int32_t k = 1; k <= row.info.FactoryCount; ++k) {
      int32_t code = 0;
      const std::vector<Read> reads = ReadsOf(d, row, k, code);
      ASSERT_FALSE(reads.empty()) << row.model << "/" << row.firstCode << " P" << k;
      const auto pairs = PresetPairOffsets(code);
      for (const auto& [first, v] : reads) {
        const std::string what = "GT-" + std::to_string(row.model) + " page " + std::to_string(row.firstCode) + " P" +
                                 std::to_string(k);
        for (size_t j = 0; j < v.size(); ++j) {
          const bool pair = std::find(pairs.begin(), pairs.end(), static_cast<int32_t>(j)) != pairs.end();
          const int32_t index = first + static_cast<int32_t>(j);
          if (!pair && IsLevelByte(d, row.model, index)) {
            ++levels;
            EXPECT_NE(v[j], 0) << what << ": level byte " << index << " is 0";
          }
          if (pair) ++j;
        }
        // Records of a typed block are told apart within their type, whose page they apply to.
        const auto [at, fresh] = seen[{code, first}].emplace(v, k);
        EXPECT_TRUE(fresh) << what << " writes the same values as P" << at->second;
      }
    }
  }
  EXPECT_GT(levels, 1000);
}

}  // namespace
}  // namespace tnr
