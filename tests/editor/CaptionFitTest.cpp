// Captions fitted to their neighbours, without a window: two that crowd each other, one that must
// break onto two lines, one crossed by a line the window draws, one at the container's edge, and
// one with room to spare.
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "editor/CaptionFit.h"

namespace tnr::testing {
namespace {

QFont NameFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(9);
  return f;
}

// Where a fitted caption's text stands: its widest line centred in its label.
QRect Ink(const FittedCaption& c) {
  const QRect label = CaptionLabel(c, c.place.height());
  const int left = c.fromLeft ? label.x() : label.x() + (label.width() - c.width) / 2;
  return {left, c.place.y(), c.width, c.place.height()};
}

TEST(CaptionFit, CrowdedCaptionsGiveWayDownToAReadableSize) {
  // Two long names on neighbouring 60-pixel places.
  std::vector<FittedCaption> c{CaptionToFit(nullptr, QRect(100, 10, 60, 14), QStringLiteral("Effect Level"), NameFont()),
                               CaptionToFit(nullptr, QRect(160, 10, 60, 14), QStringLiteral("Direct Level"), NameFont())};
  FitCaptions(c, {}, {}, 400);
  for (const FittedCaption& f : c) {
    EXPECT_GE(f.font.pointSizeF(), kSmallestNamePoints);
    EXPECT_LT(f.font.pointSizeF(), 9.0);
    EXPECT_FALSE(f.shown.contains(QLatin1Char('\n')));  // names of the page do not break
  }
  // Clear of each other: a gap between the texts.
  EXPECT_LT(Ink(c[0]).right(), Ink(c[1]).left());

  // A chain caption that may break does so once the smallest size is not enough.
  std::vector<FittedCaption> chain{
      CaptionToFit(nullptr, QRect(100, 10, 40, 28), QStringLiteral("Sub Equalizer"), NameFont(), true),
      CaptionToFit(nullptr, QRect(140, 10, 40, 28), QStringLiteral("Pitch Shifter"), NameFont(), true)};
  FitCaptions(chain, {}, {}, 400);
  EXPECT_TRUE(chain[0].shown.contains(QLatin1Char('\n')) || chain[1].shown.contains(QLatin1Char('\n')));
  EXPECT_LT(Ink(chain[0]).right(), Ink(chain[1]).left());
}

TEST(CaptionFit, ACaptionKeepsClearOfWhatTheWindowDrawsAndOfTheEdge) {
  // A vertical line 2 pixels right of where the full-size text would end.
  FittedCaption alone = CaptionToFit(nullptr, QRect(100, 10, 80, 14), QStringLiteral("Source Mode"), NameFont());
  std::vector<FittedCaption> free{alone};
  FitCaptions(free, {}, {}, 400);
  EXPECT_EQ(free[0].font.pointSizeF(), 9.0);  // room to spare: the window's size
  const QRect full = Ink(free[0]);
  std::vector<FittedCaption> crossed{alone};
  FitCaptions(crossed, {}, {QRect(full.right() - 3, 0, 1, 100)}, 400);
  EXPECT_LT(crossed[0].font.pointSizeF(), 9.0);
  EXPECT_LT(Ink(crossed[0]).right() + 2, full.right() - 3);

  // Past the container's right edge.
  std::vector<FittedCaption> edge{
      CaptionToFit(nullptr, QRect(330, 10, 60, 14), QStringLiteral("Presence Level"), NameFont())};
  FitCaptions(edge, {}, {}, 400);
  EXPECT_LT(edge[0].font.pointSizeF(), 9.0);
  EXPECT_LT(Ink(edge[0]).right(), 400);
}

}  // namespace
}  // namespace tnr::testing
