/*
 * Tests the GT-5 to GT-6 converter in the same way as the GT-3 to GT-6 test. A zeroed GT-5 patch
 * with its chain 0 to 14 is converted, then either compared in full or checked at selected bytes
 * with its exact error flags. Most rows follow how the FB/SG, CS/LM, TR, PAN and acoustic-sim
 * choices compete for the GT-6's one slot at bytes 0 and 2, and how chain entries move with them.
 * Other rows cover the EXT OD/DS, the second preamp channel, assigns, the EXP pedal, delay and
 * rate values. A last test calls MapAssignTargetGT5ToGT6 with the target number and three further
 * values that can change the result.
 */
#include <gtest/gtest.h>

#include "GT6TestSupport.h"
#include "convert/ConvertersGT6.h"

namespace tnr::test {
namespace {

// Same layout as the GT-3 test's Row; flags must equal ErrorFlags exactly, so every raised warning
// is listed.
struct Row {
  const char* name;
  Bytes source;    // GT-5 bytes set on a zeroed patch with the chain 0..14
  Bytes expected;  // GT-6 bytes after the conversion
  int32_t flags;
};

// The EXP pedal on the GT-6's own foot-volume target, so that it takes no assign record.
const Bytes kExpOnVolume = {{200, 121}};
// The GT-6 chain 0 to 10 at 250 to 260, expected whenever a row's choices leave the order
// unchanged.
const Bytes kPlainChain = Seq(250, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

TEST(GT5ToGT6, ZeroedPatch) {
  cPatch p = MakePatch(kGT5, {});
  ConvertGT5ToGT6(p);
  EXPECT_EQ(p.PatchFormat(), kGT6);
  EXPECT_EQ(p.ErrorFlags(), 0);
  // Compared with an empty GT-3 source, this result has several differences. The slot byte 2 holds
  // 6 instead of 2. Byte 78 stays 0. The two 100s sit at 103 and 110 rather than 104 and 111. Byte
  // 248 holds 80.
  Bytes expected = {{2, 6},    {61, 7},   {95, 3},   {103, 100},
                       {110, 100}, {248, 80}, {309, 127}};
  for (int i = 1; i <= 10; ++i) expected.push_back({250 + i, i});
  for (int t = 272; t <= 276; ++t) expected.push_back({t, 32});
  // As in the GT-3 test, the full image makes any byte that is not listed here required to be
  // zero.
  std::vector<int> image(394, 0);
  for (auto [t, v] : expected) image[t] = v;
  for (int t = 0; t <= 393; ++t) EXPECT_EQ(p.Data(t), image[t]) << "byte " << t;
}

TEST(GT5ToGT6, Table) {
  // Split times show the mapping. Bytes 166 and 167 holding 9 and 82 give 61 and 14 at 220 and
  // 221. The value 15 and 80 is longer than the GT-5 allows, so both bytes are zeroed with the
  // range warning.
  const Row rows[] = {
      {"FB/SG alone keeps the slot and its chain place", {{3, 1}},
       Join(kPlainChain, {{0, 1}, {2, 6}}), 0},
      {"FB/SG of the other kind", {{3, 1}, {24, 1}}, {{0, 1}, {2, 5}}, 0},
      {"CS/LM and TR: only the TR, which takes the TR/PAN's chain place",
       {{3, 2}, {1, 8}},
       Join(Seq(250, {1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10}), {{0, 1}, {2, 4}}),
       Bits({15})},
      {"CS/LM alone", {{3, 2}, {33, 1}},
       Join(kPlainChain, {{0, 1}, {2, 1}}), 0},
      {"AC in the slot stands where the MOD stood; the MOD block where the FB/SG stood",
       {{1, 1}, {81, 8}},
       Join(Seq(250, {5, 1, 2, 3, 4, 0, 6, 7, 8, 9, 10}), {{0, 1}, {2, 2}, {93, 1}, {95, 0}}),
       0},
      {"PAN goes to the MOD block, in the TR/PAN's chain place",
       {{1, 8}, {183, 1}},
       Join(Seq(250, {0, 1, 2, 3, 4, 6, 7, 5, 8, 9, 10}), {{0, 1}, {2, 4}, {93, 1}, {95, 6}}),
       0},
      {"PAN with the MOD on stays out of the MOD block", {{1, 9}, {183, 1}},
       {{2, 4}, {93, 1}, {95, 3}}, Bits({8})},
      {"PAN against a pedal on the MOD", {{1, 8}, {183, 1}, {7, 1}, {200, 44}},
       Join(Seq(250, {1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10}), {{2, 4}, {93, 0}, {95, 3}}),
       Bits({8})},
      {"TR and FB/SG: only the FB/SG", {{1, 8}, {3, 1}},
       Join(kPlainChain, {{0, 1}, {2, 6}}), Bits({0})},
      {"CS/LM gives way to a pedal on the slot", {{3, 2}, {33, 1}, {7, 1}},
       Join(kPlainChain, {{0, 1}, {2, 6}}), Bits({10})},
      {"TR gives way to a pedal on the slot", {{1, 8}, {7, 2}},
       Join(kPlainChain, {{0, 1}, {2, 6}}), Bits({0})},
      {"AC gives way to an assign on the slot", {{1, 1}, {81, 8}, {5, 1}},
       Join(kPlainChain, {{0, 1}, {2, 6}, {93, 1}}), Bits({9})},
      {"CS/LM and FB/SG", {{3, 3}}, {{0, 1}, {2, 6}}, Bits({14})},
      {"CS/LM and AC", {{3, 2}, {1, 1}, {81, 8}}, {{0, 1}, {2, 2}}, Bits({16})},
      {"AC and TR", {{1, 9}, {81, 8}}, {{2, 4}}, Bits({17})},
      {"AC and FB/SG", {{1, 1}, {81, 8}, {3, 1}}, {{0, 1}, {2, 6}}, Bits({18})},
      {"EXT OD/DS and OD", {{3, 8}, {2, 1}}, {{59, 1}, {61, 7}}, Bits({1})},
      {"EXT OD/DS takes the OD's chain place",
       Join({{3, 8}}, Seq(8, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3})),
       Join(Seq(250, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 2}), {{59, 1}, {61, 17}}),
       0},
      {"OD without EXT keeps its place",
       Seq(8, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3}),
       Seq(250, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
       0},
      {"second preamp channel of type 5", {{2, 4}, {68, 5}},
       {{66, 1}, {77, 1}, {78, 5}, {68, 12}, {70, 50}, {73, 50}, {75, 0}, {76, 1}}, 0},
      {"second preamp channel of type 1", {{2, 4}, {68, 1}}, {{78, 1}, {68, 2}}, 0},
      {"assign target the GT-6 lacks",
       Join(kExpOnVolume, {{5, 1}, {214, 18}, {217, 5}, {219, 6}, {220, 2}, {221, 7},
                           {222, 8}, {223, 9}}),
       {{298, 0}, {300, 0}, {301, 0}, {303, 0}, {305, 0}, {306, 3}, {307, 7}, {309, 9}},
       Bits({5})},
      {"assign source the GT-6 lacks", Join(kExpOnVolume, {{5, 1}, {214, 1}, {220, 4}}),
       {{298, 0}, {301, 24}, {306, 0}}, Bits({6})},
      {"assign on the OD type maps its values", Join(kExpOnVolume, {{5, 1}, {214, 21}, {217, 1},
                                                                    {219, 12}}),
       {{298, 1}, {301, 55}, {303, 9}, {305, 16}}, 0},
      {"EXP pedal on the foot volume", {{7, 1}, {200, 121}, {203, 20}, {205, 90}},
       {{277, 1}, {278, 20}, {279, 90}, {309, 0}}, 0},
      {"a source assign on the foot volume gives the EXP bytes and its record",
       {{7, 1}, {200, 1}, {202, 0}, {203, 30}, {205, 40}, {5, 8}, {262, 121}, {265, 11},
        {267, 22}},
       {{277, 1}, {278, 11}, {279, 22}, {334, 1}, {337, 24}, {339, 30}, {341, 40}, {345, 127}},
       0},
      {"the EXP record takes the first free assign",
       {{7, 1}, {200, 1}, {5, 3}, {214, 1}, {230, 1}},
       {{298, 1}, {310, 1}, {322, 1}, {325, 24}, {333, 127}}, 0},
      {"no free assign for the EXP pedal",
       {{7, 1}, {200, 1}, {4, 15}, {5, 15}},
       {{298, 1}, {309, 0}, {382, 1}, {393, 0}}, Bits({11})},
      {"delay time as a note", {{164, 1}, {168, 9}}, {{220, 92}, {221, 0}}, 0},
      {"second harmony voice: its pre-delay after the reserved byte",
       {{81, 2}, {97, 99}, {98, 1}, {99, 44}, {100, 70}, {101, 5}, {102, 80}},
       {{119, 1}, {120, 44}, {121, 70}, {122, 5}, {123, 80}}, 0},
      {"phaser step rate as a note", {{114, 107}}, {{102, 50}}, Bits({23})},
      {"delay time in milliseconds", {{166, 9}, {167, 82}}, {{220, 61}, {221, 14}}, 0},
      {"reverb time past 10.0 s", {{189, 100}}, {{237, 99}}, Bits({kWarnValueRange})},
      {"reverb low cut: the GT-6's starts at 55 Hz, one step up", {{191, 4}}, {{239, 3}}, 0},
      {"assign on the speaker type: an amplifier's own is the original cabinet",
       Join(kExpOnVolume, {{214, 37}, {217, 1}, {219, 9}}), {{301, 71}, {303, 1}, {305, 5}}, 0},
      {"reverse delay", {{165, 2}}, {{219, 0}}, Bits({4})},
      {"name: eleven characters and five spaces",
       {{342, 'A'}, {343, 'B'}, {352, 'K'}},
       {{261, 'A'}, {262, 'B'}, {271, 'K'}, {272, ' '}, {276, ' '}},
       0},
      {"note-synced rate", {{86, 1}, {87, 10}}, {{113, 39}}, 0},
      // Damaged source values: the nearest warning and a safe value, never a value above 127.
      {"note-synced rate past the byte", {{86, 1}, {87, 100}}, {{113, 0}},
       Bits({kWarnValueRange})},
      {"OD type past the table", {{54, 13}}, {{61, 0}}, Bits({2})},
      {"last preamp type", {{59, 15}}, {{68, 32}}, 0},
      {"preamp type past the GT-6's", {{59, 20}}, {{68, 0}}, Bits({3})},
      {"MOD type past the table switches the MOD off", {{1, 1}, {81, 10}}, {{93, 0}, {95, 0}},
       Bits({21})},
      {"delay longer than the GT-5's", {{166, 15}, {167, 80}}, {{220, 0}, {221, 0}},
       Bits({kWarnValueRange})},
      {"EXP pedal target the GT-6 lacks", {{7, 1}, {200, 18}},
       {{277, 0}, {298, 0}, {300, 0}, {301, 0}, {309, 0}}, Bits({5})},
      {"damaged chain gives the default order",
       Seq(8, {14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14}),
       kPlainChain,
       Bits({kWarnChainOrder})},
  };
  // A fresh patch for each row keeps the rows independent; flags are compared for equality.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    cPatch p = MakePatch(kGT5, row.source);
    ConvertGT5ToGT6(p);
    EXPECT_EQ(p.PatchFormat(), kGT6);
    EXPECT_EQ(p.ErrorFlags(), row.flags);
    // Only the listed bytes are checked, so a row does not constrain bytes it does not name.
    for (auto [t, v] : row.expected) EXPECT_EQ(p.Data(t), v) << "byte " << t;
  }
}

TEST(GT5ToGT6, AssignTargetMap) {
  struct Case {
    // The second to fourth values are passed straight after the target number. Target 47 gives 119
    // or 107 as the third value is 3 or 4. Target 50 gives 124 or 110 as the fourth value is 3 or
    // 4. Target 112 gives 85 only when the second value is 1. The last number that maps is 125.
    int n, b, c, d, expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},      {1, 0, 0, 0, 24},     {6, 0, 0, 0, 0},      {7, 0, 0, 0, 5},
      {8, 0, 0, 0, 0},      {18, 0, 0, 0, 32767}, {19, 0, 0, 0, 32767}, {44, 0, 0, 0, 85},
      {47, 0, 3, 0, 119},   {47, 0, 4, 0, 107},   {50, 0, 0, 3, 124},   {50, 0, 0, 4, 110},
      {90, 0, 0, 0, 0},     {104, 0, 0, 0, 32767}, {107, 0, 0, 0, 32767}, {112, 1, 0, 0, 85},
      {112, 0, 0, 0, 0},    {113, 1, 0, 0, 136},  {114, 0, 0, 0, 18},   {115, 0, 0, 0, 32767},
      {121, 0, 0, 0, 226},  {125, 0, 0, 0, 232},  {126, 0, 0, 0, 32767}, {-1, 0, 0, 0, 32767},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapAssignTargetGT5ToGT6(c.n, c.b, c.c, c.d), c.expected) << c.n;
}

}  // namespace
}  // namespace tnr::test
