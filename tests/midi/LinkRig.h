#pragma once
#include <vector>

#include "GtSim.h"
#include "midi/MidiLink.h"
#include "platform/LoopbackMidi.h"

namespace tnr::test {

// A link on the loopback bus and a fake clock, with one output and one input device.
// Messages are built the way the simulated unit builds its own, device id 0.
struct LinkRig {
  LoopbackMidi bus;
  ManualClock clock;
  MemorySettings store;
  LinkSettings settings;
  MidiLog log;
  MidiLink link{bus.Ports(), clock, store, settings, log};
  LinkRig() {
    bus.SetClock([this] { return clock.NowMs(); });
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    settings.inputPort = settings.outputPort = 0;
    settings.inputPortName = "In";
    settings.outputPortName = "Out";
    link.buildMessage = [](int32_t address, std::span<const uint8_t> data, int32_t model, uint8_t command) {
      if (!IsModelCode(model) || address < 0) return std::vector<uint8_t>();
      std::vector<uint8_t> m = gtsim::Unit(model).DataSet(address, data);
      const size_t commandAt = m[4] == 0 ? 6 : 5;
      m[commandAt] = command;
      return m;
    };
  }
  const std::vector<LoopbackMidi::Sent>& Sent() const { return bus.SentMessages(); }
};

struct LogLines : MidiLogSink {
  std::vector<std::string> lines;
  void AddText(const std::string& l) override { lines.push_back(l); }
};

// The address and data bytes of a Roland message.
inline int32_t AddressOf(const std::vector<uint8_t>& m) {
  const size_t h = m[4] == 0 ? 7 : 6;
  return m[h] << 24 | m[h + 1] << 16 | m[h + 2] << 8 | m[h + 3];
}
inline std::vector<uint8_t> DataOf(const std::vector<uint8_t>& m) {
  const size_t h = m[4] == 0 ? 11 : 10;
  return {m.begin() + static_cast<long>(h), m.end() - 2};
}

}  // namespace tnr::test
