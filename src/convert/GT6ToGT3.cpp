#include <array>
#include <span>

#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "convert/ConvertersGT6.h"
#include "convert/GT6Converter.h"
#include "convert/TargetRanges.h"

namespace tnr {
namespace {

// Entry 9 marks the SFX types that the GT-3 keeps in its CS/LM block.
constexpr int kCsLmBlock = 128;

// Runs of GT-6 target numbers that map one to one onto GT-3 numbers; the rest the GT-3 lacks
// (the second and third anti-feedback frequency among them: the GT-3 has one).
constexpr TargetRange kGT6ToGT3Targets[] = {
    {0, 1, 0}, {2, 9, 28}, {10, 12, 2}, {13, 15, 19}, {16, 18, 23}, {19, 20, 5}, {21, 27, 10},
    {28, 29, 7}, {41, 42, 36}, {43, 50, 40}, {52, 53, 38}, {54, 69, 48},
    {72, 86, 64}, {87, 94, 101}, {96, 101, 95}, {103, 103, 79}, {104, 107, 83}, {108, 112, 90},
    {113, 116, 79}, {117, 122, 84}, {123, 124, 91}, {125, 125, 94}, {126, 134, 127},
    {135, 137, 23}, {138, 141, 147}, {145, 155, 136}, {156, 162, 168}, {163, 171, 109},
    {172, 188, 151}, {189, 197, 118}, {198, 220, 175}, {221, 223, 200}, {224, 225, 198},
    {226, 226, 203}, {227, 228, 205}, {229, 229, 204},
};

// The GT-3's reverb low cut as an assign target.
constexpr int kReverbLowCutTarget = 194;
// The GT-3's compressor type (0 compressor, 1 limiter) as an assign target.
constexpr int kCompTypeTarget = 27;

// GT-3 assign targets that the GT-6's fixed EXP pedal plays.
constexpr int kWahPedalTarget = 38;
constexpr int kFootVolumeTarget = 203;

// Assign source; -1 where the GT-3 has none.
int AssignSource(int v) {
  if (v == 0) return 0;
  if (v == 1) return -1;
  if (v <= 5) return v - 1;
  if (v <= 68) return v + 1;
  return -1;
}

class GT6ToGT3 : GT6Converter {
 public:
  explicit GT6ToGT3(cPatch& patch) : GT6Converter(Conversion::Between(patch, kGT6, kGT3, 0)) {}

  void Run() {
    PlainRows();
    SfxType();
    OdPreLink();
    if (S(gt6::kModType) == gt6::kPanModType) {
      // The GT-3's MOD has no pan: its tremolo plays it, in the first block.
      panInFirstBlock_ = MovePanToFirstBlock();
    } else if (const int modType = ConverterTableValue(12, S(gt6::kModType)); modType == kNoEquivalent) {
      Put(gt3::kModOn, 0);
      c_.Warn(kWarnModType);
    } else {
      Copy(gt3::kModOn, gt6::kModOn);
      Put(gt3::kModType, modType);
      ModRows();
    }
    ChainOrder(panInFirstBlock_);
    PutExpPedal(kGT3Controllers, kWahPedalTarget, kFootVolumeTarget);
    PutCtlPedal(kGT3Controllers, Target(c_.Src14(291), S(289) != 0), 245,
                [this](int n, int v) { return RemapValue(n, v); });
    Assigns();
  }

 private:
  void PlainRows() {
    Copy(0, 0);
    Copy(2, 11, 3);
    Copy(5, 20, 2);
    Copy(7, 29, 2);
    Copy(10, 22, 7);
    Put(17, 50);
    Copy(19, 14, 3);
    Copy(23, 17, 3);
    Copy(28, 3, 8);
    Copy(36, 42);
    Put(37, S(44) == 1 ? 1 : 0);
    Copy(38, S(44) == 2 ? 57 : 46, 2);
    Copy(40, 48, 8);
    Copy(48, 59);
    Put(49, c_.Table(10, S(61), kWarnCustomOd));
    Copy(50, 62, 4);
    Put(54, S(77) | S(66));
    Put(55, c_.Table(11, S(68), kWarnCustomPre));
    Copy(56, 69, 6);
    Copy(62, 75, 2);
    Copy(64, 79);
    Copy(65, 80, 2);
    Copy(67, 82);
    Copy(68, 84, 9);
    Copy(178, 217);
    Copy(179, 219, 8);
    Copy(187, 228, 7);
    Copy(194, 236, 7);
    Put(197, LowCutFromGT6(S(gt6::kReverbLowCut)));
    Copy(201, 246);
    Copy(202, 247, 2);
    Copy(204, 243, 3);
    Copy(207, 249);
    Copy(220, 261, 11);
  }

  // The GT-6's effect slot is the GT-3's compressor or its SFX.
  void SfxType() {
    int r = ConverterTableValue(9, S(gt6::kFx1Type));
    if (r == kCsLmBlock) {
      Put(gt3::kSfxOn, 0);
      Copy(gt3::kCompOn, gt6::kFx1On);
      Copy(27, gt6::kFx1Type);
    } else if (r == kNoEquivalent) {
      c_.Warn(kWarnSfxType);
    } else {
      Put(gt3::kSfxType, r);
    }
  }

  // The speaker sim on without the preamp (bytes 77, 66) is the GT-3's preamp type 13; the
  // preamp without the speaker sim leaves the GT-3's speaker out.
  void OdPreLink() {
    if (S(66) == 0 && S(77) != 0) {
      Put(55, 13);
      for (int t = 56; t <= 61; ++t) Put(t, 50);
      Put(62, 0);
      Put(63, 1);
    } else if (S(66) != 0 && S(77) == 0) {
      Put(65, 0);
      Put(66, 100);
    }
  }

  void ModRows() {
    // The GT-6's harmonist keeps its voices where its pitch shifter does not.
    const bool harmonist = S(gt6::kModType) == gt6::kHarmonistModType;
    Copy(79, 112);
    Put(80, harmonist ? 4 : S(125));
    for (int i = 0; i < 2; ++i) Put(81 + i, harmonist ? 0 : S(126 + i));
    Copy(83, 113);
    Copy(84, harmonist ? 114 : 128, 4);
    Put(88, harmonist ? 4 : S(132));
    for (int i = 0; i < 2; ++i) Put(89 + i, harmonist ? 0 : S(133 + i));
    Copy(91, 118);
    Copy(92, harmonist ? 119 : 135, 3);
    Copy(95, 122);
    Put(96, harmonist ? 0 : S(96));
    Copy(97, 105, 6);
    Copy(103, 96, 8);
    Copy(111, 182, 9);
    Copy(120, 208, 9);
    Copy(129, 144, 9);
    Copy(138, 163, 4);
    Copy(142, 167, 8);
    Copy(150, 156, 4);
    Copy(154, 191, 17);
    Copy(171, 175, 7);
  }

  // The GT-3 takes the MOD's pan into its first block when that block is free; returns true when
  // it did, so that the chain order swaps the two blocks as well. Otherwise the pan is lost.
  bool MovePanToFirstBlock() {
    // A tremolo on in the slot (type 4) keeps the first block, and so does a controller of it.
    if ((S(gt6::kFx1On) != 0 && S(gt6::kFx1Type) == 4) || Controls(kGT6Controllers, 0)) {
      c_.Warn(kWarnPanAndSfx);
      return false;
    }
    Copy(23, 153, 3);
    Copy(gt3::kSfxOn, gt6::kModOn);
    Put(gt3::kSfxType, 5);
    Put(gt3::kTrMode, 1);
    Put(gt3::kModOn, 0);
    return true;
  }

  void ChainOrder(bool swap) {
    const auto order = c_.ChainOrder(250, 11);
    const std::span<const int> src(order.data(), 11);
    // GT-6 block 0 stands for the GT-3's SFX and CS/LM blocks (0, 1); the rest shift up by one.
    std::array<int, 12> out{};
    int n = 0, placeOf0 = 0, placeOf5 = 0;
    for (int e : src) {
      if (e == 0) {
        placeOf0 = n;
        out[n++] = 0;
        out[n++] = 1;
      } else {
        if (e == 5) placeOf5 = n;
        out[n++] = e + 1;
      }
    }
    if (swap) {
      out[placeOf0] = 6;
      out[placeOf5] = 0;
    }
    for (int i = 0; i < 12; ++i) Put(208 + i, out[i]);
  }

  // Assign minimum and maximum for GT-3 target n. The type targets go through the tables that
  // fill those bytes; a type without a GT-3 equivalent (an entry of 255, or the CS/LM marker 128,
  // which no SFX type value can hold) becomes 0 with the type's warning.
  int RemapValue(int n, int v) {
    switch (n) {
      case 1: {
        int r = ConverterTableValue(9, v & 255);
        if (r == kNoEquivalent || r == kCsLmBlock) {
          c_.Warn(kWarnSfxType);
          return 0;
        }
        return r;
      }
      case 37: return v == 1 ? 1 : 0;
      case 49: return c_.Table(10, v & 255, kWarnCustomOd);
      case 55: return c_.Table(11, v & 255, kWarnCustomPre);
      case 78: return c_.Table(12, v & 255, kWarnModType);
      case kReverbLowCutTarget: return LowCutFromGT6(v);
      // The slot's FX select while it holds the compressor or limiter: a type the GT-3's
      // compressor can't be stays the patch's own, so the controller never swaps in the other.
      case kCompTypeTarget: return Capped(v, 1, S(gt6::kFx1Type), kWarnValueRange);
      default: return v;
    }
  }

  // A GT-6 target number as the GT-3's, for this patch: the slot's switch and type are those of
  // the GT-3's CS/LM block when the slot holds a compressor or limiter, and the MOD's switch is
  // the first block's when the pan moved there. A controller that is on must not switch an
  // effect the GT-3 could not take (the slot's or the MOD's), nor choose the moved pan's type.
  int32_t Target(int32_t n, bool on) const {
    constexpr int kModTypeTarget = gt6::kModTarget + 1;
    const int slot = ConverterTableValue(9, S(gt6::kFx1Type));
    if (slot == kCsLmBlock && (n == 0 || n == 1)) return n + 26;
    if (n == gt6::kModTarget && panInFirstBlock_) return 0;
    if (on && ((n == 0 && slot == kNoEquivalent) || (n == kModTypeTarget && panInFirstBlock_) ||
               (n == gt6::kModTarget && ConverterTableValue(12, S(gt6::kModType)) == kNoEquivalent)))
      return kAssignTargetNotSupported;
    return MapAssignTargetGT6ToGT3(n);
  }

  void Assigns() {
    for (int i = 0; i < 8; ++i) {
      const int s = 298 + 12 * i, t = 246 + 16 * i;
      int n = Target(c_.Src14(s + 2), S(s) != 0);
      if (n == kAssignTargetNotSupported) {
        c_.Warn(kWarnAssignTarget);
      } else {
        Copy(t, s);
        Put14(t + 1, n);
        PutMinMax(t + 3, s + 4, [&](int v) { return RemapValue(n, v); });
      }
      int source = AssignSource(S(s + 8));
      if (source < 0) {
        Put(t, 0);
        c_.Warn(kWarnAssignSource);
      } else {
        Put(t + 7, source);
      }
      Copy(t + 8, s + 9, 3);
    }
  }

  // The MOD's pan went into the first block.
  bool panInFirstBlock_ = false;
};

}  // namespace

int32_t MapAssignTargetGT6ToGT3(int32_t n) {
  return MapByRanges(kGT6ToGT3Targets, n, kAssignTargetNotSupported);
}

void ConvertGT6ToGT3(cPatch& patch) { GT6ToGT3(patch).Run(); }

}  // namespace tnr
