/*
 * For every model, a simulated unit is filled from a seed and made to send its user memory as a
 * bulk dump, with pedal control changes and program changes mixed in between the SysEx messages. A
 * local twin unit filled with the same seed builds the same dump, so the test knows the expected
 * SysEx bytes and how many channel messages to expect. The dump is received through the link and
 * the MIDI input into a file buffer. The buffer is compared byte for byte, then parsed, and each
 * parsed patch is checked against what the simulator reports for that user slot. The buffer is
 * released before the panel is cleared and the input is closed.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>


#include "GtSim.h"
#include "SimProcess.h"
#include "UnitPatch.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "platform/QtLinkTimers.h"
#include "midi/SysExParser.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

// Counts status updates, keeps the first argument of the latest DataLost call, and marks when the
// receive has finished.
class BulkPanel : public ReceiveListener {
 public:
  void Status(int64_t) override { ++statuses; }
  void LabelVisible(bool) override {}
  void DataLost(int64_t m, int64_t) override { lost = m; }
  void Done() override { done = true; }
  int statuses = 0;
  int64_t lost = 0;
  bool done = false;
};

class Lines : public MidiLogSink {
 public:
  void AddText(const std::string& line) override {
    // rfind with start 0 tests for a prefix, so only lines that begin with the "Rx CC" tag and a
    // tab are counted.
    controls += line.rfind("Rx CC\t", 0) == 0;
    programs += line.rfind("Rx PC\t", 0) == 0;
  }
  int controls = 0, programs = 0;
};

class Yes : public ChecksumQuestion {
 public:
  // Answers yes to any checksum question and records that it was asked, so the test can expect the
  // dump to have raised none.
  bool LoadAnyway(const std::string&) override {
    asked = true;
    return true;
  }
  bool asked = false;
};

// Ten times the wire speed keeps a model's dump within seconds and well inside what one JACK
// period carries.
constexpr double kSpeed = 10;
// These values go both to the twin's BulkDump and to the simulator's dump command, so both sides
// mix in the same channel messages.
constexpr int kMixEvery = 7;
constexpr int kPedal = 11;

TEST(BulkReceiveOverJack, EveryModelsUserMemoryArrivesWholeBetweenPedalAndPatchChanges) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  e2e::TestApp app;
  RtMidiSystem midi("tnr-e2e-rx");
  QtTimerFactory timers;

  for (int32_t model : kAllModels) {
    SCOPED_TRACE("GT-" + std::to_string(model));
    const std::string name = "gtsim-rx" + std::to_string(model);
    e2e::SimProcess sim(model, QString::fromStdString(name), 0);
    ASSERT_TRUE(sim.Ready());
    // The same seed fills the simulator and the twin, so their memories match; it differs per
    // model, e.g. 110 for model 10.
    const uint32_t seed = 100 + static_cast<uint32_t>(model);
    ASSERT_EQ(sim.Ask("fill " + std::to_string(seed)), "ok");

    // What the unit will send, made the same way here: the SysEx must arrive byte for byte.
    gtsim::Unit twin(model);
    twin.Fill(seed);
    std::vector<uint8_t> expected;
    int controls = 0, programs = 0;
    for (const auto& o : twin.BulkDump({.speed = kSpeed, .mixEvery = kMixEvery, .mixController = kPedal})) {
      // Only messages that start with 0xF0 are SysEx and end up in the buffer; the status nibbles
      // 0xB0 and 0xC0 count control and program changes.
      if (o.bytes[0] == 0xF0) expected.insert(expected.end(), o.bytes.begin(), o.bytes.end());
      controls += (o.bytes[0] & 0xF0) == 0xB0;
      programs += (o.bytes[0] & 0xF0) == 0xC0;
    }

    MemorySettings store;
    MidiSettings settings;
    settings.inPort = e2e::FindUnitOutput(midi.Input(), name);
    ASSERT_GE(settings.inPort, 0);
    settings.inPortName = midi.Input().DeviceName(settings.inPort);
    MidiLog log;
    Lines lines;
    log.window = &lines;
    log.logIn = true;
    FileBuffer buffer;
    SystemDataStore linkData;
    MidiLink link(midi.Ports(), timers, store, settings, log, linkData);
    MidiInput input(midi.Input(), timers, settings, log, buffer, store);
    const MidiInputConnection wiring = ConnectMidiInput(link, input);
    BulkPanel panel;
    ASSERT_TRUE(link.OpenMIDIInput());
    input.SetBulkReceivePanel(&panel);
    ASSERT_TRUE(sim.WaitHeard());

    ASSERT_EQ(sim.Ask("dump " + std::to_string(static_cast<int>(kSpeed)) + " " + std::to_string(kMixEvery) + " " +
                      std::to_string(kPedal)),
              "ok");
    QElapsedTimer t;
    t.start();
    while (!panel.done && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(panel.done);

    EXPECT_EQ(panel.lost, 0);
    EXPECT_GT(panel.statuses, 1);
    // The buffer must still be held by the MIDI input when the receive is done.
    ASSERT_EQ(buffer.FileBufferBusy(), FileBuffer::kMidiInput);
    ASSERT_EQ(buffer.Size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.Bytes().begin()));
    EXPECT_EQ(input.Receive().badMessages, 0);
    // The pedal and patch changes between the messages were taken as such.
    EXPECT_EQ(lines.controls, controls);
    EXPECT_EQ(lines.programs, programs);
    // The pedal controller seen in the stream becomes the pedal CC setting.
    EXPECT_EQ(settings.pdlCC, kPedal);

    PatchCollection patches;
    SystemImage image;
    FileInfo info;
    SystemDataStore systemData;
    Yes yes;
    ParseOptions options;
    options.FromUnit = true;
    ASSERT_TRUE(ParseSysExData(buffer.Bytes(), patches, image, info, systemData, yes, options));
    EXPECT_FALSE(yes.asked);
    // Taken, as the panel's OK does, before the panel goes and the input closes.
    ASSERT_TRUE(buffer.Release(FileBuffer::kMidiInput));
    input.ClearBulkReceivePanel();
    link.CloseMIDIInput();

    gtsim::Unit probe(model);
    ASSERT_EQ(static_cast<int>(patches.size()), probe.UserPatchCount());
    // Builds the simulator's user index from bank and number: a GT-5 has 5 patches per bank and
    // the others 4, so GT-5 bank 2, number 3 gives 13.
    const int perBank = model == kGT5 ? 5 : 4;
    for (const auto& p : patches) {
      const int n = p->Bank() * perBank + p->num();
      std::vector<uint8_t> got(static_cast<size_t>(LastByteOf(model) + 1));
      for (size_t i = 0; i < got.size(); ++i) got[i] = p->Data(static_cast<int>(i));
      ASSERT_EQ(e2e::HexText(got), sim.Ask("patch user " + std::to_string(n))) << "user patch " << n;
    }
  }
}

}  // namespace
}  // namespace tnr
