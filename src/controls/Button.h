#pragma once
#include <QString>

#include "controls/ButtonModel.h"
#include "controls/SkinnedControl.h"

namespace tnr {

// The program's push button: a face of one of three sizes (the largest that fits, drawn from
// the top-left and never stretched) with a white caption, lit while the pointer is over it,
// light blue while pressed or held down and grey while disabled. A left release over it clicks.
class Button : public SkinnedControl {
  Q_OBJECT
 public:
  explicit Button(QWidget* parent = nullptr);

  QString ButtonText() const { return text_; }
  void SetButtonText(const QString& text);

  bool Enabled() const { return model_.Enabled(); }
  void SetEnabled(bool enabled);

  // A window that uses the button as a switch sets this again after each click: a click always
  // leaves the button up.
  bool ButtonLockedDown() const { return model_.ButtonLockedDown(); }
  void SetButtonLockedDown(bool down);

  const ButtonModel& Model() const { return model_; }

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Redraw(bool changed);
  bool MoveTo(QPointF pos);

  ButtonModel model_;
  QString text_;
};

// Paints a face of the button at (0, 0) of the painter: the outline, the shading of the state
// and nothing outside the rounded corners.
void PaintButtonFace(QPainter& painter, int32_t faceState, int32_t sizeSet);

}  // namespace tnr
