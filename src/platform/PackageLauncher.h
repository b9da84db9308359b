#pragma once
#include <memory>
#include <string>
#include <vector>

namespace tnr {

// Starts a downloaded update installer: the program file and its arguments as a list, never
// through a shell, so nothing in them is read as a command.
class PackageLauncher {
 public:
  virtual ~PackageLauncher() = default;
  // True when the installer was started. Paths in the system's file name coding.
  virtual bool Start(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workingFolder) = 0;
};

// The system's launcher where the update installers run (Windows); nullptr elsewhere, where the
// update check only shows the versions.
std::unique_ptr<PackageLauncher> SystemPackageLauncher();

}  // namespace tnr
