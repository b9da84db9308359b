#include "documents/TextDocument.h"

#include "files/FileHelpers.h"
#include "midi/MidiLog.h"
#include "model/Ansi.h"

namespace tnr {

namespace {

// The caption's word for a text shown only up to a NUL.
constexpr const char* kCutMark = " (cut short)";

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
  diskPath_ = realName;
  fileName_ = fileName;
  notSaved_ = onlyInMemory;
  cut_ = cut;
  changed_ = false;
  // A cut text is not its file: Save must not write the fragment over the whole.
  named_ = !onlyInMemory && !fileName.empty() && !cut;
  caption_ = "TextFile - " + FileNameOfPath(fileName) + (cut ? kCutMark : "");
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
  std::string path = fileName_;
  if (askName || !named_ || path.empty()) {
    // A cut file proposes itself; any other name came from a report title or an archive.
    if (!named_ && !(cut_ && !diskPath_.empty())) path = SafeBaseName(fileName_);
    if (!dialog_.AskTextFileName(path)) {
      host_.SetCloseCancelled();
      return false;
    }
  }
  if (const Outcome saved = SaveTextFile(path, text, lineBreak_); !saved) {
    messages_.ShowMessage("File save error\r\n" + saved.Reason(), MessageIcon::kExclamation,
                          kHelpSaveError);
    host_.SetCloseCancelled();
    return false;
  }
  fileName_ = path;
  named_ = true;
  notSaved_ = false;
  cut_ = false;  // the new file holds just this text
  changed_ = false;
  caption_ = "TextFile - " + FileNameOfPath(path);
  host_.AddRecentFile(path);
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
