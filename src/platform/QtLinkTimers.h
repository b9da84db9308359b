#pragma once
#include <QElapsedTimer>

#include "midi/LinkTimer.h"

namespace tnr {

// The link's timers on Qt's event loop of the user-interface thread. Precise timers: a coarse
// one may fire up to 5 % early, which would bring two queued messages closer than the unit takes.
class QtTimerFactory : public TimerFactory {
 public:
  QtTimerFactory() { elapsed_.start(); }
  std::unique_ptr<LinkTimer> Make(int intervalMs, std::function<void()> tick) override;
  int64_t NowMs() const override { return elapsed_.elapsed(); }

 private:
  QElapsedTimer elapsed_;
};

}  // namespace tnr
