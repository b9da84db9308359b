#pragma once
#include <QObject>

class QWidget;

namespace tnr {

// A window opened by a click that was the first of a double click (a file of a list the user
// double-clicks): the second press comes down in the new window wherever the pointer stands, and
// the toolkit makes it a double click on whatever lies there. Until the window takes a press that
// begins a click of its own, such a press, its double click, the moves and the release that
// follow it reach nothing in the window.
class OpeningClickGuard : public QObject {
 public:
  // Guards `window`, a top-level window just made, for as long as it lives.
  explicit OpeningClickGuard(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  // No click of the window's own yet.
  bool fresh_ = true;
  // Between the press that belonged to the opening click and its release.
  bool holding_ = false;
};

}  // namespace tnr
