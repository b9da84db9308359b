/*
 * Checks helpers that read patch bytes. They cover which parameter indices hold the first byte of
 * a two-byte value for each model, which assign first switches a given block, and whether a GT-10
 * chain entry is on. Further tests cover cutting a text at its first exclamation mark and
 * formatting a day-count date value as long text. Patches are built byte by byte with SetData, so
 * each case sets only the bytes the function under test reads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/DateValue.h"
#include "model/ParameterUtils.h"
#include "model/TwoByteParameters.h"

namespace tnr {
namespace {

// An index is two-byte only as the first byte of its pair and only for its own model: 247 counts
// for the GT-3 but not the GT-5, 248 is the second byte of 247, and model 4 has no list.
TEST(TwoByteParametersTest, FirstBytesOnlyAndOnlyOfTheirModel) {
  struct Case {
    int index;
    int32_t model;
    bool twoByte;
  };
  const Case cases[] = {
      {84, kGT3, true},    {247, kGT3, true},   {248, kGT3, false},  {251, kGT3, true},
      {247, kGT5, false},  {88, kGT5, true},    {218, kGT5, true},   {135, kGT6, true},
      {304, kGT6, true},   {305, kGT6, false},  {433, kGT8, true},   {529, kGT8, true},
      {542, kGT8, false},  {357, kGT10, true},  {1375, kGT10, true}, {1376, kGT10, false},
      {1387, kGT10, false}, {84, 4, false},     {-1, kGT3, false},   {0, kGT10, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsTwoByteParameter(c.index, c.model), c.twoByte) << c.index << " model " << c.model;
}

// The editor reads these as two bytes, the report these others; both must agree with the one
// shared list.
TEST(TwoByteParametersTest, HoldsBothTheEditorsAndTheReportsIndices) {
  struct Model {
    int32_t model;
    std::vector<int> editor, report;
  };
  const Model models[] = {
      {kGT3, {84, 92, 138, 202}, {84, 92, 138, 202, 232, 234, 236, 239, 241, 243, 247, 249, 251}},
      {kGT5, {88, 98, 124, 166}, {88, 98, 124, 166, 200, 202, 204, 206, 208, 210, 214, 216, 218}},
      {kGT6, {114, 119, 128, 163, 247},
       {114, 119, 128, 135, 163, 247, 282, 284, 286, 291, 293, 295, 300, 302, 304}},
      {kGT8, {342, 347, 356, 363, 426, 433, 438, 443, 480},
       {342, 347, 356, 363, 426, 438, 443, 480, 525, 527, 529}},
      {kGT10, {357, 361, 394, 400, 423, 827, 831, 864, 870, 893, 1212, 1217, 1222, 1268, 1312},
       {357, 361, 394, 400, 423, 827, 831, 864, 870, 893, 1212, 1217, 1222, 1268, 1312, 1371,
        1373, 1375}},
  };
  for (const Model& m : models) {
    for (int i : m.editor) EXPECT_TRUE(IsTwoByteParameter(i, m.model)) << i << " model " << m.model;
    for (int i : m.report) EXPECT_TRUE(IsTwoByteParameter(i, m.model)) << i << " model " << m.model;
    // adjacent_find with greater_equal finds the first neighbour pair that does not rise, so
    // reaching the end proves the list strictly ascends and holds no duplicate.
    const auto list = TwoByteParameters(m.model);
    EXPECT_TRUE(std::adjacent_find(list.begin(), list.end(), std::greater_equal<int>()) ==
                list.end())
        << "list of model " << m.model << " must ascend";
    // A second byte never starts another value.
    for (int i : list) EXPECT_FALSE(IsTwoByteParameter(i + 1, m.model)) << i + 1;
  }
}

// Splits value into two 7-bit bytes, high part first: 456 becomes 3 and 72, since 3 * 128 + 72 =
// 456.
void SetTwoByte(cPatch& p, int i, int value) {
  p.SetData(i, static_cast<uint8_t>(value / 128));
  p.SetData(i + 1, static_cast<uint8_t>(value % 128));
}

// FindBlockAssign returns the number of the first switched-on assign whose target lies in the
// block, or -1. On the GT-3 the assigns sit 16 bytes apart, switch byte first and two-byte target
// after, so assign 7 uses byte 358 and bytes 359..360.
TEST(FindBlockAssignTest, FirstSwitchedOnAssignIntoTheBlockWins) {
  cPatch p;  // GT-3 block 3 holds targets 48..53, block 4 54..66
  EXPECT_EQ(FindBlockAssign(p, 0, kGT3), -1);
  p.SetData(246, 1);
  SetTwoByte(p, 247, 50);
  EXPECT_EQ(FindBlockAssign(p, 3, kGT3), 0);
  // The pedal assign comes before assign 1 even when both target the block.
  p.SetData(231, 1);
  SetTwoByte(p, 232, 53);
  EXPECT_EQ(FindBlockAssign(p, 3, kGT3), 9);
  EXPECT_EQ(FindBlockAssign(p, 4, kGT3), -1);
  // A switch byte counts only when it is 1.
  p.SetData(231, 2);
  p.SetData(246, 0);
  p.SetData(246 + 16 * 7, 1);
  SetTwoByte(p, 247 + 16 * 7, 54);
  EXPECT_EQ(FindBlockAssign(p, 4, kGT3), 7);
  EXPECT_EQ(FindBlockAssign(p, 3, kGT3), -1);

  // The GT-5 keeps its assign switches as bits spread over bytes 4, 5 and 7 rather than one byte
  // per assign, so each case sets one bit and clears the one before.
  cPatch g5;  // GT-5: switch bits, one-byte targets; block 3 (the loop) holds 18..19, block 4 20..25
  g5.SetData(214 + 16 * 2, 20);
  g5.SetData(5, 0b0100);
  EXPECT_EQ(FindBlockAssign(g5, 4, kGT5), 2);
  g5.SetData(278 + 16 * 3, 25);
  g5.SetData(4, 0b1000);
  g5.SetData(5, 0);
  EXPECT_EQ(FindBlockAssign(g5, 4, kGT5), 7);
  g5.SetData(206, 20);
  g5.SetData(7, 0b10);
  EXPECT_EQ(FindBlockAssign(g5, 4, kGT5), 10);
  // The loop's send level is the loop's.
  g5.SetData(206, 19);
  // With assign 10 now pointing into block 3, block 4 falls back to assign 7.
  EXPECT_EQ(FindBlockAssign(g5, 4, kGT5), 7);
  EXPECT_EQ(FindBlockAssign(g5, 3, kGT5), 10);

  cPatch g6;  // GT-6: the pedal assign counts for block 9 without a target
  g6.SetData(277, 1);
  EXPECT_EQ(FindBlockAssign(g6, 9, kGT6), 9);
  EXPECT_EQ(FindBlockAssign(g6, 0, kGT6), -1);
  g6.SetData(280, 1);  // target 0: block 0
  EXPECT_EQ(FindBlockAssign(g6, 0, kGT6), 11);
  // Setting byte 289 as well leaves the result at assign 11.
  g6.SetData(289, 1);
  EXPECT_EQ(FindBlockAssign(g6, 0, kGT6), 11);

  // GT-8 assigns lie 17 bytes apart and GT-10 assigns 16; with model 4 any block gives -1.
  cPatch g8, g10;
  g8.SetData(523 + 17 * 4, 1);
  SetTwoByte(g8, 525 + 17 * 4, 456);  // GT-8 block 11
  EXPECT_EQ(FindBlockAssign(g8, 11, kGT8), 4);
  g10.SetData(1370 + 16 * 5, 1);
  SetTwoByte(g10, 1371 + 16 * 5, 590);  // GT-10 block 13
  EXPECT_EQ(FindBlockAssign(g10, 13, kGT10), 5);
  EXPECT_EQ(FindBlockAssign(g10, 13, 4), -1);
}

// Each entry reads its own bytes. Entries 2 and 3 share bytes 128..130 and take opposite states
// from byte 130 when byte 129 is 0. Entry 11 is on for byte 1279 of 1 or 4 but not 3. Entry 13 is
// off when nothing is set, while 15, 63 and -1 are on.
TEST(ChainEntryTest, OnStatesOfTheGT10Chain) {
  struct Case {
    int entry;
    std::vector<std::pair<int, int>> bytes;
    bool on;
  };
  const Case cases[] = {
      {0, {{64, 1}}, true},
      {0, {{64, 2}}, false},
      {2, {{128, 1}, {129, 1}, {130, 5}}, true},
      {2, {{128, 1}, {129, 0}, {130, 0}}, true},
      {2, {{128, 1}, {129, 0}, {130, 1}}, false},
      {3, {{128, 1}, {129, 0}, {130, 1}}, true},
      {3, {{128, 1}, {129, 0}, {130, 0}}, false},
      {3, {{128, 0}, {129, 1}}, false},
      {6, {{726, 1}}, true},
      {10, {{1274, 1}}, true},
      {11, {{1274, 2}, {1279, 1}}, true},
      {11, {{1274, 2}, {1279, 4}}, true},
      {11, {{1274, 2}, {1279, 3}}, false},
      {11, {{1274, 0}, {1279, 5}}, false},
      {12, {{1323, 3}}, true},
      {13, {}, false},
      {14, {{1331, 1}}, true},
      {15, {}, true},
      {63, {}, true},
      {-1, {}, true},
  };
  for (const Case& c : cases) {
    // A fresh GT-10 patch per case keeps the bytes of one case from reaching the next.
    cPatch p;
    p.SetPatchFormat(kGT10);
    for (auto [i, v] : c.bytes) p.SetData(i, static_cast<uint8_t>(v));
    EXPECT_EQ(ChainEntryOn(c.entry, p), c.on) << "entry " << c.entry;
  }
}

// Only the text before the first mark is kept, so a leading mark gives an empty text.
TEST(TextBeforeExclamationTest, CutsAtTheFirstMark) {
  EXPECT_EQ(TextBeforeExclamation("abc"), "abc");
  EXPECT_EQ(TextBeforeExclamation("Mode!Off!On"), "Mode");
  EXPECT_EQ(TextBeforeExclamation("!x"), "");
  EXPECT_EQ(TextBeforeExclamation(""), "");
}

// The value counts days and its fraction gives the time of day: 2.0 is 1 January 1900, 39510.5 is
// noon, and -1.25 is day -1 (29 December 1899) at 06:00. Times round to the nearest second, so
// 36526.999999 reaches the next midnight. NaN and values too large for a date give an empty text.
TEST(DateValueTest, LongDateText) {
  EXPECT_EQ(FormatLongDate(39510.5), "Monday 3 March 2008 at 12:00:00");
  EXPECT_EQ(FormatLongDate(2.0), "Monday 1 January 1900 at 00:00:00");
  EXPECT_EQ(FormatLongDate(36526.0), "Saturday 1 January 2000 at 00:00:00");
  EXPECT_EQ(FormatLongDate(36526.999999), "Sunday 2 January 2000 at 00:00:00");  // to the second
  EXPECT_EQ(FormatLongDate(-1.25), "Friday 29 December 1899 at 06:00:00");
  EXPECT_EQ(FormatLongDate(45000.0 + (13 * 3600 + 4 * 60 + 5) / 86400.0),
            "Wednesday 15 March 2023 at 13:04:05");
  EXPECT_EQ(FormatLongDate(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(FormatLongDate(1e300), "");
  // Today lies after 2024 and before 2200.
  const double now = DateValueNow();
  // Counting from 45000 = 15 March 2023, 45291 is the last day of 2023, so 45292 is 1 January
  // 2024.
  EXPECT_GT(now, 45292.0);
  EXPECT_LT(now, 109575.0);
}

}  // namespace
}  // namespace tnr
