// Rackdata's transmission driving the program's real host object and transmit queue over JACK to
// the simulated unit: every address of the model's table holds the working copy's bytes in the
// table's form, nothing stray, nothing too close; a stopped transmission holds its blocks and no more.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "../support/FixtureProgramData.h"
#include "../support/PatchMessages.h"
#include "HostOverJack.h"
#include "SimProcess.h"
#include "UnitPatch.h"
#include "foundation/SystemInfo.h"
#include "model/DataFiles.h"
#include "model/Settings.h"
#include "foundation/Themes.h"
#include "midi/MidiLink.h"
#include "midi/SysExAddressMap.h"
#include "midi/SysExMessage.h"
#include "model/ValueFormatter.h"
#include "platform/QtLinkTimers.h"
#include "platform/Registry.h"
#include "platform/RtMidiPorts.h"
#include "plugins/sysdata/RackdataPlugIn.h"
#include "plugins/sysdata/SysDataCommands.h"
#include "shell/HostInterface.h"
#include "shell/PlugInContract.h"
#include "shell/WebFavourites.h"

namespace tnr {
namespace {

struct QuietView : rackdata::SysDataView {
  void ShowTxWarning(bool) override {}
  void ShowTxProgress(bool) override {}
  void SetTxProgress(const QString&) override {}
  void SetTransmitFace(rackdata::TransmitFace) override {}
  void RebuildPage() override {}
  void CloseWindow() override {}
};

struct NoticeCount : rackdata::SysDataMessages {
  bool AskYesNo(const QString&, const QString&) override { return false; }
  void Tell(const QString&, const QString& text) override { told << text; }
  QStringList told;
};

// Fills the store from a system file the way the program takes the unit's data: each data set
// placed by the program's map, checksums not asked for (files in the field often get them wrong).
int PlaceFile(SystemDataStore& store, int32_t model, const std::string& fixture) {
  const testing::Bytes file = testing::ReadFixture(fixture);
  int placed = 0;
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i] != 0xF0) continue;
    const std::optional<RolandFrame> f = ReadRolandFrame(std::span<const uint8_t>(file).subspan(i + 1));
    if (!f || f->model != model || f->command != kDT1 || f->address.size() != 4) continue;
    const SysExTarget t = LookUpSysExAddress(model, true, f->address[0], f->address[1], f->address[2], f->address[3]);
    if (t.kind != SysExTargetKind::kStore) continue;
    const std::span<const uint8_t> data = f->data.subspan(std::min(f->data.size(), static_cast<size_t>(t.skip)));
    const size_t step = t.nibblePair ? 2 : 1;
    for (size_t k = 0; k + step <= data.size() && t.first + static_cast<int>(k / step) <= t.last; k += step) {
      const uint8_t b = t.nibblePair ? static_cast<uint8_t>(data[k] * 16 + (data[k + 1] & 15)) : data[k];
      store.Set(t.first + static_cast<int>(k / step), b);
    }
    ++placed;
  }
  return placed;
}

struct TxRun {
  int32_t model;
  const char* fixture;  // empty: a seed
  int stopAfter;        // blocks handed over before Stop; 0: to the end
};

void PrintTo(const TxRun& r, std::ostream* os) {
  *os << "GT-" << r.model << " " << (*r.fixture ? r.fixture : "seed");
  if (r.stopAfter) *os << ", stopped after " << r.stopAfter << " blocks";
}

class RackdataOverJack : public ::testing::TestWithParam<TxRun> {};

TEST_P(RackdataOverJack, TheUnitHoldsTheTablesBytes) {
  if (!e2e::OnJack()) GTEST_SKIP() << "run through scripts/with-jack";
  const TxRun run = GetParam();
  e2e::TestApp app;
  const int gap = run.model == kGT5 ? MidiLink::kGT5Interval : MidiLink::kSysExInterval;
  const std::string name = "gtsim-rack" + std::to_string(run.model);
  e2e::HostOverJack h(run.model, name, "tnr-e2e-rack", gap);
  ASSERT_EQ(h.Open(), "");
  e2e::SimProcess& sim = h.sim;
  SystemDataStore& systemData = h.systemData;
  MidiLink& link = h.link;
  cInterface& host = h.host;

  const SystemDataStore::Area area = SystemDataStore::AreaOf(run.model);
  if (*run.fixture) {
    ASSERT_GT(PlaceFile(systemData, run.model, run.fixture), 0);
  } else {
    uint32_t x = 0x5EED0000u + static_cast<uint32_t>(run.model);
    for (int i = area.first; i < area.first + area.size; ++i) {
      x = x * 1664525u + 1013904223u;
      systemData.Set(i, static_cast<uint8_t>(x >> 25));
    }
    // The unit's own id in its data is the one the program reaches it with: the transmission
    // leaves the unit where the program finds it (another id is told, as the window tests show).
    if (const int id = rackdata::DeviceIdByte(run.model); id >= 0) systemData.Set(id, link.DeviceIdFor(run.model));
  }

  // The plug-in as the host runs it: the drained queue reaches it by member name.
  rackdata::RackdataState state;
  rackdata::PlugIn plugIn(state);
  plugIn.Interface(&host);
  state.currentModel = run.model;
  QuietView view;
  NoticeCount notices;
  rackdata::SysDataCommands commands(state, view, notices);
  commands.FillFromHost();
  link.AddQueueEmptyListener([&] { QMetaObject::invokeMethod(&plugIn, "QueueEmpty"); });

  const int blocks = run.stopAfter ? run.stopAfter : rackdata::TxBlockCountOf(run.model);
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
  commands.TransmitOrStop();
  ASSERT_TRUE(state.engine.Running());
  const int limit = messages * gap * 3 + 10000;
  while ((state.engine.Running() || link.TxQueueCount() > 0) && t.elapsed() < limit) {
    if (run.stopAfter && state.engine.TxBlock() == run.stopAfter) commands.TransmitOrStop();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  const qint64 ms = t.elapsed();
  ASSERT_FALSE(state.engine.Running());
  EXPECT_TRUE(notices.told.isEmpty());
  sim.WaitSysEx(messages);
  std::printf("GT-%d %s: %d blocks, %d messages in %lld ms\n", run.model, *run.fixture ? run.fixture : "seed", blocks,
              messages, static_cast<long long>(ms));

  // Every address of the table: the buffer's bytes in the table's form, or nothing after a Stop.
  int wrong = 0;
  for (int b = 0; b < rackdata::TxBlockCountOf(run.model); ++b)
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
      char address[16];
      std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(m.address));
      const std::string held = sim.Ask("read " + std::string(address) + " " + std::to_string(m.DataSize()));
      const std::string expected =
          sent[static_cast<size_t>(b)] ? e2e::HexText(want) : std::string(2 * want.size(), '-');
      if (held != expected && ++wrong <= 5)
        ADD_FAILURE() << "block " << b << " at " << address << ": " << held << " want " << expected;
    }
  EXPECT_EQ(wrong, 0);
  const std::string n = std::to_string(messages);
  EXPECT_EQ(sim.Findings(), "received " + n + " sysex " + n + " stored " + n +
                                " answered 0 rejected 0 stray 0 lost 0 tooclose 0")
      << sim.LastReport();
}

INSTANTIATE_TEST_SUITE_P(Models, RackdataOverJack,
                         ::testing::Values(TxRun{kGT3, "", 0}, TxRun{kGT5, "", 0}, TxRun{kGT6, "", 0}, TxRun{kGT8, "", 0},
                                           TxRun{kGT10, "", 0}, TxRun{kGT3, "gt3/system-5258-1.syx", 0},
                                           TxRun{kGT6, "gt6/system-4206-1.syx", 0},
                                           TxRun{kGT8, "gt8/system-4389-1.syx", 0},
                                           TxRun{kGT10, "gt10/system-2340-1.syx", 0}, TxRun{kGT8, "", 5}),
                         [](const ::testing::TestParamInfo<TxRun>& info) {
                           std::string s = "GT" + std::to_string(info.param.model);
                           s += *info.param.fixture ? "File" : "Seed";
                           if (info.param.stopAfter) s += "StoppedAfter" + std::to_string(info.param.stopAfter);
                           return s;
                         });

}  // namespace
}  // namespace tnr
