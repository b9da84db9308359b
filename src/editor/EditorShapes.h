#pragma once
// The editor window's plain drawing controls: lines given by their two ends, framed rectangles,
// and lists that can be locked against the user.
#include <QComboBox>
#include <QColor>
#include <QLabel>
#include <QWidget>
#include <cstdint>

namespace tnr {

// A line from (X1, Y1) to (X2, Y2), twips of its container; it takes no mouse events.
class LineShape : public QWidget {
  Q_OBJECT
 public:
  explicit LineShape(QWidget* parent, QColor colour = Qt::black);

  int32_t X1() const { return x1_; }
  int32_t Y1() const { return y1_; }
  int32_t X2() const { return x2_; }
  int32_t Y2() const { return y2_; }
  void SetX1(int32_t v);
  void SetY1(int32_t v);
  void SetX2(int32_t v);
  void SetY2(int32_t v);
  void SetEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Place();

  int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  QColor colour_;
};

// A rectangle outline, twips of its container; it takes no mouse events.
class BoxShape : public QWidget {
  Q_OBJECT
 public:
  explicit BoxShape(QWidget* parent, QColor colour = Qt::black);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

// A picture or caption that tells of the mouse: a press and release of any button, and a click
// (a left release over it).
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(QWidget* parent = nullptr);

 signals:
  // A left release over the label; the second press of a double click gives DblClick instead.
  void Click();
  void DblClick();
  void MouseDown(Qt::MouseButton button);
  void MouseUp(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool doubleClicked_ = false;
};

// A drop-down list that a preset window locks: its choice then stays as the program set it. The
// mouse wheel never changes its choice.
class EditCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit EditCombo(QWidget* parent = nullptr);

  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  // What the program keeps with the list: the key of the list it holds (empty: fill it anew).
  QString Tag() const { return tag_; }
  void SetTag(const QString& tag) { tag_ = tag; }

  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool locked_ = false;
  QString tag_;
};

}  // namespace tnr
