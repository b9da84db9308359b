#pragma once
// A page reached as the user reaches it: a click on its block's selector (when another block is
// selected), then, unless the block already shows it, the scroll arrows until its type is among
// the choices shown and a click on that choice.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <string>

#include "controls/CheckGlyph.h"
#include "editor/EditForm.h"
#include "editor/PageLayout.h"
#include "editor/TypeSelector.h"

namespace tnr::testing {

inline void HoverOver(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// Empty when choice `type` of the type selector shown (the type, or the controller, counted from
// the first of the whole list) was clicked as the user clicks it: the scroll arrows until it is
// among the choices shown, then a click on its picture.
inline std::string ClickTypeChoice(EditForm& e, int32_t type) {
  EditorState& s = e.State();
  const TypeSelectorKind* k = TypeSelectorKindOf(s.TypeSelectorKind);
  if (!k) return "no type selector";
  // A scrolling list shows eleven of its types at a time, the last from its largest first on.
  const int32_t types = k->largestFirst >= 0 ? k->largestFirst + kTypeChoices : k->choices;
  if (type < 0 || type >= types) return "the type selector has no choice " + std::to_string(type);
  int32_t choice = type;
  if (k->largestFirst >= 0) {
    for (int i = 0; i < types && type < s.FirstVisibleType; ++i) QTest::mouseClick(e.LeftScroll, Qt::LeftButton);
    for (int i = 0; i < types && type >= s.FirstVisibleType + kTypeChoices; ++i)
      QTest::mouseClick(e.RightScroll, Qt::LeftButton);
    choice = type - s.FirstVisibleType;
  }
  if (choice < 0 || choice >= kTypeChoices) return "the arrows do not bring type " + std::to_string(type) + " in view";
  CheckGlyph* picture = e.SubFxImage[static_cast<size_t>(choice)];
  HoverOver(picture, QPoint(5, 5));
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5));
  return "";
}

// The number of choices of the type selector shown (the whole list of a scrolling one), 0 none.
inline int32_t TypeChoiceCount(EditForm& e) {
  const TypeSelectorKind* k = TypeSelectorKindOf(e.State().TypeSelectorKind);
  if (!k) return 0;
  return k->largestFirst >= 0 ? k->largestFirst + kTypeChoices : k->choices;
}

// Empty when the editor shows the route's page, else what stood in the way.
inline std::string ReachPage(EditForm& e, const PageRoute& r) {
  EditorState& s = e.State();
  if (r.block < 0 || static_cast<size_t>(r.block) >= e.OnOff2.size() || !e.OnOff2[r.block])
    return "no block selector " + std::to_string(r.block);
  // A click on the block selected would switch the block off.
  if (s.SelectedBlock != r.block) QTest::mouseClick(e.OnOff2[r.block], Qt::LeftButton);
  if (s.PageCode == r.code) return "";
  const TypeSelectorKind* k = TypeSelectorKindOf(s.TypeSelectorKind);
  if (!k) return "block " + std::to_string(r.block) + " shows " + std::to_string(s.PageCode) + " and no type selector";
  const std::string clicked = ClickTypeChoice(e, r.code - k->firstPage);
  if (!clicked.empty()) return "block " + std::to_string(r.block) + ": " + clicked + " for " + std::to_string(r.code);
  if (s.PageCode != r.code)
    return "block " + std::to_string(r.block) + " shows " + std::to_string(s.PageCode) + ", not " + std::to_string(r.code);
  return "";
}

}  // namespace tnr::testing
