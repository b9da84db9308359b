/*
 * Implements the DocumentHost callbacks that the text and zip windows make on the main window, by
 * forwarding each one to the MenuForm, DocumentWindows, ShutdownState or RecentFiles it was built
 * with. Activation keeps the active document in step, and unloading also schedules the window-list
 * refresh.
 */
#include "shell/MainWindowHost.h"

#include "documents/DocumentWindows.h"
#include "shell/MenuForm.h"
#include "documents/RecentFiles.h"
#include "shell/ShutdownState.h"

namespace tnr {

void MainWindowHost::HandleKey(int& keyCode, int shift) {
  // When the menu form uses a key, the code is zeroed through the reference so the calling window
  // stops handling it.
  if (keyCode != 0 && form_.HandleKey(keyCode, shift)) keyCode = 0;
}

void MainWindowHost::WindowActivated(DocumentWindow& window) { windows_.SetActiveDocument(&window); }

void MainWindowHost::WindowDeactivated(DocumentWindow& window) {
  // Clears the active document only if it is this window, so a late deactivation cannot wipe out a
  // window that became active since.
  if (windows_.ActiveDocument() == &window) windows_.SetActiveDocument(nullptr);
}

void MainWindowHost::WindowUnloaded(DocumentWindow& window) {
  WindowDeactivated(window);
  // The window leaves the lists once it has gone; the refresh runs then (outside a shut-down).
  if (!shutdown_.Closing) form_.StartFormCountTimer();
}

bool MainWindowHost::ClosingAll() const { return shutdown_.Closing; }

void MainWindowHost::SetCloseCancelled() { shutdown_.CloseCancelled = true; }

void MainWindowHost::AddRecentFile(const std::string& path) { recentFiles_.AddRecentFile(path); }

std::string MainWindowHost::WindowShowingFile(const std::string& path, const DocumentWindow& self) const {
  return windows_.CaptionOfWindowShowing(path, &self);
}

}  // namespace tnr
