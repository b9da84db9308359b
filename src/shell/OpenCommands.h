#pragma once
#include <functional>
#include <string>

#include "files/HelpTopics.h"
#include "files/OpenFile.h"

class QWidget;

namespace tnr {

class DetailPanel;
class DocumentWindows;
class PanelHost;
class RecentFiles;

// Told when the bulk receive cannot open the chosen MIDI input.
inline constexpr const char* kMidiInputNotOpenedText = "The MIDI input could not be opened.";

// The main window's Open command and the two commands that put a panel into the detail area
// after a check: receiving a bulk dump and the update check.
class OpenCommands {
 public:
  // The open-file dialog: true and the chosen path, file name and filter index, or false.
  using AskFile = std::function<bool(std::string& path, std::string& title, int& kind)>;

  OpenCommands(DocumentWindows& windows, OpenFileContext& context, RecentFiles& recentFiles, PanelHost& panels)
      : windows_(windows), context_(context), recentFiles_(recentFiles), panels_(panels) {}

  AskFile askFile;
  std::function<bool()> openMidiInput;  // opens the MIDI input for receiving; false when it did not open
  std::function<bool()> online;         // whether the system says it is online

  // Open: a file already shown comes forward; otherwise it opens in a new window and goes to the
  // top of the recent files. A failure is told and frees a buffer left holding the file.
  void OpenFileCommand(QWidget* owner);
  // The bulk-receive panel, after the file buffer is free and the MIDI input open; nullptr when
  // the user cancelled or the input did not open (which is told).
  DetailPanel* ShowBulkReceive();
  // The update-check panel; nullptr while the buffer is busy or when the user declines to go
  // online.
  DetailPanel* ShowUpdateCheck();

 private:
  DocumentWindows& windows_;
  OpenFileContext& context_;
  RecentFiles& recentFiles_;
  PanelHost& panels_;
};

}  // namespace tnr
