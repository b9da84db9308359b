/*
 * Tests the librarian file format by building files with BuildGxgFile from random GT-10 patches
 * and reading them back with LoadGxgFile. A built file is a 160-byte header followed by one
 * 1717-byte record per patch. The tests check the layout byte by byte, the patch map, and the
 * messages recorded by RecordedMessages. Damaged lengths, bytes, sizes or signatures must end the
 * load with the patches read so far kept, at most 200 placed, and at most one message shown.
 */
#include <gtest/gtest.h>

#include <random>

#include "FilesTestSupport.h"
#include "files/LibrarianFile.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

using testing::Bytes;

// Shown, with an exclamation icon, when a file holds more patches than the window has places.
constexpr const char* kTooMany = "Too many patches in file!\r\nSome patches have not been loaded";
// Shown for a damaged record, an 8-bit patch byte or another signature.
constexpr const char* kDifferent = "File format different to expected";

// Big-endian word, as the file stores its count and record fields: Be(3) gives 00 00 00 03.
Bytes Be(uint32_t v) {
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
          static_cast<uint8_t>(v)};
}

// Patch k goes to bank k/4+3, number k%4; for k=5 that is bank 4, number 1. The loader renumbers
// patches in file order anyway. keep receives the patches when a test compares bytes.
Bytes BuildFile(int count, std::mt19937& rng, PatchCollection* keep = nullptr) {
  PatchCollection patches;
  for (int k = 0; k < count; ++k)
    patches.push_back(testing::RandomPatch(kGT10, k / 4 + 3, k % 4, rng));
  Bytes file;
  EXPECT_TRUE(BuildGxgFile(patches, kGT10, file));
  if (keep) *keep = std::move(patches);
  return file;
}

TEST(LibrarianFileTest, LayoutOfThreePatches) {
  std::mt19937 rng(1);
  PatchCollection patches;
  Bytes file = BuildFile(3, rng, &patches);
  // 160 header bytes plus 1717 per record: 5311 for three patches.
  ASSERT_EQ(file.size(), 160u + 3 * 1717);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 32), "GXGLibrarianFile0001            ");
  EXPECT_EQ(Bytes(file.begin() + 32, file.begin() + 36), Be(3));
  EXPECT_TRUE(std::all_of(file.begin() + 36, file.begin() + 160, [](uint8_t b) { return b == 0; }));
  for (size_t r = 0; r < 3; ++r) {
    const size_t at = 160 + r * 1717;
    const Bytes fields(file.begin() + static_cast<std::ptrdiff_t>(at),
                       file.begin() + static_cast<std::ptrdiff_t>(at) + 12);
    // Each record starts with three words: its length 0x6B1 = 1713 (the 1717 bytes less the length
    // word itself), kind 1, then 0x6A5.
    EXPECT_EQ(fields, (Bytes{0, 0, 6, 0xB1, 0, 0, 0, 1, 0, 0, 6, 0xA5}));
    const auto& bytes = patches[r]->Bytes();
    // Pieces at the unit's blocks 0, 6 and 10; the ends of blocks 5 and 9 and the tail are zero.
    EXPECT_EQ(file[at + 12], bytes[0]);
    // Patch bytes 0..725 sit at record offsets 12..737, bytes 726..1209 at 780..1263, and bytes
    // 1210..1500 at 1292..1582.
    EXPECT_EQ(file[at + 737], bytes[725]);
    EXPECT_EQ(file[at + 780], bytes[726]);
    EXPECT_EQ(file[at + 1263], bytes[1209]);
    EXPECT_EQ(file[at + 1292], bytes[1210]);
    EXPECT_EQ(file[at + 1582], bytes[1500]);
    for (auto [from, to] : {std::pair{738, 780}, {1264, 1292}, {1583, 1717}})
      for (int i = from; i < to; ++i) ASSERT_EQ(file[at + i], 0) << r << " " << i;
  }

  Bytes none;
  // Only a GT-10 file can be built; other models give a failed Outcome with a reason.
  const Outcome refused = BuildGxgFile(patches, kGT8, none);
  EXPECT_FALSE(refused);
  EXPECT_FALSE(refused.Reason().empty());
}

TEST(LibrarianFileTest, RecordsOfAnotherKindAreSteppedOver) {
  std::mt19937 rng(2);
  PatchCollection written;
  Bytes file = BuildFile(2, rng, &written);
  // A record of kind 2 with 20 bytes of its own before the first patch.
  Bytes other = Be(28);
  for (uint32_t v : {2u, 20u}) {
    const Bytes b = Be(v);
    other.insert(other.end(), b.begin(), b.end());
  }
  other.resize(other.size() + 20, 0xEE);
  file.insert(file.begin() + 160, other.begin(), other.end());
  PatchCollection read;
  PatchMap map{};
  testing::RecordedMessages messages;
  ASSERT_TRUE(LoadGxgFile(file, read, map, {"User", 45000}, messages));
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(read.size(), 2u);
  // The foreign record takes no number: the second patch is still number 1.
  EXPECT_EQ(read[1]->num(), 1);
  EXPECT_TRUE(std::equal(written[1]->Bytes().begin(), written[1]->Bytes().begin() + 1501,
                         read[1]->Bytes().begin()));
}

// A GT-10 window has 200 places: the 201st patch is reported and not placed.
TEST(LibrarianFileTest, TwoHundredAndOnePatchesGiveTwoHundredAndAWarning) {
  std::mt19937 rng(3);
  for (int count : {200, 201}) {
    SCOPED_TRACE(count);
    const Bytes file = BuildFile(count, rng);
    PatchCollection read;
    PatchMap map{};
    testing::RecordedMessages messages;
    ASSERT_TRUE(LoadGxgFile(file, read, map, {"User", 45000}, messages));
    ASSERT_EQ(read.size(), 200u);
    // With 4 places per bank, 200 patches fill banks 0..49, and the 200th patch lands at bank 49,
    // number 3. The map holds 1-based file positions, and bank 50 stays empty.
    EXPECT_EQ(read.back()->Bank(), 49);
    EXPECT_EQ(read.back()->num(), 3);
    EXPECT_EQ(map[49][3], 200);
    EXPECT_EQ(map[50][0], 0);
    if (count == 200) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, kTooMany);
      EXPECT_EQ(messages.shown[0].icon, MessageIcon::kExclamation);
    }
  }
}

// Bad record lengths end the walk cleanly: the patches before stay, the user is told.
TEST(LibrarianFileTest, BadRecordLengthsEndCleanly) {
  struct Case {
    const char* what;
    uint32_t length;  // of the second record
    size_t cutTo;     // file size after cutting, 0 for none
  };
  const Case cases[] = {
      {"zero length", 0, 0},
      {"negative length", 0xFFFFFFFFu, 0},
      {"length below its own fields", 4, 0},
      {"length of just the fields: pieces outside the record", 8, 0},
      {"length past the end of the file", 100000, 0},
      {"largest length", 0x7FFFFFFFu, 0},
      {"second record cut short", 1713, 160 + 1717 + 1500},
      {"second record cut inside its fields", 1713, 160 + 1717 + 12},
  };
  std::mt19937 rng(4);
  const Bytes good = BuildFile(3, rng);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = good;
    const Bytes len = Be(c.length);
    // Overwrites the length word of the second record, at 160 + 1717.
    std::copy(len.begin(), len.end(), file.begin() + 160 + 1717);
    if (c.cutTo) file.resize(c.cutTo);
    PatchCollection read;
    PatchMap map{};
    testing::RecordedMessages messages;
    ASSERT_TRUE(LoadGxgFile(file, read, map, {"User", 45000}, messages));
    // Only the first record survives, mapped as file position 1.
    EXPECT_EQ(read.size(), 1u);
    EXPECT_EQ(map[0][0], 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kDifferent);
  }
}

// Damaged files of every kind end without reading outside the buffer (the sanitizer build
// watches) and never place more than the window holds.
TEST(LibrarianFileTest, DamagedFilesEndCleanly) {
  std::mt19937 rng(9);
  const Bytes good = BuildFile(4, rng);
  std::uniform_int_distribution<size_t> pos(160, good.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 300; ++round) {
    Bytes file = good;
    for (int k = 0; k < 1 + round % 8; ++k) {
      // Mostly the length, kind and size fields, where damage changes the walk.
      size_t at = pos(rng);
      // Even rounds aim at the first 12 bytes of one of the four records: at%4 picks the record,
      // at%12 picks the byte.
      if (round % 2 == 0) at = 160 + (at % 4) * 1717 + at % 12;
      file[at] = static_cast<uint8_t>(byte(rng));
    }
    // Every third round also cuts the file at a random point past the header.
    if (round % 3 == 0) file.resize(pos(rng));
    PatchCollection read;
    PatchMap map{};
    testing::RecordedMessages messages;
    // The result is not checked; the test only asserts the loader never places more than 200
    // patches.
    LoadGxgFile(file, read, map, {"User", 45000}, messages);
    ASSERT_LE(read.size(), 200u);
  }
}

// A patch byte above 127 cannot be a unit value: it is read as 0 and the user is told.
TEST(LibrarianFileTest, EightBitPatchBytesAreNotKept) {
  std::mt19937 rng(5);
  const Bytes good = BuildFile(2, rng);
  Bytes file = good;
  // Header, the whole first record and the second record's 12 field bytes, then patch byte 20.
  file[160 + 1717 + 12 + 20] = 0xC5;  // second patch, byte 20
  PatchCollection read, readGood;
  PatchMap map{}, mapGood{};
  testing::RecordedMessages messages, messagesGood;
  ASSERT_TRUE(LoadGxgFile(good, readGood, mapGood, {"User", 45000}, messagesGood));
  ASSERT_TRUE(LoadGxgFile(file, read, map, {"User", 45000}, messages));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1]->Data(20), 0);
  // The damage stays within its record: the first patch reads as it does from the good file.
  EXPECT_EQ(read[0]->Bytes(), readGood[0]->Bytes());
  EXPECT_TRUE(messagesGood.shown.empty());
  for (int i = 0; i < kPatchBytes; ++i) ASSERT_LE(read[1]->Data(i), 127) << i;
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kDifferent);
}

TEST(LibrarianFileTest, ShortOrForeignFilesAreRefused) {
  std::mt19937 rng(5);
  const Bytes good = BuildFile(1, rng);
  struct Case {
    const char* what;
    Bytes file;
    const char* message;  // nullptr: none
  };
  Bytes foreign = good;
  // Changes one character of the 32-byte signature.
  foreign[16] = '2';
  const Case cases[] = {
      {"empty", {}, nullptr},
      {"header only", Bytes(good.begin(), good.begin() + 160), nullptr},
      {"one byte short of the least", Bytes(good.begin(), good.begin() + 1672), nullptr},
      {"another signature", foreign, kDifferent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatchCollection read;
    PatchMap map{};
    testing::RecordedMessages messages;
    // A refused file places nothing. An empty or short file is refused silently, while a foreign
    // signature is reported.
    EXPECT_FALSE(LoadGxgFile(c.file, read, map, {"User", 45000}, messages));
    EXPECT_TRUE(read.empty());
    if (c.message) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, c.message);
    } else {
      EXPECT_TRUE(messages.shown.empty());
    }
  }
}

}  // namespace
}  // namespace tnr
