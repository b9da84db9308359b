/*
 * Tests the in-place GT-6 to GT-5 converter from a table of cases, a round trip through the GT-6
 * for GT-5 tremolo and slow-gear settings, and the GT-6 to GT-5 assign-target mapping. The table
 * works like the GT-3 one: zeroed GT-6 patch, conversion, then checks of format, the exact warning
 * bits and the listed bytes. The round trip starts from a GT-5 patch, so it needs ConvertGT5ToGT6
 * to keep the bytes that ConvertGT6ToGT5 reads back.
 */
#include <gtest/gtest.h>

#include "GT6TestSupport.h"
#include "convert/ConvertersGT6.h"

namespace tnr::test {
namespace {

// One table case. Only the bytes in expected are compared, and flags must equal the patch's
// warning word bit for bit.
struct Row {
  const char* name;
  Bytes source;    // GT-6 bytes set on a zeroed patch with the chain 0..10
  Bytes expected;  // GT-5 bytes after the conversion
  int32_t flags;
};

// The fifteen GT-5 chain values expected from the GT-6 default chain, set from byte 8 on. They are
// not in numeric order: 4 comes before 3, and 11 before 9 and 10. The rows where a slot effect
// takes a chain place expect this list with 0 swapped into the place of 8 or 11.
const Bytes kPlainChain = Seq(8, {0, 1, 2, 4, 3, 5, 6, 7, 8, 11, 9, 10, 12, 13, 14});

// Worked values in the rows: a MOD type-2 delay of 300 is 2*128+44 in bytes 114 and 115 and comes
// through to bytes 88 and 89 as the same pair. One more, 2*128+45, changes bytes 88 and 89 and
// raises bit 23. A rate of 101 in byte 53 is cut to 50 and also raises bit 23. The damaged-chain
// row checks that the default order is written without disturbing bytes 0, 1 and 23 around the
// chain.
TEST(GT6ToGT5, Table) {
  // With an AC or an unknown type in the slot, the GT-5 has no number for assign target 0, which
  // every zeroed assign record holds, switched on or not: those rows carry bit 5 as well.
  const Row rows[] = {
      {"chain order 0..10", {}, Join(kPlainChain, {{0, 0}, {1, 0}, {23, 0}}), 0},
      {"FB/SG on", {{0, 1}, {2, 5}}, {{3, 1}, {24, 1}}, 0},
      {"FB/SG of the other kind", {{0, 1}, {2, 6}}, {{3, 1}, {24, 0}}, 0},
      {"FB/SG off still has its kind", {{2, 5}}, {{3, 0}, {24, 1}}, 0},
      {"CS/LM on", {{0, 1}, {2, 1}}, {{3, 2}, {33, 1}}, 0},
      {"slot type the GT-5 lacks", {{0, 1}, {2, 3}}, {{1, 0}, {3, 0}}, Bits({5, 22})},
      {"AC in the slot takes the MOD's chain place",
       {{0, 1}, {2, 2}},
       Join(Seq(8, {8, 1, 2, 4, 3, 5, 6, 7, 0, 11, 9, 10, 12, 13, 14}), {{1, 1}, {81, 8}}),
       0},
      {"TR in the slot takes the TR/PAN's chain place",
       {{0, 1}, {2, 4}},
       Join(Seq(8, {11, 1, 2, 4, 3, 5, 6, 7, 8, 0, 9, 10, 12, 13, 14}), {{1, 8}, {183, 0}}),
       0},
      // The MOD and TR/PAN types reach the GT-5.
      {"MOD on keeps its type", {{93, 1}, {95, 1}}, {{1, 1}, {81, 1}}, 0},
      {"MOD off keeps its type", {{95, 9}}, {{1, 0}, {81, 4}}, 0},
      // The slot's tremolo: wave shape, rate, depth in bytes 17..19; its slow gear: sensitivity
      // and rise time in bytes 20..21.
      {"TR in the slot keeps its wave, rate and depth",
       {{0, 1}, {2, 4}, {17, 60}, {18, 33}, {19, 44}},
       {{1, 8}, {184, 1}, {185, 33}, {186, 44}}, 0},
      {"SG in the slot keeps its sensitivity and rise time", {{0, 1}, {2, 5}, {20, 70}, {21, 80}},
       {{3, 1}, {31, 70}, {32, 80}}, 0},
      {"TR rate above 100 with a MOD type the GT-5 lacks", {{0, 1}, {2, 4}, {18, 105}, {95, 4}},
       {{185, 50}}, Bits({21, 23})},
      {"PAN becomes a TR/PAN of type PAN", {{93, 1}, {95, 6}, {153, 60}, {154, 7}},
       {{1, 8}, {81, 0}, {183, 1}, {184, 1}, {185, 7}}, 0},
      {"TR in the slot and a PAN: only the PAN", {{0, 1}, {2, 4}, {93, 1}, {95, 6}},
       Join(kPlainChain, {{1, 8}, {183, 1}}), Bits({24})},
      {"AC in the slot with the MOD off keeps the AC", {{0, 1}, {2, 2}, {95, 1}},
       {{1, 1}, {81, 8}}, 0},
      {"AC in the slot with the MOD on: the MOD", {{0, 1}, {2, 2}, {93, 1}, {95, 1}},
       Join(kPlainChain, {{1, 1}, {81, 1}}), Bits({5})},
      {"AC against an assign on the MOD: the MOD with its own switch",
       {{0, 1}, {2, 2}, {95, 1}, {298, 1}, {301, 85}},
       Join(kPlainChain, {{1, 0}, {81, 1}, {214, 53}, {5, 1}}),
       Bits({5, 25})},
      {"MOD type the GT-5 lacks: MOD bytes stay 0",
       {{93, 1}, {95, 4}, {112, 9}, {126, 9}, {96, 9}, {191, 9}, {165, 9}},
       {{1, 0}, {81, 0}, {82, 0}, {84, 0}, {108, 0}, {147, 0}, {126, 0}},
       Bits({21})},
      {"MOD type 2 delay of 301 ms", {{95, 2}, {114, 2}, {115, 45}},
       {{83, 4}, {88, 1}, {89, 22}, {92, 4}}, Bits({23})},
      {"MOD type 2 delay of 300 ms", {{95, 2}, {114, 2}, {115, 44}}, {{88, 2}, {89, 44}}, 0},
      {"MOD of another type takes its own delay", {{95, 1}, {125, 3}, {128, 1}, {129, 10}},
       {{83, 3}, {88, 1}, {89, 10}}, 0},
      {"rate above 100", {{53, 101}}, {{50, 50}}, Bits({23})},
      {"delay time as a note", {{220, 95}}, {{164, 1}, {168, 7}, {166, 0}, {167, 0}}, 0},
      {"delay time in milliseconds", {{220, 61}, {221, 14}}, {{164, 0}, {166, 9}, {167, 82}}, 0},
      {"external OD goes to the EXT OD/DS", {{59, 1}, {61, 17}}, {{2, 0}, {3, 8}, {54, 0}}, 0},
      {"OD type past the table", {{59, 1}, {61, 20}}, {{2, 1}, {3, 0}, {54, 0}}, Bits({2})},
      {"custom preamp", {{68, 30}}, {{59, 12}, {68, 13}}, 0},
      {"preamp type past the GT-6's", {{68, 40}}, {{59, 0}, {68, 2}}, Bits({3})},
      {"EXP pedal on the wah", {{277, 1}, {42, 1}, {278, 5}, {279, 6}},
       {{7, 1}, {200, 11}, {203, 5}, {205, 6}}, 0},
      {"EXP pedal with the pedal bend on", {{277, 1}, {93, 1}, {95, 4}},
       {{7, 0}, {200, 0}}, Bits({19, 21})},
      {"EXP pedal on the foot volume", {{277, 1}}, {{7, 1}, {200, 121}}, 0},
      {"EXP PDL SW", {{280, 1}, {283, 5}}, {}, Bits({20})},
      {"CTL pedal target the GT-5 lacks", {{289, 1}, {292, 1}, {294, 5}, {297, 3}},
       {{7, 0}, {206, 0}, {209, 0}, {213, 0}}, Bits({5})},
      {"CTL pedal", {{289, 1}, {292, 5}, {294, 5}, {297, 3}},
       {{7, 2}, {206, 7}, {209, 5}, {213, 3}}, 0},
      {"assign on the slot while it holds an AC: the AC's switch, in the MOD", {{2, 2}, {298, 1}},
       {{5, 1}, {214, 90}}, 0},
      {"assign on the slot while its AC gave way to the MOD", {{0, 1}, {2, 2}, {93, 1}, {95, 1}, {298, 1}},
       {{5, 0}, {214, 0}}, Bits({5})},
      {"assign on the slot while it holds a picking simulator, which the GT-5 lacks", {{2, 3}, {298, 1}},
       {{5, 0}, {214, 0}}, Bits({5, 22})},
      {"assign on the MOD's pan: the TR/PAN's switch", {{93, 1}, {95, 6}, {298, 1}, {301, 85}},
       {{5, 1}, {214, 112}}, 0},
      {"assign on the MOD's pan while the slot's tremolo keeps the TR/PAN",
       {{0, 1}, {2, 4}, {95, 6}, {298, 1}, {301, 85}}, {{5, 0}, {214, 0}}, Bits({5})},
      {"assign on the slot while it holds a TR", {{2, 4}, {298, 1}}, {{5, 1}, {214, 112}}, 0},
      {"assign on the OD type maps its values", {{298, 1}, {301, 55}, {303, 15}, {305, 16}},
       {{214, 21}, {217, 11}, {219, 12}}, 0},
      {"assign on a rate: a tempo note, which the GT-5 lacks, stops at 100",
       {{302, 0}, {301, 26}, {303, 101}, {306, 6}}, {{5, 0}, {214, 3}, {217, 100}, {220, 8}}, Bits({23})},
      {"assign on a rate within the GT-5's", {{302, 0}, {301, 26}, {303, 100}}, {{214, 3}, {217, 100}}, 0},
      {"fifth assign's switch", {{346, 1}, {349, 26}}, {{4, 1}, {5, 0}, {278, 3}}, 0},
      {"harmonist: its harmonies, a user scale as the scale byte and its number",
       {{93, 1}, {95, 2}, {113, 40}, {118, 5}}, {{81, 0}, {83, 4}, {86, 1}, {87, 11}, {95, 0}, {96, 5}}, 0},
      {"reverb low cut: the GT-5's starts at flat, one step down", {{239, 9}}, {{191, 10}}, 0},
      {"name: eleven characters and a blank, the arrows the GT-5 lacks as > and <",
       {{261, 'A'}, {262, 126}, {263, 127}, {271, 'K'}, {272, 'L'}},
       {{342, 'A'}, {343, '>'}, {344, '<'}, {352, 'K'}, {353, ' '}}, 0},
      {"damaged chain gives the default order and stays within the chain bytes",
       Seq(250, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}),
       Join(kPlainChain, {{0, 0}, {1, 0}, {23, 0}}),
       Bits({kWarnChainOrder})},
  };
  // SCOPED_TRACE names the row in any failure raised during this iteration.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Unset GT-6 bytes are 0, so each row's setup is only the bytes it lists.
    cPatch p = MakePatch(kGT6, row.source);
    ConvertGT6ToGT5(p);
    EXPECT_EQ(p.PatchFormat(), kGT5);
    // Exact match: a row with flags 0 also asserts that the conversion warned about nothing.
    EXPECT_EQ(p.ErrorFlags(), row.flags);
    for (auto [t, v] : row.expected) EXPECT_EQ(p.Data(t), v) << "byte " << t;
  }
}

// A GT-5 patch taken to the GT-6 and back keeps its tremolo and slow-gear settings.
TEST(GT6ToGT5, GT5TremoloAndSlowGearSurviveTheWayThroughTheGT6) {
  // Each case's bytes are both the GT-5 input and the values expected after the two conversions.
  const struct {
    const char* name;
    Bytes kept;
  } cases[] = {
      {"TR on", {{1, 8}, {183, 0}, {184, 1}, {185, 37}, {186, 64}}},
      {"TR on, triangle wave", {{1, 8}, {183, 0}, {184, 0}, {185, 100}, {186, 1}}},
      {"SG on", {{3, 1}, {24, 1}, {31, 55}, {32, 66}}},
  };
  // The GT-5 patch goes to the GT-6 and back in place; every byte it started with must come back
  // unchanged. No warning flags may be set at the end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cPatch p = MakePatch(kGT5, c.kept);
    ConvertGT5ToGT6(p);
    ConvertGT6ToGT5(p);
    EXPECT_EQ(p.ErrorFlags(), 0);
    for (auto [i, v] : c.kept) EXPECT_EQ(p.Data(i), v) << "byte " << i;
  }
}

// Cases for a mapping that takes three values besides the target number, with 32767 as "no GT-5
// counterpart". For target 0 the result follows b alone, and these agree with the table's assign
// rows. b=4 gives 112 as the TR-in-slot row expects in byte 214, b=2 gives 90 as the AC row does,
// and b=3 gives 32767 as the picking-simulator row's warning implies. For target 85 the result
// follows d: d=6 gives 112 as the pan row expects. For target 41 it follows c.
TEST(GT6ToGT5, AssignTargetMap) {
  struct Case {
    int n, b, c, d, expected;
  };
  // The cases also cover the ends of the mapped range, 232 giving 125 and 233 giving 32767, and
  // the negative input -1.
  const Case cases[] = {
      {0, 0, 0, 0, 6},      {0, 1, 0, 0, 8},      {0, 4, 0, 0, 112},    {0, 5, 0, 0, 5},
      {0, 6, 0, 0, 0},      {0, 2, 0, 0, 90},     {0, 3, 0, 0, 32767},  {1, 0, 0, 0, 32767},
      {5, 0, 0, 0, 7},      {41, 0, 0, 0, 10},    {41, 0, 1, 0, 13},    {41, 0, 2, 0, 10},
      {85, 0, 0, 0, 59},    {85, 0, 0, 3, 44},    {85, 0, 0, 15, 66},   {85, 0, 0, 6, 112},
      {85, 0, 0, 4, 32767}, {105, 0, 0, 0, 32767}, {107, 0, 0, 0, 47},  {108, 0, 0, 0, 49},
      {71, 0, 0, 0, 37},    {72, 0, 0, 0, 32767},
      {125, 0, 0, 0, 52},   {126, 0, 0, 0, 32767}, {226, 0, 0, 0, 121}, {232, 0, 0, 0, 125},
      {233, 0, 0, 0, 32767}, {-1, 0, 0, 0, 32767},
  };
  // Only the target number goes into the failure message, so cases sharing a number are told apart
  // by their other fields in the expected value.
  for (const Case& c : cases)
    EXPECT_EQ(MapAssignTargetGT6ToGT5(c.n, c.b, c.c, c.d), c.expected) << c.n;
}

}  // namespace
}  // namespace tnr::test
