#include "midi/MidiLink.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string_view>

#include "midi/PatchSenders.h"
#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/ModelFacts.h"

namespace tnr {
namespace {

// A connected GT-10 shows up under names such as "BOSS GT-10", "BOSS GT-10:BOSS GT-10 MIDI 1"
// (ALSA) or "a2j:BOSS GT-10 [24] (capture): BOSS GT-10 MIDI 1" (JACK). The model name must stand
// whole: a GT-100, a GT-1000 or a GT-10B is another unit.
bool IsGT10(const std::string& name) {
  constexpr std::string_view model = "GT-10";
  for (size_t at = name.find(model); at != std::string::npos; at = name.find(model, at + 1)) {
    const size_t end = at + model.size();
    if (end == name.size() || !std::isalnum(static_cast<unsigned char>(name[end]))) return true;
  }
  return false;
}

const char* Section(bool input) { return input ? "Input" : "Output"; }

// Roland addresses count in 7-bit bytes: a plain number to compare the bytes of two messages.
int64_t Linear(int32_t address) {
  const auto a = static_cast<uint32_t>(address);
  return (int64_t{(a >> 24) & 0x7F} << 21) | ((a >> 16) & 0x7F) << 14 | ((a >> 8) & 0x7F) << 7 | (a & 0x7F);
}

// The data bytes of a live value: one, or two (high seven bits first) for a value with any of
// bits 15..31 set.
std::vector<uint8_t> LiveData(int32_t v) {
  if ((static_cast<uint32_t>(v) & 0xFFFF8000u) == 0) return {static_cast<uint8_t>(v & 0x7F)};
  return {static_cast<uint8_t>((v >> 7) & 0x7F), static_cast<uint8_t>(v & 0x7F)};
}

struct Span {
  int32_t model;
  int64_t first, end;
};

// The unit bytes that a data set writes; nothing for any other message.
std::optional<Span> WrittenBytes(std::span<const uint8_t> message) {
  if (message.size() < 2) return std::nullopt;
  const std::optional<RolandFrame> f = ReadRolandFrame(message.subspan(1));
  if (!f || !f->Whole() || f->command != kDT1 || f->Address() < 0) return std::nullopt;
  const int64_t first = Linear(f->Address());
  return Span{f->model, first, first + static_cast<int64_t>(f->data.size())};
}

// A message as the unit of its model takes it.
std::optional<RolandFrame> FrameOf(std::span<const uint8_t> message) {
  return message.size() < 2 ? std::nullopt : ReadRolandFrame(message.subspan(1));
}

// The model whose unit a message writes to: 0 for a message of no model, which may reach any
// unit; nothing for a data request, which changes nothing.
std::optional<int32_t> WrittenModel(const std::optional<RolandFrame>& f) {
  if (!f || !IsModelCode(f->model)) return 0;
  if (f->command == kRQ1) return std::nullopt;
  return f->model;
}

}  // namespace

MidiLink::MidiLink(MidiPorts ports, TimerFactory& timers, SettingsStore& store, MidiSettings& settings, MidiLog& log,
                   const SystemDataStore& systemData)
    : ports_(ports), timers_(timers), store_(store), settings_(settings), log_(log), systemData_(systemData) {
  sysExTimer_ = timers_.Make(kSysExInterval, [this] { SendNextQueued(); });
  midiOutTimer_ = timers_.Make(kOutIdleMs, [this] { MIDIOutTick(); });
  // The poll is made first so that a change it sees defers a re-check due at the same moment.
  pollTimer_ = timers_.Make(kPollMs, [this] { PollDevices(); });
  reCheckTimer_ = timers_.Make(kRecheckMs, [this] { ReCheckTick(); });
  liveTimer_ = timers_.Make(kLiveMs, [this] { FlushLiveValue(); });
}

MidiLogSink* MidiLink::LogWindow() {
  if (!log_.window && makeLogWindow) log_.window = makeLogWindow();
  return log_.window;
}

// ---- port choice ----

std::vector<std::string> MidiLink::DeviceNames(bool input) {
  return input ? Input().DeviceNames() : Output().DeviceNames();
}

bool MidiLink::OpenOnChoice(bool input) {
  const int32_t index = input ? settings_.inPort : settings_.outPort;
  const std::string& name = input ? settings_.inPortName : settings_.outPortName;
  const int open = input ? Input().OpenDevice() : Output().OpenDevice();
  return index >= 0 && open == index && (input ? Input().DeviceName(index) : Output().DeviceName(index)) == name;
}

// A port open on the chosen device stays open: a receive, a send or the pedal link may be running
// on it, and choosing the same device again must not cut it off. A port open on any other device
// (or on one that is gone) closes, so that the next open takes the chosen one.
void MidiLink::CloseUnlessOnChoice(bool input) {
  if ((input ? Input().State() : Output().State()) < PortState::kOpen || OpenOnChoice(input)) return;
  if (input && onInputClosing) onInputClosing();
  StopAndClose(input);
}

bool MidiLink::FindGT10Ports() {
  // The open ports are settled here only once both are chosen; otherwise the caller chooses on and
  // settles them.
  const auto inputs = Input().DeviceNames();
  const auto in = std::find_if(inputs.begin(), inputs.end(), IsGT10);
  if (in == inputs.end()) return false;
  settings_.inPort = static_cast<int32_t>(in - inputs.begin());
  settings_.inPortName = *in;
  const auto outputs = Output().DeviceNames();
  const auto out = std::find_if(outputs.begin(), outputs.end(), IsGT10);
  if (out == outputs.end()) return false;
  settings_.outPort = static_cast<int32_t>(out - outputs.begin());
  settings_.outPortName = *out;
  CloseUnlessOnChoice(true);
  CloseUnlessOnChoice(false);
  return true;
}

void MidiLink::SavePort(bool input) {
  store_.CreateSection(Section(input));
  store_.SetNumber(Section(input), "Port ID", input ? settings_.inPort : settings_.outPort);
  store_.SetText(Section(input), "Port Name", input ? settings_.inPortName : settings_.outPortName);
}

bool MidiLink::SelectByName(bool input) {
  const auto names = DeviceNames(input);
  const auto found = std::find(names.begin(), names.end(), input ? settings_.inPortName : settings_.outPortName);
  if (found != names.end()) {
    (input ? settings_.inPort : settings_.outPort) = static_cast<int32_t>(found - names.begin());
    (input ? settings_.inPortName : settings_.outPortName) = *found;
    SavePort(input);
  }
  // Not found: the port, open on no device of that name, closes.
  CloseUnlessOnChoice(input);
  return found != names.end();
}

bool MidiLink::SelectInputByName() { return SelectByName(true); }
bool MidiLink::SelectOutputByName() { return SelectByName(false); }

void MidiLink::CheckMIDIPorts() {
  if (FindGT10Ports()) return;
  for (bool input : {true, false}) {
    int32_t& index = input ? settings_.inPort : settings_.outPort;
    std::string& name = input ? settings_.inPortName : settings_.outPortName;
    index = store_.GetNumber(Section(input), "Port ID").value_or(kNoPortSaved);
    name = store_.GetText(Section(input), "Port Name").value_or("");
    const auto names = DeviceNames(input);
    const int count = static_cast<int>(names.size());
    if (index != kNoPortSaved && (index < 0 || index >= count || names[static_cast<size_t>(index)] != name))
      index = kPortGone;
    if (index == kPortGone) SelectByName(input);
    if (index == kNoPortSaved && count > 0) {
      int pick = 0;
      if (!input) {
        // The output prefers a hardware port over a software synthesizer.
        pick = -1;
        for (int i = 0; i < count && pick < 0; ++i)
          if (Output().IsHardware(i)) pick = i;
      }
      if (pick >= 0) {
        index = pick;
        name = names[static_cast<size_t>(pick)];
        SavePort(input);
      }
    }
    CloseUnlessOnChoice(input);
  }
}

bool MidiLink::OpenPort(bool input) {
  int32_t& index = input ? settings_.inPort : settings_.outPort;
  const std::string& name = input ? settings_.inPortName : settings_.outPortName;
  if (index < 0) return false;
  int count = input ? Input().DeviceCount() : Output().DeviceCount();
  if (index >= count && !SelectByName(input)) return false;
  const PortState state = input ? Input().State() : Output().State();
  int open = input ? Input().OpenDevice() : Output().OpenDevice();
  if (state >= PortState::kOpen && open != index) {
    if (input)
      CloseMIDIInput();
    else
      CloseMIDIOutput();
  }
  std::string there = input ? Input().DeviceName(index) : Output().DeviceName(index);
  if (there != name && !SelectByName(input)) return false;
  if (input) {
    if (Input().State() < PortState::kOpen) Input().Open(index);
    if (Input().State() < PortState::kStarted) Input().Start();
  } else {
    if (Output().State() < PortState::kOpen) Output().Open(index);
    if (Output().State() < PortState::kStarted) Output().Start();
  }
  if ((input ? Input().State() : Output().State()) == PortState::kClosed) return false;
  if (input && onInputOpened) onInputOpened();
  if (input ? log_.logIn : log_.logOut) {
    if (MidiLogSink* w = LogWindow()) {
      int at = input ? Input().OpenDevice() : Output().OpenDevice();
      w->AddText(PortOpenedLine(input, at, input ? Input().DeviceName(at) : Output().DeviceName(at)));
      // A plug-in's sends open the output under its window; the log shows once the plug-in is
      // done and a port opens again.
      if (input || !(plugInRunning && plugInRunning())) w->ShowLog();
    }
  }
  if (onPortOpened) onPortOpened();
  return true;
}

bool MidiLink::OpenMIDIInput() { return OpenPort(true); }
bool MidiLink::OpenMIDIOutput() { return OpenPort(false); }

void MidiLink::CloseMIDIInput() {
  if (onInputClosing) onInputClosing();
  if (settings_.inPort >= 0) StopAndClose(true);
}

void MidiLink::CloseMIDIOutput() {
  if (settings_.outPort >= 0) StopAndClose(false);
}

void MidiLink::StopAndClose(bool input) {
  if (input) {
    if (Input().State() < PortState::kOpen) return;
    Input().Stop();
    Input().Reset();
    Input().Close();
    if (log_.logIn) log_.Line(PortClosedLine(true));
  } else {
    Output().Stop();
    Output().Close();
    if (log_.logOut) log_.Line(PortClosedLine(false));
  }
}

void MidiLink::StartDevicePoll() {
  lastInputs_ = Input().DeviceNames();
  lastOutputs_ = Output().DeviceNames();
  pollTimer_->Start();
}

void MidiLink::PollDevices() {
  auto inputs = Input().DeviceNames();
  auto outputs = Output().DeviceNames();
  if (inputs == lastInputs_ && outputs == lastOutputs_) return;
  lastInputs_ = std::move(inputs);
  lastOutputs_ = std::move(outputs);
  // One check a second after the last change, however many changes come in a row.
  reCheckTimer_->Stop();
  reCheckTimer_->Start();
}

void MidiLink::ReCheckTick() {
  reCheckTimer_->Stop();
  CheckMIDIPorts();
  if (onPortsRechecked) onPortsRechecked();
  if ((settings_.inPort == kPortGone || settings_.outPort == kPortGone) && onShowConnections)
    onShowConnections();
}

// ---- transmit queue ----

bool MidiLink::OutputTakes() {
  if (settings_.outPort < 0) return false;
  midiOutTimer_->Stop();
  return Output().State() >= PortState::kOpen || OpenMIDIOutput();
}

void MidiLink::Enqueue(Queued item) {
  item.tag = queueTag_;
  item.serial = ++lastSerial_;
  queue_.push_back(std::move(item));
  Count(queueTag_, &TagCount::queued);
  sysExTimer_->Start();  // a running timer keeps its phase
}

void MidiLink::QueueMessage(std::vector<uint8_t> message) {
  if (message.empty() || !OutputTakes()) {
    Refused();
    return;
  }
  const std::optional<RolandFrame> frame = FrameOf(message);
  if (const std::optional<int32_t> model = WrittenModel(frame)) {
    CountUnitWrite(*model);
    TellPlaying(frame);
  }
  Queued item;
  item.bytes = std::move(message);
  Enqueue(std::move(item));
}

void MidiLink::SendNextQueued() {
  sysExTimer_->Stop();
  if (Output().State() < PortState::kOpen && !OpenMIDIOutput()) {
    // The output is gone (its device unplugged): what waits can never leave. It is counted lost,
    // and whoever waits for the queue to run empty hears it now instead of never.
    if (queue_.empty() && !emptyPending_) return;
    for (const Queued& q : queue_) Lost(q);
    queue_.clear();
    TellQueueEmpty();
    return;
  }
  if (queue_.empty()) {
    if (emptyPending_) {
      // Messages were removed: whoever waits for the queue to run empty must not wait for ever.
      TellQueueEmpty();
      if (!queue_.empty()) {
        sysExTimer_->Start();
        return;
      }
    }
    if (!updateLink) midiOutTimer_->Start();
    return;
  }
  midiOutTimer_->Stop();
  Queued sent = std::move(queue_.front());
  queue_.pop_front();
  // The unit of the message sets the pause before the next one.
  int gap = kSysExInterval;
  if (sent.patchChange) {
    const auto& [cc, pc] = *sent.patchChange;
    Output().SendShort(cc.status, cc.data1, cc.data2);
    Output().SendShort(pc.status, pc.data1, pc.data2);
    if (log_.logOut) {
      log_.Line(BankSelectLine(cc.status, cc.data2));
      log_.Line(ProgramChangeLine(pc.status, pc.data1));
    }
    if (const ModelFacts* facts = FactsOf(sent.model)) gap = facts->messageGapMs;
  } else {
    const std::vector<uint8_t>& message = sent.bytes;
    if (log_.logOut) log_.LogMidi(sent.live ? "Edit" : "Tx", message);
    const std::optional<RolandFrame> frame =
        message.empty() ? std::nullopt : ReadRolandFrame(std::span<const uint8_t>(message).subspan(1));
    if (frame) gap = FactsOf(frame->model)->messageGapMs;
    Output().SendSysEx(message);
  }
  Count(sent.tag, &TagCount::sent);
  // Set before the listeners hear of the drained queue: one that queues its next block starts
  // the timer, which must then already wait this message's pause.
  sysExTimer_->SetInterval(gap);
  if (queue_.empty()) TellQueueEmpty();
  sysExTimer_->Start();
}

void MidiLink::TellQueueEmpty() {
  emptyPending_ = false;
  try {
    // Copied: a listener may register or remove listeners.
    auto listeners = queueEmpty_;
    for (auto& [id, listener] : listeners) listener();
  } catch (...) {
    // A failing party skips the rest of this tick's notices; the queue goes on.
    log_.Line(CallbackErrorLine("QueueEmpty", std::current_exception()));
  }
}

void MidiLink::MIDIOutTick() {
  if (!queue_.empty()) return;
  midiOutTimer_->Stop();
  CloseMIDIOutput();
}

int MidiLink::AddQueueEmptyListener(std::function<void()> listener) {
  queueEmpty_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void MidiLink::RemoveQueueEmptyListener(int id) {
  std::erase_if(queueEmpty_, [id](const auto& l) { return l.first == id; });
}

int MidiLink::NewQueueTag() {
  const int tag = nextTag_++;
  counts_[tag] = {};
  return tag;
}

void MidiLink::ForgetQueueTag(int tag) { counts_.erase(tag); }

MidiLink::TagCount MidiLink::CountOf(int tag) const {
  const auto found = counts_.find(tag);
  return found != counts_.end() ? found->second : TagCount{};
}

void MidiLink::Count(int tag, int64_t TagCount::*field, int64_t n) {
  if (const auto found = counts_.find(tag); found != counts_.end()) found->second.*field += n;
}

void MidiLink::Lost(const Queued& q) {
  Count(q.tag, &TagCount::lost);
  // What the unit plays keeps whatever it held where these bytes were to go.
  if (const std::optional<RolandFrame> f = FrameOf(q.bytes); f && f->Whole() && f->command == kDT1)
    playing_.Dropped(f->model, f->Address(), f->data.size());
}

void MidiLink::Refused() {
  Count(queueTag_, &TagCount::queued);
  Count(queueTag_, &TagCount::lost);
}

template <typename Pick>
void MidiLink::RemoveQueued(Pick drop) {
  const size_t before = queue_.size();
  std::erase_if(queue_, [&](const Queued& q) {
    if (!drop(q)) return false;
    Lost(q);
    return true;
  });
  if (queue_.size() == before || !queue_.empty()) return;
  emptyPending_ = true;
  // The tick that finds the queue empty tells the listeners.
  if (!sysExTimer_->IsActive()) sysExTimer_->Start();
}

void MidiLink::ClearTxQueue() {
  RemoveQueued([](const Queued&) { return true; });
}

void MidiLink::DropQueued(int tag) {
  RemoveQueued([tag](const Queued& q) { return q.tag == tag; });
}

void MidiLink::DropWaitingPatchOf(int32_t model) {
  RemoveQueued([model](const Queued& q) {
    if (q.tag != kReplaceableTag) return false;
    if (q.patchChange) return q.model == model;
    const std::optional<int32_t> written = WrittenModel(FrameOf(q.bytes));
    return written && *written == model;
  });
}

uint8_t MidiLink::DeviceIdFor(int32_t model) const { return DeviceIdForModel(model, settings_.deviceId, systemData_); }

std::vector<uint8_t> MidiLink::BuildMessage(int32_t address, std::span<const uint8_t> data, int32_t model,
                                            uint8_t command) const {
  return BuildSysExMessage(address, data, model, command, DeviceIdFor(model));
}

void MidiLink::SendSysExMessage(int32_t address, std::span<const uint8_t> data, int first, int last, int32_t model,
                                uint8_t command) {
  if (first < 0 || last < first || static_cast<size_t>(last) >= data.size() || settings_.outPort < 0) {
    Refused();
    return;
  }
  QueueMessage(BuildMessage(address, data.subspan(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)),
                            model, command));
}

void MidiLink::SendBankProgram(int bank, int program, int32_t model) {
  // A number that does not fit a data byte would step the unit to another patch: send nothing.
  auto messages = BankProgramMessages(bank, program, settings_.outChannel, settings_.inChannel);
  if (!messages) return;
  if (!OutputTakes()) {
    Refused();
    return;
  }
  // Every unit on the channel steps, whatever its model, and plays a patch of its own memory.
  CountUnitWrite(0);
  playing_.End(0);
  Queued item;
  item.patchChange = *messages;
  item.model = model;
  Enqueue(std::move(item));
}

// ---- live values and links ----

void MidiLink::SendLiveValue(int32_t address, int32_t value, int32_t model) {
  if (settings_.outPort < 0) return;
  // An address of no parameter (the address map's sentinel) or a model without a message layout
  // has nothing to write to.
  if (address < 0 || !IsModelCode(model)) return;
  CountUnitWrite(model);
  // The GT-5 takes no single values: the whole patch follows (sendGT5Patch), and tells its bytes.
  if (model != kGT5) {
    const std::vector<uint8_t> data = LiveData(value);
    playing_.Wrote(model, address, data);
  }
  if (pending_.model != 0 && address == pending_.address && value == pending_.value && model == pending_.model) {
    // The same change again is newer than what was queued since the first one: it still wins.
    pendingSince_ = lastSerial_;
    return;
  }
  if (pending_.model != 0 && (address != pending_.address || model != pending_.model)) FlushLiveValue();
  pending_ = {address, value, model};
  pendingSince_ = lastSerial_;
  liveTimer_->Start();
}

bool MidiLink::QueueBehindOlderWrites(std::vector<uint8_t>& message) {
  const std::optional<Span> live = WrittenBytes(message);
  if (!live) return false;
  // A patch sent to the unit a moment ago may still be on its way: its later messages would
  // write the edited bytes back to what they were.
  auto last = queue_.end();
  for (auto q = queue_.begin(); q != queue_.end(); ++q) {
    if (q->serial > pendingSince_) continue;
    const std::optional<Span> w = WrittenBytes(q->bytes);
    if (w && w->model == live->model && w->first < live->end && live->first < w->end) last = q;
  }
  if (last == queue_.end()) return false;
  Queued item;
  item.bytes = std::move(message);
  item.serial = pendingSince_;
  item.live = true;
  queue_.insert(std::next(last), std::move(item));
  sysExTimer_->Start();  // a running timer keeps its phase
  return true;
}

void MidiLink::SendLiveParameter(int index, int32_t base, int32_t value, int32_t model) {
  const int32_t address = ParamIndexToAddress(index, base, model);
  if (address == kNoAddress) return;
  SendLiveValue(address, value, model);
}

void MidiLink::FlushLiveValue() {
  liveTimer_->Stop();
  midiOutTimer_->Stop();
  if (pending_.model == 0) return;
  if (pending_.model == kGT5) {
    // GT-5 parameters are never sent singly: the whole edited patch goes through the queue.
    pending_ = {};
    if (sendGT5Patch) sendGT5Patch();
    return;
  }
  std::vector<uint8_t> message = BuildMessage(pending_.address, LiveData(pending_.value), pending_.model, kDataSet);
  if (message.empty()) {
    pending_ = {};
    return;
  }
  if (QueueBehindOlderWrites(message)) {
    pending_ = {};
    return;
  }
  // A closed output that will not open keeps the change waiting for the next one; what the unit
  // holds there, nobody knows until it goes.
  if (Output().State() < PortState::kOpen && !OpenMIDIOutput()) {
    playing_.Dropped(pending_.model, pending_.address, LiveData(pending_.value).size());
    return;
  }
  Output().SendSysEx(message);
  if (log_.logOut) log_.LogMidi("Edit", message);
  // Sent: an equal change made later must go out again, since the unit may have moved on.
  pending_ = {};
}

uint64_t MidiLink::UnitWrites(int32_t model) const {
  const int slot = ModelSlot(model);
  return slot < 0 ? 0 : unitWrites_[static_cast<size_t>(slot)];
}

void MidiLink::TellPlaying(const std::optional<RolandFrame>& f) {
  if (!f || !IsModelCode(f->model)) {
    // Not a message of the five units: where it may land, nobody can tell.
    playing_.End(0);
    return;
  }
  if (f->Whole() && f->command == kDT1 && f->Address() >= 0) playing_.Wrote(f->model, f->Address(), f->data);
  else if (f->command != kRQ1) playing_.End(f->model);
}

void MidiLink::CountUnitWrite(int32_t model) {
  if (model == 0) {
    for (uint64_t& n : unitWrites_) ++n;
  } else if (const int slot = ModelSlot(model); slot >= 0) {
    ++unitWrites_[static_cast<size_t>(slot)];
  }
}

void MidiLink::ForgetLiveValue() {
  if (liveTimer_->IsActive()) FlushLiveValue();
  liveTimer_->Stop();
  pending_ = {};
}

void MidiLink::SendTempByte(int32_t address) {
  const uint8_t zero = 0;
  SendSysExMessage(address + FactsFor(kGT5).takeOffset, std::span<const uint8_t>(&zero, 1), 0, 0, kGT5, kDataSet);
}

void MidiLink::SetUpdateLink(bool& on) {
  if (on) {
    on = OpenMIDIOutput();
  } else {
    // The last edit still waiting reaches the unit before the link lets the output go.
    if (liveTimer_->IsActive()) FlushLiveValue();
    liveTimer_->Stop();
    if (queue_.empty()) midiOutTimer_->Start();
  }
  updateLink = on;
}

void MidiLink::SetEditLink(bool& on, std::span<const uint8_t> data, int32_t model) {
  if (on == editLink) return;
  if (on) {
    on = OpenMIDIInput();
    if (on) {
      SendEditLinkStart(*this, data, model);
      if (onEditLinkStarted) onEditLinkStarted();
    }
    editLink = on;
    return;
  }
  SendEditLinkEnd(*this, data, model);
  editLink = false;
  if (onEditLinkEnded) onEditLinkEnded();
  // A receive that a panel still waits for keeps the input open; its countdown closes it.
  if (!(inputNeeded && inputNeeded())) CloseMIDIInput();
}

}  // namespace tnr
