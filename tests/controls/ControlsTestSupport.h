#pragma once
// What the control tests share: pictures of widgets and their average colours, and the gallery
// of every control in every state that a person looks at.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTest>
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

// The first row of a column that shows the blue index line of a fader's cap, -1 when none does.
inline int BlueRow(const QImage& image, int x) {
  for (int y = 0; y < image.height(); ++y) {
    const QColor c = image.pixelColor(x, y);
    if (c.blue() > 150 && c.red() < 90) return y;
  }
  return -1;
}

// A shown window for tests that use the pointer as a user would. The window system routes each
// event to the widget under the pointer (or to the pressed one while a button is held) and sends
// enter and leave. Buttons still held at the end are let go.
class TestWindow {
 public:
  explicit TestWindow(QSize size = QSize(240, 160)) {
    window_.resize(size);
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    // A move is reported only when the pointer really goes somewhere: start from a corner.
    Move(QPoint(size.width() - 1, size.height() - 1));
  }
  ~TestWindow() {
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
      if (QApplication::mouseButtons() & b) QTest::mouseRelease(&window_, b, {}, at_);
  }
  QWidget& window() { return window_; }
  QPoint At() const { return at_; }

  // Positions are in the window.
  void Move(QPoint p) {
    at_ = p;
    QTest::mouseMove(&window_, p);
  }
  void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    at_ = p;
    QTest::mousePress(&window_, b, {}, p);
  }
  void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    at_ = p;
    QTest::mouseRelease(&window_, b, {}, p);
  }
  void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    Press(p, b);
    Release(p, b);
  }

 private:
  QWidget window_;
  QPoint at_;
};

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
