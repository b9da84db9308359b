#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "GtSim.h"
#include "SimProcess.h"
#include "controls/Button.h"
#include "controls/HoverCapture.h"
#include "transfer/MIDIConnectionsControl.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "platform/QtLinkTimers.h"
#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/DataTables.h"
#include "model/PatchLayout.h"
#include "model/ValueFormatter.h"
#include "platform/Registry.h"
#include "platform/RtMidiPorts.h"
#include "foundation/Themes.h"

namespace tnr {
namespace {

int RowOf(QListWidget* list, const std::string& part, const std::string& end) {
  for (int i = 0; i < list->count(); ++i) {
    const std::string text = list->item(i)->text().toStdString();
    if (text.find(part) != std::string::npos && text.ends_with(end)) return i;
  }
  return -1;
}

// The user picks the simulated GT-8's ports in the connections panel and gives the GT-8 a device
// id of its own; after OK a patch reaches the unit and the unit's answer to a request comes in.
TEST(ConnectionsPanelOverJack, ThePortsChosenInThePanelCarryAPatchAndARequest) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0, nullptr};
  QApplication app(argc, argv);

  const std::string name = "gtsim-panel";
  // The unit answers only to device id 5 (shown as 6).
  e2e::SimProcess sim(kGT8, QString::fromStdString(name), MidiLink::kSysExInterval, {"--device-id", "5"});
  ASSERT_TRUE(sim.Ready());

  RtMidiSystem midi("tnr-e2e-panel");
  MemorySettings store, machine;
  Registry registry(store, machine);
  MidiSettings settings;
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore systemData;
  MidiLink link(midi.Ports(), timers, store, settings, log, systemData);
  ProgramData data;
  ValueFormatter formatter(data, systemData);
  ProgramFont font;
  Themes themes(registry, {});
  themes.SetShadingColours();
  HoverCapture hover;

  MIDIConnectionsControl panel(
      MidiConnectionsContext{link, settings, log, systemData, store, formatter, font, themes, hover});
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  QListWidget* inputs = panel.List(true);
  QListWidget* outputs = panel.List(false);
  const int in = RowOf(inputs, name, ":out");
  const int out = RowOf(outputs, name, ":in");
  ASSERT_GE(in, 0) << "the unit's output is not listed";
  ASSERT_GE(out, 0) << "the unit's input is not listed";
  // Clicks go through the window system, which hands them to the widget under the pointer.
  // (The panel's window is given the events, so this holds without the window-system switch.)
  QWindow* window = panel.windowHandle();
  auto click = [&panel, window](QWidget* w, QPoint at) {
    const QPoint p = w->mapTo(&panel, at);
    QTest::mouseMove(window, p);
    QTest::mouseClick(window, Qt::LeftButton, {}, p);
  };
  QTest::mouseMove(window, QPoint(panel.width() - 1, panel.height() - 1));
  click(inputs->viewport(), inputs->visualItemRect(inputs->item(in)).center());
  click(outputs->viewport(), outputs->visualItemRect(outputs->item(out)).center());
  MidiConnections& rules = panel.Rules();
  rules.OptionObject(MidiConnections::kDevSelect).ClickOn(4);  // GT-8
  rules.OptionObject(MidiConnections::kGlobalDevice).ClickOn();  // its own id
  rules.SliderChanged(MidiConnections::kDeviceSlider, 5);
  click(panel.OkButton(), QPoint(10, 10));
  ASSERT_TRUE(rules.Finished());
  EXPECT_EQ(settings.outPortName, outputs->item(out)->text().toStdString());
  EXPECT_EQ(systemData.EffectiveDeviceId(kGT8, settings.deviceId), 5);

  ASSERT_TRUE(link.OpenMIDIOutput());
  ASSERT_TRUE(link.OpenMIDIInput());
  ASSERT_TRUE(sim.WaitConnected());

  cPatch patch;
  patch.SetPatchFormat(kGT8);
  patch.SetBank(1);
  patch.SetNum(2);
  for (int i = 0; i <= LastByteOf(kGT8); ++i) patch.SetData(i, static_cast<uint8_t>((i * 7 + 3) % 128));
  patch.SetData(522, 0);  // the one byte no send carries
  SendPatch(link, patch, PatchPlaceAddress(kGT8, 1, 2));
  QElapsedTimer t;
  t.start();
  while (link.TxQueueCount() > 0 && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  sim.WaitSysEx(MessagesPerPatch(kGT8));
  std::string expected;
  for (int i = 0; i <= LastByteOf(kGT8); ++i) expected += HexByte(patch.Data(i));
  EXPECT_EQ(sim.Ask("patch user 6"), expected);

  // A request for the first block of that patch: the unit answers to the input chosen.
  const std::vector<uint8_t> size{0, 0, 0, 16};
  link.SendSysExMessage(PatchPlaceAddress(kGT8, 1, 2), size, 0, 3, kGT8, kRQ1);
  t.restart();
  while (midi.Input().MessageCount() == 0 && t.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_GT(midi.Input().MessageCount(), 0u);
  const std::vector<uint8_t>& answer = *midi.Input().Current();
  ASSERT_GT(answer.size(), 8u);
  EXPECT_EQ(answer[0], 0xF0);
  EXPECT_EQ(answer[2], 5);  // the unit's device id
  EXPECT_NE(sim.Findings().find(" answered 1 "), std::string::npos) << sim.LastReport();
}

}  // namespace
}  // namespace tnr
