/*
 * Tests the in-place GT-6 to GT-3 converter from a table of cases, then its assign-target mapping
 * on single numbers. Each table row sets its GT-6 bytes on a zeroed GT-6 patch through MakePatch
 * and runs ConvertGT6ToGT3. The test then expects the patch to report the GT-3 format, its warning
 * flags to equal the row's bit set exactly, and every listed byte to hold its value. Bytes a row
 * does not list are not checked, so a row pins down only the bytes its name speaks of.
 */
#include <gtest/gtest.h>

#include "GT6TestSupport.h"
#include "convert/ConvertersGT6.h"

namespace tnr::test {
namespace {

// One table case. Only the bytes in expected are compared. flags is built with Bits, one bit per
// warning number, and is compared whole, so a warning the row does not name fails it as surely as
// a missing one.
struct Row {
  const char* name;
  Bytes source;    // GT-6 bytes set on a zeroed patch with the chain 0..10
  Bytes expected;  // GT-3 bytes after the conversion
  int32_t flags;
};

// A TR in the first block keeps the MOD where it is, so the chain order is not exchanged.
const Bytes kTrInSlot = {{0, 1}, {2, 4}};
// The twelve GT-3 chain values, 0..11 in order, set from byte 208 on. This is the order expected
// when no blocks change places.
const Bytes kPlainChain = Seq(208, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
// The plain chain with its values at positions 0 and 6 exchanged. It is expected when a free first
// block takes over the MOD's pan.
const Bytes kSwappedChain = Seq(208, {6, 1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11});

// Some worked values in the rows: the foot-volume row expects target 203 as 1*128+75 in bytes 232
// and 233. The damaged-chain row fills the GT-6 chain bytes 250..260 with eleven 5s, which is no
// permutation of 0..10. The converter must then fall back to kPlainChain and set only the
// chain-order warning.
TEST(GT6ToGT3, Table) {
  const Row rows[] = {
      {"TR in the first block: chain 0..10 becomes 0..11",
       Join(kTrInSlot, {{17, 1}, {18, 2}, {19, 3}, {153, 4}, {156, 7}, {159, 10}}),
       Join(kPlainChain, {{0, 1}, {1, 5}, {22, 0}, {23, 1}, {25, 3}, {150, 7}, {153, 10}}),
       0},
      {"a free first block takes the MOD's pan, and the chain swaps the two blocks",
       {{93, 1}, {95, 6}, {153, 4}, {154, 5}, {155, 6}},
       Join(kSwappedChain, {{0, 1}, {1, 5}, {22, 1}, {77, 0}, {23, 4}, {25, 6}}),
       0},
      {"SFX type 0 goes to the CS/LM block",
       {{0, 1}, {2, 0}},
       Join(kPlainChain, {{0, 0}, {1, 0}, {26, 1}, {27, 0}, {77, 0}}),
       0},
      {"the limiter goes to the CS/LM block too", {{0, 1}, {2, 1}}, {{0, 0}, {26, 1}, {27, 1}}, 0},
      {"SFX type 0 with the pan moved in",
       {{0, 1}, {2, 0}, {93, 1}, {95, 6}},
       {{0, 1}, {1, 5}, {22, 1}, {26, 1}, {27, 0}},
       0},
      {"SFX types as the GT-3's SFX has them",
       {{0, 1}, {2, 2}}, {{0, 1}, {1, 0}}, 0},
      {"the picking simulator", {{2, 3}}, {{1, 4}}, 0},
      {"the anti-feedback", {{2, 7}}, {{1, 2}}, 0},
      {"SFX type the GT-3 lacks", {{0, 1}, {2, 8}}, {{0, 1}, {1, 0}}, Bits({22})},
      {"a MOD other than the pan stays in the MOD: the sub delay",
       {{93, 1}, {95, 9}}, Join(kPlainChain, {{0, 0}, {77, 1}, {78, 6}}), 0},
      {"the 2x2 chorus", {{93, 1}, {95, 5}}, {{77, 1}, {78, 5}}, 0},
      {"the equalizer, the MOD list's last", {{93, 1}, {95, 15}}, {{77, 1}, {78, 4}}, 0},
      {"MOD type the GT-3 lacks: MOD bytes stay 0",
       {{93, 1}, {95, 8}, {112, 9}, {17, 1}, {18, 2}, {19, 3}, {153, 4}},
       Join(kPlainChain, {{22, 0}, {77, 0}, {78, 0}, {79, 0}, {23, 1}, {24, 2}, {25, 3}}),
       Bits({21})},
      {"MOD type 2 takes its first delay values",
       Join(kTrInSlot, {{95, 2}, {114, 1}, {115, 2}, {116, 3}, {117, 4}, {125, 9}, {126, 9},
                        {96, 9}, {119, 5}}),
       {{78, 0}, {80, 4}, {81, 0}, {84, 1}, {87, 4}, {88, 4}, {92, 5}, {96, 0}},
       0},
      {"MOD of another type takes its own values",
       Join(kTrInSlot, {{95, 1}, {125, 9}, {126, 8}, {128, 7}, {96, 6}}),
       {{78, 1}, {80, 9}, {81, 8}, {84, 7}, {96, 6}},
       0},
      {"wah mode 2 takes its other pair", {{44, 2}, {46, 21}, {47, 22}, {57, 11}, {58, 12}},
       {{37, 0}, {38, 11}, {39, 12}}, 0},
      {"wah mode 1", {{44, 1}, {46, 21}, {47, 22}, {57, 11}, {58, 12}},
       {{37, 1}, {38, 21}, {39, 22}}, 0},
      {"preamp off with the OD on",
       {{66, 0}, {77, 1}},
       {{54, 1}, {55, 13}, {56, 50}, {61, 50}, {62, 0}, {63, 1}},
       0},
      {"preamp on with the OD off", {{66, 1}, {77, 0}, {80, 5}, {81, 6}}, {{65, 0}, {66, 100}}, 0},
      {"EXP pedal on the wah", {{277, 1}, {42, 1}, {44, 0}, {95, 4}, {93, 1}},
       {{231, 1}, {232, 0}, {233, 38}}, Bits({21})},
      {"EXP pedal with the pedal bend on", {{277, 1}, {95, 4}, {93, 1}},
       {{231, 0}, {233, 0}}, Bits({19, 21})},
      {"EXP pedal on the foot volume: target 203 in two 7-bit bytes", {{277, 1}},
       {{231, 1}, {232, 1}, {233, 75}}, 0},
      {"reverb low cut: the GT-3's starts at flat, one step down", {{239, 2}}, {{197, 3}}, 0},
      {"EXP pedal off keeps the foot volume, whose range it carries", {{278, 5}, {279, 6}},
       {{231, 0}, {232, 1}, {233, 75}, {235, 5}, {237, 6}}, 0},
      {"assign target the GT-3 lacks: first seven bytes 0, the rest converted",
       {{298, 1}, {301, 34}, {303, 5}, {305, 6}, {306, 3}, {307, 7}, {308, 8}, {309, 9}},
       {{246, 0}, {248, 0}, {250, 0}, {252, 0}, {253, 2}, {254, 7}, {256, 9}},
       Bits({5})},
      {"assign source the GT-3 lacks", {{298, 1}, {301, 2}, {306, 1}},
       {{246, 0}, {248, 28}, {253, 0}}, Bits({6})},
      {"assign on the SFX type: the CS/LM marker is no value",
       {{2, 4}, {298, 1}, {301, 1}, {303, 0}, {305, 4}},
       {{246, 1}, {248, 1}, {249, 0}, {250, 0}, {251, 0}, {252, 5}}, Bits({22})},
      {"assign on the slot's switch and type with a compressor there: the CS/LM block's",
       {{298, 1}, {301, 0}, {310, 1}, {313, 1}}, {{246, 1}, {248, 26}, {262, 1}, {264, 27}}, 0},
      {"assign on the slot's compressor type: a type past the limiter stays the compressor",
       {{298, 1}, {301, 1}, {303, 1}, {305, 8}}, {{248, 27}, {250, 1}, {252, 0}},
       Bits({kWarnValueRange})},
      {"assign on the slot's switch with an effect the GT-3 lacks there",
       {{2, 8}, {298, 1}, {301, 0}}, {{246, 0}, {247, 0}, {248, 0}}, Bits({5, 22})},
      {"the same assign off keeps the SFX switch",
       {{2, 8}, {301, 0}}, {{246, 0}, {248, 0}}, Bits({22})},
      {"assign on the MOD's switch with the pan moved to the first block",
       {{93, 1}, {95, 6}, {298, 1}, {301, 85}, {310, 1}, {313, 86}},
       {{246, 1}, {248, 0}, {262, 0}, {264, 0}}, Bits({5})},
      {"assign on the switch of a MOD the GT-3 lacks", {{93, 1}, {95, 4}, {298, 1}, {301, 85}},
       {{246, 0}, {248, 0}}, Bits({5, 21})},
      {"name keeps its first eleven characters",
       {{261, 'A'}, {262, 'B'}, {271, 'K'}, {272, 'L'}, {276, 'P'}},
       {{220, 'A'}, {221, 'B'}, {230, 'K'}, {231, 0}},
       0},
      {"custom OD", {{61, 15}}, {{49, 0}}, Bits({2})},
      {"OD type past the table", {{61, 40}}, {{49, 0}}, Bits({2})},
      {"custom preamp", {{68, 30}}, {{55, 0}}, Bits({3})},
      {"EXP PDL SW on the SFX switch stops the pan's move: the pan is lost",
       {{280, 1}, {93, 1}, {95, 6}},
       Join(kPlainChain, {{0, 0}, {1, 0}, {22, 0}, {77, 0}}),
       Bits({20, 26})},
      {"a tremolo on in the slot keeps the first block: the pan is lost",
       Join(kTrInSlot, {{93, 1}, {95, 6}}), Join(kPlainChain, {{1, 5}, {22, 0}, {77, 0}}), Bits({26})},
      {"CTL pedal target the GT-3 lacks", {{289, 1}, {292, 34}, {294, 3}, {297, 4}},
       {{238, 0}, {240, 0}, {242, 0}, {245, 0}}, Bits({5})},
      {"damaged chain gives the default order",
       Join(kTrInSlot, Seq(250, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5})),
       kPlainChain,
       Bits({kWarnChainOrder})},
  };
  // SCOPED_TRACE adds the row's name to every failure raised inside this iteration, so a failing
  // byte can be traced to its case.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The patch starts zeroed with the GT-6 default chain, so any byte a row does not set is 0
    // going into the conversion.
    cPatch p = MakePatch(kGT6, row.source);
    ConvertGT6ToGT3(p);
    EXPECT_EQ(p.PatchFormat(), kGT3);
    // Exact match of the whole warning word: a row expecting 0 also asserts that no warning was
    // raised.
    EXPECT_EQ(p.ErrorFlags(), row.flags);
    // Each expected entry is a byte index and its value; the index goes into the message so a
    // mismatch names the byte.
    for (auto [t, v] : row.expected) EXPECT_EQ(p.Data(t), v) << "byte " << t;
  }
}

// Single target numbers paired with the GT-3 number expected back, where 32767 stands for "no GT-3
// counterpart". Several GT-6 numbers may share one GT-3 number, as 103 and 113 both give 79. The
// list also probes -1 and 230, just past the last mapped 229, both of which must give 32767.
TEST(GT6ToGT3, AssignTargetMap) {
  const std::pair<int, int> cases[] = {
      {0, 0},     {1, 1},       {2, 28},      {9, 35},      {10, 2},      {29, 8},
      {31, 32767}, {33, 32767}, {34, 32767},  {40, 32767},  {51, 32767},  {53, 39},
      {95, 32767}, {102, 32767}, {103, 79},   {113, 79},    {125, 94},    {137, 25},
      {144, 32767}, {229, 204},  {230, 32767}, {-1, 32767},
  };
  // The GT-6 number is streamed into the message so a failure names the case.
  for (auto [n, expected] : cases) EXPECT_EQ(MapAssignTargetGT6ToGT3(n), expected) << n;
}

}  // namespace
}  // namespace tnr::test
