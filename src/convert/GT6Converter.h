#pragma once
#include <cstdint>

#include "convert/ConversionFrame.h"
#include "convert/ConversionWarnings.h"
#include "convert/Converters.h"

namespace tnr {

// The GT-6 bytes and values that the conversions to and from it decide on.
namespace gt6 {
inline constexpr int kFx1On = 0;        // the one effect slot (FX-1)
inline constexpr int kFx1Type = 2;      // 0, 1 CS/LM; 2 AC; 3 PIC; 4 TR; 5 SG; 6 FB; 7 AFB; 8 FRT
inline constexpr int kAcType = 2;
inline constexpr int kModOn = 93;       // the MOD (FX-2)
inline constexpr int kModType = 95;
inline constexpr int kHarmonistModType = 2;
inline constexpr int kPitchShifterModType = 3;
inline constexpr int kPanModType = 6;
inline constexpr int kModTarget = 85;   // the assign target number of the MOD's switch
inline constexpr int kLastPreType = 32;
inline constexpr int kExternalOd = 17;  // the OD/DS type of the external loop
inline constexpr int kStepRateTarget = 93;    // the phaser's step rate, which has no tempo notes
inline constexpr int kDelayTimeTarget = 200;  // the delay time, in 20 ms steps
// The EQ's and the sub EQ's middle frequencies, 0..20 from 100 Hz; the GT-3 and the GT-5 count
// alike, and hold nothing past 20.
inline constexpr int kMiddleFrequencies[] = {85, 88, 209, 212};
inline constexpr int kLastFrequency = 20;
inline constexpr int kReverbTime = 237;  // 0.1 s to 10.0 s (99)
inline constexpr int kLastReverbTime = 99;
// The reverb's low cut starts at 55 Hz (0): the other units have "flat" (no cut) first and 55 Hz
// at 1.
inline constexpr int kReverbLowCut = 239;
inline constexpr int kLastLowCut = 9;
}  // namespace gt6

// Base of the converters to and from the GT-6: the rules of the GT-6 layout that the GT-3 and GT-5
// conversions share.
class GT6Converter : protected Converter {
 protected:
  using Converter::Converter;

  static constexpr int kAssignRecords = 298;
  static constexpr int kAssignRecordSize = 12;

  // Into the GT-6.

  // The 11-character source name at `s` as the GT-6's 16 characters, padded with blanks.
  void PutName(int s);

  // A GT-3 or GT-5 value as GT-6 patch byte `byte` holds it, where the lists differ: a middle
  // frequency or a reverb time past the GT-6's last (which the source's own lists, as the
  // program reads them, end at too) becomes the last with the value-range warning; a reverb low
  // cut moves down one, "flat" to 55 Hz, the nearest cut the GT-6 has. An assign target's value
  // goes the same way as the byte it reaches.
  int IntoGT6(int byte, int v);
  int IntoGT6Target(int target, int v);
  // The bytes of the converted patch that IntoGT6 fits.
  void FitIntoGT6();

  // The source's pitch shifter and harmonist keep a mode per voice (`voice1`, `voice2`: 0..3 the
  // pitch shifter's modes, 4 harmony); the GT-6 has one MOD type for both voices. With neither
  // voice in harmony the harmonist (type 2) becomes the pitch shifter (3); a harmonist keeps one
  // voice when the other is not in harmony, voice 2's settings when voice 1 is not. The pitch
  // shifter's voice modes stop at 3.
  void FitHarmonist(int voice1, int voice2);

  // The GT-6 has no EXP pedal assignment of its own: its EXP pedal plays the foot volume (target
  // 226), and any other target takes an assign record. For the source pedal assignment of `from`,
  // its target number mapped by the caller to `target`: on the foot volume it gives the GT-6 pedal
  // its switch and range; otherwise a source assign that already plays the EXP pedal (target
  // `expPedal` in the source's numbering, source 0) gives the GT-6 pedal its switch and range,
  // and the pedal assignment moves into that assign record, or else into the first record left
  // off, its range through value(target, v). With every record on it is dropped, with a warning;
  // a target the GT-6 lacks switches the pedal off, with the assign-target warning.
  template <class Value>
  void PlaceExpPedal(const ControllerLayout& from, int32_t target, int expPedal, Value&& value) {
    const int range = from.pedalTarget + 2;  // minimum and maximum, 14-bit each
    const int record = ExpPedalRecord(from, target, expPedal);
    if (record < 0) return;
    const int r = kAssignRecords + kAssignRecordSize * record;
    Put14(r + 4, value(target, c_.Src14(range)));
    Put14(r + 6, value(target, c_.Src14(range + 2)));
  }

  // From the GT-6.

  // The GT-6's reverb low cut as the other units count it, from 1 (55 Hz).
  int LowCutFromGT6(int v) {
    if (v <= gt6::kLastLowCut) return v + 1;
    c_.Warn(kWarnValueRange);
    return 0;
  }

  // The GT-6's EXP pedal as the pedal assignment of `to`: the wah pedal (`wahTarget`) when the
  // wah is a pedal wah and on, none when the MOD plays the pedal bend (which `to` lacks), else the
  // foot volume (`volumeTarget`); its range comes along. The EXP PDL SW has no counterpart.
  void PutExpPedal(const ControllerLayout& to, int wahTarget, int volumeTarget);

  // The GT-6's CTL pedal assignment as that of `to`, its target number mapped by the caller. A
  // target `to` lacks switches the pedal off and writes nothing more; otherwise the minimum and
  // maximum go through value(target, v) and the mode byte to `modeAt`.
  template <class Value>
  void PutCtlPedal(const ControllerLayout& to, int32_t target, int modeAt, Value&& value) {
    PutSwitch(to.ctlOn, S(289));
    if (target == kAssignTargetNotSupported) {
      c_.Warn(kWarnAssignTarget);
      PutSwitch(to.ctlOn, 0);
      return;
    }
    PutTarget(to, to.ctlTarget, target);
    PutMinMax(to.ctlTarget + 2, 293, [&](int v) { return value(target, v); });
    Copy(modeAt, 297);
  }

 private:
  // PlaceExpPedal's record for the pedal assignment, written but for its range; -1 for none.
  int ExpPedalRecord(const ControllerLayout& from, int32_t target, int expPedal);
};

}  // namespace tnr
