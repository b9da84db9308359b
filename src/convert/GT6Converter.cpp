#include "convert/GT6Converter.h"

#include <algorithm>

#include "convert/ConversionWarnings.h"
#include "convert/Converters.h"
#include "model/ModelCodes.h"
#include "model/ParamRemap.h"

namespace tnr {

namespace {

constexpr int kFootVolumeTarget = 226;

}  // namespace

void GT6Converter::PutName(int s) {
  Copy(261, s, 11);
  for (int t = 272; t <= 276; ++t) Put(t, ' ');
}

int GT6Converter::IntoGT6(int byte, int v) {
  if (std::ranges::count(gt6::kMiddleFrequencies, byte) > 0)
    return Capped(v, gt6::kLastFrequency, gt6::kLastFrequency, kWarnValueRange);
  if (byte == gt6::kReverbTime)
    return Capped(v, gt6::kLastReverbTime, gt6::kLastReverbTime, kWarnValueRange);
  if (byte == gt6::kReverbLowCut)
    return v == 0 ? 0 : Capped(v - 1, gt6::kLastLowCut, gt6::kLastLowCut, kWarnValueRange);
  return v;
}

int GT6Converter::IntoGT6Target(int target, int v) { return IntoGT6(RemapParamIndex(target, kGT6), v); }

void GT6Converter::FitIntoGT6() {
  for (int t : gt6::kMiddleFrequencies) Put(t, IntoGT6(t, c_.Get(t)));
  for (int t : {gt6::kReverbTime, gt6::kReverbLowCut}) Put(t, IntoGT6(t, c_.Get(t)));
}

void GT6Converter::FitHarmonist(int voice1, int voice2) {
  constexpr int kHarmony = 4;  // the voice mode that harmonises
  const auto harmonist = [this] { return c_.Get(gt6::kModType) == gt6::kHarmonistModType; };
  if (voice1 < kHarmony && harmonist() && voice2 < kHarmony)
    Put(gt6::kModType, gt6::kPitchShifterModType);
  if (c_.Get(125) > 3) Put(125, 3);
  if (c_.Get(132) > 3) Put(132, 3);
  if (voice1 != kHarmony && harmonist()) {
    Put(112, 0);
    Put(113, c_.Get(118));
    Put(114, c_.Get(119));
    Put(115, c_.Get(120));
    Put(117, c_.Get(121));
  }
  if (voice2 != kHarmony && harmonist()) Put(112, 0);
}

int GT6Converter::ExpPedalRecord(const ControllerLayout& from, int32_t target, int expPedal) {
  const int on = SwitchValue(from.pedalOn);
  const int range = from.pedalTarget + 2;  // minimum and maximum, 14-bit each
  if (target == kAssignTargetNotSupported) {
    // Treated as the assigns are: switched off, and nothing of it kept.
    c_.Warn(kWarnAssignTarget);
    Put(277, 0);
    return -1;
  }
  if (target == kFootVolumeTarget) {
    Put(277, on);
    Copy(278, range + 1);
    Copy(279, range + 3);
    return -1;
  }
  int record = -1;
  for (int k = 0; k < 8 && record < 0; ++k) {
    const int at = from.assignTarget[k];
    if (TargetAt(from, at) == expPedal && S(at + 6) == 0) {
      Put(277, SwitchValue(from.assignOn[k]));
      Copy(278, at + 3);
      Copy(279, at + 5);
      record = k;
    }
  }
  for (int k = 0; k < 8 && record < 0; ++k)
    if (c_.Get(kAssignRecords + kAssignRecordSize * k) == 0) record = k;
  if (record < 0) {
    c_.Warn(kWarnExpPdlAssigns);
    return -1;
  }
  const int r = kAssignRecords + kAssignRecordSize * record;
  Put(r, on);
  Put14(r + 2, target);
  for (int t = r + 8; t <= r + 10; ++t) Put(t, 0);
  Put(r + 11, 127);
  return record;
}

void GT6Converter::PutExpPedal(const ControllerLayout& to, int wahTarget, int volumeTarget) {
  if (S(280) != 0) c_.Warn(kWarnExpPdlSw);
  const bool wah = S(44) == 0 && S(42) == 1;
  if (!wah && S(95) == 4 && S(93) == 1) {
    // The MOD plays the pedal bend, which `to` lacks: the pedal stays off, at target 0.
    if (S(277) != 0) c_.Warn(kWarnPb);
    return;
  }
  // Its target also while it is off, so that its range is that target's.
  PutSwitch(to.pedalOn, S(277));
  PutTarget(to, to.pedalTarget, wah ? wahTarget : volumeTarget);
  // The range's low bytes: the GT-6 keeps one byte each.
  Copy(to.pedalTarget + 3, 278);
  Copy(to.pedalTarget + 5, 279);
}

}  // namespace tnr
