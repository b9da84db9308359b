#pragma once
#include <QWidget>

#include "shell/ProgressCounts.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"

class QLabel;

namespace tnr {

class ProgressBar;

// The window a long file operation shows over the main window: a line of text and a progress
// bar on a shaded frame. It stays on top until the operation closes it.
class ProgressForm : public QWidget {
  Q_OBJECT
 public:
  ProgressForm(QWidget* mainWindow, const Themes& themes, const ProgramFont& font);

  // Nothing to redraw after a shading change: the frame is painted from the colours at paint time.
  void ReDraw() {}
  // Shows the text; with a total of 1 or more (a total of -1 keeps the one before) moves the bar
  // to done of total and lets the window repaint.
  void UpdateStatus(const QString& text, int32_t done, int32_t total);

  int32_t Total() const { return count_.Total; }
  QLabel* Label1() const { return label_; }
  ProgressBar* ProgressBar1() const { return bar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Themes& themes_;
  ProgressCount count_;
  QLabel* label_;
  ProgressBar* bar_;
};

}  // namespace tnr
