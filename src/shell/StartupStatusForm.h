#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

#include "shell/ProgressCounts.h"
#include "foundation/SystemInfo.h"

class QLabel;

namespace tnr {

class ProgressBar;

// The window shown while the program starts: the program's icon and logo, an optional background
// picture and a progress bar whose caption names the current step. It takes the program font
// when it loads, before any other window exists, and stays on top; while a message box or other
// dialog is open it steps aside, so that nothing the user must answer lies under it.
class StartupStatusForm : public QWidget {
  Q_OBJECT
 public:
  explicit StartupStatusForm(ProgramFont& programFont, QWidget* parent = nullptr);

  // Nothing to redraw after a shading change.
  void ReDraw() {}
  // Moves the bar on by one of the start-up steps and shows the step's text.
  void SetStatus(const QString& text);
  void HideProgress();
  // The background picture ("backimage.jpg" when the program folder has one).
  void ShowBackImage(const QPixmap& picture);

  float ProgressPercent() const { return progress_.ProgressPercent; }
  ProgressBar* ProgressBar1() const { return bar_; }
  QLabel* BackImage() const { return backImage_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // A dialog it stepped aside for closed or went; it comes back when none is left.
  void DialogGone(QObject* dialog);

  StartupProgress progress_;
  QLabel* backImage_;
  QLabel* icon_;
  QLabel* logo_;
  ProgressBar* bar_;
  QList<QPointer<QWidget>> dialogs_;  // the dialogs open while it stepped aside
};

}  // namespace tnr
