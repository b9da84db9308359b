#include "midi/PatchSenders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LinkRig.h"
#include "midi/SysExParser.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

using test::AddressOf;
using test::DataOf;
using test::LinkRig;

cPatch MakePatch(int32_t model, int32_t bank, int32_t num) {
  cPatch p;
  p.SetPatchFormat(model);
  p.SetBank(bank);
  p.SetNum(num);
  for (int i = 0; i <= LastByteOf(model); ++i) p.SetData(i, static_cast<uint8_t>((i * 7 + model) % 127 + 1));
  return p;
}

// The unit keeps its own value of GT-8 byte 522, which no send carries.
bool Carried(int32_t model, int i) { return !(model == kGT8 && i == 522); }

struct Target {
  const char* what;
  int32_t address;
  int extra;  // messages beyond the block messages
};

std::vector<Target> TargetsOf(int32_t model) {
  std::vector<Target> t{{"user place", PatchPlaceAddress(model, 3, 2), 0}};
  const int32_t temp = EditTempAddress(model);
  t.push_back({"temporary patch", temp, model == kGT3 ? 10 : model == kGT5 ? 1 : 0});
  if (model == kGT3) t.push_back({"bulk temporary patch", 0x0B000000, 0});
  return t;
}

TEST(PatchSenders, EachModelsMessagesWriteThePatchIntoTheUnitAtTheQueuesPace) {
  for (int32_t model : kAllModels) {
    for (const Target& target : TargetsOf(model)) {
      SCOPED_TRACE(testing::Message() << "GT-" << model << " " << target.what);
      LinkRig r;
      gtsim::Unit unit(model);
      const cPatch patch = MakePatch(model, 3, 2);
      SendPatch(r.link, patch, target.address);
      EXPECT_EQ(r.link.TxQueueCount(), MessagesPerPatch(model) + target.extra);
      r.clock.RunUntilIdle(60000);
      ASSERT_EQ(static_cast<int>(r.Sent().size()), MessagesPerPatch(model) + target.extra);
      int64_t last = 0;
      int lastGap = 0;
      for (const auto& s : r.Sent()) {
        unit.Receive(s.bytes, static_cast<double>(s.time));
        EXPECT_EQ(s.time - last, lastGap == 0 ? 52 : lastGap);
        lastGap = model == kGT5 ? 100 : 52;
        last = s.time;
      }
      EXPECT_EQ(unit.rejected, 0);
      EXPECT_EQ(unit.strayBytes, 0);
      const std::vector<uint8_t> stored = unit.PatchBytes(target.address);
      for (int i = 0; i <= LastByteOf(model); ++i) {
        if (Carried(model, i)) {
          ASSERT_EQ(stored[static_cast<size_t>(i)], patch.Data(i)) << "byte " << i;
        }
      }
      if (model == kGT8) {
        EXPECT_EQ(stored[522], 0) << "byte 522 was sent";
      }
      if (target.extra == 1) {
        // The GT-5 temporary patch ends with the byte that makes the unit take it.
        EXPECT_EQ(AddressOf(r.Sent().back().bytes), 0x0A000600);
        EXPECT_EQ(DataOf(r.Sent().back().bytes), std::vector<uint8_t>{0});
      }
      if (target.extra == 10) {
        // The GT-3 pre-write goes first: ten blocks of 00 01 4B.
        for (int k = 0; k < 10; ++k) {
          EXPECT_EQ(AddressOf(r.Sent()[static_cast<size_t>(k)].bytes), 0x0C000D00 + k * 0x100);
          EXPECT_EQ(DataOf(r.Sent()[static_cast<size_t>(k)].bytes), (std::vector<uint8_t>{0x00, 0x01, 0x4B}));
        }
      }
    }
  }
}

struct AlwaysLoad : ChecksumQuestion {
  int asked = 0;
  bool LoadAnyway(const std::string&) override {
    ++asked;
    return true;
  }
};

TEST(PatchSenders, TheParserReadsBackThePatchFromTheSentMessages) {
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(testing::Message() << "GT-" << model);
    LinkRig r;
    r.settings.deviceId = 0x11;
    const cPatch patch = MakePatch(model, 3, 2);
    SendPatch(r.link, patch, PatchPlaceAddress(model, 3, 2));
    r.clock.RunUntilIdle(60000);
    std::vector<uint8_t> buffer;
    for (const auto& s : r.Sent()) {
      ASSERT_EQ(s.bytes[2], 0x11);  // the global device id
      buffer.insert(buffer.end(), s.bytes.begin(), s.bytes.end());
    }
    PatchCollection patches;
    SystemImage image;
    FileInfo info;
    AlwaysLoad question;
    ParseResult result;
    ASSERT_TRUE(ParseSysExData(buffer, patches, image, info, r.systemData, question, ParseOptions{}, &result));
    EXPECT_EQ(question.asked, 0);  // every checksum right
    ASSERT_EQ(patches.size(), 1u);
    const cPatch& back = *patches[0];
    EXPECT_EQ(back.PatchFormat(), model);
    EXPECT_EQ(back.Bank(), 3);
    EXPECT_EQ(back.num(), 2);
    for (int i = 0; i <= LastByteOf(model); ++i) {
      if (Carried(model, i)) {
        ASSERT_EQ(back.Data(i), patch.Data(i)) << "byte " << i;
      }
    }
  }
}

TEST(PatchSenders, AModelsOwnDeviceIdIsUsed) {
  LinkRig r;
  r.settings.deviceId = 0x10;
  r.systemData.Set(SystemDataStore::UseOwnIdIndex(kGT8), 1);
  r.systemData.Set(SystemDataStore::DeviceIdIndex(kGT8), 0x05);
  SendPatch(r.link, MakePatch(kGT8, 0, 0), kGT8EditTemp);
  SendPatch(r.link, MakePatch(kGT6, 0, 0), kGT6EditTemp);  // the other unit's patch
  r.link.SendLiveValue(0x0D000105, 1, kGT8);
  r.clock.RunUntilIdle(60000);
  int gt8 = 0, gt6 = 0;
  for (const auto& sent : r.Sent()) {
    if (sent.bytes[4] == 0x00 && sent.bytes[5] == 0x06) {
      ++gt8;
      EXPECT_EQ(sent.bytes[2], 0x05);  // the GT-8's own id
    }
    if (sent.bytes[4] == 0x46) {
      ++gt6;
      EXPECT_EQ(sent.bytes[2], 0x10);  // the global id
    }
  }
  EXPECT_EQ(gt8, MessagesPerPatch(kGT8) + 1);  // the blocks and the live value
  EXPECT_EQ(gt6, MessagesPerPatch(kGT6));
}

TEST(PatchSenders, BlockTablesFollowTheAddressMapAndCoverEveryByteOnce) {
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(testing::Message() << "GT-" << model);
    std::vector<int> seen(static_cast<size_t>(LastByteOf(model) + 1), 0);
    for (const SendBlock& b : SendBlocksOf(model)) {
      EXPECT_EQ(ParamIndexToAddress(b.first, 0, model), b.offset) << "block from byte " << b.first;
      for (int i = b.first; i <= b.last; ++i) ++seen[static_cast<size_t>(i)];
    }
    for (int i = 0; i <= LastByteOf(model); ++i)
      EXPECT_EQ(seen[static_cast<size_t>(i)], Carried(model, i) ? 1 : 0) << "byte " << i;
  }
  // The longest GT-10 message and the single-byte GT-8 blocks.
  EXPECT_EQ(SendBlocksOf(kGT10).back().last - SendBlocksOf(kGT10).back().first + 1, 227);
  EXPECT_EQ(SendBlocksOf(kGT8)[11].first, 659);
  EXPECT_EQ(SendBlocksOf(kGT8)[11].last, 659);
}

// The GT-6 and GT-8 take their tail blocks first, then the rest from block 0 on, each in order;
// the others go from block 0 to their last.
TEST(PatchSenders, EachModelsBlocksGoInTheUnitsOrder) {
  struct Case {
    int32_t model;
    int32_t firstOffset;
    size_t tailBlocks;  // messages before the one of block 0
  };
  const Case cases[] = {{kGT3, 0x000, 0}, {kGT5, 0x000, 0}, {kGT6, 0xC00, 11}, {kGT8, 0x1300, 12}, {kGT10, 0x000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "GT-" << c.model);
    const std::span<const SendBlock> blocks = SendBlocksOf(c.model);
    ASSERT_GT(blocks.size(), c.tailBlocks);
    EXPECT_EQ(blocks.front().offset, c.firstOffset);
    EXPECT_EQ(blocks[c.tailBlocks].offset, 0);
    for (size_t k = 1; k < blocks.size(); ++k) {
      if (k == c.tailBlocks) continue;
      EXPECT_GT(blocks[k].offset, blocks[k - 1].offset) << k;
      EXPECT_GT(blocks[k].first, blocks[k - 1].last) << k;
    }
  }
}

// A patch without a place is not sent anywhere.
TEST(PatchSenders, APatchWithoutAPlaceIsNotSent) {
  LinkRig r;
  const struct {
    int32_t model, bank;
  } beyond[] = {{kGT3, 35}, {kGT5, 20}, {kGT6, 35}, {kGT8, 35}, {kGT10, 50}};
  for (const auto& b : beyond)
    SendPatch(r.link, MakePatch(b.model, b.bank, 0), PatchPlaceAddress(b.model, b.bank, 0));
  SendTempPatchGT5(r.link, MakePatch(kGT5, 0, 0).Patch(), -1);
  EXPECT_EQ(r.link.TxQueueCount(), 0);
}

TEST(PatchSenders, SyncStepsTheUnitToThePatchFirst) {
  struct Case {
    int32_t model, bank, num;
    uint8_t bankSelect, program;
  } cases[] = {{kGT3, 2, 3, 0, 11}, {kGT5, 25, 4, 1, 29}, {kGT10, 49, 3, 1, 99}};
  for (const Case& c : cases) {
    LinkRig r;
    r.settings.syncPatchNum = true;
    SendPatch(r.link, MakePatch(c.model, c.bank, c.num), EditTempAddress(c.model));
    r.clock.RunUntilIdle(60000);
    ASSERT_GE(r.Sent().size(), 3u);
    EXPECT_EQ(r.Sent()[0].bytes, (std::vector<uint8_t>{0xB0, 0x00, c.bankSelect})) << c.model;
    EXPECT_EQ(r.Sent()[1].bytes, (std::vector<uint8_t>{0xC0, c.program})) << c.model;
    // The two leave together on one tick; the unit has its own pause to step before the patch.
    EXPECT_EQ(r.Sent()[1].time, r.Sent()[0].time) << c.model;
    EXPECT_EQ(r.Sent()[2].time - r.Sent()[1].time, FactsFor(c.model).messageGapMs) << c.model;
  }
  LinkRig off;
  SendPatch(off.link, MakePatch(kGT3, 2, 3), 0x0B000000);
  off.clock.RunUntilIdle(60000);
  ASSERT_EQ(off.Sent().size(), 23u);  // the blocks alone without the setting
  for (const auto& s : off.Sent()) EXPECT_EQ(s.bytes[0], 0xF0);
}

// What left the output, in order: "bank B" and "program P" for the patch change, "GT-M xN" for a
// run of N data sets to that model's unit.
std::string Wire(const std::vector<LoopbackMidi::Sent>& sent) {
  std::string out;
  int32_t runModel = 0;
  int run = 0;
  const auto endRun = [&] {
    if (run > 0) out += (out.empty() ? "" : ", ") + ("GT-" + std::to_string(runModel)) + " x" + std::to_string(run);
    run = 0;
  };
  for (const auto& s : sent) {
    const std::vector<uint8_t>& b = s.bytes;
    if (b[0] == 0xF0) {
      const int32_t model = b[4] == 0x1B ? kGT3 : b[4] == 0x04 ? kGT5 : b[4] == 0x46 ? kGT6 : b[5] == 0x06 ? kGT8 : kGT10;
      if (model != runModel) endRun();
      runModel = model;
      ++run;
      continue;
    }
    endRun();
    out += (out.empty() ? "" : ", ") + std::string((b[0] & 0xF0) == 0xB0 ? "bank " : "program ") +
           std::to_string(b.back());
  }
  endRun();
  return out;
}

// With the patch number kept in step, a unit on the program's channel steps at each program
// change. No unit may hear one between two messages of one patch: it would step to its stored
// patch halfway and play the rest on top of that. Each patch goes behind its own bank select and
// program change; a click on another model's patch waits until the patch ahead has gone whole,
// and one on the same model's replaces the rest of the waiting patch, its program change with it.
TEST(PatchSenders, NoUnitHearsAProgramChangeInTheMiddleOfAPatch) {
  struct Row {
    const char* what;
    int32_t firstModel, firstNum, secondModel, secondNum;
    int leftBefore;  // data sets of the first patch that went out before the click
    const char* wire;
  };
  const Row rows[] = {
      {"another model's patch, clicked while the first leaves", kGT10, 6, kGT6, 1, 5,
       "bank 0, program 6, GT-10 x13, bank 0, program 1, GT-6 x23"},
      {"another model's patch, clicked before the first leaves", kGT10, 6, kGT6, 1, 0,
       "bank 0, program 6, GT-10 x13, bank 0, program 1, GT-6 x23"},
      {"the same model's patch, clicked while the first leaves", kGT6, 0, kGT6, 1, 5,
       "bank 0, program 0, GT-6 x5, bank 0, program 1, GT-6 x23"},
      {"the same model's patch, clicked before the first leaves", kGT6, 0, kGT6, 1, 0,
       "bank 0, program 1, GT-6 x23"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    LinkRig r;
    r.settings.syncPatchNum = true;
    const cPatch first = MakePatch(row.firstModel, row.firstNum / 4, row.firstNum % 4);
    const cPatch second = MakePatch(row.secondModel, row.secondNum / 4, row.secondNum % 4);
    SendPatch(r.link, first, EditTempAddress(row.firstModel));
    const auto dataSets = [&] {
      return std::count_if(r.Sent().begin(), r.Sent().end(), [](const auto& s) { return s.bytes[0] == 0xF0; });
    };
    for (int ms = 0; ms < 5000 && dataSets() < row.leftBefore; ++ms) r.clock.Advance(1);
    ASSERT_EQ(dataSets(), row.leftBefore);
    SendPatch(r.link, second, EditTempAddress(row.secondModel));
    r.clock.RunUntilIdle(60000);
    EXPECT_EQ(Wire(r.Sent()), row.wire);
    // Each patch change leaves on one tick, its patch's first message one pause after it.
    for (size_t k = 0; k + 2 < r.Sent().size(); ++k)
      if ((r.Sent()[k].bytes[0] & 0xF0) == 0xB0) {
        EXPECT_EQ(r.Sent()[k + 1].time, r.Sent()[k].time) << k;
        EXPECT_EQ(r.Sent()[k + 2].time - r.Sent()[k].time, 52) << k;
      }

    // Units of both models on the program's channel, each with patches of its own stored.
    gtsim::Unit firstUnit(row.firstModel), secondUnit(row.secondModel);
    firstUnit.behaviour.channel = secondUnit.behaviour.channel = 0;
    firstUnit.Fill(11);
    secondUnit.Fill(12);
    for (const auto& s : r.Sent()) {
      firstUnit.Receive(s.bytes, 0);
      if (row.secondModel != row.firstModel) secondUnit.Receive(s.bytes, 0);
    }
    gtsim::Unit& last = row.secondModel != row.firstModel ? secondUnit : firstUnit;
    const auto tempIndex = [](const gtsim::Unit& u, int32_t model) {
      const std::vector<int32_t> temps = u.TempPatchAddresses();
      return static_cast<size_t>(std::find(temps.begin(), temps.end(), EditTempAddress(model)) - temps.begin());
    };
    const auto differs = [](const std::vector<uint8_t>& held, const cPatch& p) {
      int n = 0;
      for (int i = 0; i <= LastByteOf(p.PatchFormat()); ++i) n += held[static_cast<size_t>(i)] != p.Data(i);
      return n;
    };
    // The unit of the patch clicked last plays it whole.
    EXPECT_EQ(differs(last.PatchBytes(EditTempAddress(row.secondModel)), second), 0);
    if (row.secondModel != row.firstModel) {
      // The other unit played its patch whole until the second patch's program change stepped it away.
      ASSERT_EQ(firstUnit.steps.size(), 2u);
      EXPECT_EQ(differs(firstUnit.steps[1].before[tempIndex(firstUnit, row.firstModel)], first), 0);
    }
  }
}

TEST(PatchSenders, ANewSendDropsTheRestOfTheEarlierPatch) {
  LinkRig r;
  SendPatch(r.link, MakePatch(kGT6, 0, 0), PatchPlaceAddress(kGT6, 0, 0));
  r.clock.Advance(52 * 5);
  SendPatch(r.link, MakePatch(kGT6, 0, 1), PatchPlaceAddress(kGT6, 0, 1));
  r.clock.RunUntilIdle(60000);
  ASSERT_EQ(r.Sent().size(), 5u + 23u);
  for (size_t k = 5; k < r.Sent().size(); ++k)
    EXPECT_EQ((AddressOf(r.Sent()[k].bytes) >> 16) & 0x7F, 1) << k;
}

// Two windows of two models, each clicked: each unit gets its own patch whole, the one queued
// first going first.
TEST(PatchSenders, APatchForAnotherModelsUnitLeavesTheWaitingOneWhole) {
  LinkRig r;
  const cPatch gt10 = MakePatch(kGT10, 1, 2);
  const cPatch gt6 = MakePatch(kGT6, 0, 1);
  SendPatch(r.link, gt10, kGT10EditTemp);
  r.clock.Advance(52 * 5);
  SendPatch(r.link, gt6, kGT6EditTemp);
  r.clock.RunUntilIdle(60000);
  ASSERT_EQ(static_cast<int>(r.Sent().size()), MessagesPerPatch(kGT10) + MessagesPerPatch(kGT6));
  gtsim::Unit unit10(kGT10), unit6(kGT6);
  for (const auto& s : r.Sent()) {
    unit10.Receive(s.bytes, 0);
    unit6.Receive(s.bytes, 0);
  }
  const std::vector<uint8_t> held10 = unit10.PatchBytes(kGT10EditTemp);
  const std::vector<uint8_t> held6 = unit6.PatchBytes(kGT6EditTemp);
  for (int i = 0; i <= LastByteOf(kGT10); ++i) EXPECT_EQ(held10[static_cast<size_t>(i)], gt10.Data(i)) << i;
  for (int i = 0; i <= LastByteOf(kGT6); ++i) EXPECT_EQ(held6[static_cast<size_t>(i)], gt6.Data(i)) << i;
}

TEST(PatchSenders, WhatOthersQueuedLeavesWholeBeforeTheNewPatch) {
  LinkRig r;
  // A plug-in's block, then a patch of a send with a tag of its own.
  const std::vector<uint8_t> block{1, 2, 3};
  r.link.SendSysExMessage(0x0B001000, block, 0, 2, kGT6, kDT1);
  const int tag = r.link.NewQueueTag();
  {
    const MidiLink::QueueTagScope scope(r.link, tag);
    SendPatch(r.link, MakePatch(kGT6, 0, 0), PatchPlaceAddress(kGT6, 0, 0));
  }
  r.clock.Advance(52 * 5);
  SendPatch(r.link, MakePatch(kGT6, 0, 1), kGT6EditTemp);  // a click on a patch
  SendPatch(r.link, MakePatch(kGT6, 0, 2), kGT6EditTemp);  // and on another: the first gives way
  r.clock.RunUntilIdle(60000);
  ASSERT_EQ(r.Sent().size(), 1u + 23u + 23u);
  EXPECT_EQ(DataOf(r.Sent()[0].bytes), block);
  for (size_t k = 1; k < 24; ++k) EXPECT_EQ(AddressOf(r.Sent()[k].bytes) >> 16, 0x0600) << k;
  for (size_t k = 24; k < r.Sent().size(); ++k) EXPECT_EQ(AddressOf(r.Sent()[k].bytes) >> 16, 0x0B00) << k;
  const MidiLink::TagCount count = r.link.CountOf(tag);
  EXPECT_EQ(count.queued, 23);
  EXPECT_EQ(count.sent, 23);
  EXPECT_EQ(count.lost, 0);
}

TEST(PatchSenders, Gt5TemporaryImageAndEditorLinkOfTheGt5) {
  LinkRig r;
  gtsim::Unit unit(kGT5);
  std::vector<uint8_t> image(kPatchBytes);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i % 90 + 3);
  // The start sends the whole patch with bytes 4 to 7 cleared; the image itself is not changed.
  SendEditLinkStart(r.link, image, kGT5);
  r.clock.RunUntilIdle(60000);
  ASSERT_EQ(r.Sent().size(), 7u);
  for (const auto& s : r.Sent()) unit.Receive(s.bytes, 0);
  auto stored = unit.PatchBytes(kGT5EditTemp);
  for (size_t i = 0; i <= 353; ++i) EXPECT_EQ(stored[i], i >= 4 && i <= 7 ? 0 : image[i]) << i;
  EXPECT_EQ(image[4], 7);
  // The end restores them.
  r.bus.ClearSent();
  SendEditLinkEnd(r.link, image, kGT5);
  r.clock.RunUntilIdle(60000);
  for (const auto& s : r.Sent()) unit.Receive(s.bytes, 0);
  stored = unit.PatchBytes(kGT5EditTemp);
  for (size_t i = 0; i <= 353; ++i) EXPECT_EQ(stored[i], image[i]) << i;
  // A short image sends nothing.
  r.bus.ClearSent();
  SendTempPatchGT5(r.link, std::span<const uint8_t>(image).first(353), kGT5EditTemp);
  EXPECT_EQ(r.link.TxQueueCount(), 0);
}

TEST(PatchSenders, EditorLinkParametersOfEachModel) {
  // The single parameters of the temporary patch, in sending order.
  struct Case {
    int32_t model;
    std::vector<int32_t> addresses;
  } cases[] = {
      {kGT3, {0x0C000D00, 0x0C000E00, 0x0C000F00, 0x0C001000, 0x0C001100, 0x0C001200, 0x0C001300, 0x0C001400,
              0x0C001500, 0x0C001600}},
      {kGT6, {0x0B000C00, 0x0B000D00, 0x0B000E00, 0x0B000F00, 0x0B001000, 0x0B001100, 0x0B001200, 0x0B001300,
              0x0B001400, 0x0B001500, 0x0B001600}},
      {kGT8, {0x0D001300, 0x0D001400, 0x0D001500, 0x0D001600, 0x0D001700, 0x0D001800, 0x0D001900, 0x0D001A00,
              0x0D001B00, 0x0D001C00, 0x0D001D00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "GT-" << c.model);
    LinkRig r;
    std::vector<uint8_t> image(kPatchBytes, 0x55);
    for (size_t k = 0; k < EditLinkBytes(c.model).size(); ++k)
      image[static_cast<size_t>(EditLinkBytes(c.model)[k])] = static_cast<uint8_t>(k + 1);
    SendEditLinkEnd(r.link, image, c.model);
    r.clock.Advance(1000);
    ASSERT_EQ(r.Sent().size(), c.addresses.size());
    for (size_t k = 0; k < c.addresses.size(); ++k) {
      EXPECT_EQ(AddressOf(r.Sent()[k].bytes), c.addresses[k]) << k;
      EXPECT_EQ(DataOf(r.Sent()[k].bytes), std::vector<uint8_t>{static_cast<uint8_t>(k + 1)}) << k;
    }
  }
  LinkRig r;
  std::vector<uint8_t> image(kPatchBytes);
  SendEditLinkStart(r.link, image, 7);
  SendEditLinkEnd(r.link, std::span<const uint8_t>(image).first(100), kGT8);
  r.clock.Advance(1000);
  EXPECT_TRUE(r.Sent().empty());
}

}  // namespace
}  // namespace tnr
