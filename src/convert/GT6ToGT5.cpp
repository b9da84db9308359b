#include <span>

#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "convert/ConvertersGT6.h"
#include "convert/GT6Converter.h"
#include "convert/TargetRanges.h"

namespace tnr {
namespace {

// GT-5 assign targets that the GT-6's fixed EXP pedal plays.
constexpr int kWahPedalTarget = 11;
constexpr int kFootVolumeTarget = 121;

// Runs of GT-6 target numbers that map one to one onto GT-5 numbers; every number not listed
// (and 0, 41 and 85, which depend on other bytes) is handled in MapAssignTargetGT6ToGT5.
constexpr TargetRange kGT6ToGT5Targets[] = {
    {5, 5, 7}, {9, 9, 9}, {10, 12, 91}, {17, 18, 113}, {24, 27, 1}, {46, 46, 14}, {48, 50, 15},
    {52, 53, 11}, {54, 71, 20}, {75, 76, 38}, {79, 79, 40}, {82, 84, 41}, {88, 93, 60},
    {96, 100, 54}, {104, 104, 46}, {107, 107, 47}, {108, 108, 49}, {110, 112, 50}, {115, 115, 45},
    {119, 119, 47}, {121, 121, 48}, {124, 124, 50}, {125, 125, 52}, {136, 137, 113}, {138, 140, 87},
    {146, 147, 73}, {149, 150, 76}, {152, 155, 78}, {157, 159, 83}, {178, 179, 95}, {186, 188, 97},
    {189, 189, 67}, {192, 192, 68}, {195, 197, 69}, {198, 198, 100}, {200, 200, 101},
    {203, 203, 103}, {205, 205, 106}, {206, 206, 108}, {208, 209, 109}, {212, 212, 111},
    {213, 213, 116}, {215, 215, 117}, {220, 220, 118}, {221, 221, 120}, {224, 224, 119},
    {226, 228, 121}, {230, 230, 102}, {231, 232, 124},
};

// Effect-chain entry, GT-6 block to GT-5 block, and the GT-5 block that follows it (-1 none).
struct ChainPair {
  int first, second;
};
ChainPair ChainEntry(int e) {
  switch (e) {
    case 0: return {0, 1};
    case 1: return {2, -1};
    case 2: return {4, 3};
    case 3: return {5, 6};
    case 4: return {7, -1};
    case 5: return {8, 11};
    case 6: case 7: return {e + 3, -1};
    case 8: case 9: case 10: return {e + 4, -1};
    default: return {0, -1};
  }
}

int AssignSource(int v) {
  static constexpr int kLow[] = {0, 0, 1, 2, 2, 3};
  if (v <= 5) return kLow[v];
  if (v <= 68) return v + 2;
  return 0;
}

class GT6ToGT5 : GT6Converter {
 public:
  explicit GT6ToGT5(cPatch& patch) : GT6Converter(Conversion::Between(patch, kGT6, kGT5, 0)) {}

  void Run() {
    Slot();
    if (acInMod_ && Controls(kGT6Controllers, gt6::kModTarget)) {
      acInMod_ = false;
      acGaveWay_ = true;
      c_.Warn(kWarnAcAndMod);
    }
    FirstSections();
    if (ConverterTableValue(13, S(gt6::kModType)) == kNoEquivalent) {
      c_.Warn(kWarnModType);
    } else {
      ModSection();
    }
    // The TR/PAN rate, whether it came from the slot's tremolo or from the MOD's pan.
    Rate(185);
    LaterSections();
    ChainOrder();
    PutGT5Name(261);
    PutExpPedal(kGT5Controllers, kWahPedalTarget, kFootVolumeTarget);
    PutCtlPedal(kGT5Controllers, MapTarget(c_.Src14(291)), 213,
                [this](int n, int v) { return Remap(n, v); });
    Assigns();
  }

 private:
  // A target number as the GT-5's, for this patch: the slot's AC switches the GT-5's MOD only
  // while the MOD holds it, the MOD's pan the TR/PAN only while the slot's tremolo left it.
  int MapTarget(int n) const {
    const int32_t g = MapAssignTargetGT6ToGT5(n, S(gt6::kFx1Type), S(44), S(gt6::kModType));
    if ((n == 0 && S(gt6::kFx1Type) == gt6::kAcType && !acInMod_) ||
        (n == gt6::kModTarget && S(gt6::kModType) == gt6::kPanModType && slotIsTr_))
      return kAssignTargetNotSupported;
    return g;
  }

  // A rate above 100 is a tempo-synced rate, which the GT-5 lacks.
  void Rate(int t) { Put(t, Limited(c_.Get(t), 100, 50)); }
  int Limited(int v, int max, int replacement) {
    return Capped(v, max, replacement, kWarnBpmRates);
  }

  // The GT-6's one effect slot becomes the GT-5 effect of its type.
  void Slot() {
    const int type = S(gt6::kFx1Type);
    const bool on = S(gt6::kFx1On) != 0;
    switch (type) {
      case 5: case 6:
        if (on) SwitchOn(gt5::kFbSgOn);
        Put(gt5::kFbSgMode, 6 - type);
        break;
      case 0: case 1:
        if (on) SwitchOn(gt5::kCsLmOn);
        Put(33, type);
        break;
      case 2:
        acInMod_ = true;
        if (on) SwitchOn(gt5::kModOn);
        Put(gt5::kModType, gt5::kAcModType);
        break;
      case 4:
        slotIsTr_ = true;
        if (on) SwitchOn(gt5::kTrPanOn);
        break;
      default:
        c_.Warn(kWarnSfxType);
    }
  }

  // GT-6 preamp type to the GT-5's. A value no GT-6 preamp has is taken as the JC-120 (0).
  int PreType(int v) {
    if (v > gt6::kLastPreType) {
      c_.Warn(kWarnCustomPre);
      v = 0;
    }
    if (v <= 29) return ConverterTableValue(11, v);
    return v <= 31 ? v - 18 : 13;
  }

  // GT-6 OD type to the GT-5's; -1 for the external loop, which the GT-5 keeps apart.
  int OdType(int v) {
    if (v == gt6::kExternalOd) return -1;
    int r = ConverterTableValue(14, v);
    if (r == kNoEquivalent) {
      c_.Warn(kWarnCustomOd);
      return 0;
    }
    return r;
  }

  void FirstSections() {
    Copy(34, 3, 8);
    Copy(144, 11, 3);
    // The slot's tremolo (wave shape 17, rate 18, depth 19) and slow gear (sensitivity 20,
    // rise time 21).
    Put(184, S(17) > 50 ? 1 : 0);
    Copy(185, 18, 2);
    Copy(31, 20, 2);
    Copy(25, 23, 6);

    if (S(42) != 0) SwitchOn(gt5::kWahOn);
    Put(42, S(44) == 1 ? 1 : 0);
    Copy(43, 46, 10);
    if (S(44) == 2) Copy(43, 57, 2);
    Rate(50);

    const int od = OdType(S(61));
    if (S(59) != 0) {
      if (od < 0) SwitchOn(gt5::kExtOdDsOn);
      else SwitchOn(gt5::kOdDsOn);
    }
    Copy(53, 62);
    Put(54, od < 0 ? 0 : od);
    Copy(55, 62, 4);

    if (S(66) != 0) SwitchOn(gt5::kPreampOn);
    const int pre = PreType(S(68));
    Put(59, pre);
    Copy(60, 69, 8);
    if (S(77) != 0) SwitchOn(gt5::kSpeakerOn);
    int preLinked = ConverterTableValue(1, pre);
    Put(68, preLinked == kNoEquivalent ? 0 : preLinked);
    Copy(69, 79, 3);
    if (S(82) != 0) SwitchOn(gt5::kEqOn);
    Copy(72, 84, 9);
  }

  void ModSection() {
    const bool modOn = S(gt6::kModOn) != 0;
    if (S(gt6::kModType) == gt6::kPanModType) {
      if (modOn) {
        SwitchOn(gt5::kTrPanOn);
        modIsPan_ = true;
      }
    } else {
      if (modOn) {
        SwitchOn(gt5::kModOn);
        acInMod_ = false;
      }
      // The MOD keeps its own type unless the AC still holds the GT-5 MOD; when the AC gave way
      // to a controlled MOD, the MOD's own switch replaces the AC's.
      if (!acInMod_) {
        if (acGaveWay_ && !modOn) PutSwitch(gt5::kModOn, 0);
        Put(gt5::kModType, ConverterTableValue(13, S(gt6::kModType)));
      }
    }
    Copy(108, 96, 7);
    Rate(109);
    Rate(114);
    Copy(103, 105, 5);
    Copy(82, 112);

    // The GT-6's harmonist keeps its voices where its pitch shifter does not.
    const bool harmonist = S(gt6::kModType) == gt6::kHarmonistModType;
    if (harmonist) {
      PutGT5Harmony(86, S(113));
      PutGT5Harmony(95, S(118));
    }
    Put(83, harmonist ? 4 : S(125));
    Put14(88, Limited(c_.Src14(harmonist ? 114 : 128), 300, 150));
    Copy(91, harmonist ? 117 : 131);
    Put(92, harmonist ? 4 : S(132));
    Put14(98, Limited(c_.Src14(harmonist ? 119 : 135), 300, 150));
    Copy(100, harmonist ? 121 : 137);
    Copy(102, harmonist ? 123 : 138);
    Copy(84, 126, 2);
    Copy(93, 133, 2);
    Copy(90, 116);
    Copy(101, 122);

    if (slotIsTr_ && modIsPan_) {
      slotIsTr_ = false;
      c_.Warn(kWarnTrAndPan);
    }
    if (!slotIsTr_) {
      Put(184, S(153) > 50 ? 1 : 0);
      Copy(185, 154, 2);
      // The GT-5's TR/PAN effect plays a pan only when its type byte says so.
      if (S(gt6::kModType) == gt6::kPanModType) Put(gt5::kTrPanMode, 1);
    }
    Copy(140, 156, 4);
    Rate(140);
    Put14(124, Limited(c_.Src14(163), 400, 200));
    Copy(126, 165, 14);
    Rate(132);
    Copy(147, 191, 17);
    Copy(115, 208, 9);
  }

  void LaterSections() {
    if (S(217) != 0) SwitchOn(gt5::kDelayOn);
    if (S(220) > 90) {
      Put(164, 1);
      const int note = Limited(S(220), 103, 103);
      if (!GT5HasIntervalOf(note)) c_.Warn(kWarnDelayTime);
      Put(168, GT3DelayNoteToGT5Interval(note));
    } else {
      // 20 ms steps and a fine time reach past the GT-5's longest time.
      Put14(166, Capped(S(220) * 20 + S(221), kGT5LongestDelay, kGT5LongestDelay, kWarnDelayTime));
    }
    Copy(165, 219);
    Copy(169, 222, 2);
    Copy(174, 224, 2);
    Put(176, 100);
    if (S(226) != 0) SwitchOn(gt5::kChorusOn);
    Copy(177, 228, 6);
    Rate(178);
    if (S(234) != 0) SwitchOn(gt5::kReverbOn);
    Copy(188, 236, 7);
    Put(191, LowCutFromGT6(S(gt6::kReverbLowCut)));
    if (S(243) != 0) SwitchOn(gt5::kNsOn);
    Copy(195, 246);
    Copy(196, 244);
    Copy(197, 245);
    Copy(198, 249);
  }

  void ChainOrder() {
    const auto order = c_.ChainOrder(250, 11);
    const std::span<const int> src(order.data(), 11);
    // A list of the eleven GT-6 blocks, each once, gives exactly the fifteen GT-5 entries 8..22.
    int t = 8, x = 8, y = 8;
    for (int e : src) {
      ChainPair p = ChainEntry(e);
      if (e == 0) x = t;
      if (e == 5) y = t;
      Put(t++, p.first);
      if (p.second >= 0) Put(t++, p.second);
    }
    // The slot's effect stands where the slot stood; FB/SG/CS/LM's entry takes its place.
    if (acInMod_) {
      Put(x, 8);
      Put(y, 0);
    }
    if (slotIsTr_) {
      Put(x, 11);
      Put(y + 1, 0);
    }
  }

  // Assign values for GT-5 target T.
  int Remap(int target, int v) {
    switch (target) {
      case 21: return c_.Table(14, v & 255, kWarnCustomOd);
      case 27: return PreType(v & 255);
      default: return ToGT5AssignValue(target, v);
    }
  }

  void Assigns() {
    for (int k = 0; k < 8; ++k) {
      const int s = 298 + 12 * k, t = 214 + 16 * k;
      int target = MapTarget(c_.Src14(s + 2));
      if (target == kAssignTargetNotSupported) {
        c_.Warn(kWarnAssignTarget);
        continue;
      }
      if (S(s) != 0) SwitchOn(kGT5Controllers.assignOn[k]);
      Put(t, target);
      PutMinMax(t + 2, s + 4, [&](int v) { return Remap(target, v); });
      Put(t + 6, AssignSource(S(s + 8)));
      Copy(t + 7, s + 9, 3);
    }
  }

  // The GT-6's slot is an AC, which holds the GT-5's MOD...
  bool acInMod_ = false;
  // ...until a controlled MOD took that place back.
  bool acGaveWay_ = false;
  // The GT-6's slot is a TR, and its MOD a PAN: both want the GT-5's TR/PAN.
  bool slotIsTr_ = false;
  bool modIsPan_ = false;
};

}  // namespace

int32_t MapAssignTargetGT6ToGT5(int32_t n, int32_t fx1Type, int32_t wahSelect, int32_t fx2Type) {
  switch (n) {
    case 0:
      switch (fx1Type) {
        case 0: return 6;
        case 1: return 8;
        case 2: return 90;  // the AC, which the GT-5 keeps in its MOD
        case 4: return 112;
        case 5: return 5;
        case 6: return 0;
        default: return kAssignTargetNotSupported;
      }
    case 41:  // the foot wah (2) becomes the GT-5's wah
      return wahSelect == 0 || wahSelect == 2 ? 10 : wahSelect == 1 ? 13 : kAssignTargetNotSupported;
    case gt6::kModTarget:
      switch (fx2Type) {
        case 0: return 59;
        case 1: return 53;
        case 2: case 3: return 44;  // the pitch shifter too becomes the GT-5's harmonist
        case gt6::kPanModType: return 112;
        case 7: return 86;
        case 9: return 72;
        case 10: return 75;
        case 11: return 82;
        case 14: return 94;
        case 15: return 66;
        default: return kAssignTargetNotSupported;
      }
    default: break;
  }
  return MapByRanges(kGT6ToGT5Targets, n, kAssignTargetNotSupported);
}

void ConvertGT6ToGT5(cPatch& patch) { GT6ToGT5(patch).Run(); }

}  // namespace tnr
