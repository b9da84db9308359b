#pragma once
#include <QWidget>

#include "foundation/Appearance.h"
#include "shell/MainMenu.h"

namespace tnr {

// The four section rows of the main window: their captions with the hot keys underlined, the
// picture of the selected row and that of the row under the pointer, in the panel theme's look.
class SectionRows : public QWidget {
  Q_OBJECT
 public:
  explicit SectionRows(QWidget* parent = nullptr);

  void SetLook(int32_t theme, const PanelLook& look);
  void ShowSelection(int row, RowPicture picture);
  void SetSelectionPicture(RowPicture picture);
  void ShowPointer(int row);
  void HidePointer();
  int SelectedRow() const { return selectedRow_; }
  RowPicture SelectionPicture() const { return selectionPicture_; }
  int PointerRow() const { return pointerShown_ ? pointerRow_ : -1; }
  // Where the caption of a row sits (the row's label), in pixels.
  QRect CaptionRect(int row) const;

 signals:
  // The pointer over a caption, and a click on it.
  void LabelMoved(int row);
  void LabelClicked(int row);
  // The pointer over the rest of the area, and a button pressed there (twips).
  void PanelMoved(double x, double y);
  void PanelPressed(double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int CaptionAt(const QPoint& pos) const;
  void PaintRowPicture(QPainter& p, int row, RowPicture picture) const;

  int32_t theme_ = 0;
  PanelLook look_{};
  int selectedRow_ = -1;
  RowPicture selectionPicture_ = RowPicture::Selected;
  int pointerRow_ = -1;
  bool pointerShown_ = false;
  int pressedCaption_ = -1;
};

}  // namespace tnr
