#pragma once
// The web-link library's small push button: a fixed 53 x 21 face with a centred caption, pressed
// while the left button is held over it. No window places it; it completes the library.
#include <QString>
#include <QWidget>

namespace tnr::linkboard {

class Button53x21 : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString ButtonText READ ButtonText WRITE SetButtonText)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

 public:
  static constexpr int kWidth = 53;
  static constexpr int kHeight = 21;

  explicit Button53x21(QWidget* parent = nullptr);

  QString ButtonText() const { return text_; }
  void SetButtonText(const QString& text);  // repaints
  bool Enabled() const { return enabled_; }
  // Takes effect on the next press; the face stays as it is.
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // The face as it is painted now: pressed while the left button is held over it.
  bool ShowsPressedFace() const { return pressed_ && inside_; }

  // The faces, for a look at them.
  static void PaintFace(QPainter& p, bool pressedFace, const QString& text, const QFont& font);

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString text_;
  bool enabled_ = true;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace tnr::linkboard
