/*
 * Checks the clipboard block that PackPatchData builds from a bank's patch map and
 * PackRawPatchData builds from the preset table, and that IsPatchClipBlock and UnpackPatchData
 * read back. A block is the 9-byte signature "GT356clip", a slot count, a bitmask of full slots,
 * the model byte, then per slot either a single 255 for an empty slot or its slot number, all 1693
 * patch bytes, three length-prefixed texts and an 8-byte date. UnpackPatchData returns the model
 * on success and 0 otherwise, and on 0 it leaves the target record as it was. The refusal tests
 * spoil one field of a valid block at a time and check that no slot of it reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "../support/FixtureProgramData.h"
#include "model/PatchClipBlock.h"

namespace tnr {
namespace {

// A patch whose bytes tell where they came from: byte i = (i * 7 + seed) mod 128 over the
// model's bytes, the rest 0.
cPatch MakePatch(int32_t model, int seed) {
  cPatch p;
  p.SetPatchFormat(model);
  // Only the bytes up to the model's last byte get the pattern, so bytes past them stay 0 and the
  // round trip also checks that they come back as 0.
  const int used = LastByteOf(model) + 1;
  for (int i = 0; i < used; ++i) p.SetData(i, static_cast<uint8_t>((i * 7 + seed) % 128));
  return p;
}

void ExpectSameBytes(const cPatch& got, const cPatch& want) {
  for (int i = 0; i < kPatchBytes; ++i) ASSERT_EQ(got.Data(i), want.Data(i)) << "byte " << i;
}

TEST(PatchClipBlockTest, OneGT10PatchRoundTripsEveryByte) {
  cPatch p = MakePatch(kGT10, 3);
  // Byte 1692 is the last of the buffer, so this shows the full buffer travels, not just part of
  // it.
  p.SetData(1692, 99);
  BankContents w;
  w.model = kGT10;
  w.patches = {&p};
  // Map entries are 1-based indexes into patches: 1 names p at bank 7, place 2.
  w.map[7][2] = 1;

  // A patch number of 0 or more packs just that place into a one-slot block.
  const PatchClipBlock block = PackPatchData(w, 7, 2);
  // 1717 = 12 header bytes + 1 slot byte + 1693 patch bytes + 3 zero text lengths + 8 date bytes.
  ASSERT_EQ(block.size(), 1717u);
  EXPECT_EQ(std::memcmp(block.data(), "GT356clip", 9), 0);
  EXPECT_EQ(block[9], 1);
  EXPECT_EQ(block[10], 1);
  EXPECT_EQ(block[11], kGT10);
  // The block's only slot is numbered 0 even though the patch sat at place 2.
  EXPECT_EQ(block[12], 0);  // slot number

  cPatch out;
  EXPECT_EQ(UnpackPatchData(out, block, 0), kGT10);
  ExpectSameBytes(out, p);
  EXPECT_EQ(out.Data(1692), 99);
}

TEST(PatchClipBlockTest, BankLineKeepsEmptyPlacesAndEveryPatchsTexts) {
  cPatch one = MakePatch(kGT8, 1), three = MakePatch(kGT8, 2);
  one.SetSongID("Song \xE9");
  one.SetInfoText(std::string(255, 'i'));
  one.SetCreator("Ann");
  one.SetCreateDate(39510.5);
  three.SetCreator("Bob");
  three.SetCreateDate(40000.25);
  cPatch unrelated = MakePatch(kGT8, 9);
  BankContents w;
  w.model = kGT8;
  w.patches = {&unrelated, &one, &three};
  w.map[4][1] = 2;
  w.map[4][3] = -3;  // a negative entry still names its patch

  // A patch number of -1 packs the whole bank line, one slot per place, so a GT-8 line has four
  // slots.
  const PatchClipBlock block = PackPatchData(w, 4, -1);
  ASSERT_EQ(block[9], 4);
  EXPECT_EQ(block[10], 10);  // binary 1010
  EXPECT_EQ(block[12], 255);  // slot 0 empty
  // Slot 0 is one byte (255); slot 1 is 1705 fixed bytes plus its texts of 6, 255 and 3
  // characters; so slot 2 starts at byte 1982.
  const size_t slot2 = 12 + 1 + 1705 + 6 + 255 + 3;
  EXPECT_EQ(block[13], 1);
  EXPECT_EQ(block[slot2], 255);
  // The empty slot 2 takes one byte and slot 3 takes 1705 plus 3 for "Bob": 3691 in all.
  EXPECT_EQ(block.size(), slot2 + 1 + 1705 + 3);
  EXPECT_FALSE(ClipFlagSet(block, 0));
  EXPECT_TRUE(ClipFlagSet(block, 1));
  EXPECT_FALSE(ClipFlagSet(block, 2));
  EXPECT_TRUE(ClipFlagSet(block, 3));

  cPatch a, b;
  ASSERT_EQ(UnpackPatchData(a, block, 1), kGT8);
  ASSERT_EQ(UnpackPatchData(b, block, 3), kGT8);
  ExpectSameBytes(a, one);
  ExpectSameBytes(b, three);
  EXPECT_EQ(a.SongID(), "Song \xE9");
  EXPECT_EQ(a.InfoText(), std::string(255, 'i'));
  EXPECT_EQ(a.Creator(), "Ann");
  EXPECT_EQ(a.CreateDate(), 39510.5);
  EXPECT_EQ(b.SongID(), "");
  EXPECT_EQ(b.Creator(), "Bob");
  EXPECT_EQ(b.CreateDate(), 40000.25);

  // Empty slots and slots past the count read nothing.
  cPatch untouched = MakePatch(kGT3, 5);
  untouched.SetCreator("keep");
  const cPatch before = untouched;
  // Slot 0 is empty, 4 is past the four slots and -1 is below them; each returns 0 without
  // writing.
  EXPECT_EQ(UnpackPatchData(untouched, block, 0), 0);
  EXPECT_EQ(UnpackPatchData(untouched, block, 4), 0);
  EXPECT_EQ(UnpackPatchData(untouched, block, -1), 0);
  ExpectSameBytes(untouched, before);
  EXPECT_EQ(untouched.Creator(), "keep");
}

TEST(PatchClipBlockTest, MapEntriesThatNameNoPatchPackAsEmptySlots) {
  cPatch p = MakePatch(kGT5, 4);
  BankContents w;
  w.model = kGT5;
  w.patches = {&p};
  w.map[2][0] = 1;
  w.map[2][1] = 7;  // past the collection
  w.map[2][4] = 1;

  const PatchClipBlock block = PackPatchData(w, 2, -1);
  ASSERT_EQ(block[9], 5);
  EXPECT_EQ(block[10], 0b10001);
  // Slots 0 and 4 are full with no texts (1705 each); slots 1 to 3 are empty (1 byte each).
  EXPECT_EQ(block.size(), 12u + 2 * 1705 + 3);
  // A single place that is empty, and places outside the map, pack as one empty slot.
  for (auto [bank, patch] : {std::pair{2, 1}, {51, 0}, {2, 5}, {-1, 0}}) {
    const PatchClipBlock one = PackPatchData(w, bank, patch);
    // The one-slot form: count 1, no flags, model 5 and a single 255 for the empty slot.
    EXPECT_EQ(one, (PatchClipBlock{'G', 'T', '3', '5', '6', 'c', 'l', 'i', 'p', 1, 0, 5, 255}));
  }
  // Model 4 is none the packer takes, so nothing is packed at all.
  w.model = 4;
  EXPECT_TRUE(PackPatchData(w, 2, 0).empty());
}

TEST(PatchClipBlockTest, PresetBankLineComesFromThePresetTable) {
  const ProgramData d = testing::MakeFixtureProgramData(1);
  // Bank 26 is a GT-5 preset bank; -1 packs all five of its places.
  const PatchClipBlock block = PackRawPatchData(d, 26, -1, kGT5, 41000.75);
  // No texts are written, so each of the five full slots is exactly 1705 bytes.
  ASSERT_EQ(block.size(), 12u + 5 * 1705);
  EXPECT_EQ(block[9], 5);
  EXPECT_EQ(block[10], 31);
  EXPECT_EQ(block[11], kGT5);
  for (int k = 0; k < 5; ++k) {
    cPatch out;
    ASSERT_EQ(UnpackPatchData(out, block, k), kGT5);
    // Only the first 353 bytes come from the preset table; the loop below checks that the rest
    // arrive as 0.
    for (int i = 0; i < 353; ++i)
      ASSERT_EQ(out.Data(i), d.models[ModelSlot(kGT5)].PresetByte(26, k, i)) << k << ":" << i;
    for (int i = 353; i < kPatchBytes; ++i) ASSERT_EQ(out.Data(i), 0) << k << ":" << i;
    EXPECT_EQ(out.CreateDate(), 41000.75);
    EXPECT_TRUE(out.SongID().empty() && out.InfoText().empty() && out.Creator().empty());
  }
}

TEST(PatchClipBlockTest, OnePresetPatchAndPlacesOutsideThePresets) {
  const ProgramData d = testing::MakeFixtureProgramData(1);
  const PatchClipBlock one = PackRawPatchData(d, 99, 3, kGT10, 1.0);
  ASSERT_EQ(one.size(), 12u + 1705);
  EXPECT_EQ(one[10], 1);
  cPatch out;
  ASSERT_EQ(UnpackPatchData(out, one, 0), kGT10);
  EXPECT_EQ(out.Data(1692), testing::PresetFill(99, 3, 1692));

  // Each of these is refused with an empty block: a user bank, a bank past the presets, place 4 on
  // a model with four places per bank, an unknown model, and data whose tables were never loaded.
  EXPECT_TRUE(PackRawPatchData(d, 34, 0, kGT3, 1.0).empty());   // a user bank
  EXPECT_TRUE(PackRawPatchData(d, 85, -1, kGT8, 1.0).empty());
  EXPECT_TRUE(PackRawPatchData(d, 40, 4, kGT6, 1.0).empty());
  EXPECT_TRUE(PackRawPatchData(d, 40, 0, 7, 1.0).empty());
  ProgramData empty;
  EXPECT_TRUE(PackRawPatchData(empty, 40, 0, kGT3, 1.0).empty());
}

TEST(PatchClipBlockTest, ClipFlagSetOnShortBlocks) {
  // ClipFlagSet needs byte 10 to exist, so blocks of fewer than 11 bytes have no flags; bit 7 is
  // the last a flag byte holds, so 8 reads false.
  EXPECT_FALSE(ClipFlagSet(PatchClipBlock{}, 0));
  EXPECT_FALSE(ClipFlagSet(PatchClipBlock(10, 255), 0));
  EXPECT_TRUE(ClipFlagSet(PatchClipBlock(11, 255), 7));
  EXPECT_FALSE(ClipFlagSet(PatchClipBlock(11, 255), 8));
}

// A block that ends right after the patch bytes of its last slot is the one shorter form taken:
// the bytes are read and the record keeps its texts and date.
TEST(PatchClipBlockTest, BlockWithoutTextsFillsOnlyTheBytes) {
  cPatch p = MakePatch(kGT6, 8);
  p.SetCreator("gone");
  BankContents w;
  w.model = kGT6;
  w.patches = {&p};
  w.map[0][3] = 1;
  PatchClipBlock block = PackPatchData(w, 0, -1);
  // This cuts off the three text length bytes, the 4 bytes of "gone" and the 8 date bytes.
  block.resize(block.size() - 3 - 4 - 8);
  ASSERT_TRUE(IsPatchClipBlock(block));

  cPatch out;
  out.SetCreator("mine");
  out.SetCreateDate(5.0);
  // The patch bytes arrive, but the target keeps its own creator and date.
  ASSERT_EQ(UnpackPatchData(out, block, 3), kGT6);
  ExpectSameBytes(out, p);
  EXPECT_EQ(out.Creator(), "mine");
  EXPECT_EQ(out.CreateDate(), 5.0);
}

// A block built in memory by hand, slot by slot, for the refusal table.
PatchClipBlock ValidGT8Line() {
  // Built once, on the first call; both map entries name this one record, so slots 0 and 2 carry
  // the same bytes and texts.
  static cPatch a = [] {
    cPatch p = MakePatch(kGT8, 11);
    p.SetSongID("ab");
    p.SetInfoText("info");
    p.SetCreator("c");
    p.SetCreateDate(40000.0);
    return p;
  }();
  BankContents w;
  w.model = kGT8;
  w.patches = {&a};
  w.map[1][0] = 1;
  w.map[1][2] = 1;
  return PackPatchData(w, 1, -1);  // slots: a, empty, a, empty
}

TEST(PatchClipBlockTest, TruncatedOversizedAndForgedBlocksAreRefused) {
  const PatchClipBlock valid = ValidGT8Line();
  ASSERT_TRUE(IsPatchClipBlock(valid));
  // Worked offsets: data0 = 13, texts0 = 1706, date0 = 1706 + 3 length bytes + 7 text bytes =
  // 1716, slot1 = 1724, slot2 = 1725, texts2 = 3419, and the whole block is 3438 bytes.
  const size_t data0 = 13, texts0 = data0 + 1693, date0 = texts0 + 3 + 2 + 4 + 1;
  const size_t slot1 = date0 + 8, slot2 = slot1 + 1, texts2 = slot2 + 1 + 1693;
  ASSERT_EQ(valid[slot1], 255);
  ASSERT_EQ(valid[slot2], 2);
  ASSERT_EQ(valid.size(), slot2 + 1705 + 7 + 1);

  struct Case {
    const char* what;
    std::function<void(PatchClipBlock&)> change;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"empty", [](PatchClipBlock& b) { b.clear(); }},
      {"header only", [](PatchClipBlock& b) { b.resize(12); }},
      {"cut inside the patch bytes", [&](PatchClipBlock& b) { b.resize(data0 + 800); }},
      {"cut inside a text", [&](PatchClipBlock& b) { b.resize(texts0 + 2); }},
      {"cut inside the date", [&](PatchClipBlock& b) { b.resize(date0 + 5); }},
      {"cut before a later slot", [&](PatchClipBlock& b) { b.resize(slot1); }},
      {"one byte short", [](PatchClipBlock& b) { b.pop_back(); }},
      {"one byte too many", [](PatchClipBlock& b) { b.push_back(0); }},
      {"a whole slot too many", [](PatchClipBlock& b) { b.push_back(255); }},
      {"wrong signature", [](PatchClipBlock& b) { b[3] = 'X'; }},
      {"slot count 3", [](PatchClipBlock& b) { b[9] = 3; }},
      {"slot count 5 on a GT-8", [](PatchClipBlock& b) { b[9] = 5; }},
      {"slot count 0", [](PatchClipBlock& b) { b[9] = 0; }},
      {"model 4", [](PatchClipBlock& b) { b[11] = 4; }},
      {"model 5 with 4 slots", [](PatchClipBlock& b) { b[11] = 5; }},
      {"model 138", [](PatchClipBlock& b) { b[11] = 138; }},
      {"flag for slot 4 of 4", [](PatchClipBlock& b) { b[10] |= 16; }},
      {"flag set on an empty slot", [](PatchClipBlock& b) { b[10] |= 2; }},
      {"flag clear on a full slot", [](PatchClipBlock& b) { b[10] &= ~4; }},
      {"slot number not its own", [&](PatchClipBlock& b) { b[slot2] = 1; }},
      {"empty slot byte not 255", [&](PatchClipBlock& b) { b[slot1] = 254; }},
      {"text length past the end", [&](PatchClipBlock& b) { b[texts2 + 8] = 200; }},
      {"text length eats the next slot", [&](PatchClipBlock& b) { b[texts0] = 20; }},
      {"patch byte above 127", [&](PatchClipBlock& b) { b[data0 + 1692] = 128; }},
      {"date not a number",
       [&](PatchClipBlock& b) {
         // The date is stored as the double's 8 bytes, low byte first, so this writes the NaN's
         // bit pattern in that order.
         uint64_t bits;
         std::memcpy(&bits, &nan, 8);
         for (int i = 0; i < 8; ++i) b[date0 + i] = static_cast<uint8_t>(bits >> (8 * i));
       }},
  };
  for (const Case& c : cases) {
    PatchClipBlock b = valid;
    c.change(b);
    EXPECT_FALSE(IsPatchClipBlock(b)) << c.what;
    cPatch out;
    out.SetCreator("kept");
    out.SetData(0, 42);
    // k runs one past the GT-8's four slots, so an index past the count is checked too.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(UnpackPatchData(out, b, k), 0) << c.what << " slot " << k;
    EXPECT_EQ(out.Data(0), 42) << c.what;
    // Byte 1 still reading 0 shows that no patch byte was written, not only byte 0.
    EXPECT_EQ(out.Data(1), 0) << c.what;
    EXPECT_EQ(out.Creator(), "kept") << c.what;
  }
}

// Every cut of a one-patch block is refused, but for the cut right after the patch bytes.
TEST(PatchClipBlockTest, EveryTruncationOfOnePatchIsRefused) {
  cPatch p = MakePatch(kGT3, 6);
  p.SetInfoText("xyz");
  BankContents w;
  w.model = kGT3;
  w.patches = {&p};
  w.map[0][0] = 1;
  const PatchClipBlock full = PackPatchData(w, 0, 0);
  for (size_t n = 0; n < full.size(); ++n) {
    // The span views the first n bytes of the full block without copying them.
    const std::span<const uint8_t> cut(full.data(), n);
    // Of all shorter lengths, only 1706, the end of the patch bytes, passes; even the bare 12-byte
    // header fails.
    EXPECT_EQ(IsPatchClipBlock(cut), n == 12 + 1 + 1693u) << "length " << n;
  }
  EXPECT_TRUE(IsPatchClipBlock(full));
}

}  // namespace
}  // namespace tnr
