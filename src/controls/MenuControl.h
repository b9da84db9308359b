#pragma once
#include <QString>
#include <QTimer>

#include "controls/MenuControlModel.h"
#include "controls/SkinnedControl.h"

class QMimeData;

namespace tnr {

// Paints icon k of the list menu, 16 x 16 pixels at (x, y): a triangle bullet (0 grey, 1 blue on
// the bar), a cross (2, 3), a tick (4, 5) and blank (6, 7); even pictures on the menu's light
// colour, odd ones on the highlight bar's shading. Other numbers paint nothing.
void PaintMenuIcon(QPainter& painter, int x, int y, int32_t k);
// The highlight bar over a rectangle 18 pixels high: a blue border round a light-to-mid-blue shading.
void PaintMenuBar(QPainter& painter, const QRect& bar);

// The main window's list menu: command rows with an icon and a text whose hot-key letter is
// underlined, on the theme's menu shading; a blue bar highlights the row under the pointer or the
// one chosen with the arrow keys. It reports the chosen row by its position. Keys it does not
// handle go to its window's HandleKey(int keyCode, int shift), called by name when the window has
// one; dropped data goes out by DataDropped.
class MenuControl : public SkinnedControl {
  Q_OBJECT
 public:
  explicit MenuControl(const Themes& themes, QWidget* parent = nullptr);

  void Paint();
  void SetTextColour();
  void CheckHotKeys(int16_t& keyCode);
  void ClearMenu(bool exitingApp = false);
  void AddMenuItem(int32_t lvl, const QString& txt, bool enabled = true, int32_t menuType = 0,
                   bool checkValue = false);
  void SetMenuItemText(int32_t n, const QString& txt);
  void SetMenuItemIcon(int32_t n, int32_t imgIdx);
  void SelectMenu(int32_t direction);
  void ActivateMenu();

  const MenuControlModel& Model() const { return model_; }
  // The pointer-leave check, as the timer runs it.
  void Timer1Tick();
  const QTimer& Timer1() const { return timer_; }

 signals:
  void MenuClick(int32_t n);
  void RemoveMenu();
  void CursorPress(int16_t keyCode, int16_t shift);
  void DataDropped(const QMimeData* data);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Measure(int32_t n);
  void Sync();

  const Themes& themes_;
  MenuControlModel model_;
  QTimer timer_;
};

}  // namespace tnr
