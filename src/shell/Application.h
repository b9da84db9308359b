#pragma once
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/DocumentHost.h"
#include "files/FileBuffer.h"
#include "files/OpenFile.h"
#include "midi/MidiInput.h"
#include "midi/MidiLog.h"
#include "midi/MidiSettings.h"
#include "platform/QtLinkTimers.h"
#include "bank/BankWindowRules.h"
#include "bank/CategoryFilter.h"
#include "controls/HoverCapture.h"
#include "model/DataTables.h"
#include "model/SystemDataStore.h"
#include "midi/MidiPort.h"
#include "platform/Registry.h"
#include "foundation/Appearance.h"
#include "foundation/CommonDialogs.h"
#include "foundation/DetailPanel.h"
#include "foundation/OpeningClick.h"
#include "documents/DocumentWindows.h"
#include "shell/MainWindowHost.h"
#include "documents/RecentFiles.h"
#include "shell/ShutdownState.h"
#include "shell/StartupRules.h"
#include "foundation/SystemInfo.h"
#include "shell/SystemOpen.h"
#include "foundation/Themes.h"
#include "shell/WebFavourites.h"

namespace tnr {

class Configuration;
class SingleInstance;
class BankDetailsFactory;
class DialogsInFront;
class EditForm;
struct CategoryFormServices;
class PlugInHost;
class ValueFormatter;
class cInterface;
class FileWindows;
class HelpViewer;
class MenuForm;
class MidiInput;
class MidiLink;
class PackageLauncher;
class PlugInHostConnection;
class ProgramBankWindows;
class SharedProgramArt;
class StartupStatusForm;
struct DocumentServices;
struct MainWindowContext;

// Makes the bank and preset windows for the program's document maker. Tests give their own;
// empty, the application makes the program's bank windows itself once the main window exists.
struct BankWindowFactory {
  std::function<OpenDocumentWindow*(const std::string& key, int32_t format)> makeBankWindow;
  std::function<bool(OpenDocumentWindow& window, const std::string& path, const std::string& name,
                     bool alreadyInMemory, bool setCreator, FileTypeCode fileType)>
      loadSyxFile;
  std::function<OpenDocumentWindow*(int32_t model, const std::string& key)> makePresetWindow;
};

// Where the program finds its files.
struct ApplicationFolders {
  std::string programFolder;  // data files, "backimage.jpg", information documents
  std::string dataFolder;     // empty: chosen at start-up (the user's application-data folder)
  QString helpFolder;
  QString plugInsFolder;
};

// The application object: it owns the program-wide objects (settings, data, MIDI link, file
// buffer, windows' lists, themes, recent files, the main window) and runs the start-up, the
// hand-over of a second start's file and the shut-down.
class Application {
 public:
  // `maker`: the document windows' maker (nullptr: the program's own, with `banks` for bank
  // windows). `messages`: the message boxes.
  Application(SettingsStore& user, SettingsStore& machine, MidiPorts ports, ApplicationFolders folders,
              UserMessages& messages, DocumentMaker* maker = nullptr, BankWindowFactory banks = {});
  ~Application();

  // The start-up up to the main window shown, then the files named on the command line, each in
  // a window of its own, in order. 0 when the program runs on; otherwise the exit code (the data
  // files were unusable).
  int Start(const std::vector<std::string>& files);
  // The same with a command line as one text (a path, or a quoted path and more).
  int Start(const std::string& commandLine);
  // The paths handed over by a later start: the main window comes forward and opens each as a
  // drop, in order (none: it only comes forward).
  void TakeHandedOverPaths(const std::vector<std::string>& paths);
  void TakeHandedOverPath(const std::string& path);
  // Once the program is up: later starts' files come from `instance` (the first start's), those
  // kept while the program started first. A later start that comes while the program closes is
  // not taken (it is told so): a file opened then would go with the close, unsaved and unlisted.
  // `instance` goes after the application, with no turn of the loop between.
  void ReceiveHandOvers(SingleInstance& instance);
  // The shut-down, run when the main window is asked to close; false when a window refused.
  bool ShutDown();
  // Runs once a shut-down has completed (the program's loop ends then).
  std::function<void()> finished;
  // The status texts of the start-up, in order (for a look at what it did).
  const std::vector<std::string>& StatusTexts() const { return statusTexts_; }

  MenuForm* MainWindow() const;
  StartupStatusForm* StatusWindow() const;
  Registry& Settings() { return registry_; }
  RecentFiles& Recent() { return recent_; }
  DocumentWindows& Windows() { return *windows_; }
  MidiLink& Link() { return *link_; }
  ShutdownState& Shutdown() { return shutdown_; }
  HelpViewer& Help() { return *help_; }
  Configuration& Config() { return *configuration_; }
  PanelRegistry& Panels() { return panels_; }
  PlugInHost* PlugIns() { return plugIns_.get(); }
  LoadedWindows& Loaded() { return loaded_; }
  WindowStateWriter& States() { return states_; }
  DocumentHost* Host() { return host_.get(); }
  MidiSettings& Midi() { return midiSettings_; }
  MidiInput& Input() { return *input_; }
  // The bank windows' heights per model, kept by the windows and saved as "WinHeights".
  std::array<int32_t, 5>& WinHeights() { return bankState_.BankWindowHeights; }
  BankWindowsState& BankState() { return bankState_; }
  // The one patch editor window, made hidden at start-up and unloaded at shut-down.
  EditForm* Editor() { return editor_.get(); }
  // The program's bank windows, once the main window exists (nullptr when tests make their own).
  ProgramBankWindows* Banks() { return banks_.get(); }
  const std::string& DataFolder() const { return folders_.dataFolder; }
  bool FirstRun() const { return firstRun_; }
  // For tests: the configuration's writes stop after this many bytes.
  void SetConfigurationWriteLimit(size_t limit);
  // For tests, before Start: where the update check fetches its status file, in place of the
  // program's own address.
  void SetUpdateStatusAddress(const QUrl& address) { updateAddress_ = address; }

 private:
  class ProgramMaker;
  class MainAddInSide;
  void LoadPlugIns();
  void MakeBankWindows();
  void MakeEditor();
  void RegisterPanels();
  void RegisterUpdateCheck();
  void SetStatus(const char* text);
  void ChooseDataFolder();
  void ReadSettings();
  void PlaceMainWindow();
  void RestoreWindows(const std::vector<std::string>& entries, std::vector<std::string>& tried);
  // Opens a file as the program starts, unless it is open or was tried already in this start;
  // its messages name it.
  OpenDocumentWindow* OpenAtStart(const std::string& path, std::vector<std::string>& tried);
  void Place(OpenDocumentWindow& window, int32_t left, int32_t top, int32_t state);
  void PlaceNewWindow(QWidget& window);
  void SaveInitState();
  void SaveSessionState();

  // The windows share one drawing of the program's icon and one reading of each style picture;
  // made first, it outlives them all.
  std::unique_ptr<SharedProgramArt> sharedArt_;
  // The rest of a double click whose first click opened, raised or closed a window reaches nothing
  // in the window that then lies under the pointer, whichever of the program's windows or the
  // plug-ins' it is.
  OpeningClickGuard openingClicks_;
  ApplicationFolders folders_;
  // Why the user's data folder cannot be made or written, as the user is told; empty when it can.
  std::string dataFolderProblem_;
  // What the start-up read of the web shortcuts found: the close writes them only when changed.
  WebLinksRead webLinks_;
  MidiPorts ports_;
  SettingsStore& userStore_;
  Registry registry_;
  // The program's message boxes; those of a file opened as the program starts name the file.
  FileNamedMessages messages_;
  ProgramFont font_;
  std::unique_ptr<DialogsInFront> dialogsInFront_;
  std::unique_ptr<StartupStatusForm> status_;
  ProgramData data_;
  SystemDataStore systemData_;
  std::unique_ptr<Configuration> configuration_;
  QtTimerFactory timers_;
  MidiSettings midiSettings_;
  MidiLog log_;
  std::unique_ptr<MidiLink> link_;
  FileBuffer buffer_;
  std::unique_ptr<MidiInput> input_;
  // Wires the input to the link for as long as both live; goes before either.
  MidiInputConnection inputConnection_;
  Favourites favourites_;
  Themes themes_;
  LoadedWindows loaded_;
  Appearance appearance_{themes_, loaded_};
  FileDialogs dialogs_{registry_};
  PanelRegistry panels_;
  ShutdownState shutdown_;
  SystemOpener opener_;
  HoverCapture hover_;
  DocumentNames names_;
  int32_t newWindowFormat_ = 8;
  BankWindowsState bankState_;
  BankWindowFactory bankFactory_;
  std::unique_ptr<ProgramMaker> ownMaker_;
  DocumentMaker* maker_ = nullptr;
  std::unique_ptr<DocumentWindows> windows_;
  std::unique_ptr<OpenFileContext> files_;
  RecentFiles recent_;
  DocumentSettings documentSettings_;
  InitStateEntries states_;
  std::unique_ptr<MainWindowContext> context_;
  QPointer<MenuForm> form_;
  std::unique_ptr<MainWindowHost> host_;
  std::unique_ptr<DocumentServices> documentServices_;
  std::unique_ptr<FileWindows> fileWindows_;
  std::unique_ptr<HelpViewer> help_;
  std::unique_ptr<ValueFormatter> formatter_;
  std::unique_ptr<cInterface> interface_;
  std::unique_ptr<PlugInHost> plugIns_;
  std::unique_ptr<MainAddInSide> mainAddIn_;
  std::unique_ptr<PlugInHostConnection> plugInConnection_;
  std::unique_ptr<PackageLauncher> launcher_;  // nullptr where no update installer runs
  // The GT-10 categories the grids fade, and what the category window works with.
  CategoryFilter categoryFilter_;
  std::unique_ptr<CategoryFormServices> categoryServices_;
  std::unique_ptr<ProgramBankWindows> banks_;
  std::unique_ptr<BankDetailsFactory> details_;
  std::unique_ptr<EditForm> editor_;
  std::vector<std::string> statusTexts_;
  QUrl updateAddress_;
  QObject notices_;  // what is told from the event loop goes with the application
  bool settingsNotSavedTold_ = false;
  bool settingsLineDroppedTold_ = false;
  bool firstRun_ = false;
  bool started_ = false;
};

// A start that finds the program running (`instance` claimed as the second) hands its files to
// it and waits, `timeoutMs` at most. The exit code of this start: 0 once the running program took
// them; else the user is told that it has not taken them yet or could not, and where the files
// are, and the code is 1. nullopt when no running program of this user's could be reached: this
// start runs the program itself.
inline constexpr int kHandOverWaitMs = 30000;
std::optional<int> HandOverToRunningProgram(SingleInstance& instance, const std::vector<std::string>& paths,
                                            UserMessages& messages, int timeoutMs = kHandOverWaitMs);

}  // namespace tnr
