/*
 * Builds each port kind's device-name list from its own count and name calls, and queues whole
 * received input messages, with their byte total, for the user-interface thread.
 */
#include "midi/MidiPort.h"

namespace tnr {
namespace {

template <class Port>
std::vector<std::string> NamesOf(Port& port) {
  std::vector<std::string> names;
  const int count = port.DeviceCount();
  for (int i = 0; i < count; ++i) names.push_back(port.DeviceName(i));
  return names;
}

}  // namespace

std::vector<std::string> MidiInputPort::DeviceNames() { return NamesOf(*this); }
std::vector<std::string> MidiOutputPort::DeviceNames() { return NamesOf(*this); }

void MidiInputPort::Deliver(std::vector<uint8_t> message, bool raiseEvent) {
  if (State() < PortState::kStarted || message.empty()) return;
  // Checks the cap before adding, so receivedBytes_ stays equal to the sum of the waiting
  // messages' sizes, which Drop subtracts again.
  if (receivedBytes_ + message.size() > kMaxWaitingBytes) return;
  receivedBytes_ += message.size();
  received_.push_back(std::move(message));
  if (raiseEvent && event_) event_();
}

}  // namespace tnr
