// Patches dragged between grids through the toolkit's drag and drop: the data, the hover, the
// drop, the source's completion and the scroll strips.
#include <QSignalSpy>

#include "PatchListTestSupport.h"
#include "bank/PatchScrollStrips.h"
#include "controls/XPSlider.h"

namespace tnr::testing {
namespace {

// Bank 2 box 3 of a GT-5 window is wrapped under kPatchClipMimeType alone and read back whole. The
// same bytes as plain text, or no mime data at all, give an empty block.
TEST(PatchListDrag, TheBlockTravelsWhole) {
  CommandRig rig;
  auto& w = rig.UserWindow(kGT5, {{2, 3, false, "TRAVEL"}});
  const PatchClipBlock block = DragBlock(w, 2, 3);
  ASSERT_TRUE(IsPatchClipBlock(block));
  const auto mime = MimeOfBlock(block);
  EXPECT_EQ(mime->formats(), QStringList{kPatchClipMimeType});
  EXPECT_EQ(BlockOfMime(mime.get()), block);

  QMimeData text;
  text.setText(QString::fromLatin1(reinterpret_cast<const char*>(block.data()), 40));
  EXPECT_TRUE(BlockOfMime(&text).empty());
  EXPECT_TRUE(BlockOfMime(nullptr).empty());
}

// Whatever another program offers under our type, or under another, is refused whole.
TEST(PatchListDrag, ForeignAndForgedDataChangeNothing) {
  GridRig rig;
  auto& source = rig.UserWindow(kGT10, {{0, 0, false, "SRC"}});
  auto& w = rig.UserWindow(kGT10, {{2, 1, false, "DST"}});
  TestGrid& g = rig.Grid(w);
  const PatchClipBlock good = DragBlock(source, 0, 0);
  auto ours = [](PatchClipBlock b) { return MimeOfBlock(b); };
  // Copies the valid block and changes one thing in it, so each case differs from an accepted
  // block in exactly that way.
  auto forged = [&](std::function<void(PatchClipBlock&)> f) {
    PatchClipBlock b = good;
    f(b);
    return MimeOfBlock(b);
  };
  const struct {
    const char* what;
    std::unique_ptr<QMimeData> mime;
  } cases[] = {
      {"text", [&] {
         auto m = std::make_unique<QMimeData>();
         m->setText("GT356clip");
         return m;
       }()},
      {"our type under another name", [&] {
         auto m = std::make_unique<QMimeData>();
         m->setData("application/x-tonarium-patch-clip.v0",
                    QByteArray(reinterpret_cast<const char*>(good.data()), good.size()));
         return m;
       }()},
      {"nothing under our type", ours({})},
      {"truncated", forged([](PatchClipBlock& b) { b.resize(b.size() / 2); })},
      {"cut after the head", forged([](PatchClipBlock& b) { b.resize(kClipHeaderBytes); })},
      {"oversized", forged([](PatchClipBlock& b) { b.resize(b.size() + 1000000, 0); })},
      {"wrong signature", forged([](PatchClipBlock& b) { b[0] = 'X'; })},
      {"a model of no unit", forged([](PatchClipBlock& b) { b[11] = 9; })},
      {"claims a whole line", forged([](PatchClipBlock& b) { b[9] = 4; })},
  };
  // Each case is tried with no key, with Shift, and with Shift and Ctrl. The hover and the drop
  // are both refused, and no box is highlighted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (Qt::KeyboardModifiers keys :
         {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier},
          Qt::ShiftModifier | Qt::ControlModifier}) {
      EXPECT_FALSE(HoverOver(g, *c.mime, g.BoxRect(2, 1).center(), keys).accepted);
      EXPECT_EQ(g.DropHighlight(), std::nullopt);
      const DragOver drop = DropOn(g, *c.mime, g.BoxRect(2, 1).center(), keys);
      EXPECT_FALSE(drop.accepted);
      EXPECT_EQ(drop.action, Qt::IgnoreAction);
    }
    // The target keeps its one patch "DST" unchanged and is not marked changed. No exchange has
    // left anything on the clipboard.
    EXPECT_EQ(w.doc.AllPatches().size(), 1u);
    EXPECT_EQ(NameAt(w.doc, 2, 1), "DST");
    EXPECT_FALSE(w.doc.FileChanged());
  }
  EXPECT_FALSE(rig.clipboard.HoldsBlock());
}

// No key and Ctrl copy, and Shift moves. Shift with Ctrl exchanges, which is reported to the
// toolkit as a move. Any other key, such as Alt, keeps the action the source offered. Between
// models, a GT-6 patch may go into a GT-10 and a GT-5 patch into a GT-6. GT-3 into GT-10, GT-5
// into GT-8, GT-8 into GT-6 and GT-10 into GT-8 are refused with any key.
TEST(PatchListDrag, HoverEffectsByKeysAndModel) {
  const Qt::KeyboardModifiers none{}, shift{Qt::ShiftModifier}, ctrl{Qt::ControlModifier};
  const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
  const struct {
    const char* what;
    int32_t from, to;
    Qt::KeyboardModifiers keys;
    Qt::DropActions offered;
    Qt::DropAction action;  // IgnoreAction: refused
  } cases[] = {
      {"no key: a copy into another window", kGT10, kGT10, none, both, Qt::CopyAction},
      {"Shift: a move", kGT10, kGT10, shift, both, Qt::MoveAction},
      {"Ctrl: a copy", kGT8, kGT8, ctrl, both, Qt::CopyAction},
      {"Shift and Ctrl: an exchange, shown as a move", kGT6, kGT6, shift | ctrl, both,
       Qt::MoveAction},
      {"Alt: as offered", kGT6, kGT6, Qt::AltModifier, Qt::MoveAction, Qt::MoveAction},
      {"GT-6 into GT-10", kGT6, kGT10, none, both, Qt::CopyAction},
      {"GT-5 into GT-6", kGT5, kGT6, none, both, Qt::CopyAction},
      {"GT-3 into GT-10", kGT3, kGT10, none, both, Qt::IgnoreAction},
      {"GT-5 into GT-8", kGT5, kGT8, shift, both, Qt::IgnoreAction},
      {"GT-8 into GT-6", kGT8, kGT6, none, both, Qt::IgnoreAction},
      {"GT-10 into GT-8", kGT10, kGT8, ctrl, both, Qt::IgnoreAction},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GridRig rig;
    auto& source = rig.UserWindow(c.from, {{1, 0, false, "SRC"}});
    auto& target = rig.UserWindow(c.to, {});
    TestGrid& g = rig.Grid(target);
    const auto mime = MimeOfBlock(DragBlock(source, 1, 0));
    const DragOver over = HoverOver(g, *mime, g.BoxRect(2, 2).center(), c.keys, c.offered);
    EXPECT_EQ(over.accepted, c.action != Qt::IgnoreAction);
    EXPECT_EQ(over.action, c.action);
    EXPECT_EQ(g.DropHighlight(),
              c.action == Qt::IgnoreAction ? std::nullopt : std::optional(GridCell{2, 2}));
    // Ends the hover so that the next case starts with no drag under way.
    LeaveDrag(g);
  }
}

TEST(PatchListDrag, HoverFindsBoxesAndLines) {
  GridRig rig;
  auto& source = rig.UserWindow(kGT5, {{1, 0, false, "SRC"}});
  auto& target = rig.UserWindow(kGT5, {});
  TestGrid& g = rig.Grid(target);
  const auto one = MimeOfBlock(DragBlock(source, 1, 0));
  const auto line = MimeOfBlock(DragBlock(source, 1, -1));
  const struct {
    const char* what;
    const QMimeData& mime;
    QPoint at;
    std::optional<GridCell> highlight;
  } cases[] = {
      {"a patch over a box", *one, g.BoxRect(4, 4).center(), GridCell{4, 4}},
      {"a patch over the temporary box", *one, g.BoxRect(20, 0).center(), GridCell{20, 0}},
      {"a patch over a label", *one, LabelPoint(g, 4), std::nullopt},
      {"a patch between two boxes", *one, g.BoxRect(4, 1).topLeft() - QPoint(3, -3), std::nullopt},
      {"a line over a label", *line, LabelPoint(g, 6), GridCell{6, -1}},
      {"a line over a box", *line, g.BoxRect(7, 2).center(), GridCell{7, -1}},
      {"a line over the temporary line", *line, LabelPoint(g, 20), GridCell{20, -1}},
      {"a line below the last line", *line, g.BoxRect(20, 0).center() + QPoint(0, 23),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DragOver over = HoverOver(g, c.mime, c.at);
    EXPECT_EQ(over.accepted, c.highlight.has_value());
    EXPECT_EQ(g.DropHighlight(), c.highlight);
    LeaveDrag(g);
  }
}

// A drag from one grid dropped on another, the source finishing as the drag's answer says.
struct DragBetween {
  // Two GT-8 windows: A with patches at (0,0), (0,2) and (4,1), and B with one at (2,1).
  GridRig rig;
  CommandRig::Window& a = rig.UserWindow(kGT8, {{0, 0, false, "A0"}, {0, 2, false, "A2"},
                                                {4, 1, false, "A41"}});
  CommandRig::Window& b = rig.UserWindow(kGT8, {{2, 1, false, "B21"}});
  TestGrid& ga = rig.Grid(a);
  TestGrid& gb = rig.Grid(b);
  bool carried = false;  // the clipboard held the target's former patches after the drop

  // Presses at `from` on A's grid and moves far enough; the drag is dropped at `to` on B's grid.
  Qt::DropAction Run(QPoint from, QPoint to, Qt::KeyboardModifiers keys) {
    Qt::DropAction answered = Qt::IgnoreAction;
    // Stands in for the toolkit's drag loop: it drops on B's grid at once and hands B's answer
    // back as the drag's result, so A finishes as it would after a real drop. carried is read
    // inside, before A finishes, because the clipboard is empty again afterwards.
    ga.runner = [&](QDrag& drag) {
      answered = DropOn(gb, *drag.mimeData(), to, keys).action;
      carried = rig.clipboard.HoldsBlock();
      return answered;
    };
    QTest::mousePress(&ga, Qt::LeftButton, {}, from);
    // A move of 3 pixels with the button held is enough to start exactly one drag, which the
    // release then ends.
    QTest::mouseMove(&ga, from + QPoint(0, 3));
    QTest::mouseRelease(&ga, Qt::LeftButton, {}, from + QPoint(0, 3));
    EXPECT_EQ(ga.drags, 1);
    EXPECT_FALSE(rig.clipboard.HoldsBlock());
    return answered;
  }
};

TEST(PatchListDrag, BetweenWindows) {
  using V = std::vector<std::string>;
  const struct {
    const char* what;
    bool line;  // dragged by its label
    int32_t toBank, toPatch;
    Qt::KeyboardModifiers keys;
    Qt::DropAction action;
    V sourceLine;  // names of A's line 0 afterwards
    V targetLine;  // names of B's target line afterwards
    V sourceDeleted, targetDeleted;
    bool carried;
  } cases[] = {
      {"no key copies", false, 2, 2, {}, Qt::CopyAction, V{"A0", "", "A2", ""},
       V{"", "B21", "A0", ""}, V{}, V{}, false},
      {"Shift moves", false, 2, 2, Qt::ShiftModifier, Qt::MoveAction, V{"", "", "A2", ""},
       V{"", "B21", "A0", ""}, V{"A0"}, V{}, false},
      {"Shift and Ctrl exchange", false, 2, 1, Qt::ShiftModifier | Qt::ControlModifier,
       Qt::MoveAction, V{"B21", "", "A2", ""}, V{"", "A0", "", ""}, V{"A0"}, V{"B21"}, true},
      {"a line copied onto a line", true, 2, -1, {}, Qt::CopyAction, V{"A0", "", "A2", ""},
       V{"A0", "B21", "A2", ""}, V{}, V{}, false},
      {"a line moved onto a line", true, 2, -1, Qt::ShiftModifier, Qt::MoveAction,
       V{"", "", "", ""}, V{"A0", "B21", "A2", ""}, V{"A0", "A2"}, V{}, false},
      {"dropped between two boxes", false, -1, -1, Qt::ShiftModifier, Qt::IgnoreAction,
       V{"A0", "", "A2", ""}, V{"", "B21", "", ""}, V{}, V{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DragBetween d;
    const QPoint from = c.line ? LabelPoint(d.ga, 0) : d.ga.BoxRect(0, 0).center();
    const QPoint to = c.toBank == -1 ? d.gb.BoxRect(2, 1).topLeft() - QPoint(3, -3)
                      : c.line       ? LabelPoint(d.gb, c.toBank)
                                     : d.gb.BoxRect(c.toBank, c.toPatch).center();
    EXPECT_EQ(d.Run(from, to, c.keys), c.action);
    EXPECT_EQ(d.carried, c.carried);
    const int32_t line = c.toBank == -1 ? 2 : c.toBank;
    for (int32_t j = 0; j < 4; ++j) {
      EXPECT_EQ(NameAt(d.a.doc, 0, j), c.sourceLine[j]) << "source box " << j;
      EXPECT_EQ(NameAt(d.b.doc, line, j), c.targetLine[j]) << "target box " << j;
    }
    EXPECT_EQ(Sorted(DeletedNames(d.a.doc)), Sorted(c.sourceDeleted));
    EXPECT_EQ(Sorted(DeletedNames(d.b.doc)), Sorted(c.targetDeleted));
    // The patch on A's other line stays in place in every case.
    EXPECT_EQ(NameAt(d.a.doc, 4, 1), "A41");
  }
}

// The toolkit says where a drag came from; what a drag left in the program's drag state says
// nothing about a drag from another program.
TEST(PatchListDrag, ADragFromOutsideIsNeverAMoveInsideTheWindow) {
  GridRig rig;
  auto& w = rig.UserWindow(kGT10, {{0, 0, false, "MINE"}});
  TestGrid& g = rig.Grid(w);
  // A drag from this window ran before and left its traces.
  ASSERT_TRUE(w.commands.BeginDrag(0, 0));
  const PatchClipBlock block = w.commands.DragData();
  w.commands.CompleteDropPatch(0, 0, DropEffect::kNone);
  ASSERT_EQ(rig.drag.DragSourceForm(), &w.doc);
  // The same bytes now come from another program, with no key held: a copy.
  const auto mime = MimeOfBlock(block);
  EXPECT_EQ(HoverOver(g, *mime, g.BoxRect(3, 2).center()).action, Qt::CopyAction);
  EXPECT_EQ(DropOn(g, *mime, g.BoxRect(3, 2).center()).action, Qt::CopyAction);
  EXPECT_EQ(NameAt(w.doc, 0, 0), "MINE");
  EXPECT_EQ(NameAt(w.doc, 3, 2), "MINE");
  // The drop created a new patch rather than moving the one at (0,0).
  EXPECT_NE(LiveAt(w.doc, 0, 0), LiveAt(w.doc, 3, 2));
  // With Shift the drop is a move, of which this window's own patch knows nothing.
  EXPECT_EQ(DropOn(g, *mime, g.BoxRect(4, 0).center(), Qt::ShiftModifier).action,
            Qt::MoveAction);
  EXPECT_EQ(NameAt(w.doc, 0, 0), "MINE");
  EXPECT_EQ(NameAt(w.doc, 4, 0), "MINE");
  // The original stays, so the window holds it, the copy at (3,2) and the moved copy at (4,0).
  EXPECT_EQ(w.doc.AllPatches().size(), 3u);
  // Nothing outside the program takes patches back: Shift and Ctrl copy.
  const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
  EXPECT_EQ(HoverOver(g, *mime, g.BoxRect(0, 0).center(), both).action, Qt::CopyAction);
  EXPECT_EQ(DropOn(g, *mime, g.BoxRect(0, 0).center(), both).action, Qt::CopyAction);
  EXPECT_FALSE(rig.clipboard.HoldsBlock());
  // The copy onto (0,0) replaced the original, which is listed as deleted. Nothing went to the
  // clipboard, because no exchange took place.
  EXPECT_EQ(DeletedNames(w.doc), std::vector<std::string>{"MINE"});
}

// A grid between its strips, with its scroll bar beside it as the window lays them out.
struct StripsWindow {
  // The members are built in order, so window exists as the others' parent and bar exists before
  // strips takes it.
  QWidget window;
  TestGrid grid;
  XPSlider bar{&window};
  PatchScrollStrips strips{bar, &window};

  // The upper strip is 20 pixels high above the grid, with the lower strip under it. The bar is 17
  // pixels wide to the grid's right. The bar's maximum is the grid's full height in twips less the
  // part that is visible. Its Change signal scrolls the grid.
  StripsWindow(GridRig& rig, CommandRig::Window& w, int gridHeight)
      : grid(w.commands, rig.look, &window) {
    grid.setGeometry(0, 20, grid.width(), gridHeight);
    bar.setGeometry(grid.width(), 20, 17, gridHeight);
    bar.SetMax(grid.MaxHeight() - gridHeight * kTwipsPerPixel);
    QObject::connect(&bar, &XPSlider::Change, &grid, &PatchList::ScrollPatches);
    strips.ScrollUpDown(0)->setGeometry(0, 0, grid.width() + 17, 20);
    strips.ScrollUpDown(1)->setGeometry(0, 20 + gridHeight, grid.width() + 17, 20);
    window.resize(grid.width() + 17, gridHeight + 40);
  }
};

// With a 300-pixel GT-10 grid, the lower strip at pixel row 19 of 20 is near its outer edge.
// Entering scrolls one line, 345, at once and starts a 156 ms timer. The step is 345 × (1 + 4 ×
// 19/20) = 1656, so one tick brings the value to 2001.
TEST(PatchListDrag, ScrollStrips) {
  GridRig rig;
  auto& source = rig.UserWindow(kGT10, {{1, 0, false, "SRC"}});
  auto& w = rig.UserWindow(kGT10, {});
  StripsWindow sw(rig, w, 300);
  const PatchList& grid = sw.grid;
  XPSlider& bar = sw.bar;
  PatchScrollStrips& strips = sw.strips;
  ScrollStrip& upper = *strips.ScrollUpDown(0);
  ScrollStrip& lower = *strips.ScrollUpDown(1);
  const auto mime = MimeOfBlock(DragBlock(source, 1, 0));

  // Other data scrolls nothing.
  QMimeData text;
  text.setText("patches");
  EXPECT_FALSE(HoverOver(lower, text, {10, 10}).accepted);
  EXPECT_EQ(bar.Value(), 0);

  // Entering the lower strip scrolls one line at once and starts the timer; near its outer edge
  // each tick goes five lines.
  HoverOver(lower, *mime, {10, 19});
  EXPECT_EQ(bar.Value(), 345);
  EXPECT_EQ(grid.ScrollOffset(), 345);
  EXPECT_TRUE(strips.Timer1().isActive());
  EXPECT_EQ(strips.Timer1().interval(), 156);
  EXPECT_EQ(strips.Scrolling().Step(), 1656);  // 4.8 lines: the last pixel row is 19 of 20
  QSignalSpy ticks(&strips.Timer1(), &QTimer::timeout);
  ASSERT_TRUE(ticks.wait(2000));
  EXPECT_EQ(bar.Value(), 345 + 1656);
  // A drop on the strip places nothing and stops the scrolling.
  EXPECT_FALSE(DropOn(lower, *mime, {10, 19}).accepted);
  EXPECT_FALSE(strips.Timer1().isActive());
  EXPECT_TRUE(w.doc.AllPatches().empty());

  // The upper strip beside the grid: one line back per tick, stopping at the top.
  bar.SetValue(400);
  // Row 19 of the upper strip adjoins the grid, so the step is one line: 400 − 345 = 55. The next
  // step is cut to the 55 that are left, and reaching 0 stops the timer.
  HoverOver(upper, *mime, {10, 19});
  EXPECT_EQ(bar.Value(), 55);
  EXPECT_EQ(strips.Scrolling().Step(), -55);
  ASSERT_TRUE(ticks.wait(2000));
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_FALSE(strips.Timer1().isActive());
  LeaveDrag(upper);

  // Leaving the strip stops it too.
  HoverOver(lower, *mime, {10, 0});
  EXPECT_TRUE(strips.Timer1().isActive());
  LeaveDrag(lower);
  EXPECT_FALSE(strips.Timer1().isActive());
}

// The window has to be active before focus can be checked. A click on a box gives the grid the
// focus, and a press on a strip takes it away.
TEST(PatchListDrag, APressOnAStripTakesTheFocusFromTheGrid) {
  GridRig rig;
  auto& w = rig.UserWindow(kGT3, {});
  StripsWindow sw(rig, w, 200);
  QWidget& window = sw.window;
  TestGrid& grid = sw.grid;
  PatchScrollStrips& strips = sw.strips;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.BoxRect(1, 1).center());
  EXPECT_TRUE(grid.hasFocus());
  QTest::mouseClick(strips.ScrollUpDown(1), Qt::LeftButton);
  EXPECT_FALSE(grid.hasFocus());
}

}  // namespace
}  // namespace tnr::testing
