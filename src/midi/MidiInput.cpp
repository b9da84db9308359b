#include "midi/MidiInput.h"

#include <utility>

#include "midi/MidiLink.h"
#include "midi/SysExAddressMap.h"
#include "midi/SysExMessage.h"
#include "model/ModelFacts.h"

namespace tnr {
namespace {

// Controller numbers a unit's pedal or switch can send: bank select (0, 32) and the channel-mode
// messages are never learned as a pedal, or a patch change on the unit would take the pedal over.
bool Learnable(uint8_t controller) {
  return (controller >= 1 && controller <= 31) || (controller >= 33 && controller <= 95);
}

// F0, data bytes, F7: anything else (cut short, a status byte inside) is not stored, or the next
// message would be read as part of it.
bool WellFormedSysEx(std::span<const uint8_t> m) {
  if (m.size() < 2 || m.front() != 0xF0 || m.back() != 0xF7) return false;
  for (size_t i = 1; i + 1 < m.size(); ++i)
    if (m[i] & 0x80) return false;
  return true;
}

}  // namespace

void IdentifySysEx(std::span<const uint8_t> m, int32_t& model, int32_t& bank, int32_t& middle, int32_t& patch) {
  model = 0;
  bank = 0;
  middle = 0;
  patch = 0;
  if (m.empty()) return;
  const std::optional<RolandFrame> frame = ReadRolandFrame(m.subspan(1));
  // The first two address bytes must lie inside the message.
  if (!frame || frame->command != kDT1 || frame->address.size() < 2) return;
  model = frame->model;
  int32_t number = 0;
  PatchFromAddress(frame->address[0], frame->address[1], bank, number, model);
  if (bank == -1) return;
  const ModelFacts* f = FactsOf(model);
  if (f && f->banksPerGroup > 0) {
    middle = bank % f->banksPerGroup + 1;
    bank = bank / f->banksPerGroup + 1;
  } else {
    bank += 1;
  }
  patch = number + 1;
}

SysExIdentity IdentifySysEx(std::span<const uint8_t> message) {
  SysExIdentity id;
  IdentifySysEx(message, id.model, id.bank, id.middle, id.patch);
  return id;
}

std::string SysExLabel(const SysExIdentity& id) {
  if (id.model == 0) return "Invalid data";
  const std::string unit = ModelName(id.model);
  if (id.bank == -1) return unit + ": System data";
  std::string label = unit + ": Patch " + std::to_string(id.bank) + "-";
  const ModelFacts* f = FactsOf(id.model);
  if (f && f->banksPerGroup > 0) label += std::to_string(id.middle) + "-";
  return label + std::to_string(id.patch);
}

MidiInput::MidiInput(MidiInputPort& port, TimerFactory& timers, MidiSettings& settings, MidiLog& log,
                     FileBuffer& buffer, SettingsStore& store, size_t maxReceiveBytes)
    : port_(port),
      settings_(settings),
      log_(log),
      buffer_(buffer),
      store_(store),
      maxReceiveBytes_(maxReceiveBytes) {
  inTimer_ = timers.Make(kInInterval, [this] { CheckReceiveProgress(); });
  editTimer_ = timers.Make(kEditInterval, [this] { GTEditTick(); });
  ctlTimer_ = timers.Make(kCtlInterval, [this] { CTLTick(); });
  requestTimer_ = timers.Make(kRequestInterval, [this] { RequestTick(); });
}

void MidiInput::ResetCounters() { receive_ = ReceiveState{}; }

// The counters describe what the buffer holds for this input. Once its consumer has taken the
// bytes (and freed the buffer) they belong to a receive that is over.
void MidiInput::ForgetConsumedReceive() {
  if (!HoldsBuffer() && receive_.bytesReceived > 0) ResetCounters();
}

// Bytes that no panel waits for have nobody to take them. While the input is open it keeps the
// buffer (empty), so that no file is opened into it under a receive; closed, it gives it back.
void MidiInput::DropUnclaimed() {
  if (PanelWaiting()) return;
  if (HoldsBuffer()) {
    if (open_)
      buffer_.Resize(FileBuffer::kMidiInput, 0);
    else
      buffer_.Release(FileBuffer::kMidiInput);
  }
  ResetCounters();
}

void MidiInput::InputOpened() {
  ForgetConsumedReceive();
  if (!open_) {
    open_ = true;
    edit_.lastCtl = -1;
    edit_.pedalLearned = false;
  }
  // A receive that a panel waits for goes on untouched; otherwise a new one starts, in the buffer
  // if it is free. While somebody else holds it, what arrives is counted as lost.
  DropUnclaimed();
  if (!HoldsBuffer()) buffer_.Acquire(FileBuffer::kMidiInput);
  inTimer_->Start();
}

void MidiInput::InputClosing() {
  inTimer_->Stop();
  if (port_.State() >= PortState::kOpen && settings_.autoCC && edit_.pedalLearned) {
    store_.CreateSection("Input");
    store_.SetNumber("Input", "CTLCC", settings_.ctlCC);
    store_.SetNumber("Input", "PDLCC", settings_.pdlCC);
  }
  open_ = false;
  DropUnclaimed();
}

void MidiInput::SetSinglePatchPanel(ReceiveListener* panel) {
  // What arrived before the panel was shown was not asked for by it.
  DropUnclaimed();
  singlePanel_ = panel;
}

void MidiInput::SetBulkReceivePanel(ReceiveListener* panel) {
  DropUnclaimed();
  bulkPanel_ = panel;
}

void MidiInput::ClearSinglePatchPanel() {
  singlePanel_ = nullptr;
  DropUnclaimed();
}

void MidiInput::ClearBulkReceivePanel() {
  bulkPanel_ = nullptr;
  DropUnclaimed();
}

void MidiInput::HandleMIDIInput() {
  // A receiver may let the port deliver more while the loop runs; the running loop takes those.
  if (handling_) return;
  handling_ = true;
  while (port_.MessageCount() > 0) {
    const std::vector<uint8_t>* m = port_.Current();
    if (!m) break;
    const std::vector<uint8_t> message = *m;
    port_.Drop();
    if (message.empty()) continue;
    const uint8_t status = message[0];
    if (status == 0xF0) {
      StoreSysEx(message);
    } else if ((status & 0xF0) == 0xB0) {
      if (message.size() >= 3 && !(message[1] & 0x80) && !(message[2] & 0x80))
        HandleControl(status, message[1], message[2]);
    } else if ((status & 0xF0) == 0xC0) {
      if (message.size() >= 2 && log_.logIn) log_.Line(ReceivedProgramLine(status, message[1]));
    }
  }
  handling_ = false;
}

void MidiInput::StoreSysEx(const std::vector<uint8_t>& message) {
  if (!WellFormedSysEx(message)) {
    ++receive_.badMessages;
    return;
  }
  ForgetConsumedReceive();
  if (!HoldsBuffer()) buffer_.Acquire(FileBuffer::kMidiInput);
  const int64_t length = static_cast<int64_t>(message.size());
  if (!HoldsBuffer() || buffer_.Size() + message.size() > maxReceiveBytes_ ||
      !buffer_.Append(FileBuffer::kMidiInput, message)) {
    ++receive_.messagesLost;
    receive_.bytesLost += length;
    return;
  }
  receive_.bytesReceived += length;
  ++receive_.messagesReceived;
  if (log_.logIn) log_.LogMidi("Rx", message);
  const SysExIdentity id = IdentifySysEx(message);
  if (id.model == 0) ++receive_.badMessages;
  if (bulkPanel_) {
    bulkPanel_->PatchIdentifier(SysExLabel(id));
    if (id.model != 0 && id.bank != -1) bulkPanel_->PatchModelArrived(id.model);
  }
}

void MidiInput::HandleControl(uint8_t status, uint8_t controller, uint8_t value) {
  const int channel = status & 0x0F;
  if (channel == settings_.inChannel || settings_.omni) {
    if (settings_.autoCC && Learnable(controller)) {
      if (value == 0 || value == 127) {
        if (edit_.pedalLearned && controller != settings_.pdlCC) settings_.ctlCC = controller;
      } else {
        settings_.pdlCC = controller;
        edit_.pedalLearned = true;
      }
    }
    if (edit_.editLink && Target()) {
      if (controller == settings_.pdlCC) {
        edit_.pendingEdit = value;
        editTimer_->Start();
      } else if (value != edit_.lastCtl) {
        const uint8_t release = controller == settings_.ctlCC ? kStepCtl : kStepOther;
        if (value == 127) {
          heldSwitch_ = release;
          ctlTimer_->Start();
        } else if (edit_.ctlArmed) {
          ctlTimer_->Stop();
          edit_.pendingEdit = release;
          editTimer_->Start();
        }
        edit_.lastCtl = value;
        edit_.ctlArmed = true;
      }
    }
  }
  if (log_.logIn) log_.Line(ReceivedControlLine(status, controller, value));
}

void MidiInput::Step(bool forwards) {
  EditTarget* target = Target();
  if (!target) return;
  try {
    if (forwards)
      target->EditForwards();
    else
      target->EditBackwards();
  } catch (...) {
    // The editor or plug-in failed on this step; the link goes on.
    log_.Line(
        CallbackErrorLine(forwards ? "EditForwards" : "EditBackwards", std::current_exception()));
  }
}

void MidiInput::GTEditTick() {
  editTimer_->Stop();
  EditTarget* target = Target();
  if (!target) return;
  if (edit_.pendingEdit <= 127) {
    try {
      target->EditValue(edit_.pendingEdit);
    } catch (...) {
      log_.Line(CallbackErrorLine("EditValue", std::current_exception()));
    }
    return;
  }
  // The CTL pedal steps backwards while a GT-10 bank window was activated last.
  Step(edit_.pendingEdit == kStepOther || !edit_.gt10Window);
}

void MidiInput::CTLTick() {
  ctlTimer_->Stop();
  edit_.ctlArmed = false;  // the coming release does not step again
  Step(!(heldSwitch_ == kStepOther || !edit_.gt10Window));
}

void MidiInput::RequestTick() {
  requestTimer_->Stop();
  // Data that arrived since the last receive tick is a reply under way.
  if (receive_.bytesReceived + receive_.bytesLost > 0) return;
  if (repeatRequest) repeatRequest();
}

void MidiInput::CheckReceiveProgress() {
  ForgetConsumedReceive();
  // Lost bytes count as activity: a receive that lost data still ends, and reports it.
  const int64_t seen = receive_.bytesReceived + receive_.bytesLost;
  const int64_t fresh = seen - receive_.bytesAtLastTick;
  receive_.bytesAtLastTick = seen;
  if (fresh >= 1) {
    if (singlePanel_) {
      // The reply has begun: asking again would only make the unit send the patch once more,
      // over and over while nothing ends the receive ("Bulk Rx Mode" off).
      requestTimer_->Stop();
      singlePanel_->Status(receive_.messagesReceived);
    } else if (bulkPanel_) {
      bulkPanel_->LabelVisible(false);
      bulkPanel_->Status(receive_.bytesReceived);
    }
    receive_.quietCountdown = kQuietTicks;
    return;
  }
  if (!settings_.autoEnd || seen == 0 || receive_.quietCountdown == 0) return;
  --receive_.quietCountdown;
  if (receive_.quietCountdown == 0) {
    EndReceive();
  } else if (receive_.quietCountdown <= kLabelTicks) {
    if (singlePanel_)
      singlePanel_->LabelVisible(true);
    else if (bulkPanel_)
      bulkPanel_->LabelVisible(true);
  }
}

void MidiInput::EndReceive() {
  inTimer_->Stop();
  ReceiveListener* panel = singlePanel_ ? singlePanel_ : bulkPanel_;
  if (singlePanel_) requestTimer_->Stop();
  if (panel) {
    if (receive_.messagesLost > 0) panel->DataLost(receive_.messagesLost, receive_.bytesLost);
    panel->Done();
  } else if (!edit_.editLink && closeInput) {
    closeInput();
  } else {
    DropUnclaimed();
  }
}

void MidiInput::EditLinkStarted() {
  edit_.editLink = true;
  edit_.ctlArmed = true;
  inTimer_->Stop();
}

void MidiInput::EditLinkEnded() {
  edit_.editLink = false;
  if (InputNeeded()) inTimer_->Start();
}

MidiInputConnection ConnectMidiInput(MidiLink& link, MidiInput& input) {
  link.onInputOpened = [&input] { input.InputOpened(); };
  link.onInputClosing = [&input] { input.InputClosing(); };
  input.closeInput = [&link] { link.CloseMIDIInput(); };
  link.onEditLinkStarted = [&input] { input.EditLinkStarted(); };
  link.onEditLinkEnded = [&input] { input.EditLinkEnded(); };
  link.inputNeeded = [&input] { return input.InputNeeded(); };
  link.Input().SetMessageEvent([&input] { input.HandleMIDIInput(); });
  return MidiInputConnection(link, input);
}

MidiInputConnection::MidiInputConnection(MidiInputConnection&& other) noexcept
    : link_(std::exchange(other.link_, nullptr)), input_(std::exchange(other.input_, nullptr)) {}

MidiInputConnection& MidiInputConnection::operator=(MidiInputConnection&& other) noexcept {
  if (this != &other) {
    Disconnect();
    link_ = std::exchange(other.link_, nullptr);
    input_ = std::exchange(other.input_, nullptr);
  }
  return *this;
}

void MidiInputConnection::Disconnect() {
  if (!link_) return;
  link_->onInputOpened = nullptr;
  link_->onInputClosing = nullptr;
  link_->onEditLinkStarted = nullptr;
  link_->onEditLinkEnded = nullptr;
  link_->inputNeeded = nullptr;
  link_->Input().SetMessageEvent(nullptr);
  input_->closeInput = nullptr;
  link_ = nullptr;
  input_ = nullptr;
}

}  // namespace tnr
