#include "documents/TextDocument.h"

#include <filesystem>

#include "documents/OpenRules.h"
#include "documents/SaveTarget.h"
#include "files/FileHelpers.h"
#include "midi/MidiLog.h"
#include "model/Ansi.h"

namespace tnr {

namespace {

// The caption's word for a text shown only up to a NUL.
constexpr const char* kCutMark = " (cut short)";

// What Save proposes for a text shown cut short: a file of its own beside the one it came from,
// named by the caption's word, never the file itself.
std::string CutTextFileName(const std::string& path) {
  const std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + kCutMark + p.extension().string())).string();
}

}  // namespace

bool IsMainWindowKey(int keyCode) {
  switch (keyCode) {
    case 27:   // Esc
    case 114:  // F3
    case 116:  // F5
    case 117:  // F6
    case 119:  // F8
      return true;
    default:
      return false;
  }
}

std::string DisplayText(std::span<const uint8_t> ansi) {
  std::string lines;
  lines.reserve(ansi.size());
  for (size_t i = 0; i < ansi.size() && ansi[i] != 0; ++i) {
    const char c = static_cast<char>(ansi[i]);
    if (c == '\r') {
      lines += '\n';
      if (i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
    } else {
      lines += c;
    }
  }
  return AnsiToUtf8(lines);
}

bool CutAtNul(std::span<const uint8_t> ansi) {
  size_t i = 0;
  while (i < ansi.size() && ansi[i] != 0) ++i;
  for (; i < ansi.size(); ++i)
    if (ansi[i] != 0) return true;
  return false;
}

std::string LineBreakOf(std::span<const uint8_t> ansi) {
  for (size_t i = 0; i < ansi.size() && ansi[i] != 0; ++i) {
    if (ansi[i] == '\n') return "\n";
    if (ansi[i] == '\r') return i + 1 < ansi.size() && ansi[i + 1] == '\n' ? "\r\n" : "\r";
  }
  return "\r\n";
}

void TextDocument::LoadTxtFile(const std::string& realName, const std::string& fileName,
                               bool onlyInMemory, bool cut, std::string lineBreak) {
  lineBreak_ = std::move(lineBreak);
  diskPath_ = onlyInMemory ? std::string() : realName;
  fileName_ = fileName;
  notSaved_ = onlyInMemory;
  cut_ = cut;
  changed_ = false;
  // Save writes back to the whole path the text was read from; a cut text is not its file, so
  // Save must not write the fragment over the whole.
  savePath_ = cut ? std::string() : DocumentPath(diskPath_);
  // What the file held as the window read it: a save over bytes written there since asks first.
  stamp_ = {};
  if (!diskPath_.empty()) {
    const FileOnDisk read = StampOfFile(DocumentPath(diskPath_));
    if (read.readable) stamp_ = read.stamp;
  }
  // A text held only in memory is named by its title (a report's may hold a "/"), a file by its
  // name without the folder.
  caption_ = "TextFile - " + (onlyInMemory ? fileName : FileNameOfPath(fileName)) + (cut ? kCutMark : "");
  if (cut)
    messages_.ShowMessage(
        "The file holds a zero byte: the text is shown only up to it.\r\n"
        "Save asks for a name, so that the file is not overwritten.",
        MessageIcon::kInformation, 0);
}

void TextDocument::MakeMidiDebugWindow(MidiLog& log) {
  midiLog_ = &log;
  caption_ = "MIDI debug";
}

bool TextDocument::AddText(std::string_view s) {
  pending_ += s;
  pending_ += "\r\n";
  if (timerRunning_) return false;
  timerRunning_ = true;
  return true;
}

std::string TextDocument::TakePendingText() {
  std::string out;
  out.swap(pending_);
  return out;
}

bool TextDocument::SaveText(const std::string& text, bool askName) {
  const std::string ownFile = DocumentPath(diskPath_);
  std::string path = savePath_;
  if (askName || path.empty()) {
    // A text with a file proposes that file, in its own folder, unless the window shows only a
    // part of it; one that has none yet proposes a name of its own, never its title as it stands
    // (a report is titled with its set's file name), beside the archive it came out of if any.
    if (path.empty() && !diskPath_.empty())
      path = cut_ ? CutTextFileName(ownFile) : diskPath_;
    else if (path.empty())
      path = originFolder_.empty() ? ReportFileName(fileName_)
                                   : MakeFilePath(ReportFileName(fileName_), originFolder_, "");
    if (!dialog_.AskTextFileName(path)) {
      host_.SetCloseCancelled();
      return false;
    }
  }
  const std::string whole = DocumentPath(path);
  Outcome saved = Outcome::Failed("No folder is given for \"" + path + "\"");
  std::string bytes;
  if (!whole.empty()) {
    // The part shown is not the file: written over it, it would lose everything after the zero
    // byte.
    if (cut_ && !ownFile.empty() && SameDocumentPath(ownFile, whole)) {
      messages_.ShowMessage("\"" + whole + "\" holds more than this window shows: saved here, "
                            "everything after its zero byte would be lost.\r\nSave the text "
                            "under another name.",
                            MessageIcon::kExclamation, kHelpSaveError);
      host_.SetCloseCancelled();
      return false;
    }
    if (!MayWriteFile(whole, OwnFile{ownFile, stamp_}, host_.WindowShowingFile(whole, window_),
                      messages_)) {
      host_.SetCloseCancelled();
      return false;
    }
    saved = SaveTextFile(whole, text, lineBreak_, &bytes);
  }
  if (!saved) {
    messages_.ShowMessage("File save error\r\n" + saved.Reason(), MessageIcon::kExclamation,
                          kHelpSaveError);
    host_.SetCloseCancelled();
    return false;
  }
  // From now on the window is that file: it saves there, reopens there at the next start, and is
  // found there when the file is opened again.
  savePath_ = whole;
  diskPath_ = whole;
  fileName_ = whole;
  stamp_ = StampOfBytes(bytes);
  notSaved_ = false;
  cut_ = false;  // the new file holds just this text
  changed_ = false;
  caption_ = "TextFile - " + FileNameOfPath(whole);
  host_.AddRecentFile(whole);
  return true;
}

bool TextDocument::QueryUnload(const std::function<std::string()>& textOf) {
  const bool unsaved = notSaved_ && (host_.FileSavePrompts() & 1) != 0;
  if (!unsaved && !changed_) return true;
  switch (messages_.AskYesNoCancel("Save " + caption_, MessageIcon::kQuestion, kHelpTextSavePrompt)) {
    case MessageAnswer::kYes: {
      // A document held only in memory has no name yet, so the dialog asks for one.
      const bool saved = SaveText(textOf(), false);
      // Asked once for what the program made: a cancelled save keeps the window, and closing it
      // again closes it. What the user typed is asked for again.
      notSaved_ = false;
      return saved;
    }
    case MessageAnswer::kNo:
      return true;
    case MessageAnswer::kCancel:
      break;
  }
  host_.SetCloseCancelled();
  return false;
}

void TextDocument::Unload(const WindowPlacement& placement) {
  if (unloaded_) return;
  unloaded_ = true;
  if (midiLog_) {
    midiLog_->WindowClosed();
    midiLog_ = nullptr;
  }
  if (!diskPath_.empty() && host_.ClosingAll())
    states_.WriteWindowState(WindowStateEntry(kTextWindowState, placement, diskPath_));
  host_.WindowUnloaded(window_);
}

}  // namespace tnr
