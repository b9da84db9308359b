/*
 * Holds the patch editor's per-model constants and looks them up: two chain-area layouts,
 * per-model on/off byte indices and assign list texts gathered into one EditorModelRow per model,
 * and a table translating block selectors between every ordered pair of models. EditorRowOf finds
 * a model's row by its slot, BlockCaptions builds that model's selector captions from the text
 * tables plus the row's fixed captions, and MapBlock uses both the rows and the pair table to
 * carry a selected block over when a load changes the model. The tables are compile-time data with
 * no state between calls.
 */
#include "editor/EditorTables.h"

#include "model/DataTables.h"
#include "model/NameLists.h"
#include "model/ValueFormatter.h"

namespace tnr {
namespace {

using namespace std::string_view_literals;

// The layout of the GT-3, GT-5, GT-6 and GT-8 rows: a 1560-twip frame whose boxes stand in the
// fixed row, with no branch lines and no category selector.
constexpr ChainAreaLayout kRowChain{.frameHeight = 1560, .inTop = 405, .lineY = 510, .branchLines = false,
                                    .dividerY = 990, .nameTop = 1170, .category = false, .placesBoxes = true};
// Only the GT-10 row uses this layout: a taller frame (1950 against 1560) that makes room for the
// branch lines and the category selector, while the chain drawing places the boxes.
constexpr ChainAreaLayout kDrawnChain{.frameHeight = 1950, .inTop = 675, .lineY = 780, .branchLines = true,
                                      .dividerY = 1515, .nameTop = 1620, .category = true, .placesBoxes = false};

// The on/off switch bytes. The GT-5 keeps its switches as packed bits: its entries are the byte
// before each block's first parameter.
constexpr int32_t kOnOffGT3[] = {0, 26, 36, 48, 54, 67, 77, 178, 186, 193, 204, -1};
constexpr int32_t kOnOffGT5[] = {23, 32, 41, 52, 53, 58, 67, 71, 80, 163, 176, 182, 187, 194, -1};
// The table's index is the block selector. After the named blocks comes the Mstr selector's byte,
// then -1 for the assign block. For example, the GT-6 has nine named blocks at indices 0..8, Mstr
// at 9 (byte 243) and -1 at 10, which is its AssignBlock() of 11-1.
constexpr int32_t kOnOffGT6[] = {0, 42, 59, 66, 82, 93, 217, 226, 234, 243, -1};
// Fourteen entries for thirteen selectors: index 12 is the assign block's -1, and index 13 lies
// past the row's blocks.
constexpr int32_t kOnOffGT8[] = {0, 130, 139, 144, 149, 157, 197, 210, 430, 456, 465, 475, -1, -1};
// Fills all kOnOffEntries (17): only the nine named blocks have a byte, while the five
// fixed-caption selectors and the padding hold -1.
constexpr int32_t kOnOffGT10[] = {64, 112, 128, 240, 256, 726, 1210, 1242, 1258, -1, -1, -1, -1, -1, -1, -1, -1};

// The two fixed captions that follow the named blocks on the four row-chain models; together they
// account for blocks = namedBlocks + 2 on each of those rows.
constexpr std::string_view kMasterAssign[] = {"Mstr"sv, "Assign"sv};
// The GT-10's five fixed captions; with its nine chain-position names they make its fourteen
// selectors.
constexpr std::string_view kCaptionsGT10[] = {"Pedal"sv, "WAH"sv, "Mstr"sv, "Ch+NS"sv, "Assign"sv};

constexpr std::string_view kTargetsGT3[] = {"SFX", "Comp/Lim", "Wah/AutoWah", "OD/DS", "Preamp/Spkr Sim", "EQ",
                                            "MOD", "Delay", "Chorus", "Reverb", "NS/Master"};
constexpr std::string_view kSourcesGT3[] = {"EXP PEDAL", "CTL PEDAL", "SUB EXP PEDAL", "SUB CTL 1",
                                            "SUB CTL 2", "Internal PEDAL", "Wave PEDAL", "MIDI"};
constexpr std::string_view kTriggersGT3[] = {"Patch Change", "EXP PEDAL-L", "EXP PEDAL-M",
                                             "EXP PEDAL-H",  "CTL PEDAL",   "SUB EXP",
                                             "SUB CTL 1",    "SUB CTL 2",   "MIDI"};

constexpr std::string_view kTargetsGT5[] = {"FB/SG", "Comp/Lim", "Wah/AutoWah", "Loop",  "OD/DS",
                                            "PreAmp", "Speaker Sim", "EQ",     "MOD",   "Delay",
                                            "Chorus", "Tremolo/Pan", "Reverb", "NS/Master"};
constexpr std::string_view kSourcesGT5[] = {"EXP PEDAL",  "CTL PEDAL",     "EXP/CTL 1",
                                            "EXP/CTL 2",  "Internal PEDAL", "Wave PEDAL",
                                            "MIDI Velocity", "MIDI Pitch Bend", "MIDI"};
constexpr std::string_view kTriggersGT5[] = {"Patch Change", "EXP PEDAL-L",   "EXP PEDAL-M",     "EXP PEDAL-H",
                                             "CTL PEDAL",    "EXP/CTL 1",     "EXP/CTL 2",       "MIDI Velocity",
                                             "MIDI Pitch Bend", "MIDI"};

// The GT-6 has targets and sources only; its row passes an empty trigger span with hasTriggers
// false, so the trigger list keeps whatever an earlier model put in it.
constexpr std::string_view kTargetsGT6[] = {"FX1", "Wah/AutoWah", "OD/DS", "Preamp/Spkr Sim", "EQ",
                                            "FX2", "Delay",       "Chorus", "Reverb",         "NS/Master"};
constexpr std::string_view kSourcesGT6[] = {"EXP PEDAL", "EXP PEDAL SW", "CTL PEDAL", "SUB EXP PEDAL",
                                            "SUB CTL 1", "SUB CTL 2",    "MIDI"};

constexpr std::string_view kTargetsGT8[] = {"FX1", "CS/LM", "Wah",   "Loop",   "OD/DS",  "Preamp/Spkr Sim",
                                            "EQ",  "FX2",   "Delay", "Chorus", "Reverb", "NS/Master"};
constexpr std::string_view kSourcesGT8[] = {"CTL PEDAL",     "EXP SW",     "EXP PEDAL",   "SUB EXP PEDAL", "SUB CTL 1",
                                            "SUB CTL 2",     "Internal PEDAL", "Wave PEDAL", "Input Level", "MIDI"};
constexpr std::string_view kTriggersGT8[] = {"Patch Change",  "EXP PEDAL-L", "EXP PEDAL-M", "EXP PEDAL-H",
                                             "CTL PEDAL",     "EXP SW",      "SUB EXP PEDAL", "SUB CTL 1",
                                             "SUB CTL 2",     "MIDI"};

constexpr std::string_view kTargetsGT10[] = {"CS/LM",  "OD/DS",     "Preamp/Spkr Sim", "EQ",          "FX1",  "FX2",
                                             "Delay",  "Chorus",    "Reverb",          "Master",      "Pedal Wah",
                                             "Pedal Bend", "Pedal", "Send/Return",     "NS 1",        "NS 2", "Misc"};
constexpr std::string_view kSourcesGT10[] = {"EXP PEDAL 1", "CTL PEDAL 1", "CTL PEDAL 2",    "EXP PEDAL SW",
                                             "EXP PEDAL 2", "CTL PEDAL 3", "CTL PEDAL 4",    "Internal PEDAL",
                                             "Wave PEDAL",  "Input Level", "MIDI"};
constexpr std::string_view kTriggersGT10[] = {"Patch Change", "EXP 1 PEDAL-L", "EXP 1 PEDAL-M", "EXP 1 PEDAL-H",
                                              "CTL PEDAL 1",  "CTL PEDAL 2",   "EXP PEDAL SW",  "EXP PEDAL 2",
                                              "CTL PEDAL 3",  "CTL PEDAL 4",   "MIDI"};

// In the order of kAllModels.
constexpr EditorModelRow kEditorRows[] = {
    {.model = kGT3, .blocks = 12, .chainBoxes = 12, .dropMarkers = 13, .chainLineEnd = 5850, .chainLength = 11,
     .rangeFormat = 2, .onOffBytes = kOnOffGT3, .namedBlocks = 10, .chainNames = false,
     .fixedCaptions = kMasterAssign, .targetEffects = kTargetsGT3, .sources = kSourcesGT3,
     .triggers = kTriggersGT3, .hasTriggers = true, .chainArea = &kRowChain},
    {.model = kGT5, .blocks = 15, .chainBoxes = 15, .dropMarkers = 16, .chainLineEnd = 7290, .chainLength = 14,
     .rangeFormat = 25, .onOffBytes = kOnOffGT5, .namedBlocks = 13, .chainNames = false,
     .fixedCaptions = kMasterAssign, .targetEffects = kTargetsGT5, .sources = kSourcesGT5,
     .triggers = kTriggersGT5, .hasTriggers = true, .chainArea = &kRowChain},
    // The GT-6 has no internal-pedal trigger list.
    {.model = kGT6, .blocks = 11, .chainBoxes = 11, .dropMarkers = 12, .chainLineEnd = 5370, .chainLength = 10,
     .rangeFormat = 3, .onOffBytes = kOnOffGT6, .namedBlocks = 9, .chainNames = false,
     .fixedCaptions = kMasterAssign, .targetEffects = kTargetsGT6, .sources = kSourcesGT6, .triggers = {},
     .hasTriggers = false, .chainArea = &kRowChain},
    {.model = kGT8, .blocks = 13, .chainBoxes = 14, .dropMarkers = 15, .chainLineEnd = 6810, .chainLength = 13,
     .rangeFormat = 4, .onOffBytes = kOnOffGT8, .namedBlocks = 11, .chainNames = false,
     .fixedCaptions = kMasterAssign, .targetEffects = kTargetsGT8, .sources = kSourcesGT8,
     .triggers = kTriggersGT8, .hasTriggers = true, .chainArea = &kRowChain},
    {.model = kGT10, .blocks = 14, .chainBoxes = 16, .dropMarkers = 20, .chainLineEnd = 7290, .chainLength = 15,
     .rangeFormat = 66, .onOffBytes = kOnOffGT10, .namedBlocks = 9, .chainNames = true,
     .fixedCaptions = kCaptionsGT10, .targetEffects = kTargetsGT10, .sources = kSourcesGT10,
     .triggers = kTriggersGT10, .hasTriggers = true, .chainArea = &kDrawnChain},
};

// The block a new model shows for each block of the old one: one row per pair of models, an
// entry per block of the old model. The assign block always maps to the assign block.
struct BlockMapRow {
  // The model being loaded; the pair is matched on both codes, so a load to the same model finds
  // no row.
  int32_t newModel;
  int32_t oldModel;
  // Indexed by the old model's block. Entries past the old model's block count are zero-filled and
  // never read, because MapBlock rejects such blocks before indexing.
  std::array<int8_t, kEditorBlocks> blocks;
};
// Twenty rows, one for each ordered pair of the five distinct models. Blocks that merge map to the
// same target: going from the GT-5 to the GT-3, old blocks 3 and 4 both give GT-3 block 3. The
// last entry of each row is the new model's assign block, e.g. GT-5's 14 to GT-3's 11.
constexpr BlockMapRow kBlockMap[] = {
    {kGT3, kGT5, {0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 8, 6, 9, 10, 11}},
    {kGT3, kGT6, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {kGT3, kGT8, {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {kGT3, kGT10, {1, 3, 4, 5, 0, 6, 7, 8, 9, 11, 2, 10, 10, 11}},
    {kGT5, kGT3, {0, 1, 2, 4, 5, 7, 8, 9, 10, 12, 13, 14}},
    {kGT5, kGT6, {0, 2, 4, 5, 7, 8, 9, 10, 12, 13, 14}},
    {kGT5, kGT8, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14}},
    {kGT5, kGT10, {1, 4, 5, 7, 0, 8, 9, 10, 12, 13, 2, 13, 13, 14}},
    {kGT6, kGT3, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {kGT6, kGT5, {0, 0, 1, 2, 2, 3, 3, 4, 5, 6, 7, 5, 8, 9, 10}},
    {kGT6, kGT8, {0, 0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {kGT6, kGT10, {0, 2, 3, 4, 0, 5, 6, 7, 8, 10, 1, 9, 9, 10}},
    {kGT8, kGT3, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {kGT8, kGT5, {0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 7, 10, 11, 12}},
    {kGT8, kGT6, {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    // The GT-10's pedal block goes to the GT-8's assign block, where its pedal pages are (the
    // GT-8 has no block 13).
    {kGT8, kGT10, {1, 4, 5, 6, 0, 7, 8, 9, 10, 12, 2, 11, 11, 12}},
    {kGT10, kGT3, {4, 0, 10, 1, 2, 3, 5, 6, 7, 8, 11, 13}},
    {kGT10, kGT5, {4, 0, 10, 11, 1, 2, 2, 3, 5, 6, 7, 5, 8, 11, 13}},
    {kGT10, kGT6, {4, 10, 1, 2, 3, 5, 6, 7, 8, 11, 13}},
    {kGT10, kGT8, {4, 0, 10, 11, 1, 2, 3, 5, 6, 7, 8, 11, 13}},
};

}  // namespace

// A negative slot means the code names no model. Otherwise the pointer is into a static table and
// stays valid for the program's life.
const EditorModelRow* EditorRowOf(int32_t model) {
  const int slot = ModelSlot(model);
  return slot < 0 ? nullptr : &kEditorRows[slot];
}

// The result has namedBlocks plus fixedCaptions entries, which matches the row's blocks on every
// model, e.g. GT-10 gives 9 + 5 = 14.
std::vector<std::string> BlockCaptions(const ProgramData& data, const EditorModelRow& row) {
  std::vector<std::string> captions;
  for (int i = 0; i < row.namedBlocks; ++i) {
    // The GT-10 takes its names from the chain-position table; the others take theirs from the
    // chain-entry table of their own model. A text the table lacks becomes an empty caption, so
    // the positions stay aligned with the selectors.
    const TableText name = row.chainNames ? ChainBlockName(data, i) : ChainEntryName(data, i, true, row.model);
    captions.push_back(name.value_or(std::string()));
  }
  for (std::string_view fixed : row.fixedCaptions) captions.emplace_back(fixed);
  return captions;
}

// Example: new GT-8, old GT-10, block 13 (the GT-10 assign block) reads entry 13 of the {kGT8,
// kGT10} row and gives 12, the GT-8 assign block.
int32_t MapBlock(int32_t newModel, int32_t oldModel, int32_t block) {
  const EditorModelRow* old = EditorRowOf(oldModel);
  // An unknown old model or a block outside its selectors gives -1 before any table is read; this
  // is what keeps the zero-filled tails of the rows unread.
  if (!old || block < 0 || block >= old->blocks) return -1;
  const EditorModelRow* now = EditorRowOf(newModel);
  if (!now) return -1;
  for (const BlockMapRow& row : kBlockMap) {
    // A linear scan; a pair with no row, such as the same model twice, falls through to -1.
    if (row.newModel != newModel || row.oldModel != oldModel) continue;
    const int32_t mapped = row.blocks[static_cast<size_t>(block)];
    // A mapped block beyond the new model's selectors gives -1 rather than an index the new row
    // does not have.
    return mapped < now->blocks ? mapped : -1;
  }
  return -1;
}

}  // namespace tnr
