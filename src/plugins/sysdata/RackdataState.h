#pragma once
// What the Rackdata library keeps while it is loaded, shared by every `PlugIn` object it makes:
// besides the host and the font, the working copy of the system data, the model of the window,
// the transmission, the settings the library opens and its one window.
#include <cstdint>
#include <memory>

#include "controls/HoverCapture.h"
#include "plugins/common/ModuleState.h"
#include "plugins/sysdata/RackdataSettings.h"
#include "plugins/sysdata/SysDataTables.h"
#include "plugins/sysdata/TransmitEngine.h"

namespace tnr::rackdata {

class SysForm;

struct RackdataState : plugins::ModuleState {
  RackdataState();
  ~RackdataState();
  RackdataState(const RackdataState&) = delete;
  RackdataState& operator=(const RackdataState&) = delete;

  SysDataBuffer buffer = SysDataBuffer(kSysDataBufferSize);
  int32_t currentModel = 0;  // 3, 5, 6, 8 or 10; 0 until a model is first chosen
  TransmitEngine engine{host, buffer};
  // The program's settings as the library opens them; the root object sets it.
  StoreOpener openStore;
  HoverCapture hover;  // the library's own hover highlight
  // The one window: made by the first of Center, Title, Format and Start, dropped by Quit. Last,
  // so that it goes before the engine it shows.
  std::unique_ptr<SysForm> window;
};

}  // namespace tnr::rackdata
