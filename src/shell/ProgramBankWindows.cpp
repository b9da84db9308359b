/*
 * Wires the program-wide context into the objects each bank window is given, through small adapter
 * classes that find a bank document among the open windows and pass the call on to the main
 * window, the editor, the load-one panel or the bulk-receive panel. The constructor builds the
 * members in their declared order, and each one takes references only to members made before it.
 * The captions, question and unit sender feed the bank services, the three sides feed the command
 * context, and both of those feed the form services. The lambdas handed out by Factory and
 * RegisterTransferPanels capture this, so they must not outlive the object.
 */
#include "shell/ProgramBankWindows.h"

#include "files/FileTypes.h"
#include "files/SpreadsheetExport.h"
#include "transfer/BulkFromPcControl.h"
#include "transfer/BulkToPcControl.h"
#include "transfer/LoadOnePatch.h"
#include "transfer/LoadOnePatchControl.h"
#include "model/ValueFormatter.h"
#include "shell/ExportProgressWindow.h"
#include "shell/HelpWindow.h"
#include "shell/MainMenuTables.h"
#include "shell/MenuForm.h"
#include "shell/PlugInHost.h"

namespace tnr {

namespace {

// Null when the window is not a bank window (a text or zip window) or is itself null, since
// dynamic_cast of a null pointer yields null.
SyxForm* BankFormOf(OpenDocumentWindow* window) { return dynamic_cast<SyxForm*>(window); }

}  // namespace

// A new caption is made unique among the captions of the other bank, text and zip windows.
class ProgramBankWindows::Captions : public WindowCaptions {
 public:
  explicit Captions(const DocumentWindows& windows) : windows_(windows) {}
  // True when another bank window's document has this caption, or when a non-bank window's widget
  // title matches it. The document itself is skipped, so keeping its own caption is not a clash.
  bool CaptionInUse(const std::string& caption, const BankDocument& self) const override {
    for (OpenDocumentWindow* w : windows_.Windows()) {
      if (SyxForm* form = BankFormOf(w)) {
        if (&form->Document() != &self && form->Document().Caption() == caption) return true;
      } else if (QWidget* widget = w->Widget(); widget && widget->windowTitle().toStdString() == caption) {
        return true;
      }
    }
    return false;
  }
  // Finds the bank window that shows self, if any, and passes it as the window to skip, so that a
  // file open only in self does not count as shown elsewhere.
  std::string WindowShowingFile(const std::string& path, const BankDocument& self) const override {
    const DocumentWindow* except = nullptr;
    for (OpenDocumentWindow* w : windows_.Windows())
      if (SyxForm* form = BankFormOf(w); form && &form->Document() == &self) except = w;
    return windows_.CaptionOfWindowShowing(path, except);
  }

 private:
  // Held by reference, so the DocumentWindows must outlive these captions.
  const DocumentWindows& windows_;
};

// What the main window does for a bank window.
class ProgramBankWindows::MainSide : public BankMainWindow {
 public:
  explicit MainSide(const ProgramBankContext& c) : c_(c) {}

  // Does nothing for a document with no loaded form. Otherwise it opens the bulk-send panel titled
  // with the patch format (a format of 8 gives "Bulk Send to GT-8"). When that panel is a
  // BulkFromPcControl, it also has the panel count the messages to send.
  void StartBulkSend(BankDocument& window) override {
    SyxForm* form = SyxForm::Find(c_.loaded, window);
    if (!form) return;
    const QString title = QStringLiteral("Bulk Send to GT-%1").arg(window.PatchFormat());
    if (auto* panel = qobject_cast<BulkFromPcControl*>(c_.form.ShowInitiatedPanel(kBulkSendPanel, title, form, false)))
      panel->CalcNumMessages();
  }
  void OpenPresets(int32_t i) override { c_.form.OpenPresets(i); }
  void ShowMenuTheme(int32_t theme) override {
    c_.appearance.ShowMenuTheme(theme, c_.themes.CurrentSystemTheme);
  }
  bool BankToolbarVisible() const override { return c_.themes.Bars.BankToolbar; }
  // Stores the choice in the themes' bars before applying it, so BankToolbarVisible reads back the
  // shown state.
  void ShowHideToolbar(bool visible) override {
    c_.themes.Bars.BankToolbar = visible;
    c_.appearance.ShowHideToolbar(visible, kBarsBank);
  }
  bool BankMenuBarVisible() const override { return c_.themes.Bars.BankMenus; }
  // Like the toolbar: the setting is stored first, then the bank menus are shown or hidden.
  void ShowHideMenus(bool visible) override {
    c_.themes.Bars.BankMenus = visible;
    c_.appearance.ShowHideMenus(visible, kBarsBank);
  }
  void ShowAddIns() override { c_.form.ShowAddIns(); }
  void ShowHelp() override { c_.help.ShowHelp(); }
  void RunAddInOnPatch(BankDocument& window, int32_t index) override {
    if (SyxForm* form = SyxForm::Find(c_.loaded, window)) c_.plugIns.RunAddInOnPatch(form->AddIns(), index);
  }
  void AddRecentFile(const std::string& path) override { c_.host.AddRecentFile(path); }
  // Bit 4 of the save prompts' setting lists every parameter in the patch report.
  bool ReportListsAll() const override { return (c_.documentSettings.FileSavePrompts & 4) != 0; }

 private:
  // A reference to the ProgramBankWindows' own copy of the context, which lives as long as this
  // side does.
  const ProgramBankContext& c_;
};

// The one editor window, which the application makes after the bank windows' side exists; until
// it is given, a double click opens nothing and no window's patch is being edited.
class ProgramBankWindows::EditorForwarder : public PatchEditorWindow {
 public:
  // Passing nullptr again returns every call to the no-editor answers.
  void SetEditor(PatchEditorWindow* editor) { editor_ = editor; }
  // Each forwarding method gives a fixed answer when editor_ is null: false, nullptr or 0, or
  // nothing at all for the void calls.
  bool SetSource(BankDocument& owner, cPatch& patch, int32_t initFxNum) override {
    return editor_ && editor_->SetSource(owner, patch, initFxNum);
  }
  bool Edits(const BankDocument& owner) const override { return editor_ && editor_->Edits(owner); }
  void WindowClosed(const BankDocument& owner) override {
    if (editor_) editor_->WindowClosed(owner);
  }
  bool IsVisible() const override { return editor_ && editor_->IsVisible(); }
  void TakeFocus() override {
    if (editor_) editor_->TakeFocus();
  }
  void CancelEditing() override {
    if (editor_) editor_->CancelEditing();
  }
  const cPatch* EditedPatch() const override { return editor_ ? editor_->EditedPatch() : nullptr; }
  bool HoldsEdits() override { return editor_ && editor_->HoldsEdits(); }
  void PlayLoaded() override {
    if (editor_) editor_->PlayLoaded();
  }
  bool PlayEdited(const cPatch& patch) override { return editor_ && editor_->PlayEdited(patch); }
  bool KeepEdits() override { return editor_ && editor_->KeepEdits(); }
  // Unlike the other calls, with no editor there are no edits to hold back, so releasing them
  // succeeds.
  bool ReleaseEdits() override { return !editor_ || editor_->ReleaseEdits(); }
  void PatchRenamed(bool sent) override {
    if (editor_) editor_->PatchRenamed(sent);
  }
  void SetCaption(const std::string& caption) override {
    if (editor_) editor_->SetCaption(caption);
  }
  void OwnerCaptionChanged() override {
    if (editor_) editor_->OwnerCaptionChanged();
  }
  bool IsMinimized() const override { return editor_ && editor_->IsMinimized(); }
  void ShowNormal() override {
    if (editor_) editor_->ShowNormal();
  }
  // With no editor the size is 0 by 0.
  double Width() const override { return editor_ ? editor_->Width() : 0; }
  double Height() const override { return editor_ ? editor_->Height() : 0; }
  void ShowAt(int64_t x, int64_t y) override {
    if (editor_) editor_->ShowAt(x, y);
  }

 private:
  PatchEditorWindow* editor_ = nullptr;
};

// The main window's panel that asks the unit for one patch for a bank window's cell.
class ProgramBankWindows::LoadOneSide : public LoadOnePatchPanel {
 public:
  explicit LoadOneSide(const ProgramBankContext& c) : c_(c) {}
  // Opens the load-one panel over the document's form and remembers it. Returns false when the
  // document has no loaded form or when the panel shown is not a LoadOnePatchControl.
  bool ShowLoadOnePatch(BankDocument& window) override {
    SyxForm* form = SyxForm::Find(c_.loaded, window);
    if (!form) return false;
    const QString title = QString::fromStdString(LoadOnePatchTitle(window.PatchFormat()));
    panel_ = qobject_cast<LoadOnePatchControl*>(c_.form.ShowInitiatedPanel(kLoadOnePatchPanel, title, form, true));
    return panel_ != nullptr;
  }
  void RequestPatch(int32_t bank, int32_t patch, int32_t model) override {
    if (panel_) panel_->Transfer().RequestPatch(bank, patch, model);
  }

 private:
  const ProgramBankContext& c_;
  // A QPointer turns null once the panel is deleted, so a later RequestPatch then does nothing.
  QPointer<LoadOnePatchControl> panel_;
};

// The bulk-receive panel's side of the program: the open windows it may load into, and the load
// of what arrived, as opening received data does.
class ProgramBankWindows::ReceiveHost : public BulkReceiveHost {
 public:
  explicit ReceiveHost(const ProgramBankContext& c) : c_(c) {}

  // Returns one entry per open window in the order of Windows(), with null for a non-bank window,
  // so the indexes match the window list. A bank document's view is reused from the last call or
  // else made new. The views are held in views_, so the returned pointers stay valid until the
  // next call.
  std::vector<TransferWindow*> OpenWindows() override {
    std::vector<TransferWindow*> out;
    std::map<const BankDocument*, std::unique_ptr<BankTransferWindow>> kept;
    for (OpenDocumentWindow* w : c_.windows.Windows()) {
      SyxForm* form = BankFormOf(w);
      if (!form) {
        out.push_back(nullptr);
        continue;
      }
      BankDocument& doc = form->Document();
      auto found = views_.find(&doc);
      // Moving the view out leaves an empty entry in the old map, but that map is replaced as a
      // whole below.
      auto view = found != views_.end() ? std::move(found->second) : std::make_unique<BankTransferWindow>(doc);
      out.push_back(view.get());
      kept.emplace(&doc, std::move(view));
    }
    // Views of windows that have gone go with them.
    views_ = std::move(kept);
    return out;
  }

  // Points the next file open at the target's form. When the target is null, not a bank view, or
  // its document has no form, it clears the requesting window instead. It then opens the received
  // data by its type and returns the last parse of the bank window the data landed in, or nothing
  // when no bank window resulted.
  std::optional<ParseResult> OpenReceived(TransferWindow* target) override {
    SyxForm* into = nullptr;
    if (auto* view = dynamic_cast<BankTransferWindow*>(target)) into = SyxForm::Find(c_.loaded, view->Document());
    if (into) c_.windows.SetLoadTargetWindow(into);
    else c_.windows.ClearRequestingWindow();
    std::string name, path;
    FileTypeCode type = FileTypeCode::kUnknown;
    auto* window = BankFormOf(dynamic_cast<OpenDocumentWindow*>(OpenFileByType(c_.files, name, path, true, type, true)));
    // The window was for this load alone, whatever became of it.
    c_.windows.ClearRequestingWindow();
    if (!window) return std::nullopt;
    return window->LastParse();
  }

 private:
  const ProgramBankContext& c_;
  // Keyed by document address. Entries for windows that are no longer open drop out in
  // OpenWindows.
  std::map<const BankDocument*, std::unique_ptr<BankTransferWindow>> views_;
};

ProgramBankWindows::ProgramBankWindows(const ProgramBankContext& context)
    : context_(context),
      captions_(std::make_unique<Captions>(context.windows)),
      question_(context.messages),
      unit_(context.link),
      bank_{context.data,
            context.store,
            context.messages,
            context.reports,
            unit_,
            *captions_,
            question_,
            [&registry = context.registry] {
              // The user name is read from the registry each time the bank services call this, not
              // once at construction.
              std::string name;
              registry.GetRegValue(RegRoot::CurrentUser, "Settings", "UserName", name);
              return name;
            }},
      main_(std::make_unique<MainSide>(context_)),
      editor_(std::make_unique<EditorForwarder>()),
      loadOne_(std::make_unique<LoadOneSide>(context_)),
      commands_{clipboard_, drag_, context.midi, *main_, *editor_, *loadOne_, {}},
      services_{bank_,
                commands_,
                context.host,
                context.states,
                context.themes,
                context.loaded,
                context.dialogs,
                context.font,
                context.shared,
                PatchListLook{context.themes.PatchColours, context.themes.ListFont, context.font, nullptr},
                categories_,
                [&plugIns = context.plugIns] { return plugIns.PatchAddInCommands(); },
                {},
                [this](SyxForm& window) { return MakeWorkbook(window); }},
      windows_(services_, context.buffer, context.newWindowFormat),
      transfer_{context.link,     context.input,  context.buffer, context.midi,  context.userStore,
                context.messages, context.timers, context.themes, context.font},
      receive_(std::make_unique<ReceiveHost>(context_)) {}

// The category window belongs to no bank window: a window still open goes with the services it
// was made from.
ProgramBankWindows::~ProgramBankWindows() { delete categories_.FilterForm.data(); }

// The command context already holds this forwarder, so bank windows made before this call also
// reach the new editor.
void ProgramBankWindows::SetEditor(PatchEditorWindow* editor) { editor_->SetEditor(editor); }

// Each lambda captures this. makeBankWindow ignores its second argument, and loadSyxFile returns
// false for a window that is not a bank window.
BankWindowFactory ProgramBankWindows::Factory() {
  BankWindowFactory f;
  f.makeBankWindow = [this](const std::string& key, int32_t) -> OpenDocumentWindow* {
    return windows_.MakeBankWindow(key);
  };
  f.loadSyxFile = [this](OpenDocumentWindow& window, const std::string& path, const std::string& name,
                         bool alreadyInMemory, bool setCreator, FileTypeCode fileType) {
    SyxForm* form = BankFormOf(&window);
    return form && windows_.LoadSyxFile(*form, path, name, alreadyInMemory, setCreator, fileType);
  };
  f.makePresetWindow = [this](int32_t model, const std::string& key) -> OpenDocumentWindow* {
    return windows_.MakePresetWindow(model, key);
  };
  return f;
}

namespace {

// The spreadsheet export of one window with what it works with: the value texts of the program's
// data and the progress window.
class WindowWorkbook : public WorkbookExport {
 public:
  // The fields are built in their declared order: the formatter, then the progress window over the
  // bank window, then the export that uses both.
  WindowWorkbook(const ProgramBankContext& c, SyxForm& window)
      : formatter_(c.data, c.store),
        progress_(&window, c.themes, c.font),
        export_(c.programFolder, formatter_, c.messages, progress_) {}
  Outcome ExportWorkbook(const std::string& path, const PatchCollection& patches, const FileInfo& info,
                         int32_t model, const std::string& userName, double now) override {
    return export_.ExportWorkbook(path, patches, info, model, userName, now);
  }

 private:
  ValueFormatter formatter_;
  ExportProgressWindow progress_;
  SpreadsheetExport export_;
};

}  // namespace

// Called once per export through the services, so each export gets its own formatter and progress
// window.
std::unique_ptr<WorkbookExport> ProgramBankWindows::MakeWorkbook(SyxForm& window) {
  return std::make_unique<WindowWorkbook>(context_, window);
}

// For a non-bank window the returned reference always yields null. Otherwise copies of the
// reference share one view, which is returned only while the form still exists; this is checked at
// each call.
TransferWindowRef ProgramBankWindows::RefTo(OpenDocumentWindow* window) {
  SyxForm* form = BankFormOf(window);
  if (!form) return [] { return static_cast<TransferWindow*>(nullptr); };
  auto view = std::make_shared<BankTransferWindow>(form->Document());
  // The window deletes itself when it closes: from then on the panel serves nobody.
  return [alive = QPointer<SyxForm>(form), view]() -> TransferWindow* { return alive ? view.get() : nullptr; };
}

// Registers only names not yet in the registry, so an existing factory is kept on a second call.
// The load-one and bulk-send panels bind to whichever window the DocumentWindows names when the
// panel is made. The bulk-receive panel picks its target through ReceiveHost.
void ProgramBankWindows::RegisterTransferPanels(PanelRegistry& panels) {
  auto add = [&panels](const char* name, PanelRegistry::Factory make) {
    if (!panels.Has(name)) panels.Register(name, std::move(make));
  };
  add(kLoadOnePatchPanel, [this](QWidget* parent) -> DetailPanel* {
    return new LoadOnePatchControl(transfer_, RefTo(context_.windows.LoadOneWindow()), parent);
  });
  add(kBulkSendPanel, [this](QWidget* parent) -> DetailPanel* {
    return new BulkFromPcControl(transfer_, RefTo(context_.windows.BulkSendWindow()), parent);
  });
  add(kBulkReceivePanel,
      [this](QWidget* parent) -> DetailPanel* { return new BulkToPcControl(transfer_, *receive_, parent); });
}

}  // namespace tnr
