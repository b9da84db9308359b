// The system-data editor's working copy: filling it from the program's host object and writing it
// back, one call by member name per byte (43,852 each, as the plug-in must reach the host), beside
// a plain copy of the same bytes; and Cancel's comparison when nothing differs (the whole copy).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>

#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"
#include "midi/MidiLink.h"
#include "model/DataFiles.h"
#include "model/Settings.h"
#include "model/ValueFormatter.h"
#include "platform/LoopbackMidi.h"
#include "platform/QtLinkTimers.h"
#include "platform/Registry.h"
#include "plugins/sysdata/RackdataPlugIn.h"
#include "plugins/sysdata/SysDataCommands.h"
#include "shell/HostInterface.h"
#include "shell/PlugInContract.h"
#include "shell/WebFavourites.h"

namespace {

using namespace tnr;

// Every view and message call does nothing, and AskYesNo always answers false, so any question a
// command puts is declined without a dialog and the timings hold no drawing or waiting on a user.
struct QuietWindow : rackdata::SysDataView, rackdata::SysDataMessages {
  void ShowTxWarning(bool) override {}
  void ShowTxProgress(bool) override {}
  void SetTxProgress(const QString&) override {}
  void SetTransmitFace(rackdata::TransmitFace) override {}
  void RebuildPage() override {}
  void CloseWindow() override {}
  bool AskYesNo(const QString&, const QString&) override { return false; }
  void Tell(const QString&, const QString&) override {}
};

// The program's host object over the program-wide objects, on a loopback bus.
struct Host {
  // Fills every byte of the store with (i * 13) & 0x7F, since * binds tighter than &. For example,
  // i = 10 gives 130 & 127 = 2. The copy therefore holds varied seven-bit values rather than one
  // constant.
  Host() {
    for (int i = 0; i < SystemDataStore::kSize; ++i) systemData.Set(i, static_cast<uint8_t>(i * 13 & 0x7F));
    // Hands the plug-in the host object before any command runs, because the fill and write-back
    // benchmarks reach the store only through the host.
    plugIn.Interface(&host);
  }
  LoopbackMidi bus;
  MemorySettings store, machine;
  Registry registry{store, machine};
  MidiSettings settings;
  MidiLog log;
  QtTimerFactory timers;
  SystemDataStore systemData;
  // Members are built in declaration order, so everything the link, formatter, themes and host
  // take must be declared above them.
  MidiLink link{bus.Ports(), timers, store, settings, log, systemData};
  ProgramData data;
  ValueFormatter formatter{data, systemData};
  Themes themes{registry, SystemColours{}};
  ProgramFont font;
  Favourites favourites;
  cInterface host{HostServices{formatter, link, systemData, data, themes, font, favourites}, PackVersion(2, 7, 1)};
  rackdata::RackdataState state;
  rackdata::PlugIn plugIn{state};
  QuietWindow window;
  // One QuietWindow object serves as both the view and the message sink.
  rackdata::SysDataCommands commands{state, window, window};
};

void BM_FillThroughTheHost(benchmark::State& s) {
  Host h;
  for (auto _ : s) {
    h.commands.FillFromHost();
    // Keeps the filled buffer observable so the fill is not dropped as dead work.
    benchmark::DoNotOptimize(h.state.buffer.data());
  }
  s.counters["calls"] = rackdata::kSysDataBufferSize;
}
BENCHMARK(BM_FillThroughTheHost)->Unit(benchmark::kMillisecond);

void BM_WriteBackThroughTheHost(benchmark::State& s) {
  Host h;
  // Fills the copy once outside the timed loop, so each write-back sends the host's own bytes back
  // and only the write-back is timed.
  h.commands.FillFromHost();
  for (auto _ : s) {
    h.commands.WriteBackSysData();
    benchmark::DoNotOptimize(h.systemData.Bytes().data());
  }
  s.counters["calls"] = rackdata::kSysDataBufferSize;
}
BENCHMARK(BM_WriteBackThroughTheHost)->Unit(benchmark::kMillisecond);

void BM_CancelComparesTheWholeCopy(benchmark::State& s) {
  Host h;
  // Filling first makes the working copy equal to the store, so Cancel finds nothing different.
  h.commands.FillFromHost();
  for (auto _ : s) h.commands.AskCancelSysData();  // nothing differs: every byte is asked for
}
BENCHMARK(BM_CancelComparesTheWholeCopy)->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& s) {
  Host h;
  for (auto _ : s) {
    const auto bytes = h.systemData.Bytes();
    std::copy_n(bytes.begin(), rackdata::kSysDataBufferSize, h.state.buffer.begin());
    benchmark::DoNotOptimize(h.state.buffer.data());
    // Writes back through bytes, the same object the first copy read from, so each iteration is a
    // round trip of the whole copy.
    std::copy_n(h.state.buffer.begin(), rackdata::kSysDataBufferSize, bytes.begin());
    // Forces both copies to count as visible memory writes, so neither is optimised away.
    benchmark::ClobberMemory();
  }
}
// Reported in microseconds while the host-call runs use milliseconds, so mind the units when
// comparing them.
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The Qt application object exists for the whole run, before any Host and its Qt timer factory
  // is built.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Exits with 1 when an argument is left that the library did not recognise.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
