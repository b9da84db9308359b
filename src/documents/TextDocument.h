#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "documents/DocumentHost.h"
#include "files/FileStamp.h"
#include "files/UserMessages.h"

namespace tnr {

struct MidiLog;

// Keys that the main window handles even while a text box has the focus: Esc, F3, F5, F6, F8
// (Windows key codes). Every other key edits the text.
bool IsMainWindowKey(int keyCode);

// ANSI bytes as the text window shows them, in UTF-8: up to the first NUL (a report ends with
// one), and each line end (CR LF, LF alone or CR alone) as one LF.
std::string DisplayText(std::span<const uint8_t> ansi);
// True when DisplayText leaves something out: a NUL with anything but NULs after it. Such a
// text is not the whole file, and saving it over the file would lose the rest.
bool CutAtNul(std::span<const uint8_t> ansi);
// The line end the text uses (the first one in it, before any NUL): CR LF, LF or CR; CR LF for a
// text of one line.
std::string LineBreakOf(std::span<const uint8_t> ansi);

// The rules of a text window, apart from its widgets: what it shows, where it saves, when it asks
// before closing, what it leaves behind at shut-down, and the lines waiting to be appended.
// The text is ANSI; file names, titles and the caption are UTF-8, as the file system names files.
class TextDocument {
 public:
  TextDocument(DocumentWindow& window, DocumentHost& host, UserMessages& messages,
               TextSaveDialog& dialog, WindowStateWriter& states)
      : window_(window), host_(host), messages_(messages), dialog_(dialog), states_(states) {}

  // A document from the file `realName` (empty: held only in memory) under the name `fileName`.
  // A document held only in memory is not saved yet. A `cut` text (see CutAtNul) says so in its
  // caption and a message, and is saved only under a name chosen in the dialog. Saving writes
  // its lines with the file's own line end `lineBreak`. What the file holds now is what the window
  // read.
  void LoadTxtFile(const std::string& realName, const std::string& fileName, bool onlyInMemory,
                   bool cut = false, std::string lineBreak = "\r\n");
  // The MIDI debug log: captioned "MIDI debug", closing it switches logging off.
  void MakeMidiDebugWindow(MidiLog& log);

  const std::string& Caption() const { return caption_; }
  const std::string& DiskName() const { return diskPath_; }
  const std::string& FileName() const { return fileName_; }
  // The folder of the user's archive that a document held in memory came out of, where its first
  // save starts; empty: wherever the dialogs start.
  void SetOriginFolder(const std::string& folder) { originFolder_ = folder; }
  bool NotSaved() const { return notSaved_; }
  // The user changed the text since it was loaded or saved.
  void SetChanged(bool changed) { changed_ = changed; }
  bool Changed() const { return changed_; }

  // Lines to append: each is kept with CR LF until the window's timer takes them. True when the
  // timer has to be started (it was not running).
  bool AddText(std::string_view s);
  // The timer's tick: the waiting lines, emptied. The timer stays on.
  std::string TakePendingText();

  // Writes `text`. A document with a file (the one it came from, or the one the user chose) goes
  // back to that file's whole path unless `askName`; one that lives only in memory is always
  // given a name in the dialog first, proposing ReportFileName of its title: that title came from
  // a report or an archive, not from the user. A cut text is given a name in the dialog too,
  // proposing one beside its file ("notes (cut short).txt"), and is never written over the file it
  // was read from. No save replaces a file another window shows, nor, unasked, its own file
  // changed on disk since it was read or saved (MayWriteFile). A saved text is that file from then
  // on (Save, the window-state entry, the recent files). A cancel, a refusal or a failure changes
  // nothing and stops a running shut-down.
  bool SaveText(const std::string& text, bool askName);

  // Asked before the window closes: a changed text, or a document held only in memory with bit 1
  // of FileSavePrompts, asks "Save " and the caption. Yes saves and closes unless the save was
  // cancelled; after that a document held only in memory closes without asking again, a changed
  // text asks again. No closes; Cancel keeps the window and stops a running shut-down.
  // `textOf` gives the text to save when it comes to that.
  bool QueryUnload(const std::function<std::string()>& textOf);

  // The window closes: logging off for the MIDI debug log, the window-state entry during a
  // shut-down for a document with a file on disk, and the main window told.
  void Unload(const WindowPlacement& placement);

 private:
  DocumentWindow& window_;
  DocumentHost& host_;
  UserMessages& messages_;
  TextSaveDialog& dialog_;
  WindowStateWriter& states_;
  MidiLog* midiLog_ = nullptr;
  std::string caption_;
  std::string fileName_;
  std::string diskPath_;
  std::string originFolder_;
  bool notSaved_ = false;
  bool cut_ = false;
  bool changed_ = false;
  std::string savePath_;  // the whole path Save writes to without asking; empty: Save asks
  FileStamp stamp_;       // what the window read from its file, or last wrote there
  std::string lineBreak_ = "\r\n";
  std::string pending_;
  bool timerRunning_ = false;
  bool unloaded_ = false;
};

}  // namespace tnr
