// Pictures of bank windows as a user meets them: a user window of each model and a preset
// window, in two themes, saved under the build folder for a person to look at.
#include "PictureRig.h"
#include "SyxFormTestSupport.h"
#include "controls/XPSlider.h"

namespace tnr::testing {
namespace {

using FormPictureRig = WithProgramLook<FormRig>;

struct Look {
  const char* name;
  int32_t menuTheme;
  int32_t systemTheme;
  int32_t shading;
};
constexpr Look kLooks[] = {{"office2003", 2, 4, 0}, {"office2007", 5, 3, 3}};

void ApplyLook(FormPictureRig& rig, const Look& look) {
  rig.themes.CurrentMenuTheme = look.menuTheme;
  rig.themes.CurrentSystemTheme = look.systemTheme;
  rig.themes.CurrentShadingScheme = look.shading;
  rig.themes.SetShadingColours();
}

struct Placed {
  const char* file;
  int32_t bank, num;
};

const std::vector<Placed>& PatchesOf(int32_t model) {
  static const std::map<int32_t, std::vector<Placed>> kPlaced = {
      {kGT3, {{"gt3/patch-650-1.syx", 0, 0}, {"gt3/patch-650-2.syx", 0, 2}, {"gt3/patch-650-1.syx", 2, 1}}},
      {kGT5, {{"gt5/patch-654-1.syx", 0, 0}, {"gt5/patch-654-1.syx", 0, 4}, {"gt5/patch-654-1.syx", 1, 2}}},
      {kGT6, {{"gt6/patch-898-1.syx", 0, 0}, {"gt6/patch-898-1.syx", 0, 3}, {"gt6/patch-898-1.syx", 3, 1}}},
      {kGT8, {{"gt8/patch-1241-1.syx", 0, 0}, {"gt8/patch-1241-1.syx", 1, 1}, {"gt8/patch-1241-1.syx", 128, 0}}},
      {kGT10, {{"gt10/patch-2045-1.syx", 0, 0}, {"gt10/patch-2045-2.syx", 0, 1}, {"gt10/patch-1763-1.syx", 2, 3}}},
  };
  return kPlaced.at(model);
}

TestForm& UserWindowOf(FormPictureRig& rig, int32_t model) {
  TestForm& f = rig.UserForm(model, {});
  for (const Placed& p : PatchesOf(model))
    f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch(p.file, p.bank, p.num)));
  f.Document().RebuildPatchMap();
  f.Document().SetWindowCaption();
  f.Document().DrawPatchBoxes();
  f.Commands().ClickPatch(0, 0);
  return f;
}

TEST(SyxFormPictures, UserWindowsOfEachModelAndAPresetWindow) {
  for (const Look& look : kLooks) {
    FormPictureRig rig;
    ApplyLook(rig, look);
    for (int32_t model : kAllModels) {
      TestForm& f = UserWindowOf(rig, model);
      f.resize(f.width(), 420);
      f.show();
      SavePicture(f, QString("bank-gt%1-%2.png").arg(model).arg(look.name));
      // The grid, its scroll bar and the details panel sit side by side within the window.
      EXPECT_LE(f.Details()->x() + f.Details()->width(), f.centralWidget()->width());
      EXPECT_EQ(f.Grid().x() + f.Grid().width(), f.ScrollBar().x());
    }
    TestForm& presets = rig.PresetForm(kGT10);
    presets.SetPatchIndex(6);
    presets.resize(presets.width(), 420);
    presets.show();
    SavePicture(presets, QString("bank-presets-gt10-%1.png").arg(look.name));
  }
}

}  // namespace
}  // namespace tnr::testing
