#pragma once
#include <cstdint>
#include <string>

namespace tnr {

// Bit numbers of the conversion warning word (`cPatch::ErrorFlags`). Bit 31 selects the text set:
// clear after the conversions among GT-3, GT-5 and GT-6, set after GT-6 to GT-8 and GT-8 to GT-10.
// The same bit means different things in the two sets.
enum ConversionWarning : int {
  // First set.
  kWarnFbSgAndTr = 0,
  kWarnExtOdAndOd = 1,
  kWarnCustomOd = 2,
  kWarnCustomPre = 3,
  kWarnDdReverse = 4,
  kWarnAssignTarget = 5,  // same text in both sets
  kWarnAssignSource = 6,
  kWarnIPdlTrigSource = 7,  // same text in both sets
  kWarnModAndPan = 8,
  kWarnAcAndSfx = 9,
  kWarnCsLmAndSfx = 10,
  kWarnExpPdlAssigns = 11,
  kWarnIPdl = 12,
  kWarnWPdl = 13,
  kWarnCsLmAndFbSg = 14,
  kWarnCsLmAndTr = 15,
  kWarnCsLmAndAc = 16,
  kWarnAcAndTr = 17,
  kWarnAcAndFbSg = 18,
  kWarnPb = 19,           // same text in both sets
  kWarnExpPdlSw = 20,
  kWarnModType = 21,
  kWarnSfxType = 22,
  kWarnBpmRates = 23,
  kWarnTrAndPan = 24,
  kWarnAcAndMod = 25,
  kWarnPanAndSfx = 26,
  // Both sets: what a damaged source patch holds and no model can.
  kWarnChainOrder = 27,
  kWarnValueRange = 28,
  // Both sets: a delay time (or its note) the target unit has not, given as its nearest.
  kWarnDelayTime = 29,

  // Second set.
  kWarnAwAndFx1Fx2 = 0,
  kWarnPedalSwTarget = 1,
  kWarnCtlPedalTarget = 2,
  kWarnDdHold = 4,
};

// The warning texts of a warning word, each followed by CR LF, in bit order; empty when no bit
// of the selected set has a text.
std::string ConversionErrorText(int32_t flags);

}  // namespace tnr
