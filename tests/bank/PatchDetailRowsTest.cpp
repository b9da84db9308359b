// The block rows and the user-scale marks of the details panel, from patch bytes, over the test
// text tables whose entry k of table n reads "Tn.k".
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../support/FixtureProgramData.h"
#include "../support/ProgramDataFiles.h"
#include "bank/GlobalsView.h"
#include "bank/PatchDetailRows.h"
#include "model/ModelCodes.h"
#include "model/NameLists.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

namespace tnr::testing {
namespace {

using Bytes = std::map<int, int>;

// Builds a zeroed patch of kPatchBytes bytes and writes only the listed bytes, so a case names
// just the switch and type bytes it needs. Each index must lie below kPatchBytes, and each value
// is cut to one byte.
std::vector<uint8_t> PatchOf(const Bytes& set) {
  std::vector<uint8_t> d(kPatchBytes, 0);
  for (auto [i, v] : set) d[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
  return d;
}

// Runs the detail rows over the fixture program data, whose tables make every expected text say
// which table and entry it came from. Type reads entry n of the table that f looks up. Code
// formats a value the way the formatter does for a model and a value code.
class DetailRowsTest : public ::testing::Test {
 protected:
  ProgramData data = MakeFixtureProgramData(40);
  SystemDataStore store;
  ValueFormatter formatter{data, store};
  std::string Type(TableText (*f)(const ProgramData&, int32_t), int n) { return f(data, n).value(); }
  std::string Code(int v, int32_t model, int code) { return formatter.FormatValueText(v, model, code); }
};

// Each case sets a block's switch and type bytes and checks one row. "T53.3" means entry 3 of
// table 53, and "Off" means the block's switch is clear. The GT-5 keeps its switches as bits. Byte
// 2 = 1 sets bit 0 (OD/DS), 2 sets only bit 1 (preamp), 8 sets bit 3 (EQ) and 7 leaves bit 3
// clear. The EQ row shows its switch as table 20's entry 0 or 1 rather than "Off". The GT-6 wah
// row shows the fixed text "Auto-Wah" only for mode byte 44 = 1.
TEST_F(DetailRowsTest, RowsFollowEachModelsBytes) {
  struct Case {
    int32_t model;
    Bytes bytes;
    int row;
    std::string expected;  // "" : worked out in the test body from `kind`
    const char* what;
  };
  const std::vector<Case> cases = {
      {kGT3, {{178, 1}, {179, 3}}, 7, "T53.3", "GT-3 delay on"},
      {kGT3, {{178, 0}, {179, 3}}, 7, "Off", "GT-3 delay off"},
      {kGT3, {{67, 1}}, 5, "T20.1", "GT-3 EQ has no off state"},
      {kGT3, {{54, 1}, {55, 2}}, 4, "T29.2", "GT-3 preamp"},
      {kGT5, {{2, 1}, {54, 2}}, 3, "T23.2", "GT-5 OD/DS is bit 0 of byte 2"},
      {kGT5, {{2, 2}, {54, 2}}, 3, "Off", "GT-5 bit 1 of byte 2 is the preamp, not OD/DS"},
      {kGT5, {{2, 2}, {59, 1}}, 4, "T30.1", "GT-5 preamp on"},
      {kGT5, {{2, 8}}, 5, "T20.1", "GT-5 EQ is bit 3 of byte 2"},
      {kGT5, {{2, 7}}, 5, "T20.0", "GT-5 EQ bit clear"},
      {kGT5, {{1, 4}, {177, 3}}, 8, "T63.3", "GT-5 chorus is bit 2 of byte 1"},
      {kGT5, {{0, 1}, {188, 3}}, 9, "T61.3", "GT-5 reverb is bit 0 of byte 0"},
      {kGT6, {{42, 1}, {44, 0}, {45, 2}, {56, 3}}, 1, "T26.2", "GT-6 wah mode 0"},
      {kGT6, {{42, 1}, {44, 1}, {45, 2}, {56, 3}}, 1, "Auto-Wah", "GT-6 wah mode 1"},
      {kGT6, {{42, 1}, {44, 2}, {45, 2}, {56, 3}}, 1, "T26.3", "GT-6 wah other mode"},
      {kGT6, {{42, 0}, {44, 1}}, 1, "Off", "GT-6 wah off"},
      {kGT8, {{430, 1}, {432, 5}}, 7, "T66.5", "GT-8 delay"},
      {kGT8, {{465, 1}, {467, 2}}, 9, "T62.2", "GT-8 reverb"},
      {kGT8, {{456, 1}, {458, 2}}, 8, "T63.2", "GT-8 chorus"},
      {kGT10, {{64, 1}, {65, 3}}, 0, "T14.3", "GT-10 CS/LM"},
      {kGT10, {{1258, 1}, {1259, 4}}, 8, "T62.4", "GT-10 reverb"},
      {kGT10, {{1258, 0}, {1259, 4}}, 8, "Off", "GT-10 reverb off"},
      {kGT10, {{240, 1}}, 3, "T20.1", "GT-10 EQ"},
  };
  for (const Case& c : cases) {
    const auto states = DetailStates(PatchOf(c.bytes), c.model, formatter);
    // Stops this test before indexing past a short result; a failing EXPECT would not.
    ASSERT_GT(states.size(), static_cast<size_t>(c.row)) << c.what;
    EXPECT_EQ(states[static_cast<size_t>(c.row)], c.expected) << c.what;
  }
}

// Each line sets a block's switch byte to 1 and its type byte, and expects the row to read that
// entry of the block's type table. For example GT-3 byte 0 = 1 and byte 1 = 2 give row 0 =
// TypeNameGT3 entry 2. The last two rows use formatter texts of value codes 117 and 200 instead.
TEST_F(DetailRowsTest, TypeNamesAndValueTextsTakeTheRightByte) {
  EXPECT_EQ(DetailStates(PatchOf({{0, 1}, {1, 2}}), kGT3, formatter)[0], Type(TypeNameGT3, 2));
  EXPECT_EQ(DetailStates(PatchOf({{77, 1}, {78, 3}}), kGT3, formatter)[6], Type(TypeNameGT3B, 3));
  EXPECT_EQ(DetailStates(PatchOf({{3, 1}, {24, 2}}), kGT5, formatter)[0], Type(TypeNameGT5, 2));
  EXPECT_EQ(DetailStates(PatchOf({{1, 1}, {81, 4}}), kGT5, formatter)[6], Type(TypeNameGT5B, 4));
  EXPECT_EQ(DetailStates(PatchOf({{93, 1}, {95, 5}}), kGT6, formatter)[5], Type(TypeNameGT6B, 5));
  EXPECT_EQ(DetailStates(PatchOf({{210, 1}, {212, 6}}), kGT8, formatter)[6], Type(TypeNameGT8B, 6));
  EXPECT_EQ(DetailStates(PatchOf({{726, 1}, {727, 7}}), kGT10, formatter)[5], Type(TypeNameGT10, 7));
  EXPECT_EQ(DetailStates(PatchOf({{139, 1}, {141, 3}}), kGT8, formatter)[2], Code(3, kGT8, 117));
  EXPECT_EQ(DetailStates(PatchOf({{112, 1}, {113, 4}}), kGT10, formatter)[1], Code(4, kGT10, 200));
}

// Over the program's own name lists: a block row names its type as the editor names that type
// byte, also for a type that the model's other effect block lacks or names otherwise.
TEST(DetailRowNames, EachBlockRowNamesItsTypeFromItsOwnList) {
  // Loads the program's real name lists, not the fixture, so the rows are compared with the
  // editor's own names.
  ProgramData data;
  LoadProgramData(data);
  SystemDataStore store;
  const ValueFormatter formatter{data, store};
  // The row the block fills, its switch byte, the switch's bit, and its type byte.
  struct Block {
    int row, sw, bit, type;  // bit -1: the switch is the whole byte
  };
  struct Case {
    int32_t model;
    Block checked, other;  // other: the model's other block with its own type list
    int value;
    bool listsDiffer;  // the GT-10's two FX blocks share one list
  };
  // For example, GT-5 Mod turns on through bit 0 of byte 1 and keeps its type in byte 81, which
  // row 6 shows.
  const Block gt3Sfx{0, 0, -1, 1}, gt3Mod{6, 77, -1, 78};
  const Block gt5FbSg{0, 3, 0, 24}, gt5Mod{6, 1, 0, 81};
  const Block gt6Fx1{0, 0, -1, 2}, gt6Fx2{5, 93, -1, 95};
  const Block gt8Fx1{0, 0, -1, 2}, gt8Fx2{6, 210, -1, 212};
  const Block gt10Fx1{4, 256, -1, 257}, gt10Fx2{5, 726, -1, 727};
  const std::vector<Case> cases = {
      {kGT3, gt3Mod, gt3Sfx, 0, true},    {kGT3, gt3Sfx, gt3Mod, 2, true},
      {kGT5, gt5Mod, gt5FbSg, 0, true},   {kGT6, gt6Fx2, gt6Fx1, 2, true},
      {kGT6, gt6Fx1, gt6Fx2, 0, true},    {kGT8, gt8Fx2, gt8Fx1, 22, true},
      {kGT8, gt8Fx2, gt8Fx1, 28, true},   {kGT8, gt8Fx2, gt8Fx1, 32, true},
      {kGT8, gt8Fx1, gt8Fx2, 21, false},  {kGT10, gt10Fx2, gt10Fx1, 16, false},
      {kGT10, gt10Fx1, gt10Fx2, 33, false},
  };
  for (const Case& c : cases) {
    const auto row = [&](const Block& b) {
      // Turns the block on: a whole-byte switch gets 1, and a bit switch gets only its own bit
      // (bit 0 gives 1).
      Bytes bytes{{b.type, c.value}, {b.sw, b.bit < 0 ? 1 : 1 << b.bit}};
      return DetailStates(PatchOf(bytes), c.model, formatter).at(static_cast<size_t>(b.row));
    };
    int32_t code = 0;
    // The editor's text for this value of this type byte, which the row has to match word for
    // word.
    const std::string editor = formatter.FormatValueText(c.value, c.checked.type, c.model, code);
    const std::string what = "GT-" + std::to_string(c.model) + " byte " + std::to_string(c.checked.type) +
                             " = " + std::to_string(c.value);
    // An empty text, or one ending in '?', would mean the value lies outside the list, and the
    // comparison would prove nothing.
    ASSERT_FALSE(editor.empty() || editor.back() == '?') << what;
    EXPECT_EQ(row(c.checked), editor) << what;
    // The same value in the other block's type byte has to read differently, which shows that each
    // row uses its own list. This is skipped for the GT-8 FX1 and GT-10 cases, whose two blocks
    // give the same name.
    if (c.listsDiffer) {
      EXPECT_NE(row(c.other), editor) << what << ": the other block's list names it alike";
    }
  }
}

// Channel B's pre-amp shows only in single-channel mode with B chosen.
TEST_F(DetailRowsTest, PreampShowsTheChannelInUse) {
  // sw is the pre-amp switch byte. The mode sits in byte mode, and the chosen channel in byte mode
  // + 1. typeA and typeB are the two channels' type bytes, and code formats them.
  struct Case {
    int32_t model;
    int sw, mode, typeA, typeB, code, row;
  };
  for (const Case c : {Case{kGT8, 157, 159, 163, 180, 134, 4}, Case{kGT10, 128, 129, 144, 176, 201, 2}}) {
    // Channel A's type byte is set to 6 and B's to 5, so the row's text tells which byte it read.
    // The ASSERT makes sure the two texts differ.
    const std::string a = Code(6, c.model, c.code), b = Code(5, c.model, c.code);
    ASSERT_NE(a, b);
    auto row = [&](int mode, int chosen) {
      return DetailStates(PatchOf({{c.sw, 1}, {c.mode, mode}, {c.mode + 1, chosen}, {c.typeA, 6}, {c.typeB, 5}}),
                          c.model, formatter)[static_cast<size_t>(c.row)];
    };
    // Only mode 0 with channel 1 chosen shows B. Mode 0 with channel 0 chosen, and modes 1 and 2,
    // show A.
    EXPECT_EQ(row(0, 1), b) << c.model;
    EXPECT_EQ(row(0, 0), a) << c.model;
    EXPECT_EQ(row(1, 1), a) << c.model;
    EXPECT_EQ(row(2, 1), a) << c.model;
  }
}

// GT-6 and GT-10 give 9 rows, and GT-3, GT-5 and GT-8 give 10. A model code that the rows do not
// know (4) gives an empty list.
TEST_F(DetailRowsTest, ModelsWithNineBlocksGiveNineRows) {
  EXPECT_EQ(DetailStates(PatchOf({}), kGT3, formatter).size(), 10u);
  EXPECT_EQ(DetailStates(PatchOf({}), kGT5, formatter).size(), 10u);
  EXPECT_EQ(DetailStates(PatchOf({}), kGT6, formatter).size(), 9u);
  EXPECT_EQ(DetailStates(PatchOf({}), kGT8, formatter).size(), 10u);
  EXPECT_EQ(DetailStates(PatchOf({}), kGT10, formatter).size(), 9u);
  EXPECT_TRUE(DetailStates(PatchOf({}), 4, formatter).empty());
}

// A type outside its list marks its own row and leaves the others to show this patch.
TEST_F(DetailRowsTest, ATypeOutsideItsListShowsAQuestionMarkInItsRowOnly) {
  // The GT-3 delay type 90 lies outside its list, so row 7 reads "?". The reverb row (9) and the
  // EQ row (5) still read from their own bytes. GT-8 delay row 7 and chorus row 8 behave the same
  // way.
  const auto states = DetailStates(PatchOf({{178, 1}, {179, 90}, {193, 1}, {194, 2}}), kGT3, formatter);
  EXPECT_EQ(states[7], "?");
  EXPECT_EQ(states[9], "T61.2");
  EXPECT_EQ(states[5], "T20.0");
  const auto gt8 = DetailStates(PatchOf({{430, 1}, {432, 90}, {456, 1}, {458, 1}}), kGT8, formatter);
  EXPECT_EQ(gt8[7], "?");
  EXPECT_EQ(gt8[8], "T63.1");
}

// The marks are the user scale of voice 1, the user scale of voice 2 and the user phrase, with -1
// for none. The cases follow one rule: a scale value v of 29 or more gives v − 29 (31 gives 2, 33
// gives 4), and a phrase value of 30 or more gives v − 30. The GT-5 instead has a user-scale
// switch byte per voice (86, 95) and a number byte after it. Every mark is -1 when the block is
// off or its type is neither harmonist nor auto riff.
TEST(DetailMarks, UserScalesAndPhrasePerModel) {
  struct Case {
    int32_t model;
    Bytes bytes;
    DetailMarks expected;
    const char* what;
  };
  const std::vector<Case> cases = {
      {kGT3, {{77, 1}, {78, 0}, {83, 28}}, {-1, -1, -1}, "GT-3 harmony 28 is no user scale"},
      {kGT3, {{77, 1}, {78, 0}, {83, 29}, {91, 31}}, {0, 2, -1}, "GT-3 harmony 29 is user scale 0"},
      {kGT3, {{77, 0}, {78, 0}, {83, 29}}, {-1, -1, -1}, "GT-3 Mod off"},
      {kGT3, {{77, 1}, {78, 3}, {111, 30}, {83, 29}}, {-1, -1, 0}, "GT-3 auto riff"},
      {kGT3, {{77, 1}, {78, 3}, {111, 29}}, {-1, -1, -1}, "GT-3 phrase 29 is no user phrase"},
      {kGT5, {{1, 1}, {81, 0}, {86, 1}, {87, 4}}, {4, -1, -1}, "GT-5 user-scale switch of voice 1"},
      {kGT5, {{1, 1}, {81, 0}, {95, 1}, {96, 2}, {87, 4}}, {-1, 2, -1}, "GT-5 voice 2 only"},
      {kGT5, {{1, 0}, {81, 0}, {86, 1}, {87, 4}}, {-1, -1, -1}, "GT-5 Mod off"},
      {kGT5, {{1, 1}, {81, 1}, {86, 1}, {87, 4}}, {-1, -1, -1}, "GT-5 Mod not the harmonist"},
      {kGT6, {{93, 1}, {95, 2}, {113, 30}, {118, 29}}, {1, 0, -1}, "GT-6 harmonist"},
      {kGT6, {{93, 1}, {95, 13}, {182, 31}}, {-1, -1, 1}, "GT-6 auto riff"},
      {kGT8, {{210, 1}, {212, 22}, {341, 28}, {346, 33}}, {-1, 4, -1}, "GT-8 harmonist"},
      {kGT8, {{210, 1}, {212, 28}, {390, 30}}, {-1, -1, 0}, "GT-8 auto riff"},
      {kGT10, {{726, 1}, {727, 16}, {826, 29}}, {0, -1, -1}, "GT-10 FX2 harmonist"},
      {kGT10, {{256, 1}, {257, 16}, {356, 30}, {360, 29}}, {-1, 0, -1}, "GT-10 exactly 29 counts"},
      {kGT10, {{256, 1}, {257, 17}, {468, 30}}, {-1, -1, 0}, "GT-10 FX1 auto riff"},
      {kGT10, {{256, 0}, {257, 17}, {468, 30}}, {-1, -1, -1}, "GT-10 FX1 off"},
  };
  for (const Case& c : cases) EXPECT_EQ(DetailMarksOf(PatchOf(c.bytes), c.model), c.expected) << c.what;
}

// The system settings window's boxes: (model, byte, value) -> box text.
TEST_F(DetailRowsTest, GlobalsTextsPerModel) {
  struct Case {
    int32_t model;
    int byte, value, box;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {kGT10, 2478, 20, 1, "+8dB"},  {kGT8, 2362, 20, 1, "0dB"},     {kGT3, 2, 26, 1, "+6dB"},
      {kGT3, 5, 50, 4, "100%"},      {kGT10, 2487, 50, 4, "100%"},   {kGT8, 2367, 50, 4, "100%"},
      {kGT10, 2488, 1, 16, "+4dBu"}, {kGT10, 2488, 2, 16, ""},       {kGT10, 2484, 1, 17, "system"},
      {kGT10, 2483, 3, 18, "usb"},   {kGT10, 2483, 4, 18, ""},       {kGT10, 2486, 14, 3, "-6dB"},
      {kGT8, 2361, 2, 0, "T72.2"},   {kGT10, 17, 3, 0, "T72.3"},     {kGT6, 1, 1, 0, "T71.1"},
      {kGT3, 1, 90, 0, ""},          {kGT5, 6, 2, 5, "T73.2"},       {kGT10, 2481, 3, 7, "T42.3"},
      {kGT10, 2472, 26, 10, "+6dB"},    {kGT10, 2473, 14, 11, "-6dB"},
  };
  for (const Case& c : cases) {
    const GlobalsView v = GlobalsViewOf(
        c.model, [&c](int i) { return static_cast<uint8_t>(i == c.byte ? c.value : 0); }, formatter);
    EXPECT_EQ(v.values[static_cast<size_t>(c.box)], c.expected)
        << "GT-" << c.model << " byte " << c.byte << " = " << c.value;
  }
}

// With every byte zero, checks the per-model window width, the output caption and which boxes,
// labels and divider are shown. An unknown model (4) gives width 0 and shows nothing.
TEST_F(DetailRowsTest, GlobalsBoxesShownPerModel) {
  auto view = [&](int32_t model) { return GlobalsViewOf(model, [](int) { return uint8_t{0}; }, formatter); };
  const GlobalsView gt3 = view(kGT3), gt5 = view(kGT5), gt8 = view(kGT8), gt10 = view(kGT10);
  EXPECT_EQ(gt3.width, 4215);
  EXPECT_EQ(gt10.width, 7755);
  EXPECT_EQ(gt3.outputCaption, "Your setting");
  EXPECT_EQ(gt8.outputCaption, "Output select");
  for (int i = 5; i < GlobalsView::kValues; ++i) EXPECT_FALSE(gt3.valueShown[static_cast<size_t>(i)]) << i;
  EXPECT_FALSE(gt3.dividerShown);
  EXPECT_TRUE(gt5.valueShown[5] && gt5.labelShown[6]);
  EXPECT_FALSE(gt5.valueShown[6]);
  EXPECT_TRUE(gt8.valueShown[6] && gt8.valueShown[7] && gt8.labelShown[5]);
  EXPECT_FALSE(gt8.valueShown[8]);
  EXPECT_TRUE(gt10.dividerShown && gt10.valueShown[18] && gt10.labelShown[14]);
  EXPECT_FALSE(gt10.labelShown[13]);
  // Boxes a model does not fill stay empty.
  EXPECT_EQ(gt3.values[6], "");
  const GlobalsView none = view(4);
  EXPECT_EQ(none.width, 0);
  EXPECT_FALSE(none.valueShown[0]);
}

}  // namespace
}  // namespace tnr::testing
