/*
 * Shared plumbing for skinned controls: applying the program font, converting sizes and pointer
 * positions to twips, mapping Qt buttons to the models' left-or-other view, and raising a help
 * request on a non-left release.
 */
#include "controls/SkinnedControl.h"

#include <QLabel>
#include <QMouseEvent>
#include <cmath>

#include "foundation/ShellPainting.h"
#include "foundation/SystemFont.h"

namespace tnr {

SkinnedControl::SkinnedControl(QWidget* parent) : QWidget(parent) {}

void SkinnedControl::ApplyFont(const ProgramFont& font) {
  auto apply = [&font](QWidget* w) {
    QFont f = WithProgramFont(w->font(), font);
    if (font.FontSize > 0) f.setPointSizeF(font.FontSize);
    w->setFont(f);
  };
  apply(this);
  // findChildren searches all descendants, so nested labels get the font too.
  for (QLabel* label : findChildren<QLabel*>()) apply(label);
}

int32_t SkinnedControl::WidthTwips() const { return width() * kTwipsPerPixel; }
int32_t SkinnedControl::HeightTwips() const { return height() * kTwipsPerPixel; }

int32_t SkinnedControl::ToTwips(qreal pixels) {
  // Floors first: a position of 10.7 pixels counts as pixel 10 before scaling to twips.
  return static_cast<int32_t>(std::floor(pixels)) * kTwipsPerPixel;
}

TwipsPoint SkinnedControl::TwipsAt(const QMouseEvent* event) {
  return {ToTwips(event->position().x()), ToTwips(event->position().y())};
}

bool SkinnedControl::Over(const QMouseEvent* event) const { return rect().contains(event->position().toPoint()); }

void SkinnedControl::HelpOnRelease(const QMouseEvent* event, bool onText) {
  // The pointer must still be over the control, so releasing outside it asks for nothing.
  if (event->button() != Qt::LeftButton && Over(event) && !onText) RequestHelp();
}

MouseButton SkinnedControl::ButtonOf(Qt::MouseButton button) {
  return button == Qt::LeftButton ? MouseButton::Left : MouseButton::Other;
}

}  // namespace tnr
