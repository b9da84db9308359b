// The frame around a page: its heading, the type selector of its block and the selector's scroll
// window, and the frame's size and place between the type selector and the block selector.
#include <algorithm>

#include "editor/EditorState.h"
#include "editor/PageModel.h"
#include "editor/TypeSelector.h"
#include "model/DataTables.h"

namespace tnr {
namespace {

enum class SelectorRule : uint8_t { kFixed, kScrolling, kAssign };

// Which selected choice an assign selector shows: a fixed one, or the assign shown plus a shift.
struct SelectorRow {
  int32_t first, last;
  int32_t kind;
  SelectorRule rule;
  const char* prefix;
  int32_t choice;         // fixed and assign rows: the choice (assign: with fromAssign)
  bool fromAssign;        // assign rows: AssignChoice + choice
  int32_t largestFirst;   // scrolling rows: the largest FirstVisibleType
};

constexpr SelectorRow kSelectors[] = {
    {300, 305, 0, SelectorRule::kFixed, "SFX ", 0, false, 0},
    {306, 307, 3, SelectorRule::kFixed, "", 0, false, 0},
    {308, 309, 5, SelectorRule::kFixed, "", 0, false, 0},
    {313, 324, 8, SelectorRule::kScrolling, "MOD ", 0, false, 1},
    {500, 501, 1, SelectorRule::kFixed, "", 0, false, 0},
    {502, 503, 4, SelectorRule::kFixed, "", 0, false, 0},
    {504, 505, 6, SelectorRule::kFixed, "", 0, false, 0},
    {511, 520, 9, SelectorRule::kScrolling, "MOD ", 0, false, 0},
    {600, 608, 2, SelectorRule::kFixed, "FX1 ", 0, false, 0},
    {609, 611, 7, SelectorRule::kFixed, "", 0, false, 0},
    {615, 630, 10, SelectorRule::kScrolling, "FX2 ", 0, false, 5},
    {800, 821, 14, SelectorRule::kScrolling, "FX1 ", 0, false, 11},
    {822, 823, 13, SelectorRule::kFixed, "", 0, false, 0},
    {829, 861, 15, SelectorRule::kScrolling, "FX2 ", 0, false, 22},
    {1000, 1001, 16, SelectorRule::kFixed, "", 0, false, 0},
    {1006, 1039, 17, SelectorRule::kScrolling, "FX1 ", 0, false, 23},
    {1040, 1073, 18, SelectorRule::kScrolling, "FX2 ", 0, false, 23},
    {329, 329, 11, SelectorRule::kAssign, "ASSIGN ", 0, false, 0},
    {526, 526, 11, SelectorRule::kAssign, "ASSIGN ", 0, false, 0},
    {635, 635, 11, SelectorRule::kAssign, "ASSIGN ", 0, false, 0},
    {330, 330, 11, SelectorRule::kAssign, "ASSIGN ", 1, false, 0},
    {527, 527, 11, SelectorRule::kAssign, "ASSIGN ", 1, false, 0},
    {636, 636, 11, SelectorRule::kAssign, "ASSIGN ", 1, false, 0},
    {331, 331, 11, SelectorRule::kAssign, "ASSIGN ", 2, true, 0},
    {528, 528, 11, SelectorRule::kAssign, "ASSIGN ", 2, true, 0},
    {637, 637, 11, SelectorRule::kAssign, "ASSIGN ", 2, true, 0},
    {866, 866, 12, SelectorRule::kAssign, "ASSIGN ", 0, false, 0},
    {867, 867, 12, SelectorRule::kAssign, "ASSIGN ", 1, true, 0},
    {1081, 1081, 19, SelectorRule::kAssign, "ASSIGN ", 0, true, 0},
};

constexpr int32_t kMasterPages[] = {328, 525, 634, 865, 1080};

// The space between a type selector (or the chain) and the vertical lines of a page frame that
// meets it.
constexpr int32_t kLinesClearance = 90;

const SelectorRow* SelectorOf(int32_t code) {
  for (const SelectorRow& r : kSelectors)
    if (code >= r.first && code <= r.last) return &r;
  return nullptr;
}

bool IsAssignPageCode(int32_t c) {
  return (c >= 329 && c <= 331) || (c >= 526 && c <= 528) || (c >= 635 && c <= 637) || c == 866 || c == 867 ||
         c == 1081;
}

// The text table of a model's scrolling type captions (the GT-5 shows its own list, fixed).
int TypeCaptionTable(int32_t model) {
  switch (model) {
    case kGT3: return 16;
    case kGT6: return 18;
    case kGT8: return 19;
    case kGT10: return 112;
    default: return 0;
  }
}

// The models whose type names are too long for a choice's caption: they show the short name that
// heads the type's page ("HR" of "HR : Harmonist"), the full name on hover.
bool ShortTypeCaptions(int32_t model) { return model == kGT8 || model == kGT10; }

std::string ShortName(std::string_view title) {
  const size_t colon = title.find(" : ");
  return std::string(colon == std::string_view::npos ? title : title.substr(0, colon));
}

// The type choice a selector of `kind` marks for the page of `type`: none when the block's type
// byte names no type of the list (its first type's page stands in then), so that every choice,
// the first too, can still be picked.
int32_t MarkedType(const EditorState& s, int32_t kind, int32_t type) {
  const TypeSelectorKind* k = TypeSelectorKindOf(kind);
  if (k && k->typeByte >= 0 && k->typeByte < kPatchBytes && s.EditBuffer[static_cast<size_t>(k->typeByte)] != type)
    return -1;
  return type;
}

}  // namespace

void PageModel::SetPageFrame(int32_t width, int32_t height, const std::string& title) {
  s_.HeadingPrefix.clear();
  s_.PageTitle = title;
  const int32_t c = s_.PageCode;
  auto build = [this](int32_t kind) {
    return s_.hooks.BuildTypeSelector ? s_.hooks.BuildTypeSelector(kind) : int32_t{0};
  };
  int32_t top = 0;
  // Only the scrolling selectors of long type names show full names on hover.
  typeTips = {};
  Changed(PagePart::kTypeTips, 0);
  if (const SelectorRow* r = SelectorOf(c)) {
    switch (r->rule) {
      case SelectorRule::kFixed:
        top = build(r->kind);
        if (s_.SubFxChecks) s_.SubFxChecks->SetSelected(MarkedType(s_, r->kind, c - r->first));
        s_.HeadingPrefix = r->prefix;
        break;
      case SelectorRule::kScrolling: {
        // The page's type stays inside the window of eleven choices.
        const int32_t type = c - r->first;
        int32_t& f = s_.FirstVisibleType;
        if (f > type) f = type;
        if (f < type - 10) f = type - 10;
        f = std::min(f, r->largestFirst);
        // The GT-5's ten types all show: its window stays at the first.
        if (r->kind == 9) f = 0;
        s_.HeadingPrefix = r->prefix;
        top = build(r->kind);
        SetTypeSelectorStyle();
        break;
      }
      case SelectorRule::kAssign:
        top = build(r->kind);
        RunHook(s_.hooks.ShowTypeIndicators);
        if (s_.SubFxChecks) s_.SubFxChecks->SetSelected(r->fromAssign ? s_.AssignChoice + r->choice : r->choice);
        s_.HeadingPrefix = r->prefix;
        break;
    }
  } else if (std::find(std::begin(kMasterPages), std::end(kMasterPages), c) != std::end(kMasterPages)) {
    build(-1);
    top = geometry.masterFrameTop + geometry.masterFrameHeight;
  } else {
    build(-1);
  }

  // The heading: the block's preset in effect, or on an assign page the controller's.
  std::string preset;
  if (IsAssignPageCode(c)) {
    s_.IsAssignPage = true;
    const int32_t k = s_.AssignChoice + 2;
    if (k >= 0 && k < static_cast<int32_t>(s_.AssignPresetText.size())) preset = s_.AssignPresetText[k];
  } else {
    s_.IsAssignPage = false;
    const int32_t b = s_.SelectedBlock;
    if (b >= 0 && b < static_cast<int32_t>(s_.BlockPresetText.size())) preset = s_.BlockPresetText[b];
  }
  heading = s_.HeadingPrefix + s_.PageTitle + preset;
  Changed(PagePart::kHeading, 0);
  RunHook(s_.hooks.ShowScrollArrows, s_.FirstVisibleType);

  // Centred between the type selector (or the chain on a master page) and the block selector.
  frame.backWidth = width - 30;
  frame.backHeight = height - 120;
  frame.width = width;
  frame.height = height - 90;
  const bool above = top != 0;  // a type selector or the chain stands above the frame
  if (top == 0) top = geometry.subFxFrameTop;
  frame.top = (top + geometry.fxLineY - height) / 2 + 45;
  frame.linesTop = above && frame.top <= top ? kLinesClearance : 0;
  frame.left = (geometry.innerWidth - width) / 2;
  Changed(PagePart::kPageFrame, 0);
}

void PageModel::SetTypeSelectorStyle() {
  int32_t base = 0;
  switch (s_.Model) {
    case kGT3: base = 313; break;
    case kGT5: base = 511; break;
    case kGT6: base = 615; break;
    case kGT8: base = s_.PageCode < 822 ? 800 : 829; break;
    case kGT10: base = s_.PageCode < 1040 ? 1006 : 1040; break;
    default: return;
  }
  if (!s_.SubFxChecks) return;
  typeTips = {};
  if (const int table = TypeCaptionTable(s_.Model)) {
    static_assert(ProgramData::kTextTableCount >= 112);
    const std::vector<std::string>& names = data_.textTables[static_cast<size_t>(table)];
    if (ShortTypeCaptions(s_.Model)) {
      std::vector<std::string> shortNames;
      for (int32_t i = 0; i < static_cast<int32_t>(typeTips.size()); ++i) {
        const int32_t type = s_.FirstVisibleType + i;
        const PageRoute* route = FindPageRoute(routes_, base + type);
        const std::string full = type >= 0 && type < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(type)] : "";
        shortNames.push_back(route && !route->title.empty() ? ShortName(route->title) : full);
        typeTips[static_cast<size_t>(i)] = full;
      }
      s_.SubFxChecks->SetText(shortNames);
    } else {
      s_.SubFxChecks->SetTextEx(names, s_.FirstVisibleType);
    }
  }
  Changed(PagePart::kTypeTips, 0);
  const int32_t d = s_.PageCode - base - s_.FirstVisibleType;
  const bool marked = MarkedType(s_, s_.TypeSelectorKind, s_.PageCode - base) >= 0;
  s_.SubFxChecks->SetSelected(marked && d >= 0 && d <= 10 ? d : -1);
}

}  // namespace tnr
