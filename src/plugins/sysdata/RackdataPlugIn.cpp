#include "plugins/sysdata/RackdataPlugIn.h"

#include "plugins/common/Placement.h"
#include "plugins/sysdata/SysForm.h"
#include "shell/PlugInContract.h"

namespace tnr::rackdata {

RackdataState::RackdataState() = default;
RackdataState::~RackdataState() = default;

PlugIn::PlugIn(RackdataState& state, QObject* parent) : QObject(parent), state_(state) { state_.engine.Reset(); }

void PlugIn::Interface(QObject* host) {
  state_.host.Set(host);
  state_.host.ReadFont(state_.hostFont);
}

void PlugIn::Owner(QObject* owner) { state_.ownerWindow = owner; }

SysForm& PlugIn::Window() {
  if (!state_.window) {
    state_.window = std::make_unique<SysForm>(state_);
    state_.window->Setup();
  }
  return *state_.window;
}

void PlugIn::Center(int X, int Y) { plugins::Center(Window(), X, Y); }

void PlugIn::Title(const QString& text) { Window().setWindowTitle(QStringLiteral("System: ") + text); }

void PlugIn::Format(int model) { Window().SetFormat(model); }

void PlugIn::Start() {
  SysForm& window = Window();
  // The GT-10 when no model was ever chosen; a model an earlier object chose, on a window made
  // since, gets its buttons, tabs and caption too.
  Format(state_.currentModel == 0 ? 10 : state_.currentModel);
  // The page shown last for this model, when the model has a tab that leads to it: a page of
  // another model, or none at all, would open on bytes that are not this model's.
  int32_t stored = 0;
  int page = 1;
  if (ReadRegValue(state_.openStore, SettingsScope::kUser, LastPageName(state_.currentModel), stored))
    for (int tab = 0; tab < kTabCount; ++tab)
      if (PageOfTab(tab) == stored && window.Pages().TabAvailable(tab)) page = stored;
  window.ShowTab(page);
  plugins::KeepInFrontOf(window, state_.ownerWindow);
  window.ShowModal();
}

void PlugIn::Quit() {
  state_.ownerWindow = nullptr;
  // The window is gone and the host calls this object no more: nothing further is sent.
  state_.engine.Reset();
  state_.window.reset();
  state_.host.Clear();
}

void PlugIn::QueueEmpty() { state_.engine.QueueEmpty(); }

int PlugIn::Version() const { return PackVersion(4, 2, 0); }

}  // namespace tnr::rackdata
