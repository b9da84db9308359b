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

// Runs of GT-3 target numbers that map one to one onto GT-6 numbers; the rest the GT-6 lacks.
constexpr TargetRange kGT3ToGT6Targets[] = {
    {0, 1, 0}, {2, 4, 10}, {5, 6, 19}, {7, 8, 28}, {10, 16, 21}, {19, 21, 13}, {23, 25, 16},
    {26, 35, 0}, {36, 37, 41}, {38, 39, 52}, {40, 47, 43}, {48, 63, 54}, {64, 78, 72},
    {79, 79, 103}, {81, 82, 115}, {83, 86, 104}, {88, 89, 121}, {90, 94, 108}, {95, 100, 96},
    {101, 108, 87}, {109, 117, 163}, {118, 126, 189}, {127, 135, 126}, {136, 146, 145},
    {147, 150, 138}, {151, 167, 172}, {168, 174, 156}, {175, 197, 198}, {198, 199, 224},
    {200, 202, 221}, {203, 203, 226}, {204, 204, 229}, {205, 206, 227},
};

// Effect-chain entry: GT-3 blocks 0 and 1 share the GT-6's one SFX/CS/LM block.
int ChainEntry(int e) { return e <= 1 ? 0 : e - 1; }

// Assign source; -1 where the GT-6 has none.
int AssignSource(int v) {
  if (v == 0) return 0;
  if (v <= 4) return v + 1;
  if (v <= 6) return -1;
  if (v <= 69) return v - 1;
  return -1;
}

class GT3ToGT6 {
 public:
  explicit GT3ToGT6(cPatch& patch) : c_(Conversion::Between(patch, kGT3, kGT6, 0)) {}

  void Run() {
    FlagP();
    Put(0, ((S(0) == 1 && !p_) || S(26) == 1) ? 1 : 0);
    FlagCAndSlotType();
    if (c_flag_) {
      for (int n : ExaminedTargets())
        if (n == 0) {
          c_flag_ = false;
          c_.Warn(kWarnCsLmAndSfx);
        }
    }
    FirstSection();
    SecondSection();
    ChainOrder();
    for (int i = 0; i < 11; ++i) Copy(261 + i, 220 + i);
    for (int t = 272; t <= 276; ++t) Put(t, 32);
    Assigns();
    ExpPedal();
    CtlPedal();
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

  // Pedal and assign targets (GT-3 numbering) that decide whether an effect may keep a block:
  // the EXP pedal's when it is on, else the CTL pedal's, else those of the assigns that are on.
  std::vector<int> ExaminedTargets() const {
    if (S(231) != 0) return {c_.Src14(232)};
    if (S(238) != 0) return {c_.Src14(239)};
    std::vector<int> out;
    for (int k = 0; k < 8; ++k)
      if (S(246 + 16 * k) != 0) out.push_back(c_.Src14(247 + 16 * k));
    return out;
  }

  // An SFX of type 5 (PAN) moves to the GT-6 MOD block, unless the MOD is on or a pedal or assign
  // controls the MOD.
  void FlagP() {
    if (!(S(0) == 1 && S(1) == 5 && S(22) == 1)) return;
    if (S(77) == 1) {
      c_.Warn(kWarnModAndPan);
      return;
    }
    p_ = true;
    for (int n : ExaminedTargets())
      if (n == 77) {
        p_ = false;
        c_.Warn(kWarnModAndPan);
      }
  }

  void FlagCAndSlotType() {
    if (S(0) == 0 && S(26) == 1) {
      Copy(2, 27);
      c_flag_ = true;
    } else if (S(0) == 1 && S(26) == 1) {
      if (p_) {
        Copy(2, 27);
        c_flag_ = true;
      } else {
        c_.Warn(kWarnCsLmAndSfx);
        Put(2, c_.Table(2, S(1), kWarnSfxType));
      }
    }
  }

  void FirstSection() {
    CopyRun(3, 10, 28);
    CopyRun(11, 13, 2);
    CopyRun(14, 16, 19);
    CopyRun(17, 19, 23);
    CopyRun(20, 21, 5);
    CopyRun(22, 28, 10);
    for (int t : {29, 31, 33}) Copy(t, 7);
    for (int t : {30, 32, 34}) Copy(t, 8);
    Copy(42, 36);
    Copy(44, 37);
    CopyRun(46, 55, 38);
    CopyRun(57, 58, 38);
    Copy(59, 48);
    Put(61, c_.Table(3, S(49), kWarnCustomOd));
    CopyRun(62, 65, 50);
    Copy(66, 54);
    Put(68, c_.Table(4, S(55), kWarnCustomPre));
    CopyRun(69, 76, 56);
    Put(77, S(65) != 0 ? 1 : 0);
    Put(78, 5);
    CopyRun(79, 81, 64);
    Copy(82, 67);
    CopyRun(84, 92, 68);
    if (p_) {
      Put(93, 1);
      Put(95, 6);
    } else {
      Copy(93, 77);
      int type = ConverterTableValue(5, S(78));
      if (type == kNoEquivalent) {
        // A MOD type the GT-6 doesn't know is not played as some other type: the MOD goes off.
        c_.Warn(kWarnModType);
        Put(93, 0);
        type = 0;
      }
      Put(95, type);
    }
    CopyRun(96, 103, 103);
    Put(104, Complement100(S(110)));
    CopyRun(105, 110, 97);
    Put(111, Complement100(S(102)));
    Copy(112, 79);
    CopyRun(113, 117, 83);
    CopyRun(118, 123, 91);
    CopyRun(124, 127, 79);
    CopyRun(128, 134, 84);
    CopyRun(135, 137, 92);
    Copy(138, 96);

    if (S(80) < 4 && c_.Get(95) == 2 && S(88) < 4) Put(95, 3);
    if (c_.Get(125) > 3) Put(125, 3);
    if (c_.Get(132) > 3) Put(132, 3);
    if (S(80) != 4 && c_.Get(95) == 2) {
      Put(112, 0);
      Put(113, c_.Get(118));
      Put(114, c_.Get(119));
      Put(115, c_.Get(120));
      Put(117, c_.Get(121));
    }
    if (S(88) != 4 && c_.Get(95) == 2) Put(112, 0);
  }

  int Complement100(int v) {
    if (v <= 100) return 100 - v;
    c_.Warn(kWarnValueRange);
    return 0;
  }

  void SecondSection() {
    CopyRun(144, 152, 129);
    CopyRun(153, 155, 23);
    CopyRun(156, 159, 150);
    CopyRun(163, 174, 138);
    CopyRun(175, 181, 171);
    CopyRun(182, 190, 111);
    CopyRun(191, 207, 154);
    CopyRun(208, 216, 120);
    Copy(217, 178);
    CopyRun(219, 225, 179);
    Copy(226, 186);
    CopyRun(228, 233, 187);
    Copy(234, 193);
    CopyRun(236, 242, 194);
    CopyRun(243, 245, 204);
    CopyRun(246, 248, 201);
    Copy(249, 207);
  }

  void ChainOrder() {
    const auto order = c_.ChainOrder(208, 12);
    const std::span<const int> src(order.data(), 12);
    // When the SFX pan moves to the MOD block (5), that block takes the SFX's place; GT-3 block 6,
    // which would give 5 as well, is left out wherever it stands, so the chain holds 5 once.
    int t = 250;
    for (int e : src) {
      if (t > 260) break;
      if (e == 0 && p_) {
        Put(t++, 5);
      } else if ((e == 0 && c_flag_) || (e == 1 && !c_flag_)) {
        continue;
      } else if (e == 6 && p_) {
        continue;
      } else {
        Put(t++, ChainEntry(e));
      }
    }
  }

  // Assign minimum and maximum for GT-6 target T: the type targets go through their tables.
  int Remap(int target, int v) {
    switch (target) {
      case 1: return c_.Table(2, v & 255, kWarnSfxType);
      case 55: return c_.Table(3, v & 255, kWarnCustomOd);
      case 61: return c_.Table(4, v & 255, kWarnCustomPre);
      case 86: return c_.Table(5, v & 255, kWarnModType);
      default: return v;
    }
  }

  void Assigns() {
    for (int k = 0; k < 8; ++k) {
      const int s = 246 + 16 * k, t = 298 + 12 * k;
      Copy(t, s);
      Put(t + 1, 0);
      int target = MapAssignTargetGT3ToGT6(c_.Src14(s + 1));
      if (target == kAssignTargetNotSupported) {
        c_.Warn(kWarnAssignTarget);
        Put(t, 0);
        target = 0;
      }
      Put14(t + 2, target);
      Put14(t + 4, Remap(target, c_.Src14(s + 3)));
      Put14(t + 6, Remap(target, c_.Src14(s + 5)));
      int source = AssignSource(S(s + 7));
      if (source < 0) {
        c_.Warn(S(s + 7) == 5 ? kWarnIPdl : kWarnWPdl);
        Put(t, 0);
        source = 0;
      }
      Put(t + 8, source);
      CopyRun(t + 9, t + 11, s + 8);
    }
  }

  void ExpPedal() {
    int on = S(231);
    int target = MapAssignTargetGT3ToGT6(c_.Src14(232));
    if (target == kAssignTargetNotSupported) {
      // Treated as the assigns are: switched off, target 0.
      c_.Warn(kWarnAssignTarget);
      on = 0;
      target = 0;
    }
    if (target == 226) {  // the GT-6's fixed foot-volume pedal
      Put(277, on);
      Copy(278, 235);
      Copy(279, 237);
      return;
    }
    int record = -1;
    for (int k = 0; k < 8 && record < 0; ++k) {
      const int s = 246 + 16 * k;
      if (c_.Src14(s + 1) == 200 && S(s + 7) == 0) {
        Copy(277, s);
        Copy(278, s + 4);
        Copy(279, s + 6);
        record = k;
      }
    }
    for (int k = 0; k < 8 && record < 0; ++k)
      if (c_.Get(298 + 12 * k) == 0) record = k;
    if (record < 0) {
      c_.Warn(kWarnExpPdlAssigns);
      return;
    }
    const int r = 298 + 12 * record;
    Put(r, on);
    Put14(r + 2, target);
    CopyRun(r + 4, r + 7, 234);
    for (int t = r + 8; t <= r + 10; ++t) Put(t, 0);
    Put(r + 11, 127);
  }

  void CtlPedal() {
    Copy(289, 238);
    int target = MapAssignTargetGT3ToGT6(c_.Src14(239));
    if (target == kAssignTargetNotSupported) {
      c_.Warn(kWarnAssignTarget);
      Put(289, 0);
      target = 0;
    }
    Put14(291, target);
    Put14(293, Remap(target, c_.Src14(241)));
    Put14(295, Remap(target, c_.Src14(243)));
    Copy(297, 245);
  }

  Conversion c_;
  bool p_ = false;
  bool c_flag_ = false;
};

}  // namespace

int32_t MapAssignTargetGT3ToGT6(int32_t n) {
  return MapByRanges(kGT3ToGT6Targets, n, kAssignTargetNotSupported);
}

void ConvertGT3ToGT6(cPatch& patch) { GT3ToGT6(patch).Run(); }

}  // namespace tnr
