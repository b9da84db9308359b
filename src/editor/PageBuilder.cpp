// The one builder of every page: it clears what the page before left, runs the rows of the page
// code's layout (PageLayout.h) through the page operations, and ends every build the same way.
#include <algorithm>
#include <climits>
#include <optional>

#include "editor/EditorState.h"
#include "editor/PageModel.h"

namespace tnr {
namespace {

// The assign pages, after which the assign selector shows the state of all controllers again.
constexpr int32_t kAssignPages[] = {331, 528, 637, 867, 1081};
// The pages that move the first range fader away from its place on the assign page.
constexpr int32_t kRangeMovedPages[] = {635, 866};
// Left position of the first range fader when it sits where the assign page puts it; ClearPage
// compares ranges[0].left with this to decide whether the assign controls must be placed again.
constexpr int32_t kRangeHome = 4065;

// What a code shows while its layout is not given: its frame, title and type selector.
constexpr PageRow kFrameOnly[] = {page::Frame(), page::Base(), page::Offset()};

// Linear membership test over a fixed array; the size comes from the array type, so the constexpr
// lists can be passed directly.
template <typename T, size_t N>
bool Among(const T (&list)[N], T v) {
  return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

// Marks a parameter or value that could not be worked out; Resolve and Evaluate both return it, so
// callers need only one check.
constexpr int32_t kUnresolved = INT32_MIN;

}  // namespace

// Resolve works in int64 so a sum that leaves int32 range becomes kUnresolved instead of wrapping.
// kRel counts from the current block base (BlockBaseIndex 40, n 3 gives 43), kAbs is n as written,
// and kAssignCC steps n per AssignChoice from kControllerId (n 2, choice 3 gives kControllerId +
// 6).
int32_t PageModel::Resolve(const ParamRef& p) const {
  int64_t v = kUnresolved;
  switch (p.kind) {
    case ParamKind::kNone: return kUnresolved;
    case ParamKind::kRel: v = int64_t{s_.BlockBaseIndex} + p.n; break;
    case ParamKind::kAbs: v = p.n; break;
    case ParamKind::kAssignCC: v = kControllerId + int64_t{p.n} * s_.AssignChoice; break;
  }
  return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : kUnresolved;
}

// Computes the number a kSet row writes; byte reads go through the lambda, which yields nothing
// for an index outside the table, so every byte-based kind returns kUnresolved rather than reading
// past EditBuffer.
int32_t PageModel::Evaluate(const PageValue& v, const PageRoute& route) const {
  auto byte = [this](int32_t i) -> std::optional<int32_t> {
    if (!InTable(i)) return std::nullopt;
    return s_.EditBuffer[static_cast<size_t>(i)];
  };
  switch (v.kind) {
    case ValueKind::kConst: return v.a;
    case ValueKind::kCodeBase: return route.base + v.a;
    // A negative choice such as -1 becomes 0.
    case ValueKind::kChoiceOrZero: return std::max(s_.AssignChoice, 0);
    case ValueKind::kByte:
    case ValueKind::kByteIs:
    case ValueKind::kByteChoose: {
      const auto b = byte(Resolve(v.param));
      if (!b) return kUnresolved;
      if (v.kind == ValueKind::kByte) return *b;
      // kByteIs yields a 0/1 flag; kByteChoose, below, gives a when the byte is zero and b
      // otherwise.
      if (v.kind == ValueKind::kByteIs) return *b == v.a ? 1 : 0;
      return *b == 0 ? v.a : v.b;
    }
    case ValueKind::kPair: {
      const int32_t i = Resolve(v.param);
      const auto hi = byte(i);
      // The sentinel plus one is never looked up as if it were an ordinary index.
      const auto lo = i == kUnresolved ? std::nullopt : byte(i + 1);
      if (!hi || !lo) return kUnresolved;
      // High byte first: hi 3 and lo 5 give 3 * 128 + 5 = 389.
      return *hi * 128 + *lo;
    }
  }
  return kUnresolved;
}

// Hides every page-owned control and reports each one through Changed so the view redraws it;
// after that it runs hooks that depend on both the new PageCode and the PreviousPageCode.
void PageModel::ClearPage() {
  masterFrameVisible = false;
  Changed(PagePart::kMasterFrame, 0);
  frame.visible = false;
  Changed(PagePart::kPageFrame, 0);
  // The page's own controls; the block selector, the chain, the type selector, the preset list
  // and the window's lines stay.
  for (int i = 0; i < kKnobs; ++i) {
    knobs[static_cast<size_t>(i)].visible = false;
    Changed(PagePart::kKnob, i);
  }
  for (int i = 0; i < kSliders; ++i) {
    sliders[static_cast<size_t>(i)].visible = false;
    Changed(PagePart::kSlider, i);
  }
  for (int i = 0; i < kRanges; ++i) {
    ranges[static_cast<size_t>(i)].visible = false;
    Changed(PagePart::kRangeSlider, i);
  }
  for (int i = 0; i < kCombos; ++i) {
    combos[static_cast<size_t>(i)].visible = false;
    Changed(PagePart::kAssignList, i);
  }
  for (int i = 0; i < kCaptions; ++i) {
    captions[static_cast<size_t>(i)].visible = false;
    Changed(PagePart::kCaption, i);
  }
  for (int i = 0; i < kAssLabels; ++i) {
    assLabels[static_cast<size_t>(i)].visible = false;
    Changed(PagePart::kAssignLabel, i);
  }
  for (int i = 0; i < kRuleLines; ++i) {
    if (i >= 4 && i < 10) continue;  // the pool has no lines there
    ruleLines[static_cast<size_t>(i)].visible = false;
    Changed(PagePart::kRuleLine, i);
  }
  for (int i = 0; i < kLines2; ++i) {
    lines2[static_cast<size_t>(i)].visible = false;
    Changed(PagePart::kLine2, i);
  }
  line3.visible = false;
  Changed(PagePart::kLine3, 0);
  // The check objects come from the state and a slot may be empty, so only present ones are
  // hidden, while checkShown is reset for every slot.
  const auto checks = s_.PageChecks();
  for (int k = 0; k < kPageChecks; ++k) {
    if (checks[static_cast<size_t>(k)]) checks[static_cast<size_t>(k)]->SetVisible(false);
    checkShown[static_cast<size_t>(k)] = false;
  }
  for (int i = 0; i < kGoButtons; ++i) {
    goButtons[static_cast<size_t>(i)].visible = false;
    goLabels[static_cast<size_t>(i)].visible = false;
    Changed(PagePart::kGoButton, i);
    Changed(PagePart::kGoLabel, i);
  }
  // If the first range fader is away from its home position and the new page is not one that moves
  // it, the hook places the assign controls again.
  if (ranges[0].left != kRangeHome && !Among(kRangeMovedPages, s_.PageCode)) RunHook(s_.hooks.PlaceAssignControls);
  // Leaving an assign page runs the hook that shows the assign block state again.
  if (Among(kAssignPages, s_.PreviousPageCode)) RunHook(s_.hooks.ShowAssignBlockState);
}

// A mode other than 2 hides the range picture. The page is cleared only when the code changed, so
// rebuilding the same page keeps its controls. building_ is saved and restored so a nested call
// leaves the outer flag intact. The value-control list and count are reset before the rows run,
// and PageLoading stays true until the rows and RefreshPage are done.
void PageModel::ShowPage(int32_t mode) {
  if (mode != 2) {
    rangePictureVisible = false;
    Changed(PagePart::kRangePicture, 0);
  }
  const bool outer = building_;
  building_ = true;
  if (s_.PreviousPageCode != s_.PageCode) ClearPage();
  s_.PageLoading = true;
  s_.PageValueControls.fill({});
  s_.PageValueCount = 0;
  lastBuild_.clear();
  // With no route for the code nothing is added, but the page is still refreshed and its frame
  // shown below.
  if (const PageRoute* route = FindPageRoute(routes_, s_.PageCode)) {
    if (route->model != s_.Model) {
      // Another model's page would bind bytes of another layout.
      lastBuild_.push_back(
          {.row = 0, .kind = RowKind::kFrame, .element = 0, .param = 0, .skipped = true, .why = "the page of another model"});
    } else {
      const std::span<const PageRow> rows = PageRowsOf(*route);
      // A route with no rows still gets its frame, title and type selector from kFrameOnly.
      RunRows(*route, rows.empty() ? std::span<const PageRow>(kFrameOnly) : rows);
    }
  }
  RefreshPage();
  building_ = outer;
  // The frame is shown after every build, whether or not a route was found.
  frame.visible = true;
  Changed(PagePart::kPageFrame, 0);
  s_.PageLoading = false;
  // Presets are set up only once PageLoading is false again.
  RunHook(s_.hooks.SetUpPagePresets);
}

// Rows whose model mask excludes the route's model are skipped without a log entry; every other
// row adds one step to lastBuild_, carrying its index in the full list and marked skipped when
// RunRow refuses it.
void PageModel::RunRows(const PageRoute& route, std::span<const PageRow> rows) {
  const ModelMask model = MaskOf(route.model);
  for (size_t i = 0; i < rows.size(); ++i) {
    const PageRow& row = rows[i];
    if (!(row.models & model)) continue;
    PageBuildStep step{.row = static_cast<int>(i), .kind = row.kind, .element = row.element, .param = 0,
                       .skipped = false, .why = {}};
    if (!RunRow(route, row, step)) step.skipped = true;
    lastBuild_.push_back(std::move(step));
  }
}

// Applies one row and returns false when it cannot; refuse stores the reason in step.why and
// yields false, so "Add(...) || refuse(...)" records a reason only on failure.
bool PageModel::RunRow(const PageRoute& route, const PageRow& row, PageBuildStep& step) {
  const int32_t e = row.element;
  auto refuse = [&step](std::string why) {
    step.why = std::move(why);
    return false;
  };
  switch (row.kind) {
    case RowKind::kFrame:
      SetPageFrame(route.width, route.height, std::string(route.title));
      return true;
    case RowKind::kOffset:
      // An offset of kNoBlockOffset leaves the block address as it was.
      if (route.offset != kNoBlockOffset) SetBlockAddress(route.offset);
      return true;
    case RowKind::kKnob:
    case RowKind::kSlider: {
      const bool knob = row.kind == RowKind::kKnob;
      const int32_t p = step.param = Resolve(row.param);
      if (e < 0 || e >= (knob ? kKnobs : kSliders)) return refuse("no such control in the pool");
      // The count of value controls is checked against kValueControls before another knob or fader
      // is added.
      if (s_.PageValueCount >= kValueControls) return refuse("a 17th knob or fader");
      // A knob may also bind an id at or above kControllerId, outside the table; a fader must bind
      // a table byte.
      if (!InTable(p) && !(knob && p >= kControllerId)) return refuse("a byte outside the patch");
      return knob ? AddKnob(e, row.x, row.y, row.colour, p, row.labelWidth, row.min)
                  : AddSlider(e, row.x, row.y, row.labelWidth, p);
    }
    case RowKind::kCheck: {
      const int32_t p = step.param = Resolve(row.param);
      if (e < 0 || e >= kPageChecks) return refuse("no such check object");
      // Besides table bytes, a check accepts exactly -1 and -2 as its parameter.
      if (!InTable(p) && p != -1 && p != -2) return refuse("a byte outside the patch");
      return AddCheck(e, kCheckStyles[e].numChecks, row.x, row.y, p) || refuse("the check object is gone");
    }
    case RowKind::kCaption:
      return AddCaption(e, row.x, row.width, row.y, std::string(row.text), row.noLines) ||
             refuse("no such caption in the pool");
    case RowKind::kHLine:
      AddHLine(row.margin, row.x, row.y);
      return true;
    case RowKind::kHLine2:
      AddHLine2(row.margin, row.x, row.y);
      return true;
    case RowKind::kVLine:
      return AddVLine(e, row.x) || refuse("no such line in the pool");
    case RowKind::kSet: {
      // Caption targets take their text from row.text, so no value is evaluated and they cannot be
      // refused for a byte outside the patch.
      const bool text = row.target == PageTarget::kAssLabelCaption || row.target == PageTarget::kGoLabelCaption;
      const int32_t v = text ? 0 : Evaluate(row.value, route);
      // The parameter is logged even when the value then fails to resolve.
      step.param = row.value.param.kind == ParamKind::kNone ? 0 : Resolve(row.value.param);
      if (v == kUnresolved) return refuse("a byte outside the patch");
      return SetTarget(row, v) || refuse("no such control");
    }
    case RowKind::kCall:
      RunCall(row.call);
      return true;
    case RowKind::kChoiceTips: {
      if (e < 0 || e >= kPageChecks) return refuse("no such check object");
      // One tooltip per choice of this check, built from the current block base and model; only
      // the first numChecks slots are written.
      for (int i = 0; i < kCheckStyles[e].numChecks; ++i)
        choiceTips[static_cast<size_t>(e)][static_cast<size_t>(i)] = ValueToolTip(i, s_.BlockBaseIndex, s_.Model);
      Changed(PagePart::kCheck, e);
      return true;
    }
  }
  // Reached only for a kind the switch above does not name.
  return refuse("an unknown row");
}

// Writes v into the state field or control named by row.target, with row.element as the index; it
// returns false when the element is out of range or the target is not handled. Assign labels and
// go buttons are numbered from 0, combos and ranges from 1.
bool PageModel::SetTarget(const PageRow& row, int32_t v) {
  const int32_t e = row.element;
  auto in = [e](int lo, int hi) { return e >= lo && e <= hi; };
  const std::string text(row.text);
  switch (row.target) {
    case PageTarget::kBlockBaseIndex: s_.BlockBaseIndex = v; return true;
    case PageTarget::kPreampChannelShown: s_.PreampChannelShown = v; return true;
    case PageTarget::kAssignChoice: s_.AssignChoice = v; return true;
    case PageTarget::kAssignTarget: s_.AssignTarget = v; return true;
    case PageTarget::kAssignWaveSource: s_.AssignWaveSource = v != 0; return true;
    case PageTarget::kAssignTargetType:
      // The type is stored as a byte, so values outside 0 to 255 are refused rather than
      // truncated.
      if (!in(0, 3) || v < 0 || v > 255) return false;
      s_.AssignTargetTypes[static_cast<size_t>(e)] = static_cast<uint8_t>(v);
      return true;
    case PageTarget::kPageLoading: s_.PageLoading = v != 0; return true;
    case PageTarget::kMasterFrameVisible:
      masterFrameVisible = v != 0;
      Changed(PagePart::kMasterFrame, 0);
      return true;
    default: break;
  }
  // The grouped tests below depend on each group's PageTarget enumerators lying in one contiguous
  // span; in this group, a target that is neither Left nor Visible sets the text.
  if (row.target >= PageTarget::kAssLabelLeft && row.target <= PageTarget::kAssLabelCaption) {
    if (!in(0, kAssLabels - 1)) return false;
    TextPart& l = assLabels[static_cast<size_t>(e)];
    if (row.target == PageTarget::kAssLabelLeft) l.left = v;
    else if (row.target == PageTarget::kAssLabelVisible) l.visible = v != 0;
    else l.text = text;
    Changed(PagePart::kAssignLabel, e);
    return true;
  }
  if (row.target == PageTarget::kComboLeft || row.target == PageTarget::kComboVisible) {
    // Element 1 is combos[0], and Changed is reported with that zero-based index.
    if (!in(1, kCombos)) return false;
    ListPart& l = combos[static_cast<size_t>(e - 1)];
    if (row.target == PageTarget::kComboLeft) l.left = v;
    else l.visible = v != 0;
    Changed(PagePart::kAssignList, e - 1);
    return true;
  }
  if (row.target >= PageTarget::kRangeLeft && row.target <= PageTarget::kRangeNonOverlap) {
    if (!in(1, kRanges)) return false;
    RangePart& r = ranges[static_cast<size_t>(e - 1)];
    switch (row.target) {
      case PageTarget::kRangeLeft: r.left = v; break;
      case PageTarget::kRangeMax: r.max = v; break;
      case PageTarget::kRangeVisible: r.visible = v != 0; break;
      case PageTarget::kRangeMinValue: r.minValue = v; break;
      case PageTarget::kRangeMaxValue: r.maxValue = v; break;
      case PageTarget::kRangeVLine: r.vLine = v; break;
      // Any other target within the range span sets nonOverlap.
      default: r.nonOverlap = v != 0; break;
    }
    Changed(PagePart::kRangeSlider, e - 1);
    return true;
  }
  if (row.target >= PageTarget::kGoButtonTag && row.target <= PageTarget::kGoButtonVisible) {
    if (!in(0, kGoButtons - 1)) return false;
    GoButtonPart& g = goButtons[static_cast<size_t>(e)];
    if (row.target == PageTarget::kGoButtonTag) g.tag = v;
    else if (row.target == PageTarget::kGoButtonLeft) g.left = v;
    else if (row.target == PageTarget::kGoButtonTop) g.top = v;
    else g.visible = v != 0;
    Changed(PagePart::kGoButton, e);
    return true;
  }
  if (row.target >= PageTarget::kGoLabelLeft && row.target <= PageTarget::kGoLabelCaption) {
    if (!in(0, kGoButtons - 1)) return false;
    TextPart& l = goLabels[static_cast<size_t>(e)];
    if (row.target == PageTarget::kGoLabelLeft) l.left = v;
    else if (row.target == PageTarget::kGoLabelTop) l.top = v;
    else if (row.target == PageTarget::kGoLabelVisible) l.visible = v != 0;
    else l.text = text;
    Changed(PagePart::kGoLabel, e);
    return true;
  }
  return false;
}

// Maps each page call to its hook in s_.hooks; a call not listed does nothing.
void PageModel::RunCall(PageCall call) {
  const EditorHooks& h = s_.hooks;
  switch (call) {
    case PageCall::kUpdateSignSwitch: RunHook(h.UpdateSignSwitch); break;
    case PageCall::kDrawEffectChain: RunHook(h.DrawEffectChain); break;
    case PageCall::kUpdateSliderRanges: RunHook(h.UpdateSliderRanges); break;
    case PageCall::kShowPatchCategory: RunHook(h.ShowPatchCategory); break;
    case PageCall::kSelectAssignTargetBlock: RunHook(h.SelectAssignTargetBlock); break;
    case PageCall::kFillAssignTargetList: RunHook(h.FillAssignTargetList); break;
    case PageCall::kFillAssignParamList: RunHook(h.FillAssignParamList); break;
    case PageCall::kShowAssignSource: RunHook(h.ShowAssignSource); break;
    case PageCall::kLoadAssign: RunHook(h.LoadAssign); break;
  }
}

}  // namespace tnr
