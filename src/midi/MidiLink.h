#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "midi/LinkTimer.h"
#include "midi/MidiLog.h"
#include "model/Settings.h"
#include "platform/MidiPort.h"

namespace tnr {

// Port numbers that are no device: nothing saved, or the saved device is gone.
constexpr int32_t kNoPortSaved = -99;
constexpr int32_t kPortGone = -999;

// The MIDI settings the link reads and the port choice changes.
struct LinkSettings {
  int32_t inputPort = kNoPortSaved;
  std::string inputPortName;
  int32_t outputPort = kNoPortSaved;
  std::string outputPortName;
  int32_t inputChannel = 0;    // 0..15
  int32_t outputChannel = 16;  // 0..15, or 16: the input channel
};

// The MIDI link of the application: the two ports and their choice, the paced transmit queue and
// the timers that drive them. It runs without any window; what a window or panel must learn is
// handed out through the hooks below. Everything runs on the user-interface thread.
class MidiLink {
 public:
  static constexpr int kSysExInterval = 52;
  static constexpr int kGT5Interval = 100;
  static constexpr int kOutIdleMs = 728;
  static constexpr int kRecheckMs = 1000;
  static constexpr int kPollMs = 1000;

  MidiLink(MidiPorts ports, TimerFactory& timers, SettingsStore& store, LinkSettings& settings, MidiLog& log);

  // Hooks for the parts built on the link; each may be left empty.
  std::function<void()> onPortOpened;      // a port opened: the active bank window shows the ports
  std::function<void()> onInputOpened;     // the input opened: the receive buffer and counters reset
  std::function<void()> onInputClosing;    // the input is about to close
  std::function<void()> onPortsRechecked;  // the port choice ran after a device change
  std::function<void()> onShowConnections;  // a saved port is gone: let the user choose
  std::function<MidiLogSink*()> makeLogWindow;  // logging is on and there is no debug window

  // Port choice and opening.
  void CheckMIDIPorts();
  bool FindGT10Ports();
  bool SelectInputByName();
  bool SelectOutputByName();
  bool OpenMIDIInput();
  bool OpenMIDIOutput();
  void CloseMIDIInput();
  void CloseMIDIOutput();
  // Starts the one-second poll of the device lists; a change re-checks the ports a second later.
  void StartDevicePoll();
  void PollDevices();
  void ReCheckTick();

  // The transmit queue. `QueueMessage` appends one complete message (F0 .. F7).
  void QueueMessage(std::vector<uint8_t> message);
  void SendNextQueued();
  int TxQueueCount() const { return static_cast<int>(queue_.size()); }
  void ClearTxQueue() { queue_.clear(); }
  void MIDIOutTick();
  // Parties told, in the order they registered, each time the queue runs empty after a send.
  // A listener that throws skips the ones after it on that tick.
  int AddQueueEmptyListener(std::function<void()> listener);
  void RemoveQueueEmptyListener(int id);

  void SendBankProgram(int bank, int program);

  bool updateLink = false;

  LinkTimer& SysExTimer() { return *sysExTimer_; }
  LinkTimer& MIDIOutTimer() { return *midiOutTimer_; }
  LinkTimer& ReCheckMIDIports() { return *reCheckTimer_; }

  MidiInputPort& Input() { return *ports_.input; }
  MidiOutputPort& Output() { return *ports_.output; }

 private:
  bool SelectByName(bool input);
  bool OpenPort(bool input);
  void SavePort(bool input);
  MidiLogSink* LogWindow();

  MidiPorts ports_;
  TimerFactory& timers_;
  SettingsStore& store_;
  LinkSettings& settings_;
  MidiLog& log_;
  std::deque<std::vector<uint8_t>> queue_;
  std::vector<std::pair<int, std::function<void()>>> queueEmpty_;
  int nextListener_ = 1;
  std::vector<std::string> lastInputs_, lastOutputs_;
  std::unique_ptr<LinkTimer> sysExTimer_, midiOutTimer_, reCheckTimer_, pollTimer_;
};

}  // namespace tnr
