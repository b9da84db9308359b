#include "midi/MidiLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LinkRig.h"
#include "midi/PatchSenders.h"
#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "platform/LoopbackMidi.h"

namespace tnr {
namespace {

struct Rig : test::LinkRig {
  // The ports the user chose, as the settings keep them.
  void SavePorts(int32_t in, const std::string& inName, int32_t out, const std::string& outName) {
    store.CreateSection("Input");
    store.SetNumber("Input", "Port ID", in);
    store.SetText("Input", "Port Name", inName);
    store.CreateSection("Output");
    store.SetNumber("Output", "Port ID", out);
    store.SetText("Output", "Port Name", outName);
  }
  std::vector<int64_t> SentTimes() const {
    std::vector<int64_t> t;
    for (const auto& s : bus.SentMessages()) t.push_back(s.time);
    return t;
  }
};

std::vector<uint8_t> Msg(uint8_t modelByte, uint8_t tag) { return {0xF0, 0x41, 0x00, 0x00, modelByte, 0x12, tag, 0xF7}; }

TEST(TransmitQueue, PacesMessagesAndTellsListenersOnceInOrder) {
  Rig r;
  std::vector<std::string> told;
  r.link.AddQueueEmptyListener([&] { told.push_back("panel@" + std::to_string(r.clock.NowMs())); });
  r.link.AddQueueEmptyListener([&] { told.push_back("plugin@" + std::to_string(r.clock.NowMs())); });
  r.clock.Advance(10);
  r.link.QueueMessage(Msg(0x46, 1));
  r.clock.Advance(30);
  r.link.QueueMessage(Msg(0x46, 2));  // the running timer keeps its phase
  r.clock.Advance(1000);
  EXPECT_EQ(r.SentTimes(), (std::vector<int64_t>{62, 114}));
  EXPECT_EQ(told, (std::vector<std::string>{"panel@114", "plugin@114"}));
  // The tick after the last send found the queue empty; the output closed 728 ms later.
  EXPECT_FALSE(r.link.SysExTimer().IsActive());
  EXPECT_EQ(r.bus.OutputCloses(), 1);
  EXPECT_EQ(r.bus.Output().State(), PortState::kClosed);
}

TEST(TransmitQueue, AGt5MessageIsFollowedByALongerPause) {
  Rig r;
  r.link.QueueMessage(Msg(0x04, 1));  // GT-5
  r.link.QueueMessage(Msg(0x00, 2));  // GT-8
  r.link.QueueMessage(Msg(0x00, 3));
  r.clock.RunUntilIdle(5000);
  EXPECT_EQ(r.SentTimes(), (std::vector<int64_t>{52, 152, 204}));
}

// The pause follows the unit the message is for, whatever its command; another maker's message
// gets the usual pause even where a byte of it looks like the GT-5's id.
TEST(TransmitQueue, ThePauseIsTheUnitsWhoseMessageWasSent) {
  struct Case {
    const char* what;
    std::vector<uint8_t> message;
    int64_t pause;
  };
  const uint8_t size[] = {0x00, 0x00, 0x05, 0x0B};
  const Case cases[] = {
      {"GT-5 request", BuildSysExMessage(0x0A000000, size, kGT5, kRQ1, 0x10), 100},
      {"GT-5 data set", BuildSysExMessage(0x0A000000, size, kGT5, kDT1, 0x10), 100},
      {"GT-10 data set", BuildSysExMessage(0x60000000, size, kGT10, kDT1, 0x10), 52},
      {"another maker", {0xF0, 0x43, 0x10, 0x4C, 0x04, 0x00, 0x00, 0x7F, 0xF7}, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig r;
    r.link.QueueMessage(c.message);
    r.link.QueueMessage(Msg(0x46, 1));
    r.clock.RunUntilIdle(5000);
    EXPECT_EQ(r.SentTimes(), (std::vector<int64_t>{52, 52 + c.pause}));
  }
}

// A party that sends block by block queues its next block while it hears of the drained queue:
// that block still waits the pause of the unit whose message has just gone.
TEST(TransmitQueue, ABlockQueuedOnTheDrainWaitsThePauseOfTheMessageSent) {
  Rig r;
  int blocks = 0;
  r.link.AddQueueEmptyListener([&] {
    if (++blocks < 3) r.link.QueueMessage(Msg(0x04, static_cast<uint8_t>(blocks)));  // GT-5
  });
  r.link.QueueMessage(Msg(0x04, 0));
  r.clock.RunUntilIdle(5000);
  EXPECT_EQ(r.SentTimes(), (std::vector<int64_t>{52, 152, 252}));
}

TEST(TransmitQueue, ListenerMayQueueTheNextBlockAndAThrowSkipsTheRest) {
  Rig r;
  int blocks = 0, second = 0;
  r.link.AddQueueEmptyListener([&] {
    if (++blocks < 3) r.link.QueueMessage(Msg(0x46, static_cast<uint8_t>(blocks)));
    if (blocks == 2) throw std::runtime_error("panel gone");
  });
  r.link.AddQueueEmptyListener([&] { ++second; });
  test::LogLines window;
  r.log.window = &window;
  r.link.QueueMessage(Msg(0x46, 0));
  r.clock.RunUntilIdle(5000);
  EXPECT_EQ(r.SentTimes(), (std::vector<int64_t>{52, 104, 156}));
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(second, 2);  // skipped on the tick whose first listener threw
  EXPECT_EQ(window.lines, std::vector<std::string>{"Error\tQueueEmpty: panel gone"});
}

TEST(TransmitQueue, NothingIsQueuedWithoutAnOutputOrWhenItWillNotOpen) {
  Rig r;
  r.settings.outPort = kNoPortSaved;
  r.link.QueueMessage(Msg(0x46, 1));
  EXPECT_EQ(r.link.TxQueueCount(), 0);
  EXPECT_FALSE(r.link.SysExTimer().IsActive());
  r.settings.outPort = 0;
  r.bus.SetOutputFails(true);
  r.link.QueueMessage(Msg(0x46, 1));
  EXPECT_EQ(r.link.TxQueueCount(), 0);
  EXPECT_FALSE(r.link.SysExTimer().IsActive());
}

TEST(TransmitQueue, UpdateLinkKeepsTheOutputOpenAndClearDropsWaitingMessages) {
  Rig r;
  r.link.updateLink = true;
  r.link.QueueMessage(Msg(0x46, 1));
  r.link.QueueMessage(Msg(0x46, 2));
  r.link.QueueMessage(Msg(0x46, 3));
  r.clock.Advance(60);
  r.link.ClearTxQueue();
  r.link.QueueMessage(Msg(0x46, 9));
  r.clock.Advance(5000);
  ASSERT_EQ(r.bus.SentMessages().size(), 2u);
  EXPECT_EQ(r.bus.SentMessages()[1].bytes[6], 9);
  EXPECT_EQ(r.bus.Output().State(), PortState::kStarted);
  EXPECT_FALSE(r.link.MIDIOutTimer().IsActive());
}

// A patch change takes its turn in the queue: a unit on its channel must not step to another
// patch in the middle of the messages queued before it. Bank select and program change leave on
// one tick, on the channel chosen when they were queued; the next message waits the pause of the
// unit they step.
TEST(TransmitQueue, BankAndProgramTakeTheirTurnOnTheChosenChannel) {
  Rig r;
  test::LogLines window;
  r.log.window = &window;
  r.log.logOut = true;
  r.settings.inChannel = 2;
  r.link.QueueMessage(Msg(0x46, 1));
  r.link.SendBankProgram(1, 29, kGT6);
  r.settings.outChannel = 5;
  r.link.SendBankProgram(0, 11, kGT5);
  r.link.QueueMessage(Msg(0x46, 2));
  r.clock.RunUntilIdle(1000);
  const auto& sent = r.bus.SentMessages();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0].bytes, Msg(0x46, 1));
  EXPECT_EQ(sent[1].bytes, (std::vector<uint8_t>{0xB2, 0x00, 0x01}));
  EXPECT_EQ(sent[2].bytes, (std::vector<uint8_t>{0xC2, 29}));
  EXPECT_EQ(sent[3].bytes, (std::vector<uint8_t>{0xB5, 0x00, 0x00}));
  EXPECT_EQ(sent[4].bytes, (std::vector<uint8_t>{0xC5, 11}));
  EXPECT_EQ(sent[5].bytes, Msg(0x46, 2));
  EXPECT_EQ(r.SentTimes(), (std::vector<int64_t>{52, 104, 104, 156, 156, 256}));
  std::vector<std::string> lines;
  for (const std::string& l : window.lines)
    if (l.rfind("Tx\t", 0) == 0 || l.rfind("CC\t", 0) == 0 || l.rfind("PC\t", 0) == 0) lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{"Tx\tF0 41 00 00 46 12 01 F7", "CC\tB2, 00, 01", "PC\tC2, 1D",
                                             "CC\tB5, 00, 00", "PC\tC5, 0B", "Tx\tF0 41 00 00 46 12 02 F7"}));
  // Without an output nothing is queued; a number beyond a data byte is not sent at all.
  r.bus.ClearSent();
  r.link.SendBankProgram(0, 128, kGT6);
  r.settings.outPort = kNoPortSaved;
  r.link.SendBankProgram(0, 1, kGT6);
  EXPECT_EQ(r.link.TxQueueCount(), 0);
  r.clock.RunUntilIdle(1000);
  EXPECT_TRUE(r.bus.SentMessages().empty());
}

// What may change what a unit plays counts for that unit's model: a data set and a live change
// for their own model, a patch change and a message of no known model for every model. A
// request counts nothing, and neither does what the link does not take.
TEST(TransmitQueue, WritesToAUnitCountForItsModel) {
  const uint8_t one[] = {0x01};
  const uint8_t size[] = {0x00, 0x00, 0x01, 0x00};
  const std::vector<int32_t> all(std::begin(kAllModels), std::end(kAllModels));
  const struct {
    const char* what;
    std::function<void(Rig&)> send;
    std::vector<int32_t> counted;
  } rows[] = {
      {"a GT-8 data set", [&](Rig& r) { r.link.SendSysExMessage(kGT8EditTemp, one, 0, 0, kGT8, kDT1); }, {kGT8}},
      {"a GT-10 live change", [](Rig& r) { r.link.SendLiveValue(kGT10EditTemp, 5, kGT10); }, {kGT10}},
      {"a GT-5 request", [&](Rig& r) { r.link.SendSysExMessage(kGT5EditTemp, size, 0, 3, kGT5, kRQ1); }, {}},
      {"a patch change", [](Rig& r) { r.link.SendBankProgram(0, 3, kGT8); }, all},
      {"another maker's message",
       [](Rig& r) { r.link.QueueMessage({0xF0, 0x43, 0x10, 0x4C, 0x04, 0x00, 0x00, 0x7F, 0xF7}); }, all},
      {"a live change of no model", [](Rig& r) { r.link.SendLiveValue(kGT8EditTemp, 5, 7); }, {}},
      {"a data set without an output chosen",
       [&](Rig& r) {
         r.settings.outPort = kNoPortSaved;
         r.link.SendSysExMessage(kGT8EditTemp, one, 0, 0, kGT8, kDT1);
         r.link.SendLiveValue(kGT8EditTemp, 5, kGT8);
         r.link.SendBankProgram(0, 3, kGT8);
       },
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Rig r;
    row.send(r);
    for (int32_t model : kAllModels) {
      const bool counted = std::find(row.counted.begin(), row.counted.end(), model) != row.counted.end();
      EXPECT_EQ(r.link.UnitWrites(model), counted ? 1u : 0u) << "GT-" << model;
    }
  }
}

// The record of what each unit plays follows what the link writes: the unit of the GT-8 plays a
// patch of a window, then one thing goes to it, or the output changes.
TEST(TransmitQueue, TheRecordOfWhatAUnitPlaysFollowsEveryWrite) {
  const int window = 0, patch = 0;
  const UnitPlaying::Source source{&window, &patch};
  cPatch a;
  a.SetPatchFormat(kGT8);
  for (int i = 0; i <= LastByteOf(kGT8); ++i) a.SetData(i, static_cast<uint8_t>(i % 100));
  cPatch b = a;
  b.SetName("OTHER");
  cPatch named = a;  // a with byte 500 (the name's first) changed live
  named.SetData(500, 0x41);
  const uint8_t two[] = {0x01, 0x02};
  struct Row {
    const char* what;
    std::function<void(Rig&)> then;
    const cPatch* plays;  // nullptr: the bytes are not what the program wrote, or not known
    bool namesTheWindow;  // still a version of the window's patch
  };
  // The change that would make `named`, queued behind a message still waiting.
  const auto queueNamed = [&](Rig& r) {
    r.link.SendSysExMessage(RolandAddress(0, 0, 0, 0), two, 0, 1, kGT8, kDT1);
    const uint8_t name = 0x41;
    r.link.SendSysExMessage(ParamIndexToAddress(500, kGT8EditTemp, kGT8), std::span<const uint8_t>(&name, 1), 0, 0,
                            kGT8, kDT1);
  };
  const Row rows[] = {
      {"a live change of the patch",
       [](Rig& r) { r.link.SendLiveParameter(500, kGT8EditTemp, 0x41, kGT8); }, &named, true},
      {"the system data", [&](Rig& r) { r.link.SendSysExMessage(RolandAddress(0, 0, 0, 0), two, 0, 1, kGT8, kDT1); },
       &a, true},
      {"a patch to a user memory", [&](Rig& r) { SendPatch(r.link, b, PatchPlaceAddress(kGT8, 3, 1)); }, &a, true},
      {"another model's patch", [&](Rig& r) { r.link.SendSysExMessage(kGT6EditTemp, two, 0, 1, kGT6, kDT1); }, &a,
       true},
      {"another patch to play", [&](Rig& r) { SendPatch(r.link, b, kGT8EditTemp); }, &b, false},
      {"a patch change", [](Rig& r) { r.link.SendBankProgram(0, 3, kGT8); }, nullptr, false},
      {"another maker's message",
       [](Rig& r) { r.link.QueueMessage({0xF0, 0x43, 0x10, 0x4C, 0x04, 0x00, 0x00, 0x7F, 0xF7}); }, nullptr, false},
      {"a change that never left",
       [&](Rig& r) {
         queueNamed(r);
         r.link.ClearTxQueue();
       },
       nullptr, true},
      {"another output chosen", [](Rig& r) { r.settings.outPortName = "Other"; }, nullptr, false},
      {"the output gone with the change waiting",
       [&](Rig& r) {
         queueNamed(r);
         r.bus.SetOutputFails(true);
         r.link.CloseMIDIOutput();
         r.clock.Advance(1000);
       },
       nullptr, true},
      {"a live change the output never took",
       [](Rig& r) {
         r.bus.SetOutputFails(true);
         r.link.CloseMIDIOutput();
         r.link.SendLiveParameter(500, kGT8EditTemp, 0x41, kGT8);
         r.clock.Advance(1000);
       },
       nullptr, true},
      {"a change to the unit on another output, and the first chosen again",
       [](Rig& r) {
         r.bus.SetOutputDevices({{"Out", true}, {"Other", true}});
         r.settings.outPort = 1;
         r.settings.outPortName = "Other";
         r.link.SendLiveParameter(500, kGT8EditTemp, 0x41, kGT8);
         r.link.SendBankProgram(0, 3, kGT8);
         r.settings.outPort = 0;
         r.settings.outPortName = "Out";
       },
       &a, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Rig r;
    r.link.Playing().Record(kGT8, a.Patch(), source);
    row.then(r);
    EXPECT_EQ(r.link.Playing().PlaysPatchOf(kGT8, source), row.namesTheWindow);
    for (const cPatch* p : {&a, &b, &named})
      EXPECT_EQ(r.link.Playing().Plays(kGT8, p->Patch()), p == row.plays) << p->Name() << " " << (p == &named);
  }
}

// ---- port choice ----

struct PortCase {
  const char* what;
  std::vector<std::string> inputs;
  std::vector<LoopbackMidi::OutputDevice> outputs;
  int32_t savedIn;
  std::string savedInName;
  int32_t savedOut;
  std::string savedOutName;
  int32_t wantIn, wantOut;
  std::optional<int32_t> storedIn;  // "Port ID" under "Input" afterwards
};

TEST(PortChoice, ChoosesBySavedIndexNameOrGT10) {
  const PortCase cases[] = {
      {"saved ports still there", {"A", "B"}, {{"X", true}, {"Y", true}}, 1, "B", 1, "Y", 1, 1, 1},
      {"saved index beyond the list, name found at 0", {"B", "A"}, {{"Y", true}}, 3, "B", 5, "Y", 0, 0, 0},
      {"saved name gone", {"A"}, {{"X", true}}, 0, "Gone", 0, "X", kPortGone, 0, 0},
      {"nothing saved: first input, first hardware output", {"A"}, {{"Synth", false}, {"X", true}},
       kNoPortSaved, "", kNoPortSaved, "", 0, 1, 0},
      {"nothing saved and no devices", {}, {}, kNoPortSaved, "", kNoPortSaved, "", kNoPortSaved, kNoPortSaved,
       std::nullopt},
      {"a GT-10 wins and nothing is written", {"A", "BOSS GT-10:BOSS GT-10 MIDI 1"},
       {{"X", true}, {"BOSS GT-10", true}}, 0, "A", 0, "X", 1, 1, 0},
  };
  for (const PortCase& c : cases) {
    Rig r;
    r.bus.SetInputDevices(c.inputs);
    r.bus.SetOutputDevices(c.outputs);
    if (c.savedIn != kNoPortSaved) {
      r.store.CreateSection("Input");
      r.store.SetNumber("Input", "Port ID", c.savedIn);
      r.store.SetText("Input", "Port Name", c.savedInName);
    }
    if (c.savedOut != kNoPortSaved) {
      r.store.CreateSection("Output");
      r.store.SetNumber("Output", "Port ID", c.savedOut);
      r.store.SetText("Output", "Port Name", c.savedOutName);
    }
    r.link.CheckMIDIPorts();
    EXPECT_EQ(r.settings.inPort, c.wantIn) << c.what;
    EXPECT_EQ(r.settings.outPort, c.wantOut) << c.what;
    EXPECT_EQ(r.store.GetNumber("Input", "Port ID"), c.storedIn) << c.what;
  }
}

TEST(PortChoice, AGT10IsKnownByItsWholeModelName) {
  struct Case {
    const char* name;
    bool gt10;
  } cases[] = {
      {"BOSS GT-10", true},
      {"GT-10", true},
      {"BOSS GT-10:BOSS GT-10 MIDI 1", true},
      {"a2j:BOSS GT-10 [24] (capture): BOSS GT-10 MIDI 1", true},
      {"Midi-Bridge:BOSS GT-10:(capture_0) BOSS GT-10 MIDI 1", true},
      {"BOSS GT-100", false},
      {"BOSS GT-100:BOSS GT-100 MIDI 1", false},
      {"BOSS GT-1000:BOSS GT-1000 MIDI 1", false},
      {"GT-1000CORE", false},
      {"BOSS GT-10B", false},
      {"BOSS GT-10B:BOSS GT-10B MIDI 1", false},
      {"BOSS GT-8", false},
  };
  for (const Case& c : cases) {
    // Listed ahead of the saved ports, a GT-10 wins over them; any other unit does not.
    Rig r;
    r.bus.SetInputDevices({c.name, "In"});
    r.bus.SetOutputDevices({{c.name, true}, {"Out", true}});
    r.SavePorts(1, "In", 1, "Out");
    r.link.CheckMIDIPorts();
    EXPECT_EQ(r.settings.inPort, c.gt10 ? 0 : 1) << c.name;
    EXPECT_EQ(r.settings.outPort, c.gt10 ? 0 : 1) << c.name;
  }
}

// A re-check runs after every device change, also during a receive, a send or the pedal link: it
// leaves a port open on the device it chooses again, wherever that device now is in the list,
// and closes one whose device is no longer the choice.
TEST(PortChoice, ARecheckClosesOnlyPortsWhoseDeviceIsNoLongerChosen) {
  struct Case {
    const char* what;
    std::vector<std::string> inputs, outputs;  // before the change
    std::vector<std::string> inputsAfter, outputsAfter;
    int32_t wantIn, wantOut;
    bool closes;
  } cases[] = {
      {"a device joins behind the GT-10", {"In", "BOSS GT-10"}, {"Out", "BOSS GT-10"},
       {"In", "BOSS GT-10", "Synth"}, {"Out", "BOSS GT-10", "Synth"}, 1, 1, false},
      {"a device joins ahead of the GT-10", {"In", "BOSS GT-10"}, {"Out", "BOSS GT-10"},
       {"Synth", "In", "BOSS GT-10"}, {"Synth", "Out", "BOSS GT-10"}, 2, 2, false},
      {"a device joins behind the saved ports", {"In"}, {"Out"}, {"In", "Synth"}, {"Out", "Synth"}, 0, 0, false},
      {"a device joins ahead of the saved ports", {"In"}, {"Out"}, {"Synth", "In"}, {"Synth", "Out"}, 1, 1, false},
      {"a GT-10 joins and wins", {"In"}, {"Out"}, {"In", "BOSS GT-10"}, {"Out", "BOSS GT-10"}, 1, 1, true},
      {"the GT-10 leaves, the saved ports are chosen", {"In", "BOSS GT-10"}, {"Out", "BOSS GT-10"}, {"In"}, {"Out"},
       0, 0, true},
      {"the saved ports leave", {"In"}, {"Out"}, {"Other"}, {"Other"}, kPortGone, kPortGone, true},
  };
  auto outputs = [](const std::vector<std::string>& names) {
    std::vector<LoopbackMidi::OutputDevice> devices;
    for (const std::string& n : names) devices.push_back({n, true});
    return devices;
  };
  for (const Case& c : cases) {
    Rig r;
    r.SavePorts(0, "In", 0, "Out");
    int closing = 0;
    r.link.onInputClosing = [&] { ++closing; };
    r.bus.SetInputDevices(c.inputs);
    r.bus.SetOutputDevices(outputs(c.outputs));
    r.link.CheckMIDIPorts();
    ASSERT_TRUE(r.link.OpenMIDIInput()) << c.what;
    ASSERT_TRUE(r.link.OpenMIDIOutput()) << c.what;
    r.bus.SetInputDevices(c.inputsAfter);
    r.bus.SetOutputDevices(outputs(c.outputsAfter));
    r.link.ReCheckTick();
    EXPECT_EQ(r.settings.inPort, c.wantIn) << c.what;
    EXPECT_EQ(r.settings.outPort, c.wantOut) << c.what;
    const int closes = c.closes ? 1 : 0;
    EXPECT_EQ(r.bus.InputCloses(), closes) << c.what;
    EXPECT_EQ(r.bus.OutputCloses(), closes) << c.what;
    EXPECT_EQ(closing, closes) << c.what;  // the receive is told only when its input closes
    EXPECT_EQ(r.bus.Input().State(), c.closes ? PortState::kClosed : PortState::kStarted) << c.what;
    EXPECT_EQ(r.bus.Output().State(), c.closes ? PortState::kClosed : PortState::kStarted) << c.what;
    if (!c.closes) {
      EXPECT_EQ(r.bus.Input().OpenDevice(), c.wantIn) << c.what;
      EXPECT_EQ(r.bus.Output().OpenDevice(), c.wantOut) << c.what;
    }
  }
}

TEST(PortChoice, OpenFollowsTheNameAndFailsWhenItIsGone) {
  Rig r;
  r.bus.SetOutputDevices({{"Other", true}, {"Out", true}});
  // The saved index now names another device; the name is found at 1 and saved.
  EXPECT_TRUE(r.link.OpenMIDIOutput());
  EXPECT_EQ(r.settings.outPort, 1);
  EXPECT_EQ(r.bus.Output().OpenDevice(), 1);
  EXPECT_EQ(r.store.GetNumber("Output", "Port ID"), 1);
  r.link.CloseMIDIOutput();
  r.bus.SetOutputDevices({{"Other", true}});
  EXPECT_FALSE(r.link.OpenMIDIOutput());
  r.settings.inPort = kPortGone;
  EXPECT_FALSE(r.link.OpenMIDIInput());
  r.settings.inPort = 0;
  r.bus.SetInputFails(true);
  EXPECT_FALSE(r.link.OpenMIDIInput());
}

TEST(PortChoice, ADeviceChangeRechecksOneSecondAfterTheLastChange) {
  Rig r;
  r.SavePorts(0, "In", 0, "Out");
  int asked = 0, rechecked = 0;
  r.link.onShowConnections = [&] { ++asked; };
  r.link.onPortsRechecked = [&] { ++rechecked; };
  r.link.StartDevicePoll();
  r.clock.Advance(1500);
  EXPECT_EQ(rechecked, 0);  // nothing changed
  r.bus.SetInputDevices({"Other", "In"});
  r.clock.Advance(1000);  // the poll at 2000 sees it
  r.bus.SetInputDevices({"Other"});
  r.clock.Advance(1000);  // the poll at 3000 sees the second change and restarts the wait
  EXPECT_EQ(rechecked, 0);
  r.clock.Advance(1000);
  EXPECT_EQ(rechecked, 1);
  EXPECT_EQ(r.settings.inPort, kPortGone);
  EXPECT_EQ(asked, 1);
  r.bus.SetInputDevices({"Other", "In"});
  r.clock.Advance(2000);
  EXPECT_EQ(r.settings.inPort, 1);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace tnr
