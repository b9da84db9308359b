#include "shell/MainMenu.h"

#include <cmath>

#include "controls/MenuControlModel.h"
#include "shell/KeyTable.h"

namespace tnr {

namespace {

// Twips to the nearest whole twip, halves to the even neighbour.
int32_t WholeTwips(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The quotient with its fraction dropped (toward zero).
int RowOf(int32_t twips, int32_t height) { return static_cast<int>(twips / height); }

}  // namespace

void MainMenu::Load() {
  currentSection_ = kToolsSection;
  hoverSection_ = 0;
  drawnSection_ = 0;
  drawnHover_ = 0;
  BuildMenus(kFileSection);
  keyboardZone_ = kZoneSections;
  view_.SetMenuTimer(true);
}

void MainMenu::BuildMenus(int section) {
  if (section == currentSection_) return;
  if (view_.InitiatedPanelShown()) {
    // A bank window's panel covers the detail area; what it covers follows the sections as what
    // is shown does, so that its close shows nothing of another section.
    if (view_.CoversMenuPanel()) {
      keptSection_ = currentSection_;
      keptCommand_ = currentCommand_;
    }
    view_.UncoverDetail();
  } else {
    if (view_.MenuPanelShown()) {
      // A panel may hold settings not yet taken or a transfer under way: it waits for its section.
      keptSection_ = currentSection_;
      keptCommand_ = currentCommand_;
      view_.HideMenuPanel();
    } else if (view_.DetailListVisible()) {
      view_.ClearDetail();
      view_.ShrinkToMenus();
    }
  }
  currentSection_ = section > kSectionCount - 1 ? kSectionCount - 1 : (section < 0 ? 0 : section);
  currentCommand_ = kCmdNone;
  if (currentSection_ == keptSection_) {
    keptSection_ = -1;
    const bool back = view_.InitiatedPanelShown() ? view_.CoverHiddenMenuPanel() : view_.ShowHiddenMenuPanel();
    if (back) currentCommand_ = keptCommand_;
  }
  MenuHoverDraw(false);
  view_.ClearMenus();
  items_[0].clear();
  items_[1].clear();
  view_.ShowSectionHeadings(currentSection_);
  const MenuConditions conditions = view_.Conditions();
  const MenuSectionInfo& info = SectionInfo(currentSection_);
  for (int list : {kUpperList, kLowerList}) {
    if (list == kLowerList && !info.lowerHeading) break;
    items_[static_cast<size_t>(list)] = SectionItems(currentSection_, list, conditions);
    for (const SectionItem& item : items_[static_cast<size_t>(list)]) view_.AddMenuItem(list, item);
  }
  view_.LayoutMenus(info.upperRows);
}

int MainMenu::PositionOf(int list, int32_t command) const {
  const std::vector<SectionItem>& items = Items(list);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].command == command) return static_cast<int>(i);
  return -1;
}

void MainMenu::RunItem(int list, int position) {
  if (view_.InitiatedPanelShown()) return;
  const std::vector<SectionItem>& items = Items(list);
  if (position < 0 || position >= static_cast<int>(items.size())) return;
  RunCommand(items[static_cast<size_t>(position)].command);
}

void MainMenu::RunCommand(int32_t command) {
  // These act at once and leave the detail area as it is.
  if (command == kCmdOpen || command == kCmdHelpContents || command == kCmdHomePage) {
    view_.DoCommandWork(command);
    return;
  }
  if (command == currentCommand_) return;

  // A panel kept for another section ends here too, as a shown one does; one with data under way
  // is not ended unseen: its section comes back with it, and the command waits for the user.
  if (keptSection_ >= 0 && view_.MenuPanelBusy()) {
    BuildMenus(keptSection_);
    return;
  }
  keptSection_ = -1;
  view_.AbortPanel();
  view_.ProcessEvents();  // a stopping panel removes itself here
  view_.ClearDetail();

  if (command == kCmdBulkLoad && view_.Conditions().midiInPort < 0) {
    // Also a saved port that has gone (-999), which leaves the item enabled.
    HideButtonClick();
    view_.WarnNoMidiInput();
    return;
  }
  if (command == kCmdExit) {
    currentCommand_ = kCmdNone;
    view_.CloseMainWindow();
    return;
  }
  if (!view_.DoCommandWork(command)) {
    HideButtonClick();
    return;
  }
  currentCommand_ = command;
  view_.PlaceDetail();
}

void MainMenu::HideButtonClick() {
  ShowMenuPanel();
  view_.HidePanelHeader();
}

void MainMenu::MenuPanelFinished() {
  // The panel kept hidden for its section ended by itself (a transfer stopped, say): the section
  // shown keeps what it shows, and its own section shows none when it comes back.
  if (keptSection_ >= 0) {
    keptSection_ = -1;
    return;
  }
  ShowMenuPanel();
}

void MainMenu::ShowMenuPanel() {
  view_.ShrinkToMenus();
  currentCommand_ = kCmdNone;
  // A panel hidden for its section is not what is closed here (nor is it shown to be closed).
  if (keptSection_ < 0) view_.AbortPanel();
  view_.ProcessEvents();
  view_.FocusMainWindow();
}

void MainMenu::HandleKey(int& keyCode, int shift) {
  if (shift == 0) {
    for (int list : {kUpperList, kLowerList}) {
      if (keyCode == 0) break;
      const std::vector<SectionItem>& items = Items(list);
      for (size_t i = 0; i < items.size(); ++i) {
        if (MenuControlModel::HotKeyOf(items[i].text) == keyCode) {
          keyCode = 0;
          RunItem(list, static_cast<int>(i));
          break;
        }
      }
    }
    if (keyCode == 0) return;
  }

  const KeyDecision decision = ClassifyKey(keyCode, shift);
  switch (decision.action) {
    case KeyAction::PassOn:
      return;
    case KeyAction::BulkLoad:
    case KeyAction::Open:
      LabelClick(kFileSection);
      RunItem(kUpperList, PositionOf(kUpperList, decision.action == KeyAction::BulkLoad ? kCmdBulkLoad : kCmdOpen));
      break;
    case KeyAction::NewBankWindow:
      view_.NewBankWindow(decision.value);
      break;
    case KeyAction::ShowSection:
      BuildMenus(decision.value);
      break;
    case KeyAction::CloseDetail:
      HideButtonClick();
      break;
    case KeyAction::Activate:
      Activate();
      break;
    case KeyAction::Down:
    case KeyAction::Up:
      MoveZone(decision.action == KeyAction::Down);
      break;
    case KeyAction::NextZone:
      NextZone();
      break;
  }
  keyCode = 0;
}

void MainMenu::Activate() {
  switch (keyboardZone_) {
    case kZoneUpper:
    case kZoneLower:
      view_.ActivateMenu(keyboardZone_);
      break;
    case kZoneSections:
      if (hoverSection_ == -1)
        LabelMouseMove(0);
      else
        BuildMenus(hoverSection_);
      break;
    case kZoneDetail:
      if (const int selected = view_.DetailSelection(); selected > 0) view_.ActivateListItem(selected);
      break;
  }
}

void MainMenu::MoveZone(bool down) {
  switch (keyboardZone_) {
    case kZoneUpper:
    case kZoneLower:
      view_.SelectMenu(keyboardZone_, down ? 1 : -1);
      break;
    case kZoneSections: {
      const int start = hoverSection_ != -1 ? hoverSection_ : currentSection_;
      if (down ? start < kSectionCount - 1 : start > 0) {
        LabelMouseMove(down ? start + 1 : start - 1);
        view_.SetMenuTimer(false);  // the keyboard's mark stays
      }
      break;
    }
    case kZoneDetail: {
      const int selected = view_.DetailSelection();
      if (selected <= 0) break;
      if (down && selected < view_.DetailCount()) view_.SelectDetailEntry(selected + 1);
      if (!down && selected > 1) view_.SelectDetailEntry(selected - 1);
      break;
    }
  }
}

void MainMenu::NextZone() {
  if (keyboardZone_ == kZoneSections)
    keyboardZone_ = view_.DetailListVisible() ? kZoneDetail : kZoneUpper;
  else
    keyboardZone_ = (keyboardZone_ + 1) % 4;
  switch (keyboardZone_) {
    case kZoneUpper:
      view_.SelectMenu(kUpperList, 0);
      break;
    case kZoneLower:
      view_.SelectMenu(kUpperList, -99);
      view_.SelectMenu(kLowerList, 0);
      break;
    case kZoneSections:
      view_.SelectMenu(kLowerList, -99);
      LabelMouseMove(0);
      view_.SetMenuTimer(false);
      break;
    default:
      break;
  }
}

void MainMenu::MenuHoverDraw(bool reset) {
  const int s = currentSection_;
  const int h = hoverSection_;
  if (reset) {
    drawnSection_ = -1;
    drawnHover_ = -1;
  }
  if (drawnSection_ == s && drawnHover_ == h) return;

  if (drawnSection_ != s) {
    view_.HidePointer();
    pointerShown_ = false;
    view_.ShowSelection(s, !reset && h == s ? RowPicture::SelectedPointed : RowPicture::Selected);
    // The drawn hover row stays as it was: the next call finishes the pointer's mark.
    drawnSection_ = s;
    if (h == s || h == -1) return;
    view_.ShowPointer(h);
    pointerShown_ = true;
    return;
  }

  if (h == s) {
    if (pointerShown_) view_.HidePointer();
    pointerShown_ = false;
    view_.SetSelectionPicture(RowPicture::SelectedPointed);
  } else if (h == -1) {
    view_.HidePointer();
    pointerShown_ = false;
    if (drawnHover_ == s) view_.SetSelectionPicture(RowPicture::Selected);
  } else {
    view_.ShowPointer(h);
    pointerShown_ = true;
    if (drawnHover_ == s) view_.SetSelectionPicture(RowPicture::Selected);
  }
  drawnHover_ = h;
}

void MainMenu::LabelMouseMove(int row) {
  if (row == hoverSection_) return;
  hoverSection_ = row;
  MenuHoverDraw(false);
  if (!view_.MenuTimerOn()) view_.SetMenuTimer(true);
}

void MainMenu::LabelClick(int row) {
  if (row != currentSection_) BuildMenus(row);
}

void MainMenu::PanelMouseMove(double x, double y, double width, double height) {
  if (x < 0 || x > width || y < kSectionRowsTop || y > height - kSectionRowsTop) {
    const bool wasPointing = hoverSection_ != -1;
    hoverSection_ = -1;
    if (wasPointing) MenuHoverDraw(false);
    view_.SetMenuTimer(false);
    return;
  }
  const int row = RowOf(WholeTwips(y) - kSectionRowsTop, kSectionRowHeight);
  const bool changed = row != hoverSection_;
  hoverSection_ = row;
  if (changed) MenuHoverDraw(false);
  if (!view_.MenuTimerOn()) view_.SetMenuTimer(true);
}

void MainMenu::PanelMouseDown(double y) { BuildMenus(RowOf(WholeTwips(y), kSectionRowHeight)); }

void MainMenu::MenuTimerTick(bool pointerKnown, double x, double y, double width) {
  if (hoverSection_ == -1 || !pointerKnown) return;
  const int32_t px = WholeTwips(x);
  const int32_t py = WholeTwips(y);
  if (px < 1 || px > width || py < kSectionRowHeight * hoverSection_ + kSectionRowsTop ||
      py > kSectionRowHeight * (hoverSection_ + 1) + kSectionRowsTop) {
    hoverSection_ = -1;
    MenuHoverDraw(false);
    view_.SetMenuTimer(false);
  }
}

void MainMenu::CheckWindow(int kind) {
  view_.RefreshBulkReceiveList();
  if (currentSection_ != kFileSection) return;
  const MenuConditions conditions = view_.Conditions();
  for (int k = 1; k <= 3; ++k) {
    const std::string text = WindowItemText(k, conditions.windowCounts[static_cast<size_t>(k - 1)]);
    if (static_cast<size_t>(k - 1) < items_[1].size()) items_[1][static_cast<size_t>(k - 1)].text = text;
    view_.SetMenuItemText(kLowerList, k - 1, text);
  }
  if (kind >= 1 && kind <= 3 && currentCommand_ == kCmdBankWindows + kind - 1) {
    currentCommand_ = kCmdNone;
    MenuControl2Command(kind - 1);
  }
}

void MainMenu::FormCountTick() {
  if (currentCommand_ >= kCmdBankWindows && currentCommand_ <= kCmdZipWindows)
    CheckWindow(currentCommand_ - kCmdBankWindows + 1);
  else
    CheckWindow(0);
}

void MainMenu::UpdateRecentFiles() {
  if (currentSection_ != kFileSection || currentCommand_ != kCmdRecentFiles) return;
  currentCommand_ = kCmdAgain;
  MenuControl1Command(PositionOf(kUpperList, kCmdRecentFiles));
}

}  // namespace tnr
