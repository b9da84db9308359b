/*
 * Draws a fixed title strip. A border-coloured fill covers the whole widget, and a gradient bar
 * inset by kBarInset is painted over it, leaving a thin frame. The bold caption is painted centred
 * across the full width.
 */
#include "controls/Heading.h"

#include <QPainter>

#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

constexpr OleColour kBorder = Rgb(79, 119, 192);
constexpr OleColour kBarTop = Rgb(195, 219, 243);
constexpr OleColour kBarBottom = Rgb(98, 136, 223);

}  // namespace

Heading::Heading(QWidget* parent) : SkinnedControl(parent) {
  QFont f = font();
  f.setBold(true);
  setFont(f);
  resize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));
}

void Heading::SetText(const QString& text) {
  text_ = text;
  update();
}

void Heading::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // This fill shows only as the frame left around the bar.
  p.fillRect(rect(), ToQColor(kBorder));
  const int32_t w = WidthTwips();
  // For the 3000-twip design width, the bar runs from x 15 to 2985 and from y 15 to 255, leaving
  // 15 twips of border on every side of the 270-twip height.
  PaintGradient(&p, kBarInset, kBarInset, kBarInset + BarWidth(w), kBarInset + kBarHeight, kBarTop, kBarBottom,
                kGradientTopToBottom);
  p.setPen(Qt::black);
  p.setFont(font());
  p.drawText(QRect(0, TwipsToPixels(kCaptionTop), width(), TwipsToPixels(kCaptionHeight)),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text_);
}

}  // namespace tnr
