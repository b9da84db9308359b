#include "transfer/LoadOnePatch.h"

#include <algorithm>
#include <climits>

#include "midi/ReceivedPatches.h"
#include "midi/SysExMessage.h"
#include "model/AddressMap.h"
#include "model/ModelCodes.h"
#include "model/ModelFacts.h"

namespace tnr {
namespace {

// What a single-patch request needs per model. The temporary patch's address is the request's
// own: the senders write that patch elsewhere.
struct RequestFacts {
  int32_t model;
  uint8_t tempByte;
  std::array<uint8_t, 4> size;
  int32_t expected;
  const char* modeLine;
  bool unitSteps;
};

constexpr RequestFacts kFacts[] = {
    {kGT3, 0x0B, {0x00, 0x00, 0x00, 0x01}, 23, " must be in Bulk Load mode.", true},
    {kGT5, 0x0A, {0x00, 0x00, 0x05, 0x0B}, 6, " must be in Bulk Load mode.", true},
    {kGT6, 0x0A, {0x00, 0x00, 0x00, 0x01}, 23, " must be in Bulk Load mode.", true},
    {kGT8, 0x0D, {0x00, 0x01, 0x00, 0x00}, 27, " can be in Bulk Load or Normal mode.", false},
    {kGT10, 0x60, {0x00, 0x01, 0x00, 0x00}, 7, " should be in Normal mode.", false},
};

const RequestFacts* RequestFactsOf(int32_t model) {
  for (const RequestFacts& f : kFacts)
    if (f.model == model) return &f;
  return nullptr;
}

}  // namespace

int32_t TemporaryPatchBank(int32_t model) {
  const RequestFacts* f = RequestFactsOf(model);
  // The temporary patch is asked for as the bank after the last user bank.
  return f ? FactsFor(model).userBanks : -1;
}

int32_t RequestAddress(int32_t model, int32_t bank, int32_t patch) {
  const RequestFacts* f = RequestFactsOf(model);
  if (!f) return kNoAddress;
  if (bank == FactsFor(model).userBanks) return RolandAddress(f->tempByte, 0, 0, 0);
  return PatchPlaceAddress(model, bank, patch);
}

std::array<uint8_t, 4> RequestSize(int32_t model) {
  const RequestFacts* f = RequestFactsOf(model);
  return f ? f->size : std::array<uint8_t, 4>{};
}

int32_t ExpectedMessagesOf(int32_t model) {
  const RequestFacts* f = RequestFactsOf(model);
  return f ? f->expected : 0;
}

std::string RequestPatchID(int32_t model, int32_t bank, int32_t patch) {
  if (bank == TemporaryPatchBank(model)) return "temp";
  if (model == kGT5)
    return std::to_string(bank / 5 + 1) + "-" + std::to_string(bank % 5 + 1) + "-" + std::to_string(patch + 1);
  return std::to_string(bank + 1) + "-" + std::to_string(patch + 1);
}

std::string LoadOnePatchTitle(int32_t model) { return "Load Patch from GT-" + std::to_string(model); }

LoadOnePatch::LoadOnePatch(MidiLink& link, MidiInput& input, FileBuffer& buffer, UserMessages& messages,
                           TransferWindowRef window)
    : link_(link), input_(input), buffer_(buffer), messages_(messages), window_(std::move(window)) {
  // A dump under way fills the buffer that a reply would be read from: taking it over would
  // place one of the dump's patches in the cell and drop the rest.
  if (input_.BulkReceiveWaiting()) {
    refused_ = true;
    view_.patchLine = kBulkReceiveRunning;
    return;
  }
  input_.SetSinglePatchPanel(this);
  input_.repeatRequest = [this] { RequestPatch(0, 0, 0); };
}

LoadOnePatch::~LoadOnePatch() {
  if (active_ && !refused_) {
    input_.RequestTimer().Stop();
    input_.repeatRequest = nullptr;
    input_.ClearSinglePatchPanel();
  }
}

void LoadOnePatch::RequestPatch(int32_t bank, int32_t patch, int32_t model) {
  if (!active_ || refused_) return;
  if (model != 0) {
    const PortState state = link_.Input().State();
    // The panel would otherwise stand empty: it says why nothing happens.
    if (!link_.OpenMIDIInput()) {
      view_.patchLine = kInputFailed;
      Changed();
      return;
    }
    if (!link_.OpenMIDIOutput()) {
      // The input goes back to how it was before this request.
      if (state < PortState::kOpen)
        link_.CloseMIDIInput();
      else if (state < PortState::kStarted)
        link_.Input().Stop();
      view_.patchLine = kOutputFailed;
      Changed();
      return;
    }
    SetPatchFormat(model);
    SetPatchID(RequestPatchID(model, bank, patch));
    address_ = RequestAddress(model, bank, patch);
    model_ = model;
  }
  // The panel shows each change at once, which lets events run: cancelled meanwhile, it asks the
  // unit nothing.
  if (!active_) return;
  // No place on the unit (or no request yet): nothing to ask for.
  if (address_ == kNoAddress || model_ == 0) return;
  const std::array<uint8_t, 4> size = RequestSize(model_);
  link_.SendSysExMessage(address_, size, 0, 3, model_, kRQ1);
  input_.RequestTimer().Start();
}

void LoadOnePatch::SetPatchFormat(int32_t model) {
  const RequestFacts* f = RequestFactsOf(model);
  if (!f) return;
  expected_ = f->expected;
  view_.modeLine = "GT-" + std::to_string(model) + f->modeLine;
  view_.unitStepsShown = f->unitSteps;
  Changed();
}

void LoadOnePatch::SetPatchID(const std::string& id) {
  view_.patchLine = kLoadingPatch + id;
  Changed();
}

void LoadOnePatch::Status(int64_t count) {
  if (!active_) return;
  if (count >= 1) view_.doneShown = true;
  if (expected_ != 0) {
    const int64_t c = std::max<int64_t>(count, 0);
    if (c > expected_) expected_ = static_cast<int32_t>(std::min<int64_t>(c, INT32_MAX));
    view_.progressCaption = std::to_string(c * 100 / expected_) + "%";
    view_.progressValue = std::min(static_cast<float>(c) * 100.0f / static_cast<float>(expected_), kMaxShownProgress);
  }
  Changed();
}

void LoadOnePatch::LabelVisible(bool visible) {
  if (!active_ || !visible) return;
  view_.patchLine = kCheckingData;
  Changed();
}

void LoadOnePatch::DataLost(int64_t messages, int64_t bytes) {
  // A reply that lost messages lacks blocks: the check of whole patches at Done names it.
  (void)messages;
  (void)bytes;
}

void LoadOnePatch::Done() {
  if (!active_ || refused_) return;
  // The window's load may ask the user something meanwhile: no second end.
  active_ = false;
  input_.RequestTimer().Stop();
  std::string text;
  // Without the buffer nothing that arrived was kept.
  const bool held = buffer_.IsHeldBy(FileBuffer::kMidiInput);
  const std::span<const uint8_t> received = held ? buffer_.Bytes() : std::span<const uint8_t>();
  TransferWindow* window = window_ ? window_() : nullptr;
  if (!window) {
    // A window that has gone takes nothing: the reply is dropped.
    if (!received.empty()) text = kWindowGoneText;
  } else {
    WholePatches reply = KeepWholePatches(received);
    if (reply.wholePatches > 0) window->LoadPatchDone(reply.bytes);
    text = CutDataText(reply.cut, 0);
    // Data that held no patch of the unit at all (the window says itself what it refuses).
    if (reply.wholePatches == 0 && text.empty()) text = kNoPatchText;
  }
  if (held) buffer_.Release(FileBuffer::kMidiInput);
  if (!link_.editLink) link_.CloseMIDIInput();
  Finish();
  if (!text.empty()) messages_.ShowMessage(text, MessageIcon::kExclamation, 0);
  if (finished) finished();
}

void LoadOnePatch::Cancel() {
  if (!active_) return;
  active_ = false;
  if (refused_) {
    if (finished) finished();
    return;
  }
  input_.RequestTimer().Stop();
  const ReceiveState& r = input_.Receive();
  const bool nothingArrived = r.messagesReceived == 0 && r.bytesReceived == 0 && r.messagesLost == 0;
  if (buffer_.IsHeldBy(FileBuffer::kMidiInput)) buffer_.Release(FileBuffer::kMidiInput);
  if (nothingArrived && !link_.editLink) link_.CloseMIDIInput();
  Finish();
  if (finished) finished();
}

void LoadOnePatch::Finish() {
  active_ = false;
  input_.repeatRequest = nullptr;
  input_.ClearSinglePatchPanel();
}

}  // namespace tnr
