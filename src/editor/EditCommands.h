#pragma once
// The commands that end, undo or move the editing: OK writes the edited patch back into its bank
// window and closes the editor, Cancel (also the close box, and a bank window that closes while
// its patch is edited) leaves the bank window's patch as it was and has the unit play it again,
// Restore goes back to the patch as loaded, << and >> write back and load the previous or next
// patch of the window. "GT edit" lets the unit's pedals edit.
#include <cstdint>
#include <string>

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
  virtual void ShowCaption(const std::string& caption) = 0;
};

class EditCommands {
 public:
  EditCommands(EditorState& state, MidiLink& link, ControllerEditing& focus, PatchNaming& naming);
  EditCommands(const EditCommands&) = delete;
  EditCommands& operator=(const EditCommands&) = delete;

  void SetView(CommandView* view) { view_ = view; }
  // Fills the editor's Cancel hook.
  void Install();

  void GTEdit_Click();
  void Restore_Click();
  void GoToPrev_Click() { Step(false); }
  void GoToNext_Click() { Step(true); }
  void Save_Click();
  void Cancel_Click();
  void CancelEditing() { Cancel_Click(); }

  // The edited bytes that differ written into the bank window's patch; false when the patch is no
  // longer its window's (nothing is written then, to no other patch either).
  bool WriteBack();
  // Whether the edit buffer differs from the patch as its window holds it.
  bool Changed() const;

 private:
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
