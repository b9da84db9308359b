#pragma once
// The working copy of the system data as the system-settings window fills it and the commands
// behind its four buttons: Transmit (or Stop), Restore, Cancel and Exit. Nothing the user changes
// reaches the host until Exit writes the copy back.
#include <QString>

#include "plugins/sysdata/RackdataState.h"
#include "plugins/sysdata/SysDataView.h"

namespace tnr::rackdata {

// The question of Cancel after a transmission of changed data to the GT-`model`.
QString CancelQuestion(int32_t model);

class SysDataCommands {
 public:
  // The transmission shows itself in `view` and raises its boxes through `messages` for as long
  // as these commands live.
  SysDataCommands(RackdataState& state, SysDataView& view, SysDataMessages& messages);
  ~SysDataCommands();
  SysDataCommands(const SysDataCommands&) = delete;
  SysDataCommands& operator=(const SysDataCommands&) = delete;

  // The whole working copy afresh from the host, one byte per call in ascending order.
  void FillFromHost();
  // Stops a running transmission, else starts one of the window's model.
  void TransmitOrStop();
  // Restore: the host's data again, and the page on screen built anew from it.
  void ReloadSysData();
  // Cancel: closes without writing back; asks first when this window transmitted and the copy
  // differs from the host's data. No keeps the window and every edit.
  void AskCancelSysData();
  // Exit: every byte written back to the host, changed or not, then the window closes.
  void WriteBackSysData();

  // A transmission was started from this window.
  bool Transmitted() const { return transmitted_; }

 private:
  RackdataState& state_;
  SysDataView& view_;
  SysDataMessages& messages_;
  bool transmitted_ = false;
};

}  // namespace tnr::rackdata
