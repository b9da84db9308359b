// Every converter against the units' published facts: a patch whose every byte holds a value its
// unit has converts into one whose every byte holds a value the other unit has, so that nothing
// the unit lacks is stored or sent. A byte's values are its facts row's: the raw values of a
// value list, else min..max (a two-byte value combined, high seven bits first); an assign's or
// pedal's minimum and maximum take the values of the parameter its target names. Checked on
// random source patches and on each listed value of each source byte in turn, the rest neutral.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/HwFacts.h"
#include "convert/Converters.h"
#include "convert/ConvertersGT6.h"
#include "midi/SysExAddressMap.h"
#include "model/ParamRemap.h"

namespace tnr {
namespace {

using testing::FactsRow;

// The values a facts row allows, as runs first..last in order.
struct Values {
  std::vector<std::pair<int, int>> runs;

  bool Holds(int v) const {
    return std::any_of(runs.begin(), runs.end(), [&](auto r) { return v >= r.first && v <= r.second; });
  }
  int Count() const {
    return std::accumulate(runs.begin(), runs.end(), 0,
                           [](int n, auto r) { return n + r.second - r.first + 1; });
  }
  int Nth(int k) const {
    for (auto [first, last] : runs) {
      if (k <= last - first) return first + k;
      k -= last - first + 1;
    }
    return runs.back().second;
  }
  int First() const { return runs.front().first; }
  int Last() const { return runs.back().second; }
  std::string Text() const {
    std::string out;
    for (auto [first, last] : runs)
      out += (out.empty() ? "" : ",") + std::to_string(first) +
             (last > first ? ".." + std::to_string(last) : "");
    return out;
  }
};

const Values kSwitch{{{0, 1}}};

// "12=text" or "0-1800=0-1800 ms": the value or run it names, and whether its text is a name
// rather than a number ("12=12", "3=-47"); false for any other item.
bool ParseItem(const std::string& item, int& first, int& last, bool& named) {
  size_t at = 0;
  const auto number = [&](int& v) {
    const size_t from = at;
    while (at < item.size() && std::isdigit(static_cast<unsigned char>(item[at]))) ++at;
    if (at == from) return false;
    v = std::stoi(item.substr(from, at - from));
    return true;
  };
  if (!number(first)) return false;
  last = first;
  if (at < item.size() && item[at] == '-' && (++at, !number(last))) return false;
  if (at >= item.size() || item[at] != '=') return false;
  const std::string text = item.substr(at + 1);
  named = last == first && (text.empty() || text.find_first_not_of("-+0123456789.") != std::string::npos);
  return true;
}

struct Row {
  int index = 0;
  FactsRow facts;
  bool twoBytes = false;
  Values values;
  std::vector<int> named;   // a value list's values that have a name, and its ends
  bool switchRow = false;   // 0=Off|1=On
  bool reserved = false;
  int targetRow = -1;       // an assign's or pedal's minimum or maximum: the row of its target number
  int chainPosition = -1;   // the effect chain's n-th entry

  std::string Name(int32_t model) const {
    return "GT-" + std::to_string(model) + " " + facts.block + " " + facts.param;
  }
};

Row ReadRow(int index, const FactsRow& f) {
  Row r;
  r.index = index;
  r.facts = f;
  r.twoBytes = f.display.rfind("2 bytes", 0) == 0;
  r.switchRow = f.display == "0=Off|1=On";
  r.reserved = f.param.rfind("(reserved)", 0) == 0;
  std::string d = f.display;
  if (r.twoBytes) {
    const size_t colon = d.find(": ");
    d = colon == std::string::npos ? "" : d.substr(colon + 2);
  }
  std::vector<std::pair<int, int>> runs;
  for (const std::string& item : testing::SplitFacts(d, '|')) {
    int first = 0, last = 0;
    bool named = false;
    if (!ParseItem(item, first, last, named)) {
      runs.clear();
      break;
    }
    runs.emplace_back(first, last);
    if (named) r.named.push_back(first);
  }
  if (runs.empty()) {
    r.values.runs = {{f.min, f.max}};
    r.named.clear();
    return r;
  }
  std::sort(runs.begin(), runs.end());
  r.named.push_back(runs.front().first);
  r.named.push_back(runs.back().second);
  std::sort(r.named.begin(), r.named.end());
  r.named.erase(std::unique(r.named.begin(), r.named.end()), r.named.end());
  for (auto run : runs) {
    if (!r.values.runs.empty() && run.first <= r.values.runs.back().second + 1)
      r.values.runs.back().second = std::max(r.values.runs.back().second, run.second);
    else
      r.values.runs.push_back(run);
  }
  return r;
}

// The first assign target of each model that acts on the unit (manual mode, tuner, tap, MIDI
// start and stop, patch steps) rather than on a patch byte: from there on targets switch.
int FirstUnitTarget(int32_t model) {
  switch (model) {
    case kGT3: return 204;
    case kGT5: return 122;
    case kGT6: return 227;
    case kGT8: return 465;
    default: return 601;
  }
}

struct Unit {
  int32_t model = 0;
  std::vector<Row> rows;         // in byte order
  std::map<int, size_t> byByte;  // row of each byte that has one
  std::vector<int> rowOfByte;    // the row that holds each byte (both of a two-byte value), or -1
  std::vector<std::vector<int>> followers;  // of a target number's row, its minimum and maximum
  int chainLength = 0;

  // The values row r allows in patch p: a minimum's or maximum's those of the parameter its
  // target names, 0..1 for a switch without a byte of its own or a target acting on the unit.
  const Values& ValuesIn(const cPatch& p, const Row& r) const;
  // For a minimum or maximum, " of " its target's parameter; else empty.
  std::string TargetOf(const cPatch& p, const Row& r) const;
};

bool IsMaximum(const Row& r) { return r.targetRow >= 0 && r.facts.param == "Target Max"; }

int Get(const cPatch& p, const Row& r) {
  return r.twoBytes ? p.Data(r.index) * 128 + p.Data(r.index + 1) : p.Data(r.index);
}

void Put(cPatch& p, const Row& r, int v) {
  if (r.twoBytes) {
    p.SetData(r.index, static_cast<uint8_t>(v / 128));
    p.SetData(r.index + 1, static_cast<uint8_t>(v % 128));
  } else {
    p.SetData(r.index, static_cast<uint8_t>(v));
  }
}

const Values& Unit::ValuesIn(const cPatch& p, const Row& r) const {
  if (r.targetRow < 0) return r.values;
  const int n = Get(p, rows[static_cast<size_t>(r.targetRow)]);
  const int32_t byte = RemapParamIndex(n, model);
  if (n >= FirstUnitTarget(model) || byte < 0) return kSwitch;
  const auto it = byByte.find(byte);
  return it == byByte.end() || rows[it->second].targetRow >= 0 ? r.values : rows[it->second].values;
}

std::string Unit::TargetOf(const cPatch& p, const Row& r) const {
  if (r.targetRow < 0) return "";
  const int n = Get(p, rows[static_cast<size_t>(r.targetRow)]);
  const auto it = byByte.find(RemapParamIndex(n, model));
  if (n >= FirstUnitTarget(model) || it == byByte.end()) return " of target " + std::to_string(n);
  const FactsRow& f = rows[it->second].facts;
  return " of target " + std::to_string(n) + " (" + f.block + " " + f.param + ")";
}

const Unit& UnitOf(int32_t model) {
  static std::map<int32_t, Unit> units;
  if (const auto it = units.find(model); it != units.end()) return it->second;
  Unit& u = units[model];
  u.model = model;
  std::map<std::string, int> targetOfBlock;
  for (const auto& [i, f] : testing::ReadFactsRows(model)) {
    Row r = ReadRow(i, f);
    const int at = static_cast<int>(u.rows.size());
    if (f.param == "Target") targetOfBlock[f.block] = at;
    if ((f.param == "Target Min" || f.param == "Target Max") && targetOfBlock.count(f.block))
      r.targetRow = targetOfBlock.at(f.block);
    if (f.param.rfind("Chain position ", 0) == 0) {
      r.chainPosition = std::stoi(f.param.substr(15)) - 1;
      u.chainLength = std::max(u.chainLength, r.chainPosition + 1);
    }
    u.byByte[i] = u.rows.size();
    u.rows.push_back(std::move(r));
  }
  u.rowOfByte.assign(kPatchBytes, -1);
  u.followers.resize(u.rows.size());
  for (size_t k = 0; k < u.rows.size(); ++k) {
    const Row& r = u.rows[k];
    u.rowOfByte[static_cast<size_t>(r.index)] = static_cast<int>(k);
    if (r.twoBytes) u.rowOfByte[static_cast<size_t>(r.index + 1)] = static_cast<int>(k);
    if (r.targetRow >= 0) u.followers[static_cast<size_t>(r.targetRow)].push_back(static_cast<int>(k));
  }
  return u;
}

// The GT-8's system data as its facts name it, each row at its store index.
std::vector<Row> GT8SystemRows() {
  std::vector<Row> out;
  std::istringstream in(testing::ReadFactsText("gt8-system.tsv"));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const std::vector<std::string> cols = testing::SplitFacts(line, '\t');
    if (cols.size() != 6) continue;
    uint8_t a[4] = {};
    std::istringstream bytes(cols[0]);
    for (uint8_t& b : a) {
      std::string x;
      bytes >> x;
      b = static_cast<uint8_t>(std::stoi(x, nullptr, 16));
    }
    const SysExTarget t = LookUpSysExAddress(kGT8, true, a[0], a[1], a[2], 0);
    if (t.kind != SysExTargetKind::kStore || t.nibblePair) continue;
    const FactsRow f{cols[1], cols[2], std::stoi(cols[3]), std::stoi(cols[4]), cols[5]};
    out.push_back(ReadRow(t.first + a[3], f));
  }
  return out;
}

// Random values of the GT-8's system data in a store otherwise 0: the custom settings a GT-8
// patch takes into the GT-10 come from there.
SystemDataStore RandomGT8SystemData(std::mt19937& rng) {
  static const std::vector<Row> rows = GT8SystemRows();
  SystemDataStore store;
  for (const Row& r : rows) {
    const int v = r.values.Nth(std::uniform_int_distribution<int>(0, r.values.Count() - 1)(rng));
    if (r.twoBytes) {
      store.Set(r.index, static_cast<uint8_t>(v / 128));
      store.Set(r.index + 1, static_cast<uint8_t>(v % 128));
    } else {
      store.Set(r.index, static_cast<uint8_t>(v));
    }
  }
  return store;
}

struct Path {
  const char* name;
  int32_t from, to;
  void (*run)(cPatch&, const SystemDataStore&);
};

const Path kPaths[] = {
    {"GT3toGT5", kGT3, kGT5, [](cPatch& p, const SystemDataStore&) { ConvertGT3ToGT5(p); }},
    {"GT5toGT3", kGT5, kGT3, [](cPatch& p, const SystemDataStore&) { ConvertGT5ToGT3(p); }},
    {"GT3toGT6", kGT3, kGT6, [](cPatch& p, const SystemDataStore&) { ConvertGT3ToGT6(p); }},
    {"GT6toGT3", kGT6, kGT3, [](cPatch& p, const SystemDataStore&) { ConvertGT6ToGT3(p); }},
    {"GT5toGT6", kGT5, kGT6, [](cPatch& p, const SystemDataStore&) { ConvertGT5ToGT6(p); }},
    {"GT6toGT5", kGT6, kGT5, [](cPatch& p, const SystemDataStore&) { ConvertGT6ToGT5(p); }},
    {"GT6toGT8", kGT6, kGT8, [](cPatch& p, const SystemDataStore&) { ConvertGT6ToGT8(p); }},
    {"GT8toGT10", kGT8, kGT10, ConvertGT8ToGT10},
};

void PrintTo(const Path& p, std::ostream* os) { *os << p.name; }

class ConversionFactsRange : public ::testing::TestWithParam<Path> {
 protected:
  ConversionFactsRange() : source_(UnitOf(GetParam().from)), target_(UnitOf(GetParam().to)) {}

  void SetUp() override {
    ASSERT_GT(source_.rows.size(), 300u);
    ASSERT_GT(target_.rows.size(), 300u);
    ASSERT_GT(source_.chainLength, 0);
  }

  // A source patch of value(row, its values) in each row, the chain in `chain` order; a minimum
  // and maximum after their target.
  template <class Value>
  cPatch Source(Value&& value, const std::vector<int>& chain) const {
    cPatch p;
    p.SetPatchFormat(source_.model);
    for (const Row& r : source_.rows)
      if (r.targetRow < 0) Put(p, r, r.chainPosition >= 0 ? chain[r.chainPosition] : value(r, r.values));
    for (const Row& r : source_.rows)
      if (r.targetRow >= 0) Put(p, r, value(r, source_.ValuesIn(p, r)));
    return p;
  }

  std::vector<int> DefaultChain() const {
    std::vector<int> chain(source_.chainLength);
    std::iota(chain.begin(), chain.end(), 0);
    return chain;
  }

  // Each byte of the converted patch that holds a value the target unit lacks, with the first
  // source (`from`) that gave it; only those that differ from `judged`, a conversion judged
  // before, when there is one.
  void Judge(const cPatch& converted, const std::function<std::string()>& from,
             const cPatch* judged = nullptr) {
    std::vector<char> changed(target_.rows.size(), judged == nullptr);
    if (judged) {
      const uint8_t* now = converted.Bytes().data();
      const uint8_t* before = judged->Bytes().data();
      const int* rowOf = target_.rowOfByte.data();
      for (int i = 0; i < kPatchBytes; ++i) {
        const int k = rowOf[i];
        if (k < 0 || before[i] == now[i]) continue;
        changed[static_cast<size_t>(k)] = 1;
        for (int f : target_.followers[static_cast<size_t>(k)]) changed[static_cast<size_t>(f)] = 1;
      }
    }
    for (size_t k = 0; k < changed.size(); ++k) {
      if (!changed[k]) continue;
      const Row& r = target_.rows[k];
      const int v = Get(converted, r);
      const Values& values = target_.ValuesIn(converted, r);
      if (values.Holds(v)) continue;
      Problem& problem = problems_[r.Name(target_.model) + target_.TargetOf(converted, r)];
      if (problem.count++ == 0)
        problem.first = std::to_string(v) + " (the unit has " + values.Text() + "), from " + from();
    }
  }

  void Report() const {
    for (const auto& [row, problem] : problems_)
      ADD_FAILURE() << row << " holds " << problem.first << " (" << problem.count << " times)";
  }

  struct Problem {
    int count = 0;
    std::string first;
  };
  const Unit& source_;
  const Unit& target_;
  std::map<std::string, Problem> problems_;  // by the target's row
};

// Random patches: each byte any of its values, a quarter of them its first or last; the chain a
// random order of the unit's blocks; the GT-8's system data random as well.
TEST_P(ConversionFactsRange, RandomPatchesGiveValuesTheTargetHas) {
  std::mt19937 rng(20240617);
  SystemDataStore store;
  for (int n = 0; n < 300; ++n) {
    if (GetParam().from == kGT8 && n % 30 == 0) store = RandomGT8SystemData(rng);
    std::vector<int> chain = DefaultChain();
    std::shuffle(chain.begin(), chain.end(), rng);
    cPatch p = Source(
        [&](const Row&, const Values& values) {
          switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
            case 0: return values.First();
            case 1: return values.Last();
            default: return values.Nth(std::uniform_int_distribution<int>(0, values.Count() - 1)(rng));
          }
        },
        chain);
    GetParam().run(p, store);
    Judge(p, [&] { return "random patch " + std::to_string(n); });
  }
  Report();
}

// Each named value of each value list of the source (types, selects, modes, targets, notes; the
// list's ends) once, and each target once more with its maximum at its parameter's last value;
// the rest of the patch neutral: each byte at its first value but every switch on, so that the
// value reaches the target (the GT-5 keeps its switches as bits of bytes the facts call reserved:
// all set), and the chain in its default order.
TEST_P(ConversionFactsRange, EachListedValueGivesAValueTheTargetHas) {
  const SystemDataStore store;
  const cPatch base = Source(
      [](const Row& r, const Values& values) {
        if (r.switchRow) return 1;
        return r.reserved ? values.Last() : values.First();
      },
      DefaultChain());
  cPatch converted = base;
  GetParam().run(converted, store);
  Judge(converted, [] { return std::string("the neutral patch"); });
  int probes = 0;
  for (size_t i = 0; i < source_.rows.size(); ++i) {
    const Row& s = source_.rows[i];
    if (s.chainPosition >= 0) continue;
    // A new target's minimum and maximum follow it, at its parameter's first value; a second
    // probe takes the maximum to the parameter's last value.
    const std::vector<int>& followers = source_.followers[i];
    const bool hasMaximum = std::any_of(followers.begin(), followers.end(), [&](int f) {
      return IsMaximum(source_.rows[static_cast<size_t>(f)]);
    });
    for (const int v : s.named) {
      for (const bool maximumLast : {false, true}) {
        if (maximumLast && !hasMaximum) continue;
        cPatch p = base;
        Put(p, s, v);
        for (int f : followers) {
          const Row& r = source_.rows[static_cast<size_t>(f)];
          const Values& values = source_.ValuesIn(p, r);
          Put(p, r, maximumLast && IsMaximum(r) ? values.Last() : values.First());
        }
        GetParam().run(p, store);
        Judge(p, [&] {
          return s.Name(source_.model) + " = " + std::to_string(v) +
                 (maximumLast ? ", its maximum the last value" : "");
        }, &converted);
        ++probes;
      }
    }
  }
  EXPECT_GT(probes, 500);
  Report();
}

INSTANTIATE_TEST_SUITE_P(Paths, ConversionFactsRange, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tnr
