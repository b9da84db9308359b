#pragma once
// The editor's page model without a window: its check objects over stand-in pictures and
// captions, a view that records what changed and measures captions by a rule of the test, the
// hooks of the other editing parts recording their calls, and page codes routed to the test's own
// layouts.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/FixtureProgramData.h"
#include "../support/ProgramDataFiles.h"
#include "EditorRig.h"
#include "editor/EditorState.h"
#include "midi/PatchSenders.h"

namespace tnr::testing {

struct FakePicture : CheckRadioPicture {
  int32_t glyph = 0, left = 0, top = 0;
  bool visible = false;
  void ShowGlyph(int32_t g) override { glyph = g; }
  void SetTop(int32_t t) override { top = t; }
  void SetLeft(int32_t l) override { left = l; }
  void SetVisible(bool v) override { visible = v; }
  bool Visible() const override { return visible; }
  void ClearToolTip() override {}
};

struct FakeLabel : CheckRadioLabel {
  int32_t left = 0, top = 0;
  bool visible = false;
  std::string text;
  void SetTop(int32_t t) override { top = t; }
  void SetLeft(int32_t l) override { left = l; }
  void SetVisible(bool v) override { visible = v; }
  void SetText(const std::string& t) override { text = t; }
  TwipsRect Bounds() const override { return {left, top, 600, 210}; }
};

struct RecordingView : PageView {
  std::vector<std::pair<PagePart, int>> changes;
  // Captions measure 100 twips a letter unless the test gives a width.
  std::map<std::string, double> widths;
  void PartChanged(PagePart part, int index) override { changes.emplace_back(part, index); }
  double TextWidth(const std::string& ansi) const override {
    const auto it = widths.find(ansi);
    return it != widths.end() ? it->second : 100.0 * static_cast<double>(ansi.size());
  }
};

struct PageRig {
  // The fixture's tables, or tables the test keeps (they are large when every name is needed).
  explicit PageRig(ProgramData* tables = nullptr)
      : ownData(tables ? ProgramData{} : MakeFixtureProgramData()), data(tables ? *tables : ownData) {
    CheckParts type;
    for (int i = 0; i < 11; ++i) {
      type.images.push_back(&typePictures[i]);
      type.labels.push_back(&typeLabels[i]);
    }
    std::array<CheckParts, kPageChecks> parts;
    for (int k = 0; k < kPageChecks; ++k) {
      const int n = kCheckStyles[k].numChecks;
      for (int i = 0; i < n; ++i) parts[k].images.push_back(&pictures[k][i]);
      for (int i = 0; i < (n == 1 ? 1 : n + 1); ++i) parts[k].labels.push_back(&labels[k][i]);
    }
    state.SetUp(type, parts, 15, 15);
    state.page.SetView(&view);
    state.page.geometry = {.subFxFrameTop = 270, .fxLineY = 4125, .innerWidth = 8625, .masterFrameTop = 300,
                           .masterFrameHeight = 1560};
    EditorHooks& h = state.hooks;
    h.BuildTypeSelector = [this](int32_t kind) {
      calls.push_back("type selector " + std::to_string(kind));
      return kind >= 0 ? selectorBottom : 0;
    };
    h.ShowTypeIndicators = [this] { calls.push_back("type marks"); };
    h.ShowScrollArrows = [this](int32_t first) { calls.push_back("arrows " + std::to_string(first)); };
    h.ShowAssignBlockState = [this] { calls.push_back("assign state"); };
    h.PlaceAssignControls = [this] {
      calls.push_back("assign controls back");
      state.page.ranges[0].left = 4125;
    };
    h.SetUpPagePresets = [this] { calls.push_back("presets"); };
    h.UpdateSignSwitch = [this] { calls.push_back("sign switch"); };
    h.DrawEffectChain = [this] { calls.push_back("chain"); };
    h.LoadAssign = [this] { calls.push_back("load assign"); };
    h.Scroll = [this](int32_t n) { calls.push_back("scroll " + std::to_string(n)); };
    h.EndChainDrag = [this] { calls.push_back("end chain drag"); };
  }

  // A patch of the model in the edit buffer, all bytes `fill`, which the unit plays.
  void Edit(int32_t model, uint8_t fill = 0) {
    state.Model = model;
    state.PatchBaseAddress = EditTempAddress(model);
    state.EditBuffer.fill(fill);
    state.BufferHeard();
  }
  // The page of `code` built as the block selector builds one.
  void Show(int32_t code, int32_t mode = -1) {
    state.PreviousPageCode = state.PageCode;
    state.PageCode = code;
    state.page.ShowPage(mode);
  }
  void Route(std::vector<PageRoute> r) {
    routes = std::move(r);
    state.page.SetRoutes(routes);
  }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  std::vector<std::string> ValueControls() const {
    std::vector<std::string> out;
    for (int i = 0; i < state.PageValueCount; ++i) {
      const PageControlRef& r = state.PageValueControls[static_cast<size_t>(i)];
      out.push_back((r.kind == PageControlKind::kKnob ? "knob " : "slider ") + std::to_string(r.index));
    }
    return out;
  }
  cCheckRadio& CheckObject(PageCheck k) { return *state.PageChecks()[k]; }

  ProgramData ownData;
  ProgramData& data;
  LoopLink midi;
  EditorState state{midi.link, midi.clock, data};
  std::array<FakePicture, 11> typePictures;
  std::array<FakeLabel, 11> typeLabels;
  std::array<std::array<FakePicture, 5>, kPageChecks> pictures;
  std::array<std::array<FakeLabel, 6>, kPageChecks> labels;
  RecordingView view;
  std::vector<PageRoute> routes;
  std::vector<std::string> calls;
  int32_t selectorBottom = 690;
};

// The program's own data files, read once for all the tests of the program.
inline ProgramData& ProgramTables() {
  static ProgramData tables;
  static bool loaded = false;
  if (!loaded) {
    LoadProgramData(tables);
    loaded = true;
  }
  return tables;
}

inline const char* const kPageCheckNames[kPageChecks] = {"Check1a", "Check1b", "Check1c", "Check1d",
                                                         "Check2a", "Check2b", "Check3a", "Check3b",
                                                         "Check4a", "Check4b", "Check5a", "Check5b"};

}  // namespace tnr::testing
