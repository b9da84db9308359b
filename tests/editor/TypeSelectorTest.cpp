// The type selector on the page model: every kind's choices and captions, a type chosen (written,
// sent, its page shown), the scroll window and its arrows held and double-clicked, the assign
// selectors and their lit captions.
#include <gtest/gtest.h>

#include "EditingRig.h"

namespace tnr::testing {
namespace {

// The rig with the selector's pictures shown, as the window makes them.
struct SelectorRig : EditingRig {
  SelectorRig() {
    for (FakePicture& p : typePictures) p.visible = true;
  }
  int VisibleChoices() const {
    int n = 0;
    for (const FakePicture& p : typePictures) n += p.visible ? 1 : 0;
    return n;
  }
  std::vector<std::string> Captions(int n) const {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(typeLabels[static_cast<size_t>(i)].text);
    return out;
  }
  // The block's page as a click on its selector shows it.
  void Select(int32_t block) {
    state.SelectedBlock = -1;
    parts.blocks.OnOff2_Click(static_cast<int16_t>(block));
  }
  // The user's click on visible choice i.
  void Choose(int i) { state.SubFxChecks->ClickOn(static_cast<int16_t>(i)); }
};

TEST(TypeSelector, EachKindHasItsChoicesCaptionsAndArrows) {
  struct Row {
    int32_t kind, model, choices;
    std::vector<std::string> captions;  // empty: from the model's type names
    bool arrows;
  };
  const Row rows[] = {
      {0, kGT3, 6, {"AC", "SG", "AFB", "FB", "PIC", "TR"}, false},
      {1, kGT5, 2, {"FB", "SG"}, false},
      {2, kGT6, 9, {"CS", "LM", "AC", "PIC", "TR", "SG", "FB", "AFB", "FRT"}, false},
      {3, kGT3, 2, {"CS", "LM"}, false},
      {4, kGT5, 2, {"CS", "LM"}, false},
      {5, kGT3, 2, {"WAH", "AW"}, false},
      {6, kGT5, 2, {"WAH", "AW"}, false},
      {7, kGT6, 3, {"WAH", "AW", "FW"}, false},
      {8, kGT3, 11, {}, true},
      {9, kGT5, 10, {"T17.0", "T17.1", "T17.2", "T17.3", "T17.4", "T17.5", "T17.6", "T17.7", "T17.8", "T17.9"}, false},
      {10, kGT6, 11, {}, true},
      {11, kGT5, 10, {" EXP ", " CTL ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 "}, false},
      {12, kGT8, 9, {" EXP ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 "}, false},
      {13, kGT8, 2, {"CS", "LM"}, false},
      {14, kGT8, 11, {}, true},
      {15, kGT8, 11, {}, true},
      {16, kGT10, 2, {"CS", "LM"}, false},
      {17, kGT10, 11, {}, true},
      {18, kGT10, 11, {}, true},
      {19, kGT10, 8, {" 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 "}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    SelectorRig rig;
    rig.Edit(r.model, 0);
    EXPECT_EQ(rig.parts.types.BuildTypeSelector(r.kind), 690);
    EXPECT_EQ(rig.state.TypeSelectorKind, r.kind);
    EXPECT_EQ(rig.VisibleChoices(), r.choices);
    if (!r.captions.empty()) {
      EXPECT_EQ(rig.Captions(r.choices), r.captions);
    }
    EXPECT_TRUE(rig.shown.selectorVisible);
    EXPECT_EQ(rig.shown.arrows, r.arrows);
    const bool assign = r.kind == 11 || r.kind == 12 || r.kind == 19;
    EXPECT_EQ(rig.shown.captionOffset, assign ? 210 : 240);
    EXPECT_EQ(rig.shown.help, assign ? 1806 : 1805);
    EXPECT_EQ(rig.shown.plain, !assign);

    // The same kind again only shows the frame: nothing is captioned anew.
    rig.typeLabels[0].text = "kept";
    rig.shown.selectorVisible = false;
    rig.shown.captionOffset = 0;
    EXPECT_EQ(rig.parts.types.BuildTypeSelector(r.kind), 690);
    EXPECT_EQ(rig.typeLabels[0].text, "kept");
    EXPECT_EQ(rig.shown.captionOffset, 0);
    EXPECT_TRUE(rig.shown.selectorVisible);
    // None: hidden.
    EXPECT_EQ(rig.parts.types.BuildTypeSelector(-1), 0);
    EXPECT_FALSE(rig.shown.selectorVisible);
    EXPECT_EQ(rig.state.TypeSelectorKind, -1);
  }
}

// A GT-8 FX-2 of type 30 shows the window from type 20; choosing the fourth choice makes it type
// 23: the type byte takes it, the unit gets it, and the page of the type shows.
TEST(TypeSelector, ATypeChoiceWritesSendsAndShowsItsPage) {
  SelectorRig rig;
  rig.Edit(kGT8, 0);
  rig.state.EditBuffer[212] = 30;
  rig.state.FirstVisibleType = 5;
  rig.Select(7);
  ASSERT_EQ(rig.state.PageCode, 859);
  EXPECT_EQ(rig.state.FirstVisibleType, 20);
  EXPECT_EQ(rig.state.SubFxChecks->Selected(), 10);
  // Each choice captioned with the short name its page is headed with; the full name on hover.
  EXPECT_EQ(rig.typeLabels[0].text, "WSY");
  EXPECT_EQ(rig.typeLabels[10].text, "AC");
  EXPECT_EQ(rig.state.page.typeTips[0], "T19.20");
  EXPECT_EQ(rig.state.page.typeTips[10], "T19.30");
  EXPECT_TRUE(rig.shown.leftActive);
  EXPECT_TRUE(rig.shown.rightActive);
  rig.calls.clear();
  rig.Choose(3);
  EXPECT_EQ(rig.state.EditBuffer[212], 23);
  EXPECT_EQ(rig.state.PageCode, 852);
  EXPECT_EQ(rig.state.PreviousPageCode, 859);
  EXPECT_EQ(rig.state.FirstVisibleType, 20);
  EXPECT_EQ(rig.state.SubFxChecks->Selected(), 3);
  EXPECT_EQ(rig.Sent(), std::vector<std::vector<uint8_t>>{rig.DT1(212, {23})});
  EXPECT_EQ(rig.Count("preset indicator"), 1);
}

TEST(TypeSelector, TheGT5ModulationShowsItsTenTypesWithoutArrows) {
  SelectorRig rig;
  rig.Edit(kGT5, 0);
  rig.state.EditBuffer[81] = 4;
  rig.state.FirstVisibleType = 3;
  rig.Select(8);
  ASSERT_EQ(rig.state.PageCode, 515);
  EXPECT_EQ(rig.state.TypeSelectorKind, 9);
  EXPECT_EQ(rig.VisibleChoices(), 10);
  EXPECT_FALSE(rig.shown.arrows);
  EXPECT_EQ(rig.state.FirstVisibleType, 0);
  EXPECT_EQ(rig.state.SubFxChecks->Selected(), 4);
  rig.Choose(9);
  EXPECT_EQ(rig.state.EditBuffer[81], 9);
  EXPECT_EQ(rig.state.PageCode, 520);
  EXPECT_EQ(rig.Sent(), rig.GT5Patch());
}

// Holding the right arrow scrolls a type every tick until the end of the list, where the scroll
// stops; the left arrow back to the start.
TEST(TypeSelector, AHeldArrowScrollsToTheEndAndStops) {
  SelectorRig rig;
  rig.Edit(kGT10, 0);
  rig.state.EditBuffer[257] = 2;
  rig.Select(4);
  ASSERT_EQ(rig.state.PageCode, 1008);
  ASSERT_EQ(rig.state.FirstVisibleType, 0);
  EXPECT_FALSE(rig.shown.leftActive);
  rig.parts.types.Scroll_MouseDown(false, true);
  rig.midi.clock.Advance(EditorState::kScrollMs * 10);
  EXPECT_EQ(rig.state.FirstVisibleType, 10);
  rig.midi.clock.Advance(EditorState::kScrollMs * 20);
  EXPECT_EQ(rig.state.FirstVisibleType, 23);
  EXPECT_FALSE(rig.state.ScrollTimer().IsActive());
  EXPECT_TRUE(rig.shown.leftActive);
  EXPECT_FALSE(rig.shown.rightActive);
  // The page's type is out of the window: no choice is selected, the page stays.
  EXPECT_EQ(rig.state.SubFxChecks->Selected(), -1);
  EXPECT_EQ(rig.state.PageCode, 1008);
  EXPECT_EQ(rig.typeLabels[10].text, "SDD");
  EXPECT_EQ(rig.state.page.typeTips[10], "T112.33");
  rig.parts.types.Scroll_MouseUp();
  rig.parts.types.RightScroll_Click();
  EXPECT_EQ(rig.state.FirstVisibleType, 23);

  rig.parts.types.Scroll_MouseDown(true, true);
  rig.midi.clock.Advance(EditorState::kScrollMs * 30);
  EXPECT_EQ(rig.state.FirstVisibleType, 0);
  EXPECT_FALSE(rig.state.ScrollTimer().IsActive());
  EXPECT_EQ(rig.state.SubFxChecks->Selected(), 2);
  // A right button's press scrolls nothing by itself.
  rig.parts.types.Scroll_MouseDown(false, false);
  rig.midi.clock.Advance(EditorState::kScrollMs * 3);
  EXPECT_EQ(rig.state.FirstVisibleType, 0);
}

TEST(TypeSelector, ADoubleClickScrollsTwoMoreWithinTheList) {
  SelectorRig rig;
  rig.Edit(kGT6, 0);
  rig.Select(5);
  ASSERT_EQ(rig.state.PageCode, 615);
  TypeSelector& t = rig.parts.types;
  t.RightScroll_Click();
  t.RightScroll_DblClick();
  EXPECT_EQ(rig.state.FirstVisibleType, 3);
  t.RightScroll_Click();
  t.RightScroll_DblClick();
  EXPECT_EQ(rig.state.FirstVisibleType, 5);
  t.LeftScroll_Click();
  t.LeftScroll_DblClick();
  EXPECT_EQ(rig.state.FirstVisibleType, 2);
  // The GT-8's FX1 list ends at 11, its FX2 list at 22.
  rig.Edit(kGT8, 0);
  rig.Select(0);
  rig.state.FirstVisibleType = 10;
  t.RightScroll_DblClick();
  EXPECT_EQ(rig.state.FirstVisibleType, 11);
  rig.Select(7);
  rig.state.FirstVisibleType = 21;
  t.RightScroll_DblClick();
  EXPECT_EQ(rig.state.FirstVisibleType, 22);
}

TEST(TypeSelector, AGT5ListDoesNotScroll) {
  SelectorRig rig;
  rig.Edit(kGT5, 0);
  rig.Select(8);
  rig.parts.types.RightScroll_DblClick();
  EXPECT_EQ(rig.state.FirstVisibleType, 0);
  rig.parts.types.LeftScroll_Click();
  EXPECT_EQ(rig.state.FirstVisibleType, 0);
  EXPECT_FALSE(rig.shown.leftActive);
  EXPECT_FALSE(rig.shown.rightActive);
}

// An assign selector's caption is lit while its controller is switched on in the patch.
TEST(TypeSelector, TheAssignCaptionsAreLitForTheControllersSwitchedOn) {
  struct Row {
    int32_t model, block;
    std::vector<std::pair<int32_t, uint8_t>> bytes;
    std::vector<int> lit;
  };
  const Row rows[] = {
      {kGT3, 11, {{231, 1}, {246 + 16 * 3, 1}}, {0, 5}},
      {kGT5, 14, {{4, 1}, {5, 1}, {7, 2}}, {1, 2, 6}},
      {kGT5, 14, {{4, 8}, {7, 1}}, {0, 9}},
      {kGT6, 10, {{289, 1}, {298 + 12 * 7, 1}}, {1, 9}},
      {kGT8, 12, {{520, 1}, {523 + 17 * 2, 3}}, {0, 3}},
      {kGT10, 13, {{1370, 1}, {1370 + 16 * 7, 1}}, {0, 7}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.model);
    SelectorRig rig;
    rig.Edit(r.model, 0);
    for (auto [i, v] : r.bytes) rig.state.EditBuffer[static_cast<size_t>(i)] = v;
    rig.state.AssignChoice = 0;
    rig.Select(r.block);
    std::vector<int> lit;
    for (int i = 0; i < 11; ++i)
      if (rig.shown.lit[static_cast<size_t>(i)]) lit.push_back(i);
    EXPECT_EQ(lit, r.lit);
  }
}

// Only an assign selector's captions stand for controllers: a type selector's stay plain.
TEST(TypeSelector, ATypeSelectorsCaptionsAreNeverLit) {
  SelectorRig rig;
  rig.Edit(kGT8, 0);
  rig.state.EditBuffer[520] = 1;
  rig.Select(7);
  rig.parts.types.ShowTypeIndicators();
  EXPECT_EQ(std::count(rig.shown.lit.begin(), rig.shown.lit.end(), true), 0);
}

TEST(TypeSelector, TheGT3AssignSelectorShowsThePedalOrTheAssignChosen) {
  SelectorRig rig;
  rig.Edit(kGT3, 0);
  rig.state.AssignChoice = -2;
  rig.Select(11);
  ASSERT_EQ(rig.state.PageCode, 329);
  rig.state.page.SetRangePictureVisible(true);
  rig.calls.clear();
  rig.Choose(5);  // " 4 "
  EXPECT_EQ(rig.state.AssignChoice, 3);
  EXPECT_EQ(rig.state.page.knobs[0].tFormat, 10048);
  EXPECT_EQ(rig.state.PageCode, 331);
  EXPECT_TRUE(rig.state.page.rangePictureVisible);
  // The assign page built anew loads its assign as its last step.
  EXPECT_EQ(rig.Count("load assign"), 1);
  rig.Choose(6);  // " 5 " on the assign page: the assign is loaded into it
  EXPECT_EQ(rig.state.AssignChoice, 4);
  EXPECT_EQ(rig.state.page.knobs[0].tFormat, 10064);
  EXPECT_EQ(rig.state.PageCode, 331);
  EXPECT_EQ(rig.Count("load assign"), 2);
  rig.Choose(1);  // " CTL "
  EXPECT_EQ(rig.state.PageCode, 330);
  EXPECT_FALSE(rig.state.page.rangePictureVisible);
  // Nothing is written or sent, and no preset indicator changes on an assign page.
  EXPECT_TRUE(rig.Sent().empty());
  EXPECT_EQ(rig.Count("preset indicator"), 0);
}

TEST(TypeSelector, TheGT6AssignKnobTakesItsStride) {
  SelectorRig rig;
  rig.Edit(kGT6, 0);
  rig.state.AssignChoice = -1;
  rig.Select(10);
  ASSERT_EQ(rig.state.PageCode, 636);
  rig.Choose(4);  // " 3 "
  EXPECT_EQ(rig.state.page.knobs[0].tFormat, 10024);
  EXPECT_EQ(rig.state.PageCode, 637);
  rig.Choose(0);
  EXPECT_EQ(rig.state.PageCode, 635);
}

TEST(TypeSelector, TheGT8HasNoCTLChoice) {
  SelectorRig rig;
  rig.Edit(kGT8, 0);
  rig.state.AssignChoice = 4;
  rig.Select(12);
  ASSERT_EQ(rig.state.PageCode, 867);
  EXPECT_EQ(rig.state.SubFxChecks->Selected(), 5);
  rig.Choose(0);
  EXPECT_EQ(rig.state.PageCode, 866);
  rig.Choose(1);
  EXPECT_EQ(rig.state.AssignChoice, 0);
  EXPECT_EQ(rig.state.page.knobs[0].tFormat, 10000);
  EXPECT_EQ(rig.state.PageCode, 867);
  rig.calls.clear();
  rig.Choose(8);
  EXPECT_EQ(rig.state.AssignChoice, 7);
  EXPECT_EQ(rig.state.page.knobs[0].tFormat, 10119);
  EXPECT_EQ(rig.Count("load assign"), 1);
}

TEST(TypeSelector, AGT10AssignChoiceNeverChangesThePage) {
  SelectorRig rig;
  rig.Edit(kGT10, 0);
  rig.state.AssignChoice = 0;
  rig.Select(13);
  ASSERT_EQ(rig.state.PageCode, 1081);
  rig.calls.clear();
  for (int i : {5, 7, 1}) {
    rig.Choose(i);
    EXPECT_EQ(rig.state.AssignChoice, i);
    EXPECT_EQ(rig.state.page.knobs[0].tFormat, 10000 + 16 * i);
    EXPECT_EQ(rig.state.PageCode, 1081);
  }
  EXPECT_EQ(rig.Count("load assign"), 3);
  EXPECT_EQ(rig.Count("presets"), 0);
}

// Right after the window's activation the selector takes no clicks until the lock-out passed.
TEST(TypeSelector, ALockedSelectorTakesNoChoice) {
  SelectorRig rig;
  rig.Edit(kGT8, 0);
  rig.Select(1);
  rig.state.SubFxChecks->SetClickable(false);
  rig.Choose(1);
  EXPECT_EQ(rig.state.EditBuffer[132], 0);
  EXPECT_EQ(rig.state.PageCode, 822);
}

}  // namespace
}  // namespace tnr::testing
