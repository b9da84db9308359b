// The frame watch against a slow window manager, which the test plays itself: offscreen, where
// a shown window has a frame and goes at once where it is put, the test moves the window as a
// window manager or the user would, late.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "shell/FrameWatch.h"

namespace tnr {
namespace {

// Every place the window system has held a shown window's frame at, in turn.
class FramePlaces : public QObject {
 public:
  explicit FramePlaces(QWidget& w) : w_(w) {
    seen.push_back(w.frameGeometry().topLeft());
    w.installEventFilter(this);
  }
  ~FramePlaces() override { w_.removeEventFilter(this); }
  std::vector<QPoint> seen;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Move || !w_.windowHandle()) return false;
    if (const QPoint at = w_.windowHandle()->framePosition(); at != seen.back()) seen.push_back(at);
    return false;
  }

 private:
  QWidget& w_;
};

class FrameWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
      GTEST_SKIP() << "the test plays the window manager itself, offscreen";
    window.resize(200, 100);
  }
  // Shown, with the frame the window system gives it.
  void Show() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(window.frameGeometry(), window.geometry()) << "no frame offscreen";
  }
  // Where the window system holds the frame now (a move asked for counts at once).
  QPoint Frame() { return window.windowHandle()->framePosition(); }
  // The frame moved, as the window manager or the user moves it.
  void MoveFrame(QPoint to) { window.windowHandle()->setFramePosition(to); }
  // Runs events until no watch of the window is left.
  bool WatchOver() { return QTest::qWaitFor([&] { return !FrameWatch::Watching(window); }, FrameWatch::kShowMs); }

  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget window;
};

// The window manager shows the window first elsewhere, its title bar above the screen, and moves
// it where its frame was sent only a while later: the watch waits until it stands there, finds it
// whole on the screen and moves it nowhere. Judged at the first place, the window would be sent
// somewhere else meanwhile, where a window manager that takes the program's last wish leaves it.
TEST_F(FrameWatchTest, AWindowShownElsewhereFirstIsJudgedWhereItWasSent) {
  const QPoint sent = screen.topLeft() + QPoint(100, 100);
  const QPoint first(sent.x(), screen.top() - 30);
  window.move(first);
  FrameWatch::Watch(window, nullptr, sent);
  FramePlaces places(window);
  Show();
  ASSERT_EQ(Frame(), first);
  QTimer::singleShot(10 * FrameWatch::kStepMs, &window, [&] { MoveFrame(sent); });
  ASSERT_TRUE(WatchOver());
  EXPECT_EQ(Frame(), sent);
  EXPECT_EQ(places.seen, (std::vector<QPoint>{first, sent})) << "the watch moved the window";
}

// A window placed twice before it shows (a reopened one, placed as new first, then where the last
// run left it, its foot below the screen) is watched for its last place only: once the watch has
// lifted it whole onto the screen, the user's own move, its title bar above the screen, is kept.
// A watch still left for the first place would judge the window after a while where it never
// came, and put it back.
TEST_F(FrameWatchTest, AWindowPlacedTwiceIsWatchedForItsLastPlaceOnly) {
  const QPoint asNew = screen.topLeft() + QPoint(300, 200);
  window.move(asNew);
  FrameWatch::Watch(window, nullptr, asNew);
  const QPoint saved(screen.left() + 100, screen.bottom() - 50);
  window.move(saved);
  FrameWatch::Watch(window, nullptr, saved);
  Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen.contains(window.frameGeometry()); }, FrameWatch::kShowMs))
      << "the frame was not lifted onto the screen";
  EXPECT_EQ(window.frameGeometry().left(), saved.x());
  const QPoint dragged(screen.left() + 100, screen.top() - 20);
  MoveFrame(dragged);
  ASSERT_EQ(Frame(), dragged);
  ASSERT_TRUE(WatchOver());
  EXPECT_EQ(Frame(), dragged) << "the user's move was undone";
}

}  // namespace
}  // namespace tnr
