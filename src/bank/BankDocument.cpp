#include "bank/BankDocument.h"

#include <algorithm>
#include <cstdlib>

#include "bank/PatchDetailRows.h"
#include "midi/PatchSenders.h"
#include "model/Applicability.h"
#include "model/ModelFacts.h"
#include "model/PresetNames.h"

namespace tnr {
namespace {

// The GT-10 keeps a patch's category in byte 16; the category filter has entries for -2 (none)
// to 19.
constexpr int kCategoryByte = 16;
constexpr int32_t kNoCategory = -2;
constexpr int32_t kLastCategory = 19;

int32_t CategoryOfByte(uint8_t b) { return b > kLastCategory ? kNoCategory : b; }

}  // namespace

bool CopyPresetBytes(const ModelTables& tables, int32_t bank, int32_t patch, cPatch& into) {
  if (!PresetPlaceStored(tables, bank, patch)) return false;
  for (int i = 0; i < tables.presetPatchBytes; ++i)
    into.SetData(i, tables.PresetByte(bank, patch, i));
  return true;
}

BankDocument::BankDocument(BankServices& services) : services_(services) {}

void BankDocument::AddObserver(BankObserver& observer) {
  if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end())
    observers_.push_back(&observer);
}

void BankDocument::RemoveObserver(BankObserver& observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

bool BankDocument::InMap(int32_t bank, int32_t patch) const {
  return bank >= 0 && bank < kMapLines && patch >= 0 && patch < kMapColumns;
}

const cPatch* BankDocument::CellPatch(int32_t bank, int32_t patch) const {
  const int32_t k = std::abs(PatchDataPresent(bank, patch));
  if (k < 1 || static_cast<size_t>(k) > patches_.size()) return nullptr;
  return patches_[k - 1].get();
}

cPatch* BankDocument::CurrentLivePatch() {
  return const_cast<cPatch*>(static_cast<const BankDocument&>(*this).CurrentLivePatch());
}

// The patch that is shown and sent: the current one, unless it has gone to the dustbin.
const cPatch* BankDocument::CurrentLivePatch() const {
  if (currentPatchIndex_ < 1 || static_cast<size_t>(currentPatchIndex_) > patches_.size())
    return nullptr;
  const cPatch* p = patches_[currentPatchIndex_ - 1].get();
  return p->Deleted() ? nullptr : p;
}

std::string BankDocument::PatchNumName() const {
  const cPatch* p = onePatch();
  return p ? p->Number() + ": " + p->Name() : std::string();
}

bool BankDocument::PatchModified(int32_t bank, int32_t patch) const {
  if (isPresets_) return false;
  const cPatch* p = CellPatch(bank, patch);
  return p && p->Modified();
}

bool BankDocument::PatchNotSaved(int32_t bank, int32_t patch) const {
  if (isPresets_) return false;
  const cPatch* p = CellPatch(bank, patch);
  return p && p->NotSaved();
}

int32_t BankDocument::PatchCategory(int32_t bank, int32_t patch) const {
  if (patchFormat_ != kGT10) return -1;
  const ModelTables* tables = services_.data.Tables(kGT10);
  // A preset box shows the category of its own preset, not that of the preset shown last.
  if (isPresets_)
    return tables ? CategoryOfByte(tables->PresetByte(bank, patch, kCategoryByte)) : 0;
  const int32_t line = BankToSlot(bank);
  if (!InMap(line, patch)) return 0;
  if (map_[line][patch] >= 1) {
    const cPatch* p = CellPatch(bank, patch);
    return p ? CategoryOfByte(p->Data(kCategoryByte)) : 0;
  }
  // An empty box shows the preset the unit keeps at that place.
  const ModelFacts& f = FactsFor(kGT10);
  const int32_t b = bank < f.userBanks ? bank + f.userBanks : bank;
  if (b < f.userBanks || b >= f.userBanks + f.presetBanks || !tables) return kNoCategory;
  return CategoryOfByte(tables->PresetByte(b, patch, kCategoryByte));
}

uint8_t BankDocument::Data(int i, int j) const {
  if (patchCount() == 0) return 255;
  const cPatch* p = onePatch();
  if (!p || currentPatchIndex_ < 1) return 255;
  return j == -1 ? p->Data(i) : p->IData(i, j);
}

void BankDocument::SetData(int i, int j, uint8_t b) {
  if (isPresets_ || patchCount() == 0 || currentPatchIndex_ < 1) return;
  cPatch* p = onePatch();
  if (!p) return;
  auto read = [&] { return j == -1 ? p->Data(i) : p->IData(i, j); };
  if (read() == b) return;
  if (j == -1) p->SetData(i, b);
  else p->SetIData(i, j, b);
  // A byte outside the patch or its blocks is not written and marks nothing.
  if (read() == b) saveStatus_ = true;
}

void BankDocument::SetSaveStatus(bool b) {
  if (!isPresets_) saveStatus_ = b;
}

uint8_t BankDocument::SysData(int i) const { return isPresets_ ? 255 : sysData_.Get(i); }

void BankDocument::SetSysData(int i, uint8_t b) {
  if (isPresets_ || i < SystemImage::kFirst || i > SystemImage::kLast) return;
  if (sysData_.Get(i) == b) return;
  sysData_.Set(i, b);
  saveStatus_ = true;
}

double BankDocument::SysInfoDate(int i) const {
  if (isPresets_) return 0;
  if (i == 0) return sysInfo_.createdOn;
  if (i == 2) return sysInfo_.lastSavedOn;
  return 0;
}

std::string BankDocument::SysInfoText(int i) const {
  if (isPresets_) return {};
  switch (i) {
    case 1: return sysInfo_.createdBy;
    case 3: return sysInfo_.lastSavedBy;
    case 4: return sysInfo_.otherInfo;
    default: return {};
  }
}

// The file information is saved with the file, so an edit marks the window changed: closing
// asks about that mark only.
void BankDocument::SetSysInfoDate(int i, double d) {
  if (isPresets_) return;
  double* item = i == 0 ? &sysInfo_.createdOn : i == 2 ? &sysInfo_.lastSavedOn : nullptr;
  if (!item || *item == d) return;
  *item = d;
  saveStatus_ = true;
  fileChanged_ = true;
}

void BankDocument::SetSysInfoText(int i, const std::string& s) {
  if (isPresets_) return;
  std::string* item = i == 1   ? &sysInfo_.createdBy
                      : i == 3 ? &sysInfo_.lastSavedBy
                      : i == 4 ? &sysInfo_.otherInfo
                               : nullptr;
  if (!item || *item == s) return;
  *item = s;
  saveStatus_ = true;
  fileChanged_ = true;
}

bool BankDocument::IsVisible(int i) const {
  if (patchCount() == 0) return false;
  const cPatch* p = onePatch();
  if (!p || currentPatchIndex_ < 1) return false;
  return ParameterApplies(p->Bytes(), i, p->PatchFormat());
}

void BankDocument::SetPatchIndex(int32_t i, bool play) {
  if (isPresets_) {
    const int32_t perLine = lastPatchInBank_ + 1;
    const int32_t n = perLine * bankLineCount_;
    if (n < 1) return;
    // 0 steps back from the first preset to the last, as stepping does in a user window.
    if (i == 0) i = n;
    if (i > n || i < 0) i = 1;
    selectedBank_ = firstPresetBank_ + (i - 1) / perLine;
    selectedPatch_ = (i - 1) % perLine;
    SelectPatch(play);
    detailsStale_ = true;
    return;
  }
  if (i == currentPatchIndex_) return;
  const auto c = static_cast<int32_t>(patches_.size());
  if (c == 0) return;
  if (i > c) i = 1;
  if (i < 1) i = c;
  if (saveStatus_) {
    if (cPatch* cur = onePatch(); cur && currentPatchIndex_ >= 1) cur->SetModified(true);
    saveStatus_ = false;
  }
  currentPatchIndex_ = i;
  const cPatch& p = *patches_[i - 1];
  selectedBank_ = BankToSlot(p.Bank());
  selectedPatch_ = p.num();
  SelectPatch(play);
  detailsStale_ = true;
}

int32_t BankDocument::PatchIndexCount() const {
  if (isPresets_) return (lastPatchInBank_ + 1) * bankLineCount_;
  return static_cast<int32_t>(patches_.size());
}

int32_t BankDocument::PatchIndexPosition() const {
  if (isPresets_) {
    if (currentBank_ < 0 || currentPatch_ < 0) return 0;
    return (currentBank_ - firstPresetBank_) * (lastPatchInBank_ + 1) + currentPatch_ + 1;
  }
  return currentPatchIndex_;
}

cPatch* BankDocument::onePatch(int32_t i) {
  return const_cast<cPatch*>(static_cast<const BankDocument&>(*this).onePatch(i));
}

const cPatch* BankDocument::onePatch(int32_t i) const {
  if (isPresets_) return patches_.empty() ? nullptr : patches_[0].get();
  const auto c = static_cast<int32_t>(patches_.size());
  if (i >= 1 && i <= c) return patches_[i - 1].get();
  if (currentPatchIndex_ < 1 || currentPatchIndex_ > c) return nullptr;
  return patches_[currentPatchIndex_ - 1].get();
}

std::string BankDocument::FileName() const { return isPresets_ ? "Fixed Preset" : fileName_; }

std::string BankDocument::DiskName() const {
  return isPresets_ ? "Fixed Presets GT-" + std::to_string(patchFormat_) : diskName_;
}

void BankDocument::ReSendData() {
  TakeAsPlayed();
  const cPatch* p = CurrentLivePatch();
  // The address is the window model's temporary patch: a patch of another layout must never
  // be written there. Only what reached the unit tells what it plays: a send refused (no output, a
  // port gone, a patch of another layout) leaves the record of the last send, which the editor asks
  // too, as it was.
  if (p && IsModelCode(patchFormat_) && services_.unit.OutputChosen() && p->PatchFormat() == patchFormat_ &&
      services_.unit.SendPatch(*p, EditTempAddress(patchFormat_)))
    services_.unit.Playing().Record(patchFormat_, p->Bytes(), SourceOf(*p));
}

void BankDocument::PlayCurrent() {
  const cPatch* p = CurrentLivePatch();
  if (!p) return;
  // The unit holds every byte as the window has it (sent from here, from another window's copy,
  // or changed live into it): sent again, it would only be stepped away from the patch and back.
  if (services_.unit.Playing().Plays(patchFormat_, p->Bytes())) {
    TakeAsPlayed();
    services_.unit.Playing().Record(patchFormat_, p->Bytes(), SourceOf(*p));
    return;
  }
  ReSendData();
}

void BankDocument::SelectPatch(bool play) {
  TakeAsPlayed();
  deletedCurrent_ = nullptr;
  const int32_t oldBank = currentBank_, oldPatch = currentPatch_;
  currentBank_ = selectedBank_;
  currentPatch_ = selectedPatch_;
  Notify([&](BankObserver& o) { o.CurrentCellChanged(oldBank, oldPatch); });
  if (isPresets_) {
    FillPresetPatch();
  } else {
    currentPatchIndex_ = std::max(0, PatchDataPresent(currentBank_, currentPatch_));
  }
  ShowPatchDetails(-1, 0, play);
  if (!play) playedOn_.reset();
}

// The preset patch takes the bytes of the preset at the current cell.
void BankDocument::FillPresetPatch() {
  const ModelTables* tables = services_.data.Tables(patchFormat_);
  if (patches_.empty() || !tables ||
      !CopyPresetBytes(*tables, currentBank_, currentPatch_, *patches_[0])) {
    currentPatchIndex_ = 0;
    return;
  }
  cPatch& p = *patches_[0];
  p.SetBank(currentBank_);
  p.SetNum(currentPatch_);
  p.SetPatchFormat(patchFormat_);
  p.SetOriginalPatchFormat(patchFormat_);
  currentPatchIndex_ = 1;
}

void BankDocument::PlugInExiting(bool send) {
  bool unitKept = false;
  // Asked before an editor reloaded below has the unit play anything: a patch the unit did not
  // play is shown changed, and not sent.
  const bool played = UnitPlaysCurrent();
  const bool written = SaveStatus();
  if (written) {
    fileChanged_ = true;
    // The note has become the patch's mark: left standing, the next plug-in's end would mark
    // whatever patch is current then, and the editor reloaded here would take it as the
    // patch's status before its own changes, which Restore puts back.
    saveStatus_ = false;
    if (cPatch* p = const_cast<cPatch*>(CellPatch(currentBank_, currentPatch_))) {
      p->SetModified(true);
      Notify([&](BankObserver& o) { unitKept = o.CurrentPatchChangedKeepsUnit(*p) || unitKept; });
    }
  }
  if (written || detailsStale_) {
    ShowPatchDetails(-1, 0, false);
    if (send && played && !unitKept) PlayCurrent();
  }
  detailsStale_ = false;
}

void BankDocument::UndeletePatch(int32_t dIndex) {
  if (isPresets_) return;
  int32_t bank, patch, d;
  if (dIndex != -1) {
    d = std::abs(dIndex);
    if (d < 1 || static_cast<size_t>(d) > patches_.size()) return;
    const cPatch& p = *patches_[d - 1];
    bank = BankToSlot(p.Bank());
    patch = p.num();
    if (!InMap(bank, patch)) return;
    const int32_t k = map_[bank][patch];
    if (k > 0 && k != d) patches_[k - 1]->SetDeleted(true);
  } else {
    bank = selectedBank_;
    patch = selectedPatch_;
    if (!InMap(bank, patch)) return;
    d = std::abs(map_[bank][patch]);
    if (d < 1 || static_cast<size_t>(d) > patches_.size()) return;
  }
  map_[bank][patch] = d;
  patches_[d - 1]->SetDeleted(false);
  // The set that would be saved has changed: closing must ask.
  fileChanged_ = true;
  if (currentPatchIndex_ == 0 && deletedCurrent_ == patches_[d - 1].get()) {
    // The current patch comes back from the dustbin: current again, played or only shown as it was.
    const std::optional<std::string> played = deletedPlayedOn_;
    SetSelectedCell(bank, patch);
    SetCurrentPatchIndex(d);
    SetCurrentCell(bank, patch);
    playedOn_ = played;
  } else if (bank == currentBank_ && patch == currentPatch_) {
    // The cell that is shown now shows the patch brought back, which the unit has not played: it
    // is shown, not sent, until the user plays it.
    currentPatchIndex_ = d;
    playedOn_.reset();
  }
  ShowPatchDetails(bank, patch, false);
  UpdateBinState();
}

int32_t BankDocument::patchCount() const {
  return static_cast<int32_t>(std::count_if(patches_.begin(), patches_.end(),
                                            [](const auto& p) { return !p->Deleted(); }));
}

int32_t BankDocument::PatchDataPresent(int32_t bank, int32_t patch) const {
  if (isPresets_) return 1;
  const int32_t line = BankToSlot(bank);
  return InMap(line, patch) ? map_[line][patch] : 0;
}

void BankDocument::SetPatchDataPresent(int32_t bank, int32_t patch, int32_t value) {
  if (isPresets_) {
    map_[0][0] = 1;
    return;
  }
  const int32_t line = BankToSlot(bank);
  if (InMap(line, patch)) map_[line][patch] = value;
}

void BankDocument::ShowPatchDetails(int32_t bank, int32_t patch, bool send) {
  // The harmonist and auto-riff windows read which user scales and phrase the shown patch
  // uses; without a current patch, or in a window of no model, they keep their last values.
  if (const cPatch* p = CurrentLivePatch(); p && patchCount() > 0 && IsModelCode(patchFormat_)) {
    const std::array<uint8_t, kPatchBytes> bytes = p->Patch();
    const DetailMarks marks = DetailMarksOf(bytes, patchFormat_);
    LoadHR1 = marks.LoadHR1;
    LoadHR2 = marks.LoadHR2;
    LoadAR = marks.LoadAR;
  }
  int32_t boxBank = -1, boxPatch = -1;
  if (bank != -1) {
    boxBank = BankToSlot(bank);
    boxPatch = patch;
  } else if (const cPatch* p = onePatch(); p && currentPatchIndex_ != 0) {
    boxBank = BankToSlot(p->Bank());
    boxPatch = p->num();
  }
  Notify([&](BankObserver& o) { o.DetailsChanged(boxBank, boxPatch); });
  if (send && patchCount() > 0 && currentPatchIndex_ != 0) ReSendData();
}

void BankDocument::SetCurrentCell(int32_t bank, int32_t patch) {
  const int32_t oldBank = currentBank_, oldPatch = currentPatch_;
  currentBank_ = bank;
  currentPatch_ = patch;
  Notify([&](BankObserver& o) { o.CurrentCellChanged(oldBank, oldPatch); });
}

void BankDocument::SetCurrentPatchIndex(int32_t i) {
  currentPatchIndex_ = std::clamp(i, 0, static_cast<int32_t>(patches_.size()));
  deletedCurrent_ = nullptr;
}

void BankDocument::TakeAsPlayed() { playedOn_ = services_.unit.Playing().OutputName(); }

bool BankDocument::CurrentUnplayed() const { return playedOn_ != services_.unit.Playing().OutputName(); }

bool BankDocument::UnitPlays(const cPatch& patch) const {
  // The patch's bytes may have changed since it was sent (a new name, changes kept from the editor,
  // a plug-in's): then the unit plays it as it was.
  return &patch == CurrentLivePatch() && !CurrentUnplayed() && services_.unit.Playing().Plays(patchFormat_, patch.Bytes());
}

bool BankDocument::UnitPlaysCurrent() const {
  const cPatch* p = CurrentLivePatch();
  if (!p || CurrentUnplayed()) return false;
  // A preset window's one patch record holds whichever preset it shows: only the preset's own
  // bytes tell that the unit plays it.
  return UnitPlays(*p) || (!isPresets_ && services_.unit.Playing().PlaysPatchOf(patchFormat_, SourceOf(*p)));
}

bool BankDocument::UnitPlaysAsNamed() const {
  const cPatch* p = CurrentLivePatch();
  return p && UnitPlays(*p) && services_.unit.Playing().PlaysPatchOf(patchFormat_, SourceOf(*p));
}

std::optional<BankDocument::FilePlace> BankDocument::FilePlaceOf(const cPatch& patch) const {
  const auto it = filePlaces_.find(&patch);
  return it == filePlaces_.end() ? std::nullopt : std::optional<FilePlace>(it->second);
}

void BankDocument::NoteReadPlaces() {
  filePlaces_.clear();
  for (size_t i = 0; i < patches_.size(); ++i)
    filePlaces_[patches_[i].get()] = {PatchOrderKey(*patches_[i]), static_cast<int32_t>(i + 1)};
}

void BankDocument::Saved(FileTypeCode type) {
  // The file holds the live patches alone, in the window's order.
  std::vector<const cPatch*> written;
  for (const auto& p : patches_)
    if (!p->Deleted()) written.push_back(p.get());
  const bool librarian = type == FileTypeCode::kLibrarian;
  if (!librarian)
    std::stable_sort(written.begin(), written.end(),
                     [](const cPatch* a, const cPatch* b) { return PatchOrderKey(*a) < PatchOrderKey(*b); });
  filePlaces_.clear();
  for (size_t i = 0; i < written.size(); ++i) {
    const auto k = static_cast<int32_t>(i);
    filePlaces_[written[i]] = {librarian ? k / 4 * 5 + k % 4 : PatchOrderKey(*written[i]), k + 1};
  }
}

int32_t BankDocument::PositionWhenReadAgain() const {
  const cPatch* current = CurrentLivePatch();
  const std::optional<FilePlace> place = current ? FilePlaceOf(*current) : std::nullopt;
  return place ? place->position : currentPatchIndex_;
}

void BankDocument::ShowUnplayed(int32_t i) {
  if (isPresets_ || i < 1 || static_cast<size_t>(i) > patches_.size() || patches_[i - 1]->Deleted()) return;
  const cPatch& p = *patches_[i - 1];
  SetSelectedCell(BankToSlot(p.Bank()), p.num());
  SetCurrentPatchIndex(i);
  SetCurrentCell(selectedBank_, selectedPatch_);
  ShowPatchDetails(-1, 0, false);
  playedOn_.reset();
}

void BankDocument::ClearCurrent() {
  currentPatchIndex_ = 0;
  deletedCurrent_ = nullptr;
  selectedBank_ = selectedPatch_ = -1;
  SetCurrentCell(-1, -1);
}

void BankDocument::CurrentDeleted() {
  const cPatch* deleted = onePatch();
  const std::optional<std::string> played = playedOn_;
  ClearCurrent();
  deletedCurrent_ = deleted;
  deletedPlayedOn_ = played;
}

void BankDocument::Closed() { services_.unit.Playing().Forget(this); }

BankContents BankDocument::Contents() const {
  BankContents c;
  c.model = patchFormat_;
  c.patches.reserve(patches_.size());
  for (const auto& p : patches_) c.patches.push_back(p.get());
  c.map = map_;
  return c;
}

int32_t BankDocument::AppendPatch(std::unique_ptr<cPatch> patch) {
  patches_.push_back(std::move(patch));
  return static_cast<int32_t>(patches_.size());
}

void BankDocument::UpdatePatchBox(int32_t bank, int32_t patch) {
  Notify([&](BankObserver& o) { o.BoxChanged(bank, patch); });
}

void BankDocument::DrawPatchBoxes() {
  Notify([](BankObserver& o) { o.AllBoxesChanged(); });
}

void BankDocument::RefreshCommands() {
  Notify([](BankObserver& o) { o.CommandsChanged(); });
}

void BankDocument::UpdateBinState() {
  const bool full = patchCount() < static_cast<int32_t>(patches_.size());
  Notify([&](BankObserver& o) { o.BinStateChanged(full); });
}

// Notes are saved with the patch: a change marks the window changed so that closing asks.
void BankDocument::SetPatchInfoText(const std::string& text) {
  if (isPresets_) return;
  cPatch* p = CurrentLivePatch();
  if (!p) return;
  const std::string before = p->InfoText();
  p->SetInfoText(text);
  if (p->InfoText() != before) fileChanged_ = true;
}

}  // namespace tnr
