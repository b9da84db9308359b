#pragma once
#include <cstdint>
#include <string>

namespace tnr {

// The program's version as the build gives it.
struct ProgramVersion {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t revision = 0;
};

ProgramVersion CurrentProgramVersion();

// "major.minor.revision".
std::string VersionText(const ProgramVersion& version);

}  // namespace tnr
