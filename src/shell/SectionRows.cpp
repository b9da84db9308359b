/*
 * Paints a column of section captions on a panel and turns mouse input into signals. The selected
 * row and the row under the pointer get a gradient picture whose colours depend on the panel
 * theme. A caption is hit-tested by the box of its bold text, not by its whole row, so moves and
 * presses away from the text go out as panel events in twips. A click counts only when the left
 * button is released over the same caption it was pressed on.
 */
#include "shell/SectionRows.h"

#include <QMouseEvent>
#include <QPainter>

#include "foundation/ShellPainting.h"

namespace tnr {

namespace {

// Converts a pixel count to twips for the panel signals.
int32_t Tw(int pixels) { return pixels * kTwipsPerPixel; }
QColor ToColour(OleColour c) { return ToQColor(c); }

// The row pictures of the three panel looks: pointed at, selected, selected and pointed at.
struct RowColours {
  QColor top, bottom, border;
};
// The picture's enum value minus one picks the look. A theme outside 0 to 2 or an index outside 0
// to 2 falls back to the first entry rather than reading past the table.
RowColours RowColoursOf(int32_t theme, RowPicture picture) {
  const int k = static_cast<int>(picture) - 1;
  static const RowColours kLooks[3][3] = {
      // Office 2000, on its grey panel with light captions: raised, sunken, sunken and lit.
      {{QColor(160, 160, 160), QColor(140, 140, 140), QColor(224, 224, 224)},
       {QColor(92, 92, 92), QColor(112, 112, 112), QColor(64, 64, 64)},
       {QColor(100, 104, 120), QColor(124, 128, 144), QColor(224, 224, 224)}},
      // Office XP: light blue, mid blue, deeper blue.
      {{QColor(214, 226, 246), QColor(193, 210, 238), QColor(49, 106, 197)},
       {QColor(170, 194, 232), QColor(152, 181, 226), QColor(49, 106, 197)},
       {QColor(142, 172, 222), QColor(120, 155, 214), QColor(10, 36, 106)}},
      // Office 2003: the warm shadings.
      {{QColor(255, 244, 204), QColor(255, 208, 145), QColor(0, 0, 128)},
       {QColor(254, 216, 170), QColor(251, 172, 96), QColor(0, 0, 128)},
       {QColor(254, 145, 78), QColor(255, 211, 142), QColor(0, 0, 128)}},
  };
  const int t = theme >= 0 && theme <= 2 ? theme : 0;
  return kLooks[t][k >= 0 && k <= 2 ? k : 0];
}

}  // namespace


SectionRows::SectionRows(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SectionRows::SetLook(int32_t theme, const PanelLook& look) {
  theme_ = theme;
  look_ = look;
  update();
}

// A negative row shows no selection, because paintEvent paints a selection only for rows from 0
// up.
void SectionRows::ShowSelection(int row, RowPicture picture) {
  selectedRow_ = row;
  selectionPicture_ = picture;
  update();
}

void SectionRows::SetSelectionPicture(RowPicture picture) {
  selectionPicture_ = picture;
  update();
}

void SectionRows::ShowPointer(int row) {
  pointerRow_ = row;
  pointerShown_ = true;
  update();
}

void SectionRows::HidePointer() {
  pointerShown_ = false;
  update();
}

// The box is centred vertically in its row. Its width measures the caption with the '&' mnemonic
// markers removed, plus 2 pixels, because those markers are not drawn as characters.
QRect SectionRows::CaptionRect(int row) const {
  QFont f = font();
  f.setBold(true);
  const QFontMetrics fm(f);
  const QString text = QString::fromLatin1(SectionInfo(row).rowCaption).remove(QLatin1Char('&'));
  const int h = fm.height();
  const int top = Px(kSectionRowsTop + kSectionRowHeight * row) + (Px(kSectionRowHeight) - h) / 2;
  return QRect(Px(300), top, fm.horizontalAdvance(text) + 2, h);
}

// Returns -1 when pos is on no caption; otherwise the first row whose box contains pos.
int SectionRows::CaptionAt(const QPoint& pos) const {
  for (int row = 0; row < kSectionCount; ++row)
    if (CaptionRect(row).contains(pos)) return row;
  return -1;
}

void SectionRows::PaintRowPicture(QPainter& p, int row, RowPicture picture) const {
  const QRect r(Px(30), Px(kSectionRowsTop + kSectionRowHeight * row) + 1, width() - Px(60), Px(kSectionRowHeight) - 2);
  const RowColours c = RowColoursOf(theme_, picture);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, c.top);
  g.setColorAt(1, c.bottom);
  p.setPen(c.border);
  p.setBrush(g);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

// The selection is painted first, and the pointer picture is painted only on a different row, so a
// selected row keeps its selection look under the pointer. In themes other than 0, a marked
// caption is drawn in black; theme 0 keeps the label colour. The text box is widened by 20 pixels
// so the bold text is not clipped.
void SectionRows::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToColour(look_.panelBack));
  if (selectedRow_ >= 0) PaintRowPicture(p, selectedRow_, selectionPicture_);
  if (pointerShown_ && pointerRow_ >= 0 && pointerRow_ != selectedRow_) PaintRowPicture(p, pointerRow_, RowPicture::Pointed);
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  for (int row = 0; row < kSectionCount; ++row) {
    const bool marked = row == selectedRow_ || (pointerShown_ && row == pointerRow_);
    p.setPen(marked && theme_ != 0 ? QColor(Qt::black) : ToColour(look_.labelColour));
    p.drawText(CaptionRect(row).adjusted(0, 0, 20, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
               QString::fromLatin1(SectionInfo(row).rowCaption));
  }
  p.setPen(ToColour(look_.borderColour));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SectionRows::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (const int row = CaptionAt(pos); row >= 0)
    emit LabelMoved(row);
  else
    emit PanelMoved(Tw(pos.x()), Tw(pos.y()));
}

// Remembers the pressed caption, or -1 for none, for the check on release.
void SectionRows::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  pressedCaption_ = CaptionAt(pos);
  if (pressedCaption_ < 0) emit PanelPressed(Tw(pos.y()));
}

void SectionRows::mouseReleaseEvent(QMouseEvent* event) {
  const int row = CaptionAt(event->position().toPoint());
  // Requires the left button and the same caption as the press, so dragging from one caption to
  // another clicks nothing.
  if (row >= 0 && row == pressedCaption_ && event->button() == Qt::LeftButton) emit LabelClicked(row);
  pressedCaption_ = -1;
}

}  // namespace tnr
