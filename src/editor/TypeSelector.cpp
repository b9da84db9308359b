/*
 * Builds the row of choice buttons for one selector kind from a fixed table, and turns a click on
 * a choice into an edit. For effect kinds, a click writes the chosen type into the edit buffer,
 * sends it live and shows its page. For assign kinds, it switches to the EXP, CTL or assign page
 * and loads the chosen assign. State shared through EditorState includes TypeSelectorKind,
 * FirstVisibleType, PageCode and AssignChoice. Install must run first so the hooks and the click
 * handler reach this object. Scrolling uses the timer: mouse down starts it, each tick repeats one
 * arrow step, and mouse up or reaching an end stops it.
 */
#include "editor/TypeSelector.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/EditingView.h"
#include "editor/EditorState.h"
#include "midi/MidiLink.h"
#include "model/ParameterUtils.h"
#include "model/DataTables.h"

namespace tnr {
namespace {

constexpr const char* kGT3Sfx[] = {"AC", "SG", "AFB", "FB", "PIC", "TR"};
constexpr const char* kFbSg[] = {"FB", "SG"};
constexpr const char* kGT6Fx1[] = {"CS", "LM", "AC", "PIC", "TR", "SG", "FB", "AFB", "FRT"};
constexpr const char* kCsLm[] = {"CS", "LM"};
constexpr const char* kWahAw[] = {"WAH", "AW"};
constexpr const char* kGT6Wah[] = {"WAH", "AW", "FW"};
constexpr const char* kAssigns[] = {" EXP ", " CTL ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 "};
constexpr const char* kGT8Assigns[] = {" EXP ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 "};
constexpr const char* kGT10Assigns[] = {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 "};

// The captions pointer is null for kinds whose choices are pictures; BuildTypeSelector sets text
// for only one of those, kind 9, from a text table. Kind 11 has model 0, since its click path
// takes the page from ExpPage(s_.Model) instead of checking a model.
constexpr TypeSelectorKind kKinds[] = {
    {0, kGT3, 6, kGT3Sfx, 1, 300, -1},
    {1, kGT5, 2, kFbSg, 24, 500, -1},
    {2, kGT6, 9, kGT6Fx1, 2, 600, -1},
    {3, kGT3, 2, kCsLm, 27, 306, -1},
    {4, kGT5, 2, kCsLm, 33, 502, -1},
    {5, kGT3, 2, kWahAw, 37, 308, -1},
    {6, kGT5, 2, kWahAw, 42, 504, -1},
    {7, kGT6, 3, kGT6Wah, 44, 609, -1},
    {8, kGT3, 11, nullptr, 78, 313, 1},
    {9, kGT5, 10, nullptr, 81, 511, -1},
    {10, kGT6, 11, nullptr, 95, 615, 5},
    {11, 0, 10, kAssigns, -1, 0, -1},
    {12, kGT8, 9, kGT8Assigns, -1, 866, -1},
    {13, kGT8, 2, kCsLm, 132, 822, -1},
    {14, kGT8, 11, nullptr, 2, 800, 11},
    {15, kGT8, 11, nullptr, 212, 829, 22},
    {16, kGT10, 2, kCsLm, 65, 1000, -1},
    {17, kGT10, 11, nullptr, 257, 1006, 23},
    {18, kGT10, 11, nullptr, 727, 1040, 23},
    {19, kGT10, 8, kGT10Assigns, -1, 1081, -1},
};

constexpr int32_t kGT3GT5GT6Assigns = 11, kGT8AssignKind = 12, kGT10AssignKind = 19;
// The GT-5's ten modulation types, shown whole.
constexpr int kGT5TypeNames = 17;

// Assign kinds light captions from controller state and switch pages instead of writing a type
// byte.
bool IsAssignKind(int32_t kind) {
  return kind == kGT3GT5GT6Assigns || kind == kGT8AssignKind || kind == kGT10AssignKind;
}

// The EXP pedal page of the models with the ten-choice assign selector, and their assign stride.
int32_t ExpPage(int32_t model) {
  switch (model) {
    case kGT3: return 329;
    case kGT5: return 526;
    case kGT6: return 635;
    default: return -1;
  }
}
// Only the GT-3/GT-5/GT-6 assign path calls this, so the default of 16 covers GT-3 and GT-5. For
// example, GT-6 assign 2 gives kControllerId + 24.
int32_t AssignStride(int32_t model) {
  switch (model) {
    case kGT6: return 12;
    case kGT8: return 17;
    default: return 16;
  }
}

}  // namespace

// Linear search of the table; an unknown kind gives nullptr.
const TypeSelectorKind* TypeSelectorKindOf(int32_t kind) {
  for (const TypeSelectorKind& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

TypeSelector::TypeSelector(EditorState& state, MidiLink& link, const ProgramData& data)
    : s_(state), link_(link), data_(data) {}

void TypeSelector::Install() {
  EditorHooks& h = s_.hooks;
  h.BuildTypeSelector = [this](int32_t kind) { return BuildTypeSelector(kind); };
  h.ShowTypeIndicators = [this] { ShowTypeIndicators(); };
  h.ShowScrollArrows = [this](int32_t first) { ShowScrollArrows(first); };
  h.ScrollTimer_Timer = [this] { ScrollTimer_Timer(); };
  // SubFxChecks may be absent, and then clicks are never wired.
  if (s_.SubFxChecks) {
    s_.SubFxChecks->Click = [this](int16_t index) { SubFxChecks_Click(index); };
    // Laid out for all its pictures first, so that the first kind built hides those it does not use.
    s_.SubFxChecks->SetStyle(kTypeChoices, 720, 0);
  }
}

int32_t TypeSelector::BuildTypeSelector(int32_t kind) {
  const TypeSelectorKind* k = TypeSelectorKindOf(kind);
  // An unknown kind becomes -1, so it matches the stored "no selector" state.
  if (!k) kind = -1;
  // Reports where the selector ends, or 0 when none is shown or there is no view.
  const auto bottom = [this, kind] { return kind >= 0 && view_ ? view_->TypeSelectorBottom() : 0; };
  // Rebuilding the current kind only reshows it, so captions and style are not reset.
  if (kind == s_.TypeSelectorKind) {
    if (view_) view_->ShowTypeSelector(kind >= 0, k && k->largestFirst >= 0);
    return bottom();
  }
  s_.TypeSelectorKind = kind;
  if (!k) {
    if (view_) view_->ShowTypeSelector(false, false);
    return 0;
  }
  if (s_.SubFxChecks) {
    // The button count is set before the captions, so SetText gets one caption per visible button.
    s_.SubFxChecks->SetStyle(k->choices, 720, 0);
    if (k->captions) {
      s_.SubFxChecks->SetText(std::vector<std::string>(k->captions, k->captions + k->choices));
    } else if (kind == 9) {
      s_.SubFxChecks->SetTextEx(data_.textTables[kGT5TypeNames], 0);
    }
  }
  if (view_) {
    if (IsAssignKind(kind)) view_->PlaceTypeCaptions(210, kAssignHelp, false);
    else view_->PlaceTypeCaptions(240, kTypeHelp, true);
    view_->ShowTypeSelector(true, k->largestFirst >= 0);
  }
  return bottom();
}

void TypeSelector::ShowTypeIndicators() {
  // Only the assign selector's captions stand for controllers.
  if (!IsAssignKind(s_.TypeSelectorKind) || !view_) return;
  // Reads the edit buffer with bounds checks; any index outside the patch counts as unlit.
  auto b = [this](int32_t i) -> int32_t { return i >= 0 && i < kPatchBytes ? s_.EditBuffer[static_cast<size_t>(i)] : 0; };
  std::vector<bool> lit;
  switch (s_.Model) {
    case kGT3:
      // The order EXP, CTL, then assigns 1 to 8 matches kAssigns. The assigns are 16 bytes apart:
      // 246, 262, up to 358.
      lit = {b(231) != 0, b(238) != 0};
      for (int k = 0; k < 8; ++k) lit.push_back(b(246 + 16 * k) != 0);
      break;
    case kGT5:
      // The GT-5 packs these flags as bits: two bits of byte 7 for EXP and CTL, then byte 5 for
      // assigns 1 to 4 and byte 4 for 5 to 8.
      lit = {(b(7) & 1) != 0, (b(7) & 2) != 0};
      for (int k = 0; k < 4; ++k) lit.push_back((b(5) & kBitMasks[k]) != 0);
      for (int k = 0; k < 4; ++k) lit.push_back((b(4) & kBitMasks[k]) != 0);
      break;
    case kGT6:
      lit = {b(277) != 0, b(289) != 0};
      for (int k = 0; k < 8; ++k) lit.push_back(b(298 + 12 * k) != 0);
      break;
    case kGT8:
      // The GT-8 has no CTL caption, matching kGT8Assigns.
      lit = {b(520) != 0};
      for (int k = 0; k < 8; ++k) lit.push_back(b(523 + 17 * k) != 0);
      break;
    case kGT10:
      // The GT-10 selector shows only the eight assigns.
      for (int k = 0; k < 8; ++k) lit.push_back(b(1370 + 16 * k) != 0);
      break;
    default: return;
  }
  for (size_t i = 0; i < lit.size(); ++i) view_->LightTypeCaption(static_cast<int>(i), lit[i]);
}

// Gives the highest FirstVisibleType allowed. The GT-5 gives 0, so it never scrolls, and the GT-8
// limit depends on which of its two scrolling pages is open.
int32_t TypeSelector::LargestFirst() const {
  switch (s_.Model) {
    case kGT3: return 1;
    case kGT6: return 5;
    case kGT8: return s_.PageCode >= 829 ? 22 : 11;
    case kGT10: return 23;
    default: return 0;
  }
}

void TypeSelector::ShowScrollArrows(int32_t first) {
  // The page is restyled only when the scroll position really changes.
  if (first != s_.FirstVisibleType) {
    s_.FirstVisibleType = first;
    s_.page.SetTypeSelectorStyle();
  }
  if (view_) view_->ShowArrows(s_.FirstVisibleType != 0, s_.Model != kGT5 && s_.FirstVisibleType < LargestFirst());
}

void TypeSelector::LeftScroll_Click() {
  // A left step on the GT-5 always goes back to 0. Elsewhere it moves one step and is clamped at
  // 0, where auto-repeat stops.
  int32_t first = s_.Model == kGT5 ? 0 : s_.FirstVisibleType - 1;
  if (first < 0) first = 0;
  if (first == 0) s_.ScrollTimer().Stop();
  ShowScrollArrows(first);
}

void TypeSelector::RightScroll_Click() {
  const int32_t largest = LargestFirst();
  // For example, on the GT-8 at page 829 with first 21, the result is 22, the largest, so the
  // timer stops.
  const int32_t first = std::min(s_.FirstVisibleType + 1, largest);
  if (first == largest) s_.ScrollTimer().Stop();
  ShowScrollArrows(first);
}

// Moves two positions, each step clamped and stopping the timer at the end.
void TypeSelector::LeftScroll_DblClick() {
  LeftScroll_Click();
  LeftScroll_Click();
}

void TypeSelector::RightScroll_DblClick() {
  RightScroll_Click();
  RightScroll_Click();
}

void TypeSelector::Scroll_MouseDown(bool left, bool leftButton) {
  // Pending name edits are committed before the selector scrolls.
  if (view_) view_->CommitNameEntries();
  // Only the left mouse button starts auto-repeat, but the direction is always recorded for the
  // timer.
  if (leftButton) s_.ScrollTimer().Start();
  scrollLeft_ = left;
}

void TypeSelector::Scroll_MouseUp() { s_.ScrollTimer().Stop(); }

void TypeSelector::ScrollTimer_Timer() {
  if (scrollLeft_) LeftScroll_Click();
  else RightScroll_Click();
}

void TypeSelector::SubFxChecks_Click(int16_t index) {
  const int32_t kind = s_.TypeSelectorKind;
  const TypeSelectorKind* k = TypeSelectorKindOf(kind);
  if (!k || index < 0 || index >= k->choices) return;
  // Saved before the checks below, so it is updated even when a model mismatch ends the click.
  s_.PreviousPageCode = s_.PageCode;
  if (!IsAssignKind(kind)) {
    if (k->model != s_.Model) return;
    // Scrolling kinds offset the button index by the scroll position. For example, first 3 and
    // index 2 give type 5 and PageCode firstPage + 5.
    const int32_t type = index + (k->largestFirst >= 0 ? s_.FirstVisibleType : 0);
    s_.PageCode = k->firstPage + type;
    // Kept to seven bits before it is stored and sent.
    s_.EditBuffer[static_cast<size_t>(k->typeByte)] = static_cast<uint8_t>(type & 0x7F);
    {
      // The braces limit the EditorSend object to the live send.
      const EditorSend send(s_, EditorState::SendKind::kLiveValue);
      link_.SendLiveParameter(k->typeByte, s_.PatchBaseAddress, type, s_.Model);
    }
    s_.page.ShowPage(0);
  } else if (kind == kGT3GT5GT6Assigns) {
    const int32_t e = ExpPage(s_.Model);
    if (e < 0) return;
    // Buttons 0 and 1 open the EXP and CTL pages, e and e + 1. The rest select assign index - 2 on
    // page e + 2.
    if (index <= 1) {
      s_.page.SetRangePictureVisible(false);
      if (s_.PageCode != e + index) {
        s_.PageCode = e + index;
        s_.page.ShowPage(2);
      }
    } else {
      s_.AssignChoice = index - 2;
      s_.page.SetKnobTFormat(0, PageModel::kControllerId + AssignStride(s_.Model) * s_.AssignChoice);
      // When the assign page is already open, only the assign is reloaded instead of rebuilding
      // the page.
      if (s_.PageCode == e + 2) {
        RunHook(s_.hooks.LoadAssign);
      } else {
        s_.PageCode = e + 2;
        s_.page.ShowPage(2);
      }
    }
  } else if (kind == kGT8AssignKind) {
    if (s_.Model != kGT8) return;
    // On the GT-8, button 0 is the EXP page 866 and the assigns share page 867, 17 bytes apart.
    if (index == 0) {
      s_.page.SetRangePictureVisible(false);
      if (s_.PageCode != 866) {
        s_.PageCode = 866;
        s_.page.ShowPage(2);
      }
    } else {
      s_.AssignChoice = index - 1;
      s_.page.SetKnobTFormat(0, PageModel::kControllerId + 17 * s_.AssignChoice);
      if (s_.PageCode == 867) {
        RunHook(s_.hooks.LoadAssign);
      } else {
        s_.PageCode = 867;
        s_.page.ShowPage(2);
      }
    }
  } else {
    // On the GT-10, each button is an assign and is always reloaded in place.
    if (s_.Model != kGT10) return;
    s_.AssignChoice = index;
    s_.page.SetKnobTFormat(0, PageModel::kControllerId + 16 * index);
    RunHook(s_.hooks.LoadAssign);
  }
  // The preset indicator is refreshed after any click that passed the checks, except on assign
  // pages.
  if (!s_.IsAssignPage) RunHook(s_.hooks.UpdatePresetIndicator);
}

}  // namespace tnr
