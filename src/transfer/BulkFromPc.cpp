#include "transfer/BulkFromPc.h"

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
  if (model == kGT5)
    n = std::to_string(p.Bank() / 5 + 1) + "-" + std::to_string(p.Bank() % 5 + 1) + "-";
  else
    n = std::to_string(p.Bank() + 1) + "-";
  return n + std::to_string(p.num() + 1) + ": " + p.Name();
}

// Patch numbers for a line of the panel: the first few, then how many more.
std::string NumberList(const std::vector<std::string>& numbers) {
  constexpr size_t kShown = 12;
  std::string list;
  for (size_t i = 0; i < numbers.size() && i < kShown; ++i) list += (i ? ", " : "") + numbers[i];
  if (numbers.size() > kShown) list += " and " + std::to_string(numbers.size() - kShown) + " more";
  return list;
}

}  // namespace

std::string BulkSendTitle(int32_t model) { return "Bulk Send to GT-" + std::to_string(model); }

BulkFromPc::BulkFromPc(MidiLink& link, TimerFactory& timers, TransferWindowRef window)
    : link_(link), window_(std::move(window)), tag_(link.NewQueueTag()) {
  timer_ = timers.Make(kProgressInterval, [this] { ProgressStep(); });
}

BulkFromPc::~BulkFromPc() {
  Listen(false);
  link_.ForgetQueueTag(tag_);
}

void BulkFromPc::Listen(bool on) {
  if (on && listener_ == 0) listener_ = link_.AddQueueEmptyListener([this] { QueueEmpty(); });
  if (!on && listener_ != 0) {
    link_.RemoveQueueEmptyListener(listener_);
    listener_ = 0;
  }
}

bool BulkFromPc::Recount(const TransferWindow& window) {
  const int32_t count = window.patchCount();
  if (count == 0) return false;
  model_ = window.PatchFormat();
  totalMessages_ = count * MessagesPerPatch(model_);
  lastIndex_ = window.PatchIndexCount();
  view_.saveLine = "on the GT-" + std::to_string(model_) + " to save the data.";
  view_.gt8Note = model_ == kGT8;
  return true;
}

void BulkFromPc::CalcNumMessages() {
  TransferWindow* window = window_ ? window_() : nullptr;
  const int32_t model = window ? window->PatchFormat() : 0;
  view_.firstLine = std::string("1. Press ") + (model == kGT8 ? "System" : "Utility") +
                    " a few times to display the MIDI menu,";
  if (!window || !Recount(*window)) {
    Finish();
    return;
  }
  patchesStarted_ = 0;
  currentIndex_ = 0;
  Changed();
}

void BulkFromPc::Start() {
  if (state_ == State::kClosed || state_ == State::kSending) return;
  TransferWindow* window = window_ ? window_() : nullptr;
  if (!window) {
    Cancel();
    return;
  }
  // Patches added or deleted since the panel opened (or since the last send) count as they are.
  if (!Recount(*window)) {
    view_.notSentLine = kNothingToSend;
    Changed();
    return;
  }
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
  patchesWhole_ = 0;
  currentIndex_ = 0;
  inFlight_ = 0;
  noPlace_.clear();
  notWhole_.clear();
  view_.endLine.clear();
  view_.notSentLine.clear();
  view_.sendingShown = true;
  view_.patchLabel.clear();
  view_.patchLabelShown = true;
  view_.progressValue = 0;
  view_.progressCaption = "0%";
  view_.progressShown = true;
  Listen(true);
  Changed();
  QueueEmpty();
  if (state_ == State::kSending) timer_->Start();
}

bool BulkFromPc::ArrivedWhole() const {
  const MidiLink::TagCount now = link_.CountOf(tag_);
  const int64_t queued = now.queued - atQueue_.queued;
  return queued > 0 && now.lost == atQueue_.lost && now.sent - atQueue_.sent == queued;
}

void BulkFromPc::QueueEmpty() {
  if (state_ != State::kSending) return;
  timer_->Stop();
  TransferWindow* window = window_ ? window_() : nullptr;
  if (!window) {
    Cancel();
    return;
  }
  if (inFlight_ != 0 && ArrivedWhole()) {
    ++patchesWhole_;
    inFlight_ = 0;
  }
  for (;;) {
    if (inFlight_ == 0) {
      // Patches added to the window while it sends are sent too.
      lastIndex_ = std::max(lastIndex_, window->PatchIndexCount());
      const cPatch* p = nullptr;
      for (;;) {
        ++currentIndex_;
        if (currentIndex_ > lastIndex_) break;
        p = window->PatchAt(currentIndex_);
        if (p && !p->Deleted()) break;
      }
      if (currentIndex_ > lastIndex_) {
        Complete();
        return;
      }
      ++patchesStarted_;
      inFlight_ = currentIndex_;
      tries_ = 0;
      // The count the progress is shown against: what is done, this patch and the live ones after it.
      int32_t ahead = 0;
      for (int32_t i = currentIndex_ + 1; i <= lastIndex_; ++i)
        if (const cPatch* q = window->PatchAt(i); q && !q->Deleted()) ++ahead;
      const int32_t done = patchesWhole_ + static_cast<int32_t>(noPlace_.size() + notWhole_.size());
      totalMessages_ = (done + 1 + ahead) * MessagesPerPatch(model_);
    } else if (tries_ >= kTries) {
      // Its messages were refused or dropped each time: it is named, and the send goes on.
      const cPatch* p = window->PatchAt(inFlight_);
      notWhole_.push_back(p ? p->Number() : std::to_string(inFlight_));
      inFlight_ = 0;
      continue;
    }
    const cPatch* p = window->PatchAt(inFlight_);
    if (!p || p->Deleted()) {
      // Deleted while its messages were lost: the user no longer sends it.
      inFlight_ = 0;
      continue;
    }
    const int32_t address = PatchPlaceAddress(p->PatchFormat(), p->Bank(), p->num());
    if (address == kNoAddress) {
      // Nothing would be queued, so the queue would never run empty again: go on at once.
      noPlace_.push_back(p->Number());
      inFlight_ = 0;
      continue;
    }
    ++tries_;
    view_.patchLabel = SendLabel(*p, model_);
    Changed();
    // The panel shows each change at once, which lets events run: cancelled meanwhile, nothing
    // more is sent.
    if (state_ != State::kSending) return;
    atQueue_ = link_.CountOf(tag_);
    {
      const MidiLink::QueueTagScope scope(link_, tag_);
      tnr::SendPatch(link_, *p, address);
    }
    // Nothing was queued (the output refused every message): no run-empty will come for it.
    if (link_.CountOf(tag_).queued - link_.CountOf(tag_).lost == atQueue_.queued - atQueue_.lost) continue;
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
  ProgressStep();
  view_.sendingShown = false;
  view_.patchLabelShown = false;
  view_.progressValue = 100;
  view_.progressShown = false;
  const std::string unit = "GT-" + std::to_string(model_);
  const auto tried = patchesWhole_ + static_cast<int32_t>(notWhole_.size() + noPlace_.size());
  view_.endLine = "Send complete: " + (tried == patchesWhole_ ? "" : std::to_string(patchesWhole_) + " of ") +
                  std::to_string(tried) + (tried == 1 ? " patch" : " patches") + " reached the " + unit + ".";
  std::string line;
  if (!notWhole_.empty() && link_.Settings().outPort == kPortGone)
    line = std::string(kOutputLost) + " Not sent to the " + unit + ": " + NumberList(notWhole_) +
           ". Press Re-send once it is back.";
  else if (!notWhole_.empty())
    line = "Did not reach the " + unit + " whole: " + NumberList(notWhole_) + ". Press Re-send to send again.";
  if (!noPlace_.empty())
    line += (line.empty() ? "" : " ") + std::string("Not sent, the ") + unit + " has no place for: " + NumberList(noPlace_);
  view_.notSentLine = line;
  Changed();
}

void BulkFromPc::ProgressStep() {
  if (totalMessages_ == 0) return;
  const int64_t per = MessagesPerPatch(model_);
  // Only messages that left count: those of the patches that arrived whole and of the one under way.
  int64_t current = 0;
  if (inFlight_ != 0) current = std::clamp<int64_t>(link_.CountOf(tag_).sent - atQueue_.sent, 0, per);
  const int64_t sent = std::clamp<int64_t>(patchesWhole_ * per + current, 0, totalMessages_);
  view_.progressCaption = std::to_string(sent * 100 / totalMessages_) + "%";
  view_.progressValue = static_cast<double>(sent) * 100.0 / static_cast<double>(totalMessages_);
  Changed();
}

void BulkFromPc::Cancel() {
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
