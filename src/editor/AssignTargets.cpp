/*
 * Works out, for each model, which target blocks split their targets into type groups, which
 * targets each group lists and which group a target is shown in, then fills the group and
 * parameter lists from those tables. FillAssignTargetList fills a block's group list, moves a
 * target outside the block to the block's first target, picks the shown group and finds the
 * target's place in that group's list. FillAssignParamList lists the kept group's fixed entries
 * and run, and can move the target when it is missing from a rebuilt list. Each list is rebuilt
 * only when its tag changes, and every selection goes through SelectListEntry. On the GT-3, a wave
 * pedal source leaves out the type targets and target 9.
 */
#include "editor/AssignTargets.h"

#include <algorithm>

#include "editor/PageModel.h"
#include "model/ModelCodes.h"
#include "model/NameLists.h"
#include "model/ParamRemap.h"

namespace tnr {
namespace {

// Its last lies below its first, so a loop from first to last makes no pass; a group with this run
// lists its fixed entries alone.
constexpr TargetRun kNone{0, -1};

// Where a block's group names come from.
enum class GroupNames : uint8_t { kTypes, kTypesB, kWahTypes, kCompTypes };

// A run of targets shown in one group whatever their numbers say: kKept, the group kept for the
// block, or a fixed group.
constexpr int32_t kKept = -1;
// ShownGroup tries a block's rules in table order, and the first whose run holds the target
// decides the group.
struct TouchRule {
  TargetRun run;
  int32_t group;
};

// A block with type groups; a target outside the block's targets becomes its first.
struct GroupedBlock {
  int32_t block;
  GroupNames names;
  int32_t slot;                        // of the kept groups
  std::span<const int32_t> fixed;      // on top of every group's list (on/off, type)
  std::span<const int32_t> fixedOf0;   // then on top of group 0's list only
  std::span<const TargetRun> groups;   // each group's run, before the shift
  int32_t shift;                       // added to every group's run
  std::span<const TouchRule> touches;  // tried before the runs
  int32_t Count() const { return static_cast<int32_t>(groups.size()); }
  // An empty run stays kNone and is not shifted; e.g. GT-10 block 5, group 0: {70, 76} + 228 gives
  // {298, 304}.
  TargetRun Group(int32_t g) const {
    const TargetRun r = groups[static_cast<size_t>(g)];
    return r.last < r.first ? kNone : TargetRun{r.first + shift, r.last + shift};
  }
};

// The blocks without type groups list their targets as the block lookup has them.
struct ModelTargets {
  int32_t model;
  std::span<const GroupedBlock> grouped;
};

// ---- GT-3 ----
constexpr int32_t kFixed3_0[] = {0, 1};
constexpr int32_t kFixed3_1[] = {26, 27};
constexpr int32_t kFixed3_2[] = {36, 37};
constexpr int32_t kFixed3_6[] = {77, 78};
constexpr TargetRun kGroups3_0[] = {{2, 4}, {5, 6}, {7, 9}, {10, 18}, {19, 21}, {22, 25}};
constexpr TargetRun kGroups3_1[] = {{28, 31}, {32, 35}};
constexpr TargetRun kGroups3_2[] = {{38, 39}, {40, 47}};
constexpr TargetRun kGroups3_6[] = {{79, 94},   {95, 100},  {101, 108}, {109, 117}, {118, 126}, {127, 135},
                                    {136, 138}, {139, 146}, {147, 150}, {151, 167}, {168, 171}, {172, 174}};
// The fields in order are block, name source, slot, fixed, fixedOf0, runs, shift and touch rules;
// slot picks which of the four type bytes holds the block's kept group.
constexpr GroupedBlock kGrouped3[] = {
    {0, GroupNames::kTypes, 0, kFixed3_0, {}, kGroups3_0, 0, {}},
    {1, GroupNames::kCompTypes, 1, kFixed3_1, {}, kGroups3_1, 0, {}},
    {2, GroupNames::kWahTypes, 2, kFixed3_2, {}, kGroups3_2, 0, {}},
    {6, GroupNames::kTypesB, 3, kFixed3_6, {}, kGroups3_6, 0, {}},
};

// ---- GT-5 ----: its lists have no fixed entries; a target of a first group's run shows the
// group kept.
constexpr TargetRun kGroups5_0[] = {{0, 4}, {5, 5}};
constexpr TargetRun kGroups5_1[] = {{6, 7}, {8, 9}};
constexpr TargetRun kGroups5_2[] = {{10, 12}, {13, 17}};
constexpr TargetRun kGroups5_8[] = {{44, 52}, {53, 58}, {59, 65}, {66, 71}, {72, 74},
                                    {75, 81}, {82, 85}, {86, 89}, {90, 93}, {94, 99}};
// A target in the first group's run shows the kept group: with kept group 1 (run {5, 5}), target 3
// shows group 1.
constexpr TouchRule kTouch5_0[] = {{{0, 4}, kKept}};
constexpr TouchRule kTouch5_1[] = {{{6, 7}, kKept}};
constexpr TouchRule kTouch5_2[] = {{{10, 12}, kKept}};
constexpr TouchRule kTouch5_8[] = {{{44, 52}, kKept}};
constexpr GroupedBlock kGrouped5[] = {
    {0, GroupNames::kTypes, 0, {}, {}, kGroups5_0, 0, kTouch5_0},
    {1, GroupNames::kCompTypes, 1, {}, {}, kGroups5_1, 0, kTouch5_1},
    {2, GroupNames::kWahTypes, 2, {}, {}, kGroups5_2, 0, kTouch5_2},
    {8, GroupNames::kTypesB, 3, {}, {}, kGroups5_8, 0, kTouch5_8},
};

// ---- GT-6 ----: the first wah group and the fifth FX-2 group are their fixed entries alone.
constexpr int32_t kFixed6_0[] = {0, 1};
constexpr int32_t kFixed6_1[] = {41, 42};
constexpr int32_t kFixed6_5[] = {85, 86};
constexpr TargetRun kGroups6_0[] = {{2, 5},   {6, 9},   {10, 12}, {13, 15}, {16, 18},
                                    {19, 20}, {21, 27}, {28, 33}, {34, 40}};
// Group 0 has no run, so its list is 41 and 42 alone.
constexpr TargetRun kGroups6_1[] = {kNone, {43, 50}, {51, 53}};
constexpr TargetRun kGroups6_5[] = {{87, 95},   {96, 102},  {103, 112}, {113, 125}, kNone,      {126, 134},
                                    {135, 137}, {138, 141}, {142, 144}, {145, 147}, {148, 155}, {156, 159},
                                    {160, 162}, {163, 171}, {172, 188}, {189, 197}};
constexpr GroupedBlock kGrouped6[] = {
    {0, GroupNames::kTypes, 0, kFixed6_0, {}, kGroups6_0, 0, {}},
    {1, GroupNames::kWahTypes, 2, kFixed6_1, {}, kGroups6_1, 0, {}},
    {5, GroupNames::kTypesB, 3, kFixed6_5, {}, kGroups6_5, 0, {}},
};

// ---- GT-8 ----: the compressor's and the limiter's lists share their last two targets.
constexpr int32_t kFixed8_0[] = {0, 1};
constexpr int32_t kFixed8_1[] = {129, 130};
constexpr int32_t kFixed8_1Comp[] = {131, 132};
constexpr int32_t kFixed8_7[] = {203, 204};
constexpr TargetRun kGroups8_0[] = {{2, 6},   {7, 12},  {13, 19}, {20, 26}, {27, 31},  {32, 36},
                                    {37, 39}, {40, 47}, {48, 55}, {56, 58}, {59, 62},  {63, 65},
                                    {66, 69}, {70, 71}, {72, 78}, {79, 85}, {86, 92},  {93, 98},
                                    {99, 106}, {107, 109}, {110, 117}, {118, 128}};
// The runs overlap: group 0 lists 131, 132 (from fixedOf0), 135, 136 and group 1 lists 133 to 136,
// after 129 and 130 in both.
constexpr TargetRun kGroups8_1[] = {{135, 136}, {133, 136}};
constexpr TargetRun kGroups8_7[] = {
    {205, 209}, {210, 215}, {216, 222}, {223, 229}, {230, 234}, {235, 239}, {240, 242}, {243, 250}, {251, 258},
    {259, 261}, {262, 265}, {266, 268}, {269, 272}, {273, 274}, {275, 281}, {282, 288}, {289, 295}, {296, 301},
    {302, 309}, {310, 312}, {313, 320}, {321, 331}, {332, 341}, {342, 354}, {355, 359}, {360, 362}, {363, 368},
    {369, 377}, {378, 386}, {387, 403}, {404, 410}, {411, 413}, {414, 416}};
// e.g. target 131 shows group 0, 133 shows group 1, and 135 shows whichever group is kept.
constexpr TouchRule kTouch8_1[] = {{{135, 136}, kKept}, {{131, 132}, 0}, {{133, 134}, 1}};
constexpr GroupedBlock kGrouped8[] = {
    {0, GroupNames::kTypes, 0, kFixed8_0, {}, kGroups8_0, 0, {}},
    {1, GroupNames::kCompTypes, 1, kFixed8_1, kFixed8_1Comp, kGroups8_1, 0, kTouch8_1},
    {7, GroupNames::kTypesB, 3, kFixed8_7, {}, kGroups8_7, 0, {}},
};

// ---- GT-10 ----: the second FX block's targets are the first's moved up by 228.
constexpr int32_t kFixed10_0[] = {0, 1};
constexpr int32_t kFixed10_0Comp[] = {2, 3};
constexpr int32_t kFixed10_4[] = {68, 69};
constexpr int32_t kFixed10_5[] = {296, 297};
constexpr int32_t kFxShift = 228;
constexpr TargetRun kGroups10_0[] = {{6, 7}, {4, 7}};
constexpr TargetRun kGroups10_4[] = {
    {70, 76},   {77, 83},   {84, 89},   {90, 94},   {95, 100},  {101, 111}, {112, 122}, {123, 127}, {128, 132},
    {133, 134}, {135, 141}, {142, 149}, {150, 166}, {167, 173}, {174, 176}, {177, 189}, {190, 198}, {199, 206},
    {207, 209}, {210, 216}, {217, 223}, {224, 229}, {230, 237}, {238, 245}, {246, 248}, {249, 254}, {255, 257},
    {258, 262}, {263, 265}, {266, 269}, {270, 273}, {274, 281}, {282, 290}, {291, 295}};
constexpr TouchRule kTouch10_0[] = {{{6, 7}, kKept}, {{2, 3}, 0}, {{4, 5}, 1}};
// Block 5 reuses block 4's runs moved up by kFxShift, but reads its kept group from slot 3 instead
// of slot 0.
constexpr GroupedBlock kGrouped10[] = {
    {0, GroupNames::kCompTypes, 1, kFixed10_0, kFixed10_0Comp, kGroups10_0, 0, kTouch10_0},
    {4, GroupNames::kTypes, 0, kFixed10_4, {}, kGroups10_4, 0, {}},
    {5, GroupNames::kTypes, 3, kFixed10_5, {}, kGroups10_4, kFxShift, {}},
};

// A model missing here has no grouped blocks, so every one of its blocks takes the ungrouped path.
constexpr ModelTargets kTargets[] = {
    {kGT3, kGrouped3}, {kGT5, kGrouped5}, {kGT6, kGrouped6}, {kGT8, kGrouped8}, {kGT10, kGrouped10},
};

// The GT-3's wave pedal cannot move a block's type, nor target 9.
constexpr int32_t kWaveLessTypesGT3[] = {1, 27, 37, 78};
constexpr int32_t kWaveLessTargetGT3 = 9;

const ModelTargets* TargetsOf(int32_t model) {
  for (const ModelTargets& m : kTargets)
    if (m.model == model) return &m;
  return nullptr;
}

// nullptr both for an unknown model and for a block without type groups.
const GroupedBlock* GroupedOf(int32_t model, int32_t block) {
  if (const ModelTargets* m = TargetsOf(model))
    for (const GroupedBlock& g : m->grouped)
      if (g.block == block) return &g;
  return nullptr;
}

bool Among(std::span<const int32_t> list, int32_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// True only on the GT-3 with a wave pedal source, for the block type targets 1, 27, 37, 78 and for
// target 9.
bool LeftOut(int32_t model, bool waveSource, int32_t t) {
  return model == kGT3 && waveSource && (Among(kWaveLessTypesGT3, t) || t == kWaveLessTargetGT3);
}

// A kept group the block does not have (a type byte beyond its list) is the first group.
int32_t KeptGroup(const GroupedBlock& g, const std::array<uint8_t, 4>& types) {
  // The type byte indexes the block's groups: on GT-3 block 1 (two groups), a byte of 3 falls back
  // to group 0.
  const int32_t kept = types[static_cast<size_t>(g.slot)];
  return kept < g.Count() ? kept : 0;
}

// Order matters: touch rules first, then the fixed entries (which show the kept group), then the
// first run that holds the target, and the kept group for anything else.
int32_t ShownGroup(const GroupedBlock& g, int32_t target, int32_t kept) {
  for (const TouchRule& r : g.touches)
    if (r.run.Holds(target)) return r.group == kKept ? kept : r.group;
  if (Among(g.fixed, target) || Among(g.fixedOf0, target)) return kept;
  for (int32_t i = 0; i < g.Count(); ++i)
    if (g.Group(i).Holds(target)) return i;
  return kept;
}

// The fixed entries of a group's list, as the source allows them.
std::vector<int32_t> FixedEntries(const GroupedBlock& g, int32_t group, int32_t model, bool waveSource) {
  // The always-present entries come first, and fixedOf0 is added only for group 0, so group 0's
  // list on GT-8 block 1 starts 129, 130, 131, 132.
  std::vector<int32_t> out;
  for (int32_t t : g.fixed)
    if (!LeftOut(model, waveSource, t)) out.push_back(t);
  if (group == 0)
    for (int32_t t : g.fixedOf0)
      if (!LeftOut(model, waveSource, t)) out.push_back(t);
  return out;
}

// Returns nullopt for a model a switch does not name; callers then show an empty name.
TableText GroupName(const ProgramData& data, const GroupedBlock& g, int32_t model, int32_t i) {
  switch (g.names) {
    case GroupNames::kWahTypes: return TextAt(data, 13, i);
    case GroupNames::kCompTypes: return TextAt(data, 14, i);
    case GroupNames::kTypesB:
      switch (model) {
        case kGT3: return TypeNameGT3B(data, i);
        case kGT5: return TypeNameGT5B(data, i);
        case kGT6: return TypeNameGT6B(data, i);
        case kGT8: return TypeNameGT8B(data, i);
        default: return std::nullopt;
      }
    case GroupNames::kTypes:
      switch (model) {
        case kGT3: return TypeNameGT3(data, i);
        case kGT5: return TypeNameGT5(data, i);
        case kGT6: return TypeNameGT6(data, i);
        case kGT8: return TypeNameGT8(data, i);
        case kGT10: return TypeNameGT10(data, i);
        default: return std::nullopt;
      }
  }
  return std::nullopt;
}

// GT-10 targets come from its section text; the other models read a table by target number, and an
// unknown model gets nullopt.
TableText TargetName(const ProgramData& data, int32_t model, int32_t t) {
  switch (model) {
    case kGT3: return TextAt(data, 87, t);
    case kGT5: return TextAt(data, 88, t);
    case kGT6: return TextAt(data, 89, t);
    case kGT8: return TextAt(data, 90, t);
    case kGT10: return SectionTextGT10(data, t);
    default: return std::nullopt;
  }
}

void Notify(const AssignListEvents& events) {
  if (events.changed) events.changed();
}

}  // namespace

// An index outside the entries, negative included, leaves no entry selected, and changed fires
// before click even then.
void SelectListEntry(ListPart& list, const AssignListEvents& events, int32_t index) {
  list.listIndex = index >= 0 && static_cast<size_t>(index) < list.entries.size() ? index : -1;
  Notify(events);
  if (events.click) events.click();
}

// Returns -1 for a block without type groups; AssignGroupCount returns 0 for such a block.
int32_t AssignGroupSlot(int32_t model, int32_t block) {
  const GroupedBlock* g = GroupedOf(model, block);
  return g ? g->slot : -1;
}

int32_t AssignGroupCount(int32_t model, int32_t block) {
  const GroupedBlock* g = GroupedOf(model, block);
  return g ? g->Count() : 0;
}

// e.g. block 6, group 2 gives "6x2"; FillAssignParamList then appends "True" or "False" for the
// wave source.
std::string AssignListTag(int32_t block, int32_t group) { return std::to_string(block) + "x" + std::to_string(group); }

void FillAssignTargetList(const ProgramData& data, ListPart& groupList, const AssignListEvents& events,
                          int32_t& target, int32_t block, int32_t& item, int32_t& groupFirst, int32_t& groupLast,
                          bool waveSource, const std::array<uint8_t, 4>& types, int32_t model) {
  const std::string key = std::to_string(block);
  // The tag is the block number alone, so the group names are reused until the block changes.
  const bool rebuild = groupList.tag != key;
  if (rebuild) {
    groupList.entries.clear();
    groupList.listIndex = -1;
  }
  if (const GroupedBlock* g = GroupedOf(model, block)) {
    if (rebuild)
      for (int32_t i = 0; i < g->Count(); ++i) groupList.entries.push_back({GroupName(data, *g, model, i).value_or(""), 0});
    const TargetRun range = TargetsOfBlock(block, model);
    // Only grouped blocks move a target that lies outside the block's run to the block's first
    // target.
    if (!range.Holds(target)) target = range.first;
    const int32_t group = ShownGroup(*g, target, KeptGroup(*g, types));
    SelectListEntry(groupList, events, group);
    groupList.enabled = true;
    // The target's place in the list of the group shown.
    std::vector<int32_t> list = FixedEntries(*g, group, model, waveSource);
    // This rebuilds the list the parameter list shows for this group, with the same wave-source
    // exclusions, so that item matches its entry.
    for (int32_t t = g->Group(group).first; t <= g->Group(group).last; ++t)
      if (!LeftOut(model, waveSource, t)) list.push_back(t);
    const auto at = std::find(list.begin(), list.end(), target);
    // -1 when the shown group's list lacks the target, e.g. a GT-5 target shown in a kept group
    // whose run does not hold it.
    item = at == list.end() ? -1 : static_cast<int32_t>(at - list.begin());
  } else {
    // Without groups, the block's whole run is one list: target 45 in run {40, 60} gives item 5,
    // and the group list stays empty and disabled.
    const TargetRun run = TargetsOfBlock(block, model);
    groupFirst = run.first;
    groupLast = run.last;
    item = target - run.first;
    groupList.enabled = false;
  }
  // The tag is written only after the list has been filled, so a later call with the same block
  // skips the rebuild.
  if (rebuild) groupList.tag = key;
  Notify(events);
}

void FillAssignParamList(const ProgramData& data, ListPart& paramList, const AssignListEvents& events,
                         int32_t& target, int32_t block, int32_t& item, int32_t& groupFirst, int32_t& groupLast,
                         bool waveSource, const std::array<uint8_t, 4>& types, const std::string& tag,
                         int32_t model) {
  // Because the wave source is part of the key, switching between a wave source and another
  // rebuilds the list even within the same group.
  const std::string key = tag + (waveSource ? "True" : "False");
  const bool rebuild = paramList.tag != key;
  const GroupedBlock* g = GroupedOf(model, block);
  if (rebuild) {
    paramList.entries.clear();
    paramList.listIndex = -1;
    if (g) {
      // The kept group, not the shown group, decides the rebuilt list.
      const int32_t group = KeptGroup(*g, types);
      for (int32_t t : FixedEntries(*g, group, model, waveSource))
        paramList.entries.push_back({TargetName(data, model, t).value_or(""), t});
      groupFirst = g->Group(group).first;
      groupLast = g->Group(group).last;
    }
    // For a block without groups, groupFirst and groupLast keep the run the caller passes in.
    for (int32_t t = groupFirst; t <= groupLast; ++t)
      if (!(model == kGT3 && waveSource && t == kWaveLessTargetGT3))
        paramList.entries.push_back({TargetName(data, model, t).value_or(""), t});
    paramList.tag = key;
  }
  auto find = [&paramList](int32_t t) {
    const auto at = std::find_if(paramList.entries.begin(), paramList.entries.end(),
                                 [t](const ListEntry& e) { return e.itemData == t; });
    return at == paramList.entries.end() ? -1 : static_cast<int32_t>(at - paramList.entries.begin());
  };
  // A target the rebuilt list of a group lacks: the group's first parameter when it lies between
  // the fixed entries and the group's run, else the block's on/off.
  if (rebuild && g && !paramList.entries.empty() && find(target) < 0) {
    // e.g. GT-3 block 0 with kept group 3 (run 10 to 18): target 5 lies between 1 and 10 and
    // becomes 10, while target 20 becomes on/off target 0.
    const bool between = paramList.entries.size() >= 2 && target > paramList.entries[1].itemData && target < groupFirst;
    target = between ? groupFirst : paramList.entries.front().itemData;
  }
  int32_t at = find(target);
  // A target still missing selects the first entry, and only an empty list selects nothing (-1).
  if (at < 0 && !paramList.entries.empty()) at = 0;
  item = at;
  SelectListEntry(paramList, events, at);
}

}  // namespace tnr
