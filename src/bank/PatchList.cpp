#include "bank/PatchList.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "bank/BankCommands.h"
#include "bank/PatchMime.h"
#include "model/Ansi.h"
#include "model/ModelCodes.h"
#include "foundation/ShellPainting.h"

namespace tnr {
namespace {

using L = PatchGridLayout;

// The strips that mark a modified or added patch, at each side of its box.
constexpr int32_t kStripWidth = 60;
constexpr int32_t kDefaultPointSize = 8;

// The settings keep the font name of the older Windows default; here that is the system's own
// user-interface font.
QString FaceOf(const std::string& ansiName) {
  const QString name = QString::fromUtf8(AnsiToUtf8(ansiName)).trimmed();
  if (name.isEmpty() || name.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
    return QApplication::font().family();
  return name;
}

QFont BoxFont(const PatchListFont& f) {
  QFont font(FaceOf(f.Name));
  font.setPointSizeF(f.Size > 0 ? f.Size : kDefaultPointSize);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(f.Weight > 0 ? f.Weight : 400, 1, 1000)));
  font.setItalic(f.Italic);
  font.setUnderline(f.Underline > 0);
  font.setStrikeOut(f.Strikethrough > 0);
  return font;
}

// The bank labels take the program font, never bold.
QFont LabelFont(const ProgramFont& f) {
  QFont font(FaceOf(f.FontName));
  font.setPointSizeF(f.FontSize > 0 ? f.FontSize : kDefaultPointSize);
  font.setItalic(f.FontItalic);
  font.setUnderline(f.FontUnderline);
  font.setStrikeOut(f.FontStrikethrough);
  return font;
}

int FloorPx(int32_t twips) {
  return static_cast<int>(std::floor(twips / static_cast<double>(kTwipsPerPixel)));
}

QString TextOf(const std::string& ansi) { return QString::fromUtf8(AnsiToUtf8(ansi)); }

// Writes the text with its top left corner at (x, y) pixels.
void TextAt(QPainter& p, int x, int y, const QString& text) {
  p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

GridButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return GridButton::kLeft;
    case Qt::RightButton: return GridButton::kRight;
    case Qt::MiddleButton: return GridButton::kMiddle;
    default: return b == Qt::NoButton ? GridButton::kNone : GridButton::kMiddle;
  }
}

bool HeldKeys(Qt::KeyboardModifiers m) {
  return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

DragKeys KeysOf(Qt::KeyboardModifiers m) {
  return {(m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0,
          (m & Qt::AltModifier) != 0};
}

DropEffect EffectOfAction(Qt::DropAction a) {
  switch (a) {
    case Qt::CopyAction: return DropEffect::kCopy;
    case Qt::MoveAction: return DropEffect::kMove;
    default: return DropEffect::kNone;
  }
}

// The toolkit knows no exchange: it goes as a move, and the drag state says it exchanged.
Qt::DropAction ActionOf(DropEffect e) {
  switch (e) {
    case DropEffect::kCopy: return Qt::CopyAction;
    case DropEffect::kMove:
    case DropEffect::kExchange: return Qt::MoveAction;
    case DropEffect::kNone: break;
  }
  return Qt::IgnoreAction;
}

}  // namespace

PatchList::PatchList(BankCommands& commands, const PatchListLook& look, QWidget* parent)
    : QWidget(parent), commands_(commands), doc_(commands.Document()), look_(look) {
  setAcceptDrops(true);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  doc_.AddObserver(*this);
  if (IsModelCode(doc_.PatchFormat())) InitLines(doc_.PatchFormat());
}

PatchList::~PatchList() { doc_.RemoveObserver(*this); }

void PatchList::InitLines(int32_t pFormat) {
  if (auto layout = MakePatchGridLayout(pFormat, doc_.IsPresets())) {
    layout_ = layout;
    setFixedWidth(FloorPx(layout_->ControlWidth()));
    updateGeometry();
  }
  ClampScroll();
  update();
}

void PatchList::DrawPatchBoxes() { update(); }

void PatchList::UpdatePatchBox(int32_t bankNum, int32_t patchNum) {
  if (layout_) update(BoxRect(bankNum, patchNum));
}

void PatchList::ScrollPatches(int32_t firstLineNum) {
  scrollTop_ = firstLineNum;
  ClampScroll();
  update();
}

void PatchList::ClampScroll() {
  const int32_t lowest = std::max(0, MaxHeight() - height() * kTwipsPerPixel);
  scrollTop_ = std::clamp(scrollTop_, 0, lowest);
}

int PatchList::PixelOffset() const { return FloorPx(scrollTop_); }

double PatchList::TwipsX(double px) const { return px * kTwipsPerPixel; }

double PatchList::TwipsY(double py) const { return (py + PixelOffset()) * kTwipsPerPixel; }

QRect PatchList::BoxRect(int32_t bank, int32_t patch) const {
  if (!layout_) return {};
  return QRect(FloorPx(layout_->BoxLeft(patch)), FloorPx(layout_->BoxTopOf(bank)) - PixelOffset(),
               FloorPx(layout_->boxWidth) + 1, FloorPx(L::kBoxHeight) + 1);
}

std::optional<GridCell> PatchList::DropHighlight() const {
  if (highlight_.bank == -1) return std::nullopt;
  return highlight_;
}

QSize PatchList::sizeHint() const {
  if (!layout_) return QWidget::sizeHint();
  return {FloorPx(layout_->ControlWidth()), FloorPx(layout_->MaxHeight())};
}

void PatchList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ClampScroll();
}

// Painting: everything comes from the document at each paint; nothing is kept drawn.

void PatchList::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), ToQColor(kGridBackground));
  if (!layout_) return;
  const int offset = PixelOffset();
  painter.translate(0, -offset);
  const QRect area = event->rect().translated(0, offset);
  const int linePx = FloorPx(L::kLineHeight);
  const int first = std::max(0, area.top() / linePx);
  const int last = std::min(layout_->NumBankLines() - 1, area.bottom() / linePx);
  if (first > last) return;
  PaintLines(painter, first, last);
  painter.setFont(BoxFont(look_.font));
  for (int i = first; i <= last; ++i) {
    const int32_t bank = layout_->StartBank + i;
    for (int32_t patch = 0; patch <= layout_->LastBoxOf(bank); ++patch)
      PaintBox(painter, bank, patch);
  }
}

// The bank labels and the bars that join a line's boxes.
void PatchList::PaintLines(QPainter& painter, int firstLine, int lastLine) {
  const L& l = *layout_;
  painter.setFont(LabelFont(look_.labelFont));
  const QFontMetrics metrics = painter.fontMetrics();
  for (int i = firstLine; i <= lastLine; ++i) {
    const int32_t bank = l.StartBank + i;
    const int32_t top = l.LineTop(bank);
    const bool tmp = l.HasTmpLine() && bank == l.TmpLine();
    // The temporary line's bar only reaches its one box.
    const int32_t barRight = tmp ? l.firstBoxLeft - kTwipsPerPixel
                                 : l.firstBoxLeft + l.lastPatchIndex * l.boxPitch;
    const QRect bar(QPoint(FloorPx(L::kLabelStrip), FloorPx(top + L::kBarTop)),
                    QPoint(FloorPx(barRight), FloorPx(top + L::kBarBottom)));
    painter.fillRect(bar, ToQColor(kGridBar));
    painter.setPen(Qt::white);
    const QString label = TextOf(BankLabelText(l, bank));
    if (tmp) {
      const int labelTop = FloorPx(top + L::kTmpLabelTop);
      TextAt(painter, FloorPx(L::kLabelRight) - metrics.horizontalAdvance(label), labelTop, label);
      continue;
    }
    const int labelTop = FloorPx(top + L::kLabelTop);
    const QString bankText = QStringLiteral("Bank");
    // "Bank" and the label stay apart, also in a system font wider than the one the strip was
    // measured for: together they are narrowed to fit.
    const int room = FloorPx(L::kLabelRight) - FloorPx(L::kLabelLeft);
    const int needed = metrics.horizontalAdvance(bankText + QLatin1Char(' ') + label);
    painter.save();
    painter.translate(FloorPx(L::kLabelLeft), 0);
    if (needed > room) painter.scale(static_cast<double>(room) / needed, 1.0);
    const int width = std::max(room, needed);
    TextAt(painter, 0, labelTop, bankText);
    TextAt(painter, width - metrics.horizontalAdvance(label), labelTop, label);
    painter.restore();
  }
}

bool PatchList::IsDropTarget(int32_t bank, int32_t patch) const {
  if (highlight_.bank != bank) return false;
  if (highlight_.patch == patch) return true;
  if (highlight_.patch != -1) return false;
  // A line dragged from this grid is not shown as the target of itself.
  const auto pressed = pointer_.PressedCell();
  return !(dragging_ && pressed && pressed->bank == bank);
}

void PatchList::PaintBox(QPainter& painter, int32_t bank, int32_t patch) {
  const L& l = *layout_;
  BoxState s;
  const int32_t e = doc_.PatchDataPresent(bank, patch);
  s.present = e > 0;
  s.dropTarget = IsDropTarget(bank, patch);
  s.dragSource = dragging_ && pointer_.DragSourceID() == bank * 5 + patch;
  s.marked = bank == doc_.CurrentBank() && patch == doc_.CurrentPatch();
  s.isPresets = l.isPresets;
  s.faded = look_.fading && look_.fading->Faded(doc_.PatchCategory(bank, patch));
  s.modified = doc_.PatchModified(bank, patch);
  s.notSaved = doc_.PatchNotSaved(bank, patch);
  const BoxLook look = LookOfBox(s, look_.colours, look_.font.Colour);

  const int32_t x = l.BoxLeft(patch), y = l.BoxTopOf(bank);
  const QRect box(FloorPx(x), FloorPx(y), FloorPx(l.boxWidth), FloorPx(L::kBoxHeight));
  painter.setPen(ToQColor(look.outline));
  painter.setBrush(ToQColor(look.fill));
  painter.drawRect(box);
  if (look.strips) {
    const int32_t top = y + kTwipsPerPixel, bottom = y + L::kBoxHeight;
    const int32_t inner = x + kTwipsPerPixel;
    PaintGradient(&painter, inner, top, inner + kStripWidth, bottom, *look.strips, look.fill,
                  kGradientLeftToRight);
    const int32_t right = x + l.boxWidth;
    PaintGradient(&painter, right - kStripWidth - kTwipsPerPixel, top, right, bottom, look.fill,
                  *look.strips, kGradientLeftToRight);
  }
  if (!look.showText) return;
  const QString text = TextOf(BoxText(doc_, l, bank, patch));
  if (text.isEmpty()) return;
  painter.save();
  painter.setClipRect(box.adjusted(1, 1, 0, 0));
  painter.setPen(ToQColor(look.text));
  WriteName(painter, box, x, l.boxWidth, text);
  painter.restore();
}

// The name within its box, clear of the outline by two pixels of the fill at the sides and one
// above and below. It stands centred, its top two pixels below the box's top, in the grid's font;
// a name that would reach the outline is moved up, set smaller where the box is too low for its
// letters and narrower where it is too wide, never cut.
void PatchList::WriteName(QPainter& painter, const QRect& box, int32_t leftTwips, int32_t widthTwips,
                          const QString& text) {
  // The box's inside (the outline is drawn around `box`, one pixel wider and higher) less those.
  const QRect room(box.left() + 3, box.top() + 2, box.width() - 5, box.height() - 3);
  QFont font = painter.font();
  QRect ink = DrawnInk(font, text);
  // Smaller by a quarter point at a time until the letters fit the room's height, then narrower
  // by a hundredth at a time until they fit its width.
  for (int tries = 0; ink.height() > room.height() && font.pointSizeF() > 1 && tries < 60; ++tries) {
    font.setPointSizeF(font.pointSizeF() - 0.25);
    ink = DrawnInk(font, text);
  }
  if (ink.width() > room.width()) {
    int stretch = std::clamp(100 * room.width() / ink.width() + 1, 1, 100);
    do {
      font.setStretch(--stretch);
      ink = DrawnInk(font, text);
    } while (ink.width() > room.width() && stretch > 1);
  }
  painter.setFont(font);
  const QFontMetrics m(font);
  // The baseline, in pixels of the box: moved up or down as far as the room asks.
  int baseline = box.top() + 2 + m.ascent();
  baseline -= std::max(0, baseline + ink.bottom() - room.bottom());
  baseline += std::max(0, room.top() - (baseline + ink.top()));
  // Centred as the box's twips place it, then kept within the room.
  const int centred = FloorPx(leftTwips + (widthTwips - m.horizontalAdvance(text) * kTwipsPerPixel) / 2);
  const int x = std::clamp(centred, room.left() - ink.left(), std::max(room.left() - ink.left(), room.right() - ink.right()));
  painter.drawText(QPoint(x, baseline), text);
}

// The pixels that the letters of `text` touch when written in `font` from the origin on the
// baseline. They are drawn to find out: the font's own bounds may miss a pixel that the
// anti-aliasing of the letters' edges touches.
QRect PatchList::DrawnInk(const QFont& font, const QString& text) {
  static QHash<QString, QRect> known;
  const QString key = font.key() + QLatin1Char('\n') + text;
  if (const auto it = known.constFind(key); it != known.cend()) return *it;
  const QRect bounds = QFontMetrics(font).boundingRect(text).adjusted(-4, -4, 4, 4);
  QImage drawn(bounds.size(), QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    QPainter p(&drawn);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(-bounds.left(), -bounds.top()), text);
  }
  QRect ink;
  for (int y = 0; y < drawn.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    for (int x = 0; x < drawn.width(); ++x)
      if (qAlpha(line[x]) > 0) ink |= QRect(x + bounds.left(), y + bounds.top(), 1, 1);
  }
  if (known.size() > 4096) known.clear();
  known.insert(key, ink);
  return ink;
}

// Document events: each names what to draw again.

void PatchList::LayoutChanged() { InitLines(doc_.PatchFormat()); }

void PatchList::CurrentCellChanged(int32_t oldBank, int32_t oldPatch) {
  UpdatePatchBox(oldBank, oldPatch);
  UpdatePatchBox(doc_.CurrentBank(), doc_.CurrentPatch());
}

void PatchList::BoxChanged(int32_t bank, int32_t patch) { UpdatePatchBox(bank, patch); }

void PatchList::AllBoxesChanged() { DrawPatchBoxes(); }

void PatchList::DetailsChanged(int32_t bank, int32_t patch) {
  if (bank != -1) UpdatePatchBox(bank, patch);
}

// The mouse.

void PatchList::Raise(const std::optional<GridEvent>& event) {
  if (!event) return;
  switch (event->kind) {
    case GridEvent::Kind::kClickPatch: emit ClickPatch(event->cell.bank, event->cell.patch); break;
    case GridEvent::Kind::kShowPopUp: emit ShowPopUp(event->cell.bank, event->cell.patch); break;
    case GridEvent::Kind::kDblClickPatch:
      emit DblClickPatch(event->cell.bank, event->cell.patch);
      break;
  }
}

void PatchList::mousePressEvent(QMouseEvent* event) {
  if (!layout_) return;
  const QPointF at = event->position();
  pointer_.Press(*layout_, TwipsX(at.x()), TwipsY(at.y()), ButtonOf(event->button()));
}

void PatchList::mouseReleaseEvent(QMouseEvent* event) {
  if (!layout_) return;
  const QPointF at = event->position();
  Raise(pointer_.Release(*layout_, TwipsX(at.x()), TwipsY(at.y()), ButtonOf(event->button()),
                         HeldKeys(event->modifiers())));
}

void PatchList::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!layout_) return;
  const QPointF at = event->position();
  Raise(pointer_.DoubleClick(*layout_, TwipsX(at.x()), TwipsY(at.y()), ButtonOf(event->button()),
                             HeldKeys(event->modifiers())));
}

void PatchList::mouseMoveEvent(QMouseEvent* event) {
  if (!layout_ || event->buttons() == Qt::NoButton) return;
  const QPointF at = event->position();
  if (pointer_.DragWanted(TwipsX(at.x()), TwipsY(at.y()))) StartDrag();
}

// Dragging from this grid.

void PatchList::StartDrag() {
  const std::optional<GridCell> from = pointer_.PressedCell();
  if (!from) return;
  if (!commands_.BeginDrag(from->bank, from->patch)) {
    if (!from->IsLabel()) pointer_.DragRefused();
    return;
  }
  const PatchClipBlock block = commands_.DragData();
  if (block.empty()) {
    commands_.CompleteDropPatch(from->bank, from->patch, DropEffect::kNone);
    return;
  }
  auto* drag = new QDrag(this);
  drag->setMimeData(MimeOfBlock(block).release());
  dragging_ = true;
  const QPointer<PatchList> self(this);
  const Qt::DropAction done = ExecDrag(*drag);
  if (!self) return;
  dragging_ = false;
  pointer_.DragEnded();
  ClearDropHighlight();
  const DropEffect effect = commands_.Drag().CompletedEffect(EffectOfAction(done));
  commands_.CompleteDropPatch(from->bank, from->patch, effect);
}

Qt::DropAction PatchList::ExecDrag(QDrag& drag) {
  return drag.exec(Qt::CopyAction | Qt::MoveAction);
}

// Drops on this grid. Whatever is offered, from this program or any other, is read only after
// the whole block passed its check; the block itself says its model and whether it is a line.

std::optional<GridCell> PatchList::DropCellAt(const QPointF& position, bool line) const {
  if (!layout_) return std::nullopt;
  const double x = TwipsX(position.x()), y = TwipsY(position.y());
  std::optional<GridCell> hit = HitBox(*layout_, x, y);
  if (line) {
    if (!hit) hit = HitLabel(*layout_, x, y);
    if (hit) hit->patch = -1;
  }
  return hit;
}

void PatchList::dragEnterEvent(QDragEnterEvent* event) {
  hoverHead_.reset();
  if (doc_.IsPresets()) return event->ignore();
  hoverHead_ = ReadClipBlockHead(BlockOfMime(event->mimeData()));
  if (!hoverHead_) return event->ignore();
  hoverFromHere_ = event->source() == this;
  activateWindow();
  setFocus(Qt::OtherFocusReason);
  dragMoveEvent(event);
  // Moves over the grid come to it even where the drop would be refused.
  event->accept();
}

void PatchList::dragMoveEvent(QDragMoveEvent* event) {
  if (!hoverHead_) return event->ignore();
  const DropEffect effect =
      commands_.DragOverEffect(hoverHead_->model, KeysOf(event->modifiers()), hoverFromHere_,
                               EffectOfAction(event->proposedAction()));
  const std::optional<GridCell> cell = DropCellAt(event->position(), hoverHead_->IsBankLine());
  if (effect == DropEffect::kNone || !cell) {
    ClearDropHighlight();
    event->setDropAction(Qt::IgnoreAction);
    return event->ignore();
  }
  ShowDropHighlight(*cell);
  event->setDropAction(ActionOf(effect));
  event->accept();
}

void PatchList::dragLeaveEvent(QDragLeaveEvent* event) {
  ClearDropHighlight();
  hoverHead_.reset();
  event->accept();
}

void PatchList::dropEvent(QDropEvent* event) {
  ClearDropHighlight();
  hoverHead_.reset();
  const PatchClipBlock block = BlockOfMime(event->mimeData());
  const std::optional<ClipBlockHead> head = ReadClipBlockHead(block);
  const std::optional<GridCell> cell =
      head ? DropCellAt(event->position(), head->IsBankLine()) : std::nullopt;
  DropEffect effect = DropEffect::kNone;
  if (cell && !doc_.IsPresets())
    effect = commands_.DropOnGrid(cell->bank, cell->patch, block, KeysOf(event->modifiers()),
                                  event->source() == this);
  event->setDropAction(ActionOf(effect));
  if (effect == DropEffect::kNone) return event->ignore();
  event->accept();
}

// The drop-target highlight.

void PatchList::UpdateCell(const GridCell& cell) {
  if (!layout_ || cell.bank == -1) return;
  if (!cell.IsLabel()) return UpdatePatchBox(cell.bank, cell.patch);
  for (int32_t patch = 0; patch <= layout_->LastBoxOf(cell.bank); ++patch)
    UpdatePatchBox(cell.bank, patch);
}

void PatchList::ShowDropHighlight(const GridCell& cell) {
  if (highlight_ == cell) return;
  UpdateCell(highlight_);
  highlight_ = cell;
  UpdateCell(highlight_);
}

void PatchList::ClearDropHighlight() {
  if (highlight_.bank == -1) return;
  UpdateCell(highlight_);
  highlight_ = GridCell{};
}

}  // namespace tnr
