// Bank windows over a real MIDI bus: a patch clicked in a window lands in the simulated unit's
// temporary patch, and going back to a window of the same model plays its patch again.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include "../bank/SyxFormTestSupport.h"
#include "GtSim.h"
#include "SimProcess.h"
#include "UnitPatch.h"
#include "bank/UnitSender.h"
#include "midi/PatchSenders.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "midi/MidiLink.h"
#include "platform/QtLinkTimers.h"
#include "platform/RtMidiPorts.h"

namespace tnr {
namespace {

using testing::FormRig;
using testing::TestForm;

std::string Hex(const cPatch& p, int32_t model) {
  std::string s;
  for (int i = 0; i <= LastByteOf(model); ++i) s += HexByte(p.Data(i));
  return s;
}

void WaitQueue(MidiLink& link, bool& empty) {
  QElapsedTimer clock;
  clock.start();
  while (!empty && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  (void)link;
}

void Activate(QWidget& w) {
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

class BankWindowOverJack : public ::testing::TestWithParam<int32_t> {};

TEST_P(BankWindowOverJack, AClickedPatchPlaysOnTheUnit) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const int32_t model = GetParam();
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);

  const QString name = QString("gtsim-win%1").arg(model);
  e2e::SimProcess sim(model, name, MidiLink::kSysExInterval);
  ASSERT_TRUE(sim.Ready());
  RtMidiSystem midi("tnr-e2e-win");
  MemorySettings store;
  MidiSettings settings;
  ASSERT_TRUE(e2e::ChooseOutput(midi.Output(), (name + ":in").toStdString(), settings));
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link(midi.Ports(), timers, store, settings, log, systemData);
  bool empty = false;
  link.AddQueueEmptyListener([&] { empty = true; });
  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(sim.WaitConnected());

  const gtsim::Unit unit(model);
  const auto temps = unit.TempPatchAddresses();
  const auto at = std::find(temps.begin(), temps.end(), EditTempAddress(model));
  ASSERT_NE(at, temps.end());
  const std::string query = "patch temp " + std::to_string(at - temps.begin());

  FormRig rig;
  LinkUnitSender sender(link);
  rig.unit.forward = &sender;

  // The fixture in a window of its own, as the opener loads it.
  TestForm& file = rig.NewForm(model);
  const testing::Bytes bytes = testing::ReadFixture(e2e::FixtureOf(model));
  SyxLoadRequest request;
  request.path = std::string(TNR_FIXTURES_DIR) + "/" + e2e::FixtureOf(model);
  request.name = request.path;
  request.bytes = bytes;
  request.newWindowFormat = model;
  ASSERT_TRUE(file.LoadSyxFile(request));
  ASSERT_EQ(file.Document().PatchFormat(), model);
  const cPatch& patch = *file.Document().AllPatches().front();
  const int32_t line = file.Document().BankToSlot(patch.Bank());
  file.show();
  Activate(file);

  // A click on the patch's box sends it to the temporary patch.
  empty = false;
  QTest::mouseClick(&file.Grid(), Qt::LeftButton, {}, file.Grid().BoxRect(line, patch.num()).center());
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  WaitQueue(link, empty);
  ASSERT_TRUE(empty);
  const std::string fileHex = e2e::WithoutUnsent(Hex(patch, model), model);
  EXPECT_EQ(e2e::TempPatch(sim, query, fileHex, model), fileHex);

  // A second window of the model plays its own patch, and going back plays the first again.
  TestForm& other = rig.UserForm(model, {{0, 1, false, "OTHER"}});
  other.show();
  Activate(other);
  empty = false;
  QTest::mouseClick(&other.Grid(), Qt::LeftButton, {}, other.Grid().BoxRect(0, 1).center());
  WaitQueue(link, empty);
  const std::string otherHex = e2e::WithoutUnsent(Hex(*other.Document().onePatch(), model), model);
  EXPECT_EQ(e2e::TempPatch(sim, query, otherHex, model), otherHex);

  empty = false;
  Activate(file);
  ASSERT_EQ(rig.unit.sent.size(), 3u);
  WaitQueue(link, empty);
  EXPECT_EQ(e2e::TempPatch(sim, query, fileHex, model), fileHex);

  // A click on the empty box of the temporary patch sends nothing.
  const int32_t tmpLine = other.Document().BankToSlot(kTempBank);
  Activate(other);  // plays OTHER again
  empty = false;
  WaitQueue(link, empty);
  const size_t sent = rig.unit.sent.size();
  QTest::mouseClick(&other.Grid(), Qt::LeftButton, {}, other.Grid().BoxRect(tmpLine, 0).center());
  EXPECT_EQ(rig.unit.sent.size(), sent);
  EXPECT_EQ(e2e::TempPatch(sim, query, otherHex, model), otherHex);
  rig.unit.forward = nullptr;
}

INSTANTIATE_TEST_SUITE_P(EachModel, BankWindowOverJack, ::testing::ValuesIn(kAllModels),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return "GT" + std::to_string(i.param); });

}  // namespace
}  // namespace tnr
