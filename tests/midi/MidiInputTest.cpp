/*
 * Tests MidiInput, which collects incoming MIDI from the loopback bus into the shared FileBuffer.
 * It also tests IdentifySysEx and SysExLabel, and the pedal link that turns controller messages
 * into editor steps. A Rig builds a MidiLink and a MidiInput over the same bus, clock, settings,
 * log and buffer, and ConnectMidiInput wires them together so that opening the link's input starts
 * the receive. The tests advance a ManualClock to drive the receive and request timers; their
 * timings are written in multiples of 104 ms, the tick interval the expectations assume. Fakes
 * record what reaches an editor (EditTarget), a waiting transfer panel (ReceiveListener) and the
 * log window (MidiLogSink).
 */
#include "midi/MidiInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <type_traits>

#include "GtSim.h"
#include "midi/MidiLink.h"
#include "model/Patch.h"
#include "platform/LoopbackMidi.h"

namespace tnr {
namespace {

// The editor window (or a plug-in) as the pedal link sees it.
class FakeEditor : public EditTarget {
 public:
  void EditForwards() override { Note("forwards"); }
  void EditBackwards() override { Note("backwards"); }
  void EditValue(uint8_t value) override { Note("value " + std::to_string(value)); }
  std::vector<std::string> calls;
  bool fails = false;

 private:
  // The call is recorded before any throw, so a test can see which calls were tried even when they
  // fail.
  void Note(std::string what) {
    calls.push_back(std::move(what));
    if (fails) throw std::runtime_error("editor failed");
  }
};

// A transfer panel waiting for a receive.
class FakePanel : public ReceiveListener {
 public:
  // Keeps a reference to the clock for timestamps, so the clock must outlive the panel.
  explicit FakePanel(const ManualClock& clock) : clock_(clock) {}
  void Status(int64_t count) override { status.push_back(count); }
  void PatchIdentifier(const std::string& label) override { labels.push_back(label); }
  void LabelVisible(bool visible) override {
    // Records only the first time the label is shown.
    if (visible && firstLabelAt < 0) firstLabelAt = clock_.NowMs();
  }
  void DataLost(int64_t m, int64_t b) override {
    lostMessages = m;
    lostBytes = b;
    // True when the loss report came before any Done.
    lostBeforeDone = doneAt < 0;
  }
  void Done() override {
    ++dones;
    doneAt = clock_.NowMs();
    // Runs after the end has been recorded, so a hook already sees dones and doneAt updated.
    if (onDone) onDone();
  }
  std::vector<int64_t> status;
  std::vector<std::string> labels;
  // -1 means the event has not happened yet.
  int64_t firstLabelAt = -1, doneAt = -1, lostMessages = 0, lostBytes = 0;
  bool lostBeforeDone = false;
  int dones = 0;
  std::function<void()> onDone;

 private:
  const ManualClock& clock_;
};

class LogLines : public MidiLogSink {
 public:
  // Each call adds one line, so tests can match lines exactly or by prefix.
  void AddText(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

struct Rig {
  LoopbackMidi bus;
  ManualClock clock;
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  FileBuffer buffer;
  SystemDataStore systemData;
  MidiLink link{bus.Ports(), clock, store, settings, log, systemData};
  // Built in the initializer list from members declared above it. The limit caps how many bytes a
  // receive may keep.
  MidiInput input;
  // Assigned in the constructor; moving it away or replacing it unwires the link from the input.
  MidiInputConnection wiring;
  FakeEditor editor;
  // When false, editTarget returns nullptr, so the pedal link has nothing to drive.
  bool editorVisible = true;

  explicit Rig(size_t limit = MidiInput::kMaxReceiveBytes)
      : input(bus.Input(), clock, settings, log, buffer, store, limit) {
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    settings.inPort = settings.outPort = 0;
    settings.inPortName = "In";
    settings.outPortName = "Out";
    // Without this wiring, opening the link's input would not reach MidiInput.
    wiring = ConnectMidiInput(link, input);
    // Asked each time for the current receiver; returning nullptr means no editor is there.
    input.editTarget = [this]() -> EditTarget* { return editorVisible ? &editor : nullptr; };
  }
  // Unless the message event has been cleared, a sent message is handled at once, so a test can
  // check results right after Send.
  void Send(std::vector<uint8_t> m) { bus.Inject(std::move(m)); }
  // The editor link switched by the link itself, with the patch of the editor.
  bool LinkOn() {
    // SetEditLink takes the flag by reference and may clear it, so the returned value tells
    // whether the link really started.
    bool on = true;
    link.SetEditLink(on, linkPatch.Bytes(), kGT8);
    return on;
  }
  void LinkOff() {
    bool off = false;
    link.SetEditLink(off, linkPatch.Bytes(), kGT8);
  }
  cPatch linkPatch;
  // Copies the buffer's current bytes for comparison.
  std::vector<uint8_t> Held() const { return {buffer.Bytes().begin(), buffer.Bytes().end()}; }
};

std::vector<uint8_t> Concat(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A DT1 of `model` at a1 a2 00 00 with `n` data bytes.
std::vector<uint8_t> DataSet(int32_t model, uint8_t a1, uint8_t a2, size_t n = 4) {
  gtsim::Unit unit(model);
  std::vector<uint8_t> data(n, 0x11);
  // The two address bytes fill the top of a 32-bit address; the data is n copies of one byte.
  return unit.DataSet(a1 << 24 | a2 << 16, data);
}

TEST(IdentifySysEx, LabelsEachModelsPatchesAndSystemData) {
  struct Case {
    std::vector<uint8_t> message;
    std::string label;
  };
  const Case cases[] = {
      {DataSet(kGT8, 0x08, 3 * 4 + 2), "GT-8: Patch 4-3"},
      {DataSet(kGT5, 0x07, 7 * 5 + 1), "GT-5: Patch 2-3-2"},
      {DataSet(kGT10, 0x00, 0x00), "GT-10: System data"},
      {DataSet(kGT10, 0x11, 0x47), "GT-10: Patch 50-4"},
      {DataSet(kGT3, 0x08, 0x0B), "GT-3: Patch 35-4"},
      {DataSet(kGT6, 0x06, 0x00), "GT-6: Patch 1-1"},
      {{0xF0, 0x41, 0x00, 0x00, 0x00, 0xF7}, "Invalid data"},                     // six bytes
      {{0xF0, 0x43, 0x00, 0x00, 0x00, 0x2F, 0x12, 0x10, 0x00, 0x00, 0xF7}, "Invalid data"},  // not Roland
      {{0xF0, 0x41, 0x00, 0x00, 0x00, 0x2F, 0x11, 0x10, 0x00, 0x00, 0xF7}, "Invalid data"},  // a request
      {{0xF0, 0x41, 0x00, 0x00, 0x00, 0x07, 0x12, 0x10, 0x00, 0x00, 0xF7}, "Invalid data"},  // no such model
  };
  // On a failure, the message is printed in hex.
  for (const Case& c : cases) EXPECT_EQ(SysExLabel(IdentifySysEx(c.message)), c.label) << HexBytes(std::span<const uint8_t>(c.message), 2, " ");
}

TEST(IdentifySysEx, ReadsNothingPastTheEndOfAShortMessage) {
  // Whole messages cut short inside a larger array: reading past the cut would find a valid patch.
  const std::vector<uint8_t> gt10 = DataSet(kGT10, 0x10, 0x05);
  const std::vector<uint8_t> gt6 = DataSet(kGT6, 0x06, 0x05);
  // One model needs nine bytes and the other eight before they can be told apart, so each shorter
  // cut must give model 0.
  for (size_t cut : {7u, 8u}) EXPECT_EQ(IdentifySysEx(std::span(gt10).first(cut)).model, 0) << cut;
  EXPECT_EQ(IdentifySysEx(std::span(gt10).first(9)).model, kGT10);
  EXPECT_EQ(IdentifySysEx(std::span(gt6).first(7)).model, 0);
  EXPECT_EQ(IdentifySysEx(std::span(gt6).first(8)).model, kGT6);
  // A status byte where the address should be: the message ended there.
  const std::vector<uint8_t> cut = {0xF0, 0x41, 0x00, 0x00, 0x00, 0x2F, 0x12, 0x10, 0xF7};
  EXPECT_EQ(SysExLabel(IdentifySysEx(cut)), "Invalid data");
}

TEST(MidiInput, ADumpInManyMessagesWithPedalAndPatchChangesCollectsWhole) {
  Rig r;
  LogLines window;
  r.log.window = &window;
  r.log.logIn = true;
  FakePanel panel(r.clock);
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.input.SetBulkReceivePanel(&panel);

  gtsim::Unit unit(kGT8);
  unit.Fill(3);
  // The dump mixes controller 11 messages in among the patch messages.
  const auto dump = unit.BulkDump({.speed = 1, .mixEvery = 9, .mixController = 11});
  std::vector<std::vector<uint8_t>> sysex;
  int controls = 0, programs = 0;
  // Several messages per event, some events between receive ticks.
  r.bus.Input().SetMessageEvent(nullptr);
  for (size_t k = 0; k < dump.size(); ++k) {
    const auto& m = dump[k].bytes;
    if (m[0] == 0xF0) sysex.push_back(m);
    // Only the status nibble is compared, so messages on every channel are counted.
    controls += (m[0] & 0xF0) == 0xB0;
    programs += (m[0] & 0xF0) == 0xC0;
    r.Send(m);
    if (k % 5 == 4) r.input.HandleMIDIInput();
    if (k % 40 == 39) r.clock.Advance(50);
  }
  r.input.HandleMIDIInput();
  // Nothing is left waiting in the port after the last poll.
  EXPECT_EQ(r.bus.Input().MessageCount(), 0u);

  EXPECT_EQ(r.Held(), Concat(sysex));
  EXPECT_EQ(r.buffer.FileBufferBusy(), FileBuffer::kMidiInput);
  // Worked count: 27 sysex messages per patch and 140 patches, in 35 banks of four. Controls and
  // program changes are not counted.
  EXPECT_EQ(r.input.Receive().messagesReceived, 140 * 27);
  EXPECT_EQ(r.input.Receive().bytesReceived, static_cast<int64_t>(r.buffer.Size()));
  EXPECT_GT(r.buffer.Size(), 393216u / 4);
  EXPECT_EQ(r.input.Receive().badMessages, 0);
  ASSERT_EQ(panel.labels.size(), sysex.size());
  EXPECT_EQ(panel.labels.front(), "GT-8: Patch 1-1");
  // Label index 27*17 is the first message of patch 17, counted from 0, which is bank 5, patch 2.
  EXPECT_EQ(panel.labels[27 * 17], "GT-8: Patch 5-2");
  EXPECT_EQ(panel.labels.back(), "GT-8: Patch 35-4");
  // The control and program changes were taken as such: learned, logged, never stored.
  EXPECT_EQ(r.settings.pdlCC, 11);
  int rxcc = 0, rxpc = 0, rx = 0;
  for (const auto& line : window.lines) {
    // rfind(prefix, 0) == 0 tests whether the line starts with the prefix.
    rxcc += line.rfind("Rx CC\tB0, 0B, ", 0) == 0;
    rxpc += line.rfind("Rx PC\tC0, ", 0) == 0;
    rx += line.rfind("Rx\tF0 41 00 00 00 06 12 ", 0) == 0;
  }
  EXPECT_EQ(rxcc, controls);
  EXPECT_EQ(rxpc, programs);
  EXPECT_EQ(rx, static_cast<int>(sysex.size()));
  ASSERT_GT(controls, 400);
  // Progress shows the bytes so far; the receive ends once, after the unit fell quiet.
  r.clock.Advance(104);
  ASSERT_FALSE(panel.status.empty());
  EXPECT_TRUE(std::is_sorted(panel.status.begin(), panel.status.end()));
  EXPECT_EQ(panel.status.back(), r.input.Receive().bytesReceived);
  EXPECT_EQ(panel.dones, 0);
  // Sixteen more quiet ticks end the receive, and it ends only once.
  r.clock.Advance(104 * 16);
  EXPECT_EQ(panel.dones, 1);
  EXPECT_EQ(r.Held(), Concat(sysex));
}

TEST(MidiInput, FifteenQuietTicksEndTheReceiveAndTheLabelShowsFromTheFourth) {
  Rig r;
  FakePanel panel(r.clock);
  ASSERT_TRUE(r.link.OpenMIDIInput());  // the receive timer starts at 0
  r.input.SetBulkReceivePanel(&panel);
  r.clock.Advance(10);
  r.Send(DataSet(kGT10, 0x10, 0x00, 100));
  r.clock.Advance(100);  // tick at 104 sees the bytes
  r.Send(DataSet(kGT10, 0x10, 0x01, 100));
  r.clock.Advance(5000);
  // Each message here is 113 bytes, so the status values are running byte totals: 113, then 226.
  EXPECT_EQ(panel.status, (std::vector<int64_t>{113, 226}));
  // Last bytes seen at the tick of 208; quiet ticks from 312 on.
  EXPECT_EQ(panel.firstLabelAt, 208 + 4 * 104);
  EXPECT_EQ(panel.dones, 1);
  // The fifteenth quiet tick ends the receive: 208 + 1560 = 1768.
  EXPECT_EQ(panel.doneAt, 208 + 15 * 104);
  EXPECT_FALSE(r.input.MIDIInTimer().IsActive());
  EXPECT_FALSE(panel.lostBeforeDone);
}

TEST(MidiInput, WithoutAutomaticEndTheReceiveWaitsForTheUser) {
  Rig r;
  r.settings.autoEnd = false;
  FakePanel panel(r.clock);
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.input.SetBulkReceivePanel(&panel);
  r.Send(DataSet(kGT8, 0x08, 0x00));
  // With automatic end off, no amount of quiet ends the receive; the timer keeps running and the
  // label never shows.
  r.clock.Advance(20000);
  EXPECT_EQ(panel.dones, 0);
  EXPECT_EQ(panel.firstLabelAt, -1);
  EXPECT_TRUE(r.input.MIDIInTimer().IsActive());
}

TEST(MidiInput, AReceiveNobodyWaitsForClosesTheInputAndFreesTheBuffer) {
  Rig r;
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.Send(DataSet(kGT8, 0x08, 0x00));
  // After sixteen ticks with no panel waiting, the input is closed and the buffer is freed and
  // emptied.
  r.clock.Advance(104 * 16 + 1);
  EXPECT_EQ(r.bus.Input().State(), PortState::kClosed);
  EXPECT_EQ(r.buffer.FileBufferBusy(), FileBuffer::kFree);
  EXPECT_TRUE(r.buffer.Empty());
}

TEST(MidiInput, ShortCutAndMalformedSysExAreCountedBadAndNeverSwallowTheNext) {
  Rig r;
  FakePanel panel(r.clock);
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.input.SetBulkReceivePanel(&panel);
  const std::vector<uint8_t> shortOne = {0xF0, 0x41, 0xF7};
  const std::vector<uint8_t> good = DataSet(kGT10, 0x10, 0x04, 20);
  std::vector<uint8_t> cut(good.begin(), good.begin() + 9);  // no F7
  std::vector<uint8_t> broken = good;
  // A status byte inside a sysex message breaks that message.
  broken[12] = 0xF8;  // a status byte inside
  r.Send(shortOne);
  r.Send(cut);
  r.Send(broken);
  r.Send(good);
  // The three-byte message is kept and labelled invalid. The cut and broken messages are dropped
  // without taking the good one with them.
  EXPECT_EQ(r.Held(), Concat({shortOne, good}));
  EXPECT_EQ(r.input.Receive().messagesReceived, 2);
  // All three flawed messages are counted bad, including the short one that was kept.
  EXPECT_EQ(r.input.Receive().badMessages, 3);
  EXPECT_EQ(panel.labels, (std::vector<std::string>{"Invalid data", "GT-10: Patch 2-1"}));
}

TEST(MidiInput, OpeningTheInputNeverTakesABufferSomebodyElseHoldsAndReportsWhatItCouldNotKeep) {
  Rig r;
  const std::vector<uint8_t> file = {1, 2, 3};
  // The buffer is held by another owner before the input opens.
  ASSERT_TRUE(r.buffer.Acquire(FileBuffer::kDownload));
  ASSERT_TRUE(r.buffer.Assign(FileBuffer::kDownload, file));
  FakePanel panel(r.clock);
  r.input.SetSinglePatchPanel(&panel);
  ASSERT_TRUE(r.link.OpenMIDIInput());
  const auto m = DataSet(kGT6, 0x06, 0x01, 30);
  r.Send(m);
  r.Send(m);
  // The other owner's data is untouched; the two messages are dropped, and their count and bytes
  // are reported before Done.
  EXPECT_EQ(r.buffer.FileBufferBusy(), FileBuffer::kDownload);
  EXPECT_EQ(r.Held(), file);
  r.clock.Advance(104 * 20);
  EXPECT_EQ(panel.dones, 1);
  EXPECT_TRUE(panel.lostBeforeDone);
  EXPECT_EQ(panel.lostMessages, 2);
  EXPECT_EQ(panel.lostBytes, 2 * static_cast<int64_t>(m.size()));
  EXPECT_EQ(r.Held(), file);
}

TEST(MidiInput, OpeningAgainDuringAReceiveResetsNothing) {
  Rig r;
  FakePanel panel(r.clock);
  r.input.SetSinglePatchPanel(&panel);
  ASSERT_TRUE(r.link.OpenMIDIInput());
  const auto a = DataSet(kGT8, 0x08, 0x01), b = DataSet(kGT8, 0x08, 0x02);
  r.Send(a);
  // 300 ms is far less than fifteen ticks, so the receive is still running when the link opens.
  r.clock.Advance(300);
  // The editor link and a second request open the input that is receiving.
  ASSERT_TRUE(r.LinkOn());
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.Send(b);
  EXPECT_EQ(r.Held(), Concat({a, b}));
  EXPECT_EQ(r.input.Receive().messagesReceived, 2);
  r.clock.Advance(104 * 20);
  EXPECT_EQ(panel.dones, 1);
  // For a single-patch panel the status values are message counts (1, 2), not byte totals.
  EXPECT_EQ(panel.status, (std::vector<int64_t>{1, 2}));
}

TEST(MidiInput, TheBufferGrowsAndALimitReachedIsReported) {
  {
    Rig r;
    ASSERT_TRUE(r.link.OpenMIDIInput());
    // Each message is 255 bytes, and with no limit the buffer grows to hold all 2000.
    const auto m = DataSet(kGT10, 0x10, 0x00, 242);
    for (int k = 0; k < 2000; ++k) r.Send(m);
    EXPECT_EQ(r.buffer.Size(), 2000 * m.size());
    EXPECT_GT(r.buffer.Size(), 393216u);
    EXPECT_EQ(r.input.Receive().messagesLost, 0);
  }
  Rig r(1000);
  FakePanel panel(r.clock);
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.input.SetBulkReceivePanel(&panel);
  // Three messages (765 bytes) fit under 1000; a fourth would make 1020, so it and the fifth are
  // lost.
  const auto m = DataSet(kGT10, 0x10, 0x00, 242);  // 255 bytes: three fit
  for (int k = 0; k < 5; ++k) r.Send(m);
  EXPECT_EQ(r.buffer.Size(), 3 * m.size());
  r.clock.Advance(104 * 20);
  EXPECT_EQ(panel.dones, 1);
  EXPECT_TRUE(panel.lostBeforeDone);
  EXPECT_EQ(panel.lostMessages, 2);
  EXPECT_EQ(panel.status, (std::vector<int64_t>{765}));
}

TEST(MidiInput, TheEditorLinkFreesOnlyTheBufferItTook) {
  {
    Rig r;
    // The link takes the free buffer for MIDI input and gives it back when it ends.
    ASSERT_TRUE(r.LinkOn());
    EXPECT_EQ(r.buffer.FileBufferBusy(), FileBuffer::kMidiInput);
    r.LinkOff();
    EXPECT_EQ(r.buffer.FileBufferBusy(), FileBuffer::kFree);
    EXPECT_EQ(r.bus.Input().State(), PortState::kClosed);
  }
  {
    Rig r;
    // If another owner holds the buffer, the link still starts, and ending it leaves that owner in
    // place.
    ASSERT_TRUE(r.buffer.Acquire(FileBuffer::kFileRead));
    ASSERT_TRUE(r.LinkOn());
    r.LinkOff();
    EXPECT_EQ(r.buffer.FileBufferBusy(), FileBuffer::kFileRead);
    EXPECT_EQ(r.bus.Input().State(), PortState::kClosed);
  }
  {
    // A bulk receive running under the link goes on after it and ends by its countdown.
    Rig r;
    FakePanel panel(r.clock);
    ASSERT_TRUE(r.link.OpenMIDIInput());
    r.input.SetBulkReceivePanel(&panel);
    ASSERT_TRUE(r.LinkOn());
    const auto m = DataSet(kGT8, 0x08, 0x00);
    r.Send(m);
    r.LinkOff();
    // A bulk receive that was running when the link started keeps the port started after the link
    // ends.
    EXPECT_EQ(r.bus.Input().State(), PortState::kStarted);
    r.Send(m);
    r.clock.Advance(104 * 20);
    EXPECT_EQ(panel.dones, 1);
    EXPECT_EQ(r.Held(), Concat({m, m}));
  }
  {
    Rig r;
    // With the input failing to open, the link does not start and takes no buffer.
    r.bus.SetInputFails(true);
    EXPECT_FALSE(r.LinkOn());
    EXPECT_FALSE(r.input.EditLink().editLink);
    EXPECT_EQ(r.buffer.FileBufferBusy(), FileBuffer::kFree);
  }
}

TEST(MidiInput, BytesNobodyTookNeverReachTheNextReceive) {
  Rig r;
  ASSERT_TRUE(r.LinkOn());
  const auto stray = DataSet(kGT8, 0x08, 0x07), wanted = DataSet(kGT8, 0x08, 0x01);
  // Collected while only the link is on.
  r.Send(stray);  // nobody asked for it
  FakePanel panel(r.clock);
  r.input.SetSinglePatchPanel(&panel);
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.Send(wanted);
  r.clock.Advance(104 * 20);
  ASSERT_EQ(panel.dones, 1);
  // Opening for a receive drops what the link had collected, so only the wanted patch is held.
  EXPECT_EQ(r.Held(), wanted);
  // The bank window parses and frees the buffer; the next receive starts from nothing.
  ASSERT_TRUE(r.buffer.Release(FileBuffer::kMidiInput));
  r.input.ClearSinglePatchPanel();
  FakePanel next(r.clock);
  r.input.SetSinglePatchPanel(&next);
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.Send(stray);
  EXPECT_EQ(r.Held(), stray);
  EXPECT_EQ(r.input.Receive().messagesReceived, 1);
}

// Handed on, the wiring stays; once it goes, neither the link nor the input port reaches the
// input, and the input no longer closes the link's port.
TEST(MidiInput, TheConnectionUnwiresBothSidesWhenItGoes) {
  Rig r;
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.Send(DataSet(kGT8, 0x08, 0x01));
  // Moving the wiring leaves the source disconnected while the messages still arrive.
  MidiInputConnection moved = std::move(r.wiring);
  EXPECT_FALSE(r.wiring.Connected());
  EXPECT_TRUE(moved.Connected());
  r.Send(DataSet(kGT8, 0x08, 0x02));
  EXPECT_EQ(r.input.Receive().messagesReceived, 2);

  // Assigning an empty connection ends the wiring.
  moved = MidiInputConnection();
  EXPECT_FALSE(moved.Connected());
  r.Send(DataSet(kGT8, 0x08, 0x03));
  EXPECT_EQ(r.input.Receive().messagesReceived, 2);
  // The message stays queued in the port because nothing handles it.
  EXPECT_EQ(r.bus.Input().MessageCount(), 1u);  // waits in the port, for nobody
  // Every hook the wiring installed on the link and on the input has been cleared.
  EXPECT_FALSE(r.link.onInputOpened || r.link.onInputClosing || r.link.onEditLinkStarted ||
               r.link.onEditLinkEnded || r.link.inputNeeded);
  EXPECT_FALSE(r.input.closeInput);
  // The connection can only be moved, and MidiLink can be neither copied nor moved.
  static_assert(!std::is_copy_constructible_v<MidiInputConnection>);
  static_assert(!std::is_copy_constructible_v<MidiLink> && !std::is_move_constructible_v<MidiLink>);
}

TEST(MidiInput, SinglePatchRequestIsRepeatedOnlyAfterSilence) {
  Rig r;
  FakePanel panel(r.clock);
  std::vector<int64_t> repeats;
  // Each repeat restarts the request timer, as a real resend would.
  r.input.repeatRequest = [&] {
    repeats.push_back(r.clock.NowMs());
    r.input.RequestTimer().Start();
  };
  r.input.SetSinglePatchPanel(&panel);
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.input.RequestTimer().Start();
  r.clock.Advance(3000);
  // The first repeat comes after 2496 ms of silence, 24 ticks of 104.
  EXPECT_EQ(repeats, (std::vector<int64_t>{2496}));
  r.Send(DataSet(kGT8, 0x08, 0x00));  // at 3000; seen at the tick of 3016
  r.clock.Advance(600);
  r.Send(DataSet(kGT8, 0x08, 0x00));  // seen at 3640: the request timer starts again
  r.clock.Advance(104 * 20);
  EXPECT_EQ(repeats, (std::vector<int64_t>{2496}));  // the end came before 3640 + 2496
  EXPECT_EQ(panel.status, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(panel.dones, 1);
  // The end of the receive stops the request timer.
  EXPECT_FALSE(r.input.RequestTimer().IsActive());
}

TEST(PedalLink, LearnsThePedalAndSwitchControllers) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> messages;
    bool autoCC, omni;
    int pdl, ctl;
  };
  // The first controller that is not bank select (0 or 32) becomes the pedal. A later different
  // controller reaching 127 becomes the switch. A switch seen before any pedal is not learned, and
  // the pedal reaching 127 stays the pedal. With omni off, messages on another channel are
  // ignored.
  const Case cases[] = {
      {"pedal then switch", {{0xB0, 7, 64}, {0xB0, 80, 127}}, true, true, 7, 80},
      {"switch before any pedal", {{0xB0, 80, 127}, {0xB0, 7, 64}}, true, true, 7, 2},
      {"the pedal at its end stays the pedal", {{0xB0, 7, 64}, {0xB0, 7, 127}}, true, true, 7, 2},
      {"bank select is no pedal", {{0xB0, 0, 5}, {0xB0, 32, 1}}, true, true, 1, 2},
      {"learning off", {{0xB0, 7, 64}, {0xB0, 80, 127}}, false, true, 1, 2},
      {"other channel", {{0xB3, 7, 64}}, true, false, 1, 2},
      {"any channel", {{0xB3, 7, 64}}, true, true, 7, 2},
  };
  for (const Case& c : cases) {
    Rig r;
    r.settings.pdlCC = 1;
    r.settings.ctlCC = 2;
    r.settings.autoCC = c.autoCC;
    r.settings.omni = c.omni;
    ASSERT_TRUE(r.link.OpenMIDIInput());
    for (const auto& m : c.messages) r.Send(m);
    EXPECT_EQ(r.settings.pdlCC, c.pdl) << c.name;
    EXPECT_EQ(r.settings.ctlCC, c.ctl) << c.name;
    // Closing the input keeps what was learned.
    r.link.CloseMIDIInput();
    const bool learned = c.pdl != 1;
    EXPECT_EQ(r.store.GetNumber("Input", "PDLCC"), learned ? std::optional<int32_t>(c.pdl) : std::nullopt) << c.name;
  }
}

TEST(PedalLink, SwitchesStepAndThePedalSetsTheValue) {
  struct Case {
    const char* name;
    bool gt10;
    // controller, value, milliseconds to wait after it
    std::vector<std::array<int, 3>> events;
    std::vector<std::string> calls;
  };
  // Worked timings: a switch held 400 ms is short and one held 1200 ms is long. A short CTL press
  // steps forwards and a long one backwards; the GT-10 window reverses both. Another switch steps
  // forwards when short and backwards when held. A second press before any release is ignored.
  const Case cases[] = {
      {"short CTL press", false, {{80, 127, 400}, {80, 0, 200}}, {"forwards"}},
      {"short CTL press, GT-10 window", true, {{80, 127, 400}, {80, 0, 200}}, {"backwards"}},
      {"long CTL press", false, {{80, 127, 1200}, {80, 0, 200}}, {"backwards"}},
      {"long CTL press, GT-10 window", true, {{80, 127, 1200}, {80, 0, 200}}, {"forwards"}},
      {"another switch, GT-10 window", true, {{64, 127, 100}, {64, 0, 200}}, {"forwards"}},
      {"another switch held, GT-10 window", true, {{64, 127, 1200}, {64, 0, 200}}, {"backwards"}},
      {"repeated press ignored", false, {{80, 127, 100}, {80, 127, 100}, {80, 0, 100}, {80, 0, 100}}, {"forwards"}},
      {"pedal sweep: the latest value per tick", false,
       {{7, 10, 10}, {7, 20, 10}, {7, 30, 100}, {7, 40, 10}, {7, 50, 100}},
       {"value 30", "value 50"}},
      // A long CTL press right after another switch's release still steps the CTL's way.
      {"CTL held after another switch, GT-10 window", true,
       {{64, 127, 100}, {64, 0, 100}, {80, 127, 1200}, {80, 0, 100}},
       {"forwards", "forwards"}},
  };
  for (const Case& c : cases) {
    Rig r;
    // Learning is off, so the defaults 80 and 7 decide which controller is the CTL and which is
    // the pedal.
    r.settings.autoCC = false;
    ASSERT_TRUE(r.LinkOn());
    // Chooses which of the two step directions the CTL uses.
    r.input.SetGT10Window(c.gt10);
    for (const auto& [controller, value, wait] : c.events) {
      r.Send({0xB0, static_cast<uint8_t>(controller), static_cast<uint8_t>(value)});
      r.clock.Advance(wait);
    }
    EXPECT_EQ(r.editor.calls, c.calls) << c.name;
  }
}

TEST(PedalLink, DrivesNothingWithoutTheLinkOrAReceiverAndSurvivesAFailingOne) {
  {
    Rig r;  // link off
    ASSERT_TRUE(r.link.OpenMIDIInput());
    r.Send({0xB0, 7, 64});
    r.Send({0xB0, 80, 127});
    r.Send({0xB0, 80, 0});
    // With the link off, nothing reaches the editor even after the switch is released.
    r.clock.Advance(2000);
    EXPECT_TRUE(r.editor.calls.empty());
  }
  {
    Rig r;  // editor hidden, no plug-in
    r.editorVisible = false;
    ASSERT_TRUE(r.LinkOn());
    r.Send({0xB0, 7, 64});
    r.Send({0xB0, 80, 127});
    r.Send({0xB0, 80, 0});
    r.clock.Advance(2000);
    EXPECT_TRUE(r.editor.calls.empty());
  }
  {
    Rig r;  // the receiver throws: the tick ends, the link goes on, the log says what failed
    LogLines window;
    r.log.window = &window;
    r.editor.fails = true;
    ASSERT_TRUE(r.LinkOn());
    r.Send({0xB0, 7, 64});
    r.clock.Advance(100);
    r.Send({0xB0, 80, 127});
    r.Send({0xB0, 80, 0});
    r.clock.Advance(100);
    // A throwing receiver does not stop later calls. Each failure is logged as "Error", a tab,
    // then the method name and the exception text.
    EXPECT_EQ(r.editor.calls, (std::vector<std::string>{"value 64", "forwards"}));
    EXPECT_EQ(window.lines, (std::vector<std::string>{"Error\tEditValue: editor failed",
                                                      "Error\tEditForwards: editor failed"}));
  }
}

TEST(PedalLink, EveryControlAndProgramChangeIsLoggedWhateverTheChannel) {
  Rig r;
  LogLines window;
  r.log.window = &window;
  r.log.logIn = true;
  // Omni is off on channel 0, yet messages on channels 6 and 3 are still logged.
  r.settings.omni = false;
  r.settings.inChannel = 0;
  ASSERT_TRUE(r.link.OpenMIDIInput());
  r.Send({0xB5, 0x50, 0x7F});
  r.Send({0xC2, 0x11});
  // A control change without its data bytes produces no log line.
  r.Send({0xB0});  // cut short: ignored
  EXPECT_EQ(window.lines.back(), "Rx PC\tC2, 11");
  EXPECT_EQ(window.lines[window.lines.size() - 2], "Rx CC\tB5, 50, 7F");
  // The messages on other channels change neither controller, which stay at 80 and 7.
  EXPECT_EQ(r.settings.ctlCC, 80);
  EXPECT_EQ(r.settings.pdlCC, 7);
}

}  // namespace
}  // namespace tnr
