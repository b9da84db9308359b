#include "BankTestSupport.h"
#include "midi/PatchSenders.h"

namespace tnr::testing {
namespace {

struct Place {
  int32_t bank, num;
  bool deleted = false;
};

// A user window of `model` holding patches at the places given, in that order.
BankDocument& UserWindow(BankRig& rig, int32_t model, const std::vector<Place>& places) {
  BankDocument& d = rig.NewDocument();
  SyxLoadRequest r;
  r.SetCreator = true;
  r.newWindowFormat = model;
  EXPECT_TRUE(d.LoadSyxFile(r));
  for (const Place& p : places) {
    auto patch = MakeBankPatch(model, p.bank, p.num);
    patch->SetDeleted(p.deleted);
    d.AppendPatch(std::move(patch));
  }
  d.RebuildPatchMap();
  return d;
}

TEST(BankDocument, RebuildPatchMap) {
  struct Cell {
    int32_t line, num, value;
  };
  const struct {
    const char* what;
    int32_t model;
    std::vector<Place> places;
    std::vector<Cell> cells;
  } cases[] = {
      {"earliest deleted wins",
       kGT8,
       {{1, 1}, {1, 1}, {2, 0, true}, {0, 0}, {0, 0}, {0, 0}, {2, 0, true}},
       {{2, 0, -3}, {1, 1, 2}, {0, 0, 6}}},
      {"live beats deleted before it", kGT8, {{4, 2, true}, {4, 2}}, {{4, 2, 2}}},
      {"live beats deleted after it", kGT8, {{4, 2}, {4, 2, true}}, {{4, 2, 1}}},
      {"deleted 3 and 7, live 9",
       kGT6,
       {{0, 0}, {0, 1}, {5, 3, true}, {0, 2}, {0, 3}, {1, 0}, {5, 3, true}, {1, 1}, {5, 3}},
       {{5, 3, 9}, {0, 0, 1}, {0, 1, 2}, {0, 2, 4}, {0, 3, 5}, {1, 0, 6}, {1, 1, 8}, {6, 0, 0}}},
      {"temporary patch of the GT-3", kGT3, {{kTempBank, 0}}, {{35, 0, 1}, {20, 0, 0}}},
      {"temporary patch of the GT-5", kGT5, {{kTempBank, 0}, {19, 4}}, {{20, 0, 1}, {19, 4, 2}}},
      {"temporary patch of the GT-10", kGT10, {{49, 3}, {kTempBank, 0}}, {{50, 0, 2}, {49, 3, 1}}},
      {"numbers outside the map are passed over",
       kGT8,
       {{60, 0}, {0, 7}, {-1, 0}, {3, 3}},
       {{3, 3, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BankRig rig;
    BankDocument& d = UserWindow(rig, c.model, c.places);
    for (const Cell& cell : c.cells) EXPECT_EQ(d.PatchMap()[cell.line][cell.num], cell.value);
    int filled = 0;
    for (const auto& line : d.PatchMap())
      for (int32_t v : line) filled += v != 0;
    EXPECT_EQ(filled, static_cast<int>(std::count_if(c.cells.begin(), c.cells.end(),
                                                     [](const Cell& x) { return x.value != 0; })));
  }
}

TEST(BankDocument, PatchIndexWrite) {
  // Patches 1, 2 (deleted, alone in its cell), 3, 4 (deleted, under live patch 3).
  const std::vector<Place> places = {{0, 0}, {0, 1, true}, {2, 3}, {2, 3, true}};
  const struct {
    const char* what;
    int32_t from, write, current, selBank, selPatch;
  } cases[] = {
      {"next", 1, 3, 3, 2, 3},
      {"past the end wraps to the first", 3, 5, 1, 0, 0},
      {"before the first wraps to the last", 1, 0, 3, 2, 3},  // patch 4's cell holds patch 3
      {"a deleted patch alone in its cell leaves none current", 1, 2, 0, 0, 1},
      {"a deleted patch under a live one shows the live one", 1, 4, 3, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BankRig rig;
    BankDocument& d = UserWindow(rig, kGT8, places);
    d.SetPatchIndex(c.from);
    d.SetPatchIndex(c.write);
    EXPECT_EQ(d.currentPatchIndex(), c.current);
    EXPECT_EQ(d.SelectedBank(), c.selBank);
    EXPECT_EQ(d.SelectedPatch(), c.selPatch);
    EXPECT_EQ(d.CurrentBank(), c.selBank);
    EXPECT_EQ(d.CurrentPatch(), c.selPatch);
    EXPECT_EQ(d.PatchIndexPosition(), c.current);
    EXPECT_TRUE(d.DetailsStale());
  }
}

TEST(BankDocument, PatchIndexWriteTurnsAPendingChangeIntoTheModifiedMark) {
  BankRig rig;
  BankDocument& d = UserWindow(rig, kGT6, {{0, 0}, {0, 1}});
  d.SetPatchIndex(1);
  d.SetSaveStatus(true);
  d.SetPatchIndex(1);  // the current index: nothing at all
  EXPECT_TRUE(d.SaveStatus());
  EXPECT_FALSE(d.AllPatches()[0]->Modified());
  d.SetPatchIndex(2);
  EXPECT_FALSE(d.SaveStatus());
  EXPECT_TRUE(d.AllPatches()[0]->Modified());
  EXPECT_FALSE(d.AllPatches()[1]->Modified());
}

// Past 255 patches a packed number would mix count and position up; the two are apart.
TEST(BankDocument, CountAndPositionOfALargeWindow) {
  BankRig rig;
  std::vector<Place> places;
  for (int k = 0; k < 100; ++k) places.push_back({k % 50, k % 4, true});
  for (int k = 0; k < 200; ++k) places.push_back({k / 4, k % 4});
  BankDocument& d = UserWindow(rig, kGT10, places);
  EXPECT_EQ(d.PatchIndexCount(), 300);
  EXPECT_EQ(d.patchCount(), 200);
  d.SetPatchIndex(280);
  EXPECT_EQ(d.PatchIndexPosition(), 280);
  EXPECT_EQ(d.onePatch(), d.AllPatches()[279].get());
  EXPECT_EQ(d.CurrentBank(), 179 / 4);
  EXPECT_EQ(d.CurrentPatch(), 179 % 4);
  d.SetPatchIndex(301);  // wraps to patch 1, deleted; its cell shows live patch 101
  EXPECT_EQ(d.PatchIndexPosition(), 101);
}

BankDocument& PresetWindow(BankRig& rig, int32_t model) {
  BankDocument& d = rig.NewDocument();
  EXPECT_TRUE(d.LoadPresets(-model));
  return d;
}

TEST(BankDocument, PresetWindowSteps) {
  const struct {
    int32_t model, write, line, patch, count, position;
  } cases[] = {
      {kGT5, 7, 21, 1, 150, 7},   {kGT5, 151, 20, 0, 150, 1}, {kGT5, -3, 20, 0, 150, 1},
      {kGT5, 0, 49, 4, 150, 150}, {kGT3, 5, 36, 0, 200, 5},   {kGT10, 200, 99, 3, 200, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.model) + " write " + std::to_string(c.write));
    BankRig rig;
    BankDocument& d = PresetWindow(rig, c.model);
    d.SetPatchIndex(c.write);
    EXPECT_EQ(d.SelectedBank(), c.line);
    EXPECT_EQ(d.SelectedPatch(), c.patch);
    EXPECT_EQ(d.PatchIndexCount(), c.count);
    EXPECT_EQ(d.PatchIndexPosition(), c.position);
    // The preset patch holds that place's preset, numbered as the grid shows it.
    const cPatch* p = d.onePatch();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Name(), PlaceName(c.line, c.patch));
    EXPECT_EQ(p->Data(30), PresetFill(c.line, c.patch, 30));
    EXPECT_EQ(p->Bank(), c.line);
    EXPECT_EQ(p->num(), c.patch);
    EXPECT_EQ(p->PatchFormat(), c.model);
    EXPECT_EQ(d.currentPatchIndex(), 1);
  }
}

TEST(BankDocument, PresetWindowsAreReadOnly) {
  BankRig rig;
  const SystemDataStore::Area area = SystemDataStore::AreaOf(kGT5);
  for (int i = 0; i < area.size; ++i)
    rig.store.Set(area.first + i, static_cast<uint8_t>(1 + i % 100));
  SystemImage programs;
  BuildMemoryImage(kGT5, programs, rig.store);
  ASSERT_NE(programs, SystemImage());
  BankDocument& d = PresetWindow(rig, kGT5);
  EXPECT_EQ(d.Caption(), "GT-5 Presets (read only)");
  EXPECT_EQ(d.FileName(), "Fixed Preset");
  EXPECT_EQ(d.DiskName(), "Fixed Presets GT-5");
  EXPECT_EQ(d.FirstPresetBank(), 20);
  EXPECT_EQ(d.BankLineCount(), 30);
  EXPECT_EQ(d.LastPatchInBank(), 4);
  EXPECT_EQ(d.AllPatches().size(), 2u);
  d.SetPatchIndex(3);
  const auto before = d.onePatch()->Patch();
  d.SetData(30, 99);
  d.SetSaveStatus(true);
  d.SetSysData(5, 1);
  d.SetSysInfoText(4, "notes");
  d.SetPatchInfoText("notes");
  d.UndeletePatch(1);
  EXPECT_EQ(d.onePatch()->Patch(), before);
  EXPECT_FALSE(d.SaveStatus());
  EXPECT_FALSE(d.FileChanged());
  EXPECT_EQ(d.Data(30), before[30]);
  for (int i : {0, 1, 5, 2488, 2489}) EXPECT_EQ(d.SysData(i), 255) << i;
  EXPECT_EQ(d.SysInfoDate(0), 0);
  EXPECT_EQ(d.SysInfoText(1), "");
  EXPECT_EQ(d.SysInfoText(4), "");
  for (int32_t line : {0, 20, 35, 49})
    for (int32_t p : {0, 4}) {
      EXPECT_EQ(d.PatchDataPresent(line, p), 1);
      EXPECT_FALSE(d.PatchModified(line, p));
      EXPECT_FALSE(d.PatchNotSaved(line, p));
    }
  // The system data shown with the presets is the program's own.
  EXPECT_EQ(d.SysDataImage(), programs);
}

TEST(BankDocument, LoadPresetsRefusesAnUnknownModel) {
  BankRig rig;
  BankDocument& d = rig.NewDocument();
  EXPECT_FALSE(d.LoadPresets(-7));
  EXPECT_FALSE(d.IsPresets());
  EXPECT_TRUE(d.AllPatches().empty());
}

TEST(BankDocument, DataOfTheCurrentPatch) {
  BankRig rig;
  BankDocument& d = UserWindow(rig, kGT8, {{0, 0}, {0, 1}});
  EXPECT_EQ(d.Data(10), 255);  // no current patch
  d.SetPatchIndex(2);
  const cPatch& p = *d.AllPatches()[1];
  for (int i : {0, 10, 659}) {
    EXPECT_EQ(d.Data(i), p.Data(i));
    EXPECT_EQ(d.Data(i, -1), p.Data(i));
  }
  EXPECT_EQ(d.Data(6, 0), p.IData(6, 0));
  EXPECT_EQ(d.Data(6, 3), p.IData(6, 3));

  d.SetData(10, p.Data(10));  // the byte it holds: no change
  EXPECT_FALSE(d.SaveStatus());
  d.SetData(5000, 3);  // outside the patch: nothing written, nothing marked
  EXPECT_FALSE(d.SaveStatus());
  d.SetData(10, 77);
  EXPECT_EQ(p.Data(10), 77);
  EXPECT_TRUE(d.SaveStatus());
  d.SetSaveStatus(false);
  d.SetData(6, 3, 55);
  EXPECT_EQ(p.IData(6, 3), 55);
  EXPECT_TRUE(d.SaveStatus());

  // Once every patch is deleted there is nothing to read or write, whatever is current.
  for (auto& x : d.AllPatches()) x->SetDeleted(true);
  d.SetSaveStatus(false);
  EXPECT_EQ(d.Data(10), 255);
  d.SetData(10, 1);
  EXPECT_FALSE(d.SaveStatus());
  EXPECT_EQ(p.Data(10), 77);
  EXPECT_FALSE(d.IsVisible(0));
}

TEST(BankDocument, SystemDataAndFileInformation) {
  BankRig rig;
  BankDocument& d = UserWindow(rig, kGT6, {{0, 0}});
  for (int i : {0, 2489, -1}) {
    d.SetSysData(i, 5);
    EXPECT_EQ(d.SysData(i), 255);
  }
  EXPECT_FALSE(d.SaveStatus());
  d.SetSysData(1, d.SysData(1));
  EXPECT_FALSE(d.SaveStatus());
  d.SetSysData(2488, 4);
  EXPECT_EQ(d.SysData(2488), 4);
  EXPECT_TRUE(d.SaveStatus());

  // The file information is saved with the file: its edits must make closing ask.
  d.SetSaveStatus(false);
  d.SetFileChanged(false);
  d.SetSysInfoText(4, d.SysInfoText(4));
  EXPECT_FALSE(d.FileChanged());
  d.SetSysInfoText(4, "gig set");
  EXPECT_EQ(d.SysInfoText(4), "gig set");
  EXPECT_TRUE(d.FileChanged());
  EXPECT_TRUE(d.SaveStatus());
  d.SetSysInfoDate(2, 40000.25);
  EXPECT_EQ(d.SysInfoDate(2), 40000.25);
  d.SetSysInfoText(0, "not a text item");
  EXPECT_EQ(d.SysInfoText(0), "");
  EXPECT_EQ(d.SysInfoDate(0), 45000.5);  // stamped by the new set
  EXPECT_EQ(d.SysInfoText(1), "Tester");

  // Notes of the current patch too.
  d.SetFileChanged(false);
  d.SetPatchInfoText("first");  // no current patch: nothing
  EXPECT_FALSE(d.FileChanged());
  d.SetPatchIndex(1);
  d.SetPatchInfoText("first");
  EXPECT_EQ(d.AllPatches()[0]->InfoText(), "first");
  EXPECT_TRUE(d.FileChanged());
}

TEST(BankDocument, OnePatchAndCellMembers) {
  BankRig rig;
  BankDocument& d = UserWindow(rig, kGT3, {{0, 0}, {0, 1, true}, {3, 2}});
  EXPECT_EQ(d.onePatch(), nullptr);
  EXPECT_EQ(d.onePatch(2), d.AllPatches()[1].get());
  EXPECT_EQ(d.PatchNumName(), "");
  d.SetPatchIndex(3);
  EXPECT_EQ(d.onePatch(), d.AllPatches()[2].get());
  EXPECT_EQ(d.onePatch(4), d.AllPatches()[2].get());
  EXPECT_EQ(d.onePatch(-1), d.AllPatches()[2].get());
  EXPECT_EQ(d.PatchNumName(), "4-3: B3P2");
  EXPECT_EQ(d.patchCount(), 2);

  d.AllPatches()[1]->SetModified(true);
  d.AllPatches()[2]->SetNotSaved(true);
  EXPECT_TRUE(d.PatchModified(0, 1));  // a deleted patch answers too
  EXPECT_FALSE(d.PatchNotSaved(0, 1));
  EXPECT_TRUE(d.PatchNotSaved(3, 2));
  EXPECT_FALSE(d.PatchModified(3, 3));  // empty
  EXPECT_FALSE(d.PatchModified(60, 0));
  EXPECT_EQ(d.PatchDataPresent(0, 1), -2);
  EXPECT_EQ(d.PatchDataPresent(-1, 0), 0);
  EXPECT_EQ(d.PatchDataPresent(0, 5), 0);
  d.SetPatchDataPresent(kTempBank, 0, 7);  // the temporary patch's line
  EXPECT_EQ(d.PatchMap()[35][0], 7);
  d.SetPatchDataPresent(51, 0, 7);  // outside: ignored
  d.SetPatchDataPresent(1, -1, 7);

  const BankContents c = d.Contents();
  EXPECT_EQ(c.model, kGT3);
  ASSERT_EQ(c.patches.size(), 3u);
  EXPECT_EQ(c.patches[1], d.AllPatches()[1].get());
  EXPECT_EQ(c.map, d.PatchMap());
}

TEST(BankDocument, PatchCategory) {
  BankRig rig;
  ModelTables& t = rig.data.models[ModelSlot(kGT10)];
  SetPresetByte(t, 53, 1, 16, 7);   // the preset of user line 3, patch 1
  SetPresetByte(t, 50, 0, 16, 12);  // the preset of line 0, patch 0 (and of the temporary line)
  SetPresetByte(t, 60, 2, 16, 4);
  SetPresetByte(t, 61, 0, 16, 19);
  SetPresetByte(t, 61, 1, 16, 20);
  BankDocument& user = UserWindow(rig, kGT10, {{0, 1}, {0, 2}, {0, 3, true}});
  user.AllPatches()[0]->SetData(16, 5);
  user.AllPatches()[1]->SetData(16, 25);
  const struct {
    int32_t line, patch, category;
  } userCases[] = {
      {0, 1, 5},    // the patch's own byte
      {0, 2, -2},   // a byte above the last category is no category
      {3, 1, 7},    // an empty box: the preset the unit keeps there
      {50, 0, 12},  // the temporary line: the presets of line 0
      {0, 0, 12},
      {0, 3, PresetFill(50, 3, 16) > 19 ? -2 : PresetFill(50, 3, 16)},  // deleted: the preset
      {51, 0, 0},                                                       // outside the map
  };
  for (const auto& c : userCases)
    EXPECT_EQ(user.PatchCategory(c.line, c.patch), c.category) << c.line << "-" << c.patch;

  // In a preset window each box has its own preset's category, whatever preset is shown.
  BankDocument& presets = PresetWindow(rig, kGT10);
  presets.SetPatchIndex(1);
  EXPECT_EQ(presets.PatchCategory(60, 2), 4);
  EXPECT_EQ(presets.PatchCategory(61, 0), 19);
  EXPECT_EQ(presets.PatchCategory(61, 1), -2);

  BankDocument& gt8 = UserWindow(rig, kGT8, {{0, 0}});
  EXPECT_EQ(gt8.PatchCategory(0, 0), -1);
  EXPECT_EQ(gt8.PatchCategory(3, 1), -1);
}

TEST(BankDocument, SelectingAPatchSendsItToTheTemporaryPatch) {
  for (int32_t model : kAllModels) {
    SCOPED_TRACE(model);
    BankRig rig;
    BankDocument& d = UserWindow(rig, model, {{0, 0}, {1, 2}});
    d.SetSelectedCell(1, 2);
    d.SelectPatch();
    ASSERT_EQ(rig.unit.sent.size(), 1u);
    EXPECT_EQ(rig.unit.sent[0].address, EditTempAddress(model));
    EXPECT_EQ(rig.unit.sent[0].model, model);
    EXPECT_EQ(rig.unit.sent[0].bytes, d.AllPatches()[1]->Patch());
    d.ReSendData();
    EXPECT_EQ(rig.unit.sent.size(), 2u);

    // An empty box makes no patch current and sends nothing.
    d.SetSelectedCell(4, 0);
    d.SelectPatch();
    d.ReSendData();
    EXPECT_EQ(d.currentPatchIndex(), 0);
    EXPECT_EQ(rig.unit.sent.size(), 2u);

    // Without an output port nothing goes out.
    rig.unit.outputChosen = false;
    d.SetPatchIndex(1);
    d.ReSendData();
    EXPECT_EQ(d.currentPatchIndex(), 1);
    EXPECT_EQ(rig.unit.sent.size(), 2u);
  }
}

TEST(BankDocument, APresetIsSentWhenShown) {
  BankRig rig;
  BankDocument& d = PresetWindow(rig, kGT5);
  EXPECT_TRUE(rig.unit.sent.empty());  // loading shows nothing
  d.SetPatchIndex(7);
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(rig.unit.sent[0].address, 0x0A000000);
  EXPECT_EQ(rig.unit.sent[0].name, PlaceName(21, 1));
}

TEST(BankDocument, SelectPatchTellsTheViews) {
  BankRig rig;
  BankDocument& d = UserWindow(rig, kGT8, {{0, 0}, {2, 1}});
  EventLog log;
  d.AddObserver(log);
  d.SetSelectedCell(2, 1);
  d.SelectPatch();
  d.SetSelectedCell(0, 0);
  d.SelectPatch();
  EXPECT_EQ(log.events, (std::vector<std::string>{"current from -1,-1", "details 2,1",
                                                  "current from 2,1", "details 0,0"}));
  d.RemoveObserver(log);
  d.SelectPatch();
  EXPECT_EQ(log.events.size(), 4u);
}

TEST(BankDocument, UndeleteMarksTheWindowChanged) {
  BankRig rig;
  // Patch 1 deleted in cell (0,0), patch 2 live in it; patch 3 deleted alone in (1,0).
  BankDocument& d = UserWindow(rig, kGT6, {{0, 0, true}, {0, 0}, {1, 0, true}});
  d.SetPatchIndex(2);
  rig.unit.sent.clear();
  EventLog log;
  d.AddObserver(log);
  d.UndeletePatch(1);
  EXPECT_TRUE(d.FileChanged());
  EXPECT_FALSE(d.AllPatches()[0]->Deleted());
  EXPECT_TRUE(d.AllPatches()[1]->Deleted());  // it gave its place up
  EXPECT_EQ(d.PatchMap()[0][0], 1);
  // The shown cell shows the patch brought back, which the unit never played: it is not sent
  // until a click plays it.
  EXPECT_EQ(d.currentPatchIndex(), 1);
  EXPECT_TRUE(rig.unit.sent.empty());
  EXPECT_TRUE(d.CurrentUnplayed());
  EXPECT_TRUE(log.Has("details 0,0"));
  EXPECT_TRUE(log.Has("bin full"));

  // The selected cell's deleted patch, away from the shown one: not sent.
  d.SetFileChanged(false);
  d.SetSelectedCell(1, 0);
  d.UndeletePatch();
  EXPECT_TRUE(d.FileChanged());
  EXPECT_FALSE(d.AllPatches()[2]->Deleted());
  EXPECT_TRUE(rig.unit.sent.empty());
  EXPECT_EQ(log.events.back(), "bin full");  // patch 2 is still in the dustbin

  d.SetFileChanged(false);
  d.UndeletePatch(9);  // no such patch
  d.SetSelectedCell(5, 0);
  d.UndeletePatch();  // an empty cell
  EXPECT_FALSE(d.FileChanged());
}

TEST(BankDocument, PlugInExiting) {
  BankRig rig;
  BankDocument& d = UserWindow(rig, kGT10, {{0, 0}, {0, 1}});
  d.SetPatchIndex(1);
  rig.unit.sent.clear();
  EventLog log;
  d.AddObserver(log);
  // DetailsStale from the index write: shown again; the unit holds the patch as it is already.
  d.PlugInExiting();
  EXPECT_EQ(log.events, (std::vector<std::string>{"details 0,0"}));
  EXPECT_EQ(rig.unit.sent.size(), 0u);
  EXPECT_FALSE(d.DetailsStale());
  EXPECT_FALSE(d.FileChanged());
  d.PlugInExiting();  // nothing pending
  EXPECT_EQ(log.events.size(), 1u);

  d.SetData(300, 9);
  d.PlugInExiting();
  EXPECT_TRUE(d.FileChanged());
  EXPECT_TRUE(d.AllPatches()[0]->Modified());
  EXPECT_FALSE(d.SaveStatus());  // the note has become the mark
  EXPECT_EQ(log.events, (std::vector<std::string>{"details 0,0", "changed B0P0", "details 0,0"}));
  // Changed, it is sent again.
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(rig.unit.sent[0].bytes[300], 9);
  // The next plug-in, on another patch, writes nothing: it marks nothing.
  d.SetSelectedCell(0, 1);
  d.SelectPatch();
  d.PlugInExiting();
  EXPECT_FALSE(d.AllPatches()[1]->Modified());
}

// A plug-in or a sub-window that changed the shown patch hands it back: the unit hears it again, as
// changed, only where it played the patch before the change and heard nothing else since. A patch
// only shown comes back changed and is not sent.
TEST(BankDocument, PlugInExitingSendsAChangedPatchOnlyWhereTheUnitPlaysIt) {
  const struct {
    const char* what;
    bool played;      // a selection played the patch before the plug-in ran
    bool heardOther;  // then another patch went to the unit
    bool sends;
  } cases[] = {
      {"shown only", false, false, false},
      {"played", true, false, true},
      {"played, then another patch sent", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BankRig rig;
    BankDocument& d = UserWindow(rig, kGT8, {{0, 0}, {0, 1}});
    d.ShowUnplayed(1);
    if (c.played) {
      d.SetSelectedCell(0, 0);
      d.SelectPatch();
      ASSERT_EQ(rig.unit.sent.size(), 1u);
    }
    if (c.heardOther) rig.unit.SendPatch(*d.onePatch(2), EditTempAddress(kGT8));
    rig.unit.sent.clear();
    d.SetData(300, 9);
    d.PlugInExiting();
    EXPECT_TRUE(d.AllPatches()[0]->Modified());
    EXPECT_TRUE(d.FileChanged());
    ASSERT_EQ(rig.unit.sent.size(), c.sends ? 1u : 0u);
    if (c.sends) EXPECT_EQ(rig.unit.sent[0].bytes[300], 9);
    EXPECT_EQ(d.CurrentUnplayed(), !c.played);
  }
}

}  // namespace
}  // namespace tnr::testing

namespace tnr::testing {
namespace {

// A window that takes what its file holds in place of its patches (a revert) lets go of the patch
// records the unit may play: the record of what the unit plays names none of them, though the
// unit still plays the bytes. Where the file is of another model, the window is no longer one of
// the old model.
TEST(BankDocument, TakingTheFilesPatchesLetsGoOfThePatchTheUnitPlays) {
  BankRig rig;
  EventLog log;
  BankDocument& d = UserWindow(rig, kGT10, {{0, 0}});
  d.AddObserver(log);
  d.SetSelectedCell(0, 0);
  d.SelectPatch();
  const UnitPlaying::Source played = d.SourceOf(*d.onePatch());
  const auto bytes = d.onePatch()->Patch();
  ASSERT_TRUE(rig.unit.Playing().PlaysPatchOf(kGT10, played));
  d.TakeContentsOf(UserWindow(rig, kGT8, {{0, 0}}));
  EXPECT_FALSE(rig.unit.Playing().PlaysPatchOf(kGT10, played));
  EXPECT_TRUE(rig.unit.Playing().Plays(kGT10, bytes));
  EXPECT_EQ(d.PatchFormat(), kGT8);
  EXPECT_TRUE(log.Has("converted from 10"));
  d.RemoveObserver(log);
}

}  // namespace
}  // namespace tnr::testing
