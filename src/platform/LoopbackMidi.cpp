/*
 * Implements the test bus's input and output ports over the device lists and callbacks that
 * LoopbackMidi holds. Each port tracks its own closed, open or started state and remembers the
 * opened device by name, so OpenDevice looks that name up in the list as it is now. The output
 * port stamps each message with the test clock, records it in sent_ and passes it to the far end.
 * The input port hands injected messages to the base class's Deliver.
 */
#include "platform/LoopbackMidi.h"

namespace tnr {

namespace {

// Returns the first matching index, so with duplicate names the first one wins; -1 when absent.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

LoopbackMidi::LoopbackMidi() : input_(*this), output_(*this) {}

std::string LoopbackMidi::InPort::DeviceName(int index) {
  if (index < 0 || index >= DeviceCount()) return {};
  return bus_.inputNames_[static_cast<size_t>(index)];
}

int LoopbackMidi::InPort::OpenDevice() const {
  return state_ >= PortState::kOpen ? IndexOf(bus_.inputNames_, device_) : -1;
}

void LoopbackMidi::InPort::Open(int index) {
  // A second Open on an open port is ignored, keeping its device and its open count.
  if (state_ >= PortState::kOpen) return;
  // A failing bus or an out-of-range index leaves the port closed and uncounted.
  if (bus_.inputFails_ || index < 0 || index >= DeviceCount()) return;
  state_ = PortState::kOpen;
  device_ = DeviceName(index);
  ++opens;
}

void LoopbackMidi::InPort::Start() {
  if (state_ >= PortState::kOpen) state_ = PortState::kStarted;
}

void LoopbackMidi::InPort::Stop() {
  if (state_ == PortState::kStarted) state_ = PortState::kOpen;
}

void LoopbackMidi::InPort::Close() {
  // Close always clears the state and device, but it is counted only on an open port.
  if (state_ >= PortState::kOpen) ++closes;
  state_ = PortState::kClosed;
  device_.clear();
}

std::string LoopbackMidi::OutPort::DeviceName(int index) {
  if (index < 0 || index >= DeviceCount()) return {};
  return bus_.outputDevices_[static_cast<size_t>(index)].name;
}

bool LoopbackMidi::OutPort::IsHardware(int index) {
  if (index < 0 || index >= DeviceCount()) return false;
  return bus_.outputDevices_[static_cast<size_t>(index)].hardware;
}

int LoopbackMidi::OutPort::OpenDevice() const {
  std::vector<std::string> names;
  for (const OutputDevice& d : bus_.outputDevices_) names.push_back(d.name);
  // The name list is rebuilt on each call, so the lookup follows a replaced device list.
  return state_ >= PortState::kOpen ? IndexOf(names, device_) : -1;
}

void LoopbackMidi::OutPort::Open(int index) {
  if (state_ >= PortState::kOpen) return;
  if (bus_.outputFails_ || index < 0 || index >= DeviceCount()) return;
  state_ = PortState::kOpen;
  device_ = DeviceName(index);
  ++opens;
}

void LoopbackMidi::OutPort::Start() {
  if (state_ >= PortState::kOpen) state_ = PortState::kStarted;
}

void LoopbackMidi::OutPort::Stop() {
  if (state_ == PortState::kStarted) state_ = PortState::kOpen;
}

void LoopbackMidi::OutPort::Close() {
  if (state_ >= PortState::kOpen) ++closes;
  state_ = PortState::kClosed;
  device_.clear();
}

void LoopbackMidi::OutPort::SendShort(uint8_t status, uint8_t data1, uint8_t data2) {
  if (state_ < PortState::kOpen) return;
  // Program change and channel pressure carry one data byte on the wire.
  uint8_t kind = status & 0xF0;
  // For example, status 0xC3 (program change) sends 2 bytes, while 0x90 (note-on) sends 3.
  if (kind == 0xC0 || kind == 0xD0)
    Emit({status, data1});
  else
    Emit({status, data1, data2});
}

void LoopbackMidi::OutPort::SendSysEx(std::span<const uint8_t> message) {
  // An empty system-exclusive message is neither recorded nor passed on.
  if (state_ < PortState::kOpen || message.empty()) return;
  Emit(std::vector<uint8_t>(message.begin(), message.end()));
}

void LoopbackMidi::OutPort::Emit(std::vector<uint8_t> bytes) {
  // Without a clock, every message is stamped 0.
  int64_t t = bus_.now_ ? bus_.now_() : 0;
  bus_.sent_.push_back({t, bytes});
  if (bus_.farEnd_) bus_.farEnd_(bytes);
}

}  // namespace tnr
