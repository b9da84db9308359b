#pragma once
// Where a plug-in's window goes when the host asks it to centre itself on a point, and what it
// stays in front of.
#include <QPoint>
#include <QRect>
#include <QSize>

class QObject;
class QWidget;

namespace tnr::plugins {

// The top-left corner, in twips, of a window of `window` outer size centred on `centre` and kept
// on `screen`: first pushed back from the right and bottom edges, then from the left and top
// edges, so that a window larger than the screen keeps its title bar on it.
QPoint CenterPlacement(QPoint centre, QSize window, QRect screen);

// Centres the window on (x, y), a point in twips, on the screen that holds the point (the primary
// screen when none does).
void Center(QWidget& window, int x, int y);

// Keeps the window in front of the window of `owner` (the host's main window or bank window), as
// a dialog stays in front of the window it belongs to: a host window kept on top of the others
// would otherwise cover the plug-in's window, which waits for the user unseen. Nothing when the
// owner is no widget.
void KeepInFrontOf(QWidget& window, QObject* owner);

}  // namespace tnr::plugins
