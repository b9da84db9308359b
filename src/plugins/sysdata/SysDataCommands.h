#pragma once
// The working copy of the system data as the system-settings window fills it and the commands
// behind its four buttons: Transmit (or Stop), Restore, Cancel and Exit. Nothing the user changes
// reaches the host until Exit writes the copy back.
#include <QString>
#include <vector>

#include "plugins/sysdata/RackdataState.h"
#include "plugins/sysdata/SysDataView.h"

namespace tnr::rackdata {

// The question of Cancel after a transmission to the GT-`model` (or to each of `models`, in the
// order they were first transmitted to).
QString CancelQuestion(int32_t model);
QString CancelQuestion(const std::vector<int32_t>& models);
// The question of the close box and Esc when the copy holds changes that were never transmitted.
QString DiscardQuestion();
// The question of Restore, Exit ("restore", "exit") while a transmission to the GT-`model` runs.
QString StopQuestion(int32_t model, const QString& command);
// The question of Cancel while a transmission to the GT-`model` runs; `models` as above.
QString StopAndCancelQuestion(int32_t model, const std::vector<int32_t>& models);
// The copy could not be read from the host.
QString ReadFailedText();

class SysDataCommands {
 public:
  // The transmission shows itself in `view` and raises its boxes through `messages` for as long
  // as these commands live.
  SysDataCommands(RackdataState& state, SysDataView& view, SysDataMessages& messages);
  ~SysDataCommands();
  SysDataCommands(const SysDataCommands&) = delete;
  SysDataCommands& operator=(const SysDataCommands&) = delete;

  // The whole working copy afresh from the host, one byte per call in ascending order. False,
  // and the copy counted as not read, when a call failed.
  bool FillFromHost();
  // Stops a running transmission, else starts one of the window's model. A copy that was not
  // read is never transmitted: the user is told so.
  void TransmitOrStop();
  // Restore: the host's data again, and the page on screen built anew from it. A running
  // transmission is stopped first, when the user agrees.
  void ReloadSysData();
  // Cancel, the close box and Esc: closes without writing back. Asks first when this window
  // transmitted (the unit may hold other data than the program), naming the models transmitted
  // to; a running transmission is stopped by the same question. No keeps the window and every
  // edit.
  void AskCancelSysData();
  // The close box and Esc: as Cancel, but changes made here that were never transmitted are not
  // dropped without the user's word either. No keeps the window and every edit.
  void AskCloseSysData();
  // Exit: every byte written back to the host, changed or not, then the window closes. A running
  // transmission is stopped first, when the user agrees; a copy that was not read is not written.
  void WriteBackSysData();

  // A transmission was started from this window.
  bool Transmitted() const { return !transmittedTo_.empty(); }
  // Every byte of the copy came from the host.
  bool CopyRead() const { return copyRead_; }
  // The copy differs from the host's data as it was last read (set-up or Restore).
  bool Changed() const { return copyRead_ && state_.buffer != asRead_; }

 private:
  // No transmission runs (any longer): true; one runs and the user would not stop it for
  // `command`: false.
  bool StopFirst(const QString& command);

  RackdataState& state_;
  SysDataView& view_;
  SysDataMessages& messages_;
  std::vector<int32_t> transmittedTo_;  // in the order of their first transmission
  SysDataBuffer asRead_;                // the copy as it came from the host
  bool copyRead_ = false;
};

}  // namespace tnr::rackdata
