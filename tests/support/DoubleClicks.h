#pragma once
// A user's double click at one place of the screen, delivered as the window system delivers it:
// each press and its release go to the top-level window that the window system finds under the
// pointer at that moment (under a window manager its stacking decides), through the toolkit's own
// handling of the mouse, which makes a press the second of a double click by its time and place
// alone, whichever window it lands in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>

namespace tnr::testing {

class PointerAt {
 public:
  explicit PointerAt(QPoint global) : at_(global), time_(QTest::lastMouseTimestamp + 10000) {
    QCursor::setPos(global);
  }
  // The clicks of the tests that follow are clicks of their own.
  ~PointerAt() { QTest::lastMouseTimestamp = time_ + Interval() + 10000; }
  PointerAt(const PointerAt&) = delete;
  PointerAt& operator=(const PointerAt&) = delete;

  QPoint Global() const { return at_; }
  QWindow* WindowUnder() const { return WindowAt(at_); }
  // Under a window manager the window system knows what lies in front. Offscreen no one stacks
  // the windows: an open popup, then the active window, stand for the one in front.
  static QWindow* WindowAt(QPoint global) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeWindow()})
        if (w && w->isVisible() && w->frameGeometry().contains(global)) return w->windowHandle();
    }
    return QGuiApplication::topLevelAt(global);
  }
  // A press and a release of the left button, each 50 ms after the event before it: following a
  // click within the double-click interval, the press is that click's second. The release may
  // return only once a window that the click opened modally has closed. Returns the window the
  // click went to, nullptr when none lay under the pointer.
  QWindow* Click() {
    QPointer<QWindow> w = WindowUnder();
    if (!w) return nullptr;
    const QPointF local = w->mapFromGlobal(QPointF(at_));
    qt_handleMouseEvent(w, local, QPointF(at_), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        time_ += 50);
    if (w)
      qt_handleMouseEvent(w, local, QPointF(at_), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                          time_ += 50);
    return w;
  }
  // Lets the double-click interval pass: the next click is one of its own.
  void Pause() { time_ += Interval() + 50; }
  static int Interval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

 private:
  QPoint at_;
  int time_;
};

// A modal window that comes up where none should: the click that opened it would wait in its loop
// for ever. While a watch lives, each such window is a failure of the test and is closed, so that
// the test ends. `expected` is a modal window that may be up (the one whose loop the clicks run in).
class UnexpectedModalWatch {
 public:
  UnexpectedModalWatch(const char* during, QWidget* expected = nullptr) : during_(during), expected_(expected) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Check(); });
    timer_.start();
  }
  UnexpectedModalWatch(const UnexpectedModalWatch&) = delete;
  UnexpectedModalWatch& operator=(const UnexpectedModalWatch&) = delete;

  void Check() {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || m == expected_) return;
    ADD_FAILURE() << "a modal window was met " << during_ << ": " << m->metaObject()->className() << " \""
                  << m->windowTitle().toStdString() << "\"";
    End(*m);
  }
  // Ends a modal window's loop: a dialog's rejection, else its closing; hidden at last, whatever
  // it asked (a message box without an Esc button refuses to close).
  static void End(QWidget& w) {
    if (auto* d = qobject_cast<QDialog*>(&w)) d->reject();
    if (w.isVisible()) w.close();
    if (w.isVisible()) w.hide();
  }

 private:
  const char* during_;
  QPointer<QWidget> expected_;
  QTimer timer_;
};

// The window that a double click's first click opens, and what its second click would change.
struct OpenedWindow {
  // The window, once it is shown (nullptr until then).
  std::function<QWidget*()> window;
  // The control of the window that the second press is to land on, and the place in it.
  std::function<QWidget*(QWidget& window)> target;
  std::function<QPoint(QWidget& target)> spot = [](QWidget& t) { return t.rect().center(); };
  // What a click there changes, read as text.
  std::function<std::string(QWidget& window)> state;
  // Closes the window; called once the clicks are done, inside the modal loop of a modal one.
  std::function<void(QWidget& window)> close;
};

// Where a click goes: a control and the place in it.
struct ClickSpot {
  QWidget* control = nullptr;
  QPoint at;
};

// The place of the screen where `spot` lies, once the window system finds its window there and it
// has stood still for a moment (a window manager may still be placing or sizing it).
inline QPoint OnScreen(const ClickSpot& spot) {
  QPoint global, last;
  QElapsedTimer still;
  QWindow* window = spot.control->window()->windowHandle();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        global = spot.control->mapToGlobal(spot.at);
        if (PointerAt::WindowAt(global) != window || global != last || !still.isValid()) {
          last = global;
          still.start();
          return false;
        }
        return still.elapsed() >= 200;
      },
      5000))
      << "the control is not where the window system finds its window";
  return global;
}

// Opens the menu of `bar` that holds `item` by a click on its title, and tells where the item lies
// in the open menu (no control when it did not open).
inline ClickSpot MenuEntry(QMenuBar& bar, QAction* item) {
  for (QAction* title : bar.actions()) {
    QMenu* menu = title->menu();
    if (!menu || !item || !menu->actions().contains(item)) continue;
    {
      PointerAt pointer(OnScreen({&bar, bar.actionGeometry(title).center()}));
      pointer.Click();
    }
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) return {};
    return {menu, menu->actionGeometry(item).center()};
  }
  return {};
}

// Where the first click of a double click goes, and the window it opens.
struct OpeningCase {
  ClickSpot opener;
  OpenedWindow opened;
};

// A double click whose first click, on the opener, opens the window. Once that window is up it is
// moved so that the target lies under the pointer, as if it had opened there, and the double
// click's second click comes down on it: it must change nothing. A click of its own a moment later
// at the same place must change the state, which shows that the place is live. Then the window
// closes.
inline void DoubleClickThatOpens(const OpeningCase& c) {
  const ClickSpot& opener = c.opener;
  const OpenedWindow& opened = c.opened;
  ASSERT_NE(opener.control, nullptr) << "the program is not ready for the click";
  const QPoint pointer = OnScreen(opener);
  PointerAt at(pointer);
  bool done = false, started = false, clicked = false;
  QElapsedTimer waited;
  waited.start();
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QPointer<QWidget> w = started ? nullptr : opened.window();
    // A modal window that is not the one awaited keeps the opening click from returning, whether
    // or not the awaited window opened beside it.
    if (QWidget* m = QApplication::activeModalWidget(); m && m != w && waited.elapsed() > 15000) {
      poll.stop();
      ADD_FAILURE() << "a modal window was met instead of the window awaited: " << m->metaObject()->className()
                    << " \"" << m->windowTitle().toStdString() << "\"";
      UnexpectedModalWatch::End(*m);
      return;
    }
    if (!w || !w->isVisible()) return;
    // The second click comes once the first is handled: inside the loop of a modal window, else
    // after the click's own handling (which may let events run before it is done).
    if (!clicked && QApplication::activeModalWidget() != w) return;
    started = true;
    poll.stop();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 5000));
    QWidget* target = opened.target(*w);
    EXPECT_NE(target, nullptr);
    if (target) {
      const QPoint spot = opened.spot(*target);
      // Moved until it stands there: a window manager may take its time, or put the frame first.
      const bool placed = QTest::qWaitFor(
          [&] {
            const QPoint off = pointer - target->mapToGlobal(spot);
            if (!off.isNull()) w->move(w->pos() + off);
            return off.isNull() && at.WindowUnder() == w->windowHandle();
          },
          5000) && OnScreen({target, spot}) == pointer;
      EXPECT_TRUE(placed) << "the opened window is not under the pointer";
      if (placed) {
        // A click here that opens a modal window (the opener again, the window gone) would wait
        // in it for ever.
        const UnexpectedModalWatch watch("by a click in the opened window", w);
        const QWindow* const window = w->windowHandle();
        const std::string before = opened.state(*w);
        EXPECT_EQ(at.Click(), window);
        EXPECT_FALSE(w.isNull()) << "the rest of the opening double click closed the window";
        if (w) {
          EXPECT_EQ(opened.state(*w), before) << "the rest of the opening double click reached the window";
          at.Pause();
          EXPECT_EQ(at.Click(), window);
          EXPECT_FALSE(w.isNull()) << "the window's own click closed it";
        }
        if (w) EXPECT_NE(opened.state(*w), before) << "the window's own click changed nothing";
      }
    }
    if (w) opened.close(*w);
    done = true;
  });
  poll.start();
  EXPECT_NE(at.Click(), nullptr) << "no window under the opening click";
  clicked = true;
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 15000)) << "no window opened";
}

}  // namespace tnr::testing
