#include <gtest/gtest.h>

#include <QSignalSpy>
#include <vector>

#include "ControlsTestSupport.h"
#include "controls/HSlider.h"
#include "foundation/ShellPainting.h"

namespace tnr {
namespace {

using testing::Picture;

struct Slider {
  HSliderModel model;
  std::vector<int32_t> changes;
  Slider(int32_t max, int32_t value) {
    model.Change = [this](int32_t v) { changes.push_back(v); };
    model.SetMax(max);
    model.SetValue(value);
    model.SetEnabled(true);
  }
};

TEST(HSliderModel, ValuePlacesTheKnob) {
  struct Case {
    int32_t max, value, left;
  } cases[] = {
      {127, 64, 816}, {31, 0, 0}, {31, 31, 1620}, {100, 50, 810}, {15, 1, 108},
      // No width: at the left.
      {0, 0, 0},      {-3, 2, 0},
      // Above Max the knob leaves the groove.
      {31, 62, 3240},
  };
  for (const Case& c : cases) {
    Slider s(c.max, c.value);
    EXPECT_EQ(s.model.Travel(), 1620);
    EXPECT_EQ(s.model.KnobLeft(), c.left) << c.max << " value " << c.value;
    EXPECT_TRUE(s.changes.empty());
  }
}

TEST(HSliderModel, DragGivesValue) {
  // The knob is taken 60 twips right of its left edge; t is where its left edge is dragged to.
  struct Case {
    int32_t max, t, value;
  } cases[] = {{127, 2000, 127}, {127, -50, 0}, {127, 816, 64}, {31, 810, 16}, {31, 27, 1},
               {31, 26, 0},      {0, 900, 0},   {-2, 900, 0}};
  for (const Case& c : cases) {
    Slider s(c.max, 0);
    s.model.MouseDown(MouseButton::Left, s.model.KnobLeft() + 60, 100);
    ASSERT_TRUE(s.model.Dragging());
    s.model.MouseMove(c.t + 60);
    EXPECT_EQ(s.model.Value(), c.value) << c.max << " t " << c.t;
    EXPECT_EQ(s.changes, c.value == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.value});
    s.model.MouseUp(MouseButton::Left);
    s.model.MouseMove(0);  // moves without a drag do nothing
    EXPECT_EQ(s.model.Value(), c.value);
  }
}

TEST(HSliderModel, StepsStayWithinTheRange) {
  enum Action { kPress, kTextLeft, kTextRight };
  struct Case {
    int32_t max, start;
    Action action;
    int32_t x, y;
    int32_t value;
  } cases[] = {
      {31, 10, kPress, 100, 100, 9},     // left of the knob
      {31, 0, kPress, 1500, 100, 1},     // right of it
      {31, 0, kPress, 30, 300, 1},       // under the knob's band: a step up
      {31, 31, kPress, 1700, 100, 31},   // on the knob at Max: a drag, no step
      {31, 31, kPress, 1000, 100, 30},
      {31, 0, kTextLeft, 0, 0, 0},       {31, 1, kTextLeft, 0, 0, 0},
      {31, 31, kTextRight, 0, 0, 31},    {31, 30, kTextRight, 0, 0, 31},
      {0, 0, kPress, 500, 100, 0},       // no width: nothing to step to
      // A value the host put outside the range steps into it.
      {31, 40, kPress, 100, 100, 31},    {31, -4, kTextRight, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Slider s(c.max, c.start);
    switch (c.action) {
      case kPress: s.model.MouseDown(MouseButton::Left, c.x, c.y); break;
      case kTextLeft: s.model.TextClick(MouseButton::Left); break;
      case kTextRight: s.model.TextClick(MouseButton::Other); break;
    }
    EXPECT_EQ(s.model.Value(), c.value) << c.start << " action " << c.action << " " << c.x << "," << c.y;
    const std::vector<int32_t> expected = c.value == c.start ? std::vector<int32_t>{} : std::vector<int32_t>{c.value};
    EXPECT_EQ(s.changes, expected) << c.start << " action " << c.action;
  }
}

TEST(HSliderModel, WaitsForEnabledAndHostWritesRaiseNothing) {
  HSliderModel m;
  EXPECT_EQ(m.Max(), 100);
  EXPECT_EQ(m.TFormat(), 2);
  EXPECT_FALSE(m.Enabled());
  std::vector<int32_t> changes;
  m.Change = [&changes](int32_t v) { changes.push_back(v); };
  m.MouseDown(MouseButton::Left, 1000, 100);
  m.TextClick(MouseButton::Other);
  m.MouseDown(MouseButton::Left, 30, 100);
  EXPECT_FALSE(m.Dragging());
  EXPECT_TRUE(changes.empty());

  std::vector<std::vector<int32_t>> asked;
  m.SetValueText([&asked](int32_t v, int32_t tf, int32_t pt) {
    asked.push_back({v, tf, pt});
    return "#" + std::to_string(v + 1);
  });
  m.SetValue(80);
  m.SetMax(50);  // the value follows
  EXPECT_EQ(m.Value(), 50);
  EXPECT_EQ(m.KnobLeft(), 1620);
  m.SetTFormat(-153);  // rewrites the text, always as model 3
  EXPECT_EQ(m.Text(), "#51");
  EXPECT_EQ(asked.back(), (std::vector<int32_t>{50, -153, 3}));
  EXPECT_TRUE(changes.empty());
}

TEST(HSliderModel, ColourTexts) {
  struct Case {
    const char* written;
    const char* read;
  } cases[] = {
      {"&H00FF00&", "&H00FF00&"}, {"255", "&H0000FF&"},      {"junk", "&H000000&"},  {"", "&H000000&"},
      {"&HFF", "&H0000FF&"},      {"&hff00ffx", "&HFF00FF&"}, {"16777215", "&HFFFFFF&"}, {"  42 7", "&H00002A&"},
      {"12.5", "&H00000C&"},      {"13.5", "&H00000E&"},      {"12.51", "&H00000D&"},   {"12.4", "&H00000C&"},
      {"-5", "&H000000&"},        {"&H", "&H000000&"},
      // Long numbers keep their last three bytes, without overflowing on the way.
      {"&H1234567&", "&H234567&"}, {"99999999999999999999", "&H0FFFFF&"},
  };
  for (const Case& c : cases) {
    HSliderModel m;
    m.SetTickColour(c.written);
    EXPECT_EQ(m.TickColour(), c.read) << c.written;
    m.SetBackColour(c.written);
    ASSERT_TRUE(m.Background().has_value());
    EXPECT_EQ(ColourText(*m.Background()), c.read) << c.written;
  }
  HSliderModel m;
  EXPECT_EQ(m.TickColour(), "&HFFFFFF&");
  EXPECT_FALSE(m.Background().has_value());
}

TEST(HSlider, TicksKnobAndBackground) {
  HSlider slider;
  EXPECT_EQ(slider.size(), QSize(171, 21));
  // Until one is written the background is the window's.
  EXPECT_EQ(slider.BackColour().toStdString(), ColourText(ToOleColour(slider.palette().color(QPalette::Window))));
  QImage image = Picture(slider);
  EXPECT_EQ(image.pixelColor(120, 10).alpha(), 0);
  for (int x : {4, 31, 58, 85, 112}) EXPECT_EQ(image.pixelColor(x, 19), QColor(Qt::white)) << x;
  slider.SetTickColour(QStringLiteral("&H00FF00&"));
  slider.SetBackColour(QStringLiteral("&H800000&"));
  EXPECT_EQ(slider.TickColour(), QStringLiteral("&H00FF00&"));
  EXPECT_EQ(slider.BackColour(), QStringLiteral("&H800000&"));
  image = Picture(slider);
  for (int x : {4, 31, 58, 85, 112}) EXPECT_EQ(image.pixelColor(x, 19), QColor(0, 255, 0)) << x;
  EXPECT_EQ(image.pixelColor(120, 10), QColor(0, 0, 128));  // OLE colours are blue, green, red
  // The knob's blue index line where the value puts it.
  for (auto [value, left] : {std::pair{0, 0}, {50, 810}, {100, 1620}}) {
    slider.SetValue(value);
    image = Picture(slider);
    const QColor index = image.pixelColor(left / 15 + 4, 8);
    EXPECT_GT(index.blue(), 150) << value;
    EXPECT_LT(index.red(), 90) << value;
  }
}

TEST(HSlider, PointerDrivesIt) {
  testing::TestWindow window(QSize(200, 60));
  auto* slider = new HSlider(&window.window());
  slider->move(10, 10);
  slider->show();
  slider->SetMax(31);
  slider->SetHelpId(12);
  QSignalSpy changes(slider, &HSlider::Change);
  QSignalSpy helps(slider, &HSlider::HelpRequest);
  window.Press(QPoint(10 + 4, 10 + 8));  // on the knob at 0
  window.Release(QPoint(10 + 4, 10 + 8));
  EXPECT_EQ(changes.count(), 0);  // a new slider waits for Enabled
  slider->SetEnabled(true);
  window.Press(QPoint(10 + 4, 10 + 8));
  window.Move(QPoint(10 + 58, 10 + 30));  // half way, below the slider
  window.Move(QPoint(195, 10));           // past the right end
  window.Release(QPoint(195, 10));
  ASSERT_EQ(changes.count(), 2);
  EXPECT_EQ(changes.at(0).at(0).toInt(), 16);
  EXPECT_EQ(changes.at(1).at(0).toInt(), 31);
  EXPECT_EQ(slider->Text(), QStringLiteral("31"));
  window.Click(QPoint(10 + 140, 10 + 8), Qt::LeftButton);   // the text: one down
  window.Click(QPoint(10 + 140, 10 + 8), Qt::RightButton);  // one up, no help
  window.Click(QPoint(10 + 20, 10 + 8), Qt::RightButton);   // the groove: help
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(slider->Value(), 31);
  ASSERT_EQ(helps.count(), 1);
  EXPECT_EQ(helps.at(0).at(0).toInt(), 12);
}

}  // namespace
}  // namespace tnr
