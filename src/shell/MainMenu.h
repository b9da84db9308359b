#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/MainMenuTables.h"

namespace tnr {

// The section-row pictures: the selected row, the selected row while it is pointed at, and a
// pointed-at row that is not the selected one. The window adds its panel theme's offset.
enum class RowPicture { Pointed = 1, Selected = 2, SelectedPointed = 3 };

// Heights of the section rows, in twips: rows start 30 below the top of the row area.
constexpr int32_t kSectionRowHeight = 480;
constexpr int32_t kSectionRowsTop = 30;

// What the main window's widgets do for the menu rules. The main window implements it; tests
// record the calls.
class MainMenuView {
 public:
  virtual ~MainMenuView() = default;

  // The two menu lists (kUpperList, kLowerList) and the headings over them.
  virtual void ClearMenus() = 0;
  virtual void ShowSectionHeadings(int section) = 0;
  virtual void AddMenuItem(int list, const SectionItem& item) = 0;
  virtual void SetMenuItemText(int list, int n, const std::string& text) = 0;
  virtual void LayoutMenus(int rows) = 0;
  // The list's keyboard highlight: -1 previous, 1 next, 0 the current again (or the first), -99 none.
  virtual void SelectMenu(int list, int direction) = 0;
  // Runs the list's highlighted item (through MenuControl1Command / MenuControl2Command).
  virtual void ActivateMenu(int list) = 0;

  // The pictures that mark the selected and the pointed-at section row.
  virtual void ShowSelection(int row, RowPicture picture) = 0;
  virtual void SetSelectionPicture(RowPicture picture) = 0;
  virtual void ShowPointer(int row) = 0;
  virtual void HidePointer() = 0;
  // The timer (156 ms) that notices the pointer leaving a section row.
  virtual void SetMenuTimer(bool on) = 0;
  virtual bool MenuTimerOn() const = 0;

  // What decides the items: the MIDI input port, the system-data add-in, the window counts.
  virtual MenuConditions Conditions() const = 0;

  // The detail area.
  virtual bool InitiatedPanelShown() const = 0;  // a panel a bank window started
  virtual void AbortPanel() = 0;                 // asks the menu panel to stop
  virtual void ProcessEvents() = 0;
  // Hides and empties the detail list and removes the header's hide button and line.
  virtual void ClearDetail() = 0;
  virtual void HidePanelHeader() = 0;
  // The command's own work: fills the list or adds the panel, or does what acts at once. False
  // when it ended with nothing to show, told or cancelled: the detail area then closes and the
  // command can be chosen again.
  virtual bool DoCommandWork(int32_t command) = 0;
  // After a list or panel command: the panel or the list placed, the window as wide as it.
  virtual void PlaceDetail() = 0;
  // The window as narrow as the menus, the detail list hidden.
  virtual void ShrinkToMenus() = 0;
  // The menu panel while another section is shown: shown, hidden with what it holds (the window
  // as narrow as the menus), and shown again with its title (false when it has gone meanwhile).
  virtual bool MenuPanelShown() const = 0;
  virtual void HideMenuPanel() = 0;
  virtual bool ShowHiddenMenuPanel() = 0;
  // Under a bank window's panel, what it covers and shows again when it closes: the menu panel or
  // not; nothing from now on (a panel is kept hidden as above); the hidden menu panel (false when
  // it has gone meanwhile).
  virtual bool CoversMenuPanel() const = 0;
  // The menu panel holds what ending it would lose (data under way).
  virtual bool MenuPanelBusy() const = 0;
  virtual void UncoverDetail() = 0;
  virtual bool CoverHiddenMenuPanel() = 0;
  virtual void FocusMainWindow() = 0;
  virtual void WarnNoMidiInput() = 0;
  virtual void CloseMainWindow() = 0;
  // The bulk-receive panel, when shown, lists the bank windows again.
  virtual void RefreshBulkReceiveList() = 0;

  // The detail list, for the keyboard: visible, its entry count and the selected entry (1-based,
  // 0 for none).
  virtual bool DetailListVisible() const = 0;
  virtual int DetailCount() const = 0;
  virtual int DetailSelection() const = 0;
  // Selects entry i and gives it the drop highlight, which shows without the focus.
  virtual void SelectDetailEntry(int i) = 0;
  virtual void ActivateListItem(int i) = 0;

  // A new, empty bank window of the model.
  virtual void NewBankWindow(int32_t model) = 0;
};

// The rules of the main window's menus: the four sections, the command run rules, the keyboard
// with its four zones, and the pointer over the section rows.
class MainMenu {
 public:
  // Keyboard zones.
  static constexpr int kZoneUpper = 0;
  static constexpr int kZoneLower = 1;
  static constexpr int kZoneSections = 2;
  static constexpr int kZoneDetail = 3;

  explicit MainMenu(MainMenuView& view) : view_(view) {}

  // The window's load: section 0 built (as a change from section 1), keyboard zone 2, the hover
  // timer running.
  void Load();

  int CurrentSection() const { return currentSection_; }
  int32_t CurrentCommand() const { return currentCommand_; }
  // Lists that fill themselves (the add-ins list) record their command here.
  void SetCurrentCommand(int32_t command) { currentCommand_ = command; }
  int HoverSection() const { return hoverSection_; }
  int KeyboardZone() const { return keyboardZone_; }
  const std::vector<SectionItem>& Items(int list) const { return items_[list == kLowerList ? 1 : 0]; }

  // Shows a section (a number above 3 shows 3); nothing when it is shown already. What the detail
  // area showed for the section left does not stay beside the new one: a list closes, a panel is
  // hidden as it is and comes back when its section is shown again.
  void BuildMenus(int section);

  // The lists' MenuClick: the item at a position of the shown section.
  void MenuControl1Command(int position) { RunItem(kUpperList, position); }
  void MenuControl2Command(int position) { RunItem(kLowerList, position); }

  // Closes the detail area ("<< Hide", the closing keys): the menu panel is asked to stop.
  void HideButtonClick();
  // Closes the detail area: the window shrinks to the menus, the menu panel is asked to stop.
  void ShowMenuPanel();
  // The menu panel ended by itself: the detail area closes, unless the panel was the one hidden
  // for another section, when the section shown is left as it is.
  void MenuPanelFinished();

  // The program's key table. keyCode becomes 0 when the key was used; shift never changes.
  void HandleKey(int& keyCode, int shift);

  // Redraws the section-row pictures when the shown or pointed-at row changed (reset: draw anew).
  void MenuHoverDraw(bool reset);

  // The pointer over the section rows (twips of the row area).
  void LabelMouseMove(int row);
  void LabelClick(int row);
  void PanelMouseMove(double x, double y, double width, double height);
  void PanelMouseDown(double y);
  // A tick of the hover timer with the pointer's place in the row area, when it could be read.
  void MenuTimerTick(bool pointerKnown, double x, double y, double width);

  // A bank (1), text (2) or zip (3) window opened, or 0: the window items' counts are refreshed
  // and a shown window list of that kind is built again.
  void CheckWindow(int kind);
  // The delayed refresh after a window closed.
  void FormCountTick();
  // The recent-files list is built again when it is shown.
  void UpdateRecentFiles();

 private:
  void RunItem(int list, int position);
  void RunCommand(int32_t command);
  int PositionOf(int list, int32_t command) const;
  void MoveZone(bool down);
  void Activate();
  void NextZone();

  MainMenuView& view_;
  int currentSection_ = 0;
  int32_t currentCommand_ = kCmdNone;
  int hoverSection_ = 0;
  int keyboardZone_ = kZoneSections;
  int drawnSection_ = 0;
  int drawnHover_ = 0;
  bool pointerShown_ = false;
  std::array<std::vector<SectionItem>, 2> items_;
  // The section whose panel is hidden while another is shown (-1: none), and the panel's command.
  int keptSection_ = -1;
  int32_t keptCommand_ = kCmdNone;
};

}  // namespace tnr
