#include <algorithm>
#include <span>

#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "convert/ConvertersGT6.h"
#include "convert/GT6Converter.h"
#include "convert/TargetRanges.h"

namespace tnr {
namespace {

// Runs of GT-5 target numbers that map one to one onto GT-6 numbers; the few that depend on
// other bytes are handled in MapAssignTargetGT5ToGT6 itself, and the rest the GT-6 lacks.
constexpr TargetRange kGT5ToGT6Targets[] = {
    {0, 0, 0}, {1, 4, 24}, {7, 7, 5}, {9, 9, 9}, {10, 10, 41}, {11, 12, 52}, {13, 13, 41},
    {14, 14, 46}, {15, 17, 48}, {20, 37, 54}, {38, 39, 75}, {40, 40, 79},
    {41, 43, 82}, {44, 44, 85}, {45, 45, 115}, {46, 46, 104}, {48, 48, 121}, {49, 49, 108},
    {51, 52, 111}, {53, 53, 85}, {54, 58, 96}, {59, 59, 85}, {60, 65, 88}, {66, 66, 85},
    {67, 67, 189}, {68, 68, 192}, {69, 71, 195}, {72, 72, 85}, {73, 74, 146}, {75, 75, 85},
    {76, 77, 149}, {78, 81, 152}, {82, 82, 85}, {83, 85, 157}, {86, 86, 85}, {87, 89, 138},
    {91, 93, 10}, {94, 94, 85}, {95, 96, 178}, {97, 99, 186}, {100, 100, 198}, {101, 101, 200},
    {102, 102, 230}, {103, 103, 203}, {106, 106, 205}, {108, 108, 206}, {109, 110, 208},
    {111, 111, 212}, {116, 116, 213}, {117, 117, 215}, {118, 118, 220}, {119, 119, 224},
    {120, 120, 221}, {121, 123, 226}, {124, 125, 231},
};

// The EXP pedal as a GT-5 assign target.
constexpr int kExpPedalTarget = 121;
// The GT-6's cabinet type as an assign target, and its "original" cabinet.
constexpr int kCabinetTarget = 71;
constexpr int kOriginalCabinet = 5;

// Effect-chain entry, GT-5 block to GT-6 block.
int ChainEntry(int e) {
  if (e <= 1) return 0;
  if (e == 2) return 1;
  if (e <= 4) return 2;
  if (e <= 6) return 3;
  if (e <= 10) return e - 3;
  if (e == 11) return 5;
  return e - 4;
}

// Assign source; -1 where the GT-6 has none.
int AssignSource(int v) {
  if (v == 0) return 0;
  if (v <= 3) return v + 1;
  if (v <= 7) return -1;
  if (v <= 70) return v - 2;
  return -1;
}

// Delay time given as a note value (GT-5 byte 168) to the GT-6's note codes above 90.
int DelayNote(int v) {
  if (v <= 6) return 103 - v;
  if (v <= 8) return 102 - v;
  if (v <= 10) return 101 - v;
  return 0;
}

class GT5ToGT6 : GT6Converter {
 public:
  explicit GT5ToGT6(cPatch& patch) : GT6Converter(Conversion::Between(patch, kGT5, kGT6, 0)) {}

  void Run() {
    DecideSlot();
    OnBytes();
    ChainOrder();
    if (acKept_) Put(gt6::kFx1On, 1);
    SlotType();
    FirstSection();
    ModSection();
    LaterSections();
    FitIntoGT6();
    Assigns();
    PlaceExpPedal(kGT5Controllers, MapTarget(S(200)), kExpPedalTarget,
                  [this](int target, int v) { return Remap(target, v); });
    CtlPedal();
    PutName(342);
  }

 private:
  int MapTarget(int n) const {
    return MapAssignTargetGT5ToGT6(n, S(gt5::kTrPanMode), S(83), S(92));
  }

  // Which of the GT-5's competing effects gets the GT-6's one effect slot.
  void DecideSlot() {
    const bool trOn = On(gt5::kTrPanOn) && S(gt5::kTrPanMode) == 0;
    const bool acOn = On(gt5::kModOn) && S(gt5::kModType) == gt5::kAcModType;
    if (On(gt5::kCsLmOn)) {
      if (trOn) c_.Warn(kWarnCsLmAndTr);
      else if (On(gt5::kFbSgOn)) c_.Warn(kWarnCsLmAndFbSg);
      else if (acOn) c_.Warn(kWarnCsLmAndAc);
      else csLmKept_ = true;
    }
    if (acOn) {
      if (trOn) c_.Warn(kWarnAcAndTr);
      else if (On(gt5::kFbSgOn)) c_.Warn(kWarnAcAndFbSg);
      else acKept_ = true;
    }
    if (On(gt5::kTrPanOn)) {
      if (S(gt5::kTrPanMode) == 0 && On(gt5::kFbSgOn)) c_.Warn(kWarnFbSgAndTr);
      else trPanKept_ = true;
    }
    if (On(gt5::kTrPanOn) && S(gt5::kTrPanMode) == 1) {
      if (On(gt5::kModOn)) c_.Warn(kWarnModAndPan);
      else panInMod_ = true;
    }
    fbSgSlot_ = !csLmKept_ && !acKept_ && !trPanKept_;
    // A pedal or assign on target 0 controls the FB/SG, which then keeps the slot.
    if ((csLmKept_ || acKept_ || trPanKept_) && Controls(kGT5Controllers, 0)) {
      if (csLmKept_) {
        csLmKept_ = false;
        c_.Warn(kWarnCsLmAndSfx);
      }
      if (trPanKept_) {
        trPanKept_ = false;
        c_.Warn(kWarnFbSgAndTr);
      }
      if (acKept_) {
        acKept_ = false;
        c_.Warn(kWarnAcAndSfx);
      }
    }
    if (panInMod_ && std::ranges::any_of(ControlledTargets(kGT5Controllers), [](int n) {
          return MapAssignTargetGT5ToGT6(n, 0, 0, 0) == gt6::kModTarget;
        })) {
      panInMod_ = false;
      c_.Warn(kWarnModAndPan);
    }
    if (On(gt5::kExtOdDsOn)) {
      if (On(gt5::kOdDsOn)) c_.Warn(kWarnExtOdAndOd);
      else extOdKept_ = true;
    }
    speakerAlone_ = On(gt5::kSpeakerOn) && !On(gt5::kPreampOn);
  }

  void OnBytes() {
    Put(gt6::kFx1On, fbSgSlot_ ? On(gt5::kFbSgOn) : 1);
    Put(42, On(gt5::kWahOn));
    Put(59, (On(gt5::kExtOdDsOn) || On(gt5::kOdDsOn)) ? 1 : 0);
    Put(66, (On(gt5::kPreampOn) || On(gt5::kSpeakerOn)) ? 1 : 0);
    Put(77, On(gt5::kSpeakerOn));
    Put(82, On(gt5::kEqOn));
    Put(gt6::kModOn, panInMod_ ? 1 : On(gt5::kModOn));
    Put(217, On(gt5::kDelayOn));
    Put(226, On(gt5::kChorusOn));
    Put(234, On(gt5::kReverbOn));
    Put(243, On(gt5::kNsOn));
    Put(277, On(kGT5Controllers.pedalOn));
    Put(289, On(kGT5Controllers.ctlOn));
    for (int k = 0; k < 8; ++k) Put(298 + 12 * k, SwitchValue(kGT5Controllers.assignOn[k]));
  }

  // Each GT-6 block is placed once, where the GT-5 block it comes from stood. The slot (GT-6
  // block 0) stands where the effect it holds stood: CS/LM (1), the AC in the MOD (8), the
  // TR/PAN (11) or else the FB/SG (0). The MOD block (5) stands where the MOD stood, or where
  // the TR/PAN stood when it carries the PAN, or where the FB/SG stood when the AC took the
  // MOD's place.
  void ChainOrder() {
    const auto order = c_.ChainOrder(8, 15);
    const std::span<const int> src(order.data(), 15);
    const int slotFrom = csLmKept_ ? 1 : acKept_ ? 8 : (trPanKept_ && !panInMod_) ? 11 : 0;
    const int modFrom = panInMod_ ? 11 : acKept_ ? 0 : 8;
    int t = 250;
    for (int e : src) {
      int block;
      if (e == 0 || e == 1 || e == 8 || e == 11) {
        if (e == slotFrom) block = 0;
        else if (e == modFrom) block = 5;
        else continue;
      } else if ((e == 3 && !extOdKept_) || (e == 4 && extOdKept_) || (e == 5 && speakerAlone_) ||
                 (e == 6 && !speakerAlone_)) {
        continue;
      } else {
        block = ChainEntry(e);
      }
      if (t <= 260) Put(t++, block);
    }
  }

  void SlotType() {
    int type;
    if (csLmKept_) type = S(33);
    else if (acKept_) type = 2;
    else if (trPanKept_) type = 4;
    else type = S(gt5::kFbSgMode) == 0 ? 6 : 5;
    Put(gt6::kFx1Type, type);
  }

  // Preamp type: the first twelve through the table, the rest shifted to the GT-6's numbers.
  int PreType(int v) {
    int r = v <= 11 ? ConverterTableValue(4, v) : v + 17;
    if (r == kNoEquivalent || r > gt6::kLastPreType) {
      c_.Warn(kWarnCustomPre);
      return 0;
    }
    return r;
  }

  int OdType(int v) { return c_.Table(8, v, kWarnCustomOd); }

  void FirstSection() {
    Copy(3, 34, 8);
    Copy(11, 144, 3);
    Copy(20, 31, 2);
    Copy(23, 25, 6);
    Copy(44, 42);
    Copy(46, 43, 10);
    Put(61, extOdKept_ ? gt6::kExternalOd : OdType(S(54)));
    Copy(62, 55, 4);
    Put(68, PreType(S(59)));
    Copy(69, 60, 8);
    Copy(79, 69, 3);
    Copy(84, 72, 9);
    if (speakerAlone_) {
      const int v = S(68);
      if (v < 2) {
        Put(78, v);
        Put(68, 2);
      } else {
        Put(78, kOriginalCabinet);
        const int pre = v == 2    ? 0
                        : v <= 4  ? 3
                        : v <= 6  ? 12
                        : v <= 8  ? 11
                        : v <= 10 ? 17
                        : v <= 12 ? 20
                                  : 28;
        Put(68, pre);
      }
      for (int t = 70; t <= 73; ++t) Put(t, 50);
      Put(75, 0);
      Put(76, 1);
    }
  }

  void ModSection() {
    if (panInMod_) {
      Put(gt6::kModType, gt6::kPanModType);
    } else {
      int type = ConverterTableValue(7, S(gt5::kModType));
      if (type == kNoEquivalent) {
        c_.Warn(kWarnModType);
        Put(gt6::kModOn, 0);
        type = 0;
      }
      Put(gt6::kModType, type);
    }
    Copy(112, 82);
    Copy(113, 87, 5);
    if (S(86) == 1) Put(113, S(87) + 29);
    // Byte 97 is reserved: the second voice's pre-delay follows at 98.
    Copy(118, 96);
    Copy(119, 98, 5);
    if (S(95) == 1) Put(118, S(96) + 29);
    Copy(124, 82, 4);
    Copy(128, 88, 7);
    Copy(135, 98, 3);
    Copy(138, 102);
    FitHarmonist(S(83), S(92));
  }

  void LaterSections() {
    Copy(96, 108, 7);
    // The GT-6's step rate has no tempo notes.
    Put(102, Capped(S(114), 100, 50, kWarnBpmRates));
    Put(103, 100);
    Copy(105, 103, 5);
    Put(110, 100);
    Copy(156, 140, 4);
    Copy(163, 124, 16);
    Copy(191, 147, 17);
    Copy(208, 115, 9);
    if (S(165) <= 1) {
      Copy(219, 165);
    } else {
      Put(219, 0);
      c_.Warn(kWarnDdReverse);
    }
    if (S(164) == 1) {
      Put(220, DelayNote(S(168)));
      Put(221, 0);
    } else {
      // Milliseconds to 20 ms steps and the rest; the GT-5's longest time, 1800 ms, is 90 steps,
      // and codes above 90 are notes on the GT-6.
      const int v = c_.Src14(166);
      if (v / 20 <= 90) {
        Put(220, v / 20);
        Put(221, v % 20);
      } else {
        c_.Warn(kWarnValueRange);
      }
    }
    Copy(222, 169, 2);
    Copy(224, 174, 2);
    Copy(228, 177, 6);
    Copy(236, 188, 7);
    Copy(244, 196, 2);
    Copy(246, 195);
    Put(248, 80);
    Copy(249, 198);
    Put(17, S(184) != 0 ? 100 : 0);
    Copy(18, 185, 2);
    for (int i = 0; i < 3; ++i) Put(153 + i, c_.Get(17 + i));
  }

  auto Remapped() {
    return [this](int target, int v) { return Remap(target, v); };
  }
  int Remap(int target, int v) {
    if (target == 55) return OdType(v & 255);
    if (target == 61) return PreType(v & 255);
    if (target == gt6::kDelayTimeTarget) return DelayStepsOf(v);
    if (target == gt6::kStepRateTarget) return Capped(v, 100, 100, kWarnBpmRates);
    // The GT-5's small and middle speakers are the GT-6's first two cabinets; its others, each
    // an amplifier's own, the GT-6's original cabinet, as a speaker sim alone gives them.
    if (target == kCabinetTarget) return v < 2 ? v : kOriginalCabinet;
    return IntoGT6Target(target, v);
  }

  void Assigns() {
    for (int k = 0; k < 8; ++k) {
      const int s = 214 + 16 * k, t = 298 + 12 * k;
      PutAssignment(t, t + 2, MapTarget(S(s)), s + 2, Remapped());
      PutSource(t, t + 8, AssignSource(S(s + 6)), kWarnAssignSource);
      Copy(t + 9, s + 7, 3);
    }
  }

  void CtlPedal() { PutAssignment(289, 291, MapTarget(S(206)), 208, Remapped()); }

  // The GT-6's one effect slot takes the CS/LM, the AC or the TR/PAN...
  bool csLmKept_ = false;
  bool acKept_ = false;
  bool trPanKept_ = false;
  // ...or, when none of them claimed it before the controllers were looked at, the FB/SG.
  bool fbSgSlot_ = false;
  // The PAN goes to the GT-6's MOD.
  bool panInMod_ = false;
  // The GT-6's OD/DS takes the external OD/DS.
  bool extOdKept_ = false;
  // The speaker sim is on without the preamp: the GT-6's preamp plays it.
  bool speakerAlone_ = false;
};

}  // namespace

int32_t MapAssignTargetGT5ToGT6(int32_t n, int32_t trPanMode, int32_t voice1Mode,
                                int32_t voice2Mode) {
  switch (n) {
    case 5: case 6: case 8: case 90: return 0;
    case 47: return voice1Mode < 4 ? 119 : 107;
    case 50: return voice2Mode < 4 ? 124 : 110;
    // The TR/PAN: a PAN is the GT-6's MOD, a TR its effect slot.
    case 112: return trPanMode > 0 ? gt6::kModTarget : 0;
    case 113: case 114: return (trPanMode != 0 ? 136 : 17) + (n - 113);
    default: break;
  }
  return MapByRanges(kGT5ToGT6Targets, n, kAssignTargetNotSupported);
}

void ConvertGT5ToGT6(cPatch& patch) { GT5ToGT6(patch).Run(); }

}  // namespace tnr
