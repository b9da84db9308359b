/*
 * A simulated GT-10 gets user category 3 renamed to "ABCD" through the category choice, which
 * sends over the MIDI link. The test then waits for the send queue to empty and reads the unit's
 * memory to check that only the renamed name changed.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "GtSim.h"
#include "SimProcess.h"
#include "bank/CategoryFilter.h"
#include "midi/MidiLink.h"
#include "platform/QtLinkTimers.h"
#include "model/DataTables.h"
#include "model/ValueFormatter.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

// A user category renamed in the category window reaches the unit's system data.
TEST(CategoryNameOverJack, RenameLandsInTheUnitsSystemData) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  e2e::TestApp app;
  e2e::SimProcess sim(kGT10, "gtsim-category", MidiLink::kSysExInterval);
  ASSERT_TRUE(sim.Ready());

  RtMidiSystem midi("tnr-e2e");
  MemorySettings settingsStore;
  MidiSettings settings;
  ASSERT_TRUE(e2e::ChooseOutput(midi.Output(), "gtsim-category:in", settings));
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore store;
  MidiLink link(midi.Ports(), timers, settingsStore, settings, log, store);
  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(sim.WaitConnected());

  ProgramData data;
  ValueFormatter names(data, store);
  CategoryFilter filter;
  CategoryChoice choice(filter, store, names, SendThroughLink(link), [] {});
  choice.BeginRename(3);
  ASSERT_TRUE(choice.CommitRename("ABCD"));
  bool empty = false;
  link.AddQueueEmptyListener([&] { empty = true; });
  QElapsedTimer t;
  t.start();
  while (!empty && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(empty);
  sim.WaitSysEx(1);
  // The new name is padded with spaces to eight bytes.
  EXPECT_EQ(sim.Ask("read 00000218 8"), "4142434420202020");
  EXPECT_EQ(sim.Ask("read 00000210 8"), "----------------");  // the name before it is untouched
  // Exactly one SysEx arrived and was stored, with no rejected, stray, lost or too-close messages.
  EXPECT_EQ(sim.Findings(), "received 1 sysex 1 stored 1 answered 0 rejected 0 stray 0 lost 0 tooclose 0")
      << sim.LastReport();
}

}  // namespace
}  // namespace tnr
