/*
 * Tests the GT-3 to GT-5 converter one row at a time. Each row sets a few source bytes on a
 * neutral GT-3 patch, converts it and hands the row and the result to ExpectRow. A row carries a
 * name, the GT-3 source bytes, the expected GT-5 bytes and the expected warnings. A second test
 * calls MapAssignTargetGT3ToGT5 directly with the SFX, compressor, wah and MOD choices. It does
 * this because the same GT-3 target number can land on different GT-5 targets, or on none,
 * depending on those choices.
 */
#include "convert/Converters.h"
#include "Line1TestSupport.h"

namespace tnr {
namespace {

using namespace line1;

// Neutral GT-3 patch: SFX type 1 and every controller on target 13 (GT-5 target 1), so that a
// row meets no warning it did not ask for.
cPatch SourceGT3(const Bytes& bytes) {
  cPatch p = NeutralPatch(kGT3);
  p.SetData(1, 1);
  p.SetData(233, 13);
  p.SetData(240, 13);
  // Sets the target byte of eight assign records spaced 16 bytes apart: 248, 264, and so on up to
  // 360, matching the pedal targets at 233 and 240.
  for (int i = 0; i < 8; ++i) p.SetData(248 + 16 * i, 13);
  // Runs last, so a row's own bytes override the neutral settings above, such as the SFX type at
  // byte 1 or any controller target.
  SetBytes(p, bytes);
  return p;
}

// This is the GT-5 chain, starting at byte 8, that a default GT-3 chain converts into; the
// damaged-chain row expects this same order.
const Bytes kDefaultChain = Seq(8, {0, 11, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14});

TEST(ConvertGT3ToGT5, ConvertsEachRow) {
  // Source bytes use GT-3 offsets and expected bytes use GT-5 offsets, so one number names
  // different parameters on each side. For example, a MOD rate set to 2 and 44 at bytes 84 and 85
  // is kept at 88 and 89. The value 2 and 45 is above 300, so it comes out as 1 and 22 with the
  // BPM-rate warning.
  const ConversionRow rows[] = {
      {"default chain gains the GT-5's three extra blocks", {}, kDefaultChain, {}},
      {"reordered chain", {{208, 11}, {219, 0}},
       Seq(8, {14, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 12, 13, 0, 11}), {}},
      {"damaged chain gives the default order", {{208, 5}}, kDefaultChain, {kWarnChainOrder}},
      {"SFX type without a GT-5 counterpart", {{1, 2}, {0, 1}}, {{24, 0}, {3, 0}, {1, 0}},
       {kWarnSfxType}},
      {"slow gear switched on", {{1, 1}, {0, 1}}, {{24, 1}, {3, 1}}, {}},
      {"acoustic sim alone takes the SFX place in the chain", {{1, 0}},
       {{81, 0}, {8, 8}, {17, 0}}, {}},
      {"acoustic sim with an unsupported MOD type",
       {{1, 0}, {0, 1}, {78, 3}, {79, 5}, {2, 7}, {3, 8}, {4, 9}},
       {{81, 8}, {82, 0}, {144, 7}, {145, 8}, {146, 9}, {1, 1}, {8, 8}, {17, 0}},
       {kWarnModType}},
      {"acoustic sim with the MOD on", {{1, 0}, {0, 1}, {77, 1}, {78, 1}},
       {{81, 1}, {1, 1}, {8, 0}, {17, 8}}, {}},
      {"acoustic sim and a pedal that switches the MOD", {{1, 0}, {78, 1}, {231, 1}, {233, 77}},
       {{81, 1}, {200, 53}, {7, 1}, {8, 0}, {17, 8}}, {kWarnAcAndMod}},
      {"MOD rate above 300", {{84, 2}, {85, 45}}, {{88, 1}, {89, 22}}, {kWarnBpmRates}},
      {"MOD rate of 300 kept", {{84, 2}, {85, 44}}, {{88, 2}, {89, 44}}, {}},
      {"wah rate above 100", {{45, 101}}, {{50, 50}}, {kWarnBpmRates}},
      {"harmony with user scale", {{77, 1}, {83, 30}}, {{86, 1}, {87, 1}}, {}},
      {"delay as a note", {{180, 91}}, {{164, 1}, {168, 10}, {166, 0}, {167, 0}}, {}},
      {"delay in ms", {{180, 10}, {181, 5}}, {{164, 0}, {166, 1}, {167, 77}}, {}},
      {"delay note past the list", {{180, 110}}, {{164, 1}, {168, 0}}, {kWarnValueRange}},
      {"delay of a whole note triplet: the nearest interval, three beats", {{180, 93}},
       {{164, 1}, {168, 9}}, {kWarnDelayTime}},
      {"delay of 90 steps and 20 ms stops at the GT-5's 1800 ms", {{180, 90}, {181, 20}},
       {{164, 0}, {166, 14}, {167, 8}}, {kWarnDelayTime}},
      {"tremolo rate as a note", {{24, 107}, {25, 60}}, {{185, 50}, {186, 60}}, {kWarnBpmRates}},
      {"preamp type", {{55, 13}}, {{59, 13}, {68, 1}}, {}},
      {"preamp type past the list becomes JC-120", {{55, 20}}, {{59, 0}, {68, 2}},
       {kWarnCustomPre}},
      {"switch bits",
       {{193, 1}, {204, 1}, {178, 1}, {186, 1}, {48, 1}, {49, 11}, {54, 1}, {67, 1}, {26, 1},
        {36, 1}},
       {{0, 3}, {1, 6}, {2, 14}, {3, 14}}, {}},
      {"EXP pedal limited to its GT-5 range", {{231, 1}, {233, 49}, {237, 50}},
       {{200, 21}, {204, 0}, {205, 10}, {7, 1}}, {}},
      {"CTL pedal", {{238, 1}, {240, 14}, {245, 1}}, {{206, 2}, {7, 2}, {213, 1}, {214, 1}}, {}},
      {"compressor target follows the compressor type", {{231, 1}, {233, 26}, {27, 1}},
       {{200, 8}, {7, 1}}, {}},
      {"compressor target with a type the GT-3 lacks", {{231, 1}, {233, 26}, {27, 5}},
       {{200, 0}, {7, 0}}, {kWarnAssignTarget}},
      {"target number past 255", {{231, 1}, {232, 2}, {233, 13}}, {{200, 0}, {7, 0}},
       {kWarnAssignTarget}},
      {"unsupported assign is dropped, the next one converted",
       {{262, 1}, {264, 1}, {278, 1}, {280, 14}},
       {{230, 0}, {231, 0}, {5, 4}, {246, 2}}, {kWarnAssignTarget}},
      {"assign source and trigger", {{246, 1}, {253, 7}, {257, 8}},
       {{220, 8}, {224, 9}, {5, 1}}, {}},
      {"assign source past the list switches the assign off", {{246, 1}, {253, 75}},
       {{214, 1}, {220, 0}, {5, 0}}, {kWarnAssignSource}},
      {"name: a blank after the eleven characters, the arrows the GT-5 lacks as > and <",
       {{220, 'A'}, {221, 126}, {222, 127}, {230, 'z'}},
       {{342, 'A'}, {343, '>'}, {344, '<'}, {352, 'z'}, {353, ' '}}, {}},
  };
  for (const ConversionRow& row : rows) {
    cPatch p = SourceGT3(row.source);
    ConvertGT3ToGT5(p);
    ExpectRow(row, p, false);
  }
}

TEST(MapAssignTargetGT3ToGT5, EffectSwitchesFollowThePatchsChoice) {
  struct Case {
    int n, sfx, comp, wah, mod;
    int32_t expect;
  };
  // Each case gives the target number first, then the SFX, compressor, wah and MOD values. Target
  // 0 becomes 90, 5, 0 or 112 depending only on the SFX value, and SFX 2 leaves it unsupported.
  // The range ends at 206 (to 123); 207 and -1 are both unsupported.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 90},  {0, 1, 0, 0, 0, 5},  {0, 3, 0, 0, 0, 0},
      {0, 5, 0, 0, 0, 112}, {0, 2, 0, 0, 0, kAssignTargetNotSupported},
      {36, 0, 0, 1, 0, 13}, {36, 0, 0, 2, 0, kAssignTargetNotSupported},
      {77, 0, 0, 0, 10, 82}, {77, 0, 0, 0, 3, kAssignTargetNotSupported},
      {206, 0, 0, 0, 0, 123}, {207, 0, 0, 0, 0, kAssignTargetNotSupported},
      {-1, 0, 0, 0, 0, kAssignTargetNotSupported},
  };
  // The target number is streamed with each failure so that a failing case can be identified among
  // the others.
  for (const Case& c : cases)
    EXPECT_EQ(MapAssignTargetGT3ToGT5(c.n, c.sfx, c.comp, c.wah, c.mod), c.expect) << c.n;
}

}  // namespace
}  // namespace tnr
