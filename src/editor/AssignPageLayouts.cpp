// The layouts of the expression pedal, control pedal and assign pages, one row list per group.
// They show the window's fixed assign controls (the captions, the five lists and the two range
// faders) besides pool controls. The pedal pages fill their target themselves; the assign page is
// filled by the assign editor once its controls are placed.
#include <algorithm>
#include <array>

#include "editor/PageLayout.h"

namespace tnr {

using namespace page;

namespace {

using T = PageTarget;

// Rows joined into one layout.
template <size_t... N>
constexpr std::array<PageRow, (N + ...)> Join(const std::array<PageRow, N>&... parts) {
  std::array<PageRow, (N + ...)> out{};
  size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return out;
}

// The fixed controls both pedal pages show.
constexpr auto kPedalControls = std::to_array<PageRow>({
    Set(T::kAssLabelVisible, 2, Const(1)), Set(T::kAssLabelVisible, 3, Const(1)),
    Set(T::kAssLabelVisible, 4, Const(1)), Set(T::kAssLabelVisible, 5, Const(1)),
    Set(T::kComboVisible, 1, Const(1)),    Set(T::kComboVisible, 2, Const(1)),
    Set(T::kComboVisible, 3, Const(1)),    Set(T::kRangeVisible, 2, Const(1)),
    VLine(0, 4260),
});

// The pedal's target (one byte on the GT-5) and the types of the blocks whose groups the lists
// keep; then the target's block selected, the group and parameter lists filled, the target range
// shown (two bytes each, on every model) and the source's controls.
constexpr auto kPedalTarget = std::to_array<PageRow>({
    Base(),
    Only(GT3 | GT6, Set(T::kAssignTarget, PairOf(B(0)))),
    Only(GT5, Set(T::kAssignTarget, ByteOf(B(0)))),
    Only(GT3, Set(T::kAssignTargetType, 0, ByteOf(At(1)))),
    Only(GT3, Set(T::kAssignTargetType, 1, ByteOf(At(27)))),
    Only(GT3, Set(T::kAssignTargetType, 2, ByteOf(At(37)))),
    Only(GT3, Set(T::kAssignTargetType, 3, ByteOf(At(78)))),
    Only(GT5, Set(T::kAssignTargetType, 0, ByteOf(At(24)))),
    Only(GT5, Set(T::kAssignTargetType, 1, ByteOf(At(33)))),
    Only(GT5, Set(T::kAssignTargetType, 2, ByteOf(At(42)))),
    Only(GT5, Set(T::kAssignTargetType, 3, ByteOf(At(81)))),
    Only(GT6, Set(T::kAssignTargetType, 0, ByteOf(At(2)))),
    Only(GT6, Set(T::kAssignTargetType, 1, Const(0))),
    Only(GT6, Set(T::kAssignTargetType, 2, ByteOf(At(44)))),
    Only(GT6, Set(T::kAssignTargetType, 3, ByteOf(At(95)))),
    Call(PageCall::kSelectAssignTargetBlock),
    Call(PageCall::kFillAssignTargetList),
    Call(PageCall::kFillAssignParamList),
    Set(T::kRangeMinValue, 2, PairOf(B(2))),
    Set(T::kRangeMaxValue, 2, PairOf(B(4))),
    Call(PageCall::kShowAssignSource),
});

// "EXP : Expression Pedal": GT-3 329, GT-5 526.
constexpr auto kExpressionPedal = Join(std::to_array<PageRow>({Set(T::kAssignChoice, Const(-2)), Frame()}),
                                       kPedalControls,
                                       std::to_array<PageRow>({Offset(), Set(T::kAssignWaveSource, Const(0))}),
                                       kPedalTarget);

// "CTL : Control Pedal": GT-3 330, GT-5 527 (which leaves the block address as it was), GT-6 636;
// with its mode group.
constexpr auto kControlPedal = Join(std::to_array<PageRow>({Set(T::kAssignChoice, Const(-1)), Frame()}),
                                    kPedalControls,
                                    std::to_array<PageRow>({
                                        Set(T::kAssignWaveSource, Const(0)),
                                        Offset(),
                                        Only(GT3, Check(kCheck2a, At(245), 3240, 2250)),
                                        Only(GT5, Check(kCheck2a, At(213), 3240, 2250)),
                                        Only(GT6, Check(kCheck2a, At(297), 3240, 2250)),
                                    }),
                                    kPedalTarget);

// The assign page: GT-3 331, GT-5 528, GT-8 867, GT-10 1081. B is assign 1's target field; the
// check objects and the time/rate knob are bound to assign 1's fields, and the assign editor
// shows the assign chosen. The curve and the wave form share one place: the source shows one.
constexpr PageRow kAssign[] = {
    Set(T::kAssignChoice, ChoiceOrZero()),
    Frame(),
    Set(T::kAssLabelVisible, 0, Const(1)),
    Set(T::kAssLabelVisible, 1, Const(1)),
    Set(T::kAssLabelVisible, 2, Const(1)),
    Set(T::kAssLabelVisible, 3, Const(1)),
    Set(T::kAssLabelVisible, 4, Const(1)),
    Set(T::kAssLabelVisible, 5, Const(1)),
    Set(T::kAssLabelVisible, 6, Const(1)),
    Set(T::kAssLabelVisible, 7, Const(1)),
    Set(T::kComboVisible, 1, Const(1)),
    Set(T::kComboVisible, 2, Const(1)),
    Set(T::kComboVisible, 3, Const(1)),
    Set(T::kComboVisible, 4, Const(1)),
    Set(T::kComboVisible, 5, Const(1)),
    Set(T::kRangeVisible, 1, Const(1)),
    Set(T::kRangeVisible, 2, Const(1)),
    Set(T::kRangeVLine, 1, Const(195)),
    Set(T::kRangeNonOverlap, 1, Const(1)),
    Base(),
    VLine(0, 4260),
    Only(GT3 | GT5 | GT10, Knob(0, AssignCC(16), 255, 2340, 0)),
    Only(GT8, Knob(0, AssignCC(17), 255, 2340, 0)),
    Check(kCheck2a, B(7), 3240, 2070),
    Check(kCheck3a, B(12), 2265, 2070),
    Knob(1, B(13), 1185, 2340, 0),
    Check(kCheck3b, B(14), 2265, 2070),
    Call(PageCall::kLoadAssign),
};

}  // namespace

std::span<const PageRow> AssignLayoutRows(int32_t group) {
  switch (group) {
    case 22: return kExpressionPedal;
    case 23: return kControlPedal;
    case 24: return kAssign;
    default: return {};
  }
}

}  // namespace tnr
