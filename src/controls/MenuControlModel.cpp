/*
 * Keeps the list menu's rows and its one highlighted row, with no Qt in it. AddMenuItem lays rows
 * kRowHeight apart. current_ holds the highlighted row or -1, and HighlightItem and ClearHighlight
 * change it together with that row's picture and text colour. timerOn_ tells the view whether to
 * run the leave check: adds and moves off the bar set it, while keyboard selection and a tick that
 * finds the pointer outside clear it. Choosing a row just hands its index to MenuClick.
 */
#include "controls/MenuControlModel.h"

#include <cmath>

namespace tnr {

namespace {

int32_t ChannelSum(OleColour c) { return RedPart(c) + GreenPart(c) + BluePart(c); }

// Upper case of an ANSI letter: a-z and the accented small letters of Windows-1252.
int32_t AnsiUpper(unsigned char c) {
  // Subtracting 0x20 gives the capital, so 'q' becomes 'Q'.
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}

}  // namespace

int32_t MenuControlModel::HotKeyOf(std::string_view txt) {
  const size_t amp = txt.find('&');
  // Only the first "&" counts: "E&xit" gives 88 ('X'), while "Save && &Quit" gives 0 because its
  // first "&" is doubled; a trailing "&" also gives 0.
  if (amp == std::string_view::npos || amp + 1 >= txt.size() || txt[amp + 1] == '&') return 0;
  return AnsiUpper(static_cast<unsigned char>(txt[amp + 1]));
}

int32_t MenuControlModel::RowAt(int32_t y) {
  // floor, rather than truncation, sends points above the first row to -1: y 0 gives floor(-15 /
  // 270) = -1, and y 300 gives row 1.
  return static_cast<int32_t>(std::floor(static_cast<double>(y - kFirstRowTop) / kRowHeight));
}

void MenuControlModel::SetTextColour(OleColour menuStart, OleColour menuEnd) {
  // Each sum runs from 0 to 765, so the pair is compared with half of its 1530 top: two greys of
  // 128 sum to 768 and give black.
  const OleColour colour = ChannelSum(menuStart) + ChannelSum(menuEnd) < 765 ? kWhite : kBlack;
  for (MenuItem& item : items_) item.textColour = colour;
}

void MenuControlModel::CheckHotKeys(int16_t& keyCode) {
  if (keyCode == 0) return;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].hotKey == keyCode) {
      // keyCode is cleared only on a match, which tells the caller the key was used.
      keyCode = 0;
      Choose(static_cast<int32_t>(i));
      return;
    }
  }
}

void MenuControlModel::ClearMenu(bool) {
  items_.clear();
  current_ = -1;
  nextRowTop_ = 30;
  barPressed_ = false;
}

void MenuControlModel::AddMenuItem(int32_t lvl, std::string txt, bool enabled, int32_t menuType, bool checkValue) {
  MenuItem item;
  // The first row always stands at level 0.
  const int32_t indent = items_.empty() ? 0 : lvl * kLevelIndent;
  item.iconLeft = indent + 30;
  item.iconTop = nextRowTop_;
  item.textLeft = indent + 330;
  item.textTop = nextRowTop_ + 15;
  nextRowTop_ += kRowHeight;
  // A check item's kind, and so its first picture, is 4 when ticked and 2 when not.
  if (menuType == 1) item.kind = kSeparator;
  else if (menuType == 2) item.kind = checkValue ? 4 : 2;
  item.icon = item.kind;
  item.enabled = enabled;
  item.textColour = enabled ? kBlack : kDisabledText;
  item.hotKey = HotKeyOf(txt);
  item.text = std::move(txt);
  items_.push_back(std::move(item));
  timerOn_ = true;
}

void MenuControlModel::SetMenuItemText(int32_t n, std::string txt) {
  if (Valid(n)) items_[n].text = std::move(txt);
}

void MenuControlModel::SetMenuItemIcon(int32_t n, int32_t imgIdx) {
  if (!Valid(n)) return;
  // kind changes too, so the highlighted picture becomes imgIdx + 1.
  items_[n].kind = imgIdx;
  items_[n].icon = imgIdx;
}

void MenuControlModel::SetTextExtent(int32_t n, int32_t width, int32_t height) {
  if (!Valid(n)) return;
  items_[n].textWidth = width;
  items_[n].textHeight = height;
}

void MenuControlModel::HighlightItem(int32_t n) {
  if (!Valid(n)) return;
  MenuItem& item = items_[n];
  item.textColour = item.enabled ? kWhite : kDisabledText;
  item.icon = item.kind + 1;
  current_ = n;
}

void MenuControlModel::ClearHighlight(int32_t n) {
  if (Valid(n)) {
    MenuItem& item = items_[n];
    item.textColour = item.enabled ? kBlack : kDisabledText;
    item.icon = item.kind;
  }
  // current_ is reset even for an invalid n, so ClearHighlight(current_) does no harm when nothing
  // is lit.
  current_ = -1;
}

void MenuControlModel::SelectMenu(int32_t direction) {
  timerOn_ = false;  // the keyboard owns the highlight now
  if (direction == -99) {
    if (current_ != -1) ClearHighlight(current_);
    return;
  }
  // With nothing lit, any direction except -99 lights the first row.
  if (current_ == -1) {
    if (!items_.empty()) HighlightItem(0);
    return;
  }
  if (direction == -1) {
    if (current_ > 0) {
      const int32_t n = current_;
      ClearHighlight(n);
      HighlightItem(n - 1);
    }
  } else if (direction == 0) {
    HighlightItem(current_);
  } else if (direction == 1) {
    if (current_ < LastItem()) {
      const int32_t n = current_;
      ClearHighlight(n);
      HighlightItem(n + 1);
    }
  }
}

void MenuControlModel::ActivateMenu() {
  if (current_ != -1) Choose(current_);
}

MenuControlModel::Hit MenuControlModel::HitAt(int32_t x, int32_t y, int32_t width, int32_t& row) const {
  // Texts lie over the bar; icons pass the mouse to the surface below them.
  for (size_t i = 0; i < items_.size(); ++i) {
    const MenuItem& item = items_[i];
    if (x >= item.textLeft && x < item.textLeft + item.textWidth && y >= item.textTop &&
        y < item.textTop + item.textHeight) {
      row = static_cast<int32_t>(i);
      return Hit::kText;
    }
  }
  row = RowAt(y);
  const bool onIcon = Valid(row) && x >= items_[row].iconLeft && x < items_[row].iconLeft + kIconSize &&
                      y >= items_[row].iconTop && y < items_[row].iconTop + kIconSize;
  // Outside any text, the bar spans the highlighted row minus 15 twips at each side and minus that
  // row's icon square: in a 3000-twip control, x runs from 15 to 2984.
  if (BarVisible() && !onIcon && x >= 15 && x < width - 15 && y >= BarTop() && y < BarTop() + kRowHeight)
    return Hit::kBar;
  return Hit::kSurface;
}

void MenuControlModel::MouseMove(int32_t x, int32_t y, int32_t width) {
  int32_t row = -1;
  // The bar itself does nothing with moves.
  if (HitAt(x, y, width, row) == Hit::kBar) return;
  if (row != current_) {
    ClearHighlight(current_);
    // Separators and rows past the end clear the highlight and light nothing.
    if (Valid(row) && items_[row].kind != kSeparator) HighlightItem(row);
  }
  timerOn_ = true;
}

void MenuControlModel::MouseDown(int32_t x, int32_t y, int32_t width) {
  int32_t row = -1;
  const Hit hit = HitAt(x, y, width, row);
  barPressed_ = hit == Hit::kBar;
  if (hit == Hit::kBar) return;  // the bar reports a whole click, on release
  // A press on a row's text or beside it chooses the row at once, on the press.
  if (Valid(row)) Choose(row);
}

void MenuControlModel::MouseUp(int32_t x, int32_t y, int32_t width) {
  if (!barPressed_) return;
  barPressed_ = false;
  int32_t row = -1;
  // A press on the bar clicks only if the release also lands on the bar, and then it chooses the
  // highlighted row.
  if (HitAt(x, y, width, row) == Hit::kBar) Choose(current_);
}

void MenuControlModel::KeyDown(int16_t keyCode, int16_t shift) {
  if (keyCode >= 37 && keyCode <= 40) {
    if (CursorPress) CursorPress(keyCode, shift);
  } else if (keyCode == 27) {
    if (RemoveMenu) RemoveMenu();
  } else if (HandleKey) {
    HandleKey(keyCode, shift);
  }
}

void MenuControlModel::TimerTick(std::optional<std::pair<int32_t, int32_t>> pointer, int32_t width, int32_t height) {
  if (current_ == -1 || !pointer) return;
  const auto [x, y] = *pointer;
  // The bounds are inclusive: an x equal to the width still counts as inside.
  if (x < 0 || x > width || y < 0 || y > height) {
    ClearHighlight(current_);
    timerOn_ = false;
  }
}

}  // namespace tnr
