#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/LinkTimer.h"
#include "midi/MidiLog.h"
#include "midi/MidiSettings.h"
#include "midi/SysExMessage.h"
#include "midi/UnitPlaying.h"
#include "model/ModelFacts.h"
#include "model/SystemDataStore.h"
#include "model/Settings.h"
#include "midi/MidiPort.h"

namespace tnr {

// Port numbers that are no device: nothing saved, or the saved device is gone.
constexpr int32_t kNoPortSaved = MidiSettings::kPortNotSaved;
constexpr int32_t kPortGone = MidiSettings::kPortMissing;

// The one live change waiting to be sent. Model 0: nothing waits.
struct PendingLiveValue {
  int32_t address = 0;
  int32_t value = 0;
  int32_t model = 0;
};

// The MIDI link of the application: the two ports and their choice, the paced transmit queue and
// the timers that drive them. It runs without any window; what a window or panel must learn is
// handed out through the hooks below. Everything runs on the user-interface thread. What the unit
// plays is judged by what the link knows (UnitLine): the output chosen and the unit's writes.
class MidiLink : public UnitLine {
 public:
  // The pause after each SysEx message sent: the unit's own (its row's messageGapMs), this one
  // for anything else.
  static constexpr int kSysExInterval = kMessageGapMs;
  static constexpr int kGT5Interval = FactsFor(kGT5).messageGapMs;
  static constexpr int kOutIdleMs = 728;
  static constexpr int kRecheckMs = 1000;
  static constexpr int kPollMs = 1000;
  static constexpr int kLiveMs = 156;
  static constexpr uint8_t kDataSet = kDT1;

  // `systemData` holds the models' own device ids.
  MidiLink(MidiPorts ports, TimerFactory& timers, SettingsStore& store, MidiSettings& settings, MidiLog& log,
           const SystemDataStore& systemData);
  // Its timers call back into this very object: it stays where it was made.
  MidiLink(const MidiLink&) = delete;
  MidiLink& operator=(const MidiLink&) = delete;

  // Hooks for the parts built on the link; each may be left empty.
  std::function<void()> onPortOpened;      // a port opened: the active bank window shows the ports
  std::function<void()> onInputOpened;     // the input opened: the receive buffer and counters reset
  std::function<void()> onInputClosing;    // the input is about to close
  std::function<void()> onPortsRechecked;  // the port choice ran after a device change
  std::function<void()> onShowConnections;  // a saved port is gone: let the user choose
  std::function<MidiLogSink*()> makeLogWindow;  // logging is on and there is no debug window (made hidden)
  std::function<bool()> plugInRunning;          // a plug-in's window is open: the output's log stays hidden
  std::function<void()> sendGT5Patch;       // the editor sends its whole GT-5 patch (a GT-5 live change)
  std::function<void()> onEditLinkStarted;  // arm the pedal switch, stop the receive countdown
  std::function<void()> onEditLinkEnded;    // the receive buffer is free again
  std::function<bool()> inputNeeded;        // a receive still runs: the input stays open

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
  // Removes every waiting message.
  void ClearTxQueue();
  void MIDIOutTick();
  // Parties told, in the order they registered, each time the queue runs empty after a send, on
  // the next tick after a removal left it empty, and on the tick that finds the output gone with
  // messages waiting (they are dropped, counted lost: a party with a tag of its own tells that
  // tick from a drained queue by its lost count). A listener that throws skips the ones after it
  // on that tick; what it threw goes to the MIDI log.
  int AddQueueEmptyListener(std::function<void()> listener);
  void RemoveQueueEmptyListener(int id);

  // Who queued a message. Untagged messages always leave. A patch sent for the unit to play (to
  // its temporary patch) is tagged kReplaceableTag: the next such send to the same unit drops what
  // it left waiting. A party that must know that its messages all left takes a tag of its own.
  static constexpr int kNoTag = 0;
  static constexpr int kReplaceableTag = 1;
  // What became of a tag's messages: queued, sent to the output, or lost (refused when queued,
  // or removed from the queue).
  struct TagCount {
    int64_t queued = 0;
    int64_t sent = 0;
    int64_t lost = 0;
  };
  int NewQueueTag();
  void ForgetQueueTag(int tag);
  TagCount CountOf(int tag) const;
  int CurrentQueueTag() const { return queueTag_; }
  // Messages queued while a scope lives carry its tag; scopes nest.
  class [[nodiscard]] QueueTagScope {
   public:
    QueueTagScope(MidiLink& link, int tag) : link_(link), before_(link.queueTag_) { link.queueTag_ = tag; }
    ~QueueTagScope() { link_.queueTag_ = before_; }
    QueueTagScope(const QueueTagScope&) = delete;
    QueueTagScope& operator=(const QueueTagScope&) = delete;

   private:
    MidiLink& link_;
    int before_;
  };
  // Removes the waiting messages of one tag.
  void DropQueued(int tag);
  // Removes the waiting patch sent for the unit of `model` to play (kReplaceableTag): its writes to
  // that unit and the patch change queued for it. What waits for another model's unit is that
  // unit's patch, with its patch change, and leaves whole.
  void DropWaitingPatchOf(int32_t model);

  // The device id a model's messages go with: its own where the system data give it one, else the
  // program's (Connections).
  uint8_t DeviceIdFor(int32_t model) const;
  // One Roland message of a model with that model's device id; empty for an unknown model or a
  // negative address.
  std::vector<uint8_t> BuildMessage(int32_t address, std::span<const uint8_t> data, int32_t model,
                                    uint8_t command) const;
  // Builds one message of data[first..last] and queues it; nothing for bounds outside `data`.
  void SendSysExMessage(int32_t address, std::span<const uint8_t> data, int first, int last, int32_t model,
                        uint8_t command);
  // Queues the bank select and program change that step the unit of `model` to a patch. A unit
  // on that channel steps whatever its model: were they to overtake the queue, a unit would step
  // to a stored patch halfway through another patch and take the rest on top of it. They leave
  // together on one tick, and the next message waits the pause of `model`'s unit.
  void SendBankProgram(int bank, int program, int32_t model);

  // Live values: one change waits and leaves on the live timer's tick, straight to the output,
  // ahead of the queue. Only where the queue still holds a message, queued before the change,
  // that writes one of its bytes does the change wait in the queue right behind the last such
  // message: the unit must end up holding the edit, not the older bytes.
  // A value with any of bits 15..31 set goes as two data bytes (a 14-bit value), else as one.
  void SendLiveValue(int32_t address, int32_t value, int32_t model);
  // The same for patch byte `index` of the patch at `base`; a byte without an address is not sent.
  void SendLiveParameter(int index, int32_t base, int32_t value, int32_t model);
  void FlushLiveValue();
  // The patch area is being written whole: a change still waiting goes out first, and the record
  // is dropped, so that the next change is sent even when it equals the last one.
  void ForgetLiveValue();
  const PendingLiveValue& Pending() const { return pending_; }
  // One GT-5 data byte 0 at address + the row's takeOffset (600h): makes the unit take what was
  // written before it.
  void SendTempByte(int32_t address);

  // The writes to each unit: every data set, live change and patch change handed to the output
  // counts one for the model it is addressed to (a patch change, or a message of no model, for
  // every model); a data request counts nothing. A party tells by the count whether a send of its
  // own went to the unit at all.
  uint64_t UnitWrites(int32_t model) const;
  // The output chosen, by its name: the one name the record of what the unit plays knows it by.
  std::string OutputName() const override { return settings_.outPortName; }
  // What each unit plays: the last whole patch a party had it play, followed through every write
  // the link makes since. One record for every party that sends a patch.
  UnitPlaying& Playing() { return playing_; }

  // The links. Both write back false into `on` when the port would not open.
  void SetUpdateLink(bool& on);
  void SetEditLink(bool& on, std::span<const uint8_t> data, int32_t model);

  bool updateLink = false;
  bool editLink = false;

  LinkTimer& SysExTimer() { return *sysExTimer_; }
  LinkTimer& MIDIOutTimer() { return *midiOutTimer_; }
  LinkTimer& ReCheckMIDIports() { return *reCheckTimer_; }
  LinkTimer& MIDILiveTimer() { return *liveTimer_; }

  const MidiSettings& Settings() const { return settings_; }
  MidiInputPort& Input() { return *ports_.input; }
  MidiOutputPort& Output() { return *ports_.output; }

 private:
  bool SelectByName(bool input);
  std::vector<std::string> DeviceNames(bool input);
  // True when the port is open on the device chosen for it.
  bool OpenOnChoice(bool input);
  void CloseUnlessOnChoice(bool input);
  // Stops and closes the port itself, whatever the index chosen.
  void StopAndClose(bool input);
  bool OpenPort(bool input);
  void SavePort(bool input);
  MidiLogSink* LogWindow();
  struct Queued {
    std::vector<uint8_t> bytes;  // a SysEx message; empty for a patch change
    int tag = kNoTag;
    // The order in which messages were queued; a live change put in the queue takes the number
    // of the last message queued before it was made.
    uint64_t serial = 0;
    bool live = false;
    // A bank select and program change for the patch of `model`'s unit.
    std::optional<std::array<ShortMessage, 2>> patchChange;
    int32_t model = 0;
  };
  // True when the output is chosen and open, so that a message may join the queue.
  bool OutputTakes();
  // Appends under the current tag and starts the send timer.
  void Enqueue(Queued item);
  // Puts a live change behind the last waiting message queued before it that writes one of its
  // bytes; false when there is none and it may overtake the queue.
  bool QueueBehindOlderWrites(std::vector<uint8_t>& message);
  // A message of the current tag that was not queued.
  void Refused();
  // A queued message that will never leave (removed, or its output gone): counted lost, and the
  // record of what its unit plays no longer knows the bytes it was to write.
  void Lost(const Queued& q);
  // One more message that writes to the unit of `model`; 0: to any unit.
  void CountUnitWrite(int32_t model);
  // Tells the record of what the units play of a message that joins the queue (as read; none: no
  // Roland message).
  void TellPlaying(const std::optional<RolandFrame>& frame);
  void Count(int tag, int64_t TagCount::*field, int64_t n = 1);
  // Removes the waiting messages that `drop` picks; a queue left empty tells its listeners.
  template <typename Pick>
  void RemoveQueued(Pick drop);
  void TellQueueEmpty();

  MidiPorts ports_;
  TimerFactory& timers_;
  SettingsStore& store_;
  MidiSettings& settings_;
  MidiLog& log_;
  const SystemDataStore& systemData_;
  std::deque<Queued> queue_;
  std::vector<std::pair<int, std::function<void()>>> queueEmpty_;
  int nextListener_ = 1;
  int queueTag_ = kNoTag;
  int nextTag_ = kReplaceableTag + 1;
  std::map<int, TagCount> counts_;
  // Messages were removed and the queue left empty: its listeners are told on the next tick.
  bool emptyPending_ = false;
  std::vector<std::string> lastInputs_, lastOutputs_;
  PendingLiveValue pending_;
  // By ModelSlot.
  std::array<uint64_t, 5> unitWrites_{};
  UnitPlaying playing_{*this};
  uint64_t lastSerial_ = 0;
  // The last message queued when the pending change was made.
  uint64_t pendingSince_ = 0;
  std::unique_ptr<LinkTimer> sysExTimer_, midiOutTimer_, reCheckTimer_, pollTimer_, liveTimer_;
};

}  // namespace tnr
