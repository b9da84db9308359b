// The built "GTinit.sys" and "GTinit.ui" against the published facts of the units: every named byte
// shows the unit's name and value texts, or is listed as an exception with its reason; every patch
// byte shows the texts recorded for it; the display codes of the EQ and settings pages show the lists
// of their pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HwFacts.h"
#include "../support/NoteLengths.h"
#include "PresetReader.h"
#include "UnitFacts.h"
#include "model/Ansi.h"
#include "model/DataFiles.h"
#include "model/DataTables.h"
#include "model/ModelCodes.h"
#include "model/NameLists.h"
#include "model/ParamRemap.h"
#include "model/ParameterUtils.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

namespace tnr {
namespace {

// The program's data files as the build made them, read as the program reads them.
const ProgramData& Data() { return BuiltProgramData(); }

// Bytes whose texts cannot be those of the facts, with the reason. A reason that begins with
// "shorter name" excuses the name alone: the value texts are still those of the facts.
bool NameOnly(const std::string& reason) { return reason.rfind("shorter name", 0) == 0; }

// The title of a radio group's name, which carries its choices after it.
std::string NameOf(const Model& model, int index) {
  if (model.code == kGT10) return TextBeforeExclamation(ParamNameGT10(Data(), index).value_or("?"));
  const std::string* t = Data().Text(model.nameTable, index);
  return t ? TextBeforeExclamation(*t) : "?";
}

std::string Fallback(int v) { return std::to_string(v) + "?"; }

// The differences of one byte from its facts, empty when it shows what the unit shows.
std::vector<std::string> Differences(const Model& model, const ValueFormatter& fmt, const Fact& f) {
  std::vector<std::string> out;
  std::string name = AnsiToUtf8(NameOf(model, f.index));
  if (testing::NormalName(name) != testing::NormalName(f.param)) out.push_back("name \"" + name + "\", facts \"" + f.param + "\"");
  if (f.expected.empty()) out.push_back("the facts give no value texts: " + f.display.substr(0, 60));
  for (const auto& [v, text] : f.expected) {
    int32_t code = 0;
    std::string shown = AnsiToUtf8(fmt.FormatValueText(v, f.index, model.code, code));
    if (testing::NormalName(shown) != testing::NormalName(text))
      out.push_back(std::to_string(v) + " shows \"" + shown + "\", facts \"" + text + "\"");
  }
  return out;
}

class UnitData : public ::testing::TestWithParam<Model> {};

// Every named byte matches its facts or is a listed exception; a listed byte that matches is an
// exception too many. Prints the coverage of the model.
TEST_P(UnitData, NamesAndValueTextsMatchTheFacts) {
  const Model& model = GetParam();
  SystemDataStore store;
  ValueFormatter fmt(Data(), store);
  auto facts = ReadFacts(model);
  auto exceptions = testing::ReadFactsByteExceptions(model.code);
  ASSERT_GT(facts.size(), 300u);
  int named = 0, matching = 0, excepted = 0;
  std::set<int> factBytes;
  for (const Fact& f : facts) {
    factBytes.insert(f.index);
    if (!NameOf(model, f.index).empty()) ++named;
    auto diffs = Differences(model, fmt, f);
    bool listed = exceptions.count(f.index) > 0;
    if (listed && NameOnly(exceptions[f.index])) {
      const bool renamed = !diffs.empty() && diffs.front().rfind("name ", 0) == 0;
      EXPECT_TRUE(renamed) << model.name << " byte " << f.index << " (" << f.param
                           << ") is listed for a shorter name but has the facts' name";
      if (renamed) diffs.erase(diffs.begin());
      if (diffs.empty()) {
        ++excepted;
        continue;
      }
      listed = false;
    }
    if (diffs.empty()) {
      ++matching;
      EXPECT_FALSE(listed) << model.name << " byte " << f.index << " (" << f.block << " " << f.param
                           << ") matches the facts but is listed as an exception";
      continue;
    }
    if (listed) {
      ++excepted;
      continue;
    }
    std::string all;
    for (size_t k = 0; k < diffs.size() && k < 5; ++k) all += "\n  " + diffs[k];
    ADD_FAILURE() << model.name << " byte " << f.index << " " << f.address << " (" << f.block << " "
                  << f.param << "): " << diffs.size() << " differences" << all;
  }
  for (const auto& [index, reason] : exceptions)
    EXPECT_TRUE(factBytes.count(index)) << model.name << " exception for byte " << index
                                        << " that has no facts row";
  std::printf("%s coverage: %zu bytes with facts, %d named, %d matching the facts, %d exceptions\n",
              model.name, facts.size(), named, matching, excepted);
  EXPECT_EQ(matching + excepted, static_cast<int>(facts.size()));
}

// Every used byte has a name, a code that shows each value up to its largest, and the largest value
// of the facts; the low byte of a two-byte value has the whole 7-bit range and needs no name.
TEST_P(UnitData, EveryUsedByteHasANameACodeAndItsLargestValue) {
  const Model& model = GetParam();
  SystemDataStore store;
  ValueFormatter fmt(Data(), store);
  const ModelTables* t = Data().Tables(model.code);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->formatCodes.size(), static_cast<size_t>(model.size));
  ASSERT_EQ(t->maxValues.size(), static_cast<size_t>(model.size));
  auto exceptions = testing::ReadFactsByteExceptions(model.code);
  for (const Fact& f : ReadFacts(model)) {
    std::vector<int> bytes = {f.index};
    if (f.twoBytes) bytes.push_back(f.index + 1);
    for (int i : bytes) {
      bool low = i != f.index;
      // The low byte of a two-byte value is never shown by its own name.
      if (!low && !exceptions.count(f.index)) {
        EXPECT_FALSE(NameOf(model, i).empty()) << model.name << " byte " << i << " (" << f.param << ") has no name";
      }
      int max = t->maxValues[i];
      // A listed byte may read a narrower range than the facts (its reason says why), never a wider one.
      if (!low && exceptions.count(f.index))
        EXPECT_LE(max, f.max) << model.name << " byte " << i << " " << f.param;
      else
        EXPECT_EQ(max, low ? 127 : f.max) << model.name << " byte " << i << " " << f.param;
      for (int v = 0; v <= max; ++v) {
        int32_t code = 0;
        std::string text = fmt.FormatValueText(v, i, model.code, code);
        if (text == Fallback(v)) {
          ADD_FAILURE() << model.name << " byte " << i << " (" << f.param << ", code " << code
                        << ") cannot show " << v << ", its largest value is " << max;
          break;
        }
      }
    }
  }
}

// A two-byte time shows milliseconds up to the value where the facts turn to notes, and no
// further, whatever order its notes are listed in (a byte listed as an exception included): its
// display code's last millisecond value and the facts' agree.
TEST_P(UnitData, EveryTwoByteTimeTurnsToNotesWhereTheFactsDo) {
  const Model& model = GetParam();
  SystemDataStore store;
  ValueFormatter fmt(Data(), store);
  const ModelTables* t = Data().Tables(model.code);
  ASSERT_NE(t, nullptr);
  auto milliseconds = [](const std::string& text) {
    const std::string n = testing::NormalName(text);
    return n.size() > 2 && n.compare(n.size() - 2, 2, "ms") == 0 && std::isdigit(static_cast<unsigned char>(n[0]));
  };
  int times = 0;
  for (const Fact& f : ReadFacts(model)) {
    if (!f.twoBytes || f.expected.empty() || !milliseconds(f.expected.begin()->second)) continue;
    int factsLast = -1;
    for (const auto& [v, text] : f.expected)
      if (milliseconds(text)) factsLast = v;
    int codeLast = -1;
    for (int v = 0; v <= t->maxValues[f.index]; ++v) {
      int32_t code = 0;
      if (milliseconds(fmt.FormatValueText(v, f.index, model.code, code))) codeLast = v;
    }
    ++times;
    EXPECT_EQ(codeLast, factsLast) << model.name << " byte " << f.index << " (" << f.param << ") of largest value "
                                   << t->maxValues[f.index];
  }
  EXPECT_GT(times, 0);
}

// Where the facts give a time or a rate as a multiple of the tempo ("4.0*bpm" four beats, "1/4xbpm"
// one cycle in four beats), the byte shows the note of that length, whatever its display code and
// note table, a byte listed as an exception (whose texts are written otherwise) included.
TEST_P(UnitData, EveryTempoMultipleShowsTheNoteOfItsLength) {
  const Model& model = GetParam();
  SystemDataStore store;
  ValueFormatter fmt(Data(), store);
  int multiples = 0;
  for (const Fact& f : ReadFacts(model))
    for (const auto& [v, text] : f.expected) {
      const std::optional<double> beats = testing::TempoMultipleBeats(text);
      if (!beats) continue;
      ++multiples;
      int32_t code = 0;
      const std::string shown = AnsiToUtf8(fmt.FormatValueText(v, f.index, model.code, code));
      const std::optional<double> note = testing::BeatsOf(shown);
      EXPECT_TRUE(note && std::fabs(*note - *beats) < 1e-9)
          << model.name << " byte " << f.index << " (" << f.block << " " << f.param << ") value " << v << " shows \""
          << shown << "\" (code " << code << "), facts \"" << text << "\": " << *beats << " beats";
    }
  if (model.code != kGT8 && model.code != kGT10) {
    EXPECT_GT(multiples, 0) << model.name;
  }
}

// The preset places hold a neutral patch named as such: every byte within its range, the blocks
// switched off; the fixed unit block is zero.
TEST_P(UnitData, PresetsAreNeutralInitialPatches) {
  const Model& model = GetParam();
  const ModelTables* t = Data().Tables(model.code);
  ASSERT_NE(t, nullptr);
  auto facts = ReadFacts(model);
  std::vector<int> nameBytes;
  for (const Fact& f : facts)
    if (f.block == "NAME") nameBytes.push_back(f.index);
  ASSERT_EQ(nameBytes.size(), model.nameChars);
  for (int b = t->firstPresetBank; b < t->firstPresetBank + t->presetBankCount; ++b) {
    for (int p = 0; p < t->patchesPerBank; ++p) {
      std::string name;
      // The GT-5 does not keep the last name byte with its presets.
      for (int i : nameBytes)
        if (i < t->presetPatchBytes) name += static_cast<char>(t->PresetByte(b, p, i));
      ASSERT_EQ(name.rfind("INIT PATCH", 0), 0u) << model.name << " preset " << b << "-" << p;
      for (int i = 0; i < model.size; ++i)
        ASSERT_LE(t->PresetByte(b, p, i), t->maxValues[i]) << model.name << " preset byte " << i;
      for (const Fact& f : facts) {
        if (f.index >= t->presetPatchBytes) continue;
        int v = t->PresetByte(b, p, f.index);
        if (f.twoBytes) v = v * 128 + t->PresetByte(b, p, f.index + 1);
        ASSERT_GE(v, f.min) << model.name << " preset byte " << f.index << " " << f.param;
        ASSERT_LE(v, f.max) << model.name << " preset byte " << f.index << " " << f.param;
        if (f.param == "On/Off") {
          ASSERT_EQ(v, 0) << model.name << " preset byte " << f.index << " " << f.block << " is on";
        }
      }
    }
  }
  // The fixed block holds the pages' factory presets (PagePresetDataTest checks them).
  EXPECT_EQ(t->romBlock.size(), static_cast<size_t>(model.romSize));
}

// The initial patch sounds once a block is switched on: by the facts' names, every level, volume,
// master and pre-amp gain above 0 (a direct level may rest at 0 beside a sounding level of its
// effect), every effect's amount (depth, drive, sustain, sensitivity ...) above 0, every tone
// control and every level in dB flat at the middle of its range.
TEST_P(UnitData, TheInitialPatchSoundsWithItsToneControlsFlat) {
  const Model& model = GetParam();
  const ModelTables* t = Data().Tables(model.code);
  ASSERT_NE(t, nullptr);
  const std::vector<Fact> facts = ReadFacts(model);
  int covered = 0, amounts = 0;
  for (const Fact& f : facts) {
    covered += f.role != SoundRole::kOther;
    amounts += f.role == SoundRole::kAmount;
  }
  EXPECT_GT(covered, 25) << model.name;
  EXPECT_GT(amounts, 12) << model.name;
  const auto faults = SoundFaults(
      facts, [&](int i) { return t->PresetByte(t->firstPresetBank, 0, i); },
      [&](int i) { return i < t->presetPatchBytes; }, [](int) { return true; });
  for (const std::string& fault : faults) ADD_FAILURE() << model.name << " initial patch: " << fault;
}

// An amount is known by a word of its name however the facts write it (dotted, run together,
// abbreviated), a filter's, a channel switch's or an assign's sensitivity too; a value shown around a
// middle is none, nor is a byte that the unit's own patches keep at 0.
TEST(UnitFactsRoles, AmountsAreFoundByTheWordsOfTheirNames) {
  const struct {
    const char* param;
    const char* display;
    SoundRole role;
  } cases[] = {
      {"SYN:PWM Depth", "0-100", SoundRole::kAmount},        {"WSY:FLT.Depth", "0-100", SoundRole::kAmount},
      {"FB:Vib.Depth", "0-100", SoundRole::kAmount},         {"SL:Trig.Sens", "0-100", SoundRole::kAmount},
      {"Spring Sensitivity", "0-100", SoundRole::kAmount},   {"Warp Level Depth", "0-100", SoundRole::kAmount},
      {"AFB:Depth 2", "0-100", SoundRole::kAmount},          {"OD:ModDepth", "0-100", SoundRole::kAmount},
      {"WSY:FLT.Sens", "0-100", SoundRole::kAmount},         {"SYN:Filter Sense", "0-100", SoundRole::kAmount},
      {"Dynamic Sense", "0-100", SoundRole::kAmount},        {"Input Sensitivity", "0-100", SoundRole::kAmount},
      {"DF:Depth", "0-100", SoundRole::kOther},              {"SYN:Filter Depth", "raw*2-100", SoundRole::kOther},
      {"FL:Resonance", "0-100", SoundRole::kOther},          {"SYN:PWM Rate", "0-100", SoundRole::kOther},
  };
  for (const auto& c : cases) {
    Fact f;
    f.block = "FX-1";
    f.param = c.param;
    f.display = c.display;
    EXPECT_EQ(RoleOf(f), c.role) << c.param;
  }
  // As each unit's facts are read: the GT-3's filter sensitivity beside its trigger "Sens", and the
  // assigns' input sensitivity, which the GT-10's own patches keep at 0.
  const struct {
    Model model;
    const char* param;
    SoundRole role;
  } read[] = {
      {kGT3Facts, "SYN:Sensitivity", SoundRole::kAmount},  {kGT5Facts, "SYN:Sensitivity", SoundRole::kAmount},
      {kGT8Facts, "Input Sensitivity", SoundRole::kAmount}, {kGT10Facts, "Input Sensitivity", SoundRole::kOther},
      {kGT10Facts, "Dynamic Sensitivity", SoundRole::kAmount},
  };
  for (const auto& c : read) {
    const std::vector<Fact> facts = ReadFacts(c.model);
    const auto it = std::find_if(facts.begin(), facts.end(), [&](const Fact& f) { return f.param == c.param; });
    ASSERT_NE(it, facts.end()) << c.model.name << " " << c.param;
    EXPECT_EQ(it->role, c.role) << c.model.name << " " << c.param;
  }
  EXPECT_EQ(NameWords("WSY:FLT.Depth"), (std::vector<std::string>{"wsy", "flt", "depth"}));
  EXPECT_EQ(NameWords("PreAmp FLTDepth Voice1"), (std::vector<std::string>{"pre", "amp", "flt", "depth", "voice", "1"}));
}

INSTANTIATE_TEST_SUITE_P(Models, UnitData, ::testing::Values(kGT10Facts, kGT8Facts, kGT6Facts, kGT5Facts, kGT3Facts),
                         [](const auto& info) { return std::string(info.param.file); });

// Every entry that the name and block routines can read for the two models is there.
TEST(UnitDataTables, EveryEntryTheNameRoutinesReadExists) {
  const ProgramData& d = Data();
  for (int n = 0; n <= 33; ++n) EXPECT_TRUE(TypeNameGT10(d, n)) << "GT-10 type " << n;
  for (int n = 0; n <= 21; ++n) EXPECT_TRUE(TypeNameGT8(d, n)) << "GT-8 FX-1 type " << n;
  for (int n = 0; n <= 32; ++n) EXPECT_TRUE(TypeNameGT8B(d, n)) << "GT-8 FX-2 type " << n;
  for (int i = 0; i <= 1692; ++i) EXPECT_TRUE(ParamNameGT10(d, i)) << "GT-10 name of byte " << i;
  for (int i = 0; i < 660; ++i) EXPECT_TRUE(d.Text(12, i)) << "GT-8 name of byte " << i;
  for (int n = 0; n <= 618; ++n) {
    EXPECT_TRUE(SectionTextGT10(d, n)) << "GT-10 target " << n;
    EXPECT_TRUE(BlockAbbreviation(d, n, kGT10)) << "GT-10 target " << n;
  }
  for (int n = 0; n <= 480; ++n) EXPECT_TRUE(d.Text(90, n)) << "GT-8 target " << n;
  for (int p = 0; p <= 15; ++p) EXPECT_TRUE(ChainBlockName(d, p)) << "GT-10 chain position " << p;
  for (int c = 0; c <= 17; ++c) EXPECT_TRUE(ChainEntryName(d, c, true, kGT10)) << "GT-10 block " << c;
  for (int c = 0; c <= 13; ++c) EXPECT_TRUE(ChainEntryName(d, c, true, kGT8)) << "GT-8 block " << c;
  for (int v = 0; v <= 72; ++v) {
    EXPECT_TRUE(CCChoiceText(d, v, kGT10)) << v;
    EXPECT_TRUE(CCChoiceText2(d, v, kGT10)) << v;
  }
  for (int v = 0; v <= 71; ++v) {
    EXPECT_TRUE(CCChoiceText(d, v, kGT8)) << v;
    EXPECT_TRUE(CCChoiceText2(d, v, kGT8)) << v;
  }
  for (int v = 0; v <= 57; ++v) EXPECT_TRUE(HarmonyScaleText(d, v)) << v;
  for (int v = 0; v <= 50; ++v) {
    int32_t step = v;
    EXPECT_TRUE(HarmonyStepText(d, step, 0)) << v;
  }
  // Codes read straight by the formatter for these models: note values, categories, the CTL list.
  SystemDataStore store;
  ValueFormatter fmt(d, store);
  const std::pair<int32_t, int> reads[] = {{68, 12}, {69, 12}, {120, 9}, {14, 1}, {20, 1}};
  for (auto [table, last] : reads) EXPECT_TRUE(d.Text(table, last)) << "table " << table;
  for (int v = 10; v <= 19; ++v) EXPECT_NE(fmt.FormatValueText(v, kGT10, 216), Fallback(v)) << v;
  for (int v = 0; v <= 17; ++v) EXPECT_NE(fmt.FormatValueText(v, kGT8, 180), Fallback(v)) << v;
}

// The same for the GT-3, GT-5 and GT-6: type names, chain blocks, target names and controller lists.
TEST(UnitDataTables, EveryEntryTheNameRoutinesReadExistsForTheOlderUnits) {
  const ProgramData& d = Data();
  for (int n = 0; n <= 30; ++n) EXPECT_TRUE(d.Text(5, n)) << "GT-3 effect name " << n;
  for (int n = 0; n <= 28; ++n) EXPECT_TRUE(d.Text(6, n)) << "GT-5 effect name " << n;
  for (int n = 0; n <= 36; ++n) EXPECT_TRUE(d.Text(7, n)) << "GT-6 effect name " << n;
  for (int n = 0; n <= 11; ++n) EXPECT_TRUE(TypeNameGT3B(d, n)) << "GT-3 MOD type " << n;
  for (int n = 0; n <= 9; ++n) EXPECT_TRUE(TypeNameGT5B(d, n)) << "GT-5 MOD type " << n;
  for (int n = 0; n <= 15; ++n) EXPECT_TRUE(TypeNameGT6B(d, n)) << "GT-6 FX-2 type " << n;
  // The type selector captions are the type names.
  for (int n = 0; n <= 11; ++n) EXPECT_EQ(*d.Text(16, n), *TypeNameGT3B(d, n));
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(*d.Text(17, n), *TypeNameGT5B(d, n));
  for (int n = 0; n <= 15; ++n) EXPECT_EQ(*d.Text(18, n), *TypeNameGT6B(d, n));
  for (int c = 0; c <= 11; ++c) EXPECT_TRUE(ChainEntryName(d, c, true, kGT3)) << "GT-3 block " << c;
  for (int c = 0; c <= 14; ++c) EXPECT_TRUE(ChainEntryName(d, c, true, kGT5)) << "GT-5 block " << c;
  for (int c = 0; c <= 10; ++c) EXPECT_TRUE(ChainEntryName(d, c, true, kGT6)) << "GT-6 block " << c;
  for (int n = 0; n <= 206; ++n) EXPECT_TRUE(d.Text(87, n)) << "GT-3 target " << n;
  for (int n = 0; n <= 125; ++n) EXPECT_TRUE(d.Text(88, n)) << "GT-5 target " << n;
  for (int n = 0; n <= 236; ++n) EXPECT_TRUE(d.Text(89, n)) << "GT-6 target " << n;
  for (int n = 0; n <= 203; ++n) EXPECT_NE(BlockAbbreviation(d, n, kGT3), "") << "GT-3 target " << n;
  for (int i = 0; i < 374; ++i) EXPECT_TRUE(d.Text(9, i)) << "GT-3 name of byte " << i;
  for (int i = 0; i < 353; ++i) EXPECT_TRUE(d.Text(10, i)) << "GT-5 name of byte " << i;
  for (int i = 0; i < 394; ++i) EXPECT_TRUE(d.Text(11, i)) << "GT-6 name of byte " << i;
  const std::pair<int32_t, int> sources[] = {{kGT3, 69}, {kGT5, 70}, {kGT6, 68}};
  for (auto [model, last] : sources)
    for (int v = 0; v <= last; ++v) EXPECT_NE(CCChoiceText(d, v, model), TableText("")) << model << " " << v;
  const std::pair<int32_t, int> triggers[] = {{kGT3, 70}, {kGT5, 71}};
  for (auto [model, last] : triggers)
    for (int v = 0; v <= last; ++v) EXPECT_NE(CCChoiceText2(d, v, model), TableText("")) << model << " " << v;
  // Wah and compressor groups of the assign page.
  EXPECT_TRUE(d.Text(13, 2));
  EXPECT_TRUE(d.Text(14, 1));
}

// Every patch byte of the five units shows, for every value up to its largest, the texts recorded in
// patch-texts.tsv, whichever display code and text table it reads them through.
TEST(UnitDataTexts, EveryPatchByteShowsItsRecordedTexts) {
  const std::map<std::string, int32_t> models = {
      {"GT-3", kGT3}, {"GT-5", kGT5}, {"GT-6", kGT6}, {"GT-8", kGT8}, {"GT-10", kGT10}};
  SystemDataStore store;
  for (int k = 0; k < 10; ++k) {
    std::string name = "USER " + std::to_string(k + 1);
    name.resize(8, ' ');
    for (int c = 0; c < 8; ++c) store.Set(19361 + 8 * k + c, static_cast<uint8_t>(name[c]));
  }
  ValueFormatter fmt(Data(), store);
  std::map<std::string, std::vector<std::string>> lists;
  std::map<int32_t, std::vector<int>> recorded;  // per unit: how often each byte is recorded
  for (const auto& [name, model] : models)
    recorded[model].assign(Data().Tables(model)->formatCodes.size(), 0);
  std::istringstream in(ReadAll(std::string(TNR_DATA_TESTS_DIR) + "/patch-texts.tsv"));
  std::string line;
  int failures = 0;
  while (std::getline(in, line) && failures < 20) {
    if (line.empty() || line[0] == '#') continue;
    auto cols = Split(line, '\t');
    if (cols[0] == "list" && cols.size() == 3) {
      lists[cols[1]] = Split(cols[2], '|');
      continue;
    }
    ASSERT_TRUE(cols[0] == "bytes" && cols.size() == 5 && models.count(cols[1]) && lists.count(cols[4]))
        << line;
    const int32_t model = models.at(cols[1]);
    const ModelTables* t = Data().Tables(model);
    const std::vector<std::string>& texts = lists.at(cols[4]);
    for (int i = std::stoi(cols[2]); i <= std::stoi(cols[3]); ++i) {
      ASSERT_LT(static_cast<size_t>(i), t->maxValues.size()) << line;
      ++recorded[model][i];
      if (t->maxValues[i] + 1 != static_cast<int>(texts.size())) {
        ADD_FAILURE() << cols[1] << " byte " << i << ": largest value " << t->maxValues[i] << ", recorded "
                      << texts.size() - 1;
        ++failures;
        continue;
      }
      for (int v = 0; v <= t->maxValues[i]; ++v) {
        int32_t code = 0;
        std::string shown = AnsiToUtf8(fmt.FormatValueText(v, i, model, code));
        if (shown != texts[v]) {
          ADD_FAILURE() << cols[1] << " byte " << i << " (code " << code << ") shows \"" << shown
                        << "\" for " << v << ", recorded \"" << texts[v] << "\"";
          ++failures;
          break;
        }
      }
    }
  }
  ASSERT_EQ(failures, 0);
  for (const auto& [model, counts] : recorded)
    for (size_t i = 0; i < counts.size(); ++i)
      EXPECT_EQ(counts[i], 1) << "model " << model << " byte " << i << " is recorded " << counts[i]
                              << " times";
}

// A display without the provenance notes the system files keep after it: a "[weak: ...]" or
// "[inferred: ...]" tag, and a remark in brackets after the last value of a list ("7=FUZZ (7=FUZZ
// from ...)"), told from a value text in brackets ("7=Line (PA)") by its blanks.
std::string WithoutNotes(std::string d) {
  for (const char* tag : {" [weak:", " [inferred:"})
    if (size_t at = d.find(tag); at != std::string::npos) d.erase(at);
  const size_t last = d.rfind('|');
  if (last != std::string::npos && !d.empty() && d.back() == ')') {
    const size_t open = d.find(" (", last);
    if (open != std::string::npos && d.find(' ', open + 2) < d.size() - 1) d.erase(open);
  }
  return d;
}

// One facts row of a file in hwfacts by its address, read as the patch rows are.
std::optional<Fact> FactsRow(const std::string& file, const std::string& address) {
  std::istringstream in(ReadAll(std::string(TNR_HWFACTS_DIR) + "/" + file + ".tsv"));
  std::string line;
  while (std::getline(in, line)) {
    auto cols = Split(line, '\t');
    if (cols.size() != 6 || cols[0] != address) continue;
    Fact f;
    f.address = cols[0];
    f.param = cols[2];
    f.min = std::stoi(cols[3]);
    f.max = std::stoi(cols[4]);
    f.display = WithoutNotes(cols[5]);
    ReadDisplay(f);
    return f;
  }
  return std::nullopt;
}

// A display code that the EQ window, the system-settings pages or the global-settings window give a
// meaning of their own, with the facts row of a unit whose page uses it. Without a row the values
// have no published names and show as numbers up to `max`. `otherUnit` lists the values where the
// list, shared by several units, keeps the name another unit gives.
struct PageCode {
  int32_t code;
  int32_t model;
  const char* facts;
  const char* address;
  int max;
  std::set<int> otherUnit;
};

const PageCode kPageCodes[] = {
    {80, kGT6, "gt6", "0B 00 04 03", 0, {}},             // EQ mid frequencies
    {81, kGT8, "gt8", "0D 00 08 0B", 0, {}},             // EQ high cut
    {81, kGT10, "gt10", "60 00 01 7A", 0, {}},
    {58, kGT5, "gt5-system", "01 00 00 05", 0, {}},      // speaker simulator switch
    {93, kGT3, "gt3-system", "01 00 00 00", 0, {}},      // "Your setting"
    {93, kGT5, "gt5-system", "01 00 00 00", 0, {}},
    {94, kGT6, "gt6-system", "01 00 00 00", 0, {}},      // output select
    {181, kGT8, "gt8-system", "01 00 00 00", 0, {}},
    {181, kGT10, "gt10-system", "00 00 00 4F", 0, {}},
    {134, kGT8, "gt8-system", "01 10 00 06", 0, {}},     // system pre-amp and speaker types
    {39, kGT8, "gt8-system", "01 10 00 11", 0, {}},
    {201, kGT10, "gt10-system", "00 01 00 10", 0, {}},
    {135, kGT10, "gt10-system", "00 01 00 1B", 0, {}},
    {136, kGT8, "gt8-system", "01 10 00 12", 0, {}},     // system pre-amp microphone
    {136, kGT10, "gt10-system", "00 01 00 1C", 0, {}},
    {150, kGT3, "gt3-system", "01 02 00 02", 0, {}},     // sub CTL functions
    {152, kGT6, "gt6-system", "02 01 00 08", 0, {}},
    {151, kGT5, nullptr, nullptr, 7, {}},                // EXP/CTL functions
    {161, kGT5, nullptr, nullptr, 3, {}},                // custom OD/DS type
    {172, kGT8, "gt8-system", "03 02 00 00", 0, {}},     // custom pre-amp type
    {172, kGT6, "gt6-system", "02 06 00 00", 0, {5}},
    {172, kGT10, "gt10-system", "00 01 00 21", 0, {3}},
    {173, kGT6, "gt6-system", "02 07 00 00", 0, {}},     // custom OD/DS type
    {173, kGT8, "gt8-system", "03 04 00 00", 0, {}},
    {174, kGT6, "gt6-system", "02 08 00 00", 0, {}},     // custom wah type
    {174, kGT8, "gt8-system", "03 05 00 00", 0, {}},
    {182, kGT8, "gt8-system", "01 03 00 0D", 0, {}},     // CTL and EXP switch functions
    {183, kGT8, "gt8-system", "01 03 00 0F", 0, {}},     // EXP pedal functions
    {208, kGT10, "gt10-system", "00 00 01 11", 0, {}},   // EXP pedal function
    {223, kGT10, "gt10-system", "00 00 00 72", 0, {}},   // knob functions
    {224, kGT10, "gt10-system", "00 00 00 70", 0, {}},   // number pedal function
};

TEST(UnitDataTexts, EveryPageCodeShowsTheListOfItsPage) {
  SystemDataStore store;
  ValueFormatter fmt(Data(), store);
  for (const PageCode& p : kPageCodes) {
    std::map<int, std::string> expected;
    if (p.facts) {
      std::optional<Fact> f = FactsRow(p.facts, p.address);
      ASSERT_TRUE(f) << p.facts << " " << p.address;
      ASSERT_EQ(f->expected.size(), static_cast<size_t>(f->max - f->min + 1)) << p.facts << " " << p.address;
      expected = f->expected;
    } else {
      for (int v = 0; v <= p.max; ++v) expected[v] = std::to_string(v);
    }
    for (auto& [v, text] : expected) {
      if (text == "(name not found)") text = std::to_string(v);
      std::string shown = AnsiToUtf8(fmt.FormatValueText(v, p.model, p.code));
      if (p.otherUnit.count(v))
        EXPECT_NE(testing::NormalName(shown), testing::NormalName(text))
            << "code " << p.code << " value " << v << " is listed as another unit's name";
      else
        EXPECT_EQ(testing::NormalName(shown), testing::NormalName(text)) << "code " << p.code << " model " << p.model << " value " << v
                                               << " shows \"" << shown << "\"";
    }
  }
}

// Every text table holds real entries, or is listed in data/texts/unread.txt with the reason that
// nothing reads it.
TEST(UnitDataTables, EveryTextTableIsFilledOrListedAsUnread) {
  const ProgramData& d = Data();
  std::set<int> unread;
  std::istringstream in(ReadAll(std::string(TNR_DATA_SOURCES_DIR) + "/texts/unread.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto cols = Split(line, '\t');
    ASSERT_EQ(cols.size(), 2u) << line;
    EXPECT_FALSE(cols[1].empty()) << "table " << cols[0] << " listed without a reason";
    unread.insert(std::stoi(cols[0]));
  }
  for (int n = 1; n <= ProgramData::kTextTableCount; ++n) {
    const auto& t = d.textTables[n];
    bool starter = t.empty() || t[0].rfind("starter", 0) == 0;
    if (unread.count(n))
      EXPECT_TRUE(starter) << "table " << n << " is listed as unread but has content";
    else
      EXPECT_FALSE(starter) << "table " << n << " has no real content";
  }
  std::printf("text tables: %d filled, %zu listed as unread\n",
              ProgramData::kTextTableCount - static_cast<int>(unread.size()), unread.size());
}

}  // namespace
}  // namespace tnr
