#pragma once
#include <cstdint>
#include <string>

#include "documents/DocumentHost.h"

namespace tnr {

class DocumentWindows;
class MenuForm;
class RecentFiles;
struct ShutdownState;

// The main window's side for the text and zip windows: its key table, the active document, the
// refresh of the window lists after a window went, and the shut-down's flags.
class MainWindowHost : public DocumentHost {
 public:
  MainWindowHost(MenuForm& form, DocumentWindows& windows, ShutdownState& shutdown, RecentFiles& recentFiles,
                 const DocumentSettings& settings)
      : form_(form), windows_(windows), shutdown_(shutdown), recentFiles_(recentFiles), settings_(settings) {}

  void HandleKey(int& keyCode, int shift) override;
  void WindowActivated(DocumentWindow& window) override;
  void WindowDeactivated(DocumentWindow& window) override;
  void WindowUnloaded(DocumentWindow& window) override;
  bool ClosingAll() const override;
  void SetCloseCancelled() override;
  void AddRecentFile(const std::string& path) override;
  std::string WindowShowingFile(const std::string& path, const DocumentWindow& self) const override;
  int32_t FileSavePrompts() const override { return settings_.FileSavePrompts; }
  bool ZipSingleClick() const override { return settings_.ZipSingleClick; }

 private:
  MenuForm& form_;
  DocumentWindows& windows_;
  ShutdownState& shutdown_;
  RecentFiles& recentFiles_;
  const DocumentSettings& settings_;
};

}  // namespace tnr
