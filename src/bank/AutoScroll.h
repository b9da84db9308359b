#pragma once
// Scrolling the patch grid while a drag of patches hovers over the strips above and below it:
// one line per tick beside the grid, growing to five lines at the strip's outer edge, and
// stopping at either end. Values are the grid's scroll offset in twips, 0 to the scroll bar's
// largest value.
#include <cstdint>
#include <optional>

namespace tnr {

enum class ScrollStripSide : int32_t { kUpper = 0, kLower = 1 };

class AutoScroll {
 public:
  static constexpr int32_t kLine = 345;
  static constexpr int32_t kTickMs = 156;

  // The drag enters a strip: one line on at once when the end is not reached. Gives the new
  // offset, if any.
  std::optional<int32_t> Enter(ScrollStripSide side, int32_t value, int32_t max);
  // The drag moves over the strip at height y of its height h (from its top): the step follows.
  void Hover(ScrollStripSide side, double y, double h, int32_t value, int32_t max);
  // A tick of the timer: the next offset, if any.
  std::optional<int32_t> Tick(int32_t value, int32_t max);
  // The drag left the strip or was dropped on it.
  void Stop() { running_ = false; }

  bool Running() const { return running_; }
  int32_t Step() const { return step_; }

 private:
  int32_t step_ = 0;
  ScrollStripSide side_ = ScrollStripSide::kUpper;
  bool running_ = false;
};

}  // namespace tnr
