/*
 * Queues messages on an input port only while it is started, bounding the bytes waiting.
 */
#include "platform/MidiPort.h"

namespace tnr {

void MidiInputPort::Deliver(std::vector<uint8_t> message, bool raiseEvent) {
  if (State() < kPortStarted || message.empty()) return;
  // A message that would exceed the bound is dropped whole.
  if (receivedBytes_ + message.size() > kMaxWaitingBytes) return;
  receivedBytes_ += message.size();
  received_.push_back(std::move(message));
  if (raiseEvent && event_) event_();
}

}  // namespace tnr
