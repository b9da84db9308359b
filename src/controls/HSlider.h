#pragma once
#include <QImage>
#include <QString>

#include "controls/HSliderModel.h"
#include "controls/SkinnedControl.h"
#include "controls/ValueArt.h"

namespace tnr {

// The horizontal slider of the MIDI settings panel: a knob on a grey groove with five ticks, 0 at
// the left and Max at the right, and the value text in a box to the right. It waits for Enabled
// before it takes the mouse. The tick and background colours are texts such as "&H00FF00&"; the
// background is the window's until one is written. Values the host writes raise nothing.
class HSlider : public SkinnedControl {
  Q_OBJECT
 public:
  explicit HSlider(QWidget* parent = nullptr);

  // Where the value texts come from; until it is given the text is the plain number.
  void SetValueText(ValueTextFunction text);

  int32_t Max() const { return model_.Max(); }
  void SetMax(int32_t m);
  bool Enabled() const { return model_.Enabled(); }
  void SetEnabled(bool e) { model_.SetEnabled(e); }
  int32_t TFormat() const { return model_.TFormat(); }
  void SetTFormat(int32_t v);
  int32_t Value() const { return model_.Value(); }
  void SetValue(int32_t v);
  QString TickColour() const;
  void SetTickColour(const QString& s);
  QString BackColour() const;
  void SetBackColour(const QString& s);

  // The value text as shown.
  QString Text() const;
  const HSliderModel& Model() const { return model_; }

 signals:
  void Change(int32_t v);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  HSliderModel model_;
  QImage groove_;
  QImage knob_;
  ValueBoxFit valueBox_;
};

}  // namespace tnr
