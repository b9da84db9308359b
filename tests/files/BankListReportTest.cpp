#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "files/BankListReport.h"

namespace tnr {
namespace {

using testing::Lines;

struct Window {
  std::vector<cPatch> patches;
  BankContents contents;
};

// Places patches named `names` at the given places; the model comes from the first patch.
Window MakeWindow(int32_t model, std::vector<std::tuple<int, int, std::string>> places) {
  Window w;
  w.patches.reserve(places.size());
  for (auto& [bank, patch, name] : places) {
    cPatch p;
    p.SetPatchFormat(model);
    p.SetName(name);
    w.patches.push_back(p);
    w.contents.map[bank][patch] = static_cast<int32_t>(w.patches.size());
  }
  w.contents.model = model;
  for (const cPatch& p : w.patches) w.contents.patches.push_back(&p);
  return w;
}

TEST(BankListReportTest, GT5Window) {
  Window w = MakeWindow(kGT5, {{0, 0, "Clean"}, {0, 4, "Lead Solo 1"}, {7, 2, "Ab"},
                               {19, 3, "Last"}, {20, 0, "Temp"}});
  const std::string text = BankListText("gt5 set.syx", w.contents, 39510.5);
  testing::ExpectGolden(text, "banklist-gt5.txt");
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 4u + 20 + 1);
  EXPECT_EQ(lines[0], "File: gt5 set.syx (GT-5)");
  EXPECT_EQ(lines[1], "Monday 3 March 2008 at 12:00:00");
  EXPECT_EQ(lines[3], "             Patch 1        Patch 2        Patch 3        Patch 4        Patch 5");
  // Bank row 7 is bank 2-3; labels are 11 wide, the temporary one 10.
  EXPECT_EQ(lines[4 + 7].substr(0, 11 + 15 + 15 + 11), "Bank 2-3   " + std::string(30, ' ') +
                                                         "     Ab    ");
  EXPECT_EQ(lines[4], "Bank 1-1      Clean       " + std::string(3 * 15, ' ') + "Lead Solo 1    ");
  EXPECT_EQ(lines.back(), "tmp" + std::string(11, ' ') + "Temp   ");
}

TEST(BankListReportTest, GT10Window) {
  Window w = MakeWindow(kGT10, {{0, 0, "Fives"}, {8, 3, "Sixteen chars ok"}, {9, 1, "x"},
                                {49, 2, "Odd"}});
  const std::string text = BankListText("C:\\sets\\gt10.syx", w.contents, 2.0);
  testing::ExpectGolden(text, "banklist-gt10.txt");
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 4u + 50 + 1);
  EXPECT_EQ(lines[3], std::string(15, ' ') + "Patch 1" + std::string(13, ' ') + "Patch 2" +
                          std::string(13, ' ') + "Patch 3" + std::string(13, ' ') + "Patch 4");
  // A 5-character name gets 6 blanks before and 5 after it in a 16-wide column.
  EXPECT_EQ(lines[4], "Bank  1   " + std::string(6, ' ') + "Fives" + std::string(5, ' ') + "    " +
                          std::string(3 * 20, ' '));
  EXPECT_EQ(lines[4 + 8].substr(10 + 60), "Sixteen chars ok    ");
  EXPECT_EQ(lines[4 + 9].substr(0, 10), "Bank 10   ");
  // An empty bank: the label and four empty cells, each followed by four blanks.
  EXPECT_EQ(lines[4 + 20], "Bank 21   " + std::string(4 * 20, ' '));
  // No temporary patch: "tmp", seven blanks and an empty cell.
  EXPECT_EQ(lines.back(), "tmp" + std::string(7 + 16, ' '));
}

TEST(BankListReportTest, EntriesThatNameNoPatchAreEmptyCells) {
  Window w = MakeWindow(kGT8, {{0, 0, "Kept"}});
  w.contents.map[0][1] = 5;   // past the collection
  w.contents.map[0][2] = -1;  // not a place the list shows
  const auto lines = Lines(BankListText("t", w.contents, 2.0));
  EXPECT_EQ(lines[4], "Bank  1   " + std::string(6, ' ') + "Kept" + std::string(6, ' ') + "    " +
                          std::string(3 * 20, ' '));
}

TEST(BankListReportTest, HandsTheListOverOnlyWhenThereIsOne) {
  testing::KeptText sink;
  Window empty = MakeWindow(kGT3, {});
  WriteBankList("none", empty.contents, sink);
  EXPECT_EQ(sink.calls, 0);
  Window w = MakeWindow(kGT3, {{34, 3, "Eleven char"}});
  WriteBankList("mine [not saved yet]", w.contents, sink);
  ASSERT_EQ(sink.calls, 1);
  EXPECT_EQ(sink.title, "mine [not saved yet]");
  const auto lines = Lines(sink.text);
  ASSERT_EQ(lines.size(), 4u + 35 + 1);
  EXPECT_EQ(lines[0], "File: mine [not saved yet] (GT-3)");
  EXPECT_EQ(lines[3], std::string(12, ' ') + "Patch 1        Patch 2        Patch 3        Patch 4");
  EXPECT_EQ(lines[4 + 34], "Bank 35   " + std::string(3 * 15, ' ') + "Eleven char    ");
}

// The title is the window's file name as the file system names it (UTF-8); the list is ANSI text
// and names the file in ANSI.
TEST(BankListReportTest, AFileNameBeyondAsciiTitlesTheWindowAsItIsAndReadsRightInTheList) {
  testing::KeptText sink;
  Window w = MakeWindow(kGT6, {{0, 0, "Clean"}});
  const std::string title = "Gitarrenkl\xC3\xA4nge-\xC3\x9F.syx";
  WriteBankList(title, w.contents, sink);
  ASSERT_EQ(sink.calls, 1);
  EXPECT_EQ(sink.title, title);
  EXPECT_EQ(Lines(sink.text)[0], "File: Gitarrenkl\xE4nge-\xDF.syx (GT-6)");
}

}  // namespace
}  // namespace tnr
