/*
 * Checks the lookups that turn parameter values, indices and model numbers into display text from
 * the program's text tables. Most tests call the functions on one shared set of fixture tables and
 * compare exact strings. Where an input is out of range, the tests pin down whether the function
 * gives an empty text or no text at all (std::nullopt). A test that changes a table works on its
 * own copy, so the shared data stays as built.
 */
#include <gtest/gtest.h>

#include <string>

#include "ValueTextFixture.h"
#include "model/NameLists.h"
#include "model/ValueFormatter.h"

namespace tnr {
namespace {

using testing::MakeProgramData;

// Shared by every test here that only reads; a test that edits a table makes its own copy instead,
// as ChainEntryNamesInBothCases does.
const ProgramData kData = MakeProgramData();

TEST(NameListsTest, TypeNamesReadTheirListFromItsOffset) {
  const struct {
    TableText (*fn)(const ProgramData&, int32_t);
    int32_t n;
    const char* expected;
  } cases[] = {
      {TypeNameGT3, 1, "T5.1"},  {TypeNameGT3B, 0, "T5.13"}, {TypeNameGT5, 1, "T6.1"},
      {TypeNameGT5B, 0, "T6.11"}, {TypeNameGT6, 1, "T7.1"},  {TypeNameGT6B, 0, "T7.15"},
      {TypeNameGT8, 1, "T8.1"},  {TypeNameGT8B, 0, "T8.29"}, {TypeNameGT10, 0, "T110.6"},
  };
  // Streaming the expected text names the failing case, since the cases carry no other label.
  for (const auto& c : cases) EXPECT_EQ(c.fn(kData, c.n), c.expected) << c.expected;
  // TypeNameGT8B maps n = 0 to entry 29, so n = 35 asks for entry 64, which must give no text
  // rather than an empty one.
  EXPECT_EQ(TypeNameGT8B(kData, 64 - 29), std::nullopt);  // past the list
  EXPECT_EQ(TypeNameGT3(kData, -1), std::nullopt);
}

TEST(NameListsTest, SectionAndParameterNamesOfTheGT10) {
  // Indices 295 and 523 give the same entry while 296 gives entry 68, so the section text is not a
  // plain index into the table.
  EXPECT_EQ(SectionTextGT10(kData, 295), "T117.295");
  EXPECT_EQ(SectionTextGT10(kData, 296), "T117.68");
  EXPECT_EQ(SectionTextGT10(kData, 523), "T117.295");
  // Several indices share one name (144 and 176, 256 and 726, 704 and 1174), and gaps such as 15,
  // 18, 705 and 1502 give an empty string, not std::nullopt.
  const struct {
    int32_t index;
    const char* expected;
  } names[] = {
      {16, "T111.0"},     {17, "T111.1"},     {64, "T111.2\\tip"}, {132, "T111.30"},
      {144, "T111.31"},   {176, "T111.31"},   {204, "T111.59"},    {256, "T111.72"},
      {704, "T111.520"},  {726, "T111.72"},   {1174, "T111.520"},  {1210, "T111.521"},
      {1334, "T111.625"}, {1370, "T111.626"}, {1385, "T111.641"},  {1498, "T111.643"},
      {1500, "T111.645"}, {1501, "T111.646"}, {15, ""},            {18, ""},
      {705, ""},          {1502, ""},         {-1, ""},
  };
  for (const auto& c : names) EXPECT_EQ(ParamNameGT10(kData, c.index), c.expected) << c.index;
}

TEST(NameListsTest, ControllerChoices) {
  const struct {
    bool second;
    int32_t model;
    int32_t v;
    const char* expected;
  } cases[] = {
      {false, kGT3, 6, "T91.6"},      {false, kGT3, 7, "Midi CC#1"},  {false, kGT3, 37, "Midi CC#31"},
      {false, kGT3, 38, "Midi CC#64"}, {false, kGT3, 69, "Midi CC#95"}, {false, kGT3, 70, ""},
      {false, kGT5, 7, "T92.7"},      {false, kGT5, 70, "Midi CC#95"}, {false, kGT6, 6, "Midi CC#1"},
      {false, kGT8, 71, "Midi CC#95"}, {false, kGT10, 9, "T118.9"},    {false, kGT10, 41, "Midi CC#64"},
      {false, kGT10, 73, ""},          {false, 4, 0, ""},
      {true, kGT3, 7, "T95.7"},        {true, kGT3, 8, "Midi CC#1"},   {true, kGT5, 40, "Midi CC#64"},
      {true, kGT8, 8, "T97.8"},        {true, kGT10, 72, "Midi CC#95"}, {true, kGT6, 0, ""},
      {true, kGT6, -1, ""},
  };
  // For the GT-3 the first list gives table text up to 6, then 7..37 as Midi CC#1..31 (31 values)
  // and 38..69 as Midi CC#64..95 (32 values), so 70 is empty. The second list starts the CC
  // numbers one value later, at 8. An unknown model such as 4 gives an empty text.
  for (const auto& c : cases) {
    TableText t = c.second ? CCChoiceText2(kData, c.v, c.model) : CCChoiceText(kData, c.v, c.model);
    EXPECT_EQ(t, c.expected) << (c.second ? "second " : "first ") << c.model << " " << c.v;
  }
  // Only a negative value gives no text at all; a value past the end gives an empty one.
  EXPECT_EQ(CCChoiceText(kData, -1, kGT3), std::nullopt);
  EXPECT_EQ(CCChoiceText2(kData, -1, kGT10), std::nullopt);
}

// HarmonyStepText adds the shift to v, writes the sum back, and adds 12 once when the sum is
// negative: 30 - 40 = -10 becomes 2, and -3 becomes 9. Values 49, 50 and 51 give fixed words
// rather than table text.
TEST(NameListsTest, HarmonySteps) {
  const struct {
    int32_t v;
    int32_t shift;
    const char* expected;
    int32_t after;  // v written back
  } cases[] = {
      {24, 0, " T46.0", 24},      {0, 0, "-T46.0 vv", 0},      {5, 0, "-T46.5 v", 5},
      {13, 0, "-T46.1", 13},      {26, 0, "+T46.2\\tip", 26},  {40, 0, "+T46.4 ^", 40},
      {48, 0, "+T46.0 ^^", 48},   {30, -40, "+T46.2\\tip", 2}, {25, 3, "+T46.4", 28},
      {49, 5, "repeat", 49},      {50, 5, "end", 50},          {51, 5, "?", 51},
      {-3, 0, "T46.9", 9},
  };
  for (const auto& c : cases) {
    int32_t v = c.v;
    EXPECT_EQ(HarmonyStepText(kData, v, c.shift), c.expected) << c.v << " " << c.shift;
    EXPECT_EQ(v, c.after) << c.v << " " << c.shift;
  }
  // 0 - 20 = -20, and -20 + 12 = -8 stays below zero.
  int32_t v = 0;
  EXPECT_EQ(HarmonyStepText(kData, v, -20), std::nullopt);  // still negative after the octave
  // From 29 up the scale values name numbered scales: 29 is Scale1 and 35 is Scale7.
  EXPECT_EQ(HarmonyScaleText(kData, 0), "T45.0");
  EXPECT_EQ(HarmonyScaleText(kData, 29), "Scale1");
  EXPECT_EQ(HarmonyScaleText(kData, 35), "Scale7");
}

TEST(NameListsTest, CharacterAndDisplayWords) {
  EXPECT_EQ(ToneCharacterText(kData, 6, 5), "Flat");
  EXPECT_EQ(ToneCharacterText(kData, 2, 6), "Cut 7");
  EXPECT_EQ(ToneCharacterText(kData, 0, 7), "");
  EXPECT_EQ(ToneCharacterText(kData, 99, 3), std::nullopt);
  EXPECT_EQ(ToneCharacterText(kData, INT32_MIN, 0), std::nullopt);  // 2 - v overflows
  // AmpCharacterText takes no tables; a negative first argument or an unplaced pairing such as (0,
  // 7) gives an empty text.
  EXPECT_EQ(AmpCharacterText(6, 3), "British 3");
  EXPECT_EQ(AmpCharacterText(-1, 3), "");
  EXPECT_EQ(AmpCharacterText(6, 6), "Boost 2");
  EXPECT_EQ(AmpCharacterText(0, 7), "");
  EXPECT_EQ(OnOffFlatText(1), "Disp on");
  EXPECT_EQ(OnOffFlatText(2), "Disp on(flat)");
  EXPECT_EQ(OnOffFlatText(-1), "Disp ");
}

TEST(NameListsTest, ChainEntryNamesInBothCases) {
  ProgramData d = MakeProgramData();
  d.textTables[4][3] = "DELAY \xC4\x8A";  // Ä and Š lower to ä and š
  EXPECT_EQ(ChainEntryName(d, 3, true, kGT8), "DELAY \xC4\x8A");
  EXPECT_EQ(ChainEntryName(d, 3, false, kGT8), "delay \xE4\x9A");
  EXPECT_EQ(ChainEntryName(d, 1, true, kGT10), "T109.1");
  EXPECT_EQ(ChainEntryName(d, 0, true, 4), "");
  // Entries 64 and 256 lie beyond the GT-3's chain list and give no text, whereas an unknown model
  // gives an empty one.
  EXPECT_EQ(ChainEntryName(d, 256, true, kGT3), std::nullopt);
  EXPECT_EQ(ChainEntryName(d, 64, true, kGT3), std::nullopt);
}

TEST(BlockNamesTest, ChainBlockNames) {
  const char* expected[] = {"T109.0", "T109.1", "PRE",  "T109.4", "T109.5",  "T109.6",
                            "T109.7", "T109.8", "T109.9", "MSTR", "PDL WAH", "PDL BEND",
                            "PDL",    "S/R",    "NS 1",   "NS 2", ""};
  // Positions 0..16 cover the whole list; position 16 and negative positions give an empty name,
  // and some positions have fixed abbreviations rather than table text.
  for (int p = 0; p <= 16; ++p) EXPECT_EQ(ChainBlockName(kData, p), expected[p]) << p;
  EXPECT_EQ(ChainBlockName(kData, -1), "");
}

TEST(BlockNamesTest, BlockAbbreviations) {
  const struct {
    int32_t model;
    int32_t n;
    const char* expected;
  } cases[] = {
      {kGT3, -7, "SFX"},      {kGT3, 1, "SFX"},      {kGT3, 2, "SFX:AC"},  {kGT3, 25, "SFX:TR"},
      {kGT3, 26, "CS"},       {kGT3, 174, "MOD:SL"}, {kGT3, 203, "FV"},    {kGT3, 204, ""},
      {kGT5, -1, "FB"},       {kGT5, 5, "SG"},       {kGT5, 119, "MS"},    {kGT5, 125, "MMC"},
      {kGT5, 126, ""},        {kGT6, -1, "FX1"},     {kGT6, 1, "FX1"},     {kGT6, 2, "FX1"},
      {kGT6, 3, "FX1:CS"},    {kGT6, 229, "MS"},     {kGT6, 230, "DD"},    {kGT6, 236, "LVL"},
      {kGT6, 237, ""},        {kGT8, 2, "FX1"},      {kGT8, 3, "FX1:ACS"}, {kGT8, 467, "MS"},
      {kGT8, 468, "DD"},      {kGT8, 475, "DD"},     {kGT8, 476, "PRE/SP"}, {kGT8, 480, "INC/DEC"},
      {kGT8, 481, ""},        {4, 1, ""},
      // GT-10: the chain block, and in the effect blocks the type name of the section
      {kGT10, 0, "T109.0"},   {kGT10, 17, "PRE"},    {kGT10, 68, "T109.5:T110.6"},
      {kGT10, 300, "T109.6:T110.7"}, {kGT10, 295, "T109.5:T110.40"}, {kGT10, 524, "T109.7"},
      {kGT10, 589, "S/R"},    {kGT10, 601, ""},
  };
  // On the GT-3 and GT-6 a negative target gives the same abbreviation as target 1. For the GT-10
  // effect blocks, the result joins the chain block name and the section's type name with a colon,
  // as in T109.5:T110.6.
  for (const auto& c : cases) EXPECT_EQ(BlockAbbreviation(kData, c.n, c.model), c.expected)
      << "model " << c.model << " target " << c.n;
}

TEST(BlockNamesTest, TextBeforeBackslash) {
  // Only the text up to the first backslash is kept; a text without one comes back whole.
  EXPECT_EQ(TextBeforeBackslash("ab\\cd\\e"), "ab");
  EXPECT_EQ(TextBeforeBackslash("\\cd"), "");
  EXPECT_EQ(TextBeforeBackslash("abc"), "abc");
  EXPECT_EQ(TextBeforeBackslash(""), "");
}

}  // namespace
}  // namespace tnr
