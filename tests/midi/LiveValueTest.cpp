#include <algorithm>
#include <gtest/gtest.h>

#include "LinkRig.h"
#include "midi/PatchSenders.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"

namespace tnr {
namespace {

using test::AddressOf;
using test::DataOf;
using test::LinkRig;

constexpr int32_t kA = 0x0D000105;  // two GT-8 temporary-patch addresses
constexpr int32_t kB = 0x0D000210;

struct Out {
  int64_t time;
  int32_t address;
  std::vector<uint8_t> data;
  bool operator==(const Out&) const = default;
};
std::vector<Out> Outs(const LinkRig& r) {
  std::vector<Out> o;
  for (const auto& s : r.Sent()) o.push_back({s.time, AddressOf(s.bytes), DataOf(s.bytes)});
  return o;
}
void PrintTo(const Out& o, std::ostream* os) { *os << o.time << "ms @" << std::hex << o.address; }

TEST(LiveValues, ABurstOnOneParameterSendsOnlyItsLatestValueAtTheTick) {
  LinkRig r;
  r.link.SendLiveValue(kA, 10, kGT8);
  r.clock.Advance(50);
  r.link.SendLiveValue(kA, 11, kGT8);
  r.clock.Advance(50);
  r.link.SendLiveValue(kA, 12, kGT8);
  r.link.SendLiveValue(kA, 12, kGT8);  // the same change again: nothing new
  r.clock.Advance(1000);
  EXPECT_EQ(Outs(r), (std::vector<Out>{{156, kA, {12}}}));
  EXPECT_FALSE(r.link.MIDILiveTimer().IsActive());
}

TEST(LiveValues, AnotherParameterSendsThePendingOneAtOnce) {
  LinkRig r;
  r.link.SendLiveValue(kA, 1, kGT8);
  r.clock.Advance(40);
  r.link.SendLiveValue(kB, 2, kGT8);
  r.clock.Advance(1000);
  // A goes out when B comes; B one live period after it came.
  EXPECT_EQ(Outs(r), (std::vector<Out>{{40, kA, {1}}, {196, kB, {2}}}));
}

TEST(LiveValues, AnEqualChangeIsSentAgainOnceTheRecordWasFlushedOrThePatchResent) {
  // The unit may have moved on since (a knob on the unit, a patch written over the area):
  // a change equal to the last one sent must reach it again.
  LinkRig r;
  r.link.SendLiveValue(kA, 7, kGT8);
  r.clock.Advance(200);
  r.link.SendLiveValue(kA, 7, kGT8);
  r.clock.Advance(200);
  ASSERT_EQ(r.Sent().size(), 2u);
  EXPECT_EQ(r.Sent()[1].time, 356);

  // A change still waiting when the patch is re-sent goes out first; the same change after
  // the patch is sent again.
  r.bus.ClearSent();
  r.link.SendLiveValue(kB, 9, kGT8);
  cPatch patch;
  patch.SetPatchFormat(kGT8);
  SendPatchGT8(r.link, patch, kGT8EditTemp);
  r.link.SendLiveValue(kB, 9, kGT8);
  r.clock.Advance(5000);
  std::vector<Out> live;
  for (const Out& o : Outs(r))
    if (o.address == kB && o.data == std::vector<uint8_t>{9}) live.push_back(o);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].time, 400);
  EXPECT_EQ(live[1].time, 556);
}

// The messages sent that write the unit byte at `address` (a patch block or a live change).
std::vector<size_t> WritesOf(const LinkRig& r, int32_t address) {
  std::vector<size_t> at;
  for (size_t i = 0; i < r.Sent().size(); ++i) {
    const auto& m = r.Sent()[i].bytes;
    const int32_t first = AddressOf(m);
    if (first <= address && address < first + static_cast<int32_t>(DataOf(m).size())) at.push_back(i);
  }
  return at;
}

TEST(LiveValues, AChangeToBytesOfAPatchStillOnItsWayLandsRightAfterThem) {
  // A patch double-clicked in a bank window goes to the temporary patch and opens in the editor;
  // a knob turned at once must not be written back by the rest of the patch.
  LinkRig r;
  test::LogLines window;
  r.log.window = &window;
  r.log.logOut = true;
  cPatch patch;
  patch.SetPatchFormat(kGT10);
  SendPatchGT10(r.link, patch, kGT10EditTemp);
  const auto blocks = SendBlocksOf(kGT10);
  ASSERT_GT(blocks.size(), 4u);
  // A two-byte value in the last block, a byte of the first, a byte of another unit's patch.
  const int32_t late = kGT10EditTemp + blocks.back().offset;
  const int32_t early = kGT10EditTemp + blocks.front().offset;
  r.link.SendLiveValue(late, 300 - 32768, kGT10);
  r.clock.Advance(200);
  r.link.SendLiveValue(early, 9, kGT10);
  r.link.SendLiveValue(kA, 4, kGT8);
  r.clock.RunUntilIdle(10000);

  const auto lateWrites = WritesOf(r, late);
  ASSERT_EQ(lateWrites.size(), 2u);
  EXPECT_EQ(lateWrites[1], lateWrites[0] + 1);
  EXPECT_EQ(DataOf(r.Sent()[lateWrites[1]].bytes), (std::vector<uint8_t>{0x02, 0x2C}));
  EXPECT_EQ(r.Sent()[lateWrites[1]].time - r.Sent()[lateWrites[0]].time, MidiLink::kSysExInterval);
  // Bytes already sent: the change overtakes the rest of the queue.
  const auto earlyWrites = WritesOf(r, early);
  ASSERT_EQ(earlyWrites.size(), 2u);
  EXPECT_EQ(r.Sent()[earlyWrites[1]].time, 200);
  EXPECT_EQ(DataOf(r.Sent()[earlyWrites[1]].bytes), std::vector<uint8_t>{9});
  const auto other = WritesOf(r, kA);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(r.Sent()[other[0]].time, 356);
  EXPECT_LT(other[0], lateWrites[0]);
  // Every message left; the queued change is logged as an edit.
  EXPECT_EQ(r.Sent().size(), blocks.size() + 3);
  EXPECT_EQ(std::count_if(window.lines.begin(), window.lines.end(),
                          [](const std::string& l) { return l.rfind("Edit", 0) == 0; }),
            3);
}

TEST(LiveValues, AQueuedChangeKeepsItsPlaceAmongNewerSendsOfTheSameBytes) {
  LinkRig r;
  cPatch first, second;
  first.SetPatchFormat(kGT8);
  second.SetPatchFormat(kGT8);
  const int32_t late = kGT8EditTemp + SendBlocksOf(kGT8).back().offset;
  SendPatchGT8(r.link, first, kGT8EditTemp);
  r.link.SendLiveValue(late, 5, kGT8);
  // A write of the same byte queued after the change (a plug-in's own message) is newer: the
  // change does not go behind it.
  const uint8_t seven = 7;
  r.link.SendSysExMessage(late, std::span<const uint8_t>(&seven, 1), 0, 0, kGT8, MidiLink::kDataSet);
  r.clock.Advance(200);
  // Another patch clicked: what waits of the first patch gives way, the change already queued
  // still leaves, ahead of the new patch.
  SendPatchGT8(r.link, second, kGT8EditTemp);
  r.clock.RunUntilIdle(10000);
  std::vector<std::vector<uint8_t>> values;
  for (size_t i : WritesOf(r, late)) values.push_back(DataOf(r.Sent()[i].bytes));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], std::vector<uint8_t>{5});
  EXPECT_EQ(values[1], std::vector<uint8_t>{7});
  EXPECT_EQ(values[2].size(), static_cast<size_t>(SendBlocksOf(kGT8).back().last - SendBlocksOf(kGT8).back().first + 1));
}

TEST(LiveValues, ValuesGoAsOneOrTwoDataBytes) {
  struct Case {
    int32_t value;
    std::vector<uint8_t> data;
  } cases[] = {
      {0x81, {0x01}},              // one byte, And 127
      {0x7FFF, {0x7F}},            // bits 15 up clear
      {0x8081, {0x01, 0x01}},      // bit 15 set: two bytes
      {300 - 32768, {0x02, 0x2C}},  // the editor's form of the 14-bit value 300
  };
  for (const Case& c : cases) {
    LinkRig r;
    r.link.SendLiveValue(kA, c.value, kGT8);
    r.link.FlushLiveValue();
    ASSERT_EQ(r.Sent().size(), 1u) << c.value;
    EXPECT_EQ(DataOf(r.Sent()[0].bytes), c.data) << c.value;
  }
}

TEST(LiveValues, NothingIsSentWithoutAnAddressAModelOrAPort) {
  LinkRig r;
  // A patch byte that the address map has no address for, and the sentinel itself.
  ASSERT_EQ(ParamIndexToAddress(LastByteOf(kGT6) + 1, kGT6EditTemp, kGT6), kNoAddress);
  r.link.SendLiveParameter(LastByteOf(kGT6) + 1, kGT6EditTemp, 5, kGT6);
  r.link.SendLiveValue(kNoAddress, 5, kGT6);
  r.link.SendLiveValue(kA, 5, 7);  // no such model
  r.settings.outPort = kNoPortSaved;
  r.link.SendLiveValue(kA, 5, kGT8);
  EXPECT_FALSE(r.link.MIDILiveTimer().IsActive());
  r.clock.Advance(1000);
  EXPECT_TRUE(r.Sent().empty());
  EXPECT_EQ(r.link.Pending().model, 0);

  // A parameter that has an address is sent there.
  r.settings.outPort = 0;
  r.link.SendLiveParameter(300, kGT6EditTemp, 5, kGT6);
  r.clock.Advance(1000);
  ASSERT_EQ(r.Sent().size(), 1u);
  EXPECT_EQ(AddressOf(r.Sent()[0].bytes), ParamIndexToAddress(300, kGT6EditTemp, kGT6));
}

TEST(LiveValues, AnOutputThatWillNotOpenKeepsTheChangeUntilTheNextOne) {
  LinkRig r;
  r.bus.SetOutputFails(true);
  r.link.SendLiveValue(kA, 3, kGT8);
  r.clock.Advance(1000);
  EXPECT_TRUE(r.Sent().empty());
  EXPECT_EQ(r.link.Pending().value, 3);
  EXPECT_FALSE(r.link.MIDILiveTimer().IsActive());
  r.bus.SetOutputFails(false);
  r.link.SendLiveValue(kB, 4, kGT8);
  r.clock.Advance(1000);
  EXPECT_EQ(Outs(r), (std::vector<Out>{{1000, kA, {3}}, {1156, kB, {4}}}));
}

TEST(LiveValues, Gt5ChangesSendTheEditorsWholePatchAndOthersAreLogged) {
  LinkRig r;
  test::LogLines window;
  r.log.window = &window;
  r.log.logOut = true;
  int gt5Sends = 0;
  r.link.sendGT5Patch = [&] { ++gt5Sends; };
  r.link.SendLiveValue(0x0A000105, 3, kGT5);
  r.clock.Advance(200);
  EXPECT_EQ(gt5Sends, 1);
  EXPECT_TRUE(r.Sent().empty());
  r.link.SendLiveValue(kA, 3, kGT8);
  r.clock.Advance(200);
  std::vector<std::string> edits;
  for (const std::string& l : window.lines)
    if (l.rfind("Edit", 0) == 0) edits.push_back(l);
  EXPECT_EQ(edits, std::vector<std::string>{"Edit\tF0 41 00 00 00 06 12 0D 00 01 05 03 6A F7"});
}

TEST(UpdateLink, SwitchingOffSendsTheLastEditThenLetsTheOutputClose) {
  LinkRig r;
  bool on = true;
  r.link.SetUpdateLink(on);
  ASSERT_TRUE(on);
  r.link.SendLiveValue(kA, 42, kGT8);
  r.clock.Advance(20);
  bool off = false;
  r.link.SetUpdateLink(off);
  EXPECT_FALSE(r.link.updateLink);
  EXPECT_EQ(Outs(r), (std::vector<Out>{{20, kA, {42}}}));
  r.clock.Advance(727);
  EXPECT_EQ(r.bus.OutputCloses(), 0);
  r.clock.Advance(1);
  EXPECT_EQ(r.bus.OutputCloses(), 1);
}

TEST(UpdateLink, OnReportsAnOutputThatWillNotOpenAndOffLeavesABusyQueueDraining) {
  LinkRig r;
  r.bus.SetOutputFails(true);
  bool on = true;
  r.link.SetUpdateLink(on);
  EXPECT_FALSE(on);
  EXPECT_FALSE(r.link.updateLink);
  r.bus.SetOutputFails(false);
  r.link.QueueMessage(r.link.BuildMessage(kA, std::vector<uint8_t>{1}, kGT8, 0x12));
  bool off = false;
  r.link.SetUpdateLink(off);
  EXPECT_FALSE(r.link.MIDIOutTimer().IsActive());
  r.clock.RunUntilIdle(5000);
  EXPECT_EQ(r.Sent().size(), 1u);
  EXPECT_EQ(r.bus.OutputCloses(), 1);
}

TEST(EditLink, OnWritesTheStartValuesAndOffRestoresThePatch) {
  LinkRig r;
  int started = 0, ended = 0;
  r.link.onEditLinkStarted = [&] { ++started; };
  r.link.onEditLinkEnded = [&] { ++ended; };
  std::vector<uint8_t> image(kPatchBytes);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i % 101 + 1);

  bool on = true;
  r.link.SetEditLink(on, image, kGT10);
  ASSERT_TRUE(on);
  r.clock.Advance(1000);
  const std::vector<int32_t> addresses{0x60000A45, 0x60000A46, 0x60000A47, 0x60000A48, 0x60000B20, 0x60000B30,
                                       0x60000B40, 0x60000B50, 0x60000B60, 0x60000B70, 0x60000C00, 0x60000C10};
  ASSERT_EQ(r.Sent().size(), addresses.size());
  for (size_t k = 0; k < addresses.size(); ++k) {
    EXPECT_EQ(AddressOf(r.Sent()[k].bytes), addresses[k]) << k;
    EXPECT_EQ(DataOf(r.Sent()[k].bytes), std::vector<uint8_t>{0}) << k;
  }
  EXPECT_EQ(r.Sent().back().time, 156);  // the last one waits for the live tick
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(r.link.editLink);
  EXPECT_EQ(r.bus.Input().State(), PortState::kStarted);

  r.bus.ClearSent();
  bool off = false;
  r.link.SetEditLink(off, image, kGT10);
  r.clock.Advance(1000);
  ASSERT_EQ(r.Sent().size(), addresses.size());
  const int bytes[] = {1279, 1280, 1281, 1282, 1370, 1386, 1402, 1418, 1434, 1450, 1466, 1482};
  for (size_t k = 0; k < addresses.size(); ++k) {
    EXPECT_EQ(AddressOf(r.Sent()[k].bytes), addresses[k]) << k;
    EXPECT_EQ(DataOf(r.Sent()[k].bytes), std::vector<uint8_t>{image[static_cast<size_t>(bytes[k])]}) << k;
  }
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(r.link.editLink);
  EXPECT_EQ(r.bus.Input().State(), PortState::kClosed);
}

TEST(EditLink, AnInputThatWillNotOpenSendsNothingAndStaysOff) {
  LinkRig r;
  r.bus.SetInputFails(true);
  std::vector<uint8_t> image(kPatchBytes);
  bool on = true;
  r.link.SetEditLink(on, image, kGT8);
  r.clock.Advance(1000);
  EXPECT_FALSE(on);
  EXPECT_FALSE(r.link.editLink);
  EXPECT_TRUE(r.Sent().empty());
}

}  // namespace
}  // namespace tnr
