// The guard against the rest of a double click whose first click opened, raised or closed a
// window: on two plain windows side by side at one place of the screen, through the toolkit's own
// handling of the mouse.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/OpeningClick.h"

namespace tnr {
namespace {

// A window that writes down the mouse events it gets: P press, R release, D double click (the
// toolkit hands a widget the second press of a double click as the double click alone).
class Recorder : public QWidget {
 public:
  std::string got;

 protected:
  void mousePressEvent(QMouseEvent*) override { got += 'P'; }
  void mouseReleaseEvent(QMouseEvent*) override { got += 'R'; }
  void mouseDoubleClickEvent(QMouseEvent*) override { got += 'D'; }
};

// One mouse event: to window 0 or 1, its type, button, the buttons down after it, the time after
// the event before, and the offset of the place from the first window's middle.
struct Step {
  int window;
  QEvent::Type type;
  Qt::MouseButton button = Qt::LeftButton;
  int after = 50;
  QPoint offset = {};
};

struct GuardCase {
  const char* name;
  std::vector<Step> steps;
  bool closeFirstWindow;  // after the first two steps
  const char* first;      // what each window got
  const char* second;
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

constexpr auto kPress = QEvent::MouseButtonPress;
constexpr auto kRelease = QEvent::MouseButtonRelease;

class OpeningClickGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(OpeningClickGuardTest, SwallowsOnlyTheRestOfADoubleClickInAnotherWindow) {
  const GuardCase& c = GetParam();
  OpeningClickGuard guard;
  std::array<std::unique_ptr<Recorder>, 2> windows;
  for (auto& w : windows) {
    w = std::make_unique<Recorder>();
    w->setGeometry(100, 100, 200, 200);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  const QPoint middle = windows[0]->mapToGlobal(QPoint(100, 100));
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  int time = QTest::lastMouseTimestamp + 10000;
  Qt::MouseButtons down;
  for (size_t i = 0; i < c.steps.size(); ++i) {
    if (i == 2 && c.closeFirstWindow) windows[0].reset();
    const Step& s = c.steps[i];
    Recorder* w = windows[size_t(s.window)].get();
    ASSERT_NE(w, nullptr);
    down.setFlag(s.button, s.type == kPress);
    time += s.after < 0 ? interval : s.after;
    const QPoint global = middle + s.offset;
    QWindow* handle = w->windowHandle();
    qt_handleMouseEvent(handle, handle->mapFromGlobal(QPointF(global)), QPointF(global), down, s.button, s.type, {},
                        time);
  }
  QTest::lastMouseTimestamp = time + interval + 10000;
  EXPECT_EQ(windows[0] ? windows[0]->got : "gone", c.first);
  EXPECT_EQ(windows[1]->got, c.second);
}

// An `after` of -1 lets the double-click interval pass.
INSTANTIATE_TEST_SUITE_P(
    Clicks, OpeningClickGuardTest,
    ::testing::Values(
        GuardCase{"DoubleClickInOneWindow", {{0, kPress}, {0, kRelease}, {0, kPress}, {0, kRelease}}, false, "PRDR", ""},
        GuardCase{"SecondClickInAnotherWindow", {{0, kPress}, {0, kRelease}, {1, kPress}, {1, kRelease}}, false, "PR", ""},
        GuardCase{"ItsNextClickGoesThrough",
                  {{0, kPress}, {0, kRelease}, {1, kPress}, {1, kRelease}, {1, kPress, Qt::LeftButton, -1},
                   {1, kRelease}},
                  false, "PR", "PR"},
        GuardCase{"FirstWindowClosedByItsClick", {{0, kPress}, {0, kRelease}, {1, kPress}, {1, kRelease}}, true, "gone", ""},
        GuardCase{"AClickOfItsOwnAfterTheInterval",
                  {{0, kPress}, {0, kRelease}, {1, kPress, Qt::LeftButton, -1}, {1, kRelease}}, false, "PR", "PR"},
        GuardCase{"AClickOfItsOwnFarFromTheFirst",
                  {{0, kPress}, {0, kRelease}, {1, kPress, Qt::LeftButton, 50, {40, 0}}, {1, kRelease, Qt::LeftButton, 50, {40, 0}}},
                  false, "PR", "PR"},
        GuardCase{"AnotherButton",
                  {{0, kPress}, {0, kRelease}, {1, kPress, Qt::RightButton}, {1, kRelease, Qt::RightButton}}, false, "PR", "PR"},
        // The release of the swallowed press never comes (its window went away): the next press,
        // with no button held before it, is a click of its own.
        GuardCase{"ALostReleaseLeavesNothingHeld",
                  {{0, kPress}, {0, kRelease}, {1, kPress}, {1, kPress, Qt::LeftButton, -1}, {1, kRelease}},
                  false, "PR", "PR"}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tnr
