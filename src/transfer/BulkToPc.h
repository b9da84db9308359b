#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/FileBuffer.h"
#include "files/UserMessages.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "midi/SysExParser.h"
#include "transfer/TransferWindow.h"
#include "model/Settings.h"

namespace tnr {

// The program's side of a bulk receive: the open windows it may go to and the file-opening path
// that loads it.
class BulkReceiveHost {
 public:
  virtual ~BulkReceiveHost() = default;
  // The program's open windows in the order they were made: a window's position is its form
  // index. nullptr stands for a window that is no bank window.
  virtual std::vector<TransferWindow*> OpenWindows() = 0;
  // Loads the received bytes in the file buffer into `target`, or into a new bank window when
  // it is nullptr, as opening a file does (which frees the buffer). The walk's result when a
  // window took the data; nothing when none did (the load was refused or failed).
  virtual std::optional<ParseResult> OpenReceived(TransferWindow* target) = 0;
};

// One entry of the target list: its text (UTF-8: a window's caption) and its item data (form
// index * 256 + model, -1 for a new window).
struct FileListItem {
  std::string text;
  int32_t data = -1;
};

// What the bulk-receive panel shows. `lines` are the instruction labels by their index.
struct BulkToPcView {
  std::vector<FileListItem> items;
  int selected = -1;
  std::array<std::string, 12> lines;
  bool firstArrowShown = true;  // the arrow of step 2 and the text after it
  std::string statusText = "0";  // bytes received
  bool statusShown = true;       // "Bytes received : " and the count
  std::string lastMessage;       // the message received last
  bool lastMessageShown = false;
  bool checkingShown = false;    // "Checking data... " in place of the count
  bool okShown = false;          // Done, from the first count on
};

// The rules of the bulk-receive panel: it tells the user how to start the unit's bulk dump,
// offers a new bank window or an open one whose model can take what arrives as the target, shows
// what arrives, and on Done (the user's, or the receive's own end) loads the data through the
// file-opening path. Only patches that arrived whole are loaded; those that were cut off are
// named to the user. With "AutoID" on, the device id of a load that used one becomes the global
// device id. It is the MIDI input's bulk receiver from its creation until it finishes.
class BulkToPc : public ReceiveListener {
 public:
  static constexpr const char* kNewFile = "<new file>";
  static constexpr const char* kModelTag = "  (GT-";
  static constexpr const char* kStatusLabel = "Bytes received : ";
  static constexpr const char* kChecking = "Checking data... ";
  static constexpr const char* kWhatsThis =
      "Choose where the received data goes: a new bank window, or an open bank window, which takes "
      "the patches in addition to those it holds.";
  static const std::array<const char*, 12> kLines;
  static constexpr int kEnter = 13;
  static constexpr int kEscape = 27;

  BulkToPc(MidiLink& link, MidiInput& input, FileBuffer& buffer, MidiSettings& settings, SettingsStore& store,
           UserMessages& messages, BulkReceiveHost& host);
  ~BulkToPc() override;
  BulkToPc(const BulkToPc&) = delete;
  BulkToPc& operator=(const BulkToPc&) = delete;

  // Rebuilds the target list, keeping the chosen window when its text is unchanged.
  void MakeFileList();
  // The user chose an item: the instructions follow its model.
  void Select(int index);
  // Enter runs OK, Escape Cancel; other keys do nothing.
  void KeyPress(int key);

  // ReceiveListener: the count is the number of bytes received.
  void Status(int64_t count) override;
  void PatchIdentifier(const std::string& label) override;
  // A window is offered only while its model can take the patches of every model received.
  void PatchModelArrived(int32_t model) override;
  void LabelVisible(bool visible) override;
  void DataLost(int64_t messages, int64_t bytes) override;
  void Done() override { Ok(); }

  void Ok();
  // Cancel, Escape and the main window's Abort.
  void Cancel();

  bool Active() const { return active_; }
  // Patch data has arrived that Cancel would drop.
  bool Receiving() const;
  const BulkToPcView& View() const { return view_; }

  std::function<void()> changed;
  std::function<void()> finished;  // raised once

 private:
  void Finish();
  bool TakesDump(int32_t windowModel) const;
  void Changed() {
    if (changed) changed();
  }

  MidiLink& link_;
  MidiInput& input_;
  FileBuffer& buffer_;
  MidiSettings& settings_;
  SettingsStore& store_;
  UserMessages& messages_;
  BulkReceiveHost& host_;
  bool active_ = true;
  int64_t messagesLost_ = 0;
  std::vector<int32_t> dumpModels_;  // the models of the patches received so far
  BulkToPcView view_;
};

}  // namespace tnr
