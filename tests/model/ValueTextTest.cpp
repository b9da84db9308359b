#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "ValueTextFixture.h"
#include "model/NumberFormat.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

namespace tnr {
namespace {

using testing::MakeProgramData;

class ValueTextTest : public ::testing::Test {
 protected:
  ProgramData data = MakeProgramData();
  SystemDataStore sys;
  ValueFormatter fmt{data, sys};
};

struct CodeCase {
  int32_t model;
  int32_t code;
  int32_t value;
  const char* expected;
};

// Display-format code and value -> text, over every kind of rule. "Tn.k" is entry k of text
// table n; entry 2 of each table ends in "\tip".
const CodeCase kCodeCases[] = {
    // plain numbers and arithmetic
    {kGT8, 0, 57, "57"}, {kGT8, 0, -3, "-3"},
    {kGT8, 1, 24, "0"}, {kGT8, 1, 30, "+6"}, {kGT8, 1, 0, "-24"},
    {kGT8, 2, 73, "+23"}, {kGT8, 3, 50, "0"}, {kGT8, 3, 60, "+20"}, {kGT8, 3, 40, "-20"},
    {kGT8, 4, 5, "-5"}, {kGT8, 5, 0, "1"}, {kGT8, 12, 0, "40"},
    {kGT8, 6, 20, "0dB"}, {kGT8, 6, 32, "+12dB"}, {kGT8, 68, 0, "-20dB"}, {kGT8, 71, 21, "+1dB"},
    {kGT8, 74, 19, "-1dB"}, {kGT8, 75, 40, "+20dB"}, {kGT8, 17, 0, "-12dB"}, {kGT8, 17, 12, "0dB"},
    {kGT8, 7, 0, "0.1s"}, {kGT8, 7, 5, "0.6s"}, {kGT8, 7, 99, "10.0s"},
    {kGT8, 8, 50, "50%"}, {kGT8, 9, 50, "100%"}, {kGT8, 10, 300, "300ms"},
    {kGT8, 11, 0, "0.0ms"}, {kGT8, 11, 3, "1.5ms"}, {kGT8, 11, -3, "-1.5ms"},
    {kGT8, 14, 30, "31"}, {kGT8, 14, 31, "33"}, {kGT8, 24, 0, "1"},
    {kGT8, 15, 10, "0"}, {kGT8, 15, 0, "-10"}, {kGT8, 16, 7, "12\""},
    {kGT8, 25, 0, "Center"}, {kGT8, 25, 5, "5cm"}, {kGT8, 26, 0, "Decay"}, {kGT8, 26, 5, "4"},
    {kGT8, 28, 30, "L70-R30"}, {kGT8, 28, 0, "L100-R0"}, {kGT8, 28, 100, "L0-R100"},
    {kGT8, 49, 0, "P1"}, {kGT8, 50, 29, "Preset 30"}, {kGT8, 50, 30, "User 1"},
    {kGT8, 51, 0, "Scale 1"}, {kGT8, 62, 0, "Range1"},
    {kGT8, 153, 15, "16"}, {kGT8, 153, 16, "Rx"},
    {kGT8, 154, 0, "Off"}, {kGT8, 154, 31, "31"}, {kGT8, 154, 32, "33"},
    {kGT10, 154, 0, "Off"}, {kGT10, 154, 31, "31"}, {kGT10, 154, 32, "64"}, {kGT10, 154, 63, "95"},
    {kGT8, 175, 0, "435Hz"}, {kGT8, 175, 5, "440Hz"},
    {kGT8, 178, 5, "0"}, {kGT8, 178, 10, "+50"}, {kGT8, 178, 0, "-50"},
    {kGT8, 202, 0, "x1"}, {kGT8, 202, 3, "x8"},
    {kGT8, 10000, 30, "31"}, {kGT8, 10000, 31, "64"}, {kGT8, 19999, 0, "1"},
    // overflow near the 32-bit limits
    {kGT8, 3, INT32_MAX, "2147483647?"}, {kGT8, 4, INT32_MIN, "-2147483648?"},
    {kGT8, 5, INT32_MAX, "2147483647?"}, {kGT8, 175, INT32_MAX, "2147483647?"},
    {kGT8, 10000, INT32_MAX, "2147483647?"},
    // a limit, then the entries of a table
    {kGT8, 20, 100, "100"}, {kGT8, 20, 101, "T69.0"}, {kGT8, 21, 300, "300ms"},
    {kGT8, 22, 400, "400ms"},
    // pre-delays and the GT-8 and GT-10 short delay go on with the sixteenth note, as the delay
    // times; the older units' sub delay counts beats, four first
    {kGT3, 21, 301, "T68.0"}, {kGT5, 21, 307, "T68.6"}, {kGT6, 21, 301, "T68.0"},
    {kGT8, 21, 301, "T68.0"}, {kGT10, 21, 307, "T68.6"}, {kGT8, 22, 401, "T68.0"},
    {kGT8, 22, 412, "T68.11"}, {kGT10, 22, 401, "T68.0"}, {kGT10, 22, 407, "T68.6"},
    {kGT3, 22, 401, "T69.0"}, {kGT5, 22, 407, "T69.6"}, {kGT6, 22, 401, "T69.0"},
    // the GT-3 and GT-6 delay time counts beats, four first, too
    {kGT3, 23, 0, "0ms"}, {kGT3, 23, 90, "1800ms"}, {kGT3, 23, 91, "T69.0"}, {kGT6, 23, 92, "T69.1"},
    {kGT8, 29, 0, "Off"}, {kGT8, 29, 1, "0"}, {kGT8, 29, 101, "100"}, {kGT8, 29, 102, "T69.0"},
    {kGT8, 64, 1800, "1800ms"}, {kGT8, 64, 1801, "T68.0"}, {kGT8, 65, 901, "T68.0"},
    {kGT8, 66, 3400, "3400ms"}, {kGT8, 67, 1702, "T68.1"},
    {kGT8, 220, 1000, "1000ms"}, {kGT8, 220, 1001, "T68.0"},
    // The GT-10's delay times: milliseconds, then the thirteen notes up to the whole note.
    {kGT10, 221, 1670, "1670ms"}, {kGT10, 221, 1671, "T68.0"}, {kGT10, 221, 1683, "T68.12"},
    {kGT10, 222, 3399, "3399ms"}, {kGT10, 222, 3400, "T68.0"}, {kGT10, 222, 3412, "T68.12"},
    // table entries with the index moved
    {kGT8, 27, 6, "T69.6"}, {kGT8, 27, 7, "T69.8"}, {kGT8, 27, 8, "T69.9"}, {kGT8, 27, 9, "T69.11"},
    {kGT8, 59, 3, "T122.3"}, {kGT8, 61, 0, "T60.1"}, {kGT8, 61, 1, "T60.0"},
    {kGT8, 63, 0, "T122.2\\tip"}, {kGT8, 203, 0, "T122.4"}, {kGT8, 205, 1, "T122.7"},
    {kGT8, 224, 0, "T122.8"}, {kGT8, 92, 0, "Flat"}, {kGT8, 92, 1, "T44.0"},
    {kGT8, 182, 0, "Assignable"}, {kGT8, 182, 1, "T86.0"},
    {kGT8, 226, 17, "T116.17"}, {kGT8, 226, 18, "T116.19"},
    // entries as stored, and cut before the backslash
    {kGT8, 30, 1, "T20.1"}, {kGT8, 30, 2, "T20.2\\tip"}, {kGT8, 69, 1, "T41.1"},
    {kGT8, 83, 1, "T40.1"}, {kGT8, 101, 3, "T9.3"}, {kGT8, 223, 5, "T121.5"},
    {kGT8, 172, 0, "T105.0"}, {kGT8, 212, 9, "T119.9"},
    {kGT8, 186, 1, "T123.1"}, {kGT8, 192, 3, "T129.3"}, {kGT8, 198, 0, "T135.0"},
    {kGT8, 115, 2, "T75.2"}, {kGT8, 117, 2, "T27.2"}, {kGT8, 131, 1, "T25.1"},
    {kGT8, 134, 2, "T32.2"}, {kGT8, 136, 2, "T81.2"}, {kGT8, 138, 2, "T74.2"},
    {kGT8, 200, 2, "T113.2"}, {kGT8, 201, 2, "T114.2"},
    // fixed words
    {kGT8, 177, 0, "Patch data"}, {kGT8, 177, 1, "Always off"}, {kGT8, 177, 7, "Always on"},
    {kGT8, 184, 0, "Input"}, {kGT8, 184, 14, "Effect 14"}, {kGT8, 184, 15, "Output"},
    {kGT8, 184, 16, ""}, {kGT8, 213, 0, "Record"}, {kGT8, 213, 1, "Play"}, {kGT8, 214, 0, "Clear"},
    {kGT8, 215, 0, "Mute"}, {kGT8, 215, 2, "Play"}, {kGT8, 225, 0, "Off"},
    {kGT8, 225, 1, "Foot Volume"}, {kGT8, 225, 2, "Patch Level"}, {kGT8, 225, 3, ""},
    {kGT8, 180, 0, "Amp Ch A/B"}, {kGT8, 180, 1, "Solo On/Off"}, {kGT8, 180, 2, "T4.0"},
    {kGT8, 180, 13, "T4.11"}, {kGT8, 180, 14, "AMP CONTROL"}, {kGT8, 180, 15, "TUNER"},
    {kGT8, 180, 16, "Patch +"}, {kGT8, 180, 17, "Patch -"}, {kGT8, 180, 18, ""},
    // name lists and block names
    {kGT8, 84, 28, "T45.28"}, {kGT8, 84, 29, "Scale1"},
    {kGT8, 95, 6, "T91.6"}, {kGT8, 95, 7, "Midi CC#1"}, {kGT8, 95, 37, "Midi CC#31"},
    {kGT8, 95, 38, "Midi CC#64"}, {kGT8, 95, 69, "Midi CC#95"}, {kGT8, 95, 70, ""},
    {kGT8, 96, 7, "T92.7"}, {kGT8, 96, 8, "Midi CC#1"}, {kGT8, 97, 5, "T93.5"},
    {kGT8, 97, 68, "Midi CC#95"}, {kGT8, 148, 8, "T94.8"}, {kGT8, 148, 40, "Midi CC#64"},
    {kGT8, 104, 7, "T95.7"}, {kGT8, 104, 8, "Midi CC#1"}, {kGT8, 105, 71, "Midi CC#95"},
    {kGT8, 108, 203, "FV"}, {kGT8, 108, 204, ""}, {kGT8, 108, -5, "SFX"},
    {kGT8, 109, -1, "FB"}, {kGT8, 109, 125, "MMC"}, {kGT8, 110, 229, "MS"}, {kGT8, 110, 230, "DD"},
    {kGT8, 120, 0, "T5.0"}, {kGT8, 123, 0, "T5.13"}, {kGT8, 125, 0, "T6.11"},
    {kGT8, 126, 1, "T7.1"}, {kGT8, 128, 0, "T7.15"}, {kGT8, 129, 3, "T8.3"},
    {kGT8, 204, 0, "T110.6"}, {kGT8, 210, 295, "T117.295"}, {kGT8, 210, 296, "T117.68"},
    {kGT8, 206, 24, " T46.0"}, {kGT8, 206, 0, "-T46.0 vv"}, {kGT8, 206, 49, "repeat"},
    {kGT8, 155, 11, "TUNER"}, {kGT8, 155, 3, "T1.3"}, {kGT8, 156, 0, "T2.0"},
    {kGT8, 157, 10, "TUNER"}, {kGT8, 157, 11, "T3.11"},
    {kGT8, 158, 2, "Normal"}, {kGT8, 158, 0, "Tight 2"}, {kGT8, 158, 3, "Boomy 1"},
    {kGT8, 159, 0, "Mild 2"}, {kGT8, 159, 4, "Sharp 2"}, {kGT8, 160, 4, "Dark 1"},
    {kGT8, 160, 5, "Normal"}, {kGT8, 160, 7, "Bright 2"}, {kGT8, 161, 3, "T104.3"},
    {kGT8, 162, 0, "Cut 3"}, {kGT8, 163, 6, "Flat"}, {kGT8, 163, 8, "Boost 2"}, {kGT8, 164, 9, "Flat"},
    {kGT8, 165, 0, "Tight 4"}, {kGT8, 165, 9, "Normal"}, {kGT8, 166, 3, "Mild 2"},
    {kGT8, 166, 5, "Normal"}, {kGT8, 166, 6, "Sharp 1"}, {kGT8, 167, 0, "Normal"},
    {kGT8, 167, 3, "Bright 3"}, {kGT8, 168, 0, "JC-120"}, {kGT8, 168, 3, "American 3"},
    {kGT8, 168, 4, "British 1"}, {kGT8, 168, 7, ""}, {kGT8, 169, 3, "Type3"},
    {kGT8, 170, 0, "Cut 2"}, {kGT8, 170, 2, "Flat"}, {kGT8, 171, 5, "Boost 1"},
    {kGT8, 176, 0, "Disp off"}, {kGT8, 176, 3, "Disp on(d.flat)"}, {kGT8, 176, 4, "Disp "},
    // patch numbers by model
    {kGT3, 18, 0, "B01"}, {kGT6, 18, 4, "B05"}, {kGT8, 18, 34, "B35"}, {kGT5, 18, 0, "B1-1"},
    {kGT5, 18, 7, "B2-3"}, {kGT10, 18, 0, "U01"}, {kGT10, 18, 49, "U50"}, {kGT10, 18, 50, "P01"},
    {4, 18, 4, ""},
    // entries outside their tables, and tables never filled
    {kGT8, 22, 414, "414?"}, {kGT3, 22, 413, "413?"}, {kGT8, 27, 10, "10?"}, {kGT8, 27, -1, "-1?"}, {kGT8, 29, -1, "-1?"},
    {kGT8, 61, 2, "2?"}, {kGT8, 226, 19, "19?"}, {kGT8, 30, 3, "3?"}, {kGT8, 33, 0, "0?"},
    {kGT8, 95, -1, "-1?"}, {kGT8, 155, 64, "64?"}, {kGT8, 155, 256, "256?"},
    {kGT8, 180, 2 + 64, ""}, {kGT8, 201, 70, "70?"}, {kGT8, 202, 4, "4?"}, {kGT8, 202, -1, "-1?"},
    {kGT8, 206, -13, "-13?"},
    // codes without a rule
    {kGT8, 19, 5, ""}, {kGT8, 114, 5, ""}, {kGT8, 185, 5, ""}, {kGT8, 227, 1, ""},
    {kGT8, 9999, 1, ""}, {kGT8, 20000, 5, ""}, {kGT8, -3, 57, ""},
};

TEST_F(ValueTextTest, EveryKindOfCode) {
  for (const CodeCase& c : kCodeCases) {
    EXPECT_EQ(fmt.FormatValueText(c.value, c.model, c.code), c.expected)
        << "model " << c.model << " code " << c.code << " value " << c.value;
  }
}

TEST_F(ValueTextTest, OnlyTheCodesWithoutARuleGiveTheEmptyText) {
  auto noRule = [](int code) {
    return code == 19 || (code >= 76 && code <= 79) || code == 114 || code == 118 ||
           code == 119 || code == 127 || code == 179 || code == 185 || code == 199 ||
           code == 207 || (code >= 217 && code <= 219);
  };
  // User category 1 is named in the system data (unnamed, it reads empty, as the unit shows it).
  for (int i = 0; i < 8; ++i) sys.Set(19361 + 8 + i, static_cast<uint8_t>("Crunch  "[i]));
  for (int code = 0; code <= 226; ++code) {
    // Value 1 has a non-empty text under every rule.
    std::string text = fmt.FormatValueText(1, kGT8, code);
    EXPECT_EQ(text.empty(), noRule(code)) << "code " << code << " gave \"" << text << "\"";
  }
}

TEST_F(ValueTextTest, SignSwitchSelectsTheSignOfCode13) {
  const struct {
    int32_t sign;
    int32_t value;
    const char* expected;
  } cases[] = {{1, 5, "5"}, {-1, 5, "-5"}, {0, 5, "-5"}, {7, -5, "5"}, {1, INT32_MIN, "-2147483648"},
               {-1, INT32_MIN, "-2147483648?"}};
  for (const auto& c : cases) {
    fmt.SetSignSwitch(c.sign);
    EXPECT_EQ(fmt.FormatValueText(c.value, kGT8, 13), c.expected) << "sign " << c.sign;
  }
}

TEST_F(ValueTextTest, UserCategoryNamesComeFromTheSystemData) {
  const char* names[] = {"Lead    ", "Crunch  ", "  Clean ", "ABCDE   "};
  for (int n = 0; n < 4; ++n)
    for (int i = 0; i < 8; ++i) sys.Set(19361 + 8 * n + i, static_cast<uint8_t>(names[n][i]));
  EXPECT_EQ(fmt.FormatValueText(1, kGT10, 216), "Crunch");
  EXPECT_EQ(fmt.FormatValueText(2, kGT10, 216), "  Clean");  // only trailing blanks go
  EXPECT_EQ(fmt.FormatValueText(3, kGT10, 216), "ABCDE");
  EXPECT_EQ(fmt.FormatValueText(12, kGT10, 216), "T120.2\\tip");
  EXPECT_EQ(fmt.FormatValueText(10, kGT10, 216), "T120.0");
  EXPECT_EQ(fmt.FormatValueText(-1, kGT10, 216), "-1?");
}

// A user category whose name was never received (the store holds zeros) reads empty, as the unit
// shows it; control codes inside a name read as blanks. A zero never reaches the text.
TEST_F(ValueTextTest, UserCategoryNamesNeverHoldAZeroByte) {
  const struct {
    std::string bytes;
    const char* shown;
  } cases[] = {
      {std::string(8, '\0'), ""},
      {std::string("Fuz\0\0\0\0\0", 8), "Fuz"},
      {std::string("A\0B\x01    ", 8), "A B"},
      {std::string("\0\0Solo\0\0", 8), "  Solo"},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 8; ++i) sys.Set(19361 + 8 * 4 + i, static_cast<uint8_t>(c.bytes[static_cast<size_t>(i)]));
    const std::string text = fmt.FormatValueText(4, kGT10, 216);
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(text.find('\0'), std::string::npos);
  }
}

struct IndexCase {
  int32_t model;
  int64_t index;
  int32_t codeIn;
  int32_t value;
  const char* expected;
  int32_t codeOut;  // the code stored back
};

// The fixture's format-code table holds code (index mod 7) at every byte.
TEST_F(ValueTextTest, IndexLeadsToItsFormatCode) {
  const IndexCase cases[] = {
      {kGT8, 6, 0, 20, "0dB", 6},         // byte 6 holds code 6
      {kGT10, 1692, 0, 5, "6", 5},        // 1692 mod 7 = 5: v + 1
      {kGT8, 10012, 0, 40, "73", 10012},  // beyond the table: the index is the code
      {kGT8, -5, 0, 1, "2", 5},           // a negative code is taken positive
      {kGT3, 500, 0, 1, "", 500},         // beyond the GT-3 table, a code without a rule
      {kGT3, 374, 0, 1, "", 374},
      {kGT3, 373, 0, 1, "-49", 2},        // the last byte: code 2, v - 50
      {4, 0, 12, 1, "41", 12},            // no model, index 0: the code as passed
      {4, 0, -12, 1, "41", 12},
      {4, 5, 12, 1, "2", 5},              // no model has no table
      {kGT8, int64_t{INT32_MIN} - 1, 3, 57, "57?", 3},  // not a 32-bit code: nothing stored
      {kGT8, INT32_MIN, 3, 57, "57?", 3},
      {kGT8, INT64_MIN, 3, 57, "57?", 3},  // no positive counterpart at all
      {kGT8, INT64_MAX, 3, 57, "57?", 3},
  };
  for (const IndexCase& c : cases) {
    int32_t code = c.codeIn;
    EXPECT_EQ(fmt.FormatValueText(c.value, c.index, c.model, code), c.expected)
        << "model " << c.model << " index " << c.index;
    EXPECT_EQ(code, c.codeOut) << "model " << c.model << " index " << c.index;
  }
}

TEST_F(ValueTextTest, WithoutAnIndexTheCodeIsKept) {
  int32_t code = -3;
  EXPECT_EQ(fmt.FormatValueText(57, std::nullopt, kGT8, code), "");
  EXPECT_EQ(code, -3);
}

TEST_F(ValueTextTest, FormatTableThatIsMissingOrTooLong) {
  data.models[ModelSlot(kGT5)].formatCodes.push_back(6);  // a 354th entry that no byte has
  int32_t code = 0;
  EXPECT_EQ(fmt.FormatValueText(1, int64_t{353}, kGT5, code), "1?");
  EXPECT_EQ(fmt.FormatValueText(1, int64_t{352}, kGT5, code), "-49");  // 352 mod 7 = 2: v - 50
  data.models[ModelSlot(kGT6)].formatCodes.clear();
  EXPECT_EQ(fmt.FormatValueText(1, int64_t{10}, kGT6, code), "1?");
  EXPECT_EQ(fmt.FormatValueText(1, kGT6, 5), "2");  // the code given directly needs no table
}

TEST(NumberFormatTest, Patterns) {
  EXPECT_EQ(FormatSigned(12), "+12");
  EXPECT_EQ(FormatSigned(-3), "-3");
  EXPECT_EQ(FormatSigned(0, "dB"), "0dB");
  EXPECT_EQ(FormatSigned(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(FormatTwoDigits(4), "04");
  EXPECT_EQ(FormatTwoDigits(123), "123");
  EXPECT_EQ(FormatTwoDigits(-4), "-04");
  EXPECT_EQ(FormatOneDecimal(0.6f), "0.6");
  EXPECT_EQ(FormatOneDecimal(-0.04), "0.0");
  EXPECT_EQ(FormatOneDecimal(214748368.0), "214748368.0");
  EXPECT_EQ(FormatGrouped(0, ","), "0");
  EXPECT_EQ(FormatGrouped(999, ","), "999");
  EXPECT_EQ(FormatGrouped(1000, ","), "1,000");
  EXPECT_EQ(FormatGrouped(1200000, "."), "1.200.000");
  EXPECT_EQ(FormatGrouped(-1234567, "\u202F"), "-1\u202F234\u202F567");
  EXPECT_EQ(FormatGrouped(INT64_MIN, ","), "-9,223,372,036,854,775,808");
}

}  // namespace
}  // namespace tnr
