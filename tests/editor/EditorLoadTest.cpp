// Loading a patch into the editor from a bank window: what the editor holds and shows for each
// model, from a user window and a preset window, the block it starts on, and what it refuses.
#include <QLineEdit>
#include <QScrollBar>
#include <map>

#include "EditorRig.h"
#include "controls/Button.h"
#include "controls/DblVSlider.h"
#include "controls/RKnob.h"
#include "controls/VSlider.h"
#include "model/PatchLayout.h"

namespace tnr::testing {
namespace {

// What each model's load shows, as the unit's editor is laid out.
struct ModelView {
  int32_t model;
  int32_t base;
  int nameLength;
  std::vector<int32_t> onOff;
  std::vector<std::string> captions;
  size_t targets, sources;
  std::string lastTarget, lastSource;
  size_t triggers;  // 0: the list is left alone
  int32_t lineEnd;
  int chainLength, boxes, markers;
  int32_t rangeFormat;
};

std::vector<std::string> Named(int table, int count, std::vector<std::string> fixed) {
  std::vector<std::string> out;
  for (int k = 0; k < count; ++k) out.push_back("T" + std::to_string(table) + "." + std::to_string(k));
  out.insert(out.end(), fixed.begin(), fixed.end());
  return out;
}

const std::vector<ModelView>& Views() {
  static const std::vector<ModelView> views = {
      {kGT3, 0x0C000000, 11, {0, 26, 36, 48, 54, 67, 77, 178, 186, 193, 204, -1}, Named(1, 10, {"Mstr", "Assign"}),
       11, 8, "NS/Master", "MIDI", 9, 5850, 11, 12, 13, 2},
      {kGT5, 0x0A000000, 11, {23, 32, 41, 52, 53, 58, 67, 71, 80, 163, 176, 182, 187, 194, -1},
       Named(2, 13, {"Mstr", "Assign"}), 14, 9, "NS/Master", "MIDI", 10, 7290, 14, 15, 16, 25},
      {kGT6, 0x0B000000, 16, {0, 42, 59, 66, 82, 93, 217, 226, 234, 243, -1}, Named(3, 9, {"Mstr", "Assign"}), 10,
       7, "NS/Master", "MIDI", 0, 5370, 10, 11, 12, 3},
      {kGT8, 0x0D000000, 16, {0, 130, 139, 144, 149, 157, 197, 210, 430, 456, 465, 475, -1, -1},
       Named(4, 11, {"Mstr", "Assign"}), 12, 10, "NS/Master", "MIDI", 10, 6810, 13, 14, 15, 4},
      {kGT10, 0x60000000, 16, {64, 112, 128, 240, 256, 726, 1210, 1242, 1258, -1, -1, -1, -1, -1, -1, -1, -1},
       {"T109.0", "T109.1", "PRE", "T109.4", "T109.5", "T109.6", "T109.7", "T109.8", "T109.9", "Pedal", "WAH",
        "Mstr", "Ch+NS", "Assign"},
       17, 11, "Misc", "MIDI", 11, 7290, 15, 16, 20, 66},
  };
  return views;
}

int Px(int32_t twips) { return twips / 15; }

struct SourceCase {
  int32_t model;
  bool presets;
  int patches;  // in a user window
};

std::string CaseName(const SourceCase& c) {
  return "GT-" + std::to_string(c.model) + (c.presets ? " presets" : " user x" + std::to_string(c.patches));
}

TEST(EditorLoad, EachModelFromAUserOrPresetWindow) {
  std::vector<SourceCase> cases;
  for (int32_t model : kAllModels)
    for (const SourceCase& c : {SourceCase{model, false, 1}, SourceCase{model, false, 2}, SourceCase{model, true, 0}})
      cases.push_back(c);
  // The editor's lists start from a model that fills every one of them.
  EditorRig rig;
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(CaseName(c));
    const ModelView& v = *std::find_if(Views().begin(), Views().end(), [&](auto& x) { return x.model == c.model; });
    const std::vector<std::string> triggersBefore = Items(*rig.editor.Combo5);
    SyxForm* f = nullptr;
    int32_t bank = 0, num = 0;
    if (c.presets) {
      f = &rig.PresetForm(c.model);
      bank = f->Document().FirstPresetBank() + 1;
      num = 2;
    } else {
      std::vector<Place> places{{0, 1, false, "FIRST"}};
      if (c.patches == 2) places.push_back({1, 0, false, "SECOND"});
      f = &rig.UserForm(c.model, places);
      num = 1;
      // Bytes the model does not use go into the editor too.
      f->Document().onePatch(1)->SetData(kLastPatchByte, 77);
    }
    BankDocument& doc = f->Document();
    f->Commands().ClickPatch(bank, num);
    // A user window that was changed before the load keeps that for Restore.
    const bool changed = !c.presets && c.patches == 2;
    doc.SetSaveStatus(changed);
    rig.calls.clear();
    // With the output chosen the update link opens it; without one the patch loads all the same.
    const bool output = c.patches != 1;
    if (!output) rig.midi.link.CloseMIDIOutput();
    rig.midi.settings.outPort = output ? 0 : MidiSettings::kPortNotSaved;
    f->Commands().DblClickPatch(bank, num);

    EditForm& e = rig.editor;
    const EditorState& s = e.State();
    cPatch* patch = doc.onePatch();
    ASSERT_NE(patch, nullptr);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.Owner(), &doc);
    EXPECT_EQ(s.SourcePatch(), patch);
    EXPECT_TRUE(e.Edits(doc));
    EXPECT_EQ(s.InitialSaveStatus, changed);
    EXPECT_EQ(s.EditBuffer, patch->Patch());
    if (!c.presets) {
      EXPECT_EQ(s.EditBuffer[kLastPatchByte], 77);
    }
    EXPECT_EQ(s.Model, c.model);
    EXPECT_EQ(s.PreviousModel, c.model);
    EXPECT_EQ(s.PatchBaseAddress, v.base);
    EXPECT_EQ(e.NameEntry->maxLength(), v.nameLength);
    EXPECT_EQ(std::vector<int32_t>(s.OnOffByteIndex.begin(), s.OnOffByteIndex.begin() + v.onOff.size()), v.onOff);
    EXPECT_EQ(e.windowTitle().startsWith("  Viewing "), c.presets);
    // The block states are shown before a block is selected.
    ASSERT_EQ(rig.calls.size(), 2u);
    EXPECT_EQ(rig.calls[0], "block states");
    EXPECT_EQ(rig.calls[1].rfind("click ", 0), 0u);
    EXPECT_EQ(rig.midi.link.updateLink, output);
    EXPECT_EQ(rig.midi.OutputOpen(), output);

    // The block selector of the model.
    const int blocks = static_cast<int>(v.captions.size());
    for (int i = 0; i < kEditorBlocks; ++i) {
      EXPECT_EQ(Shown(e.OnOff2[i]), i < blocks) << i;
      EXPECT_EQ(Shown(e.FxSelLabel[i]), i < blocks) << i;
      if (i < blocks) {
        EXPECT_EQ(e.FxSelLabel[i]->text().toStdString(), v.captions[i]);
      }
      // Only the block selected by the load is highlighted.
      const bool selected = i == s.SelectedBlock;
      EXPECT_EQ(e.FxSelLabel[i]->palette().color(QPalette::WindowText), selected ? QColor(Qt::white) : QColor(Qt::black));
      EXPECT_EQ(e.FxSelLabel[i]->autoFillBackground(), selected);
    }
    // The assign lists: Combo2 and Combo3 are emptied and every filled list is to be built anew.
    EXPECT_EQ(e.Combo1->count(), static_cast<int>(v.targets));
    EXPECT_EQ(e.Combo1->itemText(e.Combo1->count() - 1).toStdString(), v.lastTarget);
    EXPECT_EQ(e.Combo4->count(), static_cast<int>(v.sources));
    EXPECT_EQ(e.Combo4->itemText(e.Combo4->count() - 1).toStdString(), v.lastSource);
    if (v.triggers) {
      EXPECT_EQ(e.Combo5->count(), static_cast<int>(v.triggers));
    } else {
      EXPECT_EQ(Items(*e.Combo5), triggersBefore);
    }
    EXPECT_EQ(e.Combo2->count(), 0);
    EXPECT_EQ(e.Combo3->count(), 0);
    for (EditCombo* combo : {e.Combo1, e.Combo2, e.Combo3}) EXPECT_TRUE(combo->Tag().isEmpty());
    EXPECT_EQ(e.DblVSlider1->TFormat(), v.rangeFormat);

    // The chain area: the GT-10's chain is drawn, the others stand in one row.
    const bool drawn = c.model == kGT10;
    EXPECT_EQ(e.MasterFrame->height(), Px(drawn ? 1950 : 1560));
    EXPECT_EQ(e.Shape3->height(), e.MasterFrame->height());
    EXPECT_EQ(e.FxIn->y(), Px(drawn ? 675 : 405));
    EXPECT_EQ(e.FxOut->y(), e.FxIn->y());
    EXPECT_EQ(e.FxOut->x(), Px(810 + 495 * v.chainLength));
    EXPECT_EQ(e.ChainLine[0]->Y1(), drawn ? 780 : 510);
    EXPECT_EQ(e.ChainLine[0]->Y2(), e.ChainLine[0]->Y1());
    EXPECT_EQ(e.ChainLine[0]->X2(), v.lineEnd);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(Shown(e.ChainLine[i]), drawn) << i;
    EXPECT_EQ(e.FxLine[1]->Y1(), drawn ? 1515 : 990);
    EXPECT_EQ(e.FxLine[1]->Y2(), e.FxLine[1]->Y1());
    EXPECT_EQ(e.FxMasterName->y(), Px(drawn ? 1620 : 1170));
    EXPECT_EQ(e.FxDragInfoLabel->y(), e.FxMasterName->y());
    EXPECT_EQ(e.NameEntry->y(), Px(drawn ? 1590 : 1140));
    EXPECT_EQ(Shown(e.Category), drawn);
    EXPECT_EQ(e.Category->y(), e.NameEntry->y());
    EXPECT_EQ(Shown(e.CategorySelect), drawn && !c.presets);
    EXPECT_EQ(e.CategorySelect->y(), e.Category->y() - 2);
    for (int i = 0; i < kChainBoxes; ++i) {
      if (i >= 10) {
        EXPECT_EQ(Shown(e.FxBox[i]), i < v.boxes) << i;
        EXPECT_EQ(Shown(e.FxMaster[i]), i < v.boxes) << i;
      }
      if (drawn) continue;
      EXPECT_EQ(e.FxBox[i]->pos(), QPoint(Px(360 + 495 * i), Px(375))) << i;
      EXPECT_EQ(e.FxMaster[i]->pos(), QPoint(Px(60 + 495 * i), Px(i % 2 ? 690 : 150))) << i;
      EXPECT_EQ(e.FxDropImage[i]->pos(), QPoint(Px(60 + 495 * i), Px(30))) << i;
    }
    for (int i = 11; i < kDropMarkers; ++i) EXPECT_EQ(Shown(e.FxDropImage[i]), i < v.markers) << i;

    // Stepping needs a second patch; a preset window has fifty banks of them.
    const bool step = c.presets || c.patches == 2;
    EXPECT_EQ(e.GoToPrev->Enabled(), step);
    EXPECT_EQ(e.GoToNext->Enabled(), step);
    // A preset window's patch is only looked at.
    const bool open = !c.presets;
    for (const VSlider* slider : e.VSlider1) {
      EXPECT_EQ(slider->Enabled(), open);
      EXPECT_EQ(slider->Model().PType(), c.model);
    }
    for (const RKnob* knob : e.RKnob1) {
      EXPECT_EQ(knob->Disabled(), !open);
      EXPECT_EQ(knob->Model().PType(), c.model);
    }
    for (const DblVSlider* range : {e.DblVSlider1, e.DblVSlider2}) {
      EXPECT_EQ(range->Enabled(), open);
      EXPECT_EQ(range->Model().PType(), c.model);
    }
    for (cCheckRadio* check : s.PageChecks()) EXPECT_EQ(check->Clickable(), open);
    for (EditCombo* combo : {e.Combo1, e.Combo2, e.Combo3, e.Combo4, e.Combo5}) EXPECT_EQ(combo->Locked(), !open);
    EXPECT_EQ(e.NameEntry->isReadOnly(), !open);
    EXPECT_EQ(e.PresetSelection->isEnabled(), open);
    for (const Button* b : {e.Save, e.Restore, e.GTEdit}) EXPECT_EQ(b->Enabled(), open);
    // The GT-6 keeps no user presets: its pages never offer "Add".
    EXPECT_EQ(e.AddPreset->Enabled(), open && c.model != kGT6);
    rig.midi.settings.outPort = 0;
  }
}

// The block a load with -1 shows after a load of another model, for every block of every pair.
TEST(EditorLoad, TheShownBlockIsCarriedOverToTheNewModel) {
  // New model, old model, the new block for each old block.
  const std::vector<std::tuple<int32_t, int32_t, std::vector<int>>> rows = {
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
      // The GT-10's pedal block shows the GT-8's assign block, where its pedal pages are.
      {kGT8, kGT10, {1, 4, 5, 6, 0, 7, 8, 9, 10, 12, 2, 11, 11, 12}},
      {kGT10, kGT3, {4, 0, 10, 1, 2, 3, 5, 6, 7, 8, 11, 13}},
      {kGT10, kGT5, {4, 0, 10, 11, 1, 2, 2, 3, 5, 6, 7, 5, 8, 11, 13}},
      {kGT10, kGT6, {4, 10, 1, 2, 3, 5, 6, 7, 8, 11, 13}},
      {kGT10, kGT8, {4, 0, 10, 11, 1, 2, 3, 5, 6, 7, 8, 11, 13}},
  };
  EditorRig rig;
  std::map<int32_t, SyxForm*> windows;
  for (int32_t model : kAllModels) windows[model] = &rig.UserForm(model, {{0, 0}});
  auto load = [&](int32_t model, int32_t block) {
    BankDocument& d = windows[model]->Document();
    rig.editor.SetSource(d, *d.onePatch(1), block);
  };
  for (const auto& [now, before, blocks] : rows) {
    for (size_t b = 0; b < blocks.size(); ++b) {
      load(before, static_cast<int32_t>(b));
      ASSERT_EQ(rig.editor.State().SelectedBlock, static_cast<int32_t>(b));
      rig.calls.clear();
      load(now, -1);
      EXPECT_EQ(rig.calls.back(), "click " + std::to_string(blocks[b])) << "GT-" << before << " block " << b
                                                                        << " to GT-" << now;
    }
    // The assign block stays the assign block.
    EXPECT_EQ(blocks.back(), EditorRowOf(now)->AssignBlock());
  }
}

TEST(EditorLoad, TheFirstLoadShowsBlockZeroAndALoadKeepsTheBlockAndAssign) {
  EditorRig rig;
  auto& gt3 = rig.UserForm(kGT3, {{0, 0}, {0, 1}});
  auto& gt10 = rig.UserForm(kGT10, {{0, 0}});
  rig.Open(gt3, 0, 1);
  EXPECT_EQ(rig.LastClick(), "click 0");
  // The patch shows block 6; the next patch of the model shows it too, and the assign shown stays.
  rig.editor.SetSource(gt3.Document(), *gt3.Document().onePatch(2), 6);
  rig.editor.State().AssignChoice = 3;
  rig.Open(gt3, 0, 0);
  EXPECT_EQ(rig.LastClick(), "click 6");
  // A GT-10 patch shows the block that was the GT-3's block 6.
  rig.Open(gt10, 0, 0);
  EXPECT_EQ(rig.LastClick(), "click 5");
  EXPECT_EQ(rig.editor.State().AssignChoice, 3);
  // Any other negative block, or one the model lacks, starts on block 0 as a new selection.
  for (int32_t block : {-2, 14, 40}) {
    rig.editor.SetSource(gt10.Document(), *gt10.Document().onePatch(1), block);
    EXPECT_EQ(rig.LastClick(), "click 0") << block;
    EXPECT_EQ(rig.editor.State().SelectedBlock, 0) << block;
  }
}

TEST(EditorLoad, AGT6PatchLeavesTheTriggerListOfTheModelBefore) {
  EditorRig rig;
  auto& gt8 = rig.UserForm(kGT8, {{0, 0}});
  auto& gt6 = rig.UserForm(kGT6, {{0, 0}});
  rig.Open(gt8, 0, 0);
  ASSERT_EQ(rig.editor.Combo5->count(), 10);
  ASSERT_EQ(rig.editor.Combo5->itemText(5), "EXP SW");
  rig.Open(gt6, 0, 0);
  EXPECT_EQ(rig.editor.Combo5->count(), 10);
  EXPECT_EQ(rig.editor.Combo5->itemText(5), "EXP SW");
  EXPECT_EQ(rig.editor.Combo4->itemText(1), "EXP PEDAL SW");
}

// A patch whose model the editor has no tables for opens nothing: the editor stays as it was.
TEST(EditorLoad, APatchOfNoKnownModelIsRefused) {
  EditorRig rig;
  auto& w = rig.UserForm(kGT8, {{0, 0, false, "GOOD"}, {0, 1, false, "BROKEN"}});
  rig.Open(w, 0, 0);
  rig.editor.hide();
  rig.editor.SetCaption("before");
  const std::array<uint8_t, kPatchBytes> buffer = rig.editor.State().EditBuffer;
  cPatch& broken = *w.Document().onePatch(2);
  broken.SetPatchFormat(7);
  broken.SetData(0, 99);
  rig.midi.link.CloseMIDIOutput();
  bool off = false;
  rig.midi.link.SetUpdateLink(off);
  rig.calls.clear();

  rig.Open(w, 0, 1);
  EXPECT_FALSE(rig.editor.isVisible());
  EXPECT_EQ(rig.editor.windowTitle(), "before");
  EXPECT_EQ(rig.editor.State().EditBuffer, buffer);
  EXPECT_EQ(rig.editor.State().Model, kGT8);
  EXPECT_EQ(rig.editor.State().SourcePatch(), w.Document().onePatch(1));
  EXPECT_TRUE(rig.calls.empty());
  EXPECT_FALSE(rig.midi.link.updateLink);
  EXPECT_FALSE(rig.editor.SetSource(w.Document(), broken, 0));
}

// The user's ways in: a double click on a box of the grid, a click on a block row of the details,
// a double click on an empty box.
TEST(EditorLoad, TheGridAndTheDetailsPanelOpenTheEditor) {
  EditorRig rig;
  auto& w = rig.UserForm(kGT5, {{0, 0, false, "ONE"}, {1, 2, false, "TWO"}});
  const QPoint at = w.Grid().BoxRect(1, 2).center();
  QTest::mouseClick(&w.Grid(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(&w.Grid(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(&w.Grid(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(rig.editor.isVisible());
  EXPECT_EQ(rig.editor.State().SourcePatch(), w.Document().onePatch(2));
  EXPECT_EQ(rig.LastClick(), "click 0");
  EXPECT_EQ(rig.editor.windowTitle().toStdString(), "  " + w.Document().Caption() + "  :  Patch 1-2-3  :  TWO");

  // The details panel's "Reverb" row names the GT-5's block 12.
  SyxDetails& panel = EditorRig::Panel(w);
  QTest::mouseClick(panel.RowName(9), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(rig.LastClick(), "click 12");
  EXPECT_EQ(rig.editor.State().SelectedBlock, 12);

  // A double click on an empty box: its first click makes the patch from the preset kept there,
  // and the double click opens that patch, which becomes the window's current one and the unit's.
  QTest::mouseClick(rig.editor.Cancel, Qt::LeftButton);
  BankDocument& doc = w.Document();
  ASSERT_EQ(doc.PatchDataPresent(3, 4), 0);
  rig.unit.sent.clear();
  const QPoint empty = w.Grid().BoxRect(3, 4).center();
  QTest::mouseClick(&w.Grid(), Qt::LeftButton, {}, empty);
  QTest::mouseDClick(&w.Grid(), Qt::LeftButton, {}, empty);
  QTest::mouseRelease(&w.Grid(), Qt::LeftButton, {}, empty);
  ASSERT_GT(doc.PatchDataPresent(3, 4), 0);
  const cPatch* made = doc.AllPatches()[static_cast<size_t>(doc.PatchDataPresent(3, 4) - 1)].get();
  ASSERT_TRUE(rig.editor.isVisible());
  EXPECT_EQ(rig.editor.State().SourcePatch(), made);
  EXPECT_EQ(doc.onePatch(), made);
  EXPECT_EQ(doc.CurrentBank(), 3);
  EXPECT_EQ(doc.CurrentPatch(), 4);
  ASSERT_EQ(rig.unit.sent.size(), 1u);
  EXPECT_EQ(rig.unit.sent[0].bytes, made->Patch());
}

}  // namespace
}  // namespace tnr::testing
