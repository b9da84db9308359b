#pragma once
#include <QObject>
#include <QPointF>
#include <QPointer>

class QWindow;

namespace tnr {

// A click that opens a window, brings one forward or closes one leaves the pointer over another
// window than the one it pressed. When that click was the first of a double click, the second
// press comes down in that other window, where the user never clicked: a knob steps, a list entry
// runs, a button fires, and the toolkit may even make it a double click on whatever lies there.
// Made once for the application, the guard lets such a press reach nothing: a press of the same
// button within the double-click interval and distance of the press before it, landing in another
// top-level window than that one did, together with its double click and the moves and the release
// that follow it until the buttons are up. A double click within one window, and the next click of
// the new window's own, go through as ever.
class OpeningClickGuard : public QObject {
  Q_OBJECT
 public:
  // Guards every window of the running application for as long as the guard lives.
  explicit OpeningClickGuard(QObject* parent = nullptr);
  ~OpeningClickGuard() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The last press let through: the top-level window it went to, its button, time and place.
  struct Press {
    QPointer<QWindow> window;
    Qt::MouseButton button = Qt::NoButton;
    quint64 time = 0;
    QPointF at;
  };
  Press last_;
  // Between a swallowed press and the release that lifts the last button.
  bool holding_ = false;
};

}  // namespace tnr
