#pragma once
// The commands that end, undo or move the editing: OK writes the edited patch back into its bank
// window and closes the editor, Cancel (also a bank window that closes while its patch is
// edited) leaves the bank window's patch as it was; both leave the unit playing the window's
// current patch as the window holds it (a window that goes, only where the unit played the
// editor's changes). The close box asks which of the two it is when there are changes, Restore
// goes back to the patch as loaded, << and >> write back and load the previous or next patch of
// the window, which the unit then plays. "GT edit" lets the unit's pedals edit.
#include <cstdint>
#include <string>

#include "editor/EditorHooks.h"
#include "files/UserMessages.h"

namespace tnr {

class BankDocument;
class ControllerEditing;
class cPatch;
class EditorState;
class MidiLink;
class PatchNaming;

// What the commands ask of the window.
class CommandView {
 public:
  virtual ~CommandView() = default;
  // A name or category still being typed commits before a command acts.
  virtual void CommitNameEntries() = 0;
  // The "GT edit" button held down (the pedals edit) or up.
  virtual void ShowGTEditDown(bool down) = 0;
  virtual void HideEditor() = 0;
};

class EditCommands {
 public:
  EditCommands(EditorState& state, MidiLink& link, ControllerEditing& focus, PatchNaming& naming);
  EditCommands(const EditCommands&) = delete;
  EditCommands& operator=(const EditCommands&) = delete;

  void SetView(CommandView* view) { view_ = view; }
  // Fills the editor's Cancel and close box hooks.
  void Install();

  void GTEdit_Click();
  void Restore_Click();
  void GoToPrev_Click() { Step(false); }
  void GoToNext_Click() { Step(true); }
  void Save_Click();
  // Cancel's action; a window that goes (CancelCause::kOwnerGoes) has the unit play its patch
  // again only in place of the editor's changes.
  void Cancel_Click(CancelCause cause = CancelCause::kUser);
  // The patch's bank window goes (it closes, or reads its file anew): Cancel's action, by its
  // hook.
  void CancelEditing();
  // The close box: with changes the user is asked whether to keep them (Yes is OK, No is
  // Cancel, Cancel leaves the editor open with its changes); without, Cancel's action unasked.
  void CloseBox_Click();

  // The bytes the editor changed written into the bank window's patch, which becomes the window's
  // current patch; the rest of the patch stays as the window holds it (a rename made there meanwhile
  // is kept). False when nothing was written: no change, or the patch is no longer its window's
  // (nothing is written then, to no other patch either).
  bool WriteBack();
  template <typename Read, typename Write>
  bool WriteChangedBytes(Read read, Write write);
  // Whether the editor holds changes of a bank window's patch that it has not written back.
  bool Edited() const;
  // Whether the editor's buffer differs from the bytes loaded (or last written back): the changes
  // of Edited, and those made to a preset, which are never written back.
  bool ChangedSinceLoad() const;
  // The patch being edited while its window holds it as it was loaded: not deleted, replaced or
  // converted to another model; nullptr otherwise.
  cPatch* PatchInPlace() const;
  // The editor's changes written into their patch where it lies, which is marked changed; the
  // window's current patch stays and nothing is sent. The editing goes on. False when nothing was
  // written; a patch no longer in its window is told in one line.
  bool KeepEdits();
  // Before a load replaces the editor's changes: the user is asked whether to keep them (Yes
  // writes them back, No drops them). False for Cancel: the editor stays as it is, the unit plays
  // the edit buffer again (the click before the load had it play another patch) and nothing is
  // to be loaded. True without a question when there are none.
  bool ReleaseEdits();
  // The patch was renamed in its window, which sent it to the unit when `sent`: the name entry
  // shows the new name unless the editor changed the name itself, and where the editor holds
  // changes the unit plays the edit buffer again.
  void FollowRename(bool sent);

 private:
  // Asks the owner window's user whether to keep the editor's changes.
  MessageAnswer AskKeep(BankDocument& owner) const;
  void Step(bool forwards);
  void Load(BankDocument& owner, cPatch& patch);
  void LinkOffFirst();
  void Done();

  EditorState& s_;
  MidiLink& link_;
  ControllerEditing& focus_;
  PatchNaming& naming_;
  CommandView* view_ = nullptr;
};

}  // namespace tnr
