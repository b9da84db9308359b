// One bank of each model sent through the paced transmit queue, patch after patch as the bulk
// send does (the next patch when the queue runs empty), on a fake clock. Reported beside the
// MIDI wire time of the same bytes (31,250 baud: 3,125 bytes per second): `ratio` is how many
// times longer the queue takes than the wire would, the price of giving the unit time to store
// each block. The CPU time is the cost of driving the queue.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/AddressMap.h"
#include "model/ModelFacts.h"
#include "model/PatchLayout.h"
#include "platform/LoopbackMidi.h"

namespace {

using namespace tnr;

constexpr double kWireBytesPerMs = 3.125;

struct Result {
  int64_t queueMs = 0;
  size_t bytes = 0;
  size_t messages = 0;
};

Result SendBank(int32_t model) {
  LoopbackMidi bus;
  ManualClock clock;
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  SystemDataStore systemData;
  bus.SetClock([&] { return clock.NowMs(); });
  bus.SetOutputDevices({{"Out", true}});
  settings.outPort = 0;
  settings.outPortName = "Out";
  MidiLink link(bus.Ports(), clock, store, settings, log, systemData);

  const int patchesPerBank = FactsOf(model)->patchesPerBank;
  std::vector<cPatch> bank(static_cast<size_t>(patchesPerBank));
  for (int n = 0; n < patchesPerBank; ++n) {
    cPatch& p = bank[static_cast<size_t>(n)];
    p.SetPatchFormat(model);
    p.SetBank(0);
    p.SetNum(n);
    for (int i = 0; i <= LastByteOf(model); ++i) p.SetData(i, static_cast<uint8_t>((i + n) & 0x7F));
  }
  size_t next = 0;
  auto sendNext = [&] {
    if (next < bank.size()) {
      const cPatch& p = bank[next++];
      SendPatch(link, p, PatchPlaceAddress(model, p.Bank(), p.num()));
    }
  };
  link.AddQueueEmptyListener(sendNext);
  const int64_t start = clock.NowMs();
  sendNext();
  clock.RunUntilIdle(10 * 60 * 1000);

  Result r;
  for (const auto& s : bus.SentMessages()) {
    r.bytes += s.bytes.size();
    r.queueMs = s.time - start;
  }
  r.messages = bus.SentMessages().size();
  return r;
}

void BM_QueueBank(benchmark::State& state) {
  const auto model = static_cast<int32_t>(state.range(0));
  Result r;
  for (auto _ : state) {
    r = SendBank(model);
    benchmark::DoNotOptimize(r);
  }
  const double wireMs = static_cast<double>(r.bytes) / kWireBytesPerMs;
  state.SetLabel("GT-" + std::to_string(model));
  state.counters["messages"] = static_cast<double>(r.messages);
  state.counters["bytes"] = static_cast<double>(r.bytes);
  state.counters["queue_ms"] = static_cast<double>(r.queueMs);
  state.counters["wire_ms"] = wireMs;
  state.counters["ratio"] = wireMs > 0 ? static_cast<double>(r.queueMs) / wireMs : 0;
}

}  // namespace

BENCHMARK(BM_QueueBank)->Arg(tnr::kGT3)->Arg(tnr::kGT5)->Arg(tnr::kGT6)->Arg(tnr::kGT8)->Arg(tnr::kGT10);
