/*
 * Tests the enabled and visible states that a bank window's command handler reports for its menu
 * bar and toolbar, and the effect of executing each command id. Every case builds a fresh
 * CommandRig with a window, calls UpdateCommands or ExecuteCommand, and checks the rig's log,
 * clipboard, unit, reports and the document. The last sweep runs every id the table does not cover
 * and expects no effect at all.
 */
#include <functional>
#include <map>
#include <set>

#include "BankCommandsTestSupport.h"
#include "model/PresetNames.h"

namespace tnr::testing {
namespace {

using Window = CommandRig::Window;

// The enabled state of each command on a bar, by id.
std::map<int32_t, bool> Enabled(const std::vector<CommandState>& bar) {
  // Commands whose enabled state is unset are left out, so the size checks catch a bar that
  // reports more or fewer rules.
  std::map<int32_t, bool> m;
  for (const CommandState& s : bar)
    if (s.enabled) m[s.id] = *s.enabled;
  return m;
}

// Ids whose visibility is set and true.
std::set<int32_t> Visible(const std::vector<CommandState>& bar) {
  std::set<int32_t> ids;
  for (const CommandState& s : bar)
    if (s.visible.value_or(false)) ids.insert(s.id);
  return ids;
}

// Ids whose visibility is set at all, true or false, which shows which rules touch visibility.
std::set<int32_t> VisibilitySet(const std::vector<CommandState>& bar) {
  std::set<int32_t> ids;
  for (const CommandState& s : bar)
    if (s.visible) ids.insert(s.id);
  return ids;
}

// The ids of the menu bar and toolbar rules, in order of the bars' tables.
const std::vector<int32_t> kMenuIds = {108, 103, 104, 107, 110, 111, 112, 113, 114, 115,
                                       128, 129, 119, 130, 120, 116, 117, 124};
// The toolbar's table lacks 128, 129 and 124, which only the menu has.
const std::vector<int32_t> kToolbarIds = {103, 104, 107, 110, 111, 112, 113, 114,
                                          115, 119, 108, 116, 117, 130, 120};

// Each case lists the ids expected enabled. The same set is checked against both bars, and an id
// missing from a bar's table is simply not looked up there.
TEST(BankCommandState, EnabledStates) {
  struct Setup {
    const char* what;
    std::function<Window&(CommandRig&)> make;
    bool clipboard;
    std::set<int32_t> enabled;  // every other id of the rules is disabled
  };
  const Setup cases[] = {
      {"a new window",
       [](CommandRig& r) -> Window& { return r.UserWindow(kGT8, {}); }, false, {128, 129}},
      {"a new window with a block on the clipboard",
       [](CommandRig& r) -> Window& { return r.UserWindow(kGT8, {}); }, true, {112, 128, 129}},
      {"patches, none shown",
       [](CommandRig& r) -> Window& { return r.UserWindow(kGT6, {{0, 0}}); }, false,
       {104, 108, 128, 129, 130, 124}},
      {"a patch shown",
       [](CommandRig& r) -> Window& {
         // A click on the cell at 0-0 shows the patch there, which enables the per-patch commands.
         Window& w = r.UserWindow(kGT6, {{0, 0}});
         Click(w.doc, 0, 0);
         return w;
       },
       false, {104, 108, 110, 111, 113, 114, 116, 117, 119, 120, 128, 129, 130, 124}},
      {"every patch deleted, from a file",
       [](CommandRig& r) -> Window& {
         // The third field marks a patch as deleted, as the case's name and the setup in the last
         // test show.
         Window& w = r.UserWindow(kGT10, {{0, 0, true}, {1, 1, true}});
         w.doc.SetDiskName("/sets/gone.syx");
         return w;
       },
       false, {103, 107, 115, 128, 129}},
      {"the selection on the temporary-patch line",
       [](CommandRig& r) -> Window& {
         Window& w = r.UserWindow(kGT5, {{0, 0}});
         // Row 20 is the temporary-patch line in this case, which enables fewer commands than a
         // patch on row 0.
         w.doc.SetSelectedCell(20, 0);
         return w;
       },
       false, {104, 108, 130, 124}},
      {"a preset window showing a preset",
       [](CommandRig& r) -> Window& {
         Window& w = r.PresetWindow(kGT3);
         Click(w.doc, 36, 1);
         return w;
       },
       false, {103, 104, 107, 108, 110, 111, 113, 114, 116, 117, 119, 120, 128, 129, 130, 124}},
  };
  for (const Setup& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    Window& w = c.make(rig);
    // The block is put on the clipboard after the window is made; in that case only 112 is added
    // to the enabled set.
    if (c.clipboard) rig.clipboard.SetBlock(PackRawPatchData(rig.data, 35, 0, kGT8, 0));
    const CommandStates s = w.commands.UpdateCommands();
    const auto menu = Enabled(s.menu);
    const auto toolbar = Enabled(s.toolbar);
    for (int32_t id : kMenuIds) {
      ASSERT_TRUE(menu.count(id)) << id;
      EXPECT_EQ(menu.at(id), c.enabled.count(id) > 0) << "menu " << id;
    }
    EXPECT_EQ(menu.size(), kMenuIds.size());
    for (int32_t id : kToolbarIds) {
      ASSERT_TRUE(toolbar.count(id)) << id;
      EXPECT_EQ(toolbar.at(id), c.enabled.count(id) > 0) << "toolbar " << id;
    }
    // The toolbar's insert commands, "Convert" button and bulk-send caption are not touched.
    EXPECT_EQ(toolbar.size(), kToolbarIds.size());
    EXPECT_FALSE(s.Toolbar(kCmdBulkSend)->caption.has_value());
  }
}

// For each model, all five conversion ids carry a visibility and only the listed ones are shown.
// The bulk-send caption ends in the model number.
TEST(BankCommandState, CaptionAndConversionsPerModel) {
  const struct {
    int32_t model;
    std::set<int32_t> shown;
  } cases[] = {
      {kGT3, {122, 123}},      {kGT5, {121, 123}}, {kGT6, {121, 122, 125}},
      {kGT8, {198}},           {kGT10, {}},
  };
  const std::set<int32_t> conversions = {121, 122, 123, 125, 198};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    CommandRig rig;
    Window& w = rig.UserWindow(c.model, {{0, 0}});
    const CommandStates s = w.commands.UpdateCommands();
    EXPECT_EQ(s.Menu(kCmdBulkSend)->caption.value(),
              "Bulk send to GT-" + std::to_string(c.model));
    EXPECT_EQ(VisibilitySet(s.menu), conversions);
    EXPECT_EQ(VisibilitySet(s.toolbar), conversions);
    EXPECT_EQ(Visible(s.menu), c.shown);
    EXPECT_EQ(Visible(s.toolbar), c.shown);
    // In a preset window the conversions stay hidden as they were made.
    Window& presets = rig.PresetWindow(c.model);
    // UpdateCommands is called once for each bar, and neither call sets a visibility in a preset
    // window.
    EXPECT_TRUE(VisibilitySet(presets.commands.UpdateCommands().menu).empty());
    EXPECT_TRUE(VisibilitySet(presets.commands.UpdateCommands().toolbar).empty());
  }
}

TEST(BankCommandState, EveryCommandId) {
  struct Row {
    int32_t id;
    Log log;
    std::function<bool(CommandRig&, Window&)> done;  // the action's effect on the window
  };
  // Builds a check that the window's patch format is model m after a conversion command.
  auto formatIs = [](int32_t m) {
    return [m](CommandRig&, Window& w) { return w.doc.PatchFormat() == m; };
  };
  // A row with a null check is judged only by its log, and an empty log means the command logs
  // nothing.
  const Row rows[] = {
      {103, {}, [](CommandRig&, Window& w) { return w.view.dialog.shownKind == 0; }},
      {104, {}, [](CommandRig&, Window& w) { return w.view.dialog.shownKind == 3; }},
      {105, {"close"}, nullptr},
      {107, {}, [](CommandRig& r, Window&) { return r.messages.shown.size() == 1; }},
      {108, {"bulk send New GT-6"}, nullptr},
      {110, {}, [](CommandRig& r, Window& w) {
         return r.clipboard.HoldsBlock() && LiveAt(w.doc, 0, 0) == nullptr;
       }},
      {111, {}, [](CommandRig& r, Window& w) {
         return r.clipboard.HoldsBlock() && LiveAt(w.doc, 0, 0) != nullptr;
       }},
      {112, {}, [](CommandRig&, Window& w) { return w.doc.AllPatches().size() == 3; }},
      {113, {"edit P00 at -1"}, nullptr},
      {114, {}, [](CommandRig&, Window& w) { return LiveAt(w.doc, 0, 0) == nullptr; }},
      {115, {"undelete dialog"}, nullptr},
      {116, {"input Enter new patch name : [P00]"}, nullptr},
      {117, {"load-one panel", "request 0,0 GT-6"}, nullptr},
      {119, {}, [](CommandRig& r, Window&) { return r.unit.sent.size() == 1; }},
      {120, {}, [](CommandRig& r, Window&) { return r.reports.title == "GT-6 1-1 P00"; }},
      {121, {}, formatIs(kGT3)},
      {122, {}, formatIs(kGT5)},
      {125, {}, formatIs(kGT8)},
      {198, {}, formatIs(kGT10)},
      {126, {}, [](CommandRig& r, Window& w) {
         return NameAt(w.doc, 4, 2) == PresetPatchName(r.data, 4, 2, kGT6);
       }},
      {127, {}, [](CommandRig&, Window& w) { return w.doc.currentPatchIndex() == 0; }},
      {128, {}, [](CommandRig&, Window& w) { return NameAt(w.doc, 0, 1) == "P00"; }},
      {129, {}, [](CommandRig&, Window& w) { return NameAt(w.doc, 1, 0) == "P00"; }},
      {130, {}, [](CommandRig& r, Window& w) {
         return r.reports.title == w.doc.Caption() + " [not saved yet]";
       }},
      {131, {"toolbars hidden"}, nullptr},
      {132, {"menus hidden", "menus button unchecked"}, nullptr},
      {133, {"presets 3"}, nullptr},
      {140, {"theme 0"}, nullptr},
      {141, {"theme 2"}, nullptr},
      {142, {"theme 1"}, nullptr},
      {143, {"theme 3"}, nullptr},
      {144, {"theme 4"}, nullptr},
      {145, {"theme 5"}, nullptr},
      {150, {"help"}, nullptr},
      {172, {"categories"}, nullptr},
      {199, {"add-ins"}, nullptr},
      {201, {"plug-in 1"}, nullptr},
      {298, {"plug-in 98"}, nullptr},
      {4096, {"sub 4096"}, nullptr},
      {12287, {"sub 12287"}, nullptr},
  };
  // Each row on a GT-6 window with patch P00 shown at 0-0 and a deleted patch at 0-1.
  auto make = [](CommandRig& rig) -> Window& {
    // The unit's sent list is cleared after the click, so only the command's own sends count. The
    // view's dialog is set to cancel.
    Window& w = rig.UserWindow(kGT6, {{0, 0, false, "P00"}, {0, 1, true, "GONE"}});
    Click(w.doc, 0, 0);
    rig.unit.sent.clear();
    w.view.dialog.cancel = true;
    return w;
  };
  std::set<int32_t> handled;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Every id in the table is recorded, so the sweep below skips it.
    handled.insert(row.id);
    CommandRig rig;
    Window& w = make(rig);
    // The recording sub-window writes its calls into rig.log, which is where the sub-range rows'
    // entries come from.
    RecordingSubWindow sub(rig.log);
    w.view.subWindow = &sub;
    switch (row.id) {
      // Paste copies the patch at 0-0 and then moves the selection to the empty cell 5-0. Pasting
      // there leaves three patches: the two made plus the pasted one.
      case kCmdPaste: {
        w.doc.SetSelectedCell(0, 0);
        w.commands.CopySelection();
        w.doc.SetSelectedCell(5, 0);
        break;
      }
      // With the disk name pointing to a missing file and the document marked changed, revert has
      // to report the missing file.
      case kCmdRevert: {
        // A file that is gone: the revert tells so.
        w.doc.SetDiskName("/nowhere/set.syx");
        w.doc.SetFileChanged(true);
        break;
      }
      // Cell 4-2 holds no patch in this window.
      case kCmdAdd: w.doc.SetSelectedCell(4, 2); break;
      // Cell 0-1 holds the deleted patch "GONE".
      case kCmdSelect: w.doc.SetSelectedCell(0, 1); break;
      default: break;
    }
    w.commands.ExecuteCommand(row.id);
    EXPECT_EQ(rig.log, row.log);
    if (row.done) {
      EXPECT_TRUE(row.done(rig, w));
    }
  }

  // Every other id does nothing: among them the split buttons' own parts and "Tools", the ids
  // after the plug-ins and after the sub-window range, and that range without a sub-window.
  CommandRig rig;
  Window& w = make(rig);
  // One window takes every id from -2 to 12300, except the handled ids and the plug-in range after
  // kCmdTools up to kCmdLastPlugIn.
  for (int32_t id = -2; id <= 12300; ++id) {
    const bool plugIn = id > kCmdTools && id <= kCmdLastPlugIn;
    if (!handled.count(id) && !plugIn) w.commands.ExecuteCommand(id);
  }
  EXPECT_TRUE(rig.log.empty()) << rig.log.front();
  EXPECT_EQ(w.doc.PatchFormat(), kGT6);
  EXPECT_FALSE(w.doc.FileChanged());
  // 1 is the index the click at 0-0 leaves, since no swept id may change it.
  EXPECT_EQ(w.doc.currentPatchIndex(), 1);
  EXPECT_FALSE(rig.clipboard.HoldsBlock());
  EXPECT_TRUE(rig.unit.sent.empty());
  EXPECT_EQ(rig.reports.calls, 0);
}

// In a preset window, load-one must log nothing, so the log holds only the entry from opening the
// presets.
TEST(BankCommandState, LoadOneInAPresetWindowDoesNothing) {
  CommandRig rig;
  Window& w = rig.PresetWindow(kGT8);
  Click(w.doc, 40, 2);
  w.commands.ExecuteCommand(kCmdLoadOne);
  w.commands.ExecuteCommand(kCmdOpenPresets);
  EXPECT_EQ(rig.log, (Log{"presets 4"}));
}

}  // namespace
}  // namespace tnr::testing
