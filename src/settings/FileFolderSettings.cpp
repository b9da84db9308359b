#include "settings/FileFolderSettings.h"

namespace tnr {

namespace {

constexpr RegRoot kUser = RegRoot::CurrentUser;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The length of a folder's root, 0 for a path without one.
size_t RootLength(std::string_view p) {
  if (p.size() >= 3 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':' &&
      IsSeparator(p[2]))
    return 3;
  if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) {
    // A network share: its root ends after the server and share names.
    size_t i = 2;
    for (int part = 0; part < 2; ++part) {
      while (i < p.size() && !IsSeparator(p[i])) ++i;
      if (i < p.size()) ++i;
    }
    return i;
  }
  if (!p.empty() && IsSeparator(p[0])) return 1;
  return 0;
}

}  // namespace

std::string UpFolder(std::string_view folder) {
  const size_t root = RootLength(folder);
  if (root == 0 || folder.size() <= root) return std::string(folder);
  size_t n = folder.size();
  while (n > root && !IsSeparator(folder[n - 1])) --n;
  // n is just past the last separator, or the root's end: the separator itself goes too, but
  // never the root's own.
  return std::string(folder.substr(0, n > root ? n - 1 : root));
}

FileFolderSettings::FileFolderSettings(Registry& registry, const FileWindowFlags& flags)
    : registry_(registry), flags_(flags) {}

void FileFolderSettings::Start(const Parts& parts, const std::function<bool(const std::string&)>& isFolder,
                               const std::string& shownFolder) {
  registry_.GetRegPath(kUser, "Startup", "Directory", startupDirectory_);
  int32_t onTop = 0;
  keepOnTop_ = registry_.GetRegValue(kUser, "Multi", "CtlPnlOnTop", onTop) && onTop != 0;

  const OptionStyle check{1, 720, 210};
  const std::array<OptionStyle, kOptionCount> styles{check, check, check, check, OptionStyle{2, 0, 240}};
  const std::array<int32_t, kOptionCount> selected{
      flags_.FileSavePrompts & 1 ? 1 : 0, flags_.FileSavePrompts & 2 ? 1 : 0, flags_.FileSavePrompts & 4 ? 1 : 0,
      keepOnTop_ ? 1 : 0, flags_.ZipSingleClick ? 0 : 1};
  BindOptions(options_, parts, styles, selected);

  const bool startupFolderKept = !startupDirectory_.empty() && isFolder && isFolder(startupDirectory_);
  selected_ = startupFolderKept ? startupDirectory_ : shownFolder;
  // The folder shown for want of a start-up folder is no choice of the user's.
  chosen_ = startupFolderKept;
}

bool FileFolderSettings::ChooseFolder(const std::string& folder, bool readable) {
  if (Done()) return false;
  selected_ = readable ? folder : startupDirectory_;
  chosen_ = readable;
  return readable;
}

const std::string& FileFolderSettings::Up() {
  if (!Done()) {
    selected_ = UpFolder(selected_);
    chosen_ = true;
  }
  return selected_;
}

void FileFolderSettings::Ok() {
  if (Done()) return;
  flags_.ZipSingleClick = options_[kZipClick].Selected() == 0;
  // Bit 1 of "Click" always follows bit 16; bits 2 and 4 are not kept.
  const bool bit1 = flags_.ClickBit16;
  // A folder is stored only when the user chose one: the folder merely shown (the home folder)
  // must not become the dialogs' start-up folder unasked. The file dialogs read the start-up
  // folder from the settings: it is written before they look.
  if (chosen_) {
    startupDirectory_ = selected_;
    registry_.SetRegPath(kUser, "Startup", "Directory", startupDirectory_);
    if (setDialogFolder) setDialogFolder();
  }
  keepOnTop_ = options_[kKeepOnTop].Selected() != 0;
  if (setAlwaysOnTop) setAlwaysOnTop(keepOnTop_);
  registry_.SetRegValue(kUser, "Multi", "CtlPnlOnTop", keepOnTop_ ? -1 : 0);
  const int32_t click = (bit1 ? 1 : 0) + (flags_.ZipSingleClick ? 8 : 0) + (flags_.ClickBit16 ? 16 : 0);
  registry_.SetRegValue(kUser, "Lumen\\Settings", "Click", click);
  flags_.FileSavePrompts = (options_[kPromptTxt].Selected() != 0 ? 1 : 0) +
                           (options_[kPromptZip].Selected() != 0 ? 2 : 0) +
                           (options_[kListAll].Selected() != 0 ? 4 : 0);
  registry_.SetRegValue(kUser, "Multi", "FileSavePrompts", flags_.FileSavePrompts);
  if (flagsChanged) flagsChanged(flags_);
  Cancel();
}

}  // namespace tnr
