#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

#include "controls/DblVSliderModel.h"
#include "controls/SkinnedControl.h"
#include "controls/ValueArt.h"

namespace tnr {

// The range fader of the editor's assign page: two caps on a dark green groove for the lower and
// upper end of a range, their value texts in two boxes meeting under the groove, and an optional
// marker line. Change carries no value: the host reads MinValue and MaxValue. While disabled it
// sees no pointer at all.
class DblVSlider : public SkinnedControl {
  Q_OBJECT
 public:
  explicit DblVSlider(QWidget* parent = nullptr);

  // Where the value texts come from; until it is given the texts are the plain numbers.
  void SetValueText(ValueTextFunction text);

  int32_t Max() const { return model_.Max(); }
  void SetMax(int32_t m);
  int32_t TFormat() const { return model_.TFormat(); }
  void SetTFormat(int32_t v);
  void SetPType(int32_t v) { model_.SetPType(v); }
  bool NonOverlap() const { return model_.NonOverlap(); }
  void SetNonOverlap(bool b) { model_.SetNonOverlap(b); }
  int32_t MinValue() const { return model_.MinValue(); }
  void SetMinValue(int32_t v);
  int32_t MaxValue() const { return model_.MaxValue(); }
  void SetMaxValue(int32_t v);
  bool Enabled() const { return model_.Enabled(); }
  void SetEnabled(bool e) { model_.SetEnabled(e); }
  int32_t LabelWidth() const { return model_.LabelWidth(); }
  void SetLabelWidth(int32_t w);
  int32_t VLine() const { return model_.VLine(); }
  void SetVLine(int32_t p);
  void Scroll(int32_t amnt);

  // The text of end 0 (lower) or 1 (upper) as shown.
  QString Text(int end) const;
  const DblVSliderModel& Model() const { return model_; }
  // Where it draws, in its own pixels (the rest of its place stays clear): captions beside it
  // keep clear of these.
  std::vector<QRect> DrawnParts() const;
  // The fader's top-left corner in its parent, pixels: a value box growing outwards reaches left
  // of it.
  void MoveFader(int x, int y);
  QPoint FaderPos() const;

 signals:
  void Change();
  // The pointer moved over the fader outside a drag (the end on its side is now the active one).
  void MouseMove();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The value text under a point: 0, 1, or -1 for none.
  int TextAt(TwipsPoint at) const;
  // How far the control reaches left of the fader, pixels.
  int Inset() const;
  TwipsPoint FaderTwipsAt(const QMouseEvent* event) const;

  DblVSliderModel model_;
  QImage groove_;
  QImage cap_;
  std::array<ValueBoxFit, 2> valueBoxes_;
};

}  // namespace tnr
