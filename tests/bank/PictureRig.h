#pragma once
// Windows drawn with the program's own data files and colours, for the pictures a person looks
// at (TNR_DATA_FILES_DIR is set by the test program).
#include "PatchListTestSupport.h"
#include "../support/ProgramDataFiles.h"
#include "../support/TempFolder.h"
#include "controls/HoverCapture.h"
#include "model/DataFiles.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"

namespace tnr::testing {

// A rig with the program's own colours and data files.
template <typename Rig>
struct WithProgramLook : Rig {
  WithProgramLook() {
    this->colours = DefaultColours();
    LoadProgramData(this->data);
  }
};
using PictureRig = WithProgramLook<GridRig>;

// The program font as the dialogs' pictures show it.
inline ProgramFont SansFont() {
  ProgramFont f;
  f.FontName = "Sans";
  f.FontSize = 8;
  return f;
}

// The grids' rig with what dialogs and sub-windows draw with: the shading colours, a font, the
// program's hover, and the help topics asked for.
struct DialogRig : PictureRig {
  TempSettings settings;
  Themes themes{settings.reg(), SystemColours{}};
  ProgramFont font = SansFont();
  HoverCapture hover;
  std::vector<int32_t> helps;
  std::function<void(int32_t)> showHelp = [this](int32_t t) { helps.push_back(t); };

  DialogRig() { themes.SetShadingColours(); }
};

}  // namespace tnr::testing
