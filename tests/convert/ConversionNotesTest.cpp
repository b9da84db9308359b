// Every converter against the units' published facts: a time or rate given as a note keeps its
// length. Where the target's byte has the same note, it becomes that note; where the target lacks
// it, the nearest note the byte has, with a conversion warning; where it cannot become a note at
// all (a byte without notes), a number, with a warning. A number does not turn into a note, and
// nothing lands outside the target byte's range. Lengths are read from the facts' value texts:
// notes ("dotted eighth note"), beats ("1.5*bpm", a time), beat rates ("1/4xbpm", one cycle every
// four beats) and the GT-5's tap intervals ("one and a half"). Checked for the bytes each
// converter carries and for the minimum of an assign whose target is such a byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/HwFacts.h"
#include "../support/NoteLengths.h"
#include "convert/ConversionPath.h"
#include "model/ModelCodes.h"
#include "model/ParamRemap.h"

namespace tnr {
namespace {

using testing::FactsRow;

using testing::BeatsOf;

bool Same(double a, double b) { return std::fabs(a - b) < 1e-9; }

// A facts row read for this check: its range, which values are notes of what length, and
// whether its value takes two bytes.
struct Row {
  int index;
  FactsRow facts;
  bool twoBytes = false;
  bool numeric = true;  // its values are numbers or notes, not named choices
  std::map<int, double> notes;

  bool Plain(int v) const { return !notes.count(v); }
};

std::map<int, Row> Rows(int32_t model) {
  std::map<int, Row> out;
  for (const auto& [i, f] : testing::ReadFactsRows(model)) {
    Row r;
    r.index = i;
    r.facts = f;
    r.twoBytes = f.display.rfind("2 bytes", 0) == 0;
    std::string d = f.display;
    if (const size_t colon = d.find(": "); r.twoBytes && colon != std::string::npos) d = d.substr(colon + 2);
    std::istringstream items(d);
    std::string item;
    while (std::getline(items, item, '|')) {
      const size_t eq = item.find('=');
      if (eq == std::string::npos || item.substr(0, eq).find('-') != std::string::npos) continue;
      const std::string text = item.substr(eq + 1);
      if (const std::optional<double> b = BeatsOf(text)) r.notes[std::stoi(item.substr(0, eq))] = *b;
      else if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) r.numeric = false;
    }
    out.emplace(i, std::move(r));
  }
  return out;
}

int Get(const cPatch& p, const Row& r) { return r.twoBytes ? p.Data(r.index) * 128 + p.Data(r.index + 1) : p.Data(r.index); }

void Put(cPatch& p, const Row& r, int v) {
  v = std::clamp(v, r.facts.min, r.facts.max);
  if (r.twoBytes) {
    p.SetData(r.index, static_cast<uint8_t>(v / 128));
    p.SetData(r.index + 1, static_cast<uint8_t>(v % 128));
  } else {
    p.SetData(r.index, static_cast<uint8_t>(v));
  }
}

struct Converted {
  cPatch patch;
  uint32_t flags;
};

Converted Convert(cPatch p, int32_t to) {
  static const SystemDataStore store;
  ConvertToModel(p, to, store, OriginalFormat::kRecord);
  return {p, static_cast<uint32_t>(p.ErrorFlags()) & 0x7FFFFFFFu};
}

struct Pair {
  int32_t from, to;
  // Why the target may give a note a number, with a warning, though its byte lists the note.
  const char* dropsNotes;
};

// The GT-5's facts list notes for its rates and times, but give it no tempo of its own (no master
// BPM) and take those lists from the GT-3's: its converters give such a note a number and "BPM
// rates not supported".
constexpr const char* kNoTempo = "the GT-5 keeps no tempo";

constexpr Pair kPairs[] = {
    {kGT3, kGT5, kNoTempo}, {kGT5, kGT3, nullptr}, {kGT3, kGT6, nullptr}, {kGT6, kGT3, nullptr},
    {kGT5, kGT6, nullptr},  {kGT6, kGT5, kNoTempo}, {kGT6, kGT8, nullptr}, {kGT8, kGT10, nullptr},
};

void PrintTo(const Pair& p, std::ostream* os) { *os << "GT-" << p.from << " to GT-" << p.to; }

class ConversionNotes : public ::testing::TestWithParam<Pair> {
 protected:
  void SetUp() override {
    sources_ = Rows(GetParam().from);
    targets_ = Rows(GetParam().to);
  }

  std::string Target(const Row& r) const {
    return "GT-" + std::to_string(GetParam().to) + " " + r.facts.block + " " + r.facts.param;
  }

  // What is wrong with the way value v of source byte s went over, each problem with the values
  // that show it: `plain` is the conversion with a number in s, `probe` the one with v, `carriers`
  // the target bytes a change of the number changes, `noteCarriers` those that differ between the
  // conversions of its notes. Empty when right.
  std::map<std::string, std::string> Judge(const Row& s, int v, const Converted& plain, const Converted& probe,
                                           const std::vector<const Row*>& carriers,
                                           const std::set<const Row*>& noteCarriers,
                                           const std::map<int, Row>& targets) const {
    std::map<std::string, std::string> out;
    const auto problem = [&](const std::string& what, const Row& r, int w) {
      out.emplace(what, std::to_string(v) + " gave " + std::to_string(w) + " in " + Target(r));
    };
    const bool warned = (probe.flags & ~plain.flags) != 0;
    bool asNote = false;
    for (const auto& [t, r] : targets) {
      const int w = Get(probe.patch, r);
      if (w == Get(plain.patch, r) && (s.Plain(v) || !noteCarriers.count(&r))) continue;
      if (w < r.facts.min || w > r.facts.max) {
        problem("a value outside the target byte's range", r, w);
      } else if (s.Plain(v)) {
        if (!r.Plain(w)) problem("a number became a note", r, w);
      } else if (!r.Plain(w)) {
        asNote = true;
        const double want = s.notes.at(v), got = r.notes.at(w);
        if (Same(want, got)) continue;
        const bool has = std::any_of(r.notes.begin(), r.notes.end(), [&](auto& n) { return Same(n.second, want); });
        const double nearest = std::min_element(r.notes.begin(), r.notes.end(), [&](auto& a, auto& b) {
                                 return std::fabs(a.second - want) < std::fabs(b.second - want);
                               })->second;
        if (has) problem("a note became another, though the target byte has it", r, w);
        else if (!Same(got, nearest)) problem("a note the target lacks became a note not the nearest", r, w);
        else if (!warned) problem("a note the target lacks became the nearest without a warning", r, w);
      }
    }
    if (s.Plain(v) || asNote) return out;
    if (!warned && !carriers.empty())
      problem("a note became a number without a warning", *carriers.front(), Get(probe.patch, *carriers.front()));
    for (const Row* r : carriers)
      if (!GetParam().dropsNotes &&
          std::any_of(r->notes.begin(), r->notes.end(), [&](auto& n) { return Same(n.second, s.notes.at(v)); }))
        problem("a note became a number, though the target byte has the note", *r, Get(probe.patch, *r));
    return out;
  }

  std::map<int, Row> sources_, targets_;
};

// Each source byte with notes, in patches of every byte at one value and in random ones (with no
// other note, which could bring a warning of its own): where a change of its number changes the
// converted patch, each of its notes and its smallest and largest number go over as they should
// (judged in the first two patches that carry it); and a number of a byte without notes does not
// turn into one.
TEST_P(ConversionNotes, BytesKeepTheirNotes) {
  const Pair pair = GetParam();
  std::vector<cPatch> bases;
  std::mt19937 random(5);
  for (int k = 0; k < 32; ++k) {
    cPatch p;
    p.SetPatchFormat(pair.from);
    for (const auto& [i, r] : sources_) {
      const int v = k < 16 ? k : std::uniform_int_distribution<int>(r.facts.min, r.facts.max)(random);
      // Notes elsewhere in the patch would bring warnings of their own.
      Put(p, r, r.Plain(std::clamp(v, r.facts.min, r.facts.max)) ? v : r.facts.min);
    }
    bases.push_back(p);
  }
  std::map<std::string, std::string> problems;  // the problem, with the values of its first case
  int carried = 0;
  for (const auto& [i, s] : sources_) {
    std::vector<int> plain;
    for (int v = s.facts.min; v <= s.facts.max; ++v)
      if (s.Plain(v)) plain.push_back(v);
    if (plain.size() < 2) continue;
    const int middle = plain[plain.size() / 2 - 1], next = plain[plain.size() / 2];
    std::vector<int> values{plain.front(), plain.back()};
    for (const auto& [v, beats] : s.notes) values.push_back(v);
    // A number without notes is looked at where it could land on notes, in one of the patches.
    const bool notes = !s.notes.empty();
    if (!notes && !s.numeric) continue;
    int judged = 0;
    for (size_t b = notes ? 0 : 1; b < (notes ? bases.size() : 2) && judged < 2; ++b) {
      cPatch base = bases[b];
      Put(base, s, next);
      const Converted other = Convert(base, pair.to);
      Put(base, s, middle);
      const Converted reference = Convert(base, pair.to);
      std::vector<const Row*> carriers;
      for (const auto& [t, r] : targets_)
        if (Get(reference.patch, r) != Get(other.patch, r)) carriers.push_back(&r);
      if (carriers.empty()) continue;  // the byte does not go over in this patch
      if (!notes && std::all_of(carriers.begin(), carriers.end(), [](const Row* r) { return r->notes.empty(); })) continue;
      std::map<int, Converted> probes;
      for (int v : values) {
        Put(base, s, v);
        probes.emplace(v, Convert(base, pair.to));
      }
      std::set<const Row*> noteCarriers;
      for (const auto& [t, r] : targets_)
        for (const auto& [v, beats] : s.notes)
          if (Get(probes.at(v).patch, r) != Get(probes.at(s.notes.begin()->first).patch, r)) noteCarriers.insert(&r);
      for (const auto& [v, probe] : probes)
        for (const auto& [what, example] : Judge(s, v, reference, probe, carriers, noteCarriers, targets_))
          problems.emplace(s.facts.block + " " + s.facts.param + ": " + what, example);
      ++judged;
    }
    carried += judged > 0 && notes;
  }
  EXPECT_GT(carried, 0);
  for (const auto& [what, example] : problems) ADD_FAILURE() << what << " (" << example << ")";
}

// The first assign's row of `param` among the rows of a model.
const Row* AssignRow(const std::map<int, Row>& rows, const std::string& param) {
  for (const auto& [i, r] : rows)
    if (r.facts.block == "ASSIGN 1" && r.facts.param == param) return &r;
  return nullptr;
}

// A parameter's name without its effect's prefix and its block's name ("Delay Time" of the DELAY
// is its "Time"), letters and digits only.
std::string Kind(const Row& r) {
  std::string p = r.facts.param.substr(r.facts.param.find(':') + 1);
  const auto lower = [](std::string x) {
    std::string out;
    for (unsigned char c : x)
      if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    return out;
  };
  const std::string block = lower(r.facts.block), name = lower(p);
  return name.size() > block.size() && name.rfind(block, 0) == 0 ? name.substr(block.size()) : name;
}

// The first assign pointed at each source byte: where the converted assign points at the same
// parameter and either has notes, its minimum, at each note and at its smallest, middle and
// largest number, goes over as the byte's value would into the byte the target names. (Whether
// each target lands on the same parameter is not checked here.)
TEST_P(ConversionNotes, AssignRangesKeepTheirNotes) {
  const Pair pair = GetParam();
  const Row* target = AssignRow(sources_, "Target");
  const Row* minimum = AssignRow(sources_, "Target Min");
  const Row* maximum = AssignRow(sources_, "Target Max");
  const Row* targetTo = AssignRow(targets_, "Target");
  const Row* minimumTo = AssignRow(targets_, "Target Min");
  ASSERT_TRUE(target && minimum && maximum && targetTo && minimumTo);
  cPatch base;
  base.SetPatchFormat(pair.from);
  for (const auto& [i, r] : sources_) Put(base, r, r.Plain(std::clamp(1, r.facts.min, r.facts.max)) ? 1 : r.facts.min);
  std::map<std::string, std::string> problems;
  int judged = 0;
  for (int n = 0; n <= LastTarget(pair.from); ++n) {
    const auto s = sources_.find(RemapParamIndex(n, pair.from));
    if (s == sources_.end()) continue;
    std::vector<int> plain;
    for (int v = s->second.facts.min; v <= s->second.facts.max; ++v)
      if (s->second.Plain(v)) plain.push_back(v);
    if (plain.size() < 2) continue;
    cPatch p = base;
    Put(p, *target, n);
    Put(p, *maximum, plain[plain.size() / 2]);
    Put(p, *minimum, plain[plain.size() / 2]);
    const Converted reference = Convert(p, pair.to);
    const auto to = targets_.find(RemapParamIndex(Get(reference.patch, *targetTo), pair.to));
    if (to == targets_.end() || Kind(to->second) != Kind(s->second)) continue;
    if (s->second.notes.empty() && to->second.notes.empty()) continue;
    // The converted minimum as the value of the target's byte.
    std::map<int, Row> as{{to->first, to->second}};
    as.at(to->first).index = minimumTo->index;
    as.at(to->first).twoBytes = minimumTo->twoBytes;
    std::vector<int> values{plain.front(), plain[plain.size() / 2 - 1], plain.back()};
    for (const auto& [v, beats] : s->second.notes) values.push_back(v);
    std::map<int, Converted> probes;
    for (int v : values) {
      Put(p, *minimum, v);
      probes.emplace(v, Convert(p, pair.to));
    }
    ++judged;
    for (const auto& [v, probe] : probes)
      for (const auto& [what, example] : Judge(s->second, v, reference, probe, {&as.begin()->second}, {&as.begin()->second}, as))
        problems.emplace("an assign on " + s->second.facts.block + " " + s->second.facts.param + ": " + what, example);
  }
  EXPECT_GT(judged, 0);
  for (const auto& [what, example] : problems) ADD_FAILURE() << what << " (" << example << ")";
}

INSTANTIATE_TEST_SUITE_P(Pairs, ConversionNotes, ::testing::ValuesIn(kPairs), [](const auto& info) {
  return "GT" + std::to_string(info.param.from) + "toGT" + std::to_string(info.param.to);
});

}  // namespace
}  // namespace tnr
