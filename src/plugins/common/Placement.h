#pragma once
// Where a plug-in's window goes when the host asks it to centre itself on a point.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tnr::plugins {

// The top-left corner, in twips, of a window of `window` outer size centred on `centre` and kept
// on `screen`: first pushed back from the right and bottom edges, then from the left and top
// edges, so that a window larger than the screen keeps its title bar on it.
QPoint CenterPlacement(QPoint centre, QSize window, QRect screen);

// Centres the window on (x, y), a point in twips, on the screen that holds the point (the primary
// screen when none does).
void Center(QWidget& window, int x, int y);

}  // namespace tnr::plugins
