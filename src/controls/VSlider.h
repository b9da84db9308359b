#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "controls/SkinnedControl.h"
#include "controls/ValueArt.h"
#include "controls/VSliderModel.h"

namespace tnr {

// The vertical fader of the editor's pages and the system-settings plug-in: a cap on a grey groove,
// Max at the top, and the value text in a box below in the window's colours. It waits for Enabled
// before it takes the mouse; while Off it shows "off" and ignores the mouse. Values the host writes
// raise nothing.
class VSlider : public SkinnedControl {
  Q_OBJECT
 public:
  explicit VSlider(QWidget* parent = nullptr);

  // Where the value texts come from; until it is given the text is the plain number.
  void SetValueText(ValueTextFunction text);

  int32_t Min() const { return model_.Min(); }
  void SetMin(int32_t m);
  int32_t Max() const { return model_.Max(); }
  void SetMax(int32_t m);
  int32_t TFormat() const { return model_.TFormat(); }
  void SetTFormat(int32_t v) { model_.SetTFormat(v); }
  int32_t MemLoc() const { return model_.MemLoc(); }
  void SetMemLoc(int32_t v) { model_.SetMemLoc(v); }
  void SetPType(int32_t v) { model_.SetPType(v); }
  int32_t Value() const { return model_.Value(); }
  void SetValue(int32_t v);
  bool Off() const { return model_.Off(); }
  void SetOff(bool off);
  bool Enabled() const { return model_.Enabled(); }
  void SetEnabled(bool e) { model_.SetEnabled(e); }
  int32_t LabelWidth() const { return model_.LabelWidth(); }
  void SetLabelWidth(int32_t w);
  void Scroll(int32_t amnt);
  void ToggleColour();
  void RestoreColour();

  // The value text as shown.
  QString Text() const;
  const VSliderModel& Model() const { return model_; }
  // Where it draws, in its own pixels (the rest of its place stays clear): captions beside it
  // keep clear of these.
  std::vector<QRect> DrawnParts() const;

 signals:
  void Change(int32_t v);
  // The pointer moved over the fader outside a drag.
  void MouseMove();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  VSliderModel model_;
  QImage groove_;
  QImage cap_;
  ValueBoxFit valueBox_;
};

}  // namespace tnr
