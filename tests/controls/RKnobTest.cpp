#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "ControlsTestSupport.h"
#include "controls/RKnob.h"
#include "controls/ValueArt.h"
#include "model/DataTables.h"
#include "model/SystemDataStore.h"
#include "model/ValueFormatter.h"

namespace tnr {
namespace {

using testing::Near;
using testing::Picture;

// A drag point at an angle (degrees from straight down, clockwise on screen) and a distance from
// the knob's centre.
TwipsPoint AtAngle(double degrees, double r = 300) {
  const double a = degrees * std::numbers::pi / 180;
  return {static_cast<int32_t>(std::lround(375 - r * std::sin(a))),
          static_cast<int32_t>(std::lround(375 + r * std::cos(a)))};
}
// Points in the gap at the bottom, left and right of straight down.
constexpr TwipsPoint kGapLeft{300, 700};
constexpr TwipsPoint kGapRight{450, 700};

struct Knob {
  RKnobModel model;
  std::vector<int32_t> changes;
  Knob(int32_t min, int32_t max, int32_t value) {
    model.Change = [this](int32_t v) { changes.push_back(v); };
    model.SetMax(max);
    model.SetMin(min);
    model.SetValue(value);
  }
  void Press(TwipsPoint p) { model.MouseDown(MouseButton::Left, p.x, p.y); }
  void Move(TwipsPoint p) { model.MouseMove(p.x, p.y); }
};

TEST(RKnobModel, ValueTurnsThePointer) {
  struct Case {
    int32_t min, max, value;
    TwipsPoint pointer;
  } cases[] = {
      {0, 100, 0, {195, 481}},  {0, 100, 100, {405, 481}}, {0, 100, 50, {300, 90}},
      {0, 3, 1, {139, 165}},
      // The sweep runs from Min to Max, whatever Min is.
      {10, 110, 10, {195, 481}}, {10, 110, 110, {405, 481}}, {10, 110, 60, {300, 90}},
      // A range with no width keeps the pointer at the start of the sweep.
      {5, 5, 5, {195, 481}},    {5, 3, 4, {195, 481}},
      // Outside the range the pointer leaves the sweep.
      {0, 100, -10, {300, 510}},
  };
  for (const Case& c : cases) {
    Knob k(c.min, c.max, c.value);
    EXPECT_EQ(k.model.Pointer(), c.pointer) << c.min << ".." << c.max << " value " << c.value;
    EXPECT_EQ(k.model.Value(), c.value);
    EXPECT_TRUE(k.changes.empty());
  }
}

TEST(RKnobModel, PointGivesValue) {
  struct Case {
    int32_t min, max, start;
    TwipsPoint at;
    int32_t value;
  } cases[] = {
      {0, 100, 40, AtAngle(90), 20},     {0, 100, 40, AtAngle(180), 50},  {0, 100, 40, AtAngle(270), 80},
      // Just right of the gap the last slice is Max.
      {0, 100, 40, AtAngle(329.5), 100}, {0, 100, 40, kGapLeft, 0},       {0, 100, 40, kGapRight, 100},
      // Between the gap and the sweep's start: the first slice.
      {0, 100, 40, AtAngle(29.96, 30000), 0},
      // The dead spot at the centre.
      {0, 100, 40, {400, 400}, 40},
      {10, 110, 40, AtAngle(90), 30},    {10, 110, 40, AtAngle(180), 60}, {10, 110, 40, AtAngle(329.5), 110},
      {10, 110, 40, kGapLeft, 10},       {10, 110, 40, kGapRight, 110},
      {0, 1, 0, AtAngle(170), 0},        {0, 1, 0, AtAngle(190), 1},
      // No width: every point gives Min, also one the host put outside.
      {5, 5, 5, AtAngle(270), 5},        {5, 3, 4, AtAngle(180), 5},      {5, 3, 4, kGapRight, 5},
  };
  for (const Case& c : cases) {
    Knob k(c.min, c.max, c.start);
    k.Press(c.at);
    EXPECT_EQ(k.model.Value(), c.value) << c.min << ".." << c.max << " at " << c.at.x << "," << c.at.y;
    const std::vector<int32_t> expected =
        c.value == c.start ? std::vector<int32_t>{} : std::vector<int32_t>{c.value};
    EXPECT_EQ(k.changes, expected) << c.at.x << "," << c.at.y;
  }
}

TEST(RKnobModel, DragsDoNotJumpTheGap) {
  // From the minimum, points worth more than the middle are ignored until the pointer comes back.
  Knob fromMin(0, 100, 0);
  fromMin.Press(kGapLeft);
  EXPECT_EQ(fromMin.model.Pointer(), (TwipsPoint{195, 482}));
  for (TwipsPoint p : {kGapRight, AtAngle(300), AtAngle(200)}) fromMin.Move(p);
  EXPECT_TRUE(fromMin.changes.empty());
  EXPECT_EQ(fromMin.model.Pointer(), (TwipsPoint{195, 482}));  // ignored steps leave it
  fromMin.Move(AtAngle(170));
  fromMin.Move(AtAngle(300));
  EXPECT_EQ(fromMin.changes, (std::vector<int32_t>{47, 90}));

  Knob fromMax(0, 100, 100);
  fromMax.Press(kGapRight);
  for (TwipsPoint p : {kGapLeft, AtAngle(60), AtAngle(170)}) fromMax.Move(p);
  EXPECT_TRUE(fromMax.changes.empty());
  fromMax.Move(AtAngle(190));
  EXPECT_EQ(fromMax.changes, std::vector<int32_t>{53});

  // The middle is that of Min..Max: 60 for 10..110.
  Knob fromMin10(10, 110, 10);
  fromMin10.Press(AtAngle(182));
  EXPECT_TRUE(fromMin10.changes.empty());
  fromMin10.Move(AtAngle(180));
  EXPECT_EQ(fromMin10.changes, std::vector<int32_t>{60});

  // With two values there is no guard: straight across the gap.
  Knob two(0, 1, 0);
  two.Press(AtAngle(90));
  for (TwipsPoint p : {kGapRight, AtAngle(170), AtAngle(190)}) two.Move(p);
  EXPECT_EQ(two.changes, (std::vector<int32_t>{1, 0, 1}));

  // The same point twice is one step; after the release moves turn nothing.
  Knob k(0, 100, 40);
  k.Press(AtAngle(90));
  k.Move(AtAngle(90));
  k.model.MouseUp(MouseButton::Left);
  EXPECT_FALSE(k.model.Dragging());
  EXPECT_TRUE(k.model.MouseMove(AtAngle(270).x, AtAngle(270).y));  // reported as passing over
  EXPECT_EQ(k.changes, std::vector<int32_t>{20});
}

TEST(RKnobModel, QuantizeSnapsThePointer) {
  for (bool quantize : {false, true}) {
    Knob k(0, 100, 40);
    k.model.SetQuantize(quantize);
    k.Press(AtAngle(180));
    const TwipsPoint first = k.model.Pointer();
    k.Move(AtAngle(181));  // still 50
    const TwipsPoint second = k.model.Pointer();
    EXPECT_EQ(k.changes, std::vector<int32_t>{50}) << quantize;
    if (quantize) {
      EXPECT_EQ(first, k.model.PointerFor(50));
      EXPECT_EQ(second, first);
    } else {
      EXPECT_NE(second, first);  // it follows the mouse within a value
      EXPECT_NE(second, k.model.PointerFor(50));
    }
    k.Move(AtAngle(270));
    k.model.MouseUp(MouseButton::Left);
    EXPECT_EQ(k.model.Value(), 80);
    EXPECT_EQ(k.model.Pointer() == k.model.PointerFor(80), quantize);
  }
}

TEST(RKnobModel, StepsStayWithinTheRange) {
  enum Action { kTextLeft, kTextRight, kScroll };
  struct Case {
    int32_t min, max, start;
    Action action;
    int32_t amount;
    int32_t value;
  } cases[] = {
      {10, 110, 10, kTextLeft, 0, 10},       {10, 110, 11, kTextLeft, 0, 10},
      {10, 110, 110, kTextRight, 0, 110},    {10, 110, 109, kTextRight, 0, 110},
      {10, 110, 108, kScroll, 5, 110},       {10, 110, 110, kScroll, 5, 110},
      {10, 110, 30, kScroll, -100, 10},      {10, 110, 30, kScroll, 0, 30},
      {10, 110, 108, kScroll, INT_MAX, 110}, {10, 110, 30, kScroll, INT_MIN, 10},
      {0, 100, 0, kTextLeft, 0, 0},          {0, 100, 0, kTextRight, 0, 1},
      // No width: the wheel brings the value to Min.
      {5, 3, 4, kScroll, 1, 5},
      // A value the host put outside the range steps into it.
      {10, 110, 200, kTextLeft, 0, 110},     {10, 110, 200, kTextRight, 0, 200},
      {10, 110, -5, kTextRight, 0, 10},      {10, 110, -5, kTextLeft, 0, -5},
  };
  for (const Case& c : cases) {
    Knob k(c.min, c.max, c.start);
    if (c.action == kScroll) k.model.Scroll(c.amount);
    else k.model.TextClick(c.action == kTextLeft ? MouseButton::Left : MouseButton::Other);
    EXPECT_EQ(k.model.Value(), c.value) << c.start << " action " << c.action << " " << c.amount;
    const std::vector<int32_t> expected =
        c.value == c.start ? std::vector<int32_t>{} : std::vector<int32_t>{c.value};
    EXPECT_EQ(k.changes, expected) << c.start << " action " << c.action;
  }
}

TEST(RKnobModel, HostWritesRaiseNothing) {
  Knob k(0, 100, 80);
  const TwipsPoint pointer = k.model.Pointer();
  k.model.SetMax(50);  // lowers the value and its text, the pointer waits for the next value
  EXPECT_EQ(k.model.Value(), 50);
  EXPECT_EQ(k.model.Text(), "50");
  EXPECT_EQ(k.model.Pointer(), pointer);
  k.model.SetMin(60);
  EXPECT_EQ(k.model.Value(), 60);
  k.model.SetValue(200);  // taken as it is
  EXPECT_EQ(k.model.Value(), 200);
  EXPECT_TRUE(k.changes.empty());
}

TEST(RKnobModel, OffAndDisabledIgnoreTheUser) {
  for (bool off : {true, false}) {
    Knob k(0, 100, 40);
    if (off) k.model.SetOff(true);
    else k.model.SetDisabled(true);
    k.Press(AtAngle(270));
    k.model.TextClick(MouseButton::Left);
    k.model.Scroll(5);
    EXPECT_FALSE(k.model.Dragging());
    EXPECT_TRUE(k.changes.empty());
    EXPECT_EQ(k.model.Value(), 40);
    EXPECT_TRUE(k.model.MouseMove(100, 100));  // still reported as passing over
  }
}

TEST(RKnobModel, TextsAndProperties) {
  RKnobModel k;
  // A new knob: 0..100, format 2 of model 3, taking the mouse, the plain number until a text
  // function is given.
  EXPECT_EQ(k.Max(), 100);
  EXPECT_EQ(k.Min(), 0);
  EXPECT_EQ(k.TFormat(), 2);
  EXPECT_EQ(k.PType(), 3);
  EXPECT_FALSE(k.Disabled());
  EXPECT_EQ(k.Text(), "0");
  EXPECT_EQ(k.Pointer(), (TwipsPoint{195, 481}));

  std::vector<std::vector<int32_t>> asked;
  k.SetValueText([&asked](int32_t v, int32_t f, int32_t m) {
    asked.push_back({v, f, m});
    return "v" + std::to_string(v);
  });
  EXPECT_EQ(k.Text(), "v0");
  k.SetTFormat(57);
  k.SetPType(8);
  EXPECT_EQ(k.Text(), "v0");  // neither rewrites the text
  k.SetValue(7);
  EXPECT_EQ(k.Text(), "v7");
  EXPECT_EQ(asked.back(), (std::vector<int32_t>{7, 57, 8}));
  k.SetOff(true);
  EXPECT_EQ(k.Text(), "off");
  k.SetValue(8);  // a written value shows even while off
  EXPECT_EQ(k.Text(), "v8");
  k.SetOff(false);
  EXPECT_EQ(k.Text(), "v8");

  for (auto [given, kept] : {std::pair{3, 3}, {4, 4}, {7, 0}, {-1, 0}, {0, 0}}) {
    k.SetColor(given);
    EXPECT_EQ(k.Color(), kept) << given;
  }
  struct Layout {
    int32_t given, kept;
    TwipsRect label;
  } layouts[] = {{0, 0, {75, 780, 615, 240}}, {1, 1, {15, 780, 735, 240}}, {5, 1, {15, 780, 735, 240}}};
  for (const Layout& l : layouts) {
    k.SetLabelWidth(l.given);
    EXPECT_EQ(k.LabelWidth(), l.kept);
    EXPECT_EQ(k.Label(), l.label);
    EXPECT_EQ(k.Box(), l.label);
    EXPECT_EQ(k.Highlight(), (TwipsRect{l.label.left, 795, l.label.width, 210}));
    EXPECT_EQ(k.Height(), 1050);
  }
  // The wide box with room for a long text: below it, or below and beside it.
  for (int32_t w : {RKnobModel::kTallLabel, RKnobModel::kBroadLabel}) {
    k.SetLabelWidth(w);
    EXPECT_EQ(k.LabelWidth(), w);
    EXPECT_EQ(k.Box(), (TwipsRect{15, 780, 735, 240}));
    EXPECT_EQ(k.Highlight(), (TwipsRect{15, 795, 735, 210}));
  }
  k.SetLabelWidth(RKnobModel::kTallLabel);
  EXPECT_EQ(k.Label(), (TwipsRect{15, 780, 735, 480}));
  EXPECT_EQ(k.Inset(), 0);
  EXPECT_EQ(k.Height(), 1290);
  k.SetLabelWidth(RKnobModel::kBroadLabel);
  EXPECT_EQ(k.Label(), (TwipsRect{-150, 780, 1065, 330}));
  EXPECT_EQ(k.Inset(), 150);
  EXPECT_EQ(k.Height(), 1140);
  k.SetMemLoc(1234);
  EXPECT_EQ(k.MemLoc(), 1234);
}

TEST(RKnobModel, BlinkAlternatesAndRestarts) {
  RKnobModel k;
  EXPECT_FALSE(k.Blink().Transparent());
  k.ToggleColour();
  EXPECT_TRUE(k.Blink().Transparent());
  EXPECT_FALSE(k.Blink().Shown(0));
  EXPECT_TRUE(k.Blink().Shown(1));  // the deeper bar first
  k.ToggleColour();
  EXPECT_TRUE(k.Blink().Shown(0));
  EXPECT_FALSE(k.Blink().Shown(1));
  k.ToggleColour();
  k.RestoreColour();
  EXPECT_FALSE(k.Blink().Transparent());
  EXPECT_FALSE(k.Blink().Shown(0) || k.Blink().Shown(1));
  k.ToggleColour();  // the knob starts the alternation again
  EXPECT_TRUE(k.Blink().Shown(1));
}

TEST(ValueText, TheProgramsFormatterTakesTheFormatAsIndex) {
  ProgramData data;
  data.models[3].formatCodes.assign(660, 0);  // GT-8
  data.models[3].formatCodes[5] = 6;          // byte 5 shows decibels
  SystemDataStore store;
  ValueFormatter formatter(data, store);
  const ValueTextFunction text = ProgramValueText(formatter);
  EXPECT_EQ(text(20, 5, 8), "0dB");
  EXPECT_EQ(text(32, 5, 8), "+12dB");
  EXPECT_EQ(text(0, -5, 8), "1");  // a negative number is the display code itself
  EXPECT_EQ(ValueTextOf(nullptr, -12, 5, 8), "-12");
}

// The knob inside a window, at (10, 10).
struct KnobWindow {
  testing::TestWindow window{QSize(120, 120)};
  RKnob* knob = new RKnob(&window.window());
  KnobWindow() {
    knob->move(10, 10);
    knob->show();
  }
  QPoint At(TwipsPoint p) const { return QPoint(10 + p.x / 15, 10 + p.y / 15); }
};

TEST(RKnob, PointerDrivesIt) {
  KnobWindow w;
  RKnob& knob = *w.knob;
  knob.SetValue(40);
  QSignalSpy changes(&knob, &RKnob::Change);
  QSignalSpy moves(&knob, &RKnob::MouseMove);
  QSignalSpy helps(&knob, &RKnob::HelpRequest);
  w.window.Move(w.At({375, 600}));
  EXPECT_GE(moves.count(), 1);
  moves.clear();
  w.window.Press(w.At({75, 375}));     // straight left: 20
  moves.clear();                       // the pointer came over the knob to press
  w.window.Move(w.At({375, 45}));      // straight up: 50
  w.window.Move(QPoint(115, 115));     // outside, to the lower right: 95
  w.window.Release(QPoint(115, 115));
  ASSERT_EQ(changes.count(), 3);
  EXPECT_EQ(changes.at(0).at(0).toInt(), 20);
  EXPECT_EQ(changes.at(1).at(0).toInt(), 50);
  EXPECT_EQ(changes.at(2).at(0).toInt(), 95);
  EXPECT_EQ(moves.count(), 0);  // not while dragging
  EXPECT_EQ(knob.Text(), QStringLiteral("95"));

  // The text: left one down, right one up; a right click elsewhere asks for help.
  changes.clear();
  knob.SetHelpId(4242);
  const QPoint text = w.At({375, 900});
  w.window.Click(text, Qt::LeftButton);
  w.window.Click(text, Qt::RightButton);
  w.window.Click(text, Qt::RightButton);
  ASSERT_EQ(changes.count(), 3);
  EXPECT_EQ(knob.Value(), 96);
  EXPECT_EQ(helps.count(), 0);
  w.window.Click(w.At({375, 375}), Qt::RightButton);
  ASSERT_EQ(helps.count(), 1);
  EXPECT_EQ(helps.at(0).at(0).toInt(), 4242);
  EXPECT_EQ(changes.count(), 3);

  // Losing the focus ends a drag.
  w.window.Press(w.At({75, 375}));
  ASSERT_TRUE(knob.Model().Dragging());
  knob.clearFocus();
  EXPECT_FALSE(knob.Model().Dragging());
}

// The average colour of the face's pixels in a picture of the knob, leaving out a square.
QColor FaceAverage(const QImage& face, const QImage& image, const QRect& leaveOut) {
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x) {
      if (face.pixelColor(x, y).alpha() != 255 || leaveOut.contains(x, y)) continue;
      const QColor c = image.pixelColor(x, y);
      sum[0] += c.red();
      sum[1] += c.green();
      sum[2] += c.blue();
      ++n;
    }
  if (n == 0) return {};
  return QColor(qRound(sum[0] / n), qRound(sum[1] / n), qRound(sum[2] / n));
}

TEST(RKnob, FaceColourAndDot) {
  const QColor faces[] = {{189, 157, 182}, {171, 105, 127}, {113, 171, 104}, {98, 128, 177}, {138, 138, 138}};
  const QRect nothing;
  for (int32_t colour = 0; colour < 5; ++colour) {
    // The face alone averages its colour; it is round, on a see-through ground.
    const QImage face = MakeKnobFace(colour);
    ASSERT_EQ(face.size(), QSize(51, 48));
    EXPECT_TRUE(Near(FaceAverage(face, face, nothing), faces[colour], 1)) << colour;
    EXPECT_EQ(face.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(face.pixelColor(50, 47).alpha(), 0);

    // On the knob: the dot where the value puts it, light grey with a dark rim, on that face.
    RKnob knob;
    knob.SetColor(colour);
    for (int32_t value : {0, 50, 100}) {
      knob.SetValue(value);
      const QImage image = Picture(knob);
      const QPoint corner(knob.Model().Pointer().x / 15, knob.Model().Pointer().y / 15);
      const QRect dot(corner, QSize(11, 11));
      EXPECT_TRUE(Near(image.pixelColor(dot.center()), QColor(0xE0, 0xE0, 0xE0), 2)) << colour << " " << value;
      EXPECT_LT(image.pixelColor(corner + QPoint(0, 5)).lightness(), 90) << colour << " " << value;
      EXPECT_TRUE(Near(FaceAverage(face, image, dot), faces[colour], 8)) << colour << " " << value;
    }
  }
}

TEST(RKnob, ValueBoxAndBlink) {
  RKnob knob;
  knob.SetValueText([](int32_t v, int32_t, int32_t) { return v == 3 ? std::string("\xB1" "3") : std::to_string(v); });
  knob.SetValue(3);
  EXPECT_EQ(knob.Text(), QString::fromUtf8("\u00B13"));  // ANSI to Unicode
  const QRect box(5, 52, 41, 16);
  const QImage plain = Picture(knob);
  EXPECT_EQ(plain.pixelColor(box.left() + 2, box.top() + 2), QColor(Qt::white));
  EXPECT_EQ(plain.pixelColor(box.left(), box.top() + 8), QColor(Qt::black));  // the border
  knob.ToggleColour();
  EXPECT_TRUE(Near(Picture(knob).pixelColor(box.left() + 2, box.top() + 2), QColor(112, 198, 100), 0));
  knob.ToggleColour();
  EXPECT_TRUE(Near(Picture(knob).pixelColor(box.left() + 2, box.top() + 2), QColor(198, 242, 186), 0));
  knob.RestoreColour();
  EXPECT_EQ(Picture(knob).pixelColor(box.left() + 2, box.top() + 2), QColor(Qt::white));
}

// A value text too long for its box is set smaller, down to 6.5 pt; where the box is tall
// enough it goes on as few lines as hold it, each as even as may be; every word stands whole.
TEST(ValueBox, ALongTextTakesSmallerLettersThenMoreLines) {
  QFont font = QApplication::font();
  font.setPointSizeF(9);
  const QString notes = QStringLiteral("dotted sixteenth note");
  // A one-line box: the text on one line at the smallest size, and not whole.
  ValueBoxText one = SetValueBoxText(font, notes, QRect(0, 0, 49, 16));
  EXPECT_EQ(one.lines, QStringList{notes});
  EXPECT_EQ(one.font.pointSizeF(), 6.5);
  EXPECT_FALSE(one.whole);
  // A short text keeps its size.
  ValueBoxText shortText = SetValueBoxText(font, QStringLiteral("85"), QRect(0, 0, 49, 32));
  EXPECT_EQ(shortText.lines, QStringList{QStringLiteral("85")});
  EXPECT_EQ(shortText.font.pointSizeF(), 9);
  EXPECT_TRUE(shortText.whole);
  // Three lines in the tall box, two even ones in the broad box.
  for (const auto& [box, lines] :
       {std::pair{QRect(0, 0, 49, 32), QStringList{"dotted", "sixteenth", "note"}},
        std::pair{QRect(0, 0, 71, 22), QStringList{"dotted", "sixteenth note"}}}) {
    const ValueBoxText set = SetValueBoxText(font, notes, box);
    EXPECT_EQ(set.lines, lines);
    EXPECT_TRUE(set.whole);
    const QFontMetrics m(set.font);
    EXPECT_LE(set.lines.size() * m.lineSpacing(), box.height() - 2);
    for (const QString& l : set.lines) EXPECT_LE(m.horizontalAdvance(l), box.width() - 4) << l.toStdString();
  }
}

// A kept fit follows each of its inputs: after a change of the text, the font, the box or its room,
// the box paints as one fitted afresh does, and goes on doing so.
TEST(ValueBox, AKeptFitFollowsEachChange) {
  QFont small = QApplication::font();
  small.setPointSizeF(9);
  QFont large = small;
  large.setPointSizeF(12);
  const QString notes = QStringLiteral("dotted sixteenth note");
  struct Step {
    QString text;
    QFont font;
    QRect box, room;
  } steps[] = {
      {QStringLiteral("85"), small, QRect(20, 0, 49, 16), QRect(0, 0, 110, 40)},
      {QStringLiteral("85"), large, QRect(20, 0, 49, 16), QRect(0, 0, 110, 40)},  // the font
      {QStringLiteral("85"), large, QRect(20, 0, 71, 16), QRect(0, 0, 110, 40)},  // the box
      {notes, large, QRect(20, 0, 71, 16), QRect(0, 0, 110, 40)},                 // the text
      {notes, large, QRect(20, 0, 71, 16), QRect(20, 0, 71, 16)},                 // its room
  };
  const auto paint = [](ValueBoxFit& fit, const Step& s) {
    QImage image(110, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(s.font);
    PaintValueBox(p, fit, s.box, s.text, Qt::white, Qt::black, true, s.room);
    return image;
  };
  ValueBoxFit kept;
  QImage before;
  for (size_t i = 0; i < std::size(steps); ++i) {
    ValueBoxFit fresh;
    const QImage image = paint(kept, steps[i]);
    EXPECT_EQ(image, paint(fresh, steps[i])) << "step " << i;
    EXPECT_NE(image, before) << "step " << i;  // each change shows
    EXPECT_EQ(paint(kept, steps[i]), image) << "step " << i;
    before = image;
  }
}

// A long value grows the box into its room: down on the tall knob, down and to both sides on the
// broad one, where the knob stays where it was placed and the text still takes clicks.
TEST(RKnob, ALongValueGrowsTheBoxIntoItsRoom) {
  for (int32_t w : {RKnobModel::kTallLabel, RKnobModel::kBroadLabel}) {
    SCOPED_TRACE(w);
    KnobWindow win;
    RKnob& knob = *win.knob;
    QFont font = knob.font();
    font.setPointSizeF(9);
    knob.setFont(font);
    knob.SetValueText([](int32_t v, int32_t, int32_t) {
      return v == 1 ? std::string("dotted sixteenth note") : std::to_string(v);
    });
    knob.SetLabelWidth(w);
    EXPECT_EQ(knob.FacePos(), QPoint(10, 10));
    const int inset = w == RKnobModel::kBroadLabel ? 10 : 0;
    EXPECT_EQ(knob.pos(), QPoint(10 - inset, 10));
    // In the control's own pixels: the box (1, 52, 49, 16) right of the inset, and points of the
    // room below it (just inside its left border, clear of the text) and beside it.
    const QPoint below(inset + 2, 52 + 16 + 2), beside(inset - 6, 52 + 8);
    knob.SetValue(85);
    QImage image = Picture(knob);
    EXPECT_EQ(image.pixelColor(below).alpha(), 0);
    knob.SetValue(1);
    image = Picture(knob);
    EXPECT_EQ(image.pixelColor(below), QColor(Qt::white));
    if (w == RKnobModel::kBroadLabel) {
      EXPECT_EQ(image.pixelColor(beside), QColor(Qt::white));
    }
    // The face keeps its place: a press straight left of its middle turns it there.
    QSignalSpy changes(&knob, &RKnob::Change);
    win.window.Press(win.At({75, 375}));
    win.window.Release(win.At({75, 375}));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(knob.Value(), 20);
    // A click on the grown box steps the value.
    knob.SetValue(1);
    win.window.Click(QPoint(10 + (w == RKnobModel::kBroadLabel ? -6 : 25), 10 + 52 + 16 + 2), Qt::RightButton);
    EXPECT_EQ(knob.Value(), 2);
  }
}

}  // namespace
}  // namespace tnr
