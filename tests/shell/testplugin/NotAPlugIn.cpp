// A library in the plug-ins folder that is no plug-in: loading it would set TNR_LOADED_NotAPlugIn.
#include <cstdlib>

namespace {

struct LoadMark {
  LoadMark() {
#ifdef _WIN32
    _putenv_s("TNR_LOADED_NotAPlugIn", "1");
#else
    setenv("TNR_LOADED_NotAPlugIn", "1", 1);
#endif
  }
};
const LoadMark loadMark;

}  // namespace

extern "C" int NotAPlugInAnswer() { return 42; }
