/*
 * Two end-to-end tests against a simulated GT-6 reached over JACK. The first test builds one DT1
 * message per address block of a patch and hands them all to MidiLink's queue. It then pumps Qt
 * events until the queue-empty listener fires, and checks that the unit stores the whole patch
 * with no pair of messages flagged too close. The second test writes three messages straight to
 * the output port, skipping the queue, and expects the unit to flag both adjacent pairs, so the
 * spacing check is shown to catch a burst.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>


#include "GtSim.h"
#include "SimProcess.h"
#include "UnitPatch.h"
#include "midi/MidiLink.h"
#include "platform/QtLinkTimers.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

TEST(QueueOverJack, PacedBlocksLandInTheUnitsMemory) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  e2e::TestApp app;

  // The unit flags any two messages that were certainly sent closer than the queue interval.
  e2e::SimProcess sim(kGT6, "gtsim-e2e", MidiLink::kSysExInterval);
  ASSERT_TRUE(sim.Ready());

  RtMidiSystem midi("tnr-e2e");
  MemorySettings store;
  MidiSettings settings;
  ASSERT_TRUE(e2e::ChooseOutput(midi.Output(), "gtsim-e2e:in", settings));
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link(midi.Ports(), timers, store, settings, log, systemData);
  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(sim.WaitConnected());

  // A GT-6 patch, one DT1 per address block, to user patch 3.
  gtsim::Unit maker(kGT6);
  const int32_t base = maker.UserPatchAddress(3);
  std::vector<uint8_t> patch(static_cast<size_t>(LastByteOf(kGT6) + 1));
  // Masking with 0x7F keeps every byte a legal SysEx data byte. For example, i = 30 gives 151 &
  // 0x7F = 23.
  for (size_t i = 0; i < patch.size(); ++i) patch[i] = static_cast<uint8_t>((i * 5 + 1) & 0x7F);
  const ModelLayout* layout = LayoutOf(kGT6);
  // subspan takes b.limit as the byte count that starts at offset b.start.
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
  // An empty queue only means every message left the program, so this waits until the unit has
  // taken all 23.
  sim.WaitSysEx(23);

  EXPECT_EQ(sim.Ask("patch user 3"), e2e::HexText(patch));
  // tooclose 0 shows the queue kept its interval between all 23 messages.
  EXPECT_EQ(sim.Findings(), "received 23 sysex 23 stored 23 answered 0 rejected 0 stray 0 lost 0 tooclose 0")
      << sim.LastReport();
}

// The spacing check can fail: messages written without a pause are caught.
TEST(QueueOverJack, TheUnitCatchesMessagesSentWithoutAPause) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  e2e::SimProcess sim(kGT6, "gtsim-burst", MidiLink::kSysExInterval);
  ASSERT_TRUE(sim.Ready());
  RtMidiSystem midi("tnr-e2e");
  const int port = e2e::FindDevice(midi.Output(), "gtsim-burst:in");
  ASSERT_GE(port, 0);
  midi.Output().Open(port);
  ASSERT_EQ(midi.Output().State(), PortState::kOpen);
  ASSERT_TRUE(sim.WaitConnected());
  gtsim::Unit maker(kGT6);
  const uint8_t data[] = {1, 2, 3};
  // These are sent without pause to user patches 0, 1 and 2, with no MidiLink in between.
  for (int k = 0; k < 3; ++k) midi.Output().SendSysEx(maker.DataSet(maker.UserPatchAddress(k), data));
  sim.WaitSysEx(3);
  const std::string findings = sim.Findings();
  // Only the part before " tooclose" is compared here, because that count is checked on its own
  // below.
  EXPECT_EQ(findings.substr(0, findings.find(" tooclose")), "received 3 sysex 3 stored 3 answered 0 rejected 0 stray 0 lost 0")
      << sim.LastReport();
  // Both pairs, each at most the two periods of the bound apart.
  EXPECT_EQ(findings.substr(findings.find(" tooclose"), 12), " tooclose 2 ") << sim.LastReport();
}

}  // namespace
}  // namespace tnr
