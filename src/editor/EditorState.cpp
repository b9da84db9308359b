#include "editor/EditorState.h"

#include <algorithm>

#include "bank/BankDocument.h"
#include "midi/MidiLink.h"
#include "midi/PatchSenders.h"
#include "model/Patch.h"

namespace tnr {

EditorState::EditorState(MidiLink& link, TimerFactory& timers, const ProgramData& data)
    : page(*this, data), assign(*this, link, data), link_(link), data_(data) {
  lockOutTimer_ = timers.Make(kLockOutMs, [this] { LockOutTick(); });
  liveTimer_ = timers.Make(kLiveMs, [this] { RunHook(hooks.LiveTimer_Timer); });
  scrollTimer_ = timers.Make(kScrollMs, [this] { RunHook(hooks.ScrollTimer_Timer); });
  OnOffByteIndex.fill(-1);
}

EditorState::~EditorState() = default;

std::array<std::unique_ptr<cCheckRadio>*, kPageChecks> EditorState::CheckSlots() {
  return {&Check1a, &Check1b, &Check1c, &Check1d, &Check2a, &Check2b,
          &Check3a, &Check3b, &Check4a, &Check4b, &Check5a, &Check5b};
}

std::array<cCheckRadio*, kPageChecks> EditorState::PageChecks() const {
  return {Check1a.get(), Check1b.get(), Check1c.get(), Check1d.get(), Check2a.get(), Check2b.get(),
          Check3a.get(), Check3b.get(), Check4a.get(), Check4b.get(), Check5a.get(), Check5b.get()};
}

void EditorState::SetUp(const CheckParts& typeSelector, const std::array<CheckParts, kPageChecks>& checks,
                        int32_t twipsPerPixelX, int32_t twipsPerPixelY) {
  SubFxChecks = std::make_unique<cCheckRadio>();
  SubFxChecks->SetMyImages(typeSelector.images);
  SubFxChecks->SetMyTexts(typeSelector.labels);
  TypeSelectorKind = -1;
  PageCode = -998;
  AssignChoice = -2;
  PreviousPageCode = -999;
  // All are made, then all get their pictures, then their captions, then their layout.
  const auto slots = CheckSlots();
  for (auto* slot : slots) *slot = std::make_unique<cCheckRadio>();
  for (size_t i = 0; i < slots.size(); ++i) (*slots[i])->SetMyImages(checks[i].images);
  for (size_t i = 0; i < slots.size(); ++i) (*slots[i])->SetMyTexts(checks[i].labels);
  for (size_t i = 0; i < slots.size(); ++i)
    (*slots[i])->SetStyle(kCheckStyles[i].numChecks, kCheckStyles[i].hSpacing, kCheckStyles[i].vSpacing);
  // Whole pixels, as the screen's twips per pixel divide them.
  RangePictureHeight = kRangePictureHeight / std::max(1, twipsPerPixelY);
  RangePictureWidth = kRangePictureWidth / std::max(1, twipsPerPixelX);
  RangePolygon[0].x = RangePolygon[3].x = 0;
  RangePolygon[1].x = RangePolygon[2].x = RangePictureWidth;
}

cPatch* EditorState::SourcePatch() const {
  if (!owner_ || !patch_) return nullptr;
  // The window may have replaced its patch records since (a revert reads the file anew).
  for (const auto& p : owner_->AllPatches())
    if (p.get() == patch_) return patch_;
  return nullptr;
}

bool EditorState::IsHeld(const cPatch& patch) const {
  return &patch == SourcePatch() &&
         (!owner_->IsPresets() || (patch.Bank() == loadedBank_ && patch.num() == loadedNum_));
}

bool EditorState::HeldPatch(cPatch& into) const {
  const cPatch* source = SourcePatch();
  if (!source) return false;
  into = *source;
  if (IsHeld(*source)) return true;
  into.SetBank(loadedBank_);
  into.SetNum(loadedNum_);
  return into.MoveDataFromArray(0, kPatchBytes - 1, LoadedBytes, 0);
}

int32_t EditorState::HeldPosition() const {
  if (!owner_) return 0;
  if (owner_->IsPresets())
    return (loadedBank_ - owner_->FirstPresetBank()) * (owner_->LastPatchInBank() + 1) + loadedNum_ + 1;
  const cPatch* source = SourcePatch();
  const auto& all = owner_->AllPatches();
  for (size_t k = 0; k < all.size(); ++k)
    if (source && all[k].get() == source) return static_cast<int32_t>(k) + 1;
  return owner_->PatchIndexPosition();
}

bool EditorState::CanStep() const {
  if (!owner_) return false;
  if (owner_->IsPresets()) return owner_->PatchIndexCount() > 1;
  int live = 0;
  for (const auto& p : owner_->AllPatches())
    if (!p->Deleted() && ++live > 1) return true;
  return false;
}

void EditorState::OwnerClosed(const BankDocument& owner) {
  if (owner_ != &owner) return;
  owner_ = nullptr;
  patch_ = nullptr;
}

bool EditorState::SetSource(BankDocument& theForm, cPatch& thePatch, int32_t initFxNum) {
  // Every table below is the model's: a patch of no model they know is not loaded.
  const EditorModelRow* row = EditorRowOf(thePatch.PatchFormat());
  if (!row) return false;
  // The unit that plays the edit buffer plays the patch loaded now where its bytes are the same.
  const bool heard = HeardBuffer() && row->model == Model && thePatch.Patch() == EditBuffer;
  owner_ = &theForm;
  patch_ = &thePatch;
  loadedBank_ = thePatch.Bank();
  loadedNum_ = thePatch.num();
  if (!heard) link_.Playing().EditorMovedOn(Model);
  InitialSaveStatus = theForm.SaveStatus();
  const bool canStep = CanStep();
  const bool presets = theForm.IsPresets();
  EditBuffer = thePatch.Patch();
  LoadedBytes = EditBuffer;
  Model = row->model;
  // A preset applied to the patch before is no preset of this one.
  for (std::string& mark : BlockPresetText) mark.clear();
  for (std::string& mark : AssignPresetText) mark.clear();
  if (view_) view_->ShowLoad(*row, BlockCaptions(data_, *row), presets, canStep);
  assign.ShowModelLists(*row);
  for (cCheckRadio* check : PageChecks())
    if (check) check->SetClickable(!presets);
  for (size_t i = 0; i < row->onOffBytes.size() && i < OnOffByteIndex.size(); ++i)
    OnOffByteIndex[i] = row->onOffBytes[i];
  PatchBaseAddress = EditTempAddress(Model);
  page.geometry.masterFrameHeight = row->chainArea->frameHeight;
  RunHook(hooks.ShowBlockStates);
  SelectStartBlock(*row, initFxNum);
  PreviousModel = Model;
  // The live edits go out through the output; the patch stays loaded when it cannot open.
  bool on = true;
  link_.SetUpdateLink(on);
  // A patch the window has sent (a step sends it before the load) plays as the editor shows it.
  TakeUnit();
  return true;
}

bool EditorState::HeardBuffer() const { return link_.Playing().EditorHeardLast(Model); }

bool EditorState::UnitPlaysBuffer() const { return HeardBuffer() || link_.Playing().Plays(Model, EditBuffer); }

bool EditorState::TakeUnit() {
  if (HeardBuffer()) return true;
  if (!link_.Playing().Plays(Model, EditBuffer)) return false;
  link_.Playing().Record(Model, EditBuffer, HeldSource(), UnitPlaying::By::kEditor);
  return true;
}

UnitPlaying::Source EditorState::HeldSource() const {
  const cPatch* source = SourcePatch();
  return source && IsHeld(*source) && source->PatchFormat() == Model ? owner_->SourceOf(*source) : UnitPlaying::Source{};
}

bool EditorState::UnitPlaysOwnerPatch() const {
  if (!owner_) return true;
  const cPatch* current = owner_->currentPatchIndex() > 0 ? owner_->onePatch() : nullptr;
  if (!current || current->Deleted()) return true;
  if (owner_->UnitPlays(*current)) return true;
  // The editor's patch is the window's current one (in a preset window: its one preset patch
  // still holds the preset loaded), and what the unit heard of the editor is the patch as the
  // window holds it.
  return HeardBuffer() && IsHeld(*current) && current->PatchFormat() == Model && current->Bytes() == EditBuffer;
}

bool EditorState::PlayEdited(const cPatch& patch) {
  if (!IsHeld(patch)) return false;
  if (!TakeUnit()) PlayBuffer();
  return true;
}

void EditorState::PlayLoaded() {
  if (owner_ && !UnitPlaysBuffer()) owner_->ReSendData();
  TakeUnit();
}

void EditorState::PlayBuffer() {
  if (!IsModelCode(Model) || link_.Settings().outPort < 0) return;
  cPatch shown;
  if (!HeldPatch(shown)) {
    shown.SetBank(loadedBank_);
    shown.SetNum(loadedNum_);
  }
  shown.SetPatchFormat(Model);
  shown.MoveDataFromArray(0, kPatchBytes - 1, EditBuffer, 0);
  const uint64_t before = UnitWrites();
  // Through the window's sender while the window holds the model: the unit then plays a patch of
  // that window, as it does after the window's own send.
  if (owner_ && owner_->PatchFormat() == Model) owner_->Services().unit.SendPatch(shown, EditTempAddress(Model));
  else SendPatch(link_, shown, EditTempAddress(Model));
  if (UnitWrites() == before) return;
  // The pedals go on editing: the patch sent whole has their parameters back.
  if (link_.editLink) SendEditLinkStart(link_, EditBuffer, Model);
  BufferHeard();
}

void EditorState::UnitFollowsBuffer(SendKind kind) {
  if (kind == SendKind::kWhole || (kind == SendKind::kLiveValue && Model == kGT5)) return;
  if (!UnitPlaysBuffer()) PlayBuffer();
}

uint64_t EditorState::UnitWrites() const { return link_.UnitWrites(Model); }

void EditorState::BufferHeard() {
  // While the pedals edit, the unit holds the patch with the link's parameters at 0.
  link_.Playing().Record(Model, link_.editLink ? EditLinkHeld(EditBuffer, Model) : EditBuffer, HeldSource(),
                         UnitPlaying::By::kEditor);
}

void EditorState::SelectStartBlock(const EditorModelRow& row, int32_t initFxNum) {
  if (initFxNum == -1) {
    if (PreviousModel != 0 && PreviousModel != Model)
      if (const int32_t mapped = MapBlock(Model, PreviousModel, SelectedBlock); mapped >= 0) SelectedBlock = mapped;
  } else {
    SelectedBlock = initFxNum;
  }
  const int32_t b = SelectedBlock;
  if (b >= 0 && b < row.blocks) {
    // Cleared first, so that the selector takes the click as a new selection.
    SelectedBlock = -1;
    RunHook(hooks.OnOff2_Click, static_cast<int16_t>(b));
    return;
  }
  // No block known, or none of this model's: block 0, as a new selection.
  if (b >= row.blocks) SelectedBlock = -1;
  RunHook(hooks.OnOff2_Click, static_cast<int16_t>(0));
}

void EditorState::Activate() {
  if (view_) view_->ReleaseGTEdit();
  liveTimer_->Stop();
  if (link_.editLink) {
    // The pedals' parameters go back into the editor's patch, not into another the unit plays.
    const EditorSend send(*this);
    bool off = false;
    link_.SetEditLink(off, EditBuffer, Model);
  }
  WheelTarget = {};
  lockOutTimer_->Start();
  if (SubFxChecks) SubFxChecks->SetClickable(false);
}

void EditorState::LockOutTick() {
  lockOutTimer_->Stop();
  if (SubFxChecks) SubFxChecks->SetClickable(true);
}

void EditorState::WheelTurned(int32_t delta) {
  if (const int32_t notches = wheel_.Take(delta)) RunHook(hooks.Scroll, notches);
}

void EditorState::ProgramDeactivated() {
  if (ChainDragging) RunHook(hooks.EndChainDrag);
}

bool EditorState::CloseRequest(bool byProgram) {
  if (byProgram) return false;
  RunHook(hooks.CloseBox);
  return true;
}

void EditorState::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  SubFxChecks.reset();
  for (auto* slot : CheckSlots()) slot->reset();
  PageValueControls.fill({});
  WheelTarget = {};
  PrevWindowProc = 0;
  lockOutTimer_->Stop();
  liveTimer_->Stop();
  scrollTimer_->Stop();
  bool off = false;
  link_.SetUpdateLink(off);
}

}  // namespace tnr
