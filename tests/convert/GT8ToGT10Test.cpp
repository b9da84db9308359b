/*
 * Tests the in-place GT-8 to GT-10 converter, which also reads a SystemDataStore, and its
 * assign-target mapping. Each table row may carry a fifth list of store bytes, which are written
 * into a fresh store before the conversion. This is how the custom preamp, speaker, wah, user
 * harmony and phrase cases give the converter the data they need. A further test checks that GT-8
 * byte 659 has no effect on the result.
 */
#include "convert/Converters.h"
#include "Line1TestSupport.h"

namespace tnr {
namespace {

using namespace line1;

// The eighteen GT-10 chain values, set from byte 1338 on, expected from the GT-8 default chain and
// also from a damaged one.
const Bytes kDefaultChain =
    Seq(1338, {5, 0, 10, 14, 1, 16, 2, 67, 77, 17, 4, 6, 7, 8, 9, 12, 11, 15});

// Worked values in the rows: delay times given as notes come out from 26*128+72 = 3400 upward, one
// past the 3399 ms in the row's name. The master tempo counts from 40 BPM, so a source of 1*128+82
// stands for 250 BPM and is cut to 1*128+72, which is 240, with the value-range warning.
TEST(ConvertGT8ToGT10, ConvertsEachRow) {
  const ConversionRow rows[] = {
      {"default chain splits the preamp", {}, kDefaultChain + Bytes{{1356, 0}, {1279, 1}}, {}},
      {"reordered chain", {{486, 5}, {491, 0}},
       Seq(1338, {16, 2, 67, 77, 17, 0, 10, 14, 1, 5, 4, 6, 7, 8, 9, 12, 11, 15}), {}},
      {"damaged chain gives the default order", {{486, 5}, {487, 5}}, kDefaultChain,
       {kWarnChainOrder}},
      {"name", {{500, 'A'}, {515, 'z'}}, {{0, 'A'}, {15, 'z'}}, {}},
      {"custom preamp from the system data", {{163, 47}}, {{144, 39}, {161, 1}, {167, 7}}, {},
       Seq(13786, {1, 2, 3, 4, 5, 6, 7})},
      {"preamp without custom settings", {{163, 10}}, {{144, 9}, {161, 0}}, {},
       Seq(13786, {1, 2, 3, 4, 5, 6, 7})},
      {"preamp B", {{180, 48}}, {{176, 39}, {193, 8}}, {}, {{13793, 8}}},
      {"preamp type past the table", {{163, 60}}, {{144, 0}}, {kWarnValueRange}},
      {"speaker without custom settings", {{174, 8}}, {{155, 8}, {168, 0}}, {}, {{13800, 3}}},
      {"custom speaker", {{174, 10}}, {{155, 9}, {168, 11}, {172, 15}}, {},
       {{13805, 11}, {13809, 15}}},
      {"speaker past the list", {{174, 12}}, {{155, 0}, {168, 0}}, {kWarnValueRange},
       {{13815, 11}}},
      {"system-data byte above 127", {{191, 9}}, {{187, 9}, {200, 0}, {201, 4}},
       {kWarnValueRange}, {{13800, 200}, {13801, 4}}},
      {"FX-2 pedal bend leaves FX-2 off", {{210, 1}, {212, 24}}, {{726, 0}, {727, 0}, {1279, 2}},
       {kWarnPb}},
      {"wah on", {{139, 1}, {212, 24}}, {{1279, 3}}, {kWarnPb}},
      {"FX-2 kept", {{210, 1}, {212, 16}}, {{726, 1}, {727, 20}}, {}},
      {"FX-2 type 16 of the GT-10 takes byte 350", {{212, 22}, {350, 9}, {394, 4}},
       {{727, 16}, {1314, 9}}, {}},
      {"other FX-2 types take byte 394", {{212, 16}, {350, 9}, {394, 4}}, {{1314, 4}}, {}},
      {"user harmonies of both voices", {{341, 30}, {346, 29}},
       {{826, 29}, {836, 1}, {847, 12}, {830, 29}, {848, 21}, {859, 32}}, {},
       {{11523, 1}, {11534, 12}, {11511, 21}, {11522, 32}}},
      {"harmony past the user list", {{341, 60}}, {{826, 0}, {836, 0}}, {kWarnValueRange}},
      {"harmony without user scale", {{341, 20}}, {{826, 20}, {836, 0}}, {}, {{11511, 5}}},
      {"auto riff user phrase", {{390, 31}}, {{938, 30}, {946, 3}, {1137, 4}}, {},
       {{12051, 3}, {12242, 4}}},
      {"custom wah", {{141, 7}}, {{1283, 6}, {1289, 5}, {1293, 6}}, {},
       {{13830, 5}, {13834, 6}}},
      {"delay times in milliseconds", {{433, 14}, {434, 8}, {438, 7}, {439, 4}},
       {{1212, 14}, {1213, 8}, {1217, 7}, {1218, 4}}, {}},
      {"delay time notes, after 3399 ms on the GT-10", {{433, 14}, {434, 9}, {443, 7}, {444, 17}},
       {{1212, 26}, {1213, 72}, {1222, 13}, {1223, 19}}, {}},
      {"assign on the delay time given as notes",
       {{523, 1}, {525, 3}, {526, 35}, {527, 14}, {528, 21}, {529, 7}, {530, 5}},
       {{1371, 4}, {1372, 14}, {1373, 26}, {1374, 84}, {1375, 7}, {1376, 5}}, {}},
      {"zero guard", {{426, 0}, {427, 0}}, {{893, 0}, {894, 1}, {423, 0}, {424, 1}}, {}},
      {"zero guard leaves other values", {{426, 0}, {427, 5}}, {{894, 5}}, {}},
      {"master tempo: both count from 40 BPM", {{480, 1}, {481, 0}}, {{1312, 1}, {1313, 0}}, {}},
      {"master tempo past the GT-10's 240 BPM", {{480, 1}, {481, 82}}, {{1312, 1}, {1313, 72}},
       {kWarnValueRange}},
      {"assign on the master tempo past 240 BPM", {{523, 1}, {525, 3}, {526, 77}, {529, 1}, {530, 82}},
       {{1371, 4}, {1372, 58}, {1375, 1}, {1376, 72}}, {kWarnValueRange}},
      {"hold delay plays as a single one", {{430, 1}, {432, 11}}, {{1210, 1}, {1211, 0}}, {kWarnDdHold}},
      {"delay type past the list", {{432, 12}}, {{1211, 0}}, {kWarnValueRange}},
      {"delay types up to the modulate delay", {{432, 10}}, {{1211, 10}}, {}},
      {"assign on the delay type up to the hold delay",
       {{523, 1}, {525, 3}, {526, 34}, {528, 6}, {530, 11}},
       {{1371, 4}, {1372, 13}, {1374, 6}, {1376, 0}}, {kWarnDdHold}},
      {"assign range past the GT-10's custom speaker", {{525, 1}, {526, 40}, {530, 10}},
       {{1372, 33}, {1376, 9}}, {kWarnValueRange}},
      {"assign range past the GT-10's user harmony", {{542, 2}, {543, 77}, {547, 57}},
       {{1387, 3}, {1388, 35}, {1392, 29}}, {kWarnValueRange}},
      {"assign range past the GT-10's custom wah", {{559, 1}, {560, 10}, {564, 8}},
       {{1403, 4}, {1404, 62}, {1408, 6}}, {kWarnValueRange}},
      {"assign range up to the GT-10's custom speaker, user harmony and custom wah",
       {{525, 1}, {526, 40}, {530, 9}, {542, 2}, {543, 77}, {547, 29}, {559, 1}, {560, 10}, {564, 6}},
       {{1376, 9}, {1392, 29}, {1408, 6}}, {}},
      {"pedal functions", {{518, 1}, {519, 2}, {516, 1}, {517, 29}}, {{1280, 9}, {1281, 34}}, {}},
      {"CTL pedal function past the table", {{516, 1}, {517, 40}}, {{1281, 0}},
       {kWarnCtlPedalTarget}},
      {"assign with an unsupported target is switched off",
       {{523, 1}, {525, 3}, {526, 116}, {528, 5}, {531, 1}},
       {{1370, 0}, {1371, 0}, {1372, 0}, {1374, 0}, {1377, 3}}, {kWarnAssignTarget}},
      {"assign on GT-10 target 0 stays on", {{523, 1}, {525, 1}, {526, 1}},
       {{1370, 1}, {1371, 0}, {1372, 0}}, {}},
      {"assign value through the OD type table", {{523, 1}, {525, 1}, {526, 18}, {528, 2}, {530, 40}},
       {{1372, 9}, {1373, 0}, {1374, 4}, {1375, 0}, {1376, 0}}, {kWarnValueRange}},
      // The GT-10's FX-2 targets follow its FX-1 targets: 296 FX2:Off/On, 297 FX2:Type.
      {"assign on the FX-2 switch", {{523, 1}, {525, 1}, {526, 75}},
       {{1370, 1}, {1371, 2}, {1372, 40}}, {}},
      {"assign on the FX-2 type maps its values as the FX-1 type",
       {{523, 1}, {525, 1}, {526, 76}, {528, 16}, {530, 22}},
       {{1371, 2}, {1372, 41}, {1373, 0}, {1374, 20}, {1376, 16}}, {}},
      {"assign on the last FX-2 target", {{523, 1}, {525, 2}, {526, 75}},
       {{1371, 2}, {1372, 94}}, {}},
      {"assign source and trigger", {{523, 1}, {531, 1}, {535, 5}}, {{1377, 3}, {1381, 6}}, {}},
      {"trigger the GT-10 lacks", {{523, 1}, {535, 8}}, {{1370, 1}, {1381, 0}}, {kWarnIPdlTrigSource}},
      {"active range low up to 126", {{533, 127}, {534, 127}}, {{1379, 126}, {1380, 127}}, {}},
      {"assign source past the list switches the assign off", {{523, 1}, {531, 80}},
       {{1370, 0}, {1377, 0}}, {kWarnValueRange}},
      {"assign 8", {{642, 1}, {644, 1}, {645, 8}, {658, 9}}, {{1482, 1}, {1483, 0}, {1484, 7},
                                                               {1497, 9}}, {}},
  };
  // A new neutral GT-8 patch and a new, empty store for each row, so store bytes set by one row
  // never reach another.
  for (const ConversionRow& row : rows) {
    cPatch p = NeutralPatch(kGT8);
    SetBytes(p, row.source);
    SystemDataStore store;
    // Store values are narrowed to uint8_t. Rows stay within 0..255, as in the row that stores 200
    // to test a system-data byte above 127.
    for (auto [i, v] : row.store) store.Set(i, static_cast<uint8_t>(v));
    // The store is passed in beside the patch, and the converter reads its system data from there.
    ConvertGT8ToGT10(p, store);
    ExpectRow(row, p, true);
  }
}

// Single GT-8 targets paired with the GT-10 target expected back, where kNone marks a target with
// no GT-10 counterpart. The pairs include both ends of the mapped range, 0 and 480, and the
// unmapped 481 and -1.
TEST(ConvertGT8ToGT10, AssignTargetMap) {
  constexpr int32_t kNone = kAssignTargetNotSupported;
  const struct {
    int32_t gt8, gt10;
  } cases[] = {
      {0, 68},    {1, 69},    {128, 122}, {129, 0},   {202, 67},  {203, 296}, {204, 297},
      {205, 318}, {331, 350}, {332, 418}, {480, 618}, {481, kNone}, {-1, kNone},
  };
  // The GT-8 number is streamed into the message so a failing case can be identified.
  for (const auto& c : cases) EXPECT_EQ(MapAssignTargetGT8ToGT10(c.gt8), c.gt10) << c.gt8;
  // Both units keep their two FX blocks' targets in two runs of one shape: every FX-2 target
  // lands on the GT-10's FX-2 target of the parameter its FX-1 twin lands on.
  for (int32_t n = 0; n <= 128; ++n) {
    // Every GT-8 FX-1 target, 0..128, must land within the GT-10's FX-1 range 68..295. Its FX-2
    // twin, 203 above it, must land 228 above that result. For example, 0 maps to 68, so 203 must
    // map to 296. Likewise 128 maps to 122, so 331 must map to 350, matching the fixed cases
    // above.
    const int32_t fx1 = MapAssignTargetGT8ToGT10(n);
    EXPECT_GE(fx1, 68) << n;
    EXPECT_LE(fx1, 295) << n;
    EXPECT_EQ(MapAssignTargetGT8ToGT10(203 + n), fx1 + 228) << n;
  }
}

// Two neutral GT-8 patches that differ only in byte 659 are converted with the same empty store.
// Their bytes must come out identical, which proves that byte 659 never reaches the GT-10 patch.
TEST(ConvertGT8ToGT10, IgnoresTheLastGT8Byte) {
  cPatch a = NeutralPatch(kGT8), b = NeutralPatch(kGT8);
  b.SetData(659, 77);
  SystemDataStore store;
  ConvertGT8ToGT10(a, store);
  ConvertGT8ToGT10(b, store);
  // The whole byte contents are compared, not selected bytes, so any difference anywhere in the
  // output fails the test.
  EXPECT_EQ(a.Bytes(), b.Bytes());
}

}  // namespace
}  // namespace tnr
