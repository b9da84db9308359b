#pragma once
// The screens as the windows find them.
#include <vector>

#include "documents/ScreenPlaces.h"

class QRect;
class QWidget;

namespace tnr {

ScreenRect RectOf(const QRect& r);
// The part of each screen that windows may take (without the desktop's panels).
std::vector<ScreenRect> AvailableScreens();

// A window that widens to the right to `width` (its own width, without the frame) would, near the
// screen's edge, leave its right part off the screen. Before it widens it moves (left, or up) as
// far as its whole frame then needs to stay on the screen, so that the window manager is asked for
// one place only. Nothing for a hidden, minimised or maximised window, or one that does not widen.
void MakeRoomToWiden(QWidget& window, int width);

}  // namespace tnr
