// The layouts of the effect pages that several models share, one row list per group. The codes of
// a group differ in B, block offset, title and frame (the routing table) and in the rows marked
// with the models that have them.
#include "editor/PageLayout.h"

namespace tnr {
namespace {

using namespace page;

// These masks are joined with | and given to Only, which places a row just for the models in its
// mask. Together, kOld and kNew name all five models these layouts use.
constexpr ModelMask kOld = GT3 | GT5 | GT6;  // the units before the GT-8
constexpr ModelMask kNew = GT8 | GT10;

// Acoustic guitar simulator.
constexpr PageRow kAcousticSim[] = {
    Frame(), Base(), Offset(),
    Knob(0, B(0), 180, 660, 3),
    Knob(1, B(1), 1020, 660, 3),
    Knob(2, B(2), 1860, 660, 1),
};

// Two upper-row knobs on B and B+1. The columns 180 and 1020 follow the 840 step between
// neighbouring knobs used throughout these layouts.
constexpr PageRow kSlowGear[] = {
    Frame(), Base(), Offset(),
    Knob(0, B(0), 180, 660, 3),
    Knob(1, B(1), 1020, 660, 0),
};

// The type group on B sits at the left, so the two knobs (B+1, B+2) start further right, at 1260.
constexpr PageRow kPickupSim[] = {
    Frame(), Base(), Offset(),
    Check(kCheck3a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 3),
    Knob(1, B(2), 2100, 660, 1),
};

// The GT-8 and GT-10 compressor skips the limiter's bytes between; both pages then take the
// block's first byte as their base, so that their presets start at the same byte.
constexpr PageRow kCompressor[] = {
    Frame(), Base(), Offset(),
    Knob(0, B(0), 180, 660, 4),
    Knob(1, B(1), 1020, 660, 4),
    Only(kOld, Knob(2, B(2), 1860, 660, 3)),
    Only(kOld, Knob(3, B(3), 2700, 660, 1)),
    Only(kNew, Knob(2, B(4), 1860, 660, 3)),
    Only(kNew, Knob(3, B(5), 2700, 660, 1)),
    Only(kNew, Base(-1)),
};

// Four knobs take B to B+3 in turn. On the GT-8 and GT-10, Base(-3) stands last, after the knobs,
// as Base(-1) does on the compressor page.
constexpr PageRow kLimiter[] = {
    Frame(), Base(), Offset(),
    Knob(0, B(0), 180, 660, 2),
    Knob(1, B(1), 1020, 660, 2),
    Knob(2, B(2), 1860, 660, 3),
    Knob(3, B(3), 2700, 660, 1),
    Only(kNew, Base(-3)),
};

// Two knobs, B and B+1, at the first two columns.
constexpr PageRow kWah[] = {
    Frame(), Base(), Offset(),
    Knob(0, B(0), 180, 660, 3),
    Knob(1, B(1), 1020, 660, 1),
};

// The two check groups share one column, stacked at tops 180 and 990. Knob 5 on B+5 exists only on
// the older units, so the GT-8 and GT-10 leave B+5 without a control and column 3660 empty. Knobs
// 6 and 7 keep their numbers either way.
constexpr PageRow kAutoWah[] = {
    Frame(), Base(), Offset(),
    Check(kCheck2a, B(0), 270, 180),
    Check(kCheck2b, B(1), 270, 990),
    Knob(2, B(2), 1140, 660, 2),
    Knob(3, B(3), 1980, 660, 3),
    Knob(4, B(4), 2820, 660, 4),
    Only(kOld, Knob(5, B(5), 3660, 660, 0, 2)),
    Knob(6, B(6), 4500, 660, 3),
    Knob(7, B(7), 5340, 660, 1),
};

// The GT-10's has a second row: levels beside the tone knobs, and the custom settings below.
constexpr PageRow kOverdrive[] = {
    Frame(), Base(), Offset(),
    Only(GT10, HLine(0, 1800, 0)),
    Slider(0, B(0), 270, 480, 4),
    VLine(0, 1440),
    Knob(0, B(1), 1530, 660, 2),
    Knob(1, B(2), 2370, 660, 3),
    Knob(2, B(3), 3210, 660, 3),
    Only(GT10, VLine(1, 4110)),
    Only(GT10, Caption(0, "Levels", 4260, 240, 2345)),
    Only(GT10, Knob(3, B(4), 4170, 660, 1)),
    Only(GT10, Knob(4, B(5), 5010, 660, 1)),
    Only(GT10, Knob(5, B(7), 5900, 660, 1)),
    Only(GT10, Check(kCheck1a, B(6), 6740, 1450)),
    Only(GT10, Caption(1, "Custom settings", 2850, 1920, 3135)),
    Only(GT10, Slider(1, B(8), 1440, 2160, 3)),
    Only(GT10, Knob(6, B(9), 2760, 2340, 2)),
    Only(GT10, Knob(7, B(10), 3600, 2340, 2)),
    Only(GT10, Knob(8, B(11), 4440, 2340, 3)),
    Only(GT10, Knob(9, B(12), 5280, 2340, 4)),
    Only(kOld | GT8, Knob(3, B(4), 4050, 660, 1)),
    Only(GT8, Knob(4, B(5), 4890, 660, 1)),
};

// The equaliser and the sub-equaliser of the GT-3, GT-5 and GT-6: the low band's knob sits in the
// lower row, the high band's two in the upper.
constexpr PageRow kEqualiser[] = {
    Frame(), Base(), Offset(),
    HLine(0, 1800, 1020),
    VLine(0, 2820),
    VLine(1, 3810),
    VLine(2, 2820),
    VLine(3, 3810),
    Caption(0, "Hi-mid EQ", 330, 300, 2295),
    Caption(1, "Lo-mid EQ", 330, 1980, 2295),
    Knob(0, B(0), 2910, 2340, 3),
    Knob(1, B(1), 240, 2340, 0, 1),
    Knob(2, B(2), 1080, 2340, 2),
    Knob(3, B(3), 1920, 2340, 3),
    Knob(4, B(4), 240, 660, 0, 1),
    Knob(5, B(5), 1080, 660, 2),
    Knob(6, B(6), 1920, 660, 3),
    Knob(7, B(7), 2910, 660, 3),
    Knob(8, B(8), 3900, 660, 1),
};

// The GT-10 has no byte for the second fader: its later controls sit one byte lower.
constexpr PageRow kAutoRiff[] = {
    Frame(), Base(), Offset(),
    Caption(0, "Levels", 6015, 300, 1455),
    Slider(0, B(0), 165, 480, 1),
    Check(kCheck1a, B(1), 1125, 1470),
    Knob(0, B(2), 1875, 660, 0, 2),
    Knob(1, B(3), 2715, 660, 2),
    Only(GT3 | GT6 | GT8, Slider(1, B(4), 3465, 480, 1)),
    Only(GT3 | GT6 | GT8, Knob(2, B(5), 4425, 660, 4)),
    Only(GT3 | GT6 | GT8, Check(kCheck1b, B(6), 5215, 1470)),
    Only(GT3 | GT6 | GT8, Knob(3, B(7), 5925, 660, 1)),
    Only(GT3 | GT6 | GT8, Knob(4, B(8), 6765, 660, 1)),
    Only(GT10, Knob(2, B(4), 4425, 660, 4)),
    Only(GT10, Check(kCheck1b, B(5), 5215, 1470)),
    Only(GT10, Knob(3, B(6), 5925, 660, 1)),
    Only(GT10, Knob(4, B(7), 6765, 660, 1)),
};

// The vertical lines are placed before the divider: they run the frame's height.
// The crossover fader stands alone left of the lines, wide enough for its name.
constexpr PageRow kStereoChorus[] = {
    Frame(), Base(), Offset(),
    VLine(0, 1650),
    VLine(3, 1650),
    HLine(1650, 1800, 0),
    Caption(0, "High", 1965, 300, 3135),
    Caption(1, "Low", 1965, 1980, 3135),
    Slider(0, B(0), 195, 1320, 1),
    Knob(0, B(1), 1845, 2340, 0, 3),
    Knob(1, B(2), 2715, 2340, 3),
    Knob(2, B(3), 3555, 2340, 0),
    Knob(3, B(4), 4395, 2340, 1),
    Knob(4, B(5), 1845, 660, 0, 3),
    Knob(5, B(6), 2715, 660, 3),
    Knob(6, B(7), 3555, 660, 0),
    Knob(7, B(8), 4395, 660, 1),
};

// Byte B+1 has no control on any model.
constexpr PageRow kShortDelay[] = {
    Frame(), Base(), Offset(),
    Knob(0, B(0), 240, 660, 0, 2),
    Knob(1, B(2), 1080, 660, 2),
    Only(GT10, Caption(0, "Levels", 2880, 300, 1455)),
    Only(GT10, Slider(0, B(3), 1830, 480, 1)),
    Only(GT10, Knob(2, B(4), 2790, 660, 1)),
    Only(GT10, Knob(3, B(5), 3630, 660, 1)),
    Only(kOld | GT8, Caption(0, "Effect", 2010, 300, 615, kNoLines)),
    Only(kOld | GT8, Knob(2, B(3), 1920, 660, 1)),
};

// Three check groups take B to B+2, then five knobs take B+3 to B+7 at 840 steps from 2760. The
// "Effect" caption at 6210 heads the last knob, at column 6120.
constexpr PageRow kHumaniser[] = {
    Frame(), Base(), Offset(),
    Caption(0, "Effect", 6210, 300, 615, kNoLines),
    Check(kCheck3a, B(0), 210, 390),
    Check(kCheck5a, B(1), 1320, 390),
    Check(kCheck5b, B(2), 2070, 390),
    Knob(0, B(3), 2760, 660, 2),
    Knob(1, B(4), 3600, 660, 0, 2),
    Knob(2, B(5), 4440, 660, 3),
    Knob(3, B(6), 5280, 660, 2),
    Knob(4, B(7), 6120, 660, 1),
};

// The check box on B+2 sits low (top 1470) in the column between knobs 1 and 2. Knob 2 therefore
// takes B+3.
constexpr PageRow kVibrato[] = {
    Frame(), Base(), Offset(),
    Knob(0, B(0), 240, 660, 0, 2),
    Knob(1, B(1), 1080, 660, 3),
    Check(kCheck1a, B(2), 1890, 1470),
    Knob(2, B(3), 2700, 660, 2),
};

// The GT-10 swaps the first two controls' places and bytes; the rest uses every knob of the pool.
constexpr PageRow kSynthesiser[] = {
    Frame(), Base(), Offset(),
    HLine(0, 1800, 0),
    Only(kOld | GT8, Knob(0, B(0), 150, 660, 2)),
    Only(kOld | GT8, Check(kCheck4a, B(1), 1470, 390)),
    Only(GT10, Check(kCheck4a, B(0), 330, 390)),
    Only(GT10, Knob(0, B(1), 1380, 660, 2)),
    Check(kCheck1a, B(2), 2700, 1470),
    Check(kCheck3a, B(3), 2700, 390),
    VLine(0, 4140),
    Caption(0, "PWM", 4320, 300, 1455),
    Knob(1, B(4), 4230, 660, 0),
    Knob(2, B(5), 5070, 660, 3),
    VLine(1, 5970),
    Knob(3, B(6), 6060, 660, 3),
    Knob(4, B(7), 6900, 660, 4),
    Caption(1, "Filter", 210, 1980, 2295),
    Knob(5, B(8), 150, 2340, 2),
    Knob(6, B(9), 990, 2340, 4),
    Knob(7, B(10), 1830, 2340, 3),
    VLine(2, 2700),
    Caption(2, "Envelope", 2880, 1980, 2970),
    Knob(8, B(11), 2790, 2340, 4),
    Knob(9, B(12), 3630, 2340, 4),
    Knob(10, B(13), 4470, 2340, 0),
    Check(kCheck1b, B(14), 5280, 3150),
    VLine(3, 5970),
    Caption(3, "Levels", 6150, 1980, 1455),
    Knob(11, B(15), 6060, 2340, 1),
    Knob(12, B(16), 6900, 2340, 1),
};

// The "Levels" caption at 2190, 1455 wide, spans the two knobs at 2100 and 2940, bound to B+2 and
// B+3.
constexpr PageRow kRingModulator[] = {
    Frame(), Base(), Offset(),
    Caption(0, "Levels", 2190, 300, 1455),
    Check(kCheck2a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 0),
    Knob(1, B(2), 2100, 660, 1),
    Knob(2, B(3), 2940, 660, 1),
};

// The only slider here given without a fifth argument. Its knobs take B+1 and B+2.
constexpr PageRow kSlicer[] = {
    Frame(), Base(), Offset(),
    Slider(0, B(0), 150, 480),
    Knob(0, B(1), 1140, 660, 0, 2),
    Knob(1, B(2), 1980, 660, 2),
};

// One byte per control in on-screen order: the group on B, four knobs on B+1 to B+4, the slider on
// B+5 and the last knob on B+6.
constexpr PageRow kDelay[] = {
    Frame(), Base(), Offset(),
    Check(kCheck2a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 0, 2),
    Knob(1, B(2), 2100, 660, 0),
    Knob(2, B(3), 2940, 660, 4),
    Knob(3, B(4), 3760, 660, 2),
    Slider(0, B(5), 4590, 480, 1),
    Knob(4, B(6), 5610, 660, 1),
};

// Knob 0 on B+1 is placed only for the older units. On the GT-8 and GT-10, B+1 has no control and
// column 1260 stays empty.
constexpr PageRow kChorus[] = {
    Frame(), Base(), Offset(),
    Check(kCheck2a, B(0), 210, 390),
    Only(kOld, Knob(0, B(1), 1260, 660, 0, 2)),
    Knob(1, B(2), 2100, 660, 3),
    Knob(2, B(3), 2940, 660, 0),
    Slider(0, B(4), 3750, 480, 1),
    Knob(3, B(5), 4770, 660, 1),
};

// Two sliders side by side, 960 apart, on B+3 and B+4, between two knob pairs.
constexpr PageRow kReverb[] = {
    Frame(), Base(), Offset(),
    Check(kCheck5a, B(0), 270, 390),
    Knob(0, B(1), 1320, 660, 0),
    Knob(1, B(2), 2160, 660, 0),
    Slider(0, B(3), 2940, 480, 1),
    Slider(1, B(4), 3900, 480, 1),
    Knob(2, B(5), 4860, 660, 2),
    Knob(3, B(6), 5700, 660, 1),
};

// Three upper-row knobs on B to B+2.
constexpr PageRow kTremolo[] = {
    Frame(), Base(), Offset(),
    Knob(0, B(0), 180, 660, 2),
    Knob(1, B(1), 1020, 660, 0, 2),
    Knob(2, B(2), 1860, 660, 3),
};

// The fundamental's two knobs are B+1 and B+3, the harmonic's B+2 and B+4.
constexpr PageRow kFeedbacker[] = {
    Frame(), Base(), Offset(),
    Caption(0, "Fundamental", 1350, 300, 1455),
    Caption(1, "Harmonic", 3090, 300, 1455),
    Caption(2, "Vibrato", 4990, 300, 1455),
    VLine(0, 4770),
    Check(kCheck2a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 0),
    Knob(1, B(3), 2100, 660, 2),
    Knob(2, B(2), 3000, 660, 0),
    Knob(3, B(4), 3840, 660, 2),
    Knob(4, B(5), 4900, 660, 0, 2),
    Knob(5, B(6), 5640, 660, 3),
};

// Each caption heads a pair of knobs: #1 the pair at 180 and 1020, #2 at 1920 and 2760, #3 at 3660
// and 4500. The three pairs take B to B+5 in order.
constexpr PageRow kAntiFeedback[] = {
    Frame(), Base(), Offset(),
    Caption(0, "#1", 270, 300, 1455),
    Caption(1, "#2", 2010, 300, 1455),
    Caption(2, "#3", 3740, 300, 1455),
    Knob(0, B(0), 180, 660, 0),
    Knob(1, B(1), 1020, 660, 3),
    Knob(2, B(2), 1920, 660, 0),
    Knob(3, B(3), 2760, 660, 3),
    Knob(4, B(4), 3660, 660, 0),
    Knob(5, B(5), 4500, 660, 3),
};

// Seven knobs on B to B+6. "Levels" at 4470 heads the last two, at 4380 and 5220.
constexpr PageRow kDeFretter[] = {
    Frame(), Base(), Offset(),
    Caption(0, "Levels", 4470, 300, 1455),
    Knob(0, B(0), 180, 660, 3),
    Knob(1, B(1), 1020, 660, 2),
    Knob(2, B(2), 1860, 660, 4),
    Knob(3, B(3), 2700, 660, 3),
    Knob(4, B(4), 3540, 660, 4),
    Knob(5, B(5), 4380, 660, 1),
    Knob(6, B(6), 5220, 660, 1),
};

// The wah pedal and the GT-6's fixed wah.
constexpr PageRow kWahPedal[] = {
    Frame(), Base(), Offset(),
    Slider(0, B(0), 225, 480, 4),
    Knob(0, B(1), 1395, 660, 2, 1),
    Knob(1, B(2), 2235, 660, 1),
};

// The GT-6's check box takes B+5, so its lower knobs sit one byte further on.
constexpr PageRow kPhaser[] = {
    Base(), Offset(), Frame(),
    HLine(0, 1800, 0),
    Caption(0, "Levels", 3180, 1980, 1455),
    Check(kCheck4a, B(0), 270, 390),
    Knob(0, B(1), 1410, 660, 0, 3),
    Knob(1, B(2), 2280, 660, 3),
    Knob(2, B(3), 3090, 660, 2),
    Knob(3, B(4), 3930, 660, 4),
    Only(GT6, Check(kCheck1a, B(5), 2250, 3150)),
    Only(kNew, Knob(4, B(5), 1410, 2340, 0, 3)),
    Only(GT6, Knob(4, B(6), 1410, 2340, 0, 1)),
    Only(kNew, Knob(5, B(6), 3090, 2340, 1)),
    Only(GT6, Knob(5, B(7), 3090, 2340, 1)),
    Only(kNew, Knob(6, B(7), 3930, 2340, 1)),
    Only(GT6, Knob(6, B(8), 3930, 2340, 1)),
};

// The GT-6's page is a knob shorter, its caption as much further left.
constexpr PageRow kFlanger[] = {
    Base(), Offset(), Frame(),
    Only(kNew, Caption(0, "Levels", 5370, 300, 1455)),
    Only(GT6, Caption(0, "Levels", 4530, 300, 1455)),
    Knob(0, B(0), 240, 660, 0, 2),
    Knob(1, B(1), 1080, 660, 3),
    Knob(2, B(2), 1920, 660, 3),
    Knob(3, B(3), 2760, 660, 2),
    Knob(4, B(4), 3600, 660, 4),
    Knob(5, B(5), 4440, 660, 2),
    Knob(6, B(6), 5280, 660, 1),
    Only(kNew, Knob(7, B(7), 6120, 660, 1)),
};

// The GT-10 keeps its voices' bytes in another order and has no fader for the direct level.
constexpr PageRow kHarmonist[] = {
    Base(), Offset(), Frame(),
    HLine(0, 1800, 0),
    VLine(0, 1230),
    VLine(2, 1230),
    VLine(3, 3960),
    Caption(0, "Voice 1", 1470, 300, 3135),
    Caption(1, "Voice 2", 1470, 1980, 2295),
    Caption(2, "Direct", 4140, 1980, 615, kNoLines),
    Check(kCheck3a, B(0), 210, 780),
    Knob(0, B(1), 1290, 660, 4, 1),
    Knob(1, B(2), 2220, 660, 0, 3),
    Only(GT6 | GT8, Knob(2, B(4), 3090, 660, 2)),
    Only(GT10, Knob(2, B(9), 3090, 660, 2)),
    Only(GT6 | GT8, Slider(0, B(10), 150, 2160, 1)),
    Only(GT6 | GT8, Knob(3, B(5), 3930, 660, 1)),
    Only(GT10, Knob(3, B(4), 3930, 660, 1)),
    Only(GT6 | GT8, Knob(4, B(6), 1290, 2340, 4, 1)),
    Only(GT10, Knob(4, B(5), 1290, 2340, 4, 1)),
    Only(GT6 | GT8, Knob(5, B(7), 2220, 2340, 0, 3)),
    Only(GT10, Knob(5, B(6), 2220, 2340, 0, 3)),
    Only(GT6 | GT8, Knob(6, B(9), 3090, 2340, 1)),
    Only(GT10, Knob(6, B(8), 3090, 2340, 1)),
    Only(GT6 | GT8, Knob(7, B(11), 4050, 2340, 1)),
    Only(GT10, Knob(7, B(10), 4050, 2340, 1)),
};

// From voice 2 on, the GT-10 binds each knob one byte lower than the GT-6 and GT-8, and gives B+13
// to knob 3. For example, knob 8 is B+13 on the GT-6 and GT-8 but B+12 on the GT-10. The GT-6 and
// GT-8 leave B+5 and B+12 unbound; the GT-10 leaves B+5 and B+11. Knob 9 on B+14 is the same on
// all.
constexpr PageRow kPitchShift[] = {
    Base(), Offset(), Frame(),
    HLine(0, 1800, 0),
    VLine(0, 1230),
    VLine(2, 1230),
    VLine(3, 5850),
    Caption(0, "Pitch Shift voice 1", 1470, 300, 5025),
    Caption(1, "Pitch Shift voice 2", 1470, 1980, 4185),
    Caption(2, "Direct", 6030, 1980, 615, kNoLines),
    Check(kCheck3a, B(0), 210, 600),
    Check(kCheck4a, B(1), 1380, 390),
    Knob(0, B(2), 2400, 660, 3),
    Knob(1, B(3), 3240, 660, 3),
    Knob(2, B(4), 4110, 660, 0, 3),
    Only(GT6 | GT8, Knob(3, B(6), 4980, 660, 2)),
    Only(GT10, Knob(3, B(13), 4980, 660, 2)),
    Only(GT6 | GT8, Knob(4, B(7), 5820, 660, 1)),
    Only(GT10, Knob(4, B(6), 5820, 660, 1)),
    Only(GT6 | GT8, Check(kCheck4b, B(8), 1380, 2070)),
    Only(GT10, Check(kCheck4b, B(7), 1380, 2070)),
    Only(GT6 | GT8, Knob(5, B(9), 2400, 2340, 3)),
    Only(GT10, Knob(5, B(8), 2400, 2340, 3)),
    Only(GT6 | GT8, Knob(6, B(10), 3240, 2340, 3)),
    Only(GT10, Knob(6, B(9), 3240, 2340, 3)),
    Only(GT6 | GT8, Knob(7, B(11), 4110, 2340, 0, 3)),
    Only(GT10, Knob(7, B(10), 4110, 2340, 0, 3)),
    Only(GT6 | GT8, Knob(8, B(13), 4980, 2340, 1)),
    Only(GT10, Knob(8, B(12), 4980, 2340, 1)),
    Knob(9, B(14), 5940, 2340, 1),
};

// Five knobs on B to B+4. "Levels" at 2790 heads the two at 2700 and 3540.
constexpr PageRow kPitchBend[] = {
    Base(), Offset(), Frame(),
    Caption(0, "Levels", 2790, 300, 1455),
    Knob(0, B(0), 180, 660, 2),
    Knob(1, B(1), 1020, 660, 0),
    Knob(2, B(2), 1860, 660, 3),
    Knob(3, B(3), 2700, 660, 0),
    Knob(4, B(4), 3540, 660, 3),
};

// Three knobs on B to B+2, in the same places as the tremolo page.
constexpr PageRow kPan[] = {
    Base(), Offset(), Frame(),
    Knob(0, B(0), 180, 660, 2),
    Knob(1, B(1), 1020, 660, 0, 2),
    Knob(2, B(2), 1860, 660, 3),
};

// Its caption is placed before the frame.
constexpr PageRow kUniV[] = {
    Base(), Offset(),
    Caption(0, "Effect", 1950, 300, 615, kNoLines),
    Frame(),
    Knob(0, B(0), 180, 660, 0, 2),
    Knob(1, B(1), 1020, 660, 3),
    Knob(2, B(2), 1860, 660, 1),
};

// Slider on B, then knobs on B+1 to B+4. "Effect" at 4140 heads the last knob, at 4050.
constexpr PageRow kAdvCompressor[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Effect", 4140, 300, 615, kNoLines),
    Slider(0, B(0), 270, 480, 3),
    Knob(0, B(1), 1530, 660, 4),
    Knob(1, B(2), 2370, 660, 4),
    Knob(2, B(3), 3210, 660, 3),
    Knob(3, B(4), 4050, 660, 1),
};

// Each choice picture of the type group tells what its type does.
constexpr PageRow kLimiterFx[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Effect", 4980, 300, 615, kNoLines),
    Check(kCheck3a, B(0), 270, 390),
    ChoiceTips(kCheck3a),
    Knob(0, B(1), 1530, 660, 4),
    Knob(1, B(2), 2370, 660, 4),
    Knob(2, B(3), 3210, 660, 2),
    Knob(3, B(4), 4050, 660, 2),
    Knob(4, B(5), 4890, 660, 1),
};

// The pedals' focus reaches B+5 (knob 4) before B+6 (knob 3).
constexpr PageRow kTouchWah[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Levels", 3870, 300, 1455),
    Check(kCheck2a, B(0), 270, 180),
    Check(kCheck2b, B(1), 270, 990),
    Knob(0, B(2), 1260, 660, 3),
    Knob(1, B(3), 2100, 660, 4),
    Knob(2, B(4), 2940, 660, 2),
    Knob(4, B(5), 3780, 660, 1),
    Knob(3, B(6), 4620, 660, 1),
};

// As on the touch wah page, knob 5 comes before knob 4 in byte order: knob 5 takes B+5 at 4620 and
// knob 4 takes B+6 at 5460.
constexpr PageRow kAutoWahFx[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Levels", 4710, 300, 1455),
    Check(kCheck2a, B(0), 270, 390),
    Knob(0, B(1), 1260, 660, 4),
    Knob(1, B(2), 2100, 660, 2),
    Knob(2, B(3), 2940, 660, 0, 2),
    Knob(3, B(4), 3780, 660, 3),
    Knob(5, B(5), 4620, 660, 1),
    Knob(4, B(6), 5460, 660, 1),
};

// Its rows repeat those of the guitar simulator page below. The two pages stay separate groups (43
// and 44).
constexpr PageRow kToneModify[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Effect", 4140, 300, 615, kNoLines),
    Slider(0, B(0), 270, 480, 3),
    Knob(0, B(1), 1530, 660, 2),
    Knob(1, B(2), 2370, 660, 3),
    Knob(2, B(3), 3210, 660, 4),
    Knob(3, B(4), 4050, 660, 1),
};

// Both units keep the body before the level, which the "Effect" caption heads.
constexpr PageRow kGuitarSim[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Effect", 4140, 300, 615, kNoLines),
    Slider(0, B(0), 270, 480, 3),
    Knob(0, B(1), 1530, 660, 2),
    Knob(1, B(2), 2370, 660, 3),
    Knob(2, B(3), 3210, 660, 4),
    Knob(3, B(4), 4050, 660, 1),
};

// It places and binds its seven knobs as the de-fretter page does. Only the fifth arguments of the
// first five knobs differ.
constexpr PageRow kSitarSim[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Levels", 4470, 300, 1455),
    Knob(0, B(0), 180, 660, 0),
    Knob(1, B(1), 1020, 660, 3),
    Knob(2, B(2), 1860, 660, 3),
    Knob(3, B(3), 2700, 660, 2),
    Knob(4, B(4), 3540, 660, 4),
    Knob(5, B(5), 4380, 660, 1),
    Knob(6, B(6), 5220, 660, 1),
};

// The lower knobs 0 and 1 come before the upper ones in the pedals' order.
constexpr PageRow kWaveSynth[] = {
    Frame(), Offset(), Base(),
    HLine(0, 1800, 0),
    Caption(0, "Filter", 1320, 300, 1455),
    Caption(1, "Levels", 2190, 1980, 1455),
    Check(kCheck2a, B(0), 270, 390),
    Knob(0, B(1), 420, 2340, 3),
    Knob(1, B(2), 1260, 2340, 4),
    Knob(2, B(3), 1260, 660, 2),
    Knob(3, B(4), 2100, 660, 4),
    Knob(4, B(5), 2940, 660, 3),
    Knob(5, B(6), 2100, 2340, 1),
    Knob(6, B(7), 2940, 2340, 1),
};

// The block's own bytes first (type, channel switch, gain and level), then the channel that the
// switch selects: its base C becomes the page's base. The GT-10 offers its custom pre-amp and
// speaker settings through two "Edit" buttons, shown while the channel's type is the custom one.
constexpr PageRow kPreamp[] = {
    Frame(),
    HLine(2340, 1800, 0),
    HLine2(0, 2085, 6270),
    Caption(0, "PreAmp", 2670, 270, 4785),
    Caption(1, "Levels", 6210, 2070, 2325),
    Base(), Offset(),
    Check(kCheck4a, B(0), 75, 175),
    Check(kCheck2a, B(1), 75, 1320),
    Only(GT8, Knob(0, B(2), 360, 2460, 2)),
    Only(GT10, Knob(0, B(2), 360, 2460, 4)),
    Only(GT8, Knob(1, B(3), 1200, 2460, 4)),
    Only(GT10, Knob(1, B(3), 1200, 2460, 2)),
    Set(PageTarget::kPreampChannelShown, ByteChoose(B(1), 0, 1)),
    Only(GT8, Set(PageTarget::kBlockBaseIndex, ByteChoose(B(1), 163, 180))),
    Only(GT10, Set(PageTarget::kBlockBaseIndex, ByteChoose(B(1), 144, 176))),
    Only(GT10, Set(PageTarget::kGoButtonTag, 0, Const(0))),
    Only(GT10, Set(PageTarget::kGoButtonTag, 1, Const(0))),
    Only(GT10, Set(PageTarget::kGoButtonLeft, 0, Const(1185))),
    Only(GT10, Set(PageTarget::kGoButtonTop, 0, Const(1620))),
    Only(GT10, Set(PageTarget::kGoLabelLeft, 0, Const(1515))),
    Only(GT10, Set(PageTarget::kGoLabelTop, 0, Const(1650))),
    Only(GT10, Set(PageTarget::kGoButtonLeft, 1, Const(2520))),
    Only(GT10, Set(PageTarget::kGoButtonTop, 1, Const(3420))),
    Only(GT10, Set(PageTarget::kGoLabelLeft, 1, Const(2850))),
    Only(GT10, Set(PageTarget::kGoLabelTop, 1, Const(3450))),
    Only(GT10, Set(PageTarget::kGoButtonVisible, 0, ByteIs(B(0), 39))),
    Only(GT10, Set(PageTarget::kGoLabelVisible, 0, ByteIs(B(0), 39))),
    Only(GT10, Set(PageTarget::kGoButtonVisible, 1, ByteIs(B(11), 9))),
    Only(GT10, Set(PageTarget::kGoLabelVisible, 1, ByteIs(B(11), 9))),
    Only(GT10, SetText(PageTarget::kGoLabelCaption, 0, "Edit")),
    Only(GT10, SetText(PageTarget::kGoLabelCaption, 1, "Edit")),
    Slider(0, B(0), 1185, 480, 4),
    VLine(1, 2340),
    Knob(2, B(1), 2430, 660, 3),
    Knob(3, B(2), 3270, 660, 0),
    Knob(4, B(3), 4110, 660, 2),
    Knob(5, B(4), 4950, 660, 3),
    Knob(6, B(5), 5790, 660, 4),
    Knob(7, B(6), 6630, 660, 1),
    Check(kCheck1a, B(7), 7650, 360),
    Check(kCheck3a, B(8), 7650, 750),
    VLine(2, 2340),
    Slider(1, B(11), 2400, 2280, 1),
    Slider(2, B(12), 3270, 2280, 1),
    Knob(8, B(14), 4170, 2460, 2),
    Check(kCheck2b, B(13), 5070, 2160),
    VLine(3, 5880),
    Knob(9, B(10), 5970, 2460, 1),
    Knob(10, B(15), 6810, 2460, 1),
    Knob(11, B(16), 7650, 2460, 1),
    Check(kCheck1b, B(9), 6060, 3540),
};

// The GT-8 and GT-10 equaliser, also their FX blocks' sub-equaliser: the eleven knobs take B to
// B+10 in turn while their places follow the bands.
constexpr PageRow kEqualiserNew[] = {
    Offset(), Frame(), Base(),
    HLine(0, 1800, 1020),
    VLine(0, 2820),
    VLine(1, 4650),
    VLine(2, 2820),
    VLine(3, 4650),
    Caption(0, "Hi-mid EQ", 330, 300, 2295),
    Caption(1, "Lo-mid EQ", 330, 1980, 2295),
    Caption(2, "Hi EQ", 3000, 300, 1455),
    Caption(3, "Lo EQ", 3000, 1980, 1455),
    Knob(0, B(0), 2910, 2340, 0, 1),
    Knob(1, B(1), 3750, 2340, 3),
    Knob(2, B(2), 240, 2340, 0, 1),
    Knob(3, B(3), 1080, 2340, 2),
    Knob(4, B(4), 1920, 2340, 3),
    Knob(5, B(5), 240, 660, 0, 1),
    Knob(6, B(6), 1080, 660, 2),
    Knob(7, B(7), 1920, 660, 3),
    Knob(8, B(8), 3750, 660, 3),
    Knob(9, B(9), 2910, 660, 0, 1),
    Knob(10, B(10), 4740, 660, 1),
};

// The group on B, then two knobs on B+1 and B+2 that the "Levels" caption at 1350 heads.
constexpr PageRow kOctave[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Levels", 1350, 300, 1455),
    Check(kCheck4a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 1),
    Knob(1, B(2), 2100, 660, 1),
};

// The group on B, then five knobs on B+1 to B+5 from column 1260.
constexpr PageRow kRotary[] = {
    Frame(), Offset(), Base(),
    Check(kCheck2a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 0, 2),
    Knob(1, B(2), 2100, 660, 0, 2),
    Knob(2, B(3), 2940, 660, 3),
    Knob(3, B(4), 3780, 660, 3),
    Knob(4, B(5), 4620, 660, 2),
};

// The group on B, then six knobs on B+1 to B+6. "Effect" at 5550 heads the last knob, at 5460.
constexpr PageRow kAcousticProcessor[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Effect", 5550, 300, 615, kNoLines),
    Check(kCheck4a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 3),
    Knob(1, B(2), 2100, 660, 2),
    Knob(2, B(3), 2940, 660, 0, 1),
    Knob(3, B(4), 3780, 660, 4),
    Knob(4, B(5), 4620, 660, 4),
    Knob(5, B(6), 5460, 660, 1),
};

// The check box is bound to B but placed right of the knobs (column 1920, top 1470). The knobs at
// 180 and 1020 take B+1 and B+2, and "Effect" at 1110 heads the second.
constexpr PageRow kSoundHold[] = {
    Frame(), Offset(), Base(),
    Caption(0, "Effect", 1110, 300, 615, kNoLines),
    Check(kCheck1a, B(0), 1920, 1470),
    Knob(0, B(1), 180, 660, 0),
    Knob(1, B(2), 1020, 660, 1),
};

// The delay block: these bindings are those of a plain delay type; the delay type then rebinds
// the time knobs and shows or hides the second row's fader.
constexpr PageRow kDelayBlock[] = {
    Frame(), Offset(), Base(),
    HLine(0, 1800, 0),
    VLine(0, 1410),
    VLine(1, 5010),
    VLine(2, 5010),
    Slider(0, B(0), 270, 480, 3),
    Only(GT8, Check(kCheck1a, B(18), 360, 2070)),
    Only(GT10, Check(kCheck1a, B(16), 360, 2070)),
    Knob(0, B(1), 1605, 660, 0, 3),
    Knob(1, B(4), 2535, 660, 2),
    Slider(1, B(5), 3285, 480, 1),
    Knob(2, B(3), 4170, 660, 0),
    Knob(5, B(11), 1605, 2340, 0, 3),
    Knob(6, B(13), 2535, 2340, 2),
    Slider(2, B(14), 3285, 2160, 1),
    Knob(7, B(15), 4170, 2340, 1),
    Caption(0, "Modulate", 5270, 1980, 1455),
    Only(GT8, Knob(8, B(16), 5160, 2340, 0)),
    Only(GT10, Knob(8, B(20), 5160, 2340, 0)),
    Only(GT8, Knob(9, B(17), 6000, 2340, 3)),
    Only(GT10, Knob(9, B(21), 6000, 2340, 3)),
    Caption(1, "Levels", 5270, 300, 1455),
    Knob(3, B(22), 5160, 660, 1),
    Knob(4, B(23), 6000, 660, 1),
    Call(PageCall::kUpdateSliderRanges),
};

// The chorus block of the GT-8 and GT-10.
constexpr PageRow kChorusBlock[] = {
    Frame(), Offset(), Base(),
    Check(kCheck3a, B(0), 210, 390),
    Knob(0, B(1), 1260, 660, 0, 2),
    Knob(1, B(2), 2100, 660, 3),
    Knob(2, B(3), 2940, 660, 0),
    Slider(0, B(4), 3750, 480, 1),
    Slider(1, B(5), 4710, 480, 1),
    Caption(0, "Effect", 5760, 300, 615, kNoLines),
    Knob(3, B(6), 5670, 660, 1),
};

}  // namespace

// Gives the rows of a shared group as a span over a static constexpr array, valid for the
// program's life. Numbers without a case (3, 22 to 25, 31, 47 and any others) give an empty span.
std::span<const PageRow> SharedLayoutRows(int32_t group) {
  switch (group) {
    case 1: return kAcousticSim;
    case 2: return kSlowGear;
    case 4: return kPickupSim;
    // The GT-8 and GT-10 rows of this page skip B+2 and B+3, the bytes the limiter page binds.
    case 5: return kCompressor;
    case 6: return kLimiter;
    case 7: return kWah;
    case 8: return kAutoWah;
    case 9: return kOverdrive;
    // The equaliser of the GT-3, GT-5 and GT-6. Group 49 holds the GT-8 and GT-10 equaliser, with
    // two more bands.
    case 10: return kEqualiser;
    case 11: return kAutoRiff;
    case 12: return kStereoChorus;
    case 13: return kShortDelay;
    case 14: return kHumaniser;
    case 15: return kVibrato;
    // The synthesiser page binds B to B+16, the most bytes of any row list here. Knobs 0 to 12 and
    // four check objects take them.
    case 16: return kSynthesiser;
    case 17: return kRingModulator;
    case 18: return kSlicer;
    case 19: return kDelay;
    case 20: return kChorus;
    case 21: return kReverb;
    case 26: return kTremolo;
    case 27: return kFeedbacker;
    case 28: return kAntiFeedback;
    case 29: return kDeFretter;
    case 30: return kWahPedal;
    case 32: return kPhaser;
    case 33: return kFlanger;
    // The GT-5's harmonist page is not in this group's masks. RefreshPage handles its page code
    // separately.
    case 34: return kHarmonist;
    case 35: return kPitchShift;
    case 36: return kPitchBend;
    case 37: return kPan;
    case 38: return kUniV;
    case 39: return kAdvCompressor;
    case 40: return kLimiterFx;
    case 41: return kTouchWah;
    case 42: return kAutoWahFx;
    case 43: return kToneModify;
    case 44: return kGuitarSim;
    case 45: return kSitarSim;
    case 46: return kWaveSynth;
    // The channel bases chosen here (163 and 180 on the GT-8, 144 and 176 on the GT-10) and the
    // values that show the "Edit" buttons (39 and 9) match kPreampChannels and kCustomPreamp and
    // kCustomSpeaker. ShowPreampChannel and RefreshPage use those when the channel switch or a
    // type changes.
    case 48: return kPreamp;
    case 49: return kEqualiserNew;
    case 50: return kOctave;
    case 51: return kRotary;
    case 52: return kAcousticProcessor;
    case 53: return kSoundHold;
    // Its last row calls for the slider-range update. UpdateSliderRanges then rebinds knobs 0, 1,
    // 2, 5, 6 and 7 and slider 1 by the delay type, and hides slider 2 for the warp type.
    case 54: return kDelayBlock;
    case 55: return kChorusBlock;
    // Callers get no rows for a group this file does not hold.
    default: return {};
  }
}

}  // namespace tnr
