#pragma once
// The editor's parameter pages as data. A page is not designed: it is placed at run time from the
// window's pools of knobs, faders, check boxes, radio groups, captions and lines, each value
// control bound to one patch byte. Every page of every model is a list of rows, read in order by
// the one page builder (PageModel::ShowPage); nothing a page does is code of its own.
//
// Two tables make the pages:
// - The routing table (PageRouting.cpp): one PageRoute per page code, the only table of page
//   codes the editor reads. It gives the code's model, the block selector that shows it, the
//   layout group, the title and frame size passed to the page frame, B (the first patch byte of
//   the page) and the block offset (BlockAddress = PatchBaseAddress | offset; none: BlockAddress
//   stays as the page before left it).
// - The layouts: per group (per code for the pages only one model has) the rows in placing order.
//   Rows of several models may interleave; a row that only some models have says so with Only().
//   A code whose layout has no rows yet shows its frame: Frame(), Base(), Offset().
//
// Rows (helpers in tnr::page):
//   Frame()                 the page frame with the code's size and title (type selector, heading)
//   Offset()                SetBlockAddress(the code's block offset); nothing for a code without one
//   Base(k), BaseAt(n)      BlockBaseIndex := B + k, or n (-1 for pages of absolute bytes)
//   Knob(e, p, x, y, colour, labelWidth, min)   knob pool element e bound to byte p; labelWidth
//                                               0 narrow, 1 wide, 2 wide with room below for a
//                                               long text on three lines, 3 with room below and
//                                               beside it for two (RKnobModel)
//   Slider(e, p, x, y, labelWidth)              fader pool element e; labelWidth -1..4 narrowest
//                                               to widest, 5 the box of 3 with room each side
//   Check(kCheck3a, p, x, y)                    check box (Check1a..1d) or radio group of the
//                                               object's choices (2a/2b: 2 ... 5a/5b: 5)
//   Caption(e, "text", x, y, width, kNoLines)   caption e centred over x .. x + width
//   HLine(x, y, margin), HLine2(x, y, margin)   the page's divider lines
//   VLine(e, x)                                 vertical line e (0, 1 above the divider, 2, 3 below)
//   Set(target, value), Set(target, e, value), SetText(target, e, "text")
//                           a field of the editor or a property of a window control takes a value
//   Call(PageCall::...)     a call into another part of the editor (sign switch, chain, assign
//                           lists, delay rebinding, category)
//   ChoiceTips(kCheck3a)    each choice picture's tool tip: the description of its value
//   Only(GT8 | GT10, row)   the row runs for the codes of those models only
// Bytes: B(k) is BlockBaseIndex + k when the row runs (a page's B+k and C+k alike), At(n) byte
// n, AssignCC(stride) the assign page's controller knob id 10000 + stride x AssignChoice; a check
// box captioned "Edit" or "Back" binds At(-1) or At(-2). Values: Const(n), ByteOf(p), PairOf(p)
// (high seven bits first), ByteIs(p, n) (1 when byte p holds n), ByteChoose(p, a, b) (a while byte
// p is 0, else b), CodeBase(k) (the code's B + k), ChoiceOrZero() (AssignChoice, 0 when negative).
// x and y are twips within the page frame, as the operations take them (they add their own
// offsets). A row that names a pool element the window lacks, a byte outside the model's patch or
// a 17th knob or fader is skipped and logged, never indexed.
#include <climits>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/ModelCodes.h"

namespace tnr {

// Models, as bits of a mask.
using ModelMask = uint8_t;
constexpr ModelMask kMaskGT3 = 1, kMaskGT5 = 2, kMaskGT6 = 4, kMaskGT8 = 8, kMaskGT10 = 16;
constexpr ModelMask kMaskAll = 31;
constexpr ModelMask MaskOf(int32_t model) {
  const int slot = ModelSlot(model);
  return static_cast<ModelMask>(slot < 0 ? 0u : 1u << slot);
}

// The twelve check objects of the pages, in pool order.
enum PageCheck : int16_t {
  kCheck1a, kCheck1b, kCheck1c, kCheck1d, kCheck2a, kCheck2b,
  kCheck3a, kCheck3b, kCheck4a, kCheck4b, kCheck5a, kCheck5b,
};

enum class ParamKind : uint8_t { kNone, kRel, kAbs, kAssignCC };
// The patch byte a row binds or reads, resolved when the row runs.
struct ParamRef {
  ParamKind kind = ParamKind::kNone;
  int32_t n = 0;
};

enum class RowKind : uint8_t {
  kFrame, kOffset, kKnob, kSlider, kCheck, kCaption, kHLine, kHLine2, kVLine, kSet, kCall, kChoiceTips,
};

// What a Set row writes. The first group are fields of the editor; the rest are properties of the
// window's fixed controls, element = the control's index.
enum class PageTarget : uint8_t {
  kBlockBaseIndex, kPreampChannelShown, kAssignChoice, kAssignTarget, kAssignWaveSource,
  kAssignTargetType,  // element 0..3
  kPageLoading,
  kAssLabelLeft, kAssLabelVisible, kAssLabelCaption,  // AssLabel 0..11
  kComboLeft, kComboVisible,                          // Combo1..Combo5 as 1..5
  kRangeLeft, kRangeMax, kRangeVisible, kRangeMinValue, kRangeMaxValue, kRangeVLine,
  kRangeNonOverlap,                                   // DblVSlider1, DblVSlider2 as 1, 2
  kGoButtonTag, kGoButtonLeft, kGoButtonTop, kGoButtonVisible,
  kGoLabelLeft, kGoLabelTop, kGoLabelVisible, kGoLabelCaption,  // GoButton, GoLabel 0..1
  kMasterFrameVisible,
};

enum class ValueKind : uint8_t { kConst, kByte, kPair, kByteIs, kByteChoose, kCodeBase, kChoiceOrZero };
struct PageValue {
  ValueKind kind = ValueKind::kConst;
  ParamRef param{};
  int32_t a = 0;
  int32_t b = 0;
};

// The calls a page makes into the other parts of the editor (EditorHooks).
enum class PageCall : uint8_t {
  kUpdateSignSwitch, kDrawEffectChain, kUpdateSliderRanges, kShowPatchCategory,
  kSelectAssignTargetBlock, kFillAssignTargetList, kFillAssignParamList, kShowAssignSource, kLoadAssign,
};

struct PageRow {
  RowKind kind = RowKind::kFrame;
  ModelMask models = kMaskAll;
  int16_t element = 0;  // pool element, check object, or the Set target's index
  ParamRef param{};
  int32_t x = 0;
  int32_t y = 0;
  int32_t colour = 0;      // knob picture 0..4
  int32_t labelWidth = 0;  // knob and fader value-box layout
  int32_t min = 0;         // knob minimum
  int32_t width = 0;       // caption span
  bool noLines = false;    // caption without rule lines
  int32_t margin = 0;      // divider's right margin
  PageTarget target = PageTarget::kBlockBaseIndex;
  PageValue value{};
  PageCall call = PageCall::kUpdateSignSwitch;
  std::string_view text{};
};

// A code's block offset when its page sets none.
constexpr int32_t kNoBlockOffset = INT32_MIN;

struct PageRoute {
  int32_t code;
  int32_t model;
  int32_t block;  // the block selector whose page it is
  int32_t group;  // the layout group
  std::string_view title;
  int32_t width;   // frame, twips
  int32_t height;
  int32_t base;    // B
  int32_t offset;  // block offset, or kNoBlockOffset
  std::span<const PageRow> rows = {};  // the layout; empty: the program's layout of the group
};

// The program's routing table: all 249 page codes, ascending.
std::span<const PageRoute> ProgramPageRoutes();
// The route of a code, or nullptr.
const PageRoute* FindPageRoute(std::span<const PageRoute> routes, int32_t code);
// The rows of a route: its own, else the program's layout of its group (or of its code, for the
// pages only one model has). Empty while a layout is not given.
std::span<const PageRow> PageRowsOf(const PageRoute& route);

// The program's layouts, in three tables: the effect pages several models share (by group), the
// pedal and assign pages (by group) and the pages only one model has (by code).
std::span<const PageRow> SharedLayoutRows(int32_t group);
std::span<const PageRow> AssignLayoutRows(int32_t group);
std::span<const PageRow> ModelLayoutRows(int32_t code);
// The groups whose pages are laid out per code.
constexpr bool IsModelOnlyGroup(int32_t group) {
  return group == 3 || group == 25 || group == 31 || group == 47 || group == 56;
}
constexpr bool IsAssignGroup(int32_t group) { return group >= 22 && group <= 24; }

// The helpers the layouts are written with.
namespace page {

inline constexpr ModelMask GT3 = kMaskGT3, GT5 = kMaskGT5, GT6 = kMaskGT6, GT8 = kMaskGT8, GT10 = kMaskGT10;
inline constexpr bool kNoLines = true;

constexpr ParamRef B(int32_t k) { return {ParamKind::kRel, k}; }
constexpr ParamRef At(int32_t n) { return {ParamKind::kAbs, n}; }
constexpr ParamRef AssignCC(int32_t stride) { return {ParamKind::kAssignCC, stride}; }

constexpr PageValue Const(int32_t n) { return {ValueKind::kConst, {}, n, 0}; }
constexpr PageValue ByteOf(ParamRef p) { return {ValueKind::kByte, p, 0, 0}; }
constexpr PageValue PairOf(ParamRef p) { return {ValueKind::kPair, p, 0, 0}; }
constexpr PageValue ByteIs(ParamRef p, int32_t n) { return {ValueKind::kByteIs, p, n, 0}; }
constexpr PageValue ByteChoose(ParamRef p, int32_t ifZero, int32_t otherwise) {
  return {ValueKind::kByteChoose, p, ifZero, otherwise};
}
constexpr PageValue CodeBase(int32_t k) { return {ValueKind::kCodeBase, {}, k, 0}; }
constexpr PageValue ChoiceOrZero() { return {ValueKind::kChoiceOrZero, {}, 0, 0}; }

constexpr PageRow Frame() { return {.kind = RowKind::kFrame}; }
constexpr PageRow Offset() { return {.kind = RowKind::kOffset}; }
constexpr PageRow Set(PageTarget target, int16_t element, PageValue value) {
  return {.kind = RowKind::kSet, .element = element, .target = target, .value = value};
}
constexpr PageRow Set(PageTarget target, PageValue value) { return Set(target, 0, value); }
constexpr PageRow SetText(PageTarget target, int16_t element, std::string_view text) {
  return {.kind = RowKind::kSet, .element = element, .target = target, .text = text};
}
constexpr PageRow Base(int32_t k = 0) { return Set(PageTarget::kBlockBaseIndex, CodeBase(k)); }
constexpr PageRow BaseAt(int32_t n) { return Set(PageTarget::kBlockBaseIndex, Const(n)); }
constexpr PageRow Knob(int16_t element, ParamRef p, int32_t x, int32_t y, int32_t colour, int32_t labelWidth = 0,
                       int32_t min = 0) {
  return {.kind = RowKind::kKnob, .element = element, .param = p, .x = x, .y = y, .colour = colour,
          .labelWidth = labelWidth, .min = min};
}
constexpr PageRow Slider(int16_t element, ParamRef p, int32_t x, int32_t y, int32_t labelWidth = 0) {
  return {.kind = RowKind::kSlider, .element = element, .param = p, .x = x, .y = y, .labelWidth = labelWidth};
}
constexpr PageRow Check(PageCheck check, ParamRef p, int32_t x, int32_t y) {
  return {.kind = RowKind::kCheck, .element = check, .param = p, .x = x, .y = y};
}
constexpr PageRow Caption(int16_t element, std::string_view text, int32_t x, int32_t y, int32_t width,
                          bool noLines = false) {
  return {.kind = RowKind::kCaption, .element = element, .x = x, .y = y, .width = width, .noLines = noLines,
          .text = text};
}
constexpr PageRow HLine(int32_t x, int32_t y, int32_t margin) {
  return {.kind = RowKind::kHLine, .x = x, .y = y, .margin = margin};
}
constexpr PageRow HLine2(int32_t x, int32_t y, int32_t margin) {
  return {.kind = RowKind::kHLine2, .x = x, .y = y, .margin = margin};
}
constexpr PageRow VLine(int16_t element, int32_t x) { return {.kind = RowKind::kVLine, .element = element, .x = x}; }
constexpr PageRow Call(PageCall call) { return {.kind = RowKind::kCall, .call = call}; }
constexpr PageRow ChoiceTips(PageCheck check) { return {.kind = RowKind::kChoiceTips, .element = check}; }
constexpr PageRow Only(ModelMask models, PageRow row) {
  row.models = models;
  return row;
}

}  // namespace page
}  // namespace tnr
