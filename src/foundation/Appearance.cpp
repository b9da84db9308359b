/*
 * Carries theme and bar changes from the shared Themes to every window registered in
 * LoadedWindows, through the AppearanceWindow virtuals that each window kind answers. Each public
 * method copies the window list before walking it, so a window that adds or removes itself during
 * a call does not disturb the walk. PanelLookOf maps a panel theme to one of three fixed looks.
 * ForKind and IsKind pick the windows for the bar switches, and KeepGridRoom grows a bank window
 * after a bar is shown.
 */
#include "foundation/Appearance.h"

#include <algorithm>
#include <array>

namespace tnr {

namespace {

// Row i is the look of panel theme i, with values in the order of PanelLook's fields.
constexpr std::array<PanelLook, 3> kPanelLooks = {{
    {Rgb(127, 127, 127), false, true, Rgb(224, 224, 224), 0, false, Rgb(224, 224, 224)},
    {Rgb(202, 202, 202), false, true, Rgb(224, 224, 224), 2, false, kBlack},
    {Rgb(127, 127, 127), true, false, Rgb(127, 127, 127), 1, true, kBlack},
}};

// A frmType other than the three bar kinds matches no window, so the switch changes nothing.
bool IsKind(const AppearanceWindow& w, int32_t frmType) {
  switch (frmType) {
    case kBarsBank: return w.Kind() == WindowKind::Bank;
    case kBarsText: return w.Kind() == WindowKind::Text;
    case kBarsZip: return w.Kind() == WindowKind::Zip;
    default: return false;
  }
}

// Only grows, never shrinks: with a grid top of 600 twips, a bank window lower than 5700 is raised
// to 5700.
void KeepGridRoom(AppearanceWindow& w) {
  if (w.Kind() != WindowKind::Bank) return;
  const int32_t least = w.GridTopTwips() + kBankMinHeightBelowGrid;
  if (w.HeightTwips() < least) w.SetHeightTwips(least);
}

}  // namespace

const PanelLook* PanelLookOf(int32_t theme) {
  return theme >= 0 && theme < static_cast<int32_t>(kPanelLooks.size()) ? &kPanelLooks[static_cast<size_t>(theme)]
                                                                          : nullptr;
}

void LoadedWindows::Add(AppearanceWindow* w) {
  // Null pointers and windows already listed are ignored, so each window appears at most once and
  // keeps its first place.
  if (w && std::find(windows_.begin(), windows_.end(), w) == windows_.end()) windows_.push_back(w);
}

void LoadedWindows::Remove(AppearanceWindow* w) {
  // Removes every occurrence; a window that is not listed leaves the list as it was.
  windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
}

template <typename F>
void Appearance::ForKind(int32_t frmType, F f) {
  // A copy: a window may close itself while it is being changed.
  const std::vector<AppearanceWindow*> all = windows_.All();
  for (AppearanceWindow* w : all)
    if (IsKind(*w, frmType)) f(*w);
}

void Appearance::ShowPanelTheme(int32_t sch) {
  // The theme is stored even when it is outside 0..2, although no look is then applied.
  themes_.CurrentPanelTheme = sch;
  const PanelLook* look = PanelLookOf(sch);
  const std::vector<AppearanceWindow*> all = windows_.All();
  if (look)
    for (AppearanceWindow* w : all)
      if (w->Kind() == WindowKind::Main) w->ApplyPanelLook(*look);
  themes_.PanelBackColour();
  // Hover pictures are reset in a second pass, after every main window has its new look.
  for (AppearanceWindow* w : all)
    if (w->Kind() == WindowKind::Main) w->ResetMenuHover();
}

void Appearance::ShowMenuTheme(int32_t newMenuTheme, int32_t newSystemTheme) {
  themes_.CurrentMenuTheme = newMenuTheme;
  themes_.CurrentSystemTheme = newSystemTheme;
  // Read after both themes are stored, so the colour follows the new settings; it is computed once
  // for all windows.
  const OleColour back = themes_.PanelBackColour();
  const std::vector<AppearanceWindow*> all = windows_.All();
  for (AppearanceWindow* w : all) {
    switch (w->Kind()) {
      case WindowKind::Bank:
        w->SetCommandBarOptions();
        // The scroll bar's theme is the colour scheme less one: scheme 1 gives scroll bar theme 0.
        w->SetScrollBarTheme(themes_.CurrentSystemTheme - 1);
        break;
      case WindowKind::Text:
      case WindowKind::Zip:
        w->SetCommandBarOptions();
        w->SetBackColour(back);
        break;
      // Editor and main windows take nothing from a menu theme change here.
      case WindowKind::Editor:
      case WindowKind::Main:
        break;
      case WindowKind::Other:
        w->SetBackColour(back);
        break;
    }
  }
}

void Appearance::ShowShading() {
  const std::vector<AppearanceWindow*> all = windows_.All();
  for (AppearanceWindow* w : all) {
    try {
      w->ReDraw();
    } catch (...) {
      // One window that cannot redraw keeps the others from none of theirs.
    }
  }
}

void Appearance::ShowHideMenus(bool b, int32_t frmType) {
  ForKind(frmType, [b](AppearanceWindow& w) {
    // When the menus are shown, the button's tip offers to hide them, and the reverse.
    w.SetMenusButtonToolTip(b ? kHideMenusTip : kShowMenusTip);
    w.SetMenuBarVisible(b);
    // Room is made only when a bar appears; hiding one never shrinks the window.
    if (b) KeepGridRoom(w);
  });
}

void Appearance::ShowHideToolbar(bool b, int32_t frmType) {
  ForKind(frmType, [b](AppearanceWindow& w) {
    w.SetToolbarVisible(b);
    w.SetToolbarItemChecked(b);
    if (b) KeepGridRoom(w);
  });
}

}  // namespace tnr
