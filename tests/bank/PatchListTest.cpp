/*
 * Tests the patch grid widget by driving real mouse and drag events at it and reading back what it
 * raises and what it paints. Raised records the grid's click, pop-up and double-click signals as
 * "kind bank,patch" strings, and the drag counter on the test grid tells whether a gesture became
 * a drag. CheckBoxes and TextPixels sample grabbed images at fixed offsets inside a box's
 * rectangle, so they depend on the outline, strip and fill geometry staying as drawn. Colour and
 * option changes made after the grid exists show only after DrawPatchBoxes, and each test that
 * hovers a drag ends it with LeaveDrag.
 */
#include "PatchListTestSupport.h"

#include "model/DataFiles.h"

namespace tnr::testing {
namespace {

// The grid's events while it lives, as lines of text.
struct Raised {
  // Filled in arrival order, so a double click must produce its click before its double entry.
  std::vector<std::string> events;
  // Receiver of every connection: it is declared after events, so it is destroyed first and the
  // connections drop before the vector they write to goes away.
  QObject context;
  explicit Raised(PatchList& g) {
    // Makes one slot per signal kind; kind is always a string literal here, so keeping the pointer
    // is enough.
    auto record = [this](const char* kind) {
      return [this, kind](int32_t b, int32_t p) {
        // For example bank 3, patch 0 of a click gives "click 3,0".
        events.push_back(std::string(kind) + " " + std::to_string(b) + "," + std::to_string(p));
      };
    };
    QObject::connect(&g, &PatchList::ClickPatch, &context, record("click"));
    QObject::connect(&g, &PatchList::ShowPopUp, &context, record("popup"));
    QObject::connect(&g, &PatchList::DblClickPatch, &context, record("double"));
  }
};

// As the toolkit delivers it: press, release, the second press as a double click, release.
void DoubleClick(QWidget& g, QPoint at, Qt::KeyboardModifiers keys) {
  QTest::mouseClick(&g, Qt::LeftButton, keys, at);
  QTest::mouseDClick(&g, Qt::LeftButton, keys, at);
  QTest::mouseRelease(&g, Qt::LeftButton, keys, at);
}

// Without to, the release happens at over; with it, the pointer moves on and releases there, which
// lets a press leave its box and come back.
void PressMoveRelease(QWidget& g, QPoint from, QPoint over, std::optional<QPoint> to = {}) {
  QTest::mousePress(&g, Qt::LeftButton, {}, from);
  QTest::mouseMove(&g, over);
  if (to) QTest::mouseMove(&g, *to);
  QTest::mouseRelease(&g, Qt::LeftButton, {}, to.value_or(over));
}

TEST(PatchList, MouseEvents) {
  GridRig rig;
  auto& w = rig.UserWindow(kGT10, {{0, 0, false, "ONE"}, {1, 1, false, "TWO"}});
  TestGrid& g = rig.Grid(w);
  // Mouse events from QTest need an exposed window, and the box rectangles are read only after it
  // is shown.
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  const QPoint one = g.BoxRect(0, 0).center(), two = g.BoxRect(1, 1).center();
  const QPoint empty = g.BoxRect(3, 0).center(), emptyNext = g.BoxRect(3, 1).center();
  // Bank 50 holds the temporary box, which is clicked like any other.
  const QPoint tmp = g.BoxRect(50, 0).center();
  using V = std::vector<std::string>;
  // Each case gives the gesture, the signals it must raise in order and how many drags it must
  // start.
  const struct {
    const char* what;
    std::function<void()> act;
    V raised;
    int drags;
  } cases[] = {
      {"left click on a box", [&] { QTest::mouseClick(&g, Qt::LeftButton, {}, two); },
       V{"click 1,1"}, 0},
      {"left click on an empty box", [&] { QTest::mouseClick(&g, Qt::LeftButton, {}, empty); },
       V{"click 3,0"}, 0},
      {"left click on the temporary box", [&] { QTest::mouseClick(&g, Qt::LeftButton, {}, tmp); },
       V{"click 50,0"}, 0},
      {"right click", [&] { QTest::mouseClick(&g, Qt::RightButton, {}, one); }, V{"popup 0,0"}, 0},
      {"middle click", [&] { QTest::mouseClick(&g, Qt::MiddleButton, {}, empty); },
       V{"popup 3,0"}, 0},
      {"a click moved less than 30 twips",
       [&] {
         QTest::mousePress(&g, Qt::LeftButton, {}, one);
         // By the case's label, a one-pixel shift stays under the 30-twip threshold, so the press
         // and release still count as a click.
         QTest::mouseRelease(&g, Qt::LeftButton, {}, one + QPoint(1, 1));
       },
       V{"click 0,0"}, 0},
      {"a click moved 30 twips on a patch: a drag",
       [&] {
         QTest::mousePress(&g, Qt::LeftButton, {}, one);
         // A move is what starts the drag; a release at the same offset without it would be judged
         // only as a click.
         QTest::mouseMove(&g, one + QPoint(2, 0));
         QTest::mouseRelease(&g, Qt::LeftButton, {}, one + QPoint(2, 0));
       },
       V{}, 1},
      {"press on a patch, release on another box: a drag, no click",
       [&] { PressMoveRelease(g, one, two); }, V{}, 1},
      {"press on an empty box, release on the next: no drag, nothing",
       [&] { PressMoveRelease(g, empty, emptyNext); }, V{}, 0},
      {"press on an empty box, move and come back: a click",
       [&] { PressMoveRelease(g, empty, emptyNext, empty); }, V{"click 3,0"}, 0},
      {"double click", [&] { DoubleClick(g, two, {}); }, V{"click 1,1", "double 1,1"}, 0},
      {"double click with Shift", [&] { DoubleClick(g, two, Qt::ShiftModifier); },
       V{"click 1,1", "click 1,1"}, 0},
      {"click on a bank label",
       [&] { QTest::mouseClick(&g, Qt::LeftButton, {}, LabelPoint(g, 2)); }, V{}, 0},
      {"click between the labels and the boxes",
       [&] { QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(57, one.y())); }, V{}, 0},
      {"click in the lowest 30 twips of a box",
       [&] {
         // One pixel above the box's bottom edge, inside its lowest band, where a click must raise
         // nothing.
         const QPoint low = g.BoxRect(1, 1).bottomLeft() + QPoint(5, -1);
         QTest::mouseClick(&g, Qt::LeftButton, {}, low);
       },
       V{}, 0},
  };
  // A fresh Raised per case keeps earlier cases' signals out of the comparison, and the drag count
  // is compared as a difference from the value before the action.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Raised raised(g);
    const int drags = g.drags;
    c.act();
    EXPECT_EQ(raised.events, c.raised);
    EXPECT_EQ(g.drags - drags, c.drags);
  }
}

}  // namespace
}  // namespace tnr::testing

namespace tnr::testing {
namespace {

QColor Q(OleColour c) { return ToQColor(c); }
// Largest channel difference still accepted between the closest text pixel and the text colour,
// since smoothed letters rarely hit the exact colour.
constexpr int kTextTolerance = 24;
// The same blend the grid is expected to use for boxes of a faded category.
QColor Faded(OleColour c) { return Q(BlendColours(c, kGridBackground, 600)); }

// The pixels of a box's text: those inside its outline and strips that differ from its fill.
// `nearest` gets the smallest distance (the largest channel difference) of one of them to the
// text colour: the smoothed edges of the letters lie between the two colours, their cores on
// the text colour.
int TextPixels(const QImage& image, const QRect& box, const QColor& fill, const QColor& text,
               int* nearest = nullptr) {
  int n = 0;
  // With no pixel found the result stays 255, which any tolerance check then fails.
  if (nearest) *nearest = 255;
  // Skips the outline rows at top and bottom; the columns skip the outline and the strips, which
  // end before five pixels in.
  for (int y = box.top() + 1; y < box.bottom(); ++y)
    for (int x = box.left() + 6; x < box.right() - 5; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c == fill) continue;
      ++n;
      // For example, a pixel of (10, 4, 0) against black text gives 10.
      const int d = std::max({std::abs(c.red() - text.red()), std::abs(c.green() - text.green()),
                              std::abs(c.blue() - text.blue())});
      if (nearest) *nearest = std::min(*nearest, d);
    }
  return n;
}

// An empty strips value means the box has none, so the pixels beside its outline are plain fill.
struct BoxExpect {
  const char* what;
  int32_t bank, patch;
  QColor fill;
  QColor outline;
  std::optional<QColor> strips;
};

// Samples the outline on the left and right edges eight pixels below the top and on the bottom
// edge, the strips one pixel inside each side, and the fill again five pixels in.
void CheckBoxes(const PatchList& g, const QImage& image, const std::vector<BoxExpect>& boxes) {
  for (const BoxExpect& b : boxes) {
    SCOPED_TRACE(b.what);
    const QRect r = g.BoxRect(b.bank, b.patch);
    EXPECT_EQ(Name(image.pixelColor(FillPoint(g, b.bank, b.patch))), Name(b.fill));
    EXPECT_EQ(Name(image.pixelColor(r.left(), r.top() + 8)), Name(b.outline));
    EXPECT_EQ(Name(image.pixelColor(r.right(), r.top() + 8)), Name(b.outline));
    EXPECT_EQ(Name(image.pixelColor(r.left() + 20, r.bottom())), Name(b.outline));
    // A strip runs from its mark colour at the box's edge into the fill.
    const QColor left = image.pixelColor(r.left() + 1, r.top() + 8);
    const QColor right = image.pixelColor(r.right() - 1, r.top() + 8);
    EXPECT_EQ(Name(left), Name(b.strips.value_or(b.fill)));
    EXPECT_EQ(Name(right), Name(b.strips.value_or(b.fill)));
    EXPECT_EQ(Name(image.pixelColor(r.left() + 5, r.top() + 8)), Name(b.fill));
  }
}

TEST(PatchList, BoxColours) {
  GridRig rig;
  const PatchListColours& c = rig.colours;
  auto& w = rig.UserWindow(kGT10, {{0, 0, false, "CUR"}, {0, 1, false, "LIVE"},
                                   {0, 2, false, "CAT"}, {0, 3, false, "MOD"},
                                   {1, 0, false, "NEW"}, {1, 1, false, "BOTH"},
                                   {1, 2, true, "GONE"}, {3, 0, false, "UNDER"}});
  // The document hands out const patches; the test casts that away only to set flags before the
  // grid is built.
  auto patch = [&](int32_t b, int32_t p) { return const_cast<cPatch*>(LiveAt(w.doc, b, p)); };
  // Category 5 is the one faded below, so this box must come out faded.
  patch(0, 2)->SetData(16, 5);  // category 5
  patch(0, 3)->SetModified(true);
  patch(1, 0)->SetNotSaved(true);
  patch(1, 1)->SetModified(true);
  patch(1, 1)->SetNotSaved(true);
  patch(3, 0)->SetModified(true);
  Click(w.doc, 0, 0);
  // Set before the grid is made, so the first paint already uses it.
  rig.fading.faded = {5};
  TestGrid& g = rig.Grid(w);

  const QColor black(0, 0, 0);
  CheckBoxes(g, g.grab().toImage(),
             {
                 {"the current patch", 0, 0, Q(c.Sx), black, {}},
                 {"a patch", 0, 1, Q(c.Px), black, {}},
                 {"a patch of a faded category", 0, 2, Faded(c.Px), black, {}},
                 {"a modified patch", 0, 3, Q(c.Px), black, Q(c.Gx2)},
                 {"an added patch", 1, 0, Q(c.Px), black, Q(c.Gx)},
                 {"modified and added: modified", 1, 1, Q(c.Px), black, Q(c.Gx2)},
                 {"a deleted patch's box is empty", 1, 2, Q(c.Ex), black, {}},
                 {"an empty box", 1, 3, Q(c.Ex), black, {}},
                 {"the temporary box", 50, 0, Q(c.Ex), black, {}},
             });

  // A whole line under a drag from another window: every box of it is the target, without
  // strips, and its text readable on the target colour.
  auto& other = rig.UserWindow(kGT10, {{5, 0, false, "LINE"}});
  // A patch index of -1 drags the whole line, and the hovered line reports -1 as its highlighted
  // box.
  const auto line = MimeOfBlock(DragBlock(other, 5, -1));
  EXPECT_TRUE(HoverOver(g, *line, LabelPoint(g, 3)).accepted);
  EXPECT_EQ(g.DropHighlight(), (GridCell{3, -1}));
  QImage image = g.grab().toImage();
  CheckBoxes(g, image,
             {
                 {"a modified patch under the drag", 3, 0, Q(c.Dx), black, {}},
                 {"an empty box under the drag", 3, 1, Q(c.Dx), black, {}},
                 {"a box of the next line", 4, 1, Q(c.Ex), black, {}},
             });
  int nearest = 255;
  // White text on the target colour keeps the name readable.
  EXPECT_GT(TextPixels(image, g.BoxRect(3, 0), Q(c.Dx), QColor(Qt::white), &nearest), 0);
  EXPECT_LE(nearest, kTextTolerance);
  LeaveDrag(g);
  // Leaving the drag both clears the highlight and repaints the line with its own colours.
  EXPECT_EQ(g.DropHighlight(), std::nullopt);
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 3, 1))), Name(Q(c.Ex)));

  // Text: a patch's name in the font colour, a preset's name paler, none with the option set.
  image = g.grab().toImage();
  EXPECT_GT(TextPixels(image, g.BoxRect(0, 1), Q(c.Px), black, &nearest), 0);
  EXPECT_LE(nearest, kTextTolerance);
  // Names of presets kept in empty boxes are expected in this blend of white and the font colour.
  const QColor pale = Q(BlendColours(kWhite, rig.font.Colour, 500));
  EXPECT_GT(TextPixels(image, g.BoxRect(1, 3), Q(c.Ex), pale, &nearest), 0);
  EXPECT_LE(nearest, kTextTolerance);
  // ... and never as dark as a patch's name.
  TextPixels(image, g.BoxRect(1, 3), Q(c.Ex), black, &nearest);
  // No text pixel of the empty box comes within 100 of black, so it is clearly paler than a patch
  // name.
  EXPECT_GT(nearest, 100);
  EXPECT_EQ(TextPixels(image, g.BoxRect(50, 0), Q(c.Ex), pale), 0) << "an empty temporary box";

  rig.colours.FxH = true;
  // Options are read when the boxes are drawn, so the change shows only after redrawing.
  g.DrawPatchBoxes();
  image = g.grab().toImage();
  EXPECT_EQ(TextPixels(image, g.BoxRect(1, 3), Q(c.Ex), pale), 0);
  EXPECT_GT(TextPixels(image, g.BoxRect(0, 1), Q(c.Px), black), 0);

  // Cleared empty boxes: the grid's background in a light grey outline.
  rig.colours.FxH = false;
  rig.colours.FxH2 = true;
  g.DrawPatchBoxes();
  image = g.grab().toImage();
  CheckBoxes(g, image,
             {
                 {"a cleared empty box", 1, 3, Q(kGridBackground), QColor(224, 224, 224), {}},
                 {"a patch beside it", 0, 1, Q(c.Px), black, {}},
             });
  // The cleared box still shows its preset name.
  EXPECT_GT(TextPixels(image, g.BoxRect(1, 3), Q(kGridBackground), pale), 0);

  // Empty boxes fade by the category of the preset kept in them.
  rig.colours.FxH2 = false;
  // The test relies on the empty box reporting this category for the preset it keeps.
  ASSERT_EQ(w.doc.PatchCategory(1, 3), -2);
  rig.fading.faded = {-2};
  g.DrawPatchBoxes();
  CheckBoxes(g, g.grab().toImage(), {{"an empty box, faded", 1, 3, Faded(c.Ex), black, {}}});
}

TEST(PatchList, BoxColoursOfAPresetWindow) {
  GridRig rig;
  const PatchListColours& c = rig.colours;
  auto& w = rig.PresetWindow(kGT10);
  Click(w.doc, 51, 2);
  TestGrid& g = rig.Grid(w);
  rig.fading.faded = {w.doc.PatchCategory(50, 0)};
  // Two differing categories make sure the fading affects one preset and not its neighbour.
  ASSERT_NE(w.doc.PatchCategory(50, 0), w.doc.PatchCategory(50, 1));
  const QColor black(0, 0, 0);
  CheckBoxes(g, g.grab().toImage(),
             {
                 {"a preset", 50, 1, Q(c.Fx), black, {}},
                 {"a preset of a faded category", 50, 0, Faded(c.Fx), black, {}},
                 {"the preset shown", 51, 2, Q(c.Sx), black, {}},
                 {"the last preset", 99, 3, Q(c.Fx), black, {}},
             });
  // A preset window takes no drop: nothing is highlighted.
  auto& other = rig.UserWindow(kGT10, {{5, 0, false, "MINE"}});
  const auto mime = MimeOfBlock(DragBlock(other, 5, 0));
  // Both the hover and the drop are refused, so a preset window cannot be written to by a drag.
  EXPECT_FALSE(HoverOver(g, *mime, g.BoxRect(50, 1).center()).accepted);
  EXPECT_FALSE(DropOn(g, *mime, g.BoxRect(50, 1).center()).accepted);
  EXPECT_EQ(g.DropHighlight(), std::nullopt);
}

}  // namespace
}  // namespace tnr::testing

namespace tnr::testing {
namespace {

TEST(PatchList, ScrolledGrid) {
  GridRig rig;
  auto& w = rig.UserWindow(kGT3, {{3, 1, false, "THREE"}});
  TestGrid& g = rig.Grid(w);
  // Ten lines of 23 pixels, short enough that scrolling has room to move.
  g.resize(g.width(), 10 * 23);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  g.ScrollPatches(3 * 345);
  EXPECT_EQ(g.ScrollOffset(), 3 * 345);
  // Line 3 is now at the top, where line 0 was.
  EXPECT_EQ(g.BoxRect(3, 1).top(), 2);
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 3, 1))), Name(ToQColor(rig.colours.Px)));
  Raised raised(g);
  QTest::mouseClick(&g, Qt::LeftButton, {}, g.BoxRect(3, 1).center());
  QTest::mouseClick(&g, Qt::LeftButton, {}, g.BoxRect(12, 0).center());
  EXPECT_EQ(raised.events, (std::vector<std::string>{"click 3,1", "click 12,0"}));
  // The grid's bottom never comes above the widget's.
  g.ScrollPatches(100000);
  // The offset is clamped to the full height less the widget's height in twips.
  EXPECT_EQ(g.ScrollOffset(), g.MaxHeight() - 10 * 23 * kTwipsPerPixel);
  g.ScrollPatches(-50);
  // A negative request clamps to the top.
  EXPECT_EQ(g.ScrollOffset(), 0);
}

// While its own drag runs, the grid never shows the dragged box, nor the dragged line, as the
// place of the drop.
TEST(PatchList, TheDraggedBoxIsNeverTheTarget) {
  GridRig rig;
  auto& w = rig.UserWindow(kGT10, {{0, 0, false, "DRAGGED"}, {1, 0, false, "LINE"}});
  TestGrid& g = rig.Grid(w);
  const QColor px = ToQColor(rig.colours.Px), dx = ToQColor(rig.colours.Dx);
  std::vector<std::string> seen;
  // Stands in for the toolkit's drag loop and runs while the drag is under way; returning
  // IgnoreAction drops nothing.
  g.runner = [&](QDrag& drag) {
    HoverOver(g, *drag.mimeData(), g.BoxRect(0, 0).center());
    // Hovering over the dragged box leaves it in its patch colour.
    seen.push_back(Name(Pixel(g, FillPoint(g, 0, 0))));
    HoverOver(g, *drag.mimeData(), g.BoxRect(0, 1).center());
    // The empty box beside it does show the target colour.
    seen.push_back(Name(Pixel(g, FillPoint(g, 0, 1))));
    return Qt::IgnoreAction;
  };
  // Four pixels down is enough movement for the press to start a drag.
  PressMoveRelease(g, g.BoxRect(0, 0).center(), g.BoxRect(0, 0).center() + QPoint(0, 4));
  EXPECT_EQ(seen, (std::vector<std::string>{Name(px), Name(dx)}));

  seen.clear();
  g.runner = [&](QDrag& drag) {
    HoverOver(g, *drag.mimeData(), LabelPoint(g, 1));
    seen.push_back(Name(Pixel(g, FillPoint(g, 1, 0))));
    HoverOver(g, *drag.mimeData(), LabelPoint(g, 2));
    // A line dragged over its own label shows no target, while the next line is highlighted.
    seen.push_back(Name(Pixel(g, FillPoint(g, 2, 3))));
    return Qt::IgnoreAction;
  };
  PressMoveRelease(g, LabelPoint(g, 1), LabelPoint(g, 1) + QPoint(0, 4));
  EXPECT_EQ(seen, (std::vector<std::string>{Name(px), Name(dx)}));
  // One drag per gesture, both started from this grid.
  EXPECT_EQ(g.drags, 2);
  // After the drag the grid shows no target.
  EXPECT_EQ(g.DropHighlight(), std::nullopt);

  // A drag from another window may land where this grid's last press was.
  auto& other = rig.UserWindow(kGT10, {{7, 0, false, "OTHER"}});
  const auto line = MimeOfBlock(DragBlock(other, 7, -1));
  HoverOver(g, *line, LabelPoint(g, 1));
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 1, 0))), Name(dx));
  LeaveDrag(g);
  const auto one = MimeOfBlock(DragBlock(other, 7, 0));
  HoverOver(g, *one, g.BoxRect(1, 0).center());
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 1, 0))), Name(dx));
  LeaveDrag(g);
}

}  // namespace
}  // namespace tnr::testing
