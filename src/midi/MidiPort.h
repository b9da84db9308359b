#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tnr {

// A port's state, in the order it rises: open on a device, then started (passing messages). The
// link compares states by that order.
enum class PortState : int32_t { kClosed = 0, kOpen = 1, kStarted = 2 };

// The MIDI input the program listens on: a device list, one open device, and the messages
// received from it waiting in arrival order. Every message is whole (a SysEx from F0 to F7).
// Received messages are handed over on the user-interface thread only; `SetMessageEvent`'s
// handler runs there after one or more messages arrived.
class MidiInputPort {
 public:
  virtual ~MidiInputPort() = default;

  // The devices list the system's ports without the program's own (those of its open ports).
  virtual int DeviceCount() = 0;
  // The name of device `index`; empty outside 0..count-1.
  virtual std::string DeviceName(int index) = 0;
  // Every device's name, read in one go.
  virtual std::vector<std::string> DeviceNames();

  virtual PortState State() const = 0;
  // The index of the device that is open (it follows the device when the list changes around
  // it), or -1 when none is open or the open device is gone.
  virtual int OpenDevice() const = 0;
  // Open raises the state to open; a state still closed afterwards means the device would not open.
  virtual void Open(int index) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Reset() = 0;
  virtual void Close() = 0;

  // Received messages, oldest first: read the front until it is dropped.
  size_t MessageCount() const { return received_.size(); }
  const std::vector<uint8_t>* Current() const { return received_.empty() ? nullptr : &received_.front(); }
  void Drop() {
    if (!received_.empty()) {
      receivedBytes_ -= received_.front().size();
      received_.pop_front();
    }
  }

  void SetMessageEvent(std::function<void()> handler) { event_ = std::move(handler); }

 protected:
  // Implementations call this on the user-interface thread with each whole message. Messages
  // arriving while the port is not started, empty ones and those beyond the waiting cap are dropped.
  void Deliver(std::vector<uint8_t> message, bool raiseEvent = true);

  // Waiting input never grows without bound, whatever a device sends.
  static constexpr size_t kMaxWaitingBytes = 8u << 20;

 private:
  std::deque<std::vector<uint8_t>> received_;
  size_t receivedBytes_ = 0;
  std::function<void()> event_;
};

// The MIDI output the program sends to.
class MidiOutputPort {
 public:
  virtual ~MidiOutputPort() = default;

  virtual int DeviceCount() = 0;
  virtual std::string DeviceName(int index) = 0;
  virtual std::vector<std::string> DeviceNames();
  // True when device `index` is a hardware port (the technology the port choice prefers).
  virtual bool IsHardware(int index) = 0;

  virtual PortState State() const = 0;
  virtual int OpenDevice() const = 0;
  virtual void Open(int index) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void Close() = 0;

  // Both do nothing unless the port is open.
  virtual void SendShort(uint8_t status, uint8_t data1, uint8_t data2) = 0;
  virtual void SendSysEx(std::span<const uint8_t> message) = 0;
};

// The two ports of one MIDI system.
struct MidiPorts {
  MidiInputPort* input = nullptr;
  MidiOutputPort* output = nullptr;
};

}  // namespace tnr
