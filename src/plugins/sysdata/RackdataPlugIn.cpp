#include "plugins/sysdata/RackdataPlugIn.h"

#include "shell/PlugInContract.h"

namespace tnr::rackdata {

PlugIn::PlugIn(RackdataState& state, QObject* parent) : QObject(parent), state_(state) { state_.engine.Reset(); }

void PlugIn::Interface(QObject* host) {
  state_.host.Set(host);
  state_.host.ReadFont(state_.hostFont);
}

void PlugIn::Owner(QObject* owner) { state_.ownerWindow = owner; }

void PlugIn::Quit() {
  state_.ownerWindow = nullptr;
  // The window is gone and the host calls this object no more: nothing further is sent.
  state_.engine.Reset();
  state_.host.Clear();
}

void PlugIn::QueueEmpty() { state_.engine.QueueEmpty(); }

int PlugIn::Version() const { return PackVersion(4, 2, 0); }

}  // namespace tnr::rackdata
