/*
 * Conversion snapshots the source bytes, switches the patch to the target model and clears it;
 * afterwards every Set and Set14 checks the target index and the value. Converter's helpers read
 * controller switches through the layouts and map GT-3/GT-6 values to GT-5 forms. Every write goes
 * through Put, so a range failure becomes 0 plus a warning.
 */
#include "convert/ConversionFrame.h"

#include <algorithm>

#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "model/PatchLayout.h"

namespace tnr {

Conversion::Conversion(cPatch& patch, int32_t targetModel, int copyLast, int32_t initialFlags,
                       int clearLast)
    : patch_(patch), lastTarget_(LastByteOf(targetModel)), copyLast_(copyLast < 659 ? copyLast : 659) {
  patch_.SetErrorFlags(initialFlags);
  // The copy is taken before the format change and the clearing, so src_ still holds the source's
  // bytes.
  for (int i = 0; i <= copyLast_; ++i) src_[i] = patch_.Data(i);
  patch_.SetPatchFormat(targetModel);
  if (clearLast < 0) clearLast = copyLast_;
  for (int i = 0; i <= clearLast; ++i) patch_.SetData(i, 0);
}

Conversion Conversion::Between(cPatch& patch, int32_t sourceModel, int32_t targetModel,
                               int32_t initialFlags) {
  return Conversion(patch, targetModel, LastByteOf(sourceModel), initialFlags,
                    LastByteOf(targetModel));
}

int Conversion::Table(int k, int v, int bit, int fallback) {
  int e = ConverterTableValue(k, v);
  if (e == kNoEquivalent) {
    Warn(bit);
    return fallback;
  }
  return e;
}

std::array<int, Conversion::kMaxChain> Conversion::ChainOrder(int first, int count) {
  std::array<int, kMaxChain> order{};
  if (count > kMaxChain) count = kMaxChain;
  std::array<bool, kMaxChain> seen{};
  bool valid = true;
  for (int k = 0; k < count; ++k) {
    int v = Src(first + k);
    // Src returns 0..255, so only the upper bound needs a test. For example, count 3 with {0,2,2}
    // stops at the second 2 and yields {0,1,2} with the warning.
    if (v >= count || seen[v]) {
      valid = false;
      break;
    }
    seen[v] = true;
    order[k] = v;
  }
  if (!valid) {
    Warn(kWarnChainOrder);
    for (int k = 0; k < count; ++k) order[k] = k;
  }
  return order;
}

bool Conversion::Set(int t, int v, int fallbackWarning) {
  if (t < 0 || t > lastTarget_) return false;
  // Writing 0 rather than skipping leaves the byte at a known value.
  if (v < 0 || v > 127) {
    patch_.SetData(t, 0);
    if (fallbackWarning >= 0) Warn(fallbackWarning);
    return false;
  }
  patch_.SetData(t, static_cast<uint8_t>(v));
  return true;
}

void Conversion::Set14(int t, int v, int fallbackWarning) {
  if (v < 0 || v > 16383) {
    // Passing -1 stops Set from warning, so only the one fallback warning is set.
    Set(t, 0, -1);
    Set(t + 1, 0, -1);
    if (fallbackWarning >= 0) Warn(fallbackWarning);
    return;
  }
  // For example, 300 is written as 2 then 44.
  Set(t, v / 128, fallbackWarning);
  Set(t + 1, v % 128, fallbackWarning);
}

void Converter::PutSwitch(ControlSwitch sw, int value) {
  if (sw.bit < 0) {
    Put(sw.byte, value);
  } else if (value != 0) {
    // SetBit reads the target byte first, so the other switches packed in it keep their bits.
    SetBit(sw.byte, sw.bit);
  } else {
    ClearBit(sw.byte, sw.bit);
  }
}

std::vector<int> Converter::ControlledTargets(const ControllerLayout& source) const {
  // The first pedal wins over the CTL pedal, which wins over the assigns; each of the first two
  // alone gives a single target.
  if (SwitchValue(source.pedalOn) != 0) return {TargetAt(source, source.pedalTarget)};
  if (SwitchValue(source.ctlOn) != 0) return {TargetAt(source, source.ctlTarget)};
  std::vector<int> out;
  for (int k = 0; k < 8; ++k)
    if (SwitchValue(source.assignOn[k]) != 0)
      out.push_back(TargetAt(source, source.assignTarget[k]));
  return out;
}

bool Converter::Controls(const ControllerLayout& source, int target) const {
  return std::ranges::count(ControlledTargets(source), target) > 0;
}

int Converter::ToGT5AssignValue(int n, int v) {
  if (std::ranges::count(gt5::kRateTargets, n) > 0) return Capped(v, 100, 100, kWarnBpmRates);
  if (std::ranges::count(gt5::kHarmonyTargets, n) > 0) return GT5Harmony(Capped(v, 57, 0, kWarnValueRange));
  if (n != gt5::kDelayTimeTarget) return v;
  // Forty-five 20 ms steps become 900 ms; values above 90 are tempo notes.
  if (v <= 90) return v * 20;
  c_.Warn(kWarnBpmRates);  // a note: the GT-5's delay time has none
  return kGT5LongestDelay / 2;
}

void Converter::PutGT5Harmony(int t, int v) {
  v = Capped(v, 57, 0, kWarnValueRange);
  // Values above 28 are user scales: 30 becomes scale byte 1 and harmony 1.
  Put(t, v > 28 ? 1 : 0);
  Put(t + 1, GT5Harmony(v));
}

void Converter::PutGT5Name(int s) {
  for (int k = 0; k < gt5::kNameBytes; ++k) {
    // The twelfth byte, at 353, is padded with a space.
    const int c = k < gt5::kNameLength ? S(s + k) : ' ';
    Put(gt5::kNameFirst + k, c == 126 ? '>' : c == 127 ? '<' : c);
  }
}

}  // namespace tnr
