#pragma once
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bank/BankCommands.h"
#include "bank/BankWindows.h"
#include "bank/SyxForm.h"
#include "bank/BankTransferWindow.h"
#include "transfer/BulkToPc.h"
#include "transfer/TransferPanelParts.h"
#include "shell/Application.h"

namespace tnr {

class HelpViewer;
class LoadOnePatchControl;
class MenuForm;

// The program-wide objects the bank windows and the panels they start work with; the application
// owns them all.
struct ProgramBankContext {
  const ProgramData& data;
  SystemDataStore& store;
  UserMessages& messages;
  TextSink& reports;
  MidiLink& link;
  MidiInput& input;
  MidiSettings& midi;
  SettingsStore& userStore;
  Registry& registry;
  TimerFactory& timers;
  FileBuffer& buffer;
  OpenFileContext& files;
  DocumentWindows& windows;
  MenuForm& form;
  DocumentHost& host;
  WindowStateWriter& states;
  Themes& themes;
  Appearance& appearance;
  LoadedWindows& loaded;
  FileDialogs& dialogs;
  const ProgramFont& font;
  BankWindowsState& shared;
  HelpViewer& help;
  PlugInHost& plugIns;
  const DocumentSettings& documentSettings;
  const int32_t& newWindowFormat;
  const std::string& programFolder;  // the workbook layouts
};

// The program's bank windows: what every bank window is given (the unit sender, the captions of
// the other windows, the clipboard and drag, the main window's side, the load-one panel), the
// factory the document maker makes them with, and the transfer panels that they start from the
// main window (loading one patch, sending a bank) or that load into them (the bulk dump).
class ProgramBankWindows {
 public:
  explicit ProgramBankWindows(const ProgramBankContext& context);
  ~ProgramBankWindows();
  ProgramBankWindows(const ProgramBankWindows&) = delete;
  ProgramBankWindows& operator=(const ProgramBankWindows&) = delete;

  // New bank windows, their loads and the preset windows, for the document maker.
  BankWindowFactory Factory();
  // The panels of the transfers, each unless a panel of its name is registered already.
  void RegisterTransferPanels(PanelRegistry& panels);
  // The one editor window the bank windows open their patches in; nullptr: none.
  void SetEditor(PatchEditorWindow* editor);
  // What every bank window is given; `makeDetails` is the details panel's maker.
  SyxFormServices& Services() { return services_; }

 private:
  class Captions;
  class MainSide;
  class EditorForwarder;
  class LoadOneSide;
  class ReceiveHost;

  // A window's export to an Excel workbook, its progress shown over the window.
  std::unique_ptr<WorkbookExport> MakeWorkbook(SyxForm& window);
  // The transfer panels' view of a bank window, while the window lives.
  static TransferWindowRef RefTo(OpenDocumentWindow* window);

  ProgramBankContext context_;
  std::unique_ptr<Captions> captions_;
  AskedChecksumQuestion question_;
  LinkUnitSender unit_;
  BankServices bank_;
  PatchClipboard clipboard_;
  DragState drag_;
  std::unique_ptr<MainSide> main_;
  std::unique_ptr<EditorForwarder> editor_;
  std::unique_ptr<LoadOneSide> loadOne_;
  BankCommandContext commands_;
  CategoryWindowSlot categories_;
  SyxFormServices services_;
  BankWindows windows_;
  TransferServices transfer_;
  std::unique_ptr<ReceiveHost> receive_;
};

}  // namespace tnr
