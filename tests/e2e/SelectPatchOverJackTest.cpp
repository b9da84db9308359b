/*
 * For each model, a bank document is built whose second patch gets a patterned set of bytes, and
 * that patch's cell is selected. SelectPatch sends the patch through LinkUnitSender into
 * MidiLink's queue, which is wired to the simulated unit over JACK. The test waits for the
 * queue-empty listener, finds which of the unit's temporary patches sits at EditTempAddress, and
 * polls that patch until it equals the chosen patch byte for byte.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "../bank/BankTestSupport.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "bank/BankDocument.h"
#include "midi/MidiLink.h"
#include "midi/MidiLog.h"
#include "midi/PatchSenders.h"
#include "platform/QtLinkTimers.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "model/Settings.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

class SelectPatchOverJack : public ::testing::TestWithParam<int32_t> {};

// Selecting a patch in a bank window makes the unit play it: the patch lands byte for byte in
// the simulated unit's temporary patch.
TEST_P(SelectPatchOverJack, PutsTheSelectedPatchIntoTheTemporaryPatch) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const int32_t model = GetParam();
  e2e::TestApp app;

  const QString name = QString("gtsim-sel%1").arg(model);
  e2e::SimProcess sim(model, name, MidiLink::kSysExInterval);
  ASSERT_TRUE(sim.Ready());

  RtMidiSystem midi("tnr-e2e-select");
  MemorySettings store;
  MidiSettings settings;
  ASSERT_TRUE(e2e::ChooseOutput(midi.Output(), (name + ":in").toStdString(), settings));
  MidiLog log;
  QtTimerFactory timers;
  testing::BankRig rig;
  MidiLink link(midi.Ports(), timers, store, settings, log, rig.store);
  bool empty = false;
  // The flag is set only when the queue reports empty, which happens after SelectPatch below has
  // queued its messages.
  link.AddQueueEmptyListener([&] { empty = true; });
  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(sim.WaitConnected());

  LinkUnitSender unit(link);
  // The last two entries are fixed lambdas that return "Tester" and 45000.5.
  BankServices services{rig.data, rig.store, rig.messages, rig.reports, unit, rig.captions, rig.question,
                        [] { return std::string("Tester"); }, [] { return 45000.5; }};
  BankDocument doc(services);
  SyxLoadRequest r;
  r.SetCreator = true;
  r.newWindowFormat = model;
  ASSERT_TRUE(doc.LoadSyxFile(r));
  doc.AppendPatch(testing::MakeBankPatch(model, 0, 0, "First"));
  // MakeBankPatch places "Chosen" at (1, 3), the cell that SetSelectedCell picks below.
  doc.AppendPatch(testing::MakeBankPatch(model, 1, 3, "Chosen"));
  cPatch& chosen = *doc.onePatch(2);
  // Every byte from 0 to LastByteOf(model) is overwritten. For example, i = 10 gives 135 % 128 =
  // 7.
  for (int i = 0; i <= LastByteOf(model); ++i) chosen.SetData(i, static_cast<uint8_t>((i * 13 + 5) % 128));
  chosen.SetName("Chosen");
  // The unit keeps its own value of the one GT-8 byte that no send carries.
  if (model == kGT8) chosen.SetData(522, 0);
  // The map is rebuilt after the bytes and name change and before the cell is selected.
  doc.RebuildPatchMap();

  doc.SetSelectedCell(1, 3);
  doc.SelectPatch();
  QElapsedTimer clock;
  clock.start();
  while (!empty && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(empty);

  const gtsim::Unit maker(model);
  const auto temps = maker.TempPatchAddresses();
  // A missing address makes the index equal to temps.size(), which the ASSERT_LT below catches.
  const int tempIndex = static_cast<int>(std::find(temps.begin(), temps.end(), EditTempAddress(model)) - temps.begin());
  ASSERT_LT(tempIndex, static_cast<int>(temps.size()));
  // The expected hex is built from the patch's own bytes after the edits, so the GT-8 byte set to
  // 0 is included.
  const auto bytes = chosen.Patch();
  std::string hex;
  for (int i = 0; i <= LastByteOf(model); ++i) hex += HexByte(bytes[static_cast<size_t>(i)]);
  QElapsedTimer settle;
  settle.start();
  std::string got;
  // The loop asks at least once and keeps asking for up to 5 s, because a drained queue does not
  // yet mean the unit has stored everything.
  do {
    got = sim.Ask("patch temp " + std::to_string(tempIndex));
  } while (got != hex && settle.elapsed() < 5000);
  EXPECT_EQ(got, hex) << sim.LastReport();
}

// Test names read as "GT" followed by the model number.
INSTANTIATE_TEST_SUITE_P(EachModel, SelectPatchOverJack, ::testing::ValuesIn(kAllModels),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "GT" + std::to_string(i.param); });

}  // namespace
}  // namespace tnr
