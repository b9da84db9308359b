#pragma once
#include <QLabel>

#include "controls/CheckRadio.h"
#include "controls/HoverCapture.h"
#include "controls/SkinnedControl.h"

namespace tnr {

// Paints check-box glyph k, 13 x 13 pixels at (0, 0) of the painter: a rounded box, empty (0),
// marked blue (1) or grey (2); with a blue rim while hovered (4, 5); darker inside while pressed
// (8, 9). Any other number paints the empty box.
void PaintCheckGlyph(QPainter& painter, int32_t glyph);

// The picture of one choice of a check box or radio group, 13 x 13 pixels.
class CheckGlyph : public SkinnedControl, public CheckRadioPicture, public HoverPicture {
  Q_OBJECT
 public:
  static constexpr int kSize = 13;

  explicit CheckGlyph(QWidget* parent = nullptr);

  int32_t Glyph() const { return glyph_; }

  void ShowGlyph(int32_t glyph) override;
  void SetTop(int32_t top) override;
  void SetLeft(int32_t left) override;
  void SetVisible(bool visible) override { setVisible(visible); }
  bool Visible() const override { return !isHidden(); }
  void ClearToolTip() override { setToolTip(QString()); }

  TwipsRect Bounds() const override;
  // The frame's place in the window when the glyph sits in a frame or group box.
  TwipsPoint FrameOffset() const override;
  // A choice's hover look is painted by its group.
  void ShowHoverPicture(bool) override {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t glyph_ = 0;
};

// The caption of one choice (or a group's heading): a plain label the group can place.
class CheckLabel : public QLabel, public CheckRadioLabel {
  Q_OBJECT
 public:
  explicit CheckLabel(QWidget* parent = nullptr);

  void SetTop(int32_t top) override;
  void SetLeft(int32_t left) override;
  void SetVisible(bool visible) override { setVisible(visible); }
  void SetText(const std::string& ansi) override;
  TwipsRect Bounds() const override;
};

// A widget's rectangle in twips of its parent.
TwipsRect TwipsBounds(const QWidget& w);
// The place of the frame (group box or frame) a widget sits in, within that frame's parent;
// 0, 0 for a widget placed straight on its window or panel.
TwipsPoint TwipsFrameOffset(const QWidget& w);

}  // namespace tnr
