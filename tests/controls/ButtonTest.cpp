#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "ControlsTestSupport.h"
#include "controls/Button.h"

namespace tnr {
namespace {

using testing::Near;
using testing::Picture;

TEST(ButtonModel, SizeSetFollowsTheControlSize) {
  struct Case {
    int32_t width, height, set;
  } cases[] = {
      {975, 375, 2},  {1200, 400, 2}, {974, 375, 1},  {975, 374, 1}, {855, 315, 1},
      {854, 315, 0},  {855, 314, 0},  {735, 315, 0},  {600, 200, 0}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    ButtonModel m;
    m.Resize(c.width, c.height, 15);
    EXPECT_EQ(m.SizeSet(), c.set) << c.width << " x " << c.height;
  }
  // The face is drawn again only when the set changes.
  ButtonModel m;
  EXPECT_FALSE(m.Resize(800, 315, 15));
  EXPECT_TRUE(m.Resize(975, 375, 15));
  EXPECT_FALSE(m.Resize(1200, 400, 15));
  EXPECT_TRUE(m.Resize(900, 375, 15));
  EXPECT_EQ(m.SizeSet(), 1);
  EXPECT_EQ(m.CaptionTop(15), 45);
  m.Resize(975, 375, 15);
  EXPECT_EQ(m.CaptionTop(15), 75);
}

TEST(ButtonModel, EnabledAndHeldDown) {
  ButtonModel m;
  EXPECT_TRUE(m.Enabled());
  EXPECT_TRUE(m.SetButtonLockedDown(true));
  EXPECT_TRUE(m.ButtonLockedDown());
  m.SetEnabled(false);
  EXPECT_FALSE(m.Enabled());
  EXPECT_EQ(m.FaceState(), ButtonModel::kDisabled);
  EXPECT_FALSE(m.SetButtonLockedDown(true));  // ignored while disabled
  EXPECT_FALSE(m.ButtonLockedDown());
  m.SetEnabled(true);
  EXPECT_EQ(m.FaceState(), ButtonModel::kNormal);  // the held-down state is gone
  m.SetButtonLockedDown(true);
  m.SetButtonLockedDown(false);
  EXPECT_EQ(m.FaceState(), ButtonModel::kNormal);
}

// A button in a window, driven by the pointer as a user would.
class ButtonUnderPointer {
 public:
  ButtonUnderPointer() : window_(QSize(160, 80)) {
    button_ = new Button(&window_.window());
    button_->setGeometry(20, 20, 57, 21);
    button_->show();
  }
  Button& button() { return *button_; }

  // i: move over the button, o: move off it; p/r: left press/release, P/R: right press/release
  // where the pointer is.
  void Run(const char* steps) {
    for (const char* s = steps; *s; ++s) {
      switch (*s) {
        case 'i': window_.Move(kInside); break;
        case 'o': window_.Move(kOutside); break;
        case 'p': window_.Press(window_.At()); break;
        case 'r': window_.Release(window_.At()); break;
        case 'P': window_.Press(window_.At(), Qt::RightButton); break;
        case 'R': window_.Release(window_.At(), Qt::RightButton); break;
        default: ADD_FAILURE() << "unknown step " << *s;
      }
    }
  }

 private:
  static constexpr QPoint kInside{45, 30};
  static constexpr QPoint kOutside{130, 65};
  testing::TestWindow window_;
  Button* button_;
};

TEST(Button, MouseSequences) {
  struct Case {
    const char* steps;
    bool held, disabled;
    int32_t face;
    int clicks, helps;
  } cases[] = {
      {"i", false, false, ButtonModel::kHover, 0, 0},
      {"io", false, false, ButtonModel::kNormal, 0, 0},
      {"ip", false, false, ButtonModel::kPressed, 0, 0},
      {"ipr", false, false, ButtonModel::kNormal, 1, 0},
      {"ipo", false, false, ButtonModel::kNormal, 0, 0},     // leaving while pressed
      {"ipor", false, false, ButtonModel::kNormal, 0, 0},    // released outside: no click
      {"ipoi", false, false, ButtonModel::kHover, 0, 0},     // back over it
      {"ipoir", false, false, ButtonModel::kNormal, 1, 0},
      {"iPR", false, false, ButtonModel::kNormal, 0, 1},     // right click: help, no click
      {"iP", false, false, ButtonModel::kHover, 0, 0},       // no pressed face for the right button
      {"i", true, false, ButtonModel::kHeld, 0, 0},
      {"io", true, false, ButtonModel::kHeld, 0, 0},
      {"ipr", true, false, ButtonModel::kNormal, 1, 0},      // a click leaves it up
      {"ipr", false, true, ButtonModel::kDisabled, 0, 0},
      {"ipoir", false, true, ButtonModel::kDisabled, 0, 0},
  };
  for (const Case& c : cases) {
    ButtonUnderPointer b;
    b.button().SetHelpId(2012);
    if (c.held) b.button().SetButtonLockedDown(true);
    if (c.disabled) b.button().SetEnabled(false);
    QSignalSpy clicks(&b.button(), &Button::Click);
    QSignalSpy helps(&b.button(), &Button::HelpRequest);
    b.Run(c.steps);
    const std::string name = std::string(c.steps) + (c.held ? " held" : "") + (c.disabled ? " disabled" : "");
    EXPECT_EQ(b.button().Model().FaceState(), c.face) << name;
    EXPECT_EQ(clicks.count(), c.clicks) << name;
    ASSERT_EQ(helps.count(), c.helps) << name;
    if (c.helps) {
      EXPECT_EQ(helps.at(0).at(0).toInt(), 2012) << name;
    }
    if (c.disabled) {
      EXPECT_FALSE(b.button().Model().HasCapture()) << name;
    }
  }
}

TEST(Button, FacePixelsPerStateAndSize) {
  const QColor outline(24, 28, 38);
  const QColor clear(0, 0, 0, 0);
  struct Shade {
    bool held, disabled, hover;
    QColor top, bottom;
  } shades[] = {
      {false, false, false, {145, 152, 169}, {54, 60, 73}},
      {false, false, true, {101, 142, 224}, {41, 67, 160}},
      {true, false, false, {101, 207, 255}, {46, 96, 230}},
      {false, true, false, {156, 156, 156}, {102, 102, 102}},
  };
  const QSize sizes[] = {{49, 21}, {57, 21}, {65, 25}};
  for (const Shade& s : shades) {
    for (const QSize size : sizes) {
      testing::TestWindow window(QSize(200, 100));
      auto* button = new Button(&window.window());
      // A control larger than its set: the face is drawn from the top-left, unstretched.
      button->setGeometry(10, 10, size.width() + 3, size.height() + 2);
      button->show();
      if (s.held) button->SetButtonLockedDown(true);
      if (s.disabled) button->SetEnabled(false);
      if (s.hover) window.Move(QPoint(20, 20));
      const QImage image = Picture(*button);
      const int w = size.width(), h = size.height();
      const std::string name = std::to_string(w) + "x" + std::to_string(h) + " top " + std::to_string(s.top.red());
      for (QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(w - 1, 0), QPoint(w - 2, 0), QPoint(w - 1, 1),
                       QPoint(0, h - 1), QPoint(1, h - 1), QPoint(0, h - 2), QPoint(w - 1, h - 1),
                       QPoint(w, 5), QPoint(w + 2, h + 1), QPoint(5, h)})
        EXPECT_TRUE(Near(image.pixelColor(p), clear, 0)) << name << " at " << p.x() << "," << p.y();
      for (QPoint p : {QPoint(2, 0), QPoint(w - 3, 0), QPoint(1, 1), QPoint(w - 2, 1), QPoint(0, 2), QPoint(w - 1, h / 2),
                       QPoint(1, h - 2), QPoint(w / 2, h - 1)})
        EXPECT_TRUE(Near(image.pixelColor(p), outline, 0)) << name << " at " << p.x() << "," << p.y();
      EXPECT_TRUE(Near(image.pixelColor(w / 2, 1), s.top, 1)) << name;
      EXPECT_TRUE(Near(image.pixelColor(1, 2), s.top, 8)) << name;
      EXPECT_TRUE(Near(image.pixelColor(w / 2, h - 2), s.bottom, 1)) << name;
      const QColor middle = image.pixelColor(w / 2, h / 2);
      EXPECT_LT(middle.red(), s.top.red()) << name;
      EXPECT_GT(middle.red(), s.bottom.red()) << name;
    }
  }
}

TEST(Button, CaptionIsWhiteAndCentred) {
  Button button;
  button.resize(65, 25);
  button.SetButtonText(QStringLiteral("Send"));
  EXPECT_EQ(button.ButtonText(), QStringLiteral("Send"));
  const QImage image = Picture(button);
  int left = 65, right = -1, top = 25, bottom = -1;
  for (int y = 2; y < 23; ++y)
    for (int x = 2; x < 63; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 230 && c.green() > 230 && c.blue() > 230) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  ASSERT_GE(right, left) << "no white caption";
  EXPECT_LE(std::abs((left + right) - 64), 3) << left << ".." << right;
  EXPECT_GE(top, 5);  // the caption label starts 75 twips down on the largest face
}

// The white letters of a caption on the face (lighter than any shading of it): their left and
// right columns, -1 for none.
std::pair<int, int> CaptionColumns(const QImage& image) {
  int left = -1, right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
        left = left < 0 ? x : std::min(left, x);
        right = std::max(right, x);
      }
    }
  return {left, right};
}

// A caption wider than its face at the button's font (a larger program font) is written smaller
// and stands whole with two pixels of the face at each side; one that fits keeps the font's size.
TEST(Button, ACaptionTooWideForTheFaceIsWrittenSmallerAndStandsWhole) {
  QFont large = QApplication::font();
  large.setPointSizeF(large.pointSizeF() * 1.25);
  struct Case {
    const char* caption;
    QSize face;
    bool fits;  // at the font as it is
  };
  const Case cases[] = {{"Delete", {49, 21}, false},
                        {"&Harmonist", {57, 21}, false},
                        {"OK", {65, 25}, true},
                        {"Cancel", {65, 25}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Button button;
    button.setFont(large);
    button.resize(c.face);
    button.SetButtonText(QString::fromLatin1(c.caption));
    const int needed = QFontMetrics(large).size(Qt::TextShowMnemonic, button.ButtonText()).width();
    ASSERT_EQ(needed <= c.face.width() - 4, c.fits) << needed;
    const auto [left, right] = CaptionColumns(Picture(button));
    ASSERT_GE(left, 0) << "no caption";
    EXPECT_GE(left, 2);
    EXPECT_LE(right, c.face.width() - 3);
    // A caption that fits is as wide as the font writes its letters; one that does not is narrower.
    QImage alone(200, 40, QImage::Format_RGB32);
    alone.fill(Qt::black);
    {
      QPainter p(&alone);
      p.setPen(Qt::white);
      p.setFont(large);
      p.drawText(alone.rect(), Qt::AlignCenter | Qt::TextShowMnemonic, button.ButtonText());
    }
    const auto [aloneLeft, aloneRight] = CaptionColumns(alone);
    const int letters = aloneRight - aloneLeft + 1;
    // (Within the few columns that the anti-aliasing of the letters' edges over the face adds.)
    if (c.fits) EXPECT_NEAR(right - left + 1, letters, 4);
    else EXPECT_LT(right - left + 1, letters);
  }
}

}  // namespace
}  // namespace tnr
