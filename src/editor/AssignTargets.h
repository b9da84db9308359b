#pragma once
// The assign page's target lists. A target is the unit's own number of an assignable parameter;
// the targets of one effect block are one run of numbers. The block list (Combo1) names the
// blocks; a block with several effect types offers its type groups in the group list (Combo2),
// and the parameter list (Combo3) holds the targets of the block or of its chosen group, each
// entry carrying its target number. The two fillers build the group and parameter lists of a
// block and select the target in them; each list keeps its content under a key (its tag) and is
// built anew only when the key changes.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tnr {

struct ListPart;
struct ProgramData;

// What becomes of a list the fillers change: the view shows it anew, and a selection set in code
// raises the list's Click, as a selection set by the user does.
struct AssignListEvents {
  std::function<void()> changed;
  std::function<void()> click;
};

// Sets a list's selection in code: the list is shown and its Click raised, changed or not.
void SelectListEntry(ListPart& list, const AssignListEvents& events, int32_t index);

// The slot of the assign editor's kept type groups that a block's group list uses, -1 for a block
// without type groups (or a model or block the lists do not know).
int32_t AssignGroupSlot(int32_t model, int32_t block);
// The number of type groups of a block, 0 for a block without them.
int32_t AssignGroupCount(int32_t model, int32_t block);

// Fills the group list of target block `block`, chooses the group that shows `target` (a target
// outside a grouped block's numbers becomes its first) and selects it; for a block without groups
// the parameter run goes to groupFirst..groupLast and the group list is emptied and disabled.
// item: the target's place in the parameter list that will be shown.
void FillAssignTargetList(const ProgramData& data, ListPart& groupList, const AssignListEvents& events,
                          int32_t& target, int32_t block, int32_t& item, int32_t& groupFirst, int32_t& groupLast,
                          bool waveSource, const std::array<uint8_t, 4>& types, int32_t model);

// Fills the parameter list of the block and group that `tag` names ("6x3": block 6, group 3) when
// its key (the tag and the wave-pedal state) changed, then selects the target (a target the list
// lacks moves to a neighbour it holds) and sets item to its place.
void FillAssignParamList(const ProgramData& data, ListPart& paramList, const AssignListEvents& events,
                         int32_t& target, int32_t block, int32_t& item, int32_t& groupFirst, int32_t& groupLast,
                         bool waveSource, const std::array<uint8_t, 4>& types, const std::string& tag,
                         int32_t model);

// The key of a parameter list: the block's and the group's list positions joined by "x".
std::string AssignListTag(int32_t block, int32_t group);

}  // namespace tnr
