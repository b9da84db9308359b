#include "convert/ConversionFrame.h"
#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "convert/Converters.h"
#include "convert/GT6Converter.h"
#include "convert/TargetRanges.h"

namespace tnr {
namespace {

// The GT-6's acoustic simulator becomes the GT-8's guitar simulator (S->AC): top, body and level
// are its high, body and level. The GT-8's auto wah lacks the polarity and sensitivity, and no
// select chooses between its wah and an auto wah among its effects. The coarse and fine delay
// time become one time; the GT-6's chorus cut (its facts' target list says low cut) is the high
// cut.
constexpr TargetRange kTargetsGT6ToGT8[] = {
    {0, 1, 0},       {2, 3, 131},     {4, 5, 135},     {6, 9, 133},     {10, 12, 34},
    {13, 13, 32},    {14, 14, 34},    {15, 18, 36},    {19, 20, 70},    {21, 33, 86},
    {34, 40, 72},    {41, 41, 137},   {43, 43, 223},   {46, 49, 224},   {50, 50, 229},
    {51, 53, 138},   {54, 59, 145},   {60, 60, 152},   {61, 69, 157},   {71, 71, 168},
    {72, 74, 171},   {75, 75, 191},   {76, 83, 193},   {84, 86, 202},   {87, 91, 243},
    {93, 100, 248},  {101, 102, 257}, {103, 125, 332}, {126, 134, 369}, {135, 144, 259},
    {145, 147, 414}, {148, 155, 302}, {156, 159, 269}, {160, 162, 310}, {163, 188, 378},
    {189, 196, 322}, {197, 197, 331}, {198, 200, 417}, {201, 201, 419}, {202, 204, 420},
    {205, 205, 437}, {206, 210, 439}, {211, 211, 445}, {212, 220, 446}, {221, 223, 456},
    {224, 226, 460}, {227, 236, 465},
};

// With the auto wah moved into the first effect block, its targets follow it there.
constexpr TargetRange kTargetsAwInFx1[] = {
    {41, 41, 0}, {43, 43, 20}, {46, 49, 21}, {50, 50, 26},
};
// The GT-6's WAH targets of the auto wah (41 its switch, 43..50 its settings).
constexpr int kWahSwitchTarget = 41;
constexpr int kLastAutoWahTarget = 50;

constexpr int kDelayTimeTarget = 419;
constexpr int kSubDelayTimeTarget = 414;
constexpr int kCompTypeTarget = 130;
constexpr int kStepRateTarget = 248;  // the FX-2 phaser's step rate, "off" first

// Assign source: -1 where the GT-6 value has no meaning.
int AssignSource(int v) {
  if (v == 0) return 2;
  if (v == 1) return 1;
  if (v == 2) return 0;
  if (v <= 5) return v;
  if (v <= 68) return v + 3;
  return -1;
}

class GT6ToGT8 : Converter {
 public:
  explicit GT6ToGT8(cPatch& patch)
      : Converter(Conversion::Between(patch, kGT6, kGT8, kSecondWarningSet)) {}

  void Run() {
    FirstBlock();
    Wah();
    OdOrLoop();
    FixedRows();
    Chain();
    Copy(500, 261, 16);
    Copy(520, 277, 3);
    Pedals();
    Assigns();
  }

 private:
  // The acoustic simulator plays as the guitar simulator's S->AC; the picking simulator's types
  // are the guitar simulator's first three.
  void FirstBlock() {
    const int type = S(gt6::kFx1Type);
    if (type == 0 || type == 1) {
      // Compressor and limiter have their own block on the GT-8.
      compInOwnBlock_ = true;
      Put(130, S(0));
      Copy(132, 2, 3);
      Put(135, S(7));
      Put(136, S(8));
      Put(137, type == 0 ? S(5) : S(9));
      Put(138, S(6));
      return;
    }
    Put(0, S(0));
    Put(2, c_.Table(15, type, kWarnValueRange));
    if (type == gt6::kAcType) {
      Put(33, 5);
      Put(34, 50);
      Copy(35, 11, 3);
    } else {
      Put(33, S(14));
      Put(34, 50);
      Put(35, S(15));
      Put(37, S(16));
    }
    Copy(38, 17, 3);
    Copy(71, 20, 2);
    Copy(87, 22, 13);
    Copy(73, 35, 7);
  }

  // The GT-8 wah has one type more (after the fifth), so the custom types move up by one.
  static int WahType(int v) { return v > 4 ? v + 1 : v; }

  void Wah() {
    switch (S(44)) {
      case 0:
        Put(139, S(42));
        Put(141, WahType(S(45)));
        Put(142, S(46));
        Put(143, S(47));
        break;
      case 1:
        if (S(42) != 1) break;
        // The auto wah becomes an effect block of its own: the first if free, else the second.
        if (c_.Get(0) == 0) {
          Put(0, 1);
          Put(2, 3);
          Copy(21, 48, 5);
          Put(27, S(55));
          autoWahInFx1_ = true;
        } else if (S(gt6::kModOn) == 0) {
          Put(210, 1);
          Put(212, 3);
          Copy(231, 48, 5);
          Put(237, S(55));
          autoWahInFx2_ = true;
        } else {
          c_.Warn(kWarnAwAndFx1Fx2);
        }
        break;
      case 2:
        Put(139, S(42));
        Put(141, WahType(S(56)));
        Put(142, S(57));
        Put(143, S(58));
        break;
      default:
        break;
    }
  }

  void OdOrLoop() {
    if (S(61) == gt6::kExternalOd) {
      // The external loop has a block of its own: in series (mode 0), sent at unity (50, 100 %),
      // the OD's level returning.
      Put(144, S(59));
      Put(147, 50);
      Put(148, S(65));
    } else {
      Put(149, S(59));
      Put(151, c_.Table(16, S(61), kWarnValueRange));
      Copy(152, 62, 4);
    }
  }

  void FixedRows() {
    Put(157, S(66));
    Put(163, c_.Table(17, S(68), kWarnValueRange));
    Copy(164, 69, 8);
    if (S(77) == 1) Put(174, c_.Table(18, S(78), kWarnValueRange));
    Put(175, 4);
    Put(176, 1);
    Copy(177, 79, 3);
    Put(197, S(82));
    Put(199, 6);
    Copy(200, 84, 8);
    Put(201, S(85) + 7);
    Put(204, S(88) + 7);
    Put(208, 5);
    Put(209, S(92));
    if (!autoWahInFx2_) {
      Put(210, S(93));
      Put(212, c_.Table(19, S(95), kWarnValueRange));
    }
    Copy(251, 96, 5);
    // The GT-8 step rate counts "off" as its first value.
    if (S(101) != 0) Put(256, S(102) + 1);
    Copy(257, 103, 7);
    Put(265, S(110));
    Put(266, S(111));
    Copy(340, 112, 32);
    Copy(381, 144, 9);
    Copy(267, 153, 10);
    Put14(426, SubDelayTime(c_.Src14(163)));
    Copy(428, 165, 2);
    Copy(310, 167, 8);
    Copy(277, 175, 4);
    Copy(318, 179, 3);
    Copy(390, 182, 26);
    Put(329, 6);
    Copy(330, 208, 8);
    Put(331, S(209) + 7);
    Put(334, S(212) + 7);
    Put(338, 5);
    Put(339, S(216));
    Put(430, S(217));
    Put(432, S(219));
    Put14(433, DelayTime(S(220), S(221)));
    Copy(435, 222, 3);
    Put(454, S(225));
    Put(455, 100);
    Copy(456, 226, 6);
    Copy(463, 232, 7);
    Put(470, S(239) + 1);
    Copy(471, 240, 3);
    Put(474, 100);
    Copy(475, 243, 3);
    Put(478, 1);
    Copy(479, 246, 4);
    Put(483, 2);
  }

  // The GT-8's sub delay time: milliseconds up to 400, then the notes from the sixteenth (401) to
  // the quarter (407). The GT-6 counts beats after 400 ms, four (401) down to one (407): one beat
  // is the quarter note, and the longer ones, which the GT-8 lacks, become the quarter note too.
  int SubDelayTime(int v) {
    if (v > 407) {
      c_.Warn(kWarnValueRange);
      return 0;
    }
    if (v <= 400 || v == 407) return v;
    c_.Warn(kWarnDelayTime);
    return 407;
  }

  // The GT-8's delay time: milliseconds up to 1800, then the notes from the sixteenth (1801) to
  // the whole note (1813). The GT-6 counts 20 ms steps up to 90 with a fine time of up to 20 ms,
  // then notes from four beats (91, the whole note) down to a quarter beat (103, the sixteenth).
  int DelayTime(int coarse, int fine) {
    if (coarse > 103) {
      c_.Warn(kWarnValueRange);
      return 0;
    }
    if (coarse > 90) return 1904 - coarse;
    const int ms = coarse * 20 + fine;
    if (ms <= 1800) return ms;
    c_.Warn(kWarnDelayTime);
    return 1800;
  }

  static int ChainEntry(int v) { return v == 0 ? 0 : v == 1 ? 2 : v + 2; }

  void Chain() {
    const auto order = c_.ChainOrder(250, 11);
    int t = 486, pos0 = -1, pos2 = -1, pos5 = -1;
    for (int k = 0; k < 11; ++k) {
      const int v = order[k];
      if (v == 2) Put(t++, 3);  // the GT-8's loop sits before its OD
      Put(t, ChainEntry(v));
      if (v == 0) {
        pos0 = t;
        Put(++t, 1);  // and its compressor after the first effect block
      } else if (v == 2) {
        pos2 = t;
      } else if (v == 5) {
        pos5 = t;
      }
      ++t;
    }
    if (autoWahInFx1_ && pos0 >= 0 && pos2 >= 0) {
      Put(pos2, 0);
      Put(pos0, 2);
    } else if (autoWahInFx2_ && pos2 >= 0 && pos5 >= 0) {
      Put(pos2, 5);
      Put(pos5, 2);
    }
    Put(499, 13);
  }

  int PedalTarget(int v) const {
    switch (v) {
      case 0: return compInOwnBlock_ ? 3 : 2;
      case 41: return autoWahInFx1_ ? 2 : autoWahInFx2_ ? 9 : 4;
      case 54: return 6;
      case 60: return 7;
      case 75: return 8;
      case 85: return 9;
      case 198: return 10;
      case 206: return 11;
      case 213: return 12;
      default: return v >= 227 && v <= 236 ? v - 213 : -1;
    }
  }

  void Pedals() {
    int p = PedalTarget(c_.Src14(282));
    if (p < 0) {
      c_.Warn(kWarnPedalSwTarget);
    } else {
      Put(518, S(280));
      Put(519, p);
    }
    p = PedalTarget(c_.Src14(291));
    if (p < 0) {
      c_.Warn(kWarnCtlPedalTarget);
    } else {
      Put(516, S(289));
      Put(517, p);
    }
  }

  int32_t AssignTarget(int v) const {
    if (compInOwnBlock_ && v >= 0 && v <= 3) return 129 + v;
    if (autoWahInFx1_ && v >= kWahSwitchTarget && v <= kLastAutoWahTarget)
      return MapByRanges(kTargetsAwInFx1, v, kAssignTargetNotSupported);
    if (autoWahInFx2_ && v == kWahSwitchTarget) return 203;
    // An auto wah that found no block: the GT-8's wah is no auto wah.
    if (v == kWahSwitchTarget && S(44) == 1 && !autoWahInFx1_ && !autoWahInFx2_) return kAssignTargetNotSupported;
    return MapByRanges(kTargetsGT6ToGT8, v, kAssignTargetNotSupported);
  }

  // An assign's minimum or maximum, for GT-8 target g.
  int AssignValue(int g, int v, int w) {
    if (g == kDelayTimeTarget)  // one GT-8 value from the GT-6's coarse and fine delay time
      return v == 200 ? DelayTime(w, S(221)) : DelayTime(S(220), w);
    if (g == kSubDelayTimeTarget) return SubDelayTime(w);
    const int b = w & 255;
    switch (g) {
      case 1: return c_.Table(15, b, kWarnValueRange);
      case 146: return c_.Table(16, b, kWarnValueRange);
      case 157: case 174: return c_.Table(17, b, kWarnValueRange);
      case 168: case 185: return c_.Table(18, b, kWarnValueRange);
      case 204: return c_.Table(19, b, kWarnValueRange);
      case 120: case 123: case 194: case 197: case 323: case 326: return w + 7;
      case 451: return w + 1;  // the reverb low cut, which the GT-8 counts from "flat" (0)
      case kStepRateTarget: return w + 1;  // as the patch byte: past "off"
      // The compressor block's type (0, 1), from the FX select of a slot that held it: a type
      // the compressor can't be stays the patch's own, so the controller never swaps in the other.
      case kCompTypeTarget: return Capped(w, 1, S(gt6::kFx1Type), kWarnValueRange);
      default: return w;
    }
  }

  void Assigns() {
    for (int k = 0; k < 8; ++k) {
      const int s = 298 + 12 * k, t = 523 + 17 * k;
      const int v = c_.Src14(s + 2);
      const int32_t g = AssignTarget(v);
      if (g == kAssignTargetNotSupported) {
        c_.Warn(kWarnAssignTarget);
      } else {
        Put(t, S(s));
        Put14(t + 2, g);
        PutMinMax(t + 4, s + 4, [&](int w) { return AssignValue(g, v, w); });
      }
      int source = AssignSource(S(s + 8));
      if (source < 0) {
        c_.Warn(kWarnValueRange);
        source = 0;
        Put(t, 0);  // an unknown source must not start driving the target
      }
      Put(t + 8, source);
      Copy(t + 9, s + 9, 3);
    }
  }

  // The GT-6's effect slot held the compressor or limiter, which the GT-8 has a block for.
  bool compInOwnBlock_ = false;
  // The GT-6's auto wah became the GT-8's FX-1 or FX-2.
  bool autoWahInFx1_ = false;
  bool autoWahInFx2_ = false;
};

}  // namespace

void ConvertGT6ToGT8(cPatch& patch) { GT6ToGT8(patch).Run(); }

}  // namespace tnr
