/*
 * A clock for tests: each timer it makes shares a Slot with the clock. The timer sets the slot's
 * flag, interval and due time, and the clock scans every slot to run the ticks that fall due. A
 * destroyed timer's slot stays in the list but inactive, so it never ticks again.
 */
#include "midi/LinkTimer.h"

#include <algorithm>

namespace tnr {

class ManualClock::Timer final : public LinkTimer {
 public:
  Timer(ManualClock& clock, std::shared_ptr<Slot> slot) : clock_(clock), slot_(std::move(slot)) {}
  ~Timer() override { slot_->active = false; }
  void Start() override {
    if (slot_->active) return;
    slot_->active = true;
    // An interval of 0 or less counts as 1 ms, so a timer is never due again at the same instant,
    // which would keep Advance looping.
    slot_->due = clock_.now_ + std::max(1, slot_->interval);
  }
  void Stop() override { slot_->active = false; }
  bool IsActive() const override { return slot_->active; }
  void SetInterval(int ms) override { slot_->interval = ms; }
  int Interval() const override { return slot_->interval; }

 private:
  ManualClock& clock_;
  std::shared_ptr<Slot> slot_;
};

std::unique_ptr<LinkTimer> ManualClock::Make(int intervalMs, std::function<void()> tick) {
  auto slot = std::make_shared<Slot>();
  slot->interval = intervalMs;
  slot->tick = std::move(tick);
  slots_.push_back(slot);
  return std::make_unique<Timer>(*this, slot);
}

void ManualClock::Advance(int64_t ms) {
  const int64_t end = now_ + ms;
  for (;;) {
    std::shared_ptr<Slot> next;
    for (const auto& s : slots_)
      if (s->active && s->due <= end && (!next || s->due < next->due)) next = s;
    if (!next) break;
    // The clock stands at the due time during the tick, so NowMs read inside the tick returns that
    // time.
    now_ = next->due;
    // A repeating timer is due again one interval later unless its tick stops or restarts it.
    next->due = now_ + std::max(1, next->interval);
    next->tick();
  }
  now_ = end;
}

int64_t ManualClock::RunUntilIdle(int64_t limitMs) {
  const int64_t end = now_ + limitMs;
  while (now_ < end) {
    int64_t due = -1;
    for (const auto& s : slots_)
      if (s->active && (due < 0 || s->due < due)) due = s->due;
    if (due < 0) break;
    // Example: with limit 1000 and one 300 ms timer whose second tick stops it, ticks run at 300
    // and 600, then no timer is active and 600 is returned.
    Advance(std::min(due, end) - now_);
  }
  return now_;
}

}  // namespace tnr
