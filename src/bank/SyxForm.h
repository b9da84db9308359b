#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bank/BankBars.h"
#include "bank/BankDetailsPanel.h"
#include "bank/BankCommands.h"
#include "bank/BankDocument.h"
#include "bank/BankWindowRules.h"
#include "bank/PatchList.h"
#include "documents/DocumentHost.h"
#include "files/OpenFile.h"
#include "foundation/Appearance.h"
#include "foundation/CommonDialogs.h"
#include "documents/DocumentWindows.h"

class QLabel;
class QSizeGrip;

namespace tnr {

class PatchScrollStrips;
class SyxForm;
class XPSlider;

// The GT-10 category window, one for the program, kept beside the GT-10 window that shows it.
struct CategoryWindowSlot {
  QPointer<QWidget> FilterForm;
  // Makes the window for the bank window that asks; empty: the program has none.
  std::function<QWidget*(SyxForm& owner)> make;
};

// What the program gives every bank window: one object each, owned by the application.
struct SyxFormServices {
  BankServices& bank;            // what the window's document uses
  BankCommandContext& commands;  // clipboard, drag, main window, editor, load-one panel
  DocumentHost& host;            // keys, active document, close cancelled, shut-down
  WindowStateWriter& states;     // the entries that reopen windows at the next start
  Themes& themes;
  LoadedWindows& windows;
  FileDialogs& dialogs;
  const ProgramFont& font;
  BankWindowsState& shared;
  PatchListLook look;
  CategoryWindowSlot& categories;
  // The patch plug-ins' commands, in the plug-in table's order (PlugInHost::PatchAddInCommands).
  std::function<std::vector<AddInCommand>()> plugIns;
  // The details panel of a window; empty: the window shows none.
  std::function<BankDetailsPanel*(SyxForm& window, QWidget* parent)> makeDetails;
  // The workbook export of a window (saving as an Excel file), made when first used; empty: the
  // save answers that the export is not available.
  std::function<std::unique_ptr<WorkbookExport>(SyxForm& window)> makeWorkbook;
  // Shows a help topic (a right click on a control of the window); empty: none shown.
  std::function<void(int32_t topic)> showHelp = nullptr;
};

// A bank window: the patch grid of one set with its scroll bar and the strips that scroll it
// during a drag, the details panel, the menu bar and toolbar, and the keys. Selecting a patch
// sends it to the unit's temporary patch; returning to a window sends its patch again when the
// unit plays another window's patch of that model. The width is fixed by the model's grid, the
// height is remembered per model. Closing a changed window asks whether to save it.
//
// The members that plug-ins and the main window call by name are invokable under their names;
// an indexed member becomes a getter and a setter.
class SyxForm : public QMainWindow,
                public OpenDocumentWindow,
                public RestorableBankWindow,
                public AppearanceWindow,
                public BankWindowView,
                private BankObserver {
  Q_OBJECT
  // By name the path is a text property; in the program it is the document window's DiskName.
  Q_PROPERTY(QString DiskName READ DiskNameText)

 public:
  // newWindowFormat: the model of a new or opened set, or minus the model of a preset window.
  SyxForm(SyxFormServices& services, int32_t newWindowFormat, QWidget* parent = nullptr);
  ~SyxForm() override;

  BankDocument& Document() { return doc_; }
  const BankDocument& Document() const { return doc_; }
  BankCommands& Commands() { return commands_; }
  BankBars& Bars() { return *bars_; }
  PatchList& Grid() { return *grid_; }
  XPSlider& ScrollBar() { return *bar_; }
  PatchScrollStrips& Strips() { return *strips_; }
  BankDetailsPanel* Details() { return details_; }
  const QTimer& MIDIStatusTimer() const { return lampTimer_; }
  // The window as a patch plug-in run from it sees it.
  AddInBankWindow& AddIns();
  // The bank window of a document among the program's windows, or nullptr.
  static SyxForm* Find(const LoadedWindows& windows, const BankDocument& document);

  // Loads the set into the window and gives it the model's height; the first patch loaded
  // becomes current (not sent) and is scrolled into view. False when nothing usable was read;
  // the opener then unloads the window.
  bool LoadSyxFile(const SyxLoadRequest& request);
  // What the walk of the last load's SysEx data met (the unit's device id among it).
  const ParseResult& LastParse() const { return lastParse_; }
  // Makes the window the preset window of its model.
  Q_INVOKABLE bool LoadPresets();

  // Members called by name.
  Q_INVOKABLE int PatchFormat() const { return doc_.PatchFormat(); }
  Q_INVOKABLE int Data(int i, int j = -1) const { return doc_.Data(i, j); }
  Q_INVOKABLE void SetData(int i, int j, int b);
  Q_INVOKABLE void PlugInExiting() { doc_.PlugInExiting(); }
  Q_INVOKABLE int PatchIndex() const;
  Q_INVOKABLE void SetPatchIndex(int i) { doc_.SetPatchIndex(i); }
  Q_INVOKABLE void ScrollTo(int line);
  Q_INVOKABLE QString MyKey() const { return QString::fromStdString(doc_.MyKey); }
  Q_INVOKABLE void SetMyKey(const QString& key) { doc_.MyKey = key.toStdString(); }
  Q_INVOKABLE QObject* myToolBar() const;
  Q_INVOKABLE bool IsPresets() const { return doc_.IsPresets(); }
  Q_INVOKABLE void ShowMIDIIO();
  Q_INVOKABLE void AttachFilterForm() { PlaceFilterForm(); }
  Q_INVOKABLE void SetCommandBarOptions() override;
  Q_INVOKABLE void ReDraw() override;

  // The command states applied to the bars.
  void UpdateCommands();
  // Shows the "Patch imported from GT-n" line of model n under the grid; 0 hides them all.
  void ShowImportedFrom(int32_t model);
  // Moves the category window beside this window (GT-10 windows only).
  void PlaceFilterForm();
  // Where the window lies and how, in twips, and the entry that reopens it (`played`: the unit
  // plays the window's current patch, BankDocument::UnitPlaysAsNamed).
  WindowPlacement Placement() const;
  std::string WindowStateEntry(bool played) const;

  // OpenDocumentWindow and AppearanceWindow
  WindowKind Kind() const override { return WindowKind::Bank; }
  // The file's full path; "Fixed Presets GT-" and the model for a preset window.
  const std::string& DiskName() const override;
  void SetOriginFolder(const std::string& folder) override { doc_.SetOriginFolder(folder); }
  QString DiskNameText() const { return QString::fromStdString(DiskName()); }
  // RestorableBankWindow: the patch made current again and the scroll bar set to the value the
  // window wrote (kept within the bar's range), then the patch shown; an entry without a current
  // patch brings the window back without one. The patch goes to the unit only where the entry's
  // mark names it (the unit played it as the program closed) and no other window of the model has
  // had the unit play since the start; otherwise it is unplayed, as a load shows its first patch.
  void RestoreView(int32_t patchIndex, int32_t scrollValue, const std::string& playedMark) override;
  QWidget* Widget() override { return this; }
  void SetScrollBarTheme(int32_t theme) override;
  void SetMenuBarVisible(bool shown) override;
  void SetMenusButtonToolTip(const std::string& tip) override;
  void SetToolbarVisible(bool shown) override;
  void SetToolbarItemChecked(bool checked) override;
  int32_t HeightTwips() const override;
  void SetHeightTwips(int32_t height) override;
  int32_t GridTopTwips() const override;

  // BankWindowView
  bool IsActiveDocument() const override { return isActiveWindow(); }
  void CloseWindow() override { close(); }
  void ShowCategoryFilter() override;
  BankSubWindow* popUpForm() override { return details_ ? details_->popUpForm() : nullptr; }
  void SetMenusButtonChecked(bool checked) override { bars_->SetMenusButtonChecked(checked); }
  std::string InputBox(const std::string& prompt, const std::string& defaultText) override;
  void ShowUndeleteDialog() override;
  BankWindowFrame Frame() const override;
  SaveFileDialog& SaveDialog() override;
  WorkbookExport* Workbook() override;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Sender;
  class Client;
  class ImportedFromLabel;
  class AddInSide;

  // BankObserver
  void LayoutChanged() override;
  void CaptionChanged() override;
  void DetailsChanged(int32_t bank, int32_t patch) override;
  void CommandsChanged() override { UpdateCommands(); }
  bool CurrentPatchChangedKeepsUnit(const cPatch& patch) override;
  void ModelConverted(int32_t fromModel) override;

  void Activated();
  // The controls' places below the bars, then the resize handling.
  void LayoutBelowBars();
  void FormResize();
  // The width of the model's grid and the heights the window may take.
  void FitToGrid();
  void GiveRememberedHeight();
  void ShowFirstLoadedPatch(size_t before);
  void RevealLine();
  bool QueryUnload();
  void Unload();
  void ReattachFilterForm();
  void StepPatch(bool back);
  void ScrollBy(int32_t twips);
  void LampTick();

  SyxFormServices& services_;
  std::unique_ptr<Sender> sender_;
  BankServices bankServices_;
  BankDocument doc_;
  BankCommands commands_;
  int32_t newWindowFormat_;
  std::unique_ptr<BankBars> bars_;
  std::unique_ptr<AddInSide> addIns_;
  mutable std::string diskName_;
  ParseResult lastParse_;
  Client* client_ = nullptr;
  PatchList* grid_ = nullptr;
  XPSlider* bar_ = nullptr;
  PatchScrollStrips* strips_ = nullptr;
  BankDetailsPanel* details_ = nullptr;
  std::array<QLabel*, 5> headings_{};     // "Patch 1" .. "Patch 5" above the grid
  std::array<QLabel*, 5> modelLabels_{};  // "Patch imported from GT-n"
  QSizeGrip* grip_ = nullptr;
  std::unique_ptr<ShellSaveFileDialog> saveDialog_;
  std::unique_ptr<WorkbookExport> workbook_;
  QTimer lampTimer_;
  MidiLamp lamp_;
  WheelNotches wheel_;
  bool layoutSuspended_ = true;
  bool heightGiven_ = false;
  int32_t revealLine_ = -1;  // the grid line to scroll into view once the window shows
  bool listed_ = true;
  bool unloaded_ = false;
};

}  // namespace tnr
