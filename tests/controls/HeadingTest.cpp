/*
 * Checks how a Heading draws and how skinned controls take a font. An empty caption on a 400-pixel
 * heading must show exact border and fill colours. Captions "RD" and "R&D" are measured by
 * CaptionSpan to check centring and that "&" is drawn as a character. ApplyFont must keep a
 * Heading bold and a Button not bold, whatever FontBold says.
 */
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "controls/Button.h"
#include "controls/Heading.h"

namespace tnr {
namespace {

using testing::Near;
using testing::Picture;

// Columns that hold dark caption pixels.
std::pair<int, int> CaptionSpan(const QImage& image) {
  // Starting from the width and from -1 means an image with no dark pixel returns right < left,
  // which the test asserts against.
  int left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 60 && c.green() < 60 && c.blue() < 60) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  return {left, right};
}

TEST(Heading, BarBorderAndCaption) {
  EXPECT_EQ(Heading::BarWidth(6000), 5970);
  Heading heading;
  EXPECT_EQ(heading.Text(), QStringLiteral("-"));
  EXPECT_EQ(heading.size(), QSize(200, 18));
  heading.resize(400, 18);
  heading.SetText(QString());
  const QImage image = Picture(heading);
  const QColor border(79, 119, 192);
  for (QPoint p : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 17), QPoint(200, 17), QPoint(399, 9), QPoint(0, 9)})
    EXPECT_TRUE(Near(image.pixelColor(p), border, 0)) << p.x() << "," << p.y();
  EXPECT_TRUE(Near(image.pixelColor(1, 1), QColor(195, 219, 243), 0));
  EXPECT_TRUE(Near(image.pixelColor(398, 1), QColor(195, 219, 243), 0));
  EXPECT_TRUE(Near(image.pixelColor(200, 16), QColor(98, 136, 223), 0));
  const QColor middle = image.pixelColor(200, 8);
  EXPECT_LT(middle.red(), 195);
  EXPECT_GT(middle.red(), 98);

  // The caption is centred over the full width, and "&" is shown as itself.
  heading.SetText(QStringLiteral("RD"));
  const auto plain = CaptionSpan(Picture(heading));
  heading.SetText(QStringLiteral("R&D"));
  const auto amp = CaptionSpan(Picture(heading));
  ASSERT_GE(plain.second, plain.first);
  // A centred span has left + right close to 399, the last column. For example, 190..209 sums to
  // 399.
  EXPECT_LE(std::abs(plain.first + plain.second - 399), 2);
  EXPECT_LE(std::abs(amp.first + amp.second - 399), 2);
  // "R&D" draws three characters, so its span must be more than 3 pixels wider than that of "RD".
  EXPECT_GT(amp.second - amp.first, plain.second - plain.first + 3);
}

TEST(SkinnedControl, ApplyFontKeepsTheWeight) {
  ProgramFont font;
  font.FontName = "Liberation Serif";
  font.FontSize = 11;
  font.FontItalic = true;
  font.FontBold = false;
  Heading heading;
  heading.ApplyFont(font);
  EXPECT_TRUE(heading.font().bold());  // the caption stays bold
  EXPECT_TRUE(heading.font().italic());
  EXPECT_EQ(heading.font().pointSizeF(), 11);
  EXPECT_EQ(heading.font().family(), QStringLiteral("Liberation Serif"));
  Button button;
  font.FontItalic = false;
  font.FontBold = true;  // the menu font's weight is never taken
  button.ApplyFont(font);
  // The bold and italic states are checked after ApplyFont copies FontBold = true and FontItalic =
  // false.
  EXPECT_FALSE(button.font().bold());
  EXPECT_FALSE(button.font().italic());
  EXPECT_EQ(button.font().pointSizeF(), 11);
}

}  // namespace
}  // namespace tnr
