/*
 * Exercises LoopbackMidi, an in-memory MIDI bus. Its output port stamps each sent message with the
 * injected clock, records it and hands it to the far-end callback. Its input port queues injected
 * messages for the program to read. The tests cover the closed, open and started states and opens
 * that fail. They also check that an open device is followed by name through device-list changes,
 * and that waiting input is capped.
 */
#include "platform/LoopbackMidi.h"

#include <gtest/gtest.h>

namespace tnr {
namespace {

TEST(LoopbackMidi, OutputSendsOnlyWhileOpenAndRecordsTimeAndBytes) {
  LoopbackMidi bus;
  int64_t now = 100;
  // The lambda captures now by reference, so changing it between sends stamps the first message
  // 100 and the next two 152.
  bus.SetClock([&] { return now; });
  std::vector<std::vector<uint8_t>> heard;
  bus.SetFarEnd([&](std::span<const uint8_t> m) { heard.emplace_back(m.begin(), m.end()); });
  bus.SetOutputDevices({{"Synth", false}, {"GT", true}});
  MidiOutputPort& out = bus.Output();

  const uint8_t sysex[] = {0xF0, 0x41, 0x10, 0xF7};
  out.SendSysEx(sysex);  // closed: nothing goes out
  EXPECT_TRUE(bus.SentMessages().empty());

  out.Open(1);
  out.Start();
  EXPECT_EQ(out.State(), PortState::kStarted);
  EXPECT_EQ(out.OpenDevice(), 1);
  EXPECT_FALSE(out.IsHardware(0));
  EXPECT_TRUE(out.IsHardware(1));
  // Index 2 lies past the two-entry list, so it is neither hardware nor named.
  EXPECT_FALSE(out.IsHardware(2));
  EXPECT_EQ(out.DeviceName(2), "");

  out.SendSysEx(sysex);
  now = 152;
  out.SendShort(0xB2, 0x00, 0x05);
  out.SendShort(0xC2, 0x0B, 0x00);  // a program change is two bytes on the wire
  ASSERT_EQ(bus.SentMessages().size(), 3u);
  EXPECT_EQ(bus.SentMessages()[0].time, 100);
  EXPECT_EQ(bus.SentMessages()[1].time, 152);
  EXPECT_EQ(bus.SentMessages()[0].bytes, std::vector<uint8_t>(std::begin(sysex), std::end(sysex)));
  EXPECT_EQ(bus.SentMessages()[1].bytes, (std::vector<uint8_t>{0xB2, 0x00, 0x05}));
  EXPECT_EQ(bus.SentMessages()[2].bytes, (std::vector<uint8_t>{0xC2, 0x0B}));
  EXPECT_EQ(heard.size(), 3u);

  out.Close();
  out.Close();  // closing a closed port is no second close
  EXPECT_EQ(bus.OutputCloses(), 1);
  // After the close, sends are dropped and the count stays at three.
  out.SendShort(0xB0, 0, 0);
  EXPECT_EQ(bus.SentMessages().size(), 3u);
}

TEST(LoopbackMidi, OpenFailsOutsideTheListAndOnARefusingDevice) {
  LoopbackMidi bus;
  bus.SetInputDevices({"In A"});
  bus.SetOutputDevices({{"Out A", true}});
  // Index 1 lies past the one-entry input list, and -1 lies before any output entry, so neither
  // open succeeds.
  bus.Input().Open(1);
  bus.Output().Open(-1);
  EXPECT_EQ(bus.Input().State(), PortState::kClosed);
  EXPECT_EQ(bus.Output().State(), PortState::kClosed);
  // With failures switched on, even a listed device refuses to open; InputOpens counts only the
  // later success.
  bus.SetInputFails(true);
  bus.Input().Open(0);
  EXPECT_EQ(bus.Input().State(), PortState::kClosed);
  bus.SetInputFails(false);
  bus.Input().Open(0);
  EXPECT_EQ(bus.Input().State(), PortState::kOpen);
  EXPECT_EQ(bus.InputOpens(), 1);
}

TEST(LoopbackMidi, TheOpenDeviceIsFollowedThroughListChanges) {
  LoopbackMidi bus;
  bus.SetInputDevices({"A", "B"});
  bus.SetOutputDevices({{"X", true}, {"Y", true}});
  bus.Input().Open(1);
  bus.Output().Open(1);
  // A device is inserted in front of the old ones, and each port's open device moves from index 1
  // to 2 with its name.
  bus.SetInputDevices({"New", "A", "B"});
  bus.SetOutputDevices({{"New", true}, {"X", true}, {"Y", true}});
  EXPECT_EQ(bus.Input().OpenDevice(), 2);
  EXPECT_EQ(bus.Output().OpenDevice(), 2);
  bus.SetInputDevices({"A"});
  bus.SetOutputDevices({{"X", true}});
  EXPECT_EQ(bus.Input().OpenDevice(), -1);  // gone, though the port is still open
  EXPECT_EQ(bus.Output().OpenDevice(), -1);
  EXPECT_EQ(bus.Input().State(), PortState::kOpen);
  bus.Input().Close();
  // B reappearing does not reattach a closed port.
  bus.SetInputDevices({"A", "B"});
  EXPECT_EQ(bus.Input().OpenDevice(), -1);
  EXPECT_EQ(bus.InputCloses(), 1);
}

TEST(LoopbackMidi, InputKeepsMessagesInOrderOnlyWhileStarted) {
  LoopbackMidi bus;
  bus.SetInputDevices({"In"});
  int events = 0;
  MidiInputPort& in = bus.Input();
  in.SetMessageEvent([&] { ++events; });

  bus.Inject({0xB0, 7, 64});  // closed: lost, as on a real port
  in.Open(0);
  bus.Inject({0xB0, 7, 65});  // open but not started: lost too
  in.Start();
  bus.Inject({0xF0, 0x41, 0xF7});
  bus.Inject({0xC0, 3});
  bus.Inject({});  // nothing to deliver
  EXPECT_EQ(events, 2);
  ASSERT_EQ(in.MessageCount(), 2u);
  // Current shows the head of the queue and Drop removes it; on an empty queue Current is null.
  EXPECT_EQ(*in.Current(), (std::vector<uint8_t>{0xF0, 0x41, 0xF7}));
  in.Drop();
  EXPECT_EQ(*in.Current(), (std::vector<uint8_t>{0xC0, 3}));
  in.Drop();
  in.Drop();  // dropping from an empty queue is harmless
  EXPECT_EQ(in.Current(), nullptr);
}

TEST(LoopbackMidi, WaitingInputIsCapped) {
  LoopbackMidi bus;
  bus.SetInputDevices({"In"});
  bus.Input().Open(0);
  bus.Input().Start();
  std::vector<uint8_t> big(1u << 20, 0x10);
  // Twenty one-MiB messages; only the first eight fit.
  for (int i = 0; i < 20; ++i) bus.Inject(big);
  // 8 MiB of waiting input at most; the rest is dropped until the program reads.
  EXPECT_EQ(bus.Input().MessageCount(), 8u);
  bus.Input().Drop();
  // Reading one frees room for exactly one more, so the count is eight again.
  bus.Inject(big);
  EXPECT_EQ(bus.Input().MessageCount(), 8u);
}

}  // namespace
}  // namespace tnr
