#pragma once
// The rules of the editor's header and commands together: the patch name and category, the
// commands that end, undo or move the editing, the effect chain and the page presets, each filling its hooks.
#include "editor/EditCommands.h"
#include "editor/EditingParts.h"
#include "editor/EffectChain.h"
#include "editor/PagePresets.h"
#include "editor/PatchNaming.h"

namespace tnr {

struct CommandParts {
  CommandParts(EditorState& state, MidiLink& link, const ProgramData& data, SystemDataStore& store,
               EditingParts& editing)
      : naming(state, link, data, store), commands(state, link, editing.focus, naming),
        chain(state, link, data, editing.blocks, naming, editing.live), presets(state, link, data, store) {}

  void Install(NamingView* namingView, CommandView* commandView, ChainView* chainView) {
    naming.SetView(namingView);
    commands.SetView(commandView);
    chain.SetView(chainView);
    naming.Install();
    commands.Install();
    chain.Install();
    presets.Install();
  }

  PatchNaming naming;
  EditCommands commands;
  EffectChain chain;
  PagePresets presets;
};

}  // namespace tnr
