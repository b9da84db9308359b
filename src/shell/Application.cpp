#include "shell/Application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMargins>
#include <QPixmap>
#include <QStandardPaths>
#include <QTimer>
#include <exception>
#include <filesystem>
#include <utility>

#include "bank/BankDetailsFactory.h"
#include "bank/CategoryForm.h"
#include "editor/EditForm.h"
#include "documents/DocumentServices.h"
#include "files/FileHelpers.h"
#include "documents/FileWindows.h"
#include "documents/OpenRules.h"
#include "documents/TextForm.h"
#include "documents/ZipForm.h"
#include "transfer/MIDIConnectionsControl.h"
#include "midi/MidiInput.h"
#include "midi/MidiLink.h"
#include "model/Configuration.h"
#include "model/DataFiles.h"
#include "model/ModelCodes.h"
#include "model/ValueFormatter.h"
#include "platform/AdminRights.h"
#include "platform/PackageLauncher.h"
#include "platform/SingleInstance.h"
#include "settings/ColoursControl.h"
#include "settings/FileStatusControl.h"
#include "settings/SettingsPanels.h"
#include "settings/SystemRename.h"
#include "shell/DialogsInFront.h"
#include "shell/FrameWatch.h"
#include "shell/HostInterface.h"
#include "shell/PlugInContract.h"
#include "shell/PlugInHost.h"
#include "shell/ProgramBankWindows.h"
#include "foundation/ProgramArt.h"
#include "foundation/ProgramVersion.h"
#include "shell/HelpWindow.h"
#include "shell/InfoControl.h"
#include "shell/MainMenuTables.h"
#include "shell/MenuForm.h"
#include "foundation/ShellPainting.h"
#include "shell/StartupRules.h"
#include "shell/StartupStatusForm.h"

namespace tnr {

namespace {

constexpr int kTwips = 15;

QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool FolderExists(const std::string& path) { return !path.empty() && QFileInfo(FromPath(path)).isDir(); }

}  // namespace

// The program's own document windows: text and zip windows of the file windows, bank and preset
// windows of the bank window's factory.
class Application::ProgramMaker : public DocumentMaker {
 public:
  ProgramMaker(std::unique_ptr<FileWindows>& files, const BankWindowFactory& banks, const int32_t& newWindowFormat)
      : files_(files), banks_(banks), newWindowFormat_(newWindowFormat) {}
  OpenDocumentWindow* MakeBankWindow(const std::string& key) override {
    return banks_.makeBankWindow ? banks_.makeBankWindow(key, newWindowFormat_) : nullptr;
  }
  bool LoadSyxFile(OpenDocumentWindow& window, const std::string& path, const std::string& name,
                   bool alreadyInMemory, bool setCreator, FileTypeCode fileType) override {
    return banks_.loadSyxFile && banks_.loadSyxFile(window, path, name, alreadyInMemory, setCreator, fileType);
  }
  OpenDocumentWindow* MakeTextWindow(const std::string& realName, const std::string& displayName, bool inMemory,
                                     bool fixedFont) override {
    return files_ ? files_->OpenTextWindow(realName, displayName, inMemory, fixedFont) : nullptr;
  }
  OpenDocumentWindow* MakeZipWindow(const std::string& realName, const std::string& displayName,
                                    bool fromMemory) override {
    return files_ ? files_->OpenZipWindow(realName, displayName, fromMemory) : nullptr;
  }
  OpenDocumentWindow* MakePresetWindow(int32_t model, const std::string& key) override {
    return banks_.makePresetWindow ? banks_.makePresetWindow(model, key) : nullptr;
  }

 private:
  std::unique_ptr<FileWindows>& files_;
  const BankWindowFactory& banks_;
  const int32_t& newWindowFormat_;
};

// The main window as a plug-in run from it sees it.
class Application::MainAddInSide : public AddInMainWindow {
 public:
  explicit MainAddInSide(QPointer<MenuForm>& form) : form_(form) {}
  QObject* AddInOwner() override { return form_; }
  QRect FrameGeometry() const override { return form_ ? form_->frameGeometry() : QRect(); }
  void RestoreFocus() override {
    if (!form_) return;
    form_->activateWindow();
    form_->setFocus();
  }

 private:
  QPointer<MenuForm>& form_;
};

Application::Application(SettingsStore& user, SettingsStore& machine, MidiPorts ports, ApplicationFolders folders,
                         UserMessages& messages, DocumentMaker* maker, BankWindowFactory banks)
    : sharedArt_(std::make_unique<SharedProgramArt>()),
      folders_(std::move(folders)),
      ports_(ports),
      userStore_(user),
      registry_(user, machine),
      messages_(messages),
      themes_(registry_, SystemColoursOf(QApplication::palette())),
      states_(user) {
  bankState_.BankWindowHeights.fill(kDefaultWindowHeight);
  // A settings file that cannot be written would look saved until the next start: the user hears
  // of it once a run, from the event loop (a write may come in the middle of anything). So does a
  // user whose settings file lost a line it could not read.
  userStore_.trouble = [this](SettingsTrouble what, const std::string& where) {
    const bool dropped = what == SettingsTrouble::kLineDropped;
    if (std::exchange(dropped ? settingsLineDroppedTold_ : settingsNotSavedTold_, true)) return;
    std::string text;
    switch (what) {
      case SettingsTrouble::kLineDropped:
        text = "A line of the settings file\r\n" + where +
               "\r\ncould not be read and was dropped. The rest of the settings were read, and changes to the "
               "settings are saved.";
        break;
      case SettingsTrouble::kFileNotWritable:
        text = "Your settings cannot be saved: the settings file\r\n" + where + "\r\ncannot be written.";
        break;
      case SettingsTrouble::kFolderNotWritable:
        text = "Your settings cannot be saved: the folder\r\n" + where +
               "\r\nthat holds the settings file cannot be written.";
        break;
      case SettingsTrouble::kKeyNotWritable:
        text = "Your settings cannot be saved: the settings (registry key\r\n" + where + ")\r\ncannot be written.";
        break;
    }
    if (!dropped) text += " Changes to the settings are lost when Tonarium closes.";
    QTimer::singleShot(0, &notices_, [this, text, dropped] {
      messages_.ShowMessage(text, dropped ? MessageIcon::kInformation : MessageIcon::kExclamation, 0);
    });
  };
  link_ = std::make_unique<MidiLink>(ports, timers_, user, midiSettings_, log_, systemData_);
  input_ = std::make_unique<MidiInput>(link_->Input(), timers_, midiSettings_, log_, buffer_, user);
  inputConnection_ = ConnectMidiInput(*link_, *input_);
  bankFactory_ = std::move(banks);
  if (!maker) {
    ownMaker_ = std::make_unique<ProgramMaker>(fileWindows_, bankFactory_, newWindowFormat_);
    maker = ownMaker_.get();
  }
  maker_ = maker;
  windows_ = std::make_unique<DocumentWindows>(*maker_, names_, newWindowFormat_, loaded_);
  files_ = std::make_unique<OpenFileContext>(
      OpenFileContext{buffer_, names_, *windows_, messages_, newWindowFormat_, {}, {}});
  help_ = std::make_unique<HelpViewer>(folders_.helpFolder, messages_);
  dialogsInFront_ = std::make_unique<DialogsInFront>();
  // 1: the status window exists from the first moment; it takes the program font as it loads.
  status_ = std::make_unique<StartupStatusForm>(font_);
}

Application::~Application() {
  userStore_.trouble = nullptr;
  // Windows still open (a start that stopped early, or a test) go before what they work with.
  for (OpenDocumentWindow* w : windows_->Windows()) delete w->Widget();
  if (banks_) banks_->SetEditor(nullptr);
  editor_.reset();
  delete form_.data();
  link_->CloseMIDIInput();
  link_->CloseMIDIOutput();
  plugInConnection_.reset();
  banks_.reset();
  details_.reset();
  categoryServices_.reset();
}

MenuForm* Application::MainWindow() const { return form_; }
StartupStatusForm* Application::StatusWindow() const { return status_.get(); }

void Application::SetConfigurationWriteLimit(size_t limit) {
  if (configuration_) configuration_->SetWriteLimit(limit);
}

void Application::SetStatus(const char* text) {
  statusTexts_.emplace_back(text);
  if (status_) status_->SetStatus(QString::fromLatin1(text));
}

void Application::ChooseDataFolder() {
  const std::string lost = "\r\nThe configuration and the web shortcuts of this session are not saved.";
  if (folders_.dataFolder.empty()) {
    // The user's own folder: one user's data is never planted by another, nor put into the
    // program folder, which all users share.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.local/share/Kelvarin/Tonarium");
    folders_.dataFolder = ToPath(folder);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folders_.dataFolder), error);
    if (error || !FolderExists(folders_.dataFolder)) {
      dataFolderProblem_ = "The folder for your Tonarium data cannot be made:\r\n" + folders_.dataFolder + "\r\n(" +
                           (error ? error.message() : std::string("It is no folder")) + ")" + lost;
      return;
    }
  }
  // A folder that takes no new file is found now, not at the close when the session is over.
  QTemporaryFile probe(FromPath(folders_.dataFolder) + QStringLiteral("/.tnr-probe-XXXXXX"));
  if (!probe.open())
    dataFolderProblem_ = "The folder for your Tonarium data cannot be written:\r\n" + folders_.dataFolder + "\r\n(" +
                         probe.errorString().toStdString() + ")" + lost;
}

int Application::Start(const std::string& commandLine) {
  const std::string path = CommandLinePath(commandLine);
  return Start(path.empty() ? std::vector<std::string>{} : std::vector<std::string>{path});
}

int Application::Start(const std::vector<std::string>& files) {
  const std::string& program = folders_.programFolder;
  // 3: program-wide start values are the members' own.
  // 5: the background picture, when the program folder has one, and the status window shown.
  const std::string back = MakeFilePath("backimage.jpg", "", program);
  if (FileExists(back)) status_->ShowBackImage(QPixmap(FromPath(back)));
  status_->show();
  status_->repaint();
  // 6: the plug-ins' folder.
  if (!folders_.plugInsFolder.isEmpty()) QDir().mkpath(folders_.plugInsFolder);
  SetStatus("Initialising data...");
  ChooseDataFolder();
  configuration_ = std::make_unique<Configuration>(systemData_, userStore_, program, folders_.dataFolder);
  // 13: without usable data files the program cannot run; a damaged configuration of the user's
  // own may be set aside.
  if (const DataFilesStart loaded = LoadDataFilesForStart(data_, *configuration_, messages_); !loaded.run) {
    status_.reset();
    if (!loaded.stopMessage.empty()) messages_.ShowMessage(loaded.stopMessage, MessageIcon::kCritical, kDataFilesHelp);
    return 1;
  }

  SetStatus("Retrieving program settings...");
  firstRun_ = FirstRunCopy(registry_, FileExists, FolderExists);
  ReadSettings();
  ReadRecentFiles(registry_, recent_, FileExists);
  const std::vector<std::string> entries = TakeWindowStates(registry_, FileExists);

  // 23: the main window, loaded but not yet shown.
  RegisterShellPanels(panels_, font_, themes_);
  context_ = std::make_unique<MainWindowContext>(MainWindowContext{
      *link_, *files_, *windows_, registry_, *configuration_, recent_, favourites_, themes_, loaded_, font_, dialogs_,
      panels_, shutdown_, opener_, program});
  form_ = new MenuForm(*context_);
  form_->setWindowIcon(status_->windowIcon());
  form_->showHelpContents = [this] { help_->ShowHelp(0); };
  help_->SetOwner(form_);
  form_->closeRequested = [this] { return ShutDown(); };
  host_ = std::make_unique<MainWindowHost>(*form_, *windows_, shutdown_, recent_, documentSettings_);
  documentServices_ = std::make_unique<DocumentServices>(DocumentServices{
      *host_, *files_, states_, themes_, appearance_, loaded_, dialogs_, font_, timers_});
  fileWindows_ = std::make_unique<FileWindows>(*documentServices_);
  windows_->placeNewWindow = [this](QWidget& w) { PlaceNewWindow(w); };
  link_->makeLogWindow = [this] { return fileWindows_->MakeMidiDebugWindow(log_); };
  PlaceMainWindow();
  std::string heights;
  if (registry_.GetRegValue(RegRoot::CurrentUser, "Multi", "WinHeights", heights))
    bankState_.BankWindowHeights = ParseWinHeights(heights);
  themes_.LoadPatchListSettings();

  SetStatus("Checking MIDI settings...");
  link_->CheckMIDIPorts();
  SetStatus("Looking for add-ins...");
  LoadPlugIns();
  MakeBankWindows();
  RegisterPanels();
  SetStatus("Loading web shortcuts...");
  webLinks_ = LoadWebLinks(favourites_, folders_.dataFolder, program);
  SetStatus("Initialising editor...");
  MakeEditor();
  SetStatus("Initialising editor graphics...");
  if (FileExists(back)) {
    if (const QLabel* picture = status_->BackImage()) editor_->SetBackPicture(picture->pixmap());
  } else {
    editor_->ClearBackPicture();
  }
  SetStatus("Loading previous windows...");
  SetStatus("Ready.");
  status_->HideProgress();
  std::vector<std::string> tried;  // the files opened, or refused, in this start
  RestoreWindows(entries, tried);

  // 32: the main window takes over from the status window.
  status_.reset();
  form_->show();
  started_ = true;
  if (!dataFolderProblem_.empty()) messages_.ShowMessage(dataFolderProblem_, MessageIcon::kExclamation, 0);
  if (const std::string problem =
          WebLinksReadProblem(webLinks_, dataFolderProblem_.empty() ? folders_.dataFolder : std::string());
      !problem.empty())
    messages_.ShowMessage(problem, MessageIcon::kExclamation, 0);

  // 33: the files named on the command line, each opened as a new window and remembered; one
  // that came back with the last run's windows is only brought forward.
  for (const std::string& given : files) {
    // Named as the window and the recent files keep it: whole and clean.
    std::error_code ec;
    const std::string path = DocumentPath(given, std::filesystem::current_path(ec).string());
    if (path.empty()) continue;
    if (windows_->ActivateOpenFile(path)) {
      recent_.AddRecentFile(path);
      continue;
    }
    windows_->ClearRequestingWindow();
    if (OpenAtStart(path, tried)) recent_.AddRecentFile(path);
  }

  // 34: a saved MIDI device that has gone: the connections panel and a word to the user.
  if (const std::string warning = VanishedPortMessage(midiSettings_); !warning.empty()) {
    form_->ShowConnections();
    messages_.ShowMessage(warning, MessageIcon::kExclamation, 0);
  }
  return 0;
}

void Application::LoadPlugIns() {
  // The one host object for every plug-in, then the plug-ins of the program's own folder.
  const ProgramVersion v = CurrentProgramVersion();
  formatter_ = std::make_unique<ValueFormatter>(data_, systemData_);
  interface_ = std::make_unique<cInterface>(
      HostServices{*formatter_, *link_, systemData_, data_, themes_, font_, favourites_},
      PackVersion(v.major, v.minor, v.revision));
  plugIns_ = std::make_unique<PlugInHost>(*interface_, messages_);
  mainAddIn_ = std::make_unique<MainAddInSide>(form_);
  if (!folders_.plugInsFolder.isEmpty()) plugIns_->LoadPlugIns(folders_.plugInsFolder);
  // The running plug-in takes the unit's pedals and hears when the queue runs empty; without one
  // the pedals edit the editor's page while the editor is shown.
  plugInConnection_ = std::make_unique<PlugInHostConnection>(
      *plugIns_, *link_, *input_, [this]() -> EditTarget* { return editor_ ? editor_->PedalTarget() : nullptr; });
  form_->systemDataAddIn = [this] { return plugIns_->SystemDataAddIn(); };
  form_->runAddIn = [this](int32_t number, int32_t format) { plugIns_->RunAddIn(*mainAddIn_, number, format); };
  form_->addInList = [this] {
    const AddInListing listing = plugIns_->AddInList();
    std::vector<DetailEntry> entries;
    for (const AddInListRow& row : listing.rows) {
      DetailEntry e;
      e.text = row.text.toStdString();
      e.key = row.key.toStdString();
      e.icon = row.icon ? kIconAddIn : kIconNone;
      e.columns[0] = row.version.toStdString();
      entries.push_back(std::move(e));
    }
    form_->SetDetailEntries(std::move(entries), listing.headings ? listing.columns : QStringList());
    form_->SizeListColumns(2);
  };
}

void Application::MakeBankWindows() {
  ProgramBankContext c{data_,      systemData_,  messages_,          *fileWindows_, *link_,    *input_,
                       midiSettings_, userStore_, registry_,         timers_,       buffer_,   *files_,
                       *windows_,  *form_,       *host_,             states_,       themes_,   appearance_,
                       loaded_,    dialogs_,     font_,              bankState_,    *help_,    *plugIns_,
                       documentSettings_,        newWindowFormat_, folders_.programFolder};
  banks_ = std::make_unique<ProgramBankWindows>(c);
  // The pedals' CTL switch steps the way the model of the window activated last asks.
  bankState_.ActiveWindowIsGT10Set = [this](bool gt10) { input_->SetGT10Window(gt10); };
  // Every bank window shows its details panel beside the grid.
  BankDetailsServices details{themes_,
                              font_,
                              *formatter_,
                              ports_,
                              [this](int32_t topic) { help_->ShowHelp(topic); },
                              [this] {
                                std::string info;
                                registry_.GetRegValue(RegRoot::CurrentUser, "Settings", "UserInfo", info);
                                return info;
                              },
                              {}};
  details.hover = &hover_;  // the harmonist and auto-riff windows light their FX choice with it
  details_ = std::make_unique<BankDetailsFactory>(std::move(details));
  details_->Install(banks_->Services());
  // The one GT-10 category window, and the fading of the categories it filters in every grid.
  categoryServices_ = std::make_unique<CategoryFormServices>(
      CategoryFormServices{categoryFilter_, systemData_, *formatter_, themes_, font_, hover_,
                           [this](int32_t topic) { help_->ShowHelp(topic); }, SendThroughLink(*link_), {}});
  InstallCategoryWindow(banks_->Services(), *categoryServices_);
  // Tests that bring bank windows of their own keep them.
  if (!bankFactory_.makeBankWindow) bankFactory_ = banks_->Factory();
}

// The one editor window, loaded hidden; the bank windows open their patches in it.
void Application::MakeEditor() {
  editor_ = std::make_unique<EditForm>(EditFormServices{*link_, timers_, data_, font_, loaded_,
                                                        ProgramValueText(*formatter_), &hover_,
                                                        [this](int32_t topic) {
                                                          if (help_) help_->ShowHelp(topic);
                                                        },
                                                        formatter_.get(), &systemData_, &themes_});
  banks_->SetEditor(editor_.get());
}

void Application::RegisterPanels() {
  banks_->RegisterTransferPanels(panels_);
  // A panel registered already (a test's) stays.
  if (!panels_.Has(kConnectionsPanel))
    RegisterMidiPanels(panels_, MidiConnectionsContext{*link_, midiSettings_, log_, systemData_, userStore_,
                                                       *formatter_, font_, themes_, hover_});
  RegisterSettingsPanels(panels_,
                         SettingsPanelServices{registry_, font_, themes_, hover_,
                                               [this](int32_t topic) { help_->ShowHelp(topic); }},
                         documentSettings_, dialogs_);
  RegisterUpdateCheck();
  form_->makeRenameDialog = [this](QWidget* owner) -> QDialog* {
    return new SystemRename(registry_, *configuration_, font_, themes_, owner);
  };
  RegisterColoursPanel(panels_,
                       SettingsPanelServices{registry_, font_, themes_, hover_,
                                             [this](int32_t topic) { help_->ShowHelp(topic); }},
                       ColoursPanelServices{themes_, appearance_, [this] { DrawAllBankGrids(loaded_); }});
}

void Application::RegisterUpdateCheck() {
  UpdateCheckServices update{buffer_, messages_, folders_.programFolder, folders_.plugInsFolder};
  update.uiVersion = data_.uiVersion;
  update.sysVersion = data_.sysVersion;
  update.plugInVersion = [this](const QString& name) { return plugIns_->InstalledPlugInVersion(name); };
  update.plugInNames = [this] { return plugIns_->InstalledPlugInNames(); };
  update.hasAdminRights = [] { return HasAdminRights(); };
  update.defaultStatusAddress =
      updateAddress_.isEmpty() ? QUrl(QString::fromLatin1(kHomePageAddress)).resolved(QUrl(QStringLiteral("/tnr/status.txt")))
                               : updateAddress_;
  // The installer starts only once the main window has closed as Exit closes it (windows may
  // refuse); the program then ends.
  launcher_ = SystemPackageLauncher();
  if (launcher_)
    update.startUpdate = [this](const UpdatePackage& package) {
      return HandOverUpdate(package, [this] { return form_ && form_->close(); }, *launcher_, messages_);
    };
  RegisterUpdateCheckPanel(panels_,
                           SettingsPanelServices{registry_, font_, themes_, hover_,
                                                 [this](int32_t topic) { help_->ShowHelp(topic); }},
                           update);
}

void Application::ReadSettings() {
  // The MIDI settings (with "SyncPatchNum" on by default only on the first run).
  midiSettings_.Load(userStore_, firstRun_);
  // A start-up folder that has gone is forgotten; one saved the way of earlier releases is saved
  // again as the file system names it, where the file dialogs and the settings panel read it.
  std::string directory;
  bool earlierForm = false;
  if (registry_.GetRegPath(RegRoot::CurrentUser, "Startup", "Directory", directory, FolderExists, &earlierForm) &&
      !directory.empty()) {
    if (!FolderExists(directory))
      registry_.SetRegPath(RegRoot::CurrentUser, "Startup", "Directory", std::string());
    else if (earlierForm)
      registry_.SetRegPath(RegRoot::CurrentUser, "Startup", "Directory", directory);
  }
  int32_t click = 255;
  if (!registry_.GetRegValue(RegRoot::CurrentUser, "Lumen\\Settings", "Click", click)) click = 255;
  documentSettings_.ZipSingleClick = (click & 8) != 0;
  documentSettings_.ClickBit16 = (click & 16) != 0;
  int32_t prompts = 7;
  if (registry_.GetRegValue(RegRoot::CurrentUser, "Multi", "FileSavePrompts", prompts)) documentSettings_.FileSavePrompts = prompts;
  themes_.LoadColourSettings();
  themes_.SetShadingColours();
}

void Application::PlaceMainWindow() {
  int32_t left = 0, top = 0;
  const bool hasLeft = registry_.GetRegValue(RegRoot::CurrentUser, "Window", "Left", left);
  const bool hasTop = registry_.GetRegValue(RegRoot::CurrentUser, "Window", "Top", top);
  if (!hasLeft && !hasTop) return;
  const QPoint now = form_->pos();
  ScreenRect r{hasLeft ? left / kTwips : now.x(), hasTop ? top / kTwips : now.y(), form_->width(), form_->height()};
  // A place that is on no screen any more (a screen taken away) moves onto the nearest one.
  r = PlaceOnScreens(r, AvailableScreens());
  form_->move(r.x, r.y);
}

void Application::Place(OpenDocumentWindow& window, int32_t left, int32_t top, int32_t state) {
  QWidget* w = window.Widget();
  if (!w) return;
  // Where the last run left it, as far as it then lies wholly on a screen.
  const QMargins m = FrameOf(*w, form_);
  const ScreenRect frame{left / kTwips, top / kTwips, w->width() + m.left() + m.right(),
                         w->height() + m.top() + m.bottom()};
  const ScreenRect kept = KeepWhollyOnScreens(frame, AvailableScreens());
  PutFrameAt(*w, kept, m);
  FrameWatch::Watch(*w, form_, QPoint(kept.x, kept.y));
  if (state == 1) w->setWindowState(w->windowState() | Qt::WindowMinimized);
  if (state == 2) w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

OpenDocumentWindow* Application::OpenAtStart(const std::string& path, std::vector<std::string>& tried) {
  // A file is asked about once: a window of it came back already, or the user refused it.
  for (const std::string& t : tried)
    if (SameDocumentPath(t, path)) return nullptr;
  tried.push_back(path);
  const FileNamedMessages::Scope about(messages_, path);
  std::string name = path, real = path;
  FileTypeCode type = FileTypeCode::kUnknown;
  return dynamic_cast<OpenDocumentWindow*>(OpenFileByType(*files_, name, real, false, type, false));
}

void Application::RestoreWindows(const std::vector<std::string>& entries, std::vector<std::string>& tried) {
  for (const std::string& text : entries) {
    SavedWindowState e;
    const EntryParse parse = ParseWindowState(text, e);
    if (parse == EntryParse::kMalformed) return;
    if (parse == EntryParse::kSkip) continue;
    try {
      OpenDocumentWindow* window = nullptr;
      if (e.kind == '5') {
        // The preset windows are numbered by the models' order from 1.
        const int slot = ModelSlot(e.model);
        if (slot < 0) continue;
        window = windows_->OpenPresets(slot + 1);
      } else {
        // An entry without its folder names no file for certain: it is not reopened.
        const std::string path = DocumentPath(e.path);
        if (path.empty() || !FileExists(path)) continue;
        if (e.kind != '2' && e.kind != '3') windows_->ClearRequestingWindow();
        window = OpenAtStart(path, tried);
      }
      if (!window) continue;
      Place(*window, e.left, e.top, e.state);
      if (e.kind == '5' || e.kind == '6' || e.kind == '1')
        if (auto* bank = dynamic_cast<RestorableBankWindow*>(window)) bank->RestoreView(e.patchIndex, e.scrollValue, e.playedMark);
    } catch (const std::exception&) {
      // A window that cannot be reopened ends the reopening; those opened so far stay.
      return;
    }
  }
}

void Application::PlaceNewWindow(QWidget& w) {
  if (!form_) return;
  const QMargins m = FrameOf(w, form_);
  std::vector<ScreenRect> taken;
  for (OpenDocumentWindow* d : windows_->Windows())
    if (QWidget* other = d->Widget(); other && other != &w && other->isVisible())
      taken.push_back(RectOf(other->frameGeometry()));
  const ScreenRect frame =
      tnr::PlaceNewWindow(w.width() + m.left() + m.right(), w.height() + m.top() + m.bottom(),
                          RectOf(form_->frameGeometry()), taken, AvailableScreens());
  PutFrameAt(w, frame, m);
  FrameWatch::Watch(w, form_, QPoint(frame.x, frame.y));
}

void Application::TakeHandedOverPaths(const std::vector<std::string>& paths) {
  if (!form_) return;
  DocumentWindows::Activate(form_, true);
  for (const std::string& path : paths)
    if (!path.empty()) form_->OpenHandedOverPath(path);
}

void Application::TakeHandedOverPath(const std::string& path) {
  TakeHandedOverPaths(path.empty() ? std::vector<std::string>{} : std::vector<std::string>{path});
}

void Application::ReceiveHandOvers(SingleInstance& instance) {
  instance.SetReceiver([this](const std::vector<std::string>& paths) { TakeHandedOverPaths(paths); },
                       [this] { return started_ && form_ && !shutdown_.Closing; });
}

void Application::SaveInitState() {
  shutdown_.CloseCancelled = false;
  shutdown_.Closing = true;
  shutdown_.WindowStateCount = 0;
  states_.InitStateCount = 0;
  registry_.CreateRegKey(RegRoot::CurrentUser, InitStateEntries::kSection);
  // The category window belongs to no bank window: it closes first.
  if (QWidget* filter = banks_ ? banks_->Services().categories.FilterForm.data() : nullptr) filter->close();
  // The windows close in the order they were opened, which is the order they come back in.
  std::vector<QPointer<QWidget>> open;
  for (OpenDocumentWindow* w : windows_->Windows())
    if (w->Widget()) open.emplace_back(w->Widget());
  for (const QPointer<QWidget>& w : open) {
    if (shutdown_.CloseCancelled) break;
    if (w) w->close();
  }
  // Windows that closed go at once, so that none is left half gone behind the main window.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  shutdown_.WindowStateCount = states_.InitStateCount;
  if (shutdown_.CloseCancelled) {
    shutdown_.WindowStateCount = 0;
    shutdown_.Closing = false;
    // The windows that closed before the cancel left the main window's lists unrefreshed.
    if (form_) form_->StartFormCountTimer();
  }
  registry_.SetRegValue(RegRoot::CurrentUser, "Multi", "InitState", shutdown_.WindowStateCount);
}

bool Application::ShutDown() {
  SaveInitState();
  if (shutdown_.CloseCancelled) return false;
  status_.reset();
  form_->AbortPanels();
  QApplication::processEvents();
  link_->CloseMIDIInput();
  link_->CloseMIDIOutput();
  // A minimised window's place says nothing; the last one stays.
  if (!form_->isMinimized()) {
    registry_.CreateRegKey(RegRoot::CurrentUser, "Window");
    registry_.SetRegValue(RegRoot::CurrentUser, "Window", "Left", form_->frameGeometry().x() * kTwips);
    registry_.SetRegValue(RegRoot::CurrentUser, "Window", "Top", form_->frameGeometry().y() * kTwips);
  }
  SaveSessionState();
  if (finished) finished();
  return true;
}

void Application::SaveSessionState() {
  registry_.CreateRegKey(RegRoot::CurrentUser, "Multi");
  SaveWinHeights(registry_, bankState_.BankWindowHeights);
  SaveRecentFiles(registry_, recent_);
  themes_.SaveColourSettings();
  // Without a data folder nothing is saved there (the user was told at the start), and nothing
  // goes anywhere else in its place.
  if (dataFolderProblem_.empty()) {
    SaveChangedWebLinks(favourites_, webLinks_, folders_.dataFolder, messages_);
    // The configuration holds the unit's system data: it is written when it changed, a save that
    // fails is told (the reason names the file), and the program still ends.
    if (const Outcome saved = configuration_->SaveConfiguration(); !saved)
      messages_.ShowMessage("Error while trying to save the configuration\r\n(" + saved.Reason() + ")",
                            MessageIcon::kExclamation, 0);
  }
  // The editor goes last: its unload switches the update link off and writes nothing back.
  if (editor_) {
    editor_->Unload();
    if (banks_) banks_->SetEditor(nullptr);
    editor_.reset();
  }
}

std::optional<int> HandOverToRunningProgram(SingleInstance& instance, const std::vector<std::string>& paths,
                                            UserMessages& messages, int timeoutMs) {
  const HandOverResult result = instance.HandOver(paths, timeoutMs);
  if (result == HandOverResult::kNoProgram) return std::nullopt;
  if (result == HandOverResult::kTaken) return 0;
  messages.ShowMessage(HandOverNotTakenText(result, paths), MessageIcon::kExclamation, 0);
  return 1;
}

}  // namespace tnr
