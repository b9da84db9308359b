#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Themes.h"

namespace tnr {

// One row of the list menu. Positions are twips of the control; the view measures the text.
struct MenuItem {
  std::string text;  // ANSI, "&" before the hot-key letter, "&&" for "&" itself
  int32_t kind = 0;  // 0 plain command, 2 check item not ticked, 4 ticked, 6 separator
  int32_t icon = 0;  // the picture shown: kind, or kind + 1 while highlighted
  bool enabled = true;
  int32_t hotKey = 0;  // the key code that chooses the item, 0 for none
  OleColour textColour = kBlack;
  int32_t iconLeft = 0, iconTop = 0;
  int32_t textLeft = 0, textTop = 0;
  int32_t textWidth = 0, textHeight = 0;
};

// The list menu's rules: rows of 270 twips from y 15, a highlight that follows the pointer or the
// arrow keys, hot keys, and a pointer-leave check run by a 150 ms timer (kept here as on or off;
// the view runs a real timer from it). The menu keeps no commands: it reports the chosen row.
class MenuControlModel {
 public:
  static constexpr int32_t kRowHeight = 270;
  static constexpr int32_t kFirstRowTop = 15;
  static constexpr int32_t kLevelIndent = 270;
  static constexpr int32_t kIconSize = 240;
  static constexpr int32_t kTimerMs = 150;
  static constexpr int32_t kSeparator = 6;
  static constexpr OleColour kDisabledText = Rgb(192, 192, 192);

  // Events: a row chosen (also a disabled one or a separator), Escape, an arrow key; and the
  // parent window's key handler for every other key.
  std::function<void(int32_t)> MenuClick;
  std::function<void()> RemoveMenu;
  std::function<void(int16_t, int16_t)> CursorPress;
  std::function<void(int16_t, int16_t)> HandleKey;

  // White texts when the two shading colours are dark together (channel sums below 765), else black.
  void SetTextColour(OleColour menuStart, OleColour menuEnd);
  // Chooses the first item whose hot key is keyCode, and then sets keyCode to 0.
  void CheckHotKeys(int16_t& keyCode);
  // Removes every item. When the program is closing nothing is shown again anyway.
  void ClearMenu(bool exitingApp = false);
  // Appends an item at indent level lvl; menuType 1 is a separator, 2 a check item (ticked when
  // checkValue), anything else a plain command.
  void AddMenuItem(int32_t lvl, std::string txt, bool enabled = true, int32_t menuType = 0, bool checkValue = false);
  // Text and picture of an existing item; other numbers are ignored. The hot key stays.
  void SetMenuItemText(int32_t n, std::string txt);
  void SetMenuItemIcon(int32_t n, int32_t imgIdx);
  void SetTextExtent(int32_t n, int32_t width, int32_t height);
  // Keyboard highlight: -1 previous, 1 next, 0 the current again, -99 none.
  void SelectMenu(int32_t direction);
  void ActivateMenu();

  // The pointer over the control (any button), at twips of the control of the given width.
  void MouseMove(int32_t x, int32_t y, int32_t width);
  void MouseDown(int32_t x, int32_t y, int32_t width);
  void MouseUp(int32_t x, int32_t y, int32_t width);
  void KeyDown(int16_t keyCode, int16_t shift);
  // The leave check: the pointer in twips of the control, nullopt when it cannot be read.
  void TimerTick(std::optional<std::pair<int32_t, int32_t>> pointer, int32_t width, int32_t height);

  int32_t CurrentItem() const { return current_; }
  int32_t LastItem() const { return static_cast<int32_t>(items_.size()) - 1; }
  int32_t NextRowTop() const { return nextRowTop_; }
  bool TimerOn() const { return timerOn_; }
  bool BarVisible() const { return current_ >= 0 && current_ <= LastItem(); }
  int32_t BarTop() const { return current_ * kRowHeight + kFirstRowTop; }
  const std::vector<MenuItem>& Items() const { return items_; }

  // The key code of the letter after the first "&" in upper case; 0 when there is none or the
  // "&" is doubled.
  static int32_t HotKeyOf(std::string_view txt);
  // The row under a point: whole rows of 270 twips from y 15; above that -1.
  static int32_t RowAt(int32_t y);

 private:
  enum class Hit { kSurface, kText, kBar };
  Hit HitAt(int32_t x, int32_t y, int32_t width, int32_t& row) const;
  bool Valid(int32_t n) const { return n >= 0 && n <= LastItem(); }
  void HighlightItem(int32_t n);
  void ClearHighlight(int32_t n);
  void Choose(int32_t n) {
    if (MenuClick) MenuClick(n);
  }

  std::vector<MenuItem> items_;
  int32_t current_ = -1;
  int32_t nextRowTop_ = 30;
  bool timerOn_ = false;
  bool barPressed_ = false;
};

}  // namespace tnr
