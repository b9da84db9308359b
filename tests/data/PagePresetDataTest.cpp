// The factory presets of the editor's pages as the built GTinit.sys holds them: every record of
// every row named, of a type its block has, and each value within the largest value of the patch
// byte it is applied to (a byte pair within the largest value of the pair); every record sounds
// and keeps the initial patch's values where its page steps none, and the records of a page differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "UnitFacts.h"
#include "model/DataFiles.h"
#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/PagePresetTables.h"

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
          if (!pair) {
            EXPECT_LE(value, 127) << what;
          }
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

// The presets of a page tell apart: no two records write the same values (records of a typed
// block within their type, whose page they apply to).
TEST(PagePresetData, ThePresetsOfAPageDiffer) {
  const ProgramData d = BuiltData();
  for (const PagePresetRow& row : PagePresetRows()) {
    if (!row.HasPresets()) continue;
    std::map<std::pair<int32_t, int32_t>, std::map<std::vector<uint8_t>, int32_t>> seen;  // page, first
    for (int32_t k = 1; k <= row.info.FactoryCount; ++k) {
      int32_t code = 0;
      const std::vector<Read> reads = ReadsOf(d, row, k, code);
      ASSERT_FALSE(reads.empty()) << row.model << "/" << row.firstCode << " P" << k;
      for (const auto& [first, v] : reads) {
        const auto [at, fresh] = seen[{code, first}].emplace(v, k);
        EXPECT_TRUE(fresh) << "GT-" << row.model << " page " << row.firstCode << " P" << k
                           << " writes the same values as P" << at->second;
      }
    }
  }
}

// What one record sets in the patch when its page applies it: each patch byte with its value (a
// byte pair of the record as the patch keeps it, 7 bits a byte).
struct Applied {
  int32_t k;
  std::map<int32_t, int> bytes;
};

// Every shipped preset sounds as the initial patch does: a value that the records of a page (of a
// typed block: of one effect type) do not step is the initial patch's own, whatever byte it is; and
// by the facts' names every level, volume, master and pre-amp gain a record writes is above 0 (a
// direct level may rest at 0 while a level of its effect sounds), every effect's amount (depth,
// drive, sustain, sensitivity ...) it does not step is above 0 and every tone control it does not
// step is flat. The initial patch is the one every preset place holds.
TEST(PagePresetData, EveryPresetKeepsTheInitialPatchWhereItDoesNotStepAndSounds) {
  const ProgramData d = BuiltData();
  int stepped = 0, kept = 0, levels = 0;
  for (const int32_t model : {kGT3, kGT5, kGT6, kGT8, kGT10}) {
    const ModelTables& t = *d.Tables(model);
    const std::vector<Fact> facts = ReadFacts(FactsModel(model));
    std::map<int32_t, const Fact*> factOf;
    for (const Fact& f : facts) factOf[f.index] = &f;
    auto initial = [&](int32_t i) { return static_cast<int>(t.PresetByte(t.firstPresetBank, 0, i)); };
    for (const PagePresetRow& row : PagePresetRows()) {
      if (row.model != model || !row.HasPresets()) continue;
      std::map<std::pair<int32_t, int32_t>, std::vector<Applied>> pages;  // page and first byte -> records
      std::map<int32_t, int32_t> valueStart;                              // second byte of a value -> its first
      for (const Fact& f : facts)
        if (f.twoBytes) valueStart[f.index + 1] = f.index;
      for (int32_t k = 1; k <= row.info.FactoryCount; ++k) {
        int32_t code = 0;
        for (const auto& [first, v] : ReadsOf(d, row, k, code)) {
          const auto pairs = PresetPairOffsets(code);
          Applied a{k, {}};
          for (size_t j = 0; j < v.size(); ++j) {
            const int32_t index = first + static_cast<int32_t>(j);
            if (std::find(pairs.begin(), pairs.end(), static_cast<int32_t>(j)) == pairs.end()) {
              a.bytes[index] = v[j];
              continue;
            }
            const int value = v[j] * 256 + v[j + 1];
            a.bytes[index] = value / 128;
            a.bytes[index + 1] = value % 128;
            valueStart[index + 1] = index;
            ++j;
          }
          pages[{code, first}].push_back(std::move(a));
        }
      }
      for (const auto& [page, records] : pages) {
        const std::string where = "GT-" + std::to_string(model) + " page " + std::to_string(page.first) + "@" +
                                  std::to_string(page.second);
        // The values the records step: a byte, or a value of two bytes, that is not alike in all.
        std::set<int32_t> steps;
        for (const auto& [index, value] : records.front().bytes)
          for (const Applied& a : records)
            if (a.bytes.at(index) != value) steps.insert(valueStart.count(index) ? valueStart[index] : index);
        for (const Applied& a : records) {
          for (const auto& [index, value] : a.bytes) {
            if (steps.count(valueStart.count(index) ? valueStart[index] : index)) {
              ++stepped;
              continue;
            }
            ++kept;
            const Fact* f = factOf.count(index) ? factOf[index] : nullptr;
            EXPECT_EQ(value, initial(index)) << where << " P" << a.k << " byte " << index << " ("
                                             << (f ? f->block + " " + f->param : "no facts")
                                             << "), which no preset of the page steps, is not the initial patch's";
          }
          for (const auto& [index, value] : a.bytes)
            if (factOf.count(index) && factOf[index]->role != SoundRole::kOther) ++levels;
          const auto faults = SoundFaults(
              facts, [&](int i) { return a.bytes.count(i) ? a.bytes.at(i) : initial(i); },
              [&](int i) { return a.bytes.count(i) > 0; }, [&](int i) { return !steps.count(i); });
          for (const std::string& fault : faults) ADD_FAILURE() << where << " P" << a.k << ": " << fault;
        }
      }
    }
  }
  std::printf("page presets: %d values stepped, %d kept from the initial patch, %d levels, amounts and tone controls\n",
              stepped, kept, levels);
  EXPECT_GT(stepped, 1000);
  EXPECT_GT(levels, 1000);
}

}  // namespace
}  // namespace tnr
