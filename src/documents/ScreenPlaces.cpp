/*
 * Fits window frames onto the screens. ScreenOf picks a screen by the largest overlap area, or by
 * distance when nothing overlaps, and InsideScreen first shrinks the rectangle and then clamps it
 * into that screen.
 */
#include "documents/ScreenPlaces.h"

#include <algorithm>

namespace tnr {

const ScreenRect& ScreenOf(const ScreenRect& r, const std::vector<ScreenRect>& screens) {
  const ScreenRect* best = &screens.front();
  long long most = -1, nearest = -1;
  const ScreenRect* closest = &screens.front();
  for (const ScreenRect& s : screens) {
    // The area is multiplied in long long; two sides of 50000 would overflow int.
    const long long ix = std::max(0, std::min(r.Right(), s.Right()) - std::max(r.x, s.x));
    const long long iy = std::max(0, std::min(r.Bottom(), s.Bottom()) - std::max(r.y, s.y));
    if (ix * iy > most) {
      most = ix * iy;
      best = &s;
    }
    // This is the distance from the frame's top-left corner to the screen, 0 on any axis where the
    // corner lies within the screen.
    const long long dx = r.x < s.x ? s.x - r.x : r.x > s.Right() ? r.x - s.Right() : 0;
    const long long dy = r.y < s.y ? s.y - r.y : r.y > s.Bottom() ? r.y - s.Bottom() : 0;
    if (nearest < 0 || dx * dx + dy * dy < nearest) {
      nearest = dx * dx + dy * dy;
      closest = &s;
    }
  }
  return most > 0 ? *best : *closest;
}

ScreenRect InsideScreen(ScreenRect r, const ScreenRect& s) {
  // Shrinking first keeps clamp's upper bound at or above its lower bound, which clamp requires.
  r.width = std::min(r.width, s.width);
  r.height = std::min(r.height, s.height);
  r.x = std::clamp(r.x, s.x, s.Right() - r.width);
  r.y = std::clamp(r.y, s.y, s.Bottom() - r.height);
  return r;
}

ScreenRect KeepWhollyOnScreens(ScreenRect frame, const std::vector<ScreenRect>& screens) {
  if (screens.empty()) return frame;
  return InsideScreen(frame, ScreenOf(frame, screens));
}

}  // namespace tnr
