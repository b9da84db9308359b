#pragma once
#include <cstdint>
#include <span>

class QMenu;
class QMenuBar;
class QToolBar;

namespace tnr {

// An entry of the document windows' "Theme" menu: its command id, caption and the command-bar
// theme (0..5) it chooses.
struct ThemeMenuEntry {
  int id;
  const char* caption;
  int32_t theme;
};
// The six entries in the order of the menu.
std::span<const ThemeMenuEntry> ThemeMenuEntries();

// The command-bar theme (0..5) that a theme entry chooses (-1 for another id), and the entry of
// a theme (0 for none).
int32_t ThemeOfCommand(int id);
int CommandOfTheme(int32_t theme);

// Gives a window's menu bar and toolbar the look of a command-bar theme; a theme outside 0..5
// looks like theme 0.
void ApplyBarLook(QMenuBar& menuBar, QToolBar& toolBar, int32_t menuTheme);
// Gives a popup menu and its sub-menus the look of a command-bar theme, as ApplyBarLook does.
void ApplyPopupLook(QMenu& menu, int32_t menuTheme);

}  // namespace tnr
