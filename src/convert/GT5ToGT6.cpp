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

// The GT-6 MOD block's target number (its on/off).
constexpr int kGT6ModTarget = 85;
// Highest GT-6 preamp type.
constexpr int kGT6LastPreType = 32;

// Runs of GT-5 target numbers that map one to one onto GT-6 numbers; the few that depend on
// other bytes are handled in MapAssignTargetGT5ToGT6 itself, and the rest the GT-6 lacks.
constexpr TargetRange kGT5ToGT6Targets[] = {
    {0, 0, 0}, {1, 4, 24}, {7, 7, 5}, {9, 9, 9}, {10, 10, 41}, {11, 12, 52}, {13, 13, 41},
    {14, 14, 46}, {15, 17, 48}, {19, 19, 56}, {20, 37, 54}, {38, 39, 75}, {40, 40, 79},
    {41, 43, 82}, {44, 44, 85}, {45, 45, 115}, {46, 46, 104}, {48, 48, 121}, {49, 49, 108},
    {51, 52, 111}, {53, 53, 85}, {54, 58, 96}, {59, 59, 85}, {60, 65, 88}, {66, 66, 85},
    {67, 67, 189}, {68, 68, 192}, {69, 71, 195}, {72, 72, 85}, {73, 74, 146}, {75, 75, 85},
    {76, 77, 149}, {78, 81, 152}, {82, 82, 85}, {83, 85, 157}, {86, 86, 85}, {87, 89, 138},
    {91, 93, 10}, {94, 94, 85}, {95, 96, 178}, {97, 99, 186}, {100, 100, 198}, {101, 101, 200},
    {102, 102, 230}, {103, 103, 203}, {106, 106, 205}, {108, 108, 206}, {109, 110, 208},
    {111, 111, 212}, {116, 116, 213}, {117, 117, 215}, {118, 118, 220}, {119, 119, 224},
    {120, 120, 221}, {121, 123, 226}, {124, 125, 231},
};

// Effect-chain entry, GT-5 block to GT-6 block.
int ChainEntry(int e) {
  if (e <= 1) return 0;
  if (e == 2) return 1;
  if (e <= 4) return 2;
  if (e <= 6) return 3;
  if (e <= 10) return e - 3;
  if (e == 11) return 5;
  return e - 4;
}

// Assign source; -1 where the GT-6 has none.
int AssignSource(int v) {
  if (v == 0) return 0;
  if (v <= 3) return v + 1;
  if (v <= 7) return -1;
  if (v <= 70) return v - 2;
  return -1;
}

// Delay time given as a note value (GT-5 byte 168) to the GT-6's note codes above 90.
int DelayNote(int v) {
  if (v <= 6) return 103 - v;
  if (v <= 8) return 102 - v;
  if (v <= 10) return 101 - v;
  return 0;
}

class GT5ToGT6 {
 public:
  explicit GT5ToGT6(cPatch& patch) : c_(Conversion::Between(patch, kGT5, kGT6, 0)) {}

  void Run() {
    DecideSlot();
    OnBytes();
    ChainOrder();
    if (a_) Put(0, 1);
    SlotType();
    FirstSection();
    ModSection();
    LaterSections();
    Assigns();
    ExpPedal();
    CtlPedal();
    for (int i = 0; i < 11; ++i) Copy(261 + i, 342 + i);
    for (int t = 272; t <= 276; ++t) Put(t, 32);
  }

 private:
  int S(int i) const { return c_.Src(i); }
  // Every write goes through the frame's check: a value outside 0..127 becomes 0 with the
  // value-range warning.
  void Put(int t, int v) { c_.Set(t, v, kWarnValueRange); }
  void Put14(int t, int v) { c_.Set14(t, v, kWarnValueRange); }
  bool Bit(int s, int b) const { return (S(s) >> b) & 1; }
  void Copy(int t, int s) { Put(t, S(s)); }
  void CopyRun(int t0, int t1, int s0) {
    for (int t = t0; t <= t1; ++t) Copy(t, s0 + t - t0);
  }
  bool AssignOn(int k) const { return k < 4 ? Bit(5, k) : Bit(4, k - 4); }
  int MapTarget(int n) const { return MapAssignTargetGT5ToGT6(n, S(183), S(83), S(92)); }

  std::vector<int> ExaminedTargets() const {
    if (Bit(7, 0)) return {S(200)};
    if (Bit(7, 1)) return {S(206)};
    std::vector<int> out;
    for (int k = 0; k < 8; ++k)
      if (AssignOn(k)) out.push_back(S(214 + 16 * k));
    return out;
  }

  // Which of the GT-5's competing effects gets the GT-6's one effect slot.
  void DecideSlot() {
    const bool trOn = Bit(1, 3) && S(183) == 0;
    const bool acOn = Bit(1, 0) && S(81) == 8;
    if (Bit(3, 1)) {
      if (trOn) c_.Warn(kWarnCsLmAndTr);
      else if (Bit(3, 0)) c_.Warn(kWarnCsLmAndFbSg);
      else if (acOn) c_.Warn(kWarnCsLmAndAc);
      else c_flag_ = true;
    }
    if (acOn) {
      if (trOn) c_.Warn(kWarnAcAndTr);
      else if (Bit(3, 0)) c_.Warn(kWarnAcAndFbSg);
      else a_ = true;
    }
    if (Bit(1, 3)) {
      if (S(183) == 0 && Bit(3, 0)) c_.Warn(kWarnFbSgAndTr);
      else r_ = true;
    }
    if (Bit(1, 3) && S(183) == 1) {
      if (Bit(1, 0)) c_.Warn(kWarnModAndPan);
      else p_ = true;
    }
    n_ = !c_flag_ && !a_ && !r_;
    if (c_flag_ || a_ || r_) {
      // A pedal or assign on target 0 controls the FB/SG, which then keeps the slot.
      for (int n : ExaminedTargets()) {
        if (n != 0) continue;
        if (c_flag_) {
          c_flag_ = false;
          c_.Warn(kWarnCsLmAndSfx);
        }
        if (r_) {
          r_ = false;
          c_.Warn(kWarnFbSgAndTr);
        }
        if (a_) {
          a_ = false;
          c_.Warn(kWarnAcAndSfx);
        }
      }
    }
    if (p_) {
      for (int n : ExaminedTargets())
        if (MapAssignTargetGT5ToGT6(n, 0, 0, 0) == kGT6ModTarget) {
          p_ = false;
          c_.Warn(kWarnModAndPan);
        }
    }
    if (Bit(3, 3)) {
      if (Bit(2, 0)) c_.Warn(kWarnExtOdAndOd);
      else e_ = true;
    }
    d_ = Bit(2, 2) && !Bit(2, 1);
  }

  void OnBytes() {
    Put(0, n_ ? Bit(3, 0) : 1);
    Put(42, Bit(3, 2));
    Put(59, (Bit(3, 3) || Bit(2, 0)) ? 1 : 0);
    Put(66, (Bit(2, 1) || Bit(2, 2)) ? 1 : 0);
    Put(77, Bit(2, 2));
    Put(82, Bit(2, 3));
    Put(93, p_ ? 1 : Bit(1, 0));
    Put(217, Bit(1, 1));
    Put(226, Bit(1, 2));
    Put(234, Bit(0, 0));
    Put(243, Bit(0, 1));
    Put(277, Bit(7, 0));
    Put(289, Bit(7, 1));
    for (int k = 0; k < 8; ++k) Put(298 + 12 * k, AssignOn(k));
  }

  // Each GT-6 block is placed once, where the GT-5 block it comes from stood. The slot (GT-6
  // block 0) stands where the effect it holds stood: CS/LM (1), the AC in the MOD (8), the
  // TR/PAN (11) or else the FB/SG (0). The MOD block (5) stands where the MOD stood, or where
  // the TR/PAN stood when it carries the PAN, or where the FB/SG stood when the AC took the
  // MOD's place.
  void ChainOrder() {
    const auto order = c_.ChainOrder(8, 15);
    const std::span<const int> src(order.data(), 15);
    const int slotFrom = c_flag_ ? 1 : a_ ? 8 : (r_ && !p_) ? 11 : 0;
    const int modFrom = p_ ? 11 : a_ ? 0 : 8;
    int t = 250;
    for (int e : src) {
      int block;
      if (e == 0 || e == 1 || e == 8 || e == 11) {
        if (e == slotFrom) block = 0;
        else if (e == modFrom) block = 5;
        else continue;
      } else if ((e == 3 && !e_) || (e == 4 && e_) || (e == 5 && d_) || (e == 6 && !d_)) {
        continue;
      } else {
        block = ChainEntry(e);
      }
      if (t <= 260) Put(t++, block);
    }
  }

  void SlotType() {
    int type;
    if (c_flag_) type = S(33);
    else if (a_) type = 2;
    else if (r_) type = 4;
    else type = S(24) == 0 ? 6 : 5;
    Put(2, type);
  }

  // Preamp type: the first twelve through the table, the rest shifted to the GT-6's numbers.
  int PreType(int v) {
    int r = v <= 11 ? ConverterTableValue(4, v) : v + 17;
    if (r == kNoEquivalent || r > kGT6LastPreType) {
      c_.Warn(kWarnCustomPre);
      return 0;
    }
    return r;
  }

  int OdType(int v) { return c_.Table(8, v, kWarnCustomOd); }

  void FirstSection() {
    CopyRun(3, 10, 34);
    CopyRun(11, 13, 144);
    CopyRun(20, 21, 31);
    CopyRun(23, 28, 25);
    Copy(44, 42);
    CopyRun(46, 55, 43);
    Put(61, e_ ? 17 : OdType(S(54)));
    CopyRun(62, 65, 55);
    Put(68, PreType(S(59)));
    CopyRun(69, 76, 60);
    CopyRun(79, 81, 69);
    CopyRun(84, 92, 72);
    if (d_) {
      const int v = S(68);
      if (v < 2) {
        Put(78, v);
        Put(68, 2);
      } else {
        Put(78, 5);
        const int pre = v == 2    ? 0
                        : v <= 4  ? 3
                        : v <= 6  ? 12
                        : v <= 8  ? 11
                        : v <= 10 ? 17
                        : v <= 12 ? 20
                                  : 28;
        Put(68, pre);
      }
      for (int t = 70; t <= 73; ++t) Put(t, 50);
      Put(75, 0);
      Put(76, 1);
    }
  }

  void ModSection() {
    if (p_) {
      Put(95, 6);
    } else {
      int type = ConverterTableValue(7, S(81));
      if (type == kNoEquivalent) {
        c_.Warn(kWarnModType);
        Put(93, 0);
        type = 0;
      }
      Put(95, type);
    }
    Copy(112, 82);
    CopyRun(113, 117, 87);
    if (S(86) == 1) Put(113, S(87) + 29);
    CopyRun(118, 123, 96);
    if (S(95) == 1) Put(118, S(96) + 29);
    CopyRun(124, 127, 82);
    CopyRun(128, 134, 88);
    CopyRun(135, 137, 98);
    Copy(138, 102);
    if (c_.Get(95) == 2 && S(83) < 4 && S(92) < 4) Put(95, 3);
    if (c_.Get(125) > 3) Put(125, 3);
    if (c_.Get(132) > 3) Put(132, 3);
    if (S(83) != 4 && c_.Get(95) == 2) {
      Put(112, 0);
      Put(113, c_.Get(118));
      Put(114, c_.Get(119));
      Put(115, c_.Get(120));
      Put(117, c_.Get(121));
    }
    if (S(92) != 4 && c_.Get(95) == 2) Put(112, 0);
  }

  void LaterSections() {
    CopyRun(96, 102, 108);
    Put(103, 100);
    CopyRun(105, 109, 103);
    Put(110, 100);
    CopyRun(156, 159, 140);
    CopyRun(163, 178, 124);
    CopyRun(191, 207, 147);
    CopyRun(208, 216, 115);
    if (S(165) <= 1) {
      Copy(219, 165);
    } else {
      Put(219, 0);
      c_.Warn(kWarnDdReverse);
    }
    if (S(164) == 1) {
      Put(220, DelayNote(S(168)));
      Put(221, 0);
    } else {
      // Milliseconds to 20 ms steps and the rest; the GT-5's longest time, 1800 ms, is 90 steps,
      // and codes above 90 are notes on the GT-6.
      const int v = c_.Src14(166);
      if (v / 20 <= 90) {
        Put(220, v / 20);
        Put(221, v % 20);
      } else {
        c_.Warn(kWarnValueRange);
      }
    }
    CopyRun(222, 223, 169);
    CopyRun(224, 225, 174);
    CopyRun(228, 233, 177);
    CopyRun(236, 242, 188);
    CopyRun(244, 245, 196);
    Copy(246, 195);
    Put(248, 80);
    Copy(249, 198);
    Put(17, S(184) != 0 ? 100 : 0);
    CopyRun(18, 19, 185);
    for (int i = 0; i < 3; ++i) Put(153 + i, c_.Get(17 + i));
  }

  int Remap(int target, int v) {
    if (target == 55) return OdType(v & 255);
    if (target == 61) return PreType(v & 255);
    return v;
  }

  void Assigns() {
    for (int k = 0; k < 8; ++k) {
      const int s = 214 + 16 * k, t = 298 + 12 * k;
      int target = MapTarget(S(s));
      if (target == kAssignTargetNotSupported) {
        c_.Warn(kWarnAssignTarget);
        Put(t, 0);
        target = 0;
      }
      Put14(t + 2, target);
      Put14(t + 4, Remap(target, c_.Src14(s + 2)));
      Put14(t + 6, Remap(target, c_.Src14(s + 4)));
      int source = AssignSource(S(s + 6));
      if (source < 0) {
        c_.Warn(kWarnAssignSource);
        Put(t, 0);
        source = 0;
      }
      Put(t + 8, source);
      CopyRun(t + 9, t + 11, s + 7);
    }
  }

  void ExpPedal() {
    int on = Bit(7, 0);
    int target = MapTarget(S(200));
    if (target == kAssignTargetNotSupported) {
      // Treated as the assigns are: switched off, target 0.
      c_.Warn(kWarnAssignTarget);
      on = 0;
      target = 0;
      Put(277, 0);
    }
    if (target == 226) {  // the GT-6's fixed foot-volume pedal
      Copy(278, 203);
      Copy(279, 205);
    } else {
      int record = -1;
      for (int k = 0; k < 8 && record < 0; ++k) {
        const int s = 214 + 16 * k;
        if (S(s) == 121 && S(s + 6) == 0) {
          Put(277, AssignOn(k));
          Copy(278, s + 3);
          Copy(279, s + 5);
          record = k;
        }
      }
      for (int k = 0; k < 8 && record < 0; ++k)
        if (c_.Get(298 + 12 * k) == 0) record = k;
      if (record < 0) {
        c_.Warn(kWarnExpPdlAssigns);
      } else {
        const int r = 298 + 12 * record;
        Put(r, on);
        Put14(r + 2, target);
        CopyRun(r + 4, r + 7, 202);
        for (int t = r + 8; t <= r + 10; ++t) Put(t, 0);
        Put(r + 11, 127);
      }
    }
    Put(289, Bit(7, 1));
  }

  void CtlPedal() {
    int target = MapTarget(S(206));
    if (target == kAssignTargetNotSupported) {
      c_.Warn(kWarnAssignTarget);
      Put(289, 0);
      target = 0;
    }
    Put14(291, target);
    Put14(293, Remap(target, c_.Src14(208)));
    Put14(295, Remap(target, c_.Src14(210)));
  }

  Conversion c_;
  bool c_flag_ = false, a_ = false, r_ = false, p_ = false, n_ = false, e_ = false, d_ = false;
};

}  // namespace

int32_t MapAssignTargetGT5ToGT6(int32_t n, int32_t b, int32_t c, int32_t d) {
  switch (n) {
    case 5: case 6: case 8: case 90: return 0;
    case 47: return c < 4 ? 119 : 107;
    case 50: return d < 4 ? 124 : 110;
    case 112: return b > 0 ? kGT6ModTarget : 0;
    case 113: case 114: return (b != 0 ? 136 : 17) + (n - 113);
    default: break;
  }
  return MapByRanges(kGT5ToGT6Targets, n, kAssignTargetNotSupported);
}

void ConvertGT5ToGT6(cPatch& patch) { GT5ToGT6(patch).Run(); }

}  // namespace tnr
