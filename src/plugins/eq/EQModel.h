#pragma once
// The arithmetic behind the EQ window's curves: a small single-precision complex kit, the analogue
// responses of the unit's five filter kinds, the tables that turn patch values into frequencies
// and Q values, the 421-point frequency axis from 20 Hz to 20 kHz, and the curve of one set of
// four sections (or the sum of the three sets). Plain code: no Qt, no allocation.
//
// Every complex result is stored in single precision, part by part, with the formulas below;
// std::complex<float> divides by another method and would round differently.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tnr::curvex {

struct Complex {
  float Re = 0;
  float Im = 0;
};

// One filter section. The window fills Freq, Q, Gain and Kind from the patch bytes;
// ComputeSectionCurve writes A and B.
struct EQSection {
  float Freq = 0;  // centre (peaking) or corner (shelf, cut) frequency, Hz
  float Q = 0;     // Q of a peaking or cut section; slope of a shelf
  float Gain = 0;  // dB; exactly 0 makes a shelf or peaking section flat
  Complex A;       // (10^(Gain/40), 0)
  Complex B;       // shelf coefficient (low and high sections)
  int32_t Kind = 0;  // 0 shelf (low, high) or peaking (mid); 1 second-order cut (low, high)
};

inline constexpr int kKindShelfOrPeak = 0;
inline constexpr int kKindCut = 1;

// Section sets: 0 the patch EQ, 1 the SEQ of the first effect slot handled, 2 the SEQ of the
// second (GT-8 and GT-10).
inline constexpr int kSectionSets = 3;
using SectionSet = std::array<EQSection, kSectionSets>;
using SetSwitches = std::array<bool, kSectionSets>;

inline constexpr int kFreqPoints = 421;  // FreqAxis(0..420)
inline constexpr int kCurveRows = 8;
inline constexpr int kSumRow = 6;

// Curve rows 0..7 over the points -1..420: point i the response in dB at FreqAxis(i), point -1
// the largest absolute value of the row (its peak, never negative). Rows 0 to 2 are the section
// sets and row 6 their sum; the window keeps its opening copies in rows 3, 4, 5 and 7.
class Curves {
 public:
  float& operator()(int row, int point) { return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(point + 1)]; }
  float operator()(int row, int point) const {
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(point + 1)];
  }
  float Peak(int row) const { return (*this)(row, -1); }

 private:
  std::array<std::array<float, kFreqPoints + 1>, kCurveRows> rows_{};
};

// The look-up tables and the frequency axis, built once by InitEQTables and read-only afterwards.
struct EQTables {
  std::array<float, 6> QTable{};         // Q of a mid band by its patch value
  std::array<float, 28> FreqTable{};     // 1/3-octave centres, 20 Hz to 10 kHz
  std::array<float, 11> LowCutTable{};   // GT-8/GT-10 low cut; entry 0 ("flat") the low shelf
  std::array<float, 10> HighCutTable{};  // GT-8/GT-10 high cut; entry 9 ("flat") the high shelf
  std::array<float, kFreqPoints> FreqAxis{};  // plot frequencies, 140 points a decade
};

inline constexpr Complex ComplexOne{1.0f, 0.0f};

Complex MakeComplex(float re, float im);
float ComplexMagnitude(Complex z);
Complex ComplexMultiply(Complex a, Complex b);
Complex ComplexDivide(Complex a, Complex b);
Complex ComplexSum3(Complex a, Complex b, Complex c);

// The response of a section at f Hz, from s = j f/Freq and the section's A, B and Q; a cut takes
// its Q alone (the gain of its side is a shelf of its own).
Complex PeakingResponse(float f, const EQSection& section);
Complex LowShelfResponse(float f, const EQSection& section);
Complex HighShelfResponse(float f, const EQSection& section);
Complex LowCutResponse(float f, const EQSection& section);
Complex HighCutResponse(float f, const EQSection& section);

void InitEQTables(EQTables& tables);

// The shelf settings of all three sets: low 350 Hz, high 3600 Hz, slope 0.95, shelf kind.
// Gains and the mid sections are left as they are.
void InitShelfDefaults(SectionSet& LowSection, SectionSet& HighSection);

float Log10(float x);

// Index 0 to 2: the curve of that set into its row (zeros and peak 0 while the set is off),
// writing A and B of its sections first. A low or high section that is a cut is followed by the
// shelf of its gain at the shelf's corner (350 Hz, 3600 Hz): cut and gain are two filters, one
// after the other. Any index above 2: the sum of rows 0 to 2 into row 6.
// A negative index writes nothing.
void ComputeSectionCurve(const EQTables& tables, int Index, const SetSwitches& SetOn, SectionSet& LowSection,
                         SectionSet& MidSection1, SectionSet& MidSection2, SectionSet& HighSection,
                         Curves& curves);

}  // namespace tnr::curvex
