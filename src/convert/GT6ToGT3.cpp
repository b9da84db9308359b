#include <array>
#include <span>
#include <vector>

#include "convert/ConversionFrame.h"
#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "convert/ConvertersGT6.h"
#include "convert/TargetRanges.h"

namespace tnr {
namespace {

// Entry 9 marks the SFX types that the GT-3 keeps in its CS/LM block.
constexpr int kCsLmBlock = 128;

// Runs of GT-6 target numbers that map one to one onto GT-3 numbers; the rest the GT-3 lacks.
constexpr TargetRange kGT6ToGT3Targets[] = {
    {0, 1, 0}, {2, 9, 28}, {10, 12, 2}, {13, 15, 19}, {16, 18, 23}, {19, 20, 5}, {21, 27, 10},
    {28, 29, 7}, {30, 31, 7}, {32, 33, 7}, {41, 42, 36}, {43, 50, 40}, {52, 53, 38}, {54, 69, 48},
    {72, 86, 64}, {87, 94, 101}, {96, 101, 95}, {103, 103, 79}, {104, 107, 83}, {108, 112, 90},
    {113, 116, 79}, {117, 122, 84}, {123, 124, 91}, {125, 125, 94}, {126, 134, 127},
    {135, 137, 23}, {138, 141, 147}, {145, 155, 136}, {156, 162, 168}, {163, 171, 109},
    {172, 188, 151}, {189, 197, 118}, {198, 220, 175}, {221, 223, 200}, {224, 225, 198},
    {226, 226, 203}, {227, 228, 205}, {229, 229, 204},
};

// Assign source; -1 where the GT-3 has none.
int AssignSource(int v) {
  if (v == 0) return 0;
  if (v == 1) return -1;
  if (v <= 5) return v - 1;
  if (v <= 68) return v + 1;
  return -1;
}

class GT6ToGT3 {
 public:
  explicit GT6ToGT3(cPatch& patch) : c_(Conversion::Between(patch, kGT6, kGT3, 0)) {}

  void Run() {
    PlainRows();
    SfxType();
    OdPreLink();
    bool armed = false;
    int modType = ConverterTableValue(12, S(95));
    if (modType == kNoEquivalent) {
      Put(77, 0);
      c_.Warn(kWarnModType);
    } else {
      Copy(77, 93);
      Put(78, modType);
      ModRows();
      armed = MoveModToFirstBlock();
    }
    ChainOrder(armed);
    ExpPedal();
    CtlPedal();
    Assigns();
  }

 private:
  int S(int i) const { return c_.Src(i); }
  // Every write goes through the frame's check: a value outside 0..127 becomes 0 with the
  // value-range warning.
  void Put(int t, int v) { c_.Set(t, v, kWarnValueRange); }
  void Put14(int t, int v) { c_.Set14(t, v, kWarnValueRange); }
  void Copy(int t, int s) { Put(t, S(s)); }
  void CopyRun(int t0, int t1, int s0) {
    for (int t = t0; t <= t1; ++t) Copy(t, s0 + t - t0);
  }

  void PlainRows() {
    Copy(0, 0);
    CopyRun(2, 4, 11);
    CopyRun(5, 6, 20);
    CopyRun(7, 8, 29);
    CopyRun(10, 16, 22);
    Put(17, 50);
    CopyRun(19, 21, 14);
    CopyRun(23, 25, 17);
    CopyRun(28, 35, 3);
    Copy(36, 42);
    Put(37, S(44) == 1 ? 1 : 0);
    CopyRun(38, 39, S(44) == 2 ? 57 : 46);
    CopyRun(40, 47, 48);
    Copy(48, 59);
    Put(49, c_.Table(10, S(61), kWarnCustomOd));
    CopyRun(50, 53, 62);
    Put(54, S(77) | S(66));
    Put(55, c_.Table(11, S(68), kWarnCustomPre));
    CopyRun(56, 61, 69);
    CopyRun(62, 63, 75);
    Copy(64, 79);
    CopyRun(65, 66, 80);
    Copy(67, 82);
    CopyRun(68, 76, 84);
    Copy(178, 217);
    CopyRun(179, 186, 219);
    CopyRun(187, 193, 228);
    CopyRun(194, 200, 236);
    Copy(201, 246);
    CopyRun(202, 203, 247);
    CopyRun(204, 206, 243);
    Copy(207, 249);
    CopyRun(220, 230, 261);
  }

  void SfxType() {
    int r = ConverterTableValue(9, S(2));
    if (r == kCsLmBlock) {
      Put(0, 0);
      Copy(26, 0);
      Copy(27, 2);
    } else if (r == kNoEquivalent) {
      c_.Warn(kWarnSfxType);
    } else {
      Put(1, r);
    }
  }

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
    const bool t2 = S(95) == 2;
    Copy(79, 112);
    Put(80, t2 ? 4 : S(125));
    for (int i = 0; i < 2; ++i) Put(81 + i, t2 ? 0 : S(126 + i));
    Copy(83, 113);
    CopyRun(84, 87, t2 ? 114 : 128);
    Put(88, t2 ? 4 : S(132));
    for (int i = 0; i < 2; ++i) Put(89 + i, t2 ? 0 : S(133 + i));
    Copy(91, 118);
    CopyRun(92, 94, t2 ? 119 : 135);
    Copy(95, 122);
    Put(96, t2 ? 0 : S(96));
    CopyRun(97, 102, 105);
    CopyRun(103, 110, 96);
    CopyRun(111, 119, 182);
    CopyRun(120, 128, 208);
    CopyRun(129, 137, 144);
    CopyRun(138, 141, 163);
    CopyRun(142, 149, 167);
    CopyRun(150, 153, 156);
    CopyRun(154, 170, 191);
    CopyRun(171, 177, 175);
  }

  // The GT-3 takes the MOD's pan into its first block when that block is free; returns true when
  // it did, so that the chain order swaps the two blocks as well.
  bool MoveModToFirstBlock() {
    if (S(0) != 0 && S(2) == 4) return false;
    CopyRun(23, 25, 153);
    bool stopped = false;
    auto examine = [&](int target) {
      if (target == 0) {
        stopped = true;
        c_.Warn(kWarnPanAndSfx);
      }
    };
    if (S(280) != 0) {
      examine(c_.Src14(282));
    } else if (S(289) != 0) {
      examine(c_.Src14(291));
    } else {
      for (int i = 0; i < 8; ++i)
        if (S(298 + 12 * i) != 0) examine(c_.Src14(300 + 12 * i));
    }
    if (stopped) return false;
    Copy(0, 93);
    Put(1, 5);
    Put(22, 1);
    Put(77, 0);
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

  void ExpPedal() {
    Copy(231, 277);
    if (S(277) != 0) {
      // The pedal's target number (232..233) is 14-bit like every other: 203 takes both bytes.
      if (S(44) == 0 && S(42) == 1) {
        Put14(232, 38);
      } else if (S(95) == 4 && S(93) == 1) {
        Put(231, 0);
        Put14(232, 0);
        c_.Warn(kWarnPb);
      } else {
        Put14(232, 203);
      }
    }
    Copy(235, 278);
    Copy(237, 279);
    if (S(280) != 0) c_.Warn(kWarnExpPdlSw);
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
      default: return v;
    }
  }

  void CtlPedal() {
    Copy(238, 289);
    int n = MapAssignTargetGT6ToGT3(c_.Src14(291));
    if (n == kAssignTargetNotSupported) {
      c_.Warn(kWarnAssignTarget);
      Put(238, 0);
      return;
    }
    Put14(239, n);
    Put14(241, RemapValue(n, c_.Src14(293)));
    Put14(243, RemapValue(n, c_.Src14(295)));
    Copy(245, 297);
  }

  void Assigns() {
    for (int i = 0; i < 8; ++i) {
      const int s = 298 + 12 * i, t = 246 + 16 * i;
      int n = MapAssignTargetGT6ToGT3(c_.Src14(s + 2));
      if (n == kAssignTargetNotSupported) {
        c_.Warn(kWarnAssignTarget);
      } else {
        Copy(t, s);
        Put14(t + 1, n);
        Put14(t + 3, RemapValue(n, c_.Src14(s + 4)));
        Put14(t + 5, RemapValue(n, c_.Src14(s + 6)));
      }
      int source = AssignSource(S(s + 8));
      if (source < 0) {
        Put(t, 0);
        c_.Warn(kWarnAssignSource);
      } else {
        Put(t + 7, source);
      }
      CopyRun(t + 8, t + 10, s + 9);
    }
  }

  Conversion c_;
};

}  // namespace

int32_t MapAssignTargetGT6ToGT3(int32_t n) {
  return MapByRanges(kGT6ToGT3Targets, n, kAssignTargetNotSupported);
}

void ConvertGT6ToGT3(cPatch& patch) { GT6ToGT3(patch).Run(); }

}  // namespace tnr
