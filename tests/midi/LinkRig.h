#pragma once
#include <vector>

#include "GtSim.h"
#include "midi/MidiLink.h"
#include "platform/LoopbackMidi.h"

namespace tnr::test {

// A link on the loopback bus and a fake clock, with one output and one input device.
struct LinkRig {
  LoopbackMidi bus;
  ManualClock clock;
  MemorySettings store;
  MidiSettings settings;
  MidiLog log;
  SystemDataStore systemData;
  MidiLink link{bus.Ports(), clock, store, settings, log, systemData};
  LinkRig() {
    bus.SetClock([this] { return clock.NowMs(); });
    bus.SetInputDevices({"In"});
    bus.SetOutputDevices({{"Out", true}});
    settings.inPort = settings.outPort = 0;
    settings.inPortName = "In";
    settings.outPortName = "Out";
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
