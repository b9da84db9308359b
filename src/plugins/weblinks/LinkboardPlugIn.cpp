/*
 * Maps the host's contract calls onto the state shared by every `PlugIn` of the loaded library.
 * `Interface` stores the host and reads its font, which the window is built with. `Window` builds
 * the form on first use, so `Center`, `Title`, `Format` or `Start` may come first.
 */
#include "plugins/weblinks/LinkboardPlugIn.h"

#include "plugins/common/Placement.h"
#include "shell/PlugInContract.h"

namespace tnr::linkboard {

void PlugIn::Interface(QObject* host) {
  state_.host.Set(host);
  state_.host.ReadFont(state_.hostFont);
}

void PlugIn::Owner(QObject* owner) { state_.ownerWindow = owner; }

WebForm& PlugIn::Window() {
  if (!state_.webForm) {
    state_.webForm = std::make_unique<WebForm>(state_.host, state_.hostFont);
    state_.webForm->Setup();
  }
  return *state_.webForm;
}

void PlugIn::Center(int X, int Y) { plugins::Center(Window(), X, Y); }

void PlugIn::Title(const QString& text) { Window().setWindowTitle(QStringLiteral("Web pages: ") + text); }

void PlugIn::Format(int) { Window(); }

void PlugIn::Start() {
  plugins::KeepInFrontOf(Window(), state_.ownerWindow);
  Window().exec();
}

void PlugIn::Quit() {
  state_.ownerWindow = nullptr;
  // The form is dropped while the host it was built with is still set.
  state_.webForm.reset();
  state_.host.Clear();
}

int PlugIn::Version() const { return PackVersion(1, 1, 0); }
int PlugIn::Compatibility() const { return 0x40000; }  // level 4, a main-window plug-in
QString PlugIn::About() const { return QStringLiteral("Linkboard"); }
QString PlugIn::MenuEntry() const { return QStringLiteral("Set Web Pages"); }

}  // namespace tnr::linkboard
