#pragma once
#include <cstdint>
#include <string>

#include "files/OpenFile.h"
#include "model/Settings.h"

namespace tnr {

// Shift states of a key as the main window's key handler takes them.
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

// The settings of the document windows that the program reads when it starts.
struct DocumentSettings {
  int32_t FileSavePrompts = 7;  // bit 1: a text held only in memory asks to be saved
  bool ZipSingleClick = true;   // a zip entry opens on a single click
  bool ClickBit16 = true;       // bit 16 of "Click": not acted on, kept to be written back
};

// What the text and zip windows need of the main window. The main window implements it; tests
// fake it.
class DocumentHost {
 public:
  virtual ~DocumentHost() = default;
  // The main window's keyboard shortcuts: a Windows key code and the shift state; the handler
  // sets the code to 0 when it used the key.
  virtual void HandleKey(int& keyCode, int shift) = 0;
  // The window became the active document, or stopped being it.
  virtual void WindowActivated(DocumentWindow& window) = 0;
  virtual void WindowDeactivated(DocumentWindow& window) = 0;
  // The window closed: it is no longer the active document, and outside a shut-down the main
  // window's lists of open windows are refreshed.
  virtual void WindowUnloaded(DocumentWindow& window) = 0;
  // True while the program closes every window at shut-down.
  virtual bool ClosingAll() const = 0;
  // A save was cancelled or failed: a running shut-down stops.
  virtual void SetCloseCancelled() = 0;
  virtual void AddRecentFile(const std::string& path) = 0;
  // The caption of another open document window than `self` that shows the file `path`; "" when
  // none does.
  virtual std::string WindowShowingFile(const std::string& path, const DocumentWindow& self) const = 0;
  // The settings "FileSavePrompts" (bit 1: text windows ask to save a document held only in
  // memory) and the zip windows' click: true opens an entry on a single click, false on a double.
  virtual int32_t FileSavePrompts() const = 0;
  virtual bool ZipSingleClick() const = 0;
};

// The save dialog of text files ("Save Text File As", "*.txt"): `path` is the name proposed and,
// on OK, the path chosen. False when the user cancelled.
class TextSaveDialog {
 public:
  virtual ~TextSaveDialog() = default;
  virtual bool AskTextFileName(std::string& path) = 0;
};

// A window's place in twips and its state: 0 normal, 1 minimised, 2 maximised.
struct WindowPlacement {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t state = 0;
};

// Kinds of the window-state entries that start-up reopens.
constexpr char kTextWindowState = '2';
constexpr char kZipWindowState = '3';

// kind "*" Left "*" Top "*" Width "*" Height "*" state "*" path.
std::string WindowStateEntry(char kind, const WindowPlacement& placement, const std::string& path);

// Where a document window that closes during a shut-down leaves its window-state entry.
class WindowStateWriter {
 public:
  virtual ~WindowStateWriter() = default;
  virtual void WriteWindowState(const std::string& entry) = 0;
};

// The entries of one shut-down, as the values "1", "2", ... of the section "Multi\InitState":
// each entry adds 1 to InitStateCount and is written under the new count. The shut-down sets
// the count to 0 first and stores it afterwards.
class InitStateEntries : public WindowStateWriter {
 public:
  static constexpr const char* kSection = "Multi\\InitState";

  explicit InitStateEntries(SettingsStore& store) : store_(store) {}
  void WriteWindowState(const std::string& entry) override;

  int32_t InitStateCount = 0;

 private:
  SettingsStore& store_;
};

}  // namespace tnr
