#include "convert/GT6Converter.h"

#include "convert/ConversionWarnings.h"
#include "convert/Converters.h"

namespace tnr {

namespace {

constexpr int kFootVolumeTarget = 226;
constexpr int kAssignRecords = 298;
constexpr int kAssignRecordSize = 12;

}  // namespace

void GT6Converter::PutName(int s) {
  Copy(261, s, 11);
  for (int t = 272; t <= 276; ++t) Put(t, ' ');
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

void GT6Converter::PlaceExpPedal(const ControllerLayout& from, int32_t target, int expPedal) {
  int on = SwitchValue(from.pedalOn);
  const int range = from.pedalTarget + 2;  // minimum and maximum, 14-bit each
  if (target == kAssignTargetNotSupported) {
    // Treated as the assigns are: switched off, target 0.
    c_.Warn(kWarnAssignTarget);
    on = 0;
    target = 0;
    Put(277, 0);
  }
  if (target == kFootVolumeTarget) {
    Put(277, on);
    Copy(278, range + 1);
    Copy(279, range + 3);
    return;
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
    return;
  }
  const int r = kAssignRecords + kAssignRecordSize * record;
  Put(r, on);
  Put14(r + 2, target);
  Copy(r + 4, range, 4);
  for (int t = r + 8; t <= r + 10; ++t) Put(t, 0);
  Put(r + 11, 127);
}

void GT6Converter::PutExpPedal(const ControllerLayout& to, int wahTarget, int volumeTarget) {
  PutSwitch(to.pedalOn, S(277));
  if (S(277) != 0) {
    if (S(44) == 0 && S(42) == 1) {
      PutTarget(to, to.pedalTarget, wahTarget);
    } else if (S(95) == 4 && S(93) == 1) {
      PutSwitch(to.pedalOn, 0);
      PutTarget(to, to.pedalTarget, 0);
      c_.Warn(kWarnPb);
    } else {
      PutTarget(to, to.pedalTarget, volumeTarget);
    }
  }
  // The range's low bytes: the GT-6 keeps one byte each.
  Copy(to.pedalTarget + 3, 278);
  Copy(to.pedalTarget + 5, 279);
  if (S(280) != 0) c_.Warn(kWarnExpPdlSw);
}

}  // namespace tnr
