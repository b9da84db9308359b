/*
 * Checks that a timer from QtTimerFactory runs once started and reports the interval it was made
 * with, or a newly set one, before and after a restart.
 */
#include "platform/QtLinkTimers.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace tnr {
namespace {

TEST(QtLinkTimers, RunAtTheIntervalTheyWereMadeWithUntilChanged) {
  int argc = 1;
  char arg0[] = "test_platform";
  char* argv[] = {arg0};
  // Qt timers need a QCoreApplication, and argv's storage must outlive it.
  QCoreApplication app(argc, argv);
  QtTimerFactory factory;
  auto timer = factory.Make(104, [] {});
  timer->Start();
  EXPECT_TRUE(timer->IsActive());
  EXPECT_EQ(timer->Interval(), 104);
  // A new interval waits for the next start.
  timer->SetInterval(52);
  EXPECT_EQ(timer->Interval(), 52);
  timer->Stop();
  timer->Start();
  EXPECT_EQ(timer->Interval(), 52);
}

}  // namespace
}  // namespace tnr
