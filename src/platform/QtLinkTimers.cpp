#include "platform/QtLinkTimers.h"

#include <QTimer>

namespace tnr {
namespace {

class QtLinkTimer final : public LinkTimer {
 public:
  QtLinkTimer(int intervalMs, std::function<void()> tick) : interval_(intervalMs) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
  }
  void Start() override {
    if (timer_.isActive()) return;
    Apply();
    timer_.start();
  }
  void Stop() override { timer_.stop(); }
  bool IsActive() const override { return timer_.isActive(); }
  void SetInterval(int ms) override { interval_ = ms; pending_ = true; Apply(); }
  int Interval() const override { return pending_ ? interval_ : timer_.interval(); }

 private:
  // A running QTimer restarts when its interval changes; the link's timers take a new interval
  // from their next start only.
  void Apply() {
    if (!timer_.isActive()) {
      timer_.setInterval(interval_);
      pending_ = false;
    }
  }
  QTimer timer_;
  int interval_ = 0;
  bool pending_ = false;
};

}  // namespace

std::unique_ptr<LinkTimer> QtTimerFactory::Make(int intervalMs, std::function<void()> tick) {
  return std::make_unique<QtLinkTimer>(intervalMs, std::move(tick));
}

}  // namespace tnr
