#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "settings/SettingsPanelRules.h"

namespace tnr {

// The program's own copy of the file settings that the document windows read.
struct FileWindowFlags {
  int32_t FileSavePrompts = 7;  // 1 ask to save text, 2 ask to save zip, 4 list all parameters
  bool ZipSingleClick = true;   // bit 8 of "Click"
  bool ClickBit16 = true;       // bit 16 of "Click": kept only to be written back
};

// The folder one level up, never above the root ("/", "C:\", "\\server\share\"); a path with no
// root (too short, or relative) comes back unchanged. Either separator is taken.
std::string UpFolder(std::string_view folder);

// The rules of the folders and files panel, without a window: the default file location, the
// save prompts, keep on top and the zip window's click. Nothing is written or applied before OK.
class FileFolderSettings : public SettingsPanelRules {
 public:
  enum Option { kPromptTxt, kPromptZip, kListAll, kKeepOnTop, kZipClick, kOptionCount };
  using Parts = std::array<OptionParts, kOptionCount>;

  FileFolderSettings(Registry& registry, const FileWindowFlags& flags);

  // Reads the start-up folder and keep on top, binds the five options and selects them. The
  // folder to show is the start-up folder when `isFolder` says it is one, else `shownFolder`,
  // which OK stores only once the user has chosen a folder.
  void Start(const Parts& parts, const std::function<bool(const std::string&)>& isFolder,
             const std::string& shownFolder);

  // The folder shown as chosen; OK stores it when it is the start-up folder or the user's choice.
  const std::string& SelectedFolder() const { return selected_; }
  const std::string& StartupDirectory() const { return startupDirectory_; }
  // A folder chosen in the folder list. One that cannot be read is not taken: the start-up folder
  // stays what OK stores. False for such a folder.
  bool ChooseFolder(const std::string& folder, bool readable);
  // One level up from the selected folder.
  const std::string& Up();

  // Applies and writes everything, then ends as Cancel.
  void Ok();

  // Told at OK, in this order: the start-up folder is written, so the file dialogs may take it;
  // the main window goes into or out of the band kept on top; the document windows' flags changed.
  std::function<void()> setDialogFolder;
  std::function<void(bool onTop)> setAlwaysOnTop;
  std::function<void(const FileWindowFlags&)> flagsChanged;

  cCheckRadio& OptionObject(Option o) { return options_[o]; }
  const FileWindowFlags& Flags() const { return flags_; }
  bool KeepOnTop() const { return keepOnTop_; }

 private:
  Registry& registry_;
  FileWindowFlags flags_;
  std::string startupDirectory_;
  std::string selected_;
  bool chosen_ = false;  // selected_ is the kept start-up folder or one the user chose
  bool keepOnTop_ = false;
  std::array<cCheckRadio, kOptionCount> options_;
};

}  // namespace tnr
