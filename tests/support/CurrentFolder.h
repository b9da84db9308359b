#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace tnr::testing {

// The program's current folder, set for a while and given back when the object goes, also when
// an assertion or an exception ends the test early: the tests after it would otherwise stand in a
// folder that is removed. Declare it after the folder it enters, so that it goes first.
class InFolder {
 public:
  // Throws, naming the folder, when it cannot be entered; nothing is changed then.
  explicit InFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() {
    std::error_code ec;
    std::filesystem::current_path(before_, ec);
    if (ec) ADD_FAILURE() << "The current folder cannot be set back to " << before_ << ": " << ec.message();
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace tnr::testing
