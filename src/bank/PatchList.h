#pragma once
#include <QWidget>
#include <Qt>
#include <cstdint>
#include <optional>

#include "bank/BankDocument.h"
#include "bank/GridPointer.h"
#include "bank/PatchBoxLook.h"
#include "bank/PatchDrag.h"
#include "bank/PatchGridLayout.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"

class QDrag;

namespace tnr {

class BankCommands;

// What the grid draws with: the program's patch-list colours and font, the program font for
// the bank labels, and the category filter's choice of faded categories (none: nothing fades).
// The grid reads them at every paint, so a change shows at the next DrawPatchBoxes.
struct PatchListLook {
  const PatchListColours& colours;
  const PatchListFont& font;
  const ProgramFont& labelFont;
  const CategoryFading* fading = nullptr;
};

// The patch grid of a bank window: a bank line per bank with its label and boxes, and the line
// of the temporary patch. It draws from the window's document whenever it paints, tells the
// window of clicks, context-menu requests and double clicks, and is the source and the target
// of patch drags, which it hands to the window's commands. Cells are (bank line, patch).
class PatchList : public QWidget, private BankObserver {
  Q_OBJECT

 public:
  PatchList(BankCommands& commands, const PatchListLook& look, QWidget* parent = nullptr);
  ~PatchList() override;

  int32_t StartBank() const { return layout_ ? layout_->StartBank : 0; }
  int32_t EndBank() const { return layout_ ? layout_->EndBank : 0; }
  // Lines shown, the temporary line included; the window sizes its scroll bar from it.
  int32_t NumBankLines() const { return layout_ ? layout_->NumBankLines() : 0; }
  // The height of the whole grid, in twips.
  int32_t MaxHeight() const { return layout_ ? layout_->MaxHeight() : 0; }
  bool IsPresets() const { return layout_ && layout_->isPresets; }
  // Bank line x 5 + patch of the last press (x 5 alone for a bank label; 65535 for nothing).
  int32_t DragSourceID() const { return pointer_.DragSourceID(); }
  const std::optional<PatchGridLayout>& Layout() const { return layout_; }

  // Lays the grid out for the model and the document's kind (user or preset window) and draws
  // it again; a code that names no model keeps the layout.
  void InitLines(int32_t pFormat);
  void DrawPatchBoxes();
  void UpdatePatchBox(int32_t bankNum, int32_t patchNum);
  // Shows the grid from `firstLineNum` twips down (the scroll bar's value); kept so that the
  // grid's bottom never lies above the widget's.
  void ScrollPatches(int32_t firstLineNum);
  int32_t ScrollOffset() const { return scrollTop_; }

  // The box's place in the widget, in pixels, outline included.
  QRect BoxRect(int32_t bank, int32_t patch) const;
  // The drop-target highlight: a box, or with patch -1 every box of the line.
  std::optional<GridCell> DropHighlight() const;

  QSize sizeHint() const override;

 signals:
  // A press and release of the left button on one box.
  void ClickPatch(int32_t bankNum, int32_t patchNum);
  // The same with another button.
  void ShowPopUp(int32_t bankNum, int32_t patchNum);
  // A double click with the left button and no Shift, Ctrl or Alt.
  void DblClickPatch(int32_t bankNum, int32_t patchNum);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Runs the drag of patches from this grid until it ends: the toolkit's drag loop, which
  // answers the effect the drop reported.
  virtual Qt::DropAction ExecDrag(QDrag& drag);

 private:
  // BankObserver
  void LayoutChanged() override;
  void CurrentCellChanged(int32_t oldBank, int32_t oldPatch) override;
  void BoxChanged(int32_t bank, int32_t patch) override;
  void AllBoxesChanged() override;
  void DetailsChanged(int32_t bank, int32_t patch) override;

  int PixelOffset() const;
  double TwipsX(double px) const;
  double TwipsY(double py) const;
  void ClampScroll();
  void PaintLines(QPainter& painter, int firstLine, int lastLine);
  void PaintBox(QPainter& painter, int32_t bank, int32_t patch);
  static void WriteName(QPainter& painter, const QRect& box, int32_t leftTwips, int32_t widthTwips,
                        const QString& text);
  static QRect DrawnInk(const QFont& font, const QString& text);
  bool IsDropTarget(int32_t bank, int32_t patch) const;
  void UpdateCell(const GridCell& cell);
  void ShowDropHighlight(const GridCell& cell);
  void ClearDropHighlight();
  void Raise(const std::optional<GridEvent>& event);
  void StartDrag();
  // Where a drag of the kind (a line or one patch) would land at the point, if anywhere.
  std::optional<GridCell> DropCellAt(const QPointF& position, bool line) const;

  BankCommands& commands_;
  BankDocument& doc_;
  PatchListLook look_;
  std::optional<PatchGridLayout> layout_;
  int32_t scrollTop_ = 0;
  GridPointer pointer_;
  GridCell highlight_;
  bool dragging_ = false;  // a drag from this grid is running
  // The head of the block of the drag over the grid, read when it entered.
  std::optional<ClipBlockHead> hoverHead_;
  bool hoverFromHere_ = false;
};

}  // namespace tnr
