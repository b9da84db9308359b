#pragma once
// The rules of starting and stopping the program that need no window: the first run's copy of the
// machine-wide defaults, the stored bank-window heights, recent files and window states, the
// messages of a failed start and of MIDI devices that went, and where a window whose stored place lies off every screen goes.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/ScreenPlaces.h"
#include "files/HelpTopics.h"
#include "files/UserMessages.h"
#include "model/DataFiles.h"
#include "platform/HandOver.h"

namespace tnr {

class Configuration;
class Registry;
class RecentFiles;
struct MidiSettings;

using FileExistsTest = std::function<bool(const std::string& path)>;

// The first run for this user: every section the user has not got is made and filled from the
// machine-wide defaults (the window states and the recent files with them, the recent files
// keeping only files that exist, numbered again from "1"). True when "Settings" had to be made,
// which is what makes a first run. `exists` tells whether a file exists, `folderExists` whether a
// folder does: with them, a path saved the way of earlier releases is read as the path it names.
bool FirstRunCopy(Registry& registry, const FileExistsTest& exists, const FileExistsTest& folderExists);

// "WinHeights": up to five heights, separated by commas, in the order GT-3, GT-5, GT-6, GT-8,
// GT-10; each model not given keeps 5370.
inline constexpr int32_t kDefaultWindowHeight = 5370;
std::array<int32_t, 5> ParseWinHeights(std::string_view text);
std::string FormatWinHeights(const std::array<int32_t, 5>& heights);

// The stored recent files "1" .. "11" up to the first missing one, leaving out files that are
// gone, appended to `recent`. A path saved the way of earlier releases is read as the path it
// names (and saved anew as the file system names it with the list).
void ReadRecentFiles(const Registry& registry, RecentFiles& recent, const FileExistsTest& exists);

// The window states of the last run, up to the first missing entry; the count is set to 0 at once,
// so that a start that fails while reopening them does not try again. An entry saved the way of
// earlier releases is read with the path of the file it names (`exists` tells a file that does).
std::vector<std::string> TakeWindowStates(Registry& registry, const FileExistsTest& exists);

// One window-state entry taken apart. Kinds: '2' text, '3' zip, '5' preset window, '6' bank
// window with a file, '1' the older bank-window entry (no detail-panel field).
struct SavedWindowState {
  char kind = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t state = 0;        // 0 normal, 1 minimised, 2 maximised
  int32_t model = 0;        // kind 5
  int32_t patchIndex = 0;   // kinds 5, 6, 1
  int32_t scrollValue = 0;  // kinds 5, 6, 1: the value of the window's scroll bar
  std::string path;         // kinds 2, 3, 6, 1
  // Kinds 5 and 6: what the window wrote of the patch the unit played (its ninth field in kind 6,
  // "False" where none; a tenth in kind 5, which only such a window writes); "" where the entry
  // has no such field. The window reads it (RestorableBankWindow).
  std::string playedMark;
};
enum class EntryParse {
  kRestore,    // a window to reopen
  kSkip,       // a kind not reopened (4 or any other)
  kMalformed,  // too few fields or a number that is none: the reopening ends here
};
EntryParse ParseWindowState(const std::string& entry, SavedWindowState& out);

// The shut-down's saves of the heights and the recent files; entries the list no longer has are
// removed, so that they cannot come back at the next start.
void SaveWinHeights(Registry& registry, const std::array<int32_t, 5>& heights);
void SaveRecentFiles(Registry& registry, const RecentFiles& recent);

// The message of a start stopped by the data files (result of LoadDataFiles), with help topic
// kDataFilesHelp; "" when they loaded.
inline constexpr int kDataFilesHelp = kHelpInitialisationError;
std::string DataFilesFailureText(DataFilesResult result);

// The start's data files (LoadDataFiles). A configuration file of the user's own that cannot be
// loaded is named with what is wrong with it, and the user is asked whether to set it aside and
// start without it: Yes keeps it under a name that says so (Configuration::SetAside) and loads the
// configuration as a start without that file does, from the defaults; No ends the program and
// leaves the file alone. A damaged file of the program folder's defaults is named and ends the
// program. run: the program goes on; else stopMessage is the message to show (topic
// kDataFilesHelp), empty when the user chose to end.
struct DataFilesStart {
  bool run = false;
  std::string stopMessage;
};
DataFilesStart LoadDataFilesForStart(ProgramData& data, Configuration& config, UserMessages& messages);

// The warning for the saved MIDI ports that have gone (-999), a message text (UTF-8); "" when none
// has.
std::string VanishedPortMessage(const MidiSettings& settings);

// What a later start tells the user when the running program has not taken its files (kNotYet)
// or could not (kNotTaken): that, and where the files are (the first few of many); "" for the
// other results.
std::string HandOverNotTakenText(HandOverResult result, const std::vector<std::string>& paths);

// The messages and questions of the files the program opens by itself as it starts (the windows
// of the last run, the files named on the command line): the user did not just choose the file,
// so each names it on its first line.
class FileNamedMessages : public UserMessages {
 public:
  explicit FileNamedMessages(UserMessages& shown) : shown_(shown) {}
  // The file the messages are about while a Scope lives; messages outside one go on as they are.
  class Scope {
   public:
    Scope(FileNamedMessages& messages, std::string path) : messages_(messages), before_(std::move(messages.file_)) {
      messages_.file_ = std::move(path);
    }
    ~Scope() { messages_.file_ = std::move(before_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FileNamedMessages& messages_;
    std::string before_;
  };

  void ShowMessage(const std::string& text, MessageIcon icon, int helpContext) override;
  bool AskRetryCancel(const std::string& text, MessageIcon icon, int helpContext) override;
  MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon, int helpContext) override;
  bool AskYesNo(const std::string& text, MessageIcon icon, int helpContext) override;
  bool AskOkCancel(const std::string& text, MessageIcon icon, int helpContext) override;

 private:
  std::string Named(const std::string& text) const;

  UserMessages& shown_;
  std::string file_;
};

// The file named on the command line: the text after a leading double quote up to the next one
// (to the end when there is none), else the whole text.
std::string CommandLinePath(const std::string& commandLine);

// The place for a window stored at `window`: unchanged when a strip of its top edge is on one of
// the screens, else moved onto the nearest screen (kept inside it as far as it fits).
ScreenRect PlaceOnScreens(ScreenRect window, const std::vector<ScreenRect>& screens);
// The frame of a new window of `width` x `height`: on the main window's screen, level with the
// main window and beside it (to its right, else to its left, else as far right as the screen
// allows); a step down and to the right of any window in `taken` whose corner it would share,
// starting again at the screen's top where a step would reach past its foot (at its left where
// it would pass its right edge); wholly on the screen.
ScreenRect PlaceNewWindow(int width, int height, ScreenRect mainWindow, const std::vector<ScreenRect>& taken,
                          const std::vector<ScreenRect>& screens);

}  // namespace tnr
