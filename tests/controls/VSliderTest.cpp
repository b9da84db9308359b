#include <gtest/gtest.h>

#include <QSignalSpy>
#include <climits>
#include <vector>

#include "ControlsTestSupport.h"
#include "controls/VSlider.h"

namespace tnr {
namespace {

using testing::BlueRow;
using testing::Picture;

struct Fader {
  VSliderModel model;
  std::vector<int32_t> changes;
  Fader(int32_t min, int32_t max, int32_t value) {
    model.Change = [this](int32_t v) { changes.push_back(v); };
    model.SetMax(max);
    model.SetMin(min);
    model.SetValue(value);
    model.SetEnabled(true);
  }
  std::vector<int32_t> Expect(int32_t start, int32_t value) const {
    return value == start ? std::vector<int32_t>{} : std::vector<int32_t>{value};
  }
};

TEST(VSliderModel, ValuePlacesTheCap) {
  struct Case {
    int32_t min, max, value, top;
  } cases[] = {
      {0, 100, 50, 390}, {0, 100, 1, 772},  {0, 100, 0, 780},    {0, 100, 100, 0},  {0, 31, 16, 377},
      {10, 110, 60, 390}, {10, 110, 10, 780}, {10, 110, 110, 0},
      // No width: the cap stands at the bottom.
      {5, 5, 5, 780},    {5, 3, 4, 780},
      // Outside the range it leaves the groove.
      {0, 100, 150, -390},
  };
  for (const Case& c : cases) {
    Fader f(c.min, c.max, c.value);
    EXPECT_EQ(f.model.Travel(), 780);
    EXPECT_EQ(f.model.CapTop(), c.top) << c.min << ".." << c.max << " value " << c.value;
    EXPECT_TRUE(f.changes.empty());
  }
}

TEST(VSliderModel, DragGivesValue) {
  // The cap is taken 60 twips below its top; t is where its top is dragged to.
  struct Case {
    int32_t min, max, start, t, value;
  } cases[] = {
      {0, 100, 50, -100, 100}, {0, 100, 50, 900, 0},  {0, 100, 50, 390, 50}, {0, 100, 50, 195, 75},
      {0, 100, 50, 780, 0},    {0, 100, 50, 0, 100},  {0, 100, 50, 772, 1},
      {10, 110, 50, 390, 60},  {10, 110, 50, 0, 110}, {10, 110, 50, 780, 10}, {10, 110, 50, 2000, 10},
      {5, 5, 5, 0, 5},         {5, 3, 4, 0, 5},
  };
  for (const Case& c : cases) {
    Fader f(c.min, c.max, c.start);
    const int32_t top = f.model.CapTop();
    f.model.MouseDown(MouseButton::Left, 600, top + 60);
    ASSERT_TRUE(f.model.Dragging()) << c.start;
    EXPECT_FALSE(f.model.MouseMove(600, c.t + 60));
    EXPECT_EQ(f.model.Value(), c.value) << c.min << ".." << c.max << " t " << c.t;
    EXPECT_EQ(f.changes, f.Expect(c.start, c.value)) << c.t;
    f.model.MouseUp(MouseButton::Left);
    EXPECT_TRUE(f.model.MouseMove(600, 0));  // outside a drag: reported as passing over
    EXPECT_EQ(f.model.Value(), c.value);
  }
}

TEST(VSliderModel, StepsStayWithinTheRange) {
  enum Action { kPress, kTextLeft, kTextRight, kScroll };
  struct Case {
    int32_t min, max, start;
    Action action;
    int32_t x, y;  // the press, or the wheel's amount in x
    int32_t value;
  } cases[] = {
      {0, 100, 50, kPress, 645, 10, 51},    // above the cap
      {0, 100, 98, kPress, 645, 0, 99},     // (99's cap is painted from the first row)
      {0, 100, 50, kPress, 645, 930, 49},   // below it
      {0, 100, 0, kPress, 645, 930, 0},
      {0, 100, 50, kPress, 300, 450, 49},   // beside it, at its height
      {0, 100, 50, kPress, 300, 10, 51},    // beside it, higher up
      {10, 110, 10, kPress, 645, 930, 10},  {10, 110, 11, kPress, 645, 930, 10},
      {10, 110, 10, kTextLeft, 0, 0, 10},   {10, 110, 11, kTextLeft, 0, 0, 10},
      {10, 110, 110, kTextRight, 0, 0, 110}, {10, 110, 109, kTextRight, 0, 0, 110},
      {10, 110, 108, kScroll, 5, 0, 110},   {10, 110, 30, kScroll, -100, 0, 10},
      {10, 110, 30, kScroll, INT_MIN, 0, 10}, {10, 110, 30, kScroll, INT_MAX, 0, 110},
      {5, 3, 4, kScroll, -1, 0, 5},
      // A value the host put outside the range steps into it.
      {0, 100, 150, kPress, 645, 930, 100}, {0, 100, -20, kPress, 645, 10, 0},
      {0, 100, 150, kTextLeft, 0, 0, 100},
  };
  for (const Case& c : cases) {
    Fader f(c.min, c.max, c.start);
    switch (c.action) {
      case kPress: f.model.MouseDown(MouseButton::Left, c.x, c.y); break;
      case kTextLeft: f.model.TextClick(MouseButton::Left); break;
      case kTextRight: f.model.TextClick(MouseButton::Other); break;
      case kScroll: f.model.Scroll(c.x); break;
    }
    EXPECT_FALSE(f.model.Dragging());
    EXPECT_EQ(f.model.Value(), c.value) << c.start << " action " << c.action << " " << c.x << "," << c.y;
    EXPECT_EQ(f.changes, f.Expect(c.start, c.value)) << c.start << " action " << c.action;
  }
  // Other buttons start nothing on the groove.
  Fader f(0, 100, 50);
  f.model.MouseDown(MouseButton::Other, 645, 10);
  f.model.MouseDown(MouseButton::Other, 600, f.model.CapTop() + 10);
  EXPECT_FALSE(f.model.Dragging());
  EXPECT_TRUE(f.changes.empty());
}

TEST(VSliderModel, WaitsForEnabledAndIgnoresTheMouseWhileOff) {
  VSliderModel m;
  EXPECT_EQ(m.Max(), 100);
  EXPECT_EQ(m.LabelWidth(), -1);
  EXPECT_EQ(m.Text(), "0");
  EXPECT_FALSE(m.Enabled());
  std::vector<int32_t> changes;
  m.Change = [&changes](int32_t v) { changes.push_back(v); };
  auto tryAll = [&m] {
    m.MouseDown(MouseButton::Left, 645, 10);
    m.TextClick(MouseButton::Other);
    m.Scroll(3);
    m.MouseDown(MouseButton::Left, 600, m.CapTop() + 10);
  };
  tryAll();
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(m.Dragging());
  m.SetEnabled(true);
  m.SetOff(true);
  EXPECT_EQ(m.Text(), "off");
  tryAll();
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(m.MouseMove(10, 10));
  m.SetOff(false);
  tryAll();
  EXPECT_EQ(changes, (std::vector<int32_t>{1, 2, 5}));
  EXPECT_TRUE(m.Dragging());
}

TEST(VSliderModel, HostWritesAndTexts) {
  Fader f(0, 100, 80);
  f.model.SetValueText([](int32_t v, int32_t tf, int32_t pt) {
    return std::to_string(v) + "/" + std::to_string(tf) + "/" + std::to_string(pt);
  });
  EXPECT_EQ(f.model.Text(), "80/2/3");
  f.model.SetTFormat(9);
  f.model.SetPType(6);
  EXPECT_EQ(f.model.Text(), "80/2/3");  // neither rewrites the text
  f.model.SetMax(40);                   // the value follows, the cap is placed again
  EXPECT_EQ(f.model.Value(), 40);
  EXPECT_EQ(f.model.Text(), "40/9/6");
  EXPECT_EQ(f.model.CapTop(), 0);
  f.model.SetMin(45);
  EXPECT_EQ(f.model.Value(), 45);
  EXPECT_EQ(f.model.CapTop(), 780);  // no width: at the bottom
  f.model.SetOff(true);
  f.model.SetValue(20);  // a written value shows even while off
  EXPECT_EQ(f.model.Text(), "20/9/6");
  EXPECT_TRUE(f.changes.empty());
  f.model.SetMemLoc(-7);
  EXPECT_EQ(f.model.MemLoc(), -7);
}

TEST(VSliderModel, LabelLayoutsAndBlink) {
  struct Layout {
    int32_t given, kept, width, left;
  } layouts[] = {{-1, -1, 300, 495}, {0, 0, 630, 330}, {1, 1, 750, 270}, {2, 2, 870, 210},
                 {3, 3, 990, 150},   {7, 4, 1290, 0},  {-2, 4, 1290, 0}};
  VSliderModel m;
  for (const Layout& l : layouts) {
    m.SetLabelWidth(l.given);
    EXPECT_EQ(m.LabelWidth(), l.kept) << l.given;
    EXPECT_EQ(m.Label(), (TwipsRect{l.left, 960, l.width, 240})) << l.given;
    EXPECT_EQ(m.Box(), m.Label()) << l.given;
    EXPECT_EQ(m.Highlight(), (TwipsRect{l.left, 975, l.width, 210})) << l.given;
  }
  // The growing box: that of 3, with room six pixels further each side.
  m.SetLabelWidth(VSliderModel::kGrowingLabel);
  EXPECT_EQ(m.LabelWidth(), VSliderModel::kGrowingLabel);
  EXPECT_EQ(m.Box(), (TwipsRect{150, 960, 990, 240}));
  EXPECT_EQ(m.Label(), (TwipsRect{60, 960, 1170, 240}));
  EXPECT_EQ(m.Highlight(), (TwipsRect{150, 975, 990, 210}));
  // The fader keeps the alternation across RestoreColour.
  m.ToggleColour();
  EXPECT_TRUE(m.Blink().Shown(1));
  m.RestoreColour();
  EXPECT_FALSE(m.Blink().Transparent());
  EXPECT_FALSE(m.Blink().Shown(0) || m.Blink().Shown(1));
  m.ToggleColour();
  EXPECT_TRUE(m.Blink().Shown(0));
  EXPECT_FALSE(m.Blink().Shown(1));
}

TEST(VSlider, CapWhereTheValuePutsIt) {
  VSlider fader;
  EXPECT_EQ(fader.size(), QSize(86, 81));
  for (auto [value, top] : {std::pair{0, 780}, {50, 390}, {100, 0}}) {
    fader.SetValue(value);
    EXPECT_EQ(BlueRow(Picture(fader), 43), top / 15 + 4) << value;
  }
  // The groove is grey, the box in the window's colours with the text.
  const QImage image = Picture(fader);
  const QColor groove = image.pixelColor(36, 40);
  EXPECT_LT(std::abs(groove.red() - groove.blue()), 12);
  EXPECT_GT(groove.red(), 90);
  EXPECT_EQ(image.pixelColor(35, 66), fader.palette().color(QPalette::Base));
  fader.SetOff(true);
  EXPECT_EQ(fader.Text(), QStringLiteral("off"));
}

TEST(VSlider, PointerDrivesIt) {
  testing::TestWindow window(QSize(120, 120));
  auto* fader = new VSlider(&window.window());
  fader->move(10, 10);
  fader->show();
  fader->SetHelpId(77);
  QSignalSpy changes(fader, &VSlider::Change);
  QSignalSpy moves(fader, &VSlider::MouseMove);
  QSignalSpy helps(fader, &VSlider::HelpRequest);
  const QPoint cap(10 + 43, 10 + 52 + 4);  // the cap at 0
  window.Press(cap);
  window.Release(cap);
  EXPECT_EQ(changes.count(), 0);  // a new fader waits for Enabled
  EXPECT_GE(moves.count(), 1);    // but reports the pointer passing over
  fader->SetEnabled(true);
  window.Press(cap);
  moves.clear();
  window.Move(QPoint(10 + 43, 10 + 26 + 4));  // half way up
  window.Move(QPoint(100, 0));                // above the groove, beside the fader
  window.Release(QPoint(100, 0));
  ASSERT_EQ(changes.count(), 2);
  EXPECT_EQ(changes.at(0).at(0).toInt(), 50);
  EXPECT_EQ(changes.at(1).at(0).toInt(), 100);
  EXPECT_EQ(moves.count(), 0);
  EXPECT_EQ(fader->Text(), QStringLiteral("100"));

  changes.clear();
  const QPoint text(10 + 43, 10 + 72);
  window.Click(text, Qt::LeftButton);
  window.Click(text, Qt::RightButton);  // a step up, no help
  window.Click(QPoint(10 + 43, 10 + 40), Qt::RightButton);
  ASSERT_EQ(changes.count(), 2);
  EXPECT_EQ(fader->Value(), 100);
  ASSERT_EQ(helps.count(), 1);
  EXPECT_EQ(helps.at(0).at(0).toInt(), 77);
}

// Steps of under a pixel (0..64 over the 52-pixel travel, the GT-10's knob functions): a press on
// any row of the cap as it is painted takes the cap and changes nothing; the row above it steps up
// and the row below it steps down, whatever pixel the cap's exact top falls in.
TEST(VSlider, APressOnTheCapAsPaintedTakesItAtEveryValue) {
  testing::TestWindow window(QSize(120, 120));
  auto* fader = new VSlider(&window.window());
  fader->move(10, 10);
  fader->show();
  fader->SetMax(64);
  fader->SetEnabled(true);
  QSignalSpy changes(fader, &VSlider::Change);
  for (int value = 0; value <= 64; ++value) {
    fader->SetValue(value);
    const int top = BlueRow(Picture(*fader), 43) - 4;  // the cap's first painted row
    const auto press = [&](int row) {
      changes.clear();
      window.Press(QPoint(10 + 43, 10 + row));
      window.Release(QPoint(10 + 43, 10 + row));
      const int now = fader->Value();
      fader->SetValue(value);
      return now;
    };
    for (int row = top; row < top + 9; ++row) {
      ASSERT_EQ(press(row), value) << "value " << value << ", row " << row - top << " of the cap";
      ASSERT_EQ(changes.count(), 0);
    }
    if (top > 0) {
      EXPECT_EQ(press(top - 1), value + 1) << value;
    }
    if (value > 0) {
      EXPECT_EQ(press(top + 9), value - 1) << value;
    }
  }
}

}  // namespace
}  // namespace tnr
