#include <gtest/gtest.h>

#include <QSignalSpy>
#include <vector>

#include "ControlsTestSupport.h"
#include "controls/XPSlider.h"

namespace tnr {
namespace {

using testing::AverageColour;
using testing::Near;
using testing::Picture;

struct Bar {
  XPSliderModel model;
  std::vector<int32_t> changes;
  Bar() {
    model.Change = [this](int32_t v) { changes.push_back(v); };
  }
  Bar(int32_t height, int32_t extent, int32_t max, int32_t value) : Bar() {
    model.SetExtent(extent);
    model.SetMax(max);
    model.SetValue(value);
    model.ReDraw(height);
    changes.clear();
  }
};

TEST(XPSliderModel, GripSizeAndPlace) {
  struct Case {
    int32_t height, extent, max, value;
    int32_t track, grip, filler, travel, top;
  } cases[] = {
      // Half the content visible: half the track.
      {3885, 16, 8, 0, 3375, 1680, 720, 1680, 255},
      {3885, 16, 8, 3, 3375, 1680, 720, 1680, 885},
      {3885, 16, 8, 8, 3375, 1680, 720, 1680, 1935},
      // No extent, and a grip that would be shorter than 360: both 360 high.
      {3885, 0, 8, 0, 3375, 360, 60, 3000, 255},
      {3885, 1000, 990, 0, 3375, 360, 60, 3000, 255},
      // Just above the floor the fillers grow.
      {3885, 3375, 2985, 0, 3375, 390, 75, 2970, 255},
      // The grip moves in whole pixels.
      {3885, 3375, 3015, 1, 3375, 360, 60, 3000, 255},
      {3885, 3375, 400, 1, 3375, 2970, 1365, 390, 255},
      // No range: the grip stays below the up arrow.
      {3885, 16, 0, 5, 3375, 3390, 1575, -30, 255},
  };
  for (const Case& c : cases) {
    Bar b(c.height, c.extent, c.max, c.value);
    const std::string name = std::to_string(c.extent) + "/" + std::to_string(c.max) + "/" + std::to_string(c.value);
    EXPECT_EQ(b.model.TrackLength(), c.track) << name;
    EXPECT_EQ(b.model.Grip().height, c.grip) << name;
    EXPECT_EQ(b.model.Grip().filler, c.filler) << name;
    EXPECT_EQ(b.model.Travel(), c.travel) << name;
    EXPECT_EQ(b.model.Grip().top, c.top) << name;
  }
  // Halves go to the even pixel: 0.5 is 0, 1.5 and 2.5 are 2.
  Bar half(3885, 3375, 400, 0);
  EXPECT_EQ(half.model.Travel(), 390);
  half.model.SetMax(52);  // 390 * v / 52 / 15 = v / 2
  for (auto [value, top] : {std::pair{1, 255}, {3, 285}, {5, 285}, {7, 315}}) {
    half.model.SetValue(value);
    EXPECT_EQ(half.model.Grip().top, top) << value;
  }
}

TEST(XPSliderModel, ThemeRangeAndValue) {
  XPSliderModel m;
  EXPECT_EQ(m.VisualTheme(), 0);
  for (auto [given, kept] : {std::pair{1, 1}, {2, 2}, {0, 0}, {3, 3}, {7, 3}, {-1, 3}}) {
    m.SetVisualTheme(given);
    EXPECT_EQ(m.VisualTheme(), kept) << given;
  }
  EXPECT_EQ(m.Extent(), 500);
  EXPECT_EQ(m.Max(), 100);
  EXPECT_EQ(m.SmallChange(), 1);
  EXPECT_EQ(m.LargeChange(), 25);

  Bar b(3885, 200, 100, 80);
  const int32_t top = b.model.Grip().top;
  b.model.SetMax(50);
  EXPECT_EQ(b.model.Value(), 50);
  EXPECT_TRUE(b.changes.empty());
  EXPECT_EQ(b.model.Grip().top, top);  // until the next ReDraw or change
  b.model.SetValue(20);  // the owner's value also raises Change
  EXPECT_EQ(b.changes, std::vector<int32_t>{20});
  EXPECT_NE(b.model.Grip().top, top);
}

TEST(XPSliderModel, ArrowsRepeat) {
  Bar b(3885, 16, 8, 7);
  b.model.SetSmallChange(1);
  b.model.MouseDown(MouseButton::Left, 3885 - 100);  // the down arrow
  EXPECT_EQ(b.changes, std::vector<int32_t>{8});
  EXPECT_TRUE(b.model.TimerOn());
  EXPECT_EQ(b.model.TimerInterval(), 500);
  // Held at max, every repeat still reports the value.
  b.model.TimerTick();
  EXPECT_EQ(b.model.TimerInterval(), 50);
  EXPECT_TRUE(b.model.TimerOn());
  b.model.TimerTick();
  b.model.TimerTick();
  EXPECT_EQ(b.changes, (std::vector<int32_t>{8, 8, 8, 8}));
  b.model.MouseUp();
  EXPECT_FALSE(b.model.TimerOn());
  EXPECT_EQ(b.model.TimerInterval(), 500);

  b.changes.clear();
  b.model.SetSmallChange(5);
  b.model.MouseDown(MouseButton::Left, 0);  // the up arrow: 8 - 5, then not below 0
  b.model.TimerTick();
  b.model.TimerTick();
  EXPECT_EQ(b.changes, (std::vector<int32_t>{3, 0, 0}));
  EXPECT_EQ(b.model.Grip().top, 255);
  b.model.MouseUp();

  b.changes.clear();
  b.model.MouseDown(MouseButton::Other, 0);
  b.model.MouseDown(MouseButton::Other, 3885 - 100);
  EXPECT_TRUE(b.changes.empty());
  EXPECT_FALSE(b.model.TimerOn());
}

TEST(XPSliderModel, TrackPages) {
  struct Case {
    int32_t value, y;
    int32_t expected;
  } cases[] = {
      {10, 300, 0},     // above the grip: 10 - 25, not below 0
      {60, 300, 35},
      {60, 3500, 85},   // below it
      {90, 3500, 100},  // not above max
  };
  for (const Case& c : cases) {
    Bar b(3885, 200, 100, c.value);
    b.model.SetLargeChange(25);
    b.model.MouseDown(MouseButton::Left, c.y);
    EXPECT_EQ(b.changes, std::vector<int32_t>{c.expected}) << c.value << " at " << c.y;
    EXPECT_FALSE(b.model.TimerOn());  // track clicks do not repeat
    b.model.MouseUp();
  }
  Bar right(3885, 200, 100, 60);
  right.model.MouseDown(MouseButton::Other, 300);
  EXPECT_TRUE(right.changes.empty());
}

TEST(XPSliderModel, DragsTheGrip) {
  Bar b(3885, 16, 8, 0);  // grip 255..1935, travel 1680
  b.model.MouseDown(MouseButton::Left, 400);
  EXPECT_TRUE(b.model.Dragging());
  EXPECT_TRUE(b.changes.empty());
  b.model.MouseMove(410);  // not yet a new value
  EXPECT_TRUE(b.changes.empty());
  b.model.MouseMove(400 + 840);  // halfway down the travel
  EXPECT_EQ(b.model.Value(), 4);
  b.model.MouseMove(5000);  // past the bottom: max
  b.model.MouseMove(-500);  // past the top: 0
  EXPECT_EQ(b.changes, (std::vector<int32_t>{4, 8, 0}));
  b.model.MouseUp();
  EXPECT_FALSE(b.model.Dragging());
  b.model.MouseMove(1200);
  EXPECT_EQ(b.changes.size(), 3u);

  // No range: a drag keeps the value at 0.
  Bar none(3885, 16, 0, 0);
  none.model.MouseDown(MouseButton::Left, 400);
  none.model.MouseMove(2000);
  EXPECT_TRUE(none.changes.empty());

  // A bar too short for its grip leaves no travel: the drag does nothing.
  Bar shortBar(600, 0, 10, 0);
  EXPECT_LT(shortBar.model.Travel(), 0);
  shortBar.model.MouseDown(MouseButton::Left, 300);
  EXPECT_TRUE(shortBar.model.Dragging());
  shortBar.model.MouseMove(320);
  shortBar.model.MouseMove(100);
  EXPECT_TRUE(shortBar.changes.empty());
}

TEST(XPSlider, ColourSetsAverageTheirColours) {
  struct Set {
    QColor arrows, grip, track;
  } sets[] = {
      {{180, 197, 232}, {189, 208, 245}, {247, 247, 242}},
      {{182, 194, 164}, {166, 180, 139}, {247, 247, 242}},
      {{189, 189, 197}, {190, 192, 201}, {242, 243, 247}},
      {{180, 196, 216}, {177, 195, 216}, {237, 244, 255}},
  };
  for (int set = 0; set < 4; ++set) {
    XPSlider bar;
    bar.resize(17, 259);
    bar.SetVisualTheme(set);
    bar.SetExtent(16);
    bar.SetMax(8);
    bar.SetValue(0);
    bar.ReDraw();  // a grip of 112 pixels from y 17: cap 4, filler 48, centre 8
    const QImage image = Picture(bar);
    ASSERT_EQ(bar.Model().Grip().filler, 720);
    EXPECT_TRUE(Near(AverageColour(image, QRect(0, 0, 17, 17)), sets[set].arrows, 2)) << set;
    EXPECT_TRUE(Near(AverageColour(image, QRect(0, 242, 17, 17)), sets[set].arrows, 2)) << set;
    EXPECT_TRUE(Near(AverageColour(image, QRect(0, 17 + 4 + 48, 17, 8)), sets[set].grip, 2)) << set;
    EXPECT_TRUE(Near(AverageColour(image, QRect(0, 140, 17, 100)), sets[set].track, 2)) << set;
    // The grip's fillers are in its shades, not the track's.
    EXPECT_NE(image.pixelColor(8, 40), image.pixelColor(8, 200)) << set;
  }
}

TEST(XPSlider, PointerDrivesIt) {
  testing::TestWindow window(QSize(60, 300));
  auto* bar = new XPSlider(&window.window());
  bar->setGeometry(10, 10, 17, 259);
  bar->show();
  bar->SetExtent(16);
  bar->SetMax(8);
  bar->ReDraw();
  QSignalSpy changes(bar, &XPSlider::Change);
  window.Press(QPoint(18, 10 + 250));  // the down arrow
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).toInt(), 1);
  EXPECT_TRUE(bar->Timer1().isActive());
  EXPECT_EQ(bar->Timer1().interval(), 500);
  bar->Timer1Tick();
  EXPECT_EQ(bar->Value(), 2);
  EXPECT_EQ(bar->Timer1().interval(), 50);
  window.Release(QPoint(40, 290));  // let go anywhere
  EXPECT_FALSE(bar->Timer1().isActive());

  // Grab the grip and pull it to the bottom.
  changes.clear();
  const int gripTop = 10 + bar->Model().Grip().top / 15;
  window.Press(QPoint(18, gripTop + 5));
  EXPECT_EQ(changes.count(), 0);
  window.Move(QPoint(40, 295));
  EXPECT_EQ(bar->Value(), 8);
  window.Release(QPoint(40, 295));
  EXPECT_FALSE(bar->Model().Dragging());
}

}  // namespace
}  // namespace tnr
