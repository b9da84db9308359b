/*
 * Checks the shell's painting and font helpers. PaintGradient fills a rectangle given in twips
 * with a blend of two colours, checked on an image prefilled with one colour. The font functions
 * turn a pixel height, a weight and the menu font Qt reports into a ProgramFont, and SetFormFont
 * spreads part of one over a form's widgets. The tests share nothing except the application's
 * QMenu font, which one test sets and then puts back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {
namespace {

// The fill colour: any pixel still equal to it was not painted.
const QRgb kUntouched = qRgb(255, 0, 255);
const OleColour kFirst = Rgb(200, 30, 10);
const OleColour kSecond = Rgb(20, 90, 240);

// The third and fourth arguments act as exclusive right and bottom edges, not sizes, because
// pixels 110 and 70 stay untouched. The extra 14 twips are less than a pixel, so they are cut off
// like the start's.
QImage Painted(int32_t direction) {
  QImage image(140, 90, QImage::Format_RGB32);
  image.fill(kUntouched);
  QPainter p(&image);
  // Pixels 10..109 by 20..69: twips are cut to whole pixels (164 twips is pixel 10).
  PaintGradient(&p, 164, 300, 110 * kTwipsPerPixel + 14, 70 * kTwipsPerPixel, kFirst, kSecond, direction);
  return image;
}

// Each direction puts the first colour at the side it starts from and the second at the side it
// ends at.
TEST(PaintGradient, CornersInEachDirection) {
  const QRgb first = ToQColor(kFirst).rgb();
  const QRgb second = ToQColor(kSecond).rgb();
  struct Case {
    int32_t direction;
    QRgb topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {kGradientLeftToRight, first, second, first, second},
      {kGradientRightToLeft, second, first, second, first},
      {kGradientTopToBottom, first, first, second, second},
      {kGradientBottomToTop, second, second, first, first},
  };
  for (const Case& c : cases) {
    const QImage image = Painted(c.direction);
    EXPECT_EQ(image.pixel(10, 20), c.topLeft) << c.direction;
    EXPECT_EQ(image.pixel(109, 20), c.topRight) << c.direction;
    EXPECT_EQ(image.pixel(10, 69), c.bottomLeft) << c.direction;
    EXPECT_EQ(image.pixel(109, 69), c.bottomRight) << c.direction;
    // Nothing outside the rectangle.
    EXPECT_EQ(image.pixel(9, 20), kUntouched) << c.direction;
    EXPECT_EQ(image.pixel(110, 69), kUntouched) << c.direction;
    EXPECT_EQ(image.pixel(10, 19), kUntouched) << c.direction;
    EXPECT_EQ(image.pixel(10, 70), kUntouched) << c.direction;
    // Halfway lies between the two.
    const QColor mid = image.pixelColor(60, 45);
    EXPECT_GT(mid.red(), 20) << c.direction;
    EXPECT_LT(mid.red(), 200) << c.direction;
  }
}

// Only the four named directions paint. A null painter, or one already ended, must return without
// drawing or failing.
TEST(PaintGradient, PaintsNothingForOtherDirectionsOrWithoutAPainter) {
  for (int32_t direction : {4, -1, 100}) {
    const QImage image = Painted(direction);
    for (QPoint p : {QPoint(10, 20), QPoint(60, 45), QPoint(109, 69)})
      EXPECT_EQ(image.pixel(p), kUntouched) << direction;
  }
  PaintGradient(nullptr, 0, 0, 1500, 1500, kFirst, kSecond, kGradientLeftToRight);
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(kUntouched);
  QPainter ended(&image);
  ended.end();
  PaintGradient(&ended, 0, 0, 300, 300, kFirst, kSecond, kGradientLeftToRight);
  EXPECT_EQ(image.pixel(5, 5), kUntouched);
}

// Points are the pixel height times 72 over the dots per inch, with the sign flipped, rounded half
// to even. For example, -13 at 96 gives 9.75, then 10, and 13 gives -10. A resolution of 0 gives
// 0.
TEST(ProgramFont, SizeFromHeightAndBoldness) {
  struct Case {
    int32_t height, dpi;
    float points;
  } sizes[] = {
      {-13, 96, 10},  // 9.75
      {-11, 96, 8},   // 8.25
      {-12, 96, 9},   {-10, 96, 8},  // 7.5: halves to the even neighbour
      {-14, 96, 10},                  // 10.5
      {-16, 120, 10}, {-20, 144, 10}, {13, 96, -10}, {-13, 0, 0},
  };
  for (const Case& c : sizes) EXPECT_EQ(FontSizeFromHeight(c.height, c.dpi), c.points) << c.height << " " << c.dpi;
  // Bold starts above 550.
  const std::pair<int32_t, bool> weights[] = {{550, false}, {551, true}, {400, false}, {700, true}, {1000, true}};
  for (auto [weight, bold] : weights) EXPECT_EQ(IsBoldWeight(weight), bold) << weight;

  MenuFontFacts pixels;
  // The name holds a NUL and junk after it. Only the part before the NUL is kept.
  pixels.name = std::string("Tahoma\0junk", 11);
  pixels.pixelSize = 13;
  pixels.pixelsPerInch = 96;
  pixels.weight = 551;
  pixels.underline = true;
  const ProgramFont f = ProgramFontFrom(pixels);
  EXPECT_EQ(f.FontName, "Tahoma");
  EXPECT_EQ(f.FontSize, 10);
  EXPECT_TRUE(f.FontBold);
  EXPECT_TRUE(f.FontUnderline);
  EXPECT_FALSE(f.FontItalic);
  EXPECT_EQ(f.FontFamily, kAnsiCharset);
}

TEST(ProgramFont, TakenFromTheMenuFontQtReports) {
  // The menu font is put back right after the call so later tests see Qt's own.
  const QFont saved = QApplication::font("QMenu");
  QFont menu(QStringLiteral("Caf\u00e9 Sans"));
  menu.setPointSizeF(10.5);
  menu.setWeight(QFont::Bold);
  menu.setItalic(true);
  menu.setStrikeOut(true);
  QApplication::setFont(menu, "QMenu");
  ProgramFont f;
  GetSystemFont(f, nullptr);
  QApplication::setFont(saved, "QMenu");
  // The accented letter comes back as its single ANSI byte, not as UTF-8.
  EXPECT_EQ(f.FontName, "Caf\xE9 Sans");  // ANSI
  // 10.5 points rounds half to even, down to 10.
  EXPECT_EQ(f.FontSize, 10);
  EXPECT_TRUE(f.FontBold);
  EXPECT_TRUE(f.FontItalic);
  EXPECT_TRUE(f.FontStrikethrough);
  EXPECT_FALSE(f.FontUnderline);
}

// Family, italic and underline go to the form, a plain label, a label inside a group box and a
// button. A widget named like the third argument, the group box itself, a bare widget and a check
// box keep their font.
TEST(ProgramFont, SetFormFontLeavesOutWhatKeepsItsOwnFont) {
  QWidget form;
  form.setFont(QFont(QStringLiteral("Serif"), 11));
  auto* label = new QLabel(QStringLiteral("Label"), &form);
  QFont big = label->font();
  big.setPointSize(20);
  big.setBold(true);
  label->setFont(big);
  auto* keep = new QLabel(QStringLiteral("Effect"), &form);
  keep->setObjectName(QStringLiteral("FxSelLabel"));
  auto* frame = new QGroupBox(QStringLiteral("Frame"), &form);
  auto* inner = new QLabel(QStringLiteral("Inner"), frame);
  auto* picture = new QWidget(&form);  // a picture box
  auto* button = new QPushButton(QStringLiteral("OK"), &form);
  auto* check = new QCheckBox(QStringLiteral("Option"), &form);

  ProgramFont pf;
  pf.FontName = "Monospace";
  pf.FontSize = 30;
  pf.FontBold = false;
  pf.FontItalic = true;
  pf.FontUnderline = true;
  // Size 30 and the cleared bold are never applied, so each widget keeps its own size and weight.
  SetFormFont(&form, pf, QStringLiteral("FxSelLabel"));

  for (QWidget* w : std::initializer_list<QWidget*>{&form, label, inner, button}) {
    EXPECT_EQ(w->font().family(), QStringLiteral("Monospace")) << w->metaObject()->className();
    EXPECT_TRUE(w->font().italic()) << w->metaObject()->className();
    EXPECT_TRUE(w->font().underline()) << w->metaObject()->className();
  }
  // Neither size nor weight comes with it.
  EXPECT_EQ(form.font().pointSize(), 11);
  EXPECT_EQ(label->font().pointSize(), 20);
  EXPECT_TRUE(label->font().bold());
  EXPECT_EQ(button->font().pointSize(), 11);
  for (QWidget* w : std::initializer_list<QWidget*>{keep, frame, picture, check}) {
    EXPECT_EQ(w->font().family(), QStringLiteral("Serif")) << w->metaObject()->className();
    EXPECT_FALSE(w->font().italic()) << w->metaObject()->className();
  }
}

}  // namespace
}  // namespace tnr
