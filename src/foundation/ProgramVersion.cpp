/*
 * Builds the version from the three TNR_VERSION_ numbers the build defines, and writes any version
 * as its three decimals joined by dots.
 */
#include "foundation/ProgramVersion.h"

namespace tnr {

ProgramVersion CurrentProgramVersion() { return {TNR_VERSION_MAJOR, TNR_VERSION_MINOR, TNR_VERSION_REVISION}; }

std::string VersionText(const ProgramVersion& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.revision);
}

}  // namespace tnr
