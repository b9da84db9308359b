#include "editor/PatchNaming.h"

#include "bank/BankCommands.h"
#include "bank/BankDocument.h"
#include "bank/CategoryFilter.h"
#include "editor/EditorState.h"
#include "midi/MidiLink.h"
#include "model/AddressMap.h"
#include "model/ModelCodes.h"
#include "model/ModelFacts.h"
#include "model/Patch.h"

namespace tnr {
namespace {

std::string WithoutTrailingBlanks(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

std::optional<NameBytes> NameBytesOf(int32_t model) {
  const ModelFacts* facts = FactsOf(model);
  if (!facts) return std::nullopt;
  return NameBytes{facts->nameFirst, facts->nameLength};
}

PatchNaming::PatchNaming(EditorState& state, MidiLink& link, const ProgramData& data, SystemDataStore& store)
    : s_(state), link_(link), store_(store), names_(data, store) {}

void PatchNaming::Install() { s_.hooks.ShowPatchCategory = [this] { ShowPatchCategory(); }; }

std::string PatchNaming::PatchName() const {
  const auto bytes = NameBytesOf(s_.Model);
  if (!bytes) return {};
  std::string name;
  for (int32_t i = bytes->first; i <= bytes->Last(); ++i) {
    const uint8_t b = s_.EditBuffer[static_cast<size_t>(i)];
    name.push_back(static_cast<char>(b == 255 ? '?' : NameCodeToAnsi(b)));
  }
  return name;
}

void PatchNaming::SetPatchName(const std::string& ansi) {
  const auto bytes = NameBytesOf(s_.Model);
  if (!bytes) return;
  std::string s = ansi;
  s.resize(static_cast<size_t>(bytes->length), ' ');
  // The unit's names are 7-bit: a character past 127 would reach it masked and a file as 00.
  for (int32_t k = 0; k < bytes->length; ++k)
    s_.EditBuffer[static_cast<size_t>(bytes->first + k)] = AnsiToNameCode(static_cast<uint8_t>(s[static_cast<size_t>(k)]));
  ShowTitle();
  if (NameUpdating || !view_) return;
  NameUpdating = true;
  // What the patch now holds, so that a character it could not take shows as its "?".
  view_->ShowNameText(WithoutTrailingBlanks(PatchName()));
  NameUpdating = false;
}

void PatchNaming::ShowNameEntry() {
  if (!view_) return;
  std::string name = WithoutTrailingBlanks(PatchName());
  name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
  NameUpdating = true;
  view_->ShowNameText(name);
  NameUpdating = false;
  ShowTitle();
}

void PatchNaming::ShowTitle() {
  const BankDocument* owner = s_.OwnerForm();
  cPatch held;
  if (!view_ || !owner || !s_.HeldPatch(held)) return;
  view_->ShowTitle(EditorCaption(*owner, held, WithoutTrailingBlanks(PatchName())));
}

bool PatchNaming::NameEntry_KeyPress(int keyAscii) {
  if (keyAscii == kEnter) {
    if (view_) view_->FocusToHeading();
    return true;
  }
  if (keyAscii == kEscape) {
    if (view_) {
      NameUpdating = true;
      view_->ShowNameText(PatchName());
      NameUpdating = false;
      view_->FocusToHeading();
    }
    return true;
  }
  return false;
}

void PatchNaming::NameEntry_LostFocus(const std::string& ansi) {
  const auto bytes = NameBytesOf(s_.Model);
  if (!bytes) return;
  if (const BankDocument* owner = s_.OwnerForm(); owner && owner->IsPresets()) return;
  if (WithoutTrailingBlanks(ansi) == WithoutTrailingBlanks(PatchName())) return;
  SetPatchName(ansi);
  const EditorSend send(s_);
  link_.SendSysExMessage(ParamIndexToAddress(bytes->first, s_.PatchBaseAddress, s_.Model), s_.EditBuffer,
                         bytes->first, bytes->Last(), s_.Model, MidiLink::kDataSet);
  // The GT-5 takes what was written to its temporary patch only with the byte that follows.
  if (s_.Model == kGT5) link_.SendTempByte(s_.PatchBaseAddress);
}

void PatchNaming::CategorySelect_Change(int32_t value) {
  if (s_.Model != kGT10 || categoryShowing_) return;
  const int32_t category = kCategoryMax - value;
  if (category < 0 || category > kCategoryMax) return;
  NameUpdating = true;
  s_.EditBuffer[kCategoryByte] = static_cast<uint8_t>(category);
  if (view_) view_->ShowCategoryText(CategoryText(category), category >= kFirstFixedCategory);
  {
    const EditorSend send(s_, EditorState::SendKind::kLiveValue);
    link_.SendLiveParameter(kCategoryByte, s_.PatchBaseAddress, category, kGT10);
  }
  NameUpdating = false;
}

bool PatchNaming::Category_KeyPress(int keyAscii) {
  if (keyAscii != kEnter && keyAscii != kEscape) return false;
  if (!view_) return true;
  // Esc: the stored name back, and the same category byte to the live path, which drops it as
  // a repeat.
  if (keyAscii == kEscape) {
    // A byte the selector cannot stand for stays: the selector only shows its end.
    if (s_.EditBuffer[kCategoryByte] > kCategoryMax) ShowPatchCategory();
    else CategorySelect_Change(view_->CategorySelectValue());
  }
  view_->FocusToHeading();
  return true;
}

void PatchNaming::Category_LostFocus(const std::string& ansi) {
  if (NameUpdating || s_.Model != kGT10) return;
  const int32_t category = s_.EditBuffer[kCategoryByte];
  if (category >= kFirstFixedCategory) return;
  // Left as it was shown: nothing to store, nothing for the unit.
  if (WithoutTrailingBlanks(ansi) == CategoryText(category)) return;
  {
    // The name goes to the unit's system data: the unit plays the editor's patch as before.
    const EditorSend send(s_);
    if (!StoreUserCategoryName(store_, category, ansi, SendThroughLink(link_)) || !view_) return;
  }
  // The entry shows the name as stored ("?" for what a name cannot hold).
  NameUpdating = true;
  view_->ShowCategoryText(CategoryText(category), false);
  NameUpdating = false;
}

std::string PatchNaming::CategoryText(int32_t category) const {
  // A user category's name reads as the unit shows it: zeros (an empty name, or no system data
  // received yet) as blanks, never as "?".
  return names_.FormatValueText(category, kGT10, kCategoryDisplayCode);
}

void PatchNaming::ShowPatchCategory() {
  if (s_.Model != kGT10 || !view_) return;
  const int32_t category = s_.EditBuffer[kCategoryByte];
  // Showing is no edit: the selector moves without running its choice, which would write and
  // send the category it stands at. A category the unit does not have (from a file) puts it at
  // its nearest end.
  categoryShowing_ = true;
  view_->SetCategorySelectValue(category > kCategoryMax ? 0 : kCategoryMax - category);
  categoryShowing_ = false;
  NameUpdating = true;
  view_->ShowCategoryText(CategoryText(category), category >= kFirstFixedCategory);
  NameUpdating = false;
}

}  // namespace tnr
