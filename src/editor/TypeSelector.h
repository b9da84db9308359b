#pragma once
// The type selector above the page: one choice per effect type of the block (eleven at a time
// with scroll arrows for the long lists), or on the assign block one per controller with the
// captions lit for the controllers the patch switches on. A type choice writes the block's type
// byte, sends it and shows the type's page; a controller choice shows its page.
#include <cstdint>

#include "files/HelpTopics.h"

namespace tnr {

class EditingView;
class EditorState;
class MidiLink;
struct ProgramData;

// One kind of type selector.
struct TypeSelectorKind {
  int32_t kind;
  int32_t model;
  int32_t choices;
  const char* const* captions;  // fixed captions, `choices` of them; nullptr: from a text table
  int32_t typeByte;             // -1 on the assign selectors
  int32_t firstPage;
  int32_t largestFirst;         // scrolling kinds: the largest first type shown; -1: not scrolling
};
const TypeSelectorKind* TypeSelectorKindOf(int32_t kind);
inline constexpr int32_t kTypeChoices = 11;
inline constexpr int32_t kTypeHelp = kHelpEditorTypes;
inline constexpr int32_t kAssignHelp = kHelpEditorAssigns;

class TypeSelector {
 public:
  TypeSelector(EditorState& state, MidiLink& link, const ProgramData& data);
  TypeSelector(const TypeSelector&) = delete;
  TypeSelector& operator=(const TypeSelector&) = delete;

  void SetView(EditingView* view) { view_ = view; }
  // Fills the editor's hooks of the type selector and gives its choices their click.
  void Install();

  // The selector of a kind (-1 hides it); the bottom edge of its frame (twips), 0 for none.
  int32_t BuildTypeSelector(int32_t kind);
  // The assign selector's captions lit for the controllers the patch switches on.
  void ShowTypeIndicators();
  // The window of a scrolling selector moved to `first`, its arrows shown.
  void ShowScrollArrows(int32_t first);
  // Choice `index` of the visible ones clicked.
  void SubFxChecks_Click(int16_t index);

  // The arrows: a click scrolls by one, a double click by two more; a left press holds the
  // scroll running until the release; the timer's tick scrolls the way of the last press.
  void LeftScroll_Click();
  void RightScroll_Click();
  void LeftScroll_DblClick();
  void RightScroll_DblClick();
  void Scroll_MouseDown(bool left, bool leftButton);
  void Scroll_MouseUp();
  void ScrollTimer_Timer();

  // The largest first type shown for the model and the page shown (0 without scrolling).
  int32_t LargestFirst() const;

 private:
  EditorState& s_;
  MidiLink& link_;
  const ProgramData& data_;
  EditingView* view_ = nullptr;
  bool scrollLeft_ = false;
};

}  // namespace tnr
