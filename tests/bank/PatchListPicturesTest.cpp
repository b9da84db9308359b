// Pictures of grids as a user meets them, with real patches and the program's own data files,
// saved under the build folder for a person to look at.
#include "../support/TempFolder.h"
#include "PictureRig.h"

namespace tnr::testing {
namespace {

struct Placed {
  const char* file;
  int32_t bank, num;
  std::function<void(cPatch&)> mark = [](cPatch&) {};
};

CommandRig::Window& WindowOf(PictureRig& rig, int32_t model, const std::vector<Placed>& places) {
  std::vector<std::unique_ptr<cPatch>> patches;
  for (const Placed& p : places) {
    patches.push_back(std::make_unique<cPatch>(FixturePatch(p.file, p.bank, p.num)));
    p.mark(*patches.back());
  }
  return rig.WindowHolding(model, std::move(patches));
}

// A drag of one patch from another window of the model hovers over the grid at the point.
bool HoverAPatchOver(PictureRig& rig, int32_t model, TestGrid& g, QPoint at) {
  auto& other = rig.UserWindow(model, {{6, 0, false, "OTHER"}});
  const auto mime = MimeOfBlock(DragBlock(other, 6, 0));
  return HoverOver(g, *mime, at).accepted;
}

const auto kModified = [](cPatch& p) { p.SetModified(true); };
const auto kNotSaved = [](cPatch& p) { p.SetNotSaved(true); };
const auto kDeleted = [](cPatch& p) { p.SetDeleted(true); };

TEST(PatchListPictures, GT5Window) {
  PictureRig rig;
  const char* file = "gt5/patch-654-1.syx";
  auto& w = WindowOf(rig, kGT5, {{file, 0, 0},
                                 {file, 0, 3, kModified},
                                 {file, 1, 2, kNotSaved},
                                 {file, 2, 4, kDeleted},
                                 {file, 4, 1},
                                 {file, 128, 0}});
  Click(w.doc, 0, 0);
  TestGrid& g = rig.Grid(w);
  // A patch of another window hovers over an empty box.
  ASSERT_TRUE(HoverAPatchOver(rig, kGT5, g, g.BoxRect(2, 2).center()));
  SavePicture(g, "grid-gt5.png");
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 2, 2))), Name(ToQColor(rig.colours.Dx)));
  // The drag ends before its target closes (the program's drag keeps the widget it hovers over).
  LeaveDrag(g);
}

TEST(PatchListPictures, GT10Window) {
  PictureRig rig;
  auto& w = WindowOf(rig, kGT10, {{"gt10/patch-1763-1.syx", 0, 0},
                                  {"gt10/patch-1784-1.syx", 0, 1, kModified},
                                  {"gt10/patch-1862-1.syx", 0, 2},
                                  {"gt10/patch-2045-1.syx", 1, 0, kNotSaved},
                                  {"gt10/patch-1763-2.syx", 1, 3, kDeleted},
                                  {"gt10/patch-2045-2.syx", 3, 1},
                                  {"gt10/patch-1862-2.syx", 3, 2}});
  Click(w.doc, 0, 2);
  // The category of the first patch is faded, wherever it stands.
  rig.fading.faded = {w.doc.PatchCategory(0, 0)};
  TestGrid& g = rig.Grid(w);
  auto& other = rig.UserWindow(kGT10, {{9, 0, false, "LINE"}});
  const auto mime = MimeOfBlock(DragBlock(other, 9, -1));
  ASSERT_TRUE(HoverOver(g, *mime, LabelPoint(g, 5)).accepted);
  SavePicture(g, "grid-gt10.png");
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 0, 0))),
            Name(ToQColor(BlendColours(rig.colours.Px, kGridBackground, 600))));
  LeaveDrag(g);
}

TEST(PatchListPictures, GT8Window) {
  PictureRig rig;
  auto& w = WindowOf(rig, kGT8, {{"gt8/patch-1241-1.syx", 0, 0},
                                 {"gt8/patch-1010-2.syx", 0, 1, kModified},
                                 {"gt8/patch-1010-3.syx", 0, 3, kNotSaved},
                                 {"gt8/patch-1010-4.syx", 1, 2, kDeleted},
                                 {"gt8/patch-1010-5.syx", 2, 1},
                                 {"gt8/patch-1010-1.syx", 3, 0},
                                 {"gt8/patch-1010-5.syx", 128, 0}});
  Click(w.doc, 2, 1);
  TestGrid& g = rig.Grid(w);
  // A patch of another window hovers over a box that holds one.
  ASSERT_TRUE(HoverAPatchOver(rig, kGT8, g, g.BoxRect(3, 0).center()));
  SavePicture(g, "grid-gt8.png");
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 3, 0))), Name(ToQColor(rig.colours.Dx)));
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 2, 1))), Name(ToQColor(rig.colours.Sx)));
  EXPECT_EQ(g.MaxHeight(), 36 * 345 + 60);
  LeaveDrag(g);
}

TEST(PatchListPictures, GT3WindowWithoutEmptyNames) {
  PictureRig rig;
  rig.colours.FxH = true;
  rig.colours.FxH2 = true;
  auto& w = WindowOf(rig, kGT3, {{"gt3/patch-650-1.syx", 0, 0},
                                 {"gt3/patch-650-2.syx", 0, 2, kModified},
                                 {"gt3/patch-650-3.syx", 1, 1},
                                 {"gt3/patch-650-4.syx", 34, 3, kNotSaved}});
  Click(w.doc, 1, 1);
  TestGrid& g = rig.Grid(w);
  SavePicture(g, "grid-gt3.png");
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 1, 1))), Name(ToQColor(rig.colours.Sx)));
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 2, 2))), Name(ToQColor(kGridBackground)));
}

TEST(PatchListPictures, GT10PresetWindow) {
  PictureRig rig;
  auto& w = rig.PresetWindow(kGT10);
  Click(w.doc, 52, 1);
  TestGrid& g = rig.Grid(w);
  SavePicture(g, "grid-gt10-presets.png");
  EXPECT_EQ(BankLabelText(*g.Layout(), 52), "3");
  EXPECT_EQ(Name(Pixel(g, FillPoint(g, 52, 1))), Name(ToQColor(rig.colours.Sx)));
}

}  // namespace
}  // namespace tnr::testing
