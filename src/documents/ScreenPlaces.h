#pragma once
// Where windows may lie on the screens: rectangles in pixels, as the desktop gives them.
#include <vector>

namespace tnr {

// A rectangle in pixels.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool operator==(const ScreenRect&) const = default;
};

// The screen that holds most of `r`, else the nearest to its top-left corner. `screens` is not
// empty.
const ScreenRect& ScreenOf(const ScreenRect& r, const std::vector<ScreenRect>& screens);
// `r` moved, and made no larger than `screen`, so that it lies wholly on it.
ScreenRect InsideScreen(ScreenRect r, const ScreenRect& screen);
// A window's frame moved, and made no larger than the screen, so that it lies wholly on the
// screen that holds most of it (the nearest when none does).
ScreenRect KeepWhollyOnScreens(ScreenRect frame, const std::vector<ScreenRect>& screens);

}  // namespace tnr
