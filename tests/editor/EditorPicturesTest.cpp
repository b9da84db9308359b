// Pictures of the editor as a user meets it: a patch of each model from its bank window and a
// patch of a preset window, drawn with the program's own data files and saved under the build
// folder for a person to look at.
#include <QLineEdit>

#include "../bank/PictureRig.h"
#include "EditorRig.h"

namespace tnr::testing {
namespace {

using EditorPictureRig = WithEditor<WithProgramLook<WithDetailsPanel<FormRig>>>;

TEST(EditorPictures, APatchOfEachModelAndAPresetWindow) {
  EditorPictureRig rig;
  for (int32_t model : kAllModels) {
    TestForm& f = rig.UserForm(model, {});
    f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch(FixtureOf(model), 0, 0)));
    f.Document().AppendPatch(std::make_unique<cPatch>(FixturePatch(FixtureOf(model), 0, 1)));
    f.Document().RebuildPatchMap();
    f.Document().SetWindowCaption();
    rig.Open(f, 0, 0);
    ASSERT_TRUE(rig.editor.isVisible());
    ASSERT_EQ(rig.editor.State().Model, model);
    SavePicture(rig.editor, QString("editor-gt%1.png").arg(model));
  }
  TestForm& presets = rig.PresetForm(kGT8);
  rig.Open(presets, presets.Document().FirstPresetBank() + 2, 1);
  ASSERT_TRUE(rig.editor.NameEntry->isReadOnly());
  SavePicture(rig.editor, "editor-presets-gt8.png");
}

}  // namespace
}  // namespace tnr::testing
