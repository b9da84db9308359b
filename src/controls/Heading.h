#pragma once
#include <QString>

#include "controls/SkinnedControl.h"

namespace tnr {

// The title strip along the top of dialogs and the editor: a blue shaded bar inside a thin darker
// border with a bold black caption centred over the full width; "&" shows as itself.
class Heading : public SkinnedControl {
  Q_OBJECT
 public:
  // Design size, and where the bar and the caption sit, in twips.
  static constexpr int32_t kDesignWidth = 3000;
  static constexpr int32_t kDesignHeight = 270;
  static constexpr int32_t kBarInset = 15;
  static constexpr int32_t kBarHeight = 240;
  static constexpr int32_t kCaptionTop = 30;
  static constexpr int32_t kCaptionHeight = 255;

  explicit Heading(QWidget* parent = nullptr);

  QString Text() const { return text_; }
  void SetText(const QString& text);

  // The bar's width for a control of the given width (twips): 15 twips of border on each side.
  static int32_t BarWidth(int32_t width) { return width - 2 * kBarInset; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_ = QStringLiteral("-");
};

}  // namespace tnr
