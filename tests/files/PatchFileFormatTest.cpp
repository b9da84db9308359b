#include <gtest/gtest.h>

#include <random>

#include "FilesTestSupport.h"
#include "files/PatchFileWriter.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

using testing::Bytes;

Bytes Address(const Bytes& msg, int32_t model) {
  const size_t at = (model == kGT8 || model == kGT10) ? 7 : 6;
  return Bytes(msg.begin() + at, msg.begin() + at + 4);
}
size_t DataCount(const Bytes& msg, int32_t model) {
  return msg.size() - ((model == kGT8 || model == kGT10) ? 13 : 12);
}

PatchCollection OnePatch(int32_t model, int32_t bank, int32_t num, std::mt19937& rng) {
  PatchCollection c;
  c.push_back(testing::RandomPatch(model, bank, num, rng));
  return c;
}

// The messages of one patch: how many, and where the first and last land with how many bytes.
TEST(PatchFileFormatTest, MessagesOfOnePatchPerModel) {
  struct Case {
    int32_t model;
    int32_t bank, num;
    size_t messages;
    Bytes firstAddress;
    size_t firstCount;
    Bytes lastAddress;
    size_t lastCount;
  };
  const Case cases[] = {
      {kGT3, 2, 1, 23, {0x07, 0x09, 0x00, 0x00}, 26, {0x07, 0x09, 0x16, 0x00}, 16},
      {kGT5, 3, 2, 6, {0x07, 0x11, 0x00, 0x00}, 24, {0x07, 0x11, 0x05, 0x00}, 12},
      {kGT6, 0, 0, 23, {0x06, 0x00, 0x00, 0x00}, 42, {0x06, 0x00, 0x16, 0x00}, 12},
      {kGT8, 0, 0, 27, {0x08, 0x00, 0x00, 0x00}, 130, {0x08, 0x00, 0x1E, 0x00}, 1},
      // The GT-10's last block is written too, where the unit and the reader have it.
      {kGT10, kTempBank, 0, 14, {0x60, 0x00, 0x00, 0x00}, 128, {0x60, 0x00, 0x0D, 0x00}, 99},
  };
  std::mt19937 rng(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    PatchCollection patches = OnePatch(c.model, c.bank, c.num, rng);
    FileInfo info;
    Bytes raw;
    ASSERT_TRUE(BuildPatchFile(patches, SystemImage{}, info, c.model, false, {}, raw));
    const std::vector<Bytes> msgs = testing::SplitMessages(raw);
    ASSERT_EQ(msgs.size(), c.messages);
    EXPECT_EQ(Address(msgs.front(), c.model), c.firstAddress);
    EXPECT_EQ(DataCount(msgs.front(), c.model), c.firstCount);
    EXPECT_EQ(Address(msgs.back(), c.model), c.lastAddress);
    EXPECT_EQ(DataCount(msgs.back(), c.model), c.lastCount);
    // Together the messages carry every byte the model has, each once, in order.
    Bytes carried;
    for (const Bytes& m : msgs) {
      const size_t at = msgs.front().size() - DataCount(msgs.front(), c.model) - 2;
      carried.insert(carried.end(), m.begin() + static_cast<std::ptrdiff_t>(at), m.end() - 2);
    }
    const auto& bytes = patches[0]->Bytes();
    ASSERT_EQ(carried.size(), static_cast<size_t>(LastByteOf(c.model) + 1));
    EXPECT_TRUE(std::equal(carried.begin(), carried.end(), bytes.begin()));
  }
}

// A raw SysEx file holds the patches' messages and nothing else; a patch file adds the patch's
// information blocks after each patch, then system data and the five file blocks.
TEST(PatchFileFormatTest, RawSysExAndPatchFileOfAGT6Window) {
  std::mt19937 rng(4);
  PatchCollection patches;
  patches.push_back(testing::RandomPatch(kGT6, 0, 0, rng));
  patches.push_back(testing::RandomPatch(kGT6, 0, 1, rng));
  patches.back()->SetDeleted(true);
  patches.push_back(testing::RandomPatch(kGT6, 2, 2, rng));
  for (auto& p : patches) {
    p->SetCreator("A");
    p->SetInfoText("B");
    p->SetData(95, 0);  // no optional system group
    p->SetData(68, 0);
    p->SetData(61, 0);
    p->SetData(44, 1);
  }
  FileInfo info;
  Bytes raw, full;
  ASSERT_TRUE(BuildPatchFile(patches, SystemImage{}, info, kGT6, false, {}, raw));
  ASSERT_TRUE(BuildPatchFile(patches, SystemImage{}, info, kGT6, true, {0x11, "U", 1, false, {}}, full));
  const auto rawMsgs = testing::SplitMessages(raw);
  ASSERT_EQ(rawMsgs.size(), 46u);
  for (const Bytes& m : rawMsgs) {
    EXPECT_EQ(m[1], 0x41);
    EXPECT_EQ(m[2], 0x10);  // the default device id
  }
  const auto msgs = testing::SplitMessages(full);
  // 23 + 2 info, 23 + 2 info, system data 01 00 00 00 and 02 00 00 00, five file blocks.
  ASSERT_EQ(msgs.size(), 23u + 2 + 23 + 2 + 2 + 5);
  auto isInfo = [](const Bytes& m, uint8_t code) {
    return m.size() > 6 && m[1] == 0 && m[2] == 0 && m[3] == 0 && m[4] == 0x1B && m[5] == 0x12 &&
           m[6] == code;
  };
  EXPECT_TRUE(isInfo(msgs[23], 11));
  EXPECT_TRUE(isInfo(msgs[24], 13));
  EXPECT_EQ(msgs[25][2], 0x11);
  EXPECT_EQ(Address(msgs[50], kGT6), (Bytes{0x01, 0x00, 0x00, 0x00}));
  EXPECT_EQ(DataCount(msgs[50], kGT6), 1u);
  EXPECT_EQ(Address(msgs[51], kGT6), (Bytes{0x02, 0x00, 0x00, 0x00}));
  EXPECT_EQ(DataCount(msgs[51], kGT6), 4u);
  for (uint8_t code = 0; code < 5; ++code) EXPECT_TRUE(isInfo(msgs[52 + code], code)) << int(code);
}

TEST(PatchFileFormatTest, APatchWithoutAPlaceFailsTheWholeFile) {
  std::mt19937 rng(6);
  PatchCollection patches = OnePatch(kGT3, 0, 0, rng);
  patches.push_back(testing::RandomPatch(kGT3, 40, 0, rng));
  FileInfo info;
  Bytes out = {1, 2, 3};
  const Outcome refused = BuildPatchFile(patches, SystemImage{}, info, kGT3, true, {}, out);
  EXPECT_FALSE(refused);
  EXPECT_FALSE(refused.Reason().empty());
  EXPECT_EQ(out, (Bytes{1, 2, 3}));
  EXPECT_FALSE(BuildMidiFile(patches, kGT3, 0x10, out));
}

// Walks a MIDI file's one track: every event must be a SysEx event with the model's delta time,
// and the declared length must end exactly at the end of track.
struct Track {
  uint32_t declared = 0;
  size_t events = 0;
  std::vector<Bytes> lengths;  // the length bytes of each SysEx event
};
Track WalkTrack(const Bytes& f, uint8_t delta) {
  Track t;
  const Bytes head = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60, 'M', 'T', 'r', 'k'};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), f.begin()));
  t.declared = (uint32_t{f[18]} << 24) | (uint32_t{f[19]} << 16) | (uint32_t{f[20]} << 8) | f[21];
  EXPECT_EQ(t.declared, f.size() - 22);
  const Bytes tempo = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
  EXPECT_TRUE(std::equal(tempo.begin(), tempo.end(), f.begin() + 22));
  size_t p = 29;
  while (p + 4 < f.size()) {
    EXPECT_EQ(f[p], delta) << p;
    EXPECT_EQ(f[p + 1], 0xF0) << p;
    size_t q = p + 2, n = 0;
    Bytes len;
    while (f[q] & 0x80) {
      len.push_back(f[q]);
      n = n * 128 + (f[q++] & 0x7F);
    }
    len.push_back(f[q]);
    n = n * 128 + f[q];
    t.lengths.push_back(len);
    EXPECT_EQ(f[q + n], 0xF7) << p;
    p = q + n + 1;
    ++t.events;
  }
  EXPECT_EQ(p, f.size() - 4);
  EXPECT_EQ(Bytes(f.end() - 4, f.end()), (Bytes{0x14, 0xFF, 0x2F, 0x00}));
  return t;
}

TEST(PatchFileFormatTest, MidiFileTrackLengthIsTheBytesWritten) {
  struct Case {
    int32_t model;
    uint8_t delta;
    size_t perPatch;  // event bytes of one patch
    size_t messages;
  };
  const Case cases[] = {
      {kGT3, 20, 696, 23}, {kGT5, 100, 440, 6}, {kGT6, 20, 717, 23}, {kGT8, 20, 1067, 27},
      // The last block adds one event of 99 data bytes: 1 + 1 + 1 + 111.
      {kGT10, 20, 1800 + 114, 14},
  };
  std::mt19937 rng(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    PatchCollection patches = OnePatch(c.model, 0, 0, rng);
    patches.push_back(testing::RandomPatch(c.model, 0, 1, rng));
    patches.back()->SetDeleted(true);
    patches.push_back(testing::RandomPatch(c.model, kTempBank, 0, rng));
    Bytes f;
    ASSERT_TRUE(BuildMidiFile(patches, c.model, 0x10, f));
    const Track t = WalkTrack(f, c.delta);
    EXPECT_EQ(t.declared, 2 * c.perPatch + 11);
    EXPECT_EQ(t.events, 2 * c.messages);
    if (c.model == kGT10) {
      EXPECT_EQ(t.lengths[0], (Bytes{0x81, 0x0C}));  // 128 data bytes: count 140
      EXPECT_EQ(t.lengths[5], (Bytes{0x62}));        // 86 data bytes: count 98
    }
  }
  // Two GT-5 patches: 22 + 7 + 880 + 4 bytes.
  PatchCollection two = OnePatch(kGT5, 0, 0, rng);
  two.push_back(testing::RandomPatch(kGT5, 0, 1, rng));
  Bytes f;
  ASSERT_TRUE(BuildMidiFile(two, kGT5, 0x10, f));
  EXPECT_EQ(f.size(), 913u);
  EXPECT_EQ(Bytes(f.begin() + 18, f.begin() + 22), (Bytes{0x00, 0x00, 0x03, 0x7B}));
}

}  // namespace
}  // namespace tnr
