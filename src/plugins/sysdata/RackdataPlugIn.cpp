#include "plugins/sysdata/RackdataPlugIn.h"

#include "shell/PlugInContract.h"

namespace tnr::rackdata {

void PlugIn::Interface(QObject* host) {
  state_.host.Set(host);
  state_.host.ReadFont(state_.hostFont);
}

void PlugIn::Owner(QObject* owner) { state_.ownerWindow = owner; }

void PlugIn::Quit() {
  state_.ownerWindow = nullptr;
  state_.host.Clear();
}

int PlugIn::Version() const { return PackVersion(4, 2, 0); }

}  // namespace tnr::rackdata
