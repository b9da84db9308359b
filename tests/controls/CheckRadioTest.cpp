/*
 * Tests cCheckRadio through fake pictures and labels that only record what the control last pushed
 * to them. Group owns the fakes, hands the control raw pointers to them, sets the style and
 * selection, and logs every Click callback. Each test then drives the control by selection, hover,
 * press, enabling, placing, showing and texts. It checks the glyph numbers, places, visibility and
 * texts the fakes ended with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/CheckRadio.h"

namespace tnr {
namespace {

// Fields start at -1 and true, so a test can tell a value the control never set, as the unset
// group at the end of Layout does.
struct FakePicture : CheckRadioPicture {
  int32_t glyph = -1, top = -1, left = -1;
  bool visible = true, toolTip = true;
  void ShowGlyph(int32_t g) override { glyph = g; }
  void SetTop(int32_t t) override { top = t; }
  void SetLeft(int32_t l) override { left = l; }
  void SetVisible(bool v) override { visible = v; }
  bool Visible() const override { return visible; }
  void ClearToolTip() override { toolTip = false; }
};

struct FakeLabel : CheckRadioLabel {
  int32_t top = -1, left = -1;
  bool visible = true;
  std::string text;
  void SetTop(int32_t t) override { top = t; }
  void SetLeft(int32_t l) override { left = l; }
  void SetVisible(bool v) override { visible = v; }
  void SetText(const std::string& t) override { text = t; }
  // A fixed 600 by 195 twips box at wherever the control last placed the label.
  TwipsRect Bounds() const override { return {left, top, 600, 195}; }
};

// A group over `pictures` pictures and `labels` labels, set up with `choices` choices.
struct Group {
  // Each fake lives in its own heap block, so the raw pointers given to the control stay valid as
  // the vectors grow. Both vectors are declared before cr, so cr is destroyed first.
  std::vector<std::unique_ptr<FakePicture>> pictures;
  std::vector<std::unique_ptr<FakeLabel>> labels;
  cCheckRadio cr;
  std::vector<int16_t> clicks;
  Group(int pictureCount, int labelCount, int32_t choices, int32_t selected = 0) {
    std::vector<CheckRadioPicture*> imgs;
    std::vector<CheckRadioLabel*> lbls;
    for (int i = 0; i < pictureCount; ++i) imgs.push_back(pictures.emplace_back(std::make_unique<FakePicture>()).get());
    for (int i = 0; i < labelCount; ++i) lbls.push_back(labels.emplace_back(std::make_unique<FakeLabel>()).get());
    // Set before SetSelected, yet the checks on clicks show that the constructor's SetSelected
    // adds nothing to the log.
    cr.Click = [this](int16_t i) { clicks.push_back(i); };
    cr.SetMyImages(imgs);
    cr.SetMyTexts(lbls);
    // The second number is the horizontal spacing and the third the vertical one (Layout reads 240
    // back through VSpacing).
    cr.SetStyle(choices, 210, 240);
    cr.SetSelected(selected);
  }
  // The last glyph shown on each picture, in choice order, or -1 where none was shown.
  std::vector<int32_t> Glyphs() const {
    std::vector<int32_t> g;
    for (const auto& p : pictures) g.push_back(p->glyph);
    return g;
  }
};

// With one choice the control behaves as a check box: a click toggles it and reports the new
// state, 1 and then 0.
TEST(cCheckRadio, CheckBoxClicks) {
  Group box(1, 1, 1, 0);
  EXPECT_EQ(box.cr.Selected(), 0);
  EXPECT_EQ(box.Glyphs(), std::vector<int32_t>{0});
  box.cr.ClickOn();
  EXPECT_EQ(box.cr.Selected(), 1);
  EXPECT_EQ(box.Glyphs(), std::vector<int32_t>{1});
  box.cr.ClickOn(-1);
  EXPECT_EQ(box.cr.Selected(), 0);
  box.cr.ClickOn(1);  // beyond the one choice: nothing
  EXPECT_EQ(box.clicks, (std::vector<int16_t>{1, 0}));
  // Anything but 0 checks it.
  for (auto [given, read] : {std::pair{5, 1}, {0, 0}, {-3, 1}}) {
    box.cr.SetSelected(given);
    EXPECT_EQ(box.cr.Selected(), read) << given;
  }
}

// With several choices a click reports the choice it selects. ClickOn(-1) falls back to the
// hovered choice.
TEST(cCheckRadio, RadioGroupClicks) {
  Group radio(3, 3, 3, 1);
  EXPECT_EQ(radio.Glyphs(), (std::vector<int32_t>{0, 1, 0}));
  radio.cr.ClickOn(1);  // already selected
  radio.cr.ClickOn(5);  // no such choice
  radio.cr.ClickOn(-1);  // nothing hovered
  EXPECT_TRUE(radio.clicks.empty());
  radio.cr.SetMouseOver(2);
  radio.cr.ClickOn(-1);
  EXPECT_EQ(radio.clicks, std::vector<int16_t>{2});
  EXPECT_EQ(radio.cr.Selected(), 2);
  radio.cr.ClickOn(0);
  EXPECT_EQ(radio.clicks, (std::vector<int16_t>{2, 0}));
  EXPECT_EQ(radio.Glyphs(), (std::vector<int32_t>{1, 0, 0}));

  Group four(4, 4, 4);
  // A value past the last choice selects the last one (9 becomes 3), and -1 selects none.
  four.cr.SetSelected(9);
  EXPECT_EQ(four.cr.Selected(), 3);
  EXPECT_EQ(four.Glyphs(), (std::vector<int32_t>{0, 0, 0, 1}));
  four.cr.SetSelected(-1);
  EXPECT_EQ(four.cr.Selected(), -1);
  EXPECT_EQ(four.Glyphs(), (std::vector<int32_t>{0, 0, 0, 0}));
}

// The table shows how the glyphs combine. Choice 1 is selected (1), a hovered choice adds 4 (4, or
// 5 when it is the selected one), and a press adds 4 more (8, 9). When disabled, the selected
// choice shows 2.
TEST(cCheckRadio, HoverPressAndDisabled) {
  struct Case {
    bool enabled, clickable;
    int16_t over;
    bool press;
    std::vector<int32_t> glyphs;
  } cases[] = {
      {true, true, 2, false, {0, 1, 4}},
      {true, true, 1, false, {0, 5, 0}},
      {true, true, 2, true, {0, 1, 8}},
      {true, true, 1, true, {0, 9, 0}},
      {true, true, 3, true, {0, 1, 0}},   // no such choice
      {true, false, 2, true, {0, 1, 0}},  // not clickable
      {false, true, 2, true, {0, 2, 0}},  // disabled: the selected one grey
  };
  for (const Case& c : cases) {
    Group g(3, 3, 3, 1);
    g.cr.SetClickable(c.clickable);
    g.cr.SetEnabled(c.enabled);
    g.cr.SetMouseOver(c.over);
    if (c.press) g.cr.MouseDown();
    EXPECT_EQ(g.Glyphs(), c.glyphs) << c.enabled << c.clickable << " over " << c.over << " press " << c.press;
    g.cr.ClickOn(-1);
    // A click is logged only for a live hover that is not on the already selected choice 1.
    const bool live = c.enabled && c.clickable && c.over != 3;
    EXPECT_EQ(g.clicks.size(), live && c.over != 1 ? 1u : 0u);
  }
  // Ending a hover restores the normal look; the earlier hovered choice is not repainted by a
  // new hover (the hover routines end one before they start the next).
  Group g(3, 3, 3, 1);
  g.cr.SetMouseOver(1);
  g.cr.SetMouseOver(-1);
  EXPECT_EQ(g.Glyphs(), (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(g.cr.MouseOver(), -1);
  g.cr.SetMouseOver(0);
  g.cr.SetMouseOver(2);
  EXPECT_EQ(g.Glyphs(), (std::vector<int32_t>{4, 1, 4}));
  // Only the hovered choice 2 takes the pressed look.
  g.cr.MouseDown();
  EXPECT_EQ(g.Glyphs(), (std::vector<int32_t>{4, 1, 8}));
}

// The choices stack upwards from the group's top, choice 0 lowest. With four labels, choice 0 sits
// at 100 + 3 × 240 = 820. A fifth label is a heading at the top, and it moves every choice down by
// 270 (370 = 100 + 270).
TEST(cCheckRadio, Layout) {
  struct Case {
    int labels;
    int32_t vSpacing;
    int32_t headingTop;
    std::vector<int32_t> tops;  // choice 0 first
  } cases[] = {
      {4, 240, -1, {820, 580, 340, 100}},
      {5, 240, 100, {1090, 850, 610, 370}},
      {5, 0, 100, {370, 370, 370, 370}},  // the heading's step stands in for a spacing of 0
  };
  for (const Case& c : cases) {
    Group g(4, c.labels, 4);
    g.cr.SetStyle(4, 210, c.vSpacing);
    g.cr.SetTop(100);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(g.pictures[i]->top, c.tops[i]) << c.labels << " choice " << i;
      EXPECT_EQ(g.labels[i]->top, c.tops[i]) << c.labels << " choice " << i;
    }
    if (c.labels == 5) {
      EXPECT_EQ(g.labels[4]->top, c.headingTop);
    }
  }
  Group g(3, 4, 3);
  g.cr.SetStyle(3, 500);  // the vertical spacing stays
  EXPECT_EQ(g.cr.VSpacing(), 240);
  g.cr.SetLeft(60);
  // Pictures step by the horizontal spacing of 500 from the left of 60. Each label sits 240 to the
  // right of its picture, and the heading label stays at the group's left.
  const int32_t lefts[] = {60, 560, 1060};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g.pictures[i]->left, lefts[i]);
    EXPECT_EQ(g.labels[i]->left, lefts[i] + 240);
  }
  EXPECT_EQ(g.labels[3]->left, 60);

  // A group that is not set up ignores placing and showing.
  cCheckRadio unset;
  FakePicture p;
  std::vector<CheckRadioPicture*> imgs{&p};
  unset.SetMyImages(imgs);
  unset.SetTop(100);
  unset.SetLeft(100);
  unset.SetVisible(false);
  EXPECT_EQ(p.top, -1);
  EXPECT_EQ(p.left, -1);
  EXPECT_TRUE(p.visible);
}

TEST(cCheckRadio, VisibilityAndStyle) {
  // One more label than pictures, so the sixth label is the heading and is shown and hidden with
  // the group.
  Group g(5, 6, 5);  // with a heading
  g.cr.SetVisible(false);
  for (const auto& p : g.pictures) EXPECT_FALSE(p->visible);
  EXPECT_FALSE(g.labels[5]->visible);
  g.cr.SetVisible(true);
  EXPECT_TRUE(g.labels[5]->visible);
  g.cr.SetStyle(3);  // five reduced to three: 3 and 4 stay hidden
  const bool shown[] = {true, true, true, false, false};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g.pictures[i]->visible, shown[i]) << i;
    EXPECT_EQ(g.labels[i]->visible, shown[i]) << i;
  }
  g.cr.SetVisible(false);
  g.cr.SetStyle(5);  // hidden stays hidden
  for (const auto& p : g.pictures) EXPECT_FALSE(p->visible);
}

TEST(cCheckRadio, Texts) {
  Group g(3, 4, 3);
  g.cr.SetText({"Off", "On"});
  EXPECT_EQ(g.labels[0]->text, "Off");
  EXPECT_EQ(g.labels[1]->text, "On");
  EXPECT_EQ(g.labels[2]->text, "");
  const std::vector<std::string> texts{"a", "b", "c", "d", "Heading"};
  // Texts are taken from index 1 onward. A label beyond the pictures gets the last text, not the
  // next one. Afterwards the test expects the tool tips of pictures 0 and 1 cleared and that of
  // picture 2 kept.
  g.cr.SetTextEx(texts, 1);
  EXPECT_EQ(g.labels[0]->text, "b");
  EXPECT_EQ(g.labels[1]->text, "c");
  EXPECT_EQ(g.labels[2]->text, "d");
  EXPECT_EQ(g.labels[3]->text, "Heading");  // more labels than pictures: the last text
  EXPECT_FALSE(g.pictures[0]->toolTip);
  EXPECT_FALSE(g.pictures[1]->toolTip);
  EXPECT_TRUE(g.pictures[2]->toolTip);
  g.cr.SetTFormat(112);
  EXPECT_EQ(g.cr.TFormat(), 112);
}

}  // namespace
}  // namespace tnr
