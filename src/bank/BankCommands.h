#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bank/BankCommandState.h"
#include "bank/BankDocument.h"
#include "bank/BankWindowServices.h"
#include "bank/PatchClipboard.h"
#include "bank/PatchDrag.h"
#include "bank/PatchGridLayout.h"
#include "files/SavePatchFile.h"
#include "midi/MidiSettings.h"

namespace tnr {

// The program's objects that every bank window's commands share; one each, owned by the
// application.
struct BankCommandContext {
  PatchClipboard& clipboard;
  DragState& drag;
  const MidiSettings& midi;
  BankMainWindow& main;
  PatchEditorWindow& editor;
  LoadOnePatchPanel& loadOne;
  FileWriter writeFile;  // empty: files are written whole beside the target and renamed
};

// Where the editor goes over a bank window: centred on the part left of the details panel and
// kept on the screen, in whole twips.
struct EditorPlace {
  int64_t x = 0;
  int64_t y = 0;
  bool operator==(const EditorPlace&) const = default;
};
EditorPlace PlaceEditor(const BankWindowFrame& frame, double editorWidth, double editorHeight);
// The editor's caption for a patch of the window: the window's caption, the patch's number and
// name (the name the editor gives it, where it holds one of its own; ANSI). The caption is UTF-8,
// as the window's own.
std::string EditorCaption(const BankDocument& window, const cPatch& patch);
std::string EditorCaption(const BankDocument& window, const cPatch& patch, const std::string& name);

// One entry of the grid's context menu: a command, and whether a separator goes before it.
struct PopupRow {
  int32_t id = 0;
  std::string caption;
  bool separatorBefore = false;
  bool operator==(const PopupRow&) const = default;
};

// The commands of one bank window over its document: every command id's action, the patch edit
// commands, dragging and dropping patches, saving, reverting and the reports. Cells are (bank
// line, patch). Each command that finds nothing to act on (no selected cell, no patch, a preset
// window where it would change the set) does nothing and says nothing.
class BankCommands {
 public:
  // DeletePatchAt's index of "the patch recorded for the cell".
  static constexpr int32_t kPatchOfCell = -1000;

  BankCommands(BankDocument& document, BankWindowView& view, BankCommandContext& context);
  BankCommands(const BankCommands&) = delete;
  BankCommands& operator=(const BankCommands&) = delete;

  BankDocument& Document() { return doc_; }
  const BankDocument& Document() const { return doc_; }
  // The program's drag of patches, which the grid's drags and drops go through.
  DragState& Drag() const { return context_.drag; }

  // Performs the action of the command id; ids without one do nothing.
  void ExecuteCommand(int32_t id);
  // The command states of this window now.
  CommandStates UpdateCommands() const { return tnr::UpdateCommands(doc_, context_.clipboard); }

  // Patch edit commands.
  void CopySelection();
  void CutSelection();
  void DeleteSelection();
  // Pastes the first patch of the clipboard into the selected cell, converted to the window's
  // model; a live patch there goes to the dustbin. A block this window cannot take (no patch in
  // its first slot, a model the window's grid refuses) pastes nothing.
  void PasteSelection();
  void EditUndelete();
  // Opens `count` free cells (1, or a bank line) at the selected cell: the patches from there on
  // move on by that many boxes, and those pushed past the box of the temporary patch go to the
  // dustbin. Nothing without a selected cell.
  void InsertPatches(int32_t count);
  // A new patch in the selected cell from the preset the unit keeps there; nothing where a live
  // patch is.
  void NewPatchFromPreset();
  void RenameSelected();
  // Asks for a new name of the live patch at (bank, patch); -1 takes the selected cell, written
  // back. Control characters of the answer become "?".
  void RenamePatch(int32_t& bank, int32_t& patch);
  // Moves patch `index` (kPatchOfCell: the cell's) at (bank, patch) to the dustbin; -1 takes the
  // selected cell. `redraw` shows the box and details again, else only the command states.
  void DeletePatchAt(int32_t index, int32_t bank, int32_t patch, bool redraw);
  // Opens the selected cell's live patch (the shown preset in a preset window) in the editor,
  // on the page of effect block initFxNum (-1 the editor's default).
  void OpenInEditor(int32_t initFxNum);
  void RequestSelectedPatch();
  void ReSendSelected();

  // What the window does with the grid's mouse events on (bank line, patch).
  // A click makes the cell selected and shows its patch, or fills an empty or deleted cell
  // from the preset the unit keeps there (never the temporary patch's). A click on the current
  // patch plays it again where the unit heard anything else since (another patch, a plug-in's
  // change, a transfer, another output); the patch the editor edits plays as the editor shows it.
  void ClickPatch(int32_t bank, int32_t patch);
  // A double click on the current patch, or on the patch its first click made, opens it in the
  // editor.
  void DblClickPatch(int32_t bank, int32_t patch);
  // The context menu's entries for the cell, in order, separated into their groups.
  std::vector<PopupRow> PopupRows(int32_t bank, int32_t patch) const;

  // Dragging and dropping. The grid decides where the pointer is; these decide what happens.
  // A press on (bank line, patch; -1 the bank label) has moved far enough: true when a drag
  // starts (a box with a live patch, a line with one).
  bool BeginDrag(int32_t bank, int32_t patch);
  // The block of the running drag from this window.
  PatchClipBlock DragData() const;
  // The effect while a drag of `blockModel` patches hovers over this window's grid.
  // `fromThisWindow`: the toolkit says the drag started in this window.
  DropEffect DragOverEffect(int32_t blockModel, DragKeys keys, bool fromThisWindow,
                            DropEffect offered) const;
  // A drop on this window's grid at (bank line, patch; -1 a bank label). The block is checked
  // whole before anything changes; the effect to report, kNone when nothing was placed.
  DropEffect DropOnGrid(int32_t bank, int32_t patch, std::span<const uint8_t> block, DragKeys keys,
                        bool fromThisWindow);
  // Places the dropped patches at (bank line, patch; for a line block the whole line). `same`:
  // the drag came from this window. False, with nothing changed, for a block or a place that
  // is not taken, or when the window has no box for any slot of the block. `placed` gets bit k
  // for each slot k of the block that was placed.
  bool DroppedPatch(int32_t bank, int32_t patch, DropMode mode, std::span<const uint8_t> block,
                    bool same, uint32_t* placed = nullptr);
  // The drag that started at (dBank, dPatch; -1 the line) of this window has ended with
  // `effect`: a move deletes the patches here unless they moved inside the window, an exchange
  // puts the target's former patches here. The clipboard is emptied.
  void CompleteDropPatch(int32_t dBank, int32_t dPatch, DropEffect effect);
  // What a drop on the dustbin of a details panel reports: a move for a well-formed block.
  static DropEffect DustbinDropEffect(std::span<const uint8_t> block);

  // Saving and reports.
  // Saves the window (saveAs: always asks for name and type; a window without a file on disk
  // asks for a name). True only when the window's own file was written; then the window is clean.
  // Otherwise (also after a librarian or workbook copy) the window stays as it was and is still
  // changed.
  bool SaveBankWindow(bool saveAs);
  // Reads the window's file again, in its own format, and shows the patch that was shown when
  // its cell still holds one. A file that can't be read or loaded changes nothing.
  void RevertFile();
  // The patch information report of the selected patch (the selected preset in a preset window).
  void ConvertToText();
  // The bank list report of the window.
  void ShowPatchMap();

 private:
  cPatch* LivePatchAt(int32_t bank, int32_t patch);
  bool HasSelection() const;
  void FollowCurrentPatch(int32_t fromBank, int32_t fromPatch, int32_t toBank, int32_t toPatch);
  bool ExchangeInWindow(int32_t bank, int32_t patch);

  BankDocument& doc_;
  BankWindowView& view_;
  BankCommandContext& context_;
  // The cell whose patch the last click made from the preset kept there; none after any other.
  GridCell madeByClick_{-1, -1};
};

}  // namespace tnr
