// The patch report against the units' published facts: on every model every byte the facts name
// is listed, under its facts name (or the shorter name the facts' exceptions list gives a byte
// named alike). A byte counts as listed when, changed, it brings a new row under that name that
// shows its new value; its name bytes change the patch line and its chain bytes the effect order
// instead. The patches hold values within the facts' ranges: first every byte at one value (so
// each type comes up, its switches and modes with it), then, where a type's rows still lack some,
// that type with the bytes that decide which of its parameters apply at each value.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "../support/HwFacts.h"
#include "../support/ProgramDataFiles.h"
#include "ReportTestSupport.h"
#include "files/PatchReport.h"
#include "model/Ansi.h"
#include "model/Applicability.h"
#include "model/SystemDataStore.h"

namespace tnr {
namespace {

using testing::FactsRow;

bool TwoBytes(const FactsRow& r) { return r.display.rfind("2 bytes", 0) == 0; }

// The label of report line `at`, normalised: the text before the value column, or the line
// before when the label filled it.
std::string LabelAt(const std::vector<std::string>& lines, size_t at) {
  const std::string& l = lines[at];
  const bool alone = l.size() > 31 && l.find_first_not_of(' ') == 31 && at > 0;
  const std::string label = alone ? lines[at - 1] : l.substr(0, 31);
  const bool ascii = std::all_of(label.begin(), label.end(), [](unsigned char c) { return c < 0x80; });
  return testing::NormalName(ascii ? label : AnsiToUtf8(label));
}

class PatchReportFacts : public ::testing::TestWithParam<int32_t> {
 protected:
  void SetUp() override { testing::LoadProgramData(data_); }

  ProgramData data_;
  SystemDataStore store_;
};

// A report as lines.
struct Listing {
  std::vector<std::string> lines;
  std::unordered_set<std::string> all;
};

TEST_P(PatchReportFacts, EveryNamedByteIsListedUnderItsName) {
  const int32_t model = GetParam();
  ValueFormatter fmt(data_, store_);
  const std::map<int, FactsRow> rows = testing::ReadFactsRows(model);
  const int size = static_cast<int>(data_.Tables(model)->maxValues.size());

  // What each byte is looked for under: the labels it may have, or the patch line (name bytes) or
  // the effect order (chain bytes).
  enum class Kind { kRow, kName, kChain };
  struct Wanted {
    const FactsRow* row;
    Kind kind;
    std::set<std::string> labels;
  };
  std::map<int, Wanted> wanted;
  std::map<int, std::string> missing;  // byte -> how it was listed, if at all
  for (const auto& [i, r] : rows) {
    const std::vector<std::string> names = testing::NamesOfByte(data_, model, i);
    if (names.empty() || i >= size) continue;
    const Kind kind = r.block == "NAME" ? Kind::kName
                      : r.block == "CHAIN" || r.param.rfind("Chain position", 0) == 0 ? Kind::kChain
                                                                                       : Kind::kRow;
    Wanted& w = wanted[i] = {&r, kind, {}};
    for (const std::string& n : names) w.labels.insert(testing::NormalName(n));
    missing[i] = "not listed";
  }

  auto value = [](const cPatch& p, int i, const FactsRow& r) {
    return TwoBytes(r) ? p.Data(i) * 128 + p.Data(i + 1) : p.Data(i);
  };
  auto set = [](cPatch& p, int i, const FactsRow& r, int v) {
    v = std::clamp(v, r.min, r.max);
    if (TwoBytes(r)) {
      p.SetData(i, static_cast<uint8_t>(v / 128));
      p.SetData(i + 1, static_cast<uint8_t>(v % 128));
    } else {
      p.SetData(i, static_cast<uint8_t>(v));
    }
  };
  auto change = [&](cPatch& p, int i) {
    const FactsRow& r = *wanted.at(i).row;
    const int v = value(p, i, r);
    set(p, i, r, v < r.max ? v + 1 : v - 1);
  };
  auto list = [&](const cPatch& p) {
    Listing l;
    l.lines = testing::Lines(PatchInfoText(fmt, p, {}, true));
    l.all.insert(l.lines.begin(), l.lines.end());
    return l;
  };
  // Whether line `at`, new against `old`, shows byte i as patch p holds it: under one of its
  // labels and with its value text (where the text is its own), or as the patch line or the
  // effect order.
  auto shows = [&](const Listing& now, size_t at, const Listing& old, int i, const cPatch& p) {
    if (old.all.count(now.lines[at])) return false;
    const Wanted& w = wanted.at(i);
    if (w.kind == Kind::kName) return now.lines[at].rfind("Patch  ", 0) == 0;
    if (w.kind == Kind::kChain) return at > 0 && now.lines[at - 1] == "Effect Order";
    if (!w.labels.count(LabelAt(now.lines, at))) return false;
    if (w.row->display.find("follow the selected Target") != std::string::npos) return true;
    int32_t code = 0;
    const std::string text = fmt.FormatValueText(value(p, i, *w.row), i, model, code);
    const std::string& l = now.lines[at];
    return l.size() >= text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0;
  };
  auto found = [&](const Listing& now, const Listing& old, int i, const cPatch& p) {
    for (size_t a = 0; a < now.lines.size(); ++a)
      if (shows(now, a, old, i, p)) return true;
    return false;
  };

  // The report of a patch of every byte at `k`, those that decide what applies at `decide`. The
  // missing bytes whose labels it shows are changed in groups that share no label, so that a new
  // row's label tells whose it is; those not found so (a type byte hides its own rows), the name
  // and the chain bytes are changed one at a time. Gives the labels of the report.
  auto visit = [&](int k, int decide) {
    cPatch base;
    base.SetPatchFormat(model);
    for (const auto& [i, r] : rows) set(base, i, r, AffectsApplicability(i, model) ? decide : k);
    const Listing old = list(base);
    std::unordered_set<std::string> labels;
    for (size_t a = 0; a < old.lines.size(); ++a) labels.insert(LabelAt(old.lines, a));
    std::vector<std::pair<std::set<std::string>, std::vector<int>>> groups;
    std::vector<int> alone;
    for (const auto& [i, how] : missing) {
      const Wanted& w = wanted.at(i);
      if (w.kind != Kind::kRow) {
        alone.push_back(i);
        continue;
      }
      if (std::none_of(w.labels.begin(), w.labels.end(), [&](auto& l) { return labels.count(l); })) continue;
      auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& group) {
        return std::none_of(w.labels.begin(), w.labels.end(), [&](auto& l) { return group.first.count(l); });
      });
      if (g == groups.end()) g = groups.insert(groups.end(), {{}, {}});
      g->first.insert(w.labels.begin(), w.labels.end());
      g->second.push_back(i);
    }
    for (const auto& [names, group] : groups) {
      cPatch p = base;
      for (int i : group) change(p, i);
      const Listing now = list(p);
      for (int i : group) (found(now, old, i, p) ? missing.erase(i) : (alone.push_back(i), 0));
    }
    for (int i : alone) {
      cPatch p = base;
      change(p, i);
      const Listing now = list(p);
      if (found(now, old, i, p)) {
        missing.erase(i);
        continue;
      }
      for (size_t a = 0; a < now.lines.size(); ++a)
        if (!old.all.count(now.lines[a]) && !LabelAt(now.lines, a).empty())
          missing[i] = "listed as \"" + LabelAt(now.lines, a) + "\"";
    }
    return labels;
  };

  constexpr int kValues = 40;
  std::vector<std::unordered_set<std::string>> shown;
  for (int k = 0; k < kValues && !missing.empty(); ++k) shown.push_back(visit(k, k));
  // A type whose rows came up without all of them: the bytes that decide, at every value.
  auto lacking = [&](const std::unordered_set<std::string>& labels) {
    return std::any_of(missing.begin(), missing.end(), [&](const auto& m) {
      const std::string& param = wanted.at(m.first).row->param;
      const size_t colon = param.find(':');
      if (colon == std::string::npos) return false;
      const std::string prefix = testing::NormalName(param.substr(0, colon + 1));
      return std::any_of(labels.begin(), labels.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    });
  };
  for (int k = 0; k < static_cast<int>(shown.size()); ++k)
    for (int decide = 0; decide < kValues && lacking(shown[k]); ++decide)
      if (decide != k) visit(k, decide);
  for (const auto& [i, how] : missing)
    ADD_FAILURE() << "byte " << i << " (" << rows.at(i).block << " " << rows.at(i).param << "): " << how;
}

INSTANTIATE_TEST_SUITE_P(Models, PatchReportFacts, ::testing::ValuesIn(kAllModels),
                         [](const auto& info) { return "gt" + std::to_string(info.param); });

}  // namespace
}  // namespace tnr
