/*
 * Generates one patch per model and sends it through the model's patch sender, the link's paced
 * queue and RtMidi over JACK to a simulated unit, first to a user place and then to the temporary
 * patch, checking that each lands byte for byte. A queue-empty listener raises a flag once the
 * link has sent everything. The test then waits until the simulator has counted all messages so
 * far before reading its memory. At the end, the simulator's tally must show every message
 * received and stored, with none rejected, stray, lost or too close together.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>


#include "GtSim.h"
#include "SimProcess.h"
#include "UnitPatch.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "platform/QtLinkTimers.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

class PatchOverJack : public testing::TestWithParam<int32_t> {};

// One patch of each model to a user place and to the temporary patch of the simulated unit,
// through the model's patch sender, the paced queue and RtMidi over JACK.
TEST_P(PatchOverJack, LandsByteForByteInTheUnitsMemoryAtTheQueuesPace) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const int32_t model = GetParam();
  e2e::TestApp app;

  const QString name = QString("gtsim-gt%1").arg(model);
  e2e::SimProcess sim(model, name, MidiLink::kSysExInterval);
  ASSERT_TRUE(sim.Ready());

  RtMidiSystem midi("tnr-e2e");
  MemorySettings store;
  MidiSettings settings;
  ASSERT_TRUE(e2e::ChooseOutput(midi.Output(), (name + ":in").toStdString(), settings));
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link(midi.Ports(), timers, store, settings, log, systemData);
  const gtsim::Unit maker(model);
  bool empty = false;
  link.AddQueueEmptyListener([&] { empty = true; });
  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(sim.WaitConnected());

  const auto temps = maker.TempPatchAddresses();
  const int32_t temp = EditTempAddress(model);
  // If the edit address is not among the simulator's temporary patches, find returns end, the
  // index equals the size, and the next assert fails.
  const int tempIndex = static_cast<int>(std::find(temps.begin(), temps.end(), temp) - temps.begin());
  ASSERT_LT(tempIndex, static_cast<int>(temps.size()));
  struct Target {
    std::string what;
    int32_t bank, num;
    int32_t address;
    std::string query;
    // The number of SysEx messages the simulator must receive for this send.
    int messages;
  } targets[] = {
      {"user place", 1, 2, PatchPlaceAddress(model, 1, 2), "patch user " + std::to_string(model == kGT5 ? 7 : 6),
       MessagesPerPatch(model)},
      {"temporary patch", kTempBank, 0, temp, "patch temp " + std::to_string(tempIndex),
       MessagesPerPatch(model) + (model == kGT3 ? 10 : model == kGT5 ? 1 : 0)},
  };
  int sent = 0;
  for (const Target& t : targets) {
    SCOPED_TRACE(t.what);
    cPatch patch;
    patch.SetPatchFormat(model);
    patch.SetBank(t.bank);
    patch.SetNum(t.num);
    // Values stay within 0..127, as SysEx data bytes must; the bank term makes the two targets
    // differ, e.g. byte 3 at bank 1 is (33+1)%128 = 34.
    for (int i = 0; i <= LastByteOf(model); ++i) patch.SetData(i, static_cast<uint8_t>((i * 11 + t.bank) % 128));
    // The unit keeps its own value of the one GT-8 byte that no send carries.
    if (model == kGT8) patch.SetData(522, 0);

    // The flag is reset before each send, so it only reflects this send draining.
    empty = false;
    SendPatch(link, patch, t.address);
    QElapsedTimer clock;
    clock.start();
    while (!empty && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(empty);
    // The simulator's count accumulates across both targets, so the wait uses the running total.
    sent += t.messages;
    sim.WaitSysEx(sent);

    const auto bytes = patch.Patch();
    // Only bytes up to LastByteOf(model) are compared, as that is the range the patch was filled
    // over.
    EXPECT_EQ(sim.Ask(t.query), e2e::HexText(std::span<const uint8_t>(bytes).first(static_cast<size_t>(LastByteOf(model) + 1))));
  }
  const std::string n = std::to_string(sent);
  EXPECT_EQ(sim.Findings(),
            "received " + n + " sysex " + n + " stored " + n + " answered 0 rejected 0 stray 0 lost 0 tooclose 0")
      << sim.LastReport();
}

INSTANTIATE_TEST_SUITE_P(EachModel, PatchOverJack, testing::ValuesIn(kAllModels),
                         [](const testing::TestParamInfo<int32_t>& i) { return "GT" + std::to_string(i.param); });

}  // namespace
}  // namespace tnr
