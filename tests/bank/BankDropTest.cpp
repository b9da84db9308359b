/*
 * Tests dragging single patches and whole bank lines between bank windows built in a CommandRig.
 * The rig's clipboard and drag state are shared by every window in it. DragAndDrop runs the steps
 * in the order the code needs them: BeginDrag on the source, DragData, DropOnGrid on the target,
 * then CompleteDropPatch on the source. The tests check which models may drop into which, how keys
 * and same-or-other window choose move, copy or exchange, what each document holds afterwards,
 * that malformed blocks are refused, how preset windows behave, and when a drag may start.
 */
#include <functional>

#include "BankCommandsTestSupport.h"

namespace tnr::testing {
namespace {

using Window = CommandRig::Window;

// DragKeys are positional: Shift, Ctrl, Alt, as the constants' names and the case labels use them.
constexpr DragKeys kNoKeys{};
constexpr DragKeys kShift{true, false, false};
constexpr DragKeys kCtrl{false, true, false};
constexpr DragKeys kShiftCtrl{true, true, false};
constexpr DragKeys kAlt{false, false, true};

// Result of one DragAndDrop. effect is the drop's own answer, before an exchange is reported to
// the source as a move.
struct DragOutcome {
  DropEffect effect;
  bool carried;  // the clipboard held a block between the drop and the completion
};

// A drag from (fromLine, fromNum) of one window, dropped on (toLine, toNum) of a grid, the
// source finishing as the toolkit reports it (an exchange arrives as a move).
DragOutcome DragAndDrop(CommandRig& rig, Window& from, int32_t fromLine, int32_t fromNum,
                        Window& to, int32_t toLine, int32_t toNum, DragKeys keys) {
  // Whatever was copied before, the drag ends with the clipboard empty.
  rig.clipboard.SetBlock(PackRawPatchData(rig.data, 35, 0, kGT8, 0));
  // BeginDrag must succeed before DragData; after a failed start DragData is empty (see
  // StartingADrag).
  EXPECT_TRUE(from.commands.BeginDrag(fromLine, fromNum));
  const PatchClipBlock block = from.commands.DragData();
  // The last argument says whether source and target are one window, found by comparing the window
  // objects' addresses.
  const DropEffect effect = to.commands.DropOnGrid(toLine, toNum, block, keys, &from == &to);
  // Sampled between drop and completion, so it shows whether the drop left a block for the source
  // to deal with.
  const bool carried = rig.clipboard.HoldsBlock();
  const DropEffect reported = effect == DropEffect::kExchange ? DropEffect::kMove : effect;
  // The source finishes with whatever rig.drag.CompletedEffect makes of the reported effect. The
  // check after it requires the completion to leave the clipboard empty, whether or not the drop
  // carried a block.
  from.commands.CompleteDropPatch(fromLine, fromNum, rig.drag.CompletedEffect(reported));
  EXPECT_FALSE(rig.clipboard.HoldsBlock());
  return {effect, carried};
}

// Reading the table: a GT-6 source (row 2) may drop into every model, GT-8 only into GT-8 and
// GT-10, and GT-10 only into itself.
TEST(BankDrop, ModelRule) {
  // Rows: source GT-3, 5, 6, 8, 10; columns: target in the same order.
  const bool allowed[5][5] = {
      {true, true, true, false, false},   {true, true, true, false, false},
      {true, true, true, true, true},     {false, false, false, true, true},
      {false, false, false, false, true},
  };
  for (int s = 0; s < 5; ++s)
    for (int t = 0; t < 5; ++t)
      EXPECT_EQ(DropAllowed(kAllModels[s], kAllModels[t]), allowed[s][t])
          << "GT-" << kAllModels[s] << " into GT-" << kAllModels[t];
  // A model value outside the five, on either side, is refused.
  EXPECT_FALSE(DropAllowed(4, kGT6));
  EXPECT_FALSE(DropAllowed(kGT6, 0));
}

// Each row checks the hover effect when copy is offered, and the drop mode with and without a live
// patch to swap. Shift with Ctrl falls back to copy in another window and to move in the same one
// when nothing can be swapped. Alt hovers the offered effect but drops as a move.
TEST(BankDrop, KeysToEffectAndMode) {
  const struct {
    const char* what;
    DragKeys keys;
    bool same;
    DropEffect hover;      // offered: copy
    DropMode mode;         // a live patch to exchange with
    DropMode modeNoSwap;   // nothing to exchange with
  } cases[] = {
      {"no key, same window", kNoKeys, true, DropEffect::kMove, DropMode::kMove, DropMode::kMove},
      {"no key, other window", kNoKeys, false, DropEffect::kCopy, DropMode::kCopy, DropMode::kCopy},
      {"Shift, other window", kShift, false, DropEffect::kMove, DropMode::kMove, DropMode::kMove},
      {"Ctrl, same window", kCtrl, true, DropEffect::kCopy, DropMode::kCopy, DropMode::kCopy},
      {"Shift and Ctrl, other window", kShiftCtrl, false, DropEffect::kExchange,
       DropMode::kExchange, DropMode::kCopy},
      {"Shift and Ctrl, same window", kShiftCtrl, true, DropEffect::kExchange,
       DropMode::kExchange, DropMode::kMove},
      {"Alt, other window", kAlt, false, DropEffect::kCopy, DropMode::kMove, DropMode::kMove},
      {"Alt and Ctrl, same window", {false, true, true}, true, DropEffect::kCopy, DropMode::kMove,
       DropMode::kMove},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HoverEffect(c.keys, c.same, DropEffect::kCopy), c.hover);
    EXPECT_EQ(DropModeOf(c.keys, c.same, true), c.mode);
    EXPECT_EQ(DropModeOf(c.keys, c.same, false), c.modeNoSwap);
  }
  // With move offered, Alt hovers move, so Alt's hover follows the offer.
  EXPECT_EQ(HoverEffect(kAlt, true, DropEffect::kMove), DropEffect::kMove);
  // EffectOf maps each of the three modes one to one onto an effect.
  EXPECT_EQ(EffectOf(DropMode::kMove), DropEffect::kMove);
  EXPECT_EQ(EffectOf(DropMode::kCopy), DropEffect::kCopy);
  EXPECT_EQ(EffectOf(DropMode::kExchange), DropEffect::kExchange);
}

// Window a holds SRC at (0,0) and ALIVE at (2,1); window b holds DST at (2,1); (3,0) is empty in
// both. In "exchange with another window", SRC lands in b at (2,1), DST comes back to a at (0,0),
// and both old records end up among the deleted names. Only that case carries a block to the
// completion.
TEST(BankDrop, SinglePatches) {
  struct Cell {
    int32_t line, num;
  };
  const struct {
    const char* what;
    bool same;  // dropped in the source window
    DragKeys keys;
    Cell to;
    DropEffect effect;
    std::string source, target;  // names at the source cell and the target cell afterwards
    std::vector<std::string> sourceDeleted, targetDeleted;
    bool carried;
    // {-1, -1} means the source window has no current cell afterwards.
    Cell current;  // the source window's current cell afterwards
  } cases[] = {
      {"copy to an empty box", false, kNoKeys, {3, 0}, DropEffect::kCopy, "SRC", "SRC", {}, {},
       false, {0, 0}},
      {"copy onto a patch", false, kNoKeys, {2, 1}, DropEffect::kCopy, "SRC", "SRC", {}, {"DST"},
       false, {0, 0}},
      {"move to another window", false, kShift, {3, 0}, DropEffect::kMove, "", "SRC", {"SRC"},
       {}, false, {-1, -1}},
      {"exchange with another window", false, kShiftCtrl, {2, 1}, DropEffect::kExchange, "DST",
       "SRC", {"SRC"}, {"DST"}, true, {-1, -1}},
      {"exchange keys over an empty box copy", false, kShiftCtrl, {3, 0}, DropEffect::kCopy, "SRC",
       "SRC", {}, {}, false, {0, 0}},
      {"move inside the window", true, kNoKeys, {3, 0}, DropEffect::kMove, "", "SRC", {}, {},
       false, {3, 0}},
      {"copy inside the window", true, kCtrl, {3, 0}, DropEffect::kCopy, "SRC", "SRC", {}, {},
       false, {0, 0}},
      {"move onto a patch inside the window", true, kNoKeys, {2, 1}, DropEffect::kMove, "", "SRC",
       {"ALIVE"}, {}, false, {2, 1}},
      {"exchange inside the window swaps the two", true, kShiftCtrl, {2, 1},
       DropEffect::kExchange, "ALIVE", "SRC", {}, {}, false, {2, 1}},
      // A refused drop leaves the clipboard to the completion, which empties it.
      {"onto the dragged box itself", true, kNoKeys, {0, 0}, DropEffect::kNone, "SRC", "SRC", {},
       {}, true, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    auto& a = rig.UserWindow(kGT8, {{0, 0, false, "SRC"}, {2, 1, false, "ALIVE"}});
    auto& b = rig.UserWindow(kGT8, {{2, 1, false, "DST"}});
    Window& target = c.same ? a : b;
    // Making (0,0) the current cell lets the test see whether the current cell follows the record
    // or is cleared.
    Click(a.doc, 0, 0);
    // Kept to check that a same-window move or exchange relocates this record rather than a copy
    // of it.
    const cPatch* dragged = LiveAt(a.doc, 0, 0);

    const DragOutcome out = DragAndDrop(rig, a, 0, 0, target, c.to.line, c.to.num, c.keys);
    EXPECT_EQ(out.effect, c.effect);
    EXPECT_EQ(out.carried, c.carried);
    EXPECT_EQ(NameAt(a.doc, 0, 0), c.source);
    EXPECT_EQ(NameAt(target.doc, c.to.line, c.to.num), c.target);
    EXPECT_EQ(Sorted(DeletedNames(a.doc)), Sorted(c.sourceDeleted));
    if (!c.same) {
      EXPECT_EQ(Sorted(DeletedNames(b.doc)), Sorted(c.targetDeleted));
    }
    EXPECT_EQ(a.doc.CurrentBank(), c.current.line);
    EXPECT_EQ(a.doc.CurrentPatch(), c.current.num);
    // Whenever a current cell remains, the window's single patch must be the live record in that
    // cell.
    if (c.current.line != -1) {
      EXPECT_EQ(LiveAt(a.doc, c.current.line, c.current.num), a.doc.onePatch());
    }
    if (c.same && c.effect != DropEffect::kCopy && c.effect != DropEffect::kNone) {
      // Inside one window the record itself moves, with its new place.
      EXPECT_EQ(LiveAt(a.doc, c.to.line, c.to.num), dragged);
      EXPECT_EQ(dragged->Bank(), c.to.line);
      EXPECT_EQ(dragged->num(), c.to.num);
    }
    // Any accepted drop marks the target record unsaved and the target file changed.
    if (c.effect != DropEffect::kNone) {
      EXPECT_TRUE(LiveAt(target.doc, c.to.line, c.to.num)->NotSaved());
      EXPECT_TRUE(target.doc.FileChanged());
    }
  }
}

TEST(BankDrop, BankLines) {
  // Source line 3: slot 0 live, slot 1 empty, slot 2 live, slot 3 deleted.
  const std::vector<Place> sourcePlaces = {{3, 0, false, "S0"}, {3, 2, false, "S2"},
                                           {3, 3, true, "S3"}};
  const struct {
    const char* what;
    bool same;
    DragKeys keys;
    int32_t toLine;
    DropEffect effect;
    std::vector<std::string> target;  // names of the target line's boxes 0..3 afterwards
    std::vector<std::string> source;  // names of the source line's boxes 0..3 afterwards
  } cases[] = {
      {"copy to another window: empty slots keep the target's, a deleted one arrives live",
       false, kNoKeys, 5, DropEffect::kCopy, {"S0", "T1", "S2", "S3"}, {"S0", "", "S2", ""}},
      {"move to another window", false, kShift, 5, DropEffect::kMove, {"S0", "T1", "S2", "S3"},
       {"", "", "", ""}},
      {"a line is never exchanged", false, kShiftCtrl, 5, DropEffect::kCopy,
       {"S0", "T1", "S2", "S3"}, {"S0", "", "S2", ""}},
      {"onto the temporary line of another window: its one box", false, kNoKeys, 35,
       DropEffect::kCopy, {"S0", "", "", ""}, {"S0", "", "S2", ""}},
      {"move inside the window", true, kNoKeys, 5, DropEffect::kMove, {"S0", "T1", "S2", ""},
       {"", "", "", ""}},
      {"onto the temporary line inside the window: the rest stays", true, kNoKeys, 35,
       DropEffect::kMove, {"S0", "", "", ""}, {"", "", "S2", ""}},
      {"onto its own line", true, kNoKeys, 3, DropEffect::kNone, {"S0", "", "S2", ""},
       {"S0", "", "S2", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    std::vector<Place> places = sourcePlaces;
    std::vector<Place> targetPlaces = {{5, 1, false, "T1"}, {5, 3, false, "T3"}};
    if (c.same) places.insert(places.end(), targetPlaces.begin(), targetPlaces.end());
    auto& a = rig.UserWindow(kGT6, places);
    auto& b = rig.UserWindow(kGT6, targetPlaces);
    Window& target = c.same ? a : b;
    // False before the drag, then still true after its completion, since num -1 in BeginDrag
    // starts a line drag.
    EXPECT_FALSE(rig.drag.DragIsBankLine());
    const DragOutcome out = DragAndDrop(rig, a, 3, -1, target, c.toLine, -1, c.keys);
    EXPECT_TRUE(rig.drag.DragIsBankLine());
    EXPECT_EQ(out.effect, c.effect);
    // Only a refused line drop leaves a block for the completion.
    EXPECT_EQ(out.carried, c.effect == DropEffect::kNone);
    for (int32_t j = 0; j < 4; ++j) {
      EXPECT_EQ(NameAt(target.doc, c.toLine, j), c.target[j]) << "target box " << j;
      EXPECT_EQ(NameAt(a.doc, 3, j), c.source[j]) << "source box " << j;
    }
  }
}

// FIRST has been moved to (0,1) in the same window. Then SECOND, dragged onto the dustbin, is a
// move that deletes it from its box.
TEST(BankDrop, AMoveOntoTheDustbinDeletesTheSource) {
  CommandRig rig;
  auto& a = rig.UserWindow(kGT10, {{0, 0, false, "FIRST"}, {1, 1, false, "SECOND"}});
  // A drop inside the window before: the next drag's end outside every grid is still a move out.
  DragAndDrop(rig, a, 0, 0, a, 0, 1, kNoKeys);
  // Checks that the warm-up drop inside the window moved FIRST before the dustbin drag starts.
  ASSERT_EQ(NameAt(a.doc, 0, 1), "FIRST");
  ASSERT_TRUE(a.commands.BeginDrag(1, 1));
  const DropEffect effect = BankCommands::DustbinDropEffect(a.commands.DragData());
  EXPECT_EQ(effect, DropEffect::kMove);
  a.commands.CompleteDropPatch(1, 1, rig.drag.CompletedEffect(effect));
  EXPECT_EQ(NameAt(a.doc, 1, 1), "");
  EXPECT_EQ(DeletedNames(a.doc), (std::vector<std::string>{"SECOND"}));
  // A two-byte block is no patch clip block, so the dustbin refuses it.
  EXPECT_EQ(BankCommands::DustbinDropEffect(PatchClipBlock{'G', 'T'}), DropEffect::kNone);
}

// steps is the number of warning words the converted patch carries. The case names read it as
// conversion steps, for example two for GT-6 into GT-10.
TEST(BankDrop, AcrossModels) {
  const struct {
    const char* what;
    int32_t from, to;
    DropEffect effect;
    size_t steps;
  } cases[] = {
      {"GT-6 into GT-10 in two steps", kGT6, kGT10, DropEffect::kCopy, 2},
      {"GT-3 into GT-6", kGT3, kGT6, DropEffect::kCopy, 1},
      {"GT-10 into GT-8 is refused", kGT10, kGT8, DropEffect::kNone, 0},
      {"GT-5 into GT-8 is refused", kGT5, kGT8, DropEffect::kNone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    auto& a = rig.UserWindow(c.from, {{1, 0, false, "TRAVELLER"}});
    auto& b = rig.UserWindow(c.to, {});
    ASSERT_TRUE(a.commands.BeginDrag(1, 0));
    // The hover answer is asked during the drag, from the source model alone, before anything is
    // dropped.
    EXPECT_EQ(b.commands.DragOverEffect(c.from, kNoKeys, false, DropEffect::kCopy), c.effect);
    const DragOutcome out = DragAndDrop(rig, a, 1, 0, b, 2, 2, kShift);
    // A refused drop leaves the target empty and the source unchanged.
    if (c.effect == DropEffect::kNone) {
      EXPECT_EQ(out.effect, DropEffect::kNone);
      EXPECT_TRUE(b.doc.AllPatches().empty());
      EXPECT_EQ(NameAt(a.doc, 1, 0), "TRAVELLER");
      continue;
    }
    // Shift makes the accepted drop a move. The patch takes the target's format, keeps its
    // original format, and gets the target cell.
    EXPECT_EQ(out.effect, DropEffect::kMove);
    const cPatch* p = LiveAt(b.doc, 2, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PatchFormat(), c.to);
    EXPECT_EQ(p->OriginalPatchFormat(), c.from);
    EXPECT_EQ(p->WarningWords().size(), c.steps);
    EXPECT_EQ(p->Bank(), 2);
    EXPECT_EQ(p->num(), 2);
  }
}

// A GT-10 patch has no way back into a GT-6 window: an exchange with it is a copy.
TEST(BankDrop, NoExchangeWithAPatchTheSourceCannotTake) {
  CommandRig rig;
  auto& a = rig.UserWindow(kGT6, {{1, 0, false, "SIX"}});
  auto& b = rig.UserWindow(kGT10, {{2, 2, false, "TEN"}});
  const DragOutcome out = DragAndDrop(rig, a, 1, 0, b, 2, 2, kShiftCtrl);
  // Shift and Ctrl still copy here: the source keeps SIX, gains nothing back, and b's TEN is
  // replaced.
  EXPECT_EQ(out.effect, DropEffect::kCopy);
  EXPECT_EQ(NameAt(a.doc, 1, 0), "SIX");
  EXPECT_EQ(a.doc.AllPatches().size(), 1u);
  EXPECT_EQ(NameAt(b.doc, 2, 2), "SIX");
}

// A block dropped while no drag of this program runs came from another program, which cannot
// take the target's patches back: Shift and Ctrl copy.
TEST(BankDrop, NoExchangeWithoutADragOfThisProgram) {
  CommandRig rig;
  auto& a = rig.UserWindow(kGT8, {{0, 0, false, "SRC"}});
  auto& b = rig.UserWindow(kGT8, {{2, 1, false, "DST"}});
  ASSERT_TRUE(a.commands.BeginDrag(0, 0));
  EXPECT_TRUE(rig.drag.Running());
  const PatchClipBlock block = a.commands.DragData();
  EXPECT_EQ(b.commands.DragOverEffect(kGT8, kShiftCtrl, false, DropEffect::kCopy),
            DropEffect::kExchange);
  // Completing with no effect ends the drag, so Running turns false and Shift with Ctrl hovers
  // copy, not exchange.
  a.commands.CompleteDropPatch(0, 0, DropEffect::kNone);
  EXPECT_FALSE(rig.drag.Running());
  EXPECT_EQ(b.commands.DragOverEffect(kGT8, kShiftCtrl, false, DropEffect::kCopy),
            DropEffect::kCopy);
  // The block kept from the ended drag is now taken as coming from outside. It is copied over DST,
  // which goes to the deleted names, and no block is left on the clipboard.
  EXPECT_EQ(b.commands.DropOnGrid(2, 1, block, kShiftCtrl, false), DropEffect::kCopy);
  EXPECT_FALSE(rig.clipboard.HoldsBlock());
  EXPECT_EQ(NameAt(b.doc, 2, 1), "SRC");
  EXPECT_EQ(DeletedNames(b.doc), std::vector<std::string>{"DST"});
}

// Each forged copy of a genuine drag block is offered with three key sets, through DropOnGrid and
// through DroppedPatch directly, and to the dustbin. b must stay as it was: one patch, DST in
// place, file unchanged. The case labels tie byte offsets to the block's fields: signature, slot
// count, flags, model, then patch bytes from offset 13, then the texts.
TEST(BankDrop, ForgedBlocksChangeNothing) {
  CommandRig rig;
  auto& a = rig.UserWindow(kGT8, {{0, 0, false, "SRC"}});
  auto& b = rig.UserWindow(kGT8, {{2, 1, false, "DST"}});
  ASSERT_TRUE(a.commands.BeginDrag(0, 0));
  const PatchClipBlock good = a.commands.DragData();
  ASSERT_TRUE(IsPatchClipBlock(good));
  const struct {
    const char* what;
    std::function<void(PatchClipBlock&)> forge;
  } cases[] = {
      {"wrong signature", [](PatchClipBlock& b) { b[3] = 'X'; }},
      {"truncated in the patch bytes", [](PatchClipBlock& b) { b.resize(500); }},
      {"truncated in the texts", [](PatchClipBlock& b) { b.resize(b.size() - 3); }},
      {"a byte after the last slot", [](PatchClipBlock& b) { b.push_back(0); }},
      {"a model code of no unit", [](PatchClipBlock& b) { b[11] = 7; }},
      {"a flag for a slot it lacks", [](PatchClipBlock& b) { b[10] = 3; }},
      {"a slot count of no line", [](PatchClipBlock& b) { b[9] = 3; }},
      {"a patch byte past 127", [](PatchClipBlock& b) { b[13 + 20] = 200; }},
      {"a text longer than the block", [](PatchClipBlock& b) { b[13 + kPatchBytes] = 250; }},
      {"nothing", [](PatchClipBlock& b) { b.clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PatchClipBlock forged = good;
    c.forge(forged);
    for (DragKeys keys : {kNoKeys, kShift, kShiftCtrl}) {
      EXPECT_EQ(b.commands.DropOnGrid(2, 1, forged, keys, false), DropEffect::kNone);
      EXPECT_FALSE(b.commands.DroppedPatch(2, 1, DropMode::kCopy, forged, false));
    }
    EXPECT_EQ(b.doc.AllPatches().size(), 1u);
    EXPECT_EQ(NameAt(b.doc, 2, 1), "DST");
    EXPECT_FALSE(b.doc.FileChanged());
    EXPECT_EQ(BankCommands::DustbinDropEffect(forged), DropEffect::kNone);
  }
  // The genuine drag is then finished as refused; the source keeps SRC and the clipboard ends
  // empty.
  a.commands.CompleteDropPatch(0, 0, DropEffect::kNone);
  EXPECT_EQ(NameAt(a.doc, 0, 0), "SRC");
  EXPECT_FALSE(rig.clipboard.HoldsBlock());
}

// A preset window refuses drops, both in the hover answer and in the drop itself.
TEST(BankDrop, PresetWindows) {
  CommandRig rig;
  auto& presets = rig.PresetWindow(kGT8);
  auto& w = rig.UserWindow(kGT8, {{0, 0, false, "MINE"}});
  // Nothing is dropped into a preset window.
  ASSERT_TRUE(w.commands.BeginDrag(0, 0));
  EXPECT_EQ(presets.commands.DragOverEffect(kGT8, kNoKeys, false, DropEffect::kCopy),
            DropEffect::kNone);
  EXPECT_EQ(presets.commands.DropOnGrid(36, 0, w.commands.DragData(), kNoKeys, false),
            DropEffect::kNone);
  w.commands.CompleteDropPatch(0, 0, DropEffect::kNone);
  EXPECT_EQ(NameAt(w.doc, 0, 0), "MINE");
  // A preset dragged out is copied, also by a move, and the preset window stays as it was.
  const DragOutcome out = DragAndDrop(rig, presets, 37, 3, w, 1, 1, kShift);
  EXPECT_EQ(out.effect, DropEffect::kMove);
  EXPECT_EQ(NameAt(w.doc, 1, 1), PlaceName(37, 3));
  EXPECT_EQ(presets.doc.AllPatches().size(), 2u);
  EXPECT_FALSE(presets.doc.FileChanged());
}

TEST(BankDrop, StartingADrag) {
  CommandRig rig;
  // (1,0) is live; (2,4) holds only a deleted patch.
  auto& w = rig.UserWindow(kGT5, {{1, 0}, {2, 4, true}});
  EXPECT_TRUE(w.commands.BeginDrag(1, 0));
  EXPECT_EQ(rig.drag.DragSourceForm(), &w.doc);
  EXPECT_EQ(rig.drag.DragSourceModel(), kGT5);
  EXPECT_FALSE(rig.drag.DragIsBankLine());
  // A box without a live patch starts nothing and leaves no source.
  EXPECT_FALSE(w.commands.BeginDrag(2, 4));
  EXPECT_EQ(rig.drag.DragSourceForm(), nullptr);
  EXPECT_TRUE(w.commands.DragData().empty());
  // A line starts only with a live patch in it.
  EXPECT_FALSE(w.commands.BeginDrag(2, -1));
  EXPECT_TRUE(w.commands.BeginDrag(1, -1));
  EXPECT_TRUE(rig.drag.DragIsBankLine());
  const PatchClipBlock line = w.commands.DragData();
  ASSERT_TRUE(ReadClipBlockHead(line).has_value());
  // A GT-5 line's block reports five slots, where the GT-6 lines above hold four boxes.
  EXPECT_EQ(ReadClipBlockHead(line)->slotCount, 5);
  EXPECT_EQ(ReadClipBlockHead(line)->model, kGT5);
  // A closed window is forgotten.
  rig.drag.WindowClosed(w.doc);
  EXPECT_EQ(rig.drag.DragSourceForm(), nullptr);
}

}  // namespace
}  // namespace tnr::testing
