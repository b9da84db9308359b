#pragma once
// Windows drawn with the program's own data files and colours, for the pictures a person looks
// at (TNR_DATA_FILES_DIR is set by the test program).
#include "PatchListTestSupport.h"
#include "../support/TempFolder.h"
#include "controls/HoverCapture.h"
#include "model/DataFiles.h"
#include "foundation/SystemInfo.h"
#include "foundation/Themes.h"

namespace tnr::testing {

inline void LoadProgramData(ProgramData& data) {
  const std::string dir = TNR_DATA_FILES_DIR;
  data = ProgramData{};
  const std::string sys = ReadAll(dir + "/GTinit.sys");
  const std::string ui = ReadAll(dir + "/GTinit.ui");
  ASSERT_EQ(ParseSystemDataFile(Bytes(sys.begin(), sys.end()), data), DataFilesResult::kOk);
  ASSERT_EQ(ParseSystemInfoFile(Bytes(ui.begin(), ui.end()), data), DataFilesResult::kOk);
}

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
