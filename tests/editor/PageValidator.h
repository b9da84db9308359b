#pragma once
// What every page layout must keep, checked by building its page: with the program's data files
// every row runs (no pool element missing, no byte outside the patch, no seventeenth knob or
// fader), the frame is set once, each pool element is placed at most once, each radio group's
// name holds its choices, the block offset is its block's switch address and is set, and every
// byte bound lies in the block's own bytes; a check box binds a byte whose largest value is 1, a
// knob starts where the units' published facts start its byte (unless the facts' exceptions list
// it with the reason), and every knob, fader and check box shows the name the facts give its byte
// (or the shorter name they excuse). Each page is built over a patch of zeros and one of ones, so that pages that
// choose their bytes by the patch (the pre-amp's channels) show both.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/HwFacts.h"
#include "PageRig.h"
#include "model/AddressMap.h"
#include "model/Ansi.h"
#include "model/DataTables.h"
#include "model/TwoByteParameters.h"

namespace tnr::testing {

// The smallest value of each byte of a model: the facts' (0 for a byte they name no range of), or
// a knob minimum their exceptions list ("knob", the byte, the minimum, the reason).
inline const std::map<int, int>& FactsMinimums(int32_t model) {
  static std::map<int32_t, std::map<int, int>> cache;
  auto [it, fresh] = cache.try_emplace(model);
  if (fresh) {
    for (const auto& [i, row] : ReadFactsRows(model)) it->second[i] = row.min;
    for (const std::vector<std::string>& e : ReadFactsExceptions(model, "knob"))
      if (e.size() == 3 && !e[2].empty()) it->second[std::stoi(e[0])] = std::stoi(e[1]);
  }
  return it->second;
}

inline int FactsMinimum(int32_t model, int32_t byte) {
  const std::map<int, int>& m = FactsMinimums(model);
  const auto it = m.find(byte);
  return it == m.end() ? 0 : it->second;
}

// A name as a page compares it: without an effect's short prefix ("ACS:"), case and blanks.
inline std::string PageName(const std::string& name) {
  std::string s = name;
  const size_t colon = s.find(':');
  if (colon != std::string::npos && colon <= 4 && s.substr(0, colon).find(' ') == std::string::npos)
    s = s.substr(colon + 1);
  return NormalName(s);
}

// What is wrong with the name (UTF-8) a control on byte b of the model shows: none of the names
// the byte may be shown under. Empty when right or when the facts name no such byte.
inline std::string NameProblem(const ProgramData& data, int32_t model, int32_t b, const std::string& shown) {
  const std::vector<std::string> names = NamesOfByte(data, model, b);
  if (names.empty() || std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return PageName(n) == PageName(shown);
      }))
    return {};
  return "is named \"" + shown + "\", the facts name byte " + std::to_string(b) + " \"" + names.front() + "\"";
}

inline bool IsMasterPage(int32_t code) {
  return code == 328 || code == 525 || code == 634 || code == 865 || code == 1080;
}

// The problems of one page, each a line naming the code and the row; none for a good page.
inline std::vector<std::string> ValidatePage(PageRig& rig, const PageRoute& route) {
  std::set<std::string> out;
  const std::string code = "page " + std::to_string(route.code) + ": ";
  const EditorModelRow* model = EditorRowOf(route.model);
  if (!model) return {code + "no model " + std::to_string(route.model)};
  const bool assignBlock = route.block == model->AssignBlock();
  const int32_t onOff = route.block >= 0 && static_cast<size_t>(route.block) < model->onOffBytes.size()
                            ? model->onOffBytes[static_cast<size_t>(route.block)]
                            : -1;

  // The offset a page sends block switches and presets to is its block's switch. The GT-5's
  // switches are bits of bytes 0..3, and the pedal and assign pages and the GT-10's pedal
  // functions address their own controllers.
  if (route.offset != kNoBlockOffset && route.model != kGT5 && route.code != 1077 && !assignBlock) {
    const int32_t expected = onOff < 0 ? -1 : ParamIndexToAddress(onOff, 0, route.model);
    if (route.offset != expected)
      out.insert(code + "block offset " + std::to_string(route.offset) + ", its block's switch is at " +
                 std::to_string(expected));
  }
  // A block's bytes run from its switch to the next block's. The GT-5 names, in place of a
  // switch, the byte before a block's first: there the next block's is the last of this one.
  int32_t next = PageModel::TableSize(route.model);
  for (int32_t b : model->onOffBytes)
    if (b > onOff && b < next) next = route.model == kGT5 ? b + 1 : b;
  const bool ownBytes = onOff >= 0 && !assignBlock && !IsMasterPage(route.code);

  constexpr int32_t kUnset = 0x7F7F7F7F;
  const std::span<const PageRoute> routes = rig.state.page.Routes();
  rig.state.page.SetRoutes(std::span<const PageRoute>(&route, 1));
  for (uint8_t fill : {uint8_t{0}, uint8_t{1}}) {
    rig.Edit(route.model, fill);
    rig.state.AssignChoice = 0;
    rig.state.BlockAddress = kUnset;
    rig.state.PageCode = -1;
    rig.Show(route.code);
    const PageModel& p = rig.state.page;
    int frames = 0;
    std::map<std::pair<RowKind, int>, int> placed;
    for (const PageBuildStep& s : p.LastBuild()) {
      const std::string row = code + "row " + std::to_string(s.row) + ": ";
      if (s.skipped) out.insert(row + "skipped (" + s.why + ")");
      if (s.kind == RowKind::kFrame) ++frames;
      const bool pooled = s.kind == RowKind::kKnob || s.kind == RowKind::kSlider || s.kind == RowKind::kCheck ||
                          s.kind == RowKind::kCaption || s.kind == RowKind::kVLine || s.kind == RowKind::kHLine ||
                          s.kind == RowKind::kHLine2;
      if (pooled && ++placed[{s.kind, s.element}] == 2) out.insert(row + "places a pool element a second time");
      const bool binds = s.kind == RowKind::kKnob || s.kind == RowKind::kSlider || s.kind == RowKind::kCheck;
      if (!binds || s.skipped) continue;
      const int32_t b = s.param;
      if (b < 0 || b >= PageModel::kControllerId) continue;  // "Edit", "Back" and the controller knob
      if (b >= PageModel::TableSize(route.model)) out.insert(row + "byte " + std::to_string(b) + " outside the patch");
      const int32_t last = s.kind == RowKind::kKnob && IsTwoByteParameter(b, route.model) ? b + 1 : b;
      if (ownBytes && (b <= onOff || last >= next))
        out.insert(row + "byte " + std::to_string(b) + " outside its block's bytes " + std::to_string(onOff + 1) +
                   ".." + std::to_string(next - 1));
      if (s.kind == RowKind::kCheck) {
        const int choices = kCheckStyles[s.element].numChecks;
        // A box turns its byte off and on: a byte of a wider range would be written 0 or 1.
        const ModelTables* tables = rig.data.Tables(route.model);
        if (choices == 1 && tables && static_cast<size_t>(b) < tables->maxValues.size() &&
            tables->maxValues[static_cast<size_t>(b)] != 1)
          out.insert(row + "a check box on byte " + std::to_string(b) + ", whose largest value is " +
                     std::to_string(tables->maxValues[static_cast<size_t>(b)]));
        const std::string name = p.ParamName(b);
        const auto marks = std::count(name.begin(), name.end(), '!');
        if (choices > 1 && marks != choices)
          out.insert(row + "the name of byte " + std::to_string(b) + " (\"" + name + "\") holds " +
                     std::to_string(marks) + " choices for a group of " + std::to_string(choices));
      }
    }
    if (frames != 1) out.insert(code + "sets its frame " + std::to_string(frames) + " times");
    // Every control shows the name of the byte it sets.
    const auto named = [&](const std::string& what, int32_t b, const std::string& shown) {
      if (b < 0 || b >= PageModel::TableSize(route.model)) return;
      if (std::string problem = NameProblem(rig.data, route.model, b, AnsiToUtf8(shown)); !problem.empty())
        out.insert(code + what + " on byte " + std::to_string(b) + " " + problem);
    };
    for (size_t k = 0; k < p.knobs.size(); ++k)
      if (p.knobs[k].visible) named("knob " + std::to_string(k), p.knobs[k].tFormat, p.knobs[k].name);
    for (size_t k = 0; k < p.sliders.size(); ++k)
      if (p.sliders[k].visible) named("fader " + std::to_string(k), p.sliders[k].tFormat, p.sliders[k].name);
    for (int k = 0; k < kPageChecks; ++k) {
      if (!p.checkShown[static_cast<size_t>(k)]) continue;
      const int choices = kCheckStyles[k].numChecks;
      // A box's caption is its name; a group's heading, after its choices, its title.
      named("check " + std::to_string(k), rig.state.PageChecks()[static_cast<size_t>(k)]->TFormat(),
            rig.labels[static_cast<size_t>(k)][choices == 1 ? 0 : static_cast<size_t>(choices)].text);
    }
    // The knobs as the page left them, rebound by the page's own calls included.
    for (size_t k = 0; k < p.knobs.size(); ++k) {
      const KnobPart& knob = p.knobs[k];
      if (!knob.visible || knob.tFormat < 0 || knob.tFormat >= PageModel::TableSize(route.model)) continue;
      const int minimum = FactsMinimum(route.model, knob.tFormat);
      if (knob.min != minimum)
        out.insert(code + "knob " + std::to_string(k) + " on byte " + std::to_string(knob.tFormat) + " starts at " +
                   std::to_string(knob.min) + ", the facts at " + std::to_string(minimum));
    }
    if (rig.state.PageValueCount > PageModel::kValueControls) out.insert(code + "more than 16 knobs and faders");
    const int32_t address = route.offset == kNoBlockOffset ? kUnset : (rig.state.PatchBaseAddress | route.offset);
    if (rig.state.BlockAddress != address)
      out.insert(code + (route.offset == kNoBlockOffset ? "sets a block address it has none of"
                                                        : "does not set its block address"));
  }
  rig.state.page.SetRoutes(routes);
  return {out.begin(), out.end()};
}

}  // namespace tnr::testing
