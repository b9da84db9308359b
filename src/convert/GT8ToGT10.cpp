#include <algorithm>

#include "convert/ConversionFrame.h"
#include "convert/ConversionWarnings.h"
#include "convert/ConverterTables.h"
#include "convert/Converters.h"
#include "convert/TargetRanges.h"

namespace tnr {
namespace {

// The GT-8's FX-1 targets 0..128. Its FX-2 targets 203..331 have the same shape, and so have
// the GT-10's FX-2 targets, which follow its FX-1 targets (68..295) from 296 on. The GT-10 lists
// a wah's effect level before its direct level, the GT-8 after it.
constexpr TargetRange kFx1TargetsGT8ToGT10[] = {
    {0, 1, 68},      {2, 12, 90},     {13, 17, 70},    {18, 18, 76},    {19, 19, 75},
    {20, 24, 77},    {25, 25, 83},    {26, 26, 82},    {27, 36, 123},   {37, 39, 246},
    {40, 55, 230},   {56, 58, 260},   {59, 62, 266},   {63, 65, 255},   {66, 69, 270},
    {70, 78, 133},   {79, 85, 167},   {86, 98, 217},   {99, 106, 274},  {107, 109, 263},
    {110, 117, 142}, {118, 128, 112},
};
constexpr int kGT8Fx2First = 203;
constexpr int kGT8FxTargets = 129;
constexpr int kGT10Fx2Offset = 296 - 68;

// The targets outside the two FX runs. The GT-10 keeps the harmonist's and the auto riff's key
// as its master key, and plays the pedal bend and the wah as its pedal effect; it has no hold
// delay and no switch for both channels' solo.
constexpr TargetRange kOtherTargetsGT8ToGT10[] = {
    {129, 136, 0},   {137, 139, 573}, {140, 140, 578}, {141, 144, 589}, {145, 149, 8},
    {150, 154, 15},  {155, 155, 21},  {156, 156, 20},  {157, 202, 22},  {332, 339, 418},
    {340, 340, 571}, {341, 341, 426}, {342, 354, 405}, {355, 359, 580}, {360, 362, 402},
    {363, 368, 477}, {369, 377, 510}, {378, 381, 427}, {382, 382, 571}, {383, 386, 431},
    {387, 403, 378}, {404, 410, 438}, {411, 413, 435}, {414, 415, 519}, {416, 416, 522},
    {417, 430, 524}, {431, 432, 542}, {433, 436, 538}, {437, 438, 544}, {439, 455, 546},
    {456, 459, 593}, {460, 460, 564}, {461, 461, 570}, {462, 462, 588}, {463, 463, 585},
    {464, 464, 572}, {465, 465, 602}, {466, 466, 601}, {467, 474, 607}, {477, 480, 615},
};
constexpr int kGT10PedalFxSwitch = 573;

// Custom settings the GT-8 keeps in its system data, one kind per area: first index, bytes per
// entry, number of entries. An entry number from the patch beyond its area would read another
// kind's data, so it is refused.
struct CustomArea {
  int first;
  int size;
  int count;
};
constexpr CustomArea kUserHarmonies{11511, 12, 29};
constexpr CustomArea kAutoRiffPhrases{11859, 192, 10};
constexpr CustomArea kCustomPreamps{13779, 7, 3};
constexpr CustomArea kCustomSpeakers{13800, 5, 2};
constexpr CustomArea kCustomWahs{13825, 5, 3};

constexpr int kPedalBendType = 24;  // FX type the GT-10 lacks
constexpr int kHoldDelayType = 11;  // delay type the GT-10 lacks: its types end at 10

// GT-10 assign targets with fewer values than the GT-8's: one custom speaker (9) for the GT-8's
// two, one user harmony (29) for its 29 user scales, one custom wah (6) for its three.
constexpr int kSpeakerTypeATarget = 33, kSpeakerTypeBTarget = 50, kCustomSpeaker = 9;
constexpr int kHarmony1Target = 419, kHarmony2Target = 423, kUserHarmony = 29;
constexpr int kWahTypeTarget = 574, kCustomWah = 6;
constexpr int kDelayTypeTarget = 525;

// The delay times: milliseconds up to the last, then thirteen notes from the sixteenth to the
// whole note, on the GT-8 after fewer milliseconds than on the GT-10.
struct DelayTimes {
  int lastMsGT8, lastMsGT10;
  int targetGT10;  // the GT-10 assign target of the time
};
constexpr DelayTimes kDelayTime{1800, 3399, 526};
constexpr DelayTimes kDelay1Time{900, 1670, 530};
constexpr DelayTimes kDelay2Time{900, 1670, 534};
constexpr int kDelayNotes = 13;
constexpr int kLastAssignSource = 71;
// The internal pedal's FC-200 CTL trigger, which the GT-10 lacks.
constexpr int kFc200CtlTrigger = 8;
// The GT-10's active range starts at 126 at the latest.
constexpr int kLastActiveRangeLow = 126;
// The GT-10's master tempo ends at 240 BPM (200), the GT-8's at 250; both count from 40 BPM.
constexpr int kLastBpmGT10 = 200;
constexpr int kMasterBpmTarget = 570;

int ChainEntry(int v) {
  constexpr int kEntries[] = {5, 0, 10, 14, 1, 2, 4, 6, 7, 8, 9, 12, 11, 15};
  return v >= 0 && v < 14 ? kEntries[v] : 0;
}

class GT8ToGT10 : Converter {
 public:
  GT8ToGT10(cPatch& patch, const SystemDataStore& store)
      : Converter(Conversion::Between(patch, kGT8, kGT10, kSecondWarningSet)), store_(store) {}

  void Run() {
    Rows();
    Chain();
    Assigns();
    for (int a : {423, 893, 1212, 1217, 1222})
      if (c_.Get(a) == 0 && c_.Get(a + 1) == 0) Put(a + 1, 1);
  }

 private:
  // Entry `entry` of a custom area into target bytes from t; false when there is no such entry.
  bool CopyCustom(int t, const CustomArea& area, int entry, int n) {
    if (entry < 0 || entry >= area.count) {
      c_.Warn(kWarnValueRange);
      return false;
    }
    const int p = area.first + area.size * entry;
    for (int k = 0; k < n; ++k) Put(t + k, store_.Get(p + k));
    return true;
  }
  // A delay type; the GT-10 has no hold delay, which plays as a single one.
  int DelayType(int v) {
    if (v < kHoldDelayType) return v;
    c_.Warn(v == kHoldDelayType ? kWarnDdHold : kWarnValueRange);
    return 0;
  }
  // An FX type; the GT-10 has no pedal bend.
  int FxType(int v) {
    const int e = ConverterTableValue(20, v);
    if (e != kNoEquivalent) return e;
    c_.Warn(v == kPedalBendType ? kWarnPb : kWarnValueRange);
    return 0;
  }

  // A preamp type; the GT-8's custom preamps come along from the system data.
  void Preamp(int t, int s, int customAt) {
    Put(t, c_.Table(22, S(s), kWarnValueRange));
    if (c_.Get(t) == 39 && !CopyCustom(customAt, kCustomPreamps, S(s) - 46, 7)) Put(t, 0);
  }
  // A speaker type: the GT-10 has one custom speaker, filled from the GT-8's custom entry.
  void Speaker(int t, int customAt) {
    if (c_.Get(t) < 9) return;
    const int entry = c_.Get(t) - 9;
    Put(t, CopyCustom(customAt, kCustomSpeakers, entry, 5) ? 9 : 0);
  }
  // A value whose top setting is "user" in the GT-10, with the user data from the system data.
  void UserSetting(int t, int s, int user, const CustomArea& area, int customAt, int n) {
    const int v = S(s);
    if (v < user) {
      Put(t, v);
      return;
    }
    Put(t, CopyCustom(customAt, area, v - user, n) ? user : 0);
  }

  void Rows() {
    Copy(0, 500, 16);
    Put(64, S(130));
    Copy(65, 132, 7);
    Put(112, S(149));
    Put(113, c_.Table(21, S(151), kWarnValueRange));
    Copy(114, 152, 5);
    const bool wahOn = S(139) == 1;
    Put(128, S(157));
    Put(129, S(159));
    Put(130, S(160));
    Put(131, S(162));
    Put(132, S(161));
    Copy(145, 164, 16);
    Preamp(144, 163, 161);
    Speaker(155, 168);
    Copy(177, 181, 16);
    Preamp(176, 180, 193);
    Speaker(187, 200);
    Put(240, S(197));
    Copy(241, 199, 11);
    Put(256, S(0));
    Put(257, FxType(S(2)));
    Copy(258, 3, 25);
    Copy(283, 38, 19);
    Put(303, 50);
    Copy(304, 57, 16);
    Copy(320, 87, 24);
    Copy(344, 119, 11);
    Copy(443, 111, 8);

    const int fx2 = ConverterTableValue(20, S(212));
    if (fx2 == kNoEquivalent) {  // no GT-10 counterpart: the second FX block stays off
      FxType(S(212));
      fx2Dropped_ = true;
    } else {
      Put(726, S(210));
      Put(727, fx2);
    }
    Copy(728, 213, 25);
    Copy(753, 248, 19);
    Put(773, 50);
    Copy(774, 267, 16);
    Copy(790, 297, 24);
    Copy(814, 329, 12);
    // Harmonist voices 1 and 2: each "user" harmony takes its user scale along.
    UserSetting(826, 341, 29, kUserHarmonies, 836, 12);
    Put(827, S(342));
    Put(828, S(343));
    Put(829, S(345));
    UserSetting(830, 346, 29, kUserHarmonies, 848, 12);
    Put(831, S(347));
    Put(832, S(348));
    Put(833, S(349));
    Put(834, S(344));
    Put(835, S(351));
    Put(1314, c_.Get(727) == 16 ? S(350) : S(394));
    Copy(860, 352, 6);
    Copy(866, 359, 7);
    Put(873, S(358));
    Put(874, S(366));
    Copy(875, 372, 18);
    Copy(893, 426, 3);
    Put(896, 9);
    Put(897, S(429));
    Copy(899, 283, 14);
    Copy(913, 321, 8);
    Put(921, S(400));
    Put(922, S(399));
    Copy(923, 401, 15);
    UserSetting(938, 390, 30, kAutoRiffPhrases, 946, 192);
    Copy(939, 391, 3);
    Copy(942, 395, 4);
    Copy(1138, 423, 3);
    Put(1141, S(238));
    Put(1142, S(241));
    Put(1143, S(239));
    Put(1144, S(240));
    Copy(1145, 242, 4);
    Put(1149, S(247));
    Put(1150, S(246));
    Copy(1151, 416, 7);
    Put(1210, S(430));
    Put(1211, DelayType(S(432)));
    Copy(1212, 433, 15);
    Put14(1212, DelayTime(kDelayTime, c_.Src14(433)));
    Put14(1217, DelayTime(kDelay1Time, c_.Src14(438)));
    Put14(1222, DelayTime(kDelay2Time, c_.Src14(443)));
    Copy(1227, 450, 4);
    Copy(1231, 448, 2);
    Copy(1233, 454, 2);
    Put(1242, S(456));
    Copy(1243, 458, 7);
    Put(1258, S(465));
    Copy(1259, 467, 2);
    Copy(1262, 470, 5);
    Put(1269, S(469));
    Put(1274, 1);
    // The EXP pedal's function: the wah (3) when the wah was on, else the pedal bend (2) when the
    // FX-2 found no GT-10 type, else the foot volume (1).
    Put(1279, wahOn ? 3 : fx2Dropped_ ? 2 : 1);
    if (S(518) != 0) Put(1280, c_.Table(23, S(519), kWarnPedalSwTarget));
    if (S(516) != 0) Put(1281, c_.Table(23, S(517), kWarnCtlPedalTarget));
    UserSetting(1283, 141, 6, kCustomWahs, 1289, 5);
    Put(1284, S(142));
    Put(1286, 100);
    Put(1287, S(143));
    Copy(1294, 367, 5);
    Put(1300, S(482));
    Copy(1301, 521, 2);
    Put(1303, S(483));
    Put(1306, S(479));
    Put(1307, 12);
    Put(1308, 12);
    Put(1311, 12);
    Put14(1312, Capped(c_.Src14(480), kLastBpmGT10, kLastBpmGT10, kWarnValueRange));
    Put(1315, S(485));
    Copy(1323, 475, 4);
    Put(1331, S(144));
    Copy(1332, 146, 3);
  }

  // A GT-8 delay time as the GT-10 holds it: its notes come after more milliseconds.
  int DelayTime(const DelayTimes& d, int v) {
    if (v <= d.lastMsGT8) return v;
    if (v <= d.lastMsGT8 + kDelayNotes) return v - d.lastMsGT8 + d.lastMsGT10;
    c_.Warn(kWarnValueRange);
    return 0;
  }

  void Chain() {
    // The GT-10 splits the GT-8's preamp position into a splitter, two channels and a mixer.
    const auto order = c_.ChainOrder(486, 14);
    int t = 1338;
    for (int k = 0; k < 14; ++k) {
      const int e = ChainEntry(order[k]);
      if (e == 2) Put(t++, 16);
      Put(t++, e);
      if (e == 2) {
        Put(t++, 67);
        Put(t++, 77);
        Put(t++, 17);
      }
    }
  }

  int AssignValue(int g, int v) {
    for (const DelayTimes* d : {&kDelayTime, &kDelay1Time, &kDelay2Time})
      if (g == d->targetGT10) return DelayTime(*d, v);
    switch (g) {
      case 9: return c_.Table(21, v, kWarnValueRange);
      case 22: case 39: return c_.Table(22, v, kWarnValueRange);
      case 69: case 297: return FxType(v);
      case kDelayTypeTarget: return DelayType(v);
      case kMasterBpmTarget: return Capped(v, kLastBpmGT10, kLastBpmGT10, kWarnValueRange);
      case kSpeakerTypeATarget: case kSpeakerTypeBTarget:
        return Capped(v, kCustomSpeaker, kCustomSpeaker, kWarnValueRange);
      case kHarmony1Target: case kHarmony2Target:
        return Capped(v, kUserHarmony, kUserHarmony, kWarnValueRange);
      case kWahTypeTarget: return Capped(v, kCustomWah, kCustomWah, kWarnValueRange);
      default: return v;
    }
  }

  // An assign target: the switch of a second FX block the GT-10 lacks is that of the pedal
  // effect, which plays its pedal bend, or none.
  int32_t AssignTarget(int32_t n) const {
    if (fx2Dropped_ && n == kGT8Fx2First)
      return S(212) == kPedalBendType ? kGT10PedalFxSwitch : kAssignTargetNotSupported;
    return MapAssignTargetGT8ToGT10(n);
  }

  void Assigns() {
    for (int k = 0; k < 8; ++k) {
      const int s = 523 + 17 * k, t = 1370 + 16 * k;
      const int32_t g = AssignTarget(c_.Src14(s + 2));
      bool on = S(s) != 0;
      if (g == kAssignTargetNotSupported) {
        // No GT-10 counterpart: the assign is switched off rather than pointed at target 0,
        // which is a real parameter.
        c_.Warn(kWarnAssignTarget);
        on = false;
      } else {
        Put14(t + 1, g);
        PutMinMax(t + 3, s + 4, [&](int v) { return AssignValue(g, v); });
      }
      const int source = S(s + 8);
      if (source > kLastAssignSource) {
        c_.Warn(kWarnValueRange);
        on = false;
      } else {
        Put(t + 7, source == 0 ? 1 : source == 1 ? 3 : source == 2 ? 0 : source + 1);
      }
      Put(t + 8, S(s + 9));
      Put(t + 9, std::min(S(s + 10), kLastActiveRangeLow));
      Put(t + 10, S(s + 11));
      const int trigger = S(s + 12);
      if (trigger > kLastAssignSource) {
        c_.Warn(kWarnValueRange);
      } else if (trigger == kFc200CtlTrigger) {
        c_.Warn(kWarnIPdlTrigSource);  // left at 0, the patch change
      } else {
        Put(t + 11, trigger <= 4 ? trigger : trigger + 1);
      }
      Copy(t + 12, s + 13, 4);
      Put(t, on ? S(s) : 0);
    }
  }

  const SystemDataStore& store_;
  // The second FX block's type has no GT-10 counterpart: the block stays off.
  bool fx2Dropped_ = false;
};

}  // namespace

int32_t MapAssignTargetGT8ToGT10(int32_t n) {
  constexpr int32_t kNone = kAssignTargetNotSupported;
  if (n >= kGT8Fx2First && n < kGT8Fx2First + kGT8FxTargets) {
    const int32_t g = MapByRanges(kFx1TargetsGT8ToGT10, n - kGT8Fx2First, kNone);
    return g == kNone ? g : g + kGT10Fx2Offset;
  }
  const int32_t g = MapByRanges(kFx1TargetsGT8ToGT10, n, kNone);
  return g != kNone ? g : MapByRanges(kOtherTargetsGT8ToGT10, n, kNone);
}

void ConvertGT8ToGT10(cPatch& patch, const SystemDataStore& store) {
  GT8ToGT10(patch, store).Run();
}

}  // namespace tnr
