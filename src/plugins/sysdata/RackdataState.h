#pragma once
// What the Rackdata library keeps while it is loaded, shared by every `PlugIn` object it makes:
// besides the host and the font, the working copy of the system data, the model of the window and
// the transmission.
#include <cstdint>

#include "plugins/common/ModuleState.h"
#include "plugins/sysdata/SysDataTables.h"
#include "plugins/sysdata/TransmitEngine.h"

namespace tnr::rackdata {

struct RackdataState : plugins::ModuleState {
  RackdataState() = default;
  RackdataState(const RackdataState&) = delete;
  RackdataState& operator=(const RackdataState&) = delete;

  SysDataBuffer buffer = SysDataBuffer(kSysDataBufferSize);
  int32_t currentModel = 0;  // 3, 5, 6, 8 or 10; 0 until a model is first chosen
  TransmitEngine engine{host, buffer};
};

}  // namespace tnr::rackdata
