#pragma once
// What the control tests share: pictures of widgets and their average colours, and the gallery
// of every control in every state that a person looks at.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

namespace tnr::testing {

// What the widget paints itself, on a see-through ground (a grab would show its parent behind it).
inline QImage Picture(QWidget& w) {
  QImage image(w.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The average colour of the pixels of a rectangle.
inline QColor AverageColour(const QImage& image, const QRect& area) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      r += c.red();
      g += c.green();
      b += c.blue();
      ++n;
    }
  if (n == 0) return {};
  return QColor(qRound(r / n), qRound(g / n), qRound(b / n));
}

// Within `tolerance` on each channel.
inline ::testing::AssertionResult Near(const QColor& actual, const QColor& expected, int tolerance) {
  if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance &&
      std::abs(actual.blue() - expected.blue()) <= tolerance && actual.alpha() == expected.alpha())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual.red() << "/" << actual.green() << "/" << actual.blue()
                                       << " alpha " << actual.alpha() << ", expected " << expected.red() << "/"
                                       << expected.green() << "/" << expected.blue() << " alpha "
                                       << expected.alpha();
}

inline QString PicturePath(const QString& name) {
  QDir().mkpath(TNR_PICTURE_DIR);
  return QString(TNR_PICTURE_DIR) + "/" + name;
}

// Rows of labelled pictures, enlarged pixel for pixel on a chequered ground so that the see-through
// corners show.
class Gallery {
 public:
  void Row(const QString& title) { rows_.push_back({title, {}}); }
  void Add(const QString& caption, const QImage& image) {
    if (rows_.empty()) Row(QString());
    rows_.back().cells.push_back({caption, image});
  }
  QImage Compose(int scale) const;
  bool Save(const QString& name, int scale) const { return Compose(scale).save(PicturePath(name)); }

 private:
  struct Cell {
    QString caption;
    QImage image;
  };
  struct GalleryRow {
    QString title;
    std::vector<Cell> cells;
  };
  std::vector<GalleryRow> rows_;
};

}  // namespace tnr::testing
