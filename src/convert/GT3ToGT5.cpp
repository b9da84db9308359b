#include <algorithm>

#include "convert/ConversionFrame.h"
#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "convert/Converters.h"
#include "convert/TargetRanges.h"

namespace tnr {
namespace {

constexpr TargetRange kTargetsGT3ToGT5[] = {
    {2, 4, 91},     {13, 16, 1},    {24, 25, 113},  {31, 31, 7},    {35, 35, 9},
    {38, 39, 11},   {43, 43, 14},   {45, 47, 15},   {48, 63, 20},   {67, 68, 38},
    {71, 71, 40},   {74, 76, 41},   {81, 81, 45},   {83, 83, 46},   {86, 86, 47},
    {88, 88, 48},   {90, 90, 49},   {92, 94, 50},   {95, 99, 54},   {102, 107, 60},
    {118, 118, 67}, {121, 121, 68}, {124, 126, 69}, {137, 138, 73}, {140, 141, 76},
    {143, 146, 78}, {147, 149, 87}, {157, 158, 95}, {165, 167, 97}, {169, 171, 83},
    {175, 175, 100}, {177, 177, 101}, {180, 180, 103}, {182, 182, 106}, {183, 183, 108},
    {185, 186, 109}, {189, 189, 111}, {190, 190, 116}, {192, 192, 117}, {197, 198, 118},
    {200, 200, 120}, {203, 203, 121}, {204, 204, 102}, {205, 206, 122},
};

// Chain entries: the GT-5 has three blocks more, so later GT-3 blocks move up.
int ChainEntry(int v) {
  if (v <= 2) return v;
  if (v <= 4) return v + 1;
  if (v <= 8) return v + 2;
  if (v <= 11) return v + 3;
  return 0;
}

// Assign source and internal-pedal trigger; -1 where the GT-3 value has no meaning.
int AssignSource(int v) {
  if (v <= 2) return v;
  if (v <= 6) return v - 1;
  if (v <= 69) return v + 1;
  return -1;
}

int AssignTrigger(int v) {
  if (v <= 5) return v;
  if (v <= 7) return v - 1;
  if (v <= 70) return v + 1;
  return -1;
}

class GT3ToGT5 : Converter {
 public:
  explicit GT3ToGT5(cPatch& patch) : Converter(Conversion::Between(patch, kGT3, kGT5, 0)) {}

  void Run() {
    Sfx();
    Mod();
    FixedRows();
    SwitchBits();
    Chain();
    Pedals();
    Assigns();
  }

 private:
  // A rate the GT-5 cannot hold as a tempo note becomes `fallback`.
  void Rate(int t, int s, int limit, int fallback) {
    Put(t, Capped(S(s), limit, fallback, kWarnBpmRates));
  }
  void Rate14(int t, int s, int limit, int fallback) {
    Put14(t, Capped(c_.Src14(s), limit, fallback, kWarnBpmRates));
  }
  int32_t MapTarget(int n) const {
    return MapAssignTargetGT3ToGT5(n, S(gt3::kSfxType), S(27), S(37), S(gt3::kModType));
  }
  // An assign value for GT-5 target n, whose range may be narrower than the GT-3's.
  int Limit(int n, int v) {
    if (n == 21) return std::min(v, 10);
    if (n == 27) return std::min(v, 12);
    return ToGT5AssignValue(n, v);
  }

  // The GT-3's SFX is the GT-5's FB/SG, its AC (in the GT-5's MOD) or its TR.
  void Sfx() {
    const int type = S(gt3::kSfxType);
    const bool on = S(gt3::kSfxOn) != 0;
    if (type == 1 || type == 3) {
      if (on) SwitchOn(gt5::kFbSgOn);
      Put(gt5::kFbSgMode, type == 1 ? 1 : 0);
    } else if (type == 0) {
      acInMod_ = true;
      if (on) SwitchOn(gt5::kModOn);
      Put(gt5::kModType, gt5::kAcModType);
    } else if (type == 5) {
      if (on) SwitchOn(gt5::kTrPanOn);
    } else {
      c_.Warn(kWarnSfxType);
    }
  }

  void Mod() {
    const int r = ConverterTableValue(0, S(gt3::kModType));
    if (r == kNoEquivalent) {
      c_.Warn(kWarnModType);
      return;
    }
    if (S(gt3::kModOn)) {
      SwitchOn(gt5::kModOn);
      acInMod_ = false;
    } else if (Controls(kGT3Controllers, 77)) {
      // A controller that switches the MOD on claims the GT-5's MOD slot from the acoustic sim.
      acInMod_ = false;
      c_.Warn(kWarnAcAndMod);
    }
    Put(gt5::kModType, r);
    Copy(82, 79, 4);
    PutGT5Harmony(86, S(83));
    Rate14(88, 84, 300, 150);
    Copy(90, 86, 5);
    PutGT5Harmony(95, S(91));
    Rate14(98, 92, 300, 150);
    Copy(101, 95, 7);
    Rate(103, 97, 100, 50);
    Copy(108, 103, 7);
    Rate(109, 104, 100, 50);
    Rate(114, 109, 100, 50);
    Copy(115, 120, 9);
    Rate14(124, 138, 400, 200);
    Copy(126, 140, 10);
    Rate(132, 146, 100, 50);
    Copy(136, 171, 4);
    Copy(140, 150, 4);
    Copy(147, 154, 17);
  }

  void FixedRows() {
    Copy(25, 11, 6);
    Copy(31, 5, 2);
    Copy(33, 27, 9);
    Copy(42, 37, 11);
    Rate(50, 45, 100, 50);
    Put(53, 100);
    Put(54, S(49));
    Copy(55, 50, 4);
    Copy(59, 55, 9);
    // A preamp type past the GT-3's list has no GT-5 counterpart: JC-120 stands in.
    const int pre = ConverterTableValue(1, S(55));
    if (pre == kNoEquivalent) {
      c_.Warn(kWarnCustomPre);
      Put(59, 0);
      Put(68, ConverterTableValue(1, 0));
    } else {
      Put(68, pre);
    }
    Copy(69, 64, 3);
    Copy(72, 68, 9);
    Copy(144, 2, 3);

    const int delay = S(180);
    if (delay <= 90) {
      // 20 ms steps and a fine time reach past the GT-5's longest time.
      Put14(166, Capped(delay * 20 + S(181), kGT5LongestDelay, kGT5LongestDelay, kWarnDelayTime));
    } else {
      Put(164, 1);
      if (delay > 103) c_.Warn(kWarnValueRange);
      else if (!GT5HasIntervalOf(delay)) c_.Warn(kWarnDelayTime);
      Put(168, GT3DelayNoteToGT5Interval(delay));
    }
    Put(165, S(179));
    Copy(169, 182, 2);
    Copy(174, 184, 2);
    Put(176, 100);
    Copy(177, 187, 6);
    Rate(178, 188, 100, 50);
    Put(gt5::kTrPanMode, S(22));
    Put(184, S(23) > 50 ? 1 : 0);
    Rate(185, 24, 100, 50);
    Copy(186, 25);
    Put(187, 50);
    Copy(188, 194, 8);
    Copy(196, 205, 3);
    PutGT5Name(220);
  }

  void SwitchBits() {
    if (S(193)) SwitchOn(gt5::kReverbOn);
    if (S(204)) SwitchOn(gt5::kNsOn);
    if (S(178)) SwitchOn(gt5::kDelayOn);
    if (S(186)) SwitchOn(gt5::kChorusOn);
    // OD/DS type 11 is the external one, which the GT-5 switches apart.
    const bool odOn = S(48) != 0, external = S(49) == 11;
    if (odOn && !external) SwitchOn(gt5::kOdDsOn);
    if (S(54) >= 1 && S(54) <= 12) SwitchOn(gt5::kPreampOn);
    if (S(54)) SwitchOn(gt5::kSpeakerOn);
    if (S(67)) SwitchOn(gt5::kEqOn);
    if (S(26)) SwitchOn(gt5::kCsLmOn);
    if (S(36)) SwitchOn(gt5::kWahOn);
    if (odOn && external) SwitchOn(gt5::kExtOdDsOn);
  }

  void Chain() {
    const auto order = c_.ChainOrder(208, 12);
    int t = 8, placeOf0 = -1, placeOf8 = -1;
    for (int k = 0; k < 12; ++k) {
      const int v = order[k];
      Put(t, ChainEntry(v));
      if (v == 0) {
        placeOf0 = t;
        Put(++t, 11);
      } else if (v == 3) {
        Put(++t, 3);
      } else if (v == 4) {
        Put(++t, 6);
      } else if (v == 6) {
        placeOf8 = t;
      }
      ++t;
    }
    // The acoustic sim lives in the GT-5's MOD slot: it takes the place of the SFX block.
    if (acInMod_ && placeOf0 >= 0 && placeOf8 >= 0) {
      Put(placeOf0, 8);
      Put(placeOf8, 0);
    }
  }

  void Pedals() {
    int32_t n = MapTarget(c_.Src14(232));
    if (n == kAssignTargetNotSupported) {
      c_.Warn(kWarnAssignTarget);
    } else {
      Put(200, n);
      if (S(231)) SwitchOn(kGT5Controllers.pedalOn);
      PutMinMax(202, 234, [&](int v) { return Limit(n, v); });
    }
    n = MapTarget(c_.Src14(239));
    if (n == kAssignTargetNotSupported) {
      c_.Warn(kWarnAssignTarget);
    } else {
      if (S(238)) SwitchOn(kGT5Controllers.ctlOn);
      Put(206, n);
      PutMinMax(208, 241, [&](int v) { return Limit(n, v); });
      Put(213, S(245));
    }
  }

  void Assigns() {
    for (int i = 0; i < 8; ++i) {
      const int s = 246 + 16 * i, t = 214 + 16 * i;
      const int32_t n = MapTarget(c_.Src14(s + 1));
      if (n == kAssignTargetNotSupported) {
        c_.Warn(kWarnAssignTarget);
        continue;
      }
      bool on = S(s) != 0;
      int source = AssignSource(S(s + 7));
      if (source < 0) {
        c_.Warn(kWarnAssignSource);
        source = 0;
        on = false;  // an unknown source must not start driving the target
      }
      int trigger = AssignTrigger(S(s + 11));
      if (trigger < 0) {
        c_.Warn(kWarnIPdlTrigSource);
        trigger = 0;
      }
      if (on) SwitchOn(kGT5Controllers.assignOn[i]);
      Put(t, n);
      PutMinMax(t + 2, s + 3, [&](int v) { return Limit(n, v); });
      Put(t + 6, source);
      Copy(t + 7, s + 8, 3);
      Put(t + 10, trigger);
      Copy(t + 11, s + 12, 4);
    }
  }

  // The GT-3's SFX is an AC, which the GT-5 keeps in its MOD, and no MOD claims the MOD.
  bool acInMod_ = false;
};

}  // namespace

int32_t MapAssignTargetGT3ToGT5(int n, int sfxType, int compType, int wahType, int modType) {
  switch (n) {
    case 0:
      switch (sfxType) {
        case 0: return 90;
        case 1: return 5;
        case 3: return 0;
        case 5: return 112;
        default: return kAssignTargetNotSupported;
      }
    // The compressor and wah switches follow their type; a type the GT-3 cannot hold has no
    // target rather than falling onto target 0, which is a real parameter.
    case 26:
      return compType == 0 ? 6 : compType == 1 ? 8 : kAssignTargetNotSupported;
    case 36:
      return wahType == 0 ? 10 : wahType == 1 ? 13 : kAssignTargetNotSupported;
    case 77:
      switch (modType) {
        case 0: return 44;
        case 1: return 53;
        case 2: return 59;
        case 4: return 66;
        case 6: return 72;
        case 7: return 75;
        case 8: return 86;
        case 9: return 94;
        case 10: return 82;
        default: return kAssignTargetNotSupported;
      }
    default:
      return MapByRanges(kTargetsGT3ToGT5, n, kAssignTargetNotSupported);
  }
}

// The GT-5 intervals of the GT-3's notes 91 (four beats) to 103 (a quarter beat): the triplets of
// a whole and of a half note (8/3 and 4/3 beats) take the nearest, three and one and a half beats.
constexpr int kGT5Intervals[] = {10, 9, 9, 8, 7, 7, 6, 5, 4, 3, 2, 1, 0};

int GT3DelayNoteToGT5Interval(int v) { return v >= 91 && v <= 103 ? kGT5Intervals[v - 91] : 0; }

bool GT5HasIntervalOf(int v) { return v != 93 && v != 96; }

void ConvertGT3ToGT5(cPatch& patch) { GT3ToGT5(patch).Run(); }

}  // namespace tnr
