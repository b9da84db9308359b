/*
 * Tests the GT-3 to GT-6 converter on patches that MakePatch builds from a zeroed GT-3 image plus
 * a few source bytes. One test pins the whole 394-byte output of an empty patch. A table test
 * checks selected GT-6 bytes and the exact error flags for each row. A last test walks
 * MapAssignTargetGT3ToGT6 over boundary target numbers, where 32767 is expected for numbers
 * without a GT-6 target. Target 9 is one such number, and the row on a missing assign target uses
 * it too. The rows cover several areas: the one slot that the SFX, CS/LM and SFX pan compete for,
 * the chain, the EXP pedal and its assign record, the name, and damaged source values.
 */
#include <gtest/gtest.h>

#include "GT6TestSupport.h"
#include "convert/ConvertersGT6.h"

namespace tnr::test {
namespace {

// One conversion case. Flags is compared for equality with ErrorFlags, so a row must list every
// warning bit the conversion raises. Expected names only the bytes the row checks.
struct Row {
  const char* name;
  Bytes source;    // GT-3 bytes set on a zeroed patch with the chain 0..11
  Bytes expected;  // GT-6 bytes after the conversion
  int32_t flags;
};

// The EXP pedal on the GT-6's own foot-volume target, so that it takes no assign record.
const Bytes kExpOnVolume = {{232, 1}, {233, 75}};

// Even an empty source yields these constant non-zero bytes. They are the chain 1 to 10 at 251 to
// 260 (byte 250 stays 0), five spaces at 272 to 276 after the eleven name bytes, and a handful of
// default values. Every other byte up to 393 must be zero.
TEST(GT3ToGT6, ZeroedPatchGivesOnlyTheFixedBytes) {
  cPatch p = MakePatch(kGT3, {});
  ConvertGT3ToGT6(p);
  EXPECT_EQ(p.PatchFormat(), kGT6);
  EXPECT_EQ(p.ErrorFlags(), 0);
  // The slot holds the SFX's effect, off: the acoustic simulator (2).
  Bytes expected = {{2, 2}, {61, 7}, {78, 5}, {95, 3}, {104, 100}, {111, 100}, {309, 127}};
  for (int i = 1; i <= 10; ++i) expected.push_back({250 + i, i});
  for (int t = 272; t <= 276; ++t) expected.push_back({t, 32});
  // A full image of bytes 0 to 393 lets the loop below catch a stray write to any byte that is not
  // listed, not only check the listed ones.
  std::vector<int> image(394, 0);
  for (auto [t, v] : expected) image[t] = v;
  for (int t = 0; t <= 393; ++t) EXPECT_EQ(p.Data(t), image[t]) << "byte " << t;
}

TEST(GT3ToGT6, Table) {
  // Bits is given warning positions and can take several at once, as in Bits({10, 22}). The kWarn
  // constants serve as positions too. The twelve GT-3 chain entries at 208 to 219 become eleven
  // GT-6 entries at 250 to 260, and the damaged-chain row expects the order 0 to 10.
  const Row rows[] = {
      {"assign target the GT-6 lacks: off at number 0, its range 0 (another parameter's)",
       Join(kExpOnVolume, {{246, 1}, {248, 9}, {250, 5}, {252, 7}, {253, 3},
                           {254, 11}, {255, 12}, {256, 13}}),
       {{298, 0}, {300, 0}, {301, 0}, {303, 0}, {305, 0}, {306, 4}, {307, 11}, {308, 12},
        {309, 13}, {277, 0}},
       Bits({5})},
      {"assign from the I-PDL is switched off",
       Join(kExpOnVolume, {{246, 1}, {248, 2}, {253, 5}}),
       {{298, 0}, {301, 10}, {306, 0}},
       Bits({12})},
      {"assign from the W-PDL is switched off",
       Join(kExpOnVolume, {{246, 1}, {248, 2}, {253, 6}, {262, 1}, {264, 2}, {269, 70}}),
       {{298, 0}, {306, 0}, {310, 0}, {318, 0}},
       Bits({13})},
      {"assign on the SFX type maps its values through the type table",
       Join(kExpOnVolume, {{246, 1}, {248, 1}, {250, 0}, {252, 5}}),
       {{298, 1}, {301, 1}, {303, 2}, {305, 4}},
       0},
      {"assign value past the SFX type table becomes 0",
       Join(kExpOnVolume, {{246, 1}, {248, 1}, {250, 1}, {252, 6}}),
       {{298, 1}, {303, 5}, {305, 0}},
       Bits({22})},
      {"a source assign on target 200 from the EXP pedal gives the EXP bytes and its record",
       {{231, 1}, {235, 20}, {237, 90}, {278, 1}, {279, 1}, {280, 72}, {282, 3}, {284, 9}},
       {{277, 1}, {278, 3}, {279, 9}, {322, 1}, {324, 0}, {325, 0}, {327, 20}, {329, 90},
        {333, 127}},
       0},
      {"no free assign for the EXP pedal",
       {{246, 1}, {248, 2}, {262, 1}, {264, 2}, {278, 1}, {280, 2}, {294, 1}, {296, 2},
        {310, 1}, {312, 2}, {326, 1}, {328, 2}, {342, 1}, {344, 2}, {358, 1}, {360, 2}},
       {{277, 0}, {278, 0}, {279, 0}, {298, 1}, {301, 10}, {309, 0}, {382, 1}, {393, 0}},
       Bits({11})},
      {"SFX pan moves to the MOD block, in the SFX's place of the chain",
       {{0, 1}, {1, 5}, {22, 1}},
       Join({{0, 0}, {2, 4}, {93, 1}, {95, 6}},
            Seq(250, {5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 0})),
       0},
      {"SFX pan with CS/LM on: CS/LM keeps the slot",
       {{0, 1}, {1, 5}, {22, 1}, {26, 1}, {27, 1}},
       Join({{0, 1}, {2, 1}, {93, 1}, {95, 6}}, Seq(250, {5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10})),
       0},
      {"SFX pan with the MOD block first in the chain: 5 still stands once",
       Join({{0, 1}, {1, 5}, {22, 1}}, Seq(208, {6, 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11})),
       Seq(250, {5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 0}),
       0},
      {"SFX pan while the MOD is on stays an SFX",
       {{0, 1}, {1, 5}, {22, 1}, {77, 1}},
       Join({{0, 1}, {93, 1}, {95, 3}}, Seq(250, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})),
       Bits({8})},
      {"SFX pan while an assign drives the MOD stays an SFX",
       {{0, 1}, {1, 5}, {22, 1}, {246, 1}, {248, 77}},
       {{0, 1}, {93, 0}, {95, 3}, {301, 85}},
       Bits({8})},
      {"CS/LM and SFX together: the SFX keeps the slot",
       Join({{0, 1}, {26, 1}, {1, 3}}, Seq(208, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11})),
       Join({{0, 1}, {2, 6}}, Seq(250, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})),
       Bits({10})},
      {"CS/LM alone takes the slot and the SFX's chain entry goes",
       Join({{26, 1}, {27, 1}}, Seq(208, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11})),
       Join({{0, 1}, {2, 1}}, Seq(250, {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10})),
       0},
      {"CS/LM gives way to a pedal on the SFX switch, which switches the SFX's effect, off",
       Join({{26, 1}, {27, 1}, {231, 1}, {1, 1}}, Seq(208, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11})),
       Join({{0, 0}, {2, 5}}, Seq(250, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})),
       Bits({10})},
      {"the SFX alone takes the slot with its effect", {{0, 1}, {1, 4}}, {{0, 1}, {2, 3}}, 0},
      {"an SFX off keeps its effect in the slot", {{1, 3}}, {{0, 0}, {2, 6}}, 0},
      {"name: eleven characters and five spaces",
       {{220, 'A'}, {221, 'B'}, {222, 'C'}, {223, 'D'}, {224, 'E'}, {225, 'F'}, {226, 'G'},
        {227, 'H'}, {228, 'I'}, {229, 'J'}, {230, 'K'}},
       {{261, 'A'}, {265, 'E'}, {271, 'K'}, {272, ' '}, {276, ' '}},
       0},
      {"MOD delay taps follow the second tap when the first is not a note",
       {{79, 9}, {80, 5}, {83, 1}, {84, 2}, {85, 3}, {86, 4}, {87, 5}, {91, 11}, {92, 12},
        {93, 13}, {94, 14}},
       {{95, 2}, {112, 0}, {113, 11}, {114, 12}, {115, 13}, {116, 4}, {117, 14}, {118, 11},
        {124, 9}, {125, 3}},
       0},
      {"copied runs land on their GT-6 bytes",
       {{28, 1}, {35, 2}, {2, 3}, {7, 4}, {8, 5}, {38, 6}, {48, 7}, {129, 8}, {154, 9},
        {207, 10}, {204, 11}, {201, 12}, {245, 13}},
       {{3, 1}, {10, 2}, {11, 3}, {29, 4}, {31, 4}, {33, 4}, {30, 5}, {34, 5}, {46, 6}, {57, 6},
        {59, 7}, {144, 8}, {191, 9}, {249, 10}, {243, 11}, {246, 12}, {297, 13}},
       0},
      // Damaged source values: the nearest warning and a safe value, never a value above 127.
      {"OD type past the table", {{49, 12}}, {{61, 0}}, Bits({2})},
      {"preamp type past the table", {{55, 14}}, {{68, 0}}, Bits({3})},
      {"MOD type past the table switches the MOD off", {{77, 1}, {78, 12}},
       {{93, 0}, {95, 0}}, Bits({21})},
      {"SFX type past the table", {{0, 1}, {26, 1}, {1, 6}}, {{2, 0}}, Bits({10, 22})},
      {"level above 100", {{110, 101}}, {{104, 0}}, Bits({kWarnValueRange})},
      {"reverb low cut: the GT-6's starts at 55 Hz, one step up", {{197, 10}}, {{239, 9}}, 0},
      {"middle frequencies past the last (10 kHz)", {{69, 25}, {124, 21}}, {{85, 20}, {212, 20}},
       Bits({kWarnValueRange})},
      {"EXP pedal in an assign record takes the assign's values",
       {{231, 1}, {233, 69}, {237, 25}}, {{298, 1}, {301, 77}, {305, 20}}, Bits({kWarnValueRange})},
      {"byte above 127", {{28, 200}}, {{3, 0}}, Bits({kWarnValueRange})},
      {"EXP pedal target the GT-6 lacks: off, no record kept",
       {{231, 1}, {233, 9}, {236, 1}},
       {{277, 0}, {298, 0}, {300, 0}, {301, 0}, {304, 0}, {309, 0}},
       Bits({5})},
      {"damaged chain gives the default order",
       Seq(208, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       Seq(250, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
       Bits({kWarnChainOrder})},
  };
  // Each row starts from a fresh MakePatch, so rows cannot influence one another; unlike the
  // zeroed test, only the listed bytes are compared.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    cPatch p = MakePatch(kGT3, row.source);
    ConvertGT3ToGT6(p);
    EXPECT_EQ(p.PatchFormat(), kGT6);
    // Exact equality: an extra warning fails a row just as a missing one does.
    EXPECT_EQ(p.ErrorFlags(), row.flags);
    for (auto [t, v] : row.expected) EXPECT_EQ(p.Data(t), v) << "byte " << t;
  }
}

TEST(GT3ToGT6, AssignTargetMap) {
  // The cases sit at the edges of the mapped ranges: 8 maps but 9 does not, and 206 maps but 207
  // does not, while -1 and 16383 map to nothing. Neighbours are not offset by a constant, as 78
  // going to 86 and 79 going to 103 shows.
  const std::pair<int, int> cases[] = {
      {0, 0},     {1, 1},     {2, 10},    {8, 29},    {9, 32767}, {16, 27},   {17, 32767},
      {22, 32767}, {26, 0},   {35, 9},    {63, 69},   {64, 72},   {78, 86},   {79, 103},
      {80, 32767}, {87, 32767}, {100, 101}, {108, 94}, {197, 220}, {199, 225}, {200, 221},
      {203, 226}, {204, 229}, {206, 228}, {207, 32767}, {-1, 32767}, {16383, 32767},
  };
  for (auto [n, expected] : cases) EXPECT_EQ(MapAssignTargetGT3ToGT6(n), expected) << n;
}

}  // namespace
}  // namespace tnr::test
