#include <gtest/gtest.h>

#include <vector>

#include "model/Patch.h"

namespace tnr {
namespace {

cPatch MakePatch(int32_t model) {
  cPatch p;
  p.SetPatchFormat(model);
  return p;
}

// Fill every byte with its index mod 128 so a read tells which byte it reached.
cPatch Numbered(int32_t model) {
  cPatch p = MakePatch(model);
  for (int i = 0; i < kPatchBytes; ++i) p.SetData(i, static_cast<uint8_t>(i % 128));
  return p;
}

TEST(PatchTest, NewRecordIsEmpty) {
  cPatch p;
  for (int i = 0; i < kPatchBytes; ++i) ASSERT_EQ(p.Data(i), 0);
  EXPECT_EQ(p.Bank(), 0);
  EXPECT_EQ(p.num(), 0);
  EXPECT_EQ(p.PatchFormat(), 0);
  EXPECT_FALSE(p.Deleted() || p.Modified() || p.NotSaved() || p.IsPreset());
  EXPECT_EQ(p.CreateDate(), 0);
  EXPECT_TRUE(p.SongID().empty() && p.InfoText().empty() && p.Creator().empty());
}

TEST(PatchTest, DataOutsideTheBufferReads255AndIgnoresWrites) {
  cPatch p;
  p.SetData(-1, 5);
  p.SetData(1693, 5);
  EXPECT_EQ(p.Data(-1), 255);
  EXPECT_EQ(p.Data(1693), 255);
  p.SetData(1692, 7);
  EXPECT_EQ(p.Data(1692), 7);
}

struct IDataRead {
  int32_t model;
  int block, offset;
  int expectedIndex;  // -1: expect `value` instead
  int value = 0;
};

TEST(PatchTest, IDataReadsReachTheBlockBytes) {
  const IDataRead cases[] = {
      // First and last offsets at block edges.
      {kGT3, 0, 0, 0}, {kGT3, 0, 25, 25}, {kGT3, 6, 100, 177}, {kGT3, 22, 15, 373},
      {kGT6, 5, 123, 216}, {kGT6, 22, 11, 393},
      {kGT8, 0, 129, 129}, {kGT8, 9, 219, 429}, {kGT8, 6, 0, 149}, {kGT8, 30, 0, 659},
      // Reads are not held to the block limit.
      {kGT3, 12, 11, 231},
      {kGT5, 0, 0, 0}, {kGT5, 0, 23, 23}, {kGT5, 8, 83, 163}, {kGT5, 24, 11, 352},
      // GT-10: three runs of 128-byte blocks, each block read from its start.
      {kGT10, 5, 85, 725}, {kGT10, 6, 0, 726}, {kGT10, 9, 0, 1110}, {kGT10, 13, 98, 1692},
      {kGT10, 5, 130, 770},
      // Blocks the model lacks read 0; indexes past the buffer read 255.
      {kGT8, 5, 0, -1, 0}, {kGT8, 16, 3, -1, 0}, {kGT3, 23, 0, -1, 0}, {kGT10, 14, 0, -1, 0},
      {kGT10, 13, 99, -1, 255}, {4, 0, 0, -1, 0},
  };
  for (const auto& c : cases) {
    cPatch p = Numbered(c.model);
    int expected = c.expectedIndex >= 0 ? c.expectedIndex % 128 : c.value;
    EXPECT_EQ(p.IData(c.block, c.offset), expected)
        << "model " << c.model << " block " << c.block << " offset " << c.offset;
  }
}

struct IDataWrite {
  int32_t model;
  int block, offset;
  int expectedIndex;  // -1: nothing may be written
};

TEST(PatchTest, IDataWritesRespectLimitsAndOverflowRuns) {
  const IDataWrite cases[] = {
      {kGT3, 0, 25, 25}, {kGT3, 0, 26, -1}, {kGT3, 22, 15, 373}, {kGT3, 22, 16, -1},
      {kGT6, 5, 123, 216}, {kGT6, 5, 124, -1},
      // GT-8 blocks 0 and 9 take offsets past 127, landing in the next block's bytes.
      {kGT8, 0, 128, 128}, {kGT8, 0, 129, 129}, {kGT8, 0, 130, -1},
      {kGT8, 9, 219, 429}, {kGT8, 9, 220, -1}, {kGT8, 30, 0, 659}, {kGT8, 30, 1, -1},
      {kGT8, 5, 0, -1}, {kGT8, 16, 0, -1},
      {kGT5, 8, 83, 163}, {kGT5, 8, 84, -1}, {kGT5, 4, 1, 53}, {kGT5, 4, 2, -1},
      // GT-10 gaps: block 5 has 86 bytes, block 9 has 100, block 13 has 99.
      {kGT10, 4, 127, 639}, {kGT10, 5, 85, 725}, {kGT10, 5, 86, -1}, {kGT10, 5, 100, -1},
      {kGT10, 5, 127, -1}, {kGT10, 5, 128, 726}, {kGT10, 5, 130, 728},
      {kGT10, 9, 99, 1209}, {kGT10, 9, 100, -1}, {kGT10, 9, 128, 1210},
      {kGT10, 12, 127, 1593}, {kGT10, 13, 98, 1692}, {kGT10, 13, 99, -1},
      {kGT10, 12, 300, -1},
  };
  for (const auto& c : cases) {
    cPatch p = MakePatch(c.model);
    p.SetIData(c.block, c.offset, 99);
    for (int i = 0; i < kPatchBytes; ++i) {
      int expected = i == c.expectedIndex ? 99 : 0;
      ASSERT_EQ(p.Data(i), expected)
          << "model " << c.model << " block " << c.block << " offset " << c.offset << " byte " << i;
    }
  }
}

TEST(PatchTest, GT5SwitchBitsArePackedAndOnlyEverSet) {
  struct Bit { int block, byte, value; };
  const Bit bits[] = {{1, 3, 2}, {3, 3, 8}, {4, 2, 1}, {7, 2, 8}, {8, 1, 1}, {11, 1, 8},
                      {12, 0, 1}, {14, 0, 4}, {15, 5, 2}, {16, 5, 4}, {17, 11, 1}, {20, 11, 8},
                      {21, 10, 1}, {24, 10, 8}};
  for (const auto& b : bits) {
    cPatch p = MakePatch(kGT5);
    EXPECT_EQ(p.IData(b.block, 0), 0);
    p.SetIData(b.block, 0, 5);  // any non-zero value switches on
    EXPECT_EQ(p.Data(b.byte), b.value) << "block " << b.block;
    EXPECT_EQ(p.IData(b.block, 0), 1) << "block " << b.block;
    p.SetIData(b.block, 0, 0);  // a 0 never clears a switch
    EXPECT_EQ(p.IData(b.block, 0), 1) << "block " << b.block;
    p.SetData(b.byte, static_cast<uint8_t>(p.Data(b.byte) ^ b.value));
    EXPECT_EQ(p.IData(b.block, 0), 0) << "block " << b.block;
  }
  // Bits of one byte are independent.
  cPatch p = MakePatch(kGT5);
  p.SetIData(15, 0, 1);
  p.SetIData(16, 0, 1);
  EXPECT_EQ(p.Data(5), 6);
  EXPECT_EQ(p.IData(15, 0), 1);
}

TEST(PatchTest, NameCodingBothWays) {
  struct Case { int32_t model; int first, length; };
  const Case cases[] = {{kGT3, 220, 11}, {kGT5, 342, 11}, {kGT6, 261, 16}, {kGT8, 500, 16},
                        {kGT10, 0, 16}};
  for (const auto& c : cases) {
    cPatch p = MakePatch(c.model);
    if (c.first > 0) p.SetData(c.first - 1, 1);  // neighbours stay untouched
    p.SetData(c.first + c.length, 1);
    p.SetName("Abc");
    EXPECT_EQ(p.Name(), "Abc");
    EXPECT_EQ(p.Data(c.first), 'A');
    for (int k = 3; k < c.length; ++k) EXPECT_EQ(p.Data(c.first + k), ' ');
    if (c.first > 0) {
      EXPECT_EQ(p.Data(c.first - 1), 1);
    }
    EXPECT_EQ(p.Data(c.first + c.length), 1);

    p.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(p.Name(), std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ").substr(0, c.length));

    // Unit codes 126/127 show as ANSI 187/171 and are stored back as such.
    p.SetData(c.first, 126);
    p.SetData(c.first + 1, 127);
    std::string name = p.Name();
    EXPECT_EQ(static_cast<uint8_t>(name[0]), 187);
    EXPECT_EQ(static_cast<uint8_t>(name[1]), 171);
    p.SetName(name);
    EXPECT_EQ(p.Data(c.first), 126);
    EXPECT_EQ(p.Data(c.first + 1), 127);
  }
}

TEST(PatchTest, NameCharactersPast127NeverReachThePatchBytes) {
  cPatch p = MakePatch(kGT8);
  p.SetName("\xE9t\xE9");  // "été" in ANSI
  for (int k = 0; k < 16; ++k) EXPECT_LE(p.Data(500 + k), 127);
  EXPECT_EQ(p.Name(), "?t?");
}

// A name a file or the unit never filled holds zeros (and a damaged one other control codes): they
// read as blanks, so that no text made of the name ends early at a zero byte.
TEST(PatchTest, ControlCodesInANameReadAsBlanks) {
  const struct {
    std::string bytes;  // from the name's first byte on
    std::string name;
  } cases[] = {
      {std::string(16, '\0'), ""},
      {std::string("Fuzz") + std::string(12, '\0'), "Fuzz"},
      {std::string("A\0B\x1F\x7E", 5) + std::string(11, ' '), "A B \xBB"},
      {std::string("\0\0Lead", 6) + std::string(10, '\0'), "  Lead"},
  };
  for (int32_t model : {kGT8, kGT10}) {
    const int first = model == kGT8 ? 500 : 0;
    for (const auto& c : cases) {
      cPatch p = MakePatch(model);
      for (size_t k = 0; k < c.bytes.size(); ++k)
        p.SetData(first + static_cast<int>(k), static_cast<uint8_t>(c.bytes[k]));
      EXPECT_EQ(p.Name(), c.name) << model << " " << c.name;
    }
  }
}

TEST(PatchTest, NumberAsTheUserSeesIt) {
  struct Case { int32_t model; int bank, num; bool preset; const char* text; };
  const Case cases[] = {
      {kGT3, 0, 0, false, "1-1"},    {kGT3, 34, 3, false, "35-4"}, {kGT6, 2, 1, false, "3-2"},
      {kGT8, 34, 3, false, "35-4"},  {kGT5, 7, 2, false, "2-3-3"}, {kGT5, 11, 3, false, "3-2-4"},
      {kGT5, 0, 0, false, "1-1-1"},  {kGT10, 0, 0, false, "U1-1"}, {kGT10, 49, 3, false, "U50-4"},
      {kGT10, 50, 0, true, "P1-1"},  {kGT10, 99, 3, true, "P50-4"},
      {kGT3, 128, 0, false, "tmp"},  {kGT5, 128, 0, false, "tmp"}, {kGT6, 128, 0, false, "tmp"},
      {kGT8, 128, 0, false, "tmp"},  {kGT10, 128, 0, true, "tmp"},
  };
  for (const auto& c : cases) {
    cPatch p = MakePatch(c.model);
    p.SetBank(c.bank);
    p.SetNum(c.num);
    p.SetIsPreset(c.preset);
    EXPECT_EQ(p.Number(), c.text) << "model " << c.model << " bank " << c.bank;
  }
}

TEST(PatchTest, MoveDataToArrayClipsToModelAndArray) {
  struct Case { int32_t model; int first, last; size_t arraySize; int start; int copied; };
  const Case cases[] = {
      {kGT8, 0, 1692, 2000, 0, 660},    // stops at the model's last byte, 659 included
      {kGT10, 0, 1692, 2000, 0, 1693},
      {kGT3, 0, 1692, 2000, 0, 374},    {kGT5, 0, 1692, 2000, 0, 354},
      {kGT6, 0, 1692, 2000, 0, 394},
      {kGT10, 0, 1692, 100, 10, 90},    // fitted to the array's end
      {kGT8, 600, 700, 1000, 0, 60},
      {kGT8, 10, 5, 1000, 0, 0},        // first after last: nothing
      {7, 0, 100, 1000, 0, 1},          // another model: last becomes 0
  };
  for (const auto& c : cases) {
    cPatch p = Numbered(c.model);
    std::vector<uint8_t> a(c.arraySize, 200);
    ASSERT_TRUE(p.MoveDataToArray(c.first, c.last, a, c.start));
    int copied = 0;
    for (size_t k = 0; k < a.size(); ++k) {
      if (a[k] == 200) continue;
      ++copied;
      EXPECT_EQ(a[k], (c.first + static_cast<int>(k) - c.start) % 128);
    }
    EXPECT_EQ(copied, c.copied) << "model " << c.model << " first " << c.first;

    // The mirror copies the same range back.
    cPatch q = MakePatch(c.model);
    std::vector<uint8_t> src(c.arraySize, 77);
    ASSERT_TRUE(q.MoveDataFromArray(c.first, c.last, src, c.start));
    int written = 0;
    for (int i = 0; i < kPatchBytes; ++i) written += q.Data(i) == 77;
    EXPECT_EQ(written, c.copied) << "model " << c.model << " first " << c.first;
  }
}

TEST(PatchTest, MoveDataRefusesOutOfRangeRequests) {
  cPatch p = Numbered(kGT10);
  std::vector<uint8_t> a(10, 200);
  EXPECT_FALSE(p.MoveDataToArray(1693, 1693, a, 0));
  EXPECT_FALSE(p.MoveDataToArray(-1, 3, a, 0));
  EXPECT_FALSE(p.MoveDataToArray(0, 3, a, 10));
  EXPECT_FALSE(p.MoveDataToArray(0, 3, a, -1));
  EXPECT_FALSE(p.MoveDataFromArray(0, 3, a, 11));
  for (uint8_t b : a) EXPECT_EQ(b, 200);
}

TEST(PatchTest, TextsKeepTheirFirst255Characters) {
  cPatch p;
  std::string longText(300, 'x');
  p.SetSongID(longText);
  p.SetInfoText(longText);
  p.SetCreator(longText);
  EXPECT_EQ(p.SongID(), std::string(255, 'x'));
  EXPECT_EQ(p.InfoText().size(), 255u);
  EXPECT_EQ(p.Creator().size(), 255u);
}

}  // namespace
}  // namespace tnr
