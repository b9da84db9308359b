#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "convert/ConversionWarnings.h"
#include "convert/Converters.h"
#include "model/Patch.h"

namespace tnr {

// Warning word of the GT-6 to GT-8 and GT-8 to GT-10 converters before any warning: bit 31
// selects their set of warning texts.
constexpr int32_t kSecondWarningSet = INT32_MIN;

// One conversion in progress: the working copy of the source bytes, and the only way the
// conversion writes the target. Every write is checked: a byte outside the target model's bytes
// is never written, and a value outside 0..127 is written as 0 with `fallbackWarning` set, so no
// byte above 127 ever reaches a patch.
class Conversion {
 public:
  // Takes the working copy (bytes 0..copyLast), starts the warning word, sets the target model
  // code (before any write, so block copies clip at the target's size) and clears bytes
  // 0..clearLast of the patch (copyLast when -1).
  Conversion(cPatch& patch, int32_t targetModel, int copyLast, int32_t initialFlags,
             int clearLast = -1);

  // The same for a conversion from `sourceModel`: the working copy holds only the source model's
  // bytes (0 beyond them, whatever a patch record carries there) and only the target model's bytes
  // are cleared, so nothing beyond the target model changes.
  static Conversion Between(cPatch& patch, int32_t sourceModel, int32_t targetModel,
                            int32_t initialFlags);

  // Working-copy byte i (0 outside the copy).
  int Src(int i) const { return i >= 0 && i <= copyLast_ ? src_[i] : 0; }
  // A 14-bit source value: high seven bits first.
  int Src14(int i) const { return Src(i) * 128 + Src(i + 1); }

  // Writes target byte t. Returns false (writing 0 and warning) when v is outside 0..127, and
  // false without writing when t is outside the target model.
  bool Set(int t, int v, int fallbackWarning);
  void Set14(int t, int v, int fallbackWarning);
  int Get(int t) const { return patch_.Data(t); }

  // Element v of converter table k. When the table has no element there, or its element is the
  // no-equivalent mark, sets warning `bit` and gives `fallback`.
  int Table(int k, int v, int bit, int fallback = 0);

  // The source effect-chain order of `count` entries (at most kMaxChain) from byte `first`. A
  // valid list holds each block number 0..count-1 once; any other list gives the default order
  // 0, 1, ..., count-1 and the chain-order warning, so that no converter writes a chain longer
  // than its target's.
  static constexpr int kMaxChain = 16;
  std::array<int, kMaxChain> ChainOrder(int first, int count);

  void Warn(int bit) { patch_.SetErrorFlags(patch_.ErrorFlags() | static_cast<int32_t>(1u << bit)); }
  bool Warned(int bit) const { return (patch_.ErrorFlags() >> bit) & 1; }

  cPatch& Patch() { return patch_; }

 private:
  cPatch& patch_;
  int lastTarget_;  // the target model's last byte
  int copyLast_;
  std::array<uint8_t, 660> src_{};
};

// A controller's on switch: a whole byte, or one bit of a byte (the GT-5 packs its switches).
struct ControlSwitch {
  int16_t byte;
  int8_t bit = -1;  // -1: the whole byte
};

// Where a model keeps its controllers: the pedal assignment looked at first (the EXP pedal's; on
// the GT-6 the EXP PDL SW's), the CTL pedal's and the eight assigns. Each has an on switch and a
// target number; its minimum and maximum follow as 14-bit values two and four bytes after the
// target number.
struct ControllerLayout {
  bool wideTargets;  // target numbers are 14-bit, high seven bits first; else one byte
  ControlSwitch pedalOn;
  int16_t pedalTarget;
  ControlSwitch ctlOn;
  int16_t ctlTarget;
  std::array<ControlSwitch, 8> assignOn;
  std::array<int16_t, 8> assignTarget;
};

namespace layout_detail {
constexpr std::array<ControlSwitch, 8> ByteSwitches(int first, int stride) {
  std::array<ControlSwitch, 8> a{};
  for (int k = 0; k < 8; ++k) a[k] = {static_cast<int16_t>(first + stride * k), -1};
  return a;
}
constexpr std::array<int16_t, 8> Positions(int first, int stride) {
  std::array<int16_t, 8> a{};
  for (int k = 0; k < 8; ++k) a[k] = static_cast<int16_t>(first + stride * k);
  return a;
}
// The GT-5 keeps assigns 1..4 in bits 0..3 of byte 5 and assigns 5..8 in bits 0..3 of byte 4.
constexpr std::array<ControlSwitch, 8> GT5AssignBits() {
  std::array<ControlSwitch, 8> a{};
  for (int k = 0; k < 8; ++k)
    a[k] = {static_cast<int16_t>(5 - k / 4), static_cast<int8_t>(k % 4)};
  return a;
}
}  // namespace layout_detail

inline constexpr ControllerLayout kGT3Controllers{
    true, {231}, 232, {238}, 239, layout_detail::ByteSwitches(246, 16),
    layout_detail::Positions(247, 16)};
inline constexpr ControllerLayout kGT5Controllers{
    false, {7, 0}, 200, {7, 1}, 206, layout_detail::GT5AssignBits(),
    layout_detail::Positions(214, 16)};
inline constexpr ControllerLayout kGT6Controllers{
    true, {280}, 282, {289}, 291, layout_detail::ByteSwitches(298, 12),
    layout_detail::Positions(300, 12)};

// The GT-3 bytes that decide where its SFX, compressor and MOD go.
namespace gt3 {
inline constexpr int kSfxOn = 0;
inline constexpr int kSfxType = 1;  // 0 AC, 1 and 3 FB/SG, 5 TR/PAN
inline constexpr int kTrMode = 22;  // 1: the TR/PAN plays a PAN
inline constexpr int kCompOn = 26;
inline constexpr int kModOn = 77;
inline constexpr int kModType = 78;
}  // namespace gt3

// The GT-5 keeps the switch of each effect block as one bit of bytes 0..3 (those of its pedals
// and assigns are in kGT5Controllers).
namespace gt5 {
inline constexpr ControlSwitch kReverbOn{0, 0};
inline constexpr ControlSwitch kNsOn{0, 1};
inline constexpr ControlSwitch kModOn{1, 0};  // also the AC: MOD type 8
inline constexpr ControlSwitch kDelayOn{1, 1};
inline constexpr ControlSwitch kChorusOn{1, 2};
inline constexpr ControlSwitch kTrPanOn{1, 3};
inline constexpr ControlSwitch kOdDsOn{2, 0};
inline constexpr ControlSwitch kPreampOn{2, 1};
inline constexpr ControlSwitch kSpeakerOn{2, 2};
inline constexpr ControlSwitch kEqOn{2, 3};
inline constexpr ControlSwitch kFbSgOn{3, 0};
inline constexpr ControlSwitch kCsLmOn{3, 1};
inline constexpr ControlSwitch kWahOn{3, 2};
inline constexpr ControlSwitch kExtOdDsOn{3, 3};

// The bytes that tell which of its competing effects a GT-5 patch holds.
inline constexpr int kFbSgMode = 24;   // which of the two the FB/SG plays
inline constexpr int kModType = 81;
inline constexpr int kAcModType = 8;   // the MOD type that is the acoustic sim
inline constexpr int kTrPanMode = 183;  // 0 TR, 1 PAN

// The assign targets of its rates, which stop at 100: the GT-5 has no tempo notes.
inline constexpr int kRateTargets[] = {3, 15, 54, 60, 65, 78, 87, 109, 113};
// The assign targets of its harmonist's two harmonies (0..28, preset or user scale as the
// voice's scale byte says).
inline constexpr int kHarmonyTargets[] = {46, 49};
// The name: eleven characters from 342, without the arrows (126, 127) of the other units, and a
// twelfth byte that the facts count as a character too.
inline constexpr int kNameFirst = 342;
inline constexpr int kNameLength = 11;
inline constexpr int kNameBytes = 12;
// The assign target of its delay time, milliseconds.
inline constexpr int kDelayTimeTarget = 101;
}  // namespace gt5

// A GT-5 delay time in milliseconds as the nearest of the 20 ms steps the GT-3 and GT-6 count.
inline int DelayStepsOf(int ms) { return std::min((ms + 10) / 20, 90); }

// Base of the converters: the conversion in progress and the shorthand its steps are written in.
// Every write goes through the conversion's check, so a value outside 0..127 becomes 0 with the
// value-range warning.
class Converter {
 protected:
  explicit Converter(Conversion conversion) : c_(conversion) {}

  int S(int i) const { return c_.Src(i); }
  bool Bit(int byte, int bit) const { return (S(byte) >> bit) & 1; }
  void Put(int t, int v) { c_.Set(t, v, kWarnValueRange); }
  void Put14(int t, int v) { c_.Set14(t, v, kWarnValueRange); }
  // n source bytes from s to the target bytes from t.
  void Copy(int t, int s, int n = 1) {
    for (int k = 0; k < n; ++k) Put(t + k, S(s + k));
  }
  void SetBit(int t, int bit) { Put(t, c_.Get(t) | (1 << bit)); }
  void ClearBit(int t, int bit) { Put(t, c_.Get(t) & ~(1 << bit)); }

  // v, or `replacement` with warning `bit` when v is above `max`.
  int Capped(int v, int max, int replacement, int bit) {
    if (v <= max) return v;
    c_.Warn(bit);
    return replacement;
  }

  // A GT-3 or GT-6 assign value (the two count alike) for GT-5 target n: a rate stops at 100,
  // where the GT-5's tempo notes would begin, with a warning for a note; a delay time of 20 ms
  // steps becomes milliseconds, and a note, which the GT-5's time cannot hold, the middle of its
  // range with a warning; a harmony of a user scale the scale's number, as GT5Harmony gives it.
  // Other targets keep the value.
  int ToGT5AssignValue(int n, int v);

  // A GT-3 or GT-6 harmony (0..28 intervals, 29..57 user scales) as the GT-5 keeps it: the
  // scale byte at t (1 for a user scale) and the harmony after it.
  void PutGT5Harmony(int t, int v);
  static int GT5Harmony(int v) { return v > 28 ? v - 29 : v; }
  // The eleven name characters from source byte s as the GT-5's, a blank after them; the arrows
  // the GT-5 lacks become the nearest it has, ">" and "<".
  void PutGT5Name(int s);

  // A source switch as the byte holds it: the byte's value, or 0/1 for a bit.
  int SwitchValue(ControlSwitch sw) const {
    return sw.bit < 0 ? S(sw.byte) : Bit(sw.byte, sw.bit);
  }
  bool On(ControlSwitch sw) const { return SwitchValue(sw) != 0; }
  // Writes a target switch: the value into a byte, or the bit set for any nonzero value.
  void PutSwitch(ControlSwitch sw, int value);
  void SwitchOn(ControlSwitch sw) { PutSwitch(sw, 1); }
  // A source target number at `at`, and the target number written at t, in the layout's width.
  int TargetAt(const ControllerLayout& l, int at) const {
    return l.wideTargets ? c_.Src14(at) : S(at);
  }
  void PutTarget(const ControllerLayout& l, int t, int v) {
    l.wideTargets ? Put14(t, v) : Put(t, v);
  }
  // An assignment's minimum and maximum: the 14-bit source values at s and s + 2, each through
  // `value`, to the 14-bit target bytes at t and t + 2.
  template <class Value>
  void PutMinMax(int t, int s, Value&& value) {
    Put14(t, value(c_.Src14(s)));
    Put14(t + 2, value(c_.Src14(s + 2)));
  }

  // Writes a controller assignment whose target number the caller has mapped: the number as 14
  // bits at t, and two and four bytes on the minimum and maximum from the 14-bit source values at
  // `minMax` and `minMax` + 2, each through value(target, v). A target number the model lacks
  // (kAssignTargetNotSupported) switches the controller off (target byte `sw`) and leaves it at
  // target 0 with both ends 0, with the assign-target warning: the source's range belongs to
  // another parameter.
  template <class Value>
  void PutAssignment(int sw, int t, int32_t target, int minMax, Value&& value) {
    if (target == kAssignTargetNotSupported) {
      c_.Warn(kWarnAssignTarget);
      Put(sw, 0);
      return;
    }
    Put14(t, target);
    PutMinMax(t + 2, minMax, [&](int v) { return value(target, v); });
  }
  // Writes an assign's source number, mapped by the caller, at t; -1 (the model has no such
  // source) switches the assign off (target byte `sw`) with warning `bit` and writes 0.
  void PutSource(int sw, int t, int source, int bit) {
    if (source < 0) {
      c_.Warn(bit);
      Put(sw, 0);
      source = 0;
    }
    Put(t, source);
  }

  // The target numbers of the source controllers that decide whether an effect may keep a block:
  // the first pedal's when it is on, else the CTL pedal's when it is on, else those of the assigns
  // that are on.
  std::vector<int> ControlledTargets(const ControllerLayout& source) const;
  // Whether one of those is `target`.
  bool Controls(const ControllerLayout& source, int target) const;

  Conversion c_;
};

}  // namespace tnr
