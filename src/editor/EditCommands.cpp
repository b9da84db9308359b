#include "editor/EditCommands.h"

#include "bank/BankDocument.h"
#include "bank/UnitSender.h"
#include "editor/BlockSelector.h"
#include "editor/ControllerEditing.h"
#include "editor/EditorState.h"
#include "editor/PatchNaming.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/Ansi.h"
#include "model/Patch.h"

namespace tnr {

namespace {

// Told when OK, a step or a kept change finds the edited patch gone from its bank window.
constexpr const char* kPatchGoneText =
    "The edited patch is no longer in its bank window: the editor's changes were not written back.";

std::string KeepQuestion(const cPatch* patch) {
  if (!patch) return "Keep the changes made in the editor?";
  return "Keep the changes made in the editor to patch " + patch->Number() + " \"" + AnsiToUtf8(patch->Name()) + "\"?";
}

}  // namespace

EditCommands::EditCommands(EditorState& state, MidiLink& link, ControllerEditing& focus, PatchNaming& naming)
    : s_(state), link_(link), focus_(focus), naming_(naming) {}

void EditCommands::Load(BankDocument& owner, cPatch& patch) {
  if (!s_.SetSource(owner, patch, -1)) return;
  // The name entry never keeps the name of the patch before.
  naming_.ShowNameEntry();
  // The window sends the patch it makes current, but not one it shows already: the unit may have
  // heard the editor's patch since.
  s_.PlayLoaded();
}

void EditCommands::Install() {
  s_.hooks.Cancel_Click = [this](CancelCause cause) { Cancel_Click(cause); };
  s_.hooks.CloseBox = [this] { CloseBox_Click(); };
}

bool EditCommands::Edited() const { return ChangedSinceLoad() && !s_.OwnerForm()->IsPresets(); }

bool EditCommands::ChangedSinceLoad() const { return s_.OwnerForm() && s_.EditBuffer != s_.LoadedBytes; }

cPatch* EditCommands::PatchInPlace() const {
  cPatch* source = s_.SourcePatch();
  // A patch converted to another model since it was loaded no longer has this layout.
  if (!source || source->Deleted() || source->PatchFormat() != s_.Model) return nullptr;
  return source;
}

// Writes the bytes the editor changed since they were loaded, where the patch holds another
// value; the patch then holds the editor's buffer. True when any byte took.
template <typename Read, typename Write>
bool EditCommands::WriteChangedBytes(Read read, Write write) {
  bool written = false;
  for (int i = 0; i < kPatchBytes; ++i) {
    const uint8_t b = s_.EditBuffer[static_cast<size_t>(i)];
    if (b == s_.LoadedBytes[static_cast<size_t>(i)] || read(i) == b) continue;
    write(i, b);
    written = written || read(i) == b;
  }
  s_.LoadedBytes = s_.EditBuffer;
  return written;
}

bool EditCommands::WriteBack() {
  BankDocument* owner = s_.OwnerForm();
  cPatch* source = PatchInPlace();
  if (!owner || !source || !Edited()) return false;
  // The window may have made another patch current since (a click in its grid): the edit goes
  // into its own patch, never into that one.
  if (owner->onePatch() != source || owner->PatchIndexPosition() < 1) {
    const auto& all = owner->AllPatches();
    for (size_t k = 0; k < all.size(); ++k)
      if (all[k].get() == source) owner->SetPatchIndex(static_cast<int32_t>(k) + 1);
    if (owner->onePatch() != source) return false;
  }
  return WriteChangedBytes([owner](int i) { return owner->Data(i); },
                           [owner](int i, uint8_t b) { owner->SetData(i, b); });
}

bool EditCommands::KeepEdits() {
  if (view_) view_->CommitNameEntries();
  BankDocument* owner = s_.OwnerForm();
  if (!owner || !Edited()) return false;
  cPatch* source = PatchInPlace();
  if (!source) {
    owner->Services().messages.ShowMessage(kPatchGoneText, MessageIcon::kExclamation, 0);
    return false;
  }
  if (!WriteChangedBytes([source](int i) { return source->Data(i); },
                         [source](int i, uint8_t b) { source->SetData(i, b); }))
    return false;
  source->SetModified(true);
  owner->SetFileChanged(true);
  owner->ShowPatchDetails(source->Bank(), source->num(), false);
  return true;
}

bool EditCommands::ReleaseEdits() {
  // A name still being typed is one of the changes.
  if (view_) view_->CommitNameEntries();
  BankDocument* owner = s_.OwnerForm();
  if (!owner || !Edited()) return true;
  switch (AskKeep(*owner)) {
    case MessageAnswer::kCancel:
      if (!s_.UnitPlaysBuffer()) s_.PlayBuffer();
      return false;
    case MessageAnswer::kYes: KeepEdits(); return true;
    case MessageAnswer::kNo: return true;
  }
  return false;
}

MessageAnswer EditCommands::AskKeep(BankDocument& owner) const {
  return owner.Services().messages.AskYesNoCancel(KeepQuestion(s_.SourcePatch()), MessageIcon::kQuestion, 0);
}

void EditCommands::CloseBox_Click() {
  // A name still being typed is one of the changes.
  if (view_) view_->CommitNameEntries();
  if (BankDocument* owner = s_.OwnerForm(); owner && Edited()) {
    switch (AskKeep(*owner)) {
      case MessageAnswer::kYes: Save_Click(); return;
      // The editor stays as it is, and so does the unit, which may have been given another patch
      // of the grid meanwhile.
      case MessageAnswer::kCancel:
        if (!s_.UnitPlaysBuffer()) s_.PlayBuffer();
        return;
      case MessageAnswer::kNo: break;
    }
  }
  RunHook(s_.hooks.Cancel_Click, CancelCause::kUser);
}

void EditCommands::FollowRename(bool sent) {
  if (view_) view_->CommitNameEntries();
  const cPatch* source = PatchInPlace();
  const auto name = NameBytesOf(s_.Model);
  if (!source || !name) return;
  // Whether the unit played the editor's patch before it takes the new name (a window that did
  // not send the renamed patch sent nothing over it).
  const bool played = !sent && s_.HeardBuffer();
  bool own = false, took = false;
  for (int32_t i = name->first; i <= name->Last(); ++i)
    own = own || s_.EditBuffer[static_cast<size_t>(i)] != s_.LoadedBytes[static_cast<size_t>(i)];
  if (!own) {
    // The window's name is what the editor loaded: no change of the editor's, and none to write back.
    for (int32_t i = name->first; i <= name->Last(); ++i) {
      took = took || s_.EditBuffer[static_cast<size_t>(i)] != source->Data(i);
      s_.EditBuffer[static_cast<size_t>(i)] = s_.LoadedBytes[static_cast<size_t>(i)] = source->Data(i);
    }
    naming_.ShowNameEntry();
  }
  // The title names the patch by the name the editor holds, its own where it gave one.
  naming_.ShowTitle();
  // The unit plays the editor's patch as the editor shows it: again over the window's send of the
  // patch without the editor's changes, and with the new name where it played the editor's patch.
  if (sent ? !s_.UnitPlaysBuffer() : took && played) s_.PlayBuffer();
}

void EditCommands::GTEdit_Click() {
  if (view_) view_->CommitNameEntries();
  const bool wanted = !link_.editLink;
  // The pedals edit only while the editor's output is open.
  if (wanted && !link_.updateLink) return;
  bool on = wanted;
  {
    // The pedals' parameters are set in the editor's patch, not in another the unit plays.
    const EditorSend send(s_);
    link_.SetEditLink(on, s_.EditBuffer, s_.Model);
  }
  if (view_) view_->ShowGTEditDown(link_.editLink);
  if (link_.editLink) focus_.StartEditFocusBlink();
  else focus_.StopBlink();
}

void EditCommands::LinkOffFirst() {
  if (link_.editLink) GTEdit_Click();
}

void EditCommands::Restore_Click() {
  if (view_) view_->CommitNameEntries();
  BankDocument* owner = s_.OwnerForm();
  // The editor's own patch, also where the window has made another patch current since (in a
  // preset window: refilled its one preset patch with another preset).
  cPatch held;
  if (!owner || !s_.HeldPatch(held)) return;
  const bool changed = s_.EditBuffer != held.Patch();
  s_.EditBuffer = held.Patch();
  // The patch as its window holds it now is what the editor has changed nothing of.
  s_.LoadedBytes = s_.EditBuffer;
  // Its name too, in the entry and the title.
  naming_.ShowNameEntry();
  // The unit plays the editor's patch as restored: sent where the editor had changed it, or where
  // the unit has heard another patch since.
  if (changed || !s_.UnitPlaysBuffer()) s_.PlayBuffer();
  owner->SetSaveStatus(s_.InitialSaveStatus);
  RunHook(s_.hooks.ShowBlockStates);
  // The shown block's page built anew from the restored bytes, as a new selection of the same
  // block; the assign block keeps its controller shown.
  const BlockPages* pages = BlockPagesOf(s_.Model);
  if (pages && s_.SelectedBlock == pages->assignBlock) {
    RunHook(s_.hooks.OnOff2_Click, static_cast<int16_t>(-s_.SelectedBlock));
  } else {
    const int32_t b = s_.SelectedBlock;
    s_.SelectedBlock = -1;
    RunHook(s_.hooks.OnOff2_Click, static_cast<int16_t>(b));
  }
  RunHook(s_.hooks.UpdatePresetIndicator);
}

void EditCommands::Step(bool forwards) {
  if (view_) view_->CommitNameEntries();
  BankDocument* owner = s_.OwnerForm();
  if (!owner) return;
  const int32_t count = owner->PatchIndexCount();
  auto advance = [&](int32_t i) {
    i += forwards ? 1 : -1;
    if (i > count) i = 1;
    if (i < 1) i = count;
    return i;
  };
  if (owner->IsPresets()) {
    // A factory preset is only looked at: nothing goes back. From the editor's preset, even
    // when the window shows another one since.
    if (count < 1) return;
    const int32_t next = advance(s_.HeldPosition());
    owner->SetPatchIndex(next);
    cPatch* p = owner->onePatch(next);
    if (!p) return;
    Load(*owner, *p);
    return;
  }
  if (count < 2) return;
  // The next patch that is not deleted, from the edited patch's own place, even when the window
  // made another one current since; none after a whole round (every patch deleted): the editing
  // goes on where it is.
  int32_t next = s_.HeldPosition();
  bool found = false;
  for (int32_t n = 0; n < count && !found; ++n) {
    next = advance(next);
    const cPatch* p = owner->onePatch(next);
    found = p && !p->Deleted();
  }
  if (!found) return;
  // A patch gone from its window takes none of the editor's changes: said as OK says it, and the
  // step goes on from its place.
  if (Edited() && !PatchInPlace()) owner->Services().messages.ShowMessage(kPatchGoneText, MessageIcon::kExclamation, 0);
  // The written patch is marked changed when the window leaves it; the file is changed with it,
  // so that closing the window asks to save it. A patch no longer in its window takes nothing.
  // Only this step's write marks: a note left from before marks no patch.
  owner->SetSaveStatus(false);
  if (WriteBack() && owner->SaveStatus()) owner->SetFileChanged(true);
  owner->SetPatchIndex(next);
  cPatch* p = owner->onePatch(next);
  if (!p) return;
  Load(*owner, *p);
}

void EditCommands::Done() {
  if (view_) view_->HideEditor();
  bool off = false;
  link_.SetUpdateLink(off);
}

void EditCommands::Save_Click() {
  if (view_) view_->CommitNameEntries();
  LinkOffFirst();
  BankDocument* owner = s_.OwnerForm();
  if (owner && !owner->IsPresets()) {
    if (!PatchInPlace()) {
      // Its place holds another patch now, or none: nothing is written; the user hears of it only
      // when there were changes to lose.
      if (Edited()) owner->Services().messages.ShowMessage(kPatchGoneText, MessageIcon::kExclamation, 0);
    } else {
      // Only what is written now marks the patch.
      owner->SetSaveStatus(false);
      WriteBack();
      // The window sends nothing where the unit plays the patch as written already (the editor's
      // changes were heard as made).
      owner->PlugInExiting(!s_.UnitPlaysOwnerPatch());
    }
  }
  // The unit ends with the window's current patch as the window holds it (after a click on
  // another patch, Restore or a change turned back, the editor's own send may have been the last
  // it heard; a preset's changes are never written): sent unless the unit plays it already, or
  // the window only shows it (a patch converted or received since), which nobody played.
  if (owner && !owner->CurrentUnplayed() && !s_.UnitPlaysOwnerPatch()) owner->ReSendData();
  Done();
}

void EditCommands::Cancel_Click(CancelCause cause) {
  if (view_) view_->CommitNameEntries();
  LinkOffFirst();
  if (BankDocument* owner = s_.OwnerForm()) {
    owner->SetSaveStatus(false);
    owner->PlugInExiting();
    // The unit ends with the window's current patch as the window holds it, not with the
    // editor's changes, nor with the editor's patch where the window made another patch current
    // meanwhile: sent unless the unit plays it already. A window that goes hands the unit only
    // the editor's dropped changes back: a patch of another window that the unit plays since
    // stays. A patch the window only shows (converted or received since) nobody played: not sent.
    if (!owner->CurrentUnplayed() && !s_.UnitPlaysOwnerPatch() && (cause == CancelCause::kUser || s_.HeardBuffer()))
      owner->ReSendData();
  }
  Done();
}

void EditCommands::CancelEditing() { RunHook(s_.hooks.Cancel_Click, CancelCause::kOwnerGoes); }

}  // namespace tnr
