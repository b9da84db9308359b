#pragma once
// The editor frame's and the page builder's calls into the editing parts of the window: the block
// selector and the block switches, the type selector, the effect chain, the assign page, the page
// presets, the Cancel action and the timers' ticks. Each part fills its members; an empty one does
// nothing (one that answers gives its neutral answer).
#include <cstdint>
#include <functional>

namespace tnr {

// Why the editing is cancelled: by the user (the Cancel button, the close box), or because the
// patch's bank window goes (it closes, or reads its file anew).
enum class CancelCause : uint8_t { kUser, kOwnerGoes };

struct EditorHooks {
  // A click on block selector `index`: a new block is selected and its page built; the selected
  // block is switched on or off. A load relies on the first: it clears SelectedBlock first.
  std::function<void(int16_t index)> OnOff2_Click;
  // The on state of every block from the edit buffer, shown on the block selector.
  std::function<void()> ShowBlockStates;
  // The assign block's selector picture, for the controller shown or for all of them.
  std::function<void()> ShowAssignBlockState;
  // The Cancel button's action: editing ends, the owner's patch as the window holds it plays
  // again, the window hides and the update link goes off.
  std::function<void(CancelCause cause)> Cancel_Click;
  // The close box: changes the editor holds are asked about first (Yes is OK, No is Cancel,
  // Cancel leaves the editor as it is); without any it is Cancel.
  std::function<void()> CloseBox;
  // Ticks of the focus blink of external-controller editing and of a held scroll arrow.
  std::function<void()> LiveTimer_Timer;
  std::function<void()> ScrollTimer_Timer;

  // The type selector of a kind (-1: none) built above the page; it answers the bottom edge of
  // the selector's frame (twips), 0 for none.
  std::function<int32_t(int32_t kind)> BuildTypeSelector;
  // The assign selector's captions lit for the controllers that are on.
  std::function<void()> ShowTypeIndicators;
  // The type selector's window moved to `first` and its arrows repainted.
  std::function<void(int32_t first)> ShowScrollArrows;
  // The sign of the pre-amp's value texts taken from the pre-amp type shown.
  std::function<void()> UpdateSignSwitch;
  // The mouse wheel turned the knob or fader under the pointer by whole notches.
  std::function<void(int32_t amnt)> Scroll;
  // A click on a go button of the pre-amp pages.
  std::function<void(int16_t index)> GoButton_Click;

  // The pre-amp page's controls bound to the channel its switch selects, and the delay page's to
  // the bytes its delay type uses.
  std::function<void()> ShowPreampChannel;
  std::function<void()> UpdateSliderRanges;

  // The effect chain drawn on the master page; a drag of a chain box ended where it stands.
  std::function<void()> DrawEffectChain;
  std::function<void()> EndChainDrag;
  // The GT-10 category selector set to the patch's category.
  std::function<void()> ShowPatchCategory;

  // The assign page: its lists and range faders back in their places; the target's block
  // selected in the block list; the list of the block's types and the list of its parameters
  // filled; the source's controls shown; the assign of AssignChoice loaded into the page.
  std::function<void()> PlaceAssignControls;
  std::function<void()> SelectAssignTargetBlock;
  std::function<void()> FillAssignTargetList;
  std::function<void()> FillAssignParamList;
  std::function<void()> ShowAssignSource;
  std::function<void()> LoadAssign;

  // The preset list of the page just built; the page's preset mark cleared after an edit (its
  // values are no longer the preset's).
  std::function<void()> SetUpPagePresets;
  // An edit made the page's values no longer those of the preset named in the heading.
  std::function<void()> UpdatePresetIndicator;
  // The pedals' blinking focus put on the page's first knob or fader (the editor link went on).
  std::function<void()> StartEditFocusBlink;
};

// Calls a hook when it is filled.
template <typename F, typename... Args>
void RunHook(const F& hook, Args... args) {
  if (hook) hook(args...);
}

}  // namespace tnr
