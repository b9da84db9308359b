#pragma once
// What the commands of a bank window use outside its document: the window itself, the main
// window, the one editor window and the load-one-patch panel. The program implements them with
// its windows; tests record what they are asked.
#include <cstdint>
#include <string>

#include "files/SavePatchFile.h"
#include "model/Patch.h"

namespace tnr {

class BankDocument;

// The sub-window open in the details panel; the popup commands it raises on the bank window's
// bars come back to it.
class BankSubWindow {
 public:
  virtual ~BankSubWindow() = default;
  virtual void Execute(int32_t id) = 0;
};

// Where the bank window lies, in twips: its outer left and top edge and outer height, the left
// edge of its details panel inside it, and the screen's size.
struct BankWindowFrame {
  double left = 0;
  double top = 0;
  double height = 0;
  double detailsLeft = 0;
  double screenWidth = 0;
  double screenHeight = 0;
};

// The bank window around the document.
class BankWindowView {
 public:
  virtual ~BankWindowView() = default;
  // True while this window is the program's active document.
  virtual bool IsActiveDocument() const = 0;
  // Closes the window as its close box does (the save prompt included).
  virtual void CloseWindow() = 0;
  // Opens the category filter window (made when there is none), places it beside this window
  // and shows it.
  virtual void ShowCategoryFilter() = 0;
  // The sub-window open in the details panel, or nullptr.
  virtual BankSubWindow* popUpForm() = 0;
  // Checks this window's toolbar button that shows and hides the menu bars.
  virtual void SetMenusButtonChecked(bool checked) = 0;
  // An input box titled "Tonarium" with the prompt and the default text; "" for Cancel.
  virtual std::string InputBox(const std::string& prompt, const std::string& defaultText) = 0;
  // The undelete dialog for this window, modal.
  virtual void ShowUndeleteDialog() = 0;
  virtual BankWindowFrame Frame() const = 0;
  // The save dialog owned by this window, and the workbook export that shows its progress over
  // it (nullptr: saving as a workbook is not offered).
  virtual SaveFileDialog& SaveDialog() = 0;
  virtual WorkbookExport* Workbook() = 0;
};

// What the main window does for a bank window.
class BankMainWindow {
 public:
  virtual ~BankMainWindow() = default;
  // The bulk send panel with this window as its source; nothing while one runs.
  virtual void StartBulkSend(BankDocument& window) = 0;
  // The preset window of the model numbered i (1 GT-3, 2 GT-5, 3 GT-6, 4 GT-8, 5 GT-10).
  virtual void OpenPresets(int32_t i) = 0;
  // The visual theme of every window's command bars; the system theme stays.
  virtual void ShowMenuTheme(int32_t theme) = 0;
  // Whether the bank windows show their toolbar and menu bar; each setter keeps the setting and
  // shows or hides the bars of every bank window.
  virtual bool BankToolbarVisible() const = 0;
  virtual void ShowHideToolbar(bool visible) = 0;
  virtual bool BankMenuBarVisible() const = 0;
  virtual void ShowHideMenus(bool visible) = 0;
  // The main window's list of plug-ins.
  virtual void ShowAddIns() = 0;
  virtual void ShowHelp() = 0;
  // Runs patch plug-in `index` on the window's current patch; an index that names no plug-in
  // starts nothing.
  virtual void RunAddInOnPatch(BankDocument& window, int32_t index) = 0;
  virtual void AddRecentFile(const std::string& path) = 0;
  // The patch report lists every parameter, also of blocks that are switched off.
  virtual bool ReportListsAll() const = 0;
};

// The one patch editor window.
class PatchEditorWindow {
 public:
  virtual ~PatchEditorWindow() = default;
  // Loads the patch of `owner` into the editor, on the page of effect block initFxNum (-1: the
  // editor's default page). False, with the editor unchanged, for a patch it cannot edit.
  virtual bool SetSource(BankDocument& owner, cPatch& patch, int32_t initFxNum) = 0;
  // True while the editor edits a patch of `owner`.
  virtual bool Edits(const BankDocument& owner) const = 0;
  // The bank window has closed: the editor keeps nothing of it.
  virtual void WindowClosed(const BankDocument& owner) = 0;
  virtual bool IsVisible() const = 0;
  // Brings the editor forward as the active window.
  virtual void TakeFocus() = 0;
  // Ends the editing as the editor's Cancel button does.
  virtual void CancelEditing() = 0;
  // The patch being edited, while its window holds it; nullptr for none.
  virtual const cPatch* EditedPatch() const = 0;
  // True while the editor is shown with changes that its patch has not taken.
  // A name still being typed in the editor counts: it is taken first.
  virtual bool HoldsEdits() = 0;
  // Just after SetSource, before the editor is shown: the unit plays the patch the editor now
  // shows, which the window sends (ReSendData) unless the unit plays it already.
  virtual void PlayLoaded() = 0;
  // A click on `patch`, the current patch of its window: while the editor is shown and edits it
  // (in a preset window: the preset it holds now), the unit plays the patch as the editor shows
  // it, sent whole unless the unit plays it already, and the answer is true. False otherwise: the
  // window plays its patch itself.
  virtual bool PlayEdited(const cPatch& patch) = 0;
  // Writes those changes into their patch, which is marked changed; the editing goes on. False
  // when nothing was written (a patch gone from its window is told).
  virtual bool KeepEdits() = 0;
  // Before a load would replace the changes the editor holds: asks whether to keep them (Yes
  // writes them back, No drops them). False for Cancel: the editor stays as it is, the unit plays
  // the editor's patch again, and nothing is to be loaded.
  virtual bool ReleaseEdits() = 0;
  // The edited patch was renamed in its window, which sent it to the unit when `sent`: the name
  // entry shows the new name unless the editor changed the name itself (its name is then a change
  // it holds), and the unit plays the editor's patch again over a send that lacks its changes.
  virtual void PatchRenamed(bool sent) = 0;
  virtual void SetCaption(const std::string& utf8) = 0;
  // The window of the edited patch has a new caption (saved under another name): the editor's
  // title, which names it, follows, with the name as the editor shows it.
  virtual void OwnerCaptionChanged() = 0;
  virtual bool IsMinimized() const = 0;
  virtual void ShowNormal() = 0;
  // Its outer size, in twips.
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  // Moves it to (x, y) twips, keeping its size, and shows it modeless.
  virtual void ShowAt(int64_t x, int64_t y) = 0;
};

// The main window's panel that asks the unit for one patch.
class LoadOnePatchPanel {
 public:
  virtual ~LoadOnePatchPanel() = default;
  // Opens the panel for `window`; false when a panel started by a bank window is open already.
  virtual bool ShowLoadOnePatch(BankDocument& window) = 0;
  // Asks the unit for the patch of (bank line, patch) of the model; the panel hands it to the
  // window's LoadPatchDone when it arrives.
  virtual void RequestPatch(int32_t bank, int32_t patch, int32_t model) = 0;
};

}  // namespace tnr
