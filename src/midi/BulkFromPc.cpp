/*
 * Sends the patches of a transfer window to the unit one at a time and keeps the send dialog's
 * view model up to date. CalcNumMessages must run first, because it fixes the model, the message
 * total and the last patch index that Start and the progress rely on. Start opens the MIDI output
 * and queues the first patch. Each time the link reports its queue empty, QueueEmpty queues the
 * next patch that is not deleted, while the timer refreshes the progress from the queue's count.
 * Complete or Finish ends the run, and Finish also reports through the finished callback.
 */
#include "midi/BulkFromPc.h"

#include <algorithm>

#include "midi/PatchSenders.h"
#include "model/AddressMap.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// The patch's number as the panel shows it while sending: "12-3", GT-5 "2-3-3".
std::string SendLabel(const cPatch& p, int32_t model) {
  if (p.Bank() == kTempBank) return "temp: " + p.Name();
  std::string n;
  // GT-5 banks show as two digits: bank 7 with patch 2 gives 7/5+1 = 2 and 7%5+1 = 3, so "2-3-3:
  // name". Another model with bank 11 and patch 2 gives "12-3: name".
  if (model == kGT5)
    n = std::to_string(p.Bank() / 5 + 1) + "-" + std::to_string(p.Bank() % 5 + 1) + "-";
  else
    n = std::to_string(p.Bank() + 1) + "-";
  return n + std::to_string(p.num() + 1) + ": " + p.Name();
}

}  // namespace

std::string BulkSendTitle(int32_t model) { return "Bulk Send to GT-" + std::to_string(model); }

BulkFromPc::BulkFromPc(MidiLink& link, TimerFactory& timers, TransferWindowRef window)
    : link_(link), window_(std::move(window)) {
  // The timer only refreshes the progress; the sending itself is driven by the queue-empty
  // listener.
  timer_ = timers.Make(kProgressInterval, [this] { ProgressStep(); });
}

// The listener's callback holds this, so it is removed before the object goes away.
BulkFromPc::~BulkFromPc() { Listen(false); }

void BulkFromPc::Listen(bool on) {
  // A listener_ of 0 means none is registered, so repeated calls add or remove the listener at
  // most once.
  if (on && listener_ == 0) listener_ = link_.AddQueueEmptyListener([this] { QueueEmpty(); });
  if (!on && listener_ != 0) {
    link_.RemoveQueueEmptyListener(listener_);
    listener_ = 0;
  }
}

void BulkFromPc::CalcNumMessages() {
  TransferWindow* window = window_ ? window_() : nullptr;
  const int32_t model = window ? window->PatchFormat() : 0;
  view_.firstLine = std::string("1. Press ") + (model == kGT8 ? "System" : "Utility") +
                    " a few times to display the MIDI menu,";
  const int32_t count = window ? window->patchCount() : 0;
  // With nothing to send, the run is closed at once and the earlier totals are kept.
  if (count == 0) {
    Finish();
    return;
  }
  model_ = model;
  // Example: ten patches of three messages each give a total of 30.
  totalMessages_ = count * MessagesPerPatch(model);
  patchesStarted_ = 0;
  currentIndex_ = 0;
  lastIndex_ = window->PatchIndexCount();
  view_.saveLine = "on the GT-" + std::to_string(model) + " to save the data.";
  view_.gt8Note = model == kGT8;
  Changed();
}

void BulkFromPc::Start() {
  // A finished run (kComplete) may start again, which is what Re-send does; a closed or running
  // one may not.
  if (state_ == State::kClosed || state_ == State::kSending) return;
  if (!window_ || !window_()) {
    Cancel();
    return;
  }
  // When the output cannot be opened the state is left unchanged, so Start can be tried again.
  if (!link_.OpenMIDIOutput()) {
    view_.notSentLine = kOutputFailed;
    Changed();
    return;
  }
  state_ = State::kSending;
  view_.cancelText = "Cancel";
  view_.okShown = false;
  view_.cancelShown = true;
  patchesStarted_ = 0;
  currentIndex_ = 0;
  notSent_.clear();
  view_.notSentLine.clear();
  view_.sendingShown = true;
  view_.patchLabel.clear();
  view_.patchLabelShown = true;
  view_.progressValue = 0;
  view_.progressCaption = "0%";
  view_.progressShown = true;
  Listen(true);
  Changed();
  // This call queues the first patch, and later patches follow from the listener. QueueEmpty may
  // already complete or cancel the run, so the timer starts only while the state is still sending.
  QueueEmpty();
  if (state_ == State::kSending) timer_->Start();
}

void BulkFromPc::QueueEmpty() {
  if (state_ != State::kSending) return;
  // Stopped here and started again after the next patch is queued, so the progress phase restarts
  // with each patch.
  timer_->Stop();
  TransferWindow* window = window_ ? window_() : nullptr;
  if (!window) {
    Cancel();
    return;
  }
  for (;;) {
    const cPatch* p = nullptr;
    for (;;) {
      // currentIndex_ starts at 0 and is raised before use, so indexes run 1..lastIndex_, skipping
      // gaps and deleted patches.
      ++currentIndex_;
      if (currentIndex_ > lastIndex_) break;
      p = window->PatchAt(currentIndex_);
      if (p && !p->Deleted()) break;
    }
    if (currentIndex_ > lastIndex_) {
      Complete();
      return;
    }
    // Counted even for a patch with no place: none of its messages is queued, so they count as
    // sent and the progress can still reach its total.
    ++patchesStarted_;
    const int32_t address = PatchPlaceAddress(p->PatchFormat(), p->Bank(), p->num());
    if (address == kNoAddress) {
      // Nothing would be queued, so the queue would never run empty again: go on at once.
      notSent_.push_back(p->Number());
      continue;
    }
    view_.patchLabel = SendLabel(*p, model_);
    Changed();
    tnr::SendPatch(link_, *p, address);
    timer_->Start();
    return;
  }
}

void BulkFromPc::Complete() {
  Listen(false);
  state_ = State::kComplete;
  view_.okText = "Re-send";
  view_.cancelText = "Done";
  view_.okShown = true;
  view_.cancelShown = true;
  currentIndex_ = lastIndex_;
  // A last refresh from the queue count; the bar is then set to 100 regardless.
  ProgressStep();
  view_.sendingShown = false;
  view_.patchLabelShown = false;
  view_.progressValue = 100;
  view_.progressShown = false;
  if (!notSent_.empty()) {
    std::string list;
    // Numbers are joined with ", " and no separator is put before the first.
    for (const std::string& n : notSent_) list += (list.empty() ? "" : ", ") + n;
    view_.notSentLine = "Not sent, the GT-" + std::to_string(model_) + " has no place for: " + list;
  }
  Changed();
}

void BulkFromPc::ProgressStep() {
  if (totalMessages_ == 0) return;
  // Example: 10 patches of 3 messages with 4 started and 2 still queued give 12 - 2 = 10 sent,
  // caption "33%". The clamp keeps the count within 0..30.
  const int64_t queued = static_cast<int64_t>(patchesStarted_) * MessagesPerPatch(model_);
  const int64_t sent = std::clamp<int64_t>(queued - link_.TxQueueCount(), 0, totalMessages_);
  view_.progressCaption = std::to_string(sent * 100 / totalMessages_) + "%";
  view_.progressValue = static_cast<double>(sent) * 100.0 / static_cast<double>(totalMessages_);
  Changed();
}

void BulkFromPc::Cancel() {
  // On a closed run Cancel does nothing, so the finished callback is not called a second time
  // through it.
  if (state_ == State::kClosed) return;
  Finish();
}

void BulkFromPc::Finish() {
  timer_->Stop();
  Listen(false);
  state_ = State::kClosed;
  if (finished) finished();
}

}  // namespace tnr
