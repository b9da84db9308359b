// Receiving a whole GT-10 user memory (200 patches, as the unit's bulk dump sends it) through the
// input loop into the file buffer, with its counting and labelling. Reported in bytes per second
// and as a multiple of the MIDI wire rate (31,250 baud, ten bits a byte: 3,125 bytes a second),
// the fastest a unit can send.
#include <benchmark/benchmark.h>

#include "GtSim.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "platform/LoopbackMidi.h"

namespace {

constexpr double kWireBytesPerSecond = 3125;

void BM_ReceiveGT10UserMemory(benchmark::State& state) {
  tnr::gtsim::Unit unit(tnr::kGT10);
  unit.Fill(1);
  std::vector<std::vector<uint8_t>> dump;
  int64_t bytes = 0;
  for (const auto& o : unit.BulkDump()) {
    dump.push_back(o.bytes);
    bytes += static_cast<int64_t>(o.bytes.size());
  }

  tnr::LoopbackMidi bus;
  bus.SetInputDevices({"In"});
  bus.SetOutputDevices({{"Out", true}});
  tnr::ManualClock clock;
  tnr::MemorySettings store;
  tnr::MidiSettings settings;
  settings.inPort = 0;
  settings.inPortName = "In";
  tnr::MidiLog log;
  tnr::FileBuffer buffer;
  tnr::SystemDataStore systemData;
  tnr::MidiLink link(bus.Ports(), clock, store, settings, log, systemData);
  tnr::MidiInput input(bus.Input(), clock, settings, log, buffer, store);
  const tnr::MidiInputConnection wiring = tnr::ConnectMidiInput(link, input);

  for (auto _ : state) {
    if (!link.OpenMIDIInput()) state.SkipWithError("the input did not open");
    for (const auto& m : dump) bus.Inject(m);
    if (input.Receive().bytesReceived != bytes) state.SkipWithError("the dump did not arrive whole");
    benchmark::DoNotOptimize(buffer.Bytes().data());
    link.CloseMIDIInput();  // nobody waits for it: the buffer is freed
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["messages"] = static_cast<double>(dump.size());
  // Seconds the same bytes take on the wire, per second of receiving them here.
  state.counters["x_wire"] = benchmark::Counter(static_cast<double>(bytes) / kWireBytesPerSecond,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReceiveGT10UserMemory)->Unit(benchmark::kMillisecond);

}  // namespace
