/*
 * Maps the Theme menu's commands to command-bar themes 0..5, and turns a theme into Qt style
 * sheets for a window's menu bar, toolbar and popup menus. kThemeEntries gives the menu order and
 * the id-to-theme pairs, which ThemeOfCommand and CommandOfTheme search in both directions.
 * kBarLooks and kPopupLooks are indexed by theme. A theme whose BarLook is not its own gets empty
 * style sheets, which returns the widgets to their default style. The other themes get gradients
 * and colours written as "#rrggbb" names through Css.
 */
#include "foundation/BarThemes.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <array>

#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

// Menu order differs from theme numbering, and the third value is the theme: command 140 chooses
// theme 0, and command 143, listed first, chooses theme 3.
constexpr std::array<ThemeMenuEntry, 6> kThemeEntries = {{{143, "Windows &Standard", 3},
                                                          {144, "&Whidbey", 4},
                                                          {140, "Office 200&0", 0},
                                                          {141, "Office 200&3", 2},
                                                          {145, "Office 200&7", 5},
                                                          {142, "Office &XP", 1}}};

// The bars' colours per theme: the toolbar's gradient from top to bottom and the menu bar's
// back colour. Office 2000 and Windows Standard keep the system's own look.
struct BarLook {
  // False means the bars get empty style sheets, and the colours that follow are not read.
  bool own;
  OleColour toolTop, toolBottom, menuBack;
};
// A popup's gutter and the highlight of its hovered item, per theme (where the theme has its own).
struct PopupLook {
  OleColour gutter, highlight, highlightBorder;
};
// Rows 0 and 3 are never read: ApplyPopupLook returns before reaching this table for themes whose
// BarLook is not its own.
constexpr std::array<PopupLook, 6> kPopupLooks = {{
    {0, 0, 0},
    {Rgb(239, 237, 222), Rgb(193, 210, 238), Rgb(49, 106, 197)},   // Office XP
    {Rgb(196, 218, 250), Rgb(255, 238, 194), Rgb(0, 0, 128)},      // Office 2003
    {0, 0, 0},
    {Rgb(239, 238, 229), Rgb(193, 210, 238), Rgb(49, 106, 197)},   // Whidbey
    {Rgb(233, 238, 238), Rgb(255, 231, 162), Rgb(194, 169, 118)},  // Office 2007
}};
constexpr std::array<BarLook, 6> kBarLooks = {{
    {false, 0, 0, 0},                                                         // Office 2000
    {true, Rgb(252, 252, 249), Rgb(236, 233, 216), Rgb(246, 244, 236)},      // Office XP
    {true, Rgb(221, 236, 254), Rgb(129, 169, 226), Rgb(196, 218, 250)},      // Office 2003
    {false, 0, 0, 0},                                                         // Windows Standard
    {true, Rgb(250, 250, 247), Rgb(214, 212, 193), Rgb(239, 238, 229)},      // Whidbey
    {true, Rgb(227, 239, 255), Rgb(173, 209, 255), Rgb(208, 225, 247)},      // Office 2007
}};

// QColor::name() gives "#rrggbb", the form the style sheets below accept.
QString Css(OleColour c) { return ToQColor(c).name(); }

}  // namespace

std::span<const ThemeMenuEntry> ThemeMenuEntries() { return kThemeEntries; }

// Linear search over the six entries; an unknown id gives -1.
int32_t ThemeOfCommand(int id) {
  for (const ThemeMenuEntry& e : kThemeEntries)
    if (e.id == id) return e.theme;
  return -1;
}

// Returns 0 for a theme without an entry; no entry uses id 0.
int CommandOfTheme(int32_t theme) {
  for (const ThemeMenuEntry& e : kThemeEntries)
    if (e.theme == theme) return e.id;
  return 0;
}

void ApplyBarLook(QMenuBar& menuBar, QToolBar& toolBar, int32_t menuTheme) {
  const bool known = menuTheme >= 0 && menuTheme < static_cast<int32_t>(kBarLooks.size());
  // A theme outside 0..5 falls back to entry 0, whose look is not its own, so both style sheets
  // are cleared.
  const BarLook& look = kBarLooks[known ? static_cast<size_t>(menuTheme) : 0];
  if (!look.own) {
    toolBar.setStyleSheet({});
    menuBar.setStyleSheet({});
    return;
  }
  // x2 0 and y2 1 make the gradient vertical, from toolTop at the top to toolBottom at the bottom.
  toolBar.setStyleSheet(
      QStringLiteral("QToolBar { border: none; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                     "stop:0 %1, stop:1 %2); }")
          .arg(Css(look.toolTop), Css(look.toolBottom)));
  menuBar.setStyleSheet(QStringLiteral("QMenuBar { background: %1; }").arg(Css(look.menuBack)));
}

void ApplyPopupLook(QMenu& menu, int32_t menuTheme) {
  // Bounded by kBarLooks, which has the same six rows as kPopupLooks, so the theme index is valid
  // for both tables.
  const bool known = menuTheme >= 0 && menuTheme < static_cast<int32_t>(kBarLooks.size());
  const size_t theme = known ? static_cast<size_t>(menuTheme) : 0;
  if (!kBarLooks[theme].own) {
    menu.setStyleSheet({});
    return;
  }
  const PopupLook& look = kPopupLooks[theme];
  // A style sheet reaches the sub-menus, which are the menu's children.
  menu.setStyleSheet(
      QStringLiteral("QMenu { background: white; border: 1px solid #808080; }"
                     "QMenu::item { padding: 3px 24px 3px 28px; color: black; background: transparent; }"
                     "QMenu::item:selected { background: %2; border: 1px solid %3; color: black; }"
                     "QMenu::separator { height: 1px; background: #C0C0C0; margin: 2px 4px 2px 28px; }"
                     "QMenu::right-arrow { width: 8px; height: 8px; }"
                     "QMenu { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:0.12 %1, "
                     "stop:0.1201 white, stop:1 white); }")
          .arg(Css(look.gutter), Css(look.highlight), Css(look.highlightBorder)));
}

}  // namespace tnr
