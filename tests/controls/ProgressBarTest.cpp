/*
 * Tests the progress bar. For a track 3600 twips wide, it checks the model's filled width and its
 * three pieces. It checks which value changes ask for a redraw, and that a value of 100 or more
 * hides the bar. For the widget, it checks that pending events run only when something changed.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include "controls/ProgressBar.h"

namespace tnr {
namespace {

// The expected left, width and visibility of one of the model's three pieces; top and height are
// the same in every case, so they are checked on their own.
struct Piece {
  int32_t left, width;
  bool shown;
};

// Each drawn width is the value's share of the 3600-wide track, rounded to whole 15-twip pixels:
// 26.875% gives 967.5, which becomes 975. Below 960 the two ends split the width and the middle
// piece hides.
TEST(ProgressBarModel, FilledWidthsAndPieces) {
  struct Case {
    float value;
    int32_t drawn;
    Piece left, middle, right;
  } cases[] = {
      {50, 1800, {15, 480, true}, {495, 840, true}, {1335, 480, true}},
      {20, 720, {15, 360, true}, {0, 0, false}, {375, 360, true}},
      {0.3f, 15, {15, 7, true}, {0, 0, false}, {22, 7, true}},
      {26.875f, 975, {15, 480, true}, {495, 15, true}, {510, 480, true}},
      {99.9f, 3600, {15, 480, true}, {495, 2640, true}, {3135, 480, true}},
  };
  for (const Case& c : cases) {
    ProgressBarModel m;
    // Borders of 15 on each side leave a track 3600 wide and 225 high, starting at top 15.
    m.Resize(3630, 255, 15, 15);
    ASSERT_EQ(m.Track().width, 3600);
    EXPECT_TRUE(m.SetValue(c.value)) << c.value;
    EXPECT_TRUE(m.Visible()) << c.value;
    EXPECT_EQ(m.DrawnWidth(), c.drawn) << c.value;
    const Piece expected[] = {c.left, c.middle, c.right};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(m.Pieces()[i].shown, expected[i].shown) << c.value << " piece " << i;
      if (!expected[i].shown) continue;
      EXPECT_EQ(m.Pieces()[i].left, expected[i].left) << c.value << " piece " << i;
      EXPECT_EQ(m.Pieces()[i].width, expected[i].width) << c.value << " piece " << i;
      EXPECT_EQ(m.Pieces()[i].top, 15);
      EXPECT_EQ(m.Pieces()[i].height, 225);
    }
  }
}

TEST(ProgressBarModel, RedrawsOnlyWhatChanges) {
  ProgressBarModel m;
  m.Resize(3630, 255, 15, 15);
  EXPECT_FALSE(m.Visible());  // a new bar stands at 100
  EXPECT_EQ(m.Value(), 100);
  EXPECT_TRUE(m.SetValue(50));
  EXPECT_FALSE(m.SetValue(50));      // the same value again
  // 50.2% gives 1807.2, which is still 1800 after rounding.
  EXPECT_FALSE(m.SetValue(50.2f));   // the same whole pixels
  EXPECT_TRUE(m.SetValue(60));
  m.SetCaption("Sending");
  EXPECT_TRUE(m.SetValue(0));  // the pieces go, the bar stays
  EXPECT_TRUE(m.Visible());
  EXPECT_EQ(m.Caption(), "");
  for (const BarPiece& p : m.Pieces()) EXPECT_FALSE(p.shown);
  m.SetCaption("Done");
  EXPECT_TRUE(m.SetValue(140));
  EXPECT_FALSE(m.Visible());
  EXPECT_EQ(m.Value(), 100);
  EXPECT_EQ(m.Caption(), "");
  EXPECT_TRUE(m.SetValue(10));  // shown again
  EXPECT_TRUE(m.Visible());
  // A width at which nothing changes still counts when it shows the bar.
  EXPECT_TRUE(m.SetValue(100));
  EXPECT_TRUE(m.SetValue(10));
  // A new size lays the filled part out anew.
  m.Resize(1830, 255, 15, 15);
  EXPECT_EQ(m.DrawnWidth(), 180);
  EXPECT_EQ(m.Pieces()[2].left, 15 + 90);
}

TEST(ProgressBar, LetsPendingEventsRunWhenItChanges) {
  QWidget window;
  window.resize(300, 60);
  auto* bar = new ProgressBar(&window);
  bar->setGeometry(10, 10, 242, 17);
  window.show();
  EXPECT_FALSE(bar->isVisible());

  int ran = 0;
  QTimer::singleShot(0, [&ran] { ++ran; });
  bar->SetValue(30);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(ran, 1);
  QTimer::singleShot(0, [&ran] { ++ran; });
  bar->SetValue(30);  // nothing to draw: no turn of the event loop
  EXPECT_EQ(ran, 1);
  bar->SetValue(100);
  EXPECT_EQ(ran, 2);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->Value(), 100);
  bar->SetValue(10);
  EXPECT_TRUE(bar->isVisible());
}

}  // namespace
}  // namespace tnr
