#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "files/FileBuffer.h"
#include "files/UserMessages.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "transfer/TransferWindow.h"
#include "model/AddressMap.h"

namespace tnr {

// The bank number that stands for the unit's temporary patch in a single-patch request:
// GT-3 35, GT-5 20, GT-6 35, GT-8 35, GT-10 50; -1 for a code that names no model.
int32_t TemporaryPatchBank(int32_t model);

// The address a single-patch request asks, for bank and patch (0-based) of a model: the
// temporary patch (GT-3 0B, GT-5 0A, GT-6 0A, GT-8 0D, GT-10 60) for its bank, else the user
// patch's own place. kNoAddress for a place the unit does not have.
int32_t RequestAddress(int32_t model, int32_t bank, int32_t patch);

// The four size bytes of the request: GT-3 and GT-6 00 00 00 01, GT-5 00 00 05 0B, GT-8 and
// GT-10 00 01 00 00.
std::array<uint8_t, 4> RequestSize(int32_t model);

// How many DT1 messages one patch arrives in: 23, 6, 23, 27, 7; 0 for others.
int32_t ExpectedMessagesOf(int32_t model);

// The patch's name in the panel: "temp", GT-5 "2-3-3", others "12-3".
std::string RequestPatchID(int32_t model, int32_t bank, int32_t patch);

// The main window's heading over the panel: "Load Patch from GT-10".
std::string LoadOnePatchTitle(int32_t model);

// What the single-patch panel shows.
struct LoadOnePatchView {
  std::string modeLine;         // the top line: which mode the unit must be in
  bool unitStepsShown = false;  // the lines that say how to get the unit into Bulk Load mode
  std::string patchLine;        // "Loading patch 12-3", later "Checking data..."
  std::string progressCaption;
  float progressValue = 100;    // 100 hides the bar
  bool doneShown = false;       // the Done button, once data arrived
};

// The rules of the single-patch panel: asks the unit for one patch with a Roland RQ1, repeats the
// request while nothing arrives, shows the progress of the reply, and hands the reply to the bank
// window that asked. It is the MIDI input's single-patch receiver from its creation until it
// finishes. Only a patch that arrived whole replaces the cell's; a reply that was cut off is
// named to the user and dropped, and so is a reply for a window that has gone. Once data
// arrived the user may end the receive with Done (needed when "Bulk Rx Mode" is off). While the
// bulk receive panel waits for a dump, the receive is the dump's: the panel asks nothing and
// says so, and its Cancel leaves the dump alone.
class LoadOnePatch : public ReceiveListener {
 public:
  static constexpr const char* kUnitSteps[] = {"Press Utility a few times to display the MIDI menu,",
                                               "then Parameter  ", "  until Bulk Load is shown."};
  static constexpr const char* kLoadingPatch = "Loading patch ";
  static constexpr const char* kCheckingData = "Checking data...";
  static constexpr float kMaxShownProgress = 99.9f;
  static constexpr const char* kInputFailed = "The MIDI input could not be opened.";
  static constexpr const char* kOutputFailed = "The MIDI output could not be opened.";
  static constexpr const char* kNoPatchText =
      "No patch arrived from the unit. The cell was left as it was.";
  static constexpr const char* kBulkReceiveRunning =
      "A bulk dump is under way: finish it first.";
  static constexpr const char* kWindowGoneText =
      "The bank window that asked for the patch was closed. The patch from the unit was not placed.";

  LoadOnePatch(MidiLink& link, MidiInput& input, FileBuffer& buffer, UserMessages& messages,
               TransferWindowRef window);
  ~LoadOnePatch() override;
  LoadOnePatch(const LoadOnePatch&) = delete;
  LoadOnePatch& operator=(const LoadOnePatch&) = delete;

  // A new request (model 3, 5, 6, 8 or 10), or with model 0 the last one again. Nothing once the
  // panel has finished.
  void RequestPatch(int32_t bank, int32_t patch, int32_t model);
  void SetPatchFormat(int32_t model);
  void SetPatchID(const std::string& id);

  // ReceiveListener: the count is the number of messages received.
  void Status(int64_t count) override;
  void LabelVisible(bool visible) override;
  void DataLost(int64_t messages, int64_t bytes) override;
  // The reply has ended (the receive fell quiet, or the user pressed Done).
  void Done() override;
  // Cancel, and the main window's Abort.
  void Cancel();

  bool Active() const { return active_; }
  int32_t ExpectedMessages() const { return expected_; }
  int32_t RequestAddressNow() const { return address_; }
  const LoadOnePatchView& View() const { return view_; }

  std::function<void()> changed;   // the view changed
  std::function<void()> finished;  // the panel is done; raised once

 private:
  void Finish();
  void Changed() {
    if (changed) changed();
  }

  MidiLink& link_;
  MidiInput& input_;
  FileBuffer& buffer_;
  UserMessages& messages_;
  TransferWindowRef window_;
  bool active_ = true;
  bool refused_ = false;  // a bulk receive was running when the panel came
  int32_t expected_ = 0;
  int32_t address_ = kNoAddress;  // the pending request
  int32_t model_ = 0;
  LoadOnePatchView view_;
};

}  // namespace tnr
