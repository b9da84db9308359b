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
