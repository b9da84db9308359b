#include "editor/EditCommands.h"

#include "bank/BankDocument.h"
#include "editor/BlockSelector.h"
#include "editor/ControllerEditing.h"
#include "editor/EditorState.h"
#include "editor/PatchNaming.h"
#include "midi/MidiLink.h"
#include "model/Patch.h"

namespace tnr {

EditCommands::EditCommands(EditorState& state, MidiLink& link, ControllerEditing& focus, PatchNaming& naming)
    : s_(state), link_(link), focus_(focus), naming_(naming) {}

void EditCommands::Load(BankDocument& owner, cPatch& patch) {
  // The name entry never keeps the name of the patch before.
  if (s_.SetSource(owner, patch, -1)) naming_.ShowNameEntry();
}

void EditCommands::Install() { s_.hooks.Cancel_Click = [this] { Cancel_Click(); }; }

bool EditCommands::Changed() const {
  const cPatch* source = s_.SourcePatch();
  if (!source) return false;
  for (int i = 0; i < kPatchBytes; ++i)
    if (s_.EditBuffer[static_cast<size_t>(i)] != source->Data(i)) return true;
  return false;
}

bool EditCommands::WriteBack() {
  BankDocument* owner = s_.OwnerForm();
  cPatch* source = s_.SourcePatch();
  if (!owner || !source || owner->IsPresets()) return false;
  // A patch converted to another model since it was loaded no longer has this layout.
  if (source->PatchFormat() != s_.Model) return false;
  // The window may have made another patch current since (a click in its grid): the edit goes
  // into its own patch, never into that one.
  if (owner->onePatch() != source || owner->PatchIndexPosition() < 1) {
    const auto& all = owner->AllPatches();
    for (size_t k = 0; k < all.size(); ++k)
      if (all[k].get() == source) owner->SetPatchIndex(static_cast<int32_t>(k) + 1);
    if (owner->onePatch() != source) return false;
  }
  for (int i = 0; i < kPatchBytes; ++i)
    if (owner->Data(i) != s_.EditBuffer[static_cast<size_t>(i)]) owner->SetData(i, s_.EditBuffer[static_cast<size_t>(i)]);
  return true;
}

void EditCommands::GTEdit_Click() {
  if (view_) view_->CommitNameEntries();
  const bool wanted = !link_.editLink;
  // The pedals edit only while the editor's output is open.
  if (wanted && !link_.updateLink) return;
  bool on = wanted;
  link_.SetEditLink(on, s_.EditBuffer, s_.Model);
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
  const cPatch* source = s_.SourcePatch();
  if (!owner || !source) return;
  bool changed = false;
  for (int i = 0; i < kPatchBytes; ++i) {
    const uint8_t b = source->Data(i);
    if (s_.EditBuffer[static_cast<size_t>(i)] == b) continue;
    s_.EditBuffer[static_cast<size_t>(i)] = b;
    changed = true;
  }
  if (changed) owner->ReSendData();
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
    // A factory preset is only looked at: nothing goes back.
    if (count < 1) return;
    const int32_t next = advance(owner->PatchIndexPosition());
    owner->SetPatchIndex(next);
    cPatch* p = owner->onePatch(next);
    if (!p) return;
    if (view_) view_->ShowCaption("  Viewing " + owner->Caption() + "  :  Patch " + p->Number() + "  :  " + p->Name());
    Load(*owner, *p);
    return;
  }
  if (count < 2) return;
  // From the edited patch's own place, even when the window made another one current since.
  int32_t from = owner->PatchIndexPosition();
  if (const cPatch* source = s_.SourcePatch()) {
    const auto& all = owner->AllPatches();
    for (size_t k = 0; k < all.size(); ++k)
      if (all[k].get() == source) from = static_cast<int32_t>(k) + 1;
  }
  // The next patch that is not deleted; none after a whole round (every patch deleted): the
  // editing goes on where it is.
  int32_t next = from;
  bool found = false;
  for (int32_t n = 0; n < count && !found; ++n) {
    next = advance(next);
    const cPatch* p = owner->onePatch(next);
    found = p && !p->Deleted();
  }
  if (!found) return;
  // The written patch is marked changed when the window leaves it; the file is changed with it,
  // so that closing the window asks to save it. A patch no longer in its window takes nothing.
  if (WriteBack() && owner->SaveStatus()) owner->SetFileChanged(true);
  owner->SetPatchIndex(next);
  cPatch* p = owner->onePatch(next);
  if (!p) return;
  if (view_) view_->ShowCaption("  " + owner->Caption() + "  :  Patch " + p->Number() + "  :  " + p->Name());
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
  if (BankDocument* owner = s_.OwnerForm(); owner && !owner->IsPresets()) {
    WriteBack();
    owner->PlugInExiting();
  }
  Done();
}

void EditCommands::Cancel_Click() {
  if (view_) view_->CommitNameEntries();
  LinkOffFirst();
  if (BankDocument* owner = s_.OwnerForm()) {
    if (Changed()) owner->ReSendData();
    owner->SetSaveStatus(false);
    owner->PlugInExiting();
  }
  Done();
}

}  // namespace tnr
