#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "files/FileBuffer.h"
#include "midi/LinkTimer.h"
#include "midi/MidiLog.h"
#include "midi/MidiSettings.h"
#include "model/Settings.h"
#include "midi/MidiPort.h"

namespace tnr {

class MidiLink;

// What the unit's pedals drive: the editor window, or the running plug-in in its place. What a
// receiver throws ends that one step: the caller writes it to the MIDI log and goes on.
class EditTarget {
 public:
  virtual ~EditTarget() = default;
  virtual void EditForwards() = 0;
  virtual void EditBackwards() = 0;
  virtual void EditValue(uint8_t value) = 0;
};

// A panel waiting for what the unit sends: the single-patch request or the bulk receive.
class ReceiveListener {
 public:
  virtual ~ReceiveListener() = default;
  // New data arrived: the single-patch panel is given the number of messages stored, the bulk
  // receive the number of bytes.
  virtual void Status(int64_t count) = 0;
  // The name of the SysEx message just stored; only the bulk receive is told.
  virtual void PatchIdentifier(const std::string& label) { (void)label; }
  // The message just stored is part of a patch of this model; only the bulk receive is told.
  virtual void PatchModelArrived(int32_t model) { (void)model; }
  virtual void LabelVisible(bool visible) = 0;
  // Messages that arrived but could not be kept; told once, just before Done, when any were.
  virtual void DataLost(int64_t messages, int64_t bytes) = 0;
  // The unit has fallen quiet: the receive is over.
  virtual void Done() = 0;
};

// The counters of the receive running in the file buffer.
struct ReceiveState {
  int64_t bytesReceived = 0;     // bytes stored in the file buffer
  int64_t messagesReceived = 0;  // SysEx messages stored
  int64_t bytesAtLastTick = 0;   // stored and lost bytes the receive timer saw last
  uint8_t quietCountdown = 0;
  int64_t badMessages = 0;   // malformed, or no Roland data set of a known model
  int64_t messagesLost = 0;  // well-formed SysEx that could not be kept
  int64_t bytesLost = 0;
};

// The pedal link's state.
struct EditLinkState {
  bool editLink = false;
  // 0..127 a pedal value; kStepOther and kStepCtl a step asked for by a released switch.
  uint8_t pendingEdit = 0;
  bool gt10Window = false;  // the bank window activated last holds GT-10 patches
  bool ctlArmed = false;    // a release counts as a short press only while set
  int32_t lastCtl = -1;     // the last switch value seen
  bool pedalLearned = false;  // an expression pedal controller was learned since the input opened
};

// What `IdentifySysEx` found: model 0 when the message is no Roland data set of a known model;
// bank -1 when its address is no patch. Bank, middle (GT-5) and patch count from 1.
struct SysExIdentity {
  int32_t model = 0;
  int32_t bank = 0;
  int32_t middle = 0;
  int32_t patch = 0;
};

// Names a received message by its model and the patch its address falls in. Reads nothing beyond
// the message: one too short to hold its first two address bytes, or with a status byte among
// them, is invalid.
void IdentifySysEx(std::span<const uint8_t> message, int32_t& model, int32_t& bank, int32_t& middle,
                   int32_t& patch);
SysExIdentity IdentifySysEx(std::span<const uint8_t> message);

// The label the bulk receive shows for a message: "GT-8: Patch 4-3", "GT-10: System data",
// "Invalid data".
std::string SysExLabel(const SysExIdentity& id);

// Everything the unit sends arrives here: SysEx is appended to the file buffer, which serves as
// the receive buffer, and counted and labelled for the panel waiting for it; the receive timer
// ends a receive after the unit fell quiet; control changes from the unit's pedals drive the
// editor window or the running plug-in while the editor link is on. Nothing received is lost
// silently and nothing is written over: the buffer is taken only when it is free, an input that
// is receiving is never reset, and what cannot be kept is counted and reported to the panel.
// Everything runs on the user-interface thread.
class MidiInput {
 public:
  static constexpr int kInInterval = 104;       // receive progress
  static constexpr int kEditInterval = 52;      // pedal value or step
  static constexpr int kCtlInterval = 1092;     // long CTL press
  static constexpr int kRequestInterval = 2496;  // repeat of a single-patch request
  // The longest the program waits on a timer of its own before something goes to the unit: a
  // single-patch request asked again. A long CTL press, the link's pause after a message, a live
  // change and the editor's held scroll all wait less.
  static constexpr int kLongestSendDelay = kRequestInterval;
  static constexpr uint8_t kQuietTicks = 15;
  static constexpr uint8_t kLabelTicks = 11;  // the waiting label shows from here down
  static constexpr uint8_t kStepOther = 254;  // release of any switch but the CTL pedal
  static constexpr uint8_t kStepCtl = 255;    // release of the CTL pedal
  // The receive buffer grows as needed up to this size; beyond it messages are lost, and reported.
  static constexpr size_t kMaxReceiveBytes = size_t{32} << 20;

  MidiInput(MidiInputPort& port, TimerFactory& timers, MidiSettings& settings, MidiLog& log, FileBuffer& buffer,
            SettingsStore& store, size_t maxReceiveBytes = kMaxReceiveBytes);
  MidiInput(const MidiInput&) = delete;
  MidiInput& operator=(const MidiInput&) = delete;

  // Set by the application (`ConnectMidiInput` sets the first); each may be left empty.
  std::function<void()> closeInput;  // closes the MIDI input
  // The running plug-in, else the editor window while it is visible, else none.
  std::function<EditTarget*()> editTarget;
  // The single-patch request sends its request again; asked only while nothing has arrived.
  std::function<void()> repeatRequest;

  // The link opened the input (also when it was open already) or is about to close it.
  void InputOpened();
  void InputClosing();

  // The input port's message event: drains every waiting message.
  void HandleMIDIInput();
  // The receive timer's tick.
  void CheckReceiveProgress();
  void GTEditTick();
  void CTLTick();
  void RequestTick();

  // The panels hold these while they are shown. A receive that a panel waits for is never reset;
  // bytes that no panel waits for (arrived before it was shown, left when it went without taking
  // them, or when nobody waited at all) are dropped.
  void SetSinglePatchPanel(ReceiveListener* panel);
  void SetBulkReceivePanel(ReceiveListener* panel);
  void ClearSinglePatchPanel();
  void ClearBulkReceivePanel();
  // A bulk receive panel waits for a dump: the receive and the buffer are its own.
  bool BulkReceiveWaiting() const { return bulkPanel_ != nullptr; }

  // The editor link, switched by the link: after it opened the input and sent its start messages
  // (arms the CTL release step, stops the receive timer so that the countdown does not close the
  // input under the link), and after it switched off. While a panel still waits for a receive
  // (`InputNeeded`), the link leaves the input open when it ends; the receive then goes on, its
  // countdown running again, and the panel closes the input at its end.
  void EditLinkStarted();
  void EditLinkEnded();
  bool InputNeeded() const { return PanelWaiting() && open_; }
  void ArmCtl() { edit_.ctlArmed = true; }
  // The bank window activated last holds GT-10 patches (true) or another model's (false).
  void SetGT10Window(bool gt10) { edit_.gt10Window = gt10; }

  const ReceiveState& Receive() const { return receive_; }
  const EditLinkState& EditLink() const { return edit_; }

  LinkTimer& MIDIInTimer() { return *inTimer_; }
  LinkTimer& GTEditTimer() { return *editTimer_; }
  LinkTimer& CTLTimer() { return *ctlTimer_; }
  LinkTimer& RequestTimer() { return *requestTimer_; }

 private:
  void StoreSysEx(const std::vector<uint8_t>& message);
  void HandleControl(uint8_t status, uint8_t controller, uint8_t value);
  bool HoldsBuffer() const { return buffer_.IsHeldBy(FileBuffer::kMidiInput); }
  void ForgetConsumedReceive();
  void ResetCounters();
  void EndReceive();
  void DropUnclaimed();
  bool PanelWaiting() const { return singlePanel_ || bulkPanel_; }
  EditTarget* Target() const { return editTarget ? editTarget() : nullptr; }
  void Step(bool forwards);

  MidiInputPort& port_;
  MidiSettings& settings_;
  MidiLog& log_;
  FileBuffer& buffer_;
  SettingsStore& store_;
  size_t maxReceiveBytes_;
  ReceiveState receive_;
  EditLinkState edit_;
  bool open_ = false;
  bool handling_ = false;
  // The release byte of the switch held down now: a long press steps the way that switch asks.
  uint8_t heldSwitch_ = kStepOther;
  ReceiveListener* singlePanel_ = nullptr;
  ReceiveListener* bulkPanel_ = nullptr;
  std::unique_ptr<LinkTimer> inTimer_, editTimer_, ctlTimer_, requestTimer_;
};

// The wiring of an input to a link, undone when this goes: after that neither calls into the
// other, so whichever of the two goes first leaves no hook behind that points at it. Made after
// the two and kept beside them, it goes before either.
class [[nodiscard]] MidiInputConnection {
 public:
  MidiInputConnection() = default;  // wires nothing
  ~MidiInputConnection() { Disconnect(); }
  MidiInputConnection(MidiInputConnection&& other) noexcept;
  MidiInputConnection& operator=(MidiInputConnection&& other) noexcept;
  MidiInputConnection(const MidiInputConnection&) = delete;
  MidiInputConnection& operator=(const MidiInputConnection&) = delete;

  // Clears the hooks that ConnectMidiInput set, on both sides and on the input port.
  void Disconnect();
  bool Connected() const { return link_ != nullptr; }

 private:
  friend MidiInputConnection ConnectMidiInput(MidiLink& link, MidiInput& input);
  MidiInputConnection(MidiLink& link, MidiInput& input) : link_(&link), input_(&input) {}

  MidiLink* link_ = nullptr;
  MidiInput* input_ = nullptr;
};

// Wires the input to the link: the link tells it when the input opens and closes, it closes the
// input through the link, and the input port's message event runs its loop. The editor link's
// start and end, the edit target, the panels and the request repeat are wired by the application.
MidiInputConnection ConnectMidiInput(MidiLink& link, MidiInput& input);

}  // namespace tnr
