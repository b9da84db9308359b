#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "midi/LinkTimer.h"
#include "midi/MidiLink.h"
#include "transfer/TransferWindow.h"

namespace tnr {

// The main window's heading over the panel: "Bulk Send to GT-8".
std::string BulkSendTitle(int32_t model);

// What the bulk-send panel shows.
struct BulkFromPcView {
  std::string firstLine = "1. ";  // how to reach the unit's MIDI menu
  std::string saveLine = "-";     // "on the GT-8 to save the data."
  bool gt8Note = false;           // the GT-8 may stay in normal mode
  bool sendingShown = false;      // "Sending "
  std::string patchLabel;         // the patch being sent: "12-3: name", "temp: name"
  bool patchLabelShown = false;
  std::string progressCaption;
  double progressValue = 100;     // 100 hides the bar
  bool progressShown = false;
  std::string okText = "Start";
  bool okShown = true;
  std::string cancelText = "Cancel";
  bool cancelShown = true;
  std::string endLine;            // once the send has ended: how many patches reached the unit
  std::string notSentLine;        // what was not sent: patches the unit has no place for or that
                                  // did not reach it whole, all when the output would not open,
                                  // or that the window holds nothing to send
};

// The rules of the bulk-send panel: every patch of a bank window that is not deleted goes to
// its own place in the unit, one patch each time the transmit queue has run empty. The panel
// listens to the queue only while it sends, so other traffic never starts the send. The window's
// patches are counted again at Start and Re-send, and patches added while it sends are sent too.
// A patch counts as sent only when every one of its messages left: one whose messages were
// refused or dropped is sent again, and named as not sent when that fails too. A send ends as on
// Cancel when the window has gone.
class BulkFromPc {
 public:
  enum class State { kReady, kSending, kComplete, kClosed };

  static constexpr int kProgressInterval = 104;
  static constexpr const char* kUnitSteps[] = {"then Parameter  ", "  until Bulk Load is shown."};
  static constexpr const char* kStartLine = "2. Click on the Start button when ready.";
  static constexpr const char* kExitLine = "3. When the transfer is complete, press the \"Exit\" button";
  static constexpr const char* kGT8Line =
      "For bulk transfer to the GT-8, you can go to bulk mode as described above, or you can keep it in normal mode";
  static constexpr const char* kSending = "Sending ";
  static constexpr const char* kOutputFailed = "The MIDI output could not be opened: nothing was sent.";
  static constexpr const char* kNothingToSend = "The window holds no patch to send.";
  static constexpr const char* kOutputLost = "The MIDI output was lost.";
  // Sends of one patch before it is named as not sent.
  static constexpr int kTries = 2;

  BulkFromPc(MidiLink& link, TimerFactory& timers, TransferWindowRef window);
  ~BulkFromPc();
  BulkFromPc(const BulkFromPc&) = delete;
  BulkFromPc& operator=(const BulkFromPc&) = delete;

  // Prepares the panel for the window; finishes at once when the window holds no live patch.
  void CalcNumMessages();
  // Start, later Re-send: from the first patch again, with the window's patches as they are now.
  // Nothing when the output does not open or the window holds no live patch.
  void Start();
  // Sends the next patch, or completes the send.
  void QueueEmpty();
  // Cancel, later Done, and the main window's Abort. What is queued still goes out.
  void Cancel();
  // The progress from the messages queued and still waiting.
  void ProgressStep();

  State GetState() const { return state_; }
  int32_t TotalMessages() const { return totalMessages_; }
  int32_t LastIndex() const { return lastIndex_; }
  int32_t CurrentIndex() const { return currentIndex_; }
  int32_t PatchesStarted() const { return patchesStarted_; }
  int32_t Model() const { return model_; }
  const BulkFromPcView& View() const { return view_; }
  LinkTimer& ProgressTimer() { return *timer_; }

  std::function<void()> changed;
  std::function<void()> finished;  // raised once

 private:
  // Model, counts and last position from the window as it is now; false without a live patch.
  bool Recount(const TransferWindow& window);
  // Every message of the patch in flight left the output.
  bool ArrivedWhole() const;
  void Complete();
  void Listen(bool on);
  void Finish();
  void Changed() {
    if (changed) changed();
  }

  MidiLink& link_;
  TransferWindowRef window_;
  std::unique_ptr<LinkTimer> timer_;
  State state_ = State::kReady;
  int listener_ = 0;  // the queue-empty listener while sending, else 0
  int tag_ = 0;       // the panel's own messages in the queue
  int32_t lastIndex_ = 0;
  int32_t currentIndex_ = 0;
  int32_t model_ = 0;
  int32_t totalMessages_ = 0;
  int32_t patchesStarted_ = 0;
  int32_t patchesWhole_ = 0;
  int32_t inFlight_ = 0;          // position of the patch whose messages are under way, 0 none
  int tries_ = 0;                 // sends of that patch
  MidiLink::TagCount atQueue_;    // the tag's counts just before its last send
  std::vector<std::string> noPlace_;   // numbers of patches the unit has no place for
  std::vector<std::string> notWhole_;  // numbers of patches that did not reach it whole
  BulkFromPcView view_;
};

}  // namespace tnr
