/*
 * Checks converting a bank window to another model: patch formats and the model each came from,
 * the warnings report, patches moved off places the new model lacks or sent to the dustbin when no
 * box is free, the remapping of system byte 1, a save and reload of a converted window, and
 * converting a single patch. Windows come either from patch-file bytes (LoadedWindow) or from a
 * new empty set with patches appended and the map rebuilt. The rig's unit records sends and its
 * report sink records calls, title and text, which the tests read after ConvertFileFormat.
 */
#include "BankTestSupport.h"
#include "convert/ConversionPath.h"
#include "files/SavePatchFile.h"

namespace tnr::testing {
namespace {

// Closes each entry of the report text.
const std::string kRule = "--------------------\r\n";

// A window loaded from a patch file holding the patches given, in their order.
BankDocument& LoadedWindow(BankRig& rig, const std::vector<cPatch>& patches,
                           const std::string& name = "set.syx") {
  // The patch files are concatenated in the order given into one file image.
  Bytes file;
  for (const cPatch& p : patches) AppendPatchFile(file, p);
  SyxLoadRequest r;
  r.path = "/sets/" + name;
  r.name = name;
  r.bytes = file;
  BankDocument& d = rig.NewDocument();
  EXPECT_TRUE(d.LoadSyxFile(r));
  return d;
}

// Same rule as LiveAt: only a positive PatchDataPresent value is a live patch's 1-based index.
const cPatch* At(const BankDocument& d, int32_t line, int32_t num) {
  const int32_t k = d.PatchDataPresent(line, num);
  return k > 0 ? d.AllPatches()[k - 1].get() : nullptr;
}

TEST(BankConversion, GT6ToGT8ReportsThePatchesWithWarnings) {
  BankRig rig;
  // Patch 1-1 converts with a warning, 1-2 without; 2-1 has one too but is in the dustbin.
  BankDocument& d = LoadedWindow(
      rig, {FixturePatch("gt6/patch-670-3.syx", 0, 0), FixturePatch("gt6/patch-670-1.syx", 0, 1),
            FixturePatch("gt6/patch-670-3.syx", 1, 0)});
  d.AllPatches()[2]->SetDeleted(true);
  d.RebuildPatchMap();
  // Collection index 2 is the patch at bank 0, num 1, so it becomes current before conversion.
  d.SetPatchIndex(2);
  // Cleared so that the empty check below covers only what conversion sent.
  rig.unit.sent.clear();
  EventLog log;
  d.AddObserver(log);

  d.ConvertFileFormat(kGT8);

  EXPECT_EQ(d.PatchFormat(), kGT8);
  EXPECT_EQ(d.ConvertedFromFormat(), kGT6);
  EXPECT_TRUE(d.WasConverted());
  EXPECT_TRUE(d.FileChanged());
  EXPECT_EQ(d.BankLineCount(), 35);
  for (const auto& p : d.AllPatches()) {
    EXPECT_EQ(p->PatchFormat(), kGT8);
    EXPECT_EQ(p->OriginalPatchFormat(), kGT6);  // the model the patch came from stays
    EXPECT_TRUE(p->ErrorFlags() & (1 << 31));
    EXPECT_TRUE(p->Modified());
  }
  EXPECT_TRUE(d.AllPatches()[2]->Deleted());
  // The current patch stays current and is shown for the new model, played by no unit: the
  // GT-6 played it, the GT-8 hears nothing of it until a click plays it.
  EXPECT_EQ(d.currentPatchIndex(), 2);
  EXPECT_EQ(d.CurrentBank(), 0);
  EXPECT_EQ(d.CurrentPatch(), 1);
  EXPECT_TRUE(rig.unit.sent.empty());
  EXPECT_TRUE(d.CurrentUnplayed());

  EXPECT_EQ(rig.reports.calls, 1);
  EXPECT_EQ(rig.reports.title, "Patch Set - set.syx conversion errors");
  // Only 1-1 is listed: 1-2 had no warning and 2-1, though it has one, is deleted; bank 0, num 0
  // is reported 1-based as "1-1".
  EXPECT_EQ(rig.reports.text, "Patch 1-1\r\n\r\nCTL Pedal target not supported\r\n\r\n" + kRule);
  EXPECT_EQ(log.events, (std::vector<std::string>{"current from 0,1", "layout", "caption",
                                                  "details 0,1", "bin full", "converted from 6"}));
}

TEST(BankConversion, NoReportWithoutWarnings) {
  BankRig rig;
  BankDocument& d = LoadedWindow(
      rig, {FixturePatch("gt6/patch-670-1.syx", 0, 0), FixturePatch("gt6/patch-670-5.syx", 3, 2)});
  d.ConvertFileFormat(kGT8);
  EXPECT_EQ(d.PatchFormat(), kGT8);
  EXPECT_EQ(rig.reports.calls, 0);
  EXPECT_EQ(d.AllPatches()[1]->PatchFormat(), kGT8);
}

TEST(BankConversion, NothingToConvert) {
  BankRig rig;
  BankDocument& gt10 = LoadedWindow(rig, {FixturePatch("gt10/patch-1784-1.syx", 0, 0)});
  // Each call leaves the window unchanged: one has no converter, the other targets the window's
  // own model.
  gt10.ConvertFileFormat(kGT8);  // no converter leads back
  gt10.ConvertFileFormat(kGT10);
  EXPECT_EQ(gt10.PatchFormat(), kGT10);
  EXPECT_FALSE(gt10.WasConverted());
  EXPECT_FALSE(gt10.FileChanged());

  BankDocument& allDeleted = LoadedWindow(rig, {FixturePatch("gt6/patch-670-1.syx", 0, 0)});
  allDeleted.AllPatches()[0]->SetDeleted(true);
  // A window whose every patch is deleted keeps its model, as do its patches.
  allDeleted.ConvertFileFormat(kGT8);
  EXPECT_EQ(allDeleted.PatchFormat(), kGT6);
  EXPECT_EQ(allDeleted.AllPatches()[0]->PatchFormat(), kGT6);

  BankDocument& presets = rig.NewDocument();
  ASSERT_TRUE(presets.LoadPresets(-kGT6));
  presets.SetPatchIndex(1);
  // A preset window also refuses conversion and files no report.
  presets.ConvertFileFormat(kGT8);
  EXPECT_EQ(presets.PatchFormat(), kGT6);
  EXPECT_EQ(rig.reports.calls, 0);
}

TEST(BankConversion, TheShownFifthBoxOfAGT5Moves) {
  BankRig rig;
  BankDocument& d = LoadedWindow(
      rig, {FixturePatch("gt5/patch-654-1.syx", 0, 0), FixturePatch("gt5/patch-654-1.syx", 0, 1),
            FixturePatch("gt5/patch-654-1.syx", 0, 4)});
  // Collection index 2 is the patch at box 4, so SetPatchIndex(3) makes it current, as the ASSERT
  // checks.
  d.AllPatches()[2]->SetName("Fifth");
  d.SetPatchIndex(3);
  ASSERT_EQ(d.CurrentPatch(), 4);
  rig.unit.sent.clear();

  d.ConvertFileFormat(kGT3);

  // The four-box model has no such box: no patch is shown or selected, and the patch takes
  // the first free box, from where it can be saved.
  EXPECT_EQ(d.currentPatchIndex(), 0);
  EXPECT_EQ(d.CurrentBank(), -1);
  EXPECT_EQ(d.CurrentPatch(), -1);
  EXPECT_EQ(d.SelectedBank(), -1);
  EXPECT_EQ(d.SelectedPatch(), -1);
  EXPECT_TRUE(rig.unit.sent.empty());
  ASSERT_NE(At(d, 0, 2), nullptr);
  EXPECT_EQ(At(d, 0, 2)->Name(), "Fifth");
  // The old cell is empty and the patch sits at box 2, the first one free since boxes 0 and 1 hold
  // the other patches; LastPatchInBank 3 means boxes 0 to 3.
  EXPECT_EQ(d.PatchMap()[0][4], 0);
  EXPECT_EQ(d.LastPatchInBank(), 3);
  EXPECT_NE(rig.reports.text.find("Patch 1-3\r\n\r\n"), std::string::npos);
  EXPECT_NE(rig.reports.text.find("Moved from 1-1-5: the GT-3 has no such place\r\n\r\n" + kRule),
            std::string::npos);
}

TEST(BankConversion, PatchesWithoutAFreeBoxGoToTheDustbin) {
  // A full GT-6 set has 140 user patches; the GT-5 has 100 boxes, 20 of them fifth boxes.
  BankRig rig;
  BankDocument& d = rig.NewDocument();
  SyxLoadRequest r;
  r.SetCreator = true;
  r.newWindowFormat = kGT6;
  ASSERT_TRUE(d.LoadSyxFile(r));
  for (int32_t bank = 0; bank < 35; ++bank)
    for (int32_t num = 0; num < 4; ++num) d.AppendPatch(MakeBankPatch(kGT6, bank, num));
  d.AppendPatch(MakeBankPatch(kGT6, kTempBank, 0, "Temp"));
  d.RebuildPatchMap();
  EventLog log;
  d.AddObserver(log);

  d.ConvertFileFormat(kGT5);

  // 100 boxes filled plus the temporary patch make 101 live patches; all 141 stay in the
  // collection.
  EXPECT_EQ(d.patchCount(), 101);
  EXPECT_EQ(d.AllPatches().size(), 141u);
  // Banks 20 and 21 fill the fifth boxes of lines 0 to 9 ... banks 20 to 24 all twenty.
  EXPECT_EQ(At(d, 0, 4)->Name(), "B20P0");
  EXPECT_EQ(At(d, 19, 4)->Name(), "B24P3");
  EXPECT_EQ(At(d, 20, 0)->Name(), "Temp");
  for (int32_t line = 0; line < 20; ++line)
    for (int32_t num = 0; num < 5; ++num)
      EXPECT_NE(At(d, line, num), nullptr) << line << "-" << num;
  for (size_t k = 0; k < d.AllPatches().size(); ++k) {
    const cPatch& p = *d.AllPatches()[k];
    // Appended as k = bank * 4 + num, so k 100 to 139 are banks 25 to 34; the temporary patch at k
    // 140 stays live.
    EXPECT_TRUE(p.Deleted() == (k >= 100 && k < 140)) << k;
    EXPECT_TRUE(HasUserBox(kGT5, p.Bank(), p.num())) << k;
  }
  EXPECT_TRUE(log.Has("bin full"));
  // Every patch that moved is listed, the ones in the dustbin by their old number.
  const std::string& text = rig.reports.text;
  EXPECT_NE(text.find("Moved from 21-1: the GT-5 has no such place\r\n"), std::string::npos);
  EXPECT_NE(text.find("Patch 26-1\r\n\r\n"), std::string::npos);
  EXPECT_NE(text.find("No free place on the GT-5: moved to the dustbin\r\n"), std::string::npos);
  size_t moved = 0;
  // "oved" matches both "Moved from" and "moved to the dustbin", so the 60 counts the 20 patches
  // of banks 20 to 24 moved to fifth boxes plus the 40 of banks 25 to 34 sent to the dustbin.
  for (size_t at = text.find("oved"); at != std::string::npos; at = text.find("oved", at + 1))
    ++moved;
  EXPECT_EQ(moved, 60u);
}

TEST(BankConversion, SystemByteOneFollowsTheModel) {
  const struct {
    int32_t from, to;
    uint8_t before, after;
  } cases[] = {
      {kGT6, kGT5, 7, 4}, {kGT6, kGT5, 1, 0}, {kGT6, kGT5, 3, 1},  {kGT6, kGT5, 2, 0},
      {kGT6, kGT3, 5, 3}, {kGT6, kGT3, 6, 4}, {kGT3, kGT6, 0, 2},  {kGT5, kGT6, 4, 6},
      {kGT3, kGT5, 3, 3}, {kGT6, kGT8, 3, 3}, {kGT8, kGT10, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " of " +
                 std::to_string(c.before));
    // A fresh rig and window for each case, so no case sees another's system data.
    BankRig rig;
    BankDocument& d = rig.NewDocument();
    SyxLoadRequest r;
    r.SetCreator = true;
    r.newWindowFormat = c.from;
    ASSERT_TRUE(d.LoadSyxFile(r));
    d.AppendPatch(MakeBankPatch(c.from, 0, 0));
    d.RebuildPatchMap();
    d.SetSysData(1, c.before);
    d.ConvertFileFormat(c.to);
    ASSERT_EQ(d.PatchFormat(), c.to);
    EXPECT_EQ(d.SysData(1), c.after);
  }
}

TEST(BankConversion, AConvertedGT5WindowSavesAndReopensWhole) {
  BankRig rig;
  // GT-3 patches, two of them numbered where a GT-5 has no box.
  std::vector<cPatch> patches;
  for (const auto& [bank, num] :
       {std::pair{0, 0}, {0, 3}, {7, 2}, {20, 0}, {34, 3}, {kTempBank, 0}})
    patches.push_back(*MakeBankPatch(kGT3, bank, num));
  // The patch at 7-2 is taken from a fixture file in place of a generated one.
  patches[2] = FixturePatch("gt3/patch-650-2.syx", 7, 2);
  BankDocument& d = LoadedWindow(rig, patches);
  d.ConvertFileFormat(kGT5);
  ASSERT_EQ(d.PatchFormat(), kGT5);
  ASSERT_EQ(d.patchCount(), 6);

  TempFolder folder;
  ScriptedDialog dialog;
  dialog.answerPath = (folder.path() / "five.syx").string();
  SaveContext context(dialog, rig.messages);
  std::string path = d.DiskName();
  FileTypeCode type = d.SaveFormat();
  // The reload below reads whatever `path` holds after the save.
  ASSERT_TRUE(SavePatchFile(path, d.AllPatches(), d.SysDataImage(), d.SysInfo(), true,
                            d.IsUntitled(), d.PatchFormat(), type, context));
  EXPECT_TRUE(rig.messages.shown.empty());

  BankDocument& again = rig.NewDocument();
  const Bytes file = ReadFile(path);
  SyxLoadRequest r;
  r.path = path;
  r.name = "five.syx";
  r.bytes = file;
  ASSERT_TRUE(again.LoadSyxFile(r));
  EXPECT_EQ(again.PatchFormat(), kGT5);
  ASSERT_EQ(again.patchCount(), 6);
  for (const auto& p : d.AllPatches()) {
    // BankToSlot turns each patch's bank into its map line, which covers the temporary patch too;
    // bytes are compared from 0 to LastByteOf inclusive.
    const cPatch* back = At(again, again.BankToSlot(p->Bank()), p->num());
    ASSERT_NE(back, nullptr) << p->Number();
    EXPECT_EQ(back->Name(), p->Name());
    for (int i = 0; i <= LastByteOf(kGT5); ++i)
      ASSERT_EQ(back->Data(i), p->Data(i)) << p->Number() << " byte " << i;
  }
}

TEST(BankConversion, ConvertPatch) {
  BankRig rig;
  BankDocument& d = LoadedWindow(rig, {FixturePatch("gt6/patch-670-1.syx", 0, 0)});
  const cPatch gt5 = FixturePatch("gt5/patch-654-1.syx", 0, 1);
  const struct {
    const char* what;
    cPatch source;
    bool converts;
    int32_t format;
  } cases[] = {
      {"GT-5 into GT-6", gt5, true, kGT6},
      {"GT-6 into GT-6", FixturePatch("gt6/patch-670-5.syx", 0, 2), true, kGT6},
      {"GT-10 into GT-6", FixturePatch("gt10/patch-1784-1.syx", 0, 3), false, kGT10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each case, so every FileChanged check covers that case alone.
    d.SetFileChanged(false);
    const int32_t k = d.AppendPatch(std::make_unique<cPatch>(c.source));
    cPatch& p = *d.AllPatches()[k - 1];
    // The appended copy is marked as a GT-6 patch, so ConvertPatch must be told the source's own
    // model.
    p.SetPatchFormat(kGT6);  // as a new patch of the window, its bytes from the block
    p.SetOriginalPatchFormat(kGT6);
    EXPECT_EQ(d.ConvertPatch(k, c.source.PatchFormat()), c.converts);
    EXPECT_EQ(p.OriginalPatchFormat(), c.source.PatchFormat());
    EXPECT_EQ(p.PatchFormat(), c.format);
    EXPECT_TRUE(p.NotSaved());
    EXPECT_TRUE(d.FileChanged());
    cPatch expected = c.source;
    // The expected bytes come from running ConvertToModel on an untouched copy of the source.
    ConvertToModel(expected, kGT6, rig.store, OriginalFormat::kRecord);
    EXPECT_EQ(p.Patch(), expected.Patch());
  }
  // Index 1 is the patch from the GT-5 case, appended after the one the window loaded.
  EXPECT_EQ(d.AllPatches()[1]->WarningWords().size(), 1u);
  // Index 9 is past the four patches held, so nothing converts.
  EXPECT_FALSE(d.ConvertPatch(9, kGT5));
}

}  // namespace
}  // namespace tnr::testing
