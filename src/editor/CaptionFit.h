#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <cstddef>
#include <unordered_map>
#include <vector>

class QLabel;

namespace tnr {

// Captions of a window fitted to their neighbours: set smaller, and where they may, broken onto
// two lines, so that no two run into each other or into what the window draws there.

// A name or caption that would run into its neighbour's is set smaller, down to a size still
// easily read; a chain caption then breaks onto two lines.
constexpr double kSmallestNamePoints = 6.5;

// A caption centred on its design place (pixels of its container), or starting at its left edge,
// set smaller, and where it may break onto two lines, so that it keeps clear of the captions of its
// row, of what the page draws and of the edges.
struct FittedCaption {
  QLabel* label = nullptr;
  QRect place;  // the design place: its centre (or its left edge) and its row
  QString text;
  QFont font;
  bool mayBreak = false;
  bool fromLeft = false;
  QString shown;  // the text as fitted, with a line break when on two lines
  int width = 0;  // its widest line
  QRect ink;      // where its text stands
};

// A caption to fit: its label, design place (pixels of its container), full text and font.
FittedCaption CaptionToFit(QLabel* label, const QRect& place, const QString& text, const QFont& font,
                           bool mayBreak = false, bool fromLeft = false);

// The label of a fitted caption: its design place, widened both ways for a wider text (to the
// right for one that starts at its left edge), `height` high.
QRect CaptionLabel(const FittedCaption& c, int height);

// Fits the captions among themselves and clear of the obstacles (text that stays as it is) and
// of what the window draws there (lines, knobs, faders), within a container `containerWidth` wide.
void FitCaptions(std::vector<FittedCaption>& captions, const std::vector<QRect>& obstacles,
                 const std::vector<QRect>& drawn, int containerWidth);

// The fittings already made, each kept with everything it was fitted from: a page shown again
// takes its fitting back instead of measuring its captions anew, while a rename, a control moved
// or another font (or the same font measured for another screen) is fitted afresh. Clear it when
// the fonts' measures may have changed.
class CaptionFitCache {
 public:
  // As FitCaptions.
  void Fit(std::vector<FittedCaption>& captions, const std::vector<QRect>& obstacles,
           const std::vector<QRect>& drawn, int containerWidth);
  void Clear() { fits_.clear(); }

 private:
  struct Fitting {
    std::vector<FittedCaption> given, fitted;  // without their labels
    std::vector<double> lineHeights;           // of the given fonts, as measured
    std::vector<QRect> obstacles, drawn;
    int containerWidth = 0;
  };
  std::unordered_multimap<size_t, Fitting> fits_;
};

}  // namespace tnr
