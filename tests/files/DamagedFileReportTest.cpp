/*
 * Checks how a parse result's damage is told to the user: DamagedFileText builds the message text,
 * and ReportDamagedFile shows that same text as one exclamation message, or shows nothing when the
 * text is empty. The first test drives both through a table of results built by hand. The second
 * builds a real patch file, corrupts one byte, parses it, and reports what the parse recorded.
 */
#include "files/DamagedFileReport.h"

#include <gtest/gtest.h>

#include "FilesTestSupport.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

using testing::Bytes;
using testing::RecordedMessages;

// Only the damaged-message count and the incomplete patches are set; every other field keeps its
// default.
ParseResult Damaged(int messages, std::vector<IncompletePatch> patches) {
  ParseResult r;
  r.damagedMessages = messages;
  r.incompletePatches = std::move(patches);
  return r;
}

TEST(DamagedFileReportTest, TellsTheFileIsDamagedAndNamesTheIncompletePatches) {
  std::vector<IncompletePatch> many;
  // Fourteen GT-8 patches, four to a bank: k / 4 is the bank and k % 4 the patch, so k = 13 is
  // bank 3, patch 1. The expected text lists twelve of them and ends with "and 2 more".
  for (int k = 0; k < 14; ++k) many.push_back({kGT8, k / 4, k % 4, true, "P" + std::to_string(k)});
  const struct {
    const char* name;
    ParseResult result;
    std::string text;  // empty: nothing is shown
  } cases[] = {
      {"whole", ParseResult{}, ""},
      {"damage in no patch", Damaged(2, {}), "File format different to expected"},
      {"patches of every kind",
       Damaged(3, {{kGT6, 0, 0, true, "Middle"},
                   {kGT6, 1, 1, false, ""},
                   {kGT5, 7, 2, true, ""},
                   {kGT10, 0, 3, true, "Lead"},
                   {kGT8, kTempBank, 0, true, "Temp"}}),
       "File format different to expected\r\n\r\nIncomplete patches:\r\n1-1  Middle\r\n"
       "2-2  (not loaded)\r\n2-3-3\r\nU1-4  Lead\r\ntmp  Temp"},
      {"a whole bank is summed up", Damaged(14, many),
       "File format different to expected\r\n\r\nIncomplete patches:\r\n1-1  P0\r\n1-2  P1\r\n"
       "1-3  P2\r\n1-4  P3\r\n2-1  P4\r\n2-2  P5\r\n2-3  P6\r\n2-4  P7\r\n3-1  P8\r\n3-2  P9\r\n"
       "3-3  P10\r\n3-4  P11\r\nand 2 more"},
      // Names are ANSI (the unit's arrows); messages are UTF-8.
      {"a name beyond ASCII", Damaged(1, {{kGT8, 0, 0, true, "\xBBLEAD\xAB"}}),
       "File format different to expected\r\n\r\nIncomplete patches:\r\n1-1  \xC2\xBBLEAD\xC2\xAB"},
  };
  // Each case checks both functions, so the returned text and the shown message cannot drift
  // apart. An empty expected text means no message is shown at all.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DamagedFileText(c.result), c.text);
    RecordedMessages messages;
    ReportDamagedFile(c.result, messages);
    if (c.text.empty()) {
      EXPECT_TRUE(messages.shown.empty());
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.text);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::kExclamation);
  }
}

// A patch file whose second patch lost a message on the way: the walk reads on, and the user is
// told which patch holds zeros.
TEST(DamagedFileReportTest, ADamagedPatchFileIsReported) {
  // The fixed seed makes the random patches, and so the file, the same on every run.
  std::mt19937 rng(16);
  Bytes file;
  for (int num = 0; num < 3; ++num) {
    auto p = testing::RandomPatch(kGT3, 4, num, rng);
    p->SetName("Patch " + std::to_string(num + 1));
    testing::WritePatchMessages(file, *p, 0x07100000 + num * 0x10000);
  }
  // The GT-3's patches have 23 messages; a byte above 7Fh in the fourth of the second patch.
  size_t f0 = 0;
  // This counts the F0h bytes that start messages. When seen++ == 26 matches, the 27th message has
  // been reached: messages 0 to 22 belong to the first patch and 23 to 25 are the second patch's
  // first three, so f0 lands on that patch's fourth message.
  for (size_t i = 0, seen = 0; i < file.size(); ++i)
    if (file[i] == 0xF0 && seen++ == 23 + 3) f0 = i;
  file[f0 + 12] = 0xC5;
  testing::Targets t;
  testing::CountingQuestion q;
  // The parse must still succeed and return all three patches; the damage only shows up in
  // t.result.
  ASSERT_TRUE(t.Parse(file, q));
  EXPECT_EQ(t.patches.size(), 3u);
  RecordedMessages messages;
  ReportDamagedFile(t.result, messages);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "File format different to expected\r\n\r\nIncomplete patches:\r\n5-2  Patch 2");
}

}  // namespace
}  // namespace tnr
