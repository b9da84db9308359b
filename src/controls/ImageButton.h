#pragma once

#include "controls/HoverCapture.h"
#include "controls/SkinnedControl.h"

namespace tnr {

// Paints picture k of the image buttons, 16 x 16 pixels at (0, 0) of the painter: a forward
// arrow (0, lit for hover 1) and a back arrow (2, lit 3). Other numbers paint nothing.
void PaintGoImage(QPainter& painter, int32_t k);

// A picture that works as a button: it shows picture Tag, and Tag + 1 while the pointer is over
// it; a left release over it clicks.
class ImageButton : public SkinnedControl, public HoverPicture {
  Q_OBJECT
 public:
  static constexpr int kSize = 16;

  explicit ImageButton(int32_t tag = 0, QWidget* parent = nullptr);

  int32_t Tag() const { return tag_; }
  void SetTag(int32_t tag);
  int32_t Picture() const { return tag_ + (hovered_ ? 1 : 0); }

  TwipsRect Bounds() const override;
  TwipsPoint FrameOffset() const override;
  void ShowHoverPicture(bool hovered) override;

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int32_t tag_;
  bool hovered_ = false;
};

}  // namespace tnr
