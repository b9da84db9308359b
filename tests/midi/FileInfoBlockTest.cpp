/*
 * Tests for the information blocks written into patch files. These blocks hold dates and texts
 * packed into 7-bit bytes, for the file as a whole and for each patch. The tests check that dates
 * and texts pack and read back, that damaged or cut-short fields read as no date or the empty
 * text, and which blocks the writers produce and how long they are. The last test writes a patch
 * with every item and runs the bytes through the file parser for text lengths 0 to 520.
 */
#include <gtest/gtest.h>

#include "SysExTestUtil.h"
#include "midi/FileInfoBlock.h"

namespace tnr {
namespace {

using testing::Bytes;
using testing::CountingQuestion;
using testing::Targets;

// Packs a date into a fixed buffer of `kInfoDateLength` bytes and returns it as a vector so it can
// be compared.
Bytes PackDate(double d) {
  uint8_t out[kInfoDateLength];
  PackDate7Bit(d, std::span<uint8_t, kInfoDateLength>(out));
  return Bytes(out, out + kInfoDateLength);
}

TEST(FileInfoBlockTest, DatesPackAndReadBack) {
  struct Case {
    double date;
    Bytes payload;
  };
  // These dates pack to the exact bytes shown and read back unchanged.
  const Case cases[] = {
      {1.5, {0, 0, 0, 0, 0x01, 0x04, 0, 0, 0, 0}},
      {36526.75, {0, 0, 0x02, 0x1D, 0x2E, 0x06, 0, 0, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackDate(c.date), c.payload) << c.date;
    EXPECT_EQ(ReadInfoDate(c.payload, 0), c.date);
  }
  // Any time of day survives to within the 31-bit fraction, also just before midnight.
  for (double d : {45000.0 + 1.0 / 3, 45000.999999999, 2958465.5}) {
    // These dates round-trip to within 1e-9 of a day, which covers a time just before midnight and
    // the last day tested.
    EXPECT_NEAR(ReadInfoDate(PackDate(d), 0), d, 1e-9) << d;
  }
}

TEST(FileInfoBlockTest, UnreadableDatesGiveNoDate) {
  // Each of these date fields is unreadable, and each reads back as 0.
  const Bytes tooLarge = {0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0};      // 2^31 days
  const Bytes pastLastDay = {0, 0x01, 0x34, 0x49, 0x02, 0, 0, 0, 0, 0};
  const Bytes fraction = {0, 0, 0, 0, 1, 0x10, 0, 0, 0, 0};      // 2^32 / 2^31
  EXPECT_EQ(ReadInfoDate(tooLarge, 0), 0);
  EXPECT_EQ(ReadInfoDate(pastLastDay, 0), 0);
  EXPECT_EQ(ReadInfoDate(fraction, 0), 0);
  const Bytes good = PackDate(1.5);
  // From offset 1 only nine of the ten date bytes are left, and offset 40 is past the end of the
  // buffer; both give 0.
  EXPECT_EQ(ReadInfoDate(good, 1), 0);   // nine bytes left
  EXPECT_EQ(ReadInfoDate(good, 40), 0);  // outside the buffer
}

TEST(FileInfoBlockTest, TextsAreSevenBitWithEscapes) {
  // Plain ASCII passes through unchanged.
  EXPECT_EQ(PackText7Bit("abc"), "abc");
  // A byte of 80h or more becomes four bytes.
  EXPECT_EQ(PackText7Bit("\xE9"), std::string("\x00\x00\x01\x69", 4));
  // A NUL is escaped in the same way, so "a\0b" grows to six bytes.
  EXPECT_EQ(PackText7Bit(std::string("a\0b", 3)), std::string("a\x00\x00\x00\x00" "b", 6));

  Bytes out;
  // A block is written only for a text that is set; here only the first text is set.
  WritePatchInfoBlocks(out, 0, "abc", "", "");
  // The whole block is 12 bytes of framing plus the 3 characters, 15 in all.
  EXPECT_EQ(out, (Bytes{0xF0, 0, 0, 0, 0x1B, 0x12, 11, 3, 0, 0, 0, 'a', 'b', 'c', 0xF7}));
  out.clear();
  WritePatchInfoBlocks(out, 0, "", "", "\xE9");
  // With `\xE9` escaped to four bytes, this block is 12 + 4 = 16 bytes.
  EXPECT_EQ(out, (Bytes{0xF0, 0, 0, 0, 0x1B, 0x12, 13, 4, 0, 0, 0, 0, 0, 1, 0x69, 0xF7}));
  // Text is read from offset 7 of the block, and the escape is undone on reading.
  EXPECT_EQ(ReadInfoText(out, 7), "\xE9");
}

TEST(FileInfoBlockTest, UnreadableTextsGiveTheEmptyText) {
  const Bytes cases[] = {
      {0, 0, 0, 0, 'a'},                      // length 0
      {0xFF, 0xFF, 0xFF, 0xFF, 'a'},          // negative length
      {5, 0, 0, 0, 'a', 'b'},                 // runs past the buffer
      {0xF7, 0xFF, 0xFF, 0x7F, 'a'},          // far past it
      {3, 0, 0, 0, 'a', 0, 1},                // escape cut short
      {5, 0, 0, 0, 'a', 0, 0, 2, 0},          // code 256: no ANSI character
      {2, 0, 0},                              // length field cut short
  };
  // Each damaged field reads as the empty text instead of failing.
  for (const Bytes& c : cases) EXPECT_EQ(ReadInfoText(c, 0), "") << ::testing::PrintToString(c);
  // Offset 9 is beyond the 5-byte buffer.
  EXPECT_EQ(ReadInfoText(Bytes{1, 0, 0, 0, 'a'}, 9), "");
}

TEST(FileInfoBlockTest, WritingStampsSaveItemsAndCreatorOnlyWhenAsked) {
  FileInfo info;
  info.createdOn = 100.5;
  info.createdBy = "Ann";
  info.otherInfo = "";
  Bytes out;
  // With the create flag false, only the last-saved date and name are stamped; the creation items
  // are kept.
  WriteFileInfoBlocks(out, info, false, "Bob", 45000.25);
  EXPECT_EQ(info.createdOn, 100.5);
  EXPECT_EQ(info.createdBy, "Ann");
  // The save date and user passed in are written back into `info`.
  EXPECT_EQ(info.lastSavedOn, 45000.25);
  EXPECT_EQ(info.lastSavedBy, "Bob");
  // Five blocks: two dates of 18 bytes, three texts (3, 3 and 0 characters).
  EXPECT_EQ(out.size(), 18u * 2 + 12u * 3 + 6u);
  // The last block is the empty other-info text: 12 bytes with no characters.
  EXPECT_EQ(Bytes(out.end() - 12, out.end()),
            (Bytes{0xF0, 0, 0, 0, 0x1B, 0x12, 4, 0, 0, 0, 0, 0xF7}));

  // With the flag true, the creation date and name are also replaced with the current user and
  // date.
  WriteFileInfoBlocks(out, info, true, "Bob", 45001.0);
  EXPECT_EQ(info.createdOn, 45001.0);
  EXPECT_EQ(info.createdBy, "Bob");
}

TEST(FileInfoBlockTest, PatchBlocksOnlyForItemsThatAreSet) {
  Bytes out;
  // When every text is empty and the date is 1.0, no block is written at all.
  WritePatchInfoBlocks(out, 1.0, "", "", "");
  EXPECT_TRUE(out.empty());
  WritePatchInfoBlocks(out, 1.0001, "a", "b", "c");
  // A date block and three one-character text blocks.
  EXPECT_EQ(out.size(), 18u + 3 * 13u);
  // Byte 6 of each block is 10 for the date block and 11, 12 and 13 for the three texts, in
  // argument order.
  EXPECT_EQ(out[6], 10);
  EXPECT_EQ(out[18 + 6], 11);
  EXPECT_EQ(out[18 + 13 + 6], 12);
  EXPECT_EQ(out[18 + 26 + 6], 13);
}

// Every length of text, including those whose length field holds an F7 or bytes of 80h and more,
// comes back through the parser, for the file's and for a patch's items.
TEST(FileInfoBlockTest, TextsOfEveryLengthComeBackThroughTheParser) {
  // 520 characters is long enough that the length field takes values containing F7 and bytes of
  // 80h and more.
  for (int length = 0; length <= 520; ++length) {
    SCOPED_TRACE(length);
    std::string text;
    // Every seventh character is 0xE9 and so must be escaped.
    for (int k = 0; k < length; ++k) text.push_back(static_cast<char>(k % 7 == 3 ? 0xE9 : 'a' + k % 26));
    // Texts longer than 10 characters also hold a NUL, which is escaped too.
    if (length > 10) text[5] = '\0';
    Bytes file;
    cPatch patch;
    patch.SetPatchFormat(kGT6);
    // One GT-6 patch's messages come first, so the patch blocks that follow belong to that patch.
    testing::WritePatchMessages(file, patch, 0x06000000);
    WritePatchInfoBlocks(file, 40000.5, text, text, text);
    FileInfo info;
    info.otherInfo = text;
    // The create flag is true, so both the creation and the last-saved items take this text and
    // date.
    WriteFileInfoBlocks(file, info, true, text, 45000.125);

    Targets t;
    CountingQuestion q;
    // `CountingQuestion` records how many times the parser asks the user something.
    ASSERT_TRUE(t.Parse(file, q));
    EXPECT_EQ(t.info.createdOn, 45000.125);
    EXPECT_EQ(t.info.lastSavedOn, 45000.125);
    EXPECT_EQ(t.info.createdBy, text);
    EXPECT_EQ(t.info.lastSavedBy, text);
    EXPECT_EQ(t.info.otherInfo, text);
    ASSERT_EQ(t.patches.size(), 1u);
    // Patch texts are cut to `cPatch::kMaxTextLength`, while the file's texts come back whole.
    const std::string kept = text.substr(0, cPatch::kMaxTextLength);
    EXPECT_EQ(t.patches[0]->Creator(), kept);
    EXPECT_EQ(t.patches[0]->SongID(), kept);
    EXPECT_EQ(t.patches[0]->InfoText(), kept);
    EXPECT_EQ(t.patches[0]->CreateDate(), 40000.5);
    // A well-formed file makes the parser ask no question.
    EXPECT_EQ(q.asked, 0);
  }
}

}  // namespace
}  // namespace tnr
