#include <gtest/gtest.h>

#include <QSignalSpy>
#include <climits>

#include "ControlsTestSupport.h"
#include "controls/DblVSlider.h"
#include "controls/ValueArt.h"

namespace tnr {
namespace {

using testing::BlueRow;
using testing::Picture;

struct Range {
  DblVSliderModel model;
  int changes = 0;
  Range(int32_t max, int32_t lower, int32_t upper, bool nonOverlap = false) {
    model.Change = [this] { ++changes; };
    model.SetMax(max);
    model.SetMinValue(lower);
    model.SetMaxValue(upper);
    model.SetNonOverlap(nonOverlap);
  }
  // Takes a cap 50 twips below its top and drags its top to t.
  void Drag(int end, std::initializer_list<int32_t> tops) {
    const int32_t x = end == 0 ? 700 : 1000;
    model.MouseDown(MouseButton::Left, x, model.Cap(end).top + 50);
    ASSERT_TRUE(model.Dragging());
    for (int32_t t : tops) model.MouseMove(x, t + 50);
    model.MouseUp(MouseButton::Left);
  }
  std::pair<int32_t, int32_t> Ends() const { return {model.MinValue(), model.MaxValue()}; }
};

TEST(DblVSliderModel, EndsPlaceTheCaps) {
  struct Case {
    int32_t max, value, top;
  } cases[] = {
      {127, 0, 2340}, {127, 127, 0}, {100, 50, 1170}, {127, 64, 1161},
      // No width: at the bottom.
      {0, 0, 2340},   {-5, 3, 2340},
      // Above Max the cap leaves the groove.
      {100, 150, -1170},
  };
  for (const Case& c : cases) {
    Range r(c.max, c.value, c.value);
    EXPECT_EQ(r.model.Travel(), 2340);
    for (int end : {0, 1}) {
      EXPECT_EQ(r.model.Cap(end).top, c.top) << c.max << " value " << c.value;
      EXPECT_EQ(r.model.Cap(end).left, end == 0 ? 645 : 900);
    }
    EXPECT_EQ(r.changes, 0);
  }
}

TEST(DblVSliderModel, DragGivesValue) {
  struct Case {
    int32_t max, t, value;
  } cases[] = {{127, -300, 127}, {127, 3000, 0}, {127, 1170, 64}, {100, 1170, 50}, {100, 0, 100},
               {100, 2340, 0},   {0, 0, 0},      {-3, 0, 0}};
  for (const Case& c : cases) {
    for (int end : {0, 1}) {
      Range r(c.max, 20, 20);
      r.Drag(end, {c.t});
      EXPECT_EQ(end == 0 ? r.model.MinValue() : r.model.MaxValue(), c.value) << c.max << " t " << c.t;
      EXPECT_EQ(end == 0 ? r.model.MaxValue() : r.model.MinValue(), 20);
      EXPECT_EQ(r.changes, c.value == 20 ? 0 : 1);
    }
  }
}

TEST(DblVSliderModel, PressesActOnTheEndOnTheirSide) {
  // Clicks above both caps; outside the band beside the groove nothing happens.
  struct Case {
    int32_t x;
    std::pair<int32_t, int32_t> ends;
  } cases[] = {{659, {40, 80}}, {660, {41, 80}}, {899, {41, 80}}, {900, {40, 81}}, {1125, {40, 81}}, {1126, {40, 80}}};
  for (const Case& c : cases) {
    Range r(127, 40, 80);
    r.model.MouseDown(MouseButton::Left, c.x, 10);
    EXPECT_EQ(r.Ends(), c.ends) << c.x;
    EXPECT_EQ(r.changes, (c.ends == std::pair{40, 80} ? 0 : 1)) << c.x;
  }
  // Below a cap it steps down, not below 0; above, not above Max.
  Range r(127, 0, 127);
  r.model.MouseDown(MouseButton::Left, 700, 2500);
  r.model.MouseDown(MouseButton::Left, 1000, 2500);
  EXPECT_EQ(r.Ends(), (std::pair{0, 126}));
  r.model.MouseDown(MouseButton::Left, 1000, r.model.DrawnCap(1).top - 1);
  r.model.MouseDown(MouseButton::Left, 1000, r.model.DrawnCap(1).top - 1);
  EXPECT_EQ(r.Ends(), (std::pair{0, 127}));
  EXPECT_EQ(r.changes, 2);
  EXPECT_FALSE(r.model.Dragging());
}

TEST(DblVSliderModel, NonOverlapPushesTheOtherEnd) {
  struct Case {
    bool nonOverlap;
    int end;
    int32_t t;
    std::pair<int32_t, int32_t> ends;
  } cases[] = {
      {true, 0, -500, {126, 127}},  // the lower end to the top pushes the upper one to Max
      {true, 1, 5000, {0, 1}},      // the upper end to the bottom pushes the lower one to 0
      {true, 0, 1170, {64, 80}},    // no push needed
      {false, 0, -500, {127, 80}},  // without it the ends pass each other
      {false, 1, 5000, {40, 0}},
  };
  for (const Case& c : cases) {
    Range r(127, 40, 80, c.nonOverlap);
    r.Drag(c.end, {c.t});
    EXPECT_EQ(r.Ends(), c.ends) << c.nonOverlap << " end " << c.end;
    EXPECT_EQ(r.changes, 1);
  }
  // Pushing along a drag, step by step: one Change per step.
  Range r(127, 40, 80, true);
  r.Drag(0, {1170, 700, 0});
  EXPECT_EQ(r.Ends(), (std::pair{126, 127}));
  EXPECT_EQ(r.changes, 3);
  // Ends the host left overlapping: the first step pushes the other end even when the dragged one
  // keeps its value, and the host hears of it.
  Range same(127, 50, 50, true);
  same.Drag(0, {same.model.Cap(0).top + 2});
  EXPECT_EQ(same.Ends(), (std::pair{50, 51}));
  EXPECT_EQ(same.changes, 1);
  // Clicks and the wheel do not push.
  Range click(127, 5, 5, true);
  click.model.TextClick(1, MouseButton::Left);
  EXPECT_EQ(click.Ends(), (std::pair{5, 4}));
}

TEST(DblVSliderModel, MaxBringsTheEndsDown) {
  struct Case {
    bool nonOverlap;
    int32_t max;
    std::pair<int32_t, int32_t> ends;
  } cases[] = {{true, 10, {9, 10}}, {false, 10, {10, 10}}, {true, 25, {20, 25}}, {true, 100, {20, 30}}};
  for (const Case& c : cases) {
    Range r(127, 20, 30, c.nonOverlap);
    r.model.SetMax(c.max);
    EXPECT_EQ(r.Ends(), c.ends) << c.max;
    EXPECT_EQ(r.model.Cap(1).top, r.model.CapTopFor(c.ends.second));
    EXPECT_EQ(r.changes, 0);
  }
}

TEST(DblVSliderModel, TextClicksAndTheWheelStayWithinTheRange) {
  Range r(10, 0, 10);
  r.model.TextClick(0, MouseButton::Left);  // at 0: nothing
  r.model.TextClick(1, MouseButton::Other);  // at Max: nothing
  EXPECT_EQ(r.changes, 0);
  EXPECT_EQ(r.model.ActiveEnd(), 1);
  r.model.Scroll(-3);  // the active end: the upper one
  EXPECT_EQ(r.Ends(), (std::pair{0, 7}));
  r.model.TextClick(0, MouseButton::Other);
  r.model.Scroll(INT_MAX);
  EXPECT_EQ(r.Ends(), (std::pair{10, 7}));
  r.model.Scroll(INT_MIN);
  EXPECT_EQ(r.Ends(), (std::pair{0, 7}));
  EXPECT_EQ(r.changes, 4);
  // The pointer passing over makes the end on its side active.
  EXPECT_TRUE(r.model.MouseMove(950, 100));
  EXPECT_EQ(r.model.ActiveEnd(), 1);
  EXPECT_TRUE(r.model.MouseMove(899, 100));
  EXPECT_EQ(r.model.ActiveEnd(), 0);
  // A range with no width holds only 0.
  Range none(0, 3, 0);
  none.model.Scroll(2);
  EXPECT_EQ(none.Ends(), (std::pair{0, 0}));
  // Ends the host put outside the range step into it, by the text or beside the cap.
  Range outside(10, -4, 50);
  outside.model.TextClick(1, MouseButton::Left);
  outside.model.MouseDown(MouseButton::Left, 700, 10);
  EXPECT_EQ(outside.Ends(), (std::pair{0, 10}));
  EXPECT_EQ(outside.changes, 2);
}

TEST(DblVSliderModel, DisabledSeesNothing) {
  Range r(127, 40, 80);
  r.model.SetEnabled(false);
  r.model.MouseDown(MouseButton::Left, 700, r.model.Cap(0).top + 10);
  EXPECT_FALSE(r.model.Dragging());
  r.model.MouseDown(MouseButton::Left, 700, 10);
  r.model.TextClick(0, MouseButton::Other);
  r.model.Scroll(5);
  EXPECT_FALSE(r.model.MouseMove(1000, 10));
  EXPECT_EQ(r.model.ActiveEnd(), 0);
  EXPECT_EQ(r.changes, 0);
  EXPECT_EQ(r.Ends(), (std::pair{40, 80}));
}

TEST(DblVSliderModel, TextsLayoutsAndMarker) {
  DblVSliderModel m;
  EXPECT_EQ(m.Max(), 127);
  EXPECT_TRUE(m.Enabled());
  EXPECT_EQ(m.Text(0), "0");
  m.SetValueText([](int32_t v, int32_t tf, int32_t pt) {
    return std::to_string(v) + "/" + std::to_string(tf) + "/" + std::to_string(pt);
  });
  m.SetMinValue(4);
  EXPECT_EQ(m.Text(0), "4/2/3");
  EXPECT_EQ(m.Text(1), "0/2/3");
  m.SetPType(10);
  EXPECT_EQ(m.Text(0), "4/2/3");  // the model does not rewrite them
  m.SetTFormat(66);               // the format does, both
  EXPECT_EQ(m.Text(0), "4/66/10");
  EXPECT_EQ(m.Text(1), "0/66/10");

  struct Layout {
    int32_t given, kept, width, left;
  } layouts[] = {{0, 0, 660, 240}, {1, 1, 780, 120}, {2, 2, 900, 0}, {5, 2, 900, 0}};
  for (const Layout& l : layouts) {
    m.SetLabelWidth(l.given);
    EXPECT_EQ(m.LabelWidth(), l.kept);
    EXPECT_EQ(m.Label(0), (TwipsRect{l.left, 2520, l.width, 255})) << l.given;
    EXPECT_EQ(m.Label(1), (TwipsRect{900, 2520, l.width, 255})) << l.given;
    EXPECT_EQ(m.Box(0), m.Label(0));
    EXPECT_EQ(m.Inset(), 0);
  }
  // The growing boxes: the widest, with room for two lines, outwards from the groove's middle.
  m.SetLabelWidth(DblVSliderModel::kGrowingLabel);
  EXPECT_EQ(m.LabelWidth(), DblVSliderModel::kGrowingLabel);
  EXPECT_EQ(m.Box(0), (TwipsRect{0, 2520, 900, 255}));
  EXPECT_EQ(m.Box(1), (TwipsRect{900, 2520, 900, 255}));
  EXPECT_EQ(m.Label(0), (TwipsRect{-225, 2520, 1125, 330}));
  EXPECT_EQ(m.Label(1), (TwipsRect{900, 2520, 1125, 330}));
  EXPECT_EQ(m.Inset(), 225);
  EXPECT_EQ(m.Width(), 2025);
  EXPECT_EQ(m.Height(), 2850);
  EXPECT_EQ(m.VLine(), -1);
  for (auto [given, read] : {std::pair{1500, 1500}, {0, 0}, {-1, -1}, {135, 135}}) {
    m.SetVLine(given);
    EXPECT_EQ(m.VLine(), read) << given;
  }
}

TEST(DblVSlider, CapsAndMarkerWhereTheyBelong) {
  DblVSlider range;
  EXPECT_EQ(range.size(), QSize(120, 186));
  range.SetMaxValue(127);
  range.SetMinValue(64);
  QImage image = Picture(range);
  EXPECT_EQ(BlueRow(image, 50), 1161 / 15 + 4);  // the lower cap, left
  EXPECT_EQ(BlueRow(image, 68), 4);              // the upper one, right
  const QColor groove = image.pixelColor(52, 100);
  EXPECT_GT(groove.green(), groove.red() + 15);  // dark green
  EXPECT_LT(groove.green(), 140);
  range.SetVLine(1500);
  image = Picture(range);
  for (int y : {0, 90, 185}) EXPECT_LT(image.pixelColor(100, y).lightness(), 60) << y;
  range.SetVLine(-1);
  EXPECT_EQ(Picture(range).pixelColor(100, 90).alpha(), 0);
}

TEST(DblVSlider, PointerDrivesIt) {
  testing::TestWindow window(QSize(160, 220));
  auto* range = new DblVSlider(&window.window());
  range->move(10, 10);
  range->show();
  range->SetNonOverlap(true);
  range->SetMaxValue(100);
  QSignalSpy changes(range, &DblVSlider::Change);
  QSignalSpy moves(range, &DblVSlider::MouseMove);
  window.Move(QPoint(10 + 70, 10 + 100));
  EXPECT_GE(moves.count(), 1);
  EXPECT_EQ(range->Model().ActiveEnd(), 1);
  moves.clear();
  // The upper cap, from 100 down past the bottom: it stops at 1 and pushes nothing (the lower end
  // is at 0).
  const QPoint upper(10 + 68, 10 + range->Model().Cap(1).top / 15 + 4);
  window.Press(upper);
  moves.clear();  // the pointer came over the fader to press
  window.Move(QPoint(10 + 68, 10 + 200));
  window.Release(QPoint(10 + 68, 10 + 200));
  EXPECT_EQ(range->MaxValue(), 1);
  EXPECT_EQ(range->MinValue(), 0);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(moves.count(), 0);
  EXPECT_EQ(range->Text(1), QStringLiteral("1"));
  // The lower end's text: right one up.
  window.Click(QPoint(10 + 30, 10 + 175), Qt::RightButton);
  EXPECT_EQ(range->MinValue(), 1);
  EXPECT_EQ(changes.count(), 2);
}

// Each cap, at every value of 0..127 and of 0..200 (steps of under a pixel): a press on any row of
// the cap as it is painted takes it and changes nothing; the row above it steps its end up and the
// row below steps it down, whatever pixel the cap's exact top falls in.
TEST(DblVSlider, APressOnACapAsPaintedTakesItAtEveryValue) {
  testing::TestWindow window(QSize(140, 210));
  auto* range = new DblVSlider(&window.window());
  range->move(10, 10);
  range->show();
  QSignalSpy changes(range, &DblVSlider::Change);
  for (int32_t max : {127, 200}) {
    range->SetMax(max);
    for (int end : {0, 1}) {
      const int x = end == 0 ? 50 : 68;  // the caps' index lines
      const auto set = [&](int32_t v) { end == 0 ? range->SetMinValue(v) : range->SetMaxValue(v); };
      const auto get = [&] { return end == 0 ? range->MinValue() : range->MaxValue(); };
      for (int32_t value = 0; value <= max; ++value) {
        set(value);
        const int top = BlueRow(Picture(*range), x) - 4;  // the cap's first painted row
        const auto press = [&](int row) {
          changes.clear();
          window.Press(QPoint(10 + x, 10 + row));
          window.Release(QPoint(10 + x, 10 + row));
          const int32_t now = get();
          set(value);
          return now;
        };
        for (int row = top; row < top + 9; ++row) {
          ASSERT_EQ(press(row), value) << "end " << end << " of 0.." << max << " at " << value << ", row "
                                       << row - top << " of the cap";
          ASSERT_EQ(changes.count(), 0);
        }
        if (top > 0) {
          EXPECT_EQ(press(top - 1), value + 1) << end << " " << max << " " << value;
        }
        if (value > 0) {
          EXPECT_EQ(press(top + 9), value - 1) << end << " " << max << " " << value;
        }
      }
    }
  }
}

// The growing boxes: a long text grows the lower end's box to the left and the upper end's to
// the right, to two lines; the fader stays where it was placed, its caps and texts take the
// pointer there, and the grown box takes clicks.
TEST(DblVSlider, LongTextsGrowTheBoxesOutwards) {
  testing::TestWindow window(QSize(180, 220));
  auto* range = new DblVSlider(&window.window());
  range->MoveFader(30, 10);
  range->show();
  QFont font = range->font();
  font.setPointSizeF(9);
  range->setFont(font);
  range->SetValueText([](int32_t v, int32_t, int32_t) {
    return v == 1 ? std::string("dotted sixteenth note") : std::to_string(v);
  });
  range->SetLabelWidth(DblVSliderModel::kGrowingLabel);
  EXPECT_EQ(range->FaderPos(), QPoint(30, 10));
  EXPECT_EQ(range->pos(), QPoint(15, 10));
  EXPECT_EQ(range->size(), QSize(150, 190));
  range->SetMaxValue(100);
  // In the control's pixels the boxes stand at 15..74 and 75..134, from 168 down; points a few
  // pixels beyond them.
  const QPoint left(15 - 5, 175), right(134 + 5, 175), below(20, 168 + 17 + 2);
  QImage image = Picture(*range);
  EXPECT_EQ(image.pixelColor(left).alpha(), 0);
  EXPECT_EQ(image.pixelColor(below).alpha(), 0);
  range->SetMinValue(1);
  image = Picture(*range);
  EXPECT_EQ(image.pixelColor(left), image.pixelColor(20, 170));  // the box's ground
  EXPECT_EQ(image.pixelColor(below), image.pixelColor(20, 170));
  // As wide as its longest line needs, all of it left of the groove's middle.
  const ValueBoxText set = SetValueBoxText(font, QStringLiteral("dotted sixteenth note"), QRect(0, 0, 75, 22));
  int width = 0;
  for (const QString& l : set.lines) width = std::max(width, QFontMetrics(set.font).horizontalAdvance(l) + 4);
  EXPECT_EQ(image.pixelColor(75 - width + 1, 180), image.pixelColor(20, 170));
  range->SetMinValue(0);
  range->SetMaxValue(1);
  image = Picture(*range);
  EXPECT_EQ(image.pixelColor(left).alpha(), 0);
  EXPECT_EQ(image.pixelColor(right), image.pixelColor(20, 170));
  // The upper cap where it was: a drag from the top to the bottom puts its end at 0.
  range->SetMaxValue(100);
  window.Press(QPoint(30 + 68, 10 + range->Model().Cap(1).top / 15 + 4));
  window.Move(QPoint(30 + 68, 10 + 200));
  window.Release(QPoint(30 + 68, 10 + 200));
  EXPECT_EQ(range->MaxValue(), 0);
  // A right click left of the fader, on the lower end's grown box: one up.
  range->SetMinValue(1);
  window.Click(QPoint(30 - 10, 10 + 175), Qt::RightButton);
  EXPECT_EQ(range->MinValue(), 2);
}

}  // namespace
}  // namespace tnr
