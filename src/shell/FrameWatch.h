#pragma once
// Where a window's frame goes on the screen, and the watch that puts the whole frame on the
// screen once the window shows (a window manager may add the frame only then).
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QElapsedTimer>
#include <QTimer>

#include "documents/WindowScreens.h"

class QWidget;

namespace tnr {

// The frame around a window's own area, as far as it is known: the window's own, else the main
// window's (the window manager frames them alike). Under X11 the window manager, a program of its
// own, frames a window only once it shows: until then a window has none.
QMargins FrameOf(const QWidget& w, const QWidget* mainWindow);

// Puts a window's frame at a place of the screen. A window not made yet is placed by its frame as
// it is made, and one whose frame is known by its own area inside that frame. Under X11 the window
// manager frames a window only once it shows: a window shown a moment ago has no frame yet, and
// its own area put at the frame's place would come up a title bar higher at every start. There
// the window system is asked to put the frame itself at the place.
void MoveFrameTo(QWidget& w, QPoint at);

// Moves and sizes a window so that its frame, of margins `m`, becomes `frame` (the width is the
// window's own).
void PutFrameAt(QWidget& w, const ScreenRect& frame, const QMargins& m);

// Some window managers add the frame only once a window shows, around the place asked for, so
// that a title bar can end up above the screen. Once the window is on the screen and the frame is
// there, the whole of it is put on the screen, once. A frame not read within a while (a busy
// machine) is taken to be like the main window's; a desktop that frames neither leaves the window
// as placed, as does a window that never comes on the screen (minimised).
class FrameWatch : public QObject {
 public:
  static constexpr int kStepMs = 25;
  static constexpr int kWatchMs = 3000;
  // A window covered by others may come on the screen only once uncovered.
  static constexpr int kShowMs = 60000;

  // Watches `window`, whose frame was just asked to go to `placed`. A window placed again (a
  // reopened one, placed as new first) is watched for its last place only.
  static void Watch(QWidget& window, const QWidget* mainWindow, QPoint placed);
  // A watch of `window` still runs.
  static bool Watching(const QWidget& window);

 protected:
  bool eventFilter(QObject*, QEvent* event) override;

 private:
  FrameWatch(QWidget& window, const QWidget* mainWindow, QPoint placed);
  // The watch that runs for `window`; nullptr when none does.
  static FrameWatch* Of(const QWidget& window);
  void Begin();
  void Check();
  void Stop();

  QWidget& window_;
  QPointer<const QWidget> mainWindow_;
  QPoint placed_;
  QTimer timer_;
  QElapsedTimer since_, shown_;
};

}  // namespace tnr
