#pragma once
// The MIDI link and input on the loopback bus with a fake clock, and a simulated unit at the far
// end that answers what the program sends, each message when the wire would have carried it.
#include <deque>
#include <memory>
#include <vector>

#include "../files/FilesTestSupport.h"
#include "../support/TransferFakes.h"
#include "GtSim.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "platform/LoopbackMidi.h"

namespace tnr::testing {

struct TransferRig {
  LoopbackMidi bus;
  ManualClock clock;
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  FileBuffer buffer;
  SystemDataStore systemData;
  MidiLink link{bus.Ports(), clock, store, settings, log, systemData};
  MidiInput input{bus.Input(), clock, settings, log, buffer, store};
  MidiInputConnection wiring{ConnectMidiInput(link, input)};  // for as long as the rig lives
  RecordedMessages messages;
  gtsim::Unit unit;

  explicit TransferRig(int32_t model, uint8_t deviceId = 0) : unit(model, deviceId) {
    bus.SetClock([this] { return clock.NowMs(); });
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    settings.inPort = settings.outPort = 0;
    settings.inPortName = "In";
    settings.outPortName = "Out";
    bus.SetFarEnd([this](std::span<const uint8_t> m) { Schedule(unit.Receive(m, static_cast<double>(clock.NowMs()))); });
    wire_ = clock.Make(1, [this] { Deliver(); });
  }

  // What the unit sends, each message after the delay it asks for.
  void Schedule(const std::vector<gtsim::Outgoing>& out) {
    double t = outbox_.empty() ? static_cast<double>(clock.NowMs()) : outbox_.back().first;
    for (const auto& o : out) {
      t += o.delayMs;
      outbox_.emplace_back(t, o.bytes);
    }
    if (!outbox_.empty()) wire_->Start();
  }
  bool UnitSending() const { return !outbox_.empty(); }

  // The program's sent messages of one command (RQ1 0x11, DT1 0x12).
  std::vector<std::vector<uint8_t>> Sent(uint8_t command) const {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& s : bus.SentMessages()) {
      const auto& m = s.bytes;
      const size_t at = m.size() > 4 && m[4] == 0 ? 6 : 5;
      if (m.size() > at && m[0] == 0xF0 && m[at] == command) out.push_back(m);
    }
    return out;
  }

 private:
  void Deliver() {
    while (!outbox_.empty() && outbox_.front().first <= static_cast<double>(clock.NowMs())) {
      auto bytes = std::move(outbox_.front().second);
      outbox_.pop_front();
      bus.Inject(std::move(bytes));
    }
    if (outbox_.empty()) wire_->Stop();
  }

  std::deque<std::pair<double, std::vector<uint8_t>>> outbox_;
  std::unique_ptr<LinkTimer> wire_;
};

// A patch's bytes as the model uses them.
inline std::vector<uint8_t> ModelBytes(const cPatch& p) {
  std::vector<uint8_t> out;
  for (int i = 0; i <= LastByteOf(p.PatchFormat()); ++i) out.push_back(p.Data(i));
  return out;
}

}  // namespace tnr::testing
