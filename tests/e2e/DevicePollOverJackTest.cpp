#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>


#include "GtSim.h"
#include "SimProcess.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "platform/QtLinkTimers.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

class Panel : public ReceiveListener {
 public:
  void Status(int64_t) override {}
  void LabelVisible(bool) override {}
  void DataLost(int64_t m, int64_t) override { lost = m; }
  void Done() override { done = true; }
  int64_t lost = 0;
  bool done = false;
};

void RunEvents(int ms, const bool* until = nullptr) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms && !(until && *until)) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The dump lasts long enough for a re-check caused by the input's opening (within two seconds)
// and another one for a device that joins the bus three seconds into the dump.
constexpr double kDumpMs = 7000;
constexpr int kJoinAfterMs = 3000;

// The program watches the device lists once a second while a bulk receive runs. Opening its own
// input is no device change; a device that joins the bus during the receive makes the ports be
// chosen again, and the GT-10 chosen again keeps its open input: the dump arrives whole.
TEST(DevicePollOverJack, AGt10DumpArrivesWholeWhileThePollRunsAndADeviceJoins) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  e2e::TestApp app;

  e2e::SimProcess unit(kGT10, "BOSS GT-10", 0);
  ASSERT_TRUE(unit.Ready());
  ASSERT_EQ(unit.Ask("fill 16"), "ok");
  gtsim::Unit twin(kGT10);
  twin.Fill(16);
  std::vector<uint8_t> expected;
  double wireMs = 0;
  for (const auto& o : twin.BulkDump()) {
    expected.insert(expected.end(), o.bytes.begin(), o.bytes.end());
    wireMs += o.delayMs;
  }

  RtMidiSystem midi("tnr-e2e-poll");
  QtTimerFactory timers;
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  FileBuffer buffer;
  SystemDataStore systemData;
  MidiLink link(midi.Ports(), timers, store, settings, log, systemData);
  MidiInput input(midi.Input(), timers, settings, log, buffer, store);
  const MidiInputConnection wiring = ConnectMidiInput(link, input);
  int rechecks = 0;
  link.onPortsRechecked = [&] { ++rechecks; };

  // As at start-up: the unit is found on the bus, then the poll starts.
  link.CheckMIDIPorts();
  ASSERT_EQ(settings.inPortName, "BOSS GT-10:out");
  ASSERT_EQ(settings.outPortName, "BOSS GT-10:in");
  link.StartDevicePoll();

  Panel panel;
  ASSERT_TRUE(link.OpenMIDIInput());
  // The program's own input is no device to send to.
  EXPECT_EQ(e2e::FindDevice(midi.Output(), kOwnInputPort), -1);
  input.SetBulkReceivePanel(&panel);
  ASSERT_TRUE(unit.WaitHeard());
  ASSERT_EQ(unit.Ask("dump " + std::to_string(wireMs / kDumpMs)), "ok");
  RunEvents(kJoinAfterMs);
  e2e::SimProcess joining(kGT8, "gtsim-joins", 0);
  ASSERT_TRUE(joining.Ready());
  RunEvents(static_cast<int>(kDumpMs) + 10000, &panel.done);

  ASSERT_TRUE(panel.done);
  EXPECT_EQ(rechecks, 1);  // for the device that joined, and for nothing else
  EXPECT_EQ(settings.inPortName, "BOSS GT-10:out");
  EXPECT_EQ(panel.lost, 0);
  ASSERT_EQ(buffer.Size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.Bytes().begin()));
}

}  // namespace
}  // namespace tnr
