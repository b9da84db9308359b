#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "controls/RKnobModel.h"
#include "controls/SkinnedControl.h"
#include "controls/ValueArt.h"

namespace tnr {

// The rotary knob of the editor's pages and the system-settings plug-in: a round face in one of
// five colours with a pointer dot over a 300-degree sweep, and the value text in a white box below.
// It is turned by a left-button drag and by clicks on the text (left one down, others one up); the
// host passes the wheel on through Scroll. Values the host writes raise nothing.
class RKnob : public SkinnedControl {
  Q_OBJECT
 public:
  explicit RKnob(QWidget* parent = nullptr);

  // Where the value texts come from; until it is given the text is the plain number.
  void SetValueText(ValueTextFunction text);

  int32_t Max() const { return model_.Max(); }
  void SetMax(int32_t m);
  int32_t Min() const { return model_.Min(); }
  void SetMin(int32_t m);
  int32_t TFormat() const { return model_.TFormat(); }
  void SetTFormat(int32_t v) { model_.SetTFormat(v); }
  int32_t MemLoc() const { return model_.MemLoc(); }
  void SetMemLoc(int32_t v) { model_.SetMemLoc(v); }
  void SetPType(int32_t v) { model_.SetPType(v); }
  int32_t Value() const { return model_.Value(); }
  void SetValue(int32_t v);
  bool Off() const { return model_.Off(); }
  void SetOff(bool off);
  bool Disabled() const { return model_.Disabled(); }
  void SetDisabled(bool d) { model_.SetDisabled(d); }
  int32_t Color() const { return model_.Color(); }
  void SetColor(int32_t c);
  int32_t LabelWidth() const { return model_.LabelWidth(); }
  void SetLabelWidth(int32_t w);
  bool Quantize() const { return model_.Quantize(); }
  void SetQuantize(bool q) { model_.SetQuantize(q); }
  void ToggleColour();
  void RestoreColour();
  void Scroll(int32_t amnt);

  // The value text as shown.
  QString Text() const;
  const RKnobModel& Model() const { return model_; }
  // Where it draws, in its own pixels (the rest of its place stays clear): captions beside it
  // keep clear of these.
  std::vector<QRect> DrawnParts() const;
  // The knob's top-left corner in its parent, pixels: a value box broader than the knob reaches
  // left of it.
  void MoveFace(int x, int y);
  QPoint FacePos() const;

 signals:
  void Change(int32_t v);
  // The pointer moved over the knob outside a drag.
  void MouseMove();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // How far the control reaches left of the knob, pixels.
  int Inset() const;
  TwipsPoint FaceTwipsAt(const QMouseEvent* event) const;

  RKnobModel model_;
  QImage face_;
  ValueBoxFit valueBox_;
};

}  // namespace tnr
