// The three transfers of the panels over a real MIDI bus, per model, against the simulated unit's
// program on JACK (run it through scripts/with-jack): one patch loaded from the unit, one bank of
// four (GT-5 five) patches sent to it, and the unit's whole user memory dumped at wire speed.
// Each is timed on the wall clock to the last byte at the far end and set beside the wire time
// of the same bytes (31,250 baud, ten bits a byte: 3,125 bytes a second): `ratio` is how many
// times longer the transfer took. `lost` counts the bytes that did not reach their end: the
// window for a load or a dump, the unit's memory for a send (none expected).
// The load and the dump also report how long the receive took to end by itself after the last
// byte (`end_ms`: the input's quiet time). The CPU time is the benchmark's own waiting.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <memory>
#include <string>

#include "../tests/e2e/SimProcess.h"
#include "GtSim.h"
#include "files/UserMessages.h"
#include "transfer/BulkFromPc.h"
#include "transfer/BulkToPc.h"
#include "transfer/LoadOnePatch.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "platform/QtLinkTimers.h"
#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/PatchLayout.h"
#include "platform/RtMidiPorts.h"

namespace {

using namespace tnr;

constexpr double kWireBytesPerMs = 3.125;

class NoMessages : public UserMessages {
 public:
  void ShowMessage(const std::string& text, MessageIcon, int) override { shown.push_back(text); }
  bool AskRetryCancel(const std::string&, MessageIcon, int) override { return false; }
  MessageAnswer AskYesNoCancel(const std::string&, MessageIcon, int) override { return MessageAnswer::kCancel; }
  bool AskYesNo(const std::string&, MessageIcon, int) override { return false; }
  std::vector<std::string> shown;
};

// A bank window: patches to send, and a cell that takes what the unit sent.
class Window : public TransferWindow {
 public:
  explicit Window(int32_t model) : model_(model) {}
  int32_t PatchFormat() const override { return model_; }
  std::string Caption() const override { return "Bench"; }
  bool IsPresets() const override { return false; }
  int32_t PatchIndexCount() const override { return static_cast<int32_t>(patches.size()); }
  const cPatch* PatchAt(int32_t i) const override {
    return i >= 1 && i <= PatchIndexCount() ? &patches[static_cast<size_t>(i - 1)] : nullptr;
  }
  int32_t patchCount() const override { return PatchIndexCount(); }
  bool LoadPatchDone(std::span<const uint8_t> received) override {
    loaded = received.size();
    return true;
  }
  std::vector<cPatch> patches;
  size_t loaded = 0;

 private:
  int32_t model_;
};

// Takes the received dump as a new window would, counting the bytes handed on.
class Host : public BulkReceiveHost {
 public:
  explicit Host(FileBuffer& buffer) : buffer_(buffer) {}
  std::vector<TransferWindow*> OpenWindows() override { return {}; }
  std::optional<ParseResult> OpenReceived(TransferWindow*) override {
    handedOn = buffer_.Size();
    buffer_.Release(buffer_.FileBufferBusy());
    return ParseResult{};
  }
  size_t handedOn = 0;

 private:
  FileBuffer& buffer_;
};

// The program's MIDI side on the bus, with both ports open on a simulated unit.
struct Bus {
  e2e::TestApp app;
  std::unique_ptr<e2e::SimProcess> sim;
  RtMidiSystem midi{"tnr-bench"};
  QtTimerFactory timers;
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  FileBuffer buffer;
  SystemDataStore systemData;
  std::unique_ptr<MidiLink> link;
  std::unique_ptr<MidiInput> input;
  MidiInputConnection wiring;  // goes before the link and the input
  NoMessages messages;

  bool Open(int32_t model, const std::string& what) {
    const std::string name = "gtsim-" + what + std::to_string(model);
    sim = std::make_unique<e2e::SimProcess>(model, QString::fromStdString(name), 0);
    if (!sim->Ready()) return false;
    settings.outPort = e2e::FindDevice(midi.Output(), name + ":in");
    settings.inPort = e2e::FindDevice(midi.Input(), name + ":out");
    if (settings.outPort < 0 || settings.inPort < 0) return false;
    settings.outPortName = midi.Output().DeviceName(settings.outPort);
    settings.inPortName = midi.Input().DeviceName(settings.inPort);
    link = std::make_unique<MidiLink>(midi.Ports(), timers, store, settings, log, systemData);
    input = std::make_unique<MidiInput>(midi.Input(), timers, settings, log, buffer, store);
    wiring = ConnectMidiInput(*link, *input);
    if (!link->OpenMIDIOutput() || !link->OpenMIDIInput() || !sim->WaitConnected()) return false;
    QThread::msleep(300);
    return true;
  }
  ~Bus() {
    if (link) link->CloseMIDIInput();
  }
};

// Runs the event loop until `done` holds; the milliseconds it took, or -1 after `limitMs`. It
// looks every fifth of a millisecond, which is also the precision of the times.
double RunUntil(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limitMs) return -1;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::usleep(200);
  }
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void Report(benchmark::State& state, int32_t model, double ms, double bytes, double lost) {
  const double wireMs = bytes / kWireBytesPerMs;
  state.SetIterationTime(ms / 1000);
  state.SetLabel("GT-" + std::to_string(model));
  state.counters["bytes"] = bytes;
  state.counters["wire_ms"] = wireMs;
  state.counters["took_ms"] = ms;
  state.counters["ratio"] = wireMs > 0 ? ms / wireMs : 0;
  state.counters["lost"] = lost;
}

void BM_LoadOnePatch(benchmark::State& state) {
  const auto model = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    Bus bus;
    if (!bus.Open(model, "load")) {
      state.SkipWithError("no JACK bus or no simulated unit (run through scripts/with-jack)");
      return;
    }
    bus.sim->Ask("fill 5");
    // What the request and its answer are on the wire.
    gtsim::Unit twin(model);
    twin.Fill(5);
    const int32_t address = RequestAddress(model, 2, 1);
    const auto size = RequestSize(model);
    const std::vector<uint8_t> request = BuildSysExMessage(address, size, model, kRQ1, 0);
    double reply = 0;
    for (const auto& o : twin.Receive(request, 0)) reply += static_cast<double>(o.bytes.size());

    Window window(model);
    LoadOnePatch load(*bus.link, *bus.input, bus.buffer, bus.messages, [&]() -> TransferWindow* { return &window; });
    load.RequestPatch(2, 1, model);
    const double ms = RunUntil([&] { return static_cast<double>(bus.input->Receive().bytesReceived) >= reply; }, 10000);
    const double end = RunUntil([&] { return !load.Active(); }, 10000);
    Report(state, model, ms < 0 ? 10000 : ms, static_cast<double>(request.size()) + reply,
           reply - static_cast<double>(window.loaded));
    state.counters["end_ms"] = end;
  }
}

void BM_BulkSendBank(benchmark::State& state) {
  const auto model = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    Bus bus;
    if (!bus.Open(model, "send")) {
      state.SkipWithError("no JACK bus or no simulated unit (run through scripts/with-jack)");
      return;
    }
    Window window(model);
    const int perBank = model == kGT5 ? 5 : 4;
    double bytes = 0;
    for (int n = 0; n < perBank; ++n) {
      cPatch& p = window.patches.emplace_back();
      p.SetPatchFormat(model);
      p.SetBank(3);
      p.SetNum(n);
      for (int i = 0; i <= LastByteOf(model); ++i) p.SetData(i, static_cast<uint8_t>((i * 3 + n) & 0x7F));
      for (const SendBlock& b : SendBlocksOf(model))
        bytes += static_cast<double>(b.last - b.first + 1 + RolandHeaderLength(model) + 7);
    }
    const int messages = perBank * MessagesPerPatch(model);
    BulkFromPc send(*bus.link, bus.timers, [&]() -> TransferWindow* { return &window; });
    send.CalcNumMessages();
    send.Start();
    const std::string stored = " stored " + std::to_string(messages) + " ";
    // The unit's count is asked for only after the queue has sent the bank's last message.
    double ms = RunUntil([&] { return send.GetState() == BulkFromPc::State::kComplete; }, 60000);
    if (ms >= 0) {
      QElapsedTimer t;
      t.start();
      while (bus.sim->Ask("report").find(stored) == std::string::npos && t.elapsed() < 5000) QThread::msleep(1);
      ms += static_cast<double>(t.nsecsElapsed()) / 1e6;
    }
    // Messages the unit did not store, as their share of the bytes.
    const std::string report = bus.sim->Findings();
    const size_t at = report.find(" stored ");
    const int storedCount = at == std::string::npos ? 0 : std::stoi(report.substr(at + 8));
    Report(state, model, ms < 0 ? 60000 : ms, bytes, bytes * (messages - storedCount) / messages);
    state.counters["messages"] = messages;
  }
}

void BM_ReceiveDumpAtWireSpeed(benchmark::State& state) {
  const auto model = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    Bus bus;
    if (!bus.Open(model, "dump")) {
      state.SkipWithError("no JACK bus or no simulated unit (run through scripts/with-jack)");
      return;
    }
    bus.sim->Ask("fill 9");
    gtsim::Unit twin(model);
    twin.Fill(9);
    double bytes = 0;
    for (const auto& o : twin.BulkDump()) bytes += static_cast<double>(o.bytes.size());
    Host host(bus.buffer);
    BulkToPc rx(*bus.link, *bus.input, bus.buffer, bus.settings, bus.store, bus.messages, host);
    bus.sim->Ask("dump 1");
    const double ms =
        RunUntil([&] { return static_cast<double>(bus.input->Receive().bytesReceived) >= bytes; }, 300000);
    const double end = RunUntil([&] { return !rx.Active(); }, 10000);
    Report(state, model, ms < 0 ? 300000 : ms, bytes, bytes - static_cast<double>(host.handedOn));
    state.counters["end_ms"] = end;
  }
}

void Models(benchmark::internal::Benchmark* b) {
  for (int32_t m : kAllModels) b->Arg(m);
  b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_LoadOnePatch)->Apply(Models);
BENCHMARK(BM_BulkSendBank)->Apply(Models);
BENCHMARK(BM_ReceiveDumpAtWireSpeed)->Apply(Models);
