#pragma once
// The editing rules of the editor window together: the value handlers, the pedals' focus, the
// block selector and the type selector, each filling its hooks of the editor.
#include "editor/BlockSelector.h"
#include "editor/ControllerEditing.h"
#include "editor/LiveEditing.h"
#include "editor/TypeSelector.h"

namespace tnr {

struct EditingParts {
  EditingParts(EditorState& state, MidiLink& link, const ProgramData& data, ValueFormatter* formatter)
      : live(state, link, formatter), focus(state, live), blocks(state, link, focus), types(state, link, data) {}

  // The view they ask of; then their hooks (the check objects and the type selector exist then).
  void Install(EditingView* view) {
    live.SetView(view);
    focus.SetView(view);
    blocks.SetView(view);
    types.SetView(view);
    live.Install();
    focus.Install();
    blocks.Install();
    types.Install();
  }

  LiveEditing live;
  ControllerEditing focus;
  BlockSelector blocks;
  TypeSelector types;
};

}  // namespace tnr
