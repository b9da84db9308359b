/*
 * Tests the bank window's edit commands on a CommandRig. Each test builds user or preset windows
 * from lists of places, then clicks or selects cells. It runs commands through ExecuteCommand or
 * direct calls such as DeletePatchAt, RenamePatch and OpenInEditor. It then checks the name in
 * each cell, the dustbin of deleted patches, the current and selected cells, the events raised,
 * the rig's log, the clipboard, the editor, and the patches sent to the unit. Click makes a cell
 * current, so onePatch names its patch, while SetSelectedCell only moves the selection.
 * Table-driven tests build a fresh rig for each case, so no state carries from one case to the
 * next.
 */
#include "BankCommandsTestSupport.h"

namespace tnr::testing {
namespace {

// A grid cell given by line and box number, with the patch name expected there; in OpenInEditor
// the name only labels the case.
struct Cell {
  int32_t line, num;
  std::string name;
};

TEST(BankEditCommands, InsertPatches) {
  const struct {
    const char* what;
    int32_t model;
    // A true third value marks a placed patch as already deleted, as for OLD, which the dustbin
    // check then expects.
    std::vector<Place> places;
    Cell current;  // clicked before the insert
    // The insert point: its content moves away, so the cell is checked to be empty afterwards.
    int32_t selLine, selNum;
    int32_t command;
    std::vector<Cell> live;  // every live patch afterwards
    std::vector<std::string> deleted;
    // -1 for both means no current patch is expected afterwards, which takes the else branch near
    // the end of the loop.
    int32_t currentLine, currentNum;
  } cases[] = {
      {"GT-3 patch at 0/0: the last user box becomes tmp, tmp goes to the dustbin",
       kGT3,
       {{0, 0}, {0, 1}, {34, 3}, {kTempBank, 0}, {0, 2, true, "OLD"}},
       {34, 3, "B34P3"},
       0,
       0,
       kCmdInsertPatch,
       {{0, 1, "B0P0"}, {0, 2, "B0P1"}, {35, 0, "B34P3"}},
       {"B128P0", "OLD"},
       35,
       0},
      {"GT-5 bank at line 19: the first patch becomes tmp, the rest and tmp to the dustbin",
       kGT5,
       {{19, 0}, {19, 1}, {19, 2}, {19, 3}, {19, 4}, {kTempBank, 0}, {18, 4}},
       {19, 2, "B19P2"},
       19,
       0,
       kCmdInsertBank,
       {{20, 0, "B19P0"}, {18, 4, "B18P4"}},
       {"B19P1", "B19P2", "B19P3", "B19P4", "B128P0"},
       -1,
       -1},
      {"GT-8 bank on the last line: only box 0 of tmp takes a patch",
       kGT8,
       {{34, 0}, {34, 1}, {34, 2}, {34, 3}, {kTempBank, 0}, {33, 3}},
       {34, 0, "B34P0"},
       34,
       0,
       kCmdInsertBank,
       {{35, 0, "B34P0"}, {33, 3, "B33P3"}},
       {"B34P1", "B34P2", "B34P3", "B128P0"},
       35,
       0},
      {"GT-10 patch in the middle of a line wraps into the next",
       kGT10,
       {{4, 2}, {4, 3}, {5, 0}, {4, 1}},
       {4, 3, "B4P3"},
       4,
       2,
       kCmdInsertPatch,
       {{4, 3, "B4P2"}, {5, 0, "B4P3"}, {5, 1, "B5P0"}, {4, 1, "B4P1"}},
       {},
       5,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh rig for each case keeps windows, log and sends of one case out of the next.
    CommandRig rig;
    auto& w = rig.UserWindow(c.model, c.places);
    Click(w.doc, c.current.line, c.current.num);
    ASSERT_EQ(w.doc.onePatch()->Name(), c.current.name);
    w.doc.SetSelectedCell(c.selLine, c.selNum);
    // Events raised while building and clicking are dropped, so the checks below see only those of
    // the insert.
    w.events.events.clear();
    w.commands.ExecuteCommand(c.command);

    // Only the listed cells are checked by name; the count check next makes sure no other live
    // patch exists.
    for (const Cell& cell : c.live) EXPECT_EQ(NameAt(w.doc, cell.line, cell.num), cell.name);
    EXPECT_EQ(w.doc.patchCount(), static_cast<int32_t>(c.live.size()));
    // Sorting both sides makes the dustbin comparison independent of the order patches were
    // deleted.
    EXPECT_EQ(Sorted(DeletedNames(w.doc)), Sorted(c.deleted));
    // Every patch the insert pushed into the dustbin must be marked not saved; OLD is skipped
    // since it was deleted before the command ran.
    for (const auto& p : w.doc.AllPatches())
      if (p->Deleted() && p->Name() != "OLD") {
        EXPECT_TRUE(p->NotSaved()) << p->Name();
      }
    EXPECT_EQ(w.doc.CurrentBank(), c.currentLine);
    EXPECT_EQ(w.doc.CurrentPatch(), c.currentNum);
    // In the GT-5 case the clicked patch at 19/2 is itself sent to the dustbin, so no current cell
    // remains.
    if (c.currentLine != -1) {
      // The current cell follows its patch; the selected cell stays, now free.
      EXPECT_EQ(LiveAt(w.doc, c.currentLine, c.currentNum), w.doc.onePatch());
      EXPECT_EQ(w.doc.SelectedBank(), c.selLine);
      EXPECT_EQ(NameAt(w.doc, c.selLine, c.selNum), "");
    } else {
      // With the current patch gone the current index falls back to 0 and the selection is cleared
      // as well.
      EXPECT_EQ(w.doc.currentPatchIndex(), 0);
      EXPECT_EQ(w.doc.SelectedBank(), -1);
    }
    EXPECT_TRUE(w.doc.FileChanged());
    EXPECT_TRUE(w.events.Has("boxes"));
    // The bin event reports the dustbin's state: empty only when the insert deleted nothing, as in
    // the GT-10 case where every patch wraps into a free cell.
    EXPECT_TRUE(w.events.Has(c.deleted.empty() ? "bin empty" : "bin full"));
  }
}

// Each command either runs with no current cell or runs in a preset window. Nothing may change:
// the number of records, the first record's name and deleted flag, the file-changed flag and the
// rig's log all stay as they were.
TEST(BankEditCommands, CommandsWithoutTheirCellDoNothing) {
  const struct {
    const char* what;
    bool preset;
    bool select;  // a live cell selected
    int32_t command;
  } cases[] = {
      {"insert without a selection", false, false, kCmdInsertPatch},
      {"insert bank in a preset window", true, true, kCmdInsertBank},
      {"cut without a selection", false, false, kCmdCut},
      {"cut in a preset window", true, true, kCmdCut},
      {"delete without a selection", false, false, kCmdDelete},
      {"delete in a preset window", true, true, kCmdDelete},
      {"add in a preset window", true, true, kCmdAdd},
      {"rename without a selection", false, false, kCmdRename},
      {"rename in a preset window", true, true, kCmdRename},
      {"un-delete in a preset window", true, true, kCmdUndelete},
      {"load one without a selection", false, false, kCmdLoadOne},
      {"load one in a preset window", true, true, kCmdLoadOne},
      {"edit without a selection", false, false, kCmdEdit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    // The user window holds a live patch at 0/0 and a deleted one at 0/1.
    auto& w = c.preset ? rig.PresetWindow(kGT8) : rig.UserWindow(kGT8, {{0, 0}, {0, 1, true}});
    // A prepared answer ensures a rename would have a name to apply if it ran.
    w.view.answer = "NEW NAME";
    if (c.select) Click(w.doc, c.preset ? 35 : 0, 0);
    else w.doc.ClearCurrent();
    const size_t count = w.doc.AllPatches().size();
    const std::string name = w.doc.AllPatches()[0]->Name();
    w.commands.ExecuteCommand(c.command);
    EXPECT_EQ(w.doc.AllPatches().size(), count);
    EXPECT_EQ(w.doc.AllPatches()[0]->Name(), name);
    EXPECT_FALSE(w.doc.AllPatches()[0]->Deleted());
    EXPECT_FALSE(w.doc.FileChanged());
    // The streamed front() is evaluated only when the expectation fails, that is when the log
    // holds an entry.
    EXPECT_TRUE(rig.log.empty()) << rig.log.front();
  }
}

// Cutting the current patch empties its cell and clears the current and selected cells. It fills
// the dustbin and puts the patch's packed data on the clipboard. It also resets the bank-line drag
// flag that is set just before.
TEST(BankEditCommands, CutTheShownPatch) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT6, {{0, 0}, {0, 1}});
  Click(w.doc, 0, 1);
  rig.drag.SetDragIsBankLine(true);
  w.commands.ExecuteCommand(kCmdCut);
  EXPECT_EQ(NameAt(w.doc, 0, 1), "");
  EXPECT_EQ(w.doc.PatchDataPresent(0, 1), -2);
  EXPECT_EQ(w.doc.currentPatchIndex(), 0);
  EXPECT_EQ(w.doc.CurrentBank(), -1);
  EXPECT_EQ(w.doc.SelectedBank(), -1);
  EXPECT_TRUE(w.events.Has("bin full"));
  EXPECT_TRUE(rig.clipboard.HoldsBlock());
  EXPECT_FALSE(rig.drag.DragIsBankLine());
  cPatch back;
  // The unpack reports kGT6 for this block; the format is set on the patch before its name is
  // read.
  EXPECT_EQ(UnpackPatchData(back, rig.clipboard.Block(), 0), kGT6);
  back.SetPatchFormat(kGT6);
  EXPECT_EQ(back.Name(), "B0P1");
}

// DeletePatchAt takes a collection index or kPatchOfCell, a cell, and whether the cell is the
// current one.
TEST(BankEditCommands, DeletePatchAt) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0}, {0, 1}, {2, 3}});
  Click(w.doc, 2, 3);
  w.events.events.clear();
  // The patch of the cell, found by the map; not the current cell: the current patch stays.
  w.commands.DeletePatchAt(BankCommands::kPatchOfCell, 0, 1, false);
  EXPECT_EQ(w.doc.PatchDataPresent(0, 1), -2);
  EXPECT_TRUE(w.doc.AllPatches()[1]->Deleted());
  // Indices count from 1 here: the patch at 2/3, third in the collection, has index 3, and 0 means
  // no current patch.
  EXPECT_EQ(w.doc.currentPatchIndex(), 3);
  // Exactly these two events, in this order, follow a delete of a patch that is not current.
  EXPECT_EQ(w.events.events, (std::vector<std::string>{"commands", "bin full"}));
  // The selected cell, by -1; it is the current one: no current patch afterwards.
  w.commands.DeletePatchAt(3, -1, -1, true);
  EXPECT_EQ(w.doc.PatchDataPresent(2, 3), -3);
  EXPECT_EQ(w.doc.currentPatchIndex(), 0);
  // The details event names the cell of the patch that was current.
  EXPECT_TRUE(w.events.Has("details 2,3"));
  // An index outside the collection changes nothing.
  w.commands.DeletePatchAt(9, 0, 0, true);
  EXPECT_EQ(w.doc.PatchDataPresent(0, 0), 1);
}

TEST(BankEditCommands, PasteOntoLiveEmptyAndShownCells) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0}, {0, 1}, {0, 2}});
  // Copy takes the selected cell, so the clipboard holds B0P0 for all three pastes below.
  w.doc.SetSelectedCell(0, 0);
  w.commands.ExecuteCommand(kCmdCopy);
  ASSERT_TRUE(rig.clipboard.HoldsBlock());

  // Onto a live cell: the patch there goes to the dustbin, the pasted one stays selected.
  w.doc.SetSelectedCell(0, 1);
  w.commands.ExecuteCommand(kCmdPaste);
  EXPECT_EQ(NameAt(w.doc, 0, 1), "B0P0");
  EXPECT_EQ(DeletedNames(w.doc), (std::vector<std::string>{"B0P1"}));
  EXPECT_EQ(w.doc.SelectedBank(), 0);
  EXPECT_EQ(w.doc.SelectedPatch(), 1);
  const cPatch* pasted = LiveAt(w.doc, 0, 1);
  // The pasted patch is renumbered to its new cell and marked not saved.
  EXPECT_TRUE(pasted->NotSaved());
  EXPECT_EQ(pasted->Bank(), 0);
  EXPECT_EQ(pasted->num(), 1);

  // Onto an empty cell: it only adds.
  w.doc.SetSelectedCell(3, 2);
  w.commands.ExecuteCommand(kCmdPaste);
  EXPECT_EQ(NameAt(w.doc, 3, 2), "B0P0");
  // The dustbin still holds only the B0P1 replaced by the first paste.
  EXPECT_EQ(DeletedNames(w.doc).size(), 1u);

  // Onto the shown patch: no current patch afterwards, the pasted one selected, nothing sent.
  Click(w.doc, 0, 2);
  // The send count is taken so the paste onto the shown patch can be checked to send nothing.
  const size_t sent = rig.unit.sent.size();
  w.commands.ExecuteCommand(kCmdPaste);
  EXPECT_EQ(NameAt(w.doc, 0, 2), "B0P0");
  EXPECT_EQ(w.doc.currentPatchIndex(), 0);
  EXPECT_EQ(w.doc.SelectedBank(), 0);
  EXPECT_EQ(w.doc.SelectedPatch(), 2);
  EXPECT_EQ(rig.unit.sent.size(), sent);
  EXPECT_TRUE(rig.clipboard.HoldsBlock());  // paste keeps the block
}

// A source window copies TRAVELLER from 1/2, and two target windows paste it at 0/0: one holds a
// patch there, the other is empty. Only the listed model pairs convert; refused pairs leave both
// targets as they were.
TEST(BankEditCommands, PasteIntoTwoDocumentsAndAcrossModels) {
  const struct {
    const char* what;
    int32_t from, to;
    bool pasted;
    size_t steps;  // converter runs
  } cases[] = {
      {"same model", kGT8, kGT8, true, 0},
      {"GT-6 into GT-8", kGT6, kGT8, true, 1},
      {"GT-3 into GT-5", kGT3, kGT5, true, 1},
      {"GT-6 into GT-10 in two steps", kGT6, kGT10, true, 2},
      {"GT-10 into GT-3 is refused", kGT10, kGT3, false, 0},
      {"GT-5 into GT-10 is refused", kGT5, kGT10, false, 0},
      {"GT-8 into GT-6 is refused", kGT8, kGT6, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    auto& source = rig.UserWindow(c.from, {{1, 2, false, "TRAVELLER"}});
    auto& a = rig.UserWindow(c.to, {{0, 0}});
    auto& b = rig.UserWindow(c.to, {});
    source.doc.SetSelectedCell(1, 2);
    source.commands.ExecuteCommand(kCmdCopy);
    for (auto* w : {&a, &b}) {
      w->doc.SetSelectedCell(0, 0);
      w->commands.ExecuteCommand(kCmdPaste);
    }
    // A refused paste keeps the block on the clipboard, as a successful one does.
    EXPECT_TRUE(rig.clipboard.HoldsBlock());
    if (!c.pasted) {
      // The window keeps what it had, and nothing is added.
      EXPECT_EQ(NameAt(a.doc, 0, 0), "B0P0");
      EXPECT_EQ(a.doc.AllPatches().size(), 1u);
      EXPECT_TRUE(b.doc.AllPatches().empty());
      EXPECT_FALSE(a.doc.FileChanged());
      continue;
    }
    for (auto* w : {&a, &b}) {
      const cPatch* p = LiveAt(w->doc, 0, 0);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->Name(), "TRAVELLER");
      EXPECT_EQ(p->PatchFormat(), c.to);
      // The pasted patch keeps the model it was copied from, and its warning words number the
      // converter steps, two for GT-6 into GT-10.
      EXPECT_EQ(p->OriginalPatchFormat(), c.from);
      EXPECT_EQ(p->WarningWords().size(), c.steps);
    }
  }
}

// A copy of a cell that records no patch holds an empty first slot; pasting it adds nothing.
TEST(BankEditCommands, PasteOfAnEmptySlotDoesNothing) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT5, {{0, 0}});
  w.doc.SetSelectedCell(20, 0);  // the empty temporary patch
  w.commands.ExecuteCommand(kCmdCopy);
  ASSERT_TRUE(rig.clipboard.HoldsBlock());
  // The size and the enabled paste entry show the block looks usable; only the slot it carries
  // makes the paste a no-op.
  EXPECT_TRUE(rig.clipboard.Block().size() > 9);
  EXPECT_TRUE(w.commands.UpdateCommands().Menu(kCmdPaste)->enabled.value());
  w.doc.SetSelectedCell(0, 0);
  w.commands.ExecuteCommand(kCmdPaste);
  EXPECT_EQ(NameAt(w.doc, 0, 0), "B0P0");
  EXPECT_EQ(w.doc.AllPatches().size(), 1u);
  EXPECT_FALSE(w.doc.FileChanged());
}

// A copy from the preset grid packs the preset itself: the pasted name and byte 30 match PlaceName
// and PresetFill for preset 36/2.
TEST(BankEditCommands, CopyInAPresetWindowPacksThePreset) {
  CommandRig rig;
  auto& presets = rig.PresetWindow(kGT8);
  auto& w = rig.UserWindow(kGT8, {});
  presets.doc.SetSelectedCell(36, 2);
  presets.commands.ExecuteCommand(kCmdCopy);
  w.doc.SetSelectedCell(4, 1);
  w.commands.ExecuteCommand(kCmdPaste);
  const cPatch* p = LiveAt(w.doc, 4, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Name(), PlaceName(36, 2));
  EXPECT_EQ(p->Data(30), PresetFill(36, 2, 30));
}

TEST(BankEditCommands, NewPatchFromPreset) {
  const struct {
    const char* what;
    int32_t model;
    int32_t line, num;
    int32_t presetLine, presetNum;
  } cases[] = {
      {"GT-3 first line from the first preset line", kGT3, 0, 2, 35, 2},
      {"GT-3 3-2 from preset line 50", kGT3, 3, 1, 50, 0},
      {"GT-10 line 73 from line 73", kGT10, 73 - 50, 3, 73, 3},
      {"GT-10 line 7", kGT10, 7, 0, 57, 0},
      {"GT-5 temporary patch from the first preset", kGT5, 20, 0, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    auto& w = rig.UserWindow(c.model, {});
    w.doc.SetSelectedCell(c.line, c.num);
    w.commands.ExecuteCommand(kCmdAdd);
    const cPatch* p = LiveAt(w.doc, c.line, c.num);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Name(), PlaceName(c.presetLine, c.presetNum));
    EXPECT_EQ(p->Data(40), PresetFill(c.presetLine, c.presetNum, 40));
    // The bank is stored as a bank number, which differs from the line only on the temporary line.
    EXPECT_EQ(p->Bank(), w.doc.SlotToBank(c.line));
    EXPECT_EQ(p->num(), c.num);
    EXPECT_EQ(p->PatchFormat(), c.model);
    EXPECT_EQ(p->Creator(), "Tester");
    EXPECT_EQ(p->CreateDate(), 45000.5);
    EXPECT_TRUE(p->NotSaved());
    EXPECT_TRUE(w.doc.FileChanged());
    // The box event names the filled cell as line,num.
    EXPECT_TRUE(w.events.Has("box " + std::to_string(c.line) + "," + std::to_string(c.num)));
    // The preset table keeps 353 bytes of a GT-5 patch: the last byte stays 0.
    if (c.model == kGT5) {
      EXPECT_EQ(p->Data(353), 0);
    }
  }
}

// Add onto a live cell is refused, but a deleted patch's cell takes a new record, so the
// collection grows to three with the deleted one kept.
TEST(BankEditCommands, AddNeverPutsASecondPatchIntoACell) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0}, {0, 1, true}});
  w.doc.SetSelectedCell(0, 0);
  w.commands.ExecuteCommand(kCmdAdd);
  EXPECT_EQ(w.doc.AllPatches().size(), 2u);
  // A deleted patch's cell is drawn empty: it takes a new patch.
  w.doc.SetSelectedCell(0, 1);
  w.commands.ExecuteCommand(kCmdAdd);
  EXPECT_EQ(w.doc.AllPatches().size(), 3u);
  // 3 matches the new record's place in the collection, counted from 1 as currentPatchIndex is.
  EXPECT_EQ(w.doc.PatchDataPresent(0, 1), 3);
}

// Rename cuts GT-8 names to 16 characters, as "A name far too l" shows, and turns control
// characters into ?; an empty answer counts as cancel.
TEST(BankEditCommands, Rename) {
  const struct {
    const char* what;
    std::string answer;
    bool current;
    std::string name;
    bool sent;
  } cases[] = {
      {"another patch: its box only", "Clean Tone", false, "Clean Tone", false},
      {"the shown patch: sent with its new name", "Lead", true, "Lead", true},
      {"cut to the model's length", "A name far too long", false, "A name far too l", false},
      {"control characters become ?", "Tab\there\x01", false, "Tab?here?", false},
      {"cancel", "", true, "B0P1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    auto& w = rig.UserWindow(kGT8, {{0, 0}, {0, 1}});
    // The click decides whether 0/1 is the shown patch; the selection is then put on 0/1 in every
    // case, so the rename always targets it.
    Click(w.doc, 0, c.current ? 1 : 0);
    w.doc.SetSelectedCell(0, 1);
    w.view.answer = c.answer;
    const size_t sent = rig.unit.sent.size();
    w.events.events.clear();
    w.commands.ExecuteCommand(kCmdRename);
    // The prompt shows the current name in brackets, even when the answer cancels.
    EXPECT_EQ(rig.log, (Log{"input Enter new patch name : [B0P1]"}));
    EXPECT_EQ(NameAt(w.doc, 0, 1), c.name);
    const bool changed = !c.answer.empty();
    EXPECT_EQ(LiveAt(w.doc, 0, 1)->Modified(), changed);
    EXPECT_EQ(w.doc.FileChanged(), changed);
    // Only the shown patch is sent again, once, carrying the new name.
    EXPECT_EQ(rig.unit.sent.size() - sent, c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(rig.unit.sent.back().name, c.name);
    }
    // A rename of a patch that is not shown raises only that box's event.
    if (changed && !c.current) {
      EXPECT_EQ(w.events.events, (std::vector<std::string>{"box 0,1"}));
    }
  }
}

// RenamePatch reports the renamed cell through its two out parameters, here the clicked cell 2/3.
TEST(BankEditCommands, RenameFromTheDetailsPanelWritesTheCellBack) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT6, {{2, 3}});
  w.view.answer = "X";
  Click(w.doc, 2, 3);
  int32_t bank = -1, patch = -1;
  w.commands.RenamePatch(bank, patch);
  EXPECT_EQ(bank, 2);
  EXPECT_EQ(patch, 3);
  EXPECT_EQ(NameAt(w.doc, 2, 3), "X");
}

// Un-delete with an empty dustbin logs nothing and reports the bin empty; after a delete it opens
// the dialog.
TEST(BankEditCommands, Undelete) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0}});
  w.commands.ExecuteCommand(kCmdUndelete);
  EXPECT_TRUE(rig.log.empty());
  EXPECT_TRUE(w.events.Has("bin empty"));
  w.doc.SetSelectedCell(0, 0);
  w.commands.ExecuteCommand(kCmdDelete);
  w.commands.ExecuteCommand(kCmdUndelete);
  EXPECT_EQ(rig.log, (Log{"undelete dialog"}));
}

// The argument of OpenInEditor appears in the log after "at"; the Edit command and double-click
// paths log -1.
TEST(BankEditCommands, OpenInEditor) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0}, {1, 2}, {3, 0, true}});
  Click(w.doc, 0, 0);
  // The editor starts minimized so the test can check that opening restores it.
  rig.editor.minimized = true;
  // A selected cell that is not current is shown first, then edited.
  w.doc.SetSelectedCell(1, 2);
  w.commands.OpenInEditor(4);
  EXPECT_EQ(rig.log, (Log{"edit B1P2 at 4"}));
  EXPECT_EQ(w.doc.CurrentBank(), 1);
  EXPECT_EQ(w.doc.CurrentPatch(), 2);
  EXPECT_EQ(rig.editor.owner, &w.doc);
  EXPECT_EQ(rig.editor.caption, "  New GT-8  :  Patch 2-3  :  B1P2");
  EXPECT_FALSE(rig.editor.minimized);
  // The editor has been moved away from -1,-1 by the placement.
  EXPECT_NE(rig.editor.shownAt, (EditorPlace{-1, -1}));

  // Nothing without a live patch at the selection: the shown patch stays.
  rig.log.clear();
  for (const Cell& cell : {Cell{3, 0, "deleted"}, Cell{5, 1, "empty"}}) {
    w.doc.SetSelectedCell(cell.line, cell.num);
    w.commands.ExecuteCommand(kCmdEdit);
    EXPECT_TRUE(rig.log.empty()) << cell.name;
    EXPECT_EQ(w.doc.CurrentBank(), 1) << cell.name;
  }
}

TEST(BankEditCommands, OpenAPresetInTheEditor) {
  CommandRig rig;
  auto& w = rig.PresetWindow(kGT10);
  w.doc.SetSelectedCell(52, 1);
  w.commands.ExecuteCommand(kCmdEdit);
  EXPECT_EQ(rig.log, (Log{"edit " + PlaceName(52, 1) + " at -1"}));
  EXPECT_EQ(rig.editor.caption, "  Viewing GT-10 Presets (read only)  :  Patch P3-2  :  " +
                                    PlaceName(52, 1));
}

// In the first case 1000 + (6000 - 4000) / 2 gives 2000 and 500 + (7000 - 3000) / 2 gives 2500.
// Odd halves truncate toward zero, and results are clamped at 0 and then at the screen edge less
// the editor size. In the last case that turns 0 and 1500 into -1000 and -1000.
TEST(BankEditCommands, EditorPlacement) {
  const struct {
    const char* what;
    BankWindowFrame frame;
    double width, height;
    EditorPlace at;
  } cases[] = {
      {"centred over the grid", {1000, 500, 7000, 6000, 20000, 15000}, 4000, 3000, {2000, 2500}},
      {"halves to even", {1000, 500, 7001, 6001, 20000, 15000}, 4000, 3000, {2000, 2500}},
      {"odd differences truncate", {0, 0, 7002, 6003, 20000, 15000}, 4000, 3000, {1001, 2001}},
      {"fractions round first", {10.5, 0, 6001.5, 6002.5, 20000, 15000}, 4000, 3000, {1012, 1501}},
      {"wider than the grid, clamped at 0", {100, 0, 6000, 2000, 20000, 15000}, 9000, 3000,
       {0, 1500}},
      {"wider than the grid, truncated toward zero", {5000, 0, 6000, 4001, 20000, 15000}, 9000,
       3000, {2501, 1500}},
      {"near the right edge", {18000, 0, 6000, 6000, 20000, 15000}, 4000, 3000, {16000, 1500}},
      {"near the bottom edge", {0, 14000, 6000, 4000, 20000, 15000}, 4000, 3000, {0, 12000}},
      {"screen edges after the clamp at 0", {0, 0, 6000, 4000, 3000, 2000}, 4000, 3000,
       {-1000, -1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceEditor(c.frame, c.width, c.height), c.at);
  }
  // The same placement applies when Edit opens the editor from a window: the first case's frame
  // and editor size give the first case's position.
  CommandRig rig;
  auto& w = rig.UserWindow(kGT6, {{0, 0}});
  w.view.frame = cases[0].frame;
  rig.editor.width = cases[0].width;
  rig.editor.height = cases[0].height;
  Click(w.doc, 0, 0);
  w.commands.ExecuteCommand(kCmdEdit);
  EXPECT_EQ(rig.editor.shownAt, cases[0].at);
}

// Load one needs both MIDI ports set; then it opens its panel and requests the selected cell, bank
// 4 box 2 of a GT-5. When the panel does not open, only the attempt is logged and nothing is
// requested.
TEST(BankEditCommands, LoadOne) {
  const struct {
    const char* what;
    int32_t in, out;
    bool opens;
    Log log;
  } cases[] = {
      {"both ports", 0, 1, true, {"load-one panel", "request 4,2 GT-5"}},
      {"no input port", MidiSettings::kPortNotSaved, 1, true, {}},
      {"no output port", 0, MidiSettings::kPortNotSaved, true, {}},
      {"a panel is open already", 0, 1, false, {"load-one panel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    rig.midi.inPort = c.in;
    rig.midi.outPort = c.out;
    rig.loadOne.opens = c.opens;
    auto& w = rig.UserWindow(kGT5, {});
    w.doc.SetSelectedCell(4, 2);
    w.commands.ExecuteCommand(kCmdLoadOne);
    EXPECT_EQ(rig.log, c.log);
    // A requested bank is recorded only when the request itself was logged, that is when the log
    // holds both entries.
    EXPECT_EQ(w.doc.RequestedBank(), c.log.size() == 2 ? 4 : -1);
  }
}

// Re-send does nothing when the shown patch is deleted; otherwise it sends the shown patch, not
// the selected one.
TEST(BankEditCommands, ReSend) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0, true}});
  Click(w.doc, 0, 0);
  // Sends from the click are cleared, so only the re-send is counted.
  rig.unit.sent.clear();
  w.commands.ExecuteCommand(kCmdReSend);
  EXPECT_TRUE(rig.unit.sent.empty());
  auto& live = rig.UserWindow(kGT8, {{0, 0}, {0, 1}});
  Click(live.doc, 0, 1);
  live.doc.SetSelectedCell(0, 0);  // the shown patch goes, whatever is selected
  rig.unit.sent.clear();
  live.commands.ExecuteCommand(kCmdReSend);
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(rig.unit.sent[0].name, "B0P1");
}

}  // namespace
}  // namespace tnr::testing
