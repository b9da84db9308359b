/*
 * Carries out the bulk receive's rules for a panel to show. The constructor makes this object the
 * MIDI input's bulk receiver and builds the target list. The input's callbacks then update the
 * view and raise changed, and each new model that arrives narrows the list. Ok trims the received
 * bytes to whole patches, moves them from the MIDI-input hold of the file buffer to a file-read
 * hold, and lets the host load them into the chosen window or a new one; Cancel drops them. Both
 * clear active_ first, so later callbacks and a second Ok or Cancel are ignored, and both raise
 * finished.
 */
#include "transfer/BulkToPc.h"

#include <algorithm>

#include "convert/ConversionPath.h"
#include "midi/ReceivedPatches.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// Item data of the new-window entry, which is always the list's first item.
constexpr int32_t kNewFileData = -1;
// The largest global device id the settings keep.
constexpr uint8_t kMaxDeviceId = 31;

}  // namespace

const std::array<const char*, 12> BulkToPc::kLines = {
    "2. Press System/Utility a few times to display the MIDI menu,",
    "3. Select start patch number with Value wheel.",
    "4. Press Parameter  ",
    "Include System data for custom harmonist, auto-riff,",
    "5. Select end patch number with Value wheel.",
    "pre-amp, distortion and wah, or to include global settings.",
    "6. Press Write (for GT10 press Category/Enter)",
    "then Parameter  ",
    "1. Decide where the data should go ---",
    "  until Bulk Dump is shown.",
    "  1 more time.",
    "For GT10, select System > MIDI > B.Dump.",
};

BulkToPc::BulkToPc(MidiLink& link, MidiInput& input, FileBuffer& buffer, MidiSettings& settings,
                   SettingsStore& store, UserMessages& messages, BulkReceiveHost& host)
    : link_(link),
      input_(input),
      buffer_(buffer),
      settings_(settings),
      store_(store),
      messages_(messages),
      host_(host) {
  // The view starts from the generic texts; Select overwrites some of them by model.
  for (size_t i = 0; i < kLines.size(); ++i) view_.lines[i] = kLines[i];
  input_.SetBulkReceivePanel(this);
  MakeFileList();
}

// Ok and Cancel already clear the receiver; it is cleared here only when the panel is destroyed
// mid-receive.
BulkToPc::~BulkToPc() {
  if (active_) input_.ClearBulkReceivePanel();
}

void BulkToPc::MakeFileList() {
  std::string rememberedText;
  int32_t rememberedForm = -1;
  if (!view_.items.empty() && view_.selected >= 0) {
    const FileListItem& chosen = view_.items[static_cast<size_t>(view_.selected)];
    rememberedText = chosen.text;
    rememberedForm = chosen.data / 256;
  }
  view_.items.clear();
  // The new-window entry always comes first, so index 0 is a fallback that always exists.
  view_.items.push_back({kNewFile, kNewFileData});
  const std::vector<TransferWindow*> windows = host_.OpenWindows();
  for (size_t i = 0; i < windows.size(); ++i) {
    const TransferWindow* w = windows[i];
    // Skips slots that are not bank windows and preset windows; the skipped position still counts,
    // since i is the form index.
    if (!w || w->IsPresets()) continue;
    const int32_t model = w->PatchFormat();
    if (!TakesDump(model)) continue;
    // Item data packs the position and the model: window 2 of model 5 gives 2 * 256 + 5 = 517; Ok
    // reads 517 / 256 = 2 back, and Select reads 517 & 255 = 5.
    view_.items.push_back({w->Caption() + kModelTag + std::to_string(model) + ")",
                           static_cast<int32_t>(i) * 256 + model});
  }
  int chosen = 0;
  // A window that dropped out or was renamed falls back to the new-window entry.
  if (view_.items.size() > 1 && rememberedForm != -1) {
    for (size_t k = 1; k < view_.items.size(); ++k) {
      if (view_.items[k].text == rememberedText) {
        chosen = static_cast<int>(k);
        break;
      }
    }
  }
  Select(chosen);
}

void BulkToPc::Select(int index) {
  // Ignores out-of-range rows, such as the -1 a cleared list reports.
  if (index < 0 || static_cast<size_t>(index) >= view_.items.size()) return;
  view_.selected = index;
  // Instructions change towards the chosen model and are never put back.
  switch (view_.items[static_cast<size_t>(index)].data & 255) {
    case kGT8:
      view_.lines[0] = "2. Press System a few times to display the MIDI menu,";
      break;
    case kGT10:
      view_.lines[0] = "2. Press System and scroll right to the MIDI menu,";
      view_.lines[7] = "then scroll right to Bulk Dump";
      view_.firstArrowShown = false;
      view_.lines[3] = "Include System data for global settings.";
      view_.lines[5] = "";
      break;
    default: break;
  }
  Changed();
}

void BulkToPc::KeyPress(int key) {
  if (key == kEnter)
    Ok();
  else if (key == kEscape)
    Cancel();
}

void BulkToPc::Status(int64_t count) {
  // Calls that arrive after Ok or Cancel change nothing; Done stays shown from the first count on.
  if (!active_) return;
  view_.statusText = std::to_string(count);
  view_.okShown = true;
  Changed();
}

void BulkToPc::PatchIdentifier(const std::string& label) {
  if (!active_) return;
  view_.lastMessage = label;
  view_.lastMessageShown = true;
  Changed();
}

void BulkToPc::PatchModelArrived(int32_t model) {
  // Each model is recorded once; a new one rebuilds the list so that windows which cannot take it
  // drop out.
  if (!active_ || std::find(dumpModels_.begin(), dumpModels_.end(), model) != dumpModels_.end()) return;
  dumpModels_.push_back(model);
  MakeFileList();
}

bool BulkToPc::TakesDump(int32_t windowModel) const {
  // With no patches received yet, dumpModels_ is empty and all_of is true, so every bank window is
  // offered.
  return std::all_of(dumpModels_.begin(), dumpModels_.end(),
                     [&](int32_t model) { return !FindConversionPath(model, windowModel).empty(); });
}

void BulkToPc::LabelVisible(bool visible) {
  if (!active_) return;
  view_.checkingShown = visible;
  // The byte count and the checking label take turns in the same place.
  view_.statusShown = !visible;
  if (visible) view_.lastMessageShown = false;
  Changed();
}

void BulkToPc::DataLost(int64_t messages, int64_t bytes) {
  (void)bytes;
  // Only the message count is kept; Ok takes the larger of it and the input's own count.
  messagesLost_ = messages;
}

void BulkToPc::Ok() {
  if (!active_) return;
  const int64_t received = buffer_.IsHeldBy(FileBuffer::kMidiInput) ? input_.Receive().bytesReceived : 0;
  // Nothing was received, so Done acts as Cancel.
  if (received <= 0) {
    Cancel();
    return;
  }
  // No second OK while the load below asks the user something.
  active_ = false;
  // Only what was received, and of the patches only those that arrived whole. The data is
  // handed on as a read file: what the unit still sends meanwhile cannot land in it.
  const int64_t lost = std::max(messagesLost_, input_.Receive().messagesLost);
  // The buffer may hold fewer bytes than were counted, so the shorter length is used.
  const size_t length = std::min(static_cast<size_t>(received), buffer_.Size());
  WholePatches data = KeepWholePatches(buffer_.Bytes().first(length));
  // Freed before the file-read hold is asked for below.
  buffer_.Release(FileBuffer::kMidiInput);

  TransferWindow* target = nullptr;
  const FileListItem& chosen = view_.items[static_cast<size_t>(view_.selected)];
  if (chosen.data != kNewFileData) {
    const std::vector<TransferWindow*> windows = host_.OpenWindows();
    const size_t form = static_cast<size_t>(chosen.data / 256);
    // Recovers the caption by cutting at the last model tag: the text Bank  (GT-5) gives Bank.
    const std::string caption = chosen.text.substr(0, chosen.text.rfind(kModelTag));
    // A window converted since to a model that cannot take the dump is passed over as well.
    if (form < windows.size() && windows[form] && windows[form]->Caption() == caption &&
        TakesDump(windows[form]->PatchFormat()))
      target = windows[form];
  }
  std::optional<ParseResult> loaded;
  // When nothing whole arrived or the file buffer cannot be taken, no load happens and loaded
  // stays empty, so the device id is left alone.
  if (!data.bytes.empty() && buffer_.Acquire(FileBuffer::kFileRead)) {
    buffer_.Assign(FileBuffer::kFileRead, data.bytes);
    loaded = host_.OpenReceived(target);
    // The host may already have freed the buffer while opening.
    if (buffer_.IsHeldBy(FileBuffer::kFileRead)) buffer_.Release(FileBuffer::kFileRead);
  }

  // The input is closed only when no edit link is using it.
  if (!link_.editLink) link_.CloseMIDIInput();
  input_.ClearBulkReceivePanel();
  // Only the id of data that a window took, and only one the settings can keep.
  if (settings_.autoId && loaded && loaded->ReceivedDeviceId && *loaded->ReceivedDeviceId <= kMaxDeviceId &&
      *loaded->ReceivedDeviceId != settings_.deviceId) {
    settings_.deviceId = *loaded->ReceivedDeviceId;
    store_.CreateSection("Input");
    store_.SetNumber("Input", "GT3 Device ID", settings_.deviceId);
  }
  const std::string cut = CutDataText(data.cut, lost);
  // Names the cut-off patches and lost messages, if any, after the load.
  if (!cut.empty()) messages_.ShowMessage(cut, MessageIcon::kExclamation, 0);
  if (finished) finished();
}

bool BulkToPc::Receiving() const {
  return active_ && buffer_.IsHeldBy(FileBuffer::kMidiInput) && input_.Receive().bytesReceived > 0;
}

void BulkToPc::Cancel() {
  // A second Cancel, or one after Ok, does nothing.
  if (!active_) return;
  active_ = false;
  if (!link_.editLink) link_.CloseMIDIInput();
  if (buffer_.IsHeldBy(FileBuffer::kMidiInput)) buffer_.Release(FileBuffer::kMidiInput);
  Finish();
}

// Ok does not come here; it clears the receiver and raises finished itself.
void BulkToPc::Finish() {
  input_.ClearBulkReceivePanel();
  if (finished) finished();
}

}  // namespace tnr
