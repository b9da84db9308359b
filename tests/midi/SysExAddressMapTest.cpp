/*
 * Tests the SysEx address map. LookUpSysExAddress turns a model, a source (the unit or a file) and
 * a four-byte address into a target kind with its patch or byte range. PatchFromAddress gives bank
 * and number for a patch address. Targets::Parse walks whole messages, placing data bytes into
 * patches, the system data store or the system image, and counting placed, unknown and damaged
 * messages. The last test checks that the file-side image areas and the unit-side store areas name
 * the same bytes once BuildMemoryImage has copied store into image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "SysExTestUtil.h"
#include "midi/SysExAddressMap.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

using K = SysExTargetKind;
using testing::Bytes;
using testing::CountingQuestion;
using testing::Targets;

// One expected lookup: first and last hold bank and number for patches, or a byte range for store
// and image areas.
struct AreaCase {
  int32_t model;
  bool fromUnit;
  uint8_t a1, a2, a3, a4;
  K kind;
  int first;  // bank for patches
  int last;   // number for patches
  // nibbles and skip matter only for store and image areas; Expected ignores them otherwise.
  bool nibbles = false;
  int skip = 0;
};

// Builds the SysExTarget the lookup must equal. A kNothing case keeps every field at its default,
// so an unknown address must also leave bank, number and range untouched.
SysExTarget Expected(const AreaCase& c) {
  SysExTarget t;
  t.kind = c.kind;
  if (c.kind == K::kPatch) {
    t.bank = c.first;
    t.number = c.last;
  } else if (c.kind != K::kNothing) {
    t.first = c.first;
    t.last = c.last;
    t.nibblePair = c.nibbles;
    t.skip = c.skip;
  }
  return t;
}

TEST(SysExAddressMapTest, AreasAndPatchesOfEveryMap) {
  // U rows are looked up as data from the unit (fromUnit true), F rows as data from a file.
  constexpr bool U = true, F = false;
  constexpr K P = K::kPatch, S = K::kStore, I = K::kImage, N = K::kNothing;
  // One address can map differently by source: GT-3 00 00 00 00 is store 0 to 1 from the unit but
  // nothing from a file. Patch rows give bank and number, and edit buffer addresses give bank 128.
  // skip counts data bytes ahead of the range: GT-10 file address 00 00 00 00 gives the same image
  // range as 00 00 00 40 with skip 64, which is 0x40 bytes earlier.
  const AreaCase cases[] = {
      // GT-3
      {kGT3, U, 0x00, 0x00, 0x00, 0x00, S, 0, 1},
      {kGT3, U, 0x00, 0x01, 0x00, 0x00, N, 0, 0},
      {kGT3, F, 0x00, 0x00, 0x00, 0x00, N, 0, 0},
      {kGT3, U, 0x01, 0x00, 0x00, 0x00, S, 2, 6},
      {kGT3, U, 0x01, 0x03, 0x00, 0x00, S, 14, 23},
      {kGT3, U, 0x01, 0x03, 0x11, 0x40, S, 216, 279},
      {kGT3, U, 0x01, 0x03, 0x11, 0x20, N, 0, 0},  // no such fourth byte
      {kGT3, U, 0x01, 0x04, 0x1C, 0x00, S, 1384, 1395},
      {kGT3, U, 0x01, 0x04, 0x1D, 0x00, N, 0, 0},
      {kGT3, U, 0x01, 0x05, 0x12, 0x00, S, 3124, 3315},
      {kGT3, U, 0x02, 0x05, 0x00, 0x00, S, 3316, 3321},
      {kGT3, U, 0x03, 0x03, 0x0C, 0x00, S, 3775, 3789, true},
      {kGT3, U, 0x03, 0x04, 0x00, 0x00, N, 0, 0},
      {kGT3, U, 0x05, 0x03, 0x0C, 0x00, S, 4351, 4361},
      {kGT3, U, 0x05, 0x04, 0x00, 0x00, N, 0, 0},
      {kGT3, F, 0x01, 0x00, 0x00, 0x00, I, 1, 5},
      {kGT3, F, 0x01, 0x05, 0x00, 0x00, I, 355, 546},
      {kGT3, F, 0x01, 0x03, 0x00, 0x00, N, 0, 0},
      {kGT3, F, 0x08, 0x0B, 0x00, 0x00, P, 34, 3},
      {kGT3, F, 0x08, 0x0C, 0x00, 0x00, N, 0, 0},
      {kGT3, U, 0x0B, 0x00, 0x05, 0x00, P, 128, 0},
      {kGT3, F, 0x0C, 0x00, 0x05, 0x00, P, 128, 0},  // the edit buffer's second address
      {kGT3, F, 0x0C, 0x01, 0x00, 0x00, N, 0, 0},
      {kGT5, F, 0x0B, 0x00, 0x01, 0x00, P, 128, 0},
      {kGT5, F, 0x0B, 0x01, 0x00, 0x00, N, 0, 0},
      {kGT6, F, 0x0B, 0x00, 0x03, 0x00, P, 128, 0},
      {kGT3, F, 0x06, 0x00, 0x00, 0x00, N, 0, 0},
      // GT-5
      {kGT5, U, 0x00, 0x00, 0x00, 0x00, S, 4362, 4364},
      {kGT5, U, 0x01, 0x02, 0x10, 0x00, S, 4382, 4509},
      {kGT5, U, 0x01, 0x02, 0x05, 0x00, N, 0, 0},
      {kGT5, U, 0x01, 0x02, 0x15, 0x40, S, 5022, 5149},
      {kGT5, U, 0x01, 0x03, 0x02, 0x00, S, 5406, 5497},
      {kGT5, U, 0x03, 0x04, 0x0E, 0x00, S, 6181, 6196},
      {kGT5, U, 0x05, 0x04, 0x0E, 0x00, S, 7011, 7021},
      {kGT5, F, 0x01, 0x03, 0x02, 0x00, I, 263, 354},
      {kGT5, F, 0x01, 0x05, 0x01, 0x00, I, 2299, 2318},
      {kGT5, F, 0x07, 0x63, 0x00, 0x00, P, 19, 4},
      {kGT5, F, 0x07, 0x64, 0x00, 0x00, N, 0, 0},
      {kGT5, F, 0x0A, 0x00, 0x00, 0x00, P, 128, 0},
      // GT-6
      {kGT6, U, 0x01, 0x00, 0x00, 0x00, S, 7024, 7024},
      {kGT6, F, 0x01, 0x00, 0x00, 0x00, I, 1, 1},
      {kGT6, U, 0x02, 0x00, 0x00, 0x00, S, 7025, 7028},
      {kGT6, F, 0x02, 0x00, 0x00, 0x00, I, 2, 5},
      {kGT6, U, 0x02, 0x02, 0x17, 0x40, S, 8010, 8073},
      {kGT6, F, 0x02, 0x02, 0x00, 0x00, N, 0, 0},
      {kGT6, U, 0x02, 0x08, 0x02, 0x00, S, 10389, 10393},
      {kGT6, F, 0x02, 0x08, 0x02, 0x00, I, 2356, 2360},
      {kGT6, U, 0x03, 0x07, 0x00, 0x00, S, 10394, 10399},
      {kGT6, F, 0x06, 0x00, 0x00, 0x00, P, 0, 0},
      {kGT6, F, 0x07, 0x0B, 0x00, 0x00, P, 34, 3},
      {kGT6, F, 0x0A, 0x00, 0x00, 0x00, P, 128, 0},
      // GT-8
      {kGT8, U, 0x01, 0x00, 0x00, 0x01, S, 10403, 10408},
      {kGT8, F, 0x01, 0x00, 0x00, 0x01, I, 2362, 2367},
      {kGT8, F, 0x01, 0x03, 0x00, 0x00, I, 2368, 2369, false, 1},
      {kGT8, F, 0x01, 0x03, 0x00, 0x01, I, 2368, 2369},
      {kGT8, U, 0x01, 0x03, 0x00, 0x01, S, 10410, 10427},
      {kGT8, F, 0x01, 0x03, 0x00, 0x02, N, 0, 0},
      {kGT8, U, 0x01, 0x10, 0x00, 0x00, S, 11465, 11504},
      {kGT8, F, 0x01, 0x10, 0x00, 0x00, I, 2370, 2408},
      {kGT8, U, 0x01, 0x04, 0x00, 0x40, S, 10428, 10439},
      {kGT8, U, 0x04, 0x04, 0x20, 0x00, S, 14911, 14914, true},
      {kGT8, U, 0x04, 0x09, 0x52, 0x00, S, 15910, 15924, true},
      {kGT8, U, 0x04, 0x00, 0x41, 0x00, N, 0, 0},
      {kGT8, U, 0x04, 0x00, 0x21, 0x00, N, 0, 0},
      {kGT8, U, 0x06, 0x04, 0x20, 0x00, S, 17893, 17904},
      {kGT8, U, 0x06, 0x09, 0x52, 0x00, S, 19093, 19104},
      {kGT8, U, 0x06, 0x0A, 0x52, 0x00, N, 0, 0},  // would pass the end of the GT-8 area
      {kGT8, U, 0x06, 0x09, 0x53, 0x00, N, 0, 0},
      {kGT8, F, 0x06, 0x00, 0x00, 0x00, N, 0, 0},
      {kGT8, U, 0x07, 0x00, 0x00, 0x00, N, 0, 0},
      {kGT8, F, 0x03, 0x04, 0x02, 0x00, I, 2450, 2454},
      {kGT8, F, 0x0D, 0x00, 0x00, 0x00, P, 128, 0},
      {kGT8, F, 0x08, 0x00, 0x00, 0x00, P, 0, 0},
      {kGT8, F, 0x08, 0x00, 0x00, 0x40, N, 0, 0},
      // GT-10
      {kGT10, U, 0x00, 0x00, 0x00, 0x00, S, 19105, 19486},
      {kGT10, U, 0x00, 0x01, 0x02, 0x05, S, 19697, 19768},
      {kGT10, U, 0x00, 0x02, 0x01, 0x00, S, 19897, 20920},
      {kGT10, U, 0x00, 0x02, 0x08, 0x7F, S, 20920, 20920},
      {kGT10, U, 0x00, 0x02, 0x09, 0x00, N, 0, 0},  // 20921 lies between the map and the first record
      {kGT10, F, 0x00, 0x00, 0x00, 0x40, I, 2470, 2488},
      {kGT10, F, 0x00, 0x00, 0x00, 0x00, I, 2470, 2488, false, 64},
      {kGT10, F, 0x00, 0x00, 0x00, 0x52, I, 2488, 2488},
      {kGT10, F, 0x00, 0x00, 0x00, 0x53, N, 0, 0},
      {kGT10, F, 0x00, 0x01, 0x00, 0x40, N, 0, 0},
      {kGT10, U, 0x30, 0x03, 0x00, 0x00, S, 27801, 28526},
      {kGT10, F, 0x30, 0x03, 0x00, 0x00, N, 0, 0},  // the Quick Settings are the unit's alone
      {kGT10, F, 0x31, 0x09, 0x40, 0x10, N, 0, 0},
      {kGT10, U, 0x31, 0x09, 0x40, 0x10, S, 43268, 43851},
      {kGT10, U, 0x30, 0x0A, 0x00, 0x00, N, 0, 0},
      {kGT10, U, 0x30, 0x00, 0x0E, 0x00, N, 0, 0},
      {kGT10, F, 0x10, 0x00, 0x01, 0x72, P, 0, 0},
      {kGT10, F, 0x11, 0x47, 0x00, 0x00, P, 49, 3},
      {kGT10, F, 0x11, 0x48, 0x00, 0x00, N, 0, 0},
      {kGT10, F, 0x60, 0x00, 0x00, 0x00, P, 128, 0},
      {kGT10, F, 0x61, 0x00, 0x00, 0x00, N, 0, 0},
      {kGT10, F, 0x0B, 0x00, 0x00, 0x00, N, 0, 0},
      // No model
      {7, U, 0x01, 0x00, 0x00, 0x00, N, 0, 0},
  };
  // The trace shows model, source and the address in hex, so a failing row can be found in the
  // table.
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "GT-" << c.model << (c.fromUnit ? " unit " : " file ")
                                      << std::hex << int(c.a1) << ' ' << int(c.a2) << ' '
                                      << int(c.a3) << ' ' << int(c.a4));
    // Relies on SysExTarget equality over every field, not just the kind.
    EXPECT_EQ(LookUpSysExAddress(c.model, c.fromUnit, c.a1, c.a2, c.a3, c.a4), Expected(c));
  }
}

// For an address that is no patch, the bank becomes -1 and the number keeps its earlier value.
TEST(SysExAddressMapTest, PatchFromAddressLeavesTheNumberAloneForNoPatch) {
  int32_t bank = 7, number = 3;
  PatchFromAddress(0x07, 0x64, bank, number, kGT5);
  EXPECT_EQ(bank, -1);
  EXPECT_EQ(number, 3);
  // GT-10 address 10 05 gives bank 1 and number 1; the same bytes for the unknown model 9 give
  // bank -1.
  PatchFromAddress(0x10, 0x05, bank, number, kGT10);
  EXPECT_EQ(bank, 1);
  EXPECT_EQ(number, 1);
  PatchFromAddress(0x10, 0x05, bank, number, 9);
  EXPECT_EQ(bank, -1);
}

// Where one message's first data byte lands, through the whole walk: a patch byte, a store byte
// or an image byte.
TEST(SysExAddressMapTest, FirstDataByteLandsInPatchStoreOrImage) {
  // Where a message's data is expected to land; index and value are checked only in that target.
  enum Where { kPatchByte, kStoreByte, kImageByte, kNowhere };
  struct Case {
    int32_t model;
    bool fromUnit;
    uint8_t a1, a2, a3, a4;
    Bytes data;
    Where where;
    int index;
    uint8_t value;
  };
  // Three distinct nonzero bytes, so the value found at an index shows which data byte landed
  // there.
  const Bytes abc = {0x11, 0x22, 0x33};
  // Nibble-pair areas join two data bytes into one: GT-3 unit 03 00 00 00 with 01 02 03 04 holds
  // 0x34 at 3323. The GT-8 row of 130 bytes of 0x44 reaches patch byte 129, and the GT-10 row at
  // 60 00 05 56 finds 0 in a block's unused tail.
  const Case cases[] = {
      {kGT3, false, 0x07, 0x00, 0x0C, 0x00, abc, kPatchByte, 220, 0x11},  // name
      {kGT3, false, 0x07, 0x00, 0x16, 0x00, abc, kPatchByte, 360, 0x33},  // last block
      {kGT5, false, 0x07, 0x00, 0x01, 0x00, abc, kPatchByte, 24, 0x11},
      {kGT5, false, 0x07, 0x00, 0x05, 0x00, abc, kPatchByte, 342, 0x11},
      {kGT5, false, 0x07, 0x00, 0x05, 0x0B, abc, kNowhere, 0, 0},  // no fourth byte in patches
      {kGT5, false, 0x07, 0x00, 0x06, 0x00, abc, kNowhere, 0, 0},
      {kGT6, false, 0x06, 0x00, 0x0B, 0x00, abc, kPatchByte, 261, 0x11},
      {kGT8, false, 0x08, 0x00, 0x00, 0x00, Bytes(130, 0x44), kPatchByte, 129, 0x44},  // 130 bytes
      {kGT8, false, 0x08, 0x00, 0x00, 0x7F, abc, kNowhere, 0, 0},
      {kGT8, false, 0x0D, 0x00, 0x12, 0x00, abc, kPatchByte, 500, 0x11},
      {kGT10, false, 0x60, 0x00, 0x05, 0x55, abc, kPatchByte, 725, 0x11},
      {kGT10, false, 0x10, 0x00, 0x01, 0x72, abc, kPatchByte, 242, 0x11},
      {kGT10, false, 0x60, 0x00, 0x05, 0x56, abc, kPatchByte, 726, 0},  // block 5's unused tail
      {kGT3, true, 0x00, 0x00, 0x00, 0x00, {0x05}, kStoreByte, 0, 0x05},
      {kGT3, true, 0x01, 0x04, 0x00, 0x00, abc, kStoreByte, 1049, 0x22},
      {kGT3, true, 0x03, 0x00, 0x00, 0x00, {0x01, 0x02, 0x03, 0x04}, kStoreByte, 3323, 0x34},
      // An odd data byte makes no pair: the checksum is never taken as its low nibble.
      {kGT3, true, 0x03, 0x00, 0x01, 0x00, {0x01, 0x02, 0x03}, kStoreByte, 3332, 0x12},
      {kGT3, true, 0x03, 0x00, 0x01, 0x00, {0x01, 0x02, 0x03}, kStoreByte, 3333, 0x00},
      {kGT8, true, 0x04, 0x00, 0x0D, 0x00, {0x0F, 0x0E, 0x01, 0x02, 0x03}, kStoreByte, 14181, 0x12},
      {kGT6, true, 0x01, 0x00, 0x00, 0x00, abc, kStoreByte, 7024, 0x11},
      {kGT8, false, 0x01, 0x03, 0x00, 0x00, abc, kImageByte, 2368, 0x22},
      {kGT6, false, 0x01, 0x00, 0x00, 0x00, abc, kImageByte, 1, 0x11},
      {kGT5, false, 0x01, 0x05, 0x01, 0x00, abc, kImageByte, 2300, 0x22},
      {kGT10, true, 0x30, 0x00, 0x00, 0x00, abc, kStoreByte, 20922, 0x11},
      {kGT10, false, 0x30, 0x00, 0x00, 0x00, abc, kNowhere, 0, 0},
      {kGT10, false, 0x00, 0x00, 0x00, 0x00, abc, kNowhere, 0, 0},
      {kGT3, false, 0x02, 0x00, 0x00, 0x00, abc, kNowhere, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "GT-" << c.model << std::hex << ' ' << int(c.a1) << ' '
                                      << int(c.a2) << ' ' << int(c.a3) << ' ' << int(c.a4));
    Bytes msg;
    // Builds one complete DT1 message with device id 0x10 and its checksum, in SysEx form.
    ASSERT_TRUE(WriteDT1ToFile(msg, RolandAddress(c.a1, c.a2, c.a3, c.a4), c.data, c.model, 0x10,
                               Dt1FileForm::kSysEx));
    Targets t;
    CountingQuestion q;
    // The message was written with a correct checksum, so no question may be asked.
    ASSERT_TRUE(t.Parse(msg, q, c.fromUnit));
    EXPECT_EQ(q.asked, 0);
    const auto& storeBytes = t.store.Bytes();
    // Any nonzero store byte counts as a write; the data used never leave one there by chance.
    const bool storeTouched =
        std::any_of(storeBytes.begin(), storeBytes.end(), [](uint8_t b) { return b != 0; });
    switch (c.where) {
      case kPatchByte:
        // Exactly one patch of the case's model is made, and the store stays untouched.
        ASSERT_EQ(t.patches.size(), 1u);
        EXPECT_EQ(t.patches[0]->PatchFormat(), c.model);
        EXPECT_EQ(t.patches[0]->Data(c.index), c.value);
        EXPECT_FALSE(storeTouched);
        break;
      case kStoreByte:
        EXPECT_TRUE(t.patches.empty());
        EXPECT_EQ(t.store.Get(c.index), c.value);
        break;
      case kImageByte:
        EXPECT_TRUE(t.patches.empty());
        EXPECT_FALSE(storeTouched);
        EXPECT_EQ(t.image.Get(c.index), c.value);
        break;
      // Nothing is kept anywhere: no patch, no store byte, and an image equal to a default one.
      case kNowhere:
        EXPECT_TRUE(t.patches.empty());
        EXPECT_FALSE(storeTouched);
        EXPECT_EQ(t.image, SystemImage{});
        break;
    }

  }
}

// The walk counts the messages it placed and names the first one whose address it does not know
// for its model, and apart from it the first damaged one; a known address whose message is too short to store anything is still known, and
// so is the unit's system area that a file carries, even bytes no table names. The
// GT-10's Quick Settings are kept from the unit but not known in a file.
TEST(SysExAddressMapTest, TheWalkNamesTheFirstAddressItDoesNotKnow) {
  // kPlaced means the message is counted in placedMessages. kKnown means the address is recognised
  // but nothing is placed. kUnknown means the address is reported as firstUnknownAddress together
  // with its model.
  enum Outcome { kPlaced, kKnown, kUnknown };
  struct Case {
    int32_t model;
    bool fromUnit;
    std::array<uint8_t, 4> address;
    Outcome outcome;
  };
  // GT-10 30 00 00 00 is unknown in a file but placed from the unit, and GT-3 file 02 00 00 00 is
  // known though nothing is placed.
  const Case cases[] = {
      {kGT10, false, {0x30, 0x00, 0x00, 0x00}, kUnknown}, {kGT10, true, {0x30, 0x00, 0x00, 0x00}, kPlaced},
      {kGT10, false, {0x31, 0x02, 0x40, 0x00}, kUnknown}, {kGT10, false, {0x00, 0x00, 0x00, 0x00}, kPlaced},
      {kGT10, false, {0x60, 0x00, 0x00, 0x00}, kPlaced},  {kGT5, false, {0x07, 0x00, 0x06, 0x00}, kUnknown},
      {kGT3, false, {0x02, 0x00, 0x00, 0x00}, kKnown},    {kGT3, true, {0x02, 0x00, 0x00, 0x00}, kPlaced},
      {kGT10, false, {0x00, 0x01, 0x00, 0x00}, kKnown},   {kGT10, false, {0x00, 0x00, 0x03, 0x00}, kKnown},
      {kGT10, true, {0x00, 0x00, 0x03, 0x00}, kUnknown},
  };
  for (const Case& c : cases) {
    const auto& a = c.address;
    SCOPED_TRACE(::testing::Message() << "GT-" << c.model << (c.fromUnit ? " unit " : " file ") << std::hex
                                      << int(a[0]) << ' ' << int(a[1]) << ' ' << int(a[2]) << ' ' << int(a[3]));
    const Bytes data = {0x11, 0x22, 0x33};
    Bytes msg;
    // Three data bytes at the case's address, written as one message with device id 0x10.
    ASSERT_TRUE(WriteDT1ToFile(msg, RolandAddress(a[0], a[1], a[2], a[3]), data, c.model, 0x10, Dt1FileForm::kSysEx));
    Targets t;
    CountingQuestion q;
    ASSERT_TRUE(t.Parse(msg, q, c.fromUnit));
    EXPECT_EQ(t.result.model, c.model);
    // Only a placed message raises the count; known and unknown ones both leave it at 0.
    EXPECT_EQ(t.result.placedMessages, c.outcome == kPlaced ? 1 : 0);
    if (c.outcome != kUnknown) {
      EXPECT_FALSE(t.result.firstUnknownAddress);
    } else {
      EXPECT_EQ(t.result.firstUnknownAddress, a);
      EXPECT_EQ(t.result.unknownAddressModel, c.model);
    }
    // An intact message never fills the damaged-address field.
    EXPECT_FALSE(t.result.firstDamagedUnknownAddress);

    // The same message cut short (its F7 lost) is damaged: named apart, as nothing keeps it.
    msg.pop_back();
    Targets cut;
    ASSERT_TRUE(cut.Parse(msg, q, c.fromUnit));
    // The cut message is counted as damaged. Its address moves out of firstUnknownAddress and, if
    // unknown, into firstDamagedUnknownAddress with its model.
    EXPECT_EQ(cut.result.damagedMessages, 1);
    EXPECT_FALSE(cut.result.firstUnknownAddress);
    if (c.outcome != kUnknown) {
      EXPECT_FALSE(cut.result.firstDamagedUnknownAddress);
    } else {
      EXPECT_EQ(cut.result.firstDamagedUnknownAddress, a);
      EXPECT_EQ(cut.result.damagedUnknownModel, c.model);
    }
  }
}

// A file's system messages fill the image with exactly the bytes that the same messages from the
// unit put into the store and BuildMemoryImage then copies into the image.
TEST(SysExAddressMapTest, ImageMapsAgreeWithTheStoreAndBuildMemoryImage) {
  for (int32_t model : {kGT3, kGT5, kGT6, kGT8}) {
    SCOPED_TRACE(model);
    SystemDataStore store;
    // i % 251 keeps every byte below 256 and gives neighbouring indexes different values, so a
    // shifted copy would show.
    for (int i = 0; i < SystemDataStore::kSize; ++i) store.Set(i, static_cast<uint8_t>(i % 251));
    SystemImage image;
    // 0xEE marks image bytes that BuildMemoryImage leaves uncopied.
    for (int i = SystemImage::kFirst; i <= SystemImage::kLast; ++i) image.Set(i, 0xEE);
    BuildMemoryImage(model, image, store);
    int areas = 0, compared = 0;
    // Scans a1 0 to 0x0F, a2 0 to 0x1F and a3 0 to 0x5F with a4 at 0. Every address that is an
    // image area for a file must be a store area from the unit.
    for (int a1 = 0; a1 < 0x10; ++a1)
      for (int a2 = 0; a2 < 0x20; ++a2)
        for (int a3 = 0; a3 < 0x60; ++a3) {
          const SysExTarget img = LookUpSysExAddress(model, false, a1, a2, a3, 0);
          if (img.kind != K::kImage) continue;
          ++areas;
          const SysExTarget st = LookUpSysExAddress(model, true, a1, a2, a3, 0);
          ASSERT_EQ(st.kind, K::kStore) << a1 << ' ' << a2 << ' ' << a3;
          for (int k = 0; k <= img.last - img.first; ++k) {
            // The k-th image byte comes from store index first + skip + k, which must stay within
            // the store range.
            const int s = st.first + img.skip + k;
            ASSERT_LE(s, st.last);
            // A limit may reach past the model's image run, into bytes it never copies.
            if (image.Get(img.first + k) == 0xEE) continue;
            // Only bytes BuildMemoryImage actually copied are compared and counted.
            ++compared;
            ASSERT_EQ(image.Get(img.first + k), store.Get(s)) << a1 << ' ' << a2 << ' ' << a3;
          }
        }
    // Requiring at least three areas and over 100 compared bytes keeps the loops from passing by
    // finding nothing.
    EXPECT_GT(areas, 2);
    EXPECT_GT(compared, 100);
  }
}

}  // namespace
}  // namespace tnr
