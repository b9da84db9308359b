// The system-settings window transmitting over JACK to the simulated unit through the program's
// host object and transmit queue: an edit on the MIDI page, then Transmit pressed in the window
// until its labels hide. The unit holds every block of the working copy with the edit at its
// address; Transmit pressed again halfway leaves the rest unsent. A unit that takes a new device id
// at once still gets every block, and the window says that the program's id must follow.
#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "../support/FixtureProgramData.h"
#include "HostOverJack.h"
#include "SimProcess.h"
#include "UnitPatch.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"
#include "midi/MidiLink.h"
#include "model/DataFiles.h"
#include "model/Settings.h"
#include "model/ValueFormatter.h"
#include "platform/QtLinkTimers.h"
#include "platform/Registry.h"
#include "platform/RtMidiPorts.h"
#include "plugins/sysdata/RackdataPlugIn.h"
#include "plugins/sysdata/SysForm.h"
#include "shell/HostInterface.h"
#include "shell/PlugInContract.h"
#include "shell/WebFavourites.h"

namespace tnr {
namespace rackwindow_e2e {

struct WindowRun {
  int32_t model;
  bool stopHalfway;
  bool newDeviceId = false;  // the edit is the unit's device id, which the unit takes at once
};

void PrintTo(const WindowRun& r, std::ostream* os) {
  *os << "GT-" << r.model << (r.stopHalfway ? " stopped" : "") << (r.newDeviceId ? " new id" : "");
}

class RackdataWindowOverJack : public ::testing::TestWithParam<WindowRun> {};

void Click(QWidget* w) {
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST_P(RackdataWindowOverJack, TransmitPressedInTheWindowSendsTheEditedCopy) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const WindowRun run = GetParam();
  int argc = 1;
  char arg0[] = "test_e2e";
  char* argv[] = {arg0};
  QApplication app(argc, argv);
  const std::string name = "gtsim-rackwin" + std::to_string(run.model);
  e2e::HostOverJack h(run.model, name, "tnr-e2e-rackwin", MidiLink::kSysExInterval,
                      run.newDeviceId ? QStringList{"--takes-device-id"} : QStringList{});
  ASSERT_EQ(h.Open(), "");
  e2e::SimProcess& sim = h.sim;
  SystemDataStore& systemData = h.systemData;
  MidiLink& link = h.link;
  cInterface& host = h.host;

  const SystemDataStore::Area area = SystemDataStore::AreaOf(run.model);
  uint32_t x = 0x5EED0100u + static_cast<uint32_t>(run.model);
  for (int i = area.first; i < area.first + area.size; ++i) {
    x = x * 1664525u + 1013904223u;
    systemData.Set(i, static_cast<uint8_t>(x >> 28));  // small values: the knob can go up
  }
  // The unit's id as the program's data hold it: the one the unit and the link use.
  systemData.Set(rackdata::DeviceIdByte(run.model), link.DeviceIdFor(run.model));

  // The plug-in as the host runs it; the drained queue reaches it by member name.
  rackdata::RackdataState state;
  rackdata::PlugIn plugIn(state);
  plugIn.Interface(&host);
  plugIn.Format(run.model);
  link.AddQueueEmptyListener([&] { QMetaObject::invokeMethod(&plugIn, "QueueEmpty"); });
  rackdata::SysForm& w = *state.window;
  w.ShowTab(1);
  w.show();

  QStringList told;
  w.showNotice = [&](const QString& text) { told << text; };

  // The edit: "Tx channel" (or "Device ID") one up on the MIDI page.
  Click(w.TabButton[1]);
  ASSERT_EQ(w.Pages().CurrentPage(), 4);
  int knob = 1;
  if (run.newDeviceId)
    while (knob < rackdata::kKnobCount && w.RKnob1[size_t(knob)]->MemLoc() != rackdata::DeviceIdByte(run.model))
      ++knob;
  ASSERT_LT(knob, rackdata::kKnobCount);
  ASSERT_EQ(w.KnobLabel[size_t(knob)]->text(),
            run.newDeviceId ? QStringLiteral("Device ID") : QStringLiteral("Tx channel"));
  const int memLoc = w.RKnob1[size_t(knob)]->MemLoc();
  const uint8_t old = state.buffer[size_t(memLoc)];
  w.RKnob1[size_t(knob)]->Scroll(1);
  ASSERT_EQ(state.buffer[size_t(memLoc)], old + 1);

  const int count = rackdata::TxBlockCountOf(run.model);
  const int blocks = run.stopHalfway ? count / 2 : count;
  int messages = 0;
  // The blocks handed over, in the order they go (the unit's device id last).
  std::vector<bool> sent(static_cast<size_t>(rackdata::TxBlockCountOf(run.model)), false);
  for (int n = 0; n < blocks; ++n) {
    const int b = rackdata::TxBlockInOrder(run.model, n);
    sent[static_cast<size_t>(b)] = true;
    messages += static_cast<int>(rackdata::TxBlockMessages(run.model, b).size());
  }

  QElapsedTimer t;
  t.start();
  Click(w.CButton[0]);
  ASSERT_TRUE(state.engine.Running());
  ASSERT_TRUE(w.TxWarning->isVisible());
  bool stopped = false;
  const int limit = messages * MidiLink::kSysExInterval * 3 + 10000;
  while ((w.TxWarning->isVisible() || w.TxProgress->isVisible()) && t.elapsed() < limit) {
    if (run.stopHalfway && !stopped && state.engine.TxBlock() == blocks) {
      Click(w.CButton[0]);
      stopped = true;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  ASSERT_FALSE(w.TxWarning->isVisible());
  ASSERT_FALSE(w.TxProgress->isVisible());
  EXPECT_FALSE(state.engine.Running());
  EXPECT_EQ(w.CButton[0]->Face(), 4);
  EXPECT_EQ(stopped, run.stopHalfway);
  while (link.TxQueueCount() > 0 && t.elapsed() < limit) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  sim.WaitSysEx(messages);
  std::printf("GT-%d window: %d of %d blocks, %d messages in %lld ms\n", run.model, blocks, count, messages,
              static_cast<long long>(t.elapsed()));

  // Every address of the table: the working copy's bytes in the table's form, or nothing after
  // the Stop; the edited byte among them.
  int wrong = 0;
  bool editSeen = false;
  for (int b = 0; b < count; ++b)
    for (const rackdata::TxMessage& m : rackdata::TxBlockMessages(run.model, b)) {
      std::vector<uint8_t> want;
      for (int i = m.first; i < m.first + m.count; ++i) {
        const uint8_t v = state.buffer[static_cast<size_t>(i)];
        if (m.nibbles) {
          want.push_back(static_cast<uint8_t>(v / 16));
          want.push_back(static_cast<uint8_t>(v & 15));
        } else {
          want.push_back(v & 0x7F);
        }
      }
      if (sent[static_cast<size_t>(b)] && memLoc >= m.first && memLoc < m.first + m.count) editSeen = true;
      char address[16];
      std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(m.address));
      const std::string held = sim.Ask("read " + std::string(address) + " " + std::to_string(m.DataSize()));
      const std::string expected =
          sent[static_cast<size_t>(b)] ? e2e::HexText(want) : std::string(2 * want.size(), '-');
      if (held != expected && ++wrong <= 5)
        ADD_FAILURE() << "block " << b << " at " << address << ": " << held << " want " << expected;
    }
  EXPECT_EQ(wrong, 0);
  if (!run.stopHalfway) {
    EXPECT_TRUE(editSeen);
  }
  const std::string n = std::to_string(messages);
  EXPECT_EQ(sim.Findings(), "received " + n + " sysex " + n + " stored " + n +
                                " answered 0 rejected 0 stray 0 lost 0 tooclose 0")
      << sim.LastReport();
  // The host's own store still holds the old value: only Exit writes the copy back.
  EXPECT_EQ(systemData.Get(memLoc), old);
  QCoreApplication::processEvents();
  EXPECT_EQ(told, run.newDeviceId ? QStringList{rackdata::TransmitEngine::DeviceIdText(run.model, QStringLiteral("2"))}
                                  : QStringList{});
  w.hide();
  plugIn.Quit();
}

INSTANTIATE_TEST_SUITE_P(Models, RackdataWindowOverJack,
                         ::testing::Values(WindowRun{kGT8, false}, WindowRun{kGT10, false}, WindowRun{kGT8, true},
                                           WindowRun{kGT10, false, true}),
                         [](const ::testing::TestParamInfo<WindowRun>& info) {
                           return "GT" + std::to_string(info.param.model) + (info.param.stopHalfway ? "Stopped" : "") +
                                  (info.param.newDeviceId ? "NewDeviceId" : "");
                         });

}  // namespace rackwindow_e2e
}  // namespace tnr
