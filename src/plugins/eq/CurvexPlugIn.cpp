#include "plugins/eq/CurvexPlugIn.h"

#include "shell/PlugInContract.h"

namespace tnr::curvex {

void PlugIn::Interface(QObject* host) {
  state_.host.Set(host);
  state_.host.ReadFont(state_.hostFont);
}

void PlugIn::Owner(QObject* owner) { state_.ownerWindow = owner; }

void PlugIn::Quit() {
  state_.ownerWindow = nullptr;
  state_.host.Clear();
}

// The library carries the program's version.
int PlugIn::Version() const { return PackVersion(TNR_VERSION_MAJOR, TNR_VERSION_MINOR, TNR_VERSION_PATCH); }

}  // namespace tnr::curvex
