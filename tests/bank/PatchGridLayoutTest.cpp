/*
 * Checks the patch grid's geometry and the pointer logic that runs beside the widget, all in
 * twips. MakePatchGridLayout gives, per model and per user or preset grid, the bank range, the
 * line count, the sizes and the box places. BankLabelText, HitBox and HitLabel read that layout.
 * GridPointer turns presses, releases and double clicks on the layout into grid events, and
 * decides when a drag may start. AutoScroll works out how far each tick of a drag's scroll strip
 * moves the scroll value, and when it stops.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bank/AutoScroll.h"
#include "bank/GridPointer.h"
#include "bank/PatchGridLayout.h"
#include "model/ModelCodes.h"

namespace tnr {
namespace {

// Records a failure when the model has no layout but returns a default one, so the test goes on
// past it.
PatchGridLayout LayoutOf(int32_t model, bool presets) {
  const auto l = MakePatchGridLayout(model, presets);
  EXPECT_TRUE(l.has_value());
  return l.value_or(PatchGridLayout{});
}

// The user grid adds one line after its banks, for the temporary patches. GT-3 banks 0 to 34 give
// 35 lines plus one, 36 in all, while its presets 35 to 84 give exactly 50. The maximum height is
// 345 twips per line plus 60. lastPatch is the last box index: 3 means four boxes, and the GT-5's
// 4 means five. Model codes 7 and 0 give no layout.
TEST(PatchGridLayout, SizesAndBankRanges) {
  const struct {
    int32_t model;
    bool presets;
    int32_t start, end, lines, maxHeight, width, lastPatch;
  } cases[] = {
      {kGT3, false, 0, 34, 36, 36 * 345 + 60, 6810, 3},
      {kGT3, true, 35, 84, 50, 50 * 345 + 60, 6810, 3},
      {kGT5, false, 0, 19, 21, 21 * 345 + 60, 8280, 4},
      {kGT5, true, 20, 49, 30, 30 * 345 + 60, 8280, 4},
      {kGT6, false, 0, 34, 36, 36 * 345 + 60, 8355, 3},
      {kGT8, true, 35, 84, 50, 50 * 345 + 60, 8355, 3},
      {kGT10, false, 0, 49, 51, 51 * 345 + 60, 8355, 3},
      {kGT10, true, 50, 99, 50, 50 * 345 + 60, 8355, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("GT-" + std::to_string(c.model) + (c.presets ? " presets" : ""));
    const PatchGridLayout l = LayoutOf(c.model, c.presets);
    EXPECT_EQ(l.StartBank, c.start);
    EXPECT_EQ(l.EndBank, c.end);
    EXPECT_EQ(l.NumBankLines(), c.lines);
    EXPECT_EQ(l.MaxHeight(), c.maxHeight);
    EXPECT_EQ(l.ControlWidth(), c.width);
    EXPECT_EQ(l.lastPatchIndex, c.lastPatch);
  }
  EXPECT_FALSE(MakePatchGridLayout(7, false).has_value());
  EXPECT_FALSE(MakePatchGridLayout(0, true).has_value());
}

// GT-5 banks are numbered group-item with five per group: bank 5 gives 5/5+1 = 2 and 5%5+1 = 1, so
// "2-1". The line after the last user bank reads "tmp". GT-3 presets go on counting from 36, while
// GT-10 presets start again at "1" (bank 50).
TEST(PatchGridLayout, BankLabels) {
  const struct {
    int32_t model;
    bool presets;
    int32_t bank;
    const char* label;
  } cases[] = {
      {kGT3, false, 0, "1"},     {kGT3, false, 34, "35"},   {kGT3, false, 35, "tmp"},
      {kGT3, true, 35, "36"},    {kGT3, true, 84, "85"},    {kGT5, false, 0, "1-1"},
      {kGT5, false, 4, "1-5"},   {kGT5, false, 5, "2-1"},   {kGT5, false, 19, "4-5"},
      {kGT5, false, 20, "tmp"},  {kGT5, true, 20, "5-1"},   {kGT5, true, 49, "10-5"},
      {kGT8, false, 12, "13"},   {kGT10, false, 49, "50"},  {kGT10, false, 50, "tmp"},
      {kGT10, true, 50, "1"},    {kGT10, true, 99, "50"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BankLabelText(LayoutOf(c.model, c.presets), c.bank), c.label)
        << "GT-" << c.model << (c.presets ? " presets" : "") << " line " << c.bank;
  }
}

// What a point hits, in twips of the grid's drawing.
struct Hit {
  const char* what;
  double x, y;
  // The box a point hits and the bank label it hits. A label's cell carries patch -1.
  std::optional<GridCell> box;
  std::optional<GridCell> label;
};

// Checks each point against both HitBox and HitLabel, so a box point has to miss the labels and a
// label point has to miss the boxes.
void CheckHits(int32_t model, bool presets, const std::vector<Hit>& hits) {
  const PatchGridLayout l = LayoutOf(model, presets);
  for (const Hit& h : hits) {
    SCOPED_TRACE(std::string(h.what) + " of GT-" + std::to_string(model) +
                 (presets ? " presets" : ""));
    EXPECT_EQ(HitBox(l, h.x, h.y), h.box);
    EXPECT_EQ(HitLabel(l, h.x, h.y), h.label);
  }
}

constexpr std::nullopt_t kNone = std::nullopt;

// Narrow boxes: left 975, pitch 1470, width 1305. Line i starts at 345 i; boxes 30 below it.
TEST(PatchGridLayout, HitsOfTheGT3) {
  // Box j spans x 975 + 1470 j to 975 + 1470 j + 1305, both edges included: box 0 ends at 2280 and
  // box 1 starts at 2445. Vertically a box takes presses from 30 to 240 below its line's top. Its
  // lowest 30 twips (241 to 270) and the gap to the next line take none. The tmp line has only box
  // 0. Labels span x 60 to 735.
  CheckHits(kGT3, false,
            {
                {"top left corner of the first box", 975, 30, GridCell{0, 0}, kNone},
                {"just left of it", 974, 30, kNone, kNone},
                {"just above it", 975, 29, kNone, kNone},
                {"right edge", 2280, 100, GridCell{0, 0}, kNone},
                {"gap after it", 2281, 100, kNone, kNone},
                {"second box", 2445, 100, GridCell{0, 1}, kNone},
                {"fourth box", 5385 + 1305, 240, GridCell{0, 3}, kNone},
                {"where a fifth box would be", 6855, 100, kNone, kNone},
                {"last line of a box that takes a press", 975, 240, GridCell{0, 0}, kNone},
                {"the lowest 30 twips of a box", 975, 241, kNone, kNone},
                {"the bottom edge of a box", 975, 270, kNone, kNone},
                {"between two lines", 975, 344, kNone, kNone},
                {"next line", 975, 375, GridCell{1, 0}, kNone},
                {"last bank line", 975, 34 * 345 + 100, GridCell{34, 0}, kNone},
                {"tmp box 0", 1000, 35 * 345 + 100, GridCell{35, 0}, kNone},
                {"tmp box 1", 2500, 35 * 345 + 100, kNone, kNone},
                {"tmp box 3", 5400, 35 * 345 + 100, kNone, kNone},
                {"below the last line", 1000, 36 * 345 + 30, kNone, kNone},
                {"label left edge", 60, 60, kNone, GridCell{0, -1}},
                {"label right edge", 735, 240, kNone, GridCell{0, -1}},
                {"right of the labels", 736, 60, kNone, kNone},
                {"left of the labels", 59, 60, kNone, kNone},
                {"label in the lowest 30 twips", 400, 241, kNone, kNone},
                {"label of line 7", 400, 7 * 345 + 40, kNone, GridCell{7, -1}},
                {"tmp label", 400, 35 * 345 + 40, kNone, GridCell{35, -1}},
                {"below the tmp label", 400, 36 * 345 + 40, kNone, kNone},
            });
}

// The GT-5's fifth box starts at 975 + 4 × 1470 = 6855. Its preset grid starts at bank 20 at the
// top and has no tmp line below bank 49.
TEST(PatchGridLayout, HitsOfTheGT5) {
  CheckHits(kGT5, false,
            {
                {"fifth box", 6855, 100, GridCell{0, 4}, kNone},
                {"fifth box right edge", 6855 + 1305, 100, GridCell{0, 4}, kNone},
                {"past the fifth box", 6855 + 1470, 100, kNone, kNone},
                {"last bank line, fifth box", 6855, 19 * 345 + 100, GridCell{19, 4}, kNone},
                {"tmp box 0", 975, 20 * 345 + 100, GridCell{20, 0}, kNone},
                {"tmp box 4", 6855, 20 * 345 + 100, kNone, kNone},
                {"below the last line", 975, 21 * 345 + 30, kNone, kNone},
                {"label below the last line", 400, 21 * 345 + 30, kNone, kNone},
            });
  CheckHits(kGT5, true,
            {
                {"first preset box", 975, 30, GridCell{20, 0}, kNone},
                {"fifth box", 6855, 100, GridCell{20, 4}, kNone},
                {"last line", 6855, 29 * 345 + 100, GridCell{49, 4}, kNone},
                {"below the last line (no tmp line)", 975, 30 * 345 + 30, kNone, kNone},
                {"first label", 400, 100, kNone, GridCell{20, -1}},
            });
}

// Wide boxes: left 945, pitch 1845, width 1755.
TEST(PatchGridLayout, HitsOfTheGT10) {
  // GT-10 box j starts at 945 + 1845 j and is 1755 wide, so box 0 ends at 2700. The user tmp line
  // (bank 50) again has only box 0. In the preset grid, bank 50 is drawn on the first line.
  CheckHits(kGT10, false,
            {
                {"first box", 945, 30, GridCell{0, 0}, kNone},
                {"its right edge", 2700, 30, GridCell{0, 0}, kNone},
                {"gap", 2701, 30, kNone, kNone},
                {"fourth box", 6480, 100, GridCell{0, 3}, kNone},
                {"where a fifth box would be", 8325, 100, kNone, kNone},
                {"tmp box", 945, 50 * 345 + 100, GridCell{50, 0}, kNone},
                {"tmp box 2", 945 + 2 * 1845, 50 * 345 + 100, kNone, kNone},
                {"below the last line", 945, 51 * 345 + 30, kNone, kNone},
                {"tmp label", 700, 50 * 345 + 100, kNone, GridCell{50, -1}},
            });
  CheckHits(kGT10, true,
            {
                {"first preset box", 945, 30, GridCell{50, 0}, kNone},
                {"last preset box", 6480, 49 * 345 + 240, GridCell{99, 3}, kNone},
                {"below the last line", 945, 50 * 345 + 30, kNone, kNone},
                {"last label", 60, 49 * 345 + 30, kNone, GridCell{99, -1}},
            });
}

// BoxLeft(j) = 945 + 1845 j, and BoxTopOf(bank) = (bank − StartBank) × 345 + 30. The preset grid's
// bank 50 therefore gets top 30.
TEST(PatchGridLayout, BoxPlacesAreOnWholePixels) {
  const PatchGridLayout l = LayoutOf(kGT10, false);
  EXPECT_EQ(l.BoxLeft(0), 945);
  EXPECT_EQ(l.BoxLeft(3), 945 + 3 * 1845);
  EXPECT_EQ(l.BoxTopOf(2), 2 * 345 + 30);
  const PatchGridLayout p = LayoutOf(kGT10, true);
  EXPECT_EQ(p.BoxTopOf(50), 30);
}

// The pointer rules apart from the widget: the press and release that make the grid's events.
TEST(GridPointer, PressesAndReleases) {
  const PatchGridLayout l = LayoutOf(kGT10, false);
  const double box00x = 1000, box00y = 100, box01x = 3000, labelX = 400;
  GridPointer p;
  p.Press(l, box00x, box00y, GridButton::kLeft);
  EXPECT_EQ(p.DragSourceID(), 0);
  // A release 50 twips away but still in the pressed box is a click on it.
  EXPECT_EQ(p.Release(l, box00x + 50, box00y, GridButton::kLeft, false),
            (GridEvent{GridEvent::Kind::kClickPatch, {0, 0}}));
  // The second press of a double click.
  EXPECT_EQ(p.DoubleClick(l, box00x, box00y, GridButton::kLeft, false),
            (GridEvent{GridEvent::Kind::kDblClickPatch, {0, 0}}));
  // ... whose release makes no second click.
  EXPECT_EQ(p.Release(l, box00x, box00y, GridButton::kLeft, false), std::nullopt);

  // A right button release gives the pop-up event even with Shift held.
  p.Press(l, box00x, 2 * 345 + 100, GridButton::kRight);
  EXPECT_EQ(p.DragSourceID(), 10);
  EXPECT_EQ(p.Release(l, box00x, 2 * 345 + 100, GridButton::kRight, true),
            (GridEvent{GridEvent::Kind::kShowPopUp, {2, 0}}));

  // A release over another box than the pressed one gives no event.
  p.Press(l, box00x, box00y, GridButton::kLeft);
  EXPECT_EQ(p.Release(l, box01x, box00y, GridButton::kLeft, false), std::nullopt);

  // A click with Shift held at its release is no start of a double click; the second press is a
  // press of its own, and its release a click.
  p.Press(l, box00x, box00y, GridButton::kLeft);
  EXPECT_TRUE(p.Release(l, box00x, box00y, GridButton::kLeft, true));
  EXPECT_EQ(p.DoubleClick(l, box00x, box00y, GridButton::kLeft, false), std::nullopt);
  EXPECT_TRUE(p.Release(l, box00x, box00y, GridButton::kLeft, false));

  // A label press and its release give no event; a label only serves as a drag source.
  p.Press(l, labelX, 3 * 345 + 100, GridButton::kLeft);
  EXPECT_EQ(p.DragSourceID(), 15);
  EXPECT_EQ(p.PressedCell(), (GridCell{3, -1}));
  EXPECT_EQ(p.StoredDragSourceID(), 15 + GridPointer::kBankLabelBit);
  EXPECT_EQ(p.Release(l, labelX, 3 * 345 + 100, GridButton::kLeft, false), std::nullopt);

  p.Press(l, 800, box00y, GridButton::kLeft);
  EXPECT_EQ(p.DragSourceID(), 0xFFFF);
  EXPECT_EQ(p.PressedCell(), std::nullopt);
  EXPECT_EQ(p.Release(l, 800, box00y, GridButton::kLeft, false), std::nullopt);
}

// The drag starts once the pointer is 30 twips from the press. (18, 23) is √853 ≈ 29.2 away and
// does not start it, while (18, 24) is √900 = 30 away and does.
TEST(GridPointer, ADragStartsOnceWhenFarEnough) {
  const PatchGridLayout l = LayoutOf(kGT5, false);
  GridPointer p;
  p.Press(l, 1000, 100, GridButton::kLeft);
  EXPECT_FALSE(p.DragWanted(1000 + 18, 100 + 23));  // 29.2 twips away
  EXPECT_TRUE(p.DragWanted(1000 + 18, 100 + 24));   // 30
  EXPECT_FALSE(p.DragWanted(1500, 100));             // once per press
  p.Press(l, 1000, 100, GridButton::kLeft);
  // A refused drag clears the pressed cell, so no later move asks for a drag.
  p.DragRefused();
  EXPECT_FALSE(p.DragWanted(1500, 100));
  EXPECT_EQ(p.PressedCell(), std::nullopt);
  p.Press(l, 800, 100, GridButton::kLeft);  // nothing pressed
  EXPECT_FALSE(p.DragWanted(1500, 100));
}

// The step grows linearly from one line (345) beside the grid to five lines (1725) at the strip's
// outer edge. That is 345 × (1 + 4 d / 300), where d is the distance from the grid's side. The
// upper strip at y 150 gives 3 lines, 1035, and the lower strip at y 75 gives 2 lines, 690. A step
// is cut to what is left: 700 above or 10000 − 9000 below.
TEST(AutoScroll, Steps) {
  // Max 10000 twips, strips 300 twips high; y from the strip's top.
  const struct {
    const char* what;
    ScrollStripSide side;
    double y;
    int32_t value;
    int32_t step;
  } cases[] = {
      {"upper strip, beside the grid", ScrollStripSide::kUpper, 300, 5000, -345},
      {"upper strip, outer edge", ScrollStripSide::kUpper, 0, 5000, -1725},
      {"upper strip, middle", ScrollStripSide::kUpper, 150, 5000, -1035},
      {"upper strip, less left than a step", ScrollStripSide::kUpper, 0, 700, -700},
      {"lower strip, beside the grid", ScrollStripSide::kLower, 0, 5000, 345},
      {"lower strip, outer edge", ScrollStripSide::kLower, 300, 5000, 1725},
      {"lower strip, a quarter down", ScrollStripSide::kLower, 75, 5000, 690},
      {"lower strip, less left than a step", ScrollStripSide::kLower, 300, 9000, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AutoScroll s;
    ASSERT_TRUE(s.Enter(c.side, c.value, 10000).has_value());
    s.Hover(c.side, c.y, 300, c.value, 10000);
    EXPECT_EQ(s.Step(), c.step);
    EXPECT_EQ(s.Tick(c.value, 10000), c.value + c.step);
  }
}

// The lower strip's outer edge asks for 1725, but the tick is cut to the maximum 1000. Reaching
// either end stops the scrolling, so the next tick gives nothing.
TEST(AutoScroll, StopsAtEitherEnd) {
  AutoScroll s;
  // Entering moves one line at once.
  EXPECT_EQ(s.Enter(ScrollStripSide::kLower, 0, 1000), 345);
  EXPECT_TRUE(s.Running());
  s.Hover(ScrollStripSide::kLower, 300, 300, 345, 1000);
  EXPECT_EQ(s.Tick(345, 1000), 1000);
  EXPECT_FALSE(s.Running());
  EXPECT_EQ(s.Tick(1000, 1000), std::nullopt);
  // At the end already: nothing moves, nothing runs.
  EXPECT_EQ(s.Enter(ScrollStripSide::kLower, 1000, 1000), std::nullopt);
  EXPECT_FALSE(s.Running());
  EXPECT_EQ(s.Enter(ScrollStripSide::kUpper, 0, 1000), std::nullopt);
  // The upper strip near the top: a step never goes past 0.
  EXPECT_EQ(s.Enter(ScrollStripSide::kUpper, 200, 1000), 0);
  EXPECT_EQ(s.Tick(0, 1000), std::nullopt);
  EXPECT_FALSE(s.Running());
  // Leaving stops it.
  EXPECT_EQ(s.Enter(ScrollStripSide::kUpper, 900, 1000), 555);
  s.Stop();
  EXPECT_EQ(s.Tick(555, 1000), std::nullopt);
}

}  // namespace
}  // namespace tnr
