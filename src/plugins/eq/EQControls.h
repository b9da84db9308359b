#pragma once
// The EQ library's own value controls (not the program's controls of the same names): groups of
// small knobs that slide over a painted scale, each with its value beside it, and the rotary level
// knob. Values are stored as given, never clamped by the put; the user's drags and label clicks
// stay within 0..Max and raise Change, the window's puts raise nothing.
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "plugins/common/HostFont.h"

namespace tnr::curvex {

// The value text of a value and display code (the host's ValueText).
using ValueTextFn = std::function<QString(int value, int format)>;

// ---- geometry (pixels of the control) ----

inline constexpr int kSliderKnob = 13;  // 195 twips
inline constexpr int kQKnob = 17;       // 255 twips
inline constexpr std::array<int, 11> kLowCutStops{69, 85, 133, 148, 163, 177, 191, 205, 218, 233, 247};
inline constexpr std::array<int, 10> kHighCutStops{239, 261, 282, 303, 328, 345, 370, 387, 405, 422};
inline constexpr std::array<int, 6> kQKnobShift{0, 2, 4, 7, 10, 16};
inline constexpr std::array<int, 2> kQKnobLeft{18, 48};

// Where knob `knob` of each slider stands for value v (left for the horizontal ones, top for the
// vertical ones; the Q knob has both). A stepped knob past its last stop sits on the last stop.
int HSliderKnobLeft(int v, int max);
int VSliderKnobTop(int v, int max);
QPoint QSliderKnobAt(int knob, int v);
int HSliderGT8KnobLeft(int knob, int v, int max);
// The value of a drag p pixels from the drag origin.
int HorizontalDragValue(float p, int range, int max);
int VSliderDragValue(float p, int range, int max);
int QSliderDragValue(float p);
// The rotary knob: the pointer dot's top-left for v of max, and the value a drag step at (x, y)
// gives from `current` (none: the step does nothing); `follow` gets the dot's place when the
// step is on the scale rather than in the gap.
QPoint RKnobPointerAt(int v, int max);
struct KnobStep {
  bool acts = false;
  bool gap = false;
  int candidate = 0;
  QPoint follow;
};
KnobStep RKnobDragStep(float x, float y, int current, int max);

// ---- the sliders ----

class SliderGroup : public QWidget {
  Q_OBJECT
 public:
  SliderGroup(int knobs, QWidget* parent);

  void SetValueText(ValueTextFn fn) { valueText_ = std::move(fn); }
  int Value(int index) const;
  void SetValue(int index, int v);  // the window's put: no event
  int Max(int index = 0) const;
  void SetMax(int m);               // every knob (HSliderGT8: SetMaxOf)
  int TFormat(int index = 0) const;
  void SetTFormat(int f);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool b);
  void ToggleColour(int index);
  void RestoreColour(int index);
  void SetFont(const plugins::HostFont& font);
  int KnobCount() const { return static_cast<int>(values_.size()); }
  QRect KnobRect(int index) const;
  QLabel* ValueLabel(int index) const { return labels_[size_t(index)]; }
  // The highlight bar shown, -1 for none; and which of the two it is (0 saturated, 1 pale).
  int HighlightedKnob() const { return highlightShown_ ? highlightKnob_ : -1; }
  int HighlightIndex() const { return highlightIndex_; }

 signals:
  void Change(int index, int value);

 protected:
  virtual QPoint KnobAt(int index, int v) const = 0;
  virtual int DragValue(int index, float p) const = 0;
  virtual bool Horizontal() const { return true; }
  virtual int DragOrigin(int index) const = 0;
  virtual int KnobSize() const { return kSliderKnob; }
  virtual void PaintScale(QPainter& g) = 0;
  virtual bool CanStepUp(int index) const { return values_[size_t(index)] < Max(index); }

  void PlaceLabel(int index, QRect r, QColor colour);
  void UserValue(int index, int v);  // SetValue and Change when it differs

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::vector<int> values_;
  std::vector<int> max_;
  std::vector<int> format_;
  bool enabled_ = true;
  bool perKnob_ = false;  // Max and TFormat per knob

 private:
  void ShowText(int index);
  // The label's size, for the widest value of its knob.
  void FitText(int index);

  std::vector<QLabel*> labels_;
  ValueTextFn valueText_;
  int textPixels_;  // the values' size before fitting: designed, or the host font's
  int dragKnob_ = -1;
  int grabOffset_ = 0;
  bool highlightShown_ = false;
  int highlightKnob_ = 0;
  int highlightIndex_ = 0;
};

class HSlider : public SliderGroup {
  Q_OBJECT
 public:
  explicit HSlider(QWidget* parent = nullptr);

 protected:
  QPoint KnobAt(int index, int v) const override;
  int DragValue(int index, float p) const override;
  int DragOrigin(int) const override { return 26; }
  void PaintScale(QPainter& g) override;
};

class VSlider : public SliderGroup {
  Q_OBJECT
 public:
  explicit VSlider(QWidget* parent = nullptr);

 protected:
  QPoint KnobAt(int index, int v) const override;
  int DragValue(int index, float p) const override;
  bool Horizontal() const override { return false; }
  int DragOrigin(int) const override { return 45; }
  void PaintScale(QPainter& g) override;
};

class QSlider : public SliderGroup {
  Q_OBJECT
 public:
  explicit QSlider(QWidget* parent = nullptr);

 protected:
  QPoint KnobAt(int index, int v) const override;
  int DragValue(int index, float p) const override;
  bool Horizontal() const override { return false; }
  int DragOrigin(int) const override { return 10; }
  int KnobSize() const override { return kQKnob; }
  void PaintScale(QPainter& g) override;
  bool CanStepUp(int index) const override { return values_[size_t(index)] <= 4; }
};

class HSliderGT8 : public SliderGroup {
  Q_OBJECT
 public:
  explicit HSliderGT8(QWidget* parent = nullptr);
  void SetMaxOf(int index, int m);
  void SetTFormatOf(int index, int f);

 protected:
  QPoint KnobAt(int index, int v) const override;
  int DragValue(int index, float p) const override;
  int DragOrigin(int index) const override;
  void PaintScale(QPainter& g) override;
};

// ---- the rotary knob ----

class RKnob : public QWidget {
  Q_OBJECT
 public:
  explicit RKnob(QWidget* parent = nullptr);

  void SetValueText(ValueTextFn fn) { valueText_ = std::move(fn); }
  int Max() const { return max_; }
  void SetMax(int m);
  int TFormat() const { return format_; }
  void SetTFormat(int f) { format_ = f; }
  int Value() const { return value_; }
  void SetValue(int v);  // the window's put: no event
  bool Off() const { return off_; }
  void SetOff(bool b);
  bool Quantize() const { return quantize_; }
  void SetQuantize(bool b) { quantize_ = b; }
  void ToggleColour();
  void RestoreColour();
  void SetFont(const plugins::HostFont& font);
  QPoint PointerAt() const { return pointer_; }
  QLabel* ValueLabel() const { return label_; }
  // 0 or 1: the highlight shown; -1 none.
  int HighlightShown() const { return highlight_; }

 signals:
  void Change(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step(QPointF at);
  void ShowText();
  void FitText();
  void UserValue(int v);

  QLabel* label_;
  ValueTextFn valueText_;
  int textPixels_;  // the value's size before fitting: designed, or the host font's
  int max_ = 100;
  int format_ = 2;
  int value_ = 0;
  bool off_ = false;
  bool quantize_ = false;
  bool dragging_ = false;
  QPointF last_{-1, -1};
  bool blink_ = false;
  int highlight_ = -1;
  QPoint pointer_{14, 33};
};

// The label's font at `pixels`, or smaller (7 pixels at the least) where its text or one of
// `texts` (every value its control can show) would not fit its box.
void FitValueText(QLabel* label, int pixels, const QStringList& texts);

// The size in pixels of the host font on a label: the value labels of the sliders and the knob
// take the host's size as well as its face; `designed` while the host gives none.
int HostTextPixels(const plugins::HostFont& font, const QWidget* label, int designed);

// The value text from 262 up: the plain number.
QString PlainValueText(int value, int format);

}  // namespace tnr::curvex
