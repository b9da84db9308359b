#include "editor/CaptionFit.h"

#include <QFontMetrics>
#include <QHashFunctions>
#include <algorithm>
#include <utility>

namespace tnr {
namespace {

// The space kept between two captions' text, pixels: twice a blank, so that two names never read
// as one.
constexpr int kCaptionGap = 6;
// The space kept between a caption's text and a line or control of the page or its edge, pixels.
constexpr int kDrawnGap = 2;

int LinesWidth(const QFont& f, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, QFontMetrics(f).horizontalAdvance(line));
  return w;
}

// The text on two lines at the break (a blank, or after a hyphen or a full stop) that makes the
// wider line narrowest; the text itself when it has no break.
QString OnTwoLines(const QFont& f, const QString& text) {
  QString best = text;
  int bestWidth = LinesWidth(f, text);
  for (qsizetype i = 1; i + 1 < text.size(); ++i) {
    QString two;
    if (text[i] == QLatin1Char(' ')) two = text.left(i) + QLatin1Char('\n') + text.mid(i + 1);
    else if (text[i - 1] == QLatin1Char('-') || text[i - 1] == QLatin1Char('.')) two = text.left(i) + QLatin1Char('\n') + text.mid(i);
    else continue;
    if (const int w = LinesWidth(f, two); w < bestWidth) {
      best = two;
      bestWidth = w;
    }
  }
  return best;
}

// Where a caption's text stands: its widest line centred in its label; one line its ink (so that
// descenders may touch the text below), two lines their whole place.
QRect CaptionInk(const FittedCaption& c) {
  const QFontMetrics m(c.font);
  const QRect label = CaptionLabel(c, c.place.height());
  const int left = c.fromLeft ? label.x() : label.x() + (label.width() - c.width) / 2;
  if (c.shown.contains(QLatin1Char('\n'))) return {left, c.place.top(), c.width, c.place.height()};
  const QRect tight = m.tightBoundingRect(c.shown);
  const int baseline = c.place.top() + (c.place.height() - m.height()) / 2 + m.ascent();
  return {left, baseline + tight.top(), c.width, tight.height()};
}

// Whether two rectangles meet, as QRect::intersects tells, asked of it only where their corners'
// extremes overlap: a caption is tried against hundreds of a page's rows and lines, nearly all far
// off.
bool Meet(const QRect& a, const QRect& b) {
  if (std::max(a.left(), a.right()) < std::min(b.left(), b.right()) ||
      std::max(b.left(), b.right()) < std::min(a.left(), a.right()) ||
      std::max(a.top(), a.bottom()) < std::min(b.top(), b.bottom()) ||
      std::max(b.top(), b.bottom()) < std::min(a.top(), a.bottom()))
    return false;
  return a.intersects(b);
}

// What a fitting starts from in a caption.
bool SameStart(const FittedCaption& a, const FittedCaption& b) {
  return a.place == b.place && a.text == b.text && a.font == b.font && a.mayBreak == b.mayBreak &&
         a.fromLeft == b.fromLeft;
}

void Mix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }
void Mix(size_t& h, const QRect& r) {
  for (int v : {r.x(), r.y(), r.width(), r.height()}) Mix(h, static_cast<size_t>(v));
}

// Kept fittings beyond this many are all forgotten: pages visited over a long session, each with
// a few states while it is built.
constexpr size_t kKeptFittings = 512;

}  // namespace

FittedCaption CaptionToFit(QLabel* label, const QRect& place, const QString& text, const QFont& font,
                           bool mayBreak, bool fromLeft) {
  FittedCaption c;
  c.label = label;
  c.place = place;
  c.text = text;
  c.font = font;
  c.mayBreak = mayBreak;
  c.fromLeft = fromLeft;
  return c;
}

// The label of a fitted caption: its design place, widened both ways for a wider text (to the
// right for one that starts at its left edge).
QRect CaptionLabel(const FittedCaption& c, int height) {
  const int width = std::max(c.place.width(), c.width + 2);
  return {c.fromLeft ? c.place.x() : c.place.x() - (width - c.place.width()) / 2, c.place.y(), width, height};
}

// Fits the captions among themselves and clear of the obstacles (text that stays as it is) and
// of what the page draws there (lines, knobs, faders): of two that crowd each other the wider
// gives way, or the other once the wider cannot, a step of half a point (or a line break) at a
// time; then each grows back as far as it stays clear.
void FitCaptions(std::vector<FittedCaption>& captions, const std::vector<QRect>& obstacles,
                 const std::vector<QRect>& drawn, int containerWidth) {
  // Each caption measured once in each size and form it takes, and tried against what stays on
  // the page once in each: the tries come round to the same sizes again and again, and a caption
  // that tries a size larger and does not fit goes back to one measured before.
  struct Measured {
    double points;
    QString shown;
    int width;
    QRect ink;
    int blocked = -1;  // -1 not tried yet
  };
  std::vector<std::vector<Measured>> measured(captions.size());
  std::vector<size_t> current(captions.size());  // each caption's entry in its measures
  auto indexOf = [&captions](const FittedCaption& c) { return static_cast<size_t>(&c - captions.data()); };
  auto measure = [&](FittedCaption& c) {
    const size_t i = indexOf(c);
    std::vector<Measured>& known = measured[i];
    const double points = c.font.pointSizeF();
    for (size_t k = 0; k < known.size(); ++k)
      if (known[k].points == points && known[k].shown == c.shown) {
        c.width = known[k].width;
        c.ink = known[k].ink;
        current[i] = k;
        return;
      }
    c.width = LinesWidth(c.font, c.shown);
    c.ink = CaptionInk(c);
    current[i] = known.size();
    known.push_back({points, c.shown, c.width, c.ink});
  };
  std::vector<double> full;
  for (FittedCaption& c : captions) {
    c.shown = c.text;
    measure(c);
    full.push_back(c.font.pointSizeF());
  }
  auto resize = [&measure](FittedCaption& c, double points) {
    c.font.setPointSizeF(points);
    measure(c);
  };
  auto smaller = [&resize, &measure](FittedCaption& c) {
    if (c.font.pointSizeF() - 0.5 >= kSmallestNamePoints) {
      resize(c, c.font.pointSizeF() - 0.5);
    } else if (c.mayBreak && !c.shown.contains(QLatin1Char('\n')) && OnTwoLines(c.font, c.text) != c.text) {
      c.shown = OnTwoLines(c.font, c.text);
      measure(c);
    } else {
      return false;
    }
    return true;
  };
  // Too close side by side; descenders may touch the text below.
  auto close = [](const QRect& a, const QRect& b) {
    const QRect both = a.adjusted(-kCaptionGap, 0, kCaptionGap, 0).intersected(b);
    return both.width() > 0 && both.height() > 2;
  };
  auto crowd = [&close](const FittedCaption& a, const FittedCaption& b) { return close(a.ink, b.ink); };
  auto blockedAt = [&](const QRect& r) {
    if (r.left() < 0 || r.right() >= containerWidth) return true;
    for (const QRect& o : obstacles)
      if (close(r, o)) return true;
    // A line is a pixel thin: any row of the text it crosses counts.
    const QRect near = r.adjusted(-kDrawnGap, 0, kDrawnGap, 0);
    for (const QRect& d : drawn)
      if (Meet(near, d)) return true;
    return false;
  };
  auto blocked = [&](const FittedCaption& c) {
    const size_t i = indexOf(c);
    Measured& m = measured[i][current[i]];
    if (m.blocked < 0) m.blocked = blockedAt(m.ink) ? 1 : 0;
    return m.blocked == 1;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (FittedCaption& c : captions)
      if (blocked(c) && smaller(c)) changed = true;
    for (size_t i = 0; i < captions.size(); ++i)
      for (size_t k = i + 1; k < captions.size(); ++k) {
        if (!crowd(captions[i], captions[k])) continue;
        FittedCaption& wider = captions[i].width >= captions[k].width ? captions[i] : captions[k];
        FittedCaption& other = &wider == &captions[i] ? captions[k] : captions[i];
        if (smaller(wider) || smaller(other)) changed = true;
      }
  }
  // A caption that gave way to one that later gave way too may have room again.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < captions.size(); ++i) {
      FittedCaption& c = captions[i];
      const double points = c.font.pointSizeF();
      if (points + 0.5 > full[i] || c.shown.contains(QLatin1Char('\n'))) continue;
      resize(c, points + 0.5);
      bool clear = !blocked(c);
      for (size_t k = 0; k < captions.size() && clear; ++k) clear = k == i || !crowd(c, captions[k]);
      if (clear) changed = true;
      else resize(c, points);
    }
  }
}

void CaptionFitCache::Fit(std::vector<FittedCaption>& captions, const std::vector<QRect>& obstacles,
                          const std::vector<QRect>& drawn, int containerWidth) {
  // Equal fonts may be measured for screens of other resolutions: their line heights tell.
  std::vector<double> lineHeights;
  size_t key = captions.size();
  for (const FittedCaption& c : captions) {
    lineHeights.push_back(QFontMetricsF(c.font).height());
    Mix(key, c.place);
    Mix(key, qHash(c.text));
    Mix(key, qHash(c.font));
    Mix(key, qHash(lineHeights.back()));
    Mix(key, static_cast<size_t>(c.mayBreak) * 2 + static_cast<size_t>(c.fromLeft));
  }
  for (const QRect& r : obstacles) Mix(key, r);
  Mix(key, obstacles.size());
  for (const QRect& r : drawn) Mix(key, r);
  Mix(key, static_cast<size_t>(containerWidth));
  const auto [first, last] = fits_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    const Fitting& f = it->second;
    if (f.containerWidth != containerWidth || f.lineHeights != lineHeights || f.obstacles != obstacles ||
        f.drawn != drawn || !std::equal(captions.begin(), captions.end(), f.given.begin(), f.given.end(), SameStart))
      continue;
    for (size_t i = 0; i < captions.size(); ++i) {
      QLabel* label = captions[i].label;
      captions[i] = f.fitted[i];
      captions[i].label = label;
    }
    return;
  }
  Fitting f{captions, {}, std::move(lineHeights), obstacles, drawn, containerWidth};
  FitCaptions(captions, obstacles, drawn, containerWidth);
  f.fitted = captions;
  for (std::vector<FittedCaption>* kept : {&f.given, &f.fitted})
    for (FittedCaption& c : *kept) c.label = nullptr;
  if (fits_.size() >= kKeptFittings) fits_.clear();
  fits_.emplace(key, std::move(f));
}

}  // namespace tnr
