#include <gtest/gtest.h>

#include <random>

#include "SysExTestUtil.h"
#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

using testing::Bytes;

Bytes Build(int32_t address, Bytes data, int32_t model, uint8_t device = 0x10,
            uint8_t command = kDT1) {
  return BuildSysExMessage(address, data, model, command, device);
}

TEST(SysExMessageTest, BuildsTheKnownMessages) {
  EXPECT_EQ(Build(RolandAddress(0x06, 0x00, 0x00, 0x10), {0x05}, kGT6),
            (Bytes{0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x06, 0x00, 0x00, 0x10, 0x05, 0x65, 0xF7}));
  const Bytes gt5 = Build(RolandAddress(0x0A, 0x00, 0x06, 0x00), {0x00}, kGT5);
  ASSERT_EQ(gt5.size(), 13u);
  EXPECT_EQ(gt5[11], 0x70);
  // A request carries the size of the area as its four data bytes.
  EXPECT_EQ(Build(RolandAddress(0x60, 0, 0, 0), {0x00, 0x00, 0x0D, 0x63}, kGT10, 0x11, kRQ1),
            (Bytes{0xF0, 0x41, 0x11, 0x00, 0x00, 0x2F, 0x11, 0x60, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x0D, 0x63, 0x30, 0xF7}));
}

TEST(SysExMessageTest, HeaderLengthAndChecksumOfEveryModel) {
  struct Case {
    int32_t model;
    Bytes header;  // up to the command byte, device 0x1F
  };
  const Case cases[] = {
      {kGT3, {0xF0, 0x41, 0x1F, 0x00, 0x1B}},       {kGT5, {0xF0, 0x41, 0x1F, 0x00, 0x04}},
      {kGT6, {0xF0, 0x41, 0x1F, 0x00, 0x46}},       {kGT8, {0xF0, 0x41, 0x1F, 0x00, 0x00, 0x06}},
      {kGT10, {0xF0, 0x41, 0x1F, 0x00, 0x00, 0x2F}},
  };
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(RolandHeaderLength(c.model), static_cast<int>(c.header.size()));
    for (int round = 0; round < 50; ++round) {
      Bytes data(rng() % 40 + 1);
      for (uint8_t& b : data) b = static_cast<uint8_t>(rng() % 256);
      const int32_t address = static_cast<int32_t>(rng() % 0x80000000u);
      const Bytes m = Build(address, data, c.model, 0x1F);
      ASSERT_EQ(m.size(), data.size() + c.header.size() + 7);
      EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), m.begin()));
      EXPECT_EQ(m[c.header.size()], kDT1);
      EXPECT_EQ(m.back(), 0xF7);
      unsigned sum = 0;
      for (size_t k = c.header.size() + 1; k + 1 < m.size(); ++k) {
        EXPECT_LT(m[k], 0x80);
        sum += m[k];
      }
      EXPECT_EQ(sum % 128, 0u);
      EXPECT_EQ(m[c.header.size() + 1], address >> 24);
    }
  }
}

TEST(SysExMessageTest, DataAbove127IsMaskedOnTheWireAndZeroInFiles) {
  const int32_t address = RolandAddress(0x06, 0x00, 0x00, 0x10);
  const Bytes sent = Build(address, {0x85}, kGT6);
  EXPECT_EQ(sent[10], 0x05);
  EXPECT_EQ(sent[11], 0x65);  // as for a plain 05
  Bytes file;
  ASSERT_TRUE(WriteDT1ToFile(file, address, Bytes{0x85}, kGT6, 0x10, Dt1FileForm::kSysEx));
  EXPECT_EQ(file, (Bytes{0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x06, 0x00, 0x00, 0x10, 0x00, 0x6A,
                         0xF7}));
}

TEST(SysExMessageTest, NothingIsBuiltThatCouldNotBeSentWhole) {
  Bytes out = {0xAA};
  for (int32_t model : {0, 4, 7, 9, 11, -1}) {
    EXPECT_TRUE(Build(0x06000000, {1}, model).empty()) << model;
    EXPECT_FALSE(WriteDT1ToFile(out, 0x06000000, Bytes{1}, model, 0x10, Dt1FileForm::kSysEx));
  }
  EXPECT_TRUE(Build(kNoAddress, {1}, kGT8).empty());
  EXPECT_TRUE(Build(0x06000000, {1}, kGT8, 0x80).empty());
  EXPECT_FALSE(WriteDT1ToFile(out, kNoAddress, Bytes{1}, kGT8, 0x10, Dt1FileForm::kMidiEvent));
  EXPECT_EQ(out, Bytes{0xAA});
}

TEST(SysExMessageTest, MidiFileEventsCarryDeltaTimeAndLength) {
  struct Case {
    int32_t model;
    size_t dataBytes;
    Bytes prefix;  // delta time, F0, length
  };
  const Case cases[] = {
      {kGT3, 120, {20, 0xF0, 0x81, 0x03}},  // 131 bytes after F0
      {kGT3, 1, {20, 0xF0, 12}},
      {kGT5, 116, {100, 0xF0, 127}},        // the longest one-byte length
      {kGT5, 117, {100, 0xF0, 0x81, 0x00}},
      {kGT10, 242, {20, 0xF0, 0x81, 0x7E}},  // 254
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataBytes);
    Bytes data(c.dataBytes, 0x33);
    Bytes plain, event;
    ASSERT_TRUE(WriteDT1ToFile(plain, 0x07000000, data, c.model, 0x10, Dt1FileForm::kSysEx));
    ASSERT_TRUE(WriteDT1ToFile(event, 0x07000000, data, c.model, 0x10, Dt1FileForm::kMidiEvent));
    ASSERT_EQ(event.size(), plain.size() - 1 + c.prefix.size());
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), event.begin()));
    EXPECT_TRUE(std::equal(plain.begin() + 1, plain.end(), event.begin() + c.prefix.size()));
  }
}

TEST(SysExMessageTest, BankSelectAndProgramChange) {
  using M = ShortMessage;
  auto pair = BankProgramMessages(1, 37, 16, 2);  // output follows the input channel
  ASSERT_TRUE(pair);
  EXPECT_EQ((*pair)[0], (M{0xB2, 0x00, 1}));
  EXPECT_EQ((*pair)[1], (M{0xC2, 37, 0x00}));
  pair = BankProgramMessages(0, 99, 15, 2);
  ASSERT_TRUE(pair);
  EXPECT_EQ((*pair)[0], (M{0xBF, 0x00, 0}));
  EXPECT_EQ((*pair)[1], (M{0xCF, 99, 0x00}));
  // Nothing that would put a status byte where a data byte belongs, or name no channel.
  EXPECT_FALSE(BankProgramMessages(128, 0, 0, 0));
  EXPECT_FALSE(BankProgramMessages(0, 128, 0, 0));
  EXPECT_FALSE(BankProgramMessages(0, -1, 0, 0));
  EXPECT_FALSE(BankProgramMessages(0, 0, 17, 0));
  EXPECT_FALSE(BankProgramMessages(0, 0, 16, 16));
}

TEST(SysExMessageTest, DeviceIdFollowsTheModelsOwnIdFlag) {
  SystemDataStore store;
  for (int32_t model : kAllModels) {
    store.Set(SystemDataStore::DeviceIdIndex(model), static_cast<uint8_t>(model));
  }
  store.Set(SystemDataStore::UseOwnIdIndex(kGT8), 1);
  for (int32_t model : kAllModels) {
    const bool own = model == kGT8;
    EXPECT_EQ(UsesGlobalDeviceId(model, store), !own) << model;
    EXPECT_EQ(DeviceIdForModel(model, 0x11, store), own ? kGT8 : 0x11) << model;
  }
  EXPECT_TRUE(UsesGlobalDeviceId(4, store));
  EXPECT_EQ(DeviceIdForModel(4, 0x11, store), 0x11);
}

}  // namespace
}  // namespace tnr
