// Captions fitted to their neighbours, without a window: two that crowd each other, one that must
// break onto two lines, one crossed by a line the window draws, one at the container's edge, and
// one with room to spare; and fittings kept for a page shown again.
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <string>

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

// What a fitting gives a caption.
std::string FitOf(const FittedCaption& c) {
  return QStringLiteral("\"%1\" at %2 pt, %3 wide, ink at %4,%5 %6x%7")
      .arg(c.shown)
      .arg(c.font.pointSizeF())
      .arg(c.width)
      .arg(c.ink.x())
      .arg(c.ink.y())
      .arg(c.ink.width())
      .arg(c.ink.height())
      .toStdString();
}

struct FitCase {
  const char* what;
  std::vector<FittedCaption> captions;
  std::vector<QRect> obstacles, drawn;
  int width = 400;
};

// Two names that crowd each other, beside a caption that stays as it is and under a line.
FitCase Crowded() {
  return {"crowded names",
          {CaptionToFit(nullptr, QRect(100, 10, 60, 14), QStringLiteral("Effect Level"), NameFont()),
           CaptionToFit(nullptr, QRect(160, 10, 60, 14), QStringLiteral("Direct Level"), NameFont()),
           CaptionToFit(nullptr, QRect(20, 40, 80, 14), QStringLiteral("Source Mode"), NameFont(), false, true)},
          {QRect(230, 12, 40, 10)},
          {QRect(0, 38, 400, 1)},
          400};
}

TEST(CaptionFit, AFittingKeptIsTheFreshOneAndWhatItDependsOnFitsAfresh) {
  QLabel labels[3];
  CaptionFitCache cache;
  auto fitted = [&cache, &labels](const FitCase& c) {
    std::vector<FittedCaption> got = c.captions;
    for (size_t i = 0; i < got.size(); ++i) got[i].label = &labels[i];
    cache.Fit(got, c.obstacles, c.drawn, c.width);
    return got;
  };
  auto fresh = [](FitCase c) {
    FitCaptions(c.captions, c.obstacles, c.drawn, c.width);
    return c.captions;
  };
  auto expectAlike = [&labels](const std::vector<FittedCaption>& got, const std::vector<FittedCaption>& want,
                               const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(FitOf(got[i]), FitOf(want[i])) << what << ", caption " << i;
      EXPECT_EQ(got[i].label, &labels[i]) << what << ", caption " << i;  // each keeps its own label
    }
  };

  // Fitted, then taken back from the cache: the same as a fresh fitting each time.
  const FitCase crowded = Crowded();
  const std::vector<FitCase> cases{
      crowded,
      {"a chain caption that breaks",
       {CaptionToFit(nullptr, QRect(100, 10, 40, 28), QStringLiteral("Sub Equalizer"), NameFont(), true),
        CaptionToFit(nullptr, QRect(140, 10, 40, 28), QStringLiteral("Pitch Shifter"), NameFont(), true)},
       {},
       {}},
      {"at the edge",
       {CaptionToFit(nullptr, QRect(330, 10, 60, 14), QStringLiteral("Presence Level"), NameFont())},
       {},
       {}}};
  for (const FitCase& c : cases)
    for (const char* pass : {"first", "again"})
      expectAlike(fitted(c), fresh(c), (std::string(c.what) + ", " + pass).c_str());

  // Each change the fitting depends on, against the cache that holds the crowded names' fitting:
  // a fitting unlike that one, fitted afresh.
  const std::vector<FittedCaption> before = fresh(crowded);
  std::vector<FitCase> changed(8, crowded);
  changed[0].what = "renamed";
  changed[0].captions[0].text = QStringLiteral("Level");
  changed[1].what = "moved apart";
  changed[1].captions[1].place.translate(40, 0);
  changed[2].what = "a caption that stays comes nearer";
  changed[2].obstacles[0].translate(-40, 0);
  changed[3].what = "a line drawn across";
  changed[3].drawn.emplace_back(30, 30, 1, 30);
  changed[4].what = "a narrower page";
  changed[4].width = 215;
  changed[5].what = "a larger font";
  changed[6].what = "one that starts at its left edge";
  changed[6].captions[0].fromLeft = true;
  // The same font measured for a screen of twice the resolution, which compares equal.
  changed[7].what = "the same font on another screen";
  QImage fine(1, 1, QImage::Format_ARGB32);
  fine.setDotsPerMeterX(2 * QImage(1, 1, QImage::Format_ARGB32).dotsPerMeterX());
  fine.setDotsPerMeterY(2 * QImage(1, 1, QImage::Format_ARGB32).dotsPerMeterY());
  for (FittedCaption& c : changed[5].captions) c.font.setPointSizeF(12);
  for (FittedCaption& c : changed[7].captions) c.font = QFont(c.font, &fine);
  ASSERT_EQ(changed[7].captions[0].font, crowded.captions[0].font);
  for (const FitCase& c : changed) {
    const std::vector<FittedCaption> want = fresh(c);
    bool differs = false;
    for (size_t i = 0; i < want.size(); ++i) differs = differs || FitOf(want[i]) != FitOf(before[i]);
    EXPECT_TRUE(differs) << c.what << " does not change the fitting";
    expectAlike(fitted(c), want, c.what);
  }

  // And the crowded names once more, after all of these.
  expectAlike(fitted(crowded), before, "crowded names at the end");
}

}  // namespace
}  // namespace tnr::testing
