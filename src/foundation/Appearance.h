#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Themes.h"

namespace tnr {

enum class WindowKind { Main, Bank, Text, Zip, Editor, Other };

// The window kinds that the menu bar and toolbar switches address.
constexpr int32_t kBarsBank = 0;
constexpr int32_t kBarsText = 1;
constexpr int32_t kBarsZip = 2;

// Command ids of the document windows' command bars that appearance changes reach.
constexpr int kCommandToolbarItem = 131;  // menu item "&Toolbar"
constexpr int kCommandMenusButton = 132;  // toolbar button that hides or shows the menus
inline constexpr const char* kToolbarItemCaption = "&Toolbar";
inline constexpr const char* kHideMenusTip = "Hide menus";
inline constexpr const char* kShowMenusTip = "Show menus";

// A bank window with menus or toolbar is at least this much taller than its patch grid's top.
constexpr int32_t kBankMinHeightBelowGrid = 5100;

// The look of the main window's menu panel per panel theme ("Office 2000", "Office XP",
// "Office 2003").
struct PanelLook {
  OleColour panelBack;       // MenuPanel back colour
  bool headerImagesShown;    // MenuHeaderImage 0..1
  bool headerShapesShown;    // MenuHeaderShape 0..1
  OleColour borderColour;    // MenuPanelBorder 0..1
  int separatorPicture;      // which of MenuSep 0..2 the separator shows
  bool backPiecesShown;      // MenuBackB 0..3
  OleColour labelColour;     // MenuLabel 0..3
};
// The look of theme 0..2; nullptr for any other value.
const PanelLook* PanelLookOf(int32_t theme);

// What an appearance change asks of an open window. Each window kind answers what it has; the
// rest does nothing.
class AppearanceWindow {
 public:
  virtual ~AppearanceWindow() = default;
  virtual WindowKind Kind() const = 0;
  // Re-applies the menu theme, colour scheme and bar settings to the window's command bars.
  virtual void SetCommandBarOptions() {}
  // Repaints after a change of the shading colours.
  virtual void ReDraw() {}
  virtual void SetBackColour(OleColour colour) { (void)colour; }
  // Bank windows: the visual theme (colour set) of the patch grid's scroll bar, which is the
  // colour scheme less one.
  virtual void SetScrollBarTheme(int32_t theme) { (void)theme; }
  virtual void SetMenuBarVisible(bool shown) { (void)shown; }
  // The tool tip of the toolbar button that hides or shows the menus.
  virtual void SetMenusButtonToolTip(const std::string& tip) { (void)tip; }
  virtual void SetToolbarVisible(bool shown) { (void)shown; }
  // The check mark of the menu item "&Toolbar".
  virtual void SetToolbarItemChecked(bool checked) { (void)checked; }
  // Bank windows: the height (twips) and the top of the patch grid inside the window.
  virtual int32_t HeightTwips() const { return 0; }
  virtual void SetHeightTwips(int32_t height) { (void)height; }
  virtual int32_t GridTopTwips() const { return 0; }
  // The main window: its menu panel's look, and the section titles' hover and selection
  // pictures drawn anew.
  virtual void ApplyPanelLook(const PanelLook& look) { (void)look; }
  virtual void ResetMenuHover() {}
};

// The program's loaded windows in the order they were loaded. Windows add themselves when they
// load and remove themselves when they unload.
class LoadedWindows {
 public:
  void Add(AppearanceWindow* w);
  void Remove(AppearanceWindow* w);
  const std::vector<AppearanceWindow*>& All() const { return windows_; }

 private:
  std::vector<AppearanceWindow*> windows_;
};

// The main window's members that carry an appearance change to every open window at once. The
// theme values themselves live in Themes; the callers keep its WindowBars up to date before
// showing or hiding bars.
class Appearance {
 public:
  Appearance(Themes& themes, LoadedWindows& windows) : themes_(themes), windows_(windows) {}

  // Stores the panel theme and restyles the main window's menu panel (a value outside 0..2
  // restyles nothing); then the panel back colour and the hover pictures.
  void ShowPanelTheme(int32_t sch);
  // Stores the menu theme and colour scheme and re-applies command bars and back colours.
  void ShowMenuTheme(int32_t newMenuTheme, int32_t newSystemTheme);
  // Every window redraws; one that fails is passed over.
  void ShowShading();
  // Shows or hides the menu bar, or the toolbar, of every window of a kind (kBarsBank, kBarsText,
  // kBarsZip); a bank window that shows a bar is made tall enough for its patch grid.
  void ShowHideMenus(bool b, int32_t frmType);
  void ShowHideToolbar(bool b, int32_t frmType);

 private:
  template <typename F>
  void ForKind(int32_t frmType, F f);

  Themes& themes_;
  LoadedWindows& windows_;
};

}  // namespace tnr
