#pragma once
// Patch grids over bank windows with their commands, their look, and drags run by the test.
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "../support/QtTestSupport.h"
#include "BankCommandsTestSupport.h"
#include "bank/PatchList.h"
#include "bank/PatchMime.h"
#include "foundation/ShellPainting.h"

namespace tnr::testing {

class FadedCategories : public CategoryFading {
 public:
  bool Faded(int32_t category) const override { return faded.count(category) > 0; }
  std::set<int32_t> faded;
};

// A grid whose drags the test runs: the runner plays the drop and answers its action.
class TestGrid : public PatchList {
 public:
  using PatchList::PatchList;
  std::function<Qt::DropAction(QDrag&)> runner;
  int drags = 0;

 protected:
  Qt::DropAction ExecDrag(QDrag& drag) override {
    ++drags;
    return runner ? runner(drag) : Qt::IgnoreAction;
  }
};

// Colours far apart, so that each rule of the box colours shows in a picture.
inline PatchListColours TestColours() {
  PatchListColours c;
  c.Ex = Rgb(240, 240, 160);
  c.Px = Rgb(160, 240, 160);
  c.Sx = Rgb(250, 160, 160);
  c.Dx = Rgb(30, 30, 110);
  c.Fx = Rgb(160, 200, 250);
  c.Gx = Rgb(0, 200, 0);
  c.Gx2 = Rgb(200, 0, 0);
  return c;
}

struct GridRig : CommandRig {
  PatchListColours colours = TestColours();
  PatchListFont font = DefaultFont();
  ProgramFont labelFont = [] {
    ProgramFont f;
    f.FontName = "MS Sans Serif";
    f.FontSize = 8;
    f.FontBold = true;
    return f;
  }();
  FadedCategories fading;
  PatchListLook look{colours, font, labelFont, &fading};
  std::vector<std::unique_ptr<TestGrid>> grids;

  // The grid of a window, shown whole.
  TestGrid& Grid(Window& w) {
    grids.push_back(std::make_unique<TestGrid>(w.commands, look));
    TestGrid& g = *grids.back();
    g.resize(g.sizeHint());
    return g;
  }
};

// The block of a drag from (bank line, patch; -1 the line) of a window.
inline PatchClipBlock DragBlock(CommandRig::Window& from, int32_t bank, int32_t patch) {
  EXPECT_TRUE(from.commands.BeginDrag(bank, patch));
  return from.commands.DragData();
}

inline QColor Pixel(QWidget& w, QPoint at) { return w.grab().toImage().pixelColor(at); }

// Where a box's own colour shows: inside its outline, past its edge strips, above its text.
inline QPoint FillPoint(const PatchList& g, int32_t bank, int32_t patch) {
  const QRect r = g.BoxRect(bank, patch);
  return {r.left() + 8, r.top() + 1};
}

// The middle of the label of a bank line.
inline QPoint LabelPoint(const PatchList& g, int32_t bank) {
  const QRect r = g.BoxRect(bank, 0);
  return {400 / kTwipsPerPixel, r.top() + 5};
}

inline std::string Name(const QColor& c) { return c.name().toStdString(); }

// A drag over a grid, played as the toolkit delivers it: enter, move, and drop when `drop`.
// Answers the action the grid took (IgnoreAction when it refused).
struct DragOver {
  Qt::DropAction action = Qt::IgnoreAction;
  bool accepted = false;
};

// A hover that the grid accepts leaves the grid as the drag's target: end it with DropOn or
// LeaveDrag before the grid closes, or the next test's drag meets a closed widget.
inline DragOver HoverOver(QWidget& target, const QMimeData& mime, QPoint at,
                          Qt::KeyboardModifiers keys = {},
                          Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction) {
  QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, keys);
  QCoreApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return {};
  QDragMoveEvent move(at, offered, &mime, Qt::LeftButton, keys);
  QCoreApplication::sendEvent(&target, &move);
  return {move.isAccepted() ? move.dropAction() : Qt::IgnoreAction, move.isAccepted()};
}

inline DragOver DropOn(QWidget& target, const QMimeData& mime, QPoint at,
                       Qt::KeyboardModifiers keys = {},
                       Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction) {
  HoverOver(target, mime, at, keys, offered);
  QDropEvent drop(at, offered, &mime, Qt::LeftButton, keys);
  QCoreApplication::sendEvent(&target, &drop);
  return {drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction, drop.isAccepted()};
}

inline void LeaveDrag(QWidget& target) {
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(&target, &leave);
}

}  // namespace tnr::testing
