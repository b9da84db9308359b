/*
 * Runs the main window's Open command and opens two detail panels once their checks pass.
 * OpenFileCommand gets a path through the askFile hook, brings an already open file forward, and
 * otherwise opens it by the dialog's type, adding it to the recent files only if it opened.
 * ShowBulkReceive needs a free file buffer and an open MIDI input before adding its panel to the
 * menu slot. ShowUpdateCheck needs a free buffer, and the user's consent when not online.
 */
#include "shell/OpenCommands.h"

#include <QWidget>
#include <exception>

#include "files/FileHelpers.h"
#include "files/FileTypes.h"
#include "foundation/DetailPanel.h"
#include "documents/DocumentWindows.h"
#include "shell/MainMenuTables.h"
#include "documents/RecentFiles.h"

namespace tnr {

void OpenCommands::OpenFileCommand(QWidget* owner) {
  try {
    std::string path, title;
    int kind = 0;
    // An unset askFile hook or a cancelled dialog ends the command with nothing opened.
    if (!askFile || !askFile(path, title, kind)) return;
    path = TrimAtNull(path);
    if (path.empty()) return;
    if (windows_.IsFileOpen(path)) {
      windows_.ActivateOpenFile(path);
      return;
    }
    windows_.ClearRequestingWindow();  // patch data opens in a new bank window
    FileTypeCode type = static_cast<FileTypeCode>(kind);  // the dialog gives a file type
    // Only a file that opened goes to the recent files: one refused or cancelled is none to return to.
    if (OpenFileByType(context_, title, path, false, type, false)) recentFiles_.AddRecentFile(path);
  } catch (const std::exception& e) {
    context_.messages.ShowMessage(std::string("File Open Error\r\n") + e.what() + " / 0", MessageIcon::kExclamation,
                                  kHelpFileOpenError);
    if (owner) owner->unsetCursor();
    // Only a buffer still held for file reading is released, since other holders may still be
    // using it.
    if (context_.buffer.FileBufferBusy() == FileBuffer::kFileRead) context_.buffer.Release(FileBuffer::kFileRead);
  }
}

DetailPanel* OpenCommands::ShowBulkReceive() {
  // Repeats until the buffer is free; each busy pass asks the user, and Cancel returns nullptr.
  while (context_.buffer.FileBufferBusy() != FileBuffer::kFree) {
    if (!context_.messages.AskRetryCancel("System is busy, try MIDI input again?", MessageIcon::kQuestion,
                                          kHelpBufferBusy))
      return nullptr;
  }
  if (!openMidiInput || !openMidiInput()) {
    context_.messages.ShowMessage(kMidiInputNotOpenedText, MessageIcon::kExclamation, 0);
    return nullptr;
  }
  return panels_.Add(PanelHost::Slot::Menu, kBulkReceivePanel);
}

DetailPanel* OpenCommands::ShowUpdateCheck() {
  if (context_.buffer.FileBufferBusy() != FileBuffer::kFree) return nullptr;
  // An unset online hook counts as offline, so the user is asked.
  if (!(online && online()) &&
      !context_.messages.AskYesNo("An internet connection is made to check for updates\r\nDo you want to continue?",
                                  MessageIcon::kExclamation, kHelpInternetQuestion))
    return nullptr;
  return panels_.Add(PanelHost::Slot::Menu, kUpdateCheckPanel);
}

}  // namespace tnr
