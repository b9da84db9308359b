/*
 * Checks the Roland SysEx message builder, the frame reader, the file writer, the bank and program
 * message pair and the per-model device id choice. Known messages are compared byte for byte.
 * Random addresses and data check each model's header length, seven-bit bytes and checksum. Every
 * built message is read back with ReadRolandFrame, which is also given cut and broken frames to
 * show where it stops. The local Build helper fixes the argument order and defaults the device to
 * 10h and the command to DT1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>

#include "SysExTestUtil.h"
#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

using testing::Bytes;

// Puts address, data and model first and passes command before device to BuildSysExMessage, so
// most tests name only what they vary.
Bytes Build(int32_t address, Bytes data, int32_t model, uint8_t device = 0x10,
            uint8_t command = kDT1) {
  return BuildSysExMessage(address, data, model, command, device);
}

TEST(SysExMessageTest, BuildsTheKnownMessages) {
  // Checksum worked through: address 06 00 00 10 and data 05 sum to 1Bh (27), and 128 - 27 = 101 =
  // 65h, so address, data and checksum together make a multiple of 128.
  EXPECT_EQ(Build(RolandAddress(0x06, 0x00, 0x00, 0x10), {0x05}, kGT6),
            (Bytes{0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x06, 0x00, 0x00, 0x10, 0x05, 0x65, 0xF7}));
  const Bytes gt5 = Build(RolandAddress(0x0A, 0x00, 0x06, 0x00), {0x00}, kGT5);
  // Thirteen bytes: five of header, the command, four address bytes, one data byte, the checksum
  // and F7.
  ASSERT_EQ(gt5.size(), 13u);
  // 0A + 06 = 16, and 128 - 16 = 112 = 70h.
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
  // The GT-8 and GT-10 headers are six bytes long, one more than those of the other three models.
  const Case cases[] = {
      {kGT3, {0xF0, 0x41, 0x1F, 0x00, 0x1B}},       {kGT5, {0xF0, 0x41, 0x1F, 0x00, 0x04}},
      {kGT6, {0xF0, 0x41, 0x1F, 0x00, 0x46}},       {kGT8, {0xF0, 0x41, 0x1F, 0x00, 0x00, 0x06}},
      {kGT10, {0xF0, 0x41, 0x1F, 0x00, 0x00, 0x2F}},
  };
  // A fixed seed makes the 250 random messages (five models, 50 rounds each) the same on every
  // run.
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(RolandHeaderLength(c.model), static_cast<int>(c.header.size()));
    for (int round = 0; round < 50; ++round) {
      Bytes data(rng() % 40 + 1);
      for (uint8_t& b : data) b = static_cast<uint8_t>(rng() % 256);
      // The address and data may hold bytes at or above 80h. Yet every byte from the first address
      // byte to the checksum must come out below 80h, and the first address byte must equal the
      // address's top byte.
      const int32_t address = static_cast<int32_t>(rng() % 0x80000000u);
      const Bytes m = Build(address, data, c.model, 0x1F);
      // Seven bytes beyond header and data: the command, four address bytes, the checksum and F7.
      ASSERT_EQ(m.size(), data.size() + c.header.size() + 7);
      EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), m.begin()));
      EXPECT_EQ(m[c.header.size()], kDT1);
      EXPECT_EQ(m.back(), 0xF7);
      unsigned sum = 0;
      // k runs from the first address byte to the checksum, leaving out the closing F7.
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
  // On the wire 85h keeps its low seven bits, 05.
  EXPECT_EQ(sent[10], 0x05);
  EXPECT_EQ(sent[11], 0x65);  // as for a plain 05
  Bytes file;
  // In the file form the same byte is written as 00, so the checksum becomes 128 - (06 + 10h) =
  // 106 = 6Ah.
  ASSERT_TRUE(WriteDT1ToFile(file, address, Bytes{0x85}, kGT6, 0x10, Dt1FileForm::kSysEx));
  EXPECT_EQ(file, (Bytes{0xF0, 0x41, 0x10, 0x00, 0x46, 0x12, 0x06, 0x00, 0x00, 0x10, 0x00, 0x6A,
                         0xF7}));
}

TEST(SysExMessageTest, NothingIsBuiltThatCouldNotBeSentWhole) {
  Bytes out = {0xAA};
  // Model codes that name none of the five units give no message and no file bytes.
  for (int32_t model : {0, 4, 7, 9, 11, -1}) {
    EXPECT_TRUE(Build(0x06000000, {1}, model).empty()) << model;
    EXPECT_FALSE(WriteDT1ToFile(out, 0x06000000, Bytes{1}, model, 0x10, Dt1FileForm::kSysEx));
  }
  EXPECT_TRUE(Build(kNoAddress, {1}, kGT8).empty());
  // A device id of 80h would be a status byte, so nothing is built.
  EXPECT_TRUE(Build(0x06000000, {1}, kGT8, 0x80).empty());
  EXPECT_FALSE(WriteDT1ToFile(out, kNoAddress, Bytes{1}, kGT8, 0x10, Dt1FileForm::kMidiEvent));
  // Failing writes leave the output as it was, with nothing appended, not even in part.
  EXPECT_EQ(out, Bytes{0xAA});
}

// Every message the builder makes reads back to the parts it was made of.
TEST(SysExMessageTest, EveryBuiltMessageReadsBackToItsParts) {
  // 2000 random messages over every model, both commands, and seven-bit device ids, addresses and
  // data. Nothing is masked, so each part must come back exactly.
  std::mt19937 rng(17);
  for (int round = 0; round < 2000; ++round) {
    const int32_t model = kAllModels[rng() % std::size(kAllModels)];
    const uint8_t device = static_cast<uint8_t>(rng() % 128);
    const uint8_t command = rng() % 2 ? kDT1 : kRQ1;
    const std::array<uint8_t, 4> a = {static_cast<uint8_t>(rng() % 128), static_cast<uint8_t>(rng() % 128),
                                      static_cast<uint8_t>(rng() % 128), static_cast<uint8_t>(rng() % 128)};
    // Data may be empty; such a message must still read back whole.
    Bytes data(rng() % 300);
    for (uint8_t& b : data) b = static_cast<uint8_t>(rng() % 128);
    const int32_t address = RolandAddress(a[0], a[1], a[2], a[3]);
    SCOPED_TRACE(::testing::Message() << "GT-" << model << " address " << std::hex << address << std::dec
                                    << " " << data.size() << " data bytes");
    const Bytes m = Build(address, data, model, device, command);
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m.front(), 0xF0);
    EXPECT_EQ(m.back(), 0xF7);
    // The reader is given the bytes after F0.
    const std::optional<RolandFrame> frame = ReadRolandFrame(std::span(m).subspan(1));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->model, model);
    EXPECT_EQ(frame->deviceId, device);
    EXPECT_EQ(frame->command, command);
    EXPECT_EQ(frame->Address(), address);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), frame->address.begin(), frame->address.end()));
    EXPECT_EQ(Bytes(frame->data.begin(), frame->data.end()), data);
    ASSERT_TRUE(frame->Whole());
    EXPECT_EQ(*frame->checksum, m[m.size() - 2]);
    EXPECT_TRUE(frame->ChecksumRight());
    EXPECT_EQ(frame->length, m.size() - 2);  // everything up to the F7
  }
}

// What a frame holds when a message is cut short, broken off or not one of the units'.
TEST(SysExMessageTest, TheFrameReaderStopsAtTheFirstStatusByte) {
  const Bytes whole = Build(RolandAddress(0x60, 0x00, 0x01, 0x02), {0x05, 0x06}, kGT10, 0x11);
  // F0 41 11 00 00 2F 12 | 60 00 01 02 | 05 06 | sum F7
  const Bytes afterF0(whole.begin() + 1, whole.end());
  struct Case {
    const char* what;
    Bytes bytes;
    bool read;
    size_t addressBytes, dataBytes;
    bool whole;
  };
  // cut(n) keeps the first n bytes after F0; broken(at) overwrites the byte at that index with the
  // status byte F0.
  auto cut = [&](size_t n) { return Bytes(afterF0.begin(), afterF0.begin() + static_cast<long>(n)); };
  auto broken = [&](size_t at) {
    Bytes b = afterF0;
    b[at] = 0xF0;
    return b;
  };
  // Indices after F0: 0 maker, 1 device, 2-4 model id, 5 command, 6-9 address, 10-11 data, 12
  // checksum, 13 F7. So cut(8) keeps two address bytes and cut(10) the address and nothing more.
  // broken(11) leaves one byte after the address, which the reader takes as the checksum, so that
  // frame is whole with no data; the same happens to the last byte when F7 is missing.
  const Case cases[] = {
      {"whole", afterF0, true, 4, 2, true},
      {"without its F7", cut(afterF0.size() - 1), true, 4, 2, true},
      {"cut in the address", cut(8), true, 2, 0, false},
      {"cut before the checksum", cut(10), true, 4, 0, false},
      {"a status byte in the data", broken(11), true, 4, 0, true},
      {"a status byte in the address", broken(7), true, 1, 0, false},
      {"cut in the model id", cut(4), false, 0, 0, false},
      {"a status byte as device id", broken(1), false, 0, 0, false},
      {"another maker", Bytes{0x43, 0x11, 0x00, 0x00, 0x2F, 0x12, 0x60, 0x00, 0x01, 0x02, 0x05, 0x18}, false, 0, 0, false},
      {"no unit's model id", Bytes{0x41, 0x11, 0x00, 0x00, 0x07, 0x12, 0x60, 0x00, 0x01, 0x02, 0x05, 0x18}, false, 0, 0, false},
      {"nothing", Bytes{}, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<RolandFrame> frame = ReadRolandFrame(c.bytes);
    ASSERT_EQ(frame.has_value(), c.read);
    if (!frame) continue;
    EXPECT_EQ(frame->model, kGT10);
    EXPECT_EQ(frame->deviceId, 0x11);
    EXPECT_EQ(frame->address.size(), c.addressBytes);
    EXPECT_EQ(frame->data.size(), c.dataBytes);
    EXPECT_EQ(frame->Whole(), c.whole);
    // Address() gives kNoAddress unless all four address bytes were read.
    EXPECT_EQ(frame->Address(), c.addressBytes == 4 ? 0x60000102 : kNoAddress);
    // length is the index of the first byte above 7Fh, or the buffer's size when there is none.
    const size_t status = std::find_if(c.bytes.begin(), c.bytes.end(), [](uint8_t b) { return b > 0x7F; }) -
                          c.bytes.begin();
    EXPECT_EQ(frame->length, status);
  }
  // The checksum that completes the sum is right; one off is not.
  Bytes wrong = afterF0;
  // Flipping the lowest bit of the checksum puts the sum one off a multiple of 128.
  wrong[wrong.size() - 2] ^= 1;
  EXPECT_FALSE(ReadRolandFrame(wrong)->ChecksumRight());
  // A frame cut before its checksum has no checksum that could be right.
  EXPECT_FALSE(ReadRolandFrame(cut(10))->ChecksumRight());
}

TEST(SysExMessageTest, MidiFileEventsCarryDeltaTimeAndLength) {
  struct Case {
    int32_t model;
    size_t dataBytes;
    Bytes prefix;  // delta time, F0, length
  };
  // Lengths worked through: GT-3 with 120 data bytes is 5 + 1 + 4 + 120 + 1 + 1 = 132 bytes, 131
  // after F0, written 81 03 (1 x 128 + 3). GT-5 with 116 data bytes gives 127 after F0, the
  // largest one-byte count, and 117 gives 128, written 81 00. GT-10 with 242 gives 254, written 81
  // 7E.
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
    // The event drops the plain message's F0 and puts the delta time, F0 and the length count
    // before the rest.
    ASSERT_EQ(event.size(), plain.size() - 1 + c.prefix.size());
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), event.begin()));
    EXPECT_TRUE(std::equal(plain.begin() + 1, plain.end(), event.begin() + c.prefix.size()));
  }
}

TEST(SysExMessageTest, BankSelectAndProgramChange) {
  using M = ShortMessage;
  auto pair = BankProgramMessages(1, 37, 16, 2);  // output follows the input channel
  ASSERT_TRUE(pair);
  // Bank select is controller 0 on status Bn and program change is Cn. With 16 as third argument
  // the channel, 2, comes from the fourth; with 15 the third names the channel itself, giving BF
  // and CF.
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
  // A third value of 17, or 16 together with a fourth value of 16, names no channel and is
  // refused.
  EXPECT_FALSE(BankProgramMessages(0, 0, 17, 0));
  EXPECT_FALSE(BankProgramMessages(0, 0, 16, 16));
}

TEST(SysExMessageTest, DeviceIdFollowsTheModelsOwnIdFlag) {
  // Each model's own device id is stored as its model code. The GT-8, the only model whose own-id
  // flag is set, must come back with kGT8, while the rest take the global 11h.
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
  // A code that names no unit falls back on the global id.
  EXPECT_TRUE(UsesGlobalDeviceId(4, store));
  EXPECT_EQ(DeviceIdForModel(4, 0x11, store), 0x11);
}

}  // namespace
}  // namespace tnr
