#pragma once
#include <QImage>
#include <QTimer>

#include "controls/SkinnedControl.h"
#include "controls/XPSliderModel.h"

namespace tnr {

// The pictures of one colour set of the scroll bar, 17 pixels wide: rounded arrow buttons with a
// chevron, the track, and the grip's caps, filler and four-ridged centre.
struct ScrollBarPieces {
  QImage up, down;     // 17 x 17
  QImage track;        // 17 x 4, stretched over the whole bar
  QImage top, filler, bottom;  // 17 x 4
  QImage centre;       // 17 x 8
};

// The pieces of set 0 (blue), 1 (olive green), 2 (silver) or 3 (pale steel blue); each piece
// averages its set's colour.
ScrollBarPieces MakeScrollBarPieces(int32_t set);

// The program's vertical scroll bar, 17 pixels wide. The owner sets the extent, range and steps,
// calls ReDraw after every change of size or range and listens to Change.
class XPSlider : public SkinnedControl {
  Q_OBJECT
 public:
  explicit XPSlider(QWidget* parent = nullptr);

  int32_t VisualTheme() const { return model_.VisualTheme(); }
  void SetVisualTheme(int32_t set);
  void SetExtent(int32_t extent) { model_.SetExtent(extent); }
  int32_t Max() const { return model_.Max(); }
  void SetMax(int32_t max) { model_.SetMax(max); }
  int32_t Value() const { return model_.Value(); }
  void SetValue(int32_t value);
  int32_t SmallChange() const { return model_.SmallChange(); }
  void SetSmallChange(int32_t v) { model_.SetSmallChange(v); }
  int32_t LargeChange() const { return model_.LargeChange(); }
  void SetLargeChange(int32_t v) { model_.SetLargeChange(v); }
  void ReDraw();
  // Nothing to release: the pieces are painted and go with the control.
  void CleanUp() {}

  const XPSliderModel& Model() const { return model_; }
  // The arrow repeat, as the timer fires it.
  void Timer1Tick();
  const QTimer& Timer1() const { return timer_; }

 signals:
  void Change(int32_t value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Sync();

  XPSliderModel model_;
  ScrollBarPieces pieces_;
  QTimer timer_;
};

}  // namespace tnr
