#include <gtest/gtest.h>

#include <algorithm>

#include "../support/FixtureProgramData.h"
#include "../support/PatchMessages.h"
#include "../support/ProgramDataFiles.h"
#include "ReportTestSupport.h"
#include "documents/TextDocument.h"
#include "files/PatchReport.h"
#include "model/SystemDataStore.h"

namespace tnr {
namespace {

using testing::Lines;

class PatchReportTest : public ::testing::Test {
 protected:
  PatchReportTest() : data_(testing::MakeFixtureProgramData(900)), fmt_(data_, system_) {}

  std::string Report(const cPatch& p, bool listAll, const ReportFileInfo& info = {}) {
    return PatchInfoText(fmt_, p, info, listAll);
  }
  std::vector<std::string> ReportLines(const cPatch& p, bool listAll) {
    return Lines(Report(p, listAll));
  }

  ProgramData data_;
  SystemDataStore system_;
  ValueFormatter fmt_;
};

void SetTwoByte(cPatch& p, int i, int v) {
  p.SetData(i, static_cast<uint8_t>(v / 128));
  p.SetData(i + 1, static_cast<uint8_t>(v % 128));
}

cPatch EmptyPatch(int32_t model) {
  cPatch p;
  p.SetPatchFormat(model);
  p.SetBank(2);
  p.SetNum(1);
  return p;
}

// One small patch per model: the first block switched on with its second type, the chain in
// order, assign 1 and the pedal assign switched on with targets, and the texts of the record.
cPatch SmallPatch(int32_t model) {
  cPatch p = EmptyPatch(model);
  p.SetName("Golden GT" + std::to_string(model));
  p.SetCreateDate(39510.5);
  p.SetCreator("Ann");
  p.SetInfoText("fixture patch");
  switch (model) {
    case kGT3:
      p.SetData(0, 1);
      p.SetData(1, 1);
      for (int k = 0; k < 12; ++k) p.SetData(208 + k, static_cast<uint8_t>(k));
      p.SetData(246, 1);
      SetTwoByte(p, 247, 30);
      p.SetData(231, 1);
      SetTwoByte(p, 232, 60);
      break;
    case kGT5:
      p.SetData(3, 1);
      p.SetData(24, 1);
      for (int k = 0; k < 15; ++k) p.SetData(8 + k, static_cast<uint8_t>(k));
      p.SetData(5, 1);
      p.SetData(214, 30);
      p.SetData(7, 1);
      p.SetData(200, 20);
      break;
    case kGT6:
      p.SetData(0, 1);
      p.SetData(2, 1);
      for (int k = 0; k < 11; ++k) p.SetData(250 + k, static_cast<uint8_t>(k));
      p.SetData(298, 1);
      SetTwoByte(p, 300, 42);
      p.SetData(277, 1);
      break;
    case kGT8:
      p.SetData(0, 1);
      p.SetData(2, 1);
      for (int k = 0; k < 14; ++k) p.SetData(486 + k, static_cast<uint8_t>(k));
      p.SetData(523, 1);
      SetTwoByte(p, 525, 140);
      p.SetData(520, 1);
      break;
    case kGT10: {
      p.SetData(64, 1);
      p.SetData(256, 1);
      p.SetData(257, 3);
      const int chain[18] = {0, 1, 2, 16, 3, 68, 69, 17, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
      for (int k = 0; k < 18; ++k) p.SetData(1338 + k, static_cast<uint8_t>(chain[k]));
      p.SetData(1370, 1);
      SetTwoByte(p, 1371, 10);
      break;
    }
  }
  return p;
}

ReportFileInfo SmallFileInfo() {
  ReportFileInfo info;
  info.createdOn = 39000.25;
  info.createdBy = "Maker";
  info.savedOn = 0;
  info.savedBy = "Nobody";  // no date: no line
  info.other = "General notes";
  return info;
}

TEST_F(PatchReportTest, GoldenTextOfOneSmallPatchPerModel) {
  for (int32_t model : kAllModels) {
    for (bool listAll : {true, false}) {
      const std::string name = "patch-gt" + std::to_string(model) + (listAll ? "-all" : "-short") +
                               ".txt";
      SCOPED_TRACE(name);
      testing::ExpectGolden(Report(SmallPatch(model), listAll, SmallFileInfo()), name);
    }
  }
}

TEST_F(PatchReportTest, HeaderLinesFollowWhatIsKnown) {
  cPatch p = SmallPatch(kGT8);
  auto lines = Lines(Report(p, false, SmallFileInfo()));
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "GT-8 Patch Information");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Patch file created on Tuesday 10 October 2006 at 06:00:00 by Maker");
  EXPECT_EQ(lines[3], "General information :");
  EXPECT_EQ(lines[4], "General notes");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "Patch  3-2: Golden GT8");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "Patch created on Monday 3 March 2008 at 12:00:00 by Ann");
  EXPECT_EQ(lines[9], "Patch information :");
  EXPECT_EQ(lines[10], "fixture patch");
  EXPECT_EQ(lines[11], "");

  // No dates: no date lines, whoever is named.
  p.SetCreateDate(1.0);
  ReportFileInfo info;
  info.createdBy = "Maker";
  info.savedOn = 40000.0;
  p.SetInfoText("");
  lines = Lines(Report(p, false, info));
  EXPECT_EQ(lines[2], "Patch last saved on Monday 6 July 2009 at 00:00:00");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Patch  3-2: Golden GT8");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "T4.0");  // the first block heading

  // A file's texts are kept with any zero byte they hold; the report shows each up to it, and its
  // patch name's zeros as blanks, so that the report holds no zero and is shown whole.
  const std::string zero(1, '\0');
  info = SmallFileInfo();
  info.createdBy = "Maker" + zero + "junk";
  info.other = "General" + zero + " notes";
  p = SmallPatch(kGT8);
  p.SetCreator(zero + "Ann");
  p.SetInfoText("fixture" + zero + "patch");
  p.SetData(507, 0);
  const std::string text = Report(p, false, info);
  EXPECT_EQ(text.find('\0'), std::string::npos);
  lines = Lines(text);
  EXPECT_EQ(lines[2], "Patch file created on Tuesday 10 October 2006 at 06:00:00 by Maker");
  EXPECT_EQ(lines[4], "General");
  EXPECT_EQ(lines[6], "Patch  3-2: Golden  T8");
  EXPECT_EQ(lines[8], "Patch created on Monday 3 March 2008 at 12:00:00");
  EXPECT_EQ(lines[10], "fixture");
}

// Values start in column 32; a label that reaches it pushes the value onto the next line.
TEST_F(PatchReportTest, ValuesStartInColumn32) {
  cPatch p = EmptyPatch(kGT3);
  p.SetData(178, 1);  // block 7 on
  p.SetData(179, 5);
  p.SetData(180, 6);
  p.SetData(181, 7);
  data_.textTables[9][179] = std::string(29, 'a');
  data_.textTables[9][180] = std::string(30, 'b');
  data_.textTables[9][181] = "Level!Low!High";
  const auto lines = ReportLines(p, false);
  auto at = std::find(lines.begin(), lines.end(), "  " + std::string(29, 'a') + "5");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(at[1], "  " + std::string(30, 'b'));
  EXPECT_EQ(at[2], std::string(31, ' ') + "6");
  EXPECT_EQ(at[3], "  Level" + std::string(24, ' ') + "7");
}

TEST_F(PatchReportTest, SwitchedOffBlocksShrinkUnlessAnAssignReachesThem) {
  cPatch p = EmptyPatch(kGT3);  // block 3 (bytes 48..53) off
  auto blockRows = [&](bool listAll) {
    const auto lines = ReportLines(p, listAll);
    auto at = std::find(lines.begin(), lines.end(), "T1.3");
    EXPECT_NE(at, lines.end());
    return std::vector<std::string>(at + 1, std::find(at, lines.end(), ""));
  };
  EXPECT_EQ(blockRows(false), std::vector<std::string>{"  T9.48" + std::string(24, ' ') + "0"});
  EXPECT_EQ(blockRows(true).size(), 6u);
  p.SetData(246, 1);  // assign 1 on, target 50 lies in block 3
  SetTwoByte(p, 247, 50);
  EXPECT_EQ(blockRows(false).size(), 6u);
  p.SetData(246, 0);
  EXPECT_EQ(blockRows(false).size(), 1u);

  cPatch g5 = EmptyPatch(kGT5);  // GT-5: the switch row alone
  const auto lines = ReportLines(g5, false);
  auto at = std::find(lines.begin(), lines.end(), "T2.3");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(at[1], "  T10.0" + std::string(24, ' ') + "T20.0");
  EXPECT_EQ(at[2], "");
}

TEST_F(PatchReportTest, TheGT10SecondEffectTakesItsTypeFromItsOwnByte) {
  cPatch p = EmptyPatch(kGT10);
  p.SetData(726, 1);
  p.SetData(727, 9);  // type 9: bytes 318..319 of the first effect, 788..789 here
  p.SetData(788, 11);
  p.SetData(789, 12);
  const std::string text = Report(p, false);
  EXPECT_NE(text.find("  T111.134" + std::string(21, ' ') + "11\r\n  T111.135" +
                      std::string(21, ' ') + "12\r\n\r\n"),
            std::string::npos)
      << text;
}

TEST_F(PatchReportTest, PedalAssignRowsFollowThePedalSwitch) {
  cPatch p = EmptyPatch(kGT8);
  p.SetData(520, 1);
  p.SetData(521, 3);
  p.SetData(517, 4);
  const std::string text = Report(p, false);
  EXPECT_NE(text.find("CTL Assign\r\n  T12.516"), std::string::npos);
  EXPECT_EQ(text.find("T12.517"), std::string::npos);
  EXPECT_NE(text.find("Pedal Assign\r\n  T12.520" + std::string(22, ' ') + "1\r\n  T12.521" +
                      std::string(22, ' ') + "3\r\n  T12.522"),
            std::string::npos)
      << text;
}

// Chain codes and type values that the unit does not have (damaged files) show as the number
// and "?" and never reach past a table.
TEST_F(PatchReportTest, StrayChainCodesAndTypesShowAPlaceholder) {
  cPatch p = SmallPatch(kGT3);
  p.SetData(208, 200);
  p.SetData(219, 12);
  p.SetData(77, 1);   // block 6 on, type 50
  p.SetData(78, 50);
  data_.models[ModelSlot(kGT3)].formatCodes[78] = 120;  // type names
  data_.textTables[5].resize(13);
  const auto lines = ReportLines(p, false);
  auto order = std::find(lines.begin(), lines.end(), "Effect Order");
  ASSERT_NE(order, lines.end());
  EXPECT_EQ(order[1].substr(0, 12), " In > 200? >");
  EXPECT_NE(order[1].find("> 12? > Out"), std::string::npos) << order[1];
  auto block6 = std::find(lines.begin(), lines.end(), "T1.6");
  ASSERT_NE(block6, lines.end());
  EXPECT_EQ(block6[1], "  T9.77" + std::string(24, ' ') + "1");
  EXPECT_EQ(block6[2], "  T9.78" + std::string(24, ' ') + "50?");
  EXPECT_EQ(block6[3], "");

  cPatch g10 = SmallPatch(kGT10);
  g10.SetData(1338, 90);  // low six bits 26: past the chain
  g10.SetData(1339, 127);
  const auto l10 = ReportLines(g10, true);
  auto o10 = std::find(l10.begin(), l10.end(), "Effect Order");
  ASSERT_NE(o10, l10.end());
  EXPECT_EQ(o10[1].substr(0, 21), " In > 90? > 127? > t1") << o10[1];

  data_.textTables[1].resize(4);  // block names cut short
  const auto cut = ReportLines(SmallPatch(kGT3), false);
  EXPECT_NE(std::find(cut.begin(), cut.end(), "5?"), cut.end());
}

// Every byte at its largest: the report is made for every model without reading past a table
// (the sanitizer build checks the reads).
TEST_F(PatchReportTest, AnyByteValuesAreReportedSafely) {
  for (int32_t model : kAllModels) {
    for (uint8_t fill : {uint8_t{127}, uint8_t{255}}) {
      cPatch p = EmptyPatch(model);
      for (int i = 0; i < kPatchBytes; ++i) p.SetData(i, fill);
      const std::string text = Report(p, true);
      EXPECT_NE(text.find("\r\nEffect Order\r\n"), std::string::npos) << model;
      EXPECT_NE(text.find("\r\nAssign 8\r\n"), std::string::npos) << model;
    }
  }
  cPatch unknown = EmptyPatch(4);
  EXPECT_EQ(Report(unknown, true), "");
}

TEST_F(PatchReportTest, HandsOverUnderItsTitleAndSetsTheSignSwitch) {
  testing::KeptText sink;
  cPatch p = SmallPatch(kGT6);
  p.SetData(68, 9);
  WritePatchInfo("GT-6 3-2 Golden GT6", p, {}, true, fmt_, sink);
  ASSERT_EQ(sink.calls, 1);
  EXPECT_EQ(sink.title, "GT-6 3-2 Golden GT6");
  EXPECT_EQ(sink.text, Report(p, true));
  EXPECT_EQ(fmt_.SignSwitch(), -1);
  p.SetData(68, 15);
  Report(p, true);
  EXPECT_EQ(fmt_.SignSwitch(), 1);
  cPatch g3 = SmallPatch(kGT3);
  g3.SetData(55, 4);
  Report(g3, true);
  EXPECT_EQ(fmt_.SignSwitch(), -1);
  Report(SmallPatch(kGT10), true);
  EXPECT_EQ(fmt_.SignSwitch(), 1);
}

std::string TrimmedRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A GT-10 field patch, read with the program's own data files, whose category is a user category
// while no GT-10 system data was received (the store holds zeros for the names), and whose name
// bytes are zeros: its report holds no zero byte, so the text window shows it whole rather than
// cut after the category. It is the report of the same patch in a system category but for the
// category row, which names no category.
TEST(PatchReportOfAFieldPatch, AUserCategoryWithoutSystemDataLeavesTheReportWhole) {
  ProgramData data;
  testing::LoadProgramData(data);
  SystemDataStore nothingReceived;
  ValueFormatter fmt(data, nothingReceived);
  testing::Targets t;
  testing::CountingQuestion yes;
  ASSERT_TRUE(t.Parse(testing::ReadFixture("gt10/patch-1784-1.syx"), yes));
  ASSERT_EQ(t.patches.size(), 1u);
  cPatch p = *t.patches[0];
  for (int k = 0; k < 16; ++k) p.SetData(k, 0);
  p.SetData(16, 10);  // a system category, named by the data files
  const std::vector<std::string> whole = Lines(PatchInfoText(fmt, p, {}, true));
  ASSERT_GT(whole.size(), 100u);
  EXPECT_EQ(whole[3], "Patch  " + p.Number() + ": ");

  for (int category : {0, 4, 9}) {
    SCOPED_TRACE(category);
    p.SetData(16, static_cast<uint8_t>(category));
    const std::string text = PatchInfoText(fmt, p, {}, true);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_FALSE(CutAtNul({reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), whole.size());
    EXPECT_EQ(lines.back(), whole.back());
    int differing = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      if (lines[k] == whole[k]) continue;
      ++differing;
      EXPECT_EQ(TrimmedRight(lines[k]), TrimmedRight(whole[k].substr(0, 31))) << whole[k];
    }
    EXPECT_EQ(differing, 1);
  }
}

}  // namespace
}  // namespace tnr
