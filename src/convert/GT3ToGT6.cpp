#include <span>

#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "convert/ConvertersGT6.h"
#include "convert/GT6Converter.h"
#include "convert/TargetRanges.h"

namespace tnr {
namespace {

// Runs of GT-3 target numbers that map one to one onto GT-6 numbers; the rest the GT-6 lacks.
constexpr TargetRange kGT3ToGT6Targets[] = {
    {0, 1, 0}, {2, 4, 10}, {5, 6, 19}, {7, 8, 28}, {10, 16, 21}, {19, 21, 13}, {23, 25, 16},
    {26, 35, 0}, {36, 37, 41}, {38, 39, 52}, {40, 47, 43}, {48, 63, 54}, {64, 78, 72},
    {79, 79, 103}, {81, 82, 115}, {83, 86, 104}, {88, 89, 121}, {90, 94, 108}, {95, 100, 96},
    {101, 108, 87}, {109, 117, 163}, {118, 126, 189}, {127, 135, 126}, {136, 146, 145},
    {147, 150, 138}, {151, 167, 172}, {168, 174, 156}, {175, 197, 198}, {198, 199, 224},
    {200, 202, 221}, {203, 203, 226}, {204, 204, 229}, {205, 206, 227},
};

// The EXP pedal as a GT-3 assign target.
constexpr int kExpPedalTarget = 200;

// Effect-chain entry: GT-3 blocks 0 and 1 share the GT-6's one SFX/CS/LM block.
int ChainEntry(int e) { return e <= 1 ? 0 : e - 1; }

// Assign source; -1 where the GT-6 has none.
int AssignSource(int v) {
  if (v == 0) return 0;
  if (v <= 4) return v + 1;
  if (v <= 6) return -1;
  if (v <= 69) return v - 1;
  return -1;
}

class GT3ToGT6 : GT6Converter {
 public:
  explicit GT3ToGT6(cPatch& patch) : GT6Converter(Conversion::Between(patch, kGT3, kGT6, 0)) {}

  void Run() {
    DecidePanInMod();
    DecideSlot();
    // The slot is switched as the block it holds was: when the compressor gave way to an SFX
    // that was off, the slot is off.
    const bool sfxOn = S(gt3::kSfxOn) == 1, compOn = S(gt3::kCompOn) == 1;
    Put(gt6::kFx1On, (slotIsCsLm_ ? compOn : sfxOn && !panInMod_) ? 1 : 0);
    FirstSection();
    SecondSection();
    FitIntoGT6();
    ChainOrder();
    PutName(220);
    Assigns();
    PlaceExpPedal(kGT3Controllers, MapAssignTargetGT3ToGT6(c_.Src14(232)), kExpPedalTarget,
                  [this](int target, int v) { return Remap(target, v); });
    CtlPedal();
  }

 private:
  // An SFX playing a PAN moves to the GT-6 MOD block, unless the MOD is on or a pedal or assign
  // controls the MOD (its target number 77).
  void DecidePanInMod() {
    if (!(S(gt3::kSfxOn) == 1 && S(gt3::kSfxType) == 5 && S(gt3::kTrMode) == 1)) return;
    if (S(gt3::kModOn) == 1) {
      c_.Warn(kWarnModAndPan);
      return;
    }
    panInMod_ = !Controls(kGT3Controllers, 77);
    if (!panInMod_) c_.Warn(kWarnModAndPan);
  }

  // The GT-6's one effect slot takes the compressor (its type from byte 27) when the SFX leaves
  // it free and no controller switches the SFX, else the SFX's effect, also while the SFX is
  // off, so that a controller of its switch switches that effect.
  void DecideSlot() {
    if (S(gt3::kCompOn) == 1) {
      slotIsCsLm_ = S(gt3::kSfxOn) == 0 || panInMod_;
      if (!slotIsCsLm_) c_.Warn(kWarnCsLmAndSfx);
    }
    if (slotIsCsLm_ && Controls(kGT3Controllers, 0)) {
      slotIsCsLm_ = false;
      c_.Warn(kWarnCsLmAndSfx);
    }
    Put(gt6::kFx1Type, slotIsCsLm_ ? S(27) : c_.Table(2, S(gt3::kSfxType), kWarnSfxType));
  }

  void FirstSection() {
    Copy(3, 28, 8);
    Copy(11, 2, 3);
    Copy(14, 19, 3);
    Copy(17, 23, 3);
    Copy(20, 5, 2);
    Copy(22, 10, 7);
    for (int t : {29, 31, 33}) Copy(t, 7);
    for (int t : {30, 32, 34}) Copy(t, 8);
    Copy(42, 36);
    Copy(44, 37);
    Copy(46, 38, 10);
    Copy(57, 38, 2);
    Copy(59, 48);
    Put(61, c_.Table(3, S(49), kWarnCustomOd));
    Copy(62, 50, 4);
    Copy(66, 54);
    Put(68, c_.Table(4, S(55), kWarnCustomPre));
    Copy(69, 56, 8);
    Put(77, S(65) != 0 ? 1 : 0);
    Put(78, 5);
    Copy(79, 64, 3);
    Copy(82, 67);
    Copy(84, 68, 9);
    if (panInMod_) {
      Put(gt6::kModOn, 1);
      Put(gt6::kModType, gt6::kPanModType);
    } else {
      Copy(gt6::kModOn, gt3::kModOn);
      int type = ConverterTableValue(5, S(gt3::kModType));
      if (type == kNoEquivalent) {
        // A MOD type the GT-6 doesn't know is not played as some other type: the MOD goes off.
        c_.Warn(kWarnModType);
        Put(gt6::kModOn, 0);
        type = 0;
      }
      Put(gt6::kModType, type);
    }
    Copy(96, 103, 8);
    // The GT-6's step rate has no tempo notes.
    Put(102, Capped(S(109), 100, 50, kWarnBpmRates));
    Put(104, Complement100(S(110)));
    Copy(105, 97, 6);
    Put(111, Complement100(S(102)));
    Copy(112, 79);
    Copy(113, 83, 5);
    Copy(118, 91, 6);
    Copy(124, 79, 4);
    Copy(128, 84, 7);
    Copy(135, 92, 3);
    Copy(138, 96);

    FitHarmonist(S(80), S(88));
  }

  int Complement100(int v) {
    if (v <= 100) return 100 - v;
    c_.Warn(kWarnValueRange);
    return 0;
  }

  void SecondSection() {
    Copy(144, 129, 9);
    Copy(153, 23, 3);
    Copy(156, 150, 4);
    Copy(163, 138, 12);
    Copy(175, 171, 7);
    Copy(182, 111, 9);
    Copy(191, 154, 17);
    Copy(208, 120, 9);
    Copy(217, 178);
    Copy(219, 179, 7);
    Copy(226, 186);
    Copy(228, 187, 6);
    Copy(234, 193);
    Copy(236, 194, 7);
    Copy(243, 204, 3);
    Copy(246, 201, 3);
    Copy(249, 207);
  }

  void ChainOrder() {
    const auto order = c_.ChainOrder(208, 12);
    const std::span<const int> src(order.data(), 12);
    // When the SFX pan moves to the MOD block (5), that block takes the SFX's place; GT-3 block 6,
    // which would give 5 as well, is left out wherever it stands, so the chain holds 5 once.
    int t = 250;
    for (int e : src) {
      if (t > 260) break;
      if (e == 0 && panInMod_) {
        Put(t++, 5);
      } else if ((e == 0 && slotIsCsLm_) || (e == 1 && !slotIsCsLm_)) {
        continue;
      } else if (e == 6 && panInMod_) {
        continue;
      } else {
        Put(t++, ChainEntry(e));
      }
    }
  }

  // Assign minimum and maximum for GT-6 target T: the type targets go through their tables, the
  // others as the byte they reach.
  auto Remapped() {
    return [this](int target, int v) { return Remap(target, v); };
  }
  int Remap(int target, int v) {
    switch (target) {
      case 1: return c_.Table(2, v & 255, kWarnSfxType);
      case 55: return c_.Table(3, v & 255, kWarnCustomOd);
      case 61: return c_.Table(4, v & 255, kWarnCustomPre);
      case 86: return c_.Table(5, v & 255, kWarnModType);
      case gt6::kStepRateTarget: return Capped(v, 100, 100, kWarnBpmRates);
      default: return IntoGT6Target(target, v);
    }
  }

  void Assigns() {
    for (int k = 0; k < 8; ++k) {
      const int s = 246 + 16 * k, t = 298 + 12 * k;
      Copy(t, s);
      Put(t + 1, 0);
      PutAssignment(t, t + 2, MapAssignTargetGT3ToGT6(c_.Src14(s + 1)), s + 3, Remapped());
      PutSource(t, t + 8, AssignSource(S(s + 7)), S(s + 7) == 5 ? kWarnIPdl : kWarnWPdl);
      Copy(t + 9, s + 8, 3);
    }
  }

  void CtlPedal() {
    Copy(289, 238);
    PutAssignment(289, 291, MapAssignTargetGT3ToGT6(c_.Src14(239)), 241, Remapped());
    Copy(297, 245);
  }

  // The SFX's PAN goes to the GT-6's MOD.
  bool panInMod_ = false;
  // The GT-6's effect slot holds the compressor (CS/LM).
  bool slotIsCsLm_ = false;
};

}  // namespace

int32_t MapAssignTargetGT3ToGT6(int32_t n) {
  return MapByRanges(kGT3ToGT6Targets, n, kAssignTargetNotSupported);
}

void ConvertGT3ToGT6(cPatch& patch) { GT3ToGT6(patch).Run(); }

}  // namespace tnr
