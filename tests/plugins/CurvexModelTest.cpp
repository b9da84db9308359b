// The EQ library's response model: the frequency axis, the section responses as the curves show
// them, the set switches, peaks and the sum row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "plugins/eq/EQModel.h"

namespace tnr::curvex {
namespace {

EQTables Tables() {
  EQTables t;
  InitEQTables(t);
  return t;
}

// Four section sets as the window keeps them, all switched on, shelves at their defaults and
// every gain 0: a flat EQ.
struct Sets {
  Sets() {
    InitShelfDefaults(low, high);
    for (int s = 0; s < kSectionSets; ++s) {
      mid1[size_t(s)].Freq = 1000;
      mid1[size_t(s)].Q = 1;
      mid2[size_t(s)].Freq = 1000;
      mid2[size_t(s)].Q = 1;
    }
  }
  void Compute(int index) { ComputeSectionCurve(tables, index, on, low, mid1, mid2, high, curves); }
  // The response in dB at f, from the section alone.
  static float DB(Complex h) { return 20 * std::log10(ComplexMagnitude(h)); }

  EQTables tables = Tables();
  SetSwitches on{true, true, true};
  SectionSet low, mid1, mid2, high;
  Curves curves;
};

TEST(EQModel, TheAxisRunsFrom20HzTo20kHzWithExactDecades) {
  const EQTables t = Tables();
  EXPECT_EQ(t.FreqAxis[0], 20.0f);
  EXPECT_EQ(t.FreqAxis[98], 100.0f);
  EXPECT_EQ(t.FreqAxis[238], 1000.0f);
  EXPECT_EQ(t.FreqAxis[378], 10000.0f);
  EXPECT_EQ(t.FreqAxis[420], 20000.0f);
  const std::pair<int, double> telling[] = {{1, 20.2835},   {97, 98.3688},   {99, 101.658},
                                            {168, 316.228}, {169, 321.472},  {237, 983.688},
                                            {239, 1016.58}, {377, 9836.88},  {379, 10165.83},
                                            {419, 19627.15}};
  for (const auto& [i, hz] : telling) EXPECT_NEAR(t.FreqAxis[size_t(i)], hz, hz * 5e-6) << i;
  for (size_t i = 1; i < t.FreqAxis.size(); ++i) EXPECT_LT(t.FreqAxis[i - 1], t.FreqAxis[i]) << i;
  // Built again, the same.
  EXPECT_EQ(Tables().FreqAxis, t.FreqAxis);
}

TEST(EQModel, TheLookUpTables) {
  const EQTables t = Tables();
  EXPECT_EQ(t.QTable, (std::array<float, 6>{0.5f, 1, 2, 4, 8, 16}));
  EXPECT_EQ(t.FreqTable[2], 31.5f);
  EXPECT_EQ(t.FreqTable[7], 100.0f);
  EXPECT_EQ(t.FreqTable[27], 10000.0f);
  EXPECT_EQ(t.LowCutTable[0], 350.0f);  // "flat": the low shelf
  EXPECT_EQ(t.LowCutTable[10], 800.0f);
  EXPECT_EQ(t.HighCutTable[9], 3600.0f);  // "flat": the high shelf
  EXPECT_EQ(t.HighCutTable[8], 11000.0f);
}

TEST(EQModel, APeakReachesItsGainAtItsFrequencyAndMirrorsWhenCut) {
  Sets up, down;
  up.mid1[0].Gain = 12;
  down.mid1[0].Gain = -12;
  up.Compute(0);
  down.Compute(0);
  EXPECT_NEAR(up.curves(0, 238), 12.0f, 0.01f);  // 1 kHz
  EXPECT_NEAR(down.curves(0, 238), -12.0f, 0.01f);
  // A decade away, close to flat.
  for (int i : {98, 378}) {
    EXPECT_NEAR(up.curves(0, i), 0.0f, 0.25f) << i;
    EXPECT_NEAR(down.curves(0, i), 0.0f, 0.25f) << i;
  }
  for (int i = 0; i < kFreqPoints; ++i) {
    EXPECT_NEAR(up.curves(0, i), -down.curves(0, i), 1e-3f) << i;
    EXPECT_LT(down.curves(0, i), 0.0f) << i;
  }
  // The peak is the largest value as a size: positive for a curve that is negative everywhere.
  EXPECT_NEAR(up.curves.Peak(0), 12.0f, 0.01f);
  EXPECT_NEAR(down.curves.Peak(0), 12.0f, 0.01f);
  EXPECT_FLOAT_EQ(up.mid1[0].A.Re, static_cast<float>(std::pow(10.0, 12.0 / 40)));
  EXPECT_EQ(up.mid1[0].A.Im, 0.0f);
}

TEST(EQModel, ALowCutAt110Hz) {
  Sets sets;
  EQSection& cut = sets.low[0];
  cut.Kind = kKindCut;
  cut.Freq = 110;
  cut.Q = 0.707f;
  sets.Compute(0);
  EXPECT_NEAR(Sets::DB(LowCutResponse(110, cut)), -3.0f, 0.02f);
  EXPECT_NEAR(Sets::DB(LowCutResponse(55, cut)), -12.3f, 0.05f);
  // 12 dB an octave further down.
  EXPECT_NEAR(Sets::DB(LowCutResponse(27.5f, cut)) - Sets::DB(LowCutResponse(13.75f, cut)), 12.0f, 0.3f);
  EXPECT_NEAR(sets.curves(0, 420), 0.0f, 0.01f);
  EXPECT_LT(sets.curves(0, 0), -25.0f);

}

// The gain of a side with a cut is a shelf of its own after the cut: the cut keeps its Q, the
// shelf its corner. Printed: the curve's largest value and where it lies.
TEST(EQModel, ACutAndTheGainOfItsSideAreTwoSections) {
  auto top = [](const Sets& s, int row) {
    int at = 0;
    for (int i = 1; i < kFreqPoints; ++i)
      if (s.curves(row, i) > s.curves(row, at)) at = i;
    return at;
  };
  // Low cut 110 Hz with +12 dB low gain: the shelf rises to about 12 dB below its 350 Hz corner
  // and the cut takes it away under 110 Hz.
  Sets low;
  EQSection& lowCut = low.low[0];
  lowCut.Kind = kKindCut;
  lowCut.Freq = 110;
  lowCut.Q = 0.707f;
  lowCut.Gain = 12;
  low.Compute(0);
  const int lowTop = top(low, 0);
  std::printf("low cut 110 Hz, +12 dB: %.2f dB at %.0f Hz\n", low.curves(0, lowTop), low.tables.FreqAxis[size_t(lowTop)]);
  EXPECT_GT(low.curves(0, lowTop), 10.0f);
  EXPECT_LT(low.curves(0, lowTop), 12.0f);
  EXPECT_GT(low.tables.FreqAxis[size_t(lowTop)], 110.0f);
  EXPECT_LT(low.tables.FreqAxis[size_t(lowTop)], 350.0f);
  EXPECT_NEAR(low.curves(0, 420), 0.0f, 0.05f);  // 20 kHz: flat
  EXPECT_LT(low.curves(0, 0), -10.0f);            // 20 Hz: cut
  // The cut alone is the cut at Q 0.707 whatever the gain: -3 dB at its corner.
  EXPECT_NEAR(Sets::DB(LowCutResponse(110, lowCut)), -3.0f, 0.02f);
  // The product of the two, point by point.
  Sets shelf;
  shelf.low[0].Gain = 12;
  shelf.Compute(0);
  for (int i = 0; i < kFreqPoints; i += 20) {
    const float f = low.tables.FreqAxis[size_t(i)];
    EXPECT_NEAR(low.curves(0, i), Sets::DB(LowCutResponse(f, lowCut)) + shelf.curves(0, i), 0.01f) << f;
  }
  // A cut lowered: the shelf takes the gain down and the cut stays a cut.
  lowCut.Gain = -12;
  low.Compute(0);
  std::printf("low cut 110 Hz, -12 dB: %.2f dB at 200 Hz, peak %.2f\n", low.curves(0, 140), low.curves.Peak(0));
  EXPECT_NEAR(low.curves(0, 140), -11.1f, 1.5f);
  for (int i = 0; i < kFreqPoints; ++i) EXPECT_LE(low.curves(0, i), 0.01f) << i;

  // High cut 8 kHz with +12 dB high gain: no over-damped low-pass, the shelf lifts the band from
  // the shelf's corner up to the cut, which then falls away.
  Sets high;
  EQSection& highCut = high.high[1];
  highCut.Kind = kKindCut;
  highCut.Freq = 8000;
  highCut.Q = 0.707f;
  highCut.Gain = 12;
  high.Compute(1);
  const int highTop = top(high, 1);
  std::printf("high cut 8 kHz, +12 dB: %.2f dB at %.0f Hz\n", high.curves(1, highTop), high.tables.FreqAxis[size_t(highTop)]);
  EXPECT_GT(high.curves(1, highTop), 8.0f);
  EXPECT_GT(high.tables.FreqAxis[size_t(highTop)], 3600.0f);
  EXPECT_LT(high.tables.FreqAxis[size_t(highTop)], 8000.0f);
  EXPECT_NEAR(Sets::DB(HighCutResponse(8000, highCut)), -3.0f, 0.02f);
  EXPECT_NEAR(high.curves(1, 0), 0.0f, 0.05f);  // 20 Hz: flat
  EXPECT_LT(high.curves(1, 420), 0.0f);         // 20 kHz: past the cut
  Sets highShelf;
  highShelf.high[1].Gain = 12;
  highShelf.Compute(1);
  for (int i = 0; i < kFreqPoints; i += 20) {
    const float f = high.tables.FreqAxis[size_t(i)];
    EXPECT_NEAR(high.curves(1, i), Sets::DB(HighCutResponse(f, highCut)) + highShelf.curves(1, i), 0.01f) << f;
  }
}

TEST(EQModel, ShelvesReachTheirGainOnTheirSide) {
  Sets sets;
  sets.low[1].Gain = 6;
  sets.high[1].Gain = -9;
  sets.Compute(1);
  EXPECT_NEAR(sets.curves(1, 0), 6.0f, 0.1f);      // 20 Hz
  EXPECT_NEAR(sets.curves(1, 420), -9.0f, 0.1f);   // 20 kHz
  EXPECT_NEAR(sets.curves.Peak(1), 9.0f, 0.1f);
  // Alone, each reaches 0 dB on the other side.
  Sets low, high;
  low.low[0].Gain = 6;
  high.high[0].Gain = -9;
  low.Compute(0);
  high.Compute(0);
  EXPECT_NEAR(low.curves(0, 420), 0.0f, 0.05f);
  EXPECT_NEAR(high.curves(0, 0), 0.0f, 0.05f);
}

TEST(EQModel, FlatAndSwitchedOffSetsGiveZeros) {
  Sets flat;
  flat.Compute(2);
  for (int i = -1; i < kFreqPoints; ++i) EXPECT_EQ(flat.curves(2, i), 0.0f) << i;

  // A set that is off gives zeros whatever it holds, and its sections keep their A and B.
  Sets off;
  off.mid1[1].Gain = 12;
  off.low[1].Kind = kKindCut;
  off.low[1].Freq = 110;
  off.low[1].Q = 0.707f;
  off.Compute(1);
  const Complex a = off.mid1[1].A, b = off.low[1].B;
  ASSERT_GT(off.curves.Peak(1), 0.0f);
  off.on[1] = false;
  off.mid1[1].Gain = -3;
  off.Compute(1);
  for (int i = -1; i < kFreqPoints; ++i) EXPECT_EQ(off.curves(1, i), 0.0f) << i;
  EXPECT_EQ(off.mid1[1].A.Re, a.Re);
  EXPECT_EQ(off.low[1].B.Re, b.Re);
}

TEST(EQModel, AnyIndexAbove2WritesTheSumIntoRow6) {
  Sets sets;
  for (int i = 0; i < kFreqPoints; ++i) {
    sets.curves(0, i) = 1.5f;
    sets.curves(1, i) = -4.0f;
    sets.curves(2, i) = i == 200 ? -10.0f : 0.25f;
    sets.curves(7, i) = 99;
  }
  for (int index : {6, 7, 3}) {
    sets.curves(6, 10) = 1234;
    sets.Compute(index);
    EXPECT_EQ(sets.curves(6, 10), -2.25f) << index;
    EXPECT_EQ(sets.curves(6, 200), -12.5f) << index;
    EXPECT_EQ(sets.curves.Peak(6), 12.5f) << index;
    EXPECT_EQ(sets.curves(7, 10), 99.0f) << index;  // row 7 stays
    EXPECT_EQ(sets.curves(0, 10), 1.5f) << index;   // rows 0 to 2 are taken as they stand
  }
  // A negative index writes nothing.
  sets.curves(0, 5) = 42;
  sets.Compute(-1);
  EXPECT_EQ(sets.curves(0, 5), 42.0f);
}

TEST(EQModel, ShelfDefaultsLeaveGainsAndMidBands) {
  SectionSet low, high;
  low[2].Gain = 3;
  low[2].Kind = kKindCut;
  high[0].Freq = 700;
  InitShelfDefaults(low, high);
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(low[s].Freq, 350.0f);
    EXPECT_EQ(low[s].Q, 0.95f);
    EXPECT_EQ(low[s].Kind, kKindShelfOrPeak);
    EXPECT_EQ(high[s].Freq, 3600.0f);
    EXPECT_EQ(high[s].Q, 0.95f);
    EXPECT_EQ(high[s].Kind, kKindShelfOrPeak);
  }
  EXPECT_EQ(low[2].Gain, 3.0f);
}

TEST(EQModel, ComplexArithmeticInSinglePrecision) {
  const Complex a = MakeComplex(3, 4), b = MakeComplex(1, -2);
  EXPECT_EQ(ComplexMagnitude(a), 5.0f);
  const Complex p = ComplexMultiply(a, b);
  EXPECT_EQ(p.Re, 11.0f);
  EXPECT_EQ(p.Im, -2.0f);
  const Complex q = ComplexDivide(a, b);  // (3 - 8)/5, (4 + 6)/5
  EXPECT_EQ(q.Re, -1.0f);
  EXPECT_EQ(q.Im, 2.0f);
  const Complex s = ComplexSum3(a, b, ComplexOne);
  EXPECT_EQ(s.Re, 5.0f);
  EXPECT_EQ(s.Im, 2.0f);
}

}  // namespace
}  // namespace tnr::curvex
