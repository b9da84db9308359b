/*
 * Shades the controls' colours: it mixes a colour linearly towards white or black, and shifts a
 * picture's colours step by step until their average meets a target.
 */
#include "controls/ControlShading.h"

#include <algorithm>
#include <cmath>

namespace tnr {

QColor Tint(const QColor& c, double amount) {
  auto mix = [amount](int v) {
    const double to = amount >= 0 ? 255.0 : 0.0;
    // For example, amount 0.5 on red 100 gives 100 + (255 - 100) * 0.5 = 177.5, rounded to 178.
    return static_cast<int>(std::lround(v + (to - v) * std::fabs(amount)));
  };
  return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

QColor EvenOut(QImage& image, const QColor& target, QColor base) {
  // Up to eight rounds are run, since clamping at 0 or 255 can leave the average short after one
  // shift; the loop stops early when the rounded difference is zero or no pixel is opaque.
  for (int round = 0; round < 8; ++round) {
    double sum[3] = {0, 0, 0};
    double n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (qAlpha(p) != 255) continue;
        sum[0] += qRed(p);
        sum[1] += qGreen(p);
        sum[2] += qBlue(p);
        ++n;
      }
    if (n == 0) break;
    const int d[3] = {static_cast<int>(std::lround(target.red() - sum[0] / n)),
                      static_cast<int>(std::lround(target.green() - sum[1] / n)),
                      static_cast<int>(std::lround(target.blue() - sum[2] / n))};
    if (d[0] == 0 && d[1] == 0 && d[2] == 0) break;
    base.setRgb(std::clamp(base.red() + d[0], 0, 255), std::clamp(base.green() + d[1], 0, 255),
                std::clamp(base.blue() + d[2], 0, 255));
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // Only fully see-through pixels are left alone; partly see-through ones shift too, though
        // they are not counted in the average.
        if (qAlpha(p) == 0) continue;
        image.setPixel(x, y, qRgba(std::clamp(qRed(p) + d[0], 0, 255), std::clamp(qGreen(p) + d[1], 0, 255),
                                   std::clamp(qBlue(p) + d[2], 0, 255), qAlpha(p)));
      }
  }
  return base;
}

}  // namespace tnr
