// The layouts of the pages only one model has, one row list per code (codes that show the same
// effect in the FX1 and FX2 blocks share theirs). The order of the rows is the order the page
// makes its calls in: where the base, the block offset or the frame come matters to the parts
// they reach (the chain, the assign lists, the category selector), and the order of the knob and
// fader rows is the pedals' focus order, which is not always the bytes' order.
#include "editor/PageLayout.h"

namespace tnr {

using namespace page;

namespace {

using T = PageTarget;

// ---- GT-3 ----

constexpr PageRow kGT3AntiFeedback[] = {
    Frame(), Base(),
    Knob(0, B(0), 180, 660, 3),
    Knob(1, B(1), 1020, 660, 3),
    Check(kCheck1a, B(2), 1920, 1470),
    Offset(),
};

// Fundamental and harmonic crosswise: the focus visits 11, 13, 12, 14.
constexpr PageRow kGT3Feedbacker[] = {
    Frame(),
    Caption(0, "Fundamental", 270, 300, 1455),
    Caption(1, "Harmonic", 1950, 300, 1455),
    Caption(2, "Vibrato", 3620, 300, 1455),
    Base(),
    Check(kCheck2a, B(0), 6210, 210),
    Knob(0, B(1), 180, 660, 3),
    Knob(1, B(3), 1020, 660, 2),
    Knob(2, B(2), 1860, 660, 3),
    Knob(3, B(4), 2700, 660, 2),
    Knob(4, B(5), 3540, 660, 0),
    Knob(5, B(6), 4380, 660, 3),
    Knob(6, B(7), 5220, 660, 2),
    Check(kCheck2b, B(8), 6210, 990),
    Offset(),
};

constexpr PageRow kGT3Tremolo[] = {
    Frame(), Base(),
    Check(kCheck2a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 2),
    Knob(1, B(2), 2100, 660, 0, 2),
    Knob(2, B(3), 2940, 660, 3),
    Offset(),
};

// The pre-amp type fader is the byte below B; its type sets the sign of one value text.
constexpr PageRow kGT3Preamp[] = {
    Frame(),
    HLine(0, 1800, 0),
    VLine(2, 2520),
    Caption(0, "PreAmp", 270, 300, 4815),
    Caption(1, "Levels", 3630, 1980, 1455),
    Base(),
    Knob(0, B(0), 180, 660, 2),
    Knob(1, B(1), 1020, 660, 3),
    Knob(2, B(2), 1860, 660, 3),
    Knob(3, B(3), 2700, 660, 3),
    Knob(4, B(4), 3540, 660, 2),
    Knob(5, B(5), 4380, 660, 1),
    Slider(0, B(-1), 270, 2160, 4),
    Check(kCheck1a, B(6), 1500, 2070),
    Check(kCheck3a, B(7), 1500, 2460),
    Slider(1, B(8), 2580, 2160, 0),
    Knob(6, B(9), 3540, 2340, 1),
    Knob(7, B(10), 4380, 2340, 1),
    Call(PageCall::kUpdateSignSwitch),
    Offset(),
};

// Bytes 85 and 93 have no control here.
constexpr PageRow kGT3Harmonist[] = {
    Frame(),
    HLine(0, 1800, 0),
    VLine(0, 1230),
    VLine(2, 1230),
    VLine(3, 6690),
    Caption(0, "Harmonist voice 1", 1470, 300, 5865),
    Caption(1, "Harmonist voice 2", 1470, 1980, 5025),
    Caption(2, "Direct", 6870, 1980, 615, kNoLines),
    Base(),
    Check(kCheck3a, B(0), 210, 780),
    Check(kCheck5a, B(1), 1380, 360),
    Knob(0, B(2), 2430, 660, 3),
    Knob(1, B(3), 3270, 660, 3),
    Knob(2, B(4), 4020, 660, 4, 1),
    Knob(3, B(5), 4950, 660, 0, 3),
    Knob(4, B(7), 5820, 660, 2),
    Knob(5, B(8), 6660, 660, 1),
    Slider(0, B(16), 150, 2160, 1),
    Check(kCheck5b, B(9), 1380, 2040),
    Knob(6, B(10), 2430, 2340, 3),
    Knob(7, B(11), 3290, 2340, 3),
    Knob(8, B(12), 4020, 2340, 4, 1),
    Knob(9, B(13), 4950, 2340, 0, 3),
    Knob(10, B(15), 5820, 2340, 1),
    Knob(11, B(17), 6780, 2340, 1),
    Offset(),
};

constexpr PageRow kGT3Flanger[] = {
    Frame(), Base(),
    Knob(0, B(0), 240, 660, 0, 2),
    Knob(1, B(1), 1080, 660, 3),
    Knob(2, B(2), 1920, 660, 3),
    Knob(3, B(3), 2760, 660, 2),
    Knob(4, B(4), 3600, 660, 4),
    Knob(5, B(5), 4440, 660, 1),
    Offset(),
};

constexpr PageRow kGT3Phaser[] = {
    Frame(), Base(),
    Check(kCheck4a, B(0), 270, 390),
    Knob(0, B(1), 1290, 660, 0, 2),
    Knob(1, B(2), 2130, 660, 3),
    Knob(2, B(3), 2970, 660, 2),
    Knob(3, B(4), 3810, 660, 4),
    Knob(4, B(6), 4650, 660, 0, 2),
    Check(kCheck1a, B(5), 5490, 1470),
    Knob(5, B(7), 6150, 660, 1),
    Offset(),
};

constexpr PageRow kGT3Master[] = {
    Frame(), BaseAt(-1),
    VLine(0, 1920),
    VLine(1, 3750),
    Knob(0, At(201), 180, 660, 1),
    Knob(1, At(202), 1020, 660, 0),
    Knob(2, At(205), 2010, 660, 2),
    Knob(3, At(206), 2850, 660, 4),
    Knob(4, At(207), 3840, 660, 0),
    // Drawing the chain ends the page's loading: loading is set again, then the chain is shown.
    Call(PageCall::kDrawEffectChain),
    Set(T::kPageLoading, Const(1)),
    Set(T::kMasterFrameVisible, Const(1)),
    Offset(),
};

// ---- GT-5: no page of its own sets the block address ----

constexpr PageRow kGT5Feedbacker[] = {
    Frame(),
    Caption(0, "Fundamental", 270, 300, 1455),
    Caption(1, "Harmonic", 1950, 300, 1455),
    Caption(2, "Vibrato", 3620, 300, 1455),
    Base(),
    Knob(0, B(0), 180, 660, 3),
    Knob(1, B(2), 1020, 660, 2),
    Knob(2, B(1), 1860, 660, 3),
    Knob(3, B(3), 2700, 660, 2),
    Knob(4, B(4), 3540, 660, 0),
    Knob(5, B(5), 4380, 660, 3),
};

constexpr PageRow kGT5Loop[] = {
    Frame(), Base(),
    Knob(0, B(0), 180, 660, 1),
};

constexpr PageRow kGT5Preamp[] = {
    Frame(),
    VLine(0, 1440),
    Base(),
    Slider(0, B(0), 270, 480, 4),
    Knob(0, B(1), 1530, 660, 2),
    Knob(1, B(2), 2370, 660, 3),
    Knob(2, B(3), 3210, 660, 3),
    Knob(3, B(4), 4050, 660, 3),
    Knob(4, B(5), 4890, 660, 2),
    Knob(5, B(6), 5730, 660, 1),
    Check(kCheck1a, B(7), 6720, 390),
    Check(kCheck3a, B(8), 6720, 780),
    Call(PageCall::kUpdateSignSwitch),
};

// Its two knobs are the pool's 6 and 7.
constexpr PageRow kGT5Speaker[] = {
    Frame(),
    VLine(0, 1440),
    Caption(0, "Levels", 2520, 300, 1455),
    Base(),
    Slider(0, B(0), 270, 480, 3),
    Slider(1, B(1), 1470, 480, 0),
    Knob(6, B(2), 2430, 660, 1),
    Knob(7, B(3), 3270, 660, 1),
};

// Bytes 89, 97 and 99 have no control here.
constexpr PageRow kGT5Harmonist[] = {
    Frame(),
    HLine(0, 1800, 0),
    VLine(0, 1140),
    VLine(2, 1140),
    VLine(3, 7110),
    Caption(0, "Voice 1", 2160, 300, 5625),
    Caption(1, "Voice 2", 2160, 1980, 4815),
    Caption(2, "Direct", 7260, 1980, 615, kNoLines),
    Base(),
    Check(kCheck3a, B(0), 150, 780),
    Slider(0, B(1), 1170, 480, 1),
    Knob(0, B(2), 2070, 660, 3),
    Knob(1, B(3), 2880, 660, 3),
    Check(kCheck2a, B(4), 3730, 390),
    Knob(2, B(5), 4470, 660, 4, 1),
    Knob(3, B(6), 5400, 660, 0, 3),
    Knob(4, B(8), 6270, 660, 2),
    Knob(5, B(9), 7080, 660, 1),
    Slider(1, B(10), 1170, 2160, 1),
    Knob(6, B(11), 2070, 2340, 3),
    Knob(7, B(12), 2880, 2340, 3),
    Check(kCheck2b, B(13), 3750, 2070),
    Knob(8, B(14), 4470, 2340, 4, 1),
    Knob(9, B(16), 5400, 2340, 0, 3),
    Knob(10, B(18), 6270, 2340, 1),
    Slider(2, B(19), 150, 2160, 1),
    Knob(11, B(20), 7170, 2340, 1),
};

constexpr PageRow kGT5Flanger[] = {
    Frame(), Base(),
    Knob(0, B(0), 240, 660, 0, 2),
    Knob(1, B(1), 1080, 660, 3),
    Knob(2, B(2), 1920, 660, 3),
    Knob(3, B(3), 2760, 660, 2),
    Knob(4, B(4), 3600, 660, 4),
};

constexpr PageRow kGT5Phaser[] = {
    Frame(), Base(),
    Check(kCheck4a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 0, 2),
    Knob(1, B(2), 2130, 660, 3),
    Knob(2, B(3), 2970, 660, 2),
    Knob(3, B(4), 3810, 660, 4),
    Knob(4, B(6), 4650, 660, 0, 2),
    Check(kCheck1a, B(5), 5490, 1470),
};

// Byte 167 has no control here.
constexpr PageRow kGT5Delay[] = {
    Frame(),
    HLine(0, 1800, 0),
    VLine(0, 1560),
    VLine(2, 1560),
    Base(),
    Check(kCheck2a, B(0), 210, 390),
    Check(kCheck4a, B(1), 210, 2070),
    Knob(0, B(2), 1650, 660, 0, 1),
    Slider(0, B(4), 2580, 480, 4),
    Knob(1, B(5), 3675, 660, 4),
    Knob(2, B(6), 4515, 660, 2),
    Check(kCheck1a, B(7), 1740, 2340),
    Check(kCheck1b, B(8), 1740, 2655),
    Check(kCheck1c, B(9), 1740, 2970),
    Slider(1, B(10), 2580, 2160, 1),
    Knob(3, B(11), 3675, 2340, 1),
    Knob(4, B(12), 4515, 2340, 1),
};

constexpr PageRow kGT5Tremolo[] = {
    Frame(), Base(),
    Check(kCheck2a, B(0), 210, 390),
    Check(kCheck2b, B(1), 1410, 390),
    Knob(0, B(2), 2460, 660, 0),
    Knob(1, B(3), 3300, 660, 3),
    Knob(2, B(4), 4140, 660, 1, 1),
};

constexpr PageRow kGT5Master[] = {
    Frame(),
    VLine(0, 1080),
    VLine(1, 2910),
    BaseAt(-1),
    Knob(0, At(195), 180, 660, 1),
    Knob(1, At(196), 1170, 660, 2),
    Knob(2, At(197), 2010, 660, 4),
    Knob(3, At(198), 3000, 660, 0),
    Call(PageCall::kDrawEffectChain),
    Set(T::kPageLoading, Const(1)),
    Set(T::kMasterFrameVisible, Const(1)),
};

// ---- GT-6 ----

// The pre-amp type fader is the byte below B; its type sets the sign of one value text.
constexpr PageRow kGT6Preamp[] = {
    Frame(),
    HLine(0, 1800, 0),
    VLine(2, 1470),
    Caption(0, "PreAmp", 270, 300, 4815),
    Caption(2, "Levels", 4470, 1980, 1455),
    Base(),
    Knob(0, B(0), 180, 660, 2),
    Knob(1, B(1), 1020, 660, 3),
    Knob(2, B(2), 1860, 660, 3),
    Knob(3, B(3), 2700, 660, 3),
    Knob(4, B(4), 3540, 660, 2),
    Knob(5, B(5), 4380, 660, 1),
    Slider(0, B(-1), 270, 2160, 3),
    Check(kCheck1a, B(6), 5340, 390),
    Check(kCheck3a, B(7), 5340, 780),
    Check(kCheck1b, B(8), 1635, 2070),
    Slider(1, B(9), 2460, 2160, 2),
    Slider(2, B(10), 3420, 2160, 0),
    Knob(6, B(11), 4380, 2340, 1),
    Knob(7, B(12), 5220, 2340, 1),
    Call(PageCall::kUpdateSignSwitch),
    Offset(),
};

// Byte 248 has no control here.
constexpr PageRow kGT6Master[] = {
    Frame(),
    Caption(0, "Noise Suppressor", 270, 300, 1455),
    VLine(0, 1920),
    VLine(1, 3750),
    Base(),
    Knob(0, B(0), 180, 660, 1),
    Knob(1, B(1), 1020, 660, 0),
    Knob(2, B(2), 2010, 660, 2),
    Knob(3, B(3), 2850, 660, 4),
    Knob(4, B(5), 3840, 660, 0),
    Call(PageCall::kDrawEffectChain),
    Set(T::kPageLoading, Const(1)),
    Set(T::kMasterFrameVisible, Const(1)),
    Offset(),
};

// The expression pedal carries a target like an assign: its own range on the first range fader,
// moved left, and the target chosen with the assign lists, moved right; the page fills them
// itself (two-byte target and range).
constexpr PageRow kGT6ExpressionPedal[] = {
    Set(T::kAssignChoice, Const(-2)),
    Frame(),
    Set(T::kRangeLeft, 1, Const(780)),
    Set(T::kRangeMax, 1, Const(100)),
    Set(T::kRangeVLine, 1, Const(1740)),
    Set(T::kAssLabelLeft, 6, Const(1290)),
    Set(T::kAssLabelLeft, 7, Const(1290)),
    SetText(T::kAssLabelCaption, 6, "Target"),
    Set(T::kRangeVisible, 1, Const(1)),
    Set(T::kRangeMinValue, 1, ByteOf(At(278))),
    Set(T::kRangeMaxValue, 1, ByteOf(At(279))),
    Set(T::kRangeNonOverlap, 1, Const(0)),
    Set(T::kAssLabelLeft, 2, Const(4200)),
    Set(T::kAssLabelLeft, 3, Const(4200)),
    Set(T::kComboLeft, 1, Const(4200)),
    Set(T::kComboLeft, 2, Const(4200)),
    Set(T::kComboLeft, 3, Const(4200)),
    Set(T::kAssLabelLeft, 9, Const(2730)),
    Set(T::kAssLabelVisible, 2, Const(1)),
    Set(T::kAssLabelVisible, 3, Const(1)),
    Set(T::kAssLabelVisible, 4, Const(1)),
    Set(T::kAssLabelVisible, 5, Const(1)),
    Set(T::kAssLabelVisible, 6, Const(1)),
    Set(T::kAssLabelVisible, 7, Const(1)),
    Set(T::kAssLabelVisible, 8, Const(1)),
    Set(T::kAssLabelVisible, 9, Const(1)),
    Set(T::kComboVisible, 1, Const(1)),
    Set(T::kComboVisible, 2, Const(1)),
    Set(T::kComboVisible, 3, Const(1)),
    Set(T::kRangeVisible, 2, Const(1)),
    VLine(0, 2520),
    Offset(),
    Base(),
    Check(kCheck1a, B(-2), 2730, 675),
    Check(kCheck2a, B(6), 4200, 2250),
    Set(T::kAssignWaveSource, Const(0)),
    Set(T::kAssignTarget, PairOf(B(0))),
    Set(T::kAssignTargetType, 0, ByteOf(At(2))),
    Set(T::kAssignTargetType, 1, Const(0)),
    Set(T::kAssignTargetType, 2, ByteOf(At(44))),
    Set(T::kAssignTargetType, 3, ByteOf(At(95))),
    Call(PageCall::kSelectAssignTargetBlock),
    Call(PageCall::kFillAssignTargetList),
    Call(PageCall::kFillAssignParamList),
    Set(T::kRangeMinValue, 2, PairOf(B(2))),
    Set(T::kRangeMaxValue, 2, PairOf(B(4))),
};

// The GT-6 assign: the same record for every assign (B is assign 1's), its MIDI controller knob
// by the assign shown (12 bytes a record); the assign editor loads the assign chosen.
constexpr PageRow kGT6Assign[] = {
    Frame(),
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
    Set(T::kRangeVisible, 1, Const(1)),
    Set(T::kRangeVisible, 2, Const(1)),
    Set(T::kRangeVLine, 1, Const(195)),
    Set(T::kRangeNonOverlap, 1, Const(1)),
    VLine(0, 4260),
    Base(),
    Knob(0, AssignCC(12), 255, 2340, 0),
    Check(kCheck2a, B(7), 3240, 2250),
    Call(PageCall::kLoadAssign),
};

// ---- GT-8: the block address first, then the controls ----

constexpr PageRow kGT8Loop[] = {
    Frame(), Offset(), Base(),
    Check(kCheck3a, B(0), 210, 390),
    Knob(0, B(1), 1380, 660, 1),
    Knob(1, B(2), 2220, 660, 1),
};

constexpr PageRow kGT8Reverb[] = {
    Frame(), Offset(), Base(),
    Slider(0, B(0), 150, 480, 1),
    Knob(0, B(1), 1140, 660, 0),
    Knob(1, B(2), 1980, 660, 0),
    Slider(1, B(3), 2760, 480, 1),
    Slider(2, B(4), 3720, 480, 1),
    Knob(2, B(5), 4680, 660, 2),
    Knob(3, B(6), 5520, 660, 1),
    Knob(4, B(7), 6360, 660, 1),
};

// Byte 480 is a two-byte value: 481 has no control of its own.
constexpr PageRow kGT8Master[] = {
    Frame(), Offset(), BaseAt(-1),
    Caption(0, "Noise Suppressor", 270, 300, 2295),
    VLine(0, 2910),
    VLine(1, 4740),
    Knob(0, At(476), 180, 660, 1),
    Knob(1, At(477), 1020, 660, 0),
    Check(kCheck3a, At(478), 2010, 390),
    Knob(2, At(479), 3000, 660, 2),
    Knob(3, At(480), 3840, 660, 4),
    Knob(4, At(482), 4830, 660, 0),
    Check(kCheck4a, At(483), 5820, 390),
    Call(PageCall::kDrawEffectChain),
    Set(T::kPageLoading, Const(1)),
    Set(T::kMasterFrameVisible, Const(1)),
};

// The pedals of the GT-8 on one page: the expression pedal's range on the first range fader,
// moved to the left edge and without a marker; the pedal switch, the control pedal and the amp
// control switch. Only knob 2 of the pool.
constexpr PageRow kGT8Pedals[] = {
    Set(T::kAssignChoice, Const(-1)),
    Frame(), Offset(),
    Set(T::kRangeLeft, 1, Const(180)),
    Set(T::kRangeMax, 1, Const(100)),
    Set(T::kRangeVisible, 1, Const(1)),
    Set(T::kRangeMinValue, 1, ByteOf(At(521))),
    Set(T::kRangeMaxValue, 1, ByteOf(At(522))),
    Set(T::kRangeVLine, 1, Const(-1)),
    Set(T::kRangeNonOverlap, 1, Const(0)),
    Set(T::kAssLabelLeft, 7, Const(690)),
    Set(T::kAssLabelVisible, 7, Const(1)),
    Set(T::kAssLabelVisible, 8, Const(1)),
    HLine(1980, 1830, 0),
    VLine(0, 1980),
    VLine(1, 4380),
    VLine(2, 1980),
    VLine(3, 4380),
    Set(T::kAssLabelVisible, 11, Const(1)),
    BaseAt(-1),
    Check(kCheck1a, At(485), 4680, 675),
    Set(T::kAssLabelVisible, 10, Const(1)),
    Check(kCheck1b, At(516), 2280, 2205),
    Slider(0, At(517), 3180, 2220, 4),
    Set(T::kAssLabelLeft, 9, Const(2280)),
    Set(T::kAssLabelVisible, 9, Const(1)),
    Check(kCheck1c, At(518), 2280, 675),
    Slider(1, At(519), 3180, 480, 4),
    Knob(2, At(659), 4720, 2400, 3),
};

// ---- GT-10 ----

// The customize page of the pre-amp channel shown (byte 130: A or B), with the way back to the
// pre-amp page.
constexpr PageRow kGT10PreampCustom[] = {
    Frame(),
    HLine(0, 1800, 0),
    Caption(0, "Custom PreAmp", 1710, 240, 5235),
    Caption(1, "Custom Speaker", 1710, 1920, 3445),
    Offset(),
    Set(T::kBlockBaseIndex, ByteChoose(At(130), 161, 193)),
    Slider(0, B(0), 270, 480, 3),
    Knob(0, B(1), 1620, 660, 2),
    Knob(1, B(2), 2460, 660, 3),
    Knob(2, B(3), 3510, 660, 2),
    Knob(3, B(4), 4450, 660, 3),
    Knob(4, B(5), 5400, 660, 2),
    Knob(5, B(6), 6240, 660, 3),
    Slider(1, B(7), 270, 2160, 1),
    Check(kCheck4a, B(10), 1680, 2040),
    Check(kCheck2a, B(11), 2580, 2040),
    Knob(6, B(8), 3510, 2340, 2),
    Knob(7, B(9), 4450, 2340, 3),
    Set(T::kGoButtonTag, 0, Const(2)),
    Set(T::kGoButtonLeft, 0, Const(6330)),
    Set(T::kGoButtonTop, 0, Const(3030)),
    Set(T::kGoLabelLeft, 0, Const(6660)),
    Set(T::kGoLabelTop, 0, Const(3060)),
    Set(T::kGoButtonVisible, 0, Const(1)),
    Set(T::kGoLabelVisible, 0, Const(1)),
    SetText(T::kGoLabelCaption, 0, "Back"),
};

// Knob 4 stands left of knob 3.
constexpr PageRow kGT10SubWah[] = {
    Frame(), Base(), Offset(),
    Slider(0, B(0), 270, 480, 3),
    Knob(0, B(1), 1530, 660, 4),
    Knob(1, B(2), 2370, 660, 2),
    Knob(2, B(3), 3210, 660, 3),
    Knob(4, B(4), 4050, 660, 1),
    Knob(3, B(5), 4890, 660, 1),
};

constexpr PageRow kGT10GraphicEq[] = {
    Frame(), Base(), Offset(),
    VLine(0, 7485),
    Slider(0, B(0), 90, 480, 0),
    Slider(1, B(1), 810, 480, 0),
    Slider(2, B(2), 1530, 480, 0),
    Slider(3, B(3), 2250, 480, 0),
    Slider(4, B(4), 2970, 480, 0),
    Slider(5, B(5), 3690, 480, 0),
    Slider(6, B(6), 4410, 480, 0),
    Slider(7, B(7), 5130, 480, 0),
    Slider(8, B(8), 5850, 480, 0),
    Slider(9, B(9), 6570, 480, 0),
    Slider(10, B(10), 7425, 480, 0),
};

// The base and block offset come before the frame.
constexpr PageRow kGT10Pan[] = {
    Base(), Offset(), Frame(),
    Check(kCheck2a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 4),
    Knob(1, B(2), 2100, 660, 2),
    Knob(2, B(3), 2940, 660, 0, 2),
    Knob(3, B(4), 3780, 660, 3),
};

// Byte 1268 is a two-byte value; 1261 has no control here.
constexpr PageRow kGT10Reverb[] = {
    Frame(),
    HLine(0, 1800, 0),
    Offset(), Base(),
    Slider(0, B(0), 150, 480, 1),
    Knob(0, B(9), 1260, 660, 0),
    Knob(1, B(1), 2160, 660, 0),
    Slider(1, B(3), 3120, 480, 1),
    Slider(2, B(4), 3960, 480, 1),
    Caption(0, "Levels", 3390, 2040, 1455),
    Knob(2, B(5), 1260, 2400, 2),
    Knob(3, B(8), 2160, 2400, 4),
    Knob(4, B(6), 3300, 2400, 1),
    Knob(5, B(7), 4140, 2400, 1),
};

// The foot volume's knobs (pool 5..7) come first in the focus order, the pitch bend's (0..4)
// after them; the pedal wah's bytes, the pedal FX switch and the CTL LEDs stand outside the
// block's run. Byte 1299 has no control here.
constexpr PageRow kGT10PedalFunctions[] = {
    Frame(),
    HLine(0, 1800, 0),
    Offset(), Base(),
    Caption(0, "Foot Volume", 270, 270, 3150),
    Knob(5, B(6), 180, 660, 2),
    Knob(6, B(7), 1020, 660, 3),
    Knob(7, B(8), 1860, 660, 4),
    Check(kCheck4a, B(9), 2820, 360),
    VLine(0, 3750),
    Caption(1, "Pitch Bend", 3930, 270, 3975),
    Knob(0, B(0), 3840, 660, 3),
    Knob(1, B(1), 4680, 660, 4),
    Knob(2, B(2), 5520, 660, 2),
    Knob(3, B(3), 6360, 660, 1),
    Knob(4, B(4), 7200, 660, 1),
    Slider(0, At(1279), 120, 2220, 3),
    Slider(1, At(1280), 1320, 2220, 5),
    Slider(2, At(1281), 2520, 2220, 5),
    Slider(3, At(1282), 3720, 2220, 5),
    Check(kCheck2a, At(1274), 4830, 1920),
    VLine(2, 5720),
    Caption(2, "Amp Ctl", 5610, 2040, 1200, kNoLines),
    Check(kCheck1b, B(21), 5940, 2160),
    VLine(3, 6885),
    Caption(3, "CTL LEDs", 6870, 2040, 1200, kNoLines),
    Check(kCheck1c, At(1500), 7110, 2160),
    Check(kCheck1d, At(1501), 7110, 2370),
};

// The wah block has no switch address of its own: the offset is -1 (all ones).
constexpr PageRow kGT10Wah[] = {
    Frame(),
    HLine(0, 1800, 0),
    Offset(), Base(),
    Slider(0, B(0), 270, 480, 3),
    Knob(0, B(1), 1350, 660, 2),
    Knob(1, B(2), 2190, 660, 3),
    Knob(2, B(3), 3030, 660, 4),
    Caption(0, "Levels", 3960, 300, 1455),
    Knob(3, B(4), 3870, 660, 1),
    Knob(4, B(5), 4710, 660, 1),
    Caption(1, "Custom settings", 1440, 2010, 3135),
    Slider(1, B(6), 270, 2220, 3),
    Knob(5, B(7), 1350, 2400, 2),
    Knob(6, B(8), 2190, 2400, 3),
    Knob(7, B(9), 3030, 2400, 4),
    Knob(8, B(10), 3870, 2400, 2),
};

// Knob 6 is the two-byte tempo; fader 0 is the patch's common byte 17.
constexpr PageRow kGT10Master[] = {
    Frame(), Offset(),
    HLine(0, 1800, 0),
    Base(),
    Knob(0, At(1306), 180, 660, 1),
    VLine(0, 1125),
    Caption(0, "EQ", 1380, 240, 3975),
    Knob(1, At(1307), 1290, 660, 3),
    Knob(2, At(1308), 2130, 660, 3),
    Knob(3, At(1309), 2970, 660, 2),
    Knob(4, At(1310), 3810, 660, 0),
    Knob(5, At(1311), 4650, 660, 3),
    VLine(1, 5595),
    Caption(2, "Assign", 5850, 270, 645, kNoLines),
    Knob(9, At(1498), 5760, 660, 3),
    Knob(6, At(1312), 180, 2400, 4),
    Slider(1, At(1314), 1020, 2220, 1),
    Slider(0, At(17), 2200, 2220, 4),
    VLine(2, 3540),
    Caption(1, "Loop", 3750, 1980, 2655),
    Check(kCheck1b, B(0), 3630, 2130),
    Check(kCheck3a, B(1), 3630, 2460),
    Knob(7, B(2), 4920, 2400, 1),
    Knob(8, B(3), 5760, 2400, 1),
};

// The noise suppressors, the patch's category on its selector and the effect chain.
constexpr PageRow kGT10NoiseSuppressor[] = {
    Frame(), Offset(), BaseAt(-1),
    VLine(0, 3810),
    Caption(0, "Noise Gate 1", 300, 240, 3315),
    Check(kCheck1a, At(1323), 210, 600),
    Knob(0, At(1324), 1170, 660, 3),
    Knob(1, At(1325), 2010, 660, 2),
    Check(kCheck3a, At(1326), 2970, 390),
    Caption(2, "Noise Gate 2", 4140, 240, 3315),
    Check(kCheck1b, At(1327), 4050, 600),
    Knob(2, At(1328), 5010, 660, 3),
    Knob(3, At(1329), 5850, 660, 2),
    Check(kCheck3b, At(1330), 6810, 390),
    Call(PageCall::kShowPatchCategory),
    Call(PageCall::kDrawEffectChain),
    Set(T::kPageLoading, Const(1)),
    Set(T::kMasterFrameVisible, Const(1)),
};

}  // namespace

std::span<const PageRow> ModelLayoutRows(int32_t code) {
  switch (code) {
    case 302: return kGT3AntiFeedback;
    case 303: return kGT3Feedbacker;
    case 305: return kGT3Tremolo;
    case 311: return kGT3Preamp;
    case 313: return kGT3Harmonist;
    case 314: return kGT3Flanger;
    case 315: return kGT3Phaser;
    case 328: return kGT3Master;
    case 500: return kGT5Feedbacker;
    case 506: return kGT5Loop;
    case 508: return kGT5Preamp;
    case 509: return kGT5Speaker;
    case 511: return kGT5Harmonist;
    case 512: return kGT5Flanger;
    case 513: return kGT5Phaser;
    case 521: return kGT5Delay;
    case 523: return kGT5Tremolo;
    case 525: return kGT5Master;
    case 613: return kGT6Preamp;
    case 634: return kGT6Master;
    case 635: return kGT6ExpressionPedal;
    case 637: return kGT6Assign;
    case 825: return kGT8Loop;
    case 864: return kGT8Reverb;
    case 865: return kGT8Master;
    case 866: return kGT8Pedals;
    case 1004: return kGT10PreampCustom;
    case 1008:
    case 1042: return kGT10SubWah;
    case 1011:
    case 1045: return kGT10GraphicEq;
    case 1033:
    case 1067: return kGT10Pan;
    case 1076: return kGT10Reverb;
    case 1077: return kGT10PedalFunctions;
    case 1078: return kGT10Wah;
    case 1079: return kGT10Master;
    case 1080: return kGT10NoiseSuppressor;
    default: return {};
  }
}

}  // namespace tnr
