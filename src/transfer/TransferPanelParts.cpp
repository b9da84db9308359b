/*
 * Helpers shared by the transfer panels: a drawn arrow picture, plain-text labels, applying the
 * program font, measuring how much wider a panel must be, and painting the shaded band, separator
 * line and frame of the banded panels. Positions are given in twips and turned into pixels with
 * Px, and pixel widths go back to twips by multiplying by kTwipsPerPixel.
 */
#include "transfer/TransferPanelParts.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <algorithm>

#include "model/Ansi.h"
#include "foundation/ShellPainting.h"

namespace tnr {

QPixmap ArrowPicture() {
  QPixmap arrow(8, 8);
  // Filled transparent first, so only the shaft and head are opaque.
  arrow.fill(Qt::transparent);
  QPainter p(&arrow);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(32, 32, 32));
  // A shaft and a head, drawn on the pixel grid.
  p.drawRect(0, 3, 4, 2);
  p.drawPolygon(QPolygon({QPoint(4, 0), QPoint(8, 4), QPoint(4, 8)}));
  return arrow;
}

QLabel* AddLabel(QWidget* panel, const char* name, const QString& text) {
  auto* label = new QLabel(text, panel);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text keeps label text from being read as rich-text markup.
  label->setTextFormat(Qt::PlainText);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

void ApplyPanelFont(QWidget* panel, const ProgramFont& font) {
  auto apply = [&](QWidget* w) {
    QFont f = w->font();
    // An empty face name or a size of 0 or less keeps the widget's own value. The name is
    // converted from the program's ANSI encoding to UTF-8.
    if (!font.FontName.empty()) f.setFamilies({QString::fromUtf8(AnsiToUtf8(font.FontName))});
    if (font.FontSize > 0) f.setPointSizeF(font.FontSize);
    f.setItalic(font.FontItalic);
    f.setUnderline(font.FontUnderline);
    f.setStrikeOut(font.FontStrikethrough);
    w->setFont(f);
  };
  apply(panel);
  // findChildren reaches nested children too, but only labels and list widgets get the font.
  for (QLabel* l : panel->findChildren<QLabel*>()) apply(l);
  for (QListWidget* l : panel->findChildren<QListWidget*>()) apply(l);
}


// Takes the rightmost edge of the non-wrapping labels plus a 120-twip margin. If that lands 10
// pixels beyond Px(designWidth), the result is 10; if it falls short, the result is 0.
int ExtraWidth(const QWidget* panel, int32_t designWidth) {
  int right = 0;
  for (const QLabel* l : panel->findChildren<QLabel*>())
    if (!l->wordWrap()) right = std::max(right, l->x() + l->sizeHint().width());
  return std::max(0, right + Px(120) - Px(designWidth));
}

void PaintBand(QPainter& painter, int32_t widthTwips, int32_t top, int32_t bottom, const Themes& themes) {
  // The gradient spans the given twip range from top to bottom, across the whole width passed in.
  PaintGradient(&painter, 0, top, widthTwips, bottom, themes.ShadingColourMenuStart, themes.ShadingColourMenuEnd,
                kGradientTopToBottom);
}

void PaintFrame(QPainter& painter, int32_t left, int32_t top, int32_t width, int32_t height, const Themes& themes) {
  PaintGradient(&painter, left, top, left + width, top + height, kWhite, themes.ShadingColourPanelEnd,
                kGradientTopToBottom);
  painter.setPen(QColor(178, 178, 178));
  painter.setBrush(Qt::NoBrush);
  // Width and height are reduced by one so that the right and bottom outline lines fall inside the
  // frame's pixels.
  painter.drawRect(QRect(Px(left), Px(top), Px(width) - 1, Px(height) - 1));
}

namespace {

constexpr int32_t kSeparator = 510;
constexpr int32_t kButtonTop = 75;
constexpr int32_t kLeftButton = 2340;
constexpr int32_t kRightButton = 3570;
constexpr int32_t kButtonWidth = 975;
constexpr int32_t kButtonHeight = 375;
constexpr int32_t kFrameLeft = 45;
constexpr int32_t kFrameTop = 555;
constexpr int32_t kFrameWidth = 4680;

}  // namespace

// Both buttons shift right by the same extra pixels, so their gap stays as designed.
void PlaceBandButtons(QWidget* left, QWidget* right, int extra) {
  left->setGeometry(Px(kLeftButton) + extra, Px(kButtonTop), Px(kButtonWidth), Px(kButtonHeight));
  right->setGeometry(Px(kRightButton) + extra, Px(kButtonTop), Px(kButtonWidth), Px(kButtonHeight));
}

// The window colour is painted first, then the band, then the separator at its bottom edge. The
// frame is widened by the extra pixels converted back to twips.
void PaintBandedPanel(QWidget& panel, const Themes& themes, int extra, int32_t frameHeight) {
  QPainter p(&panel);
  p.fillRect(panel.rect(), panel.palette().window());
  PaintBand(p, panel.width() * kTwipsPerPixel, 0, kSeparator, themes);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(0, Px(kSeparator), panel.width(), Px(kSeparator));
  PaintFrame(p, kFrameLeft, kFrameTop, kFrameWidth + extra * kTwipsPerPixel, frameHeight, themes);
}

}  // namespace tnr
