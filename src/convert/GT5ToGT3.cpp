#include "convert/ConversionFrame.h"
#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "convert/Converters.h"
#include "convert/TargetRanges.h"

namespace tnr {
namespace {

constexpr TargetRange kTargetsGT5ToGT3[] = {
    {0, 0, 0},      {1, 4, 13},     {5, 5, 0},      {6, 6, 26},     {7, 7, 31},
    {8, 8, 26},     {9, 10, 35},    {11, 12, 38},   {13, 13, 36},   {14, 14, 43},
    {15, 17, 45},   {20, 35, 48},   {36, 36, 54},   {38, 39, 67},   {40, 40, 71},
    {41, 44, 74},   {45, 45, 81},   {46, 46, 83},   {47, 47, 86},   {48, 48, 88},
    {49, 49, 90},   {50, 52, 92},   {53, 53, 77},   {54, 58, 95},   {59, 59, 77},
    {60, 65, 102},  {66, 66, 77},   {67, 67, 118},  {68, 68, 121},  {69, 71, 124},
    {72, 72, 77},   {73, 74, 137},  {75, 75, 77},   {76, 77, 140},  {78, 81, 143},
    {82, 82, 77},   {83, 85, 169},  {86, 86, 77},   {87, 89, 147},  {90, 90, 0},
    {91, 93, 2},    {94, 94, 77},   {95, 96, 157},  {97, 99, 165},  {100, 100, 175},
    {101, 101, 177}, {102, 102, 204}, {103, 103, 180}, {106, 106, 182}, {108, 108, 183},
    {109, 110, 185}, {111, 111, 189}, {112, 112, 0},  {113, 114, 24}, {116, 116, 190},
    {117, 117, 192}, {118, 119, 197}, {120, 120, 200}, {121, 121, 203}, {122, 123, 205},
};

// Chain entries: the GT-3 lacks three of the GT-5's blocks, so later blocks move down.
int ChainEntry(int v) {
  if (v <= 3) return v;
  if (v <= 5) return v - 1;
  if (v <= 10) return v - 2;
  if (v == 11) return 0;
  return v - 3;
}

// Assign source and internal-pedal trigger; -1 where the GT-3 has no equivalent.
int AssignSource(int v) {
  if (v <= 2) return v;
  if (v <= 5) return v + 1;
  if (v <= 7) return -1;
  if (v <= 70) return v - 1;
  return -1;
}

int AssignTrigger(int v) {
  if (v <= 5) return v;
  if (v == 6) return 7;
  if (v <= 8) return -1;
  if (v <= 71) return v - 1;
  return -1;
}

constexpr int kDelayTimeTarget = 177;
constexpr int kReverbTimeTarget = 192;
// The reverb time: the GT-5's counts as the GT-3's, 0.1 s to 10.0 s (99), as the program reads it.
constexpr int kReverbTime = 195;
constexpr int kLastReverbTime = 99;

class GT5ToGT3 : Converter {
 public:
  explicit GT5ToGT3(cPatch& patch) : Converter(Conversion::Between(patch, kGT5, kGT3, 0)) {}

  void Run() {
    SwitchBytes();
    DecideSfx();
    Chain();
    Sfx();
    Rows();
    Pedal(231, 200, 232, 202);
    Pedal(238, 206, 239, 208);
    Put(245, S(213));
    Assigns();
  }

 private:
  // The GT-3's PREAMP and OD/DS blocks hold one of two GT-5 blocks each: the speaker sim alone
  // goes to the PREAMP, the external OD/DS alone to the OD/DS.
  bool PreIsSpeaker() const { return On(gt5::kSpeakerOn) && !On(gt5::kPreampOn); }
  bool PreampWithoutSpeaker() const { return On(gt5::kPreampOn) && !On(gt5::kSpeakerOn); }
  bool OdIsExternal() const { return On(gt5::kExtOdDsOn) && !On(gt5::kOdDsOn); }

  void SwitchBytes() {
    Put(0, On(gt5::kTrPanOn) || On(gt5::kFbSgOn));
    Put(26, On(gt5::kCsLmOn));
    Put(36, On(gt5::kWahOn));
    Put(48, On(gt5::kExtOdDsOn) || On(gt5::kOdDsOn));
    Put(54, On(gt5::kPreampOn) || On(gt5::kSpeakerOn));
    Put(67, On(gt5::kEqOn));
    Put(77, On(gt5::kModOn));
    Put(178, On(gt5::kDelayOn));
    Put(186, On(gt5::kChorusOn));
    Put(193, On(gt5::kReverbOn));
    Put(204, On(gt5::kNsOn));
    Put(231, On(kGT5Controllers.pedalOn));
    Put(238, On(kGT5Controllers.ctlOn));
    for (int i = 0; i < 8; ++i) Put(246 + 16 * i, SwitchValue(kGT5Controllers.assignOn[i]));
  }

  // The GT-3's one SFX takes the GT-5's FB/SG or its TR, or the AC from the GT-5's MOD.
  void DecideSfx() {
    sfxIsFbSg_ = On(gt5::kFbSgOn);
    acIsSfx_ = c_.Get(77) == 1 && c_.Get(0) == 0 && S(gt5::kModType) == gt5::kAcModType;
    // A controller on target 0 needs the GT-3's SFX slot for itself.
    if ((!acIsSfx_ && sfxIsFbSg_) || !Controls(kGT5Controllers, 0)) return;
    if (acIsSfx_) {
      acIsSfx_ = false;
      c_.Warn(kWarnAcAndSfx);
    }
    if (!sfxIsFbSg_) {
      sfxIsFbSg_ = true;
      c_.Warn(kWarnFbSgAndTr);
    }
  }

  bool Dropped(int v) const {
    if (v == 11) return sfxIsFbSg_;
    if (v == 0) return !sfxIsFbSg_;
    if (v == 5) return PreIsSpeaker();
    if (v == 6) return !PreIsSpeaker();
    if (v == 4) return OdIsExternal();
    if (v == 3) return !OdIsExternal();
    return false;
  }

  void Chain() {
    // A valid list keeps one of each pair 0/11, 3/4 and 5/6: twelve entries.
    const auto order = c_.ChainOrder(8, 15);
    int t = 208;
    for (int k = 0; k < 15 && t <= 219; ++k)
      if (!Dropped(order[k])) Put(t++, ChainEntry(order[k]));
  }

  void Sfx() {
    if (acIsSfx_) {
      Put(77, 0);
      Put(1, 0);
      Put(0, 1);
      int place0 = -1, place6 = -1;
      for (int t = 208; t <= 219; ++t) {
        if (c_.Get(t) == 0 && place0 < 0) place0 = t;
        if (c_.Get(t) == 6 && place6 < 0) place6 = t;
      }
      if (place0 >= 0 && place6 >= 0) {
        Put(place0, 6);
        Put(place6, 0);
      }
    } else if (sfxIsFbSg_) {
      Put(1, S(gt5::kFbSgMode) != 0 ? 1 : 3);
    } else {
      Put(1, 5);
    }
  }

  // Harmony of the GT-5 (0..28) with its user-scale flag, as one GT-3 value.
  void Harmony(int t, int harmony, int scale) {
    int v = S(harmony);
    if (v > 28) {
      c_.Warn(kWarnValueRange);
      v = 0;
    } else if (S(scale) == 1) {
      v += 29;
    }
    Put(t, v);
  }

  void Rows() {
    Copy(2, 144, 3);
    Copy(5, 31, 2);
    Copy(11, 25, 6);
    Put(17, S(30));
    Put(22, S(gt5::kTrPanMode));
    Put(23, S(184) == 0 ? 0 : 100);
    Copy(24, 185, 2);
    Copy(27, 33, 9);
    Copy(37, 42, 11);

    int od = S(54);
    if (od > 10) {
      od = 0;
      c_.Warn(kWarnCustomOd);
    }
    Put(49, OdIsExternal() ? 11 : od);
    Copy(50, 55, 4);

    int pre = S(59);
    if (pre > 12) {
      pre = 0;
      c_.Warn(kWarnCustomPre);
    }
    Put(55, PreIsSpeaker() ? 13 : pre);
    Copy(56, 60, 6);
    Copy(62, 66, 2);
    if (PreIsSpeaker()) {
      for (int t = 56; t <= 61; ++t) Put(t, 50);
      Put(62, 0);
      Put(63, 1);
    }
    Put(64, S(69));
    Copy(65, 70, 2);
    if (PreampWithoutSpeaker()) {
      Put(65, 0);
      Put(66, 100);
    }
    Copy(68, 72, 9);
    Put(78, c_.Table(6, S(gt5::kModType), kWarnModType));
    Copy(79, 82, 4);
    Harmony(83, 87, 86);
    Copy(84, 88, 7);
    Harmony(91, 96, 95);
    Copy(92, 98, 10);
    Put(102, 100);
    Copy(103, 108, 7);
    Put(110, 100);
    Copy(120, 115, 9);
    Copy(138, 124, 12);
    Copy(150, 140, 4);
    Copy(154, 147, 17);
    Copy(171, 136, 4);

    if (S(165) <= 1) {
      Put(179, S(165));
    } else {
      c_.Warn(kWarnDdReverse);
    }
    if (S(164) == 1) {
      if (S(168) > 10) c_.Warn(kWarnValueRange);
      Put(180, GT5DelayIntervalToGT3Note(S(168)));
    } else {
      const int ms = c_.Src14(166);
      if (ms > 1800) {
        c_.Warn(kWarnValueRange);  // longer than either unit's delay: left at 0
      } else {
        Put(180, ms / 20);
        Put(181, ms % 20);
      }
    }
    Copy(182, 169, 2);
    Copy(184, 174, 2);
    Copy(187, 177, 6);
    Copy(194, 188, 8);
    Put(kReverbTime, Capped(c_.Get(kReverbTime), kLastReverbTime, kLastReverbTime, kWarnValueRange));
    Put(203, 80);
    Copy(205, 196, 3);
    Copy(220, 342, 11);
  }

  // An assign value for GT-3 target n: a few ranges are narrower than the GT-5's, and the delay
  // time counts 20 ms steps where the GT-5 counts milliseconds.
  int Limit(int n, int v) {
    if (n == 49 && v > 10) return 10;
    if (n == 55 && v > 12) return 12;
    if (n == kDelayTimeTarget) return DelayStepsOf(v);
    if (n == kReverbTimeTarget) return Capped(v, kLastReverbTime, kLastReverbTime, kWarnValueRange);
    return v;
  }

  // EXP or CTL pedal: switch byte, target number, minimum and maximum. A target the GT-3 lacks
  // leaves the pedal off at target 0, its range 0 (the source's is another parameter's).
  void Pedal(int sw, int source, int target, int values) {
    const int32_t n = MapAssignTargetGT5ToGT3(S(source));
    if (n == kAssignTargetNotSupported) {
      c_.Warn(kWarnAssignTarget);
      Put(sw, 0);
      return;
    }
    Put14(target, n);
    PutMinMax(target + 2, values, [&](int v) { return Limit(n, v); });
  }

  void Assigns() {
    for (int i = 0; i < 8; ++i) {
      const int s = 214 + 16 * i, a = 247 + 16 * i;
      const int32_t n = MapAssignTargetGT5ToGT3(S(s));
      if (n == kAssignTargetNotSupported) {
        c_.Warn(kWarnAssignTarget);  // off at target 0, as a pedal
        Put(a - 1, 0);
      } else {
        Put14(a, n);
        PutMinMax(a + 2, s + 2, [&](int v) { return Limit(n, v); });
      }
      int source = AssignSource(S(s + 6));
      if (source < 0) {
        c_.Warn(kWarnAssignSource);
        Put(a - 1, 0);
        source = 0;
      }
      Put(a + 6, source);
      Copy(a + 7, s + 7, 3);
      int trigger = AssignTrigger(S(s + 10));
      if (trigger < 0) {
        c_.Warn(kWarnIPdlTrigSource);
        trigger = 0;
      }
      Put(a + 10, trigger);
      Copy(a + 11, s + 11, 4);
    }
  }

  // The GT-3's SFX is the GT-5's FB/SG; else its TR.
  bool sfxIsFbSg_ = false;
  // The GT-3's SFX is the AC of the GT-5's MOD (which the GT-3 keeps as an SFX type).
  bool acIsSfx_ = false;
};

}  // namespace

int32_t MapAssignTargetGT5ToGT3(int n) {
  return MapByRanges(kTargetsGT5ToGT3, n, kAssignTargetNotSupported);
}

int GT5DelayIntervalToGT3Note(int v) {
  if (v >= 0 && v <= 6) return 103 - v;
  if (v >= 7 && v <= 8) return 102 - v;
  if (v >= 9 && v <= 10) return 101 - v;
  return 0;
}

void ConvertGT5ToGT3(cPatch& patch) { GT5ToGT3(patch).Run(); }

}  // namespace tnr
