#pragma once
// The editor frame's calls into the editing parts of the window: the block selector, the block
// switches, the Cancel action and the ticks of the focus blink and the type selector's scroll
// timer. Each part fills its member; an empty one does nothing.
#include <cstdint>
#include <functional>

namespace tnr {

struct EditorHooks {
  // A click on block selector `index`: a new block is selected and its page built; the selected
  // block is switched on or off. A load relies on the first: it clears SelectedBlock first.
  std::function<void(int16_t index)> OnOff2_Click;
  // The on state of every block from the edit buffer, shown on the block selector.
  std::function<void()> ShowBlockStates;
  // The Cancel button's action: editing ends, the owner's patch as the window holds it plays
  // again, the window hides and the update link goes off.
  std::function<void()> Cancel_Click;
  // Ticks of the focus blink of external-controller editing and of a held scroll arrow.
  std::function<void()> LiveTimer_Timer;
  std::function<void()> ScrollTimer_Timer;
};

// Calls a hook when it is filled.
template <typename F, typename... Args>
void RunHook(const F& hook, Args... args) {
  if (hook) hook(args...);
}

}  // namespace tnr
