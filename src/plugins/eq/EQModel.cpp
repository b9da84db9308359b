#include "plugins/eq/EQModel.h"

#include <cmath>
#include <cstdlib>

namespace tnr::curvex {

namespace {

constexpr float kShelfFreqLow = 350.0f;
constexpr float kShelfFreqHigh = 3600.0f;
constexpr float kShelfSlope = 0.95f;

Complex S(float f, const EQSection& section) { return MakeComplex(0.0f, f / section.Freq); }

// 10^(Gain/40) worked out in double precision, kept as a float.
float AmplitudeOf(float gain) { return static_cast<float>(std::pow(10.0, static_cast<double>(gain) / 40.0)); }

}  // namespace

Complex MakeComplex(float re, float im) { return Complex{re, im}; }

float ComplexMagnitude(Complex z) { return std::sqrt(z.Re * z.Re + z.Im * z.Im); }

Complex ComplexMultiply(Complex a, Complex b) {
  const float re = a.Re * b.Re - a.Im * b.Im;
  const float im = a.Im * b.Re + a.Re * b.Im;
  return {re, im};
}

Complex ComplexDivide(Complex a, Complex b) {
  const float d = b.Re * b.Re + b.Im * b.Im;
  const float re = (a.Re * b.Re + a.Im * b.Im) / d;
  const float im = (a.Im * b.Re - a.Re * b.Im) / d;
  return {re, im};
}

Complex ComplexSum3(Complex a, Complex b, Complex c) {
  const float re = a.Re + b.Re + c.Re;
  const float im = a.Im + b.Im + c.Im;
  return {re, im};
}

// (1 + A (s/Q) + s^2) / (1 + (s/Q)/A + s^2)
Complex PeakingResponse(float f, const EQSection& section) {
  const Complex s = S(f, section);
  const Complex s2 = ComplexMultiply(s, s);
  const Complex sq = ComplexDivide(s, MakeComplex(section.Q, 0.0f));
  const Complex num = ComplexSum3(ComplexOne, ComplexMultiply(section.A, sq), s2);
  const Complex den = ComplexSum3(ComplexOne, ComplexDivide(sq, section.A), s2);
  return ComplexDivide(num, den);
}

// A (A + B s + s^2) / (1 + B s + A s^2)
Complex LowShelfResponse(float f, const EQSection& section) {
  const Complex s = S(f, section);
  const Complex s2 = ComplexMultiply(s, s);
  const Complex bs = ComplexMultiply(section.B, s);
  const Complex num = ComplexMultiply(section.A, ComplexSum3(section.A, bs, s2));
  const Complex den = ComplexSum3(ComplexOne, bs, ComplexMultiply(section.A, s2));
  return ComplexDivide(num, den);
}

// A (1 + B s + A s^2) / (A + B s + s^2)
Complex HighShelfResponse(float f, const EQSection& section) {
  const Complex s = S(f, section);
  const Complex s2 = ComplexMultiply(s, s);
  const Complex bs = ComplexMultiply(section.B, s);
  const Complex num = ComplexMultiply(section.A, ComplexSum3(ComplexOne, bs, ComplexMultiply(section.A, s2)));
  const Complex den = ComplexSum3(section.A, bs, s2);
  return ComplexDivide(num, den);
}

// s^2 / (1 + s/Q + s^2): the gain is the shelf's, which the curve sets after the cut.
Complex LowCutResponse(float f, const EQSection& section) {
  const Complex s = S(f, section);
  const Complex s2 = ComplexMultiply(s, s);
  const Complex damping = ComplexDivide(s, MakeComplex(section.Q, 0.0f));
  return ComplexDivide(s2, ComplexSum3(ComplexOne, damping, s2));
}

// 1 / (1 + s/Q + s^2)
Complex HighCutResponse(float f, const EQSection& section) {
  const Complex s = S(f, section);
  const Complex s2 = ComplexMultiply(s, s);
  const Complex damping = ComplexDivide(s, MakeComplex(section.Q, 0.0f));
  return ComplexDivide(ComplexOne, ComplexSum3(ComplexOne, damping, s2));
}

void InitEQTables(EQTables& t) {
  t.QTable[0] = 0.5f;
  for (size_t i = 1; i < t.QTable.size(); ++i) t.QTable[i] = 2.0f * t.QTable[i - 1];
  t.FreqTable = {20,   25,   31.5f, 40,   50,   63,   80,   100,  125,  160,  200,  250,   315,  400,
                 500,  630,  800,   1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000};
  t.LowCutTable = {350, 55, 110, 165, 200, 280, 340, 400, 500, 630, 800};
  t.HighCutTable = {700, 1000, 1400, 2000, 3000, 4000, 6000, 8000, 11000, 3600};

  // The decade 100 Hz to 1 kHz in 140 steps, grown from both exact ends towards the middle, so
  // that the decade anchors come out exact.
  std::array<double, 239> T{};  // indexed 98..238
  const double p = std::pow(10.0, 1.0 / 140.0);
  T[98] = 100;
  T[238] = 1000;
  for (size_t k = 99; k <= 168; ++k) T[k] = T[k - 1] * p;
  for (size_t k = 237; k >= 169; --k) T[k] = T[k + 1] / p;

  auto& axis = t.FreqAxis;
  for (size_t i = 1; i <= 97; ++i) axis[i] = static_cast<float>(T[i + 140] / 10);
  for (size_t i = 98; i <= 238; ++i) axis[i] = static_cast<float>(T[i]);
  for (size_t i = 239; i <= 377; ++i) axis[i] = static_cast<float>(T[i - 140] * 10);
  for (size_t i = 379; i <= 419; ++i) axis[i] = static_cast<float>(T[i - 280] * 100);
  axis[0] = 20;
  axis[98] = 100;
  axis[238] = 1000;
  axis[378] = 10000;
  axis[420] = 20000;
}

void InitShelfDefaults(SectionSet& LowSection, SectionSet& HighSection) {
  for (int s = 0; s < kSectionSets; ++s) {
    EQSection& low = LowSection[static_cast<size_t>(s)];
    low.Freq = kShelfFreqLow;
    low.Q = kShelfSlope;
    low.Kind = kKindShelfOrPeak;
    EQSection& high = HighSection[static_cast<size_t>(s)];
    high.Freq = kShelfFreqHigh;
    high.Q = kShelfSlope;
    high.Kind = kKindShelfOrPeak;
  }
}

float Log10(float x) { return static_cast<float>(std::log(static_cast<double>(x)) / std::log(10.0)); }

namespace {

void PrepareA(EQSection& section) { section.A = MakeComplex(AmplitudeOf(section.Gain), 0.0f); }

// A and the shelf coefficient B = sqrt((A^2 + 1)/Q - (A - 1)^2), from the stored A.
void PrepareAB(EQSection& section) {
  PrepareA(section);
  const double a = section.A.Re;
  const double q = section.Q;
  section.B = MakeComplex(static_cast<float>(std::sqrt((a * a + 1) / q - (a - 1) * (a - 1))), 0.0f);
}

// The shelf of a side whose cut is set: the side's gain at the shelf's corner and slope.
EQSection ShelfAt(float corner, float gain) {
  EQSection shelf;
  shelf.Freq = corner;
  shelf.Q = kShelfSlope;
  shelf.Gain = gain;
  PrepareAB(shelf);
  return shelf;
}

}  // namespace

void ComputeSectionCurve(const EQTables& tables, int Index, const SetSwitches& SetOn, SectionSet& LowSection,
                         SectionSet& MidSection1, SectionSet& MidSection2, SectionSet& HighSection,
                         Curves& curves) {
  if (Index < 0) return;
  if (Index >= kSectionSets) {
    curves(kSumRow, -1) = 0;
    for (int i = 0; i < kFreqPoints; ++i) {
      const float sum = (curves(1, i) + curves(0, i)) + curves(2, i);
      curves(kSumRow, i) = sum;
      if (std::abs(sum) > curves(kSumRow, -1)) curves(kSumRow, -1) = std::abs(sum);
    }
    return;
  }

  const size_t set = static_cast<size_t>(Index);
  curves(Index, -1) = 0;
  if (!SetOn[set]) {
    for (int i = 0; i < kFreqPoints; ++i) curves(Index, i) = 0;
    return;
  }
  EQSection& low = LowSection[set];
  EQSection& mid1 = MidSection1[set];
  EQSection& mid2 = MidSection2[set];
  EQSection& high = HighSection[set];
  PrepareAB(low);
  PrepareA(mid1);
  PrepareA(mid2);
  PrepareAB(high);
  // A cut and the gain of its side are two sections of the unit, one after the other: the cut
  // keeps its own Q, and the gain is a shelf at the shelf's own corner.
  const EQSection lowShelf = low.Kind == kKindCut ? ShelfAt(kShelfFreqLow, low.Gain) : low;
  const EQSection highShelf = high.Kind == kKindCut ? ShelfAt(kShelfFreqHigh, high.Gain) : high;

  for (int i = 0; i < kFreqPoints; ++i) {
    const float f = tables.FreqAxis[static_cast<size_t>(i)];
    const float L = (low.Kind == kKindCut ? ComplexMagnitude(LowCutResponse(f, low)) : 1.0f) *
                    (low.Gain == 0 ? 1.0f : ComplexMagnitude(LowShelfResponse(f, lowShelf)));
    const Complex M1 = mid1.Gain == 0 ? ComplexOne : PeakingResponse(f, mid1);
    const Complex M2 = mid2.Gain == 0 ? ComplexOne : PeakingResponse(f, mid2);
    const float H = (high.Kind == kKindCut ? ComplexMagnitude(HighCutResponse(f, high)) : 1.0f) *
                    (high.Gain == 0 ? 1.0f : ComplexMagnitude(HighShelfResponse(f, highShelf)));
    const float m = (ComplexMagnitude(M1) * L * ComplexMagnitude(M2)) * H;
    const float dB = 20.0f * Log10(m);
    curves(Index, i) = dB;
    if (std::abs(dB) > curves(Index, -1)) curves(Index, -1) = std::abs(dB);
  }
}

}  // namespace tnr::curvex
