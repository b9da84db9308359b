// The window's answers to the grid's clicks, double clicks and context-menu requests.
#include <QAction>
#include <QMenu>

#include "BankCommandsTestSupport.h"
#include "bank/PatchPopupMenu.h"

namespace tnr::testing {
namespace {

TEST(BankGridCommands, ClickPatch) {
  const struct {
    const char* what;
    int32_t line, num;
    std::string current;  // the name shown afterwards
    std::string atCell;   // the name in the cell afterwards
    size_t sent;          // patches sent to the unit by the click
    const char* output = "Out";  // the output chosen before the click
    bool otherWindowPlayed = false;  // another window's patch was sent before the click
  } cases[] = {
      {"a live patch becomes the current one", 1, 2, "LIVE", "LIVE", 1},
      {"the current patch stays, nothing is sent again", 0, 0, "CURRENT", "CURRENT", 0},
      {"the unit on another output has not heard the current patch", 0, 0, "CURRENT", "CURRENT", 1, "Other"},
      {"the unit played another window's patch since", 0, 0, "CURRENT", "CURRENT", 1, "Out", true},
      {"an empty box takes the preset kept there", 3, 1, "CURRENT", PlaceName(53, 1), 0},
      {"a deleted patch's box takes the preset too", 2, 0, "CURRENT", PlaceName(52, 0), 0},
      {"an empty temporary box does nothing", 50, 0, "CURRENT", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    auto& w = rig.UserWindow(kGT10, {{0, 0, false, "CURRENT"}, {1, 2, false, "LIVE"},
                                     {2, 0, true, "GONE"}});
    Click(w.doc, 0, 0);
    if (c.otherWindowPlayed) Click(rig.UserWindow(kGT10, {{4, 1}}).doc, 4, 1);
    rig.unit.sent.clear();
    rig.unit.outputName = c.output;
    const size_t before = w.doc.AllPatches().size();
    w.commands.ClickPatch(c.line, c.num);
    EXPECT_EQ(w.doc.SelectedBank(), c.line);
    EXPECT_EQ(w.doc.SelectedPatch(), c.num);
    EXPECT_EQ(w.doc.onePatch()->Name(), c.current);
    EXPECT_EQ(NameAt(w.doc, c.line, c.num), c.atCell);
    EXPECT_EQ(rig.unit.sent.size(), c.sent);
    // A patch sent is heard by the output chosen now: another click on it sends nothing more.
    if (c.sent > 0) {
      w.commands.ClickPatch(c.line, c.num);
      EXPECT_EQ(rig.unit.sent.size(), c.sent);
    }
    const bool added = c.atCell.rfind("P", 0) == 0;
    EXPECT_EQ(w.doc.AllPatches().size(), before + (added ? 1 : 0));
  }
}

// Two windows hold the same patch, both played before; the unit plays the second's. A click on
// the first's current patch sends nothing (the unit plays those very bytes), and from then on the
// unit plays the first window's patch: a rename there sends it renamed, and the close writes it as
// played in that window alone.
TEST(BankGridCommands, AClickOnACopyOfWhatTheUnitPlaysMakesItThisWindowsPatch) {
  CommandRig rig;
  auto& a = rig.UserWindow(kGT8, {{0, 0, false, "SAME"}});
  auto& b = rig.UserWindow(kGT8, {{0, 0, false, "SAME"}});
  Click(a.doc, 0, 0);
  Click(b.doc, 0, 0);
  ASSERT_EQ(rig.unit.sent.size(), 2u);
  ASSERT_TRUE(b.doc.UnitPlaysAsNamed());
  a.commands.ClickPatch(0, 0);
  EXPECT_EQ(rig.unit.sent.size(), 2u);
  EXPECT_TRUE(a.doc.UnitPlaysAsNamed());
  EXPECT_FALSE(b.doc.UnitPlaysAsNamed());
  a.view.answer = "RENAMED";
  a.commands.RenameSelected();
  ASSERT_EQ(rig.unit.sent.size(), 3u);
  EXPECT_EQ(rig.unit.sent.back().name.substr(0, 7), "RENAMED");
  EXPECT_TRUE(a.doc.UnitPlaysAsNamed());
}

TEST(BankGridCommands, ClickInAPresetWindowShowsThePreset) {
  CommandRig rig;
  auto& w = rig.PresetWindow(kGT10);
  const size_t records = w.doc.AllPatches().size();
  w.commands.ClickPatch(57, 2);
  EXPECT_EQ(w.doc.CurrentBank(), 57);
  EXPECT_EQ(w.doc.CurrentPatch(), 2);
  EXPECT_EQ(w.doc.onePatch()->Name(), PlaceName(57, 2));
  EXPECT_EQ(w.doc.AllPatches().size(), records);
}

TEST(BankGridCommands, DblClickPatchOpensTheCurrentPatch) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT6, {{0, 0, false, "CURRENT"}, {1, 2, false, "OTHER"}});
  Click(w.doc, 0, 0);
  w.commands.DblClickPatch(1, 2);  // not the current cell
  w.commands.DblClickPatch(4, 0);  // empty
  EXPECT_EQ(rig.editor.owner, nullptr);
  w.commands.DblClickPatch(0, 0);
  EXPECT_EQ(rig.editor.owner, &w.doc);
  EXPECT_EQ(rig.log.back(), "edit CURRENT at -1");
}

// The entries as the menu shows them, "-" for a separator.
std::vector<std::string> Entries(const std::vector<PopupRow>& rows) {
  std::vector<std::string> out;
  for (const PopupRow& r : rows) {
    if (r.separatorBefore) out.push_back("-");
    out.push_back(r.caption);
  }
  return out;
}

std::vector<std::string> Entries(const QMenu& menu) {
  std::vector<std::string> out;
  for (const QAction* a : menu.actions())
    out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  return out;
}

TEST(BankGridCommands, PopupRows) {
  using V = std::vector<std::string>;
  const struct {
    const char* what;
    bool presets;
    bool clipboard;
    bool tmpPatch;  // the temporary line holds a patch
    int32_t line, num;
    V entries;
  } cases[] = {
      {"the current patch", false, false, false, 0, 0,
       V{"Cu&t", "&Copy", "-", "&Edit", "&Delete", "Re&name", "-", "&Re-send", "&Insert patch",
         "Insert &bank", "-", "Load &one", "Con&vert to text"}},
      {"another live patch, with a patch to paste", false, true, false, 1, 2,
       V{"&Select", "-", "Cu&t", "&Copy", "&Paste", "-", "&Edit", "&Delete", "Re&name", "-",
         "&Insert patch", "Insert &bank", "-", "Load &one", "Con&vert to text"}},
      {"an empty box", false, false, false, 3, 1, V{"&Add", "-", "Load &one"}},
      {"an empty box, with a patch to paste", false, true, false, 3, 1,
       V{"&Add", "-", "&Paste", "-", "Load &one"}},
      {"a deleted patch", false, false, false, 2, 0, V{"&Un-delete", "-", "Load &one"}},
      {"an empty temporary box", false, false, false, 35, 0, V{"Load &one"}},
      {"an empty temporary box, with a patch to paste", false, true, false, 35, 0,
       V{"&Paste", "-", "Load &one"}},
      {"the live temporary patch", false, false, true, 35, 0,
       V{"&Select", "-", "Cu&t", "&Copy", "-", "&Edit", "&Delete", "Re&name", "-", "Load &one",
         "Con&vert to text"}},
      {"the current preset", true, true, false, 35, 0,
       V{"&Copy", "-", "&Edit", "-", "&Re-send", "Con&vert to text"}},
      {"another preset", true, true, false, 40, 3,
       V{"&Select", "-", "&Copy", "-", "&Edit", "Con&vert to text"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommandRig rig;
    std::vector<Place> places = {{0, 0, false, "CURRENT"}, {1, 2, false, "LIVE"},
                                 {2, 0, true, "GONE"}};
    if (c.tmpPatch) places.push_back({kTempBank, 0, false, "TMP"});
    auto& w = c.presets ? rig.PresetWindow(kGT8) : rig.UserWindow(kGT8, places);
    Click(w.doc, c.presets ? 35 : 0, 0);
    if (c.clipboard) rig.clipboard.SetBlock(PackRawPatchData(rig.data, 35, 0, kGT8, 0));
    const std::vector<PopupRow> rows = w.commands.PopupRows(c.line, c.num);
    EXPECT_EQ(Entries(rows), c.entries);
    const std::unique_ptr<QMenu> menu = BuildPopupMenu(rows, nullptr);
    EXPECT_EQ(Entries(*menu), c.entries);
    EXPECT_EQ(menu->objectName(), "Popup");
  }
}

TEST(BankGridCommands, ThePopupRunsTheChosenCommandAndPutsTheSelectionBack) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT8, {{0, 0, false, "CURRENT"}, {1, 2, false, "LIVE"}});
  Click(w.doc, 0, 0);
  std::vector<int32_t> ids;
  const PopupChooser chooseDelete = [&](QMenu& menu) -> QAction* {
    // While the menu is open the commands act on the cell it was asked for.
    EXPECT_EQ(w.doc.SelectedBank(), 1);
    EXPECT_EQ(w.doc.SelectedPatch(), 2);
    for (QAction* a : menu.actions()) {
      ids.push_back(a->data().toInt());
      if (a->text() == "&Delete") return a;
    }
    return nullptr;
  };
  ShowPatchPopup(w.commands, 1, 2, nullptr, chooseDelete);
  EXPECT_EQ(ids.front(), kCmdSelect);
  EXPECT_EQ(ids.back(), kCmdDelete);
  EXPECT_EQ(NameAt(w.doc, 1, 2), "");
  EXPECT_EQ(DeletedNames(w.doc), std::vector<std::string>{"LIVE"});
  EXPECT_EQ(w.doc.SelectedBank(), 0);
  EXPECT_EQ(w.doc.SelectedPatch(), 0);

  // Closed without a choice: nothing runs, and the selection goes back too.
  ShowPatchPopup(w.commands, 4, 1, nullptr, [](QMenu&) -> QAction* { return nullptr; });
  EXPECT_EQ(NameAt(w.doc, 4, 1), "");
  EXPECT_EQ(w.doc.SelectedBank(), 0);
  EXPECT_EQ(w.doc.SelectedPatch(), 0);
}

}  // namespace
}  // namespace tnr::testing
