#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tnr {

// A repeating timer as the MIDI link uses it: while active it ticks every interval. Starting an
// active timer changes nothing, so its phase is kept; stopping and starting restarts the phase.
class LinkTimer {
 public:
  virtual ~LinkTimer() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
  // Takes effect from the next start.
  virtual void SetInterval(int ms) = 0;
  virtual int Interval() const = 0;
};

class TimerFactory {
 public:
  virtual ~TimerFactory() = default;
  virtual std::unique_ptr<LinkTimer> Make(int intervalMs, std::function<void()> tick) = 0;
  // Milliseconds since some fixed point, from the same clock the timers run on.
  virtual int64_t NowMs() const = 0;
};

// Timers on a clock that moves only when told to: tests and benchmarks drive the link with it.
class ManualClock : public TimerFactory {
 public:
  std::unique_ptr<LinkTimer> Make(int intervalMs, std::function<void()> tick) override;
  int64_t NowMs() const override { return now_; }

  // Moves the clock forward, running every tick that falls due on the way, in time order
  // (timers due at the same moment in the order they were made).
  void Advance(int64_t ms);
  // Runs ticks until no timer is active or `limitMs` has passed; returns the time reached.
  int64_t RunUntilIdle(int64_t limitMs);

 private:
  class Timer;
  struct Slot {
    bool active = false;
    int interval = 0;
    int64_t due = 0;
    std::function<void()> tick;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
  int64_t now_ = 0;
};

}  // namespace tnr
