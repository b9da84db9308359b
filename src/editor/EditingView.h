#pragma once
// What the editing rules ask of the editor window beyond the page's own parts: the focus
// highlight and wheel steps of the knobs and faders, the name entries' commit, the assign source
// list's position, the block selector's pictures and captions, and the type selector's frame,
// captions and arrows.
#include <cstdint>

#include "editor/PageModel.h"

namespace tnr {

class EditingView {
 public:
  virtual ~EditingView() = default;

  // The focus highlight of a knob or fader: each ToggleColour flips it, RestoreColour puts it out.
  virtual void ToggleColour(PageControlRef control) = 0;
  virtual void RestoreColour(PageControlRef control) = 0;
  // The control's own wheel step: its value moves by amnt within its range, and a value that
  // changed is the user's (the control raises its change).
  virtual void ScrollControl(PageControlRef control, int32_t amnt) = 0;
  // When the name or the category entry has the focus it goes to the heading, and the entry
  // commits its text.
  virtual void CommitNameEntries() = 0;
  // The position of the assign page's source list.
  virtual int32_t AssignSourcePosition() const = 0;

  // Block selector n shows its on or its off picture; its caption shows selected (white on the
  // selection colour) or plain (black, see-through).
  virtual void ShowBlockSwitch(int block, bool on) = 0;
  virtual void ShowBlockCaption(int block, bool selected) = 0;

  // The type selector's frame shown or hidden, with or without its scroll arrows.
  virtual void ShowTypeSelector(bool visible, bool arrows) = 0;
  // The bottom edge of the type selector's frame, twips.
  virtual int32_t TypeSelectorBottom() const = 0;
  // Every choice caption placed `offset` twips right of its picture, both with the help topic;
  // plain captions are set black and see-through.
  virtual void PlaceTypeCaptions(int32_t offset, int32_t helpTopic, bool plain) = 0;
  // A choice caption lit (white on the selection colour) or plain.
  virtual void LightTypeCaption(int choice, bool lit) = 0;
  // The scroll arrows' pictures: active, or inactive at the end of the list.
  virtual void ShowArrows(bool leftActive, bool rightActive) = 0;
};

}  // namespace tnr
