#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

#include "GtSim.h"
#include "midi/MidiLink.h"
#include "midi/QtLinkTimers.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

// The simulated unit as a separate program on the JACK bus, spoken to line by line.
class SimProcess {
 public:
  SimProcess(int32_t model, const QString& name, int minGapMs) {
    proc_.start(TNR_GTSIM, {"--model", QString::number(model), "--name", name, "--min-gap", QString::number(minGapMs)});
    ready_ = proc_.waitForStarted(5000) && Line() == "ready";
  }
  ~SimProcess() {
    proc_.write("quit\n");
    if (!proc_.waitForFinished(3000)) proc_.kill();
  }
  bool Ready() const { return ready_; }
  std::string Ask(const std::string& command) {
    proc_.write((command + "\n").c_str());
    return Line();
  }

 private:
  std::string Line() {
    QElapsedTimer t;
    t.start();
    while (!proc_.canReadLine() && t.elapsed() < 5000) proc_.waitForReadyRead(100);
    return proc_.readLine().trimmed().toStdString();
  }
  QProcess proc_;
  bool ready_ = false;
};

int FindDevice(auto& port, const std::string& part) {
  for (int i = 0; i < port.DeviceCount(); ++i)
    if (port.DeviceName(i).find(part) != std::string::npos) return i;
  return -1;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string s;
  for (uint8_t b : bytes) s += HexByte(b);
  return s;
}

TEST(QueueOverJack, PacedBlocksLandInTheUnitsMemory) {
  const char* api = std::getenv("TONARIUM_MIDI_API");
  if (!api || std::string(api) != "jack") GTEST_SKIP() << "run through scripts/with-jack";
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QCoreApplication app(argc, argv);

  // The unit stamps arrivals per bus period (256 frames at 48 kHz) on a server without real-time
  // scheduling, where a late period can bunch two arrivals by a few periods. Half the interval
  // still shows any pair of messages sent on one tick or without a pause.
  SimProcess sim(kGT6, "gtsim-e2e", MidiLink::kSysExInterval / 2);
  ASSERT_TRUE(sim.Ready());

  RtMidiSystem midi("tnr-e2e");
  MemorySettings store;
  LinkSettings settings;
  settings.outputPort = FindDevice(midi.Output(), "gtsim-e2e:in");
  ASSERT_GE(settings.outputPort, 0);
  settings.outputPortName = midi.Output().DeviceName(settings.outputPort);
  MidiLog log;
  QtTimerFactory timers;
  MidiLink link(midi.Ports(), timers, store, settings, log);
  // A JACK connection is made asynchronously; a unit is connected long before anything is sent.
  ASSERT_TRUE(link.OpenMIDIOutput());
  QThread::msleep(300);

  // A GT-6 patch, one DT1 per address block, to user patch 3.
  gtsim::Unit maker(kGT6);
  const int32_t base = maker.UserPatchAddress(3);
  std::vector<uint8_t> patch(static_cast<size_t>(LastByteOf(kGT6) + 1));
  for (size_t i = 0; i < patch.size(); ++i) patch[i] = static_cast<uint8_t>((i * 5 + 1) & 0x7F);
  const ModelLayout* layout = LayoutOf(kGT6);
  for (const PatchBlock& b : layout->addressBlocks)
    link.QueueMessage(maker.DataSet(ParamIndexToAddress(b.start, base, kGT6),
                                    std::span<const uint8_t>(patch).subspan(static_cast<size_t>(b.start),
                                                                            static_cast<size_t>(b.limit))));
  bool empty = false;
  link.AddQueueEmptyListener([&] { empty = true; });
  QElapsedTimer t;
  t.start();
  while (!empty && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(empty);
  QThread::msleep(200);

  EXPECT_EQ(sim.Ask("patch user 3"), Hex(patch));
  EXPECT_EQ(sim.Ask("report"), "received 23 sysex 23 stored 23 answered 0 rejected 0 stray 0 tooclose 0");
}

}  // namespace
}  // namespace tnr
